#pragma once
// What an edition changes in the printed documents: duplicatas, letters, labels, envelopes, cheques and
// settlement strips.

#include "core/Edicoes.h"

// --- letters: printed to the report letter (51), dated (167); the store chains copy the observations to
// the head office.
inline constexpr int EdicaoCartaRelatorio = 51;
inline constexpr int EdicaoCartaData = 167;
inline bool EdicaoCartaMatriz(int e) { return EdicaoRedeDeLojas(e); }

// --- settlement strips and coupons: to the remote-desktop print file in the store chains.
inline bool EdicaoAutenticacaoNoArquivo(int e) { return EdicaoRedeDeLojas(e); }
// The strip carries the title number and the coupon is the two-halves one.
inline constexpr int EdicaoAutenticacaoTitulo = 167;
// The store twin takes the coupon's heading from the store's own branch row.
inline constexpr int EdicaoCupomNomeLoja = 51;

// --- the duplicata's full draft: the second copy shows Obs1 in its left column (and a form feed at 66);
// the bank's short name and the salesperson; no closing rule.
inline bool EdicaoObsRascunho(int e) { return EdicaoEntre(e, {73, 304}); }
inline bool EdicaoBancoVendedorRascunho(int e) { return EdicaoEntre(e, {10, 121, 126}); }
inline constexpr int EdicaoRascunhoSemRodape = 123;

// --- mailing
// The "Padrão" label leaves the contact out.
inline constexpr int EdicaoEtiquetaSemContato = 7;
// The two-column labels always go to the remote-desktop print file.
inline bool EdicaoEtiquetasNoArquivo(int e) { return EdicaoRedeDeLojas(e); }

// --- cheques: the observation printed on the cheque.
inline constexpr int EdicaoObservacaoCheque = 58;
