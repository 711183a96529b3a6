#pragma once
// "Norvel : Emissão de Recibo Genérico:": a receipt of any amount to or from a customer or
// supplier. The receivables menu opens it; in edition 164 the settlement forms open it modally
// with a preset customer, amount and reference.

#include "titles/Duplicatas.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfoEmiteRecibo : public QDialog {
    Q_OBJECT
public:
    explicit TfoEmiteRecibo(QWidget* pai = nullptr);

    // For the next opening only.
    void predefine(int codClifor, Dinheiro valor, const QString& referencia);

    QLineEdit *eCodClifor, *DBEdit2, *DBEdit1, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit3, *edData;
    QPushButton *btnPesquisa, *BotaoImprimir, *BotaoFechar, *BotaoAjuda;

    const TmpValores& valores() const { return m_tmp; }

public slots:
    void BotaoImprimirClick();
    void FormShow();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostraNome();

    TmpValores m_tmp;
    bool m_predefinido = false;
    int m_codigo = 0;
    Dinheiro m_valor;
    QString m_referencia;
};
