#include "InteracaoRoteiro.h"
#include "core/DadosSessao.h"
#include "core/Rotinas.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class RotinasTest : public ::testing::Test {
protected:
    DadosSessao sessao;
    InteracaoRoteiro dialogos;
    void SetUp() override { DadosSessao::defineAtual(&sessao); }
    void TearDown() override { DadosSessao::defineAtual(nullptr); }
};

TEST_F(RotinasTest, DigitosDeCnpjECpf)
{
    struct Caso {
        const char* texto;
        bool valido;
    } casos[] = {
        {"11222333000181", true},        // CNPJ
        {"11222333000182", false},       // wrong second digit
        {"11222333000191", false},       // wrong first digit
        {"11.222.333/0001-81", false},   // punctuation
        {"112223330001811", false},      // 15 characters
        {"1122233300018", false},        // 13 characters
        {"52998224725", true},           // CPF
        {"52998224726", false},
        {"529.982.247-25", false},
        {"5299822472", false},           // 10 characters
        {"", false},
        {"abcdefghijk", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ValidaCgcCpf(QString::fromLatin1(c.texto)), c.valido) << c.texto;
    EXPECT_TRUE(dialogos.registro.isEmpty());
}

TEST_F(RotinasTest, CpfComRestoZeroOuUmTemDigitoZero)
{
    // 100000001: first remainder 1 -> 0; 111111112: second remainder 0 -> 0.
    EXPECT_TRUE(ValidaCPF(QStringLiteral("10000000108"), false));
    EXPECT_TRUE(ValidaCPF(QStringLiteral("11111111200"), false));
    EXPECT_FALSE(ValidaCPF(QStringLiteral("11111111211"), false));
    EXPECT_TRUE(ValidaCGC(QStringLiteral("11444777000161"), false));
}

TEST_F(RotinasTest, MensagemSoComDigitosErradosEPedida)
{
    EXPECT_FALSE(ValidaCGC(QStringLiteral("11.222.333/0001-81"), true));  // not digits: silent
    EXPECT_TRUE(dialogos.registro.isEmpty());
    EXPECT_FALSE(ValidaCGC(QStringLiteral("11222333000182"), true));
    EXPECT_FALSE(ValidaCPF(QStringLiteral("52998224726"), true));
    EXPECT_FALSE(ValidaCPF(QStringLiteral("52998224726"), false));
    EXPECT_EQ(dialogos.registro, (QStringList{QStringLiteral("erro: C.G.C. Invalido"), QStringLiteral("erro: CPF Invalido")}));
}

TEST_F(RotinasTest, Arredonda)
{
    struct Caso {
        double valor;
        int decimais;
        double esperado;
    } casos[] = {
        {2.345, 2, 2.35},
        {2.344999, 2, 2.34},
        {0.004, 2, 0.0},
        {1.005, 2, 1.01},
        {-1.236, 2, -1.24},
        {-1.235, 2, -1.24},
        {-1.234, 2, -1.23},
        {-1.005, 2, -1.01},
        {-0.004, 2, 0.0},
        {7.5, 0, 8.0},
        {-7.5, 0, -8.0},
        {7.49, 0, 7.0},
        {2.5, 7, 3.0},          // outside 1..6: whole number
        {2.4, -1, 2.0},
        {1.23456, 4, 1.2346},
        {0.1234565, 6, 0.123457},
        {1234567.891, 1, 1234567.9},
    };
    for (const Caso& c : casos) {
        const double r = Arredonda(c.valor, c.decimais);
        EXPECT_DOUBLE_EQ(r, c.esperado) << c.valor << " " << c.decimais;
        EXPECT_FALSE(std::signbit(r) && r == 0) << "-0 for " << c.valor;
    }
}

TEST_F(RotinasTest, ArredondaConcordaComODinheiroEmQuatroDecimais)
{
    // Every four-decimal value from -3 to 3: half away from zero at the third decimal.
    for (int d4 = -30000; d4 <= 30000; ++d4) {
        const double v = d4 / 10000.0;
        const int a = d4 < 0 ? -d4 : d4;
        const int centavos = (a + 50) / 100 * (d4 < 0 ? -1 : 1);
        ASSERT_DOUBLE_EQ(Arredonda(v, 2), centavos / 100.0) << v;
    }
}

TEST_F(RotinasTest, ArredondaAbntMeioParaPar)
{
    sessao.ModoArredondamento = QStringLiteral("ABNT 5891");
    EXPECT_DOUBLE_EQ(Arredonda(2.345, 2), 2.34);
    EXPECT_DOUBLE_EQ(Arredonda(2.355, 2), 2.36);
    EXPECT_DOUBLE_EQ(Arredonda(2.3451, 2), 2.35);
    EXPECT_DOUBLE_EQ(Arredonda(-2.345, 2), -2.34);
}

// Worked by hand: the kept digit, the whole tail after the ten-thousandths step, and the mode.
TEST_F(RotinasTest, ArredondaExatoNosDoisModos)
{
    struct Caso {
        double valor;
        int decimais;
        double padrao;
        double abnt;
    } casos[] = {
        {5461759354.1050, 2, 5461759354.11, 5461759354.10},   // a tie a double product loses
        {5461759354.1150, 2, 5461759354.12, 5461759354.12},   // odd kept digit: up in both
        {5461759354.1051, 2, 5461759354.11, 5461759354.11},
        {-5461759354.1050, 2, -5461759354.11, -5461759354.10},
        {543210987.1235, 3, 543210987.124, 543210987.124},
        {543210987.1225, 3, 543210987.123, 543210987.122},
        {44956.5050, 0, 44957, 44957},                       // 5 then non-zero: up
        {44956.5, 0, 44957, 44956},                          // 5 then only zeros: even
        {44957.5, 0, 44958, 44958},
        {-44956.5050, 0, -44957, -44957},
        {0.125, 2, 0.13, 0.12},
        {-0.005, 2, -0.01, 0.0},
        {1.0049999999, 2, 1.01, 1.00},                       // the ten-thousandths step makes it a tie
        {1.0049989, 2, 1.00, 1.00},
        {123456789.123456, 6, 123456789.123456, 123456789.123456},
    };
    for (const bool abnt : {false, true}) {
        sessao.ModoArredondamento = abnt ? QStringLiteral("ABNT 5891") : QString();
        for (const Caso& c : casos) {
            const double r = Arredonda(c.valor, c.decimais);
            EXPECT_EQ(r, abnt ? c.abnt : c.padrao) << c.valor << " " << c.decimais << (abnt ? " ABNT" : "");
            EXPECT_FALSE(std::signbit(r) && r == 0) << "-0 for " << c.valor;
        }
    }
}

TEST_F(RotinasTest, ArredondaNoPontoFixoENoProdutoExato)
{
    struct Caso {
        int64_t decimos4;
        int decimais;
        int64_t padrao;
        int64_t abnt;
    } casos[] = {
        {INT64_MAX, 2, 9223372036854775800, 9223372036854775800},  // 922 337 203 685 477,5807
        {9223372036854775750, 2, 9223372036854775800, 9223372036854775800},
        {9223372036854775650, 2, 9223372036854775700, 9223372036854775600},
        {-9223372036854775650, 2, -9223372036854775700, -9223372036854775600},
        {54617593541050, 2, 54617593541100, 54617593541000},
        {449565050, 0, 449570000, 449570000},
        {449565000, 0, 449570000, 449560000},
        {-15, 2, 0, 0},
        {INT64_MAX, 0, 9223372036854770000, 9223372036854770000},  // would leave the range: cut
        {12345, 4, 12345, 12345},
    };
    struct Escalado {
        int64_t unidades;
        int escala, decimais;
        int64_t padrao, abnt;
    } escalados[] = {
        {100500000, 8, 2, 101, 100},
        {-100500000, 8, 2, -101, -100},
        {100500100, 8, 2, 101, 101},   // 1,005001: past the tie in both
        {100499995, 8, 2, 101, 100},   // 1,00499995: a tie once at six decimals
        {100499949, 8, 2, 100, 100},
        {123, 0, 0, 123, 123},
    };
    for (const bool abnt : {false, true}) {
        sessao.ModoArredondamento = abnt ? QStringLiteral("ABNT 5891") : QString();
        for (const Caso& c : casos)
            EXPECT_EQ(Arredonda(Dinheiro::deDecimos4(c.decimos4), c.decimais).decimos4(), abnt ? c.abnt : c.padrao)
                << c.decimos4 << " " << c.decimais << (abnt ? " ABNT" : "");
        for (const Escalado& c : escalados)
            EXPECT_EQ(ArredondaEscalado(c.unidades, c.escala, c.decimais), abnt ? c.abnt : c.padrao)
                << c.unidades << (abnt ? " ABNT" : "");
    }
}

TEST_F(RotinasTest, DinheiroEArredondaConcordamNosDoisModos)
{
    // Two cents' worth of ten-thousandths around a large amount and around zero.
    for (const bool abnt : {false, true}) {
        sessao.ModoArredondamento = abnt ? QStringLiteral("ABNT 5891") : QString();
        for (const int64_t base : {int64_t(54617593540000), int64_t(-100)}) {
            for (int64_t k = 0; k <= 200; ++k) {
                const Dinheiro d = Dinheiro::deDecimos4(base + k);
                ASSERT_EQ(d.arredondado(), Arredonda(d, 2)) << base + k;
                ASSERT_EQ(Arredonda(d.paraDouble(), 2), d.arredondado().paraDouble()) << base + k << (abnt ? " ABNT" : "");
                int64_t centavos = 0;
                ASSERT_TRUE(ArredondaInteiro(d.paraDouble(), 2, &centavos));
                ASSERT_EQ(centavos, d.centavos());
            }
        }
    }
}

TEST_F(RotinasTest, ArredondaInteiroRecusaOQueNaoCabe)
{
    int64_t u = 0;
    EXPECT_FALSE(ArredondaInteiro(std::nan(""), 2, &u));
    EXPECT_FALSE(ArredondaInteiro(HUGE_VAL, 2, &u));
    EXPECT_FALSE(ArredondaInteiro(1e17, 2, &u));
    EXPECT_TRUE(ArredondaInteiro(9e16, 2, &u));
    EXPECT_EQ(u, 9000000000000000000);
    EXPECT_TRUE(std::isnan(Arredonda(std::nan(""), 2)));
}

TEST_F(RotinasTest, ValidaData)
{
    EXPECT_TRUE(ValidaData(QStringLiteral("29/02/2012")));
    EXPECT_TRUE(ValidaData(QStringLiteral("01/12/2010")));
    EXPECT_TRUE(dialogos.registro.isEmpty());
    const char* invalidas[] = {"31/02/2010", "29/02/2011", "", "12/13/2010", "ab/cd/efgh", "2010-02-01"};
    for (const char* t : invalidas) {
        dialogos.registro.clear();
        EXPECT_FALSE(ValidaData(QString::fromLatin1(t))) << t;
        EXPECT_EQ(dialogos.registro, QStringList{QStringLiteral("erro: Data Invalida:") + QString::fromLatin1(t)});
    }
}

TEST_F(RotinasTest, DatasENomesDeMes)
{
    const QDate d(2010, 3, 7);
    EXPECT_EQ(DiaData(d), 7);
    EXPECT_EQ(MesData(d), 3);
    EXPECT_EQ(AnoData(d), 2010);
    EXPECT_EQ(NomeMes(3, 3), QStringLiteral("MAR"));
    EXPECT_EQ(NomeMes(5, 9), QStringLiteral("MAIO     "));
    EXPECT_EQ(NomeMes(2, 20), QStringLiteral("FEVEREIRO"));
    EXPECT_EQ(NomeMes(13, 3), QString());
    EXPECT_EQ(NomeMes(0, 3), QString());
}

TEST_F(RotinasTest, AjudantesDeTexto)
{
    EXPECT_EQ(RetiraCaracter(QStringLiteral("1.234.567"), QLatin1Char('.')), QStringLiteral("1234567"));
    EXPECT_EQ(SoNumeros(QStringLiteral("11.222.333/0001-81")), QStringLiteral("11222333000181"));
    EXPECT_EQ(SoDigitos(QStringLiteral("a1b2")), QStringLiteral("12"));
    EXPECT_EQ(Direita(QStringLiteral("abcdef"), 2), QStringLiteral("ef"));
    EXPECT_EQ(Direita(QStringLiteral("abc"), 5), QStringLiteral("abc"));
    EXPECT_EQ(Direita(QString(), 2), QString());
    EXPECT_EQ(PosicaoTexto(QStringLiteral("abc"), QStringLiteral("c")), 3);
    EXPECT_EQ(PosicaoTexto(QStringLiteral("abc"), QStringLiteral("abc")), 1);
    EXPECT_EQ(PosicaoTexto(QStringLiteral("abc"), QStringLiteral("abcd")), 0);
    EXPECT_EQ(PosicaoTexto(QStringLiteral("abcbc"), QStringLiteral("bc")), 2);
    EXPECT_EQ(TrocaBarraPorPonto(QStringLiteral("14/12/2026")), QStringLiteral("14.12.2026"));
}

TEST_F(RotinasTest, ContaOcorrenciasGuardaAPrimeira)
{
    EXPECT_EQ(ContaOcorrencias(QStringLiteral(","), QStringLiteral(",1,2")), 2);
    EXPECT_EQ(sessao.PrimeiraOcorrencia, 1);
    EXPECT_EQ(ContaOcorrencias(QStringLiteral(","), QStringLiteral("12")), 0);
    EXPECT_EQ(sessao.PrimeiraOcorrencia, 0);
    EXPECT_EQ(ContaOcorrencias(QStringLiteral(";"), QStringLiteral("ab;c;")), 2);
    EXPECT_EQ(sessao.PrimeiraOcorrencia, 3);
}

TEST_F(RotinasTest, NumeroInicial)
{
    struct Caso {
        const char* texto;
        int numero;
    } casos[] = {
        {", 12ab", 12}, {",  12ab", 0}, {"12ab", 12}, {" 7", 7}, {",7", 7}, {"", 0}, {"x1", 0},
        {"99999999999999999999", 0},  // too large for an integer
    };
    for (const Caso& c : casos)
        EXPECT_EQ(NumeroInicial(QString::fromLatin1(c.texto)), c.numero) << c.texto;
}

TEST_F(RotinasTest, SeparaTexto)
{
    EXPECT_EQ(SeparaTexto(QStringLiteral("a;b;"), QStringLiteral(";"), false), (QStringList{"a", "b"}));
    EXPECT_EQ(SeparaTexto(QStringLiteral("a;b;"), QStringLiteral(";"), true), (QStringList{"a", "b", ""}));
    EXPECT_EQ(SeparaTexto(QStringLiteral("a;;b"), QStringLiteral(";"), false), (QStringList{"a", "", "b"}));
    EXPECT_EQ(SeparaTexto(QString(), QStringLiteral(";"), false), QStringList());
    EXPECT_EQ(SeparaTexto(QStringLiteral("a, b"), QStringLiteral(", "), false), (QStringList{"a", "b"}));
    EXPECT_EQ(SeparaTexto(QStringLiteral("ab"), QString(), false), QStringList{"ab"});
}

}  // namespace
