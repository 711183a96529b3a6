#pragma once
// The period-closing report of the store cash register: its access rules, the movement of the
// period per salesperson and the pieces sold. The rows live in memory for the run (no shared
// scratch table), so two workstations may print it at once.

#include "cash/EdicoesCaixa.h"
#include "core/Dinheiro.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class BaseDados;

struct ParametrosFechaPeriodo {
    QDate inicio, fim;
    int vendedorInicial = 1, vendedorFinal = 999999;
    bool somentePagamentos = false;
    bool somenteResumo = false;
    bool impressaoTexto = true;
};


// The access codes asked before a run, in order; false as soon as one is denied.
bool AcessoFechaPeriodo(const ParametrosFechaPeriodo& p, int edicao, const QString& nivel, const QDate& hoje,
                        const std::function<bool(int codigo)>& pedeSenha);

// Movement codes of a row.
struct MovimentoCaixa {
    int filial = 0;
    QString documento;
    QString movimento;  // VA, VP, VX, VZ, XA, XP
    qint64 cliente = 0;
    Dinheiro valor, valorVda, valorPgt, valorCond, valorLav;
    int vendedor = 0;  // salesperson of a sale, cashier of a payment
    int formaPagto = 0;  // payment method of a payment; the branch in the other rows
    QString semLimite;
    QString nomeCli, nomeVend;
    qint64 nota = 0;  // a sale's invoice number
    QDate dataEnt;    // entry date of the title or invoice
};

// The period's rows of `filial` in `sistema`, ordered by salesperson and movement. Every
// settlement is a row of its own, even two equal ones.
bool MovimentoFechaPeriodo(BaseDados& base, const ParametrosFechaPeriodo& p, int filial, const QString& sistema,
                           int edicao, QList<MovimentoCaixa>* linhas, QString* erro = nullptr);
// Only the branches `codigos` (VA, VP, VX, VZ, XA, XP) of that movement, with the names. With
// `pagamentosSimples` the payments have no settlement-type, history or title condition (the
// store chains' reading).
bool MovimentoLocal(BaseDados& base, const ParametrosFechaPeriodo& p, int filial, const QString& sistema, int edicao,
                    const QStringList& codigos, bool pagamentosSimples, QList<MovimentoCaixa>* linhas,
                    QString* erro = nullptr);
// The customer's and the salesperson's names of each row, from the current company.
void NomesMovimento(BaseDados& base, QList<MovimentoCaixa>* linhas);
// Salesperson, movement and document order.
void OrdenaMovimento(QList<MovimentoCaixa>* linhas, bool porDocumento = true);

// Gift cheques exchanged in the current store in the period, per salesperson.
struct ChequesPresente {
    QHash<int, Dinheiro> porVendedor;
    Dinheiro total;
};
// Scope 1: the salesperson `vendedor`; 2: all of them.
Dinheiro SomaChequesPresente(const ChequesPresente& c, int escopo, int vendedor = 0);

// Pieces per product group: Tipo "1" sold, "2" conditional, ordered by Tipo and group.
struct PecaCaixa {
    int filial = 0;
    QString tipo;
    QString descric2;
    int codVend = 0;
    double quantidade = 0;
};
bool PecasFechaPeriodo(BaseDados& base, const ParametrosFechaPeriodo& p, int filial, QList<PecaCaixa>* pecas,
                       QString* erro = nullptr);

// The 40-column strip of the report on the text-print engine (set up by the caller). With a
// cash register and one day typed (the texts compared), `abreFechamento` is called with the
// day's payments in ValoresRelFechaPeriodo and the closing block printed from the stored row.
// A strip longer than the engine's page goes on in a next page.
struct FitaFechaPeriodo {
    ParametrosFechaPeriodo parametros;
    QString textoInicio, textoFim;  // as typed
    int edicao = 0;
    bool fechaCaixa = false;
    std::function<void(const QDate& dia)> abreFechamento;
    ChequesPresente cheques;
    // Sold and returned item values of a conditional invoice (the store chain's strips); false
    // when one leaves the money range.
    std::function<bool(const MovimentoCaixa& m, Dinheiro* vendido, Dinheiro* devolvido)> itensCondicional;
};
// False when a conditional invoice's amount leaves the money range: the strip stops there.
bool ImprimeFechaPeriodo(BaseDados& base, const FitaFechaPeriodo& f, const QList<MovimentoCaixa>& movimento,
                         const QList<PecaCaixa>& pecas);

// The day's cash row as the closing block prints it; the number of rows of that day.
struct LinhaFechCaix {
    Dinheiro abertura, entradas, entDiversas, saiDiversas, devolucao, fechamento;
    QString lacre, usuFechamento;
    bool impresso = false;
};
int LeFechCaix(BaseDados& base, const QDate& dia, LinhaFechCaix* v);
// "FECHAMENTO CAIXA: " + the day as typed + "   LOJA: " + the store "%2.2d".
QString CabecalhoFechamentoCaixa(const QString& textoDia);

// "Imprimir" with "Impressão Texto": the access codes, the movement, the pieces and the strip on
// the engine (40 columns, compressed; edition 167: the remote-desktop print file, its rows and
// gift cheques from the chain's stores). False when a code was denied or a step failed.
bool ImprimeTextoFechaPeriodo(BaseDados& base, const FitaFechaPeriodo& f, const std::function<bool(int)>& pedeSenha);
