#pragma once
// "Recebimento com Juros": the late-payment interest of the settlement being entered.
// The rules live in BaixaJuros; the window only shows and types its values.

#include "titles/JurosMora.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class TfoBaixaJuros : public QDialog {
    Q_OBJECT
public:
    explicit TfoBaixaJuros(QWidget* pai = nullptr);

    // Clears every value and result, then computes for this settlement.
    void prepara(const BaixaJuros::Abertura& a);
    // Shows modally; the principal and interest of "OK" or "Sem Juros", nothing otherwise.
    std::optional<RecebimentoJuros> executa(const BaixaJuros::Abertura& a);
    const BaixaJuros& calculo() const { return m_calc; }

    QLineEdit* edtValorPrestacao;
    QLineEdit* edtDiasAtraso;
    QLineEdit* edtTaxaMensal;
    QLineEdit* edtValorJuros;
    QLineEdit* edtValorTotal;
    QLineEdit* edtValorAPagar;
    QLineEdit* edtValorRecebido;
    QLineEdit* edtTroco;
    QDateEdit* edtParaPgto;
    QCheckBox* chkBaixaTotal;
    QPushButton* btnSemJuros;
    QPushButton* btnOk;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mostraValores();
    BaixaJuros m_calc;
};
