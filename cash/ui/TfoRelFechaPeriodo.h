#pragma once
// "Relatório de Fechamento de Período": the store's period per salesperson on a 40-column
// strip; a one-day print in a branch with a cash register goes on to the day's closing.

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TfoRelFechaPeriodo : public QWidget {
    Q_OBJECT
public:
    explicit TfoRelFechaPeriodo(QWidget* pai = nullptr);
    QLineEdit* campo(const QString& nome) const;
    QCheckBox* opcao(const QString& nome) const;

public slots:
    void btImprimirClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit *m_dataIni, *m_dataFim, *m_vendIni, *m_vendFim;
    QCheckBox *m_pgt, *m_resumo, *m_impr;
    QPushButton *m_imprimir, *m_fechar;
};
