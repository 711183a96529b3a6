#pragma once
// What an edition changes in the shared routines: each rule that differs by edition is named here,
// so one place shows what a given edition does differently.

#include "core/Rotinas.h"

// The two store chains whose titles are read from every store's folder.
inline constexpr int EdicaoRede51 = 51;
inline constexpr int EdicaoRede167 = 167;
inline bool EdicaoRedeDeLojas(int e) { return EdicaoEntre(e, {EdicaoRede51, EdicaoRede167}); }

// Editions with automatic observation lines on an invoice.
inline constexpr int EdicaoObsIpiCliente21 = 21;
inline constexpr int EdicaoObsIpiCliente121 = 121;
// The suspended-IPI line and the customer's code line.
inline bool EdicaoObsIpiCliente(int e) { return EdicaoEntre(e, {EdicaoObsIpiCliente21, EdicaoObsIpiCliente121}); }
// The customer's purchase-order line.
inline bool EdicaoObsOrdemCompra(int e) { return EdicaoEntre(e, {21, 95, 102, 185, 280}); }

// The factoring firms' editions.
inline bool EdicaoFactoring(int e) { return EdicaoEntre(e, {78, 212, 260}); }
