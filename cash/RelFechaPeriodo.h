#pragma once
// The period-closing report as a report form (the preview when "Impressão Texto" is not
// ticked): the movement grouped by salesperson with its sums, then the branch's.

#include "cash/FechaPeriodo.h"

#include <memory>

class RelatorioBandas;

struct FormularioFechaPeriodo {
    QString nomeFilial, textoInicio, textoFim;
    bool somenteResumo = false;
    // The chains' "V: " and "D: " sums of the conditional invoices' sold and returned items; false
    // when one leaves the money range.
    std::function<bool(const MovimentoCaixa& m, Dinheiro* vendido, Dinheiro* devolvido)> itensCondicional;
    ChequesPresente cheques;
    QDate hoje = QDate::currentDate();
};

// Null when a conditional invoice's amount leaves the money range.
std::unique_ptr<RelatorioBandas> MontaRelFechaPeriodo(const FormularioFechaPeriodo& f,
                                                      const QList<MovimentoCaixa>& movimento);
