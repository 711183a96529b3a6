#pragma once
// Editions and fixed codes of the cash-flow views.

// Float days before and after the weekend shift (the expected cash date).
inline constexpr int EdicaoAcrescimoDuplo = 8;
// The synthetic report places titles on their due dates and takes the cash balance of a date
// from the pseudo-bank's investment row.
inline constexpr int EdicaoFluxoPorVencimento = 90;
// The pseudo-bank whose investment row is the cash balance of that date.
inline constexpr int BancoSaldoCaixa = 999999999;

// The store chain whose closing dialog asks "Dinheiro" and whose report has its own layout.
inline constexpr int EdicaoQuesna = 51;
