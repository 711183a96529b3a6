// The program body: our own options, one instance per desktop session, the start-up windows
// and the message loop.

#include "app/Partida.h"
#include "core/Instalacao.h"
#include "core/ui/InstanciaUnica.h"
#include "core/ui/InteracaoQt.h"
#include "registries/ui/TfoConsultaCnpj.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// Removes our own options (--instalacao DIR, --instalacao=DIR) so that the launcher's
// positions ("Os_Exec" first ...) count as the launcher meant them.
QStringList retiraOpcoes(const QStringList& args, QString* instalacao, QString* erro)
{
    QStringList resto;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (i > 0 && a == QStringLiteral("--instalacao")) {
            if (i + 1 >= args.size()) {
                *erro = QStringLiteral("Opção --instalacao sem a pasta da instalação.");
                return {};
            }
            *instalacao = args.at(++i);
        } else if (i > 0 && a.startsWith(QStringLiteral("--instalacao="))) {
            *instalacao = a.mid(int(qstrlen("--instalacao=")));
        } else {
            resto << a;
        }
    }
    return resto;
}
}  // namespace

int main(int argc, char** argv)
{
    // Before any Qt object: the CNPJ lookup's browser engine reads its settings once.
    PreparaNavegador();
    QApplication app(argc, argv);
    PreparaAplicacao();

    InteracaoQt interacao;
    Interacao::define(&interacao);

    QString instalacao;
    QString erro;
    const QStringList argumentos = retiraOpcoes(QCoreApplication::arguments(), &instalacao, &erro);
    if (!erro.isEmpty()) {
        interacao.erro(erro);
        return 2;
    }
    if (!instalacao.isEmpty())
        Instalacao::defineDiretorio(instalacao);
    if (Instalacao::diretorio().isEmpty() || !QFileInfo(Instalacao::diretorio()).isDir()) {
        interacao.erro(Instalacao::diretorio().isEmpty()
                           ? QStringLiteral("Informe a pasta da instalação: --instalacao PASTA "
                                            "ou a variável XEVA_INSTALACAO.")
                           : QStringLiteral("Pasta da instalação não encontrada: %1")
                                 .arg(QDir::toNativeSeparators(Instalacao::diretorio())));
        return 2;
    }

    // A second start raises the first window and ends.
    InstanciaUnica instancia;
    if (!instancia.primeira())
        return 0;

    int r;
    {
        Partida partida(argumentos, instancia);
        r = app.exec();
    }
    Interacao::define(nullptr);
    return r;
}
