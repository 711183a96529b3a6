#pragma once
// The branch window's rules: the branch list, the OK step (access code 38, session set-up,
// cash opening, the edition's menu, the pending update scripts) and the menu decision.

#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TDMFilial;

// Closing value of the last cash day, proposed by the cash opening window.
extern Dinheiro ValorUltimoFechamento;

// Edition 132's configured city: [Sessao] CidadeEdicao132 of the installation's xeva.ini.
QString CidadeEdicao132();

// Shows the cash opening window TfoAberturaCaixa modally with `hoje` in its date label.
void MostraAberturaCaixa(const QDate& hoje);
// Offers the pending database update scripts.
void VerificaScripts();

// Which menu the branch entry opens.
struct DecisaoMenu {
    QString janela;          // "TMenuSistema", "TMenuContasReceber" ...
    bool defineSistema = false;  // SistemaAtual "0", TituloSistema "CONTAS A RECEBER"
};
DecisaoMenu DecideMenu(int edicao, bool acesso38, const QString& nivel, const QString& usuario,
                       const QString& cidadeFilial, const QString& cidadeEdicao);

// Entry text of a branch: "001-MATRIZ".
QString EntradaListaFilial(int filial, const QString& nome);

class EntradaFilial {
public:
    enum class Resultado {
        Fica,       // the branch window stays as it is
        MenuAberto, // the window hid itself and a menu is open
        SoScripts,  // the branch was not found: only the scripts were offered
    };

    explicit EntradaFilial(TDMFilial& dm);

    // On show: opens the branch tables and, when the list is still empty, fills it.
    bool aoExibir(QString* erro = nullptr);
    QStringList entradas() const { return m_entradas; }
    QList<int> filiais() const { return m_filiais; }
    int selecionada() const { return m_selecionada; }
    void seleciona(int i) { m_selecionada = i; }
    bool listaHabilitada() const { return m_listaHabilitada; }

    // The OK step on the selected entry.
    Resultado confirma();
    // Closing: the branch tables and, when kept, FechCaix.db.
    void fecha();

    // The steps that open other windows or ask the user; tests replace them.
    std::function<bool(int codigo, int filial)> pedeSenha;
    std::function<void(const QDate&)> aberturaCaixa = MostraAberturaCaixa;
    std::function<void()> verificaScripts = VerificaScripts;
    std::function<void(const DecisaoMenu&)> abreMenu;   // default: through the window registry
    std::function<void()> escondeJanela;                // the window hides itself
    std::function<QDate()> hoje = [] { return QDate::currentDate(); };

private:
    bool aberturaDeCaixa();

    TDMFilial* m_dm;
    QStringList m_entradas;
    QList<int> m_filiais;
    int m_selecionada = -1;
    bool m_listaHabilitada = true;
    bool m_caixaAberto = false;
};
