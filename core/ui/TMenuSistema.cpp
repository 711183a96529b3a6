/*
 * Builds the system chooser window: a single "Sistema" menu with three systems and Sair. Choosing
 * a system hides the chooser only when EntraSistema accepts it. Closing saves the geometry under
 * the TMenuSistema group of the menus' ini file and shows the branch window.
 */
#include "core/ui/TMenuSistema.h"

#include "core/Menus.h"
#include "core/RegistroJanelas.h"
#include "core/ui/TMenuBase.h"
#include "core/ui/TeclasJanela.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QSettings>

XEVA_REGISTRA_JANELA(TMenuSistema);

TMenuSistema::TMenuSistema(QWidget* pai)
    : QMainWindow(pai)
{
    setObjectName(QStringLiteral("TMenuSistema"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Sistema de Contas a Pagar / Receber / Fluxo de Caixa"));
    QMenu* sistema = menuBar()->addMenu(QStringLiteral("Sistema"));
    m_pagar = sistema->addAction(QStringLiteral("Contas a Pagar"));
    m_receber = sistema->addAction(QStringLiteral("Contas a Receber"));
    m_fluxo = sistema->addAction(QStringLiteral("Fluxo de Caixa"));
    m_sair = sistema->addAction(QStringLiteral("Sair"));
    // Builds one slot per system; the chooser stays visible when EntraSistema returns false.
    const auto entra = [this](SistemaEscolhido s) {
        return [this, s] {
            if (EntraSistema(s))
                hide();
        };
    };
    connect(m_pagar, &QAction::triggered, this, entra(SistemaEscolhido::ContasPagar));
    connect(m_receber, &QAction::triggered, this, entra(SistemaEscolhido::ContasReceber));
    connect(m_fluxo, &QAction::triggered, this, entra(SistemaEscolhido::FluxoCaixa));
    connect(m_sair, &QAction::triggered, this, &QWidget::close);

    // Single border: the chooser is not resized.
    setFixedSize(480, menuBar()->sizeHint().height() + 24);
    // Restores only the position that was saved, because the fixed size above still wins.
    QSettings ini(ArquivoPosicaoMenus(), QSettings::IniFormat);
    const QByteArray g = ini.value(QStringLiteral("TMenuSistema/Geometria")).toByteArray();
    if (!g.isEmpty())
        restoreGeometry(g);
}

void TMenuSistema::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Visibility of Contas a Receber is re-evaluated on every show, spontaneous ones included,
    // then mnemonics are reassigned.
    m_receber->setVisible(ContasReceberVisivel());
    PoeMnemonicos(menuBar());
}

void TMenuSistema::closeEvent(QCloseEvent* e)
{
    QSettings ini(ArquivoPosicaoMenus(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("TMenuSistema/Geometria"), saveGeometry());
    e->accept();
    // The branch window is shown after the chooser has accepted closing.
    Janelas().mostra(QStringLiteral("TMenuFilial"));
}
