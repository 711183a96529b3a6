/*
 * Registers the TMenuConRecLojas menu strip with the program's window registry.
 */
#include "core/ui/TMenuConRecLojas.h"

#include "core/RegistroJanelas.h"

XEVA_REGISTRA_JANELA(TMenuConRecLojas);
