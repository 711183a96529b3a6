#pragma once
// The duplicata report forms: Rep1 on its pre-printed form and the three plain-A4 forms drawn
// whole (RepQuavi, RepTrelm, RepDuplQuenital), over the run's rows kept in memory.

#include "documents/duplicata/EmissaoDuplicata.h"

#include <QList>
#include <QVariantMap>
#include <memory>

class RelatorioBandas;

// Layout codes of the report forms.
inline constexpr int ModelosRelatorioDuplicata[] = {65, 111, 172, 198};
// The code whose rows leave the invoice value empty.
inline constexpr int ModeloRelatorioSemValorNota = 172;

// The row of one copy of a title (the fields of the original scratch table).
QVariantMap RegistroDuplicata(const ContextoDuplicata& c, int codigo);

// The report of a layout code over the rows; nullptr for a code without one. Reads each row's
// customer and the branch's settings.
std::unique_ptr<RelatorioBandas> RelatorioDuplicata(BaseDados& base, int codigo, const QList<QVariantMap>& registros);
