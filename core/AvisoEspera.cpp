/*
 * Keeps the installed notice in a function-local static; AvisaEspera calls it, or logs non-empty
 * text when none is installed.
 */
#include "core/AvisoEspera.h"

#include <QtGlobal>

namespace {
std::function<void(const QString&)>& aviso()
{
    static std::function<void(const QString&)> a;
    return a;
}
}  // namespace

void DefineAvisoEspera(std::function<void(const QString& texto)> a) { aviso() = std::move(a); }

void AvisaEspera(const QString& texto)
{
    if (aviso())
        aviso()(texto);
    else if (!texto.isEmpty())
        qInfo("%s", qPrintable(texto));
}
