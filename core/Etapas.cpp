#include "core/Etapas.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>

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

// The stages are reached many times per title of a long run and watched only by tests and
// diagnostics: with nobody watching, reaching one costs a load.
std::atomic<int> g_observados{0};

}  // namespace

void ObservaEtapa(const QString& etapa, ObservadorEtapa observador)
{
    QMutexLocker l(&trava());
    if (observador)
        observadores().insert(etapa, std::move(observador));
    else
        observadores().remove(etapa);
    g_observados.store(int(observadores().size()), std::memory_order_release);
}

void Etapa(const QString& etapa, const QString& passo)
{
    if (g_observados.load(std::memory_order_acquire) == 0)
        return;
    ObservadorEtapa o;
    {
        QMutexLocker l(&trava());
        o = observadores().value(etapa);
    }
    // Called outside the lock: an observer may set another stage's observer, or never return.
    if (o)
        o(passo);
}
