/*
 * Checks report output without a printer. TextosSobrepostos lays each band element out as a 96-dpi
 * page would and returns the pairs whose inked boxes overlap. AlturaPrimeiraLinha scans a rendered
 * page image for the first run of dark rows inside a box. PalavrasPdf runs pdftotext -bbox and
 * parses the word boxes it prints. textoDe supplies the printed text of an element: either its
 * literal text or a record field passed through the element's formatter, with dates shown as
 * dd/MM/yyyy.
 */
#include "RelatorioTeste.h"

#include "core/RelatorioBandas.h"

#include <QDate>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

namespace {
QString textoDe(const ElementoBanda& e, const QVariantMap& registro)
{
    switch (e.tipo) {
    case ElementoBanda::Tipo::Texto:
        return e.texto;
    case ElementoBanda::Tipo::Campo: {
        const QVariant v = registro.value(e.campo);
        if (e.formata)
            return e.formata(v);
        return v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
    }
    // Elements other than text and field print nothing here, so they can never be part of an
    // overlapping pair.
    default:
        return {};
    }
}
}  // namespace

QStringList TextosSobrepostos(const Banda& b, const QVariantMap& registro)
{
    // The layer draws in pixels of a 96-dpi page: a font of p points is p * 96 / 72 pixels.
    QImage pagina(10, 10, QImage::Format_RGB32);
    // 3780 dots per metre is 96 dpi (3780 × 0.0254 ≈ 96), so the font metrics measure at the
    // layout's resolution.
    pagina.setDotsPerMeterX(3780);
    pagina.setDotsPerMeterY(3780);
    struct Tinta {
        QRectF r;
        QString t;
    };
    QList<Tinta> tintas;
    for (const ElementoBanda& e : b.elementos) {
        const QString t = textoDe(e, registro).trimmed();
        if (t.isEmpty())
            continue;
        QFont f = e.fonte;
        // A font with no point size counts as 9 pt. A point size becomes whole pixels, rounded: 9
        // pt → 12 px, and 10 pt → 13.33 + 0.5 → 13 px.
        const double pt = f.pointSizeF() > 0 ? f.pointSizeF() : 9;
        if (f.pixelSize() <= 0)
            f.setPixelSize(std::max(1, int(pt * 96.0 / 72.0 + 0.5)));
        const QFontMetricsF fm(f, &pagina);
        const QString desenhado = textoDe(e, registro);
        double largura = fm.horizontalAdvance(desenhado);
        // Blanks at the edges print nothing.
        int i0 = 0, i1 = int(desenhado.size());
        while (i0 < i1 && desenhado.at(i0).isSpace())
            ++i0;
        while (i1 > i0 && desenhado.at(i1 - 1).isSpace())
            --i1;
        // These are the widths of the leading and trailing blanks, taken off the box below so that
        // blanks never count as overlapping.
        const double antes = fm.horizontalAdvance(desenhado.left(i0));
        const double depois = fm.horizontalAdvance(desenhado.mid(i1));
        // Wrapped text is never wider than its area.
        if (e.quebraLinhas)
            largura = std::min(largura, e.area.width());
        double x = e.area.left();
        if (e.alinhamento & Qt::AlignRight)
            x = e.area.right() - largura;
        else if (e.alinhamento & Qt::AlignHCenter)
            x = e.area.center().x() - largura / 2;
        // Unwrapped text counts only its ascent, so the parts below the baseline touching the next
        // line are not reported.
        const double altura = e.quebraLinhas ? e.area.height() : fm.ascent();
        double y = e.area.top();
        // Bottom and centre placement use the full line height, as the text is placed in its area.
        if (!e.quebraLinhas && (e.alinhamento & Qt::AlignBottom))
            y = e.area.bottom() - fm.height();
        else if (!e.quebraLinhas && (e.alinhamento & Qt::AlignVCenter))
            y = e.area.center().y() - fm.height() / 2;
        const QRectF tinta(x + antes, y, largura - antes - depois, altura);
        tintas << Tinta{tinta, t};
    }
    QStringList r;
    for (int i = 0; i < tintas.size(); ++i)
        for (int j = i + 1; j < tintas.size(); ++j)
            if (tintas[i].r.adjusted(0.5, 0.5, -0.5, -0.5).intersects(tintas[j].r.adjusted(0.5, 0.5, -0.5, -0.5)))
                r << tintas[i].t + QStringLiteral(" | ") + tintas[j].t;
    return r;
}

int AlturaPrimeiraLinha(const QImage& pagina, const QRectF& caixa)
{
    // Clipping to the page keeps every pixel() call inside the image.
    const QRect r = caixa.toAlignedRect().intersected(pagina.rect());
    auto tinta = [&](int y) {
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(pagina.pixel(x, y)) < 128)
                return true;
        return false;
    };
    int y = r.top();
    // Rows with any pixel of grey below 128 count as ink. If the box has no ink, y runs past the
    // bottom in the first loop and the height is 0.
    while (y <= r.bottom() && !tinta(y))
        ++y;
    const int inicio = y;
    while (y <= r.bottom() && tinta(y))
        ++y;
    return y - inicio;
}

QList<PalavraPdf> PalavrasPdf(const QString& arquivo)
{
    QProcess p;
    // "-" sends the output to stdout. If the process cannot start or exceeds 20 s, the result is
    // empty.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(20000))
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // The alternation also matches each page opening, so words are numbered by page starting from
    // 1.
    static const QRegularExpression marca(QStringLiteral(
        "<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    QList<PalavraPdf> r;
    int pagina = 0;
    for (auto it = marca.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++pagina;
            continue;
        }
        QString t = m.captured(5);
        // Only the four escapes listed are turned back into characters.
        t.replace(QLatin1String("&amp;"), QLatin1String("&")).replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">")).replace(QLatin1String("&quot;"), QLatin1String("\""));
        // The height is yMax − yMin; the left and right edges are xMin and xMax.
        r << PalavraPdf{pagina, t, m.captured(4).toDouble() - m.captured(2).toDouble(), m.captured(1).toDouble(),
                        m.captured(3).toDouble()};
    }
    return r;
}
