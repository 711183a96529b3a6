// One instance per desktop session: a second start raises the first and ends; a lock or a
// socket left by a killed instance never blocks the next start.

#include "AplicacaoTeste.h"
#include "core/ui/InstanciaUnica.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {
// This test program doubles as the "first instance": started with XEVA_TESTE_INSTANCIA set
// to a folder, it tries to take the instance: as the first it prints "primeira" and then
// "ativada" for every request to come forward, until it is killed; otherwise "segunda".
struct InstanciaFilho {
    InstanciaFilho()
    {
        const QByteArray pasta = qgetenv("XEVA_TESTE_INSTANCIA");
        if (pasta.isEmpty())
            return;
        int argc = 1;
        char nome[] = "instancia_filho";
        char* argv[] = {nome, nullptr};
        QCoreApplication app(argc, argv);
        InstanciaUnica inst(QString::fromLocal8Bit(pasta), QStringLiteral("teste"));
        const bool primeira = inst.primeira();
        std::printf(primeira ? "primeira\n" : "segunda\n");
        std::fflush(stdout);
        if (!primeira)
            std::_Exit(0);
        QObject::connect(&inst, &InstanciaUnica::ativacaoPedida, [] {
            std::printf("ativada\n");
            std::fflush(stdout);
        });
        app.exec();
        std::_Exit(0);
    }
} g_filho;

QString esteExecutavel()
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

// Starts the first instance as another process and waits for it to hold the instance.
bool iniciaPrimeira(QProcess& p, const QString& pasta)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XEVA_TESTE_INSTANCIA"), pasta);
    p.setProcessEnvironment(env);
    p.start(esteExecutavel(), {QStringLiteral("--gtest_filter=-*")});
    if (!p.waitForStarted(5000))
        return false;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000) {
        if (p.canReadLine())
            return p.readLine().trimmed() == "primeira";
        p.waitForReadyRead(200);
    }
    return false;
}

bool esperaLinha(QProcess& p, const QByteArray& linha, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        while (p.canReadLine())
            if (p.readLine().trimmed() == linha)
                return true;
        p.waitForReadyRead(100);
    }
    return false;
}
}  // namespace

TEST(InstanciaUnica, SegundaPedeParaTrazerAPrimeiraETermina)
{
    GaranteAplicacao();
    QTemporaryDir pasta;
    QProcess primeira;
    ASSERT_TRUE(iniciaPrimeira(primeira, pasta.path()));

    InstanciaUnica segunda(pasta.path(), QStringLiteral("teste"));
    EXPECT_FALSE(segunda.primeira());
    EXPECT_TRUE(esperaLinha(primeira, "ativada"));

    // Another desktop session of the same user is not affected.
    InstanciaUnica outra(pasta.path(), QStringLiteral("outra-sessao"));
    EXPECT_TRUE(outra.primeira());

    primeira.kill();
    primeira.waitForFinished();
}

TEST(InstanciaUnica, RestosDeUmaInstanciaMortaNaoImpedemONovoInicio)
{
    GaranteAplicacao();
    QTemporaryDir pasta;
    QProcess primeira;
    ASSERT_TRUE(iniciaPrimeira(primeira, pasta.path()));
    ::kill(pid_t(primeira.processId()), SIGKILL);
    primeira.waitForFinished();

    InstanciaUnica nova(pasta.path(), QStringLiteral("teste"));
    ASSERT_TRUE(QFile::exists(nova.arquivoTrava()));     // left behind by the killed one
    ASSERT_TRUE(QFile::exists(nova.nomeServidor()));
    EXPECT_TRUE(nova.primeira());

    // And the new one answers the next start.
    QProcess terceira;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XEVA_TESTE_INSTANCIA"), pasta.path());
    terceira.setProcessEnvironment(env);
    bool ativada = false;
    QObject::connect(&nova, &InstanciaUnica::ativacaoPedida, [&] { ativada = true; });
    terceira.start(esteExecutavel(), {QStringLiteral("--gtest_filter=-*")});
    ASSERT_TRUE(terceira.waitForStarted(5000));
    QElapsedTimer t;
    t.start();
    while (!ativada && t.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    EXPECT_TRUE(ativada);
    // It may have ended while the events above ran.
    ASSERT_TRUE(terceira.state() == QProcess::NotRunning || terceira.waitForFinished(10000));
    EXPECT_EQ(terceira.readAllStandardOutput().trimmed(), QByteArray("segunda"));
    // Started from a terminal, the one that ends says why there.
    EXPECT_TRUE(QString::fromUtf8(terceira.readAllStandardError())
                    .split(QLatin1Char('\n'))
                    .contains(QStringLiteral("O XEVA já está aberto nesta sessão; a janela dele foi trazida para a frente.")));
}

TEST(InstanciaUnica, NomeSeguePastaDeExecucaoEDisplay)
{
    const QByteArray antigo = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir pasta;
    qputenv("XDG_RUNTIME_DIR", pasta.path().toLocal8Bit());
    InstanciaUnica a({}, QStringLiteral(":1"));
    InstanciaUnica b({}, QStringLiteral(":2"));
    EXPECT_TRUE(a.nomeServidor().startsWith(pasta.path() + QLatin1Char('/')));
    EXPECT_NE(a.nomeServidor(), b.nomeServidor());
    EXPECT_NE(a.arquivoTrava(), b.arquivoTrava());
    if (antigo.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", antigo);
}
