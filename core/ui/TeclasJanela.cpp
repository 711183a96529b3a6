/*
 * Installs an application-wide key filter and assigns menu mnemonics. F10 in a main window focuses
 * the first usable item of its menu bar. Esc in a window that is not a dialog clicks the first
 * usable button captioned Cancelar, Cancela, Sair or Fechar. ComMnemonicos places one & per
 * caption so that each caption has its own letter where possible, and PoeMnemonicos applies it
 * through a bar and all its submenus.
 */
#include "core/ui/TeclasJanela.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>

namespace {
// The letter a mnemonic may sit on: plain ASCII letters and digits, matched without case.
bool candidata(QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); }

// "&&" is protected through \x01 while single ampersands are dropped: "&Sair && Voltar" becomes
// "Sair & Voltar".
QString semMnemonico(QString t)
{
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return t;
}

class FiltroTeclas : public QObject {
protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        // Installed on the application, the filter sees events for every object, so anything but a
        // key press to a widget passes through.
        if (e->type() != QEvent::KeyPress || !alvo->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(alvo);
        // Only once the key reached the window itself: no control inside took it.
        if (!w->isWindow() || (w->windowFlags() & Qt::Popup) == Qt::Popup)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Any modifier except the keypad one lets the key through untouched.
        if (k->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (k->key() == Qt::Key_F10) {
            auto* janela = qobject_cast<QMainWindow*>(w);
            // A custom menu widget that is not a QMenuBar gets no F10 handling.
            QMenuBar* barra = janela ? janela->menuWidget() ? qobject_cast<QMenuBar*>(janela->menuWidget()) : nullptr : nullptr;
            if (!barra)
                return false;
            for (QAction* a : barra->actions())
                if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
                    barra->setFocus(Qt::MenuBarFocusReason);
                    barra->setActiveAction(a);
                    return true;
                }
            return false;
        }
        // Dialogs are excluded because they handle Esc themselves through reject. The order of the
        // captions is the priority: a Cancelar button wins over Sair.
        if (k->key() == Qt::Key_Escape && !qobject_cast<QDialog*>(w)) {
            for (const QString& texto : {QStringLiteral("Cancelar"), QStringLiteral("Cancela"), QStringLiteral("Sair"), QStringLiteral("Fechar")})
                for (QPushButton* b : w->findChildren<QPushButton*>())
                    if (b->window() == w && b->isVisible() && b->isEnabled()
                        && semMnemonico(b->text()).trimmed().compare(texto, Qt::CaseInsensitive) == 0) {
                        b->click();
                        return true;
                    }
        }
        return false;
    }
};
}  // namespace

// Example: {"Contas a Pagar", "Contas a Receber", "Fluxo de Caixa"} gives C, then "a" (C is taken,
// "a" starts a word), then F, that is "&Contas a Pagar", "Contas &a Receber" and "&Fluxo de
// Caixa". Non-ASCII letters are never chosen.
QStringList ComMnemonicos(const QStringList& legendas)
{
    QSet<QChar> usadas;
    QList<int> posicao(legendas.size(), -1);
    // First letters of words first, in the order of the captions; then any letter; in a list
    // longer than the alphabet, a letter taken before (the key then steps through its items).
    for (int passo = 0; passo < 3; ++passo)
        for (int i = 0; i < legendas.size(); ++i) {
            if (posicao[i] >= 0)
                continue;
            const QString& t = legendas[i];
            for (int j = 0; j < t.size(); ++j) {
                const bool inicio = j == 0 || !t.at(j - 1).isLetterOrNumber();
                // Pass 0 takes only word starts, pass 1 any free letter, and pass 2 allows a
                // letter already used.
                if ((passo == 0 && !inicio) || !candidata(t.at(j)) || (passo < 2 && usadas.contains(t.at(j).toUpper())))
                    continue;
                usadas.insert(t.at(j).toUpper());
                posicao[i] = j;
                break;
            }
        }
    QStringList r;
    for (int i = 0; i < legendas.size(); ++i) {
        QString t = legendas[i];
        if (posicao[i] >= 0)
            t.insert(posicao[i], QLatin1Char('\x02'));
        // Literal ampersands are doubled before the \x02 marker becomes the mnemonic &, so they
        // stay literal.
        t.replace(QLatin1Char('&'), QStringLiteral("&&"));
        t.replace(QLatin1Char('\x02'), QLatin1Char('&'));
        r << t;
    }
    return r;
}

void PoeMnemonicos(QWidget* barraOuMenu)
{
    // Null does nothing. Only visible, non-separator actions compete for letters, and the function
    // then recurses into each one's submenu.
    if (!barraOuMenu)
        return;
    QList<QAction*> acoes;
    QStringList legendas;
    for (QAction* a : barraOuMenu->actions())
        if (a->isVisible() && !a->isSeparator()) {
            acoes << a;
            legendas << semMnemonico(a->text());
        }
    const QStringList com = ComMnemonicos(legendas);
    for (int i = 0; i < acoes.size(); ++i) {
        // The text is set only when it differs, so no change signal is emitted for captions that
        // are already right.
        if (acoes[i]->text() != com[i])
            acoes[i]->setText(com[i]);
        if (QMenu* m = acoes[i]->menu())
            PoeMnemonicos(m);
    }
}

void InstalaTeclasJanelas()
{
    static FiltroTeclas* filtro = nullptr;
    // The static pointer makes later calls no-ops; without a QApplication nothing is installed,
    // and a later call can still install it.
    if (filtro || !qApp)
        return;
    filtro = new FiltroTeclas;
    filtro->setParent(qApp);
    qApp->installEventFilter(filtro);
}
