#pragma once
// Rows of one declared table written by statements the writer prepares once and keeps while it
// lives (a run books thousands of rows), each value converted as Tabela's post binds it and
// each new row refused as that post refuses it: a required field empty, a key text too long, a
// key another row holds. For a writer that inserts rows without reading them first.
//
// A run over many titles keeps its writers for the whole run: it owns a GravacoesPreparadas and
// puts it in use (GravacoesEmUso) while it writes; each writer asks GravacaoDaVez for the one
// kept for its database and table, and makes its own for the one write when none is in use.

#include "core/Tabela.h"

#include <QByteArray>
#include <QHash>
#include <QSqlError>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;
struct pg_result;

// One statement kept prepared on the driver's own handle (SQLite's statement, a libpq prepared
// statement) and run again with its values bound by position: Qt's binding builds and hashes a
// name for every value it binds, a cost a run pays per value of thousands of rows. Each value is
// bound as Qt's driver binds it, so the rows are the same. A value libpq would need Qt's own
// formatting for (a timestamp, bytes), or a connection busy with another query's rows, runs that
// one execution through Qt's query instead.
class ComandoPreparado {
public:
    ComandoPreparado(BaseDados& base, const QString& sql);
    ~ComandoPreparado();
    ComandoPreparado(const ComandoPreparado&) = delete;
    ComandoPreparado& operator=(const ComandoPreparado&) = delete;

    // False, with the error, when the statement could not be prepared.
    bool valido() const { return !m_erro.isValid(); }
    // The value of the placeholder `i` (from 0) for the next execution.
    void liga(int i, const QVariant& v);
    bool executa();
    // The next row of what the execution returned (an insert's RETURNING, a SELECT).
    bool proximo();
    // A column of the current row: as Qt's driver reads it on SQLite; PostgreSQL's text.
    QVariant valor(int i) const;
    int afetadas() const { return m_afetadas; }
    // Lets go of the execution's rows (SQLite: resets the statement).
    void termina();
    QSqlError erro() const { return m_erro; }

    // The connection is closing: the driver's statement goes first (SQLite will not close a
    // connection that still holds one); later executions fail.
    void libera();

private:
    enum class Via { Qt, Sqlite, Postgres };
    bool executaSqlite();
    bool executaPostgres(bool* viaQt);
    bool executaQt();

    BaseDados* m_base;
    QString m_sql;
    Via m_via = Via::Qt;
    bool m_ultimaViaQt = false;
    QVariantList m_valores;
    QSqlError m_erro;
    int m_afetadas = 0;
    std::shared_ptr<QSqlQuery> m_qt;
    sqlite3* m_sqlite = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    int m_passo = 0;  // SQLite: the first step's result, not yet handed out by proximo
    pg_conn* m_pg = nullptr;
    QByteArray m_nome;  // the libpq statement's name
    pg_result* m_res = nullptr;
    int m_linha = -1;
};

// The connection of `base` is closing: its statements on the driver's handle let go first.
void LiberaComandos(BaseDados& base);

class GravacaoPreparada {
public:
    GravacaoPreparada(BaseDados& base, const QString& nomeArquivo);
    // A table whose name is made at run time, with a given declaration (as Tabela's).
    GravacaoPreparada(BaseDados& base, const QString& nomeArquivo, const DeclaracaoTabela& declaracao);
    GravacaoPreparada(const GravacaoPreparada&) = delete;
    GravacaoPreparada& operator=(const GravacaoPreparada&) = delete;

    BaseDados& base() const { return m_tabela.base(); }
    QString nome() const { return m_tabela.nome(); }
    // Never opened: converts values (paraGravar) and names the table (nomeSql).
    const Tabela& tabela() const { return m_tabela; }

    // The writer's statement for `sql`, prepared the first time; null with `erro` when it fails.
    ComandoPreparado* prepara(const QString& sql, QString* erro);

    // A new row with `valores` in the fields `campos` (the others empty), written as a post of
    // a new record writes it. Tables with a key of their own and no AutoInc field only.
    bool insere(const QStringList& campos, const QVariantList& valores, QString* erro);
    // The same, leaving a row that already holds the key alone (Tabela::gravaSeAusente);
    // *inserida tells which happened.
    bool insereSeAusente(const QStringList& campos, const QVariantList& valores, bool* inserida, QString* erro);

private:
    void inicializa();
    bool grava(const QStringList& campos, const QVariantList& valores, bool seAusente, bool* inserida, QString* erro);
    int coluna(const QString& campo);

    Tabela m_tabela;
    bool m_chavePropria = false;  // a key of its own and no AutoInc field
    QVariantList m_vazios;        // each column's value when the row leaves it empty
    QList<bool> m_chaveTexto;     // key text with a size: a longer text is refused, never cut
    QHash<QString, int> m_colunas;
    QHash<QString, std::shared_ptr<ComandoPreparado>> m_preparadas;
    // The insert per shape: the columns it writes, and whether it leaves a held key alone.
    QHash<QByteArray, ComandoPreparado*> m_insercoes;
};

// Writers kept by database and table.
class GravacoesPreparadas {
public:
    GravacoesPreparadas() = default;
    GravacoesPreparadas(const GravacoesPreparadas&) = delete;
    GravacoesPreparadas& operator=(const GravacoesPreparadas&) = delete;
    GravacaoPreparada& da(BaseDados& base, const QString& nomeArquivo);

private:
    std::vector<std::unique_ptr<GravacaoPreparada>> m_gravacoes;
};

// While alive, `g` is the set in use on this thread (the outer one stays when nested).
class GravacoesEmUso {
public:
    explicit GravacoesEmUso(GravacoesPreparadas& g);
    ~GravacoesEmUso();
    GravacoesEmUso(const GravacoesEmUso&) = delete;
    GravacoesEmUso& operator=(const GravacoesEmUso&) = delete;

private:
    GravacoesPreparadas* m_anterior;
};

// The writer of `nomeArquivo` on `base` kept by the set in use, else one made in `propria` for
// this write. A database made for one call (a schema view) is never given to a kept writer:
// its callers pass `guardada` false.
GravacaoPreparada& GravacaoDaVez(BaseDados& base, const QString& nomeArquivo, std::optional<GravacaoPreparada>& propria,
                                 bool guardada = true);
