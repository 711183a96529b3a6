#pragma once
// "Fluxo de Caixa Planilhado": the cash-flow chart, four days a page, forecast and realised.

#include <QWidget>

class QCheckBox;
class QLineEdit;

class TfoRelFluxoCaixaPlanilhado : public QWidget {
    Q_OBJECT
public:
    explicit TfoRelFluxoCaixaPlanilhado(QWidget* pai = nullptr);

public slots:
    void Button1Click();

private:
    QLineEdit *m_ini, *m_fim, *m_docIni, *m_docFim;
    QCheckBox* m_totais;
};
