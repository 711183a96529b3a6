/*
 * The system chooser: a main window whose four actions, one for each system plus Sair, are exposed
 * through accessors; its behaviour on show and close is in TMenuSistema.cpp.
 */
#pragma once
// "Sistema de Contas a Pagar / Receber / Fluxo de Caixa": the system chooser.

#include <QMainWindow>

class QAction;

class TMenuSistema : public QMainWindow {
    Q_OBJECT
public:
    explicit TMenuSistema(QWidget* pai = nullptr);

    QAction* acaoPagar() const { return m_pagar; }
    QAction* acaoReceber() const { return m_receber; }
    QAction* acaoFluxo() const { return m_fluxo; }
    QAction* acaoSair() const { return m_sair; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QAction* m_pagar = nullptr;
    QAction* m_receber = nullptr;
    QAction* m_fluxo = nullptr;
    QAction* m_sair = nullptr;
};
