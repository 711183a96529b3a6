/*
 * Analytic cash-flow window: the shared title filter without the issue range, each run building a
 * RelFluxoAnalitico on the Norvel base.
 */
#include "cash/ui/TFoRelFluxoAnalitico.h"

#include "core/BaseDados.h"
#include "core/RegistroJanelas.h"

XEVA_REGISTRA_JANELA(TFoRelFluxoAnalitico);

TFoRelFluxoAnalitico::TFoRelFluxoAnalitico(QWidget* pai)
    : JanelaFluxoTitulos({"FoRelFluxoAnalitico", "Fluxo de Caixa Analitico", "Codigo", "Consulta Fluxo de Caixa Analitico", false}, pai)
{
}

std::unique_ptr<RelatorioTexto> TFoRelFluxoAnalitico::relatorio(const ParametrosFluxoTitulos& p) const
{
    return std::make_unique<RelFluxoAnalitico>(BaseDados::Norvel(), p);
}
