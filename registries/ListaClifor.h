#pragma once
// The customer list of the registry windows: its order and the search box.

#include <QString>
#include <optional>

class Tabela;

// Takes the order's index while the list browses (opening it when closed) and stays on the
// customer that was current.
void OrdenaListaClifor(Tabela& clifor, const QString& indice, int filial);
// Typing in the search box: the nearest key of the order ("Codigo", "Cgc", "Vendedor ...",
// "Cidade" among the customers without salesperson, "Nome", "Fantasia"). A code order with a text
// that is no number shows "Codigo invalido" and returns the number read, for the box.
std::optional<QString> PesquisaListaClifor(Tabela& clifor, int filial, const QString& ordem, const QString& texto);
