/*
 * Hands a settlement's data to the authentication dialog through function-local statics:
 * MostraDialogoAutenticacao stores the data and database and then opens the modal window, which
 * reads both back through the two accessors.
 */
#include "titles/DadosAutenticacao.h"

#include "core/RegistroJanelas.h"

namespace {
DadosAutenticacao& pendentes()
{
    static DadosAutenticacao d;
    return d;
}
BaseDados*& basePendente()
{
    static BaseDados* b = nullptr;
    return b;
}
}  // namespace

void MostraDialogoAutenticacao(BaseDados& base, const DadosAutenticacao& dados, bool twin)
{
    pendentes() = dados;
    basePendente() = &base;
    Janelas().abre(twin ? QStringLiteral("TfoImprAutenticacao2") : QStringLiteral("TfoImprAutenticacao"), Exibicao::Modal);
}

const DadosAutenticacao& DadosAutenticacaoPendentes() { return pendentes(); }
BaseDados* BaseAutenticacaoPendente() { return basePendente(); }
