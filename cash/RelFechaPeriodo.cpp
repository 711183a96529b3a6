/*
 * Turns the movement rows into a band report of the period closing. The rows become a flat list of
 * records tagged by kind, and each detail band prints only on records of its own kind, filling its
 * named texts from the record's fields. Each salesperson gets a heading record, then detail
 * records (unless only the summary is asked), then a sums record. The branch's sums go to the
 * summary band. The movement must come grouped by salesperson, because a change from the previous
 * row starts a new group.
 */
#include "cash/RelFechaPeriodo.h"

#include "cash/FitaFechaPeriodo.h"
#include "core/Formata.h"
#include "core/RelatorioBandas.h"

namespace {
// The record field that selects the band that prints it: "G" heading, "D" detail, "R" salesperson
// sums.
const QString Tipo = QStringLiteral("TIPO");

struct Somas {
    Dinheiro lav, cond, vendas, pagamentos, vendido, devolvido;
    // `v` and `d` carry a conditional invoice's sold and returned values; every other row passes
    // them at their default.
    void soma(const MovimentoCaixa& m, Dinheiro v, Dinheiro d)
    {
        lav += m.valorLav;
        cond += m.valorCond;
        vendas += m.valorVda;
        pagamentos += m.valorPgt;
        vendido += v;
        devolvido += d;
    }
    // Money is formatted here, so the bands only copy text; the cheques use a 10-wide number with
    // two decimals.
    QVariantMap registro(const QString& tipo, const QString& titulo, Dinheiro cheques) const
    {
        return {{Tipo, tipo},
                {QStringLiteral("TITULO"), titulo},
                {QStringLiteral("LAV"), lav.formata()},
                {QStringLiteral("COND"), cond.formata()},
                {QStringLiteral("VENDAS"), vendas.formata()},
                {QStringLiteral("PAGAMENTOS"), pagamentos.formata()},
                {QStringLiteral("VENDIDO"), vendido.formata()},
                {QStringLiteral("DEVOLVIDO"), devolvido.formata()},
                {QStringLiteral("CHEQUES"), Formata().numero(cheques, 10, 2).emTexto()}};
    }
};

// A band shown only on records of its kind, its texts named after the record's fields.
Banda& bandaDe(RelatorioBandas& r, TipoBanda t, double altura, const QString& tipo)
{
    Banda& b = r.adicionaBanda(t, altura);
    b.antesDeImprimir = [tipo](Banda& banda, const RelatorioBandas& rel) {
        // Returning false keeps the band off this record; an empty `tipo` prints on every record.
        if (!tipo.isEmpty() && rel.valor(Tipo).toString() != tipo)
            return false;
        for (ElementoBanda& e : banda.elementos)
            if (!e.nome.isEmpty())
                e.texto = rel.valor(e.nome).toString();
        return true;
    };
    return b;
}
}  // namespace

std::unique_ptr<RelatorioBandas> MontaRelFechaPeriodo(const FormularioFechaPeriodo& f, const QList<MovimentoCaixa>& movimento)
{
    // Records: each salesperson's heading, rows and sums; the branch's sums go in the summary.
    QList<QVariantMap> registros;
    Somas vendedor, filial;
    const bool vd = static_cast<bool>(f.itensCondicional);
    for (int i = 0; i < movimento.size(); ++i) {
        const MovimentoCaixa& m = movimento[i];
        // A salesperson who appears again after another salesperson's rows opens a second group
        // with fresh sums.
        if (i == 0 || m.vendedor != movimento[i - 1].vendedor) {
            registros.append({{Tipo, QStringLiteral("G")}, {QStringLiteral("NOME_VENDE"), QStringLiteral("Vendedor: ") + m.nomeVend}});
            vendedor = {};
        }
        Dinheiro v, d;
        // Only VZ rows ask for the sold and returned split, and only when the callback is set. A
        // failure drops the whole report, so the caller gets null.
        if (vd && m.movimento == QLatin1String("VZ") && !f.itensCondicional(m, &v, &d))
            return nullptr;
        vendedor.soma(m, v, d);
        filial.soma(m, v, d);
        // The sums keep growing when only the summary is asked; only the detail records are left
        // out.
        if (!f.somenteResumo) {
            const QString ocorr = CodigoImpressoCaixa(m.movimento);
            // Payment codes show the payment amount; every other code shows the row's value.
            const bool pagamento = ocorr == QLatin1String("PA") || ocorr == QLatin1String("PP");
            registros.append({{Tipo, QStringLiteral("D")},
                              {QStringLiteral("DOCUMENTO"), m.documento},
                              {QStringLiteral("NOME"), m.nomeCli},
                              {QStringLiteral("OCORR"), ocorr},
                              {QStringLiteral("VALOR"), (pagamento ? m.valorPgt : m.valor).formata()}});
        }
        // The last row, or a row whose next row has another salesperson, closes the group with its
        // sums and that salesperson's present cheques.
        if (i + 1 == movimento.size() || movimento[i + 1].vendedor != m.vendedor)
            registros.append(vendedor.registro(QStringLiteral("R"), QStringLiteral("Total do Vendedor: "),
                                               SomaChequesPresente(f.cheques, 1, m.vendedor)));
    }

    auto rel = std::make_unique<RelatorioBandas>();
    rel->titulo = QStringLiteral("Relatório de Fechamento de Período");
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPointSize(10);
    QFont negrito = fonte;
    negrito.setBold(true);
    // Band coordinates start at the left margin, so the printable width is the page width less
    // both margins.
    const double largura = rel->tamanhoPagina.width() - 2 * rel->margem;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;

    Banda& cab = rel->adicionaBanda(TipoBanda::CabecalhoPagina, 86);
    cab.texto(QRectF(0, 0, largura * 0.7, 18), f.nomeFilial, negrito);
    const QString hoje = f.hoje.toString(QStringLiteral("dd/MM/yyyy"));
    cab.texto(QRectF(largura * 0.7, 0, largura * 0.3, 18), QStringLiteral("Data: ") + hoje, fonte, direita);
    cab.texto(QRectF(0, 22, largura * 0.7, 18),
              QStringLiteral("Relatório de Fechamento de Período   ") + f.textoInicio + QStringLiteral(" A ") + f.textoFim, negrito);
    // Evaluated when the header prints, so each page shows its own number.
    cab.calculado(QRectF(largura * 0.7, 22, largura * 0.3, 18),
                  [](const RelatorioBandas& r) { return QStringLiteral("Página: ") + QString::number(r.paginaAtual()); }, fonte,
                  direita);
    // Shared by the column headings and the detail band, so values sit under their headings.
    const double xDoc = 0, xCli = 110, xOcorr = 470, xValor = 540;
    cab.texto(QRectF(xDoc, 60, 100, 18), QStringLiteral("Documento"), negrito);
    cab.texto(QRectF(xCli, 60, 340, 18), QStringLiteral("Cliente"), negrito);
    cab.texto(QRectF(xOcorr, 60, 60, 18), QStringLiteral("Ocorr"), negrito);
    cab.texto(QRectF(xValor, 60, largura - xValor, 18), QStringLiteral("Valor"), negrito, direita);
    cab.linha(0, 82, largura, 82);

    Banda& grupo = bandaDe(*rel, TipoBanda::Detalhe, 24, QStringLiteral("G"));
    grupo.texto(QRectF(0, 4, largura, 18), QString(), negrito).nome = QStringLiteral("NOME_VENDE");

    Banda& det = bandaDe(*rel, TipoBanda::Detalhe, 18, QStringLiteral("D"));
    det.texto(QRectF(xDoc, 0, 100, 18), QString(), fonte).nome = QStringLiteral("DOCUMENTO");
    det.texto(QRectF(xCli, 0, 350, 18), QString(), fonte).nome = QStringLiteral("NOME");
    det.texto(QRectF(xOcorr, 0, 60, 18), QString(), fonte).nome = QStringLiteral("OCORR");
    det.texto(QRectF(xValor, 0, largura - xValor, 18), QString(), fonte, direita).nome = QStringLiteral("VALOR");

    // The sums: two lines, the titles on the left, each value right-aligned after its label.
    auto somas = [&](Banda& b) {
        b.molduraTopo = true;
        // Each label gets a 90-wide box at `x`, and its value a 95-wide right-aligned box starting
        // at `x`+70. For x 180 the value runs from 250 to 345.
        auto par = [&](double x, double y, const char* rotulo, const char* campo) {
            b.texto(QRectF(x, y, 90, 18), QString::fromLatin1(rotulo), fonte);
            b.texto(QRectF(x + 70, y, 95, 18), QString(), fonte, direita).nome = QString::fromLatin1(campo);
        };
        b.texto(QRectF(0, 24, 160, 18), QString(), negrito).nome = QStringLiteral("TITULO");
        par(180, 4, "Cons./Lav.", "LAV");
        par(370, 4, "Condicional", "COND");
        par(180, 24, "Vendas", "VENDAS");
        par(370, 24, "Pagamentos", "PAGAMENTOS");
        b.texto(QRectF(560, 24, 80, 18), QStringLiteral("Ch.Presente"), fonte);
        b.texto(QRectF(630, 24, largura - 630, 18), QString(), fonte, direita).nome = QStringLiteral("CHEQUES");
        // The sold and returned sums fill the right end of the first line only when the split
        // callback is set.
        if (vd) {
            b.texto(QRectF(560, 4, 30, 18), QStringLiteral("V: "), fonte);
            b.texto(QRectF(575, 4, 70, 18), QString(), fonte, direita).nome = QStringLiteral("VENDIDO");
            b.texto(QRectF(650, 4, 30, 18), QStringLiteral("D: "), fonte);
            b.texto(QRectF(660, 4, largura - 660, 18), QString(), fonte, direita).nome = QStringLiteral("DEVOLVIDO");
        }
    };
    somas(bandaDe(*rel, TipoBanda::Detalhe, 48, QStringLiteral("R")));
    // The summary band is tied to no record kind, and its print hook is replaced just below.
    Banda& resumo = bandaDe(*rel, TipoBanda::Resumo, 52, QString());
    somas(resumo);
    const QVariantMap geral = filial.registro(QStringLiteral("F"), QStringLiteral("Total Geral: "), SomaChequesPresente(f.cheques, 2));
    // The summary prints from the branch's record captured here, not from whatever record is
    // current when it prints. With no rows, all its sums stay at their default.
    resumo.antesDeImprimir = [geral](Banda& b, const RelatorioBandas&) {
        for (ElementoBanda& e : b.elementos)
            if (!e.nome.isEmpty())
                e.texto = geral.value(e.nome).toString();
        return true;
    };
    rel->defineRegistros(registros);
    return rel;
}
