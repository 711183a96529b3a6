#pragma once
// What the settlement variants (by registration or title number, a customer's chosen titles,
// the cash-sale pass) share on their way to the posting routine (GravaBaixaPreparada).

#include "core/Dinheiro.h"
#include "titles/Baixa.h"
#include "titles/ChaveDuplicata.h"
#include "titles/GravaBaixa.h"
#include "titles/LoteContabil.h"

#include <QDate>
#include <QList>
#include <QString>

class BaseDados;

// The branch configuration a variant reads (CRECFG).
struct ConfiguracaoBaixa {
    QString contabil;
    double taxaMes = 0;
};
ConfiguracaoBaixa LeConfiguracaoBaixa(BaseDados& base, int filial);

// One settlement row of a variant: the fields it writes.
struct LinhaVariante {
    Dinheiro valor;
    int codHisto = 0;
    QDate dataPag, dataCon, dataLanc;
    int codCaixa = 0;
    int tdocCod = 0;
    int reduzido = 0;
    int codHisBx1 = 0;
    int codHisBx2 = 0;
    int contrRedu = 0;
    int codContab = 0;
    int codBanco = 0;
    QString nrCheque;
    QString obs1;
};
LinhaBaixaPreparada PreparaLinha(const LinhaVariante& l);

// The variants book only with Contabil "S", on the customer's code, without contratante, name,
// "D" swap, cheque or dialog; text history + " - " + number.
RegraLancamento RegraLancamentoVariantes();
QList<LancamentoContabil> LancamentosVariante(const ChaveDuplicata& t, const LinhaVariante& l, const HistoricoBaixa& h,
                                              const RegraLancamento& regra, int lojaEmpresa);
