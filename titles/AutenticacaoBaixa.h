#pragma once
// The authentication strip of a posted settlement (TfoImprAutenticacao of document printing).
// Document printing comes later: until then the call prints nothing.

#include "titles/ChaveDuplicata.h"

class BaseDados;

// Shown after the settlement's commit, for the settlement `sequencia` of `titulo`.
void ImprimeAutenticacaoBaixa(BaseDados& base, const ChaveDuplicata& titulo, int sequencia);
