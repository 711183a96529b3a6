/*
 * Screen window for report text: a memo in a 9-point monospaced font, with no wrapping and both
 * scroll bars always shown, so the report's columns stay aligned. Showing the window clears the
 * memo; acrescenta appends lines and then returns the cursor to the start.
 */
#include "cash/ui/TfoConsulta.h"

#include "core/Interacao.h"
#include "core/RegistroJanelas.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoConsulta);

TfoConsulta::TfoConsulta(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("foConsulta"));
    setWindowTitle(QStringLiteral("Consulta"));
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    QFont fonte(QStringLiteral("Liberation Mono"));
    fonte.setStyleHint(QFont::Monospace);
    fonte.setPointSize(9);
    m_memo->setFont(fonte);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab keystrokes go into the text instead of moving the focus away.
    m_memo->setTabChangesFocus(false);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_memo);
    resize(792, 511);
}

void TfoConsulta::showEvent(QShowEvent* e)
{
    m_memo->clear();
    QWidget::showEvent(e);
}

void TfoConsulta::acrescenta(const QStringList& linhas)
{
    for (const QString& l : linhas) {
        m_memo->appendPlainText(l);
        Dialogo().processaEventos();
    }
    // Returning the cursor to the start leaves the view at the top of the report after a long
    // append.
    m_memo->moveCursor(QTextCursor::Start);
}
