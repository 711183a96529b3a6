#pragma once
// "Relação de cheques": the branch's cheques of one account issued in a period, as a text
// listing with a total per issue date.

#include <QWidget>

class QLineEdit;

class TfoRelChequesPorEmissao : public QWidget {
    Q_OBJECT
public:
    explicit TfoRelChequesPorEmissao(QWidget* pai = nullptr);

    QLineEdit* conta() const { return m_conta; }
    QLineEdit* emissaoInicial() const { return m_ini; }
    QLineEdit* emissaoFinal() const { return m_fim; }

public slots:
    void OkClick();

private:
    QLineEdit* m_conta = nullptr;
    QLineEdit* m_ini = nullptr;
    QLineEdit* m_fim = nullptr;
};
