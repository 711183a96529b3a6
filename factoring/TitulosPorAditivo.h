#pragma once
// "TITULOS POR ADITIVO": the titles an aditivo bought, in due-date order, with their factoring
// values and net, on the text printer.

#include <QString>

class BaseDados;

// Prints the listing of aditivo `codAditiv` of `filial`, each page `copias` times. False when
// the aditivo is not found (nothing printed).
bool ImprimeTitulosPorAditivo(BaseDados& base, int filial, const QString& codAditiv, int copias);
