#pragma once
// The accounting batch of a settlement: the batch header (LOTECTB) and its entries (Loteictb)
// for the accounting system, with our own record of each entry (LctoCtbBaixa) so that a
// settlement's entries are found by the full title key, ledger and sequence.

#include "core/Dinheiro.h"
#include "titles/ChaveDuplicata.h"
#include "titles/EdicoesTitulos.h"

#include <QDate>
#include <QDateTime>
#include <QVariantMap>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class BaseDados;

inline constexpr int TipoLoteReceber = 6;
inline constexpr int TipoLotePagar = 3;
inline constexpr int HistoricoNaoContabilEdicao8 = 7;

// One settlement row to book, with what the booking reads of its history, title and form.
struct BaixaContabil {
    ChaveDuplicata titulo;
    int numSeq = 0;
    Dinheiro valor;
    int codHisto = 0;
    QString descHisto;
    QString descContrapartida;  // the counterpart entry's text before the number; empty: descHisto
    QString tipoHisto;
    QString tipoContabil;  // "B", "D", "J" ...
    int ctaJuros = 0;
    int codContab = 0;     // counterpart account; 0 = none
    QString nrCheque;
    QDate dataCon;
    int contratante = 0;   // the title's Contratant
    QString nomeCliente;
    int codNegocio = 0;    // the business chosen on the form; 0 = none
};

struct LancamentoContabil {
    ChaveDuplicata titulo;  // the settled title (kept in our own record)
    int filial = 0;
    int numLote = 0;
    int tipoLote = 0;
    qint64 autoincremento = 0;  // set when written
    int codNegocio = 0;
    QDate dtMovim;
    QDate dtLancam;
    QString anoMes;
    int codReduz = 0;
    Dinheiro valor;
    QString dC;  // "0" debit, "1" credit
    QString documento;
    int numBaixa = 0;
    int codClifor = 0;
    QString historico;
    QString cheque;
    bool contrapartida = false;
    QString loja;  // the store whose database holds the title; empty = the company's own
    // What wrote the entry when it is removed as a whole later (an aditivo's contract, a return
    // file); empty for a settlement's own entries.
    QString origem;
    QString marcacao;     // Loteictb.Marcacao ("Ax" for an aditivo's contract); empty = none
    QString sistemaLote;  // LOTECTB.Sistema of a batch this entry creates; empty = none
};

// A summary entry that grows with each settlement it sums (a return's single counterpart):
// found by its key, else written; its amount raised by the entry's `valor`.
struct SomaLote {
    QString chave;
    LancamentoContabil lancamento;
};

// Batch number: the accounting date as the integer yyyymmdd.
int NumeroLoteContabil(const QDate& dataCon);

// Whether the booking runs at all: false when nothing is booked (Contabil neither "S" nor "A"; edition 8
// with history 7; the title's document type with LancaContabil "N" in TIPOD_CC of `baseTitulos`).
bool BaixaLancaContabil(BaseDados& baseTitulos, const QString& contabil, int edicao, int codHisto, int tdocCod);

// How a settlement variant books its rows. The default is the standard settlement form's, but
// for the window per entry, which only the one-title-at-a-time callers ask for.
struct RegraLancamento {
    bool bookaContabilA = true;       // Contabil "A" books the counterpart entry (else only "S" books)
    bool contratante = true;          // customer entry on the title's Contratant when 1 or more
    bool nomeNoCliente = true;        // customer name at the end of the customer entry's text
    bool nomeNaContrapartida = true;  // and of the counterpart entry's text
    bool trocaD = true;               // a "D" history swaps debit and credit of the customer entry
    bool chequeNaContrapartida = true;
    bool dialogo = false;             // each entry confirmed in TfoLancaContabil (one title at a time)
    // The interest history's account: Cta_Juros of the history, or the account the variant
    // asked for before its transaction (contaJurosPerguntada; 0 keeps the customer's code).
    bool perguntaContaJuros = false;
    int contaJurosPerguntada = 0;
    // A factoring return's texts: prefix + number + " " + name, the interest prefix for a history
    // that does not lower the balance (Tipo_Histo 2), booked on contaJurosPerguntada.
    QString prefixoBaixa, prefixoJuros;
};

// The entries of one settlement row, without writing: the customer entry (Contabil "S"), then
// the counterpart entry when the row has a counterpart account (Contabil "S", and "A" when the
// rule books it). Confirmed through TfoLancaContabil when the rule asks it.
QList<LancamentoContabil> MontaLancamentosBaixa(const BaixaContabil& b, const QString& contabil,
                                                const QString& sistema, int lojaEmpresa,
                                                const QDate& hoje = QDate::currentDate(),
                                                const RegraLancamento& regra = {});

// "Conta de juros" (+ the variant's suffix) asked before a posting, the customer's code offered:
// a number, asked again after a message when not one; Cancel keeps the customer's code.
int PerguntaContaJuros(const QString& legenda, int codigoCliente);

// TfoLancaContabil, installed by the window layer (tests install their own): edits the entry;
// however it is closed, the entry stays as shown. Without a window the entry is kept as built.
using JanelaLancaContabil = std::function<void(LancamentoContabil&)>;
void DefineJanelaLancaContabil(JanelaLancaContabil janela);
void ConfirmaLancamentoContabil(LancamentoContabil& l);

// A window's own dialog for the posting it runs: in place while this object lives, the one it
// replaced back afterwards, so a settlement window that closes never takes another's dialog away.
class JanelaLancaContabilDaPostagem {
public:
    explicit JanelaLancaContabilDaPostagem(JanelaLancaContabil janela);
    ~JanelaLancaContabilDaPostagem();
    JanelaLancaContabilDaPostagem(const JanelaLancaContabilDaPostagem&) = delete;
    JanelaLancaContabilDaPostagem& operator=(const JanelaLancaContabilDaPostagem&) = delete;

private:
    JanelaLancaContabil m_anterior;
};

// The database holding the batch tables: the accounting company's folder when one was chosen,
// else the session's DiretorioContabilidade when set and it opens, else `baseTitulos`.
BaseDados& BaseLoteContabil(BaseDados& baseTitulos, const QString& pastaEmpresaContabil = QString());

// Writes the batch headers (an existing one is left alone, so two desks never clash), the
// entries and our record of each, on `baseLote` inside the caller's open operation; sets each
// entry's autoincremento. False with `erro` on a failure (the caller rolls back).
bool GravaLancamentosBaixa(BaseDados& baseLote, QList<LancamentoContabil>& lancamentos, QString* erro);

// Removes every entry of one settlement: those recorded for it (the title's full key and the
// sequence), and entries without a record that match branch, customer, number and sequence,
// but only when no other title of that branch, customer and number has a settlement with that
// sequence in `baseTitulos`. Inside the caller's operation on `baseLote`. A store's settlement
// (`loja`) matches only what was recorded for that store: the same key in another store, or in
// the company, keeps its entries.
bool RemoveLancamentosBaixa(BaseDados& baseLote, BaseDados& baseTitulos, const ChaveDuplicata& titulo,
                            int sequencia, QString* erro, const QString& loja = QString());

// Removes every entry recorded with `origem` (and its record), whatever its date or batch.
// Inside the caller's operation on `baseLote`.
bool RemoveLancamentosOrigem(BaseDados& baseLote, const QString& origem, QString* erro);

// --- Batch work that lands in another company's database

// The entries written with `origem` take `valor`; they go when it is not above 0. Out of range,
// the movement is refused.
struct ValorOrigem {
    QString origem;
    Dinheiro valor;
};

// A row the movement inserts in its database besides the batch (a store settlement's split row).
struct LinhaMovimento {
    QString tabela;  // the declared file: "BxDplFpg.DB"
    QVariantMap campos;
};
// An audit line the movement appends to its database's system log, at the moment it happened.
struct LogMovimento {
    QDateTime momento;
    int filial = 0;
    QString janela, acao, usuario, tabela, texto;
};

// What one operation does to the accounting batch: the earlier entries of some settlements
// removed, the entries of some origins set to new amounts, then new entries written, then
// summary entries raised; then the other rows and audit lines that belong to the same database.
struct MovimentoLote {
    QList<QPair<ChaveDuplicata, int>> remocoes;  // title and settlement sequence
    QList<ValorOrigem> valoresOrigem;             // after the removals
    QStringList origens;                          // earlier entries of these origins removed first
    QList<LancamentoContabil> lancamentos;
    QList<SomaLote> somas;
    QString descricao;  // named in the late-application message: "baixa da duplicata ..."
    QString falha;      // a failure's message starts so: "A baixa ... foi gravada, mas o lote contábil não: "
    QString chave;      // set when queued in the outbox
    QString loja;       // the removals' store (empty = the company's own titles)
    QList<LinhaMovimento> linhas;
    QList<LogMovimento> logs;
    bool vazio() const;
};

// The one routine for every writer whose batch rows may live in another database (settlements
// and their variants, store settlement, bank and factoring returns). Inside the caller's open
// operation on `baseTitulos` (its own transaction when none is open):
// - the batch in the same database: written now;
// - PostgreSQL, another schema: written now on the same connection, so it commits with the caller;
// - SQLite, another file: queued in `baseTitulos`'s outbox (LoteCtbPendente), to be applied by
//   AplicaLotesPendentes after the caller's commit.
bool GravaMovimentoLote(BaseDados& baseTitulos, BaseDados& baseLote, MovimentoLote& m, QString* erro);

// After a commit, at the next posting and at each entry into a company: applies every queued
// movement of `baseTitulos`, oldest first, each in one transaction of the accounting database
// that records its key (a key already there is only marked: nothing is written twice), then
// marks it applied. Says "Lançamentos contábeis aplicados com atraso: " naming the movements
// other than `propria`, and a failure's message (that movement and the later ones stay queued
// for the next time), for the caller to show.
struct LotesAplicados {
    QString atraso;
    QStringList atrasados;  // the movements `atraso` names
    QString falha;
    bool propriaPendente = false;  // `propria` is still queued (the failure stopped before it)
    void junta(const LotesAplicados& outro);
};
LotesAplicados AplicaLotesPendentes(BaseDados& baseTitulos, const QString& propria = QString());
// The same with the movements the caller itself queued (none of them named as late).
LotesAplicados AplicaLotesPendentes(BaseDados& baseTitulos, const QSet<QString>& proprias);

// A run over many titles (a bank return): its queued movements applied every `porVez` titles and
// at the end, and whatever came of them shown once.
class LotesDaExecucao {
public:
    explicit LotesDaExecucao(BaseDados& base, int porVez = 200) : m_base(base), m_porVez(porVez) {}
    // A movement the run queued (an empty key, nothing queued, is ignored).
    void anota(const QString& chave);
    // The movements of one commit, all noted before any is applied.
    void anota(const QStringList& chaves);
    // Applies the rest and shows the messages of the whole run.
    void termina();

private:
    void aplica();
    BaseDados& m_base;
    int m_porVez;
    QSet<QString> m_proprias;
    int m_desde = 0;
    LotesAplicados m_soma;
};
// The delay as a message, the failure as an error.
void MostraLotesAplicados(const LotesAplicados& a);

// The outbox steps, stage "lote" (core/Etapas.h): "pendente" queued, "aplicado" written in the
// accounting database and not yet marked.
