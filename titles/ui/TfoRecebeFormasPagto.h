#pragma once
// "Recebe Formas de Pagamento": spreads a new store settlement's amount over payment methods.
// The rows stay in memory (FormasPagtoBaixa) until the posting writes them.

#include "titles/BaixaLojas.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TfoRecebeFormasPagto : public QDialog {
    Q_OBJECT
public:
    explicit TfoRecebeFormasPagto(QWidget* pai = nullptr);
    // Works on `formas` (its Valor5 already set) until closed.
    void executa(FormasPagtoBaixa& formas);
    void prepara(FormasPagtoBaixa& formas);

    QLineEdit* edtSaldo;
    QTableView* grdFormas;
    QPushButton* btnIncluir;
    QPushButton* btnAlterar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;
    QFrame* pnlEdicao;
    QComboBox* cbxDadir;
    QLineEdit* edtValor;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;

    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void GravarClick();
    void CancelarClick();

protected:
    void done(int r) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mostra();
    void edita(bool sim);
    FormasPagtoBaixa* m_f = nullptr;
    QStandardItemModel* m_modelo;
};

// Installs the dialog as the split of every store posting (the store window, while it lives).
void InstalaJanelaFormasPagto();
