// Tabela against plain QSqlQuery on the same company database and pragmas:
//   pair 1: N inserts each committed on its own, then a full scan in index order;
//   pair 2: the same with each side inside one transaction.
// Runs on SQLite files and, when XEVA_PG_TESTE names a server ("host=... port=... user=..."),
// on two schemas of its "postgres" database. bench/roda.sh starts a throwaway server.
// Usage: bench_dados [N] [N_commits]   N rows (default 100000); N_commits rows for the pair
// that commits every insert (default N; each commit waits for the disk).

#include "TabelaTeste.h"
#include "core/BaseDados.h"
#include "core/GuardaOperacao.h"
#include "core/Instalacao.h"
#include "core/Tabela.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QSqlQuery>

#include <algorithm>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

namespace {

// Pads the number with zeros to eight digits, so 42 becomes "00000042" and text order matches
// numeric order for every row count the benchmark uses.
QString codigo(int i) { return QString::number(i).rightJustified(8, QLatin1Char('0')); }

// Returns the seconds spent inserting n rows through Tabela, or -1 at the first failed grava.
// Opening the table happens before the timer starts, so it is not counted.
double insereTabela(BaseDados& b, int n, bool umaTransacao)
{
    Tabela t(b, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    t.abre();
    QElapsedTimer r;
    r.start();
    // Only the one-transaction pair creates the guard. Without it, each grava stands on its own,
    // which is the per-insert commit case that pair 1 measures.
    std::optional<GuardaOperacao> operacao;
    if (umaTransacao)
        operacao.emplace(b, nullptr, GuardaOperacao::Propria);
    for (int i = 0; i < n; ++i) {
        t.insere();
        t.defineValor(QStringLiteral("Filial"), 1);
        t.defineValor(QStringLiteral("Codigo"), codigo(i));
        t.defineValor(QStringLiteral("Nome"), QStringLiteral("Registro %1").arg(i));
        // Valor is i * 1.25; for example, row 3 stores 3.75. The scan checksums depend on these
        // values.
        t.defineValor(QStringLiteral("Valor"), i * 1.25);
        if (!t.grava()) {
            std::fprintf(stderr, "falha: %s\n", qPrintable(t.ultimoErro()));
            return -1;
        }
    }
    // The commit happens inside the timed region, so the cost of making the whole batch durable
    // counts toward the insert time.
    if (operacao)
        operacao->confirma();
    return r.elapsed() / 1000.0;
}

// This is the QSqlQuery counterpart of insereTabela on the same table. The statement is prepared
// once, before the timer starts, and rebound for each row.
double insereQuery(BaseDados& b, int n, bool umaTransacao)
{
    QSqlQuery q(b.conexao());
    q.prepare(QStringLiteral("INSERT INTO Movto (Filial, Codigo, Nome, Valor, Data, Obs, Ativo) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    QElapsedTimer r;
    r.start();
    if (umaTransacao)
        b.executa(b.tipo() == TipoBase::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    for (int i = 0; i < n; ++i) {
        q.addBindValue(1);
        q.addBindValue(codigo(i));
        q.addBindValue(QStringLiteral("Registro %1").arg(i));
        q.addBindValue(i * 1.25);
        // Data, Obs and Ativo are bound as null. All seven placeholders are filled in column
        // order, because positional binds must match the statement.
        q.addBindValue(QVariant());
        q.addBindValue(QVariant());
        q.addBindValue(QVariant());
        if (!q.exec())
            return -1;
    }
    if (umaTransacao)
        b.executa(QStringLiteral("COMMIT"));
    return r.elapsed() / 1000.0;
}

// Returns the scan time in seconds and stores a checksum in soma. Unlike the insert timing,
// opening the table and choosing the index are inside the timer.
double varreTabela(BaseDados& b, double* soma)
{
    QElapsedTimer r;
    r.start();
    Tabela t(b, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    // The "Por Nome" index gives the order that varreQuery reproduces with its ORDER BY, so both
    // sides add the same values in the same sequence.
    t.defineIndice(QStringLiteral("Por Nome"));
    t.abre();
    double s = 0;
    for (t.primeiro(); !t.fim(); t.proximo())
        s += t.numero(QStringLiteral("Valor")) + t.texto(QStringLiteral("Nome")).size();
    *soma = s;
    return r.elapsed() / 1000.0;
}

double varreQuery(BaseDados& b, double* soma)
{
    QElapsedTimer r;
    r.start();
    QSqlQuery q(b.conexao());
    // A forward-only query does not keep rows for moving backwards, which matches a single pass
    // through the result.
    q.setForwardOnly(true);
    // The ORDER BY mirrors the "Por Nome" index: Nome with nulls first, then Filial, then Codigo.
    q.exec(QStringLiteral("SELECT Filial, Codigo, Nome, Valor, Data, Obs, Ativo FROM Movto ORDER BY Nome NULLS FIRST, Filial, Codigo"));
    double s = 0;
    while (q.next())
        s += q.value(3).toDouble() + q.value(2).toString().size();
    *soma = s;
    return r.elapsed() / 1000.0;
}

void par(const char* titulo, int n, bool umaTransacao, bool pg)
{
    // The temporary directory lives as long as this call, so the SQLite files of a pair are gone
    // before the next pair starts.
    QTemporaryDir dir;
    BaseDados a, b;
    if (pg) {
        // Fresh schemas for each pair.
        for (const char* p : {"C:\\BENCH\\TABELA", "C:\\BENCH\\QUERY"}) {
            BaseDados x;
            BaseDados::criaBasePasta(QString::fromLatin1(p));
            x.abrePasta(QString::fromLatin1(p));
            // Dropping Movto gives each pair empty tables, so the PostgreSQL pairs do not start on
            // the rows of the previous one.
            x.executa(QStringLiteral("DROP TABLE IF EXISTS Movto"));
        }
        a.abrePasta(QStringLiteral("C:\\BENCH\\TABELA"));
        b.abrePasta(QStringLiteral("C:\\BENCH\\QUERY"));
    } else {
        a.abreArquivo(dir.filePath(QStringLiteral("tabela.db")), true);
        b.abreArquivo(dir.filePath(QStringLiteral("query.db")), true);
    }
    {  // same table on both sides
        // Opening a Tabela on connection b creates Movto there with the declared layout, so the
        // QSqlQuery side writes into the same schema. Side a gets its table from insereTabela.
        Tabela t(b, QStringLiteral("Movto.DB"), DeclaracaoTeste());
        t.abre();
    }
    const double it = insereTabela(a, n, umaTransacao);
    const double iq = insereQuery(b, n, umaTransacao);
    double s1 = 0, s2 = 0;
    // The best of three scans on each side: one scan is short enough for a busy machine to swamp.
    double vt = 1e9, vq = 1e9;
    for (int i = 0; i < 3; ++i) {
        vt = std::min(vt, varreTabela(a, &s1));
        vq = std::min(vq, varreQuery(b, &s2));
    }
    std::printf("%s: %s (%d linhas)\n", pg ? "PostgreSQL" : "SQLite", titulo, n);
    // The ratio is the Tabela time over the QSqlQuery time. For example, 2.0 s against 1.0 s
    // prints 2.00, which is the limit stated by the goal line in main. A zero QSqlQuery time
    // prints 0.
    std::printf("  insercoes: Tabela %8.3f s  QSqlQuery %8.3f s  razao %.2f\n", it, iq, iq > 0 ? it / iq : 0.0);
    std::printf("  varredura: Tabela %8.3f s  QSqlQuery %8.3f s  razao %.2f%s\n", vt, vq, vq > 0 ? vt / vq : 0.0,
                s1 == s2 ? "" : "  (somas diferentes!)");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // std::atoi yields 0 for text that is not a number, so such an argument runs the pairs with no
    // rows.
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int nc = argc > 2 ? std::atoi(argv[2]) : n;
    std::printf("meta: Tabela até 2x o QSqlQuery; no PostgreSQL, varredura e inserções numa transação até 1.5x\n");
    // Pair 1 uses nc rows because each commit waits for the disk. Pair 2 uses the full n.
    par("cada insercao em sua propria transacao", nc, false, false);
    par("todas as insercoes numa transacao", n, true, false);

    const QString pg = qEnvironmentVariable("XEVA_PG_TESTE");
    if (pg.isEmpty()) {
        std::printf("PostgreSQL: XEVA_PG_TESTE não definido (use bench/roda.sh)\n");
        return 0;
    }
    QTemporaryDir inst;
    // The installation directory points at a temporary folder, so the PostgreSQL settings below go
    // into a configuration file that exists only for this run.
    Instalacao::defineDiretorio(inst.path());
    {
        QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
        for (const QString& par : pg.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Each word is split at its first '=', and the value keeps anything after later '='
            // signs. Keys other than host, port and user are ignored.
            const QString k = par.section(QLatin1Char('='), 0, 0), v = par.section(QLatin1Char('='), 1);
            if (k == QLatin1String("host"))
                ini.setValue(QStringLiteral("PostgreSQL/Host"), v);
            else if (k == QLatin1String("port"))
                ini.setValue(QStringLiteral("PostgreSQL/Porta"), v.toInt());
            else if (k == QLatin1String("user"))
                ini.setValue(QStringLiteral("PostgreSQL/Usuario"), v);
        }
        // The database is always "postgres"; the pairs work in two schemas inside it.
        ini.setValue(QStringLiteral("PostgreSQL/Banco"), QStringLiteral("postgres"));
    }
    par("cada insercao em sua propria transacao", nc, false, true);
    par("todas as insercoes numa transacao", n, true, true);
    return 0;
}
