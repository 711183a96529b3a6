#pragma once
// The CNPJ lookup without an embedded browser: the request page opens in the desktop's
// browser, the user pastes the proof page's text back, and the labelled values are read from
// it and copied into the customer's boxes.

#include "core/RotinasClifor.h"  // DadosCnpj

#include <QMap>
#include <QString>
#include <QStringList>

// The labels looked for in the proof page, in the order of the result boxes.
const QStringList& RotulosComprovanteCnpj();
// Each line that, trimmed, is exactly a label gives that label the next line, trimmed; a label
// on the last line has no value; a later match of a label wins.
QMap<QString, QString> LeComprovanteCnpj(const QString& texto);
// The values as the customer takes them: the CNPJ and the postcode without ".", "-" and "/",
// the number's digits alone.
DadosCnpj CopiaDadosCnpj(const QMap<QString, QString>& lidos);
// The request page: [ConsultaCnpj] Endereco of xeva.ini, http or https only (empty otherwise).
QString EnderecoConsultaCnpj();
