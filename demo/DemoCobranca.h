#pragma once
// The demo's collection accounts: per branch two Banco do Brasil CNAB 400 accounts (agreements
// of seven and six digits) with open titles of several customers, one customer without CGC.

#include "core/BaseDados.h"

#include <QList>
#include <QString>

bool PreencheCobrancaDemo(BaseDados& empresa, const QList<int>& filiais, QString* erro);
