#pragma once
// The demo's rows for the commission reports and the general ledger: salespeople's settlement
// factors, an exchange history, titles of two salespeople with fixed amounts and settlements of
// every commission base, and two months of accounting entries with their monthly balances.

#include "core/BaseDados.h"

#include <QString>

bool PreencheComissaoRazaoDemo(BaseDados& empresa, int filial, QString* erro);
