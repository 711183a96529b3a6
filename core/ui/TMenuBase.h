#pragma once
// A menu strip built from its menu's data (core/Menus.h): the menu bar, captions, timers and
// the return to the chooser or to the branch window when it closes.

#include "core/Menus.h"
#include "core/RegistroJanelas.h"

#include <QHash>
#include <QMainWindow>

class QAction;
class QMenu;
class QTimer;

class TMenuBase : public QMainWindow {
    Q_OBJECT
public:
    explicit TMenuBase(const QString& classe, QWidget* pai = nullptr);
    ~TMenuBase() override;

    EstadoMenu& estado() { return m_estado; }
    // The action of an item (by its id, "Movimentos > Baixa Manual") and a top menu.
    QAction* acao(const QString& id) const;
    QMenu* menu(const QString& caminho) const;
    QTimer* timerLembrete() const { return m_timer1; }
    QTimer* timerNivel() const { return m_timer2; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void constroi();
    void atualizaItens();
    void Timer1Timer();
    void Timer2Timer();

    EstadoMenu m_estado;
    QList<QAction*> m_acoes;          // one per item
    QHash<QString, QMenu*> m_menus;   // by caption path
    QTimer* m_timer1 = nullptr;
    QTimer* m_timer2 = nullptr;
    QTimer* m_timerInerte = nullptr;
};

// Shows a window as the registry asks (modeless, modal, menu strip, centred).
void ExibeJanela(QObject* janela, Exibicao modo);
// Placement storage of the menus: ini\FoMenuFatura.ini under the installation folder.
QString ArquivoPosicaoMenus();
