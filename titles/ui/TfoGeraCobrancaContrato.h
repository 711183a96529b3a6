#pragma once
// "Gera cobrança contrato": a person's contract billed in monthly instalments, with the vouchers.

#include "titles/Duplicatas.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class ModeloLinhasConsulta;

class TfoGeraCobrancaContrato : public QWidget {
    Q_OBJECT
public:
    explicit TfoGeraCobrancaContrato(QWidget* pai = nullptr);
    QTableView* grade;
    QComboBox *cbxOrdem, *cbxBanco, *cbxFluxo;
    QLineEdit *edtPesquisa, *edtContrato, *edtVencimento, *edtValor, *edtObs;
    QSpinBox* spnParcelas;
    QPushButton *btnGerar, *btnFechar;
    TmpValores valores;  // Valor1 each instalment, Valor2 the count
    bool gerar();
    void consultaPessoas();

protected:
    void showEvent(QShowEvent* e) override;

private:
    ModeloLinhasConsulta* m_modelo;
    bool m_escolheu = false;
};
