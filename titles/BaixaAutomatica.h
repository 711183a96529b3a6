#pragma once
// The rules of the bulk settlement window TFoBaixaAutomatica: the list of open titles by due
// date, issue date, document type and customer range, and the settlement in full of each
// selected title (BaixaSelecionados), one posting per title.

#include "core/Dinheiro.h"
#include "titles/ChaveDuplicata.h"
#include "titles/EdicoesTitulos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class BaseDados;


// The window's fields that choose the titles.
struct FiltroBaixaAutomatica {
    QDate emissaoInicial, emissaoFinal;
    QDate vencimentoInicial, vencimentoFinal;
    int tdocCod = 0;
    int clienteInicial = 0;
    int clienteFinal = 999999;
    bool somenteAvista = false;
};

// One listed title: the visible line and the hidden key line.
struct LinhaBaixaAutomatica {
    QString texto;
    QString chave;  // system (1), customer "%6.6d", number "%-10.10s", entry date dd/mm/yyyy
};

// The hidden key line of a title, and the title it names (branch from the session's).
QString ChaveLinhaBaixa(const ChaveDuplicata& t);
ChaveDuplicata TituloDaLinha(int filial, const QString& chave);

// "OK": the checks (processing date, ranges, edition 155's question) and the list, in the
// order of the customer's name and the title number. False when stopped (message shown);
// `focoFinalEmissao` says the issue range failed.
bool ListaBaixaAutomatica(BaseDados& base, const FiltroBaixaAutomatica& f, const QDate& dataPagamento,
                          const QDate& dataLancamento, QList<LinhaBaixaAutomatica>* linhas,
                          bool* focoFinalEmissao = nullptr);

// The values of the pass, taken from the window.
struct DadosBaixaAutomatica {
    QDate dataContabil, dataPagamento, dataLancamento;
    int reduzido = 0;    // "Cód.Fluxo Caixa"
    int codHisto = 0;    // "Histórico p/Baixa"
    int codContab = 0;   // "Cont.Part.Contabil"; 0 = none
    int codCaixa = 0;    // "Código Caixa"
    QString nrCheque;    // "Cheque numero"
};

// A receipt of edition 164: one per customer, in list order.
struct ReciboBaixaAutomatica {
    int codClifor = 0;
    Dinheiro total;
    QString documentos;  // the title numbers joined by "/"
};

// "Baixar": every selected line in list order; `aoBaixar(i)` after line i committed (the
// window unselects it). Stops at the first failing title, named in a message. A title another
// desk holds is asked about (OK tries it again, Cancel leaves it with a line of the report) and
// stops nothing; one another desk settled since the list is skipped with a line and counted. The
// summary counts the titles left untried when the pass stopped. False when the history is
// missing, a title failed or the user stopped the pass. `recibos` gets edition 164's receipts, which
// are shown through the receipt window.
bool BaixaSelecionados(BaseDados& base, const DadosBaixaAutomatica& d, const QList<LinhaBaixaAutomatica>& linhas,
                       const QList<int>& selecionadas, const std::function<void(int)>& aoBaixar,
                       QList<ReciboBaixaAutomatica>* recibos = nullptr);
