#pragma once
// The demo's history codes (with and without balance reduction, including the payment,
// discount and interest histories of a settlement), salespeople, document types, payment
// methods, cash-flow chart, credit concepts, regions, cost centres, currencies and business
// lines.

#include "core/BaseDados.h"

#include <QList>
#include <QString>

bool PreencheRegistrosDemo(BaseDados& empresa, const QList<int>& filiais, QString* erro);
