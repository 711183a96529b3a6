/*
 * Builds the widgets shared by the cash-flow entry screens: right-aligned money fields, the
 * listing-type combo, user and password fields, a large bold day label, and buttons appended to a
 * row layout. LeValor parses a money field, rewrites its text from the parsed amount, and on bad
 * text shows an error and puts focus back on the field. EnterAvanca must run after the window's
 * children exist, because it filters only the edits, combos and buttons present at that moment.
 * The filter turns Return or Enter into Tab everywhere except on push buttons.
 */
#include "cash/ui/CamposFluxo.h"

#include "core/Formata.h"
#include "core/Interacao.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>

namespace {
class FiltroEnter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            // Push buttons keep Enter so it still presses them; elsewhere a Tab press is sent to
            // the widget in its place, and returning true swallows the original key.
            if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !qobject_cast<QPushButton*>(alvo)) {
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(alvo, &tab);
                return true;
            }
        }
        return false;
    }
};
}  // namespace

QLineEdit* CampoValor(QWidget* pai, const QString& nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setAlignment(Qt::AlignRight);
    e->setText(QStringLiteral("0,00"));
    e->setMaximumWidth(130);
    return e;
}

bool LeValor(QLineEdit* e, Dinheiro* v)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty()) {
        *v = Dinheiro();
        return true;
    }
    bool ok = false;
    *v = Dinheiro::deTexto(t, &ok);
    if (ok) {
        Formata f;
        // Replaces what was typed with the parsed amount as formatted by Formata.
        e->setText(f.numero(*v, 0, 2).emTexto());
        return true;
    }
    Dialogo().erro(QStringLiteral("'") + t + QStringLiteral("' não é um valor válido."));
    e->setFocus();
    return false;
}

QComboBox* ComboTipoFluxo(QWidget* pai)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QStringLiteral("ComboBox1"));
    c->addItems({QStringLiteral("TODAS"), QStringLiteral("ABERTO"), QStringLiteral("PAGAS"), QStringLiteral("PAGAS EM ATRAZO")});
    c->setCurrentIndex(1);
    return c;
}

// Combo index plus one gives the enum value, so the item order must follow TipoListagem from 1
// upward: for example, index 1 (ABERTO) gives 2.
TipoListagem TipoFluxo(const QComboBox* c) { return static_cast<TipoListagem>(c->currentIndex() + 1); }

void EnterAvanca(QWidget* janela)
{
    // The window owns the single shared filter, so it is freed with the window.
    auto* filtro = new FiltroEnter(janela);
    for (QWidget* w : janela->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || w->inherits("QAbstractButton"))
            w->installEventFilter(filtro);
}

QPushButton* Botao(QWidget* pai, const QString& texto, QBoxLayout* linha)
{
    auto* b = new QPushButton(texto, pai);
    linha->addWidget(b);
    return b;
}

QLabel* RotuloDia(QWidget* pai)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QStringLiteral("Label1"));
    l->setAlignment(Qt::AlignCenter);
    QFont negrito = l->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 4);
    l->setFont(negrito);
    return l;
}

QLineEdit* CampoUsuario(QWidget* pai, const QString& nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMaxLength(6);
    e->setMaximumWidth(130);
    return e;
}

QLineEdit* CampoSenha(QWidget* pai, const QString& nome, int maximo)
{
    // Starts from the user field; its 6-character limit is replaced on the next line.
    QLineEdit* e = CampoUsuario(pai, nome);
    // A zero or negative maximum falls back to 32767, QLineEdit's default limit.
    e->setMaxLength(maximo > 0 ? maximo : 32767);
    e->setEchoMode(QLineEdit::Password);
    return e;
}
