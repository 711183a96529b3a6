#pragma once
// What an edition changes in collection: bank files, returns, remittance listings and bureaus.

#include "core/Edicoes.h"

// The Serasa file reports only duplicatas, of contratantes other than the debtor.
inline bool EdicaoSerasaSoDuplicatas(int e) { return EdicaoFactoring(e); }
// The CNAB 240 remittance takes the account's alternative agreement.
inline bool EdicaoConvenioAlternativo240(int e) { return EdicaoFactoring(e); }
// A return's settlement is dated by the occurrence even when the bank gives a credit date.
inline bool EdicaoBaixaPelaOcorrencia(int e) { return e == 121; }
// The remittance listing shows the drawee's name in two parts joined by a dash.
inline bool EdicaoNomeSacadoEmDuasPartes(int e) { return e == 95; }

// The boleto run.
inline constexpr int EdicaoBoletoAVistaSempre = 7;      // cash-sale titles are printed
inline constexpr int EdicaoBoletoImprimeAVista = 86;    // "Imprimir à vista" offered; surcharge group
inline constexpr int EdicaoBoletoAcrescimo103 = 103;
inline constexpr int EdicaoBoletoAcrescimo239 = 239;
inline constexpr int EdicaoBoletoSemFechamento = 128;   // no closing page
inline constexpr int EdicaoBoletoGrafico191 = 191;      // graphic mode first; Valor1 10.00 and Valor4 5
inline constexpr int EdicaoBoletoGrafico218 = 218;

// The boleto layouts' variants.
inline constexpr int EdicaoBoletoDesconto2 = 13;     // BRADESCO: 2 % for the chosen supplier
inline constexpr int EdicaoBoletoBanrisul47 = 47;
inline constexpr int EdicaoBoletoFone = 89;          // drawee's phone; " OU NA LOJA" in the payment place
inline constexpr int EdicaoBoletoProtestoAuto = 123; // BRASIL one line lower; fixed protest and interest texts
inline constexpr int EdicaoBoletoBanrisul136 = 136;
inline constexpr int EdicaoBoletoSicredi150 = 150;
inline constexpr int EdicaoBoletoSicredi166 = 166;
inline constexpr int EdicaoBoletoBanrisul200 = 200;
inline constexpr int EdicaoBoletoBanrisul313 = 313;
inline constexpr int EdicaoBoletoSicredi7 = 7;

// The edition whose forms name the local bureau's own town (setting "CidadeSPC" of the branch).
inline constexpr int EdicaoCidadeSpc = 51;

// The bureau file of Rio Grande do Norte's layout.
inline constexpr int EdicaoSpcRN = 51;

// Old CNAB 400 returns carry customer codes before a renumbering (10 000 or 100 000 added); edition 95
// books no entries for document type 2 and lists a return's title by its number alone.
inline constexpr int EdicaoClienteMais10000 = 95;
inline constexpr int EdicaoClienteMais100000 = 152;
inline constexpr int EdicaoPrimeiroComNumero = 95;
// Writes a settled title's entries again when its record comes back.
inline constexpr int EdicaoRelancaRetorno = 8;

// The return books on a typed customer account and names the history in the entries; a CNAB 240
// segment T without due date is listed as one without key.
inline constexpr int EdicaoPartidaRetorno = 191;
inline constexpr int EdicaoVencimentoObrigatorio240 = 191;

// The payables return listing leaves out lines whose "nosso numero" is zero and totals only the
// settling occurrences.
inline constexpr int EdicaoNossoNumeroZero = 95;

// Banrisul's remittance leaves its second instruction blank.
inline constexpr int EdicaoBanrisulSemProtesto = 152;

// Editions 88 and 323 send the discount as an abatement; 10 sends every title again.
inline constexpr int EdicaoReenviaTudo = 10;
inline constexpr int EdicaoDescontoAbatimento88 = 88;
inline constexpr int EdicaoDescontoAbatimento323 = 323;
// Edition 184 is asked whether a Sicredi title due within 7 days goes anyway.
inline constexpr int EdicaoSicrediPergunta = 184;

// The return listing window: the occurrences' names ticked at opening; the window stays open after a
// listing.
inline constexpr int EdicaoNomesOcorrencias = 95;
inline constexpr int EdicaoJanelaFicaAberta = 191;
