/*
 * Helpers for the entry windows: a named line edit with an optional regex validator and a fixed
 * width, an integer reader that reports bad input, and a window base that moves the focus on Enter
 * and focuses a chosen control when shown.
 */
#include "documents/ui/ApoioCorrespondencia.h"

#include "core/Interacao.h"
#include "core/ui/Controles.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QShowEvent>

QLineEdit* CampoJanela(QWidget* pai, const char* nome, const QString& padrao, const char* regra, int largura)
{
    auto* e = new QLineEdit(padrao, pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (regra)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(regra)), e));
    if (largura > 0)
        e->setFixedWidth(largura);
    return e;
}

bool LeInteiroCampo(QLineEdit* e, qint64* v)
{
    bool ok = false;
    *v = e->text().trimmed().toLongLong(&ok);
    if (ok)
        return true;
    Dialogo().erro(QStringLiteral("'") + e->text() + QStringLiteral("' não é um número inteiro válido"));
    e->setFocus();
    return false;
}

JanelaEntrada::JanelaEntrada(QWidget* pai, const QString& nome, const QString& titulo) : QWidget(pai, Qt::Window)
{
    setObjectName(nome);
    // Closing the window deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo);
}

void JanelaEntrada::avancaComEnter(const QList<QWidget*>& campos, QWidget* primeiro)
{
    for (QWidget* w : campos)
        w->installEventFilter(this);
    m_primeiro = primeiro;
}

bool JanelaEntrada::eventFilter(QObject* o, QEvent* e)
{
    // Returning true consumes the Enter after the focus has moved.
    if (EnterAvancaFoco(o, e, [this] { focusNextChild(); }))
        return true;
    return QWidget::eventFilter(o, e);
}

void JanelaEntrada::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Only shows that come from the program move the focus; window-system shows leave it where it
    // is.
    if (!e->spontaneous() && m_primeiro)
        m_primeiro->setFocus();
}
