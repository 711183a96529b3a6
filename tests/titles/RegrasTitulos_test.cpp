// Rules the title listings share: open value from the settlements, kinds, days late, interest.

#include "EmpresaTeste.h"
#include "reports/ConsultasTitulos.h"
#include "titles/RegrasTitulos.h"

#include <gtest/gtest.h>

namespace {

Dinheiro R(double v) { return Dinheiro::deDouble(v); }

// Each row feeds PassaTipo a listing kind, a variant, the title's value and balance and the late
// flag, and states whether the title is listed. Read together, Aberto lists a negative balance
// only under negativo, never a zero one, and PagasTotalParcial lists any balance below the value,
// zero included, but not one equal to it.
TEST(RegrasTitulos, TiposComSuasVariantes)
{
    struct Caso {
        TipoListagem tipo;
        VarianteTipo v;
        double valor, saldo;
        bool atrasada, passa;
    };
    // padrao is the default VarianteTipo; negativo sets the first of its two flags and atrazo8103
    // the second, each on its own.
    const VarianteTipo padrao{}, negativo{true, false}, atrazo8103{false, true};
    const Caso casos[] = {
        {TipoListagem::Todas, padrao, 100, 100, false, true},
        {TipoListagem::Aberto, padrao, 100, 40, false, true},
        {TipoListagem::Aberto, padrao, 100, 0, false, false},
        {TipoListagem::Aberto, padrao, 100, -5, false, false},
        {TipoListagem::Aberto, negativo, 100, -5, false, true},
        {TipoListagem::Aberto, negativo, 100, 0, false, false},
        {TipoListagem::Vencidas, padrao, 100, 40, false, true},
        {TipoListagem::Pagas, padrao, 100, 0, false, true},
        {TipoListagem::Pagas, padrao, 100, 1, false, false},
        {TipoListagem::PagasEmAtrazo, padrao, 100, 0, true, true},
        {TipoListagem::PagasEmAtrazo, padrao, 100, 0, false, false},
        {TipoListagem::PagasEmAtrazo, padrao, 100, 30, true, false},
        // The customer listing keeps every settled title, and open ones paid late.
        {TipoListagem::PagasEmAtrazo, atrazo8103, 100, 0, false, true},
        {TipoListagem::PagasEmAtrazo, atrazo8103, 100, 30, true, true},
        {TipoListagem::PagasEmAtrazo, atrazo8103, 100, 30, false, false},
        {TipoListagem::PagasTotalParcial, padrao, 100, 100, false, false},
        {TipoListagem::PagasTotalParcial, padrao, 100, 60, false, true},
        {TipoListagem::PagasTotalParcial, padrao, 100, 0, false, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PassaTipo(c.tipo, R(c.valor), R(c.saldo), c.atrasada, c.v), c.passa)
            << int(c.tipo) << " " << c.valor << " " << c.saldo << " " << c.atrasada;
    // A balance past the range (settlements another program stored) is open, never paid.
    const Dinheiro foraDoLimite = Dinheiro::deDecimos4(Dinheiro::Limite) + Dinheiro::deDecimos4(1);
    // foraDoLimite is one ten-thousandth above Dinheiro::Limite, built with deDecimos4. Under both
    // variants it is listed as open and overdue and refused as paid, even with the late flag set
    // for PagasEmAtrazo.
    for (const VarianteTipo& v : {padrao, negativo}) {
        EXPECT_TRUE(PassaTipo(TipoListagem::Aberto, R(100), foraDoLimite, false, v));
        EXPECT_TRUE(PassaTipo(TipoListagem::Vencidas, R(100), foraDoLimite, true, v));
        EXPECT_FALSE(PassaTipo(TipoListagem::Pagas, R(100), foraDoLimite, false, v));
        EXPECT_FALSE(PassaTipo(TipoListagem::PagasEmAtrazo, R(100), foraDoLimite, true, v));
    }
}

// DiasAtraso counts days from the due date to the base date: due 10 May against 20 May gives 10,
// and due 30 May gives -10. DiasAtrasoSemNegativo(edicao) decides whether a negative count is
// clamped: editions 10, 78 and 260 give 0 there, edition 78 still gives 10 when late, and edition
// 0 keeps -10. A payment equal to or above the value gives 0.
TEST(RegrasTitulos, DiasDeAtrasoEOsLimitesDasEdicoes)
{
    const QDate base(2026, 5, 20);
    struct Caso {
        QDate venc;
        double valor, pago;
        int edicao, dias;
    };
    const Caso casos[] = {
        {QDate(2026, 5, 10), 100, 0, 0, 10},
        {QDate(2026, 5, 30), 100, 0, 0, -10},    // not yet due
        {QDate(2026, 5, 30), 100, 0, 10, 0},     // editions that never go below zero
        {QDate(2026, 5, 30), 100, 0, 78, 0},
        {QDate(2026, 5, 30), 100, 0, 260, 0},
        {QDate(2026, 5, 10), 100, 0, 78, 10},
        {QDate(2026, 5, 10), 100, 100, 0, 0},    // paid: no days
        {QDate(2026, 5, 10), 100, 120, 0, 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DiasAtraso(base, c.venc, R(c.valor), R(c.pago), DiasAtrasoSemNegativo(c.edicao)), c.dias)
            << c.edicao << " " << c.venc.toString(Qt::ISODate).toStdString();
}

// CalculaJurosDocumento takes the amount, the days late, the monthly rate in percent and the grace
// days, and returns an empty optional when the interest cannot be held.
TEST(RegrasTitulos, JurosComCarenciaESimulacao)
{
    // 2,5 % a month: 0,000833 a day kept as 0,0008; 10 days: 8,00 on 1.000,00.
    EXPECT_EQ(R(1000) + CalculaJurosDocumento(R(1000), 10, 2.5, 5).value(), R(1008));
    EXPECT_EQ(CalculaJurosDocumento(R(1000), 5, 2.5, 5), Dinheiro());   // days equal to the grace days
    // Once the days pass the grace, interest runs on all of them: 1.000,00 × 0,0008 × 6 = 4,80,
    // not on the one day over five.
    EXPECT_EQ(CalculaJurosDocumento(R(1000), 6, 2.5, 5), R(4.8));       // then every day counts
    EXPECT_EQ(CalculaJurosDocumento(R(1000), -3, 2.5, 0), Dinheiro());  // not yet due
    // Interest beyond what an amount holds is refused, never a made-up zero.
    const Dinheiro enorme = Dinheiro::deTexto(QStringLiteral("900000000000000"));
    // 900 trillion at 300 % a month over 400 days is past what a Dinheiro holds, so the document
    // interest, the listing interest and the simulation each return an empty result.
    EXPECT_FALSE(CalculaJurosDocumento(enorme, 400, 300.0, 0));
    EXPECT_FALSE(JurosListagem(enorme, 400, 300.0));
    EXPECT_FALSE(SimulaTitulo(enorme, QDate(2026, 3, 1), QDate(2027, 3, 1), 300.0, 0));

    const QDate venc(2026, 3, 1);
    // At 3 % a month the daily factor is 0,0010, so 20 days on 500,00 give 500 × 0,020 = 10,00 and
    // a total of 510,00, with no grace days.
    const Simulacao s = SimulaTitulo(R(500), venc, venc.addDays(20), 3.0, 0).value();
    EXPECT_EQ(s.dias, 20);
    EXPECT_EQ(s.comJuros, R(510));
    EXPECT_EQ(s.juro, R(10));
    EXPECT_EQ(SimulaTitulo(R(500), venc, venc.addDays(20), 0.0, 0).value().comJuros, R(500));
    EXPECT_EQ(SimulaTitulo(R(500), venc, venc.addDays(5), 3.0, 5).value().juro, Dinheiro());
    // A payment date before the due date keeps the negative count in dias while the interest stays
    // zero.
    EXPECT_EQ(SimulaTitulo(R(500), venc, venc.addDays(-4), 3.0, 0).value().dias, -4);
    EXPECT_EQ(SimulaTitulo(R(500), venc, venc.addDays(-4), 3.0, 0).value().juro, Dinheiro());

    // Two rows with the SALDO and DATA_VEN columns: 500,00 due on venc and 100,00 due 30 days
    // later. Simulated at venc + 20, only the first is late, so the totals are 600,00 of balance,
    // 610,00 with interest and 10,00 of interest.
    QList<QVariantMap> linhas{{{"SALDO", 500.0}, {"DATA_VEN", venc}}, {{"SALDO", 100.0}, {"DATA_VEN", venc.addDays(30)}}};
    ASSERT_TRUE(SimulaTitulos(linhas, venc.addDays(20), 3.0, 0));
    const TotaisSimulacao t1 = TotalizaSimulacao(linhas, {0, 1});
    // A second total over the same indices must match the first, and an empty index list sums to
    // zero.
    const TotaisSimulacao t2 = TotalizaSimulacao(linhas, {0, 1});
    EXPECT_EQ(t1.saldo, R(600));
    EXPECT_EQ(t1.comJuros, R(610));
    EXPECT_EQ(t1.juros, R(10));
    EXPECT_EQ(t2.comJuros, t1.comJuros);
    EXPECT_EQ(TotalizaSimulacao(linhas, {}).saldo, Dinheiro());
}

// 3 % a month is 0,0010 a day; 15 days late, a factor of 0,0150 (or 1,0150 with the balance).
// The balance times that factor is rounded once to the cent by the rule in use: 15,00495 is
// 15,00, never the four-decimal 15,0050 rounded again.
struct SaldoEsperado {
    const char* saldo;
    const char* padrao;
    const char* abnt;
};

// Each balance is charged 15 days at 3 % with five grace days, under both rounding modes set on
// the session. Comparing decimos4 makes a result left with four decimals fail. The last row tells
// the rules apart: 15,045 goes up to 15,05 by default and to the even 15,04 under ABNT.
TEST(RegrasTitulos, JurosDoDocumentoArredondadoUmaVezNasDuasRegras)
{
    const SaldoEsperado casos[] = {
        {"1.000,33", "15,00", "15,00"},  // 15,00495
        {"1.002,33", "15,03", "15,03"},  // 15,03495
        {"1.000,34", "15,01", "15,01"},  // 15,0051
        {"1.001,00", "15,02", "15,02"},  // 15,015: a tie to an even digit
        {"1.003,00", "15,05", "15,04"},  // 15,045: a tie, even under ABNT
    };
    InstalacaoTeste inst;
    for (const bool abnt : {false, true}) {
        inst.sessao.ModoArredondamento = abnt ? QStringLiteral("ABNT 5891") : QString();
        for (const SaldoEsperado& c : casos) {
            const std::optional<Dinheiro> j = CalculaJurosDocumento(Dinheiro::deTexto(QString::fromLatin1(c.saldo)), 15, 3.0, 5);
            ASSERT_TRUE(j) << c.saldo;
            EXPECT_EQ(j->decimos4(), Dinheiro::deTexto(QString::fromLatin1(abnt ? c.abnt : c.padrao)).decimos4()) << c.saldo << (abnt ? " ABNT" : "");
        }
    }
}

// Same balances and modes as above, through SimulaTitulo. The total with interest is rounded once,
// and juro must equal that total minus the balance exactly, so the two figures never differ by a
// rounding.
TEST(RegrasTitulos, SimulacaoComJurosArredondadaUmaVezNasDuasRegras)
{
    const SaldoEsperado casos[] = {
        {"1.000,33", "1.015,33", "1.015,33"},  // 1.015,33495
        {"1.002,33", "1.017,36", "1.017,36"},  // 1.017,36495
        {"1.000,34", "1.015,35", "1.015,35"},  // 1.015,3451
        {"1.001,00", "1.016,02", "1.016,02"},  // 1.016,015: a tie to an even digit
        {"1.003,00", "1.018,05", "1.018,04"},  // 1.018,045: a tie, even under ABNT
    };
    const QDate venc(2026, 3, 1);
    InstalacaoTeste inst;
    for (const bool abnt : {false, true}) {
        inst.sessao.ModoArredondamento = abnt ? QStringLiteral("ABNT 5891") : QString();
        for (const SaldoEsperado& c : casos) {
            const Dinheiro saldo = Dinheiro::deTexto(QString::fromLatin1(c.saldo));
            const std::optional<Simulacao> s = SimulaTitulo(saldo, venc, venc.addDays(15), 3.0, 5);
            ASSERT_TRUE(s) << c.saldo;
            EXPECT_EQ(s->comJuros.decimos4(), Dinheiro::deTexto(QString::fromLatin1(abnt ? c.abnt : c.padrao)).decimos4()) << c.saldo << (abnt ? " ABNT" : "");
            EXPECT_EQ(s->juro.decimos4(), (s->comJuros - saldo).decimos4()) << c.saldo;
        }
    }
}

// Without billing fields the main address is used, joined as street,number with no space. Once
// END_COB, NUM_COB, CID_COB and EST_COB are filled, they replace street, number, city and state.
TEST(RegrasTitulos, EnderecoDeCobrancaQuandoPreenchido)
{
    QVariantMap c{{"ENDERECO", "RUA A"}, {"NUMERO", 10}, {"CIDADE", "PELOTAS"}, {"ESTADO", "RS"}};
    EXPECT_EQ(EnderecoCobrancaOuPrincipal(c).endereco, QStringLiteral("RUA A,10"));
    c.insert("END_COB", "AV B");
    c.insert("NUM_COB", 5);
    c.insert("CID_COB", "CANOAS");
    c.insert("EST_COB", "SC");
    const EnderecoCliente e = EnderecoCobrancaOuPrincipal(c);
    EXPECT_EQ(e.endereco, QStringLiteral("AV B,5"));
    EXPECT_EQ(e.cidade, QStringLiteral("CANOAS"));
    EXPECT_EQ(e.estado, QStringLiteral("SC"));
}

// --- the open value read in one statement agrees with the walk over the settlements

class ValorAberto : public EmpresaTeste {
protected:
    // Two history codes: 1, of type "1", for payments and 2, of type "2", for interest. baixa
    // copies the same type into the lists it keeps.
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 1}, {"DESC_HISTO", "PAGAMENTO"}, {"TIPO_HISTO", "1"}});
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 2}, {"DESC_HISTO", "JUROS"}, {"TIPO_HISTO", "2"}});
    }
    // Writes a title of customer 10 in branch 1, system "0", with its balance equal to its value
    // and the shared entry date kEnt.
    void titulo(const char* dup, double valor, QDate venc)
    {
        GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", dup},
                                          {"DATA_ENT", kEnt}, {"VALOR", valor}, {"Saldo", valor}, {"DATA_VEN", venc}});
    }
    // Writes one settlement row and mirrors it into the lists SomaDasBaixas walks. m_baixas
    // carries the payment date in both date fields, while m_contabil carries the booking date
    // first, so each list matches one BaseBaixa.
    void baixa(const char* dup, int seq, double valor, QDate pag, QDate con, int hist)
    {
        GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", dup},
                                          {"DATA_ENT", kEnt}, {"Num_Seq", seq}, {"VALOR", valor}, {"DATA_PAG", pag},
                                          {"DATA_CON", con}, {"Cod_Histo", hist}});
        m_baixas[QString::fromLatin1(dup)].append({hist, {}, hist == 1 ? "1" : "2", pag, pag, R(valor), {}});
        m_contabil[QString::fromLatin1(dup)].append({hist, {}, hist == 1 ? "1" : "2", con, pag, R(valor), {}});
    }
    const QDate kEnt{2026, 1, 2};
    QHash<QString, QList<BaixaListada>> m_baixas, m_contabil;
};

// For each cut-off, the sums LeTitulosComBaixas reads in one statement must equal those
// SomaDasBaixas computes from the in-memory lists: amount paid, last payment and both late flags.
TEST_P(ValorAberto, SomasDaConsultaIguaisAsDoPasseio)
{
    const QDate v(2026, 2, 10);
    titulo("A", 100, v);             // no settlements
    titulo("B", 100, v);
    baixa("B", 1, 30, v.addDays(-1), v.addDays(3), 1);
    baixa("B", 2, 5, v.addDays(4), v.addDays(4), 2);      // interest: late, does not reduce
    baixa("B", 3, 70, v.addDays(20), v.addDays(21), 1);   // after the cut-off below
    titulo("C", 50.10, v);
    baixa("C", 1, 50.10, v.addDays(2), v, 1);             // paid late, booked on the due date
    titulo("D", 0.3, v);
    baixa("D", 1, 0.1, v, v, 1);
    baixa("D", 2, 0.2, v, v, 1);                          // 0,1 + 0,2 is exactly 0,30

    struct Caso {
        CorteBaixas corte;
        const char* nome;
    };
    // The empty CorteBaixas takes every settlement. The next two cut at v + 10 by payment and by
    // booking date. The last keeps payments from v + 1 to v + 30 with no cut-off date.
    const Caso casos[] = {
        {{}, "tudo"},
        {{v.addDays(10), BaseBaixa::Pagamento, {}, {}}, "ate o dia 20"},
        {{v.addDays(10), BaseBaixa::Contabil, {}, {}}, "contabil"},
        {{{}, BaseBaixa::Pagamento, v.addDays(1), v.addDays(30)}, "faixa de pagamento"},
    };
    for (const Caso& c : casos) {
        QList<TituloComBaixas> t;
        QString erro;
        ASSERT_TRUE(LeTitulosComBaixas(*base, 1, QStringLiteral("0"), {QStringLiteral("DUPLICATA"), QStringLiteral("VALOR"),
                                                                          QStringLiteral("DATA_VEN")},
                                       {}, {}, QStringLiteral("D.DUPLICATA"), c.corte, &t, &erro))
            << erro.toStdString();
        // All four titles come back under every cut-off, because the cut-off limits which
        // settlements are summed, not which titles are read.
        ASSERT_EQ(t.size(), 4) << c.nome;
        for (const TituloComBaixas& x : t) {
            const QString dup = x.campo(QStringLiteral("DUPLICATA")).toString();
            const auto& lista = c.corte.base == BaseBaixa::Contabil ? m_contabil : m_baixas;
            const SomaBaixas s = SomaDasBaixas(lista.value(dup), v, c.corte);
            EXPECT_EQ(x.soma.pago, s.pago) << c.nome << " " << dup.toStdString();
            EXPECT_EQ(x.soma.ultimoPagamento, s.ultimoPagamento) << c.nome << " " << dup.toStdString();
            EXPECT_EQ(x.soma.atrasoReduzindo, s.atrasoReduzindo) << c.nome << " " << dup.toStdString();
            EXPECT_EQ(x.soma.atrasoQualquer, s.atrasoQualquer) << c.nome << " " << dup.toStdString();
        }
    }
    // Spot values: B keeps 70 open up to the cut-off; C counts late by payment date only.
    QList<TituloComBaixas> t;
    // Ordered by D.DUPLICATA, t[1] is B, t[2] is C and t[3] is D. B leaves 100 − 30 = 70, since
    // its 70 falls after v + 10 and interest does not reduce. Its interest paid at v + 4 sets
    // atrasoQualquer, while the 30 paid before the due date leaves atrasoReduzindo off.
    ASSERT_TRUE(LeTitulosComBaixas(*base, 1, QStringLiteral("0"), {QStringLiteral("DUPLICATA"), QStringLiteral("VALOR")}, {}, {},
                                   QStringLiteral("D.DUPLICATA"), {v.addDays(10), BaseBaixa::Pagamento, {}, {}}, &t, nullptr));
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[1].saldo(), R(70));
    EXPECT_TRUE(t[1].soma.atrasoQualquer);
    EXPECT_FALSE(t[1].soma.atrasoReduzindo);
    EXPECT_EQ(t[2].saldo(), Dinheiro());
    EXPECT_TRUE(t[2].soma.atrasoReduzindo);
    EXPECT_EQ(t[3].saldo(), Dinheiro());
}

// Every ValorAberto test runs once on SQLite and once on PostgreSQL, named by NomeBase.
INSTANTIATE_TEST_SUITE_P(Bases, ValorAberto, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
