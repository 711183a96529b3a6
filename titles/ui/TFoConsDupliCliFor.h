#pragma once
// "Duplicatas por Cliente / Fornecedor": one person's account, recomputed and saved as it opens,
// with the titles, their settlements, the totals against the credit limit and the title's data.

#include "core/Dinheiro.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class ModeloLinhasConsulta;

class TFoConsDupliCliFor : public QWidget {
    Q_OBJECT
public:
    explicit TFoConsDupliCliFor(QWidget* pai = nullptr);

    QTabWidget* paginas;
    QTableView *grdClifor, *grdDupli, *grdBaixas;
    QComboBox *cbxOrdem, *cbxTipo, *cbxPor;
    QLabel* lblPesquisa;
    QLineEdit *edtPesquisa, *edtDesde;
    QPushButton *btnOk, *btnFechar, *btnPesquisa;
    // Totals panel
    QLineEdit *edtTotal, *edtPago, *edtSaldo, *edtLimite, *edtDisponivel, *edtDia15, *edtDia30, *edtJuro,
        *edtSaldoJuros;
    QLineEdit *edtCgc;
    QList<QLineEdit*> dadosDuplicata;

    const QList<QVariantMap>& clientes() const;
    const QList<QVariantMap>& titulos() const;
    void consultaClientes();
    void pesquisa(const QString& texto);
    // "OK": recompute, titles, totals; false when nothing is open.
    bool abreConta();

private:
    void mostraBaixas();
    void mostraDados();
    int atual() const;
    ModeloLinhasConsulta *m_clifor, *m_dupli, *m_baixas;
    QList<QLabel*> m_cabecalho;
    int m_diasSemJuro = 0;
};

// The CNPJ or CPF as its mask shows it (14 or 11 digits; any other text unchanged).
QString MascaraCgc(const QString& cgc);
