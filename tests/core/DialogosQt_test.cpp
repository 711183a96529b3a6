// Qt's own dialogs as a clerk meets them: Portuguese texts and the folder they start in.

#include "AplicacaoTeste.h"
#include "InstalacaoTeste.h"
#include "core/Instalacao.h"
#include "core/ui/DialogosQt.h"

#include <QApplication>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(DialogosQt, DialogoDeArquivoEmPortuguesNaRaizDaUnidade)
{
    GaranteAplicacao();
    InstalacaoTeste inst;
    ASSERT_TRUE(InstalaTraducoesQt());
    const QString raiz = QDir(Instalacao::raizDados()).absolutePath();
    EXPECT_EQ(QDir(PastaRaizDialogo()).absolutePath(), raiz);
    QString pasta;
    QStringList textos;
    auto fecha = AoAbrirModal("QFileDialog", [&](QWidget* w) {
        auto* d = static_cast<QFileDialog*>(w);
        pasta = d->directory().absolutePath();
        for (QLabel* l : d->findChildren<QLabel*>())
            textos << l->text();
        for (QPushButton* b : d->findChildren<QPushButton*>())
            textos << b->text();
        GuardaCaptura(d, QStringLiteral("DialogoArquivo"));
        d->reject();
    });
    QFileDialog::getSaveFileName(nullptr, QStringLiteral("Gravar arquivo em"), NaPastaRaizDialogo(QStringLiteral("CB0101.REM")));
    EXPECT_EQ(pasta, raiz);
    EXPECT_TRUE(textos.contains(QStringLiteral("&Cancelar")) || textos.contains(QStringLiteral("Cancelar"))) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("Look in:"))) << textos.join(QLatin1Char('|')).toStdString();
}

TEST(DialogosQt, NomePropostoVaiParaSuaPasta)
{
    InstalacaoTeste inst;
    const QString raiz = QDir(Instalacao::raizDados()).absolutePath();
    EXPECT_EQ(NaPastaRaizDialogo(QStringLiteral("CB0101.REM")), raiz + QStringLiteral("/CB0101.REM"));
    EXPECT_EQ(NaPastaRaizDialogo(QStringLiteral("C:\\REMESSA\\CB0101.REM")),
              QDir(Instalacao::caminhoReal(QStringLiteral("C:\\REMESSA"))).filePath(QStringLiteral("CB0101.REM")));
    EXPECT_EQ(NaPastaRaizDialogo(QStringLiteral("/tmp/x.REM")), QStringLiteral("/tmp/x.REM"));
}

}  // namespace
