/*
 * Shows windows in the mode the registry asks for, fitting them onto their screen, and builds
 * every menu strip from its EstadoMenu item list. The constructor nests one QMenu per caption path
 * and adds one action per item. Each action's text, visibility and enabled state is refreshed on a
 * program-issued show and each time a top menu opens. Timers start on show and stop on close. The
 * geometry is restored from, and saved to, the ini file of ArquivoPosicaoMenus. Closing shows the
 * window named in voltaPara.
 */
#include "core/ui/TMenuBase.h"

#include "core/Instalacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/Controles.h"
#include "core/ui/TeclasJanela.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTimer>

namespace {
// The program's registry shows windows through the window layer.
const bool g_exibidor = [] {
    // Runs during static initialization of this file, so the registry already has ExibeJanela as
    // its exibidor before any window is shown.
    RegistroJanelas::programa().defineExibidor(&ExibeJanela);
    return true;
}();

// Centres the client size (not the frame) on the free area of the window's screen, or of the
// primary screen; with no screen at all it does nothing.
void centra(QWidget* w)
{
    if (QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        w->move(r.center() - QPoint(w->width() / 2, w->height() / 2));
    }
}

// The window manager's frame is known only once a window is on screen, and offscreen it is
// thinner than any desktop's: a title bar and a border are kept free either way.
QMargins molduraDe(const QWidget* w)
{
    // Before a window is shown, frame and geometry coincide, so the floors give margins of (4, 32,
    // 4, 4).
    const QRect f = w->frameGeometry(), g = w->geometry();
    return {std::max(g.left() - f.left(), 4), std::max(g.top() - f.top(), 32), std::max(f.right() - g.right(), 4),
            std::max(f.bottom() - g.bottom(), 4)};
}

// The window whole inside its screen's free area (the desktop's panels left out), its caption
// whole in the title bar: too big, it shrinks to the area; too narrow for its caption, it widens;
// past an edge, it moves in. One never placed that the window system would not centre (Qt
// centres only what takes less than 8/9 of the area) is centred here. A move places the frame's
// corner, so the frame is what is placed.
void cabeNaTela(QWidget* w)
{
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    const QMargins m = molduraDe(w);
    // Only a window not yet shown and never resized by code gets its natural size here; an
    // explicit size is kept.
    if (!w->isVisible() && !w->testAttribute(Qt::WA_Resized))
        w->adjustSize();  // what showing it would do
    QSize t = w->size();
    t.setWidth(std::max(t.width(), LarguraLegenda(w->windowTitle())));
    // The minimum size wins over the area. With a 1920x1040 area and margins (4, 32, 4, 4), the
    // client is capped at 1912x1004.
    t = t.boundedTo(area.marginsRemoved(m).size()).expandedTo(w->minimumSize());
    if (t != w->size())
        w->resize(t);
    const bool posto = w->testAttribute(Qt::WA_Moved) || w->isVisible();
    // Example: a 1800-wide area takes windows under 1600 wide, so 1500*9 = 13500 < 14400 returns
    // here and the window system centres it.
    if (!posto && t.width() * 9 < area.width() * 8 && t.height() * 9 < area.height() * 8)
        return;
    // pos() is the frame's corner, so the rectangle being placed is the client size grown by the
    // frame margins.
    QRect f(w->pos(), t.grownBy(m));
    if (!posto)
        f.moveCenter(area.center());
    // The std::max keeps clamp's upper bound at or above its lower one, so a frame wider than the
    // area is pinned to the left edge.
    f.moveLeft(std::clamp(f.left(), area.left(), std::max(area.left(), area.right() + 1 - f.width())));
    f.moveTop(std::clamp(f.top(), area.top(), std::max(area.top(), area.bottom() + 1 - f.height())));
    if (f.topLeft() != w->pos())
        w->move(f.topLeft());
}
}  // namespace

void ExibeJanela(QObject* janela, Exibicao modo)
{
    auto* w = qobject_cast<QWidget*>(janela);
    if (!w)
        return;
    // A strip is never fitted; it is always put at (0, 0) at 800x55.
    if (modo != Exibicao::Faixa)
        cabeNaTela(w);
    switch (modo) {
    case Exibicao::Modal:
        if (auto* d = qobject_cast<QDialog*>(w)) {
            // exec blocks until the dialog closes and returns before raise/activate, which would
            // act on a window already gone.
            d->exec();
            return;
        }
        // A plain widget becomes application-modal, but show returns at once without waiting.
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        break;
    case Exibicao::Faixa:
        w->move(0, 0);
        w->resize(800, 55);
        w->show();
        break;
    case Exibicao::Centrada:
        w->show();
        // Centred after show, so the size it has once shown is used.
        centra(w);
        break;
    case Exibicao::SemBloquear:
        if (w->isMinimized())
            w->showNormal();
        w->show();
        break;
    }
    w->raise();
    w->activateWindow();
}

QString ArquivoPosicaoMenus()
{
    // The folder is created on every call; mkpath succeeds when it already exists.
    const QString pasta = Instalacao::diretorio() + QStringLiteral("/ini");
    QDir().mkpath(pasta);
    return pasta + QStringLiteral("/FoMenuFatura.ini");
}

TMenuBase::TMenuBase(const QString& classe, QWidget* pai)
    : QMainWindow(pai), m_estado(classe)
{
    // The object name is also the settings group closeEvent writes the geometry under.
    setObjectName(classe);
    // Closing destroys the strip, so each showing needs a new instance.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_estado.definicao().legendaInicial);
    constroi();
    resize(800, 55);

    const DefinicaoMenu& d = m_estado.definicao();
    m_timer1 = new QTimer(this);
    // A zero or negative interval in the definition falls back to 20000 ms here and to 1000 ms for
    // the level timer.
    m_timer1->setInterval(d.intervaloLembrete > 0 ? d.intervaloLembrete : 20000);
    connect(m_timer1, &QTimer::timeout, this, &TMenuBase::Timer1Timer);
    m_timer2 = new QTimer(this);
    m_timer2->setInterval(d.intervaloNivel > 0 ? d.intervaloNivel : 1000);
    connect(m_timer2, &QTimer::timeout, this, &TMenuBase::Timer2Timer);
    // The inert timer exists only for a positive interval; showEvent and closeEvent test it for
    // null.
    if (d.intervaloInerte > 0) {
        m_timerInerte = new QTimer(this);
        m_timerInerte->setInterval(d.intervaloInerte);
    }
    if (d.guardaPosicao) {
        QSettings ini(ArquivoPosicaoMenus(), QSettings::IniFormat);
        const QByteArray g = ini.value(classe + QStringLiteral("/Geometria")).toByteArray();
        // A missing or empty stored value leaves the size from resize(800, 55).
        if (!g.isEmpty())
            restoreGeometry(g);
    }
}

TMenuBase::~TMenuBase() = default;

// Every path element except the last is a submenu, cached under the elements joined by " > ".
// Items sharing a prefix therefore share menus: {"Movimentos", "Baixa Manual"} creates or reuses
// "Movimentos" and adds "Baixa Manual" to it.
void TMenuBase::constroi()
{
    QMenuBar* barra = menuBar();
    const QList<ItemMenu>& itens = m_estado.itens();
    for (int i = 0; i < itens.size(); ++i) {
        const ItemMenu& item = itens.at(i);
        QWidget* dono = barra;
        QMenu* pai = nullptr;
        QStringList caminho;
        for (int k = 0; k + 1 < item.caminho.size(); ++k) {
            caminho << item.caminho.at(k);
            const QString chave = caminho.join(QStringLiteral(" > "));
            QMenu* m = m_menus.value(chave);
            if (!m) {
                m = pai ? pai->addMenu(item.caminho.at(k)) : barra->addMenu(item.caminho.at(k));
                m_menus.insert(chave, m);
                if (!pai) {
                    const QString topo = item.caminho.at(k);
                    // Only top menus get this hook; opening one lets the state react and then
                    // refreshes every item before the menu appears.
                    connect(m, &QMenu::aboutToShow, this, [this, topo] {
                        m_estado.aoAbrirMenu(topo);
                        atualizaItens();
                    });
                }
            }
            pai = m;
            dono = m;
        }
        QAction* a = nullptr;
        if (item.tipo == TipoItem::Separador) {
            // Separators are also appended to m_acoes, so action index i always matches item index
            // i, which atualizaItens and acao rely on.
            a = pai ? pai->addSeparator() : barra->addSeparator();
        } else {
            a = new QAction(m_estado.legendaItem(i), dono);
            if (pai)
                pai->addAction(a);
            else
                barra->addAction(a);
            // The lambda captures the item index, not the action; an action whose result is Fecha
            // closes the strip.
            connect(a, &QAction::triggered, this, [this, i] {
                if (m_estado.aciona(i) == EstadoMenu::Resultado::Fecha)
                    close();
            });
        }
        a->setObjectName(item.id());
        m_acoes << a;
    }
    atualizaItens();
}

void TMenuBase::atualizaItens()
{
    for (int i = 0; i < m_acoes.size(); ++i) {
        QAction* a = m_acoes.at(i);
        // Separators keep their text; only their visibility and enabled state follow the state.
        if (m_estado.itens().at(i).tipo != TipoItem::Separador)
            a->setText(m_estado.legendaItem(i));
        a->setVisible(m_estado.visivel(i));
        a->setEnabled(m_estado.habilitado(i));
    }
    // Captions may have changed, so mnemonics are reassigned over the whole bar and its submenus.
    PoeMnemonicos(menuBar());
}

QAction* TMenuBase::acao(const QString& id) const
{
    // The const_cast is needed because indice is not const; an unknown id (-1) gives nullptr.
    const int i = const_cast<EstadoMenu&>(m_estado).indice(id);
    return i < 0 ? nullptr : m_acoes.at(i);
}

QMenu* TMenuBase::menu(const QString& caminho) const { return m_menus.value(caminho); }

void TMenuBase::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Spontaneous shows from the window system, such as restoring from minimized, do not rerun the
    // show hooks or restart timers.
    if (e->spontaneous())
        return;
    m_estado.aoExibir();
    setWindowTitle(m_estado.legenda());
    atualizaItens();
    if (m_estado.lembreteLigado())
        m_timer1->start();
    if (m_estado.nivelLigado())
        m_timer2->start();
    if (m_timerInerte)
        m_timerInerte->start();
}

void TMenuBase::Timer1Timer()
{
    // The state decides whether the reminder timer keeps running through this callback.
    m_estado.tickLembrete([this](bool liga) {
        if (liga)
            m_timer1->start();
        else
            m_timer1->stop();
    });
}

void TMenuBase::Timer2Timer()
{
    // The title is rewritten only when the tick reports a change.
    if (m_estado.tickNivel())
        setWindowTitle(m_estado.legenda());
}

void TMenuBase::closeEvent(QCloseEvent* e)
{
    m_timer1->stop();
    m_timer2->stop();
    if (m_timerInerte)
        m_timerInerte->stop();
    if (m_estado.definicao().guardaPosicao) {
        QSettings ini(ArquivoPosicaoMenus(), QSettings::IniFormat);
        // The geometry is saved under the object name set in the constructor, matching the key the
        // constructor reads.
        ini.setValue(objectName() + QStringLiteral("/Geometria"), saveGeometry());
    }
    e->accept();
    const QString volta = m_estado.definicao().voltaPara;
    // The window to return to is shown after this one has accepted closing; the chooser comes back
    // centred, any other window modeless.
    Janelas().mostra(volta, volta == QLatin1String("TMenuSistema") ? Exibicao::Centrada : Exibicao::SemBloquear);
}
