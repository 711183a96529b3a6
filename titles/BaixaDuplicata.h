#pragma once
// The rules of the settlement form TFoBaixaDupli: totals of a customer's titles, the title
// list, starting a new settlement or a change, posting it (GravaBaixaDuplicata) and deleting
// one. The window only gathers the typed values and shows the results. The writing itself is
// the posting routine every settlement variant uses (titles/GravaBaixa.h), in the words of
// titles/Baixa.h.

#include "titles/EdicoesTitulos.h"
#include "core/Dinheiro.h"
#include "core/Interacao.h"
#include "titles/Baixa.h"
#include "titles/ChaveDuplicata.h"
#include "titles/LoteContabil.h"

#include <QDate>
#include <QTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class BaseDados;
class Consulta;
class Tabela;
struct ColunasBaixa;
struct RegraSpc;

inline constexpr int HistoricoPadraoEdicoes3 = 3;

// --- totals and title list

struct TotaisDuplicatas {
    Dinheiro vencido, vencer, total, limite, saldo;
};
// Which titles the totals walk and which editions clamp negative days to 0.
struct EscopoTotais {
    bool todosClientes = false;  // every title of the branch and ledger (codClifor ignored)
    QList<int> edicoesZeram = {10, 78, 121, 126, 212, 260};
};
// Recomputes Dias of the open titles (each through its record lock) and sums them: a
// customer's, or the branch's and ledger's when the scope says so.
TotaisDuplicatas TotalizaDuplicatas(BaseDados& base, int filial, const QString& sistema, int codClifor,
                                    Dinheiro limiteCredito, const QDate& hoje = QDate::currentDate(),
                                    const EscopoTotais& escopo = {});

// Editions 51, 167 and 182 mark a customer with a card to collect by a credit observation
// starting with "*": true when the chosen customer is so marked.
bool ClienteTemCartaoParaRetirar(BaseDados& base, int filial, int codClifor, int edicao);

// The title list of a customer (SELECT * FROM DUPLICAT ... ORDER BY DATA_VEN, or DATA_ENT in
// edition 50), with only the open titles when `soEmAberto`.
void AbreDuplicatasCliente(BaseDados& base, Consulta& lista, int filial, const QString& sistema, int codClifor,
                           bool soEmAberto, int edicao);

// --- the settlement page

// Values remembered by the window between settlements.
struct LembrancaBaixa {
    QDate dataPag;
    QDate dataCon;
    int codBanco = 0;
    int codHisto = 0;
    int codContab = 0;
    int reduzido = 0;
    int codNegocio = 0;
    int dadirPagto = 0;
    bool reciboPendente = false;  // edition 152
};
// At opening: today (tomorrow as accounting date in edition 95) and the session's last values
// where its Repete...Baixa settings ask for them.
LembrancaBaixa LembrancaInicial(const QDate& hoje = QDate::currentDate());

// What the settlement page holds when "OK" is pressed.
struct DadosBaixa {
    ChaveDuplicata titulo;
    QString modo = QStringLiteral("I");  // ModoBaixa: "I" new, "A" change
    int numSeq = 0;                      // the settlement being changed
    QDate dataPag;
    QDate dataCon;
    int codHisto = 0;
    Dinheiro valor;
    int reduzido = 0;
    int codHisBx1 = 0;
    int codHisBx2 = 0;
    int contrRedu = 0;
    int codContab = 0;
    int codBanco = 0;
    QString nrCheque;
    int codCaixa = 0;
    int dadirPagto = 0;
    int codNegocio = 0;
    QString obs1, obs2;
    Dinheiro descontoDigitado;        // Valor3 as typed
    bool descontoPercentual = false;  // "Percentual"
    bool descontoValor = false;       // "Valor"
    Dinheiro jurosBaixa;              // JurosBaixa, from the interest dialog
};

// Valor4: the discount amount of the typed values (Percentual: Valor3 % of the title's balance).
Dinheiro DescontoBaixa(const DadosBaixa& d, Dinheiro saldoTitulo);

// What the settlement panel shows of its title: the days late, and whether the discount box
// shows (receivables, a new settlement of a title not yet due, in the discount editions).
struct PainelBaixa {
    qint64 diasAtraso = 0;
    bool descontoVisivel = false;
};
PainelBaixa LePainelBaixa(BaseDados& base, const DadosBaixa& d, int edicao, const QDate& hoje = QDate::currentDate());

// "Recibo": only in the receipt editions (152, 164), for a settlement whose history reduces the balance.
bool ReciboDisponivel(BaseDados& base, int edicao, int codHisto);

struct ContextoBaixa {
    BaseDados* base = nullptr;      // the window's database; nullptr = the alias
    QString pastaEmpresaContabil;   // the accounting company chosen on the form, if any
};

// "Baixar": the checks before the page opens and the new settlement's values (the title's
// balance, the remembered values). False when stopped (its message shown).
bool IniciaBaixa(const ChaveDuplicata& titulo, const LembrancaBaixa& lembranca, DadosBaixa* dados,
                 LembrancaBaixa* novaLembranca, const ContextoBaixa& ctx = {});
// "Alterar": permission, processing date and access code 126; the settlement's values.
bool IniciaAlteracaoBaixa(const ChaveDuplicata& titulo, int sequencia, DadosBaixa* dados, const ContextoBaixa& ctx = {});

// "OK" of the settlement page. Takes the title's lock, runs every check and question first,
// then writes the whole settlement in one transaction (the batch in its own database's
// transaction right after, when it lives elsewhere). False when refused, cancelled or failed:
// nothing of the settlement is written then.
bool GravaBaixaDuplicata(const DadosBaixa& dados, LembrancaBaixa& lembranca, ResultadoBaixa* resultado = nullptr,
                         const ContextoBaixa& ctx = {});

// How a variant deletes a settlement: its audit window, whether code 126 gets the access-log
// context, whether the payment date is checked against the processing lock, and which Contabil
// values have the settlement's entries removed.
struct RegraExclusaoBaixa {
    QString janela = QStringLiteral("FoBaixaDupli");
    bool contexto126 = true;
    QString operacao126 = QStringLiteral("E");  // the access log's operation
    bool codigoPrimeiro = false;                // code 126 before the confirmation and the reason
    bool verificaData = true;
    QStringList contabilRemove = {QStringLiteral("S"), QStringLiteral("A")};
    // A store's settlement: the row and the balance in the store (ctx.base) in one transaction,
    // then the entries, what `removeDaEmpresa` removes and the audit line in the company in use
    // (`baseEmpresa`, which also holds the configuration) in another.
    BaseDados* baseEmpresa = nullptr;
    QString loja;
    std::function<bool(BaseDados& empresa, const QDate& dataPag, QString* erro)> removeDaEmpresa;
    // What the second transaction left undone, for the message (set when it failed).
    std::function<void(const QString& erro)> falhaEmpresa;
};
// "Excluir" and "Excluir Baixa com problema" of the settlement grid. Both ask access code 126
// and the reason; the second one only for a settlement with an empty date.
bool ExcluiBaixaDuplicata(const ChaveDuplicata& titulo, int sequencia, const ContextoBaixa& ctx = {},
                          const RegraExclusaoBaixa& regra = {});
bool ExcluiBaixaComProblema(const ChaveDuplicata& titulo, int sequencia, const ContextoBaixa& ctx = {});

// The values of the settlement `sequencia` under the cursor of a BAIXADPL table, as "Alterar" shows them.
DadosBaixa DadosDaBaixa(const Tabela& baixa, const ChaveDuplicata& titulo, int sequencia);

// The BAIXADPL fields of one row of settlement `d` (the title key and Num_Seq are the
// posting's): an extra row (`completa` false) carries the settlement's dates, operator, user,
// document type and bank with its own value and history, and no TipoBaixa.
ColunasBaixa CamposLinhaBaixa(const DadosBaixa& d, Dinheiro valor, int codHisto, const QString& tipoContabil, int tdocCod,
                             const QDate& hoje, const QTime& agora, bool completa);

