// The commission windows driven as a user would: the screen mode into the viewer, the print
// window of the second salesperson, and their pictures.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "core/Impressao.h"
#include "core/RegistroJanelas.h"
#include "reports/ui/TFoComissao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// One salesperson, ANA at 2 %, one customer, and a duplicata of 1000,00 issued in February 2026
// whose first and second salesperson are both ANA.
class JanelasComissao : public ::testing::Test {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        base = &inst.empresaPadrao();
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.CodigoFilial = 1;
        // Print state is reset both before and after each test so that nothing carries over.
        ReiniciaImpressao();
        GravaLinha(*base, "TIPOD_CC.DB", {{"TDoc_Cod", 1}, {"TDOC_NOME", "DUPLICATA"}});
        GravaLinha(*base, "TIPOD_CC.DB", {{"TDoc_Cod", 3}, {"TDOC_NOME", "CHEQUE"}});
        GravaLinha(*base, "VENDEDOR.DB", {{"Filial", 1}, {"Cod_Vende", 1}, {"NOME_VENDE", "ANA"}, {"COMISSAO", 2.0}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "CLIENTE UM"}});
        GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", "A1"},
                                          {"DATA_ENT", QDate(2026, 2, 1)}, {"DATA_EMI", QDate(2026, 2, 1)},
                                          {"DATA_VEN", QDate(2026, 3, 3)}, {"VALOR", 1000.0}, {"TDoc_Cod", 1},
                                          {"Cod_Vend1", 1}, {"Cod_Vend2", 1}});
    }
    void TearDown() override { ReiniciaImpressao(); }
    template <class T>
    static T* filho(QWidget& w, const char* nome) { return w.findChild<T*>(QString::fromLatin1(nome)); }
    InstalacaoTeste inst;
    BaseDados* base = nullptr;
};

TEST_F(JanelasComissao, ModoTelaVaiParaOVisualizadorETerminaComFim)
{
    auto* w = new TFoComissao;
    w->show();
    // The window is tagged 1 before it is driven.
    w->setProperty("Tag", 1);
    GuardaCaptura(w, QStringLiteral("TFoComissao"));
    filho<QLineEdit>(*w, "meDataIni")->setText(QStringLiteral("01/02/2026"));
    filho<QLineEdit>(*w, "meDataFim")->setText(QStringLiteral("28/02/2026"));
    filho<QComboBox>(*w, "CbxComissaoPor")->setCurrentText(QStringLiteral("EMISSAO"));
    filho<QLineEdit>(*w, "meSoResumo")->setText(QStringLiteral("N"));
    // The confirmation question is answered yes in advance.
    inst.dialogos.responde(true);
    BotaoComTexto(*w, QStringLiteral("OK"))->click();
    // Empty document bounds took the first and last types.
    auto* viewer = qobject_cast<TFoViewComiss*>(Janelas().instancia(QStringLiteral("TFoViewComiss")));
    ASSERT_NE(viewer, nullptr);
    const QStringList linhas = viewer->texto()->toPlainText().split(QLatin1Char('\n'));
    // One page is 66 lines, plus the closing "FIM" line.
    ASSERT_EQ(linhas.size(), 66 + 1);
    EXPECT_TRUE(linhas[2].trimmed().endsWith(QStringLiteral("PAG..:0000000001")));
    // The detail line starts with the customer code zero-padded to six digits.
    EXPECT_TRUE(linhas[10].startsWith(QStringLiteral("000010 CLIENTE UM")));
    EXPECT_EQ(linhas.last().toStdString(), std::string("FIM"));
    viewer->resize(1000, 500);
    GuardaCaptura(viewer, QStringLiteral("TFoViewComiss"));
    viewer->close();
}

TEST_F(JanelasComissao, SegundoVendedorPedeDocumentosNumericos)
{
    TfoRelComissao2 w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Comissao Vendedor 2"));
    GuardaCaptura(&w, QStringLiteral("TfoRelComissao2"));
    EXPECT_EQ(filho<QLineEdit>(w, "meSoResumo")->text(), QStringLiteral("N"));
    // The "commission by" box offers five choices.
    EXPECT_EQ(filho<QComboBox>(w, "ComboBox2")->count(), 5);
    filho<QLineEdit>(w, "meDataIni")->setText(QStringLiteral("01/02/2026"));
    filho<QLineEdit>(w, "meDataFim")->setText(QStringLiteral("28/02/2026"));
    filho<QComboBox>(w, "ComboBox2")->setCurrentText(QStringLiteral("EMISSAO"));
    BotaoComTexto(w, QStringLiteral("OK"))->click();
    // The empty document lookup stops the run before the question.
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 1);
    // After the error the window stays open for correction.
    EXPECT_TRUE(w.isVisible());
}

}  // namespace
