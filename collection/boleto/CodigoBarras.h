#pragma once
// The boleto's barcode: the 44 digits as Interleaved 2 of 5, drawn as rectangles.

#include <QRectF>
#include <QString>

class QPainter;

// The bars' geometry in the box: narrow element 0.25 mm, wide 3 times it (the 405 modules of 44
// digits take 101.25 mm), centred, so each quiet zone of the 110.1 mm box is over ten narrow
// elements; the full box height.
inline constexpr double LarguraCaixaBarrasMm = 110.1;
inline constexpr double AlturaCaixaBarrasMm = 13.0;
inline constexpr double ModuloBarrasMm = 0.25;

// Paints the barcode of `digitos` (an even count of digits) into `caixa`, given in the painter's
// units with `unidadesPorMm` of them to a millimetre; no check digit is added and no text drawn.
// False when the digits cannot be encoded.
bool DesenhaCodigoBarras(QPainter& p, const QRectF& caixa, double unidadesPorMm, const QString& digitos);
