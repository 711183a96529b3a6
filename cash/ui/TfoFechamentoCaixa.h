#pragma once
// "Fechamento de Caixa": closes one day from its report's entries; the day's row stays locked
// while the dialog is open. TfoFechamentoCaixaQuesna is the edition-51 report's copy, with its
// own hand-over values.

#include "cash/CaixaLoja.h"

#include <QDate>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfoFechamentoCaixa : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QDate dia READ dia WRITE defineDia)
    Q_PROPERTY(bool pronto READ pronto)
public:
    explicit TfoFechamentoCaixa(QWidget* pai = nullptr);
    ~TfoFechamentoCaixa() override;
    QDate dia() const { return m_dia; }
    // Locks the day's row; `pronto` tells whether it may be shown.
    void defineDia(const QDate& d);
    bool pronto() const { return m_fech.aberto(); }
    QLineEdit* campo(const QString& nome) const;

public slots:
    void Button1Click();
    void Button2Click();
    void DBEdit5Exit();
    void DBEdit2Exit();

protected:
    TfoFechamentoCaixa(ValoresFechamentoCaixa& valores, QWidget* pai);
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    bool leValores();
    void mostraValores();

    FechamentoCaixa m_fech;
    QDate m_dia;
    bool m_fechado = false;
    QLabel* m_label1;
    QLineEdit *m_abertura, *m_entradas, *m_entDiv, *m_histEnt, *m_saiDiv, *m_histSai, *m_total, *m_devolucao,
        *m_dinheiro, *m_fechamento, *m_lacre, *m_usuario, *m_senha;
    QLabel* m_rotuloDinheiro;
};

class TfoFechamentoCaixaQuesna : public TfoFechamentoCaixa {
    Q_OBJECT
public:
    explicit TfoFechamentoCaixaQuesna(QWidget* pai = nullptr);
};
