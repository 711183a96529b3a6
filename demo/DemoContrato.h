#pragma once
// The demo's factoring imports and payments: two contratante remittance files (CNAB 400 and
// CNAB 240) under <company>/remessas for "Import. Arq Cnab", and the cheques that pay the
// edition-155 branch's first aditivo.

#include "core/BaseDados.h"

bool PreencheContratoDemo(BaseDados& empresa, const QString& pasta, QString* erro);
