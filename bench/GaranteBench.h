#pragma once
// The benchmarks' set-up: a temporary installation with its session and database, and a
// declared table made sure of on a connection, its error on stderr.

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Declaracao.h"
#include "core/Instalacao.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <initializer_list>

// A session made current and a temporary installation folder, both set before the database
// object exists; abre() creates "dados.db" there as the program opens its data.
struct AmbienteBench {
    DadosSessao sessao;
    QTemporaryDir dir;
    bool preparado = (DadosSessao::defineAtual(&sessao), Instalacao::defineDiretorio(dir.path()), true);
    BaseDados b;

    bool abre(QString* erro) { return b.abreArquivo(dir.filePath(QStringLiteral("dados.db")), true, erro); }
};

inline bool garante(BaseDados& b, const char* arquivo)
{
    const DeclaracaoTabela* d = Declaracao(QString::fromLatin1(arquivo));
    QString erro;
    if (!d || !b.garanteTabela(*d, NomeTabelaSql(d->nome), &erro)) {
        std::fprintf(stderr, "%s: %s\n", arquivo, qPrintable(erro));
        return false;
    }
    return true;
}

// SHA-1 of a file's bytes (empty when it cannot be read): both sides of a benchmark wrote the same.
inline QByteArray ResumoArquivo(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex();
}

// SHA-1 of every row of `tabelas`, every column but the entry numbers (Autoincremento), in
// column order: both sides of a benchmark left the same rows. Empty when a table cannot be read.
inline QByteArray ResumoLinhas(BaseDados& b, std::initializer_list<const char*> tabelas)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const char* tabela : tabelas) {
        QSqlQuery q(b.conexao());
        if (!q.exec(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(QString::fromLatin1(tabela)))) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return {};
        }
        QStringList cols;
        for (int i = 0; i < q.record().count(); ++i)
            if (q.record().fieldName(i).compare(QLatin1String("Autoincremento"), Qt::CaseInsensitive) != 0)
                cols << q.record().fieldName(i);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(cols.join(QStringLiteral(", ")), QString::fromLatin1(tabela)))) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return {};
        }
        while (q.next()) {
            QString linha;
            for (int i = 0; i < cols.size(); ++i)
                linha += cols[i] + QLatin1Char('=') + q.value(i).toString() + QLatin1Char('|');
            h.addData(linha.toUtf8());
        }
    }
    return h.result().toHex();
}

// The model database, generated once; each measured side then works on a fresh copy of it.
inline bool CriaModeloBench(const QString& modelo, const std::function<bool(BaseDados&)>& gera)
{
    BaseDados b;
    QString erro;
    if (!b.abreArquivo(modelo, true, &erro) || !gera(b)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return false;
    }
    QSqlQuery(b.conexao()).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return true;
}

// `arquivo` made a copy of the model and opened on `b`, with `tabelas` made sure of.
template <class Tabelas>
void CopiaModeloBench(const QString& modelo, const QString& arquivo, BaseDados& b, const Tabelas& tabelas)
{
    QFile::copy(modelo, arquivo);
    QString erro;
    if (!b.abreArquivo(arquivo, false, &erro))
        std::fprintf(stderr, "%s\n", qPrintable(erro));
    for (const char* t : tabelas)
        garante(b, t);
}
inline void CopiaModeloBench(const QString& modelo, const QString& arquivo, BaseDados& b,
                             std::initializer_list<const char*> tabelas)
{
    CopiaModeloBench<std::initializer_list<const char*>>(modelo, arquivo, b, tabelas);
}
