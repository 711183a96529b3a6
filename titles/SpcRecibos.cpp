#include "titles/SpcRecibos.h"

#include "core/BaseDados.h"

namespace {
JanelaEmiteRecibo& janelaRecibo()
{
    static JanelaEmiteRecibo j;
    return j;
}
}  // namespace

bool LiberaSpc(BaseDados&, const ChaveDuplicata&, bool* lembrete, QString*)
{
    if (lembrete)
        *lembrete = false;
    return true;
}

bool ImprimeReciboBaixa(BaseDados&, const ChaveDuplicata&, int) { return false; }

int NumeroReciboBaixa(BaseDados&, const ChaveDuplicata&, int, QString*) { return 0; }

void ImprimeReciboGenerico(BaseDados&, const ChaveDuplicata&, int) {}

void DefineJanelaEmiteRecibo(JanelaEmiteRecibo janela) { janelaRecibo() = std::move(janela); }
