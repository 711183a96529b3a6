/*
 * Declares the cheque registration widget, with a list page and a registration page in one
 * QStackedWidget, and public controls and actions driven by its .cpp. m_cheques matches the list
 * grid row by row. m_atual holds the cheque being edited. m_inclusao tells gravar whether to take
 * the aditivo, bank, number and date from the fields or keep them from m_atual.
 */
#pragma once
// "Cadastro de cheques": the cheques that pay the branch's aditivos, listed, included, their
// value changed, removed.

#include "factoring/ChequesAditivo.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

class TfoCadCheqAditivo : public QWidget {
    Q_OBJECT
public:
    explicit TfoCadCheqAditivo(QWidget* pai = nullptr);
    QStackedWidget* paginas;
    QWidget *paginaLista, *paginaCadastro;
    // Lista
    QTableWidget* gradeLista;
    QLineEdit* edPesquisaLista;
    QPushButton *btnIncluir, *btnAlterar, *btnExcluir, *btnFechar;
    // Cadastro
    QTableWidget* gradeAditivos;
    QLineEdit* edPesquisaAditivo;
    QComboBox* cbBanco;
    QLineEdit *edCheque, *edEmissao, *edValor;
    QPushButton *btnGravar, *btnCancelar;

    void incluir();
    void alterar();
    void excluir();
    void gravar();
    void cancelar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carregaLista();
    void carregaAditivos();
    void mostraCadastro(bool inclusao);
    static void posiciona(QTableWidget* g, int coluna, const QString& texto);
    QList<ChequeAditivo> m_cheques;
    ChequeAditivo m_atual;
    bool m_inclusao = false;
};
