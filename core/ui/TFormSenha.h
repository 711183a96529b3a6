#pragma once
// The prompt of the access-code gate: the code's password and, when the code demands it, the
// user's code and password. Created once and reused; the gate reaches it through the hook
// DefineJanelaSenhaAcesso (core/Acesso.h).

#include "core/Acesso.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;

class TFormSenha : public QDialog {
    Q_OBJECT
public:
    explicit TFormSenha(QWidget* pai = nullptr);
    ~TFormSenha() override;

    // Shows the prompt modally; nullopt when cancelled or closed.
    std::optional<RespostaSenhaAcesso> pede(const PedidoSenhaAcesso& pedido);

    QLineEdit* editSenha() const { return m_senha; }
    QLineEdit* editUsuario() const { return m_usuario; }
    QLineEdit* editSenhaUsuario() const { return m_senhaUsuario; }
    QFrame* painelUsuario() const { return m_painel; }
    QPushButton* botaoOk() const { return m_ok; }
    QPushButton* botaoCancelar() const { return m_cancelar; }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    QLineEdit* m_senha = nullptr;
    QFrame* m_painel = nullptr;
    QLineEdit* m_usuario = nullptr;
    QLineEdit* m_senhaUsuario = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancelar = nullptr;
    QSpacerItem* m_largura = nullptr;
};

// The program's single prompt (nullptr until installed).
extern TFormSenha* FormSenha;

// Creates the prompt and installs it as the gate's window (at program start).
void InstalaJanelaSenha();
