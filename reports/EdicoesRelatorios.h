#pragma once
// What an edition changes in the listings.

#include "titles/EdicoesTitulos.h"

// --- commissions
// The base is the title's value, not its value net of freight.
inline bool EdicaoComissaoSobreValor(int e) { return EdicaoEntre(e, {10, 126}); }
// "FATURAMENTO POR VENDEDOR DE " heads the issue listing (in 126 unless the report keeps it to 10).
inline bool EdicaoTituloFaturamento(int e, bool so10) { return e == 10 || (e == 126 && !so10); }
// The commission is halved.
inline bool EdicaoComissaoMetade(int e) { return e == 126; }
// The second salesperson's share is taken from the first's rate.
inline bool EdicaoComissaoParteDoPrimeiro(int e) { return e == 7; }
// The rate shown beside a fixed amount is worked out from the value net of IPI.
inline bool EdicaoTaxaDoFixo(int e) { return e == 90; }
// Payment listings start at 01/07/2006.
inline bool EdicaoPagamentosDesde2006(int e) { return e == 90; }
// Titles issued before 01/10/2000 are left out of the payment listing.
inline bool EdicaoPagamentosEmitidosDesde2000(int e) { return e == 62; }
// The commission is scaled by a factor typed in the form; titles by entry date.
inline bool EdicaoComissaoComFator(int e) { return EdicaoEntre(e, {121, 313}); }
// A title with another salesperson counts half its base.
inline bool EdicaoBaseDivididaOutroVendedor(int e) { return e == 8; }
// "VENDA POR CIDADE DE ".
inline bool EdicaoVendaPorCidade(int e) { return e == 8; }
// "VENDA POR REGIAO DE ": totals per region, without commission.
inline bool EdicaoComissaoPorRegiao(int e) { return e == 75; }
// No summary page of the bases.
inline bool EdicaoSemResumoBases(int e) { return EdicaoEntre(e, {20, 75}); }
// The title count on the total line.
inline bool EdicaoVendasNoTotal(int e) { return e == 103; }

// --- titles
// "Imprime Origem Valores" in the listing by issue date.
inline bool EdicaoOrigemValores(int e) { return e == 152; }
// The customer listings print the address by default, the observation and the phones under the
// customer.
inline bool EdicaoEnderecoCliente(int e) { return EdicaoEntre(e, {51, 112, 142, 148, 167, 177, 201}); }
// "ABERTO" leaves out only a zero balance, by listing.
inline bool EdicaoAbertoNegativoCliente(int e) { return EdicaoEntre(e, {8, 33}); }
inline bool EdicaoAbertoNegativoClienteLojas(int e) { return EdicaoEntre(e, {8, 33, 65, 111}); }
inline bool EdicaoAbertoNegativoVencimento(int e) { return EdicaoEntre(e, {65, 111}); }
// The invoice's observation lines under each title.
inline bool EdicaoObservacoesNota(int e) { return e == 131; }
// The letters' sequence column ("AV") of the customer listing.
inline bool EdicaoColunaCartas(int e) { return e == 167; }
// No "ACUM:" line per customer.
inline bool EdicaoSemAcumulado(int e) { return e == 10; }
// The due-date listing's short layout: "VENCTO:", one line before each day's total, the grand
// total beside it, no rule after.
inline bool EdicaoVencimentoCurto(int e) { return e == 90; }
// The due-date listing's cost-centre column.
inline bool EdicaoCentroCustoNaListagem(int e) { return e == 75; }
// The document type printed with 24 characters instead of 6.
inline bool EdicaoTipoDocumentoLongo(int e) { return e == 168; }
// The days late never go below 0 in the listing by salesperson.
inline bool EdicaoVendedorSemDiasNegativos(int e) { return EdicaoEntre(e, {10, 78, 126, 212, 260}); }
// "TOTAL CHEQUES: " after the listings by issue date and by bank.
inline bool EdicaoTotalCheques(int e) { return e == 95; }
// The range listing counts duplicatas only (document type 1).
inline bool EdicaoFaixaSoDuplicatas(int e) { return EdicaoEntre(e, {10, 126}); }

// --- customers
// The customer's concept column; every system of the branch in the customer card.
inline bool EdicaoConceitoCliente(int e) { return EdicaoEntre(e, {132, 277}); }
inline bool EdicaoFichaTodosSistemas(int e) { return EdicaoEntre(e, {132, 277}); }
// The customer listing goes to the text printer unless shown on screen.
inline bool EdicaoClientesSempreTexto(int e) { return EdicaoRedeDeLojas(e); }
// The bank columns of model 1 of the customers-by-salesperson listing.
inline bool EdicaoColunasBancoClientes(int e) { return EdicaoEntre(e, {10, 95, 126}); }

// --- settlements by date: the cash-flow account's name and the contratante instead of the user, check
// and account; a receivable settlement of history 21 moves no total and no balance.
inline constexpr int EdicaoBaixasContratante88 = 88;
inline constexpr int EdicaoBaixasContratante323 = 323;
inline constexpr int EdicaoBaixasHistorico21 = 172;

// The consumer customer's settlements are left out of the history totals and given apart.
inline constexpr int EdicaoTotalConsumidor = 46;

// The customer listing leaves a line between customers.
inline constexpr int EdicaoLinhaEntreRegistros = 103;
