#pragma once
// "Simulação de Pagamentos": a customer's open titles with the interest a monthly rate would
// add by a payment date, and the totals of the titles selected. Nothing is written.

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableView;
class ModeloLinhasConsulta;

class TfoSimulacaoPagamentos : public QWidget {
    Q_OBJECT
public:
    explicit TfoSimulacaoPagamentos(QWidget* pai = nullptr, bool lojas = false);

    QLineEdit* codigo() const { return m_codigo; }
    QLineEdit* nome() const { return m_nome; }
    QLineEdit* taxa() const { return m_taxa; }
    QLineEdit* dataPagamento() const { return m_data; }
    QTableView* clientes() const { return m_gradeCli; }
    QTableView* documentos() const { return m_gradeDoc; }
    QLineEdit* totalSaldo() const { return m_totSaldo; }
    QLineEdit* totalComJuros() const { return m_totJuros; }
    QLineEdit* totalJuros() const { return m_totVlrJuro; }

public slots:
    void Button3Click();  // "Pesquisar"
    void Button4Click();  // "Selecionar Todos"
    void Button1Click();  // "Calcular"

private:
    void abreClientes(bool porNome);
    void limpaTitulos();

    bool m_lojas;
    bool m_porNome = false;
    QLineEdit *m_codigo, *m_nome, *m_taxa, *m_data = nullptr;
    QTableView *m_gradeCli, *m_gradeDoc;
    ModeloLinhasConsulta *m_cli, *m_doc;
    QLineEdit *m_totSaldo, *m_totJuros, *m_totVlrJuro = nullptr;
};
