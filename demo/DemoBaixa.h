#pragma once
// The demo's settlement settings: the accounting batch on (CRECFG Contabil "S"), the discount
// history, the business units, a few accounts of the accounting chart and today's open cash
// sales (TIPO_VCTO "A").

#include "core/BaseDados.h"

#include <QList>
#include <QString>

bool PreencheBaixaDemo(BaseDados& empresa, const QList<int>& filiais, QString* erro);
