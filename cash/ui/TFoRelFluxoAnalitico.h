#pragma once
// "Fluxo de Caixa Analitico": title by title under its expected cash date, printed or shown.

#include "cash/ui/JanelaFluxoTitulos.h"

class TFoRelFluxoAnalitico : public JanelaFluxoTitulos {
    Q_OBJECT
public:
    explicit TFoRelFluxoAnalitico(QWidget* pai = nullptr);

protected:
    std::unique_ptr<RelatorioTexto> relatorio(const ParametrosFluxoTitulos& p) const override;
};
