#pragma once
// The graphic contract of an aditivo: the bordero of its titles and the contract and bordero
// reports laid out as one banded document (preview, print, PDF and RTF files).

#include "core/Dinheiro.h"
#include "factoring/ContratoContabil.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

class BaseDados;
class RelatorioBandas;

// The contratante's CNPJ/CPF as the contracts print it: 99.999.999/9999-99 from 12 characters
// on, 999.999.999-99 for exactly 11, as stored otherwise.
QString MascaraCnpjContrato(const QString& cgc);

// One title of the bordero.
struct LinhaBordero {
    QString duplicata;
    QString nome;
    int prazo = 0;
    QDate vencimento;
    Dinheiro valor;
};
// The aditivo's titles in link order; a link whose title was deleted is left out.
QList<LinhaBordero> BorderoAditivo(BaseDados& base, int filial, const QString& codAditiv);

// What the contract prints of the branch and the contratante.
struct DadosContrato {
    QString filialNome, filialFone, filialCidade, filialCgc;
    QString contratanteCgc;
};
DadosContrato LeDadosContrato(BaseDados& base, int filial, int contratante);

// "Cidade, 05 de Março de 2024".
QString LocalEDataContrato(const QString& cidade, const QDate& data);

// The contract page followed by the bordero, as one document.
std::unique_ptr<RelatorioBandas> RelatorioContratoAditivo(const ContratoAditivo& c, const QList<LinhaBordero>& bordero,
                                                          const DadosContrato& d);
