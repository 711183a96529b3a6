#include "AplicacaoTeste.h"
#include "InteracaoRoteiro.h"
#include "core/DadosSessao.h"
#include "core/ValorPorExtenso.h"
#include "core/ui/TValorPorExtenso.h"

#include <QApplication>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(ValorPorExtenso, TabelaDeValores)
{
    struct Caso {
        double valor;
        const char* palavras;
    } casos[] = {
        {0, "ZERO REAIS"},
        {0.01, "UM CENTAVO DE REAL"},
        {0.50, "CINQUENTA CENTAVOS DE REAL"},
        {1, "UM REAL"},
        {1.01, "UM REAL, UM CENTAVO"},
        {15.30, "QUINZE REAIS, TRINTA CENTAVOS"},
        {21, "VINTE E UM REAIS"},
        {100, "CEM REAIS"},
        {101, "CENTO E UM REAIS"},
        {999.99, "NOVECENTOS E NOVENTA E NOVE REAIS, NOVENTA E NOVE CENTAVOS"},
        {1000, "UM MIL REAIS"},
        {1500, "UM MIL E QUINHENTOS REAIS"},
        {1234.56, "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS, CINQUENTA E SEIS CENTAVOS"},
        {100100, "CEM MIL E CEM REAIS"},
        {1000000, "UM MILHÃO DE REAIS"},
        {1000000.50, "UM MILHÃO DE REAIS, CINQUENTA CENTAVOS"},
        {1001000, "UM MILHÃO, UM MIL REAIS"},
        {1234567.89, "UM MILHÃO, DUZENTOS E TRINTA E QUATRO MIL E QUINHENTOS E SESSENTA E SETE REAIS, OITENTA E NOVE CENTAVOS"},
        {1000000000, "UM BILHÃO DE REAIS"},
        // every whole million takes "DE"
        {2000000, "DOIS MILHÕES DE REAIS"},
        {20000000, "VINTE MILHÕES DE REAIS"},
        {2000000000, "DOIS BILHÕES DE REAIS"},
        {3000000.25, "TRÊS MILHÕES DE REAIS, VINTE E CINCO CENTAVOS"},
        {1001000000, "UM BILHÃO, UM MILHÃO DE REAIS"},
        {2000001, "DOIS MILHÕES E UM REAIS"},
        // one rounding to cents for every part
        {1.999, "DOIS REAIS"},
        {0.995, "UM REAL"},
        {0.004, "ZERO REAIS"},
        {14.0, "CATORZE REAIS"},
        {1000000000000.0, "UM MIL BILHÕES DE REAIS"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ValorPorExtenso(c.valor), QString::fromUtf8(c.palavras)) << c.valor;
}

TEST(ValorPorExtenso, MinusculasEOutraMoeda)
{
    EXPECT_EQ(ValorPorExtenso(1, QStringLiteral("REAL"), QStringLiteral("REAIS"), TTipoTexto::ttMinuscula), QStringLiteral("um real"));
    EXPECT_EQ(ValorPorExtenso(2000000, QStringLiteral("REAL"), QStringLiteral("REAIS"), TTipoTexto::ttMinuscula),
              QStringLiteral("dois milhões de reais"));
    EXPECT_EQ(ValorPorExtenso(3.5, QStringLiteral("dólar"), QStringLiteral("dólares")), QStringLiteral("TRÊS DÓLARES, CINQUENTA CENTAVOS"));
}

TEST(ValorPorExtenso, LimitesDoValor)
{
    // The largest amount held is spelt whole; beyond it, and NaN, nothing is spelt.
    EXPECT_EQ(ValorPorExtenso(Dinheiro::deDecimos4(INT64_MAX)),
              QString::fromUtf8("NOVECENTOS E VINTE E DOIS MIL E TREZENTOS E TRINTA E SETE BILHÕES, DUZENTOS E TRÊS "
                                "MILHÕES, SEISCENTOS E OITENTA E CINCO MIL E QUATROCENTOS E SETENTA E SETE REAIS, "
                                "CINQUENTA E OITO CENTAVOS"));
    struct Caso {
        double valor;
        QString motivo;
    } recusados[] = {
        {std::nan(""), MensagemValorForaDoLimite},
        {922337203685477.58, MensagemValorForaDoLimite},
        {1e300, MensagemValorForaDoLimite},
        {HUGE_VAL, MensagemValorForaDoLimite},
        {-0.01, MensagemValorNegativo},
    };
    for (const Caso& c : recusados) {
        EXPECT_EQ(ValorPorExtenso(c.valor), QString()) << c.valor;
        EXPECT_EQ(MotivoRecusaExtenso(c.valor), c.motivo) << c.valor;
    }
    EXPECT_EQ(MotivoRecusaExtenso(922337203685477.5), QString());
    // Cents from 10^15 reais on, and negative cents, are beyond the words' tables.
    for (const int64_t centavos : {int64_t(100000000000000000), INT64_MAX, int64_t(-1)})
        EXPECT_EQ(ValorPorExtensoCentavos(centavos, QStringLiteral("REAL"), QStringLiteral("REAIS"), TTipoTexto::ttMaiuscula),
                  QString())
            << centavos;
}

TEST(ValorPorExtenso, UmaSoRegraDeArredondamento)
{
    DadosSessao sessao;
    DadosSessao::defineAtual(&sessao);
    // Rounded once from the value given: 0,00495 is below half a cent.
    EXPECT_EQ(ValorPorExtenso(0.00495), QStringLiteral("ZERO REAIS"));
    EXPECT_EQ(ValorPorExtenso(5461759354.105),
              QString::fromUtf8("CINCO BILHÕES, QUATROCENTOS E SESSENTA E UM MILHÕES, SETECENTOS E CINQUENTA E NOVE MIL "
                                "E TREZENTOS E CINQUENTA E QUATRO REAIS, ONZE CENTAVOS"));
    EXPECT_EQ(ValorPorExtenso(0.125), QStringLiteral("TREZE CENTAVOS DE REAL"));
    sessao.ModoArredondamento = QStringLiteral("ABNT 5891");
    EXPECT_EQ(ValorPorExtenso(0.125), QStringLiteral("DOZE CENTAVOS DE REAL"));
    EXPECT_EQ(ValorPorExtenso(Dinheiro::deDecimos4(1250)), QStringLiteral("DOZE CENTAVOS DE REAL"));
    DadosSessao::defineAtual(nullptr);
}

TEST(TValorPorExtensoComponente, LabelAcompanhaOValor)
{
    GaranteAplicacao();
    InteracaoRoteiro dialogos;
    TValorPorExtenso vpe;
    EXPECT_EQ(vpe.Texto(), QStringLiteral("ZERO REAIS"));
    auto extenso = std::make_unique<QLabel>();
    vpe.setLabelAssociado(extenso.get());
    EXPECT_EQ(extenso->text(), QStringLiteral("ZERO REAIS"));
    vpe.setValor(15.30);
    EXPECT_EQ(extenso->text(), QStringLiteral("QUINZE REAIS, TRINTA CENTAVOS"));

    // The same amount again leaves a caption the caller changed.
    extenso->setText(extenso->text() + QStringLiteral("*****"));
    vpe.setValor(15.30);
    EXPECT_TRUE(extenso->text().endsWith(QStringLiteral("*****")));

    // Negative: message, nothing changes.
    EXPECT_FALSE(vpe.setValor(-1));
    EXPECT_EQ(dialogos.registro, QStringList{QStringLiteral("erro: O valor deve ser maior ou igual a 0,00")});
    EXPECT_DOUBLE_EQ(vpe.Valor(), 15.30);
    EXPECT_TRUE(extenso->text().endsWith(QStringLiteral("*****")));

    // Not a number, or beyond what the money type holds: the same, with its own message.
    dialogos.registro.clear();
    EXPECT_FALSE(vpe.setValor(std::nan("")));
    EXPECT_FALSE(vpe.setValor(1e300));
    EXPECT_EQ(dialogos.registro, QStringList(2, QStringLiteral("erro: ") + MensagemValorForaDoLimite));
    EXPECT_DOUBLE_EQ(vpe.Valor(), 15.30);
    EXPECT_TRUE(extenso->text().endsWith(QStringLiteral("*****")));

    // A change of case only is not stored.
    vpe.setMoedaNoPlural(QStringLiteral("reais"));
    EXPECT_EQ(vpe.MoedaNoPlural(), QStringLiteral("REAIS"));
    vpe.setTipoDoTexto(TTipoTexto::ttMinuscula);
    EXPECT_EQ(extenso->text(), QStringLiteral("quinze reais, trinta centavos"));

    // A destroyed label is forgotten; the words still follow the amount.
    extenso.reset();
    EXPECT_EQ(vpe.LabelAssociado(), nullptr);
    vpe.setValor(1);
    EXPECT_EQ(vpe.Texto(), QStringLiteral("um real"));
}

}  // namespace
