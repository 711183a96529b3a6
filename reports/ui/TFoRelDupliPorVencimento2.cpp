#include "reports/ui/TFoRelDupliPorVencimento2.h"

#include "core/RegistroJanelas.h"

XEVA_REGISTRA_JANELA(TFoRelDupliPorVencimento2);
