/*
 * Runs the helper program as a second workstation and removes it the way a power cut would.
 * IniciaAtePausa starts it and reads its standard output through EsperaSaida until the marker
 * "pausa" appears. MataFilho first asks SessoesPgDoFilho for the server pids of the helper's
 * connections, then sends SIGKILL and polls the cluster until those pids hold neither a session
 * nor a lock. SessoesPgDoFilho matches the helper's socket inodes under /proc against the kernel's
 * TCP tables to find its local ports, then looks those ports up as client_port in
 * pg_stat_activity. The sessions must be read before the kill, because the /proc entries they come
 * from disappear once the process ends.
 */
#include "ProcessoTeste.h"

#include "ServidorPgTeste.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

QString ProgramaFilho()
{
    // /proc/self/exe resolves to the running test binary, and canonicalPath gives its directory,
    // so the helper is looked up next to it.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QStringLiteral("/xeva_teste_filho");
}

bool IniciaAtePausa(QProcess& filho, const QStringList& args, std::string* relato)
{
    filho.start(ProgramaFilho(), args);
    if (!filho.waitForStarted())
        return false;
    // EsperaSaida also returns when the helper ends or 30 s pass, so the marker check is what
    // tells a real pause from those two cases.
    if (EsperaSaida(filho, "pausa").contains("pausa"))
        return true;
    if (relato)
        *relato = filho.readAllStandardError().toStdString();
    return false;
}

QByteArray EsperaSaida(QProcess& filho, const char* marca, int ms)
{
    QByteArray saida;
    QElapsedTimer relogio;
    relogio.start();
    // Each waitForReadyRead waits at most 100 ms, so the marker, the time limit and the process
    // state are checked again at least that often.
    while (!saida.contains(marca) && relogio.elapsed() < ms && filho.state() == QProcess::Running) {
        filho.waitForReadyRead(100);
        saida += filho.readAllStandardOutput();
    }
    // A last read picks up output that arrived after the final poll, such as lines written just
    // before the process ended.
    return saida + filho.readAllStandardOutput();
}

namespace {
// The local ports of the process's TCP connections to `portaServidor`: its socket descriptors
// matched with the kernel's table of connections.
QList<int> portasDoProcesso(qint64 pid, int portaServidor)
{
    const QString proc = QStringLiteral("/proc/%1").arg(pid);
    QSet<QByteArray> inodes;
    for (const QString& fd : QDir(proc + QStringLiteral("/fd")).entryList(QDir::System | QDir::NoDotAndDotDot)) {
        char alvo[64];
        // readlink does not add a terminating NUL, so the returned length builds the array, and a
        // failure (-1) gives an empty one. A socket link reads "socket:[inode]"; mid(8) drops the
        // prefix and chopped(1) the closing bracket, leaving the digits the tables use.
        const ssize_t n = ::readlink(QFile::encodeName(proc + QStringLiteral("/fd/") + fd).constData(), alvo, sizeof alvo);
        const QByteArray a(alvo, n > 0 ? int(n) : 0);
        if (a.startsWith("socket:["))
            inodes.insert(a.mid(8).chopped(1));
    }
    QList<int> portas;
    // Both tables are read because the connection may be IPv4 or IPv6. They list every socket of
    // the network namespace, and the inode filter keeps only this process's sockets.
    for (const char* tabela : {"/net/tcp", "/net/tcp6"}) {
        QFile f(proc + QLatin1String(tabela));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        f.readLine();  // the heading
        // "sl local_address rem_address st ... inode ...", addresses as HEX:PORT
        while (!f.atEnd()) {
            // simplified collapses runs of blanks so that split yields columns: 1 is the local
            // address, 2 the remote one, 9 the inode.
            const QList<QByteArray> c = f.readLine().simplified().split(' ');
            if (c.size() < 10 || !inodes.contains(c[9]))
                continue;
            // Ports are hexadecimal after the last colon; for example "0100007F:1539" gives 0x1539
            // = 5433.
            if (c[2].mid(c[2].lastIndexOf(':') + 1).toInt(nullptr, 16) == portaServidor)
                portas << c[1].mid(c[1].lastIndexOf(':') + 1).toInt(nullptr, 16);
        }
    }
    return portas;
}

// Builds a PostgreSQL array literal such as "{40312,40314}" for the int[] casts; an empty list
// gives "{}".
QString listaSql(const QList<int>& numeros)
{
    QStringList t;
    for (int n : numeros)
        t << QString::number(n);
    return QLatin1Char('{') + t.join(QLatin1Char(',')) + QLatin1Char('}');
}
}  // namespace

QList<int> SessoesPgDoFilho(const QProcess& filho)
{
    const QHash<QString, QString> pg = ParametrosPgTeste();
    // Without the variable (the SQLite runs) or with a helper that is not running, there are no
    // sessions to find.
    if (pg.isEmpty() || filho.state() != QProcess::Running)
        return {};
    const QList<int> portas = portasDoProcesso(filho.processId(), pg.value(QStringLiteral("port")).toInt());
    if (portas.isEmpty())
        return {};
    ConexaoPgTeste servidor;
    QSqlQuery q(servidor.db());
    // client_port is the client side's port of each session, which is the helper's local port
    // found above.
    q.prepare(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE client_port = ANY(CAST(? AS int[]))"));
    q.addBindValue(listaSql(portas));
    QList<int> pids;
    // A connection or query failure gives the same empty list as having no sessions.
    if (servidor.aberta() && q.exec())
        while (q.next())
            pids << q.value(0).toInt();
    return pids;
}

void MataFilho(QProcess& filho)
{
    // Its server sessions outlive it until the server next reads their sockets, and hold its
    // locks and its open transaction till then: the test goes on once they are gone.
    const QList<int> sessoes = SessoesPgDoFilho(filho);
    ::kill(filho.processId(), SIGKILL);
    // Waits, with QProcess's default 30 s limit, until the killed child is seen to have finished.
    filho.waitForFinished();
    // With no known sessions there is nothing to wait for on the server.
    if (sessoes.isEmpty())
        return;
    ConexaoPgTeste servidor;
    QSqlQuery q(servidor.db());
    // The sum is zero only when none of the listed pids has a session or an entry in pg_locks. For
    // example, 1 session and 3 locks give 4, so polling goes on.
    q.prepare(QStringLiteral("SELECT (SELECT count(*) FROM pg_stat_activity WHERE pid = ANY(CAST(? AS int[]))) "
                             "+ (SELECT count(*) FROM pg_locks WHERE pid = ANY(CAST(? AS int[])))"));
    // The same list is bound once for each placeholder.
    q.addBindValue(listaSql(sessoes));
    q.addBindValue(listaSql(sessoes));
    QDeadlineTimer prazo(30000);
    for (;;) {
        // If the server cannot be queried, the test is failed and the wait stops rather than
        // spinning until the deadline.
        if (!q.exec() || !q.next()) {
            ADD_FAILURE() << "servidor PostgreSQL de teste inacessível: " << q.lastError().text().toStdString();
            return;
        }
        if (q.value(0).toInt() == 0)
            return;
        if (prazo.hasExpired()) {
            ADD_FAILURE() << "as sessões do servidor da estação morta não acabaram em 30 s";
            return;
        }
        QThread::msleep(5);
    }
}
