#pragma once
// The menus of the receivables, store, edition-132, payables and cash-flow systems as data:
// every item with its caption, the access code it asks, its edition rules and the window it
// opens; and the state of one menu window (edition-86 check, caption with the user level, SPC
// reminder). The windows in core/ui/ build their menu bars from this and hold no rule.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// What the rules of an item look at.
struct ContextoMenu {
    int edicao = 0;
    bool multiEmpresas = false;
    QString nivel;
    static ContextoMenu daSessao();
};

enum class TipoItem {
    Janela,         // asks its code, then opens its window (none in some editions)
    SemAcao,        // an item without behaviour
    Sair,           // closes the menu
    Separador,
    TrocaUsuario,   // access code 0 only
    // The customer items call the registry's slot MostraLista() after showing it: page "Lista"
    // active, the other pages hidden, the name index, the focus in EdClifor.
    Clientes,       // the receivables customer item (credit tab flag)
    ClientesFilial, // the same, always with the full registry (edition-132 menus)
    Fornecedores,   // the payables supplier item (leaves the credit tab flag alone)
    Conceitos,      // the concepts registry behind the run-wide flag
    SenhaArquivo,   // the archive of paid titles behind the installation's password
};

using RegraTexto = std::function<QString(const ContextoMenu&)>;
using RegraCodigo = std::function<int(const ContextoMenu&)>;
using RegraLogica = std::function<bool(const ContextoMenu&)>;

struct ItemMenu {
    QStringList caminho;           // captions from the menu bar down, as shown
    TipoItem tipo = TipoItem::Janela;
    RegraTexto janela;             // window class opened; "" = nothing opens
    RegraCodigo codigo;            // access code asked first; -1 = none
    RegraLogica visivel;           // applied at every showing
    RegraTexto legenda;            // caption when it differs by edition
    QString legendaJanela;         // caption given to the window before it is shown
    bool comissaoEmTela = false;   // the window's Tag becomes 1 after showing (screen output)
    bool verificacao86 = false;    // enabled or disabled by the edition-86 check of its menu

    QString id() const { return caminho.join(QStringLiteral(" > ")); }
};

// Fixed facts of one menu window.
struct DefinicaoMenu {
    QString classe;                // "TMenuContasReceber"
    QString legendaInicial;        // caption until shown
    QString prefixoLegenda;        // "Contas a Receber : " + branch name when shown
    QString voltaPara;             // window shown again when this one closes
    QList<int> edicoesLembreteSpc; // SPC reminder editions; empty = none
    bool lembreteSpcSempre = false;// reminder in every edition
    int intervaloLembrete = 0;     // ms
    int intervaloNivel = 0;        // ms of the level-in-caption timer (edition 51); 0 = none
    int intervaloInerte = 0;       // ms of a timer that does nothing here (edition-132 menus)
    bool guardaPosicao = false;    // placement kept in ini\FoMenuFatura.ini
    QList<QStringList> topos86;    // menus whose first drop-down runs the edition-86 check
    QList<ItemMenu> itens;
};

// The menu windows, by class name.
const DefinicaoMenu* DefinicaoDoMenu(const QString& classe);
QStringList MenusDefinidos();

// An item as it stands for one context.
struct ItemResolvido {
    QString id;
    QString legenda;
    TipoItem tipo = TipoItem::Janela;
    bool visivel = true;
    int codigo = -1;
    QString janela;
};
QList<ItemResolvido> ResolveMenu(const QString& classe, const ContextoMenu& ctx);

// The customer registry's flag that allows its credit tab (it clears the flag on close).
extern int GuiaCreditoLiberada;
// The concepts registry may be opened: granted once, kept for the whole run.
extern int ConceitosLiberados;

// Access gate used by the menus (PedeSenhaAcesso; tests replace it).
using PortaoAcesso = std::function<bool(int codigo)>;
void DefinePortaoMenus(PortaoAcesso p);  // empty restores PedeSenhaAcesso
bool PedeCodigoMenu(int codigo);

// Name of the branch row of the session's CodigoFilial in Filial.DB ("" when none).
QString NomeFilialAtual();

// The state of one open menu window.
class EstadoMenu {
public:
    enum class Resultado { Nada, Fecha };

    explicit EstadoMenu(const QString& classe);
    const DefinicaoMenu& definicao() const { return *m_def; }
    const QList<ItemMenu>& itens() const { return m_def->itens; }
    ContextoMenu contexto() const { return m_ctx; }

    // Showing: counters to zero, caption, edition visibility, timers to switch on.
    void aoExibir();
    QString legenda() const { return m_legenda; }
    bool lembreteLigado() const { return m_lembrete; }
    bool nivelLigado() const { return m_nivel; }

    int indice(const QString& id) const;
    bool visivel(int i) const;
    QString legendaItem(int i) const;
    // Enabled only when the window it opens is registered and no edition rule disabled it.
    bool habilitado(int i) const;

    // A top menu dropping down (caption path "Consultas" or "Relatórios").
    void aoAbrirMenu(const QString& topo);
    // The item's click.
    Resultado aciona(int i);
    Resultado aciona(const QString& id) { return aciona(indice(id)); }

    // SPC reminder tick; `ligaTimer` switches the timer off while the message is open.
    void tickLembrete(const std::function<void(bool)>& ligaTimer);
    // Level-in-caption tick; true when the caption changed.
    bool tickNivel();

private:
    bool janelaDisponivel(const QString& classe) const;
    void abreJanela(const ItemMenu& item, const QString& classe);
    void abreClientes(const QString& classe);

    const DefinicaoMenu* m_def;
    ContextoMenu m_ctx;
    QString m_legenda;
    QString m_legendaBase;
    QString m_nivelLembrado;
    QList<bool> m_visivel;
    QList<bool> m_desabilitado;
    QList<int> m_contadores86;
    bool m_lembrete = false;
    bool m_nivel = false;
};

// The SPC reminder's text for the company alias ("" when RegSpc.DB has no row); on a failure
// to open the table the error text goes to *erro.
QString TextoLembreteSpc(QString* erro = nullptr);

// The system chooser: "Contas a Pagar", "Contas a Receber", "Fluxo de Caixa".
enum class SistemaEscolhido { ContasPagar, ContasReceber, FluxoCaixa };
// "Contas a Receber" is hidden for edition 51 on a head-office database.
bool ContasReceberVisivel();
// Creates the system's menu if needed, asks its code; when granted shows the menu strip and
// sets the session's system; false leaves everything (the menu stays hidden).
bool EntraSistema(SistemaEscolhido s);
