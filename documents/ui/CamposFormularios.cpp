/*
 * Creates the line edits of the printed-form windows and converts their amounts. The date box
 * limits what can be typed with a regex. The amount box is validated, read as Dinheiro, and
 * rewritten in display format whenever editing ends.
 */
#include "documents/ui/CamposFormularios.h"

#include "core/Formata.h"

#include <QDate>
#include <QLineEdit>
#include <QRegularExpressionValidator>

QLineEdit* CampoFormulario(QWidget* pai, const char* nome, int tamanho)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

QLineEdit* CampoDataFormulario(QWidget* pai, const char* nome)
{
    QLineEdit* e = CampoFormulario(pai, nome, 10);
    // The pattern accepts partial input such as "1/2/" while typing, and it does not check that
    // the text is a real date.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"(\d{0,2}/?\d{0,2}/?\d{0,4})")), e));
    e->setFixedWidth(95);
    return e;
}

QLineEdit* CampoValorFormulario(QWidget* pai, const char* nome, int decimais)
{
    QLineEdit* e = CampoFormulario(pai, nome);
    e->setAlignment(Qt::AlignRight);
    // The pattern allows up to 15 digits or dots, then an optional comma with up to 4 decimals.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"([0-9.]{0,15}(,\d{0,4})?)")), e));
    e->setFixedWidth(130);
    // When editing ends, the text is reparsed and replaced by its formatted value, so an
    // unreadable entry becomes zero.
    QObject::connect(e, &QLineEdit::editingFinished, e, [e, decimais] { MostraValorFormulario(e, ValorFormulario(e), decimais); });
    // A new box starts out showing zero.
    MostraValorFormulario(e, {}, decimais);
    return e;
}

Dinheiro ValorFormulario(const QLineEdit* e)
{
    bool ok = false;
    const Dinheiro v = Dinheiro::deTexto(e->text(), &ok);
    // An unreadable text gives a default Dinheiro instead of a partial value.
    return ok ? v : Dinheiro();
}

void MostraValorFormulario(QLineEdit* e, Dinheiro v, int decimais) { e->setText(Formata().numero(v, 0, decimais).emTexto()); }

QString HojeFormulario() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }
