#include "ProcessoTeste.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <csignal>

QString ProgramaFilho()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QStringLiteral("/xeva_teste_filho");
}

bool IniciaAtePausa(QProcess& filho, const QStringList& args, std::string* relato)
{
    filho.start(ProgramaFilho(), args);
    if (!filho.waitForStarted())
        return false;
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
    while (!saida.contains(marca) && relogio.elapsed() < ms && filho.state() == QProcess::Running) {
        filho.waitForReadyRead(100);
        saida += filho.readAllStandardOutput();
    }
    return saida + filho.readAllStandardOutput();
}

void MataFilho(QProcess& filho)
{
    ::kill(filho.processId(), SIGKILL);
    filho.waitForFinished();
}
