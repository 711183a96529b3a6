#pragma once
// The company-creation command (xeva_empresa, built beside the test programs) run on a test's
// installation, as the administrator runs it.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct ExecucaoComando {
    int saida = -1;  // -1: it did not start or it crashed
    QString erros;   // its error output
    QString saidaPadrao;
};

// Runs the command with --instalacao `instalacao` and `opcoes`; `entrada` is its standard input
// (the two passwords, one a line).
ExecucaoComando CriaEmpresaPeloComando(const QString& instalacao, const QStringList& opcoes, const QByteArray& entrada);
