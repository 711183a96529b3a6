#pragma once
// The posting routine every settlement shares (the settlement form, its variants, the bulk
// settlement, the bank and factoring returns): what a settlement's checks and questions decided,
// written as its rows, cheque row, recompute, audit line and accounting batch.

#include "core/Dinheiro.h"
#include "titles/ChaveDuplicata.h"
#include "titles/LoteContabil.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariantMap>
#include <optional>

class BaseDados;
struct HistoricoBaixa;
struct RegraSpc;
struct ResultadoBaixa;

// The BAIXADPL fields of one settlement row, each writer setting those it writes (the title key
// and Num_Seq are the posting's). An unset field is not written: a new row leaves the column
// empty, a changed row keeps its value.
struct ColunasBaixa {
    std::optional<QDate> dataPag, dataCon, dataLanc;
    std::optional<QTime> horaLanc;
    std::optional<Dinheiro> valor;
    std::optional<int> codHisto, codCaixa, tdocCod, codBanco, reduzido, codHisBx1, codHisBx2, contrRedu, codContab,
        dadirPagto, codNegocio;
    std::optional<QString> pagoVend, tipoBaixa, nrCheque, obs1, obs2;
    // The set fields by column name, as LinhaBaixaPreparada holds them.
    QVariantMap mapa() const;
};

// One settlement row as it will be written: its BAIXADPL fields (ColunasBaixa::mapa; the title
// key and Num_Seq are the routine's) and its confirmed entries, in order.
struct LinhaBaixaPreparada {
    QVariantMap campos;
    QList<LancamentoContabil> lancamentos;
    int numSeq = 0;  // set by the posting
};

// The accounting record of one settlement row: the title, the row's value and history (its text,
// kinds and interest account from `h`). Each writer sets on it what else it books.
BaixaContabil ContabilDaLinha(const ChaveDuplicata& titulo, Dinheiro valor, int codHisto, const HistoricoBaixa& h);

// What a settlement's checks and questions decided; GravaBaixaPreparada writes it.
struct BaixaPreparada {
    ChaveDuplicata titulo;
    BaseDados* base = nullptr;          // the title's database; nullptr = the alias
    bool nova = true;                   // false: settlement numSeq changed (its first row edited)
    int numSeq = 0;                     // set by the posting to the settlement's sequence
    QList<LinhaBaixaPreparada> linhas;  // the settlement, then its extra rows (next sequences)
    bool deveJuro = false;              // DEVE_JURO := "S"
    std::optional<QVariantMap> cheque;  // the confirmed cheque or card row
    BaseDados* baseLote = nullptr;      // where the entries go; nullptr = the title's database
    bool removeAnteriores = false;      // the settlement's earlier entries removed before booking
    QList<SomaLote> somas;              // summary entries raised with the settlement's entries
    bool liberaSpc = true;              // LiberaSpc after the recompute (edition checks inside)
    QString janelaLog;                  // audit line on the company database; empty = none
    QString acaoLog, textoLog;
    QString chaveLote;                  // set when the entries wait in the outbox
    QString loja;                       // the store holding the title: its entries are recorded so
    BaseDados* baseMovimento = nullptr; // whose operation carries the batch part; nullptr = the title's
    const RegraSpc* regraSpc = nullptr;  // a store's release (receivables, every edition)
    // The caller is done with the title at the commit: on SQLite its lock row is removed in the
    // posting's own commit (a pass over many titles saves a commit per title).
    bool liberaTravaNoCommit = false;
    // The caller weighed the title's settlements in this operation, under its lock (ValorEmAberto),
    // and found a balance: the stored one is taken as it stands, not weighed again.
    bool saldoConferido = false;
};

// The parts of a posting, each inside the caller's operation on its database when one is open
// (never beginning or ending it, so the caller adds rows of its own), else in one of its own.
// They run with the caller's title lock held (TravaDoChamador) and open no dialog.
// Title part: sequence (ProximaSequenciaBaixa), rows, cheque row, DEVE_JURO, recompute,
// LiberaSpc, the audit line.
bool GravaBaixaTitulo(BaixaPreparada& p, ResultadoBaixa* resultado, QString* erro);
// Batch part: earlier entries removed, the entries and our records of them, through
// GravaMovimentoLote (another company's database: same transaction on PostgreSQL, the outbox
// on SQLite). After the title part.
bool GravaBaixaLote(BaixaPreparada& p, QString* erro);

// Both parts in one transaction; after the commit, the outbox applied (AplicaLotesPendentes)
// with its messages in resultado->avisos. False with `erro` when rolled back: nothing written.
// The caller shows the avisos and the error, then the strip, "Saldo negativo" and the SPC reminder.
bool GravaBaixaPreparada(BaixaPreparada& p, ResultadoBaixa* resultado, QString* erro);

// How a settlement is named in the batch's messages: "da duplicata N (cliente C, entrada D, sequência S)".
QString NomeBaixa(const ChaveDuplicata& t, int seq);
