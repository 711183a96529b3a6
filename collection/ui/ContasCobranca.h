#pragma once
// The "Cod. Banco" list of the bank-file windows: the branch's accounts that have a file prefix.

#include "collection/accounts/ContasBancarias.h"

#include <optional>

class QComboBox;

// Shows ABREV, gives Cod_Banco; ordered by `ordem` (a column of Banco); nothing chosen.
void PreencheContasComArquivo(QComboBox* lista, const QString& ordem);
// The chosen account as stored; false when none is chosen or it cannot be read.
bool ContaEscolhida(const QComboBox* lista, ContaBanco* conta);
// "Escolha o banco." when no account is chosen.
bool ContaEscolhidaOuAvisa(const QComboBox* lista, ContaBanco* conta);
// The file name proposed for the chosen account and the typed date (dd/MM/yyyy); nothing when no
// account is chosen, and a message as well when the date is bad.
using SugestaoNomeArquivo = QString (*)(const ContaBanco&, const QDate&, const QString& filialTexto);
std::optional<QString> NomeSugeridoConta(const QComboBox* lista, const QString& dataTexto, SugestaoNomeArquivo sugere);
