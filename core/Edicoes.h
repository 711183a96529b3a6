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

// An access code's Inf_Usuario is shown before its prompt.
inline bool EdicaoMostraInfUsuario(int e) { return e == 164; }

// Volbren: the branch's menu depends on the user and on the branch's city.
inline constexpr int EdicaoVolbren = 132;

// --- the menus (the menu definitions keep their lists as data; the editions they name are these)
inline constexpr int EdicaoMenuCodigo14A = 5;
inline constexpr int EdicaoMenuCodigo14B = 7;
inline constexpr int EdicaoMenuAssociados = 39;
inline constexpr int EdicaoMenuFomento = 78;
inline constexpr int EdicaoMenuClientesPorVendedor = 82;
inline constexpr int EdicaoMenuCodigo150 = 86;
inline constexpr int EdicaoMenuRazao = 95;
inline constexpr int EdicaoMenuEnvelope2 = 128;
inline constexpr int EdicaoMenuSemBaixaAVista = 150;
inline constexpr int EdicaoMenuSemBaixaManual = 152;
inline constexpr int EdicaoMenuChequesAditivo = 155;
inline constexpr int EdicaoMenuBaixaSemCodigo = 164;
inline constexpr int EdicaoMenuUlmo = 174;
inline constexpr int EdicaoMenuCadastroSimples = 177;
// Histories under code 113 and duplicatas under code 18 (beside the two chains and 177).
inline constexpr int EdicaoMenuCodigo18e113A = 112;
inline constexpr int EdicaoMenuCodigo18e113B = 201;
// "Utilitários / Gravar Nome" opens no window.
inline constexpr int EdicaoMenuSemGravarNomeA = 10;
inline constexpr int EdicaoMenuSemGravarNomeB = 126;
// The SPC reminder of the receivables menu (beside the two chains).
inline constexpr int EdicaoMenuLembreteReceberA = 142;
inline constexpr int EdicaoMenuLembreteReceberB = 148;
