#pragma once
// "Consulta Valores do Contratante ou do Sacado": a person's open, overdue and to-fall-due values
// against its credit limit.

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFoConsValoresContratSacado : public QWidget {
    Q_OBJECT
public:
    explicit TFoConsValoresContratSacado(QWidget* pai = nullptr);

    QRadioButton* rbSacado = nullptr;       // "Consultar": "Sacado"
    QRadioButton* rbContratante = nullptr;  // "Contratante"
    QComboBox* DBLookupComboBox1 = nullptr;
    QLineEdit* DBEditLimite = nullptr;
    QLineEdit* DBEditAberto = nullptr;
    QLineEdit* MaskEditDispon = nullptr;
    QLineEdit* DBEditVencido = nullptr;
    QLineEdit* DBEditVencer = nullptr;
    QPushButton* BtnCancelar = nullptr;

public slots:
    void escolheTipo();
    void escolhePessoa();

private:
    void limpa();
};
