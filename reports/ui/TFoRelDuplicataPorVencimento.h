#pragma once
// "Duplicatas por Vencimento": the parameters of the due-date listing of the current company
// (analytic or synthetic); the twin over every store hides what it does not read.

#include "reports/RelDupliPorVencimento.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TFoRelDuplicataPorVencimento : public QWidget {
    Q_OBJECT
public:
    explicit TFoRelDuplicataPorVencimento(QWidget* pai = nullptr, bool lojas = false);

    // The parameters as typed; false (after a message) when a date is not valid.
    bool parametros(ParametrosVencimento* p);
    QPushButton* botaoOK() const { return m_ok; }
    QPushButton* botaoCancelar() const { return m_cancelar; }

public slots:
    void btnOKClick();

private:
    bool m_lojas;
    QLineEdit *m_nomeIni, *m_nomeFim, *m_codIni, *m_codFim, *m_docIni, *m_docFim, *m_bancoIni, *m_bancoFim;
    QComboBox* m_tipo;
    QLineEdit *m_hoje, *m_baixadasAte, *m_vctIni, *m_vctFim, *m_emiIni, *m_emiFim, *m_juro;
    QCheckBox *m_endereco, *m_observacao, *m_baixas, *m_deveJuros, *m_sintetico, *m_soFluxo;
    QPushButton *m_ok, *m_cancelar;
};
