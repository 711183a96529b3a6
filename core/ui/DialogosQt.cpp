#include "core/ui/DialogosQt.h"

#include "core/Instalacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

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
