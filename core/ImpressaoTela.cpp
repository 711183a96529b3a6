#include "core/ImpressaoTela.h"

namespace {
TelaImpressao g_padrao;
TelaImpressao* g_atual = &g_padrao;
}

TelaImpressao& TelaImpressao::atual() { return *g_atual; }
void TelaImpressao::define(TelaImpressao* t) { g_atual = t ? t : &g_padrao; }
