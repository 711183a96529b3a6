#pragma once
// Checks of banded report layouts that need no printer.

#include <QStringList>
#include <QVariantMap>

struct Banda;
// Texts and fields of one band that print over each other on one record ("Insc. CNP.1234" when a
// caption runs into its value): each pair as "A | B". The extents are those of the texts in
// the layout's own 96-dpi units; empty texts and wrapped boxes keep to their areas.
QStringList TextosSobrepostos(const Banda& b, const QVariantMap& registro);

class QImage;
class QRectF;

// Height in pixels of the first line of text inked inside `caixa` (page pixels): from its first
// dark row to the first blank row below it; 0 when the box holds no ink.
int AlturaPrimeiraLinha(const QImage& pagina, const QRectF& caixa);

// The words of a PDF as pdftotext reads them, each with its box height and its left and right
// edges in points, page by page in reading order.
struct PalavraPdf {
    int pagina = 0;
    QString texto;
    double altura = 0;
    double esquerda = 0;
    double direita = 0;
};
QList<PalavraPdf> PalavrasPdf(const QString& arquivo);
