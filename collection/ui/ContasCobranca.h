#pragma once
// The "Cod. Banco" list of the bank-file windows: the branch's accounts that have a file prefix.

#include "collection/accounts/ContasBancarias.h"

class QComboBox;

// Shows ABREV, gives Cod_Banco; ordered by `ordem` (a column of Banco); nothing chosen.
void PreencheContasComArquivo(QComboBox* lista, const QString& ordem);
// The chosen account as stored; false when none is chosen or it cannot be read.
bool ContaEscolhida(const QComboBox* lista, ContaBanco* conta);
