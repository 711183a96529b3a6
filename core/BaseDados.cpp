/*
 * SQLite access through named Qt connections. Each BaseDados has its own connection, a session id,
 * a lock file under the database's "sessoes" folder, record locks in the XevaTravas table and a
 * nesting count of open writes. abreSqlite opens the file, creates the lock table and takes the
 * session lock; fecha rolls back anything still open, drops the session's record locks and
 * releases the lock file. Writes nest as BEGIN IMMEDIATE followed by numbered savepoints.
 * iniciaOperacao opens an outer transaction inside which every write becomes a savepoint.
 * garanteTabela and proximoNumero each run as one such write.
 */
#include "core/BaseDados.h"

#include "core/Instalacao.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

namespace {
// Connection names unique per object, so two instances never share a Qt connection.
QString novoNome() { return QStringLiteral("xeva_") + QUuid::createUuid().toString(QUuid::Id128); }

// Folder connections keyed by upper-cased folder; the entries are owned here and deleted by
// fechaPastas or when replaced.
QHash<QString, BaseDados*>& pastasAbertas()
{
    static QHash<QString, BaseDados*> h;
    return h;
}

// Any value outside the listed cases falls back to TEXT.
QString tipoSqlite(const Campo& c)
{
    switch (c.tipo) {
    case TipoCampo::Texto:
    case TipoCampo::Memo:
    case TipoCampo::Data:
    case TipoCampo::Hora:
    case TipoCampo::DataHora:
        return QStringLiteral("TEXT");
    case TipoCampo::Inteiro:
    case TipoCampo::Logico:
    case TipoCampo::AutoInc:
        return QStringLiteral("INTEGER");
    case TipoCampo::Numero:
        return QStringLiteral("REAL");
    case TipoCampo::Blob:
        return QStringLiteral("BLOB");
    }
    return QStringLiteral("TEXT");
}

// Characters that are not ASCII letters or digits become "_": table "Vendas", index "Data/Cliente"
// -> "Vendas_Data_Cliente".
QString nomeIndiceSql(const QString& tabela, const QString& indice)
{
    QString n = tabela + QLatin1Char('_');
    for (QChar ch : indice)
        n += (ch.isLetterOrNumber() && ch.unicode() < 128) ? ch : QLatin1Char('_');
    return n;
}

void defineErro(QString* erro, const QString& texto)
{
    if (erro)
        *erro = texto;
}
}

// An empty name gets a generated unique one; a given name such as "Norvel" is shared with anything
// else using that name in Qt.
BaseDados::BaseDados(const QString& nomeConexao)
    : m_nomeConexao(nomeConexao.isEmpty() ? novoNome() : nomeConexao)
{
}

BaseDados::~BaseDados() { fecha(); }

BaseDados& BaseDados::Norvel()
{
    // Built on first use and lives until the program ends.
    static BaseDados alias(QStringLiteral("Norvel"));
    return alias;
}

BaseDados* BaseDados::daPasta(const QString& pasta, QString* erro)
{
    BaseDados& n = Norvel();
    // The literal "Norvel", or the folder that instance already has open (compared without case),
    // reuses it rather than opening a second connection.
    if (pasta.compare(QStringLiteral("Norvel"), Qt::CaseInsensitive) == 0
        || (n.aberta() && !n.pasta().isEmpty() && pasta.compare(n.pasta(), Qt::CaseInsensitive) == 0))
        return &n;
    const QString chave = pasta.toUpper();
    auto& h = pastasAbertas();
    // A cached connection that has since closed is not reused: a new object opens the folder, and
    // the old one is deleted when replaced.
    if (BaseDados* b = h.value(chave))
        if (b->aberta())
            return b;
    auto* b = new BaseDados;
    if (!b->abrePasta(pasta, erro)) {
        delete b;
        return nullptr;
    }
    // Deleting a missing entry deletes nullptr, which does nothing.
    delete h.value(chave);
    h.insert(chave, b);
    return b;
}

void BaseDados::fechaPastas()
{
    auto& h = pastasAbertas();
    qDeleteAll(h);
    h.clear();
}

bool BaseDados::abrePasta(const QString& pasta, QString* erro)
{
    const QString arq = Instalacao::arquivoBase(pasta);
    if (arq.isEmpty()) {
        defineErro(erro, QStringLiteral("Pasta inválida: %1").arg(pasta));
        return false;
    }
    if (!abreSqlite(arq, false, erro))
        return false;
    // Set only after abreSqlite, which clears m_pasta.
    m_pasta = pasta;
    return true;
}

bool BaseDados::abreArquivo(const QString& caminho, bool cria, QString* erro)
{
    return abreSqlite(caminho, cria, erro);
}

bool BaseDados::criaBasePasta(const QString& pasta, QString* erro)
{
    const QString arq = Instalacao::arquivoBase(pasta);
    if (arq.isEmpty()) {
        defineErro(erro, QStringLiteral("Pasta inválida: %1").arg(pasta));
        return false;
    }
    // The parent folder is created first; mode=rwc then creates the file, and the temporary object
    // closes it at the end of the scope.
    QDir().mkpath(QFileInfo(arq).absolutePath());
    BaseDados b;
    return b.abreArquivo(arq, true, erro);
}

bool BaseDados::abreSqlite(const QString& caminho, bool cria, QString* erro)
{
    // Reopening closes any earlier connection first, releasing its locks.
    fecha();
    if (!cria && !QFileInfo::exists(caminho)) {
        defineErro(erro, QStringLiteral("Banco de dados não encontrado: %1").arg(caminho));
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nomeConexao);
    // mode=rw: a missing database is an error, never an empty company.
    QUrl url = QUrl::fromLocalFile(QFileInfo(caminho).absoluteFilePath());
    url.setQuery(cria ? QStringLiteral("mode=rwc") : QStringLiteral("mode=rw"));
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    // A locked database makes a statement wait up to 30000 ms for the other connection before
    // failing.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=30000"));
    if (!db.open()) {
        defineErro(erro, db.lastError().text());
        // The handle is dropped before removeDatabase so no copy of the connection is still alive.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nomeConexao);
        return false;
    }
    m_tipo = TipoBase::SQLite;
    m_arquivo = QFileInfo(caminho).absoluteFilePath();
    m_pasta.clear();
    // A new session id on each open; the record locks and the lock file are tied to it.
    m_sessao = QUuid::createUuid().toString(QUuid::Id128);
    QSqlQuery q(db);
    // WAL lets readers go on during another connection's write; synchronous=FULL syncs each
    // commit. The results of these statements are not checked.
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    // The primary key (Tabela, Chave) lets at most one session hold a given record.
    q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS XevaTravas (Tabela TEXT NOT NULL, Chave TEXT NOT NULL, "
                          "Sessao TEXT NOT NULL, PRIMARY KEY (Tabela, Chave))"));
    if (!criaTravaSessao(erro)) {
        fecha();
        return false;
    }
    return true;
}

void BaseDados::fecha()
{
    if (!QSqlDatabase::contains(m_nomeConexao))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_nomeConexao, false);
        if (db.isOpen()) {
            // A pending operation or write is rolled back, never committed, on close.
            if (m_operacao || m_escritas > 0)
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            QSqlQuery q(db);
            // The session's own record locks go before the connection closes.
            q.prepare(QStringLiteral("DELETE FROM XevaTravas WHERE Sessao = ?"));
            q.addBindValue(m_sessao);
            q.exec();
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_nomeConexao);
    // The lock file is removed only once the connection is gone.
    liberaTravaSessao();
    m_operacao = false;
    m_escritas = 0;
    m_garantidas.clear();
    m_travasProprias.clear();
    m_pasta.clear();
    m_arquivo.clear();
}

bool BaseDados::aberta() const
{
    return QSqlDatabase::contains(m_nomeConexao) && QSqlDatabase::database(m_nomeConexao, false).isOpen();
}

QSqlDatabase BaseDados::conexao() const { return QSqlDatabase::database(m_nomeConexao, false); }

// Values bind positionally in list order.
bool BaseDados::executa(const QString& sql, const QVariantList& valores, QString* erro)
{
    QSqlQuery q(conexao());
    if (!q.prepare(sql)) {
        defineErro(erro, q.lastError().text());
        return false;
    }
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec()) {
        defineErro(erro, q.lastError().text());
        return false;
    }
    return true;
}

// --- session lock: held for the life of the connection; a lock whose file can be locked by
// someone else belongs to a dead session.

bool BaseDados::criaTravaSessao(QString* erro)
{
    // Lock file path: <database folder>/sessoes/<session>.lck.
    const QString dir = QFileInfo(m_arquivo).absolutePath() + QStringLiteral("/sessoes");
    QDir().mkpath(dir);
    m_arqSessao = dir + QLatin1Char('/') + m_sessao + QStringLiteral(".lck");
    m_fdSessao = ::open(QFile::encodeName(m_arqSessao).constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    // The exclusive non-blocking flock is held until liberaTravaSessao; O_CLOEXEC keeps the
    // descriptor out of child processes.
    if (m_fdSessao < 0 || ::flock(m_fdSessao, LOCK_EX | LOCK_NB) != 0) {
        defineErro(erro, QStringLiteral("Não foi possível registrar a sessão em %1").arg(dir));
        if (m_fdSessao >= 0)
            ::close(m_fdSessao);
        m_fdSessao = -1;
        return false;
    }
    return true;
}

void BaseDados::liberaTravaSessao()
{
    if (m_fdSessao >= 0) {
        ::unlink(QFile::encodeName(m_arqSessao).constData());
        ::close(m_fdSessao);
        m_fdSessao = -1;
    }
}

bool BaseDados::sessaoViva(const QString& sessao)
{
    if (sessao == m_sessao)
        return true;
    // Session ids are our own uuids; anything else is not a file name we open.
    for (QChar c : sessao)
        if (!c.isLetterOrNumber())
            return false;
    const QString arq = QFileInfo(m_arquivo).absolutePath() + QStringLiteral("/sessoes/") + sessao + QStringLiteral(".lck");
    const int fd = ::open(QFile::encodeName(arq).constData(), O_RDWR | O_CLOEXEC);
    // No lock file means no live session.
    if (fd < 0)
        return false;
    // Taking the lock proves nobody holds it, so the session is dead and its file is removed; a
    // live session's held lock makes flock fail.
    const bool livre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (livre)
        ::unlink(QFile::encodeName(arq).constData());
    ::close(fd);
    return !livre;
}

bool BaseDados::travaRegistro(const QString& tabela, const QString& chave, QString* erro)
{
    // Two attempts: the first may find a dead owner and clear its locks, and the second insert
    // then normally succeeds.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        QSqlQuery q(conexao());
        q.prepare(QStringLiteral("INSERT INTO XevaTravas (Tabela, Chave, Sessao) VALUES (?, ?, ?)"));
        q.addBindValue(tabela);
        q.addBindValue(chave);
        q.addBindValue(m_sessao);
        if (q.exec()) {
            m_travasProprias.insert(tabela + QChar(0x1e) + chave);
            return true;
        }
        // Any error other than a duplicate key is a real failure and is returned.
        if (!erroChaveDuplicada(q.lastError())) {
            defineErro(erro, q.lastError().text());
            return false;
        }
        QSqlQuery dono(conexao());
        dono.prepare(QStringLiteral("SELECT Sessao FROM XevaTravas WHERE Tabela = ? AND Chave = ?"));
        dono.addBindValue(tabela);
        dono.addBindValue(chave);
        // The owner's row vanished between the insert and this select, so the insert is tried
        // again.
        if (!dono.exec() || !dono.next())
            continue;  // released meanwhile
        const QString s = dono.value(0).toString();
        dono.finish();
        if (sessaoViva(s)) {
            defineErro(erro, QStringLiteral("Registro bloqueado por outro usuário"));
            return false;
        }
        // Every lock of the dead session is cleared, not only this record's.
        executa(QStringLiteral("DELETE FROM XevaTravas WHERE Sessao = ?"), {s});
    }
    // Both attempts lost the race to another session.
    defineErro(erro, QStringLiteral("Registro bloqueado por outro usuário"));
    return false;
}

void BaseDados::liberaRegistro(const QString& tabela, const QString& chave)
{
    if (!aberta())
        return;
    // Only this session's lock is removed; a lock held by another session stays.
    executa(QStringLiteral("DELETE FROM XevaTravas WHERE Tabela = ? AND Chave = ? AND Sessao = ?"),
            {tabela, chave, m_sessao});
    m_travasProprias.remove(tabela + QChar(0x1e) + chave);
}

void BaseDados::limpaTravasOrfas()
{
    if (!aberta())
        return;
    // Sessions are collected before anything is deleted, so the select is finished first.
    QStringList sessoes;
    {
        QSqlQuery q(conexao());
        if (q.exec(QStringLiteral("SELECT DISTINCT Sessao FROM XevaTravas")))
            while (q.next())
                sessoes << q.value(0).toString();
    }
    for (const QString& s : sessoes)
        if (!sessaoViva(s))
            executa(QStringLiteral("DELETE FROM XevaTravas WHERE Sessao = ?"), {s});
    // Lock files of sessions that died before taking any record lock.
    const QDir dir(QFileInfo(m_arquivo).absolutePath() + QStringLiteral("/sessoes"));
    // sessaoViva removes each lock file whose holder has died.
    for (const QString& f : dir.entryList({QStringLiteral("*.lck")}, QDir::Files))
        sessaoViva(QFileInfo(f).completeBaseName());
}

// --- transactions

bool BaseDados::iniciaOperacao(QString* erro)
{
    // Operations do not nest, and none starts while a write is still open.
    if (m_operacao || m_escritas > 0) {
        defineErro(erro, QStringLiteral("Já existe uma operação em andamento"));
        return false;
    }
    // BEGIN IMMEDIATE takes the write lock up front, waiting up to the busy timeout, so later
    // statements in the operation do not fail for a busy database.
    if (!executa(m_tipo == TipoBase::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"), {}, erro))
        return false;
    m_operacao = true;
    return true;
}

bool BaseDados::confirmaOperacao(QString* erro)
{
    if (!m_operacao)
        return false;
    // A failed commit is rolled back, leaving no transaction open.
    if (!executa(QStringLiteral("COMMIT"), {}, erro)) {
        desfazOperacao();
        return false;
    }
    m_operacao = false;
    return true;
}

void BaseDados::desfazOperacao()
{
    if (!m_operacao)
        return;
    executa(QStringLiteral("ROLLBACK"));
    m_operacao = false;
    // The rollback also discards any savepoints opened inside, so the write count goes back to
    // zero.
    m_escritas = 0;
}

bool BaseDados::iniciaEscrita(QString* erro)
{
    // Outside an operation the first call sends BEGIN IMMEDIATE (count 1) and the second SAVEPOINT
    // xeva_sp2 (count 2); inside an operation the first call is already SAVEPOINT xeva_sp1.
    const bool ponto = m_operacao || m_escritas > 0;
    const QString sql = ponto ? QStringLiteral("SAVEPOINT xeva_sp%1").arg(m_escritas + 1)
                              : (m_tipo == TipoBase::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    if (!executa(sql, {}, erro))
        return false;
    ++m_escritas;
    return true;
}

bool BaseDados::confirmaEscrita(QString* erro)
{
    if (m_escritas <= 0)
        return false;
    // Count 2 outside an operation releases xeva_sp2, count 1 commits; inside an operation it
    // always releases, leaving the commit to confirmaOperacao.
    const bool ponto = m_operacao || m_escritas > 1;
    const QString sql = ponto ? QStringLiteral("RELEASE SAVEPOINT xeva_sp%1").arg(m_escritas) : QStringLiteral("COMMIT");
    if (!executa(sql, {}, erro)) {
        // A failed confirm undoes the same level, so the count still matches the open savepoints.
        desfazEscrita();
        return false;
    }
    --m_escritas;
    return true;
}

void BaseDados::desfazEscrita()
{
    if (m_escritas <= 0)
        return;
    const bool ponto = m_operacao || m_escritas > 1;
    if (ponto) {
        // ROLLBACK TO keeps the savepoint on SQLite's stack; the RELEASE pops it so the numbering
        // keeps matching m_escritas.
        executa(QStringLiteral("ROLLBACK TO SAVEPOINT xeva_sp%1").arg(m_escritas));
        executa(QStringLiteral("RELEASE SAVEPOINT xeva_sp%1").arg(m_escritas));
    } else {
        executa(QStringLiteral("ROLLBACK"));
    }
    --m_escritas;
}

// --- DDL

bool BaseDados::existeTabela(const QString& nomeSql)
{
    QSqlQuery q(conexao());
    // Names are matched without regard to case.
    q.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"));
    q.addBindValue(nomeSql);
    return q.exec() && q.next();
}

QStringList BaseDados::colunas(const QString& nomeSql)
{
    QStringList r;
    QSqlQuery q(conexao());
    q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    q.addBindValue(nomeSql);
    if (q.exec())
        while (q.next())
            r << q.value(0).toString();
    return r;
}

bool BaseDados::garanteTabela(const DeclaracaoTabela& d, const QString& nomeSql, QString* erro)
{
    const QString chaveCache = nomeSql.toLower();
    // The cache lives per connection and is cleared by fecha, so a reopened connection checks its
    // tables again.
    if (m_garantidas.contains(chaveCache))
        return true;
    if (!aberta()) {
        defineErro(erro, QStringLiteral("Banco de dados fechado"));
        return false;
    }
    // Serialised: two workstations never race on the same DDL.
    if (!iniciaEscrita(erro))
        return false;
    QString e;
    bool ok = true;
    if (!existeTabela(nomeSql)) {
        QStringList defs;
        for (const Campo& c : d.campos) {
            // A keyless table drops the declared xeva_id and gets it back as an autoincrement
            // primary key.
            if (d.chave.isEmpty() && c.nome == QLatin1String("xeva_id"))
                continue;
            QString def = c.nome + QLatin1Char(' ') + tipoSqlite(c);
            // Key columns are NOT NULL; text keys also default to ''.
            if (d.chave.contains(c.nome, Qt::CaseInsensitive)) {
                def += QStringLiteral(" NOT NULL");
                if (c.tipo == TipoCampo::Texto)
                    def += QStringLiteral(" DEFAULT ''");
            }
            defs << def;
        }
        if (d.chave.isEmpty())
            defs << QStringLiteral("xeva_id INTEGER PRIMARY KEY AUTOINCREMENT");
        else
            defs << QStringLiteral("PRIMARY KEY (%1)").arg(d.chave.join(QStringLiteral(", ")));
        ok = executa(QStringLiteral("CREATE TABLE %1 (%2)").arg(nomeSql, defs.join(QStringLiteral(", "))), {}, &e);
    } else {
        // An existing table only gains the columns it lacks (compared without case); none is
        // dropped or retyped, and added columns get no NOT NULL.
        const QStringList existentes = colunas(nomeSql);
        for (const Campo& c : d.campos) {
            if (existentes.contains(c.nome, Qt::CaseInsensitive) || c.nome == QLatin1String("xeva_id"))
                continue;
            ok = executa(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(nomeSql, c.nome, tipoSqlite(c)), {}, &e);
            if (!ok)
                break;
        }
    }
    // Indices are created after either branch; IF NOT EXISTS makes repeat runs harmless.
    for (int i = 0; ok && i < d.indices.size(); ++i) {
        const Indice& ix = d.indices[i];
        ok = executa(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                         .arg(ix.unico ? QStringLiteral("UNIQUE ") : QString(), nomeIndiceSql(nomeSql, ix.nome),
                              nomeSql, ix.campos.join(QStringLiteral(", "))),
                     {}, &e);
    }
    if (!ok) {
        // Any failure undoes all of this call's DDL.
        desfazEscrita();
        defineErro(erro, e);
        return false;
    }
    if (!confirmaEscrita(erro))
        return false;
    // The table is cached only after the commit succeeded.
    m_garantidas.insert(chaveCache);
    return true;
}

// --- counters

qint64 BaseDados::proximoNumero(const QString& tabela, const QStringList& camposChave,
                                const QVariantList& valoresChave, const QString& campo, QString* erro)
{
    QStringList cond;
    for (const QString& c : camposChave)
        cond << c + QStringLiteral(" = ?");
    const QString onde = cond.isEmpty() ? QString() : QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND "));
    if (!iniciaEscrita(erro))
        return -1;
    QString e;
    // The increment runs under the write lock, and NULL counts as 0: NULL -> 1, 41 -> 42. An
    // UPDATE that matches no row still succeeds, so the select below catches that case.
    if (!executa(QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + 1%3").arg(tabela, campo, onde), valoresChave, &e)) {
        desfazEscrita();
        defineErro(erro, e);
        return -1;
    }
    QSqlQuery q(conexao());
    q.prepare(QStringLiteral("SELECT %1 FROM %2%3").arg(campo, tabela, onde));
    for (const QVariant& v : valoresChave)
        q.addBindValue(v);
    if (!q.exec() || !q.next()) {
        const QString t = q.lastError().isValid() && q.lastError().type() != QSqlError::NoError
                              ? q.lastError().text()
                              : QStringLiteral("Registro do contador não encontrado em %1").arg(tabela);
        q.finish();
        desfazEscrita();
        defineErro(erro, t);
        return -1;
    }
    // Read inside the same write, so no other connection can bump the counter between the UPDATE
    // and this read.
    const qint64 n = q.value(0).toLongLong();
    q.finish();
    // -1 signals every failure, so the callers must treat it as no number.
    if (!confirmaEscrita(erro))
        return -1;
    return n;
}

bool BaseDados::erroChaveDuplicada(const QSqlError& e)
{
    // 23505 is the SQLSTATE for a unique violation; SQLite is recognised by its message texts.
    if (e.nativeErrorCode() == QStringLiteral("23505"))
        return true;
    const QString t = e.databaseText();
    return t.contains(QStringLiteral("UNIQUE constraint failed"), Qt::CaseInsensitive)
        || t.contains(QStringLiteral("PRIMARY KEY must be unique"), Qt::CaseInsensitive)
        || t.contains(QStringLiteral("is not unique"), Qt::CaseInsensitive);
}
