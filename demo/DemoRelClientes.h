#pragma once
// What the register listings show on the demo: birth dates, two look-alike names in one city,
// changes in the change log, salespeople of product groups and a note in rich text.

#include "core/BaseDados.h"

#include <QString>

bool PreencheRelClientesDemo(BaseDados& empresa, int filial, QString* erro);
