#pragma once
// The automatic settlement of a bank return file: each record's title found, "02" storing the
// bank's registration number, and each settling occurrence written through the shared posting
// routine in the run's batches (BaixasEmLotes), each title in its own savepoint together with its
// row in the register of processed records (RetornoBaixado), so a second reading or a second desk
// settles nothing twice.

#include "collection/accounts/ContasBancarias.h"
#include "collection/returns/RetornoBanco.h"
#include "core/Dinheiro.h"
#include "collection/EdicoesCobranca.h"
#include "titles/ChaveDuplicata.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class BaseDados;

struct OpcoesBaixaRetorno {
    ContaBanco conta;       // the account chosen for the file
    int codContab = 0;      // "Cod. Contrapartida"
    int codPartida = 0;     // "Cod. Partida" (edition 191): the customer entries' account
    QString nomeBase;       // the proposed file name without its extension: the entries' Cheque
    // ContrapartidaTotalRetorno: instead of a counterpart entry per row, one per accounting date
    // of the run, raised with each row it sums in that row's transaction; historicoTotal its text.
    bool contrapartidaTotal = false;
    QString historicoTotal;
    QDate hoje = QDate::currentDate();
};

struct ResultadoBaixaRetorno {
    int baixados = 0;        // titles settled by this run
    int registrados = 0;     // "02" numbers stored
    int jaProcessados = 0;   // records found in the register
    int relancados = 0;      // edition 8: titles already settled whose entries were written again
};


// A return record's title.
struct TituloAchado {
    ChaveDuplicata chave;
    Dinheiro valor;
    int tdocCod = 0;
};

// Whether the record names its title by number and due date instead of the key's entry date.
bool PorVencimentoRetorno(const RegistroRetorno& r, LayoutRetorno layout, const QString& banco);

// The record's title among the current branch's and ledger's, the one the settlement takes and
// the listing shows: the exact number first, else the only one that differs from it in the case
// of a-z alone (the remittances upper-case it). `soPeloNumero`: any customer's (the listing of
// EdicaoPrimeiroComNumero). False with the message in `naoAchado` when none, or with `erro` when
// the read failed. `banco` as "001"; `codBanco` the account's Cod_Banco.
bool AchaTituloRetorno(BaseDados& base, const RegistroRetorno& r, LayoutRetorno layout, const QString& banco,
                       int codBanco, bool soPeloNumero, TituloAchado* achado, QString* naoAchado, QString* erro);

// Whether the register of processed records holds the record whose row the settlement writes
// with `chave` (bank, title, nosso número, occurrence, payment date, amount paid), also under one
// of `outrosNumeros` (empty ones aside): the number an earlier reading gave the same record. One
// statement, whatever the number of keys.
bool RetornoRegistrado(BaseDados& base, const QVariantList& chave, const QStringList& outrosNumeros, bool* existe, QString* erro);

// How the run's report names a record: "Linha 12 - nosso número 345" ("-" without one).
QString ReferenciaRetorno(int linha, const QString& nossoNumero);

// The settlement's proposed file name (NomeArquivoBanco for a return).
QString SugereNomeRetorno(const ContaBanco& conta, const QDate& data, const QString& filialTexto);

// Reads the whole file first (a refusal shows its message and writes nothing), then settles it
// record by record, in batches. Every record it does not settle gets a line of the run's report,
// shown at the end with the counts (a title that failed rolled back alone and is one of them; a
// title another desk holds is asked about, as EditaRegistro asks); "Cancelar" stops it between
// batches. False when refused or when stopped by a database failure (what was settled before
// stays, and a rerun finishes it).
bool BaixaRetornoBanco(BaseDados& base, const QByteArray& bytes, const OpcoesBaixaRetorno& opcoes,
                       ResultadoBaixaRetorno* resultado = nullptr);

struct OpcoesBaixaCustodia {
    int codHisto = 0;   // "Cod. historico baixa": must be in HISTCC
    int codContab = 0;  // "Cod. contrapartida"
    QDate hoje = QDate::currentDate();
};
// "Historico não cadastrado" unless the code is in HISTCC (0 included).
bool HistoricoCustodiaValido(BaseDados& base, int codHisto);
// The custody-cheque return: every line read first, then each cheque settled on its title (the
// exact number, else the only title beginning with it), in batches, each title with its row in
// the register, so a second run settles nothing twice.
bool BaixaRetornoCustodia(BaseDados& base, const QByteArray& bytes, const OpcoesBaixaCustodia& opcoes,
                          ResultadoBaixaRetorno* resultado = nullptr);

// Stage "retorno" (core/Etapas.h), step "titulo": each title settled, after its batch commits.
