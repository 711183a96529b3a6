/*
 * Each entry the callback receives is confirmed in its own modal TfoLancaContabil2, over the
 * accounting batch base of the Norvel database.
 */
#include "titles/ui/TfoLancaContabil2.h"

#include "core/BaseDados.h"

JanelaLancaContabil DialogoLancaContabil2()
{
    return [](LancamentoContabil& l) {
        TfoLancaContabil2 dlg;
        dlg.executa(l, BaseLoteContabil(BaseDados::Norvel()));
    };
}
