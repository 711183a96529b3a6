#include "core/Regional.h"

#include <QLocale>

void AjustaConfiguracaoRegional()
{
    // Only this process's default: the user's desktop settings stay as they are.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

QString TextoData(const QDate& d)
{
    return d.isValid() ? d.toString(QLatin1String(FormatoDataCurta)) : QString();
}

QString TextoDataExtenso(const QDate& d)
{
    if (!d.isValid())
        return {};
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(d, QStringLiteral("dd 'de' MMMM 'de' yyyy"));
}
