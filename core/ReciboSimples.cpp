/*
 * Builds the simple receipt as a report with one framed title band whose texts sit at fixed
 * coordinates, and previews it. MontaRecibo lays out the header line, a rule, the declarant in
 * bold, and a word-wrapped block with the payer, value, document, due date and signature line. It
 * measures the declarant's bold name so the normal-weight sentence starts right after it.
 * ImprimeRecibo only builds the receipt and passes it to VisualizaRelatorio.
 */
#include "core/ReciboSimples.h"

#include "core/RelatorioBandas.h"

#include <QFontMetricsF>

namespace {
// The band of the simple receipt is 220 pixels high; its texts use the report's default face.
constexpr double AlturaRecibo = 220;
constexpr double LarguraRecibo = 718;  // A4 width less the two margins

QFont fonteRecibo(bool negrito)
{
    // A fixed 10-point face; the bold and normal variants differ only in weight.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(10);
    f.setBold(negrito);
    return f;
}
}  // namespace

std::unique_ptr<RelatorioBandas> MontaRecibo(const QString& data, const QString& pagador, const QString& declarante,
                                             const QString& documento, const QString& vencimento, const QString& valor)
{
    auto r = std::make_unique<RelatorioBandas>();
    r->titulo = QStringLiteral("Recibo");
    Banda& b = r->adicionaBanda(TipoBanda::Titulo, AlturaRecibo);
    b.molduraTopo = true;
    b.molduraBase = true;

    const QFont negrito = fonteRecibo(true), normal = fonteRecibo(false);
    b.texto(QRectF(4, 4, LarguraRecibo - 8, 18),
            QStringLiteral("RECIBO DE PAGAMENTO :                    DATA : ") + data, negrito);
    b.linha(0, 24, LarguraRecibo, 24);

    // The declarant in bold, then the rest of the sentence in normal weight right after it.
    const QString nome = declarante.toUpper();
    QFont medida = negrito;
    // Converts points to pixels at 96 dpi so the measured width is in the band's units. For 10 pt:
    // 10 × 96 / 72 = 13.33, plus 0.5 gives 13 px.
    medida.setPixelSize(int(negrito.pointSizeF() * 96.0 / 72.0 + 0.5));
    const double largura = QFontMetricsF(medida).horizontalAdvance(nome);
    // The box is two pixels wider than the measured name so the bold text is not cut off; the
    // normal text starts at 4 + largura.
    b.texto(QRectF(4, 30, largura + 2, 18), nome, negrito).nome = QStringLiteral("declarante");
    b.texto(QRectF(4 + largura, 30, LarguraRecibo - 8 - largura, 18), QStringLiteral(" declaro(a) que "), normal);

    // Empty strings become blank lines once joined with '\n'.
    const QStringList linhas{
        QString(),
        QStringLiteral("recebi de  '") + pagador.toUpper() + QStringLiteral("'") + QStringLiteral(" a quantia de ") + valor,
        QString(),
        QStringLiteral("referente ao documento '") + documento + QStringLiteral("'") + QStringLiteral(" com vencimento em ")
            + vencimento + QStringLiteral("."),
        QString(),
        QString(),
        QStringLiteral("                                                                      ___________________________________"),
        QStringLiteral("                                                                                        ASSINATURA           "),
        QString(),
        QString(),
    };
    // Starts at y = 48 with height 220 − 52 = 168, so the block ends at 216, 4 pixels above the
    // band's bottom.
    ElementoBanda& bloco = b.texto(QRectF(4, 48, LarguraRecibo - 8, AlturaRecibo - 52), linhas.join(QLatin1Char('\n')), normal);
    bloco.quebraLinhas = true;
    bloco.nome = QStringLiteral("texto");
    return r;
}

void ImprimeRecibo(const QString& data, const QString& pagador, const QString& declarante,
                   const QString& documento, const QString& vencimento, const QString& valor)
{
    // The report lives only until VisualizaRelatorio returns.
    auto r = MontaRecibo(data, pagador, declarante, documento, vencimento, valor);
    VisualizaRelatorio(*r);
}
