#pragma once
// The payables files listed on the text-print engine: the 320-column bank's return file (what
// was paid and discounted per title) and a CNAB 240 payables remittance read back.

#include <QString>

// "OK" of each listing: a missing file says "Arquivo De Remessa Nao Foi Encontrado"; a record
// whose code, value or date is not a number stops the listing with a message naming its line.
bool ImprimeListagemRetornoPagar(const QString& arquivo);
bool ImprimeListagemRemessaPagar(const QString& arquivo);
