#pragma once
// The authentication strip of a posted settlement (TfoImprAutenticacao of document printing),
// the invoice's payment booklet, and the settlement form's "2ª Via Carnê" that picks one of them.
// Document printing comes later: until then the printing calls print nothing.

#include "core/Dinheiro.h"
#include "titles/ChaveDuplicata.h"

#include <QString>

#include <functional>

class BaseDados;
class TDMMovPed;
class Tabela;

// Shown after the settlement's commit, for the settlement `sequencia` of `titulo`.
void ImprimeAutenticacaoBaixa(BaseDados& base, const ChaveDuplicata& titulo, int sequencia);

// The same for a settlement of a store's title (`baseLoja`, store code `loja`): the strip after
// the posting, or the second-copy coupon, preselected and locked, when `segundaVia`.
void ImprimeAutenticacaoBaixaLoja(BaseDados& baseLoja, const ChaveDuplicata& titulo, int sequencia, const QString& loja,
                                  Dinheiro jurosBaixa, bool segundaVia);

// The payment booklet of the invoice `nota` (a Notas.DB row) for its customer `cliente`.
void ImprimeCarne(const Tabela& nota, const Tabela& cliente);

// Edition printing the invoice's booklet as the second copy.
inline constexpr int EdicaoSegundaViaCarneNota = 46;

// "2ª Via Carnê" on `titulo`: in edition 46 the booklet of the title's invoice (Tipo_Nota 1,
// same branch, customer and entry date, Num_Nota = the title's Nota), or "Nota fiscal não existe";
// in the others the second-copy coupon of the authentication dialog.
using ImpressaoCarne = std::function<void(const Tabela& nota, const Tabela& cliente)>;
void SegundaViaCarne(BaseDados& base, TDMMovPed& dm, int edicao, const ChaveDuplicata& titulo, int sequencia,
                     const ImpressaoCarne& imprime = ImprimeCarne);
