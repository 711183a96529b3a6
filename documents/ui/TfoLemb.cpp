/*
 * Shows a reminder card as two side-by-side text columns, one entry per line: labels read-only,
 * values editable. OK reads both columns back through cartao() and draws the card with
 * DesenhaLembranca on a graphic page started on TelaImpressao::atual(). Fechar accepts the dialog.
 */
#include "documents/ui/TfoLemb.h"

#include "core/ImpressaoTela.h"
#include "core/Interacao.h"
#include "core/ui/Controles.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfoLemb::TfoLemb(TipoLembranca tipo, const CartaoLembranca& c, QWidget* pai) : QDialog(pai), m_tipo(tipo)
{
    setObjectName(QStringLiteral("TfoLemb"));
    setWindowTitle(QStringLiteral("Emissao de Lembrança"));
    meRotulos = new QPlainTextEdit(this);
    meRotulos->setObjectName(QStringLiteral("meRotulos"));
    meRotulos->setReadOnly(true);
    // The label column takes no focus and is left out of the tab chain, so Tab moves only between
    // the values and the buttons.
    meRotulos->setFocusPolicy(Qt::NoFocus);
    meRotulos->setFont(FonteRotuloLembranca());
    meRotulos->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Entries are joined with newlines here and split on newlines in cartao(), so label line i
    // pairs with value line i. Adding or removing a value line shifts the pairing. Example: labels
    // "Nome", "Idade" and the values text "Ana\n5" come back as the same two pairs.
    meRotulos->setPlainText(c.rotulos.join(QLatin1Char('\n')));
    meRotulos->setFixedWidth(200);
    meValores = new QPlainTextEdit(this);
    meValores->setObjectName(QStringLiteral("meValores"));
    meValores->setFont(FonteValorLembranca());
    meValores->setLineWrapMode(QPlainTextEdit::NoWrap);
    meValores->setPlainText(c.valores.join(QLatin1Char('\n')));
    meValores->setMinimumSize(640, 440);
    btOk = new QPushButton(QStringLiteral("OK"), this);
    btFechar = new QPushButton(QStringLiteral("Fechar"), this);
    // Neither button is an auto default. Enter on btOk is handled by the event filter installed on
    // it below.
    btOk->setAutoDefault(false);
    btFechar->setAutoDefault(false);
    auto* colunas = new QHBoxLayout;
    colunas->addWidget(meRotulos);
    colunas->addWidget(meValores, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btOk);
    b->addWidget(btFechar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(colunas);
    v->addLayout(b);
    EncadeiaTab({meValores, btOk, btFechar});
    connect(btOk, &QPushButton::clicked, this, &TfoLemb::OkClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    btOk->installEventFilter(this);
    meValores->setFocus();
}

bool TfoLemb::eventFilter(QObject* o, QEvent* e)
{
    // Events that EnterAvancaFoco handles stop here. All others go on to QDialog.
    if (EnterAvancaFoco(o, e, [this] { focusNextChild(); }, EnterNoBotao::Aperta))
        return true;
    return QDialog::eventFilter(o, e);
}

CartaoLembranca TfoLemb::cartao() const
{
    CartaoLembranca c;
    c.rotulos = meRotulos->toPlainText().split(QLatin1Char('\n'));
    c.valores = meValores->toPlainText().split(QLatin1Char('\n'));
    return c;
}

void TfoLemb::OkClick()
{
    TelaImpressao& tela = TelaImpressao::atual();
    QPaintDevice* d = tela.iniciaPaginaGrafica(NomeLembranca(m_tipo), false);
    // If the page cannot be started, nothing is drawn and no message is shown.
    if (!d)
        return;
    {
        QPainter p(d);
        DesenhaLembranca(p, m_tipo, cartao());
    }
    // Only a failure to finish the page is reported.
    if (!tela.terminaPaginaGrafica())
        Dialogo().erro(QStringLiteral("A lembrança não pôde ser impressa."));
}
