#pragma once
// "Posição de duplicatas por faixa": due period, base date and the optional customer list.

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QSpinBox;

class TfoRelFaixaDupli : public QWidget {
    Q_OBJECT
public:
    explicit TfoRelFaixaDupli(QWidget* pai = nullptr);

public slots:
    void Button1Click();

private:
    QLineEdit *m_ini, *m_fim, *m_base;
    QCheckBox* m_listar;
    QSpinBox* m_dias;
};
