#pragma once
// The demo's titles of both ledgers (open, partly paid, paid, overdue, due today, cash sales of
// the day, some with the bank's registration number) with their settlements, observations and
// key mirror, dated from the day the demo is built.

#include "core/BaseDados.h"

#include <QList>
#include <QString>

bool PreencheTitulosDemo(BaseDados& empresa, const QList<int>& filiais, QString* erro);
