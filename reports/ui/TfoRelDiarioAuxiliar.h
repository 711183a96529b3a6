#pragma once
// "Relatorio Diario Auxiliar": period, opening amounts, code range and cash titles. No menu item
// opens it.

#include <QWidget>

class QCheckBox;
class QLineEdit;

class TfoRelDiarioAuxiliar : public QWidget {
    Q_OBJECT
public:
    explicit TfoRelDiarioAuxiliar(QWidget* pai = nullptr);

public slots:
    void Button1Click();

private:
    QLineEdit *m_ini, *m_fim, *m_credito, *m_debito, *m_cliIni, *m_cliFim;
    QCheckBox* m_avista;
};
