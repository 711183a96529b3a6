#pragma once
// "Simulação de Pagamentos" over the stores of the chain.

#include "reports/ui/TfoSimulacaoPagamentos.h"

class TfoSimulacaoPagamentosLojas : public TfoSimulacaoPagamentos {
    Q_OBJECT
public:
    explicit TfoSimulacaoPagamentosLojas(QWidget* pai = nullptr) : TfoSimulacaoPagamentos(pai, true) {}
};
