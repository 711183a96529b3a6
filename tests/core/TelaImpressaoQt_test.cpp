// The print screen of the program: installed at start-up without making its dialogs (the
// print-mode dialog's printer talks to the print system), which are made when first asked for.

#include "AplicacaoTeste.h"
#include "core/ImpressaoTela.h"
#include "core/ui/TelaImpressaoQt.h"
#include "core/ui/TfoQtdCopias.h"
#include "core/ui/TfoTipoImpr.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(TelaImpressaoQt, InstaladaSemFazerOsDialogosQueFazQuandoPedidos)
{
    GaranteAplicacao();
    const auto dialogos = [] {
        int n = 0;
        for (QWidget* w : QApplication::allWidgets())
            n += qobject_cast<TfoTipoImpr*>(w) || qobject_cast<TfoQtdCopias*>(w);
        return n;
    };
    ASSERT_EQ(dialogos(), 0);
    InstalaTelaImpressao();
    EXPECT_EQ(dialogos(), 0);
    auto* tela = dynamic_cast<TelaImpressaoQt*>(&TelaImpressao::atual());
    ASSERT_NE(tela, nullptr);
    EXPECT_NE(tela->foTipoImpr(), nullptr);
    EXPECT_NE(tela->foQtdCopias(), nullptr);
    EXPECT_EQ(dialogos(), 2);
    tela->libera();
    TelaImpressao::define(nullptr);
}
