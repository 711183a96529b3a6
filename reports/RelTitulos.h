#pragma once
// What the title listings print alike on the frame.

#include "reports/RegrasTitulos.h"
#include "reports/RelatorioTexto.h"

class RelTitulos : public RelatorioTexto {
protected:
    // The summary per history: "COD", "HISTORICO", "VALOR" over the first code, each code with
    // its total, then the sum when it is above 0.
    void resumoHistoricos(const TotaisPorHistorico& t);
    // A title's value origins: "Origem->" on the first, the service and its value, each tested.
    void linhasOrigem(const QList<QPair<QString, Dinheiro>>& origens);
};
