// The windows of the open-title query and the payment simulation, driven as a user would.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "reports/ui/TFoRelDuplicataPorVencimento.h"
#include "reports/ui/TfoConsDupliCliente.h"
#include "reports/ui/TfoSimulacaoPagamentos.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class Janelas : public ::testing::Test {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        base = &inst.empresaPadrao();
        inst.sessao.SistemaAtual = QStringLiteral("0");
        GravaLinha(*base, "CRECFG.DB", {{"Filial", 1}, {"Taxa_Mes", 3.0}, {"DiasSemJuro", 0}});
        GravaLinha(*base, "TIPOD_CC.DB", {{"TDoc_Cod", 1}, {"TDOC_NOME", "DUPLICATA"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "ANA"}, {"Sistema", "0"},
                                        {"CIDADE", "PELOTAS"}, {"LIMITCRED", 2000.0}});
        const QDate hoje = QDate::currentDate();
        titulo(*base, "X1", hoje.addDays(-20), 500);
        titulo(*base, "X2", hoje.addDays(10), 100);
        inst.sessao.QuantidadeEmpresas = 1;
        inst.sessao.TabelaLojas[0] = {QStringLiteral("01"), QStringLiteral("NORVEL\\EMPRESA1"), QStringLiteral("EMPRESA TESTE")};
    }
    static void titulo(BaseDados& b, const char* dup, QDate venc, double saldo)
    {
        GravaLinha(b, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", dup},
                                      {"DATA_ENT", venc.addDays(-30)}, {"DATA_EMI", venc.addDays(-30)}, {"VALOR", saldo},
                                      {"Saldo", saldo}, {"DATA_VEN", venc}, {"TDoc_Cod", 1}});
    }
    static QPushButton* botao(QWidget& w, const QString& texto)
    {
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->text() == texto)
                return b;
        return nullptr;
    }
    InstalacaoTeste inst;
    BaseDados* base = nullptr;
};

TEST_F(Janelas, SimulacaoCalculaDuasVezesOsMesmosTotais)
{
    TfoSimulacaoPagamentos w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Simulação de Pagamentos"));
    w.taxa()->setText(QStringLiteral("3,00"));
    botao(w, QStringLiteral("Pesquisar"))->click();
    ASSERT_EQ(w.documentos()->model()->rowCount(), 2);
    botao(w, QStringLiteral("Calcular"))->click();
    EXPECT_EQ(w.totalSaldo()->text(), QStringLiteral("0,00"));  // nothing selected
    botao(w, QStringLiteral("Selecionar Todos"))->click();
    botao(w, QStringLiteral("Calcular"))->click();
    EXPECT_EQ(w.totalSaldo()->text(), QStringLiteral("600,00"));
    EXPECT_EQ(w.totalComJuros()->text(), QStringLiteral("610,00"));
    EXPECT_EQ(w.totalJuros()->text(), QStringLiteral("10,00"));
    botao(w, QStringLiteral("Calcular"))->click();
    EXPECT_EQ(w.totalComJuros()->text(), QStringLiteral("610,00"));
    GuardaCaptura(&w, QStringLiteral("TfoSimulacaoPagamentos"));
}

TEST_F(Janelas, ConsultaDoClienteComTotaisELimite)
{
    TfoConsDupliCliente w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Consulta Documentos em Aberto por Cliente"));
    ASSERT_EQ(w.cliente()->count(), 1);
    botao(w, QStringLiteral("OK"))->click();
    ASSERT_EQ(w.grade()->model()->rowCount(), 2);
    EXPECT_EQ(w.grade()->model()->index(0, 0).data().toString(), QStringLiteral("01"));
    EXPECT_EQ(w.grade()->model()->index(0, 5).data().toString(), QStringLiteral("20"));
    // 3 % a month is 0,001 a day: 20 days on 500,00 is 10,00; the other is not yet due.
    EXPECT_EQ(w.total()->text(), QStringLiteral("600,00"));
    EXPECT_EQ(w.totalComJuros()->text(), QStringLiteral("610,00"));
    EXPECT_EQ(w.limite()->text(), QStringLiteral("2.000,00"));
    GuardaCaptura(&w, QStringLiteral("TfoConsDupliCliente"));
}

TEST_F(Janelas, VencimentoComSeusControles)
{
    TFoRelDuplicataPorVencimento w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Duplicatas por Vencimento"));
    ParametrosVencimento p;
    EXPECT_FALSE(w.parametros(&p));  // the due and issue dates must be typed
    GuardaCaptura(&w, QStringLiteral("TFoRelDuplicataPorVencimento"));
}

}  // namespace
