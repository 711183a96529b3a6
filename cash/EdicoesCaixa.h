#pragma once
// Editions and fixed codes of the cash views: what an edition changes in them.

#include "core/Rotinas.h"

// Float days before and after the weekend shift (the expected cash date).
inline constexpr int EdicaoAcrescimoDuplo = 8;
// The synthetic report places titles on their due dates and takes the cash balance of a date
// from the pseudo-bank's investment row.
inline constexpr int EdicaoFluxoPorVencimento = 90;
// The pseudo-bank whose investment row is the cash balance of that date.
inline constexpr int BancoSaldoCaixa = 999999999;

// The store chain whose closing dialog asks "Dinheiro" and whose report has its own layout.
inline constexpr int EdicaoQuesna = 51;

// The period-closing report.
inline constexpr int EdicaoRedeLojas = 167;
inline constexpr int EdicaoHistoricoComissao = 164;
// The strip counts the pieces sold.
inline bool EdicaoPecasFechaPeriodo(int e) { return EdicaoEntre(e, {112, EdicaoRedeLojas, 177, 201}); }
// Text print only, one day, access code 114.
inline bool EdicaoTextoObrigatorio(int e) { return EdicaoEntre(e, {112, 177, 201}); }
// The payments total is split into cash sales and instalments.
inline bool EdicaoPagamentosAvistaPrestacao(int e) { return EdicaoEntre(e, {EdicaoRedeLojas, 182}); }
// The strip of every branch goes on one page, without a page end between them.
inline bool EdicaoFitaSemQuebra(int e) { return EdicaoEntre(e, {EdicaoRedeLojas, 170, 175}); }
