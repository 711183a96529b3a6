#pragma once
// "Relatório de Cheques": the cheques of a period of issue and due dates, by customer or by due
// date, as a banded report previewed on screen.

#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;

class TfoRelCheques : public QWidget {
    Q_OBJECT
public:
    explicit TfoRelCheques(QWidget* pai = nullptr);

    QLineEdit* emissaoInicial() const { return m_emiIni; }
    QLineEdit* emissaoFinal() const { return m_emiFim; }
    QLineEdit* vencimentoInicial() const { return m_venIni; }
    QLineEdit* vencimentoFinal() const { return m_venFim; }
    QRadioButton* ordemCliente() const { return m_cliente; }
    QRadioButton* ordemVencimento() const { return m_vencimento; }

public slots:
    void ImprimirClick();

private:
    QLineEdit* m_emiIni = nullptr;
    QLineEdit* m_emiFim = nullptr;
    QLineEdit* m_venIni = nullptr;
    QLineEdit* m_venFim = nullptr;
    QRadioButton* m_cliente = nullptr;
    QRadioButton* m_vencimento = nullptr;
};
