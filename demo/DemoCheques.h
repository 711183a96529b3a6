#pragma once
// The demo's cheques of both kinds (received from customers, issued to suppliers), more states
// and cities (some with an apostrophe in the name) and customers flagged with the SPC.

#include "core/BaseDados.h"

#include <QList>
#include <QString>

bool PreencheChequesDemo(BaseDados& empresa, const QList<int>& filiais, QString* erro);
