// The charges of a bought title, worked by hand: term, ad valorem, deságio (simple, compound,
// extension), IOF, CPMF, MP135 and the net, per edition and rounding mode.
#include "core/DadosSessao.h"
#include "factoring/CalculoFactoring.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

Dinheiro R(const char* t) { return Dinheiro::deTexto(QString::fromLatin1(t)); }

struct Caso {
    const char* nome;
    int edicao = 0;
    const char* valor = "1000,00";
    QDate vencimento{2024, 3, 31};
    double adValorem = 0.5;
    double iof = 0, cpmf = 0, mp135 = 0;
    const char* taxaCobr = "0";
    bool simples = false;
    int prazoAdicional = 0;
    int diasProrr = 0;
    bool abnt = false;
    int p;
    const char* a;
    const char* d;
    const char* i = "0";
    const char* c = "0";
    const char* m = "0";
    const char* liquido = nullptr;
};

class CalculoFactoring : public ::testing::TestWithParam<Caso> {
protected:
    void SetUp() override { DadosSessao::defineAtual(&sessao); }
    void TearDown() override { DadosSessao::defineAtual(nullptr); }
    DadosSessao sessao;
};

TEST_P(CalculoFactoring, ValoresDoTitulo)
{
    const Caso& c = GetParam();
    sessao.ModoArredondamento = c.abnt ? QStringLiteral("ABNT 5891") : QString();
    TituloFactoring t;
    t.valor = R(c.valor);
    t.dataEnt = QDate(2024, 3, 1);
    t.dataVcOri = c.vencimento;
    t.diasProrr = c.diasProrr;
    t.prazoAdicional = c.prazoAdicional;
    TaxasAditivo x;
    x.taxaMes = Taxa4::de(3);
    x.taxaComis = Taxa4::de(c.adValorem);
    x.taxaIof = Taxa4::de(c.iof);
    x.taxaCpmf = Taxa4::de(c.cpmf);
    x.taxaMp135 = Taxa4::de(c.mp135);
    x.taxaProrr = Taxa4::de(2);
    const ValoresTitulo v = CalculaValoresTitulo(t, x, c.simples, c.edicao);
    EXPECT_EQ(v.prazo, c.p);
    EXPECT_EQ(v.adValorem, R(c.a));
    EXPECT_EQ(v.desagio, R(c.d));
    EXPECT_EQ(v.iof, R(c.i));
    EXPECT_EQ(v.cpmf, R(c.c));
    EXPECT_EQ(v.mp135, R(c.m));
    if (c.liquido)
        EXPECT_EQ(ValorLiquidoTitulo(t.valor, R(c.taxaCobr), v), R(c.liquido));
}

Caso Base(const char* nome, int p, const char* a, const char* d)
{
    Caso c;
    c.nome = nome;
    c.p = p;
    c.a = a;
    c.d = d;
    return c;
}

std::vector<Caso> Casos()
{
    std::vector<Caso> v;
    Caso c = Base("CompostoTrintaDias", 30, "5", "25");
    c.liquido = "970";
    v.push_back(c);
    c = Base("SimplesAbaixoDeTrinta", 29, "5", "24");
    c.vencimento = QDate(2024, 3, 30);
    v.push_back(c);
    c = Base("Edicao88SempreSimples", 45, "5", "40");
    c.vencimento = QDate(2024, 4, 15);
    c.edicao = 88;
    v.push_back(c);
    c = Base("CompostoQuarentaECinco", 45, "5", "40,34");
    c.vencimento = QDate(2024, 4, 15);
    v.push_back(c);
    for (auto [nome, dia, p, d] : {std::tuple{"Edicao78Domingo", 31, 32, "27,03"},
                                   std::tuple{"Edicao78Sexta", 29, 31, "26,02"},
                                   std::tuple{"Edicao78Quarta", 27, 27, "22"}}) {
        c = Base(nome, p, "5", d);
        c.edicao = 78;
        c.vencimento = QDate(2024, 3, dia);
        v.push_back(c);
    }
    c = Base("TaxasDoAditivo", 30, "5", "25");
    c.iof = 0.0041; c.cpmf = 0.38; c.mp135 = 4.65; c.taxaCobr = "2,50";
    c.i = "1,23"; c.c = "3,80"; c.m = "0,23"; c.liquido = "962,70";
    v.push_back(c);
    c.nome = "SimplesSemMp135";
    c.simples = true; c.m = "0"; c.liquido = "962,47";
    v.push_back(c);
    c = Base("AdValoremTruncado", 30, "3,33", "26,73");
    c.valor = "1002,00"; c.adValorem = 0.333; c.iof = 0.0041; c.cpmf = 0.38; c.mp135 = 4.65; c.taxaCobr = "2,50";
    c.i = "1,23"; c.c = "3,81"; c.m = "0,15"; c.liquido = "964,55";
    v.push_back(c);
    c.nome = "Edicao155PrazoAdicional";
    c.edicao = 155; c.prazoAdicional = 1; c.p = 31; c.a = "3,34"; c.d = "31,06";
    c.i = "1,27"; c.m = "0,16"; c.liquido = "960,18";
    v.push_back(c);
    c = Base("ProrrogacaoComposta", 30, "5", "55,15");
    c.diasProrr = 45;
    v.push_back(c);
    c.nome = "ProrrogacaoSimplesEdicao88";
    c.edicao = 88; c.d = "55";
    v.push_back(c);
    c = Base("ProrrogacaoCurta", 30, "5", "31,67");
    c.diasProrr = 10;
    v.push_back(c);
    c = Base("Mp135MeioSobe", 30, "10", "50");
    c.valor = "2000,00"; c.mp135 = 4.65; c.m = "0,47";
    v.push_back(c);
    c.nome = "Mp135MeioParAbnt";
    c.abnt = true; c.m = "0,46";
    v.push_back(c);
    // 274,12495 exactly: a double product lands below the tie and loses the cent.
    c = Base("EmpateExato", 29, "57,10", "274,13");
    c.valor = "11421,55"; c.vencimento = QDate(2024, 3, 30);
    v.push_back(c);
    return v;
}

INSTANTIATE_TEST_SUITE_P(Tabela, CalculoFactoring, ::testing::ValuesIn(Casos()),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace
