#pragma once
// "Consulta Documentos em Aberto por Cliente": a customer's open titles in every store, with
// days late, interest after the grace days and the totals.

#include "reports/ConsultasTitulos.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class ModeloLinhasConsulta;

class TfoConsDupliCliente : public QWidget {
    Q_OBJECT
public:
    explicit TfoConsDupliCliente(QWidget* pai = nullptr);

    QComboBox* cliente() const { return m_cliente; }
    QTableView* grade() const { return m_grade; }
    QLineEdit* total() const { return m_total; }
    QLineEdit* totalComJuros() const { return m_totalJuros; }
    QLineEdit* limite() const { return m_limite; }

public slots:
    void btOKClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QComboBox* m_cliente;
    QTableView* m_grade;
    ModeloLinhasConsulta* m_modelo;
    QLineEdit *m_total, *m_totalJuros, *m_limite;
    QList<QPair<qint64, double>> m_clientes;  // code, credit limit
};
