#pragma once
// The company list Empresa.db of the installation folder and the company choice: the upgrade
// of the list, the group filter, launcher mode ("Os_Exec"), the company part of the session
// with its store table, and the switch of the alias "Norvel" to the chosen company.

#include "core/BaseDados.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class Tabela;

// Keeps the declaration of Empresa.db in a static link (fixtures that write the list call it).
void DeclaraTabelaEmpresas();

// Work an upper floor does at each company entry, once the session knows the company and its
// stores (what a store's posting left queued for the company); registered when its library loads.
void RegistraEntradaEmpresa(std::function<void()> acao);

// Work an upper floor does on a company's database as soon as the program points at it, before
// the session takes the company (what a dead session left queued in it); registered the same way.
void RegistraAberturaBase(std::function<void(BaseDados& base)> acao);

// Real path of Empresa.db in the installation folder.
QString ArquivoEmpresas();

// Upgrade in place: adds Loja, MultiEmpresas, ClienteUnico and ProdutoUnico when missing and
// sets Loja = Codigo where it is empty. Each step's failure is ignored (column present, file
// busy); running it again changes nothing.
void AtualizaTabelaEmpresas(BaseDados& lista);

// A typed code (group, launcher company): trimmed, digits only, read as a number; nothing
// otherwise, so "1 or Grupo<>1" or "x" never reach a filter.
std::optional<int> CodigoNumerico(const QString& texto);

// Drive of an alias path: its first three characters ("C:\").
QString DriveAlias(const QString& caminhoAlias);

// On a database server every company folder is a schema: a folder that names none, or two
// companies in one schema, would mix companies. The message naming them; empty when all is well.
QString VerificaEsquemasEmpresas(Tabela& lista, const QString& drive);

// Launcher user check against Usuarios.db of `base`: a row with that code (both in the form the
// registry stores: no blanks, upper case), not inactive ("N") and with that level. The code as
// the row holds it; nothing when none matches.
std::optional<QString> UsuarioOsExec(BaseDados& base, const QString& codigo, const QString& nivel);

class SelecaoEmpresa {
public:
    // What the company window does after a step.
    enum class Acao {
        Nada,        // stays as it is
        MostraLista, // shows the list for the user to choose
        Escolhida,   // a company was chosen: session filled, alias switched
        Encerra,     // the program ends
    };

    struct Linha {
        int codigo = 0;
        QString nome;
    };

    // `argumentos`: the command line with our own options removed ([0] is the program).
    explicit SelecaoEmpresa(const QStringList& argumentos = {});
    ~SelecaoEmpresa();
    SelecaoEmpresa(const SelecaoEmpresa&) = delete;
    SelecaoEmpresa& operator=(const SelecaoEmpresa&) = delete;

    // The window's show steps: upgrade and open the list, the program's regional settings.
    void preparaExibicao();
    // Launcher mode: the first argument is "Os_Exec" (exact).
    bool modoOsExec() const;
    // Launcher mode's choice, instead of the timer.
    Acao executaOsExec();
    // The one-shot timer: automatic choice, group filter, pre-selection of the last company.
    Acao temporizador();
    // The OK step: the company choice proper, on the current row.
    Acao escolhe();
    // "Localiza Empresa".
    void localizaEmpresa();
    // Closes the company list (the window is closing).
    void fecha();

    // The list as shown in the grid, in list order.
    QList<Linha> linhas() const;
    int atual() const;
    void vaiPara(int posicao);
    bool listaAberta() const;
    int quantidade() const { return m_quantidade; }
    bool empresaUnica() const { return m_empresaUnica; }

private:
    Acao recusa(const QString& motivo = {});
    void preSelecionaUltima();
    Acao escolheSemLista();
    bool abreLista();

    QStringList m_args;
    BaseDados m_base;
    std::unique_ptr<Tabela> m_lista;
    int m_quantidade = 0;            // rows of the list, as filtered
    std::optional<int> m_grupo;      // the typed group code
    QString m_erroEsquemas;          // companies the database server cannot hold apart
    QString m_erroLista;             // Empresa.db is there but cannot be read
    bool m_empresaUnica = false;
};
