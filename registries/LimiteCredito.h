#pragma once
// The open balance of a customer's receivable titles counted against his credit limit.

#include "core/Dinheiro.h"

// Open amount of the customer's receivable titles counted against his credit limit; the titles
// of `numNota` count 0 (0: no invoice is left out); the customer of `filial` (-1: the current branch).
Dinheiro SaldoLimiteCredito(int codClifor, int numNota, int filial = -1);
