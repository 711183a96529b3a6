#pragma once
#include "titles/EdicoesTitulos.h"
// The cash-sale pass of TfoBaixaDuplAvista: every cash title of a period's entries that has no
// settlement yet gets one settlement of its face value on its due date.

#include <QDate>
#include <QString>

class BaseDados;

inline const QString ObsBaixaAutomatica = QStringLiteral("BAIXA AUTOMATICA");

// True when a title of this kind (TIPO_VCTO) is a cash sale in the edition.
bool TituloAvista(const QString& tipoVcto, int edicao);

struct ResultadoBaixaAvista {
    int lidos = 0;     // titles of the period
    int baixados = 0;  // settled by this run
};

// "OK": the processing-date lock on both dates, "Confirma Processamento", the history; then per
// title of the current branch and ledger entered in the period (progress shown): its record
// lock, then one transaction that settles it only when it still has no settlement, and
// recomputes its balance. A title whose posting fails is named and the pass stops; the titles
// before it stay settled. False when refused, cancelled or stopped.
bool BaixaDuplicatasAvista(BaseDados& base, int codHisto, const QDate& inicio, const QDate& fim,
                           ResultadoBaixaAvista* resultado = nullptr);
