#pragma once
// What the settlement variants (by registration or title number, a customer's chosen titles,
// the cash-sale pass) hand to the writing of a settlement once every question was answered.

#include "core/Dinheiro.h"
#include "titles/ChaveDuplicata.h"
#include "titles/LoteContabil.h"

#include <QDate>
#include <QList>
#include <QString>

class BaseDados;

// One settlement row of a posting, in writing order (the settlement, then its extra rows).
struct LinhaPlano {
    Dinheiro valor;
    int codHisto = 0;
    QDate dataPag, dataCon, dataLanc;
    int codCaixa = 0;
    int tdocCod = 0;
    int reduzido = 0;
    int codContab = 0;
    int codBanco = 0;
    QString obs1;
    int numSeq = 0;  // set when written
};

struct PlanoBaixa {
    ChaveDuplicata titulo;
    QList<LinhaPlano> linhas;
    int seqAlterada = 0;          // a change: the sequence of the row rewritten (its first row)
    bool exigeSemBaixas = false;  // write nothing when the title has any settlement by then
    bool deveJuro = false;
    bool liberaSpc = false;       // the release of a paid-off title, whatever the edition
    QList<QList<LancamentoContabil>> lancamentos;  // per row; empty: the row is not booked
    bool removeLancamentos = false;                // the rows' earlier entries go first
    QString janelaLog, acaoLog, textoLog;          // the audit line; none when janelaLog is empty
    // Set by the writing.
    bool ignorada = false;
    bool lembreteSpc = false;
};

// Writes one posting in `base`'s open operation (the caller's: it begins and ends it), the
// batch included when it lies in `base`. False with `erro` on a failure; the caller rolls back.
bool GravaPlanoBaixa(BaseDados& base, PlanoBaixa& p, QString* erro);
// The batch part in `baseLote`'s open operation, when the batch lies elsewhere.
bool GravaLotePlanoBaixa(BaseDados& baseLote, BaseDados& baseTitulos, PlanoBaixa& p, QString* erro);

// What a posting reads of a history (HISTCC).
struct HistoricoBaixa {
    bool existe = false;
    QString descricao, tipoHisto, deveHisto, tipoContabil;
    int ctaJuros = 0;
    bool perguntaJuros() const { return deveHisto != QLatin1String("1"); }
    bool contaDeJuros() const { return tipoHisto == QLatin1String("2") && tipoContabil == QLatin1String("J"); }
};
HistoricoBaixa LeHistoricoBaixa(BaseDados& base, int codHisto);

// The branch configuration a variant reads (CRECFG).
struct ConfiguracaoBaixa {
    QString contabil;
    double taxaMes = 0;
};
ConfiguracaoBaixa LeConfiguracaoBaixa(BaseDados& base, int filial);

// The entries of one row of the variants, without dialog and never swapped: the customer entry
// on `contaCliente` (the customer code, or an interest account), text history + " - " + number,
// then the counterpart entry when the row has a counterpart account (without cheque).
QList<LancamentoContabil> LancamentosVariante(const ChaveDuplicata& t, const LinhaPlano& l,
                                              const QString& descHisto, int contaCliente, int lojaEmpresa);
