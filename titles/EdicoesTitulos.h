#pragma once
// What an edition changes in the titles: registry, settlement, interest and queries.

#include "core/Edicoes.h"

// --- the title registry
inline bool CobradorVisivel(int e) { return EdicaoEntre(e, {86, 239}); }     // "Cobrador"
inline bool IncluidoPorVisivel(int e) { return EdicaoEntre(e, {65, 111}); }  // "Incluido por"
// A change of a title's value or due date is registered; in 95 with what changed.
inline bool EdicaoRegistraAlteracaoTitulo(int e) { return EdicaoEntre(e, {95, 187}); }
inline bool EdicaoDetalhaAlteracaoTitulo(int e) { return e == 95; }
// Deleting a title is registered with the access log.
inline bool EdicaoAcessoNaExclusao(int e) { return EdicaoRedeDeLojas(e); }
// Usuario keeps the users who saved the title.
inline bool TrilhaUsuarioAtiva(int e) { return EdicaoEntre(e, {51, 112, 167, 177, 201}); }

// --- the settlement form
inline bool EdicaoDescontoBaixa(int e) { return EdicaoEntre(e, {112, 177, 201}); }  // discount box and row
// Authentication strip after posting.
inline bool EdicaoAutenticaBaixa(int e) { return EdicaoEntre(e, {51, 112, 142, 148, 167, 177, 182, 201}); }
inline bool EdicaoLiberaSpc(int e) { return EdicaoEntre(e, {51, 142, 148, 167, 182}); }
// The history box of a new settlement is fixed on code 3.
inline bool EdicaoHistorico3(int e) { return EdicaoEntre(e, {51, 167, 182}); }
// ... except for administrators and supervisors.
inline bool EdicaoHistoricoLivreAdmSup(int e) { return e == EdicaoRede51; }
inline bool EdicaoExigeDadir(int e) { return EdicaoEntre(e, {167, 182}); }
// A paid-off title may be settled again.
inline bool EdicaoRebaixaQuitado(int e) { return EdicaoEntre(e, {53, 203}); }
// The accounting company is chosen in the form; 280 only with a company open.
inline bool EdicaoContabilidadeEscolhida(int e) { return EdicaoEntre(e, {102, 126, 144, 280}); }
inline bool EdicaoContabilidadeSoComEmpresaAberta(int e) { return e == 280; }
// "Segunda Via" of the settlement strip.
inline bool EdicaoSegundaViaBaixa(int e) { return EdicaoEntre(e, {46, 51, 112, 142, 148, 167, 177, 182, 201}); }
// The customer list reads every system of the branch.
inline bool EdicaoClientesTodosSistemas(int e) { return EdicaoEntre(e, {10, 126}); }
// "Baixar" enabled as the customer's titles open.
inline bool EdicaoBaixarLogo(int e) { return EdicaoEntre(e, {167, 182}); }
// The title list opens on its first row, not its last.
inline bool EdicaoTitulosNaPrimeiraLinha(int e) { return EdicaoEntre(e, {75, 7}); }
// Payment and accounting dates are today's, not typed.
inline bool EdicaoDatasBaixaFixas(int e) { return EdicaoEntre(e, {51, 167, 177, 182, 201}); }
// The accounting date is the day after the payment, typed apart from it.
inline bool EdicaoContabilDiaSeguinte(int e) { return e == 95; }
// The store settlement form lets the dates be typed.
inline bool EdicaoDatasBaixaLojas(int e) { return EdicaoEntre(e, {65, 111, 205}); }
// The form starts on "Valor" rather than on the history.
inline bool EdicaoBaixaComecaNoValor(int e) { return EdicaoEntre(e, {51, 142, 148, 167, 177, 182, 201}); }
// The customer's card waiting to be collected is announced.
inline bool EdicaoCartaoParaRetirar(int e) { return EdicaoEntre(e, {51, 167, 182}); }
// A customer's titles are listed by entry date instead of due date.
inline bool EdicaoBaixaPorEntrada(int e) { return e == 50; }
// The receipt is offered after posting, and left pending by a new settlement.
inline bool EdicaoReciboBaixa(int e) { return EdicaoEntre(e, {152, 164}); }
inline bool EdicaoReciboPendente(int e) { return e == 152; }
// Settling asks access code 93.
inline bool EdicaoBaixaPedeSenha93(int e) { return e == 164; }
// A cheque settlement (document type 2) books no accounting entry.
inline bool EdicaoChequeSemContabil(int e) { return e == 95; }

// --- settlement by number
// The days-late panel, operator required, strip, interest from "Valor" for every late title and
// the interest row.
inline bool EdicaoJurosPorNumero(int e) { return EdicaoEntre(e, {51, 112, 167, 177, 201}); }
inline bool EdicaoSpcPorNumero(int e) { return EdicaoEntre(e, {51, 167}); }  // the credit-bureau release
// The days-late clamp of the totals.
inline bool EdicaoZeraDiasPorNumero(int e) { return EdicaoEntre(e, {10, 78, 126, 212, 260}); }
inline bool EdicaoClienteSoFilial(int e) { return EdicaoEntre(e, {10, 126}); }  // customer read by branch alone

// --- interest
// The interest dialog and the days-late panel.
inline bool EdicaoComJuros(int e) { return EdicaoEntre(e, {51, 112, 142, 148, 167, 177, 182, 201}); }
inline bool EdicaoJurosParaPagamento(int e) { return EdicaoEntre(e, {112, 177}); }
inline bool EdicaoSemJurosOculto(int e) { return e == 51; }
inline bool EdicaoDiasAtrasoDigitados(int e) { return EdicaoEntre(e, {112, 177, 201}); }

// --- queries and utilities
// The days late of the customer listings never go below 0.
inline bool DiasAtrasoSemNegativo(int e) { return EdicaoEntre(e, {10, 78, 121, 126, 212, 260}); }
// Employees' titles ("FUNC ..." customers) are kept apart from the customers'.
inline bool EdicaoVendaFuncionario(int e) { return e == 51; }
// The customer's pending orders are shown with the titles.
inline bool EdicaoPedidosPendentes(int e) { return e == 176; }
// Utility 1 keeps each title's salesperson instead of the customer's.
inline bool EdicaoMantemVendedorTitulo(int e) { return e == 90; }

// The invoice's booklet is printed as the second copy.
inline constexpr int EdicaoSegundaViaCarneNota = 46;

// Editions whose "Imprimir o cheque" starts unchecked; in edition 10 a new cheque leaves it so.
inline constexpr int EdicaoSemImpressaoCheque = 10;
inline constexpr int EdicaoSemImpressaoCheque2 = 126;

// The settlement's receipt is issued through its window instead of printed here.
inline constexpr int EdicaoJanelaRecibo = 164;

// Edition 8 does not book its history 7.
inline constexpr int EdicaoSemHistorico7 = 8;

// The cash-sale settlement takes titles of kind "P" as well.
inline constexpr int EdicaoAvistaComPrazo = 41;

// The automatic settlement: the value in the list of titles; the payment date confirmed when it is
// the posting date; a receipt per settlement.
inline constexpr int EdicaoValorNaLista = 8;
inline constexpr int EdicaoConfirmaDataPagamento = 155;
inline constexpr int EdicaoReciboAutomatica = 164;

// The chain whose stores settle each other's titles.
inline constexpr int EdicaoRedeBaixaLojas = EdicaoRede51;
