#pragma once
// The demo's bank returns: occurrence rows for the demo's Banco do Brasil accounts, and in
// <pasta>/retornos a CNAB 400 and a CNAB 240 return answering demo titles (entry, payment, late
// payment, an unknown occurrence) and a custody-cheque file.

#include "core/BaseDados.h"

#include <QList>
#include <QString>

bool PreencheRetornoDemo(BaseDados& empresa, const QList<int>& filiais, const QString& pasta, QString* erro);
