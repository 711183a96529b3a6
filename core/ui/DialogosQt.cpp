#include "core/ui/DialogosQt.h"

#include "core/Instalacao.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QTranslator>
#include <QTreeView>

namespace {
// What Qt's Portuguese texts leave in English: the type column of a file dialog's list.
class TiposDeArquivo : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char* desambiguacao, int n) const override
    {
        (void)desambiguacao;
        (void)n;
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0)
            return {};
        static const std::pair<const char*, const char*> tipos[] = {
            {"Folder", "Pasta"}, {"Drive", "Unidade"}, {"Unknown", "Desconhecido"}};
        for (const auto& [ingles, portugues] : tipos)
            if (qstrcmp(texto, ingles) == 0)
                return QString::fromUtf8(portugues);
        return {};
    }
};
}  // namespace

bool InstalaTraducoesQt()
{
    static QTranslator* traducao = nullptr;
    if (traducao)
        return true;
    static TiposDeArquivo* tipos = nullptr;
    if (!tipos && QCoreApplication::instance()) {
        tipos = new TiposDeArquivo(QCoreApplication::instance());
        QCoreApplication::installTranslator(tipos);
    }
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
// The file system model writes a file's date in the system's format, which under a C or English
// system names the month in English: the list shows it in the program's own.
class DatasDoPrograma : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& indice, int papel) const override
    {
        if (indice.column() == 3 && papel == Qt::DisplayRole)
            if (const auto* arquivos = qobject_cast<const QFileSystemModel*>(sourceModel()))
                return QLocale().toString(arquivos->lastModified(mapToSource(indice)), QLocale::ShortFormat);
        return QIdentityProxyModel::data(indice, papel);
    }
};

class FiltroDialogoArquivo : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType())
            if (auto* d = qobject_cast<QFileDialog*>(o)) {
                datasDoPrograma(d);
                for (QTreeView* v : o->findChildren<QTreeView*>())
                    ajusta(d, v);
            }
        return false;
    }

private:
    // Qt's own dialog only (a native one has no list of ours), once.
    static void datasDoPrograma(QFileDialog* d)
    {
        QTreeView* v = d->findChild<QTreeView*>();
        if (!v || d->proxyModel())
            return;
        // A new model resets the list's columns: they keep what the dialog gave them.
        const QByteArray colunas = v->header()->saveState();
        d->setProxyModel(new DatasDoPrograma(d));
        v->header()->restoreState(colunas);
    }

    // The file system model's fourth column is the date, in the program's short format.
    static void ajusta(QWidget* dialogo, QTreeView* v)
    {
        QHeaderView* h = v->header();
        if (!h || h->count() < 4)
            return;
        const QDateTime exemplo(QDate(2026, 12, 28), QTime(23, 59, 59));
        const int precisa = v->fontMetrics().horizontalAdvance(QLocale().toString(exemplo, QLocale::ShortFormat))
                            + 2 * v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h)
                            + 2 * v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 8;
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
