#pragma once
// The writes of a boleto run: the numbers a graphic boleto draws, and the mark of the titles
// whose boleto came out.

#include "collection/boleto/NossoNumero.h"
#include "titles/ChaveDuplicata.h"

#include <QList>
#include <functional>

class BaseDados;

// Under the account row's record lock and every title's, checks the boleto first (the numbers it
// would get), then draws UltimoNossoNumero and writes the nosso número into Num_Regist of every
// title, in one transaction committed before it returns. A refusal or a failure shows its
// message and writes nothing; a lock given up issues no boleto. `banco` is the layout's bank number ("001", "041", "237", "341").
bool ReservaNumerosBoleto(BaseDados& base, int filial, int codBanco, const QString& banco,
                          const QList<ChaveDuplicata>& titulos, const QDate& vencimento, Dinheiro valor,
                          NumerosBoleto* numeros, CamposBoleto* conta = nullptr);

// EmitiuBoleto = true for these titles, each through its record lock.
bool MarcaEmitiuBoleto(BaseDados& base, const QList<ChaveDuplicata>& titulos);

// The reservation's steps, stage "boleto" (core/Etapas.h): "travado", "sorteado", "antesCommit", "commit".
