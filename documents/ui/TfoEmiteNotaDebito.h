/*
 * Declares the debit-note window: its public fields, the parametros() snapshot of them and
 * valores(), which exposes the charges saved by the last OK.
 */
#pragma once
// "Emissao Nota de Debito": the ranges, dates, numbering and charges of a debit-note run.

#include "documents/forms/NotaDebito.h"
#include "titles/Duplicatas.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TfoEmiteNotaDebito : public QWidget {
    Q_OBJECT
public:
    explicit TfoEmiteNotaDebito(QWidget* pai = nullptr);

    QLineEdit *meCodigoInicial, *meCodigoFinal, *meDocInicial, *meDocFinal, *meDataHoje, *meVenInicial, *meVenFinal,
        *edNum_Nota, *meData_Emi, *meData_Ven, *edQtd_Copias, *dbTx_Juros, *dbVlr_Despesas;
    QCheckBox *CheckCriaDupli, *CheckJuros, *CheckDesp;
    QPushButton *btnOK, *btnCancelar;

    ParametrosNotaDebito parametros() const;
    const TmpValores& valores() const { return m_tmp; }

public slots:
    void btnOKClick();
    void FormActivate();

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Slot 1 holds the interest rate and slot 2 the expense value from the last OK; it is reset on
    // each application-driven show.
    TmpValores m_tmp;
};
