#include "ComandoEmpresa.h"

#include <QCoreApplication>
#include <QProcess>

ExecucaoComando CriaEmpresaPeloComando(const QString& instalacao, const QStringList& opcoes, const QByteArray& entrada)
{
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../xeva_empresa"),
            QStringList{QStringLiteral("--instalacao"), instalacao} + opcoes);
    ExecucaoComando r;
    if (!p.waitForStarted()) {
        r.erros = p.errorString();
        return r;
    }
    p.write(entrada);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    r.saida = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.erros = QString::fromUtf8(p.readAllStandardError());
    r.saidaPadrao = QString::fromUtf8(p.readAllStandardOutput());
    return r;
}
