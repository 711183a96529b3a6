#include "core/ui/DialogosQt.h"

#include "core/Instalacao.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QTranslator>
#include <QTreeView>

bool InstalaTraducoesQt()
{
    static QTranslator* traducao = nullptr;
    if (traducao)
        return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traducao = t;
    return true;
}

namespace {
class FiltroDialogoArquivo : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType() && qobject_cast<QFileDialog*>(o))
            for (QTreeView* v : o->findChildren<QTreeView*>())
                ajusta(static_cast<QWidget*>(o), v);
        return false;
    }

private:
    // The file system model's fourth column is the date, in the system's short format; the
    // program's own format may be wider, so the wider of the two.
    static void ajusta(QWidget* dialogo, QTreeView* v)
    {
        QHeaderView* h = v->header();
        if (!h || h->count() < 4)
            return;
        const QDateTime exemplo(QDate(2026, 12, 28), QTime(23, 59, 59));
        int precisa = 0;
        for (const QLocale& l : {QLocale::system(), QLocale()})
            precisa = std::max(precisa, v->fontMetrics().horizontalAdvance(l.toString(exemplo, QLocale::ShortFormat)));
        precisa += 2 * v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 2 * v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 8;
        if (h->sectionSize(3) < precisa)
            h->resizeSection(3, precisa);
        // The dialog widens so that the column shows, within the screen.
        const int falta = h->sectionPosition(3) + h->sectionSize(3) - v->viewport()->width();
        if (falta > 0) {
            int largura = dialogo->width() + falta;
            if (const QScreen* tela = dialogo->screen())
                largura = std::min(largura, tela->availableGeometry().width());
            dialogo->resize(largura, dialogo->height());
        }
    }
};
}  // namespace

void InstalaColunasDialogoArquivo()
{
    static FiltroDialogoArquivo* filtro = nullptr;
    if (filtro || !qApp)
        return;
    filtro = new FiltroDialogoArquivo(qApp);
    qApp->installEventFilter(filtro);
}

QString PastaRaizDialogo()
{
    const QString raiz = Instalacao::caminhoReal(Instalacao::caminhoWindows().left(3));
    if (raiz.isEmpty() || !QDir().mkpath(raiz))
        return QDir::homePath();
    return raiz;
}

QString NaPastaRaizDialogo(const QString& proposto)
{
    const QString p = proposto.trimmed();
    if (p.isEmpty())
        return PastaRaizDialogo();
    // A path of our own file system stays; a stored Windows one goes to its real place.
    if (QFileInfo(p).isAbsolute())
        return p;
    if (p.contains(QLatin1Char('\\')) || (p.size() >= 2 && p.at(1) == QLatin1Char(':'))) {
        const int barra = int(p.lastIndexOf(QLatin1Char('\\')));
        const QString pasta = Instalacao::caminhoReal(barra < 0 ? p.left(2) : p.left(barra + 1));
        if (!pasta.isEmpty())
            return QDir(pasta).filePath(p.mid(barra + 1));
    }
    return QDir(PastaRaizDialogo()).filePath(p);
}
