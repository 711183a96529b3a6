/*
 * Registers the TMenuContasPagar menu strip with the program's window registry.
 */
#include "core/ui/TMenuContasPagar.h"

#include "core/RegistroJanelas.h"

XEVA_REGISTRA_JANELA(TMenuContasPagar);
