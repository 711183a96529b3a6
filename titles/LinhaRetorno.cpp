/*
 * Sets the part's amount, its history (also as first settlement history) and its cash-flow account
 * on the shared row, then lays the extras over same-named fields.
 */
#include "titles/LinhaRetorno.h"

LinhaBaixaPreparada LinhaParteRetorno(LinhaVariante comum, Dinheiro valor, int hist, int fluxo, const QVariantMap& extras)
{
    comum.valor = valor;
    comum.codHisto = hist;
    comum.codHisBx1 = hist;
    comum.reduzido = fluxo;
    LinhaBaixaPreparada lp = PreparaLinha(comum);
    for (auto i = extras.cbegin(); i != extras.cend(); ++i)
        lp.campos.insert(i.key(), i.value());
    return lp;
}
