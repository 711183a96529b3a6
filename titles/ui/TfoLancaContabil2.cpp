#include "titles/ui/TfoLancaContabil2.h"

#include "core/BaseDados.h"

void InstalaJanelaLancaContabil2()
{
    DefineJanelaLancaContabil([](LancamentoContabil& l) {
        TfoLancaContabil2 dlg;
        dlg.executa(l, BaseLoteContabil(BaseDados::Norvel()));
    });
}
