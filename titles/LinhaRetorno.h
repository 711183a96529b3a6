#pragma once
// A settlement row of a bank return detail, the same for the bank's return and the factoring
// return: one part of the detail (amount, history, cash-flow account) on what the detail's rows
// share.

#include "core/Dinheiro.h"
#include "titles/BaixaVariantes.h"

#include <QVariantMap>

// `comum` holds the dates, document type, bank and accounting account; `extras` are fields the
// caller's rows add on top.
LinhaBaixaPreparada LinhaParteRetorno(LinhaVariante comum, Dinheiro valor, int hist, int fluxo,
                                      const QVariantMap& extras = {});
