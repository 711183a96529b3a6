#pragma once
// The cash-flow demo: float days on the banks, a year of receivable and payable titles around
// the day the demo is built (settled by payment, interest and discount, on the accounts of the
// cash-flow chart), investment balances, and expected card receipts of three brands; on an
// edition-90 branch the cash balance row of the pseudo-bank with its bank row.

#include "core/BaseDados.h"

#include <QList>
#include <QString>

bool PreencheFluxoCaixaDemo(BaseDados& empresa, const QList<int>& filiais, const QList<int>& filiaisEdicao90, QString* erro);
