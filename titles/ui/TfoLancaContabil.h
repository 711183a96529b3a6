#pragma once
// "Lançamento da contabilidade": confirms one entry of a settlement's accounting batch.
// The account and text edits write straight into the entry; "OK" stores "Deb/Cred". However
// the dialog is closed, the entry stays as shown.

#include "titles/LoteContabil.h"

#include <QDialog>

class BaseDados;
class QComboBox;
class QLineEdit;
class QPushButton;

class TfoLancaContabil : public QDialog {
    Q_OBJECT
public:
    explicit TfoLancaContabil(QWidget* pai = nullptr);

    // Shows the entry (accounts of `base` for its branch) without blocking.
    void prepara(LancamentoContabil& l, BaseDados& base);
    // Shows it modally; the entry keeps whatever the dialog shows when it closes.
    void executa(LancamentoContabil& l, BaseDados& base);

    QLineEdit* edtConta;
    QComboBox* cbxConta;    // account names of Contas.DB
    QLineEdit* edtHistorico;
    QComboBox* cbxDebCred;  // "DEBITO", "CREDITO"
    QPushButton* btnOk;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    LancamentoContabil* m_l = nullptr;
};

// The dialog as the confirmation of each booked entry (a settlement window posts through it).
JanelaLancaContabil DialogoLancaContabil();
