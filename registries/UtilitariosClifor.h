#pragma once
// Utilities over many customer records at once.

#include <QDate>

class BaseDados;

// The credit limit of the branch's customers whose last purchase is before `dataBase` becomes 0;
// customers without a last purchase and suppliers are left alone. False after the message.
bool ZeraLimiteCredito(BaseDados& base, int filial, const QDate& dataBase);
