#pragma once
// "Relatório de baixas sem vendedor": store and payment period; the report opens in the preview.

#include <QWidget>

class QComboBox;
class QLineEdit;

class TfoRelBaixasSemVendedor : public QWidget {
    Q_OBJECT
public:
    explicit TfoRelBaixasSemVendedor(QWidget* pai = nullptr);

public slots:
    void Button1Click();

private:
    QComboBox* m_loja;
    QLineEdit *m_ini, *m_fim;
};
