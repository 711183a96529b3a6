#include "AplicacaoTeste.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <cerrno>

void GaranteAplicacao()
{
    if (QCoreApplication::instance())
        return;
    // Named after the test program, as its own main would be.
    static int argc = 1;
    static char* argv[] = {program_invocation_short_name, nullptr};
    new QApplication(argc, argv);
}

QString PastaCaptura()
{
    const QString dir = qEnvironmentVariable("XEVA_CAPTURA");
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return {};
    return dir;
}

void GuardaCaptura(QWidget* janela, const QString& nome)
{
    const QString dir = PastaCaptura();
    if (!dir.isEmpty() && janela)
        janela->grab().save(dir + QLatin1Char('/') + nome + QStringLiteral(".png"));
}
