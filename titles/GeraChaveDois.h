#pragma once
// The rebuild of the two key tables from the titles: the DUPLICA2 mirror row of every title with a
// due date, and the Aditdupl link row (system "0") of every title with a Contrato, of either ledger.
// Rows no title gives are removed; rows already there are kept with their check flags; new rows
// have none. One transaction, with progress.

#include <QString>

class BaseDados;

bool GeraChaveDois(BaseDados& base, const QString& titulo, QString* erro = nullptr);
