#pragma once
// "Seleção da Empresa": the company list, the first window of the program. The rules live in
// SelecaoEmpresa (core/Empresas.h); this window only shows the list and calls them.

#include "core/Empresas.h"

#include <QWidget>

class QAbstractTableModel;
class QPushButton;
class QTableView;
class QTimer;
class ModeloEmpresas;

class TfoMenuEmpresa : public QWidget {
    Q_OBJECT
public:
    // `argumentos`: the command line with our own options removed ([0] is the program).
    explicit TfoMenuEmpresa(const QStringList& argumentos = {}, QWidget* pai = nullptr);
    ~TfoMenuEmpresa() override;

    // The show steps, then the 2 s timer (or the launcher's choice at once).
    void inicia();
    // Brings the window forward (a second start of the program asks for it).
    void traz();

    SelecaoEmpresa& selecao() { return m_selecao; }
    QTableView* grade() const { return m_grade; }
    QPushButton* botaoOk() const { return m_ok; }
    QPushButton* botaoSair() const { return m_sair; }
    QTimer* temporizador() const { return m_timer; }

signals:
    // A company was chosen: the session holds it and the alias points at it.
    void empresaEscolhida();

public slots:
    void BotaoOkClick();
    void BotaoSairClick();
    void LocalizaEmpresaClick();
    void TimerTimer();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void aplica(SelecaoEmpresa::Acao acao);
    void recarrega();
    void sincronizaLinha();

    SelecaoEmpresa m_selecao;
    ModeloEmpresas* m_modelo = nullptr;
    QTableView* m_grade = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_sair = nullptr;
    QTimer* m_timer = nullptr;
    bool m_encerrando = false;
};
