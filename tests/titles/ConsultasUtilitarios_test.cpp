// The title views (a customer's account, titles by due date, the other queries) and the passes
// that write or move titles.

#include "EmpresaTeste.h"
#include "ProcessoTeste.h"
#include "core/Consulta.h"
#include "core/Impressao.h"
#include "core/Tabela.h"
#include "core/UniaoLojas.h"
#include "titles/ConsultasDuplicatas.h"
#include "titles/GeraChaveDois.h"
#include "titles/UtilitariosDuplicatas.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Read once per run; every due, payment and "today" date below is an offset from it, so the checks
// hold on any calendar day.
const QDate kHoje = QDate::currentDate();

// Shared setup for the title tests: branch 1, system "0", two history codes and customer 10, on
// which the Movimentos fixture builds.
class TitulosUtil : public EmpresaTeste {
protected:
    void SetUp() override
    {
        // Runs first; every row below is written through base and read back through the same
        // session.
        EmpresaTeste::SetUp();
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.CodigoFilial = 1;
        // Settlements refer to these codes: 1 is type "1" and 2 is type "2". In the account and
        // due-date views, code 2's rows add nothing to what is paid. Codes missing from HISTCC,
        // such as 8 and 9, count nowhere.
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 1}, {"DESC_HISTO", "PAGTO"}, {"TIPO_HISTO", "1"}});
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 2}, {"DESC_HISTO", "JUROS"}, {"TIPO_HISTO", "2"}});
        // Customer 10 is k()'s default customer, so every title made without a customer number
        // belongs to it.
        cliente(*base, 10, "ANA");
    }
    // vend becomes the customer's Cod_Vend1, which the name pass copies onto titles in the tests
    // near the end.
    static void cliente(BaseDados& b, int cod, const char* nome, int vend = 0)
    {
        GravaLinha(b, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", cod}, {"NOME", nome}, {"Cod_Vend1", vend}});
    }
    // Fields go in key order: branch, system, customer, number, entry date. In these tests system
    // "0" marks receivables and "1" payables.
    static ChaveDuplicata k(const char* dup, QDate ent = QDate(2024, 1, 5), int cli = 10, const char* sis = "0")
    {
        return {1, QString::fromLatin1(sis), cli, QString::fromLatin1(dup), ent};
    }
    // The stored Saldo starts equal to the value, and the emission date equals the entry date.
    // mais is inserted last, so its keys replace these; {"Saldo", 0}, for example, stores a title
    // as settled without any recompute.
    static void titulo(BaseDados& b, const ChaveDuplicata& t, double valor, QDate venc, QVariantMap mais = {})
    {
        QVariantMap m{{"Filial", t.filial}, {"SISTEMA", t.sistema}, {"Cod_Clifor", t.codClifor},
                      {"DUPLICATA", t.duplicata}, {"DATA_ENT", t.dataEnt}, {"DATA_EMI", t.dataEnt},
                      {"VALOR", valor},  {"Saldo", valor},          {"DATA_VEN", venc}};
        m.insert(mais);
        GravaLinha(b, "Duplicat.DB", m);
    }
    // seq must differ within one title. hist defaults to payment code 1. A null dataCon leaves
    // DATA_CON empty, the state ExcluiBaixasSemDataContabil looks at.
    static void baixa(BaseDados& b, const ChaveDuplicata& t, int seq, double valor, QDate pag, int hist = 1,
                      QVariant dataCon = QVariant())
    {
        GravaLinha(b, "BAIXADPL.DB", {{"Filial", t.filial}, {"SISTEMA", t.sistema}, {"Cod_Clifor", t.codClifor},
                                      {"DUPLICATA", t.duplicata}, {"DATA_ENT", t.dataEnt}, {"Num_Seq", seq},
                                      {"VALOR", valor}, {"DATA_PAG", pag}, {"Cod_Histo", hist}, {"DATA_CON", dataCon}});
    }
    // Reads a one-value query as int. It serves COUNT(*) and also single Num_Seq or cast values.
    static int conta(BaseDados& b, const QString& sql, const QVariantList& v = {})
    {
        return Consulta::escalar(b, sql, v).toInt();
    }
    // Looks the title up by all five key columns. If no row exists, the EXPECT fails but the pair
    // is still returned and compared by the caller.
    static std::pair<double, qint64> saldoDias(BaseDados& b, const ChaveDuplicata& t)
    {
        Consulta q(b, QStringLiteral("SELECT Saldo, Dias FROM Duplicat WHERE Filial = ? AND SISTEMA = ? AND Cod_Clifor = ? "
                                     "AND DUPLICATA = ? AND DATA_ENT = ?"),
                   t.valores());
        EXPECT_TRUE(q.executa() && q.proximo());
        return {q.numero(QStringLiteral("Saldo")), q.inteiro(QStringLiteral("Dias"))};
    }
};

TEST(ContaCliente, TaxaDiariaPorParEJurosDaLinha)
{
    // Each expected rate is the argument divided by 3000, rounded to four decimals with halves to
    // the even digit: 3,0 gives 0,001. A balance of 100,00 gets nothing at 5 days, equal to the
    // grace. At 6 days it gets 6 x 0,001 x 100,00 = 0,60, counted over all days, with the
    // balance's sign kept.
    EXPECT_EQ(TaxaDiariaConta(2.0), Dinheiro::deDecimos4(7));   // 0,000666.. -> 0,0007
    EXPECT_EQ(TaxaDiariaConta(0.15), Dinheiro::deDecimos4(0));  // 0,00005: even 0
    EXPECT_EQ(TaxaDiariaConta(0.45), Dinheiro::deDecimos4(2));  // 0,00015: even 0,0002
    const Dinheiro r = TaxaDiariaConta(3.0);                     // 0,001
    EXPECT_EQ(ComJuroConta(Dinheiro::deCentavos(10000), 5, 5, r), Dinheiro::deCentavos(10000));
    EXPECT_EQ(ComJuroConta(Dinheiro::deCentavos(10000), 6, 5, r), Dinheiro::deCentavos(10060));
    EXPECT_EQ(ComJuroConta(Dinheiro::deCentavos(-10000), 6, 5, r), Dinheiro::deCentavos(-10060));
    // Exact where 64 bits wrapped; past the range, or of a balance out of it, the mark.
    const Dinheiro bilhoes = Dinheiro::deTexto(QStringLiteral("100.000.000.000,00"));
    // 1000 days x 0,001 = 1, so the interest equals the balance and the result is exactly twice
    // the input.
    EXPECT_EQ(ComJuroConta(bilhoes, 1000, 5, r), bilhoes + bilhoes);
    EXPECT_EQ(ComJuroConta(-bilhoes, 1000, 5, r), -(bilhoes + bilhoes));
    const Dinheiro grande = Dinheiro::deTexto(QStringLiteral("900.000.000.000.000,00"));
    // Twice 900.000.000.000.000,00 leaves the range, so the result carries the out-of-range mark
    // instead of a number.
    EXPECT_TRUE(ComJuroConta(grande, 1000, 5, r).foraDoLimite());
    EXPECT_TRUE(ComJuroConta(grande + grande, 6, 5, r).foraDoLimite());
    // At 5 days no interest is added, yet the mark stays because the input itself was already out
    // of range.
    EXPECT_TRUE(ComJuroConta(grande + grande, 5, 5, r).foraDoLimite());
}

// Each case recomputes one title with rate 3,0 and 5 grace days. Open titles get Dias = today
// minus due (20 overdue, -10 not yet due); titles paid to zero get payment minus due (-3). Edition
// 126 zeroes not-yet-due days, and editions 10 and 212 zero early-payment days. An overpaid title
// keeps its negative balance and counts days to today: 8, not the 2 of its payment.
TEST_P(TitulosUtil, ContaDoClienteGravaSaldoEDiasETotaisDeTodosOsTitulos)
{
    struct Caso {
        const char* nome;
        int edicao;
        int vencDesdeHoje;
        double valor;
        QList<std::tuple<double, int, int>> baixas;  // value, payment days after due, history
        double saldo;
        qint64 dias;
    };
    const QList<Caso> casos{
        {"sem baixa", 0, -20, 100, {}, 100, 20},
        {"sem baixa a vencer", 0, 10, 100, {}, 100, -10},
        {"a vencer edicao 126 zera", 126, 10, 100, {}, 100, 0},
        {"a vencer edicao 212 nao zera", 212, 10, 100, {}, 100, -10},
        {"paga antes edicao 0", 0, -30, 100, {{100, -3, 1}}, 0, -3},
        {"paga antes edicao 10", 10, -30, 100, {{100, -3, 1}}, 0, 0},
        {"paga antes edicao 212", 212, -30, 100, {{100, -3, 1}}, 0, 0},
        {"paga antes edicao 126 nao zera", 126, -30, 100, {{100, -3, 1}}, 0, -3},
        {"baixa tipo 2 nao conta", 0, -5, 100, {{30, 1, 2}}, 100, 5},
        {"paga a mais", 0, -8, 100, {{120, 2, 1}}, -20, 8},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case has its own entry date and customer, so recomputing that customer touches this
        // case's title alone.
        const ChaveDuplicata t = k("C", QDate(2024, 1, 1).addDays(n++), 20 + n);
        cliente(*base, t.codClifor, "X");
        const QDate venc = kHoje.addDays(c.vencDesdeHoje);
        titulo(*base, t, c.valor, venc);
        int seq = 0;
        // Num_Seq runs 1, 2, ... per case; each payment date is the due date moved by the case's
        // day offset.
        for (const auto& [v, d, h] : c.baixas)
            baixa(*base, t, ++seq, v, venc.addDays(d), h);
        TotaisConta tot;
        // After the customer come the rate 3,0, 5 grace days, the edition, today's date and the
        // totals to fill.
        ASSERT_TRUE(RecalculaDuplicatasCliente(*base, 1, "0", t.codClifor, 3.0, 5, c.edicao, kHoje, &tot));
        EXPECT_EQ(saldoDias(*base, t), std::make_pair(c.saldo, c.dias));
    }

    // Totals cover every title whatever the grid shows; interest past the grace days only.
    const ChaveDuplicata a = k("A"), b = k("B"), p = k("P");
    titulo(*base, a, 100, kHoje.addDays(-5));   // Dias = grace days: no interest
    titulo(*base, b, 200, kHoje.addDays(-6));   // one more: 200 x 6 x 0,001 = 1,20
    titulo(*base, p, 50, kHoje.addDays(-40));
    baixa(*base, p, 1, 50, kHoje.addDays(-41));
    baixa(*base, p, 2, 9, kHoje.addDays(-41), 9);  // unknown history
    TotaisConta tot;
    ASSERT_TRUE(RecalculaDuplicatasCliente(*base, 1, "0", 10, 3.0, 5, 0, kHoje, &tot));
    // A 100 + B 200 + P 50 = 350,00. The loop's titles belong to other customers and stay out.
    EXPECT_EQ(tot.total, Dinheiro::deCentavos(35000));
    // Only P's history-1 settlement counts. The 9,00 under history 9 pays nothing and raises the
    // single message checked below.
    EXPECT_EQ(tot.pago, Dinheiro::deCentavos(5000));
    EXPECT_EQ(tot.saldo, Dinheiro::deCentavos(30000));
    // Balance 300,00 plus B's 1,20. A sits exactly at the grace days, and P's balance is zero.
    EXPECT_EQ(tot.saldoComJuros, Dinheiro::deCentavos(30120));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), QStringList{QStringLiteral("Historico nao cadastrado: 9")});
    // The Pagas filter keeps only P, customer 10's one title with a zero balance.
    const SqlComValores pagas = SqlTitulosConta(1, "0", 10, FiltroSaldo::Pagas, {}, QStringLiteral("EMISSAO"));
    Consulta q(*base, pagas.sql, pagas.valores);
    ASSERT_TRUE(q.executa());
    ASSERT_TRUE(q.proximo());
    EXPECT_EQ(q.texto(QStringLiteral("DUPLICATA")), QStringLiteral("P"));
    EXPECT_FALSE(q.proximo());
    // "Desde" is bound: a quote in it never reaches the SQL.
    const SqlComValores desde = SqlTitulosConta(1, "0", 10, FiltroSaldo::Todas, kHoje.addDays(-6), QStringLiteral("VENCIMENTO"));
    EXPECT_FALSE(desde.sql.contains(QLatin1Char('\'')));
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM (") + desde.sql + QStringLiteral(") X"), desde.valores), 2);
}

// Stored rows (another program's) whose settlements leave a balance past what an amount holds:
// the account ends; that title's save is refused by name and it keeps what it had, the other is
// saved, and the totals that take the balance in have no number (the window's asterisks).
TEST_P(TitulosUtil, ContaComSaldoForaDoLimiteTerminaENomeiaOTitulo)
{
    const ChaveDuplicata a = k("A"), m = k("M");
    titulo(*base, a, 100, kHoje.addDays(-8));
    // A settlement of minus 100.000.000.000.000,00 lifts this title's balance to
    // 1.000.000.000.000.000,00, past the range.
    titulo(*base, m, 900000000000000.0, kHoje.addDays(-10));
    baixa(*base, m, 1, -100000000000000.0, kHoje.addDays(-20));
    // Every stored Saldo and Dias becomes 7 and 1 first, so a title the recompute skips can be
    // told from one it rewrites. A turns into 100 and 8, while M keeps 7 and 1.
    Consulta(*base, QStringLiteral("UPDATE Duplicat SET Saldo = 7, Dias = 1")).executa();
    TotaisConta tot;
    ASSERT_TRUE(RecalculaDuplicatasCliente(*base, 1, "0", 10, 3.0, 5, 0, kHoje, &tot));
    EXPECT_EQ(saldoDias(*base, a), std::make_pair(100.0, qint64(8)));
    EXPECT_EQ(saldoDias(*base, m), std::make_pair(7.0, qint64(1)));
    // The account pass prefixes the message with the title number alone.
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), QStringList{QStringLiteral("M: ") + MensagemValorForaDoLimite});
    // Total and paid still add M's value and its negative settlement, because neither is out of
    // range; only the totals built on the balance lose their number.
    EXPECT_EQ(tot.total, Dinheiro::deCentavos(90000000000010000));
    EXPECT_EQ(tot.pago, Dinheiro::deCentavos(-10000000000000000));
    EXPECT_TRUE(tot.saldo.foraDoLimite());
    EXPECT_TRUE(tot.saldoComJuros.foraDoLimite());
    ASSERT_EQ(tot.saldoForaDoLimite.size(), 1);
    EXPECT_EQ(tot.saldoForaDoLimite[0].duplicata, QStringLiteral("M"));
}

TEST_P(TitulosUtil, ContaComTituloPresoPerguntaDepoisDoCommit)
{
    const ChaveDuplicata a = k("A"), b = k("B");
    titulo(*base, a, 100, kHoje.addDays(-2));
    titulo(*base, b, 40, kHoje.addDays(-2));
    // Another session holds B.
    BaseDados outra(QStringLiteral("outra"));
    ASSERT_TRUE(outra.abrePasta(inst.sessao.DiretorioEmpresa));
    // The lock is taken on table "duplicat" under the title's lock key. While another session
    // holds it, the recompute cannot rewrite B.
    ASSERT_TRUE(outra.travaRegistro(QStringLiteral("duplicat"), ChaveTravaDuplicata(b)));
    Consulta(*base, QStringLiteral("UPDATE Duplicat SET Saldo = 0")).executa();
    inst.dialogos.responde(false);  // give up B
    TotaisConta tot;
    // Rate 0 and 0 grace days keep interest out, so the balance total is the sum of the balances
    // as stored.
    ASSERT_TRUE(RecalculaDuplicatasCliente(*base, 1, "0", 10, 0, 0, 0, kHoje, &tot));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("okCancela")).size(), 1);
    EXPECT_EQ(tot.total, Dinheiro::deCentavos(14000));  // B's value still counts
    // A is rewritten from the zero set above back to 100. B, given up, keeps its stored 0, and
    // that 0 is what the balance total takes for it.
    EXPECT_EQ(tot.saldo, Dinheiro::deCentavos(10000));
    EXPECT_EQ(saldoDias(*base, a).first, 100);
    EXPECT_EQ(saldoDias(*base, b).first, 0);
    // Released so the other session holds nothing once the checks are done.
    outra.liberaRegistro(QStringLiteral("duplicat"), ChaveTravaDuplicata(b));
}

TEST_P(TitulosUtil, PedidosNaoEntreguesDaEdicao176PorDiaDeEmissao)
{
    // Each order has one item. Pending per item is Quantidade minus Qt_Entrege minus Qt_Cancela,
    // times the unit price 2,50.
    auto pedido = [&](int num, QDate emi, const char* sit, const char* tipo, double qt, double ent, double canc) {
        GravaLinha(*base, "Pdcps.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Num_PdCp", num}, {"Cod_Clifor", 10},
                                       {"Situacao", sit}, {"Tipo", tipo}, {"Dt_Emissao", emi}});
        GravaLinha(*base, "Pdcpi.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Num_PdCp", num}, {"Cod_Clifor", 10},
                                       {"Num_Item", 1}, {"Quantidade", qt}, {"Qt_Entrege", ent}, {"Qt_Cancela", canc},
                                       {"Preco_Unit", 2.5}});
    };
    pedido(1, QDate(2024, 3, 15), "1", "VAL", 10, 2, 1);  // 7 x 2,50 on day 15
    pedido(2, QDate(2024, 3, 16), "2", "VAL", 4, 0, 0);   // 10,00 after
    pedido(3, QDate(2024, 3, 1), "3", "VAL", 4, 0, 0);    // closed
    pedido(4, QDate(2024, 3, 1), "1", "XYZ", 4, 0, 0);    // other type
    pedido(5, QDate(2024, 3, 2), "1", "VAL", 4, 5, 0);    // over-delivered: nothing pending
    PedidosPendentes p;
    ASSERT_TRUE(LePedidosPendentes(*base, 1, 10, &p, nullptr));
    // Order 1, emitted on day 15, falls in dia15. Order 2, emitted on day 16, falls in dia30.
    // Orders 3 to 5 add nothing for the reasons noted beside them.
    EXPECT_EQ(p.dia15, Dinheiro::deCentavos(1750));
    EXPECT_EQ(p.dia30, Dinheiro::deCentavos(1000));
}

TEST_P(TitulosUtil, ListaPorVencimentoCondicoesETotais)
{
    cliente(*base, 11, "FUNC JOAO");
    cliente(*base, 12, "FUNCIONAL LTDA");
    const QDate e{2024, 1, 10};
    titulo(*base, k("HOJE", e), 100, kHoje);                              // due today: not overdue
    titulo(*base, k("VENC", e), 200, kHoje.addDays(-3), {{"Contratant", 7}});
    baixa(*base, k("VENC", e), 1, 50, kHoje.addDays(-1));
    baixa(*base, k("VENC", e), 2, 30, kHoje.addDays(-1), 2);             // interest: nowhere
    titulo(*base, k("ANTES", e), 80, kHoje.addDays(5), {{"Saldo", 0}});  // paid early
    baixa(*base, k("ANTES", e), 1, 80, kHoje.addDays(-1));
    titulo(*base, k("F1", e, 11), 10, kHoje.addDays(2));
    titulo(*base, k("F2", e, 12), 10, kHoje.addDays(2));
    titulo(*base, k("AVISTA", kHoje), 5, kHoje);
    // Due dates from ten days back to ten ahead cover every title here. Each case below changes
    // one field of a copy of this filter.
    FiltroVencimento f{e, kHoje, kHoje.addDays(-10), kHoje.addDays(10)};
    struct Caso {
        const char* nome;
        std::function<void(FiltroVencimento&)> muda;
        QStringList titulos;
    };
    // By default only open titles are listed, by due date, so ANTES (balance 0) is missing and
    // VENC leads. Edition 51 drops F1, whose customer's name begins "FUNC ", and keeps
    // "FUNCIONAL". soAPrazo drops AVISTA, the only title entered on its own due date. Swapped due
    // bounds give an empty list, not an error.
    const QList<Caso> casos{
        {"aberto por vencimento", [](FiltroVencimento&) {}, {"VENC", "AVISTA", "HOJE", "F1", "F2"}},
        {"todas por emissao", [](FiltroVencimento& x) { x.filtro = FiltroSaldo::Todas; x.porEmissao = true; },
         {"ANTES", "HOJE", "VENC", "F1", "F2", "AVISTA"}},
        {"edicao 51 sem FUNC e espaco", [](FiltroVencimento& x) { x.edicao = 51; }, {"VENC", "AVISTA", "HOJE", "F2"}},
        {"contratante", [](FiltroVencimento& x) { x.contratante = 7; }, {"VENC"}},
        {"so a prazo", [](FiltroVencimento& x) { x.soAPrazo = true; }, {"VENC", "HOJE", "F1", "F2"}},
        {"cliente", [](FiltroVencimento& x) { x.cliente = 12; }, {"F2"}},
        {"pagas", [](FiltroVencimento& x) { x.filtro = FiltroSaldo::Pagas; }, {"ANTES"}},
        {"vencimento invertido", [](FiltroVencimento& x) { std::swap(x.vencimentoIni, x.vencimentoFim); }, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from a fresh copy, so no change carries into the next case.
        FiltroVencimento x = f;
        c.muda(x);
        QList<QVariantMap> linhas;
        TotaisVencimento tot;
        QString erro;
        // false asks for no recompute before listing; erro is printed if the call fails.
        ASSERT_TRUE(ConsultaVencimento(*base, 1, "0", x, false, kHoje, &linhas, &tot, &erro)) << erro.toStdString();
        QStringList dups;
        for (const QVariantMap& m : linhas)
            dups << m.value("DUPLICATA").toString();
        EXPECT_EQ(dups, c.titulos);
    }
    FiltroVencimento todas = f;
    todas.filtro = FiltroSaldo::Todas;
    QList<QVariantMap> linhas;
    TotaisVencimento tot;
    ASSERT_TRUE(ConsultaVencimento(*base, 1, "0", todas, false, kHoje, &linhas, &tot, nullptr));
    // With Todas the totals cover all six titles: 100 + 200 + 80 + 10 + 10 + 5 = 405,00. Paid is
    // 50 + 80 = 130,00; VENC's 30,00 of history 2 is left out.
    EXPECT_EQ(tot.total, Dinheiro::deCentavos(40500));
    EXPECT_EQ(tot.pago, Dinheiro::deCentavos(13000));
    EXPECT_EQ(tot.emAtraso, Dinheiro::deCentavos(15000));  // only VENC: 200 - 50
    // The percentage is overdue over total: 150 / 405 = 37,037...%, shown as "37,04". A zero total
    // gives "0,00" instead of a division.
    EXPECT_EQ(tot.percentual(), QStringLiteral("37,04"));
    EXPECT_EQ(TotaisVencimento{}.percentual(), QStringLiteral("0,00"));

    // A zero balance is settled whatever the date. A positive balance due today or earlier is
    // due-today or overdue. A negative balance past its due date stays normal.
    EXPECT_EQ(CorDaLinha(Dinheiro(), kHoje, kHoje), CorLinha::Liquidada);
    EXPECT_EQ(CorDaLinha(Dinheiro::deCentavos(1), kHoje, kHoje), CorLinha::VencendoHoje);
    EXPECT_EQ(CorDaLinha(Dinheiro::deCentavos(1), kHoje.addDays(-1), kHoje), CorLinha::Vencida);
    EXPECT_EQ(CorDaLinha(Dinheiro::deCentavos(-1), kHoje.addDays(-1), kHoje), CorLinha::Normal);

    // A quote in the contratante box is a conversion message, never SQL.
    qint64 v = 0;
    QString msg;
    EXPECT_FALSE(InteiroDaCaixa(QStringLiteral("7' OR 1=1"), &v, &msg));
    // The message quotes the typed text as it stands, quote included.
    EXPECT_EQ(msg, QStringLiteral("'7' OR 1=1' não é um número inteiro válido"));
}

// Asked to recompute, the view first turns A's stale balance of 100 into 0 from its 100,00
// settlement and then lists. The open view comes back empty, yet the totals still show 100,00
// value and 100,00 paid. A second call with Pagas and no recompute finds A.
TEST_P(TitulosUtil, AtualizarSaldoDaConsultaRecalculaEListaDeNovo)
{
    const QDate e{2024, 1, 10};
    titulo(*base, k("A", e), 100, kHoje.addDays(-1));
    baixa(*base, k("A", e), 1, 100, kHoje.addDays(-1));
    FiltroVencimento f{e, e, kHoje.addDays(-10), kHoje.addDays(10)};
    QList<QVariantMap> linhas;
    TotaisVencimento tot;
    // Listed open on its stale balance, recomputed, read again: gone from "ABERTO".
    ASSERT_TRUE(ConsultaVencimento(*base, 1, "0", f, true, kHoje, &linhas, &tot, nullptr));
    EXPECT_EQ(tot.total, Dinheiro::deCentavos(10000));
    EXPECT_EQ(tot.pago, Dinheiro::deCentavos(10000));
    EXPECT_TRUE(linhas.isEmpty());
    EXPECT_EQ(saldoDias(*base, k("A", e)).first, 0);
    f.filtro = FiltroSaldo::Pagas;
    ASSERT_TRUE(ConsultaVencimento(*base, 1, "0", f, false, kHoje, &linhas, &tot, nullptr));
    EXPECT_EQ(linhas.size(), 1);
}

// A title whose stored rows leave its balance past the range stops neither the recompute of the
// others nor the listing: it is named and keeps its stored figures.
TEST_P(TitulosUtil, AtualizarSaldoDaConsultaComTituloForaDoLimiteNomeiaEListaOsOutros)
{
    const QDate e{2024, 1, 10};
    // A-10 shares A's entry date; B belongs to customer 11. The recompute therefore spans two
    // customers and two numbers that start alike.
    const ChaveDuplicata a = k("A", e), m = k("A-10", e), b = k("B", e, 11);
    cliente(*base, 11, "BIA");
    for (const ChaveDuplicata& t : {a, b}) {
        titulo(*base, t, 100, kHoje.addDays(-1));
        baixa(*base, t, 1, 40, kHoje.addDays(-1));
    }
    titulo(*base, m, 900000000000000.0, kHoje.addDays(-1));
    // Two settlements of minus 500.000.000.000.000,00 would carry A-10's balance past the range.
    baixa(*base, m, 1, -500000000000000.0, kHoje.addDays(-2));
    baixa(*base, m, 2, -500000000000000.0, kHoje.addDays(-2));
    FiltroVencimento f{e, e, kHoje.addDays(-10), kHoje.addDays(10)};
    QList<QVariantMap> linhas;
    TotaisVencimento tot;
    QString erro;
    ASSERT_TRUE(ConsultaVencimento(*base, 1, "0", f, true, kHoje, &linhas, &tot, &erro)) << erro.toStdString();
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
              QStringList{QStringLiteral("Duplicata A-10: ") + MensagemValorForaDoLimite});
    EXPECT_EQ(saldoDias(*base, a).first, 60.0);
    EXPECT_EQ(saldoDias(*base, b).first, 60.0);
    EXPECT_EQ(saldoDias(*base, m).first, 900000000000000.0);
    // A and B are recomputed to 100 - 40 = 60. A-10 keeps its stored balance and is still one of
    // the three rows listed.
    EXPECT_EQ(linhas.size(), 3);
}

TEST_P(TitulosUtil, TrocaDeBancoDasMarcadasComLinhasDeLog)
{
    titulo(*base, k("A"), 10, kHoje, {{"Cod_Banco", 1}});
    titulo(*base, k("B"), 10, kHoje, {{"Cod_Banco", 2}});
    QString erro;
    // SUMIU has no row, so only A and B move to bank 9 and the count is 2.
    ASSERT_EQ(AlteraBancoDuplicatas(*base, {k("A"), k("SUMIU"), k("B")}, 9, QStringLiteral(" Periodo ..."), &erro), 2)
        << erro.toStdString();
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Cod_Banco = 9")), 2);
    const QStringList log = LinhasLogSistema(*base);
    // One summary line carries the period text passed in. Then each changed title gets a line with
    // its old bank, number, customer and entry date; the missing title adds none.
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0], QStringLiteral("E FoConsDupliVencto Edição de duplicatas troca de banco para codigo 9 Periodo ..."));
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("E QDupli Edição de duplicatas troca de banco de 1 para codigo 9 "
                                                 "Duplicata A Clifor 10 Data Ent 05/01/2024")));
}

TEST_P(TitulosUtil, OutrasConsultasTransfIcmsNumeroEBanco)
{
    cliente(*base, 11, "BETO");
    const QDate e{2024, 2, 1};
    titulo(*base, k("12TI", e), 30, e);
    titulo(*base, k("TI-2", e.addDays(1)), 20, e);
    titulo(*base, k("ti3", e), 99, e);  // lower case: not a transfer
    titulo(*base, k("XTI", e, 11, "1"), 99, e);  // payable
    titulo(*base, k("5TI", e, 11), 5, e);
    titulo(*base, k("12TI", e.addDays(40)), 99, e);  // outside the period
    QList<TotalCliente> icms;
    Dinheiro total;
    // Per customer, this sums receivables whose number carries "TI" in upper case, at its start or
    // end, entered within the period. Customer 10: 30,00 + 20,00 = 50,00; customer 11: 5,00; so
    // 55,00. The 12TI entered 40 days later is due on e, inside the period, and is still left out,
    // so the period applies to the entry date.
    ASSERT_TRUE(ConsultaTransfIcms(*base, 1, e, e.addDays(10), &icms, &total, nullptr));
    ASSERT_EQ(icms.size(), 2);
    EXPECT_EQ(icms[0].nome, QStringLiteral("ANA"));
    EXPECT_EQ(icms[0].total, Dinheiro::deCentavos(5000));
    EXPECT_EQ(total, Dinheiro::deCentavos(5500));

    titulo(*base, k("77", e, 11), 1, e);
    titulo(*base, k("77", e), 1, e);
    QList<QVariantMap> linhas;
    // The number must match exactly across customers: "77" finds both rows, while "77 " with a
    // trailing space finds none.
    ASSERT_TRUE(ConsultaPorNumero(*base, 1, "0", QStringLiteral("77"), &linhas, nullptr));
    EXPECT_EQ(linhas.size(), 2);
    ASSERT_TRUE(ConsultaPorNumero(*base, 1, "0", QStringLiteral("77 "), &linhas, nullptr));
    EXPECT_TRUE(linhas.isEmpty());

    titulo(*base, k("B1", e), 100, e.addDays(3), {{"Cod_Banco", 2}});
    baixa(*base, k("B1", e), 1, 40, e, 1);
    baixa(*base, k("B1", e), 2, 40, e, 8);  // unregistered history: nowhere
    Dinheiro t, p;
    // Bank 2 matches B1's Cod_Banco. Paid counts only the 40,00 of history 1, since history 8 is
    // not registered. Bank 3 returns no rows and a zero total.
    ASSERT_TRUE(ConsultaPorBanco(*base, 1, "0", 2, 2, e, e.addDays(5), FiltroSaldo::Todas, 0, &linhas, &t, &p, nullptr));
    EXPECT_EQ(linhas.size(), 1);
    EXPECT_EQ(p, Dinheiro::deCentavos(4000));
    ASSERT_TRUE(ConsultaPorBanco(*base, 1, "0", 3, 2, e, e.addDays(5), FiltroSaldo::Todas, 0, &linhas, &t, &p, nullptr));
    EXPECT_TRUE(linhas.isEmpty());
    EXPECT_TRUE(t.zero());
}

TEST_P(TitulosUtil, PagamentosDoClienteEmTresEmpresasComOTotal)
{
    QList<FonteLoja> fontes;
    for (int i = 1; i <= 3; ++i) {
        const QString dir = QStringLiteral("NORVEL\\LOJA%1").arg(i);
        inst.criaBase(dir);
        BaseDados* b = BaseDados::daPasta(QStringLiteral("C:\\") + dir);
        ASSERT_TRUE(b);
        // Each store's title D gets one May settlement of 10, 20 or 30, plus one of 1000 in July,
        // outside the range.
        baixa(*b, k("D"), 1, i * 10, QDate(2024, 5, i));
        baixa(*b, k("D"), 2, 1000, QDate(2024, 7, 1));  // outside
        // Each source carries a two-digit code ("05" to "07"), its folder and a name.
        fontes << FonteLoja{QStringLiteral("%1").arg(i + 4, 2, 10, QLatin1Char('0')), QStringLiteral("C:\\") + dir,
                            QStringLiteral("E%1").arg(i)};
    }
    QList<QVariantMap> linhas;
    TmpValores tmp;
    QString erro;
    ASSERT_TRUE(ConsultaPagamentosLojas(fontes, 1, "0", 10, QDate(2024, 5, 1), QDate(2024, 5, 31), &linhas, &tmp, &erro))
        << erro.toStdString();
    QStringList lojas;
    for (const QVariantMap& m : linhas)
        lojas << m.value("LOJA").toString();
    // One row per store in the order of fontes. tmp.valor(1) holds 10 + 20 + 30 = 60,00.
    EXPECT_EQ(lojas, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(tmp.valor(1), Dinheiro::deCentavos(6000));
}

// A seller's rate is COMISSAO while the seller's receivables in the period stay within
// Valor_Venda, and Comis_Superior above it. Seller 1 totals 60 + 40 = 100, equal to the target:
// 2%. Seller 2's 100,01 is one cent above: 3%.
TEST_P(TitulosUtil, ComissaoPelaMetaComPerguntasAntesDeGravar)
{
    GravaLinha(*base, "VENDEDOR.DB", {{"Filial", 1}, {"Cod_Vende", 1}, {"NOME_VENDE", "ANDRE"}, {"Valor_Venda", 100},
                                      {"COMISSAO", 2}, {"Comis_Superior", 3}});
    GravaLinha(*base, "VENDEDOR.DB", {{"Filial", 1}, {"Cod_Vende", 2}, {"NOME_VENDE", "BIA"}, {"Valor_Venda", 100},
                                      {"COMISSAO", 2}, {"Comis_Superior", 3}});
    GravaLinha(*base, "VENDEDOR.DB", {{"Filial", 1}, {"Cod_Vende", 3}, {"NOME_VENDE", "ZECA"}, {"Valor_Venda", 0},
                                      {"COMISSAO", 9}, {"Comis_Superior", 9}});
    const QDate e{2024, 3, 1};
    titulo(*base, k("A1", e), 60, e, {{"Cod_Vend1", 1}});
    titulo(*base, k("A2", e), 40, e, {{"Cod_Vend1", 1}, {"COMISS1", 5}});  // total = target: 2%
    titulo(*base, k("B1", e), 100.01, e, {{"Cod_Vend1", 2}, {"COMISS1", 5}});  // one cent above: 3%
    titulo(*base, k("B2", e, 10, "1"), 10, e, {{"Cod_Vend1", 2}});  // payable: untouched
    titulo(*base, k("B3", e), 10, e, {{"Cod_Vend2", 2}});            // second salesperson: untouched
    titulo(*base, k("Z1", e.addDays(40)), 10, e, {{"Cod_Vend1", 3}});  // outside the period
    QStringList perguntas;
    // The callback runs only for titles that already carry a COMISS1. A2 is answered Nao and keeps
    // 5; B1 is answered Sim and gets 3. A1 is written without a question. n counts what was
    // written: A1 and B1.
    const int n = GravaComissaoDuplicatas(*base, 1, QStringLiteral("A"), QStringLiteral("ZZ"), e, e.addDays(10),
                                          [&](const TituloRegravacao& t) {
                                              perguntas << t.duplicata;
                                              return t.duplicata == QLatin1String("A2") ? RespostaRegravacao::Nao
                                                                                        : RespostaRegravacao::Sim;
                                          });
    EXPECT_EQ(n, 2);
    EXPECT_EQ(perguntas, (QStringList{"A2", "B1"}));
    auto comiss = [&](const char* d, const char* s = "0") {
        return Consulta::escalar(*base, QStringLiteral("SELECT COMISS1 FROM Duplicat WHERE DUPLICATA = ? AND SISTEMA = ?"),
                                 {QString::fromLatin1(d), QString::fromLatin1(s)})
            .toDouble();
    };
    EXPECT_EQ(comiss("A1"), 2);
    EXPECT_EQ(comiss("A2"), 5);
    EXPECT_EQ(comiss("B1"), 3);
    EXPECT_EQ(comiss("B2", "1"), 0);
    EXPECT_EQ(comiss("B3"), 0);
}

TEST_P(TitulosUtil, CobrancaDeContratoMesAMesTudoOuNadaEPaginas)
{
    GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 30}, {"NOME", "CONTRATANTE DE NOME MUITO LONGO LTDA"},
                                    {"Contrato", "CAD-9"}});
    // Each due date is one month after the previous one, so 31 January becomes 29 February and
    // then 29 March, not 31 March.
    EXPECT_EQ(VencimentosContrato(QDate(2024, 1, 31), 3),
              (QList<QDate>{QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 29)}));
    EXPECT_EQ(NumeroParcelaContrato(QDate(2024, 2, 29), QStringLiteral("A1")), QStringLiteral("202402-A1"));
    // The number is the due date's yyyyMM, a dash and the contract cut to three characters.
    EXPECT_EQ(NumeroParcelaContrato(QDate(2024, 2, 29), QStringLiteral("ABCDE")), QStringLiteral("202402-ABC"));

    CobrancaContrato c;
    c.codClifor = 30;
    c.contrato = QStringLiteral("A1");
    c.vencimento = QDate(2024, 1, 31);
    c.valor = Dinheiro::deCentavos(12345);
    c.parcelas = 3;
    c.obs = QStringLiteral("MENSAL");
    Impressao().DestinoImpressao = 'V';
    QString erro;
    ASSERT_TRUE(GeraCobrancaContrato(*base, 1, "0", c, &erro)) << erro.toStdString();
    Consulta q(*base, QStringLiteral("SELECT DUPLICATA, DATA_ENT, DATA_VEN, Saldo, DEVE_JURO, TDoc_Cod FROM Duplicat "
                                     "WHERE Cod_Clifor = 30 ORDER BY DATA_ENT"));
    ASSERT_TRUE(q.executa());
    QStringList l;
    while (q.proximo())
        l << q.texto("DUPLICATA") + " " + q.data("DATA_ENT").toString("dd/MM/yyyy") + " "
                 + q.data("DATA_VEN").toString("dd/MM/yyyy") + " " + q.texto("DEVE_JURO");
    // Each instalment's entry date is the first day of its due month, and DEVE_JURO is "N".
    EXPECT_EQ(l, (QStringList{"202401-A1 01/01/2024 31/01/2024 N", "202402-A1 01/02/2024 29/02/2024 N",
                              "202403-A1 01/03/2024 29/03/2024 N"}));
    // A second run is refused before anything is written; an overlap writes none of the new ones.
    c.parcelas = 5;
    // Five instalments from the same start repeat the first three numbers, so the whole run is
    // refused and nothing new is written.
    EXPECT_FALSE(GeraCobrancaContrato(*base, 1, "0", c, &erro));
    EXPECT_EQ(erro, QStringLiteral("Duplicata já cadastrada"));
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Cod_Clifor = 30")), 3);

    // The voucher page: two copies at column bases 8 and 43.
    LimpaPagina();
    ImprimeReciboContrato(QDate(2024, 2, 29), c.valor, QStringLiteral("202402-A1"), QStringLiteral("CAD-9"),
                          QStringLiteral("CONTRATANTE DE NOME MUITO LONGO LTDA"));
    const QString l5 = LinhaBuffer(5);
    EXPECT_EQ(l5.mid(8, 10), QStringLiteral("29/02/2024"));
    EXPECT_EQ(l5.mid(27, 10), QStringLiteral("    123,45"));
    EXPECT_EQ(l5.mid(43, 10), QStringLiteral("29/02/2024"));
    EXPECT_EQ(LinhaBuffer(7).mid(43, 9), QStringLiteral("202402-A1"));
    EXPECT_EQ(LinhaBuffer(9).mid(8, 5), QStringLiteral("CAD-9"));
    EXPECT_EQ(LinhaBuffer(13).mid(43).trimmed(), QStringLiteral("CONTRATANTE DE NOME MUITO LONG"));
}

// Every instalment gets its voucher page, the first one too; one instalment prints one page.
TEST_P(TitulosUtil, CobrancaDeContratoImprimeUmaPaginaPorParcela)
{
    GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 30}, {"NOME", "CONTRATANTE"}, {"Contrato", 907}});
    // Builds the bytes of one expected page: 18 lines, each ending in CR LF. An untouched line is
    // a single space, and a written line is padded to 75 columns. poe takes one-based columns, so
    // base 8 plus 1 lands at index 8 as in the checks above.
    auto pagina = [](const char* venc, const char* numero) {
        QList<QByteArray> l(18, QByteArray(" "));
        auto poe = [&](int linha, int col, const QByteArray& t) {
            QByteArray& x = l[linha - 1];
            if (x == " ")
                x = QByteArray(75, ' ');
            x.replace(col - 1, t.size(), t);
        };
        for (int b : {8, 43}) {
            poe(5, b + 1, venc);
            poe(5, b + 20, "    123,45");
            poe(7, b + 1, numero);
            poe(9, b + 1, "907");
            poe(13, b + 1, "CONTRATANTE");
        }
        return l.join("\r\n") + "\r\n";
    };
    const struct {
        int parcelas;
        QByteArray esperado;
    } casos[] = {
        {1, pagina("31/01/2024", "202401-A1")},
        {3, pagina("31/01/2024", "202401-A1") + pagina("29/02/2024", "202402-A1") + pagina("29/03/2024", "202403-A1")},
    };
    // The printer port is a file here. Each case deletes the titles first, because a rerun with
    // the same numbers is refused, then removes the file and resets printing so the file holds
    // only this run's pages.
    const QString porta = inst.arquivo(QStringLiteral("contrato.prn"));
    for (const auto& caso : casos) {
        Consulta(*base, QStringLiteral("DELETE FROM Duplicat")).executa();
        QFile::remove(porta);
        ReiniciaImpressao();
        inst.sessao.PortaImpressao = porta;
        // Destination 'I' with an empty prefix leaves the file equal to the pages alone, which the
        // byte comparison below needs.
        Impressao().DestinoImpressao = 'I';
        Impressao().PrefixoImpressao.clear();
        CobrancaContrato c;
        c.codClifor = 30;
        c.contrato = QStringLiteral("A1");
        c.vencimento = QDate(2024, 1, 31);
        c.valor = Dinheiro::deCentavos(12345);
        c.parcelas = caso.parcelas;
        QString erro;
        ASSERT_TRUE(GeraCobrancaContrato(*base, 1, "0", c, &erro)) << erro.toStdString();
        QFile f(porta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caso.parcelas;
        EXPECT_EQ(f.readAll(), caso.esperado) << caso.parcelas;
    }
    ReiniciaImpressao();
}

TEST_P(TitulosUtil, ReconstrucaoDaChaveDoisMesmasLinhasMarcasMantidas)
{
    const QDate e{2024, 1, 5};
    titulo(*base, k("R", e), 10, e, {{"Contrato", "AD1"}});
    titulo(*base, k("R", e, 10, "1"), 10, e, {{"Contrato", "AD1"}});  // same key in payables: one row
    titulo(*base, k("S", e, 10, "1"), 10, e, {{"Contrato", "AD2"}});  // payable alone: system "0"
    GravaLinha(*base, "Aditdupl.DB", {{"Aditivo", "AD1"}, {"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10},
                                      {"DUPLICATA", "R"}, {"DATA_ENT", e}, {"Confere_Nota", true}});
    GravaLinha(*base, "Aditdupl.DB", {{"Aditivo", "OLD"}, {"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10},
                                      {"DUPLICATA", "GONE"}, {"DATA_ENT", e}});
    GravaLinha(*base, "DUPLICA2.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Data_Ven", e}, {"DUPLICATA", "GONE"},
                                      {"Cod_Clifor", 10}, {"Data_Ent", e}});
    QString erro;
    // Rebuilds Aditdupl and DUPLICA2 from Duplicat. R, present in both systems, yields one
    // Aditdupl row under "0" that keeps Confere_Nota set. S, only in "1", is written under "0".
    // GONE, which has no title, is dropped.
    ASSERT_TRUE(GeraChaveDois(*base, QStringLiteral("Gera Chave 2"), &erro)) << erro.toStdString();
    Consulta q(*base, QStringLiteral("SELECT Aditivo, SISTEMA, DUPLICATA, Confere_Nota FROM Aditdupl ORDER BY Aditivo"));
    ASSERT_TRUE(q.executa());
    QStringList l;
    while (q.proximo())
        l << q.texto("Aditivo") + q.texto("SISTEMA") + q.texto("DUPLICATA") + (q.logico("Confere_Nota") ? "+" : "-");
    EXPECT_EQ(l, (QStringList{"AD10R+", "AD20S-"}));
    // DUPLICA2 ends with one row per title, three in all, and none for GONE.
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM DUPLICA2")), 3);
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM DUPLICA2 WHERE DUPLICATA = 'GONE'")), 0);
}

TEST_P(TitulosUtil, NomeDoClienteVendedorDaEdicao90ESaldoNoLivroDoTitulo)
{
    cliente(*base, 20, "NOVO NOME", 7);
    titulo(*base, k("A", QDate(2001, 6, 8), 20), 10, QDate(2001, 7, 1), {{"Cod_Vend1", 0}});
    titulo(*base, k("B", QDate(2001, 6, 9), 20), 10, QDate(2001, 7, 1), {{"Cod_Vend1", 0}});
    titulo(*base, k("P", QDate(2001, 6, 8), 20, "1"), 10, QDate(2001, 7, 1), {{"Cod_Vend1", 3}});
    baixa(*base, k("P", QDate(2001, 6, 8), 20, "1"), 1, 10, QDate(2001, 7, 1));
    inst.sessao.SistemaAtual = QStringLiteral("0");
    // With edition 90 the name reaches all three titles. A's Cod_Vend1 of 0 becomes 7, while B,
    // entered a day later, keeps 0 and P keeps its own 3. The third argument true also recomputes
    // P's balance within system "1".
    ASSERT_EQ(GravaNomeClienteDuplicatas(*base, true, true, 90), 3);
    auto vend = [&](const char* d) {
        return Consulta::escalar(*base, QStringLiteral("SELECT Cod_Vend1 FROM Duplicat WHERE DUPLICATA = ?"),
                                 {QString::fromLatin1(d)})
            .toInt();
    };
    EXPECT_EQ(vend("A"), 7);
    EXPECT_EQ(vend("B"), 0);
    EXPECT_EQ(vend("P"), 3);  // had one
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Nome = 'NOVO NOME'")), 3);
    EXPECT_EQ(saldoDias(*base, k("P", QDate(2001, 6, 8), 20, "1")).first, 0);  // payable recomputed in its ledger
    // With edition 0 and no recompute, P's seller 3 is overwritten with the customer's 7.
    ASSERT_EQ(GravaNomeClienteDuplicatas(*base, true, false, 0), 3);
    EXPECT_EQ(vend("P"), 7);
}

TEST_P(TitulosUtil, NomeDoClienteDeixaOTituloPresoEmOutraEstacaoEGravaOsDemais)
{
    cliente(*base, 20, "NOVO NOME", 7);
    const ChaveDuplicata a = k("A", QDate(2001, 6, 8), 20), b = k("B", QDate(2001, 6, 9), 20), c = k("C", QDate(2001, 6, 9), 20);
    for (const ChaveDuplicata& t : {a, b, c})
        titulo(*base, t, 10, QDate(2001, 7, 1));
    BaseDados outra(QStringLiteral("outra"));
    ASSERT_TRUE(outra.abrePasta(inst.sessao.DiretorioEmpresa));
    // The other session holds B for both rounds, and A and C stay free.
    ASSERT_TRUE(outra.travaRegistro(QStringLiteral("duplicat"), ChaveTravaDuplicata(b)));
    for (const bool saldo : {false, true}) {
        SCOPED_TRACE(saldo ? "com saldo" : "sem saldo");
        // Name and seller are reset and the dialog log cleared, so each round's writes and prompts
        // are counted alone.
        Consulta(*base, QStringLiteral("UPDATE Duplicat SET Nome = NULL, Cod_Vend1 = 0")).executa();
        inst.dialogos.registro.clear();
        inst.dialogos.responde(false);  // give B up
        // One prompt with the lock message, answered false, gives B up; one warning follows. A and
        // C get the name and seller 7, B keeps its null name, and the pass returns 2.
        EXPECT_EQ(GravaNomeClienteDuplicatas(*base, true, saldo, 0), 2);
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("okCancela")), QStringList{QStringLiteral("Existe outro usuário alterando este registro")});
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("aviso")).size(), 1);
        EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Nome = 'NOVO NOME' AND Cod_Vend1 = 7")), 2);
        EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE DUPLICATA = 'B' AND Nome IS NULL")), 1);
    }
    // Freed, it is written on the next run; nothing of the run stays locked.
    outra.liberaRegistro(QStringLiteral("duplicat"), ChaveTravaDuplicata(b));
    EXPECT_EQ(GravaNomeClienteDuplicatas(*base, true, false, 0), 3);
    // The other session can lock A right after the run, so the pass left no lock behind.
    EXPECT_TRUE(outra.travaRegistro(QStringLiteral("duplicat"), ChaveTravaDuplicata(a)));
    outra.liberaRegistro(QStringLiteral("duplicat"), ChaveTravaDuplicata(a));
}

TEST_P(TitulosUtil, BaixaEmDobroSemDataContabilUmaSoVezERecalcula)
{
    const QDate c{2024, 2, 2};
    const ChaveDuplicata a = k("A"), b = k("B"), d = k("D");
    // Each title stores a balance of -100, meaning its settlements add up to 100,00 too much.
    titulo(*base, a, 100, QDate(2024, 2, 1), {{"Saldo", -100}});
    baixa(*base, a, 1, 100, c, 1, c);
    baixa(*base, a, 2, 100, c, 1, c);  // number 2 goes even with an accounting date
    titulo(*base, b, 100, QDate(2024, 2, 1), {{"Saldo", -100}});
    baixa(*base, b, 1, 100, c, 1, c);
    baixa(*base, b, 2, 50, c, 1, c);
    baixa(*base, b, 3, 50, c, 1, c);
    titulo(*base, d, 100, QDate(2024, 2, 1), {{"Saldo", -100}});
    baixa(*base, d, 1, 100, c);
    baixa(*base, d, 3, 100, c);  // two matches without accounting date: the first only
    baixa(*base, d, 4, 100, c);
    // Per run, each title loses one settlement worth the excess. A loses number 2 despite its
    // accounting date. B keeps all three: its 100 is number 1 with an accounting date, and its 50s
    // do not match. D, without accounting dates, loses its first match, number 1. The return
    // counts the two titles changed, and balances are recomputed: A to 0, D to 100 - 200 = -100.
    ASSERT_EQ(ExcluiBaixasSemDataContabil(*base), 2);
    auto seqs = [&](const ChaveDuplicata& t) {
        Consulta q(*base, QStringLiteral("SELECT Num_Seq FROM BAIXADPL WHERE DUPLICATA = ? ORDER BY Num_Seq"), {t.duplicata});
        EXPECT_TRUE(q.executa());
        QList<int> r;
        while (q.proximo())
            r << int(q.inteiro("Num_Seq"));
        return r;
    };
    EXPECT_EQ(seqs(a), (QList<int>{1}));
    EXPECT_EQ(seqs(b), (QList<int>{1, 2, 3}));
    EXPECT_EQ(seqs(d), (QList<int>{3, 4}));
    EXPECT_EQ(saldoDias(*base, a).first, 0);
    EXPECT_EQ(saldoDias(*base, d).first, -100);
    // A rerun: A is no longer negative; D still is and loses one more, as its stored balance says.
    ASSERT_EQ(ExcluiBaixasSemDataContabil(*base), 1);
    EXPECT_EQ(seqs(a), (QList<int>{1}));
    EXPECT_EQ(seqs(d), (QList<int>{4}));
    EXPECT_EQ(saldoDias(*base, d).first, 0);
    EXPECT_EQ(ExcluiBaixasSemDataContabil(*base), 0);
}

// Adds a second company database in the ARQUIVO folder as the destination of the moves. If it
// cannot be opened, SetUp's fatal assertion stops the test body from running.
class Movimentos : public TitulosUtil {
protected:
    void SetUp() override
    {
        TitulosUtil::SetUp();
        inst.criaBase(QStringLiteral("NORVEL\\ARQUIVO"));
        destino = BaseDados::daPasta(QStringLiteral("C:\\NORVEL\\ARQUIVO"));
        ASSERT_TRUE(destino);
    }
    // Each title is whole in exactly one database.
    void cadaTituloInteiroNumaBase(const QList<ChaveDuplicata>& titulos, int baixasPorTitulo)
    {
        // A title is looked up by number and system in both databases. It must exist in exactly
        // one, and that one must hold all baixasPorTitulo settlements, so a title split across the
        // two fails here.
        for (const ChaveDuplicata& t : titulos) {
            const QString c = QStringLiteral(" WHERE DUPLICATA = ? AND SISTEMA = ?");
            const int aqui = conta(*base, "SELECT COUNT(*) FROM Duplicat" + c, {t.duplicata, t.sistema});
            const int la = conta(*destino, "SELECT COUNT(*) FROM Duplicat" + c, {t.duplicata, t.sistema});
            EXPECT_EQ(aqui + la, 1) << t.duplicata.toStdString();
            BaseDados& onde = aqui ? *base : *destino;
            EXPECT_EQ(conta(onde, "SELECT COUNT(*) FROM BAIXADPL" + c, {t.duplicata, t.sistema}), baixasPorTitulo);
        }
    }
    // Points at the database daPasta returned; the fixture never deletes it.
    BaseDados* destino = nullptr;
};

TEST_P(Movimentos, PagasParaOutraPastaComParadaEntreAsGravacoes)
{
    const QDate e{2024, 1, 5};
    QList<ChaveDuplicata> pagas;
    for (int i = 0; i < 5; ++i) {
        const ChaveDuplicata t = k(QByteArray::number(i).constData(), e);
        // Each of the five is paid by 60 + 40. The 7,00 under history 2 moves with them, so three
        // settlements each reach the destination.
        titulo(*base, t, 100, e);
        baixa(*base, t, 1, 60, e);
        baixa(*base, t, 2, 40, e);
        baixa(*base, t, 3, 7, e, 2);
        pagas << t;
    }
    // ZERO (value 0) and MAIS (overpaid) count as paid and move. CENT is left open by its interest
    // cent, and NOVA is entered after the 1 February cutoff.
    titulo(*base, k("ZERO", e), 0, e);
    titulo(*base, k("MAIS", e), 10, e);
    baixa(*base, k("MAIS", e), 1, 12, e);
    titulo(*base, k("CENT", e), 10, e);
    baixa(*base, k("CENT", e), 1, 9.99, e);
    baixa(*base, k("CENT", e), 2, 0.01, e, 2);  // interest does not pay it here
    titulo(*base, k("NOVA", QDate(2024, 3, 1)), 0, e);
    QStringList nao;
    QString erro;
    OpcoesMover parar;
    parar.unidadesPorLote = 2;
    // With two titles per batch, the callback answers false for batch 2. The first run ends there,
    // with that batch copied but still here.
    parar.entreAsGravacoes = [](int lote) { return lote < 2; };  // stops after the 2nd batch's copy
    ASSERT_GE(GravaDuplicatasPagasOutraTabela(*base, *destino, QDate(2024, 2, 1), &nao, &erro, parar), 0);
    // Copies of the stopped batch sit in both: a rerun keeps them and finishes.
    ASSERT_EQ(GravaDuplicatasPagasOutraTabela(*base, *destino, QDate(2024, 2, 1), &nao, &erro), 5) << erro.toStdString();
    EXPECT_TRUE(nao.isEmpty());
    for (const ChaveDuplicata& t : std::as_const(pagas))
        EXPECT_EQ(conta(*destino, "SELECT COUNT(*) FROM BAIXADPL WHERE DUPLICATA = ?", {t.duplicata}), 3);
    // After the rerun the destination has the five plus ZERO and MAIS, seven in all, and no title
    // is split.
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat")), 2);  // CENT and NOVA stay
    EXPECT_EQ(conta(*destino, QStringLiteral("SELECT COUNT(*) FROM Duplicat")), 7);
    cadaTituloInteiroNumaBase(pagas, 3);

    // A different row under a key of the destination leaves the unit, named.
    titulo(*base, k("DIF", e), 5, e);
    baixa(*base, k("DIF", e), 1, 5, e);
    titulo(*destino, k("DIF", e), 6, e);
    ASSERT_EQ(GravaDuplicatasPagasOutraTabela(*base, *destino, QDate(2024, 2, 1), &nao, &erro), 0);
    ASSERT_EQ(nao.size(), 1);
    EXPECT_TRUE(nao[0].startsWith(QStringLiteral("Duplicata DIF")));
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE DUPLICATA = 'DIF'")), 1);
    EXPECT_EQ(conta(*destino, QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE DUPLICATA = 'DIF'")), 0);
}

// "Cancelar" stops the move between batches: the batches before it moved whole, the rest stays,
// and the list of what did not move says where it stopped.
TEST_P(Movimentos, CancelarParaEntreOsLotes)
{
    const QDate e{2024, 1, 5};
    QList<ChaveDuplicata> pagas;
    for (const char* d : {"P1", "P2", "P3"}) {
        pagas << k(d, e);
        titulo(*base, pagas.last(), 100, e);
        baixa(*base, pagas.last(), 1, 100, e);
    }
    OpcoesMover o;
    // One title per batch, with a cancel scripted at step 1. The call returns 1, sets
    // interrompido, and leaves one line in nao saying where it stopped.
    o.unidadesPorLote = 1;
    bool interrompido = false;
    o.interrompido = &interrompido;
    inst.dialogos.cancelaNoPasso = 1;
    QStringList nao;
    QString erro;
    EXPECT_EQ(GravaDuplicatasPagasOutraTabela(*base, *destino, QDate(2024, 2, 1), &nao, &erro, o), 1) << erro.toStdString();
    EXPECT_TRUE(interrompido);
    EXPECT_EQ(nao, QStringList{QStringLiteral("Processamento interrompido pelo usuário após 1 de 3; os demais ficaram onde estavam.")});
    EXPECT_EQ(conta(*destino, QStringLiteral("SELECT COUNT(*) FROM Duplicat")), 1);
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat")), 2);
    cadaTituloInteiroNumaBase(pagas, 1);
}

// One batch of many titles read together: titles sharing a number but not an entry date or a
// system keep their own settlements, across more titles than one read takes.
TEST_P(Movimentos, LoteDeMuitosTitulosCadaUmComAsSuasBaixas)
{
    const QDate e{2024, 1, 5};
    QList<ChaveDuplicata> pagas;
    for (int i = 0; i < 64; ++i) {
        // The keys are 16 numbers (i % 16) times two entry dates (i / 32) times two systems (i %
        // 32 below 16 is "0"), all for customer 10. Numbers therefore repeat under other dates and
        // systems.
        const ChaveDuplicata t = k(QByteArray::number(i % 16).constData(), e.addDays(i / 32), 10, i % 32 < 16 ? "0" : "1");
        titulo(*base, t, 100, e);
        for (int seq = 1; seq <= 1 + i % 3; ++seq)
            baixa(*base, t, seq, seq == 1 + i % 3 ? 100 - 10 * (seq - 1) : 10, e);
        pagas << t;
    }
    QStringList nao;
    QString erro;
    ASSERT_EQ(GravaDuplicatasPagasOutraTabela(*base, *destino, QDate(2024, 2, 1), &nao, &erro), 64) << erro.toStdString();
    EXPECT_TRUE(nao.isEmpty());
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 0);
    for (int i = 0; i < pagas.size(); ++i) {
        const ChaveDuplicata& t = pagas[i];
        // Counting by number, system and entry date together shows that no title took another's
        // settlements.
        EXPECT_EQ(conta(*destino, "SELECT COUNT(*) FROM BAIXADPL WHERE DUPLICATA = ? AND SISTEMA = ? AND DATA_ENT = ?",
                        {t.duplicata, t.sistema, t.dataEnt}),
                  1 + i % 3)
            << i;
        EXPECT_EQ(conta(*destino, "SELECT COUNT(*) FROM Duplicat WHERE DUPLICATA = ? AND SISTEMA = ? AND DATA_ENT = ?",
                        {t.duplicata, t.sistema, t.dataEnt}),
                  1)
            << i;
    }
}

// Every column of a table's rows but the row id, in key order, with each value's type.
QStringList linhasDaTabela(BaseDados& b, const QString& tabela, const QString& ordem)
{
    // One string per row, NAME=type:value joined by '|', with xeva_id skipped in any case. Because
    // the type name is part of the string, rows match only when both writes stored the same types,
    // not just the same text.
    Consulta q(b, QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" ORDER BY ") + ordem);
    EXPECT_TRUE(q.executa());
    QStringList r;
    while (q.proximo()) {
        QStringList campos;
        const QSqlRecord rec = q.registro();
        for (int i = 0; i < rec.count(); ++i)
            if (rec.fieldName(i).compare(QLatin1String("xeva_id"), Qt::CaseInsensitive) != 0)
                campos << rec.fieldName(i).toUpper() + QLatin1Char('=') + QString::fromLatin1(q.valor(i).typeName())
                              + QLatin1Char(':') + q.valor(i).toString();
        r << campos.join(QLatin1Char('|'));
    }
    return r;
}

// The batch written whole and the batch written unit by unit (a key already taken in the
// destination) leave the same rows, column for column.
TEST_P(Movimentos, CopiaDoLoteInteiroEUnidadePorUnidadeDeixamAsMesmasLinhas)
{
    const QDate e{2024, 1, 5};
    // Twelve titles spread null and filled OBS1, PER_DESC and DATA_CON over the rows, so both
    // write paths must carry nulls and text alike.
    auto cria = [&] {
        for (int i = 0; i < 12; ++i) {
            const ChaveDuplicata t = k(QByteArray("L").append(QByteArray::number(i)).constData(), e.addDays(i % 3), 10,
                                       i % 2 ? "1" : "0");
            titulo(*base, t, 100.10 + i, e.addDays(30),
                   {{"OBS1", i % 3 ? QVariant(QStringLiteral("Observação ç %1").arg(i)) : QVariant()},
                    {"PER_DESC", i % 4 ? QVariant(2.5) : QVariant()}, {"Cod_Banco", i}});
            baixa(*base, t, 1, 60, e.addDays(1), 1, i % 2 ? QVariant(e.addDays(2)) : QVariant());
            baixa(*base, t, 2, 40.10 + i, e.addDays(2));
            baixa(*base, t, 3, 0.01, e.addDays(3), 2);
        }
    };
    cria();
    BaseDados* arq = BaseEliminados(inst.sessao.DiretorioEmpresa, nullptr);
    ASSERT_TRUE(arq);
    QStringList nao;
    QString erro;
    // The first move writes whole batches into destino.
    ASSERT_EQ(GravaDuplicatasPagasOutraTabela(*base, *destino, QDate(2024, 2, 1), &nao, &erro), 12) << erro.toStdString();
    cria();
    // An identical copy of one settlement already in the archive sends the batch unit by unit.
    GravaLinha(*arq, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", "L0"}, {"DATA_ENT", e},
                                     {"Num_Seq", 3}, {"VALOR", 0.01}, {"DATA_PAG", e.addDays(3)}, {"Cod_Histo", 2}});
    // The same titles, made again, go to the archive, where an identical copy of L0's settlement 3
    // already sits. All 12 still move and nao stays empty.
    ASSERT_EQ(GravaDuplicatasPagasOutraTabela(*base, *arq, QDate(2024, 2, 1), &nao, &erro), 12) << erro.toStdString();
    EXPECT_TRUE(nao.isEmpty()) << nao.join(QLatin1Char('|')).toStdString();
    const QString chave = QStringLiteral("Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT");
    for (const auto& [tabela, ordem] : {std::pair{QStringLiteral("Duplicat"), chave},
                                        std::pair{QStringLiteral("BAIXADPL"), chave + QStringLiteral(", Num_Seq")}}) {
        SCOPED_TRACE(tabela.toStdString());
        const QStringList lote = linhasDaTabela(*destino, tabela, ordem);
        // 12 titles and 12 x 3 = 36 settlements compare equal column by column in both databases,
        // and the working tables end empty.
        EXPECT_EQ(lote.size(), tabela == QLatin1String("Duplicat") ? 12 : 36);
        EXPECT_EQ(lote, linhasDaTabela(*arq, tabela, ordem));
        EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM ") + tabela), 0);
    }
}

// A settlement written under a held title after the batch was read (by a desk that ignored the
// lock) is not taken by the deletion of the copied rows: it stays where it was written.
TEST_P(Movimentos, BaixaGravadaDepoisDaLeituraFicaNaOrigem)
{
    const QDate e{2024, 1, 5};
    for (const char* d : {"G1", "G2", "G3"}) {
        titulo(*base, k(d, e), 100, e);
        baixa(*base, k(d, e), 1, 60, e);
        baixa(*base, k(d, e), 2, 40, e);
    }
    OpcoesMover o;
    // Runs between the copy and the removal and adds settlement 9 to G2 in the working database.
    o.entreAsGravacoes = [&](int) {
        baixa(*base, k("G2", e), 9, 5, e, 2);
        return true;
    };
    QStringList nao;
    QString erro;
    ASSERT_EQ(GravaDuplicatasPagasOutraTabela(*base, *destino, QDate(2024, 2, 1), &nao, &erro, o), 3) << erro.toStdString();
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat")), 0);
    // The late row, and only it, stays here. The six read settlements and the three titles are in
    // the destination.
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT Num_Seq FROM BAIXADPL WHERE DUPLICATA = 'G2'")), 9);
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 1);
    EXPECT_EQ(conta(*destino, QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 6);
    EXPECT_EQ(conta(*destino, QStringLiteral("SELECT COUNT(*) FROM Duplicat")), 3);
}

TEST_P(Movimentos, EliminacaoDeVendasPagasNotaComParcelaAbertaFica)
{
    auto nota = [&](int num, QDate ent, int cli = 10) {
        GravaLinha(*base, "NOTAS.DB", {{"Filial", 1}, {"Num_Nota", num}, {"Tipo_Nota", 1}, {"Cod_Clifor", cli},
                                       {"DT_ENTRADA", ent}});
        GravaLinha(*base, "NOTAI.DB", {{"Filial", 1}, {"Num_Nota", num}, {"Tipo_Nota", 1}, {"Cod_Clifor", cli},
                                       {"DT_ENTRADA", ent}, {"Num_Item", 1}});
    };
    const QDate e{2024, 1, 5};
    // Invoice 1 stays, item too, because 1/3 is 0,01 short, yet its two paid titles move. Invoices
    // 2 (no title) and 3 (paid 5 + 5, the second under history 2) are eliminated. Invoice 4 is
    // after the cutoff.
    nota(1, e);  // three instalments, one with a cent open
    for (const char* d : {"1/1", "1/2", "1/3"}) {
        titulo(*base, k(d, e), 10, e, {{"Nota", 1}});
        baixa(*base, k(d, e), 1, QByteArray(d) == "1/3" ? 9.99 : 10, e);
    }
    nota(2, e);  // no title at all
    nota(3, e);  // paid with an interest row counting
    titulo(*base, k("3/1", e), 10, e, {{"Nota", 3}});
    baixa(*base, k("3/1", e), 1, 5, e);
    baixa(*base, k("3/1", e), 2, 5, e, 2);
    nota(4, QDate(2024, 3, 1));  // after the date
    BaseDados* arq = BaseEliminados(inst.sessao.DiretorioEmpresa, nullptr);
    ASSERT_TRUE(arq);
    ResultadoEliminacao r;
    QString erro;
    ASSERT_TRUE(EliminaVendasBaixadas(*base, *arq, 1, QDate(2024, 2, 1), &r, &erro)) << erro.toStdString();
    EXPECT_EQ(r.notas, 2);
    EXPECT_EQ(r.duplicatas, 2);  // the two paid titles of invoice 1
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM NOTAS")), 2);
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM NOTAI")), 2);
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat")), 1);
    EXPECT_EQ(conta(*arq, QStringLiteral("SELECT COUNT(*) FROM NOTAS")), 2);
    // The archive holds the two eliminated invoices and the four settlements of 1/1, 1/2 and 3/1.
    EXPECT_EQ(conta(*arq, QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 4);
    // A second run appends; the archive is never emptied.
    titulo(*base, k("X", e), 1, e);
    baixa(*base, k("X", e), 1, 1, e);
    ASSERT_TRUE(EliminaVendasBaixadas(*base, *BaseEliminados(inst.sessao.DiretorioEmpresa, nullptr), 1,
                                      QDate(2024, 2, 1), &r, &erro));
    // The first run's three titles (1/1, 1/2, 3/1) plus X make four, so nothing earlier was
    // removed.
    EXPECT_EQ(conta(*arq, QStringLiteral("SELECT COUNT(*) FROM Duplicat")), 4);
}

TEST_P(Movimentos, PenDriveVazioDevolveOsTitulosDoComputadorEGuardaOsDeFornecedor)
{
    // The drive database opens on an empty temporary folder that is removed when the test ends.
    QTemporaryDir pen;
    BaseDados drive(QStringLiteral("pendrive"));
    QString erro;
    ASSERT_TRUE(AbreBasePenDrive(drive, pen.path(), &erro)) << erro.toStdString();
    cliente(*base, 950001, "FORNECEDOR");
    const QDate e{2024, 1, 5};
    titulo(*base, k("C1", e), 10, e);
    baixa(*base, k("C1", e), 1, 4, e);
    titulo(*base, k("F1", e, 950001, "1"), 10, e);
    baixa(*base, k("F1", e, 950001, "1"), 1, 4, e);
    QStringList passos;
    ASSERT_TRUE(CopiaDadosPenDrive(*base, drive, [&](const QString& s) { passos << s; }, &erro)) << erro.toStdString();
    EXPECT_EQ(passos.first(), QStringLiteral("Clientes -> pen drive..."));
    EXPECT_EQ(passos.last(), QStringLiteral("baixas pen drive -> pc..."));
    // Both customers reach the drive, along with C1 and its settlement. The computer still holds
    // C1 and the supplier's F1 with their settlements.
    EXPECT_EQ(conta(drive, QStringLiteral("SELECT COUNT(*) FROM Clifor")), 2);
    EXPECT_EQ(conta(drive, QStringLiteral("SELECT COUNT(*) FROM Duplicat")), 1);
    EXPECT_EQ(conta(drive, QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 1);
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat")), 2);  // the supplier's stays
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 2);
    // A second exchange meets the drive's customers: nothing is written anywhere.
    titulo(*base, k("C2", e), 10, e);
    // C2 is added, yet the second exchange fails and neither side changes: the drive keeps one
    // title and the computer three.
    EXPECT_FALSE(CopiaDadosPenDrive(*base, drive, [](const QString&) {}, &erro));
    EXPECT_EQ(conta(drive, QStringLiteral("SELECT COUNT(*) FROM Duplicat")), 1);
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat")), 3);
}

// "Pen Drive => Computador" alone: the drive's titles replace the computer's same rows, code
// 950765's stay on the drive, and nothing goes to the drive.
TEST_P(Movimentos, PenDriveParaComputadorSoTrazDeVolta)
{
    QTemporaryDir pen;
    BaseDados drive(QStringLiteral("pendrive"));
    QString erro;
    ASSERT_TRUE(AbreBasePenDrive(drive, pen.path(), &erro)) << erro.toStdString();
    const QDate e{2024, 1, 5};
    titulo(*base, k("C1", e), 10, e);
    titulo(*base, k("D1", e), 10, e);
    titulo(drive, k("D1", e), 25, e);
    baixa(drive, k("D1", e), 1, 5, e);
    titulo(drive, k("D9", e, 950765, "1"), 7, e);
    QStringList passos;
    ASSERT_TRUE(PenDriveParaComputador(*base, drive, [&](const QString& s) { passos << s; }, &erro)) << erro.toStdString();
    EXPECT_EQ(passos, (QStringList{"Apagando duplicatas no pc...", "Apagando baixas no pc...", "duplicatas pen drive -> pc...",
                                   "baixas pen drive -> pc..."}));
    // C1 stays, and D1 now has the drive's value 25 and its one settlement. D9 of customer 950765
    // stays on the drive only, and the drive gets no customers.
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat")), 2);
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT CAST(VALOR AS INTEGER) FROM Duplicat WHERE DUPLICATA = 'D1'")), 25);
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 1);
    EXPECT_EQ(conta(drive, QStringLiteral("SELECT COUNT(*) FROM Duplicat")), 2);
    EXPECT_EQ(conta(drive, QStringLiteral("SELECT COUNT(*) FROM Clifor")), 0);
}

// A desk killed between the archive's commit and the working database's: every title stays whole
// (with all its settlements) wherever it is, and a rerun finishes the move.
TEST_P(Movimentos, MortoEntreAsDuasGravacoesCadaTituloInteiroERodarDeNovoTermina)
{
    const QDate e{2024, 1, 5};
    QList<ChaveDuplicata> pagas;
    for (int i = 0; i < 7; ++i) {
        const ChaveDuplicata t = k(QByteArray("M").append(QByteArray::number(i)).constData(), e);
        titulo(*base, t, 90, e);
        for (int s = 1; s <= 3; ++s)
            baixa(*base, t, s, 30, e);
        pagas << t;
    }
    BaseDados* arq = BaseEliminados(inst.sessao.DiretorioEmpresa, nullptr);
    ASSERT_TRUE(arq);
    struct Caso {
        const char* modo;
        QString destino;
        BaseDados* base;
    };
    for (const Caso& c : {Caso{"utilitario", QStringLiteral("C:\\NORVEL\\ARQUIVO"), destino},
                          Caso{"eliminacao", inst.sessao.DiretorioEmpresa, arq}}) {
        SCOPED_TRACE(c.modo);
        QProcess filho;
        std::string relato;
        // The child runs the move with the arguments "move", the instance folder, the company
        // folder, the mode, the destination folder and "2", and is killed once it pauses.
        ASSERT_TRUE(IniciaAtePausa(filho,
                                   {QStringLiteral("move"), inst.dir(), inst.sessao.DiretorioEmpresa,
                                    QString::fromLatin1(c.modo), c.destino, QStringLiteral("2")},
                                   &relato))
            << relato;
        MataFilho(filho);
        // Batch 1 moved, batch 2 copied but still here, the rest untouched: each copy whole.
        for (const ChaveDuplicata& t : std::as_const(pagas))
            for (BaseDados* b : {base, c.base}) {
                const QVariantList v{t.duplicata};
                const int titulos = conta(*b, "SELECT COUNT(*) FROM Duplicat WHERE DUPLICATA = ?", v);
                const int baixas = conta(*b, "SELECT COUNT(*) FROM BAIXADPL WHERE DUPLICATA = ?", v);
                EXPECT_EQ(baixas, titulos * 3) << t.duplicata.toStdString();
            }
        // The counts fit batches of two. Two titles moved and two more were copied but are still
        // here: 4 in the destination and 7 - 2 = 5 in the working database. Each copy has all
        // three of its settlements.
        EXPECT_EQ(conta(*c.base, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE DUPLICATA LIKE 'M%'")), 4);
        EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE DUPLICATA LIKE 'M%'")), 5);
        // The rerun keeps the identical copies and finishes.
        QStringList nao;
        QString erro;
        // utilitario reruns the move of paid titles. eliminacao reruns the sale elimination, whose
        // naoMovidas takes the place of nao.
        if (QByteArray(c.modo) == "utilitario") {
            ASSERT_GE(GravaDuplicatasPagasOutraTabela(*base, *c.base, QDate(2024, 2, 1), &nao, &erro), 0) << erro.toStdString();
        } else {
            ResultadoEliminacao r;
            ASSERT_TRUE(EliminaVendasBaixadas(*base, *c.base, 1, QDate(2024, 2, 1), &r, &erro)) << erro.toStdString();
            nao = r.naoMovidas;
        }
        EXPECT_TRUE(nao.isEmpty()) << nao.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE DUPLICATA LIKE 'M%'")), 0);
        // After the rerun all 7 titles and 21 settlements are in the destination and none are left
        // here.
        EXPECT_EQ(conta(*c.base, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE DUPLICATA LIKE 'M%'")), 7);
        EXPECT_EQ(conta(*c.base, QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE DUPLICATA LIKE 'M%'")), 21);
        EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE DUPLICATA LIKE 'M%'")), 0);
        // The same titles again for the next case.
        if (QByteArray(c.modo) == "utilitario")
            for (const ChaveDuplicata& t : std::as_const(pagas)) {
                // Only the utilitario case writes the seven titles again, so the eliminacao case
                // starts from the same rows.
                titulo(*base, t, 90, e);
                for (int s = 1; s <= 3; ++s)
                    baixa(*base, t, s, 30, e);
            }
    }
}

// Every test of each fixture runs twice, once on SQLite and once on PostgreSQL, with NomeBase
// naming each instance.
INSTANTIATE_TEST_SUITE_P(Bases, TitulosUtil, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
INSTANTIATE_TEST_SUITE_P(Bases, Movimentos, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
