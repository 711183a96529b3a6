#pragma once
// "Relatório de baixas sem vendedor": the receivable settlements of a payment period, in the
// stores of the chain, whose operator is none of the chain's salespeople, grouped by store in
// a report form. Customers and salespeople come from the current company.

#include "core/UniaoLojas.h"

#include <QDate>
#include <memory>

class BaseDados;
class RelatorioBandas;
struct DadosSessao;

struct ParametrosBaixasSemVendedor {
    int loja = 0;  // 0: "Todas" (stores 1 to 7)
    QDate inicio, fim;
};

// The settlements, ordered by store, payment date and title; stores not read are named in
// `uniao->mensagemFalhas()`.
ResultadoUniao BaixasSemVendedor(BaseDados& atual, const DadosSessao& s, const ParametrosBaixasSemVendedor& p);
// The report form over them: a "Loja: " heading before each store's rows.
std::unique_ptr<RelatorioBandas> MontaRelBaixasSemVendedor(BaseDados& atual, const DadosSessao& s,
                                                           const ParametrosBaixasSemVendedor& p, ResultadoUniao* uniao = nullptr);
