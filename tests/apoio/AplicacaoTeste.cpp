#include "AplicacaoTeste.h"

#include <QApplication>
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
