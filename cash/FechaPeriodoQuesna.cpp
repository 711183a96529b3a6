/*
 * Prints one store edition's period-closing strip. The movement is built from local sales checked
 * against their invoices plus payments from every chain store, and the 40-column strip carries
 * per-method totals and, on request, the cash-closing block. ImprimeTextoFechaPeriodoQuesna runs
 * the steps in order: access codes, movement, pieces, gift cheques and instalments by method,
 * printing, then marking the day as printed. The strip closes a salesperson's group when the
 * salesperson changes, so rows must arrive sorted by salesperson. The closing block shares
 * ValoresRelFechaPeriodoQuesna with the abreFechamento callback: the branch's payments go in
 * before the call.
 */
#include "cash/FechaPeriodoQuesna.h"

#include "cash/CaixaLoja.h"
#include "cash/EdicoesCaixa.h"
#include "cash/FechaPeriodoLojas.h"
#include "cash/FitaFechaPeriodo.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Impressao.h"
#include "core/Interacao.h"

#include <QMap>

namespace {
// The code passed to pedeSenha when the period starts outside the current month.
constexpr int CodigoOutroMes = 204;
// Key of the all-salesperson totals in porForma; it equals the parameters' default last
// salesperson.
constexpr int TodosVendedores = 999999;
const QString PeriodoInvalido = QStringLiteral("O período informado é inválido!");

// Descriptions of the payment methods; `comCodigo`: an unregistered one as "07 - SEM CADASTRO",
// else as its bare code.
class FormasPagto {
public:
    explicit FormasPagto(BaseDados& base)
    {
        // Without the table, or after a failed query, the map stays empty and every code prints as
        // unregistered.
        if (!base.garanteDeclarada(QStringLiteral("DadirPgt.db")))
            return;
        Consulta q(base, QStringLiteral("SELECT Codigo, Descricao FROM DADIRPGT"));
        if (q.executa())
            while (q.proximo())
                m_nomes.insert(static_cast<int>(q.inteiro(QStringLiteral("Codigo"))), q.texto(QStringLiteral("Descricao")));
    }
    QString descricao(int codigo, bool comCodigo) const
    {
        if (m_nomes.contains(codigo))
            return m_nomes.value(codigo);
        // Unregistered code 7 gives "07 - SEM CADASTRO" with the code, and "7" without it.
        return comCodigo ? QStringLiteral("%1 - SEM CADASTRO").arg(codigo, 2, 10, QLatin1Char('0')) : QString::number(codigo);
    }

private:
    QHash<int, QString> m_nomes;
};
}  // namespace

bool AcessoFechaPeriodoQuesna(BaseDados& base, const ParametrosFechaPeriodo& p, const QString& textoInicio,
                              const QString& textoFim, const QString& nivel, const QDate& hoje,
                              const std::function<bool(int)>& pedeSenha)
{
    const bool adm = nivel == QLatin1String("ADM");
    // Only the start's month and year are compared with today's; the end date is not checked. A
    // denied code ends the run with the message.
    if ((p.inicio.month() != hoje.month() || p.inicio.year() != hoje.year()) && !pedeSenha(CodigoOutroMes)) {
        Dialogo().mensagem(PeriodoInvalido);
        return false;
    }
    // The typed texts decide, not the dates: only ADM may print more than one day.
    if (textoInicio != textoFim && !adm) {
        Dialogo().mensagem(PeriodoInvalido);
        return false;
    }
    if (textoInicio == textoFim && !adm) {
        LinhaFechCaix v;
        // A non-ADM reprint is refused once the day's cash row is marked as printed and carries a
        // closing user. A day with no cash row passes.
        if (LeFechCaix(base, p.inicio, &v) > 0 && v.impresso && !v.usuFechamento.trimmed().isEmpty()) {
            Dialogo().mensagem(QStringLiteral("O fechamento deste dia já foi impresso."));
            return false;
        }
    }
    // Text print asks a second code: 115 for payments only, otherwise 114. Other output needs no
    // code here.
    if (p.impressaoTexto)
        return pedeSenha(p.somentePagamentos ? 115 : 114);
    return true;
}

bool MovimentoQuesna(BaseDados& base, const DadosSessao& s, const ParametrosFechaPeriodo& p, QList<MovimentoCaixa>* linhas,
                     QStringList* avisos, QString* erro)
{
    // The list is cleared, and every group below is appended to it.
    linhas->clear();
    if (!p.somentePagamentos) {
        QList<MovimentoCaixa> vendas;
        // Only VA and VP go through the invoice check. VX and VZ are appended as read.
        if (!MovimentoLocal(base, p, s.CodigoFilial, s.SistemaAtual, EdicaoQuesna, {QStringLiteral("VA"), QStringLiteral("VP")},
                            true, &vendas, erro)
            || !base.garanteDeclarada(QStringLiteral("Notai.DB"), erro))
            return false;
        for (MovimentoCaixa& m : vendas) {
            // The invoice key is branch, invoice number, customer and entry date, with type 1.
            const QVariantList chave{m.filial, m.nota, m.cliente, m.dataEnt};
            const QVariant forma = Consulta::escalar(
                base, QStringLiteral("SELECT DadirPagto FROM NOTAS WHERE Filial = ? AND Num_Nota = ? AND Tipo_Nota = 1 "
                                     "AND Cod_Clifor = ? AND DT_ENTRADA = ?"),
                chave);
            const QString quem = m.documento + QStringLiteral(" - Cliente: ") + QString::number(m.cliente);
            // A sale whose invoice header yields no payment method is left out and reported in
            // avisos; it is not an error.
            if (!forma.isValid()) {
                avisos->append(QStringLiteral("Venda sem Nota: ") + quem);
                continue;
            }
            const QVariant itens = Consulta::escalar(
                base, QStringLiteral("SELECT COUNT(*) FROM NOTAI WHERE Filial = ? AND Num_Nota = ? AND Tipo_Nota = 1 "
                                     "AND Cod_Clifor = ? AND DT_ENTRADA = ?"),
                chave);
            // A sale whose invoice has no items is left out and reported in the same way.
            if (itens.toInt() == 0) {
                avisos->append(QStringLiteral("Venda sem Itens: ") + quem);
                continue;
            }
            // formaPagto held the branch. It now takes the invoice's payment method, so the strip
            // can group sales by method.
            m.formaPagto = forma.toInt();
            linhas->append(m);
        }
        QList<MovimentoCaixa> notas;
        if (!MovimentoLocal(base, p, s.CodigoFilial, s.SistemaAtual, EdicaoQuesna, {QStringLiteral("VX"), QStringLiteral("VZ")},
                            true, &notas, erro))
            return false;
        *linhas += notas;
    }
    const QList<int> caixas = VendedoresDaLoja(base, s.LojaEmpresa);
    QList<MovimentoCaixa> pagamentos;
    // XA (entry date equal to payment date) then XP, both read from BAIXADPL of every store into
    // one list.
    if (!PagamentosLojas(s, EdicaoQuesna, p, false, QStringLiteral("BAIXADPL.DB"), caixas, &pagamentos, erro)
        || !PagamentosLojas(s, EdicaoQuesna, p, true, QStringLiteral("BAIXADPL.DB"), caixas, &pagamentos, erro))
        return false;
    NomesMovimento(base, &pagamentos);
    *linhas += pagamentos;
    // Sorted by salesperson and movement without the document key. The strip's grouping depends on
    // this order.
    OrdenaMovimento(linhas, false);
    return true;
}

bool MarcaImpressoQuesna(BaseDados& base, const QDate& dia, QString* erro)
{
    // Every cash row of that date is marked.
    return base.garanteDeclarada(QStringLiteral("FechCaix.db"), erro)
           && base.executa(QStringLiteral("UPDATE FECHCAIX SET Impresso = ? WHERE Data = ?"), {true, dia}, erro);
}

bool ImprimeFechaPeriodoQuesna(BaseDados& base, const FitaFechaPeriodo& f, const QList<MovimentoCaixa>& movimento,
                               const QList<PecaCaixa>& pecas, const QList<MovimentoCaixa>& parcelasFormas)
{
    const ParametrosFechaPeriodo& p = f.parametros;
    const FormasPagto formas(base);
    FitaCaixa fita;
    ImprimeAberturaFitaCaixa(fita, f, movimento);

    // Sales per payment method, per salesperson and for all of them.
    QHash<int, QMap<QString, Dinheiro>> porForma;
    // Method lines come out in the QMap's description order. 27 + 1 + 12 columns fill the
    // 40-column strip. Reading porForma[vendedor] inserts an empty map for a salesperson with no
    // VA or VP rows.
    auto formasDe = [&](int vendedor) {
        for (auto i = porForma[vendedor].cbegin(); i != porForma[vendedor].cend(); ++i) {
            Formata l;
            l.texto(i.key(), -27).texto(" ").numero(i.value(), 12, 2);
            fita.linha(l.emTexto());
        }
    };
    auto vendas = [&](const TotaisCaixa& t, int vendedor) {
        ImprimeVendasCaixa(fita, t, false);
        formasDe(vendedor);
        // Counts the salesperson's sold pieces (Tipo "1"), each group's quantity cut to a whole
        // number before it is added. The line appears only when the count is positive.
        qint64 n = 0;
        for (const PecaCaixa& c : pecas)
            if (c.tipo == QLatin1String("1") && c.codVend == vendedor)
                n += static_cast<qint64>(c.quantidade);
        if (n > 0) {
            Formata l;
            l.texto("            Total de Pecas: ").inteiro(n, 12);
            fita.linha(l.emTexto());
        }
    };
    auto cheques = [&](int vendedor) { ImprimeChequesVendedorCaixa(fita, f.cheques, vendedor); };
    TotaisCaixa vendedor, filial;
    // Starting at the first row's salesperson means the first row does not close a block.
    int atual = movimento.isEmpty() ? 0 : movimento.first().vendedor;
    for (const MovimentoCaixa& m : movimento) {
        // A change of salesperson closes the previous salesperson's block: sales, payments total
        // and gift cheques, then a rule and the next name cut to 25 characters. The salesperson
        // totals are then reset.
        if (m.vendedor != atual) {
            if (!p.somentePagamentos)
                vendas(vendedor, atual);
            fita.total("      Total dos Pagamentos: ", vendedor.pagamentos);
            cheques(atual);
            fita.traco();
            fita.linha(QStringLiteral("Vendedor: ") + m.nomeVend.left(25));
            vendedor = {};
            atual = m.vendedor;
        }
        // Each row counts toward both its salesperson and the branch.
        vendedor.soma(m);
        filial.soma(m);
        if (m.movimento == QLatin1String("VA") || m.movimento == QLatin1String("VP")) {
            const QString d = formas.descricao(m.formaPagto, true);
            porForma[m.vendedor][d] += m.valor;
            porForma[TodosVendedores][d] += m.valor;
        } else if (m.movimento == QLatin1String("VZ")) {
            Dinheiro v, d;
            // A conditional invoice whose item amount leaves the money range stops the strip here
            // with false. The caller then closes the print and reports it.
            if (!ItensCondicional(base, m, &v, &d))
                return false;
            SomaCondicionalCaixa(v, d, &vendedor, &filial);
        }
        // Under summary only, totals still print but detail lines do not.
        if (!p.somenteResumo)
            fita.linha(LinhaDetalheCaixa(m, true));
    }
    // The last salesperson's block is printed after the loop, because no change of salesperson
    // follows it.
    if (!p.somentePagamentos) {
        vendas(vendedor, atual);
        cheques(atual);
    }
    fita.total("      Total dos Pagamentos: ", vendedor.pagamentos);
    fita.traco();

    if (!p.somentePagamentos) {
        ImprimeVendasCaixa(fita, filial, true);
        formasDe(TodosVendedores);
        // Scope 2 sums every salesperson's cheques; the line is left out when that sum is zero.
        const Dinheiro todos = SomaChequesPresente(f.cheques, 2);
        if (todos > Dinheiro())
            fita.total(" Tot.Geral Cheque Presente: ", todos);
    }
    fita.total("Total Geral dos Pagamentos: ", filial.pagamentos);
    if (!p.somentePagamentos)
        ImprimePecasCaixa(fita, pecas);

    if (f.fechaCaixa) {
        // The store's payments per method: cash sales and down payments, then instalments.
        QMap<QString, Dinheiro> avista, parcelas;
        Dinheiro totalAvista, totalParcelas;
        for (const MovimentoCaixa& m : movimento)
            if (m.movimento == QLatin1String("XA")) {
                avista[formas.descricao(m.formaPagto, false)] += m.valorPgt;
                totalAvista += m.valorPgt;
            }
        for (const MovimentoCaixa& m : parcelasFormas) {
            parcelas[formas.descricao(m.formaPagto, false)] += m.valorPgt;
            totalParcelas += m.valorPgt;
        }
        auto valorEm = [&](const QString& rotulo, Dinheiro v) {
            Formata l;
            // valorEm lines align with grupo lines: "  " + 21-character label equals "  " + 19 + "
            // ", and both end with a 12-column amount, 35 columns in all.
            l.texto("  ").texto(rotulo).numero(v, 12, 2);
            fita.linha(l.emTexto());
        };
        auto pagamentos = [&] {
            auto grupo = [&](const char* titulo, const QMap<QString, Dinheiro>& linhas, Dinheiro total) {
                // A group without a positive total prints nothing, not even its title.
                if (total <= Dinheiro())
                    return;
                fita.linha(QString::fromLatin1(titulo));
                for (auto i = linhas.cbegin(); i != linhas.cend(); ++i) {
                    Formata l;
                    l.texto("  ").texto(i.key(), -19).texto("  ").numero(i.value(), 12, 2);
                    fita.linha(l.emTexto());
                }
                valorEm(QStringLiteral("Total..............: "), total);
            };
            grupo("Entradas / A Vista", avista, totalAvista);
            grupo("Prestacoes", parcelas, totalParcelas);
            if (totalAvista + totalParcelas > Dinheiro())
                valorEm(QStringLiteral("Total Pagamentos...: "), totalAvista + totalParcelas);
        };
        // A range of days (different texts) gets only the payment listing; a single day gets the
        // closing block.
        if (f.textoInicio != f.textoFim) {
            fita.linha(QString(LarguraFitaCaixa, QLatin1Char('-')), 5);
            pagamentos();
        } else {
            LinhaFechCaix v;
            // Only when the day has exactly one cash row and a callback exists is the branch's
            // payment total handed over and the closing opened. The row is then read again, so the
            // block prints what the callback stored.
            if (LeFechCaix(base, p.inicio, &v) == 1 && f.abreFechamento) {
                ValoresRelFechaPeriodoQuesna.TotalEntradasCaixa = filial.pagamentos;
                f.abreFechamento(p.inicio);
                LeFechCaix(base, p.inicio, &v);
            }
            const ValoresFechamentoCaixa& h = ValoresRelFechaPeriodoQuesna;
            // The closing block prints twice, each copy with the payments listing inside, followed
            // by one signature line.
            for (int copia = 0; copia < 2; ++copia) {
                fita.linha(QString(LarguraFitaCaixa, QLatin1Char('-')), 4);
                ImprimeBlocoFechamentoCaixa(fita, f.textoInicio, 1, v, h, pagamentos, &h.ValorDinheiroCaixa);
            }
            fita.linha(QString(LarguraFitaCaixa, QLatin1Char('-')), 2);
            fita.linha(QStringLiteral("     ") + QString(30, QLatin1Char('_')), 4);
            fita.linha(QString(15, QLatin1Char(' ')) + QStringLiteral("Assinatura"));
        }
    }
    EncerraPaginaFitaCaixa();
    return true;
}

bool ImprimeTextoFechaPeriodoQuesna(BaseDados& base, const FitaFechaPeriodo& fita,
                                    const std::function<bool(int)>& pedeSenha, QStringList* avisos)
{
    DadosSessao& s = Sessao();
    const ParametrosFechaPeriodo& p = fita.parametros;
    // Today's date comes from the clock. A refused check prints and marks nothing.
    if (!AcessoFechaPeriodoQuesna(base, p, fita.textoInicio, fita.textoFim, s.NivelUsuario, QDate::currentDate(), pedeSenha))
        return false;
    // A day without a closing of its own prints no other day's cash.
    ValoresRelFechaPeriodoQuesna.ValorDinheiroCaixa = Dinheiro();
    // The copy receives the gift cheques and leaves the caller's structure untouched.
    FitaFechaPeriodo f = fita;
    QList<MovimentoCaixa> movimento, parcelasFormas;
    QList<PecaCaixa> pecas;
    QString erro;
    // Steps run in order, and the first failure's message is shown. Instalments by method are read
    // only when the closing is asked.
    if (!MovimentoQuesna(base, s, p, &movimento, avisos, &erro) || !PecasFechaPeriodo(base, p, s.CodigoFilial, &pecas, &erro)
        || !LeChequesPresente(s, EdicaoQuesna, p.inicio, p.fim, &f.cheques, &erro)
        || (f.fechaCaixa
            && !PagamentosLojas(s, EdicaoQuesna, p, true, QStringLiteral("BxDplFpg.DB"), VendedoresDaLoja(base, s.LojaEmpresa),
                                &parcelasFormas, &erro))) {
        Dialogo().erro(erro);
        return false;
    }
    EstadoImpressao& e = Impressao();
    // Destination and type are both set before the printer is chosen.
    e.DestinoImpressao = 'T';
    e.TipoImpressao = 'T';
    EscolheImpressora();
    IniciaFitaCaixa();
    // On a money-range stop, the print is closed without DescarregaPagina.
    if (!ImprimeFechaPeriodoQuesna(base, f, movimento, pecas, parcelasFormas)) {
        FechaImpressao();
        Dialogo().erro(MensagemValorForaDoLimite);
        return false;
    }
    DescarregaPagina();
    FechaImpressao();
    // A failed print returns false before the day is marked.
    if (ImpressaoFalhou())
        return false;
    // Marked once the strip is out: a failed print leaves the day open to a reprint.
    if (f.textoInicio == f.textoFim && !MarcaImpressoQuesna(base, p.inicio, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    return true;
}
