#pragma once
// "Transferência de Caixa": the till passes from one cashier to another, both confirming.

#include <QWidget>

class QLabel;
class QLineEdit;

class TfoTransferenciaCaixa : public QWidget {
    Q_OBJECT
public:
    explicit TfoTransferenciaCaixa(QWidget* pai = nullptr);
    QLineEdit* campo(const QString& nome) const;

public slots:
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLabel* m_label1;
    QLineEdit *m_valor, *m_usuSai, *m_senhaSai, *m_usuEntra, *m_senhaEntra;
};
