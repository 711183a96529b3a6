#pragma once
// One of the small title queries of the receivables and payables menus.

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class ModeloLinhasConsulta;

class TfoConsPagamentosPorClienteLojas : public QWidget {
    Q_OBJECT
public:
    explicit TfoConsPagamentosPorClienteLojas(QWidget* pai = nullptr);

    QLineEdit *edtDe = nullptr, *edtAte = nullptr, *edtCodigo = nullptr, *edtTotal = nullptr, *edtPago = nullptr,
              *edtSaldo = nullptr;
    QComboBox *cbxPrimeiro = nullptr, *cbxUltimo = nullptr, *cbxTipo = nullptr;
    QPushButton *btnOk = nullptr, *btnFechar = nullptr, *btnProxima = nullptr;
    QTableView *grade = nullptr, *grdBaixas = nullptr;
    ModeloLinhasConsulta *modelo = nullptr, *baixas = nullptr;
    bool executa();

protected:
    void showEvent(QShowEvent* e) override;
};
