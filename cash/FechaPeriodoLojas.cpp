/*
 * Reads the period-closing data that the store chains keep in separate store folders. A generic
 * reader unites one query over stores 01 to 07, and the gift-cheque sums and the payments filtered
 * to the current store's cashiers are built on it; conditional-invoice item values come from the
 * current base alone. MontaMovimentoLojas joins the local rows with the chain's instalments, and
 * GravaMovimentoLojas turns any row list into the TMP021 hand-off file, header row first. Payment
 * rows come back from the stores without names, so callers run NomesMovimento on them before use.
 */
#include "cash/FechaPeriodoLojas.h"

#include "core/ArquivoEntrega.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Declaracao.h"
#include "core/Impressao.h"
#include "core/UniaoLojas.h"

#include <QSet>

XEVA_DECLARA_TABELA(CHEQPRES)
{
    // Gift cheques, written by another program in each store; only what the report reads.
    return DeclaracaoTabela{
        QStringLiteral("CHEQPRES.DB"),
        {CNum("VALOR"), CData("DATATROCA"), CInt("LOJATROCA"), CInt("VENDEDOR")},
        {},
        {},
    };
}

bool LeLojasFechaPeriodo(const DadosSessao& s, int edicao, const QString& tabela, const QString& colunas,
                         const QString& resto, const QVariantList& valores, QList<QVariantMap>* linhas, QString* erro)
{
    // Every store is opened and checked before any query runs, so a missing folder or table fails
    // the run with nothing united.
    QList<FonteLoja> fontes;
    for (int n = 1; n <= 7; ++n) {
        // The store code is the number padded to two digits (3 gives "03"), and it is what the
        // error message names.
        const FonteLoja f{QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), PastaLojaRede(s, edicao, n), QString()};
        QString e;
        BaseDados* b = BaseDados::daPasta(f.pasta, &e);
        if (!b || !b->garanteDeclarada(tabela, &e)) {
            DefineErro(erro, QStringLiteral("Não foi possível ler a loja %1 (%2): %3").arg(f.loja, f.pasta, e));
            return false;
        }
        fontes << f;
    }
    // The column list is split on ", " exactly, so callers must separate names with a comma and
    // one space. FalhaLoja::Para stops the union at a failing store.
    const ResultadoUniao r = UniaoLojas(fontes, colunas.split(QStringLiteral(", ")), resto, valores, {QStringLiteral("LOJA")},
                                        FalhaLoja::Para);
    if (!r.falhas.isEmpty()) {
        const FonteLoja& f = r.fontes.value(r.falhas.first());
        // Only the first failing store and the first error text are reported.
        DefineErro(erro, QStringLiteral("Não foi possível ler a loja %1 (%2): %3").arg(f.loja, f.pasta, r.erros.value(0)));
        return false;
    }
    *linhas = r.linhas;
    return true;
}

bool LeChequesPresente(const DadosSessao& s, int edicao, const QDate& inicio, const QDate& fim, ChequesPresente* c,
                       QString* erro)
{
    *c = {};
    QList<QVariantMap> linhas;
    if (!LeLojasFechaPeriodo(s, edicao, QStringLiteral("CHEQPRES.DB"), QStringLiteral("VENDEDOR, VALOR"),
                             QStringLiteral("FROM CHEQPRES WHERE DATATROCA BETWEEN ? AND ? AND LOJATROCA = ?"),
                             {inicio, fim, s.LojaEmpresa}, &linhas, erro))
        return false;
    // Cheques of 50.00 and 30.00 by salesperson 12 give porVendedor[12] = 80.00 and total = 80.00.
    for (const QVariantMap& l : linhas) {
        const Dinheiro v = Dinheiro::deVariant(l.value(QStringLiteral("VALOR")));
        c->porVendedor[l.value(QStringLiteral("VENDEDOR")).toInt()] += v;
        c->total += v;
    }
    return true;
}

bool ItensCondicional(BaseDados& base, const MovimentoCaixa& m, Dinheiro* vendido, Dinheiro* devolvido)
{
    *vendido = *devolvido = Dinheiro();
    bool ok = false;
    const qint64 numero = m.documento.trimmed().toLongLong(&ok);
    // A document that is not a number, or a base without the items table, gives zeros and true:
    // that invoice adds nothing.
    if (!ok || !base.garanteDeclarada(QStringLiteral("Notai.DB")))
        return true;
    // The first invoice of that number, type and customer; its items by its own key.
    Consulta q(base,
               QStringLiteral("SELECT I.PRECO_UNIT, I.QUANTIDADE, I.COD_VENDA FROM NOTAI I WHERE I.Filial = ? AND I.Num_Nota = ? "
                              "AND I.Tipo_Nota = 1 AND I.Cod_Clifor = ? AND I.DT_ENTRADA = (SELECT MIN(N.DT_ENTRADA) FROM NOTAS N "
                              "WHERE N.Filial = ? AND N.Num_Nota = ? AND N.Tipo_Nota = 1 AND N.Cod_Clifor = ?)"),
               {m.filial, numero, m.cliente, m.filial, numero, m.cliente});
    // A failed query is treated like a missing invoice.
    if (!q.executa())
        return true;
    while (q.proximo()) {
        // vezes yields nothing when price times quantity leaves the money range, and that aborts
        // with false. A price of 10.00 and a quantity of 3 gives 30.00.
        const std::optional<Dinheiro> v = q.dinheiro(QStringLiteral("PRECO_UNIT")).vezes(q.numero(QStringLiteral("QUANTIDADE")));
        if (!v)
            return false;
        const QString cod = q.texto(QStringLiteral("COD_VENDA")).trimmed();
        // Only codes "V" and "D" count; any other code is ignored.
        if (cod == QLatin1String("V"))
            *vendido += *v;
        else if (cod == QLatin1String("D"))
            *devolvido += *v;
    }
    return true;
}

QList<int> VendedoresDaLoja(BaseDados& base, int loja)
{
    QList<int> r;
    // An undeclared table or a failed query yields an empty list, and PagamentosLojas then keeps
    // no payment at all.
    if (!base.garanteDeclarada(QStringLiteral("VENDEDOR.DB")))
        return r;
    Consulta q(base, QStringLiteral("SELECT Cod_Vende FROM VENDEDOR WHERE Loja = ?"), {loja});
    if (q.executa())
        while (q.proximo())
            r << static_cast<int>(q.inteiro(QStringLiteral("Cod_Vende")));
    return r;
}

bool PagamentosLojas(const DadosSessao& s, int edicao, const ParametrosFechaPeriodo& p, bool parcela,
                     const QString& tabela, const QList<int>& caixas, QList<MovimentoCaixa>* linhas, QString* erro)
{
    QList<QVariantMap> l;
    const QString nome = NomeTabelaSql(tabela);
    // The SQL narrows by branch, system, payment date and the parameters' salesperson range; the
    // cashier list is applied afterwards, in memory.
    if (!LeLojasFechaPeriodo(s, edicao, tabela,
                             QStringLiteral("FILIAL, DUPLICATA, COD_CLIFOR, VALOR, COD_CAIXA, DADIRPAGTO, DATA_ENT"),
                             QStringLiteral("FROM %1 WHERE FILIAL = ? AND SISTEMA = ? AND DATA_PAG BETWEEN ? AND ? "
                                            "AND COD_CAIXA BETWEEN ? AND ? AND DATA_ENT %2 DATA_PAG")
                                 .arg(nome, parcela ? QStringLiteral("<>") : QStringLiteral("=")),
                             {s.CodigoFilial, s.SistemaAtual, p.inicio, p.fim, p.vendedorInicial, p.vendedorFinal}, &l, erro))
        return false;
    // Duplicates in caixas do not matter.
    const QSet<int> daLoja(caixas.cbegin(), caixas.cend());
    for (const QVariantMap& r : l) {
        const int caixa = r.value(QStringLiteral("COD_CAIXA")).toInt();
        if (!daLoja.contains(caixa))
            continue;
        MovimentoCaixa m;
        m.filial = r.value(QStringLiteral("FILIAL")).toInt();
        m.documento = r.value(QStringLiteral("DUPLICATA")).toString();
        m.movimento = parcela ? QStringLiteral("XP") : QStringLiteral("XA");
        m.cliente = r.value(QStringLiteral("COD_CLIFOR")).toLongLong();
        // The row value and the payment column both carry the paid amount; the sale columns stay
        // zero.
        m.valor = m.valorPgt = Dinheiro::deVariant(r.value(QStringLiteral("VALOR")));
        m.vendedor = caixa;
        m.formaPagto = r.value(QStringLiteral("DADIRPAGTO")).toInt();
        m.semLimite = QStringLiteral(" ");
        m.dataEnt = r.value(QStringLiteral("DATA_ENT")).toDate();
        // Rows are appended, so one list can gather several calls, as MovimentoQuesna does for XA
        // and XP.
        linhas->append(m);
    }
    return true;
}

bool MontaMovimentoLojas(BaseDados& base, const DadosSessao& s, const ParametrosFechaPeriodo& p,
                         QList<MovimentoCaixa>* linhas, QString* erro)
{
    // XA is always read locally. The sale codes go in front unless payments only, giving VA, VP,
    // VX, VZ, XA.
    QStringList codigos{QStringLiteral("XA")};
    if (!p.somentePagamentos)
        codigos = QStringList{QStringLiteral("VA"), QStringLiteral("VP"), QStringLiteral("VX"), QStringLiteral("VZ")} + codigos;
    if (!MovimentoLocal(base, p, s.CodigoFilial, s.SistemaAtual, EdicaoRedeLojas, codigos, true, linhas, erro))
        return false;
    QList<MovimentoCaixa> parcelas;
    // XP rows come from every store, kept when their cashier works in the current store, instead
    // of from MovimentoLocal.
    if (!PagamentosLojas(s, EdicaoRedeLojas, p, true, QStringLiteral("BAIXADPL.DB"), VendedoresDaLoja(base, s.LojaEmpresa),
                         &parcelas, erro))
        return false;
    NomesMovimento(base, &parcelas);
    *linhas += parcelas;
    return true;
}

QString ArquivoMovimentoLojas()
{
    // An empty folder gives an empty path.
    const QString pasta = PastaImpressaoCliente(QStringLiteral("c"));
    return pasta.isEmpty() ? QString() : pasta + QStringLiteral("/TMP021.DB");
}

bool GravaMovimentoLojas(const QString& arquivo, const ParametrosFechaPeriodo& p, const QString& textoInicio,
                         const QString& textoFim, const QList<MovimentoCaixa>& linhas, QString* erro)
{
    const QList<Campo> campos{
        CInt("Filial"),   CText("Documento", 10), CText("Movimento", 2), CInt("Cliente"),   CNum("Valor"),
        CNum("ValorVda"), CNum("ValorPgt"),       CNum("ValorCond"),     CNum("ValorLav"),  CInt("Vendedor"),
        CInt("DadirPagto"), CText("SemLimite", 1), CText("NomeCli", 40), CText("NomeVend", 35),
    };
    QList<QVariantList> valores;
    // The header row is null in every column except those set below. Indexes follow campos, so 12
    // is NomeCli and 13 NomeVend.
    QVariantList cabecalho(campos.size());
    cabecalho[0] = 0;
    cabecalho[1] = p.somenteResumo ? QStringLiteral("RESUMO") : QString();
    cabecalho[12] = Sessao().NomeFilial;
    // The period label joins the texts as typed: "X" and "Y" give "X A Y".
    cabecalho[13] = textoInicio + QStringLiteral(" A ") + textoFim;
    valores << cabecalho;
    for (const MovimentoCaixa& m : linhas) {
        const bool pagamento = m.movimento.startsWith(QLatin1Char('X'));
        // DadirPagto is filled only for payment rows (movement starting with X). For sales,
        // formaPagto holds the branch, so the column is left null.
        valores << QVariantList{m.filial, m.documento, m.movimento, m.cliente, m.valor.paraVariant(), m.valorVda.paraVariant(),
                                m.valorPgt.paraVariant(), m.valorCond.paraVariant(), m.valorLav.paraVariant(), m.vendedor,
                                pagamento ? QVariant(m.formaPagto) : QVariant(), m.semLimite, m.nomeCli, m.nomeVend};
    }
    return GravaArquivoEntrega(arquivo, QStringLiteral("TMP021"), campos, valores, erro);
}
