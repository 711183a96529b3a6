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
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;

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
    QSqlQuery* prepara(const QString& sql, QString* erro);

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
    QHash<QString, std::shared_ptr<QSqlQuery>> m_preparadas;
    // The insert per shape: the columns it writes, and whether it leaves a held key alone.
    QHash<QByteArray, QSqlQuery*> m_insercoes;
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
