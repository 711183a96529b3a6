#pragma once
// The demo's customers and suppliers of several code classes with their code ranges, banks,
// states, cities, countries, payment terms and carriers, for every branch of a company.

#include "core/BaseDados.h"

#include <QList>
#include <QString>
#include <functional>

class Tabela;

bool PreencheClientesDemo(BaseDados& empresa, const QList<int>& filiais, QString* erro);

// Inserts `linhas` rows of a table, each filled by `preenche`; false on the first refusal.
bool InsereLinhasDemo(BaseDados& empresa, const QString& tabela, int linhas,
                      const std::function<void(Tabela&, int)>& preenche, QString* erro);
