#pragma once
// The charges of one bought title: deságio, ad valorem, IOF, CPMF and MP135, from the title, the
// aditivo's rates, the contratante's Simples flag and the branch's edition. Exact in integers over
// the rates read to four decimals; only the two powers of the compound formulas run in double.

#include "core/Dinheiro.h"

#include <QDate>
#include <cstdint>

class Tabela;

// A rate in percent read to four decimals (3 % is 30000).
struct Taxa4 {
    int64_t v = 0;
    static Taxa4 de(double percentual);
};

struct TaxasAditivo {
    Taxa4 taxaMes, taxaComis, taxaIof, taxaCpmf, taxaMp135, taxaProrr;
    // Taxa_Mes, Taxa_Comis, Taxa_IOF, Taxa_CPMF, Taxa_MP135, Taxa_Prorr of an Aditivo cursor.
    static TaxasAditivo doAditivo(const Tabela& aditivo);
};

struct TituloFactoring {
    Dinheiro valor;
    QDate dataEnt;
    QDate dataVcOri;
    int diasProrr = 0;
    int prazoAdicional = 0;
};

struct ValoresTitulo {
    int prazo = 0;  // P, the term in days after the edition's additions
    Dinheiro desagio, adValorem, iof, cpmf, mp135;
};

ValoresTitulo CalculaValoresTitulo(const TituloFactoring& t, const TaxasAditivo& taxas, bool simples, int edicao);

// What is paid for one title: VALOR - Taxa_Cobr - Vlr_Desag - Vlr_AdVal - Vlr_IOF - Vlr_CPMF + Vlr_MP135.
Dinheiro ValorLiquidoTitulo(Dinheiro valor, Dinheiro taxaCobr, const ValoresTitulo& v);
// The same from the stored fields of a Duplicat cursor or a titles list.
Dinheiro ValorLiquidoTitulo(const Tabela& titulo);
