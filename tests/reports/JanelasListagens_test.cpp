// The windows of the open-title query and the payment simulation, driven as a user would.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "core/RegistroJanelas.h"
#include "reports/ui/TFoRelDupliPorBanco.h"
#include "reports/ui/TFoRelDuplicataPorVencimento.h"
#include "reports/ui/TFoRelDuplicataporCliente.h"
#include "reports/ui/TfoRelCredito.h"
#include "reports/ui/TfoConsDupliCliente.h"
#include "reports/ui/TfoSimulacaoPagamentos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Three percent a month with no interest-free days. ANA has a 2000,00 limit and two open titles
// dated from today: 500,00 overdue 20 days and 100,00 due in 10.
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
        // A single store, with code "01", in the store table.
        inst.sessao.TabelaLojas[0] = {QStringLiteral("01"), QStringLiteral("NORVEL\\EMPRESA1"), QStringLiteral("EMPRESA TESTE")};
    }
    // Entry and issue fall 30 days before the due date, and the value equals the open balance.
    static void titulo(BaseDados& b, const char* dup, QDate venc, double saldo)
    {
        GravaLinha(b, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", dup},
                                      {"DATA_ENT", venc.addDays(-30)}, {"DATA_EMI", venc.addDays(-30)}, {"VALOR", saldo},
                                      {"Saldo", saldo}, {"DATA_VEN", venc}, {"TDoc_Cod", 1}});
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
    BotaoComTexto(w, QStringLiteral("Pesquisar"))->click();
    ASSERT_EQ(w.documentos()->model()->rowCount(), 2);
    BotaoComTexto(w, QStringLiteral("Calcular"))->click();
    EXPECT_EQ(w.totalSaldo()->text(), QStringLiteral("0,00"));  // nothing selected
    BotaoComTexto(w, QStringLiteral("Selecionar Todos"))->click();
    BotaoComTexto(w, QStringLiteral("Calcular"))->click();
    // 500,00 + 100,00 = 600,00. Only the overdue title earns interest: 3 % / 30 = 0,1 % a day,
    // times 20 days on 500,00 is 10,00.
    EXPECT_EQ(w.totalSaldo()->text(), QStringLiteral("600,00"));
    EXPECT_EQ(w.totalComJuros()->text(), QStringLiteral("610,00"));
    EXPECT_EQ(w.totalJuros()->text(), QStringLiteral("10,00"));
    // A second Calcular repeats the totals instead of adding to them.
    BotaoComTexto(w, QStringLiteral("Calcular"))->click();
    EXPECT_EQ(w.totalComJuros()->text(), QStringLiteral("610,00"));
    GuardaCaptura(&w, QStringLiteral("TfoSimulacaoPagamentos"));
}

TEST_F(Janelas, ConsultaDoClienteComTotaisELimite)
{
    TfoConsDupliCliente w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Consulta Documentos em Aberto por Cliente"));
    ASSERT_EQ(w.cliente()->count(), 1);
    BotaoComTexto(w, QStringLiteral("OK"))->click();
    ASSERT_EQ(w.grade()->model()->rowCount(), 2);
    // Column 0 shows the store code, and column 5 shows the 20 days of the overdue title.
    EXPECT_EQ(w.grade()->model()->index(0, 0).data().toString(), QStringLiteral("01"));
    EXPECT_EQ(w.grade()->model()->index(0, 5).data().toString(), QStringLiteral("20"));
    // 3 % a month is 0,001 a day: 20 days on 500,00 is 10,00; the other is not yet due.
    EXPECT_EQ(w.total()->text(), QStringLiteral("600,00"));
    EXPECT_EQ(w.totalComJuros()->text(), QStringLiteral("610,00"));
    // The limit is shown with a thousands dot and a decimal comma.
    EXPECT_EQ(w.limite()->text(), QStringLiteral("2.000,00"));
    GuardaCaptura(&w, QStringLiteral("TfoConsDupliCliente"));
}

TEST_F(Janelas, VencimentoComSeusControles)
{
    TFoRelDuplicataPorVencimento w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Duplicatas por Vencimento"));
    ParametrosVencimento p;
    // The first error names the empty due date.
    EXPECT_FALSE(w.parametros(&p));  // the due and issue dates must be typed
    // An empty box is named, not shown as its mask.
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")), QStringList{QStringLiteral("Vencimento Inicial em branco.")});
    w.findChild<QLineEdit*>(QStringLiteral("meVctInicial"))->setText(QStringLiteral("31/02/2026"));
    EXPECT_FALSE(w.parametros(&p));
    // 31/02 is rejected as an impossible date, and this second error quotes the typed text.
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).value(1), QStringLiteral("Data Invalida:31/02/2026"));
    GuardaCaptura(&w, QStringLiteral("TFoRelDuplicataPorVencimento"));
}

TEST_F(Janelas, ClientePorDuploCliqueNaSelecaoEOsControlesQueSeHabilitam)
{
    TFoRelDuplicataporCliente w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Duplicatas por Cliente"));
    // The selection dialog will return code 10.
    inst.dialogos.escolheCodigos({QStringLiteral("10")});
    // A double-click on the start code opens the selection dialog.
    QMouseEvent clique(QEvent::MouseButtonDblClick, QPointF(5, 5), w.codigoInicial()->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.codigoInicial(), &clique);
    EXPECT_EQ(w.codigoInicial()->text(), QStringLiteral("10"));
    EXPECT_EQ(w.codigoFinal()->text(), QStringLiteral("10"));  // it was still 999999
    ASSERT_EQ(inst.dialogos.textos(QStringLiteral("selecaoMultipla")).size(), 1);

    // The payment period only for the paid kinds; "somente totais" clears and locks the settlement boxes.
    auto* tipo = w.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    auto* pag = w.findChild<QLineEdit*>(QStringLiteral("mePagInicial"));
    auto* baixas = w.findChild<QCheckBox*>(QStringLiteral("ImprBaixas"));
    auto* obs = w.findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    EXPECT_FALSE(pag->isEnabled());
    // Index 2 is a paid kind, which enables the payment period and later yields
    // TipoListagem::Pagas.
    tipo->setCurrentIndex(2);
    EXPECT_TRUE(pag->isEnabled());
    // The notes box depends on printing settlements.
    EXPECT_FALSE(obs->isEnabled());
    baixas->setChecked(true);
    EXPECT_TRUE(obs->isEnabled());
    // "Somente totais" unchecks and locks the settlements box.
    w.findChild<QCheckBox*>(QStringLiteral("CheckBox3"))->setChecked(true);
    EXPECT_FALSE(baixas->isChecked());
    EXPECT_FALSE(baixas->isEnabled());
    ParametrosCliente p;
    ASSERT_TRUE(w.parametros(&p));
    EXPECT_EQ(p.codigoInicial, 10);
    EXPECT_EQ(p.tipo, TipoListagem::Pagas);
    EXPECT_TRUE(p.somenteTotais);
    GuardaCaptura(&w, QStringLiteral("TFoRelDuplicataporCliente"));
}

TEST_F(Janelas, ListagensDeTitulosAbremPeloRegistro)
{
    for (const char* nome : {"TFoRelDuplicataporCliente", "TFoRelDupliPorCliente2", "TFoRelDuplicataporEmissao", "TfoRelAcumuladoPorEmissao",
                             "TfoRelAcumuladoPorCliente", "TFoRelDupliPorBanco", "TfoRelDupliPorVendedor", "TfoRelDupliporCentrodeCusto",
                             "TfoRelCredito"}) {
        SCOPED_TRACE(nome);
        ASSERT_TRUE(RegistroJanelas::programa().registrada(QString::fromLatin1(nome)));
        QObject* o = RegistroJanelas::programa().obtem(QString::fromLatin1(nome));
        // qobject_cast yields null for a non-widget, which the next assert catches. The unique_ptr
        // deletes each window.
        std::unique_ptr<QWidget> w(qobject_cast<QWidget*>(o));
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->windowTitle().isEmpty());
        // Every window must have at least one push button.
        EXPECT_NE(w->findChild<QPushButton*>(), nullptr);
    }
}

TEST_F(Janelas, BancoECreditoComSeusControles)
{
    TFoRelDupliPorBanco b;
    b.show();
    ParametrosBanco pb;
    ASSERT_TRUE(b.parametros(&pb));
    EXPECT_FALSE(pb.alfabetica);  // no order chosen walks by code
    // With no kind chosen, the kind is 0.
    EXPECT_EQ(pb.tipo, 0);
    GuardaCaptura(&b, QStringLiteral("TFoRelDupliPorBanco"));

    // The concept is written before the credit window is built, so its list loads it.
    GravaLinha(*base, "Conceito.DB", {{"Cod_Conc", 7}, {"DESC_CONC", "BOM"}, {"MSG_TELA", "BOM PAGADOR"}});
    TfoRelCredito c;
    c.show();
    ASSERT_EQ(c.conceitos()->count(), 1);
    // The code is zero-padded to three digits, followed by the screen message (not the
    // description) and trailing padding spaces.
    EXPECT_EQ(c.conceitos()->item(0)->text(), QStringLiteral("007 - BOM PAGADOR         "));
    c.conceitos()->item(0)->setCheckState(Qt::Checked);
    ParametrosCredito pc;
    // Even with a concept checked, the parameters fail while the validity period is empty.
    EXPECT_FALSE(c.parametros(&pc));  // the validity period starts empty
    GuardaCaptura(&c, QStringLiteral("TfoRelCredito"));
}

}  // namespace
