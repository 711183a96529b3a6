// The money type alone: rounding, text in and out, the values it refuses.

#include "core/Dinheiro.h"
#include "core/Formata.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <gtest/gtest.h>

namespace {

TEST(DinheiroTeste, ArredondaMeioLongeDoZero)
{
    struct Caso { double entrada; qint64 centavos; };
    for (const Caso& c : {Caso{-1.235, -124}, Caso{1.235, 124}, Caso{2.345, 235}, Caso{2.3449, 234},
                          Caso{0.29, 29}, Caso{0.004, 0}, Caso{-0.005, -1}, Caso{1234567.895, 123456790}})
        EXPECT_EQ(Dinheiro::deDouble(c.entrada).centavos(), c.centavos) << c.entrada;
    EXPECT_EQ(Dinheiro::deDouble(0.1) + Dinheiro::deDouble(0.2), Dinheiro::deDouble(0.3));
    EXPECT_EQ(Dinheiro::deDouble(1234.5).formata(), QStringLiteral("1.234,50"));
    bool ok = false;
    EXPECT_EQ(Dinheiro::deTexto(QStringLiteral("1.234,56"), &ok).centavos(), 123456);
    EXPECT_TRUE(ok);
    Dinheiro::deTexto(QStringLiteral("12x"), &ok);
    EXPECT_FALSE(ok);
}

TEST(DinheiroTeste, TextoExatoEValoresForaDoLimiteRecusados)
{
    struct Caso {
        const char* texto;
        bool aceito;
        int64_t decimos4;
    } casos[] = {
        {"922.337.203.685.477,58", true, 9223372036854775800},
        {"922.337.203.685.477,5807", true, INT64_MAX},
        {"-922.337.203.685.477,5807", true, -INT64_MAX},
        {"922.337.203.685.477,5808", false, 0},
        {"99999999999999999999", false, 0},
        {"0,00005", true, 1},
        {"-0,00005", true, -1},
        {"0,000049999", true, 0},
        {"1e3", true, 10000000},
        {"nan", false, 0},
        {"inf", false, 0},
        {"1e30", false, 0},
        {"-", false, 0},
        {"", true, 0},
    };
    for (const Caso& c : casos) {
        bool ok = !c.aceito;
        const Dinheiro d = Dinheiro::deTexto(QString::fromLatin1(c.texto), &ok);
        EXPECT_EQ(ok, c.aceito) << c.texto;
        EXPECT_EQ(d.decimos4(), c.decimos4) << c.texto;
    }
    struct Real {
        double valor;
        bool aceito;
    } reais[] = {
        {std::nan(""), false}, {HUGE_VAL, false}, {-HUGE_VAL, false},
        {922337203685477.58, false},  // held by the double as ...477,625
        {922337203685477.5, true}, {-922337203685477.5, true}, {0.29, true},
    };
    for (const Real& r : reais) {
        bool ok = !r.aceito;
        Dinheiro::deDouble(r.valor, &ok);
        EXPECT_EQ(ok, r.aceito) << r.valor;
        EXPECT_EQ(Dinheiro::cabe(r.valor), r.aceito) << r.valor;
    }
    EXPECT_EQ(Dinheiro::deDecimos4(INT64_MAX).formata(), QStringLiteral("922.337.203.685.477,58"));
    EXPECT_EQ(Dinheiro::deDecimos4(-12345000).formata(), QStringLiteral("-1.234,50"));
    EXPECT_EQ(Dinheiro::deDecimos4(-40).formata(), QStringLiteral("0,00"));
}

TEST(DinheiroTeste, ProdutoEQuocienteForaDoLimiteSaoErroNuncaZero)
{
    const Dinheiro maximo = Dinheiro::deDecimos4(INT64_MAX);
    const Dinheiro grande = Dinheiro::deTexto(QStringLiteral("900000000000000"));
    const double nan = std::nan("");
    struct Caso {
        const char* nome;
        std::optional<Dinheiro> resultado;
        std::optional<int64_t> decimos4;  // empty: refused
    } casos[] = {
        {"grande x 1000", grande.vezes(1000), std::nullopt},
        {"maximo x 1", maximo.vezes(1), INT64_MAX},
        {"maximo x -1", maximo.vezes(-1), -INT64_MAX},
        {"-maximo x 1", (-maximo).vezes(1), -INT64_MAX},
        {"maximo x 1,000001", maximo.vezes(1.000001), std::nullopt},
        {"-maximo x 1,000001", (-maximo).vezes(1.000001), std::nullopt},
        {"metade do maximo x 2", Dinheiro::deDecimos4(INT64_MAX / 2).vezes(2), INT64_MAX - 1},
        {"1,00 x nan", Dinheiro::deCentavos(100).vezes(nan), std::nullopt},
        {"1,00 x inf", Dinheiro::deCentavos(100).vezes(HUGE_VAL), std::nullopt},
        {"1,00 / 0", Dinheiro::deCentavos(100).divididoPor(0), std::nullopt},
        {"0 / 0", Dinheiro().divididoPor(0), std::nullopt},
        {"1,00 / 1e-20", Dinheiro::deCentavos(100).divididoPor(1e-20), std::nullopt},
        {"maximo / 0,5", maximo.divididoPor(0.5), std::nullopt},
        {"maximo / 1", maximo.divididoPor(1), INT64_MAX},
        {"10,00 / 3", Dinheiro::deCentavos(1000).divididoPor(3), 33333},
        {"-10,00 / 3", Dinheiro::deCentavos(-1000).divididoPor(3), -33333},
        {"0,0001 x 0,5", Dinheiro::deDecimos4(1).vezes(0.5), 1},
        {"-0,0001 x 0,5", Dinheiro::deDecimos4(-1).vezes(0.5), -1},
        {"0,0001 x 0,4999", Dinheiro::deDecimos4(1).vezes(0.4999), 0},
    };
    for (const Caso& c : casos) {
        ASSERT_EQ(c.resultado.has_value(), c.decimos4.has_value()) << c.nome;
        if (c.resultado)
            EXPECT_EQ(c.resultado->decimos4(), *c.decimos4) << c.nome;
    }
}

// Products and quotients of two amounts: exact past 64 bits inside, rounded once by the rule or by
// a calculation's own rule, the mark when the result leaves the range or an operand is the mark.
TEST(DinheiroTeste, ProdutoEQuocienteDeValoresExatosEChecados)
{
    using A = Dinheiro::Arredondamento;
    const Dinheiro maximo = Dinheiro::deDecimos4(INT64_MAX);
    const Dinheiro marca = maximo + Dinheiro::deDecimos4(1);
    const Dinheiro um = Dinheiro::deInteiro(1);
    const Dinheiro cem = Dinheiro::deInteiro(100);
    const Dinheiro meio = Dinheiro::deDecimos4(5000);
    auto T = [](const char* t) { return Dinheiro::deTexto(QString::fromLatin1(t)); };
    struct Caso {
        const char* nome;
        Dinheiro resultado;
        std::optional<int64_t> decimos4;  // empty: the mark
    } casos[] = {
        // Products that wrapped in 64 bits.
        {"100 % de 1.000.000.000,00", T("1000000000").vezes(cem, cem), 10000000000000},
        {"10 % de 9.300.000.000,00", T("9300000000").vezes(T("10"), cem), 9300000000000},
        {"99.999.999.999,99 x 1,0010 em centavos", T("99999999999,99").vezes(T("1,001"), um, 2), 1000999999999900},
        {"5 % de 20.000.000.000,00", T("20000000000").vezes(T("5"), cem), 10000000000000},
        {"maximo x 2 / 2", maximo.vezes(Dinheiro::deInteiro(2), Dinheiro::deInteiro(2)), INT64_MAX},
        // The edges of the range.
        {"maximo x 1", maximo.vezes(um), INT64_MAX},
        {"-maximo x 1", (-maximo).vezes(um), -INT64_MAX},
        {"maximo x -1", maximo.vezes(-um), -INT64_MAX},
        {"maximo / -1", maximo.divididoPor(-um), -INT64_MAX},
        {"maximo em centavos", maximo.vezes(um, um, 2), INT64_MAX - 7},
        {"maximo em centavos, cortado", maximo.vezes(um, um, 2, A::Corte), INT64_MAX - 7},
        {"maximo em reais: passa do limite", maximo.vezes(um, um, 0), std::nullopt},
        {"maximo x 1,0001", maximo.vezes(T("1,0001")), std::nullopt},
        {"maximo x maximo", maximo.vezes(maximo), std::nullopt},
        {"1.000.000.000 x 1.000.000.000", T("1000000000").vezes(T("1000000000")), std::nullopt},
        {"maximo / 0,5", maximo.divididoPor(meio), std::nullopt},
        // The mark in, or a zero divisor.
        {"marca x 1", marca.vezes(um), std::nullopt},
        {"1 x marca", um.vezes(marca), std::nullopt},
        {"0 x marca", Dinheiro().vezes(marca), std::nullopt},
        {"1 / marca", um.divididoPor(marca), std::nullopt},
        {"1 / 0", um.divididoPor(Dinheiro()), std::nullopt},
        {"0 / 0", Dinheiro().divididoPor(Dinheiro()), std::nullopt},
        // Rounding: the rule (half away), toward zero, half to even.
        {"0,0001 x 0,5", Dinheiro::deDecimos4(1).vezes(meio), 1},
        {"0,0001 x 0,5 cortado", Dinheiro::deDecimos4(1).vezes(meio, um, 4, A::Corte), 0},
        {"0,0001 x 0,5 par", Dinheiro::deDecimos4(1).vezes(meio, um, 4, A::ParNoEmpate), 0},
        {"0,0003 x 0,5 par", Dinheiro::deDecimos4(3).vezes(meio, um, 4, A::ParNoEmpate), 2},
        {"-0,0001 x 0,5", Dinheiro::deDecimos4(-1).vezes(meio), -1},
        {"-0,0003 x 0,5 cortado", Dinheiro::deDecimos4(-3).vezes(meio, um, 4, A::Corte), -1},
        {"10,00 / 3", T("10").divididoPor(Dinheiro::deInteiro(3)), 33333},
        {"-20,00 / 3 em centavos", T("-20").divididoPor(Dinheiro::deInteiro(3), 2), -66700},
        {"500,00 x 0,0150 / 1,0150 em centavos", T("500").vezes(T("0,015"), T("1,015"), 2), 73900},
        // Four digits past the cent first (0,0049999900...: 0,005000), then the rule on that tail.
        {"1 / 200,0004 em centavos", um.divididoPor(T("200,0004"), 2), 100},
        {"1 / 200,0004 em centavos, cortado", um.divididoPor(T("200,0004"), 2, A::Corte), 0},
        {"1 / 200,0004 em centavos, par", um.divididoPor(T("200,0004"), 2, A::ParNoEmpate), 0},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(c.resultado.foraDoLimite(), !c.decimos4.has_value()) << c.nome;
        if (c.decimos4 && !c.resultado.foraDoLimite())
            EXPECT_EQ(c.resultado.decimos4(), *c.decimos4) << c.nome;
    }
}

TEST(DinheiroTeste, SomaEDiferencaForaDoLimiteSaoErroNuncaDaoAVolta)
{
    const Dinheiro maximo = Dinheiro::deDecimos4(INT64_MAX);
    const Dinheiro minimo = -maximo;
    const Dinheiro centavo = Dinheiro::deDecimos4(1);
    struct Caso {
        const char* nome;
        std::optional<Dinheiro> checada;  // mais / menos
        Dinheiro operador;                // + - += -= and the sign
        std::optional<int64_t> decimos4;  // empty: refused
    } casos[] = {
        {"maximo + 0,0001", maximo.mais(centavo), maximo + centavo, std::nullopt},
        {"minimo - 0,0001", minimo.menos(centavo), minimo - centavo, std::nullopt},
        {"maximo - minimo", maximo.menos(minimo), maximo - minimo, std::nullopt},
        {"minimo + minimo", minimo.mais(minimo), minimo + minimo, std::nullopt},
        {"maximo + minimo", maximo.mais(minimo), maximo + minimo, 0},
        {"maximo - 0,0001", maximo.menos(centavo), maximo - centavo, INT64_MAX - 1},
        {"-minimo", Dinheiro().menos(minimo), -minimo, INT64_MAX},
        {"maximo += 0,0001", maximo.mais(centavo), Dinheiro(maximo) += centavo, std::nullopt},
        {"minimo -= 0,0001", minimo.menos(centavo), Dinheiro(minimo) -= centavo, std::nullopt},
        // Once out of range, it stays so: no later sum brings a made-up amount back.
        {"(maximo + 0,0001) - 0,0001", (maximo + centavo).menos(centavo), maximo + centavo - centavo, std::nullopt},
        {"-(maximo + 0,0001)", Dinheiro().menos(maximo + centavo), -(maximo + centavo), std::nullopt},
        {"(maximo + 0,0001) arredondado", std::nullopt, (maximo + centavo).arredondado(), std::nullopt},
        {"Arredonda(maximo + 0,0001, 0)", std::nullopt, Arredonda(maximo + centavo, 0), std::nullopt},
    };
    for (const Caso& c : casos) {
        ASSERT_EQ(c.checada.has_value(), c.decimos4.has_value()) << c.nome;
        EXPECT_EQ(c.operador.foraDoLimite(), !c.decimos4.has_value()) << c.nome;
        if (c.checada) {
            EXPECT_EQ(c.checada->decimos4(), *c.decimos4) << c.nome;
            EXPECT_EQ(c.operador.decimos4(), *c.decimos4) << c.nome;
        } else {
            EXPECT_TRUE(std::isnan(c.operador.paraDouble())) << c.nome;
            EXPECT_FALSE(c.operador.vezes(1)) << c.nome;
            // Printed as no amount at all, as wide as the largest or as its field.
            EXPECT_EQ(c.operador.formata(), QString(22, QLatin1Char('*'))) << c.nome;
            EXPECT_EQ(FormataValorN(c.operador, 14), QString(14, QLatin1Char('*'))) << c.nome;
            EXPECT_EQ(FormataPadrao(u"%12.0d", c.operador), QString(12, QLatin1Char('*'))) << c.nome;
        }
    }
}

// Out of range has no place in the order and no number: it is never taken for less than every
// amount (a decision by sign would read it as nothing), and its raw integer is never handed out.
TEST(DinheiroTeste, ForaDoLimiteNaoTemOrdemNemNumero)
{
    const Dinheiro maximo = Dinheiro::deDecimos4(INT64_MAX);
    const Dinheiro marca = maximo + Dinheiro::deDecimos4(1);
    ASSERT_TRUE(marca.foraDoLimite());
    for (const Dinheiro o : {Dinheiro(), maximo, -maximo, Dinheiro::deCentavos(-1), Dinheiro::deCentavos(1)}) {
        const std::string nome = o.formata().toStdString();
        EXPECT_FALSE(marca < o) << nome;
        EXPECT_FALSE(marca <= o) << nome;
        EXPECT_FALSE(marca > o) << nome;
        EXPECT_FALSE(marca >= o) << nome;
        EXPECT_FALSE(o < marca) << nome;
        EXPECT_FALSE(o > marca) << nome;
        EXPECT_FALSE(marca == o) << nome;
        EXPECT_TRUE(marca != o) << nome;
    }
    EXPECT_TRUE(marca == maximo - (-maximo));
    // Amounts in range keep their order.
    EXPECT_TRUE(-maximo < Dinheiro());
    EXPECT_TRUE(Dinheiro() < maximo);
    EXPECT_TRUE(Dinheiro::deCentavos(1) >= Dinheiro::deCentavos(1));
    // A decision by sign names the mark instead of taking it for zero or a negative.
    struct Caso {
        Dinheiro valor;
        Dinheiro::Sinal sinal;
    } casos[] = {{-maximo, Dinheiro::Sinal::Negativo}, {Dinheiro::deDecimos4(-1), Dinheiro::Sinal::Negativo},
                 {Dinheiro(), Dinheiro::Sinal::Zero}, {Dinheiro::deDecimos4(1), Dinheiro::Sinal::Positivo},
                 {maximo, Dinheiro::Sinal::Positivo}, {marca, Dinheiro::Sinal::ForaDoLimite},
                 {-marca, Dinheiro::Sinal::ForaDoLimite}};
    for (const Caso& c : casos)
        EXPECT_EQ(c.valor.sinal(), c.sinal) << c.valor.formata().toStdString();
    // Its raw integer would be minus 922 trillion in a sum or a file: asking for it stops.
    EXPECT_DEATH((void)marca.decimos4(), "fora do limite");
    EXPECT_DEATH((void)marca.centavos(), "fora do limite");
    EXPECT_EQ(Dinheiro::deDecimos4(marca.decimos4OuMarca()), marca);
    EXPECT_EQ(maximo.decimos4OuMarca(), INT64_MAX);
}

}  // namespace
