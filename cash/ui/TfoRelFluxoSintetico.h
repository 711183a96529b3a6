#pragma once
// "Fluxo de Caixa Sintetico": a line per expected cash date, printed or shown ("Video").

#include "cash/ui/JanelaFluxoTitulos.h"

class TfoRelFluxoSintetico : public JanelaFluxoTitulos {
    Q_OBJECT
public:
    explicit TfoRelFluxoSintetico(QWidget* pai = nullptr);

protected:
    std::unique_ptr<RelatorioTexto> relatorio(const ParametrosFluxoTitulos& p) const override;
};
