#pragma once
// The demo's payables remittance and bureau files: supplier titles of collection kinds "1", "2"
// and "3" (valid typeable lines) on the Unibanco and Itau accounts of the collection demo, and
// the factoring branch's code at the SCI.

#include "core/BaseDados.h"

bool PreenchePagarDemo(BaseDados& empresa, int filial, int filialFactoring, QString* erro);
