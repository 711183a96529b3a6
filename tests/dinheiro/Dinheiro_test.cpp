// The money type alone: rounding, text in and out, the values it refuses.

#include "core/Dinheiro.h"

#include <cmath>
#include <cstdint>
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

}  // namespace
