#pragma once
// The demo's document printing: a branch printing duplicatas on form 10, one on the report form
// of code 198 (its ModeloNF), with their settings and titles of every kind (discount, cash,
// presentation, an addendum), and an edition-112 store whose settlements print the strip.

#include "core/BaseDados.h"

// The demo's branch codes of document printing.
inline constexpr int FilialDemoModelo10 = 20;
inline constexpr int FilialDemoModelo198 = 21;
inline constexpr int FilialDemoAutenticacao = 22;

bool PreencheDocumentosDemo(BaseDados& empresa, QString* erro);
