#include "ProcessoTeste.h"

#include <QElapsedTimer>

#include <csignal>

bool IniciaAtePausa(QProcess& filho, const QStringList& args, std::string* relato)
{
    filho.start(QStringLiteral(XEVA_TESTE_FILHO), args);
    if (!filho.waitForStarted())
        return false;
    QByteArray saida;
    QElapsedTimer relogio;
    relogio.start();
    while (!saida.contains("pausa") && relogio.elapsed() < 30000 && filho.state() == QProcess::Running) {
        filho.waitForReadyRead(100);
        saida += filho.readAllStandardOutput();
    }
    if (saida.contains("pausa"))
        return true;
    if (relato)
        *relato = filho.readAllStandardError().toStdString();
    return false;
}

void MataFilho(QProcess& filho)
{
    ::kill(filho.processId(), SIGKILL);
    filho.waitForFinished();
}
