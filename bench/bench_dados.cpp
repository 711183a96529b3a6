// Tabela against plain QSqlQuery on the same company database and pragmas:
//   pair 1: N inserts each committed on its own, then a full scan in index order;
//   pair 2: the same with each side inside one transaction.
// Usage: bench_dados [N]   (default 100000)

#include "TabelaTeste.h"
#include "core/BaseDados.h"
#include "core/Tabela.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QString codigo(int i) { return QString::number(i).rightJustified(8, QLatin1Char('0')); }

double insereTabela(BaseDados& b, int n, bool umaTransacao)
{
    Tabela t(b, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    t.abre();
    QElapsedTimer r;
    r.start();
    if (umaTransacao)
        b.iniciaOperacao();
    for (int i = 0; i < n; ++i) {
        t.insere();
        t.defineValor(QStringLiteral("Filial"), 1);
        t.defineValor(QStringLiteral("Codigo"), codigo(i));
        t.defineValor(QStringLiteral("Nome"), QStringLiteral("Registro %1").arg(i));
        t.defineValor(QStringLiteral("Valor"), i * 1.25);
        if (!t.grava()) {
            std::fprintf(stderr, "falha: %s\n", qPrintable(t.ultimoErro()));
            return -1;
        }
    }
    if (umaTransacao)
        b.confirmaOperacao();
    return r.elapsed() / 1000.0;
}

double insereQuery(BaseDados& b, int n, bool umaTransacao)
{
    QSqlQuery q(b.conexao());
    q.prepare(QStringLiteral("INSERT INTO Movto (Filial, Codigo, Nome, Valor, Data, Obs, Ativo) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    QElapsedTimer r;
    r.start();
    if (umaTransacao)
        b.executa(QStringLiteral("BEGIN IMMEDIATE"));
    for (int i = 0; i < n; ++i) {
        q.addBindValue(1);
        q.addBindValue(codigo(i));
        q.addBindValue(QStringLiteral("Registro %1").arg(i));
        q.addBindValue(i * 1.25);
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

double varreTabela(BaseDados& b, double* soma)
{
    QElapsedTimer r;
    r.start();
    Tabela t(b, QStringLiteral("Movto.DB"), DeclaracaoTeste());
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
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT Filial, Codigo, Nome, Valor, Data, Obs, Ativo FROM Movto ORDER BY Nome NULLS FIRST, Filial, Codigo"));
    double s = 0;
    while (q.next())
        s += q.value(3).toDouble() + q.value(2).toString().size();
    *soma = s;
    return r.elapsed() / 1000.0;
}

void par(const char* titulo, int n, bool umaTransacao)
{
    QTemporaryDir dir;
    BaseDados a, b;
    a.abreArquivo(dir.filePath(QStringLiteral("tabela.db")), true);
    b.abreArquivo(dir.filePath(QStringLiteral("query.db")), true);
    {  // same table on both sides
        Tabela t(b, QStringLiteral("Movto.DB"), DeclaracaoTeste());
        t.abre();
    }
    const double it = insereTabela(a, n, umaTransacao);
    const double iq = insereQuery(b, n, umaTransacao);
    double s1 = 0, s2 = 0;
    const double vt = varreTabela(a, &s1);
    const double vq = varreQuery(b, &s2);
    std::printf("%s (%d linhas)\n", titulo, n);
    std::printf("  insercoes: Tabela %8.3f s  QSqlQuery %8.3f s  razao %.2f\n", it, iq, iq > 0 ? it / iq : 0.0);
    std::printf("  varredura: Tabela %8.3f s  QSqlQuery %8.3f s  razao %.2f%s\n", vt, vq, vq > 0 ? vt / vq : 0.0,
                s1 == s2 ? "" : "  (somas diferentes!)");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    par("Cada insercao em sua propria transacao (WAL, synchronous=FULL)", n, false);
    par("Todas as insercoes numa transacao", n, true);
    return 0;
}
