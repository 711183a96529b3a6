/*
 * Registers the TMenuContasReceber menu strip with the program's window registry.
 */
#include "core/ui/TMenuContasReceber.h"

#include "core/RegistroJanelas.h"

XEVA_REGISTRA_JANELA(TMenuContasReceber);
