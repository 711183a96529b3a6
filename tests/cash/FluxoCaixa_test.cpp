// The expected cash date and the on-screen day walk of the synthetic cash flow.

#include "FluxoTeste.h"
#include "cash/EdicoesCaixa.h"
#include "cash/FluxoCaixa.h"

#include <gtest/gtest.h>

namespace {

// Checks the expected cash date for a table of cases, then the paged day-by-day walk of
// FluxoSinteticoTela on both SQLite and PostgreSQL bases. The paged tests seed titles and
// settlements through FluxoTeste, call inicia with a first and last day, and pull pages with
// proxima until it returns an empty list. aoSomarDia is called as each day is summed, which lets a
// test stop the walk partway through.
TEST(DataPrevistaCaixa, CasosPorEdicao)
{
    // March 2026 starts its week on Monday the 2nd, so qui is Thursday the 5th through qua,
    // Wednesday the 11th; quaAntes is the Wednesday a week earlier.
    const QDate qui(2026, 3, 5), sex(2026, 3, 6), sab(2026, 3, 7), dom(2026, 3, 8), seg(2026, 3, 9), ter(2026, 3, 10),
        qua(2026, 3, 11), quaAntes(2026, 3, 4);
    // Each row holds a label, an edition, the SISTEMA code as text, a due date, optional bank days
    // and the expected date. For example, Friday 6 plus 1 day is Saturday 7, which moves to Monday
    // 9. Under EdicaoAcrescimoDuplo, Saturday 7 plus 1 moves to Monday 9 and gains 1 more day,
    // giving Tuesday 10.
    const struct {
        const char* caso;
        int edicao;
        const char* sistema;
        QDate vencimento;
        std::optional<int> dias;
        QDate esperado;
    } casos[] = {
        {"receber na sexta + 1 cai no sabado e vai a segunda", 0, "0", sex, 1, seg},
        {"sem fim de semana nada desloca", 0, "0", quaAntes, 1, qui},
        {"edicao 8: sabado + 1, segunda, + 1 de novo", EdicaoAcrescimoDuplo, "0", sab, 1, ter},
        {"edicao 8: quinta + 2 cai no sabado, segunda sem novo acrescimo", EdicaoAcrescimoDuplo, "0", qui, 2, seg},
        {"edicao 8: sexta + 2 cai no domingo, segunda + 2", EdicaoAcrescimoDuplo, "0", sex, 2, qua},
        {"pagar no domingo: segunda, sem acrescimo", 0, "1", dom, 3, seg},
        {"pagar no domingo na edicao 8: segunda", EdicaoAcrescimoDuplo, "1", dom, 3, seg},
        {"receber sem banco no sabado: segunda", 0, "0", sab, std::nullopt, seg},
        {"receber sem banco no sabado na edicao 8: segunda", EdicaoAcrescimoDuplo, "0", sab, std::nullopt, seg},
        {"sistema 2 como 0", 0, "2", sex, 1, seg},
        {"sistema 2 como 0 na edicao 8", EdicaoAcrescimoDuplo, "2", sab, 1, ter},
    };
    // The label is streamed into the failure message, so a failing row names itself.
    for (const auto& c : casos)
        EXPECT_EQ(DataPrevistaCaixa(QString::fromLatin1(c.sistema), c.vencimento, c.dias, c.edicao), c.esperado) << c.caso;
}

class ConsultaFluxo : public FluxoTeste {};

TEST_P(ConsultaFluxo, TrezeDiasDaoDozeLinhasEDepoisUmaComOSaldoLevado)
{
    // The temporary byte array lives until the end of the full expression, so the pointer handed
    // to titulo stays valid for the whole call.
    for (int d = 1; d <= 13; ++d)
        titulo("0", QStringLiteral("R%1").arg(d).toLatin1().constData(), dia(d), 10);
    titulo("1", "P1", dia(1), 3);
    // Due on day 14 and fully settled on day 10, so neither day gets a line of its own.
    titulo("0", "Q1", dia(14), 25);  // paid off: its day is not shown
    baixa("0", "Q1", dia(10), 25);
    titulo("0", "PARCIAL", dia(2), 4);
    baixa("0", "PARCIAL", dia(1), 1);
    // A second settlement needs its own Num_Seq (2). History 2 is JUROS, and the expected day-2
    // inflow of 1300 is 1000 + (4 − 1) × 100 cents, so this row reduces nothing.
    baixa("0", "PARCIAL", dia(1), 9, 2, 2);  // interest reduces nothing
    FluxoSinteticoTela f(*base);
    f.inicia(dia(1), dia(20));
    const QList<LinhaFluxoDia> p1 = f.proxima();
    ASSERT_EQ(p1.size(), 12);
    EXPECT_EQ(p1[0].dia, dia(1));
    EXPECT_EQ(p1[0].entrada, Dinheiro::deCentavos(1000));
    EXPECT_EQ(p1[0].saida, Dinheiro::deCentavos(300));
    EXPECT_EQ(p1[0].saldoDia, Dinheiro::deCentavos(700));
    EXPECT_EQ(p1[1].entrada, Dinheiro::deCentavos(1300));
    EXPECT_EQ(p1[11].dia, dia(12));
    // 700 net on day 1, plus 1300 on day 2, plus 1000 on each of days 3 to 12 gives 12000 cents.
    EXPECT_EQ(p1[11].saldoAcumulado, Dinheiro::deCentavos(700 + 1300 + 10 * 1000));
    const QList<LinhaFluxoDia> p2 = f.proxima();
    ASSERT_EQ(p2.size(), 1);
    EXPECT_EQ(p2[0].dia, dia(13));
    EXPECT_EQ(p2[0].saldoAcumulado, Dinheiro::deCentavos(700 + 1300 + 11 * 1000));
    // Days 14 to 20 have nothing open, so no further page comes.
    EXPECT_TRUE(f.proxima().isEmpty());
}

TEST_P(ConsultaFluxo, PararOuFimAntesDoInicioNaoMostramNada)
{
    for (int d = 1; d <= 5; ++d)
        titulo("0", QStringLiteral("R%1").arg(d).toLatin1().constData(), dia(d), 10);
    FluxoSinteticoTela f(*base);
    // The last day falls before the first, so the walk yields no lines.
    f.inicia(dia(5), dia(1));
    EXPECT_TRUE(f.proxima().isEmpty());

    // "Parar" clicked while the third day is summed: the walk ends there, and stays ended.
    f.inicia(dia(1), dia(20));
    int segundaVolta = 0;
    // Runs once per summed day. On day 3 it calls para, and while the walk is still running, a
    // nested proxima must return empty. The counter proves the callback actually ran.
    f.aoSomarDia = [&](const QDate& d) {
        if (d == dia(3))
            f.para();
        if (f.emAndamento())
            EXPECT_TRUE(f.proxima().isEmpty()) << "no second walk meanwhile";
        ++segundaVolta;
    };
    const QList<LinhaFluxoDia> l = f.proxima();
    // Only days 1 and 2 come out; day 3 was being summed when the walk stopped.
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1].dia, dia(2));
    EXPECT_TRUE(f.proxima().isEmpty());
    EXPECT_GT(segundaVolta, 0);
}

// Each ConsultaFluxo test runs once per base type, with NomeBase naming each instance.
INSTANTIATE_TEST_SUITE_P(Bases, ConsultaFluxo, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
