// Qt's own dialogs as a clerk meets them: Portuguese texts and the folder they start in.

#include "AplicacaoTeste.h"
#include "InstalacaoTeste.h"
#include "core/Instalacao.h"
#include "core/Regional.h"
#include "core/ui/DialogosQt.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QStyle>
#include <QTreeView>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The save dialog must start in the data root rather than the working folder, and its texts must
// come from the Portuguese translation.
TEST(DialogosQt, DialogoDeArquivoEmPortuguesNaRaizDaUnidade)
{
    GaranteAplicacao();
    InstalacaoTeste inst;
    // The dialog takes its texts when it is built, so the translations go in before it opens.
    ASSERT_TRUE(InstalaTraducoesQt());
    const QString raiz = QDir(Instalacao::raizDados()).absolutePath();
    // The root the dialog helpers give must be the installation's data root, or the folder check
    // below proves nothing.
    EXPECT_EQ(QDir(PastaRaizDialogo()).absolutePath(), raiz);
    QString pasta;
    QStringList textos;
    // getSaveFileName does not return until the dialog closes, so the dialog has to be read inside
    // this handler, which runs while the modal QFileDialog is open.
    auto fecha = AoAbrirModal("QFileDialog", [&](QWidget* w) {
        auto* d = static_cast<QFileDialog*>(w);
        pasta = d->directory().absolutePath();
        for (QLabel* l : d->findChildren<QLabel*>())
            textos << l->text();
        for (QPushButton* b : d->findChildren<QPushButton*>())
            textos << b->text();
        GuardaCaptura(d, QStringLiteral("DialogoArquivo"));
        // Rejecting closes the dialog, so getSaveFileName returns and the checks below run.
        d->reject();
    });
    // A bare name goes to the root: "CB0101.REM" becomes the data root plus "/CB0101.REM", which
    // sets the folder the dialog opens in.
    QFileDialog::getSaveFileName(nullptr, QStringLiteral("Gravar arquivo em"), NaPastaRaizDialogo(QStringLiteral("CB0101.REM")));
    EXPECT_EQ(pasta, raiz);
    // Either form passes, since the button text may carry the mnemonic ampersand or not.
    EXPECT_TRUE(textos.contains(QStringLiteral("&Cancelar")) || textos.contains(QStringLiteral("Cancelar"))) << textos.join(QLatin1Char('|')).toStdString();
    // "Look in:" is the untranslated label of Qt's own dialog; seeing it means English texts got
    // through.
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
    // The empty file gives the list a row with a date to measure; without it the count of rows
    // read stays 0 and the test fails.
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
            // Waits at most 5 seconds, handling events in 50 ms slices, until the first row
            // appears.
            while (v->model()->rowCount(v->rootIndex()) == 0 && espera.elapsed() < 5000)
                QApplication::processEvents(QEventLoop::AllEvents, 50);
            // The text needs room for the focus-frame margin plus one pixel on each side: with a
            // margin of 2, 6 pixels are added to the text's width.
            const int margens = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
            for (int i = 0; i < v->model()->rowCount(v->rootIndex()); ++i) {
                // Column 3 of the file system model is the modification date.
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
    // Qt's own dialog is forced, since a native dialog has no QTreeView to measure.
    QFileDialog::getOpenFileName(nullptr, QString(), pasta, QString(), nullptr, QFileDialog::DontUseNativeDialog);
    EXPECT_GT(lidas, 0);
    EXPECT_TRUE(cortadas.isEmpty()) << cortadas.join(QLatin1Char('|')).toStdString();
}

// The list of a file dialog in Portuguese, as the program's own dialogs start it: a folder's type
// and a file's date (a December one: the month is where a foreign format shows).
TEST(DialogosQt, ListaDoDialogoDeArquivoEmPortugues)
{
    GaranteAplicacao();
    InstalacaoTeste inst;
    AjustaConfiguracaoRegional();
    ASSERT_TRUE(InstalaTraducoesQt());
    InstalaColunasDialogoArquivo();
    const QString pasta = inst.arquivo(QStringLiteral("lista"));
    ASSERT_TRUE(QDir().mkpath(pasta + QStringLiteral("/REMESSA")));
    QFile f(pasta + QStringLiteral("/CB281225.RET"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The time set here is what the date column must show, day first, then month and year.
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2025, 12, 28), QTime(23, 59)), QFileDevice::FileModificationTime));
    f.close();
    QMap<QString, QStringList> linhas;  // name -> the list's columns
    QStringList titulos;
    auto fecha = AoAbrirModal("QFileDialog", [&](QWidget* w) {
        auto* v = w->findChild<QTreeView*>();
        if (v) {
            QElapsedTimer espera;
            espera.start();
            // Both entries, the folder and the file, must be loaded before the rows are read.
            while (v->model()->rowCount(v->rootIndex()) < 2 && espera.elapsed() < 5000)
                QApplication::processEvents(QEventLoop::AllEvents, 50);
            const QAbstractItemModel* m = v->model();
            for (int c = 0; c < m->columnCount(v->rootIndex()); ++c)
                titulos << m->headerData(c, Qt::Horizontal).toString();
            for (int i = 0; i < m->rowCount(v->rootIndex()); ++i) {
                QStringList colunas;
                for (int c = 0; c < m->columnCount(v->rootIndex()); ++c)
                    colunas << m->index(i, c, v->rootIndex()).data().toString();
                // Rows are keyed by the name column, so each entry is found by name whatever order
                // the list sorts them in.
                linhas.insert(colunas.value(0), colunas);
            }
        }
        GuardaCaptura(w, QStringLiteral("DialogoArquivoLista"));
        static_cast<QDialog*>(w)->reject();
    });
    QFileDialog::getOpenFileName(nullptr, QString(), pasta, QString(), nullptr, QFileDialog::DontUseNativeDialog);
    ASSERT_TRUE(linhas.contains(QStringLiteral("REMESSA"))) << QStringList(linhas.keys()).join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(linhas.contains(QStringLiteral("CB281225.RET")));
    // Column 2 holds the type, and a folder's type must be the translated word.
    EXPECT_EQ(linhas.value(QStringLiteral("REMESSA")).value(2), QStringLiteral("Pasta"));
    EXPECT_EQ(linhas.value(QStringLiteral("CB281225.RET")).value(3), QStringLiteral("28/12/2025 23:59"));
    EXPECT_EQ(titulos.value(2), QStringLiteral("Tipo")) << titulos.join(QLatin1Char('|')).toStdString();
}

// NaPastaRaizDialogo puts a bare name in the data root, sends a Windows path through
// Instalacao::caminhoReal, and leaves an absolute Unix path as it is.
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
