/*
 * Handles a till hand-over: an amount plus the outgoing and incoming cashiers' names and
 * passwords, gathered into a TransferenciaCaixa and passed to TransfereCaixa. The user base comes
 * from the login origin and the timestamp from the moment of confirming. The window closes only
 * when the transfer is recorded.
 */
#include "cash/ui/TfoTransferenciaCaixa.h"

#include "cash/CaixaLoja.h"
#include "cash/ui/CamposFluxo.h"
#include "core/Acesso.h"
#include "core/BaseDados.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"

#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoTransferenciaCaixa);

TfoTransferenciaCaixa::TfoTransferenciaCaixa(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("foTransferenciaCaixa"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Transferência de Caixa"));
    m_label1 = RotuloDia(this);
    m_valor = CampoValor(this, QStringLiteral("DBEdit3"));
    m_usuSai = CampoUsuario(this, QStringLiteral("Edit1"));
    // Both password fields use a length of 8.
    m_senhaSai = CampoSenha(this, QStringLiteral("Edit2"), 8);
    m_usuEntra = CampoUsuario(this, QStringLiteral("Edit3"));
    m_senhaEntra = CampoSenha(this, QStringLiteral("Edit4"), 8);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Valor"), m_valor);
    form->addRow(QStringLiteral("Usuário Sai"), m_usuSai);
    form->addRow(QStringLiteral("Senha"), m_senhaSai);
    form->addRow(QStringLiteral("Usuário Entra"), m_usuEntra);
    form->addRow(QStringLiteral("Senha"), m_senhaEntra);
    auto* botoes = new QHBoxLayout;
    QPushButton* ok = Botao(this, QStringLiteral("OK"), botoes);
    ok->setObjectName(QStringLiteral("Button1"));
    QPushButton* cancelar = Botao(this, QStringLiteral("Cancelar"), botoes);
    cancelar->setObjectName(QStringLiteral("Button2"));
    connect(ok, &QPushButton::clicked, this, &TfoTransferenciaCaixa::Button1Click);
    connect(cancelar, &QPushButton::clicked, this, &TfoTransferenciaCaixa::Button2Click);
    auto* v = new QVBoxLayout(this);
    v->addWidget(m_label1);
    v->addLayout(form);
    v->addLayout(botoes);
    // Tab order follows the form from the amount to Cancelar.
    const QList<QWidget*> ordem{m_valor, m_usuSai, m_senhaSai, m_usuEntra, m_senhaEntra, ok, cancelar};
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    EnterAvanca(this);
    resize(300, 240);
}

QLineEdit* TfoTransferenciaCaixa::campo(const QString& nome) const { return findChild<QLineEdit*>(nome); }

void TfoTransferenciaCaixa::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The date label is refreshed on every show, so a window left open across midnight updates
    // when shown again.
    m_label1->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    m_valor->setFocus();
}

void TfoTransferenciaCaixa::Button1Click()
{
    TransferenciaCaixa d;
    // An unreadable amount stops here before any credential is read.
    if (!LeValor(m_valor, &d.valor))
        return;
    d.usuarioSai = m_usuSai->text();
    d.senhaSai = m_senhaSai->text();
    d.usuarioEntra = m_usuEntra->text();
    d.senhaEntra = m_senhaEntra->text();
    QString erro;
    // A null base means the login user database could not be obtained; its error is shown and
    // nothing is written.
    BaseDados* usuarios = BaseUsuariosCaixa(OrigemUsuariosCaixa::BaseLogin, &erro);
    if (!usuarios) {
        Dialogo().erro(erro);
        return;
    }
    // Date and time come from a single read, so both belong to the same instant.
    const QDateTime agora = QDateTime::currentDateTime();
    // Any result other than Gravado leaves the window open with the typed values for another try.
    if (TransfereCaixa(BaseDados::Norvel(), *usuarios, agora.date(), agora.time(), d) == ResultadoCaixa::Gravado)
        close();
}

void TfoTransferenciaCaixa::Button2Click() { close(); }
