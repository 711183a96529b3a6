#pragma once
// The authentication strip of a posted settlement (TfoImprAutenticacao of document printing),
// the invoice's payment booklet, and the settlement form's "2ª Via Carnê" that picks one of them.

#include "core/Dinheiro.h"
#include "titles/DadosAutenticacao.h"
#include "titles/ChaveDuplicata.h"
#include "titles/EdicoesTitulos.h"

#include <QString>

#include <functional>

class BaseDados;
class TDMMovPed;
class Tabela;

// The authentication dialog for the settlement `sequencia` of `titulo` (0: none chosen), its
// title and customer, read from the committed rows; `jurosBaixa` is the interest posted with it.
// The strip comes preselected with a free choice; the coupon preselected and locked.
void ImprimeAutenticacaoBaixa(BaseDados& base, const ChaveDuplicata& titulo, int sequencia, Dinheiro jurosBaixa = {},
                              ModoAutenticacao modo = ModoAutenticacao::Autenticacao);
// The dialog's data for that settlement; false (message shown) when a read fails.
bool LeDadosAutenticacao(BaseDados& base, const ChaveDuplicata& titulo, int sequencia, Dinheiro jurosBaixa,
                         ModoAutenticacao modo, DadosAutenticacao* d);

// The same for a settlement of a store's title (`baseLoja`, store code `loja`) in the store twin
// TfoImprAutenticacao2: the strip after the posting, or the second-copy coupon, preselected and
// locked, when `segundaVia`. The authentication numbers are the company's.
void ImprimeAutenticacaoBaixaLoja(BaseDados& baseLoja, const ChaveDuplicata& titulo, int sequencia, const QString& loja,
                                  Dinheiro jurosBaixa, bool segundaVia);

// "2ª Via Carnê" on `titulo`: in edition 46 the booklet of the title's invoice (Tipo_Nota 1,
// same branch, customer and entry date, Num_Nota = the title's Nota), or "Nota fiscal não existe";
// in the others the second-copy coupon of the authentication dialog.
// The booklet of the invoice `nota` (a Notas.DB row) for its customer `cliente` is printed by
// `ImpressoraCarne()`, which the documents layer sets when it loads.
using ImpressaoCarne = std::function<void(const Tabela& nota, const Tabela& cliente)>;
ImpressaoCarne& ImpressoraCarne();
void SegundaViaCarne(BaseDados& base, TDMMovPed& dm, int edicao, const ChaveDuplicata& titulo, int sequencia,
                     const ImpressaoCarne& imprime = ImpressoraCarne());
