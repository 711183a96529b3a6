#include "DemoTeste.h"

#include <QCoreApplication>
#include <QProcess>

bool CriaInstalacaoDemo(const QString& dir, QString* erro)
{
    QProcess demo;
    demo.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../demo/xeva_demo"), {dir});
    const bool ok = demo.waitForFinished(-1) && demo.exitStatus() == QProcess::NormalExit && demo.exitCode() == 0;
    if (!ok && erro)
        *erro = QString::fromLocal8Bit(demo.readAllStandardError()) + demo.errorString();
    return ok;
}
