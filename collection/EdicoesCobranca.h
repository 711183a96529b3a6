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
