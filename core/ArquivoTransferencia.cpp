/*
 * Writes a hand-off SQLite file of text columns. GravaArquivoTransferencia creates the folder if
 * needed and reserves a temporary name beside the target. gravaSqlite then fills that file on its
 * own connection, after which the file is flushed to disk and renamed over the target. Once the
 * name is reserved, every failure deletes the temporary file. Each column is declared VARCHAR of
 * its field's width, and each value is cut to that width before binding.
 */
#include "core/ArquivoTransferencia.h"

#include "core/BaseDados.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

bool gravaSqlite(const QString& caminho, const QString& tabela, const QList<CampoTransferencia>& campos,
                 const QList<QStringList>& linhas, QString* erro)
{
    // Unique connection name per call; removed once the handle's block has ended.
    const QString conexao = QStringLiteral("transferencia-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
        db.setDatabaseName(caminho);
        if (!db.open()) {
            DefineErro(erro, db.lastError().text());
        } else {
            QSqlQuery q(db);
            QStringList def, marcas, nomes;
            for (const CampoTransferencia& c : campos) {
                def << BaseDados::aspas(c.nome) + QStringLiteral(" VARCHAR(%1)").arg(c.tamanho);
                nomes << BaseDados::aspas(c.nome);
                marcas << QStringLiteral("?");
            }
            // journal_mode=DELETE keeps no -wal or -shm side files beside the file after close, so
            // the single file is whole on its own.
            ok = q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"))
                 && q.exec(QStringLiteral("CREATE TABLE ") + BaseDados::aspas(tabela) + QStringLiteral(" (")
                           + def.join(QStringLiteral(", ")) + QStringLiteral(")"))
                 && db.transaction();
            if (ok) {
                ok = q.prepare(QStringLiteral("INSERT INTO ") + BaseDados::aspas(tabela) + QStringLiteral(" (")
                               + nomes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                               + marcas.join(QStringLiteral(", ")) + QStringLiteral(")"));
                // A failed prepare or insert stops the loop, and the false `ok` then skips the
                // commit.
                for (const QStringList& l : linhas) {
                    if (!ok)
                        break;
                    for (int i = 0; i < campos.size(); ++i)
                        q.addBindValue(l.value(i).left(campos[i].tamanho));
                    ok = q.exec();
                }
                ok = ok && db.commit();
            }
            if (!ok)
                DefineErro(erro, q.lastError().isValid() ? q.lastError().text() : db.lastError().text());
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(conexao);
    return ok;
}

}  // namespace

bool GravaArquivoTransferencia(const QString& pasta, const QString& arquivo, const QString& tabela,
                               const QList<CampoTransferencia>& campos, const QList<QStringList>& linhas,
                               QString* erro)
{
    // mkpath creates missing levels and is true when the folder already exists; an empty folder
    // name is refused.
    if (pasta.isEmpty() || !QDir().mkpath(pasta)) {
        DefineErro(erro, QStringLiteral("A pasta \"%1\" não pode ser usada.").arg(pasta));
        return false;
    }
    QString tmp;
    {
        // Opening creates the file, which reserves a unique name; the end of the block closes it.
        QTemporaryFile t(QDir(pasta).filePath(QStringLiteral(".") + arquivo + QStringLiteral(".XXXXXX")));
        if (!t.open()) {
            DefineErro(erro, t.errorString());
            return false;
        }
        // Auto-removal is off so the empty file outlives this block for SQLite to fill; failures
        // below delete it by name.
        t.setAutoRemove(false);
        tmp = t.fileName();
    }
    if (!gravaSqlite(tmp, tabela, campos, linhas, erro)) {
        QFile::remove(tmp);
        return false;
    }
    {
        // On disk before it takes the file's name.
        QFile f(tmp);
        // fsync forces the contents to disk before the rename, so the target name never points at
        // data still only in cache; if the open fails the sync is skipped.
        if (f.open(QIODevice::ReadWrite))
            ::fsync(f.handle());
    }
    const QString destino = QDir(pasta).filePath(arquivo);
    // The rename replaces an earlier file in one step; the errno text becomes the error.
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(destino).constData()) != 0) {
        DefineErro(erro, QString::fromLocal8Bit(std::strerror(errno)));
        QFile::remove(tmp);
        return false;
    }
    return true;
}
