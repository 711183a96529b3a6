/*
 * Declares the investment window. The grid, the panel edits and the buttons are reachable through
 * accessors, and editando() reports m_cad's edit mode.
 */
#pragma once
// "Cadastro de Aplicação Financeira": the branch's investment balances by date and bank.

#include "cash/AplicacaoFinanceira.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;
class ModeloLinhasConsulta;

class TfoCadAplicacaoFinanceira : public QWidget {
    Q_OBJECT
public:
    explicit TfoCadAplicacaoFinanceira(QWidget* pai = nullptr);
    QTableView* grade() const { return m_grade; }
    QLineEdit* data() const { return m_data; }
    QComboBox* banco() const { return m_banco; }
    QLineEdit* valor() const { return m_valor; }
    // Looks a button up by its visible text; returns nullptr when none matches.
    QPushButton* botao(const QString& texto) const;
    bool editando() const { return m_cad.editando(); }

public slots:
    void BotaoIncluirClick();
    void BotaoAlterarClick();
    void BotaoGravarClick();
    void BotaoExcluirClick();
    void BotaoCancelarClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void recarrega();
    void estado(bool editando);
    void carregaPainel();
    const LinhaAplicacao* linhaAtual() const;
    TextosAplicacao textos() const;

    CadastroAplicacao m_cad;
    // Indexed like the grid's model rows: grid row r shows m_linhas[r].
    QList<LinhaAplicacao> m_linhas;
    ModeloLinhasConsulta* m_modelo;
    QTableView* m_grade;
    QFrame* m_painel;
    QLineEdit *m_data, *m_valor;
    QComboBox* m_banco;
    QList<QPushButton*> m_botoes;
    // Guards the one-time load in showEvent.
    bool m_aberta = false;
};
