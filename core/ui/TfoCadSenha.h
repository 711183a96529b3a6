/*
 * Declares the password register window, which owns its Tabela on Acesso.db. The public accessors
 * hand out that table, the editing flag and each control, and the slots are the button actions
 * wired in the constructor.
 */
#pragma once
// "Norvel - Cadastro de Senhas": the rows of Acesso.db that give access codes a password and a
// user login. The rules live in core/Acesso.h; this window shows and calls them.

#include "core/Acesso.h"
#include "core/Tabela.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;
class ModeloGradeTabela;

class TfoCadSenha : public QWidget {
    Q_OBJECT
public:
    explicit TfoCadSenha(QWidget* pai = nullptr);
    ~TfoCadSenha() override;

    // Available from construction on, but the table is open only after the first show.
    Tabela& acesso() { return *m_acesso; }
    bool editando() const { return m_editando; }
    QTableView* grade() const { return m_grade; }
    QComboBox* senhasDisponiveis() const { return m_disponiveis; }
    QFrame* painel() const { return m_painel; }
    QLineEdit* editSenha() const { return m_senha; }
    QLineEdit* editConfirmacao() const { return m_confirmacao; }
    QLineEdit* editDescricao() const { return m_descricao; }
    QCheckBox* caixaInformarUsuario() const { return m_informaUsuario; }
    QPushButton* botao(const QString& texto) const;

    // The reference list of the suite's access codes.
    static QStringList listaSenhasDisponiveis();

public slots:
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void GravarClick();
    void CancelarClick();
    void AjudaClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void editar(ModoCadastro modo);
    void navegar();
    void recarrega();
    void sincronizaLinha();

    // Built in the constructor, opened at the first show, closed in closeEvent.
    std::unique_ptr<Tabela> m_acesso;
    ModeloGradeTabela* m_modelo = nullptr;
    QTableView* m_grade = nullptr;
    QComboBox* m_disponiveis = nullptr;
    QFrame* m_painel = nullptr;
    QLineEdit* m_senha = nullptr;
    QLineEdit* m_confirmacao = nullptr;
    QLineEdit* m_descricao = nullptr;
    QCheckBox* m_informaUsuario = nullptr;
    QList<QPushButton*> m_botoes;
    // True between editar and navegar; while it is set, grid moves do not reach the table.
    bool m_editando = false;
    // Set once the table has opened, so later shows skip opening and reloading.
    bool m_aberta = false;
    // Mode of the current edit, set by editar and passed on by GravarClick.
    ModoCadastro m_modo = ModoCadastro::Inclusao;
};
