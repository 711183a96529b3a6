#pragma once
// "Abertura de Caixa": opens the day with the last closing value, confirmed by a cashier.

#include <QDate>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfoAberturaCaixa : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QDate dia READ dia WRITE defineDia)
public:
    explicit TfoAberturaCaixa(QWidget* pai = nullptr);
    QDate dia() const { return m_dia; }
    void defineDia(const QDate& d);

public slots:
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QDate m_dia;
    QLabel* m_label1;
    QLineEdit *m_valor, *m_usuario, *m_senha;
    QPushButton *m_abrir, *m_naoAbrir;
};
