// The program body: our own options, one instance per desktop session, the start-up windows
// and the message loop.

#include "core/DadosSessao.h"
#include "core/Instalacao.h"
#include "core/Regional.h"
#include "core/RegistroJanelas.h"
#include "core/TDMFilial.h"
#include "core/TDMMovPed.h"
#include "core/ui/AvisoEsperaQt.h"
#include "core/ui/DialogosQt.h"
#include "core/ui/InstanciaUnica.h"
#include "core/ui/TeclasJanela.h"
#include "core/ui/InteracaoQt.h"
#include "core/ui/TFormSenha.h"
#include "core/ui/TelaImpressaoQt.h"
#include "core/ui/TfoMenuEmpresa.h"
#include "registries/TDMClifor.h"
#include "registries/ui/TfoConsultaCnpj.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStyleFactory>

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
    QApplication::setApplicationName(QStringLiteral("XEVA"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Dialogs may close while the company window is still hidden: only its closing ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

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

    AjustaConfiguracaoRegional();
    InstalaTraducoesQt();
    InstalaColunasDialogoArquivo();
    InstalaTeclasJanelas();
    InstalaAvisoEspera();
    const QString ajustes = DadosSessao::atual().carregaConfiguracao(Instalacao::arquivoConfiguracao());
    if (!ajustes.isEmpty())
        interacao.erro(ajustes);

    // The print-mode and copies dialogs live for the whole run.
    InstalaTelaImpressao();

    // The start-up objects, in this order; none opens a table when created.
    TfoMenuEmpresa foMenuEmpresa(argumentos);
    DMFilial = new TDMFilial();
    DMClifor = new TDMClifor();
    DMMovPed = new TDMMovPed();
    // The access-code prompt, reused by every PedeSenhaAcesso.
    InstalaJanelaSenha();
    // The plain screen window, created hidden.
    RegistroJanelas::programa().obtem(QStringLiteral("TfoConsulta"));
    // The factoring titles' report form.
    RegistroJanelas::programa().obtem(QStringLiteral("TFoQRTitulosDeAditivos"));
    // The company password dialog, created hidden and never shown.
    RegistroJanelas::programa().obtem(QStringLiteral("TfoSenhaEmpresa"));
    QObject::connect(&instancia, &InstanciaUnica::ativacaoPedida, &foMenuEmpresa, &TfoMenuEmpresa::traz);
    foMenuEmpresa.inicia();

    const int r = app.exec();
    delete DMMovPed;
    delete DMClifor;
    delete DMFilial;  // closes the branch tables and the company list
    Interacao::define(nullptr);
    return r;
}
