#pragma once
// The CNPJ lookup's rules apart from its browser: the hook through which the customer windows
// open the lookup window, the labelled values read from the proof page's text, the values the
// customer takes, and the request page's address.

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

// What the CNPJ lookup window writes into the customer's boxes when the user copies its data.
struct DadosCnpj {
    QString cnpj, nome, endereco, numero, complemento, bairro, cep, cidade, estado;
};
// Writes the copied values into the caller's nine boxes (CNPJ, name, street, number, complement,
// district, postcode, town, state); called on each copy, the window staying open.
using MarcaDadosCnpj = std::function<void(const DadosCnpj& dados)>;
// The CNPJ lookup window (installed by the window that implements it): shown modally with the
// CNPJ, whether its copy button shows, and where that button writes.
using JanelaConsultaCnpj = std::function<void(const QString& cnpj, bool mostraCopiar, const MarcaDadosCnpj& marca)>;
void DefineJanelaConsultaCnpj(JanelaConsultaCnpj janela);
// Opens the lookup when the text has exactly 14 characters and a window is installed; true when
// it opened. The caller's boxes change only through `marca`.
bool ConsultaCnpj(const QString& cnpj, bool mostraCopiar, const MarcaDadosCnpj& marca);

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
