#pragma once
// "Imprime Ficha de Clientes": customers picked, each as many times as copies are wanted, and
// their data sheets previewed and printed.

#include <QList>
#include <QVariantMap>
#include <QWidget>

class ModeloLinhasConsulta;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

class TfoRelFichaCliente : public QWidget {
    Q_OBJECT
public:
    explicit TfoRelFichaCliente(QWidget* pai = nullptr);
    // The sheets chosen in this run (one row per sheet).
    const QList<QVariantMap>& fichas() const { return m_fichas; }
    QTableView* gradeClientes() const { return m_clientes; }
    QLineEdit* pesquisa() const { return m_pesquisa; }
    QSpinBox* quantidade() const { return m_quantidade; }
    // Code (0) or name (1) order, and the list reopened in it.
    void ordena(int coluna);

public slots:
    void btOkClick();
    void btImprimirClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void abreConsultaFicha();
    void procura(const QString& t);
    int m_ordem = 0;
    QList<QVariantMap> m_fichas;
    ModeloLinhasConsulta *m_modeloClientes, *m_modeloFichas;
    QTableView *m_clientes, *m_gradeFichas;
    QLineEdit* m_pesquisa;
    QSpinBox* m_quantidade;
    QPushButton *m_ok, *m_imprimir, *m_fechar;
};
