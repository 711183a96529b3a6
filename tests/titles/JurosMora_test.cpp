// Late-payment interest: the rule, the split of what the customer pays into principal and
// interest, the waiver and full settlement under code 144, and the dialog's close.
#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "core/DadosSessao.h"
#include "core/Tabela.h"
#include "titles/JurosMora.h"
#include "titles/ui/TfoBaixaJuros.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

Dinheiro R(double v) { return Dinheiro::deDouble(v); }

struct CasoJuros {
    double valor;
    int dias;
    double taxa;
    int64_t taxaDia4;
    int64_t fator4;
    double total;
    double juros;
};

class CalculoJuros : public ::testing::TestWithParam<CasoJuros> {};

TEST_P(CalculoJuros, TaxaDiariaFatorETotal)
{
    const CasoJuros c = GetParam();
    const JurosMora j = CalculaJurosMora(R(c.valor), c.dias, c.taxa);
    EXPECT_EQ(j.taxaDia4, c.taxaDia4);
    EXPECT_EQ(j.fator4, c.fator4);
    EXPECT_EQ(j.valorComJuros, R(c.total));
    EXPECT_EQ(j.juros, R(c.juros));
}

INSTANTIATE_TEST_SUITE_P(Casos, CalculoJuros,
                         ::testing::Values(CasoJuros{1000.00, 15, 3.00, 10, 10150, 1015.00, 15.00},
                                           // 2.5 % gives 0.000833..., kept as 0.0008
                                           CasoJuros{1000.00, 30, 2.50, 8, 10240, 1024.00, 24.00},
                                           // cents rounded half up: 333.33 x 1.0150 = 338.32995
                                           CasoJuros{333.33, 15, 3.00, 10, 10150, 338.33, 5.00},
                                           CasoJuros{500.00, 0, 3.00, 10, 10000, 500.00, 0.00},
                                           // amount x factor past 64 bits: exact
                                           CasoJuros{99999999999.99, 1, 3.00, 10, 10010, 100099999999.99, 100000000.00}),
                         [](const ::testing::TestParamInfo<CasoJuros>& i) { return "caso" + std::to_string(i.index); });

// The amount with interest follows the money rounding mode: 1,00 x 1,0050 is an exact tie.
TEST(CalculoJurosModo, EmpateSegueOModoDeArredondamento)
{
    DadosSessao sessao;
    DadosSessao::defineAtual(&sessao);
    EXPECT_EQ(CalculaJurosMora(R(1.00), 5, 3.00).valorComJuros, R(1.01));
    EXPECT_EQ(CalculaJurosMora(R(1.10), 5, 3.00).valorComJuros, R(1.11));  // 1,1055: past the tie
    sessao.ModoArredondamento = QStringLiteral("ABNT 5891");
    EXPECT_EQ(CalculaJurosMora(R(1.00), 5, 3.00).valorComJuros, R(1.00));
    EXPECT_EQ(CalculaJurosMora(R(3.00), 5, 3.00).valorComJuros, R(3.02));  // 3,0150: 1 is odd
    DadosSessao::defineAtual(nullptr);
}

// The dialog's rules with a scripted access-code prompt.
class DialogoJuros : public ::testing::Test {
protected:
    void SetUp() override { base = &inst.empresaPadrao(); }
    void exigeCodigo144()
    {
        GravaLinha(*base, QStringLiteral("Acesso.db"),
                   {{"FILIAL", 1}, {"CODIGO", 144}, {"CONTEUDO", "JUROS"}, {"DESCRICAO", "Baixa sem juros"},
                    {"Inf_Usuario", "N"}});
    }
    BaixaJuros::Abertura abertura(int edicao = 142, int dias = 15, double taxa = 3.0)
    {
        BaixaJuros::Abertura a;
        a.valorPrestacao = R(1000.00);
        a.diasTitulo = dias;
        a.taxaMensal = taxa;
        a.edicao = edicao;
        a.codClifor = 77;
        a.duplicata = QStringLiteral("A-100");
        a.hoje = QDate(2024, 3, 7);
        return a;
    }
    // Types "Valor a pagar" as the window does: enter, type, leave.
    static void paga(BaixaJuros& j, double valor)
    {
        j.entraValorAPagar();
        j.defineValorAPagar(R(valor));
        j.saiValorAPagar();
    }

    InstalacaoTeste inst;
    BaseDados* base = nullptr;
};

TEST_F(DialogoJuros, PagamentoIntegralParcialEAcimaDoTotal)
{
    BaixaJuros j;
    j.abre(abertura());
    EXPECT_EQ(j.valorTotal(), R(1015.00));
    EXPECT_EQ(j.valorJuros(), R(15.00));
    EXPECT_EQ(j.valorAPagar(), R(1015.00));

    // 500.00 x 0.0150 / 1.0150 = 7.389... -> 7.39; the title keeps 507.39 open.
    paga(j, 500.00);
    EXPECT_FALSE(j.baixaTotalVisivel());
    ASSERT_TRUE(j.confirma());
    EXPECT_EQ(j.resultado()->juros, R(7.39));
    EXPECT_EQ(j.resultado()->principal, R(492.61));

    // Above the total: the change covers the difference.
    j.abre(abertura());
    paga(j, 1020.00);
    EXPECT_TRUE(j.saiValorRecebido(R(1050.00)));
    EXPECT_EQ(j.troco(), R(30.00));
    ASSERT_TRUE(j.confirma());
    EXPECT_EQ(j.resultado()->principal, R(1000.00));
    EXPECT_EQ(j.resultado()->juros, R(15.00));
}

TEST_F(DialogoJuros, BaixaTotalPedeCodigo144)
{
    exigeCodigo144();
    BaixaJuros j;
    j.abre(abertura());
    paga(j, 1010.00);
    ASSERT_TRUE(j.baixaTotalVisivel());  // between the amount and the total

    // Refused: the box stays unchecked and the payment is split as a partial one.
    inst.dialogos.responde(QStringLiteral("ERRADA"));
    EXPECT_FALSE(j.marcaBaixaTotal(true));
    ASSERT_TRUE(j.confirma());
    EXPECT_EQ(j.resultado()->juros, R(14.93));
    EXPECT_EQ(j.resultado()->principal, R(995.07));

    // Granted: the whole amount is settled and the rest is interest.
    j.abre(abertura());
    paga(j, 1010.00);
    inst.dialogos.responde(QStringLiteral("JUROS"));
    EXPECT_TRUE(j.marcaBaixaTotal(true));
    EXPECT_EQ(Sessao().TabelaAcesso, QString());  // the gate clears the context after use
    ASSERT_TRUE(j.confirma());
    EXPECT_EQ(j.resultado()->principal, R(1000.00));
    EXPECT_EQ(j.resultado()->juros, R(10.00));

    // Entering "Valor a pagar" again hides and clears the box.
    j.entraValorAPagar();
    EXPECT_FALSE(j.baixaTotalVisivel());
    EXPECT_FALSE(j.baixaTotalMarcada());
}

TEST_F(DialogoJuros, SemJurosComCodigo144ENuncaNaEdicao51)
{
    exigeCodigo144();
    BaixaJuros j;
    j.abre(abertura());
    paga(j, 600.00);
    inst.dialogos.responde(QStringLiteral("ERRADA"));
    EXPECT_FALSE(j.semJuros());
    EXPECT_FALSE(j.resultado().has_value());
    inst.dialogos.responde(QStringLiteral("JUROS"));
    ASSERT_TRUE(j.semJuros());
    EXPECT_EQ(j.resultado()->principal, R(600.00));
    EXPECT_EQ(j.resultado()->juros, R(0));

    j.abre(abertura(51));
    EXPECT_FALSE(j.semJurosVisivel());
    EXPECT_FALSE(j.semJuros());
}

TEST_F(DialogoJuros, MensagensDoOkETaxaZero)
{
    BaixaJuros j;
    j.abre(abertura(142, 15, 0.0));
    EXPECT_FALSE(j.confirma());
    j.abre(abertura());
    paga(j, 0.0);
    EXPECT_FALSE(j.confirma());
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
              QStringList({QStringLiteral("A Taxa Mensal deve ser informada!"),
                           QStringLiteral("O Valor Recebido deve ser informado!")}));
    // With the rate 0 only "Sem Juros" (no code configured here) settles.
    j.abre(abertura(142, 15, 0.0));
    ASSERT_TRUE(j.semJuros());
    EXPECT_EQ(j.resultado()->principal, R(1000.00));
}

TEST_F(DialogoJuros, ParaPagamentoSomaDiasNasEdicoes112E177)
{
    BaixaJuros j;
    j.abre(abertura(112));
    ASSERT_TRUE(j.paraPagamentoHabilitado());
    j.saiParaPagamento(QDate(2024, 3, 17));  // 10 days after today
    EXPECT_EQ(j.diasAtraso(), 25);
    EXPECT_EQ(j.valorTotal(), R(1025.00));
    j.saiParaPagamento(QDate(2024, 3, 1));   // before today: nothing changes
    EXPECT_EQ(j.diasAtraso(), 25);
    EXPECT_EQ(j.valorTotal(), R(1025.00));
    // The partial split uses the factor of the last computation.
    paga(j, 512.50);
    ASSERT_TRUE(j.confirma());
    EXPECT_EQ(j.resultado()->juros, R(12.50));

    j.abre(abertura(142));
    EXPECT_FALSE(j.paraPagamentoHabilitado());
    j.saiParaPagamento(QDate(2024, 3, 17));
    EXPECT_EQ(j.valorTotal(), R(1015.00));
}

// Past the money range, or of an amount out of it, the total and the interest are the mark, and
// "OK" refuses them: no interest row can come of it.
TEST_F(DialogoJuros, JurosForaDoLimiteRecusadoNoOk)
{
    const Dinheiro grande = Dinheiro::deTexto(QStringLiteral("900.000.000.000.000,00"));
    EXPECT_TRUE(CalculaJurosMora(grande, 1000, 3.0).valorComJuros.foraDoLimite());
    EXPECT_TRUE(CalculaJurosMora(grande, 1000, 3.0).juros.foraDoLimite());
    EXPECT_TRUE(CalculaJurosMora(grande + grande, 6, 3.0).juros.foraDoLimite());

    BaixaJuros j;
    BaixaJuros::Abertura a = abertura(142, 1000);
    a.valorPrestacao = grande;
    j.abre(a);
    EXPECT_TRUE(j.valorTotal().foraDoLimite());
    EXPECT_FALSE(j.confirma());
    paga(j, 1000.00);  // a payment below a total out of range
    EXPECT_FALSE(j.confirma());
    EXPECT_FALSE(j.resultado().has_value());
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")), QStringList({MensagemValorForaDoLimite, MensagemValorForaDoLimite}));
}

TEST_F(DialogoJuros, CadaAberturaComecaSemResultado)
{
    BaixaJuros j;
    j.abre(abertura());
    paga(j, 500.00);
    ASSERT_TRUE(j.confirma());
    j.abre(abertura());
    EXPECT_FALSE(j.resultado().has_value());
    EXPECT_EQ(j.valorAPagar(), R(1015.00));
}

TEST(DiasSemJuro, SoAlemDaCarenciaETodosOsDiasContam)
{
    EXPECT_FALSE(AbreJurosNaBaixa(142, QStringLiteral("0"), true, 5, 5));
    EXPECT_TRUE(AbreJurosNaBaixa(142, QStringLiteral("0"), true, 6, 5));
    EXPECT_FALSE(AbreJurosNaBaixa(142, QStringLiteral("1"), true, 30, 5));  // payables
    EXPECT_FALSE(AbreJurosNaBaixa(142, QStringLiteral("0"), false, 30, 5)); // a change
    EXPECT_FALSE(AbreJurosNaBaixa(1, QStringLiteral("0"), true, 30, 5));    // other editions
    // Beyond the grace days every day is charged: 6 days, not 1.
    EXPECT_EQ(CalculaJurosMora(R(1000.00), 6, 3.0).juros, R(6.00));
}

// The window: closing it without "OK" or "Sem Juros" gives no result; "OK" gives the split.
TEST_F(DialogoJuros, JanelaFechadaSemOkNaoDaResultado)
{
    GaranteAplicacao();
    TfoBaixaJuros dlg;
    QTimer::singleShot(0, &dlg, [&] { dlg.reject(); });
    EXPECT_FALSE(dlg.executa(abertura()).has_value());

    QTimer::singleShot(0, &dlg, [&] {
        dlg.edtValorAPagar->setText(QStringLiteral("500,00"));
        dlg.btnOk->click();
    });
    const auto r = dlg.executa(abertura());
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->juros, R(7.39));
    EXPECT_EQ(r->principal, R(492.61));

    // Opened again and closed: the previous settlement's figures are gone.
    QTimer::singleShot(0, &dlg, [&] { dlg.reject(); });
    EXPECT_FALSE(dlg.executa(abertura()).has_value());
    EXPECT_EQ(dlg.edtValorAPagar->text(), QStringLiteral("1.015,00"));
}

}  // namespace
