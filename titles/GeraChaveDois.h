#pragma once
// The rebuild of the two key tables from the titles: the DUPLICA2 mirror row of every title with a
// due date, and the Aditdupl link row ("0") of every receivable title with a Contrato. Rows already
// there are kept (with their check flags); one transaction, with progress.

#include <QString>

class BaseDados;

bool GeraChaveDois(BaseDados& base, const QString& titulo, QString* erro = nullptr);
