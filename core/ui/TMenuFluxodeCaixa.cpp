/*
 * Registers the TMenuFluxodeCaixa menu strip with the program's window registry.
 */
#include "core/ui/TMenuFluxodeCaixa.h"

#include "core/RegistroJanelas.h"

XEVA_REGISTRA_JANELA(TMenuFluxodeCaixa);
