#pragma once
// "Relatório de previsões de cartões de crédito": expected card receipts by date and brand.

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QLineEdit;

class TfoRelPrevisaoCartoes : public QWidget {
    Q_OBJECT
public:
    explicit TfoRelPrevisaoCartoes(QWidget* pai = nullptr);
    QComboBox* bandeira() const { return m_bandeira; }

public slots:
    void Button1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QComboBox* m_bandeira;
    QLineEdit *m_emiIni, *m_emiFim, *m_venIni, *m_venFim;
    QButtonGroup* m_modo;
    QStringList m_bandeiras;
};
