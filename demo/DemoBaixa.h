#pragma once
// The demo's settlement settings: the accounting batch on (CRECFG Contabil "S"), the discount
// history, the business units and a few accounts of the accounting chart.

#include "core/BaseDados.h"

#include <QList>
#include <QString>

bool PreencheBaixaDemo(BaseDados& empresa, const QList<int>& filiais, QString* erro);
