/*
 * Registers the small-stock label window and builds the shared label window with the small flag
 * on.
 */
#include "documents/ui/TfoEtiqCli2Colunas2.h"

#include "core/RegistroJanelas.h"

XEVA_REGISTRA_JANELA(TfoEtiqCli2Colunas2);

TfoEtiqCli2Colunas2::TfoEtiqCli2Colunas2(QWidget* pai) : JanelaEtiquetas2Colunas(true, pai) {}
