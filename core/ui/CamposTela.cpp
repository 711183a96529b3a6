/*
 * Fits Qt widgets to what they hold. Regular-expression validators limit what amount and
 * whole-number boxes take, and font metrics set the minimum widths of code boxes and grid columns.
 * A scroll area subclass reports size hints that let a tall page shrink its window and scroll.
 */
#include "core/ui/CamposTela.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace {
class AreaRolavel : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const QWidget* w = widget();
        if (!w)
            return QScrollArea::sizeHint();
        const int borda = 2 * frameWidth();
        // Asks for the content's whole size, never below its minimum, plus the frame on both
        // sides, so a roomy screen shows the page unscrolled.
        return w->sizeHint().expandedTo(w->minimumSizeHint()) + QSize(borda, borda);
    }
    QSize minimumSizeHint() const override
    {
        const QWidget* w = widget();
        const int borda = 2 * frameWidth();
        // As wide as the content (no sideways scrolling), as low as a few lines.
        const int largura = w ? w->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width() + borda : 100;
        // Without content the width falls back to 100; the height is always 120.
        return {largura, 120};
    }
};
}  // namespace

void LarguraParaDigitos(QLineEdit* e, int caracteres)
{
    // The frame and the text margins of the style on both sides.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(caracteres, QLatin1Char('0'))) + 14);
}

void LarguraDosTitulos(QTableView* grade)
{
    QHeaderView* h = grade->horizontalHeader();
    if (!h || !grade->model())
        return;
    // The header margin counts once per side, plus 4 pixels of slack.
    const int margem = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 4;
    // A title is drawn bold while its column is selected (a grid of one row, its row selected).
    QFont negrito = h->font();
    negrito.setBold(true);
    const QFontMetrics medida(negrito);
    for (int i = 0; i < h->count(); ++i) {
        const QString titulo = grade->model()->headerData(i, Qt::Horizontal).toString();
        const int precisa = medida.horizontalAdvance(titulo) + margem;
        // Columns only widen: a column already wide enough keeps its size, and an empty title is
        // skipped.
        if (!titulo.isEmpty() && h->sectionSize(i) < precisa)
            h->resizeSection(i, precisa);
    }
}

QScrollArea* Rolavel(QWidget* conteudo)
{
    // The area takes the content's old parent, and setWidget moves the content inside it, so the
    // caller lays out the returned area where the content would go.
    auto* a = new AreaRolavel(conteudo->parentWidget());
    a->setObjectName(conteudo->objectName() + QStringLiteral("Rolagem"));
    a->setFrameShape(QFrame::NoFrame);
    a->setWidgetResizable(true);
    a->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    a->setWidget(conteudo);
    return a;
}

void AceitaValor(QLineEdit* e, int decimais)
{
    // Up to 15 digits or dots, an optional minus, then a comma and at most `decimais` digits: with
    // 2, "-1.234,56" fits and "1,234" does not.
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[\\d.]{0,15}(,\\d{0,%1})?").arg(std::max(0, decimais))), e));
}

void AceitaInteiro(QLineEdit* e, int digitos)
{
    // A count below 1 still admits one digit.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,%1}").arg(std::max(1, digitos))), e));
}
