/*
 * Writes a one-table SQLite file for an outside reader. GravaArquivoEntrega checks that the target
 * folder exists and creates an empty temporary file beside the target. escreve then fills it
 * through a private QSQLITE connection: it creates the table and inserts every row inside one
 * transaction, with valorSql shaping each value. The stage is reported and the file is renamed
 * over the target. Until that rename succeeds the QTemporaryFile keeps auto-removal on, so any
 * failure deletes the partial file.
 */
#include "core/ArquivoEntrega.h"

#include "core/Etapas.h"
#include "core/BaseDados.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QUuid>
#include <cstdio>

namespace {
// Dates as ISO text, texts cut to their width: what any SQLite reader takes.
QVariant valorSql(const Campo& c, const QVariant& v)
{
    // A null or invalid value binds as SQL NULL, so a row shorter than `campos` (l.value(i) past
    // its end is invalid) leaves the missing columns NULL.
    if (v.isNull() || !v.isValid())
        return QVariant();
    // Dates become ISO text, e.g. 5 March 2011 -> "2011-03-05".
    if (c.tipo == TipoCampo::Data)
        return v.toDate().toString(Qt::ISODate);
    // Width 3 cuts "ABCDE" to "ABC"; a width of 0 or less means no cut.
    if (c.tipo == TipoCampo::Texto && c.tamanho > 0)
        return v.toString().left(c.tamanho);
    return v;
}

bool escreve(const QString& arquivo, const QString& tabela, const QList<Campo>& campos,
             const QList<QVariantList>& linhas, QString* erro)
{
    // A fresh name per call keeps this connection apart from every other one in Qt's connection
    // registry; it is removed again at the end.
    const QString conexao = QStringLiteral("entrega_") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        // The handle lives in an inner block so it is destroyed before removeDatabase runs on its
        // name.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
        db.setDatabaseName(arquivo);
        auto falha = [&](const QSqlError& e) {
            DefineErro(erro, e.text());
            return false;
        };
        // Run as an immediately called lambda so each step can return early while close and
        // removeDatabase still run afterwards.
        ok = [&] {
            if (!db.open())
                return falha(db.lastError());
            QStringList defs, marcas, nomes;
            for (const Campo& c : campos) {
                defs << c.nome + QLatin1Char(' ') + TipoColunaSqlite(c);
                nomes << c.nome;
                marcas << QStringLiteral("?");
            }
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(tabela, defs.join(QStringLiteral(", ")))))
                return falha(q.lastError());
            // All inserts share one transaction: either every row lands or none does.
            if (!db.transaction())
                return falha(db.lastError());
            if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(tabela, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")))))
                return falha(q.lastError());
            for (const QVariantList& l : linhas) {
                for (int i = 0; i < campos.size(); ++i)
                    q.bindValue(i, valorSql(campos[i], l.value(i)));
                if (!q.exec()) {
                    // The error is taken before the rollback so the rollback cannot replace the
                    // message.
                    const QSqlError e = q.lastError();
                    db.rollback();
                    return falha(e);
                }
            }
            if (!db.commit())
                return falha(db.lastError());
            return true;
        }();
        db.close();
    }
    QSqlDatabase::removeDatabase(conexao);
    return ok;
}
}  // namespace

bool GravaArquivoEntrega(const QString& caminho, const QString& tabela, const QList<Campo>& campos,
                         const QList<QVariantList>& linhas, QString* erro)
{
    const QFileInfo destino(caminho);
    // The folder is not created here; a missing one stops before any file exists.
    if (!destino.absoluteDir().exists()) {
        DefineErro(erro, QStringLiteral("A pasta %1 não existe.").arg(destino.absolutePath()));
        return false;
    }
    // Beside the target, so the rename stays inside one file system.
    QTemporaryFile temporario(destino.absolutePath() + QStringLiteral("/.") + destino.fileName() + QStringLiteral(".XXXXXX"));
    // Any early return below deletes the temporary file when the object goes out of scope.
    temporario.setAutoRemove(true);
    if (!temporario.open()) {
        DefineErro(erro, temporario.errorString());
        return false;
    }
    PermissoesDeBanco(temporario.handle());
    // Closed so SQLite opens the file by name; the object still holds the name for the rename and
    // the auto-removal.
    temporario.close();
    if (!escreve(temporario.fileName(), tabela, campos, linhas, erro))
        return false;
    Etapa(QStringLiteral("arquivoEntrega"), temporario.fileName());
    // On POSIX, rename replaces an existing target in one step, so a reader sees either the old
    // file or the complete new one.
    if (std::rename(QFile::encodeName(temporario.fileName()).constData(), QFile::encodeName(caminho).constData()) != 0) {
        DefineErro(erro, QStringLiteral("Não foi possível gravar o arquivo %1.").arg(caminho));
        return false;
    }
    // The file now lives under the target name, so the object must no longer remove anything when
    // it is destroyed.
    temporario.setAutoRemove(false);
    return true;
}
