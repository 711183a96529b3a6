#pragma once
// The demo's rows for the title views and utilities: salespeople with targets, a customer with a
// contract, ICMS transfer titles, a number under two customers, undelivered orders, an overpaid
// title, old paid invoices (one with a cent open) and the computer's side of the drive exchange.

#include "core/BaseDados.h"

#include <QList>
#include <QString>

bool PreencheConsultasDemo(BaseDados& empresa, int filial, QString* erro);
// The company at the drive exchange's fixed folder ("F:\norvel\"): customers, titles, settlements.
bool CriaEmpresaPenDriveDemo(QString* erro);
