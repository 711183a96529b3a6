#pragma once
// The listing of a bank return file on the text-print engine: one or two lines per title record
// and the file's totals. Reads through the same readers as the settlement and writes nothing.

#include "collection/accounts/ContasBancarias.h"

#include <QDate>
#include <QString>

// "IniArqRem" + DDMM + branch + ".RET".
QString SugereNomeListagemRetorno(const ContaBanco& conta, const QDate& data, const QString& filialTexto);

// "OK" of the listing: a missing file says "Arquivo De Remessa Nao Foi Encontrado", a damaged one
// its reader's message; otherwise the print-mode dialog and the pages.
bool ImprimeListagemRetorno(const QString& arquivo, const ContaBanco& conta, bool nomesOcorrencias);
