/*
 * Builds the graphic contract of an aditivo as two banded reports: the contract page, with the
 * branch header, the calculation lines, the other debits, the net paid and the clauses and
 * signatures in the page footer, and the bordero, one row per title closed by a count, a total and
 * the same signatures. BorderoAditivo and LeDadosContrato read what RelatorioContratoAditivo
 * needs, so the caller runs them first and passes their results in. Detail bands print fields by
 * name from QVariantMap records, so each record's keys must match the names given to campo.
 */
#include "factoring/EmissaoContratos.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/RelatorioBandas.h"
#include "core/Formata.h"

#include <QLocale>

namespace {

QFont Fonte(double pt, bool negrito = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pt);
    f.setBold(negrito);
    return f;
}

constexpr double kLargura = 718;  // A4 width less the side margins, in 96-dpi pixels
const Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignTop;

// Shared by the contract footer and the bordero summary; the newlines and leading spaces make two
// indented paragraphs once the box wraps.
QString ClausulaContrato()
{
    return QStringLiteral(
               "    A CONTRATADA declara receber neste ato os documentos representativos dos titulos relacionados "
               "neste aditivo, respondendo a CONTRATANTE pela origem, existencia e legitimidade dos creditos "
               "cedidos.\n"
               "    A CONTRATANTE ratifica as clausulas do contrato de fomento mercantil firmado entre as partes, "
               "podendo recomprar qualquer titulo mediante notas promissorias, e este aditivo liquida a compra dos "
               "direitos creditorios e a prestacao de servicos nele descritos.");
}

// Clauses, place and date, and the two signatures, from `y` on.
double Assinaturas(Banda& b, double y, const ContratoAditivo& c, const DadosContrato& d)
{
    // y then advances 80 past this 70-high box, leaving 10 pixels before the place and date line.
    b.texto(QRectF(0, y, kLargura, 70), ClausulaContrato(), Fonte(8)).quebraLinhas = true;
    y += 80;
    b.texto(QRectF(0, y, kLargura, 16), LocalEDataContrato(d.filialCidade, c.dataCad), Fonte(9), Qt::AlignHCenter | Qt::AlignTop);
    y += 50;
    // 61 characters: "-." thirty times plus a closing "-", so the line starts and ends with a
    // dash.
    const QString traco = QStringLiteral("-.").repeated(30) + QLatin1Char('-');
    // Two half-width columns: i 0 puts the contratante on the left, i 1 the branch as contratada
    // on the right.
    for (int i = 0; i < 2; ++i) {
        const double x = i == 0 ? 0 : kLargura / 2;
        b.texto(QRectF(x, y, kLargura / 2, 14), traco, Fonte(8), Qt::AlignHCenter | Qt::AlignTop);
        b.texto(QRectF(x, y + 14, kLargura / 2, 14),
                (i == 0 ? QStringLiteral("CONTRATANTE : ") + c.nome : QStringLiteral("CONTRATADA   : ") + d.filialNome),
                Fonte(8), Qt::AlignHCenter | Qt::AlignTop);
    }
    // Called at 0 this returns 0 + 80 + 50 + 32 = 162, inside the 230-high contract footer; called
    // at 30 it returns 192, inside the 290-high bordero summary.
    return y + 32;
}

// The caller supplies the page text because the contract prints a fixed page while the bordero
// numbers its pages from paginaAtual().
void CabecalhoFilial(Banda& b, const DadosContrato& d, std::function<QString(const RelatorioBandas&)> pagina)
{
    b.texto(QRectF(0, 0, 500, 18), d.filialNome, Fonte(11, true));
    b.texto(QRectF(0, 20, 400, 14), QStringLiteral("Fone/Fax : ") + d.filialFone, Fonte(8));
    b.calculado(QRectF(kLargura - 150, 0, 150, 14), std::move(pagina), Fonte(8), kDireita);
}

}  // namespace

// Slices by position without checking for digits: 14 characters "12345678000195" give
// "12.345.678/0001-95"; exactly 12 leave nothing after the hyphen, and under 11 the text comes
// back unchanged.
QString MascaraCnpjContrato(const QString& cgc)
{
    if (cgc.size() >= 12)
        return cgc.mid(0, 2) + QLatin1Char('.') + cgc.mid(2, 3) + QLatin1Char('.') + cgc.mid(5, 3) + QLatin1Char('/')
               + cgc.mid(8, 4) + QLatin1Char('-') + cgc.mid(12, 2);
    if (cgc.size() == 11)
        return cgc.mid(0, 3) + QLatin1Char('.') + cgc.mid(3, 3) + QLatin1Char('.') + cgc.mid(6, 3) + QLatin1Char('-')
               + cgc.mid(9, 2);
    return cgc;
}

// The inner join to Duplicat on five keys drops links without a title, while the left join to
// Clifor keeps a title whose sacado is missing, with an empty name; the branch is bound once per
// placeholder, in that order.
QList<LinhaBordero> BorderoAditivo(BaseDados& base, int filial, const QString& cod)
{
    QList<LinhaBordero> l;
    Consulta q(base,
               QStringLiteral("SELECT D.DUPLICATA, S.NOME, D.Data_Ent, D.Data_Ven, D.VALOR FROM Aditdupl A "
                              "JOIN Duplicat D ON D.Filial = A.Filial AND D.SISTEMA = A.SISTEMA AND D.Cod_Clifor = A.Cod_Clifor "
                              "AND D.DUPLICATA = A.DUPLICATA AND D.DATA_ENT = A.DATA_ENT "
                              "LEFT JOIN Clifor S ON S.Filial = ? AND S.Cod_Clifor = D.Cod_Clifor "
                              "WHERE A.Aditivo = ? AND A.Filial = ? ORDER BY D.DUPLICATA"),
               {filial, cod, filial});
    // A failed query gives the same empty list as an aditivo with no titles.
    if (!q.executa())
        return l;
    while (q.proximo()) {
        LinhaBordero b;
        b.duplicata = q.texto(QStringLiteral("DUPLICATA"));
        b.nome = q.texto(QStringLiteral("NOME"));
        b.vencimento = q.data(QStringLiteral("Data_Ven"));
        // Days from entry to due date: a title entered 30 days before it falls due gives 30, and a
        // due date before entry gives a negative count.
        b.prazo = int(q.data(QStringLiteral("Data_Ent")).daysTo(b.vencimento));
        // VALOR is read by position, fifth in the SELECT list, so that order must stay.
        b.valor = Dinheiro::deVariant(q.valor(4));
        l << b;
    }
    return l;
}

DadosContrato LeDadosContrato(BaseDados& base, int filial, int contratante)
{
    DadosContrato d;
    // Branch data comes from the base BaseDados::Norvel() returns, not from `base`; a branch not
    // found leaves its four fields empty and the report prints blanks.
    Consulta f(BaseDados::Norvel(), QStringLiteral("SELECT NOME, FIL_FONE, FIL_CIDADE, CGC FROM Filial WHERE Filial = ?"), {filial});
    if (f.executa() && f.proximo()) {
        d.filialNome = f.texto(QStringLiteral("NOME"));
        d.filialFone = f.texto(QStringLiteral("FIL_FONE"));
        d.filialCidade = f.texto(QStringLiteral("FIL_CIDADE"));
        d.filialCgc = f.texto(QStringLiteral("CGC"));
    }
    d.contratanteCgc = Consulta::escalar(base, QStringLiteral("SELECT CGC FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                                         {filial, contratante})
                           .toString()
                           .trimmed();
    return d;
}

QString LocalEDataContrato(const QString& cidade, const QDate& data)
{
    // The Brazilian Portuguese standalone month name keeps the text independent of the machine's
    // locale.
    return cidade.trimmed() + QStringLiteral(", ") + data.toString(QStringLiteral("dd")) + QStringLiteral(" de ")
           + QLocale(QLocale::Portuguese, QLocale::Brazil).standaloneMonthName(data.month()) + QStringLiteral(" de ") + data.toString(QStringLiteral("yyyy"));
}

std::unique_ptr<RelatorioBandas> RelatorioContratoAditivo(const ContratoAditivo& c, const QList<LinhaBordero>& bordero,
                                                          const DadosContrato& d)
{
    auto contrato = std::make_unique<RelatorioBandas>();
    contrato->titulo = QStringLiteral("Contrato Aditivo");
    contrato->margemTopo = contrato->margemBase = 23;  // 6 mm
    {
        Banda& h = contrato->adicionaBanda(TipoBanda::CabecalhoPagina, 190);
        CabecalhoFilial(h, d, [](const RelatorioBandas&) { return QStringLiteral("Página: 1"); });
        h.texto(QRectF(0, 44, kLargura, 30),
                QStringLiteral("CONTRATO DE FOMENTO MERCANTIL, atraves de promessa de alienacao transferencia de titulos de "
                               "credito, por endosso, prestacao de servicos e outras avencas."),
                Fonte(9, true))
            .quebraLinhas = true;
        const QList<std::pair<QString, QString>> linhas{
            {QStringLiteral("ADITIVO CONTRATUAL : "), c.codAditiv},
            {QStringLiteral("CONTRATANTE :"), c.nome},
            {QStringLiteral("CNPJ                :"), MascaraCnpjContrato(d.contratanteCgc)},
            {QStringLiteral("CONTRATADA  :"), d.filialNome},
            {QStringLiteral("CNPJ                :"), MascaraCnpjContrato(d.filialCgc)}};
        // Five rows from 84 in steps of 20 end at 180, inside the 190-high band.
        double y = 84;
        for (const auto& [rotulo, valor] : linhas) {
            h.texto(QRectF(0, y, 150, 16), rotulo, Fonte(9, true));
            h.texto(QRectF(150, y, 560, 16), valor, Fonte(9));
            y += 20;
        }
        h.molduraBase = true;
    }
    contrato->adicionaBanda(TipoBanda::CabecalhoColunas, 26)
        .texto(QRectF(0, 6, kLargura, 16), QStringLiteral("1.   CALCULO DA OPERAÇÃO :"), Fonte(9, true));
    {
        Banda& det = contrato->adicionaBanda(TipoBanda::Detalhe, 17);
        // These field names must match the record keys built below; Valor arrives already
        // formatted as text.
        det.campo(QRectF(30, 0, 400, 16), QStringLiteral("DescHistorico"), Fonte(9));
        det.campo(QRectF(470, 0, 20, 16), QStringLiteral("Operacao"), Fonte(9), Qt::AlignHCenter | Qt::AlignTop);
        det.texto(QRectF(520, 0, 30, 16), QStringLiteral("R$"), Fonte(9));
        det.campo(QRectF(560, 0, 150, 16), QStringLiteral("Valor"), Fonte(9), kDireita);
    }
    QList<QVariantMap> linhas;
    for (const LinhaCalculoContrato& l : c.linhas)
        linhas << QVariantMap{{QStringLiteral("DescHistorico"), l.descHistorico},
                              {QStringLiteral("Operacao"), l.operacao},
                              {QStringLiteral("Valor"), l.valor.formata()}};
    contrato->defineRegistros(linhas);
    {
        // Under the calculation: the other values, then the net paid.
        const int n = int(c.outros.size());
        // Height follows the other debits: n = 2 gives 60 + 20 + 34 = 114, and y runs 8, 28 after
        // the heading, 48 after the tax note, 82 after two rows, then the rule at 86 and the net
        // line from 92 to 108.
        Banda& f = contrato->adicionaBanda(TipoBanda::Resumo, 60 + (n ? 20 : 0) + 17 * n);
        double y = 8;
        if (n) {
            f.texto(QRectF(0, y, kLargura, 16), QStringLiteral("2.   OUTROS DÉBITOS (PENDÊNCIAS)"), Fonte(9, true));
            y += 20;
        }
        f.texto(QRectF(30, y, kLargura, 16), QStringLiteral("*** DISPENSADO RETENCAO TRIBUTOS FEDERAIS LEI 10925/04."), Fonte(8));
        y += 20;
        for (const LinhaAditivo& o : c.outros) {
            f.texto(QRectF(30, y, 400, 16), o.descHistorico, Fonte(9));
            f.texto(QRectF(470, y, 20, 16), o.operacao, Fonte(9), Qt::AlignHCenter | Qt::AlignTop);
            f.texto(QRectF(520, y, 30, 16), QStringLiteral("R$"), Fonte(9));
            f.texto(QRectF(560, y, 150, 16), o.valor.formata(), Fonte(9), kDireita);
            y += 17;
        }
        f.linha(0, y + 4, kLargura, y + 4);
        f.texto(QRectF(30, y + 10, 400, 16), QStringLiteral("Valor Liquido Pago"), Fonte(10, true));
        f.texto(QRectF(520, y + 10, 30, 16), QStringLiteral("R$"), Fonte(10, true));
        f.texto(QRectF(560, y + 10, 150, 16), c.liquidoPago().formata(), Fonte(10, true), kDireita);
    }
    {
        // Clauses and signatures held at the foot of the page.
        Banda& r = contrato->adicionaBanda(TipoBanda::RodapePagina, 230);
        Assinaturas(r, 0, c, d);
    }

    // Made shared because anexa takes it so; it repeats the contract's title and margins.
    auto b = std::make_shared<RelatorioBandas>();
    b->titulo = contrato->titulo;
    b->margemTopo = b->margemBase = 23;
    {
        Banda& h = b->adicionaBanda(TipoBanda::CabecalhoPagina, 64);
        CabecalhoFilial(h, d, [](const RelatorioBandas& r) { return QStringLiteral("Pagina: %1").arg(r.paginaAtual() + 1); });
        // Header x positions match the detail fields below; only Valor is 110 wide and
        // right-aligned, over the right-aligned amounts.
        const QList<std::pair<QString, double>> colunas{{QStringLiteral("Duplicata"), 0},
                                                        {QStringLiteral("Sacado"), 110},
                                                        {QStringLiteral("Prazo"), 420},
                                                        {QStringLiteral("Vencimento"), 480},
                                                        {QStringLiteral("Valor"), 600}};
        for (const auto& [t, x] : colunas)
            h.texto(QRectF(x, 44, t == QLatin1String("Valor") ? 110 : 100, 16), t, Fonte(9, true),
                    t == QLatin1String("Valor") ? kDireita : Qt::AlignLeft | Qt::AlignTop);
        h.molduraBase = true;
    }
    {
        Banda& det = b->adicionaBanda(TipoBanda::Detalhe, 16);
        det.campo(QRectF(0, 0, 105, 15), QStringLiteral("Duplicata"), Fonte(8));
        det.campo(QRectF(110, 0, 300, 15), QStringLiteral("Nome"), Fonte(8));
        det.campo(QRectF(420, 0, 40, 15), QStringLiteral("Prazo"), Fonte(8), kDireita);
        det.campo(QRectF(480, 0, 100, 15), QStringLiteral("Vencimento"), Fonte(8));
        det.campo(QRectF(600, 0, 110, 15), QStringLiteral("Valor"), Fonte(8), kDireita);
    }
    QList<QVariantMap> regs;
    Dinheiro total;
    for (const LinhaBordero& l : bordero) {
        // Keys follow the detail fields, so the column headed Sacado reads Nome; Vencimento goes
        // in as a date while Valor is preformatted text.
        regs << QVariantMap{{QStringLiteral("Duplicata"), l.duplicata},
                            {QStringLiteral("Nome"), l.nome},
                            {QStringLiteral("Prazo"), QString::number(l.prazo)},
                            {QStringLiteral("Vencimento"), l.vencimento},
                            {QStringLiteral("Valor"), l.valor.formata()}};
        // The total adds the amounts themselves, not the formatted strings.
        total += l.valor;
    }
    b->defineRegistros(regs);
    {
        Banda& s = b->adicionaBanda(TipoBanda::Resumo, 290);
        s.molduraTopo = true;
        s.texto(QRectF(0, 4, 400, 16), QStringLiteral("TOTAL:    %1 Titulo(s)").arg(bordero.size()), Fonte(9, true));
        s.texto(QRectF(560, 4, 150, 16), FormataPadrao(u"%14.2n", total).trimmed(), Fonte(9, true),
                kDireita);
        Assinaturas(s, 30, c, d);
    }
    // Appended after the contract is laid out, so the returned report carries both, contract
    // first.
    contrato->anexa(std::move(b));
    return contrato;
}
