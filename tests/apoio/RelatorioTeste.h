#pragma once
// Checks of banded report layouts that need no printer.

#include <QStringList>
#include <QVariantMap>

struct Banda;
// Texts and fields of one band that print over each other on one record ("Insc. CNP.1234" when a
// caption runs into its value): each pair as "A | B". The extents are those of the texts in
// the layout's own 96-dpi units; empty texts and wrapped boxes keep to their areas.
QStringList TextosSobrepostos(const Banda& b, const QVariantMap& registro);
