#pragma once
// "Impressão de Contratos": the aditivos of the branch, up to ten other debits typed for this
// print, the number of copies and, for the "TERMO DE ADITIVO", how the net is paid.

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QGroupBox;
struct PedidoContrato;

class TFoImprContrato : public QWidget {
    Q_OBJECT
public:
    explicit TFoImprContrato(QWidget* pai = nullptr);
    QTableWidget* grade;
    QLineEdit* edHistorico[10];
    QLineEdit* edValor[10];
    QLineEdit* edCopias;
    QGroupBox* grupoTermo;
    QLineEdit *edDataCredito, *edBanco, *edAgencia, *edConta, *edCheques;
    QPushButton *btnOk, *btnCancelar;
    // BtnOKClick.
    void imprime();
    // What OK prints for the current row.
    PedidoContrato pedido() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void carrega();
    bool m_restaurado = false;
};
