/*
 * Registers the TMenuConRecVolbrenEstag menu strip with the program's window registry.
 */
#include "core/ui/TMenuConRecVolbrenEstag.h"

#include "core/RegistroJanelas.h"

XEVA_REGISTRA_JANELA(TMenuConRecVolbrenEstag);
