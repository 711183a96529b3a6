/*
 * Registers the TMenuBaixaDupli menu strip with the program's window registry.
 */
#include "core/ui/TMenuBaixaDupli.h"

#include "core/RegistroJanelas.h"

XEVA_REGISTRA_JANELA(TMenuBaixaDupli);
