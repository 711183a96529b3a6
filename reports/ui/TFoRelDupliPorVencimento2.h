#pragma once
// "Duplicatas por Vencimento" over every store of the company list.

#include "reports/ui/TFoRelDuplicataPorVencimento.h"

class TFoRelDupliPorVencimento2 : public TFoRelDuplicataPorVencimento {
    Q_OBJECT
public:
    explicit TFoRelDupliPorVencimento2(QWidget* pai = nullptr) : TFoRelDuplicataPorVencimento(pai, true) {}
};
