#pragma once
// The CNPJ lookup's rules apart from its browser: the labelled values read from the proof
// page's text, the values the customer takes, and the request page's address.

#include "core/RotinasClifor.h"  // DadosCnpj

#include <QMap>
#include <QString>
#include <QStringList>

// The labels looked for in the proof page, in the order of the result boxes.
const QStringList& RotulosComprovanteCnpj();
// Each line that, trimmed, is exactly a label gives that label the next line, trimmed; a label
// on the last line has no value (a final line break starts no line); a later match of a label
// wins. Labels that never matched are absent.
QMap<QString, QString> LeComprovanteCnpj(const QString& texto);
// The values as the customer takes them: the CNPJ and the postcode without ".", "-" and "/",
// the number's digits alone.
DadosCnpj CopiaDadosCnpj(const QMap<QString, QString>& lidos);
// The request page: [ConsultaCnpj] Endereco of xeva.ini, http or https only (empty otherwise).
QString EnderecoConsultaCnpj();
