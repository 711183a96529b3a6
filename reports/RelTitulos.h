#pragma once
// What the title listings print alike on the frame.

#include "titles/RegrasTitulos.h"
#include "core/RelatorioTexto.h"

class RelTitulos : public RelatorioTexto {
protected:
    // The summary per history: "COD", "HISTORICO", "VALOR" over the first code, each code with
    // its total, then the sum when it is above 0.
    void resumoHistoricos(const TotaisPorHistorico& t);
    // A title's value origins: "Origem->" on the first, the service and its value, each tested.
    void linhasOrigem(const QList<QPair<QString, Dinheiro>>& origens);
    // Column titles of the notes ("OBSERVACAO" at 10, "OBS. 2" at 42) and of the settlement lines
    // ("HISTORICOS" at 11, "DT PAGTO" at 36, the paid value and the balance), each on a line of its own.
    void colunasObservacao();
    void colunasBaixas(int colunaValorPago, int colunaDevedor);
    // A title's notes: Obs1 on a new line at `coluna1`; Obs2 at `coluna2` of that line, or of a new
    // one when Obs1 is empty.
    void linhasObservacao(const QString& obs1, const QString& obs2, int coluna1, int coluna2);
    // Settlement lists under their separator: the reducing lines at column 11, then, when there are
    // others, "-------------------- Nao Baixa --------------------" and each with the title's
    // balance ("%W.2n" at `colunaSaldo`); each line tested.
    void linhasBaixas(const QStringList& reduz, const QStringList& outras, Dinheiro saldo, int colunaSaldo, int larguraSaldo);
    // The same with "Baixas->" and "Nao Baixa" at column 1 and the lines at 10; the balance
    // "%18.2n" at 67.
    void linhasBaixasRotuladas(const QStringList& reduz, const QStringList& outras, Dinheiro saldo);
};
