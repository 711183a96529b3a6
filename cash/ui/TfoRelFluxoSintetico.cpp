/*
 * Configures the shared title-flow window for the synthetic cash-flow report, supplying
 * RelFluxoSintetico as its report.
 */
#include "cash/ui/TfoRelFluxoSintetico.h"

#include "core/BaseDados.h"
#include "core/RegistroJanelas.h"

XEVA_REGISTRA_JANELA(TfoRelFluxoSintetico);

TfoRelFluxoSintetico::TfoRelFluxoSintetico(QWidget* pai)
    : JanelaFluxoTitulos({"foRelFluxoSintetico", "Fluxo de Caixa Sintetico", "Cliente", "Consulta Fluxo de Caixa Sintético", true}, pai)
{
}

// Builds a new report on the main database for each request.
std::unique_ptr<RelatorioTexto> TfoRelFluxoSintetico::relatorio(const ParametrosFluxoTitulos& p) const
{
    return std::make_unique<RelFluxoSintetico>(BaseDados::Norvel(), p);
}
