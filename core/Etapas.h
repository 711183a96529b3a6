#pragma once
// Named points of the long runs (a posting's steps, a batch's commit, a file's writing ...)
// where a diagnostic or a test watches the run, or stops or kills it there. Each stage has at
// most one observer; with none, reaching a stage does nothing.

#include <QString>
#include <functional>

using ObservadorEtapa = std::function<void(const QString& passo)>;

// Sets the observer of stage `etapa` ("baixa", "lote", "remessa" ...); an empty one removes it.
void ObservaEtapa(const QString& etapa, ObservadorEtapa observador);
// Tells the observer of stage `etapa`, if any, that the run reached `passo`.
void Etapa(const QString& etapa, const QString& passo = {});
