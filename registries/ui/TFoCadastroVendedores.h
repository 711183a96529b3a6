#pragma once
// "Cadastro de Vendedores": the salespeople of the current branch (VENDEDOR.DB). The password
// is typed in a masked edit that is never filled from the table.

#include "core/ui/JanelaCadastro.h"

class QComboBox;
class QLineEdit;

class TFoCadastroVendedores : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TFoCadastroVendedores(QWidget* pai = nullptr);

    QLineEdit* editSenha() const { return m_senha; }
    QLineEdit* pesquisaCodigo() const { return m_pesqCodigo; }
    QLineEdit* pesquisaNome() const { return m_pesqNome; }

protected:
    bool abreTabelas(QString* erro) override;
    bool inclui() override;
    bool altera() override;
    bool grava() override;
    bool exclui() override;
    void aoEditar() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void ordena(bool porNome);
    qint64 codigoAtual();
    QLineEdit* m_senha = nullptr;
    QLineEdit* m_pesqCodigo = nullptr;
    QLineEdit* m_pesqNome = nullptr;
    QComboBox* m_banco = nullptr;
    bool m_porNome = false;
    bool m_aberta = false;
};
