#pragma once
// The store cash register's day in the demo: today's sales, invoices and payments of two
// salespeople in the cash-register branch and the chain branches, and, in the chains' stores,
// gift cheques, payment splits and a store-1 customer paying at store 2.

#include "core/BaseDados.h"

#include <QList>
#include <QString>

bool PreencheCaixaDemo(BaseDados& empresa, const QList<int>& filiais, QString* erro);
// The seven stores of a chain under `pastaRede`, for the branch `filial`.
bool PreencheCaixaRedeDemo(const QString& pastaRede, int filial, QString* erro);
