#include "app/Partida.h"

#include "core/DadosSessao.h"
#include "core/Instalacao.h"
#include "core/Interacao.h"
#include "core/Regional.h"
#include "core/RegistroJanelas.h"
#include "core/TDMFilial.h"
#include "core/TDMMovPed.h"
#include "core/ui/AvisoEsperaQt.h"
#include "core/ui/DialogosQt.h"
#include "core/ui/InstanciaUnica.h"
#include "core/ui/TFormSenha.h"
#include "core/ui/TeclasJanela.h"
#include "core/ui/TelaImpressaoQt.h"
#include "core/ui/TfoMenuEmpresa.h"
#include "registries/TDMClifor.h"

#include <QApplication>
#include <QStyleFactory>

void PreparaAplicacao()
{
    QApplication::setApplicationName(QStringLiteral("XEVA"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Dialogs may close while the company window is still hidden: only its closing ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
}

Partida::Partida(const QStringList& argumentos, InstanciaUnica& instancia)
{
    AjustaConfiguracaoRegional();
    InstalaTraducoesQt();
    InstalaColunasDialogoArquivo();
    InstalaTeclasJanelas();
    InstalaAvisoEspera();
    const QString ajustes = DadosSessao::atual().carregaConfiguracao(Instalacao::arquivoConfiguracao());
    if (!ajustes.isEmpty())
        Dialogo().erro(ajustes);

    // The print-mode and copies dialogs live for the whole run, from the first print.
    InstalaTelaImpressao();

    m_menuEmpresa = std::make_unique<TfoMenuEmpresa>(argumentos);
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
    QObject::connect(&instancia, &InstanciaUnica::ativacaoPedida, m_menuEmpresa.get(), &TfoMenuEmpresa::traz);
    m_menuEmpresa->inicia();
}

Partida::~Partida()
{
    delete DMMovPed;
    delete DMClifor;
    delete DMFilial;  // closes the branch tables and the company list
    DMMovPed = nullptr;
    DMClifor = nullptr;
    DMFilial = nullptr;
}
