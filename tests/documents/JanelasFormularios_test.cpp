// The printed-form windows as a user meets them: opened from their menu items, the receipt of
// edition 164's settlement and the cheque of "Imprimir o cheque" opened filled, and a print
// from each.

#include "AplicacaoTeste.h"
#include "DocumentosTeste.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Menus.h"
#include "core/RegistroJanelas.h"
#include "documents/ui/TfoEmiteCheque.h"
#include "documents/ui/TfoEmiteNotaDebito.h"
#include "documents/ui/TfoEmiteNotaPromissoria.h"
#include "documents/ui/TfoEmiteRecibo.h"
#include "titles/Cheques.h"
#include "titles/SpcRecibos.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {
// Fixture for the form tests: the branch "LOJA CENTRO" in PORTO ALEGRE and customer 77 in system
// "0" are written, and every menu item is allowed.
class JanelasFormularios : public DocumentoTeste {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        DocumentoTeste::SetUp();
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.EdicaoFilial = 10;
        DefinePortaoMenus([](int) { return true; });
        GravaLinha(*base, "Filial.DB", {{"Filial", 1}, {"NOME", "LOJA CENTRO"}, {"FIL_CIDADE", "PORTO ALEGRE"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 77}, {"Sistema", "0"}, {"NOME", "MARIA DEVEDORA"}});
    }
    void TearDown() override
    {
        DefinePortaoMenus({});
        FechaJanelasPrograma();
        DocumentoTeste::TearDown();
    }
    // Today's date in the dd/MM/yyyy form the windows show in their date fields.
    static QString hoje() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }
};

// All four form windows must be registered by name. Each is then opened from its menu item and
// checked for its defaults.
TEST_P(JanelasFormularios, MenusAbremNotaDeDebitoEPromissoria)
{
    for (const char* n : {"TfoEmiteRecibo", "TfoEmiteCheque", "TfoEmiteNotaDebito", "TfoEmiteNotaPromissoria"})
        EXPECT_TRUE(RegistroJanelas::programa().registrada(QString::fromLatin1(n))) << n;

    auto* nd = qobject_cast<TfoEmiteNotaDebito*>(
        AbrePeloMenu("Relatórios > Movimento > Emissão da Nota de Débito", "TfoEmiteNotaDebito"));
    ASSERT_TRUE(nd);
    EXPECT_EQ(nd->windowTitle(), QStringLiteral("Emissao Nota de Debito"));
    EXPECT_EQ(nd->meCodigoFinal->text(), QStringLiteral("999999"));
    EXPECT_EQ(nd->meData_Emi->text(), hoje());
    EXPECT_EQ(nd->edQtd_Copias->text(), QStringLiteral("1"));
    // Checking the interest box disables the rate field; it is unchecked again before the rate is
    // typed.
    nd->CheckJuros->setChecked(true);
    EXPECT_FALSE(nd->dbTx_Juros->isEnabled());
    nd->CheckJuros->setChecked(false);
    nd->dbTx_Juros->setText(QStringLiteral("3"));
    nd->edNum_Nota->setText(QStringLiteral("100"));
    // The rate "3" is read as whole units, so the parameters carry 300 cents.
    EXPECT_EQ(nd->parametros().taxaJuros, Dinheiro::deCentavos(300));
    GuardaCaptura(nd, QStringLiteral("TfoEmiteNotaDebito"));
    // Enter moves on.
    nd->meCodigoInicial->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(nd->meCodigoInicial, &enter);
    EXPECT_EQ(QApplication::focusWidget(), nd->meCodigoFinal);
    // The yes answer is queued before OK; with no title in the range nothing prints and the window
    // closes.
    inst.dialogos.responde(true);
    nd->btnOK->click();  // no title: nothing printed, the window closes
    EXPECT_FALSE(nd->isVisible());

    auto* np = qobject_cast<TfoEmiteNotaPromissoria*>(
        AbrePeloMenu("Relatórios > Movimento > Emissão de Nota Promissória", "TfoEmiteNotaPromissoria"));
    ASSERT_TRUE(np);
    EXPECT_EQ(np->windowTitle(), QStringLiteral("Emissão de Nota Promissória"));
    np->Edit1->setText(QStringLiteral("1/1"));
    np->DBEdit1->setText(QStringLiteral("10,00"));
    np->MaskEdit1->setText(QStringLiteral("05/03/2005"));
    np->MaskEdit2->setText(QStringLiteral("01/03/2005"));
    np->Edit2->setText(QStringLiteral("CANOAS"));
    np->Button1->click();
    EXPECT_EQ(np->Extenso->text(), QStringLiteral("DEZ REAIS"));
    EXPECT_TRUE(np->isVisible());  // stays open for the next note
    EXPECT_TRUE(linhas().value(11).startsWith(QStringLiteral("           DEZ REAIS***")));
    GuardaCaptura(np, QStringLiteral("TfoEmiteNotaPromissoria"));

    auto* r = qobject_cast<TfoEmiteRecibo*>(AbrePeloMenu("Relatórios > Recibo", "TfoEmiteRecibo"));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->isModal());
    EXPECT_EQ(r->edData->text(), hoje());
    EXPECT_EQ(r->DBEdit1->text(), QStringLiteral("0,00"));
}

// Under edition 164 a settlement of 123,45 on duplicate R-1 opens the receipt window modally,
// already filled from the customer and settlement rows.
TEST_P(JanelasFormularios, ReciboDaBaixaDaEdicao164AbrePreenchidoEImprime)
{
    inst.sessao.EdicaoFilial = 164;
    const QDate entrada(2026, 3, 1);
    GravaLinha(*base, "Duplicat.DB",
               {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 77}, {"DUPLICATA", "R-1"}, {"DATA_ENT", entrada}, {"VALOR", 300.0}});
    GravaLinha(*base, "BAIXADPL.DB",
               {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 77}, {"DUPLICATA", "R-1"}, {"DATA_ENT", entrada}, {"Num_Seq", 1},
                {"VALOR", 123.45}, {"DATA_PAG", entrada}});
    bool vista = false;
    // The checks run inside the modal handler because ImprimeReciboBaixa only returns after the
    // window closes; vista proves the handler ran.
    auto guarda = AoAbrirModal("TfoEmiteRecibo", [&](QWidget* j) {
        auto* w = qobject_cast<TfoEmiteRecibo*>(j);
        ASSERT_TRUE(w);
        vista = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Norvel : Emissão de Recibo Genérico:"));
        EXPECT_EQ(w->eCodClifor->text(), QStringLiteral("77"));
        EXPECT_EQ(w->DBEdit2->text(), QStringLiteral("MARIA DEVEDORA"));
        EXPECT_EQ(w->DBEdit1->text(), QStringLiteral("123,45"));
        EXPECT_EQ(w->Edit7->text(), QStringLiteral("R-1"));
        // The window offers 2 in Edit3, and the test sets it to 1 before printing.
        EXPECT_EQ(w->Edit3->text(), QStringLiteral("2"));
        EXPECT_EQ(w->edData->text(), hoje());
        GuardaCaptura(w, QStringLiteral("TfoEmiteRecibo"));
        w->Edit3->setText(QStringLiteral("1"));
        inst.dialogos.responde(true);
        w->BotaoImprimir->click();  // prints and closes
    });
    // The key must match the rows above: branch 1, system "0", customer 77, duplicate R-1 and its
    // entry date.
    EXPECT_TRUE(ImprimeReciboBaixa(*base, {1, QStringLiteral("0"), 77, QStringLiteral("R-1"), entrada}, 1));
    EXPECT_TRUE(vista);
    const QStringList l = linhas();
    EXPECT_EQ(l.value(9).left(27), QStringLiteral("RECEBEMOS DE MARIA DEVEDORA"));
    EXPECT_EQ(l.value(18), QStringLiteral("REF. PAGTO: R-1"));
    // One printed receipt leaves one system log line, and the receipt window is gone afterwards.
    EXPECT_EQ(LinhasLogSistema(*base).size(), 1);
    EXPECT_FALSE(Janelas().instancia(QStringLiteral("TfoEmiteRecibo")));
}

TEST_P(JanelasFormularios, ImprimirOChequeMostraAJanelaPreenchidaSemBloquear)
{
    // 123456 cents appear in the window as "1.234,56"; the window is shown without blocking, and
    // no model is chosen until a bank is picked.
    ASSERT_TRUE(ImprimeCheque(Dinheiro::deCentavos(123456), QStringLiteral("FORNECEDOR X"), QDate(2026, 5, 4)));
    auto* w = qobject_cast<TfoEmiteCheque*>(Janelas().instancia(QStringLiteral("TfoEmiteCheque")));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Emissão de cheque"));
    EXPECT_EQ(w->DBEdit1->text(), QStringLiteral("1.234,56"));
    EXPECT_EQ(w->Edit1->text(), QStringLiteral("FORNECEDOR X"));
    EXPECT_EQ(w->MaskEdit1->text(), QStringLiteral("04/05/2026"));
    EXPECT_EQ(w->modeloEscolhido(), -1);
    GuardaCaptura(w, QStringLiteral("TfoEmiteCheque"));
    // The first click without a bank only shows the message. After bank 0 is chosen, the output
    // starts with the prefix bytes, 84 spaces and the amount between five hash marks on each side.
    w->Button1->click();
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), QStringList{QStringLiteral("Você deve escolher o banco!")});
    w->bancos[0]->setChecked(true);
    w->Button1->click();
    EXPECT_TRUE(bytes().startsWith(QByteArray("\x1b" "0\x0f") + QByteArray(84, ' ') + "#####1.234,56#####\r\n"));
    EXPECT_TRUE(w->Edit1->text().isEmpty());  // ready for the next cheque
    w->Button2->click();
    EXPECT_FALSE(w->isVisible());
}

// Only SQLite is instantiated.
INSTANTIATE_TEST_SUITE_P(Bases, JanelasFormularios, ::testing::Values(TipoBase::SQLite), NomeBase);
}  // namespace
