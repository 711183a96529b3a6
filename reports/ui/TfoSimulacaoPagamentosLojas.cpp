#include "reports/ui/TfoSimulacaoPagamentosLojas.h"

#include "core/RegistroJanelas.h"

XEVA_REGISTRA_JANELA(TfoSimulacaoPagamentosLojas);
