/*
 * Runs SQL statements prepared directly on the driver's native handle, SQLite or libpq, when the
 * Qt connection exposes one, and otherwise through a Qt prepared query. A ComandoPreparado is used
 * by calling liga for each value, then executa, then proximo and valor over any rows, then
 * termina. Each live statement is recorded under its BaseDados so that LiberaComandos can free
 * them all before the connection closes. GravacaoPreparada checks required fields and key text
 * lengths, then builds and caches one INSERT per shape of named columns for its table.
 * GravacoesPreparadas holds one GravacaoPreparada per base and file, and GravacoesEmUso makes a
 * set current on the thread for GravacaoDaVez.
 */
#include "core/GravacaoPreparada.h"

#include "core/ChaveRepetida.h"
#include "core/Dinheiro.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {
bool vazio(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Holds the set made current by the outermost GravacoesEmUso on this thread, or null when there is
// none.
thread_local GravacoesPreparadas* emUso = nullptr;

// NULL as Qt's drivers take it: besides a null variant, a null text, bytes, date or time.
bool nuloParaDriver(const QVariant& v)
{
    if (v.isNull())
        return true;
    // An empty text that is not null binds as '', not as NULL.
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDate:
        return static_cast<const QDate*>(v.constData())->isNull();
    case QMetaType::QTime:
        return static_cast<const QTime*>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return static_cast<const QDateTime*>(v.constData())->isNull();
    default:
        return false;
    }
}

// The value as the text Qt's PostgreSQL driver puts between the literal's quotes (or bare, for
// numbers): the server reads the parameter's text to the same column value. False for what
// only Qt's formatting gives (a timestamp with its zone, bytes, a float's special values).
bool textoPostgres(const QVariant& v, QByteArray* texto)
{
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString& s = *static_cast<const QString*>(v.constData());
        // Here libpq takes each parameter as a NUL-terminated string, so a text with an embedded
        // NUL would be cut; such a text goes through Qt instead.
        if (s.contains(QChar(0)))
            return false;
        *texto = s.toUtf8();
        return true;
    }
    case QMetaType::Int:
        *texto = QByteArray::number(v.toInt());
        return true;
    case QMetaType::UInt:
        *texto = QByteArray::number(v.toUInt());
        return true;
    case QMetaType::LongLong:
        *texto = QByteArray::number(v.toLongLong());
        return true;
    case QMetaType::ULongLong:
        *texto = QByteArray::number(v.toULongLong());
        return true;
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return false;
        // Qt writes the shortest text of the double; an exponent would read differently as a
        // literal than as text, so those go through Qt.
        *texto = v.toString().toLatin1();
        return !texto->contains('e') && !texto->contains('E');
    }
    case QMetaType::Bool:
        *texto = v.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
        return true;
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        // Dates with years outside 1 to 9999 go through Qt rather than being written here.
        if (!d.isValid() || d.year() < 1 || d.year() > 9999)
            return false;
        *texto = DataIso(d).toLatin1();
        return true;
    }
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        if (!t.isValid())
            return false;
        *texto = QLocale::c().toString(t, u"hh:mm:ss.zzz").toLatin1();
        return true;
    }
    default:
        return false;
    }
}

// The statement with libpq's numbered placeholders instead of '?' (quoted text left alone).
QByteArray numeraMarcadores(const QString& sql, int* marcadores)
{
    // "UPDATE t SET a = ? WHERE b = '?'" becomes "UPDATE t SET a = $1 WHERE b = '?'", with one
    // marker counted. A quote opens on ' or " and closes only on the same character.
    QString r;
    r.reserve(sql.size() + 16);
    QChar aspa;
    int n = 0;
    for (const QChar c : sql) {
        if (!aspa.isNull()) {
            if (c == aspa)
                aspa = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspa = c;
        } else if (c == QLatin1Char('?')) {
            r += QLatin1Char('$') + QString::number(++n);
            continue;
        }
        r += c;
    }
    *marcadores = n;
    return r.toUtf8();
}

QSqlError erroSqlite(sqlite3* db, const char* texto, QSqlError::ErrorType tipo, int codigo)
{
    // The message texts use Qt's own translation contexts, so these errors read like those of Qt's
    // drivers; sqlite3_errmsg16 gives the connection's last message as NUL-terminated UTF-16.
    return QSqlError(QCoreApplication::translate("QSQLiteResult", texto),
                     QString(reinterpret_cast<const QChar*>(sqlite3_errmsg16(db))), tipo, QString::number(codigo));
}

QSqlError erroPostgres(PGconn* pg, const char* texto, PGresult* res)
{
    // The SQLSTATE is known only when a result exists; it is then appended to the message in
    // parentheses and also kept as the error's code.
    QString msg = QString::fromUtf8(PQerrorMessage(pg));
    QString codigo;
    if (res) {
        codigo = QString::fromLatin1(PQresultErrorField(res, PG_DIAG_SQLSTATE));
        msg += QStringLiteral("(%1)").arg(codigo);
    }
    return QSqlError(QStringLiteral("QPSQL: ") + QCoreApplication::translate("QPSQLResult", texto), msg,
                     QSqlError::StatementError, codigo);
}

// Numbers the server-side statement names xeva_cmd_1, xeva_cmd_2 and so on; it is atomic so that
// statements prepared at the same time on different threads never share a name.
std::atomic<int> comandosPostgres{0};

// The statements on each database's driver handle, let go before its connection closes. Never
// destroyed: the static alias closes its connection after every other static is gone.
QHash<BaseDados*, QSet<ComandoPreparado*>>& comandosPorBase()
{
    static auto* h = new QHash<BaseDados*, QSet<ComandoPreparado*>>;
    return *h;
}
// Guards comandosPorBase; every read or change of the hash takes it.
QMutex travaComandos;
}  // namespace

void LiberaComandos(BaseDados& base)
{
    // The set is taken out under the lock and released after it, because libera locks the same
    // mutex to remove itself; it then finds nothing, since the entry is already gone.
    QSet<ComandoPreparado*> comandos;
    {
        QMutexLocker trava(&travaComandos);
        comandos = comandosPorBase().take(&base);
    }
    for (ComandoPreparado* c : comandos)
        c->libera();
}

ComandoPreparado::ComandoPreparado(BaseDados& base, const QString& sql) : m_base(&base), m_sql(sql)
{
    // The handle's type name chooses the path; a driver of another kind, or no driver at all,
    // leaves m_via at Qt.
    const QVariant h = base.conexao().driver() ? base.conexao().driver()->handle() : QVariant();
    const char* tipo = h.typeName();
    if (tipo && qstrcmp(tipo, "sqlite3*") == 0) {
        m_sqlite = *static_cast<sqlite3* const*>(h.constData());
        if (m_sqlite) {
            // The byte length includes the terminating null, and SQLITE_PREPARE_PERSISTENT tells
            // SQLite the statement will be reused many times.
            const int r = sqlite3_prepare16_v3(m_sqlite, sql.constData(), int((sql.size() + 1) * sizeof(QChar)),
                                               SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
            if (r != SQLITE_OK) {
                m_erro = erroSqlite(m_sqlite, "Unable to execute statement", QSqlError::StatementError, r);
                sqlite3_finalize(m_stmt);
                m_stmt = nullptr;
                return;
            }
            m_via = Via::Sqlite;
            // One slot per parameter, so a parameter never passed to liga still binds, as NULL
            // from its default variant.
            m_valores.resize(sqlite3_bind_parameter_count(m_stmt));
        }
    } else if (tipo && (qstrcmp(tipo, "PGconn*") == 0 || qstrcmp(tipo, "pg_conn*") == 0)) {
        // Both type names are accepted for the libpq handle.
        m_pg = *static_cast<PGconn* const*>(h.constData());
        // A connection busy with another query's rows cannot prepare now: Qt's query instead.
        if (m_pg && PQtransactionStatus(m_pg) != PQTRANS_ACTIVE) {
            m_nome = "xeva_cmd_" + QByteArray::number(++comandosPostgres);
            int marcadores = 0;
            const QByteArray texto = numeraMarcadores(sql, &marcadores);
            // No parameter types are given, so the server infers each one from the statement.
            PGresult* r = PQprepare(m_pg, m_nome.constData(), texto.constData(), 0, nullptr);
            if (PQresultStatus(r) != PGRES_COMMAND_OK) {
                m_erro = erroPostgres(m_pg, "Unable to prepare statement", r);
                PQclear(r);
                m_nome.clear();
                return;
            }
            PQclear(r);
            m_via = Via::Postgres;
            m_valores.resize(marcadores);
        }
    }
    // Reached when no native path was taken: a driver of another kind, a null handle, or a
    // PostgreSQL connection busy with another query's rows.
    if (m_via == Via::Qt) {
        bool ok = false;
        m_qt = base.preparada(sql, &ok);
        if (!ok) {
            m_erro = m_qt->lastError();
            m_qt.reset();
            return;
        }
    }
    // Only statements that prepared are registered; the early returns above leave nothing to free
    // at close.
    QMutexLocker trava(&travaComandos);
    comandosPorBase()[&base].insert(this);
}

ComandoPreparado::~ComandoPreparado()
{
    libera();
}

// Can be called more than once: each handle is checked before it is released and is set back to
// empty afterwards.
void ComandoPreparado::libera()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_passo = 0;
    if (m_res)
        PQclear(m_res);
    m_res = nullptr;
    // DEALLOCATE is sent only while the connection is up and not in the middle of another query's
    // rows; otherwise the server-side name is only forgotten here.
    if (!m_nome.isEmpty() && PQstatus(m_pg) == CONNECTION_OK && PQtransactionStatus(m_pg) != PQTRANS_ACTIVE)
        PQclear(PQexec(m_pg, ("DEALLOCATE " + m_nome).constData()));
    m_nome.clear();
    // Qt's query goes too: one left after its connection closed would run on a freed driver.
    m_qt.reset();
    m_ultimaViaQt = false;
    if (m_base) {
        QMutexLocker trava(&travaComandos);
        auto i = comandosPorBase().find(m_base);
        if (i != comandosPorBase().end()) {
            i->remove(this);
            if (i->isEmpty())
                comandosPorBase().erase(i);
        }
    }
    // Closed under it: nothing runs on this statement any more.
    m_base = nullptr;
    // With m_base null and the Qt query gone, a later executa takes executaQt and fails with
    // "Conexão fechada" rather than touching a freed handle.
    m_via = Via::Qt;
}

void ComandoPreparado::liga(int i, const QVariant& v)
{
    // Positions are zero-based; binding past the end grows the list, and the gap stays as null
    // values.
    if (i >= m_valores.size())
        m_valores.resize(i + 1);
    m_valores[i] = v;
}

bool ComandoPreparado::executa()
{
    // Drops the previous execution's rows and resets its statement before anything is bound again.
    termina();
    m_afetadas = 0;
    m_ultimaViaQt = false;
    // ValoresGravaveis checks the bound values first; values it refuses never reach the database.
    if (QString e; !ValoresGravaveis(m_valores, &e)) {
        m_erro = QSqlError(e, QString(), QSqlError::StatementError);
        return false;
    }
    if (m_via == Via::Sqlite)
        return executaSqlite();
    if (m_via == Via::Postgres) {
        bool viaQt = false;
        // viaQt set means the native path could not take these values or the connection was busy,
        // so the same execution is retried through Qt.
        const bool ok = executaPostgres(&viaQt);
        if (!viaQt)
            return ok;
    }
    return executaQt();
}

bool ComandoPreparado::executaQt()
{
    m_ultimaViaQt = true;
    // The Qt query is prepared only when first needed, for a PostgreSQL statement whose values or
    // busy connection sent it here.
    if (!m_qt) {
        if (!m_base) {
            m_erro = QSqlError(QStringLiteral("Conexão fechada"), QString(), QSqlError::ConnectionError);
            return false;
        }
        bool ok = false;
        m_qt = m_base->preparada(m_sql, &ok);
        if (!ok) {
            m_erro = m_qt->lastError();
            m_qt.reset();
            return false;
        }
    }
    // Values are bound by position, in the order of the '?' markers.
    for (int i = 0; i < m_valores.size(); ++i)
        m_qt->bindValue(i, m_valores[i]);
    const bool ok = m_qt->exec();
    m_erro = ok ? QSqlError() : m_qt->lastError();
    m_afetadas = ok ? m_qt->numRowsAffected() : 0;
    return ok;
}

// As Qt's SQLite driver binds and steps.
bool ComandoPreparado::executaSqlite()
{
    m_erro = QSqlError();
    // The reset first makes the statement ready to bind and step again after any earlier
    // execution.
    int r = sqlite3_reset(m_stmt);
    if (r != SQLITE_OK) {
        m_erro = erroSqlite(m_sqlite, "Unable to reset statement", QSqlError::StatementError, r);
        return false;
    }
    // Fails when liga has grown m_valores beyond the statement's parameter count.
    if (sqlite3_bind_parameter_count(m_stmt) != m_valores.size()) {
        m_erro = QSqlError(QCoreApplication::translate("QSQLiteResult", "Parameter count mismatch"), QString(),
                           QSqlError::StatementError);
        return false;
    }
    for (int i = 0; i < m_valores.size(); ++i) {
        const QVariant& v = m_valores[i];
        const auto texto = [&](const QString& s) {
            return sqlite3_bind_text16(m_stmt, i + 1, s.constData(), int(s.size() * sizeof(QChar)), SQLITE_TRANSIENT);
        };
        if (nuloParaDriver(v)) {
            r = sqlite3_bind_null(m_stmt, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::QByteArray: {
                const QByteArray* b = static_cast<const QByteArray*>(v.constData());
                // With SQLITE_STATIC, SQLite keeps pointing at the bytes held in m_valores, which
                // stay unchanged until the next execution binds again.
                r = sqlite3_bind_blob(m_stmt, i + 1, b->constData(), int(b->size()), SQLITE_STATIC);
                break;
            }
            case QMetaType::Int:
            case QMetaType::Bool:
                // A Bool binds as the integer 0 or 1.
                r = sqlite3_bind_int(m_stmt, i + 1, v.toInt());
                break;
            case QMetaType::Double:
                r = sqlite3_bind_double(m_stmt, i + 1, v.toDouble());
                break;
            case QMetaType::UInt:
            case QMetaType::LongLong:
                // A UInt goes as a 64-bit integer, so values above INT_MAX keep their value.
                r = sqlite3_bind_int64(m_stmt, i + 1, v.toLongLong());
                break;
            case QMetaType::QDateTime:
                r = texto(v.toDateTime().toString(Qt::ISODateWithMs));
                break;
            case QMetaType::QTime:
                r = texto(v.toTime().toString(u"hh:mm:ss.zzz"));
                break;
            case QMetaType::QString: {
                // The text lives in m_valores until the next execution binds again.
                const QString* s = static_cast<const QString*>(v.constData());
                r = sqlite3_bind_text16(m_stmt, i + 1, s->constData(), int(s->size() * sizeof(QChar)), SQLITE_STATIC);
                break;
            }
            default:
                // Other types bind as their Qt text; SQLITE_TRANSIENT in texto makes SQLite copy
                // it, because the QString is a temporary.
                r = texto(v.toString());
                break;
            }
        }
        if (r != SQLITE_OK) {
            m_erro = erroSqlite(m_sqlite, "Unable to bind parameters", QSqlError::StatementError, r);
            return false;
        }
    }
    r = sqlite3_step(m_stmt);
    switch (r) {
    case SQLITE_ROW:
        // The first row is already stepped; m_passo keeps SQLITE_ROW so that proximo hands it out
        // without stepping again.
        m_passo = r;
        m_afetadas = sqlite3_changes(m_sqlite);
        return true;
    case SQLITE_DONE:
        m_afetadas = sqlite3_changes(m_sqlite);
        // With no rows to read, the reset releases the statement at once.
        sqlite3_reset(m_stmt);
        return true;
    case SQLITE_CONSTRAINT:
    case SQLITE_ERROR:
        // The statement's own error comes with the reset.
        r = sqlite3_reset(m_stmt);
        m_erro = erroSqlite(m_sqlite, "Unable to fetch row", QSqlError::ConnectionError, r);
        return false;
    default:
        // For other codes the message is taken before the reset.
        m_erro = erroSqlite(m_sqlite, "Unable to fetch row", QSqlError::ConnectionError, r);
        sqlite3_reset(m_stmt);
        return false;
    }
}

bool ComandoPreparado::executaPostgres(bool* viaQt)
{
    m_erro = QSqlError();
    if (PQtransactionStatus(m_pg) == PQTRANS_ACTIVE) {
        *viaQt = true;
        return false;
    }
    const int n = int(m_valores.size());
    // The texts live in textos until PQexecPrepared returns, because ponteiros points into them;
    // up to 24 parameters need no allocation.
    QVarLengthArray<QByteArray, 24> textos(n);
    QVarLengthArray<const char*, 24> ponteiros(n);
    for (int i = 0; i < n; ++i) {
        const QVariant& v = m_valores[i];
        if (nuloParaDriver(v)) {
            // A null pointer is how libpq receives SQL NULL.
            ponteiros[i] = nullptr;
            continue;
        }
        if (!textoPostgres(v, &textos[i])) {
            *viaQt = true;
            return false;
        }
        ponteiros[i] = textos[i].constData();
    }
    // With no lengths and no formats, every parameter travels as text and the result comes back as
    // text.
    m_res = PQexecPrepared(m_pg, m_nome.constData(), n, ponteiros.constData(), nullptr, nullptr, 0);
    const ExecStatusType st = m_res ? PQresultStatus(m_res) : PGRES_FATAL_ERROR;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        m_erro = erroPostgres(m_pg, "Unable to create query", m_res);
        PQclear(m_res);
        m_res = nullptr;
        return false;
    }
    // PQcmdTuples gives an empty string when the command reports no count, and atoi reads that as
    // 0.
    m_afetadas = atoi(PQcmdTuples(m_res));
    // Starting at -1 makes the first proximo move to row 0.
    m_linha = -1;
    return true;
}

bool ComandoPreparado::proximo()
{
    // After an execution through Qt, the rows come from the Qt query, whatever the native path.
    if (m_ultimaViaQt)
        return m_qt && m_qt->next();
    if (m_via == Via::Sqlite) {
        // m_passo acts as a small state: SQLITE_ROW means executa stepped a row not yet handed
        // out, -1 means a row is current, and 0 means no rows are left. With two rows, executa
        // steps the first, proximo hands it out and sets -1, the next call steps to the second,
        // and the third reaches SQLITE_DONE, resets and returns false.
        if (m_passo == SQLITE_ROW) {
            m_passo = -1;  // handed out; the next call steps on
            return true;
        }
        if (m_passo != -1)
            return false;
        const int r = sqlite3_step(m_stmt);
        if (r == SQLITE_ROW)
            return true;
        m_passo = 0;
        if (r != SQLITE_DONE)
            m_erro = erroSqlite(m_sqlite, "Unable to fetch row", QSqlError::ConnectionError, sqlite3_reset(m_stmt));
        else
            sqlite3_reset(m_stmt);
        return false;
    }
    // PostgreSQL rows are all held in m_res, so the cursor only advances through 0, 1 and on, up
    // to PQntuples.
    if (m_via == Via::Postgres && m_res)
        return ++m_linha < PQntuples(m_res);
    return false;
}

QVariant ComandoPreparado::valor(int i) const
{
    if (m_ultimaViaQt)
        return m_qt ? m_qt->value(i) : QVariant();
    // Values are read only while a row is current (m_passo -1); the first row counts only once
    // proximo has handed it out.
    if (m_via == Via::Sqlite && m_passo == -1) {
        switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_INTEGER:
            return qint64(sqlite3_column_int64(m_stmt, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_stmt, i);
        case SQLITE_NULL:
            // A NULL column comes back as a null QString variant, not as an invalid one.
            return QVariant(QMetaType::fromType<QString>());
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, i)), sqlite3_column_bytes(m_stmt, i));
        default:
            return QString(reinterpret_cast<const QChar*>(sqlite3_column_text16(m_stmt, i)),
                           sqlite3_column_bytes16(m_stmt, i) / int(sizeof(QChar)));
        }
    }
    if (m_via == Via::Postgres && m_res && m_linha >= 0 && m_linha < PQntuples(m_res)) {
        // PostgreSQL values come back as UTF-8 text whatever the column's type, and NULL comes
        // back as an invalid QVariant.
        if (PQgetisnull(m_res, m_linha, i))
            return QVariant();
        return QString::fromUtf8(PQgetvalue(m_res, m_linha, i));
    }
    return QVariant();
}

void ComandoPreparado::termina()
{
    if (m_qt)
        m_qt->finish();
    // The reset is done only when a step happened; m_passo 0 means the statement is already reset.
    if (m_stmt && m_passo != 0)
        sqlite3_reset(m_stmt);
    m_passo = 0;
    if (m_res)
        PQclear(m_res);
    m_res = nullptr;
    m_linha = -1;
}

GravacaoPreparada::GravacaoPreparada(BaseDados& base, const QString& nomeArquivo) : m_tabela(base, nomeArquivo)
{
    inicializa();
}

GravacaoPreparada::GravacaoPreparada(BaseDados& base, const QString& nomeArquivo, const DeclaracaoTabela& declaracao)
    : m_tabela(base, nomeArquivo, declaracao)
{
    inicializa();
}

void GravacaoPreparada::inicializa()
{
    const DeclaracaoTabela& d = m_tabela.declaracao();
    // Insertion needs the key from the caller, so grava refuses tables with an auto-increment or
    // with no key.
    m_chavePropria = !d.temAutoInc() && !d.chave.isEmpty();
    for (const Campo& c : d.campos) {
        // Holds one written value per column, in declaration order, for when the caller gives
        // none.
        m_vazios << m_tabela.paraGravar(c.nome, QVariant());
        // Marks the key text fields with a declared size, the only fields whose length grava
        // checks.
        m_chaveTexto << (c.tipo == TipoCampo::Texto && c.tamanho > 0 && d.chave.contains(c.nome, Qt::CaseInsensitive));
    }
}

ComandoPreparado* GravacaoPreparada::prepara(const QString& sql, QString* erro)
{
    // Statements are cached by their SQL text; a failed preparation is not cached, so the next
    // call tries again.
    auto i = m_preparadas.constFind(sql);
    if (i != m_preparadas.cend())
        return i.value().get();
    auto q = std::make_shared<ComandoPreparado>(base(), sql);
    if (!q->valido()) {
        DefineErro(erro, BaseDados::textoFalha(q->erro()));
        return nullptr;
    }
    m_preparadas.insert(sql, q);
    return q.get();
}

int GravacaoPreparada::coluna(const QString& campo)
{
    auto i = m_colunas.constFind(campo);
    // Lookups are cached, unknown names included, so each name is resolved once.
    if (i == m_colunas.cend())
        i = m_colunas.insert(campo, m_tabela.declaracao().posicao(campo));
    return i.value();
}

bool GravacaoPreparada::insere(const QStringList& campos, const QVariantList& valores, QString* erro)
{
    return grava(campos, valores, false, nullptr, erro);
}

bool GravacaoPreparada::insereSeAusente(const QStringList& campos, const QVariantList& valores, bool* inserida, QString* erro)
{
    return grava(campos, valores, true, inserida, erro);
}

bool GravacaoPreparada::grava(const QStringList& campos, const QVariantList& valores, bool seAusente, bool* inserida,
                              QString* erro)
{
    if (inserida)
        *inserida = false;
    const DeclaracaoTabela& d = m_tabela.declaracao();
    if (d.campos.isEmpty()) {
        DefineErro(erro, QStringLiteral("Tabela não declarada: %1").arg(nome()));
        return false;
    }
    if (!m_chavePropria) {
        DefineErro(erro, QStringLiteral("Tabela sem chave própria: %1").arg(nome()));
        return false;
    }
    // Starts from the empty row, so a column that is not named keeps the value written when none
    // is given.
    QVariantList linha = m_vazios;
    QList<int> longas;  // key text fields given a longer text: refused, never cut
    for (qsizetype i = 0; i < campos.size(); ++i) {
        const int col = coluna(campos[i]);
        if (col < 0) {
            DefineErro(erro, QStringLiteral("Campo %1 não existe em %2").arg(campos[i], nome()));
            return false;
        }
        const Campo& c = d.campos[col];
        const QVariant& v = valores.at(i);
        if (m_chaveTexto.at(col)) {
            // A field named twice counts only by its last value.
            longas.removeAll(col);
            // A key field of size 5 given "ABCDEF" is noted here; the row is then refused after
            // the required-field check, with TextoChaveLonga.
            if (!vazio(v) && v.toString().size() > c.tamanho)
                longas << col;
        }
        linha[col] = m_tabela.paraGravar(c.nome, v);
    }
    // Key text is written as '' when empty: empty all the same for a required field.
    const auto semValor = [](const QVariant& v) {
        return vazio(v) || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    };
    // The check runs on the written values, so a column the caller left out counts as empty unless
    // its value for none is filled.
    for (qsizetype i = 0; i < d.campos.size(); ++i)
        if (d.campos[i].obrigatorio && semValor(linha[i])) {
            DefineErro(erro, QStringLiteral("Campo %1 deve ter um valor").arg(d.campos[i].nome));
            return false;
        }
    if (!longas.isEmpty()) {
        const Campo& c = d.campos[longas.first()];
        DefineErro(erro, TextoChaveLonga(c.nome, nome(), c.tamanho));
        return false;
    }

    // As the post: SQLite leaves empty columns out (no column it may omit has a default);
    // PostgreSQL names them all and skips a held key instead of aborting the operation.
    const bool pg = base().tipo() == TipoBase::PostgreSQL;
    const bool todas = pg || seAusente;
    // The shape has one '1' or '0' per column, plus 'S' or 'N' for the conflict clause. On SQLite,
    // a plain insert naming only the first and third of three columns gives "101N". Each shape
    // gets its own cached statement.
    QByteArray forma(d.campos.size() + 1, '0');
    bool alguma = false;
    for (qsizetype i = 0; i < d.campos.size(); ++i)
        if (todas || !vazio(linha[i])) {
            forma[i] = '1';
            alguma = true;
        }
    // A row holding nothing still names its columns.
    for (qsizetype i = 0; !alguma && i < d.campos.size(); ++i)
        forma[i] = '1';
    forma[d.campos.size()] = seAusente ? 'S' : 'N';
    ComandoPreparado* q = m_insercoes.value(forma);
    if (!q) {
        QStringList cols;
        for (qsizetype i = 0; i < d.campos.size(); ++i)
            if (forma[i] == '1')
                cols << d.campos[i].nome;
        // For columns A, B and C this gives "INSERT INTO t (A, B, C) VALUES (?, ?, ?)".
        QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                          .arg(m_tabela.nomeSql(), cols.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(cols.size() - 1));
        // A skipped conflicting row reports zero affected rows instead of failing.
        if (pg || seAusente)
            sql += QStringLiteral(" ON CONFLICT DO NOTHING");
        q = prepara(sql, erro);
        if (!q)
            return false;
        m_insercoes.insert(forma, q);
    }
    int p = 0;
    for (qsizetype i = 0; i < d.campos.size(); ++i)
        if (forma[i] == '1')
            q->liga(p++, linha[i]);
    bool gravou;
    {
        // The base's write turn is held only while the statement runs.
        BaseDados::VezDeEscrever vez(base());
        gravou = q->executa();
    }
    if (!gravou) {
        DefineErro(erro, BaseDados::textoFalha(q->erro()));
        // termina clears the statement's state even after a failure, so the cached statement can
        // run again.
        q->termina();
        return false;
    }
    const bool nova = q->afetadas() > 0;
    q->termina();
    if (inserida)
        *inserida = nova;
    // Zero affected rows means ON CONFLICT skipped the row. For a plain insert this is reported as
    // a repeated key; for insereSeAusente it is a success, with *inserida false.
    if (!nova && !seAusente) {
        DefineErro(erro, TextoChaveRepetida(m_tabela.nomeSql()));
        return false;
    }
    return true;
}

GravacaoPreparada& GravacoesPreparadas::da(BaseDados& base, const QString& nomeArquivo)
{
    // A set is found by the base's address and the file name, and otherwise made and kept. Each is
    // held through its own pointer, so references already handed out stay valid as more are added.
    for (const auto& g : m_gravacoes)
        if (&g->base() == &base && g->nome() == nomeArquivo)
            return *g;
    m_gravacoes.push_back(std::make_unique<GravacaoPreparada>(base, nomeArquivo));
    return *m_gravacoes.back();
}

GravacoesEmUso::GravacoesEmUso(GravacoesPreparadas& g) : m_anterior(emUso)
{
    // Only the outermost scope sets the current set; inner scopes keep it, and each destructor
    // restores what it found.
    if (!emUso)
        emUso = &g;
}

GravacoesEmUso::~GravacoesEmUso() { emUso = m_anterior; }

GravacaoPreparada& GravacaoDaVez(BaseDados& base, const QString& nomeArquivo, std::optional<GravacaoPreparada>& propria,
                                 bool guardada)
{
    // A guarded call on a thread with a current set reuses that set's cached statements; otherwise
    // a new one is built in the caller's propria, replacing any it held.
    if (guardada && emUso)
        return emUso->da(base, nomeArquivo);
    return propria.emplace(base, nomeArquivo);
}
