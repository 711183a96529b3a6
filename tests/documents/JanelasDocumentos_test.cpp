// The document windows as a user meets them: the duplicata emission from its menu item and the
// authentication dialog of a settlement.

#include "AplicacaoTeste.h"
#include "DocumentosTeste.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Menus.h"
#include "core/RegistroJanelas.h"
#include "documents/ui/TfoEmiteDuplicata.h"
#include "documents/ui/TfoImprAutenticacao.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {
class JanelasDocumentos : public DocumentoTeste {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        DocumentoTeste::SetUp();
        inst.sessao.EdicaoFilial = 10;
        inst.sessao.CodModeloDuplicata = 83;  // closes the window after a run
        DefinePortaoMenus([](int) { return true; });
    }
    void TearDown() override
    {
        DefinePortaoMenus({});
        FechaJanelasPrograma();
        DocumentoTeste::TearDown();
    }
};

TEST_P(JanelasDocumentos, EmissaoAbrePeloMenuComPadroesEFechaNoCodigo83)
{
    auto* w = qobject_cast<TfoEmiteDuplicata*>(AbrePeloMenu("Relatórios > Movimento > Emissão de Duplicatas", "TfoEmiteDuplicata"));
    ASSERT_TRUE(w);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Norvel - Emissão de Duplicatas:"));
    EXPECT_EQ(w->meEmissaoIni->text(), hoje);
    EXPECT_EQ(w->meDataJur->text(), hoje);
    EXPECT_EQ(w->meCodigoFinal->text(), QStringLiteral("999999"));
    EXPECT_EQ(w->meDupliFinal->text(), QStringLiteral("zzzzzzzzzz"));
    EXPECT_FALSE(w->gbRascunho->isEnabled());
    w->ChkImprRascunho->setChecked(true);
    EXPECT_TRUE(w->gbRascunho->isEnabled());
    // The addendum registry fills the addendum through the window registry.
    w->setProperty("NumeroAditivo", QStringLiteral("AD77"));
    EXPECT_EQ(w->meAditivo->text(), QStringLiteral("AD77"));
    GuardaCaptura(w, QStringLiteral("TfoEmiteDuplicata"));
    // Enter moves to the next field.
    w->meEmissaoIni->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w->meEmissaoIni, &enter);
    EXPECT_EQ(QApplication::focusWidget(), w->meEmissaoFim);

    w->ChkImprRascunho->setChecked(false);
    w->meCodigoInicial->clear();
    w->BotaoGerar->click();  // no title in the range: nothing printed, and code 83 closes the window
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).isEmpty()) << inst.dialogos.registro.join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(w->meCodigoInicial->text(), QStringLiteral("0"));
}

TEST_P(JanelasDocumentos, AutenticacaoComCupomTravado)
{
    GravaLinha(*base, "CRECFG.DB", {{"Filial", 1}, {"Nro_Autent", 7}});
    parametro(1, "MarcaAutenticacao", QStringLiteral("Marvesca"));
    DadosAutenticacao d;
    d.ModoInicial = ModoAutenticacao::SegundaVia;
    d.ModoFixo = true;
    d.Nome = QStringLiteral("MARIA");
    {
        // Only the data is handed over here; the dialog is shown below without blocking.
        RegistroJanelas vazio;
        RegistroJanelas::defineAtual(&vazio);
        MostraDialogoAutenticacao(*base, d, false);
        RegistroJanelas::defineAtual(nullptr);
    }
    auto* w = new TfoImprAutenticacao;
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Autenticação"));
    EXPECT_TRUE(w->rbSegundaVia->isChecked());
    EXPECT_FALSE(w->rgImpr->isEnabled());
    GuardaCaptura(w, QStringLiteral("TfoImprAutenticacao"));
    w->Button1Click();
    EXPECT_TRUE(linhas().contains(QStringLiteral("CARNE DE PAGAMENTO")));
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Nro_Autent FROM CRECFG")).toInt(), 7);
    w->close();
}

INSTANTIATE_TEST_SUITE_P(Bases, JanelasDocumentos, ::testing::Values(TipoBase::SQLite), NomeBase);
}  // namespace
