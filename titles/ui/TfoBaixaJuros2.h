#pragma once
// "Recebimento com Juros" of the store settlement: the interest dialog without a payment date,
// "Sem Juros" or "Baixa Total", on the title's days.

#include "titles/ui/TfoBaixaJuros.h"

class TfoBaixaJuros2 : public TfoBaixaJuros {
    Q_OBJECT
public:
    explicit TfoBaixaJuros2(QWidget* pai = nullptr);
};
