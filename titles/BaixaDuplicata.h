#pragma once
// The rules of the settlement form TFoBaixaDupli: totals of a customer's titles, the title
// list, starting a new settlement or a change, posting it (GravaBaixaDuplicata) and deleting
// one. The window only gathers the typed values and shows the results.

#include "core/Dinheiro.h"
#include "titles/ChaveDuplicata.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class BaseDados;
class Consulta;

// --- editions of the settlement form
bool EdicaoDescontoBaixa(int edicao);     // 112, 177, 201: discount box and discount row
bool EdicaoAutenticaBaixa(int edicao);    // authentication strip after posting
bool EdicaoLiberaSpc(int edicao);         // 51, 142, 148, 167, 182
bool EdicaoHistorico3(int edicao);        // 51, 167, 182
bool EdicaoExigeDadir(int edicao);        // 167, 182
bool EdicaoRebaixaQuitado(int edicao);    // 53, 203: a paid-off title may be settled again
bool EdicaoContabilidadeEscolhida(int edicao);  // 102, 126, 144, 280
inline constexpr int HistoricoJurosBaixa = 2;
inline constexpr int HistoricoPadraoEdicoes3 = 3;

// --- totals and title list

struct TotaisDuplicatas {
    Dinheiro vencido, vencer, total, limite, saldo;
};
// Recomputes Dias of the customer's open titles (each through its record lock) and sums them.
TotaisDuplicatas TotalizaDuplicatas(BaseDados& base, int filial, const QString& sistema, int codClifor,
                                    Dinheiro limiteCredito, const QDate& hoje = QDate::currentDate());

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

struct ResultadoBaixa {
    int sequencia = 0;
    QList<int> sequenciasExtras;  // discount, then interest row
    bool saldoNegativo = false;
    bool lembreteSpc = false;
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

// "Excluir" and "Excluir Baixa com problema" of the settlement grid. Both ask access code 126
// and the reason; the second one only for a settlement with an empty date.
bool ExcluiBaixaDuplicata(const ChaveDuplicata& titulo, int sequencia, const ContextoBaixa& ctx = {});
bool ExcluiBaixaComProblema(const ChaveDuplicata& titulo, int sequencia, const ContextoBaixa& ctx = {});

// Observer of the posting's steps inside its transaction ("sequencia", "baixa", "cheque",
// "titulo", "saldo", "lote", "spc", "log", "confirmada"); for diagnostics and tests.
void DefineEtapaBaixa(std::function<void(const QString& etapa)> observador);
// The audit text of a settlement: inicio + number + " |CodClifor " ... " |Dt Pagto " + date.
QString TextoLogBaixa(const QString& inicio, const ChaveDuplicata& t, const QDate& dataPag);
// Tells the observer that a posting reached a step (the variants' postings call it too).
void EtapaBaixa(const QString& etapa);
