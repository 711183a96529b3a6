#pragma once
// The demo's data of the sibling systems: products with their monthly balances, stock
// histories, invoice models, natures of operation, invoices with items and observation lines,
// a purchase order; and the update scripts run (or left pending) per company.

#include "core/BaseDados.h"

#include <QList>
#include <QString>

bool PreencheMovPedDemo(BaseDados& empresa, const QList<int>& filiais, QString* erro);
