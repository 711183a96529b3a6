#include "collection/boleto/CodigoBarras.h"

#include <QPainter>
#include <zint.h>

#include <algorithm>
#include <memory>

bool DesenhaCodigoBarras(QPainter& p, const QRectF& caixa, double unidadesPorMm, const QString& digitos)
{
    if (digitos.isEmpty() || digitos.size() % 2 != 0)
        return false;
    for (QChar c : digitos)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> s(ZBarcode_Create(), &ZBarcode_Delete);
    if (!s)
        return false;
    s->symbology = BARCODE_C25INTER;
    s->option_2 = 0;   // no check digit of its own: the 44 digits carry theirs
    s->show_hrt = 0;
    s->whitespace_width = 0;
    const QByteArray dados = digitos.toLatin1();
    if (ZBarcode_Encode_and_Buffer_Vector(s.get(), reinterpret_cast<const unsigned char*>(dados.constData()),
                                          int(dados.size()), 0) >= ZINT_ERROR || !s->vector)
        return false;
    float minX = 1e9f, maxX = -1e9f;
    for (const zint_vector_rect* r = s->vector->rectangles; r; r = r->next) {
        minX = std::min(minX, r->x);
        maxX = std::max(maxX, r->x + r->width);
    }
    if (maxX <= minX)
        return false;
    // 22 pairs of 18 modules, start 4, stop 5.
    const int modulos = int(digitos.size()) / 2 * 18 + 9;
    const double larguraBarras = modulos * ModuloBarrasMm * unidadesPorMm;
    const double escala = larguraBarras / double(maxX - minX);
    const double x0 = caixa.left() + (caixa.width() - larguraBarras) / 2;
    p.save();
    p.fillRect(caixa, Qt::white);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const zint_vector_rect* r = s->vector->rectangles; r; r = r->next)
        p.drawRect(QRectF(x0 + (r->x - minX) * escala, caixa.top(), r->width * escala, caixa.height()));
    p.restore();
    return true;
}
