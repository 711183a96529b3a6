/*
 * Gives the banded reports their window side. It paints a RelatorioBandas onto a QPrinter page by
 * page, wraps that painting in a print preview, and opens only http and https addresses on the
 * desktop. A static initializer hands the preview, a print-dialog-then-print routine and the
 * address opener to the report layer when this object file loads.
 */
#include "core/ui/VisualizaRelatorioQt.h"

#include "core/RelatorioBandas.h"
#include "core/RotinasClifor.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

bool ImprimeRelatorioNaImpressora(RelatorioBandas& r, QPrinter& impressora)
{
    const QSizeF tam = r.pagina();
    impressora.setDocName(r.titulo);
    // Report pages are measured at 96 per inch; dividing by 96 and multiplying by 25.4 gives
    // millimetres. For example, 794 × 1123 becomes about 210 × 297 mm.
    impressora.setPageSize(QPageSize(QSizeF(tam.width() / 96.0 * 25.4, tam.height() / 96.0 * 25.4), QPageSize::Millimeter));
    impressora.setPageOrientation(QPageLayout::Portrait);
    // Full page puts the painter's origin at the paper corner, so only the report's own margins
    // apply.
    impressora.setFullPage(true);
    QPainter p;
    if (!p.begin(&impressora))
        return false;
    const int paginas = r.quantidadePaginas();
    int primeira = 1, ultima = paginas;
    // A chosen range is clamped to the report. For example, pages 2 to 5 on a 3-page report print
    // 2 to 3, and a "to" of 0 runs to the last page.
    if (impressora.printRange() == QPrinter::PageRange && impressora.fromPage() > 0) {
        primeira = std::max(1, impressora.fromPage());
        ultima = std::min(paginas, impressora.toPage() > 0 ? impressora.toPage() : paginas);
    }
    const QRectF alvo(QPointF(0, 0), QSizeF(impressora.width(), impressora.height()));
    for (int i = primeira; i <= ultima; ++i) {
        // newPage is called only between pages, since the printer already starts on the first
        // sheet.
        if (i > primeira)
            impressora.newPage();
        r.desenhaPagina(p, i, alvo);
    }
    return p.end();
}

bool MostraPreviaRelatorio(RelatorioBandas& r, QWidget* pai)
{
    QPrinter impressora(QPrinter::HighResolution);
    QPrintPreviewDialog previa(&impressora, pai ? pai : QApplication::activeWindow());
    previa.setWindowTitle(r.titulo.isEmpty() ? QStringLiteral("Visualização") : r.titulo);
    // The preview paints through its own engine, the same one each time it is redrawn; a print
    // or an export comes with the real one and is a generation of its own.
    QPaintEngine* motorPrevia = nullptr;
    bool recusado = false;
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa, [&](QPrinter* destino) {
        if (!motorPrevia)
            motorPrevia = destino->paintEngine();
        else if (destino->paintEngine() != motorPrevia && !r.podeGerar()) {
            recusado = true;
            return;
        }
        ImprimeRelatorioNaImpressora(r, *destino);
    });
    previa.resize(900, 700);
    // The preview accepts only once it printed (or wrote the PDF file).
    return previa.exec() == QDialog::Accepted && !recusado;
}

namespace {
// The window library installs its side when it loads.
const bool instalado = [] {
    DefineVisualizadorRelatorio(VisualizadorRelatorio([](RelatorioBandas& r) { return MostraPreviaRelatorio(r); }));
    DefineImpressoraRelatorio([](RelatorioBandas& r) {
        QPrinter impressora(QPrinter::HighResolution);
        QPrintDialog dialogo(&impressora, QApplication::activeWindow());
        if (dialogo.exec() != QDialog::Accepted)
            return false;
        return ImprimeRelatorioNaImpressora(r, impressora);
    });
    DefineAbridorEndereco([](const QString& endereco) {
        const QUrl url(endereco);
        // Any scheme other than http or https is refused before it reaches the desktop, including
        // file and no scheme at all.
        if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
            return false;
        return QDesktopServices::openUrl(url);
    });
    return true;
}();
}  // namespace
