// The reduced customer registry window opened by the menu in its edition, offscreen: an
// inclusion saved through the data tab, the active-only list, the adopted code ranges.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "core/Consulta.h"
#include "core/Menus.h"
#include "core/RegistroJanelas.h"
#include "core/Tabela.h"
#include "core/ui/Controles.h"
#include "registries/TDMClifor.h"
#include "registries/ui/TFoCadastroCliForSimples.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class JanelaCadastroSimples : public ::testing::Test {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        base = &inst.empresaPadrao();
        DefinePortaoMenus([](int) { return true; });
    }
    void TearDown() override
    {
        DefinePortaoMenus({});
        if (QObject* o = Janelas().instancia(QStringLiteral("TFoCadastroCliForSimples")))
            qobject_cast<QWidget*>(o)->close();
        QApplication::processEvents();
    }
    QWidget* abreClientes()
    {
        EstadoMenu m(QStringLiteral("TMenuContasReceber"));
        m.aoExibir();
        const int i = m.indice(QStringLiteral("Cadastros > Clientes"));
        EXPECT_GE(i, 0);
        m.aciona(i);
        QApplication::processEvents();
        return qobject_cast<QWidget*>(Janelas().instancia(QStringLiteral("TFoCadastroCliForSimples")));
    }

    InstalacaoTeste inst;
    BaseDados* base = nullptr;
};

TEST_F(JanelaCadastroSimples, SoAEdicao177AbreEIncluiPelaAbaEndereco)
{
    inst.sessao.EdicaoFilial = 1;
    EXPECT_EQ(abreClientes(), nullptr) << "another edition opens the full registry";
    if (QObject* o = Janelas().instancia(QStringLiteral("TFoCadastroCliFor")))
        qobject_cast<QWidget*>(o)->close();
    QApplication::processEvents();

    inst.sessao.EdicaoFilial = 177;
    inst.sessao.SistemaAtual = QStringLiteral("0");
    // A first row of branch 0 is taken as branch 1 when the window shows.
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("LIMITCOD.DB"),
                                       {{"Filial", 0}, {"Cod_IniCli", 1}, {"Cod_FimCli", 499}, {"UltCod_Cli", 0}}));
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("Clifor.DB"),
                                       {{"Filial", 1}, {"Cod_Clifor", 3}, {"NOME", "ZULMIRA"}, {"Ativo", false}, {"Tipo", 1}}));
    auto* w = qobject_cast<TFoCadastroCliForSimples*>(abreClientes());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de clientes"));
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Filial FROM LIMITCOD")).toInt(), 1);
    EXPECT_EQ(w->Grade->model()->rowCount(), 1);
    EXPECT_FALSE(w->PageControl->isTabVisible(1));

    inst.dialogos.responde(QStringLiteral("12"));
    w->botao(QStringLiteral("Incluir"))->click();
    ASSERT_TRUE(w->PageControl->isTabVisible(1)) << inst.dialogos.registro.join('|').toStdString();
    EXPECT_FALSE(w->PageControl->isTabVisible(0));
    w->edit(QStringLiteral("NOME"))->setText(QStringLiteral("ANTONIO SILVA"));
    w->edit(QStringLiteral("ENDERECO"))->setText(QStringLiteral("RUA DAS FLORES"));
    w->edit(QStringLiteral("NUMERO"))->setText(QStringLiteral("45"));
    w->edit(QStringLiteral("TELEX"))->setText(QStringLiteral("555-1234"));
    w->edit(QStringLiteral("COMPLEMENTO"))->setText(QStringLiteral("FUNDOS"));
    w->edit(QStringLiteral("NOMEMAE"))->setText(QStringLiteral("MARIA"));
    GuardaCaptura(w, QStringLiteral("TFoCadastroCliForSimples"));
    w->botao(QStringLiteral("Gravar"))->click();
    EXPECT_TRUE(w->PageControl->isTabVisible(0)) << inst.dialogos.registro.join('|').toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de clientes")) << "the caption it had before the save";
    const auto campo = [&](const char* sql) { return Consulta::escalar(*base, QString::fromLatin1(sql)).toString(); };
    EXPECT_EQ(campo("SELECT NOME FROM CLIFOR WHERE Cod_Clifor = 12"), QStringLiteral("ANTONIO SILVA"));
    EXPECT_EQ(campo("SELECT TELEX FROM CLIFOR WHERE Cod_Clifor = 12"), QStringLiteral("555-1234"));
    EXPECT_EQ(campo("SELECT COMPLEMENTO FROM CLIFOR WHERE Cod_Clifor = 12"), QStringLiteral("FUNDOS"));
    EXPECT_EQ(campo("SELECT NOMEMAE FROM CLIFOR2 WHERE Cod_Clifor = 12"), QStringLiteral("MARIA"));
    EXPECT_EQ(campo("SELECT Sistema FROM CLIFOR WHERE Cod_Clifor = 12"), QStringLiteral("0"));
    EXPECT_EQ(w->Grade->model()->rowCount(), 2);

    w->CkAtivos->setChecked(true);
    EXPECT_EQ(w->Grade->model()->rowCount(), 1) << "the inactive customer is hidden";
    w->CkAtivos->setChecked(false);
    EXPECT_EQ(w->Grade->model()->rowCount(), 2);
    // "Cidade" searches among the customers without a salesperson.
    w->mudaOrdem(QStringLiteral("Codigo"));
    w->pesquisa(QStringLiteral("3"));
    EXPECT_EQ(w->dm().TClifor.inteiro(QStringLiteral("Cod_Clifor")), 3);
    GuardaCaptura(w, QStringLiteral("TFoCadastroCliForSimplesLista"));
}

}  // namespace
