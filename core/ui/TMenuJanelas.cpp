// Windows the menus open whose own files do not register them.

#include "core/RegistroJanelas.h"
#include "core/ui/TfoCadSenha.h"
#include "core/ui/TfoCadUsuarios.h"

XEVA_REGISTRA_JANELA(TfoCadSenha);
XEVA_REGISTRA_JANELA(TfoCadUsuarios);
