#pragma once
// "Emissao de Lembrança": the card of one child, labels beside values; the values may be
// corrected before "OK" prints the card on the chosen printer.

#include "documents/mailing/Lembrancas.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TfoLemb : public QDialog {
    Q_OBJECT
public:
    TfoLemb(TipoLembranca tipo, const CartaoLembranca& cartao, QWidget* pai = nullptr);

    QPlainTextEdit *meRotulos, *meValores;
    QPushButton *btOk, *btFechar;
    // The card as it stands on screen.
    CartaoLembranca cartao() const;

    void OkClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TipoLembranca m_tipo;
};
