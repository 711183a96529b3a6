#pragma once
// "Fluxo de Caixa - Previsto / Realizado": titles by due date against settlements by payment
// date, from an opening balance of up to five described amounts.

#include <QWidget>

class QLineEdit;

class TfoRelFluxoCaixaPrevReal : public QWidget {
    Q_OBJECT
public:
    explicit TfoRelFluxoCaixaPrevReal(QWidget* pai = nullptr);

public slots:
    void Button1Click();

private:
    QLineEdit *m_ini, *m_fim;
    QLineEdit* m_desc[5];
    QLineEdit* m_valor[5];
};
