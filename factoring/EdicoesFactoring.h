#pragma once
// The editions whose factoring rules differ (EdicaoFilial compared for equality).

#include "core/Edicoes.h"

inline constexpr int EdicaoFomento = 78;             // float days, service invoice, accounting branch 3
inline constexpr int EdicaoFomento212 = 212;
inline constexpr int EdicaoFomento260 = 260;
inline constexpr int EdicaoDesagioSimples = 88;      // simple deságio and extension interest
inline constexpr int EdicaoDesagioSimples323 = 323;
inline constexpr int EdicaoAditivoPorContratante = 155;

// Accounting branch of the factoring accounts in edition 78, whatever the current branch.
inline constexpr int FilialContabilFomento = 3;
// Editions 78, 212 and 260 count the contratante's balance from this due date.
inline const QDate InicioSaldoFomento(2005, 1, 1);

inline bool EdicaoDiasFloat(int e) { return EdicaoFactoring(e); }
inline bool EdicaoNotaServicos(int e) { return EdicaoDiasFloat(e); }
inline bool EdicaoSimples(int e) { return EdicaoEntre(e, {EdicaoDesagioSimples, EdicaoDesagioSimples323}); }
// Branch of the accounts offered and looked up by the factoring accounting windows.
inline int FilialContasFactoring(int edicao, int filial)
{
    return edicao == EdicaoFomento ? FilialContabilFomento : filial;
}
// The contract's clauses read "desde que" in the default layout.
inline bool EdicaoClausulasDesdeQue(int e) { return e == 77; }
// The aditivo prints no "Fator Mensal" line.
inline bool EdicaoContratoSemFatorMensal(int e) { return e == 77 || EdicaoFactoring(e); }
