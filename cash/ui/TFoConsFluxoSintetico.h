#pragma once
// "Fluxo de Caixa Sintetico" on screen: twelve days with movement a page, the balance carried.

#include "cash/FluxoCaixa.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class TFoConsFluxoSintetico : public QWidget {
    Q_OBJECT
public:
    explicit TFoConsFluxoSintetico(QWidget* pai = nullptr);
    // Cell of row n (1..12), column c (0 date, 1 inflow, 2 outflow, 3 day balance, 4 accumulated).
    QLineEdit* celula(int n, int c) const { return m_celulas[n - 1][c]; }
    FluxoSinteticoTela& fluxo() { return m_fluxo; }

public slots:
    void btnIniciarClick();
    void btnProximoClick();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void limpaGrade();

    FluxoSinteticoTela m_fluxo;
    QLineEdit *m_ini, *m_fim;
    QLineEdit* m_celulas[12][5];
    QLabel* m_data;
    QPushButton *m_iniciar, *m_proximo, *m_fechar;
};
