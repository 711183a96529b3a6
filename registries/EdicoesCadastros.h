#pragma once
// What an edition changes in the customer and supplier registry.

#include "core/Edicoes.h"

inline constexpr int EdicaoCadCliCopiaFilial = 7;       // copies into "Norvel\Filial" (four tables)
inline constexpr int EdicaoCadCliCnpjObrigatorio = 8;
inline constexpr int EdicaoCadCliCnpjObrigatorio2 = 128;
inline constexpr int EdicaoCadCliGrupoProduto = 10;
inline constexpr int EdicaoCadCliCodigo14 = 19;         // access code 14 at Incluir and Alterar, not at show
inline constexpr int EdicaoCadCliAssociados = 39;       // caption "Cadastro de Associados", children tab
inline constexpr int EdicaoCadCliRenovacao = 51;
inline constexpr int EdicaoCadCliTolbe1 = 65;
inline constexpr int EdicaoCadCliFilial3 = 78;          // copies branch 1 into branch 3; accounts of branch 3
inline constexpr int EdicaoCadCliCodigo41 = 82;
inline constexpr int EdicaoCadCliPedidoMinimo = 95;
inline constexpr int EdicaoCadCliTolbe2 = 111;
inline constexpr int EdicaoCadCliVendedor = 121;
inline constexpr int EdicaoCadCliHodrin = 123;          // no tax-number check; "Norvel\Hodrin0" copies
inline constexpr int EdicaoCadCliGrupoProduto2 = 126;
inline constexpr int EdicaoCadCliSemCodigo14 = 144;
inline constexpr int EdicaoCadCliEnquadramento = 152;
inline constexpr int EdicaoCadCliVukram = 160;
inline constexpr int EdicaoCadCliFaixaLivre = 163;      // codes 940000..949999 need no tax number
inline constexpr int EdicaoCadCliTressal = 167;
inline constexpr int EdicaoCadCliMatriz = 172;          // head office tables; copies to every company
inline constexpr int EdicaoCadCliContaContabil = 260;   // account lookup, as edition 78

// Codes of the miscellaneous-customers band count as customers (system "0").
inline bool EdicaoDiversosSaoClientes(int e)
{
    return EdicaoEntre(e, {EdicaoCadCliRenovacao, EdicaoVolbren, 142, EdicaoCadCliTressal, 277});
}
// A blank state registration or region is warned about at save, not refused.
inline bool EdicaoAvisaInscricaoRegiao(int e) { return EdicaoEntre(e, {73, 83, 221, 304}); }
// A change of the credit limit asks no access code.
inline bool EdicaoLimiteCreditoLivre(int e) { return EdicaoFactoring(e); }
// Users of level "USU" see only customers, whatever the situation.
inline bool EdicaoUsuarioVeSoClientes(int e) { return EdicaoEntre(e, {132, 277}); }
// A new customer starts with the registry's default bank.
inline bool EdicaoBancoPadraoNovoCliente(int e) { return EdicaoEntre(e, {102, 147, 180, 188, 280}); }
// A new customer starts in the state "RS".
inline bool EdicaoEstadoRSNovoCliente(int e) { return EdicaoEntre(e, {51, 73, 83, 167, 221, 304}); }

// The code classes' captions: inspections call salespeople "Vistoriadores", banks "Seguradoras" and
// the miscellaneous "Corretoras"; Volbren calls banks "Agências Publicidade" and the miscellaneous
// "Clientes Atacado"; the stores call the miscellaneous "Clientes à Vista".
inline bool EdicaoRotulosVistorias(int e) { return EdicaoEntre(e, {97, 145}); }
inline bool EdicaoRotulosVolbren(int e) { return EdicaoEntre(e, {EdicaoVolbren, 277}); }
inline bool EdicaoRotulosLojas(int e) { return EdicaoEntre(e, {EdicaoRede51, 142, EdicaoRede167}); }

// Editions whose registries copy their rows into sibling folders (the store chains copy their
// salespeople into the chain's stores: `EdicaoRedeDeLojas`).
inline constexpr int EdicaoFilialPelzaro = 7;  // "Norvel\Filial", unless the branch is PELZARO's
inline constexpr int EdicaoLojasHodrin = 123;  // cash-flow chart into "Norvel\Hodrin0" + 0..2
