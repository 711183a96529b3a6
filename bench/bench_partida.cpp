// Start-up and demo benchmark. The demo installation is built by xeva_demo (its time, CPU and
// page faults, and the Argon2id hashes it stored), against the floor of its distinct passwords
// hashed once each in this process. The program's start-up runs the program's own start-up
// objects (app/Partida) in a child process on that installation, up to the company list's 2 s
// timer, against a floor program that links Qt alone and makes a window of the same kind; each
// is repeated and the minimums printed, with the phases, page faults and libraries loaded.
//
//   bench_partida [repetitions [INSTALLATION]]   (with an installation: the start-up alone, on it)

#include "app/Partida.h"
#include "core/BaseDados.h"
#include "core/Instalacao.h"
#include "core/Senhas.h"
#include "core/ui/InstanciaUnica.h"
#include "core/ui/InteracaoQt.h"

#include "MedidaPartida.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// The child: the program's start-up on the installation, then one line of figures.
int filho(int argc, char** argv)
{
    const double tMain = agora();
    const long fMain = faltas();
    const int libsMain = bibliotecas();
    QApplication app(argc, argv);
    PreparaAplicacao();
    InteracaoQt interacao;
    Interacao::define(&interacao);
    Instalacao::defineDiretorio(QString::fromLocal8Bit(argv[2]));
    QTemporaryDir trava;
    InstanciaUnica instancia(trava.path(), QStringLiteral("bench"));
    if (!instancia.primeira())
        return 1;
    const double tApp = agora();
    {
        Partida partida({QStringLiteral("xeva")}, instancia);
        const double tPronta = agora();
        std::printf("%.6f %.6f %.6f %ld %ld %d %d\n", tMain, tApp, tPronta, fMain, faltas(), libsMain, bibliotecas());
        std::fflush(stdout);
        // Ends as the program does, through the loop (the print dialogs go at aboutToQuit).
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
        app.exec();
    }
    Interacao::define(nullptr);
    return 0;
}

struct Partida_ {
    double main = 1e9, app = 1e9, pronta = 1e9;  // seconds since the start, each a minimum
    long faltasMain = 0, faltas = 0;
    int libsMain = 0, libs = 0;
};

bool mede(const QString& programa, const QStringList& args, Partida_& m)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double t0 = agora();
    p.start(programa, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s falhou\n", qPrintable(programa));
        return false;
    }
    const QStringList v = QString::fromLatin1(p.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
    if (v.size() != 7)
        return false;
    m.main = std::min(m.main, v[0].toDouble() - t0);
    m.app = std::min(m.app, v[1].toDouble() - t0);
    m.pronta = std::min(m.pronta, v[2].toDouble() - t0);
    m.faltasMain = v[3].toLong();
    m.faltas = v[4].toLong();
    m.libsMain = v[5].toInt();
    m.libs = v[6].toInt();
    return true;
}

// Every stored Argon2id hash of the installation's databases and xeva.ini, all and distinct.
QPair<int, int> hashesGuardados(const QString& pasta)
{
    QStringList todos;
    QDirIterator it(pasta, {QStringLiteral("dados.db")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        BaseDados b;
        if (!b.abreArquivo(it.next()))
            continue;
        QSqlQuery tabelas(b.conexao());
        tabelas.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        while (tabelas.next()) {
            QSqlQuery q(b.conexao());
            q.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(tabelas.value(0).toString()));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    if (SenhaEhHash(q.value(i).toString()))
                        todos << q.value(i).toString();
        }
    }
    QFile ini(pasta + QStringLiteral("/xeva.ini"));
    if (ini.open(QIODevice::ReadOnly))
        for (const QByteArray& linha : ini.readAll().split('\n'))
            if (linha.contains("$argon2id$"))
                todos << QString::fromLatin1(linha);
    return {int(todos.size()), int(QSet<QString>(todos.begin(), todos.end()).size())};
}

double cpuFilhos(long* faltasFilhos)
{
    rusage r;
    getrusage(RUSAGE_CHILDREN, &r);
    *faltasFilhos = r.ru_minflt + r.ru_majflt;
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

bool criaDemo(const QString& dirBin, const QString& pasta)
{
    long fAntes = 0, fDepois = 0;
    const double cpuAntes = cpuFilhos(&fAntes);
    QElapsedTimer t;
    t.start();
    QProcess demo;
    demo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    demo.start(dirBin + QStringLiteral("/../demo/xeva_demo"), {pasta});
    if (!demo.waitForFinished(-1) || demo.exitCode() != 0) {
        std::fprintf(stderr, "xeva_demo falhou\n");
        return false;
    }
    const double tDemo = t.nsecsElapsed() / 1e9;
    const double cpuDemo = cpuFilhos(&fDepois) - cpuAntes;
    const auto [guardados, distintos] = hashesGuardados(pasta);
    // The floor: one hash per distinct password, the least the demo can do.
    double umHash = 1e9;
    for (int i = 0; i < 3; ++i) {
        t.restart();
        HashSenha(QStringLiteral("piso%1").arg(i));
        umHash = std::min(umHash, t.nsecsElapsed() / 1e9);
    }
    const double pisoDemo = umHash * distintos;
    std::printf("Demonstração (xeva_demo)\n");
    std::printf("  rotina: %8.2f s (CPU %.2f s, %ld faltas de página)\n", tDemo, cpuDemo, fDepois - fAntes);
    std::printf("  hashes Argon2id guardados: %d, distintos (feitos): %d; um hash: %.3f s\n", guardados, distintos, umHash);
    std::printf("  piso, um hash por senha distinta: %8.2f s\n", pisoDemo);
    std::printf("  razão: %.2f (o resto é a gravação das bases)\n", tDemo / pisoDemo);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--filho") == 0)
        return filho(argc, argv);
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const QString dirBin = QCoreApplication::applicationDirPath();
    qputenv("QT_QPA_PLATFORM", "offscreen");

    // The demo.
    QTemporaryDir tmp;
    const QString pasta = argc > 2 ? QString::fromLocal8Bit(argv[2]) : tmp.filePath(QStringLiteral("demo"));
    if (argc <= 2 && !criaDemo(dirBin, pasta))
        return 1;

    // The start-up, alternating with its floor.
    Partida_ prog, piso;
    for (int i = 0; i < n; ++i)
        if (!mede(dirBin + QStringLiteral("/bench_partida"), {QStringLiteral("--filho"), pasta}, prog)
            || !mede(dirBin + QStringLiteral("/piso_partida"), {}, piso))
            return 1;
    std::printf("Partida até o timer de 2 s da lista de empresas (mínimos de %d)\n", n);
    std::printf("  programa: %6.1f ms = carga e registros %6.1f + QApplication %6.1f + objetos da partida %6.1f\n",
                prog.pronta * 1e3, prog.main * 1e3, (prog.app - prog.main) * 1e3, (prog.pronta - prog.app) * 1e3);
    std::printf("            bibliotecas carregadas %d (%d depois), faltas de página %ld na carga, %ld até pronta\n",
                prog.libsMain, prog.libs, prog.faltasMain, prog.faltas);
    std::printf("  piso, só Qt e uma janela: %6.1f ms = carga %6.1f + QApplication %6.1f + janela %6.1f\n", piso.pronta * 1e3,
                piso.main * 1e3, (piso.app - piso.main) * 1e3, (piso.pronta - piso.app) * 1e3);
    std::printf("            bibliotecas carregadas %d (%d depois), faltas de página %ld na carga, %ld até pronta\n",
                piso.libsMain, piso.libs, piso.faltasMain, piso.faltas);
    std::printf("  razão: %.2f\n", prog.pronta / piso.pronta);
    return 0;
}
