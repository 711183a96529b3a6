/*
 * Declares the user-register window over the users table. It owns a Tabela, shows it in a grid
 * through a ModeloGradeTabela, and edits the current record in a panel of edit controls. The
 * public slots are the button actions, and the private helpers carry the edit cycle. m_editando
 * and m_modo hold whether an edit is open and in which ModoCadastro. The accessors hand out the
 * table and each control.
 */
#pragma once
// "Cadastro de Usuários": the users of Usuarios.db who log in at the access prompts. The rules
// live in core/Acesso.h; this window shows and calls them.

#include "core/Acesso.h"
#include "core/Tabela.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class ModeloGradeTabela;

class TfoCadUsuarios : public QWidget {
    Q_OBJECT
public:
    explicit TfoCadUsuarios(QWidget* pai = nullptr);
    ~TfoCadUsuarios() override;

    Tabela& usuarios() { return *m_usuarios; }
    bool editando() const { return m_editando; }
    QTableView* grade() const { return m_grade; }
    QFrame* painel() const { return m_painel; }
    QLineEdit* editCodigo() const { return m_codigo; }
    QLineEdit* editNome() const { return m_nome; }
    QLineEdit* editSenha() const { return m_senha; }
    QLineEdit* editConfirmaSenha() const { return m_confirma; }
    QComboBox* escolhaNivel() const { return m_nivel; }
    QSpinBox* editLoja() const { return m_loja; }
    QLineEdit* editAssinatura() const { return m_assinatura; }
    QCheckBox* caixaAtivo() const { return m_ativo; }
    QPushButton* botao(const QString& texto) const;

public slots:
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void GravarClick();
    void CancelarClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void editar(ModoCadastro modo);
    void navegar();
    void recarrega();
    void saiCodigo();
    void saiConfirmacao();
    bool cancelarComFoco() const;

    // Owned by the window; usuarios() dereferences it with no null check, so it must be set before
    // that call.
    std::unique_ptr<Tabela> m_usuarios;
    ModeloGradeTabela* m_modelo = nullptr;
    QTableView* m_grade = nullptr;
    QFrame* m_painel = nullptr;
    QLineEdit* m_codigo = nullptr;
    QLineEdit* m_nome = nullptr;
    QLineEdit* m_senha = nullptr;
    QLineEdit* m_confirma = nullptr;
    QComboBox* m_nivel = nullptr;
    QSpinBox* m_loja = nullptr;
    QLineEdit* m_assinatura = nullptr;
    QCheckBox* m_ativo = nullptr;
    QList<QPushButton*> m_botoes;
    bool m_editando = false;
    bool m_aberta = false;
    ModoCadastro m_modo = ModoCadastro::Inclusao;
};
