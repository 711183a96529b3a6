#pragma once
// The demo's customers and suppliers of several code classes with their code ranges, banks,
// states, cities, countries, payment terms and carriers, for every branch of a company.

#include "core/BaseDados.h"

#include <QList>
#include <QString>

bool PreencheClientesDemo(BaseDados& empresa, const QList<int>& filiais, QString* erro);
