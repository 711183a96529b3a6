#pragma once
// The demo's collection accounts: per branch two Banco do Brasil CNAB 400 accounts (agreements
// of seven and six digits) and Banrisul, Bradesco and Itaú accounts, all with their slip fields,
// with open titles of several customers (one without CGC) and titles entered today for boletos.

#include "core/BaseDados.h"

#include <QList>
#include <QString>

bool PreencheCobrancaDemo(BaseDados& empresa, const QList<int>& filiais, QString* erro);
