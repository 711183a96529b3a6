#pragma once
// A posting run over many titles (a bank return, a custody-cheque return, a bulk settlement, a
// factoring return) writes its titles in batches, each batch one durable commit:
//
//   BaixasEmLotes lotes(base, &rel);
//   for (int i = 0; i < n; ++i) {
//       if (!lotes.segue(i))          // writes a batch when one is due, then progress and "Cancelar"
//           break;
//       ...read, check, ask the questions (no transaction is open here)...
//       lotes.adiciona(titulo, grava, depois);
//   }
//   lotes.termina(n);                  // the last batch, progress, the outbox
//
// A batch: one transaction; the record locks of all its titles in one step (a title another desk
// holds is left out whole: EmUso); each title inside its own savepoint, so one that fails or
// writes nothing rolls back alone and the batch goes on. The caller writes the run's register of
// settled details in `grava`, so a crash leaves every title settled and registered or untouched,
// and a rerun finishes the rest. Batches start at one title and double up to `titulosPorLote`,
// closing early after about `msPorLote` of work. With `perguntaEmUso`, a held title is asked
// about after its batch's commit, as EditaRegistro asks: OK writes it again alone, Cancel leaves
// it EmUso, "Interromper processamento" stops the run, and the fourth answer leaves it and every
// later held title of the run EmUso without asking (the report counts those titles).

#include "core/GravacaoPreparada.h"
#include "titles/Baixa.h"
#include "titles/ChaveDuplicata.h"
#include "titles/LoteContabil.h"

#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

class GuardaOperacao;

class BaseDados;
class RelatorioExecucao;

struct OpcoesBaixasEmLotes {
    int titulosPorLote = 500;
    int msPorLote = 1000;
    bool perguntaEmUso = false;
    // The writers check the processing date through dataNoLote.
    bool datasNoLote = false;
};

// What became of a title of a batch.
enum class FimBaixaLote {
    Gravada,  // its writes committed with the batch
    Nada,     // its writer chose to write nothing (`erro` may say why); its savepoint rolled back
    Falhou,   // its writer failed (`erro`): its savepoint rolled back, the run goes on
    EmUso,    // another desk holds the title's record lock: nothing written
    Perdida,  // the batch's commit failed (`erro`): nothing of the batch written, the run stops
};

// The processing-date check (VerificaDataProcessamento, "FINANCEIRO") read once per distinct
// date of a run.
class DatasDeProcessamento {
public:
    struct Visto {
        bool aceita = true;
        QList<AvisoBaixa> avisos;
        bool mostrado = false;
    };
    // The check's outcome and messages, nothing shown.
    const Visto& verifica(const QDate& data) { return vista(data); }
    // Shows the date's messages at every check.
    bool aceita(const QDate& data);
    // Shows them at the date's first check only.
    bool aceitaAvisandoUmaVez(const QDate& data);
    // Every date is read again at its next check.
    void esquece() { m_vistas.clear(); }

private:
    Visto& vista(const QDate& data);
    QHash<QDate, Visto> m_vistas;
};

class BaixasEmLotes {
public:
    // Inside the batch's transaction and the title's savepoint, the title's lock held for the
    // batch (the recompute takes it as the caller's): reads again what may have changed since the
    // questions and writes the title's rows and its register row. Opens no dialog: messages wait
    // for `depois`, and a question counts as a failure. `chaveLote` gets the outbox key of the
    // title's entries, if any (applied by the run).
    using Grava = std::function<FimBaixaLote(QString* chaveLote, QString* erro)>;
    // After the batch's commit (or its loss), in queue order, outside any transaction: what
    // became of the title, with the messages its writing left (to show now).
    using Depois = std::function<void(FimBaixaLote fim, const QString& erro, const QList<AvisoBaixa>& avisos)>;

    // `rel` (optional) gets the progress per batch and gives "Cancelar".
    explicit BaixasEmLotes(BaseDados& base, RelatorioExecucao* rel = nullptr, const OpcoesBaixasEmLotes& o = {});
    ~BaixasEmLotes();  // writes nothing more: what waits is dropped
    BaixasEmLotes(const BaixasEmLotes&) = delete;
    BaixasEmLotes& operator=(const BaixasEmLotes&) = delete;

    // After the titles of each batch, inside its transaction: the run's own rows that follow from
    // what the batch wrote (a return's bank entry). `fins` says what became of each title of the
    // batch, in queue order. A failure loses the batch. `chaveLote` as for Grava.
    using Fecha = std::function<bool(const std::vector<FimBaixaLote>& fins, QString* chaveLote, QString* erro)>;
    void defineFecho(Fecha fecha) { m_fecha = std::move(fecha); }
    // Before the titles of each batch, inside its transaction, their locks taken: what the run
    // holds for the whole batch ahead of anything its titles write (a return's turn on its bank
    // entries). A failure loses the batch.
    using Abre = std::function<bool(QString* erro)>;
    void defineAbertura(Abre abre) { m_abre = std::move(abre); }

    // Queues a title whose questions are answered. The same title may come twice (its writer
    // reads what the first one wrote).
    void adiciona(const ChaveDuplicata& titulo, Grava grava, Depois depois);
    // Before the caller's item `feitos` (items done so far): when a batch is due, writes it and
    // moves the progress. False once the run stopped ("Cancelar" or a lost batch).
    bool segue(int feitos);
    // Writes what waits (unless stopped), moves the progress to `feitos` and applies the run's
    // outbox. False when a batch was lost.
    bool termina(int feitos);

    // Inside a writer: the processing-date check as the date stands in the batch's transaction,
    // read at the batch's first check of each date (with `datasNoLote`, no desk moves the date
    // until the batch ends).
    const DatasDeProcessamento::Visto& dataNoLote(const QDate& data);

    bool parou() const { return m_parou; }
    bool perdeuLote() const { return m_perdeu; }
    int gravadas() const { return m_gravadas; }
    // The run's outbox, for movements the caller writes outside the batches.
    LotesDaExecucao& lotes() { return m_lotes; }

private:
    struct Item {
        ChaveDuplicata titulo;
        Grava grava;
        Depois depois;
    };
    struct Saida {
        FimBaixaLote fim = FimBaixaLote::Perdida;
        QString erro, chaveLote;
        QList<AvisoBaixa> avisos;
    };
    bool escreve();
    // One transaction over `fila`; false when it was lost (every Saida then Perdida or EmUso).
    // `chaveFecho`: the batch key of the closing rows, when the run has them.
    bool gravaFila(const std::vector<Item>& fila, std::vector<Saida>& saidas, QString* chaveFecho);
    // The held titles of a committed batch, asked about and written again alone.
    void perguntaEmUso(const std::vector<Item>& fila, std::vector<Saida>& saidas, QString* chaveFecho);
    void travaDataProcessamento(GuardaOperacao& operacao);

    BaseDados& m_base;
    RelatorioExecucao* m_rel;
    OpcoesBaixasEmLotes m_o;
    std::vector<Item> m_fila;
    int m_limite = 1;
    QElapsedTimer m_relogio;
    bool m_parou = false;
    bool m_perdeu = false;
    bool m_terminou = false;
    bool m_deixaEmUso = false;
    QSet<QString> m_deixadas;  // the titles left to the other desk, counted
    int m_gravadas = 0;
    LotesDaExecucao m_lotes;
    DatasDeProcessamento m_datasDoLote;
    Fecha m_fecha;
    Abre m_abre;
    // The writers' statements, prepared at the first batch and kept for the run.
    GravacoesPreparadas m_gravacoes;
};
