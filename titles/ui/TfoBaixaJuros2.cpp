/*
 * Hides the payment date and "Baixa Total", with their form labels; everything else is the
 * inherited TfoBaixaJuros.
 */
#include "titles/ui/TfoBaixaJuros2.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QPushButton>

TfoBaixaJuros2::TfoBaixaJuros2(QWidget* pai) : TfoBaixaJuros(pai)
{
    setObjectName(QStringLiteral("TfoBaixaJuros2"));
    for (QWidget* w : {static_cast<QWidget*>(edtParaPgto), static_cast<QWidget*>(chkBaixaTotal)}) {
        w->hide();
        for (QFormLayout* f : findChildren<QFormLayout*>())
            if (QWidget* r = f->labelForField(w))
                r->hide();
    }
}
