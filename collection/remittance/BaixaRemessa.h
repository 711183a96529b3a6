#pragma once
// The settlement of a remittance to the factoring company Castrovel: every title the run wrote
// is settled by its open value, each in its own transaction through the shared posting routine.

#include "core/Dinheiro.h"
#include "titles/ChaveDuplicata.h"

#include <QList>
#include <QString>

class BaseDados;

// The balance-reducing total of every title of one branch and ledger, as a derived table to join
// on the title's key (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT): TotalBaixado, the sum of
// the settlements whose history has Tipo_Histo "1", and UltimoPagamento, the DATA_PAG of the last
// of them in sequence. Binds the branch and the ledger, then, with `ateData`, the last DATA_PAG
// counted. Titles without such settlements have no row.
QString SqlTotaisBaixa(bool ateData = false);
// The settlements of one branch and ledger whose history is not in HISTCC: key columns, NUM_SEQ.
// Binds the branch and the ledger.
QString SqlBaixasSemHistorico();

// Settles the titles (history `codHisto`, or the first of HISTCC when 0): one settlement row of
// the open value dated the due date, the balance recomputed; no entry and no audit line. A
// title already settled, closed by the processing date, or held by another desk is named and
// passed over. Returns how many were settled.
int BaixaTitulosRemessa(BaseDados& base, const QList<ChaveDuplicata>& titulos, int codHisto);
