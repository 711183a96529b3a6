#include "core/ui/TFormSenha.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormSenha* FormSenha = nullptr;

namespace {
constexpr int kTamanhoCodigoUsuario = 6;
constexpr int kTamanhoSenhaUsuario = 8;

bool teclaEnter(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}
}  // namespace

TFormSenha::TFormSenha(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormSenha"));
    setModal(true);

    m_senha = new QLineEdit(this);
    m_senha->setObjectName(QStringLiteral("EditSenha"));
    m_senha->setEchoMode(QLineEdit::Password);
    auto* rotuloSenha = new QLabel(QStringLiteral("Senha"), this);
    rotuloSenha->setBuddy(m_senha);

    m_painel = new QFrame(this);
    m_painel->setObjectName(QStringLiteral("PainelUsuario"));
    m_painel->setFrameShape(QFrame::StyledPanel);
    m_usuario = new QLineEdit(m_painel);
    m_usuario->setObjectName(QStringLiteral("EditUsuario"));
    m_usuario->setMaxLength(kTamanhoCodigoUsuario);
    m_senhaUsuario = new QLineEdit(m_painel);
    m_senhaUsuario->setObjectName(QStringLiteral("EditSenhaUsuario"));
    m_senhaUsuario->setEchoMode(QLineEdit::Password);
    m_senhaUsuario->setMaxLength(kTamanhoSenhaUsuario);
    auto* formPainel = new QFormLayout(m_painel);
    formPainel->addRow(QStringLiteral("Usuário"), m_usuario);
    formPainel->addRow(QStringLiteral("Senha"), m_senhaUsuario);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("BotaoOk"));
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("BotaoCancelar"));
    // Enter in the edits is handled below; on a focused button it presses it.
    m_ok->setAutoDefault(true);
    m_cancelar->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* linhaSenha = new QFormLayout;
    linhaSenha->addRow(rotuloSenha, m_senha);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_ok);
    botoes->addWidget(m_cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(linhaSenha);
    layout->addWidget(m_painel);
    layout->addLayout(botoes);
    // The width the caption needs, set for each prompt.
    m_largura = new QSpacerItem(260, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    layout->addSpacerItem(m_largura);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_senha, m_usuario);
    setTabOrder(m_usuario, m_senhaUsuario);
    setTabOrder(m_senhaUsuario, m_ok);
    setTabOrder(m_ok, m_cancelar);

    for (QLineEdit* e : {m_senha, m_usuario, m_senhaUsuario})
        e->installEventFilter(this);
}

TFormSenha::~TFormSenha()
{
    if (FormSenha == this)
        FormSenha = nullptr;
}

bool TFormSenha::eventFilter(QObject* alvo, QEvent* e)
{
    if (!teclaEnter(e))
        return QDialog::eventFilter(alvo, e);
    if (alvo == m_senha) {
        if (m_painel->isVisible())
            m_usuario->setFocus();
        else
            accept();
        return true;
    }
    if (alvo == m_usuario) {
        m_senhaUsuario->setFocus();
        return true;
    }
    if (alvo == m_senhaUsuario) {
        m_ok->setFocus();
        return true;
    }
    return QDialog::eventFilter(alvo, e);
}

std::optional<RespostaSenhaAcesso> TFormSenha::pede(const PedidoSenhaAcesso& pedido)
{
    setWindowTitle(pedido.titulo);
    // The title bar shows the whole caption (the code asked) beside its buttons.
    m_largura->changeSize(std::max(260, fontMetrics().horizontalAdvance(pedido.titulo) + 130), 0, QSizePolicy::Fixed,
                          QSizePolicy::Minimum);
    layout()->invalidate();
    m_painel->setVisible(pedido.pedeUsuario);
    m_senha->clear();
    m_usuario->clear();
    m_senhaUsuario->clear();
    adjustSize();
    m_senha->setFocus();
    const bool aceito = exec() == QDialog::Accepted;
    RespostaSenhaAcesso r{m_senha->text(), m_usuario->text(), m_senhaUsuario->text()};
    // Nothing typed stays in the reused window.
    m_senha->clear();
    m_senhaUsuario->clear();
    if (!aceito)
        return std::nullopt;
    return r;
}

void InstalaJanelaSenha()
{
    if (!FormSenha)
        FormSenha = new TFormSenha;
    DefineJanelaSenhaAcesso([](const PedidoSenhaAcesso& p) -> std::optional<RespostaSenhaAcesso> {
        if (!FormSenha)
            return std::nullopt;
        return FormSenha->pede(p);
    });
}
