// The code dialog "Intervalo de Codigos" and the code choice at inclusion.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "core/RegistroJanelas.h"
#include "core/Tabela.h"
#include "registries/CodigosClifor.h"
#include "registries/ui/TLimiteCodigo.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Tests the code-interval dialog and the code chosen when a record is included. SetUp writes one
// LIMITCOD.DB row for branch 1: customers 1–499 with last code 120, suppliers 500–899 with last
// code 641. List entry 2 is the class whose proposal is 641 + 1 = 642. Each test reaches the
// dialog through the window registry, and TearDown deletes whatever instance the registry still
// holds so every test starts without one.
class LimiteCodigoJanela : public ::testing::Test {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        base = &inst.empresaPadrao();
        GravaLinha(*base, QStringLiteral("LIMITCOD.DB"),
                   {{"Filial", 1}, {"Cod_IniCli", 1}, {"Cod_FimCli", 499}, {"UltCod_Cli", 120}, {"Cod_IniFor", 500},
                    {"Cod_FimFor", 899}, {"UltCod_For", 641}});
    }
    // When no dialog was opened, instancia returns null, and deleting a null pointer does nothing.
    void TearDown() override { delete Janelas().instancia(QStringLiteral("TLimiteCodigo")); }

    InstalacaoTeste inst;
    BaseDados* base = nullptr;
};

TEST_F(LimiteCodigoJanela, MostraAsFaixasEClicarNumaClassePropoeOProximo)
{
    // The session points at branch 97, while the ranges expected below are branch 1's, loaded
    // explicitly and passed to preencheLimites.
    inst.sessao.EdicaoFilial = 97;
    auto* d = qobject_cast<TLimiteCodigo*>(Janelas().obtem(QStringLiteral("TLimiteCodigo")));
    ASSERT_NE(d, nullptr);
    LimitesCodigo l;
    ASSERT_TRUE(LeLimitesCodigo(*base, 1, &l));
    d->preencheLimites(l);
    // A leftover value is put in PRÓXIMO so the check after show proves that showing clears it.
    d->Edit1->setText("9999999");
    d->show();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Intervalo de Codigos"));
    EXPECT_TRUE(d->Edit1->text().isEmpty()) << "showing empties PRÓXIMO";
    EXPECT_TRUE(d->Edit1->isReadOnly());
    EXPECT_EQ(d->ListBox1->item(1)->text(), QStringLiteral("Vistoriadores"));
    EXPECT_EQ(d->ListBox1->item(5)->text(), QStringLiteral("Corretoras"));
    // Row 2 of Rotulos holds start, end and last code for the same class as list entry 2, each
    // right-aligned in six characters.
    EXPECT_EQ(d->Rotulos[2][0]->text(), QStringLiteral("   500"));
    EXPECT_EQ(d->Rotulos[2][1]->text(), QStringLiteral("   899"));
    EXPECT_EQ(d->Rotulos[2][2]->text(), QStringLiteral("   641"));
    EXPECT_TRUE(d->ListBox1->selectedItems().isEmpty());

    // Selecting the class fills PRÓXIMO with its last code plus one: 641 + 1 = 642.
    d->ListBox1->item(2)->setSelected(true);
    EXPECT_EQ(d->Edit1->text(), QStringLiteral("642"));
    GuardaCaptura(d, QStringLiteral("TLimiteCodigo"));
    d->hide();
}

TEST_F(LimiteCodigoJanela, CodigoDigitadoValeEVazioOuLongoAbreODialogo)
{
    EXPECT_EQ(EscolheCodigoInclusao("150", *base, 1), QStringLiteral("150"));
    EXPECT_EQ(Janelas().instancia(QStringLiteral("TLimiteCodigo")), nullptr) << "a typed code needs no dialog";

    for (const QString& digitado : {QString(), QStringLiteral("1234567")}) {
        // EscolheCodigoInclusao blocks inside the modal dialog, so the answer is queued on a
        // zero-delay timer. The timer fires from the dialog's event loop, finds it as the active
        // modal widget, picks class 2 and presses OK.
        QTimer::singleShot(0, [] {
            auto* d = qobject_cast<TLimiteCodigo*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->ListBox1->item(2)->setSelected(true);
            d->BitBtn1->click();
        });
        EXPECT_EQ(EscolheCodigoInclusao(digitado, *base, 1), QStringLiteral("642")) << digitado.toStdString();
    }

    // OK without choosing a class: an empty code ends the inclusion.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TLimiteCodigo*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->BitBtn1->click();
    });
    // The same modal answer with no class selected returns an empty code.
    EXPECT_TRUE(EscolheCodigoInclusao(QString(), *base, 1).isEmpty());
}

} // namespace
