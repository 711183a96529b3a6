/*
 * Registers the TMenuConRecVolbrenFilial menu strip with the program's window registry.
 */
#include "core/ui/TMenuConRecVolbrenFilial.h"

#include "core/RegistroJanelas.h"

XEVA_REGISTRA_JANELA(TMenuConRecVolbrenFilial);
