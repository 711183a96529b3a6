#pragma once
// Names as the reference tables keep them and the registry compares cities.

#include <QString>

// Upper case without accents: "São Paulo" -> "SAO PAULO".
QString MaiusculasSemAcentos(const QString& texto);
