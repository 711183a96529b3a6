// Qt's own dialogs as a clerk meets them: Portuguese texts and the folder they start in.

#include "AplicacaoTeste.h"
#include "InstalacaoTeste.h"
#include "core/Instalacao.h"
#include "core/Regional.h"
#include "core/ui/DialogosQt.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QStyle>
#include <QTreeView>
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

// The date of a file shows whole in the dialog's list, as the program's regional settings write it.
TEST(DialogosQt, DataDoArquivoInteiraNaLista)
{
    GaranteAplicacao();
    InstalacaoTeste inst;
    AjustaConfiguracaoRegional();
    InstalaColunasDialogoArquivo();
    const QString pasta = PastaRaizDialogo();
    QFile f(pasta + QStringLiteral("/CB281226.RET"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QStringList cortadas;
    int lidas = 0;
    auto fecha = AoAbrirModal("QFileDialog", [&](QWidget* w) {
        auto* v = w->findChild<QTreeView*>();
        if (v) {
            // The model reads the folder in the background.
            QElapsedTimer espera;
            espera.start();
            while (v->model()->rowCount(v->rootIndex()) == 0 && espera.elapsed() < 5000)
                QApplication::processEvents(QEventLoop::AllEvents, 50);
            const int margens = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
            for (int i = 0; i < v->model()->rowCount(v->rootIndex()); ++i) {
                const QString data = v->model()->index(i, 3, v->rootIndex()).data().toString();
                ++lidas;
                if (v->fontMetrics().horizontalAdvance(data) + margens > v->header()->sectionSize(3))
                    cortadas << QStringLiteral("%1 %2 > %3").arg(data).arg(v->fontMetrics().horizontalAdvance(data) + margens).arg(v->header()->sectionSize(3));
                // Nor cut by the list's edge.
                const int fim = v->header()->sectionPosition(3) + v->header()->sectionSize(3);
                if (fim > v->viewport()->width())
                    cortadas << QStringLiteral("%1 termina em %2 > %3").arg(data).arg(fim).arg(v->viewport()->width());
            }
        }
        GuardaCaptura(w, QStringLiteral("DialogoArquivoDatas"));
        static_cast<QDialog*>(w)->reject();
    });
    QFileDialog::getOpenFileName(nullptr, QString(), pasta, QString(), nullptr, QFileDialog::DontUseNativeDialog);
    EXPECT_GT(lidas, 0);
    EXPECT_TRUE(cortadas.isEmpty()) << cortadas.join(QLatin1Char('|')).toStdString();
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
