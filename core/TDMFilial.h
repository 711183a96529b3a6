#pragma once
// The branch data module: the branch table and the per-module configuration tables of the
// company, the configuration tables following the current branch, and the company list.

#include "core/Tabela.h"

#include <QList>
#include <QString>

// One row of the company list (the installation's Empresa.db), ordered by Nome.
struct EmpresaLista {
    int Codigo = 0;
    QString Nome;
    QString Diretorio;
    int Loja = 0;
    bool MultiEmpresas = false;
    bool ClienteUnico = false;
    bool ProdutoUnico = false;
    QString CalcCodNome;  // "001 - NAME", 30 characters at most
};

class TDMFilial {
public:
    explicit TDMFilial(BaseDados& base = BaseDados::Norvel());
    ~TDMFilial();
    TDMFilial(const TDMFilial&) = delete;
    TDMFilial& operator=(const TDMFilial&) = delete;

    // Every row of Filial.DB; the tables below show the row of the current branch.
    Tabela Filial;
    Tabela Filial2;
    Tabela CreCfg;
    Tabela EstoqCfg;
    Tabela EscriCfg;
    Tabela FaturCfg;

    // What the branch window opens: Filial.DB, Escricfg.DB, Estoqcfg.DB and CRECFG.DB.
    // The configuration tables follow the current row of Filial.DB.
    bool abreTabelasFilial(QString* erro = nullptr);
    // Opens one of the tables above (Filial2.DB, FATURCFG.DB ... by their users) on the
    // current branch.
    bool abre(Tabela& t, QString* erro = nullptr);
    void fechaTabelas();

    // Positions Filial.DB on the branch and the configuration tables on its rows;
    // false when Filial.DB has no such branch (the configuration tables then show nothing).
    // With Filial.DB closed it only records the branch for the next opens.
    bool posicionaFilial(int codigoFilial);
    // The same for the session's CodigoFilial.
    bool posicionaFilialAtual();
    // Moves the configuration tables to the current row of Filial.DB (after navigating it).
    void acompanhaFilial();
    int filialPosicionada() const { return m_filial; }

    // Company list of the installation (Empresa.db beside the program), or of a given
    // connection; false after a failure (the list is then empty).
    bool abreListaEmpresas(QString* erro = nullptr);
    bool abreListaEmpresas(BaseDados& baseEmpresas, QString* erro = nullptr);
    void fechaListaEmpresas();
    QList<EmpresaLista> QListaEmpresasDb;

private:
    QList<Tabela*> detalhes();
    void aplicaFilial(Tabela& t);
    void reposicionaDetalhes();
    // Tables still open from a connection that has since been closed or pointed at another
    // company (a second company of the session) are closed before anything opens.
    void acompanhaBase();
    BaseDados m_baseEmpresas;
    int m_filial = -1;  // -1: no branch yet
    QString m_sessaoBase;  // the connection the tables were opened on
};

// The program's single instance, created at start (nullptr until then).
extern TDMFilial* DMFilial;
