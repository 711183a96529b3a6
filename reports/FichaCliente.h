#pragma once
// The customer data sheet: a banded report with one sheet per chosen row, the registration
// data and the customer's notes.

#include <QList>
#include <QString>
#include <QVariantMap>

class BaseDados;
class RelatorioBandas;

// Customers of the picking list (every branch; suppliers too in the editions that list them),
// by code or by name; false after the message of a failed read.
bool LeClientesFicha(BaseDados& base, bool porNome, QList<QVariantMap>* linhas);
// The sheet row of a customer row: FILIAL, COD_CLIFOR, NOME, ENDERECO, NUMERO, COMPLEMENTO,
// BAIRRO, CEP, CIDADE, ESTADO, CGC, INSC_EST.
QVariantMap LinhaFicha(const QVariantMap& cliente);
// "ENDERECO, NUMERO COMPLEMENTO".
QString LinhaEnderecoFicha(const QVariantMap& ficha);
// "99999-999 - CIDADE - UF".
QString LinhaCidadeFicha(const QVariantMap& ficha);
// Stored notes as the sheet shows them: HTML as it is, RTF reduced to its text, else plain text
// escaped; the flag says whether the result is rich text.
QString TextoObservacaoFicha(const QString& armazenado, bool* rico);
// Lays the sheets of `fichas` out in `r`, each with its customer's notes.
void MontaFichaClientes(RelatorioBandas& r, BaseDados& base, const QList<QVariantMap>& fichas);
