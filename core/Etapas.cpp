#include "core/Etapas.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex& trava()
{
    static QMutex m;
    return m;
}

QHash<QString, ObservadorEtapa>& observadores()
{
    static QHash<QString, ObservadorEtapa> o;
    return o;
}

}  // namespace

void ObservaEtapa(const QString& etapa, ObservadorEtapa observador)
{
    QMutexLocker l(&trava());
    if (observador)
        observadores().insert(etapa, std::move(observador));
    else
        observadores().remove(etapa);
}

void Etapa(const QString& etapa, const QString& passo)
{
    ObservadorEtapa o;
    {
        QMutexLocker l(&trava());
        o = observadores().value(etapa);
    }
    // Called outside the lock: an observer may set another stage's observer, or never return.
    if (o)
        o(passo);
}
