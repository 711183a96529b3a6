// The cash register's dialogs driven as a user would, pictured offscreen with XEVA_CAPTURA.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "InstalacaoTeste.h"
#include "cash/CaixaLoja.h"
#include "cash/ui/TfoAberturaCaixa.h"
#include "cash/ui/TfoFechamentoCaixa.h"
#include "cash/ui/TfoRelFechaPeriodo.h"
#include "cash/ui/TfoTransferenciaCaixa.h"
#include "core/EntradaFilial.h"
#include "core/RegistroJanelas.h"
#include "core/Tabela.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

Dinheiro R(double v) { return Dinheiro::deDouble(v); }

class JanelasCaixa : public ::testing::Test {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        base = &inst.empresaPadrao();
        inst.sessao.CodigoFilial = 1;
        GravaLinha(*base, QStringLiteral("Usuarios.db"), {{"Codigo", "ANA"}, {"Nome", "ANA"}, {"Senha", "s"}});
        GravaLinha(*base, QStringLiteral("Filial.DB"), {{"Filial", 1}, {"NOME", "LOJA"}, {"UltimaNota", 9}});
        ValoresRelFechaPeriodo = {};
        ValoresRelFechaPeriodoQuesna = {};
    }
    void TearDown() override
    {
        ValoresRelFechaPeriodo = {};
        ValoresRelFechaPeriodoQuesna = {};
        ValorUltimoFechamento = Dinheiro();
    }
    InstalacaoTeste inst;
    BaseDados* base = nullptr;
    const QDate hoje = QDate::currentDate();
};

TEST_F(JanelasCaixa, AberturaPelaEntradaDaFilialMostraODiaEOValorEGrava)
{
    // The branch entry reaches the dialog through the window registry with the day set.
    RegistroJanelas registro;
    registro.registra(QStringLiteral("TfoAberturaCaixa"), [] { return new TfoAberturaCaixa; });
    QDate diaMostrado;
    registro.defineExibidor([&](QObject* j, Exibicao modo) {
        EXPECT_EQ(modo, Exibicao::Modal);
        diaMostrado = j->property("dia").toDate();
        delete j;
    });
    RegistroJanelas::defineAtual(&registro);
    MostraAberturaCaixa(QDate(2026, 12, 14));
    RegistroJanelas::defineAtual(nullptr);
    EXPECT_EQ(diaMostrado, QDate(2026, 12, 14));

    ValorUltimoFechamento = R(1234.56);
    auto* w = new TfoAberturaCaixa;
    w->defineDia(hoje);
    w->show();
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Label1"))->text(), hoje.toString(QStringLiteral("dd/MM/yyyy")));
    QLineEdit* valor = w->findChild<QLineEdit*>(QStringLiteral("DBEdit1"));
    EXPECT_EQ(valor->text(), QStringLiteral("1.234,56"));
    EXPECT_TRUE(valor->isReadOnly());
    w->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("ANA"));
    w->findChild<QLineEdit*>(QStringLiteral("Edit3"))->setText(QStringLiteral("S"));
    GuardaCaptura(w, QStringLiteral("TfoAberturaCaixa"));
    inst.dialogos.responde(true);
    BotaoComTexto(*w, "Abrir")->click();
    Tabela t(*base, QStringLiteral("FechCaix.db"));
    ASSERT_TRUE(t.abre());
    ASSERT_TRUE(t.procuraChave({hoje}));
    EXPECT_EQ(t.dinheiro(QStringLiteral("Vlr_Abertura")), R(1234.56));
}

TEST_F(JanelasCaixa, FechamentoComESemDinheiro)
{
    GravaLinha(*base, QStringLiteral("FechCaix.db"), {{"Data", hoje}, {"Vlr_Abertura", 100.0}});
    for (int edicao : {0, 51}) {
        SCOPED_TRACE(edicao);
        inst.sessao.EdicaoFilial = edicao;
        const bool quesna = edicao == 51;
        ValoresFechamentoCaixa& valores = quesna ? ValoresRelFechaPeriodoQuesna : ValoresRelFechaPeriodo;
        valores.TotalEntradasCaixa = R(500);
        TfoFechamentoCaixa* w = quesna ? new TfoFechamentoCaixaQuesna : new TfoFechamentoCaixa;
        w->defineDia(hoje);
        ASSERT_TRUE(w->pronto());
        w->show();
        EXPECT_EQ(w->campo(QStringLiteral("DBEdit8"))->isVisible(), quesna);
        EXPECT_EQ(w->campo(QStringLiteral("Edit1"))->text(), QStringLiteral("600,00"));
        w->campo(QStringLiteral("DBEdit5"))->setText(QStringLiteral("20"));
        w->DBEdit5Exit();
        w->campo(QStringLiteral("DBEdit6"))->setText(QStringLiteral("5"));
        w->DBEdit5Exit();
        w->campo(QStringLiteral("DBEdit2"))->setText(QStringLiteral("300"));
        w->DBEdit2Exit();
        w->campo(QStringLiteral("DBEdit8"))->setText(QStringLiteral("42,50"));
        w->campo(QStringLiteral("Edit4"))->setText(QStringLiteral("Suprimento"));
        EXPECT_EQ(w->campo(QStringLiteral("Edit1"))->text(), QStringLiteral("615,00"));
        EXPECT_EQ(w->campo(QStringLiteral("DBEdit3"))->text(), QStringLiteral("315,00"));
        GuardaCaptura(w, quesna ? QStringLiteral("TfoFechamentoCaixaQuesna") : QStringLiteral("TfoFechamentoCaixa"));
        BotaoComTexto(*w, "Cancelar")->click();
        EXPECT_EQ(valores.ValorDinheiroCaixa, R(42.5));
    }
    // Cancelled both times: the row is as it was, and the lock is free again.
    ValoresRelFechaPeriodo.TotalEntradasCaixa = R(1);
    FechamentoCaixa f(*base, ValoresRelFechaPeriodo);
    ASSERT_TRUE(f.abre(hoje));
    EXPECT_EQ(f.entradasDiversas(), Dinheiro());
}

TEST_F(JanelasCaixa, TransferenciaPeloMenu)
{
    GravaLinha(*base, QStringLiteral("Usuarios.db"), {{"Codigo", "BIA"}, {"Nome", "BIA"}, {"Senha", "t"}});
    auto* w = qobject_cast<TfoTransferenciaCaixa*>(
        AbrePeloMenu("Utilitários > Transferência de Caixa", "TfoTransferenciaCaixa"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Transferência de Caixa"));
    w->campo(QStringLiteral("DBEdit3"))->setText(QStringLiteral("250,00"));
    w->campo(QStringLiteral("Edit1"))->setText(QStringLiteral("ANA"));
    w->campo(QStringLiteral("Edit2"))->setText(QStringLiteral("s"));
    w->campo(QStringLiteral("Edit3"))->setText(QStringLiteral("BIA"));
    w->campo(QStringLiteral("Edit4"))->setText(QStringLiteral("t"));
    GuardaCaptura(w, QStringLiteral("TfoTransferenciaCaixa"));
    inst.dialogos.responde(true);
    BotaoComTexto(*w, "OK")->click();
    EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("confirma: Confirma a Transferência?")});
    Tabela t(*base, QStringLiteral("FechCaii.DB"));
    ASSERT_TRUE(t.abre());
    ASSERT_TRUE(t.procuraChave({hoje, 1}));
    EXPECT_EQ(t.inteiro(QStringLiteral("Cupom")), 9);
    FechaJanelasPrograma();
}

TEST_F(JanelasCaixa, RelatorioDeFechamentoPeloMenu)
{
    for (int edicao : {0, 112}) {
        SCOPED_TRACE(edicao);
        inst.sessao.EdicaoFilial = edicao;
        auto* w = qobject_cast<TfoRelFechaPeriodo*>(
            AbrePeloMenu("Relatórios > Movimento > Fechamento de Período", "TfoRelFechaPeriodo"));
        ASSERT_NE(w, nullptr);
        const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        EXPECT_EQ(w->campo(QStringLiteral("meDataIni"))->text(), hoje);
        EXPECT_EQ(w->campo(QStringLiteral("meDataFim"))->text(), hoje);
        EXPECT_EQ(w->campo(QStringLiteral("meVendIni"))->text(), QStringLiteral("000001"));
        EXPECT_EQ(w->campo(QStringLiteral("meVendFim"))->text(), QStringLiteral("999999"));
        EXPECT_TRUE(w->opcao(QStringLiteral("cbImpr"))->isChecked());
        // Editions 112, 177 and 201 print only on the text printer.
        EXPECT_EQ(w->opcao(QStringLiteral("cbImpr"))->isEnabled(), edicao == 0);
        if (edicao == 0)
            GuardaCaptura(w, QStringLiteral("TfoRelFechaPeriodo"));
        FechaJanelasPrograma();
    }
}

}  // namespace
