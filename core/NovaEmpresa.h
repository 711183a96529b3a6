#pragma once
// A company from nothing, one way for the demo and for the company-creation command: its row in
// the company list, its database (an SQLite file or a PostgreSQL schema) with the declared tables,
// its branches with their configuration rows, its users and access codes, the update scripts run.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class BaseDados;

// A row of the company list (Empresa.db).
struct LinhaListaEmpresas {
    int codigo = 0;
    QString nome;
    QString diretorio;  // as the list keeps it: "NORVEL\MATRIZ"
    int grupo = 1;
    int loja = 0;
    bool multiEmpresas = false;
    bool clienteUnico = false;
    bool produtoUnico = false;
};
// Adds the rows to the company list file, made (for its owner and group only) when missing.
bool IncluiListaEmpresas(const QString& arquivo, const QList<LinhaListaEmpresas>& linhas, QString* erro);

struct FilialNova {
    int filial = 1;
    QString nome;
    QString cidade;
    QString estado;
    QString cgc;
    int edicao = 0;
    int modeloDuplicata = 0;  // ModeloNF: the duplicata layout; 0: the edition's
    QString codigoPais;       // the customer registry's default country; empty: none
    bool fechaCaixa = false;
    QByteArray logomarca;  // a picture file's bytes; empty: none
};
// The branch's row of Filial.DB and its row in each module's configuration table.
bool IncluiFilialNova(BaseDados& base, const FilialNova& f, QString* erro);

// A user's row; `senhaGravada` is the password as stored (HashSenha with the users' rule; empty:
// no password).
bool IncluiUsuarioNovo(BaseDados& base, const QString& codigo, const QString& nome, const QString& nivel,
                       bool ativo, const QString& senhaGravada, QString* erro);

// An access code's row for one branch; `senhaGravada` as stored (the access codes' rule).
bool IncluiCodigoAcesso(BaseDados& base, int filial, int codigo, const QString& senhaGravada,
                        const QString& descricao, bool pedeUsuario, QString* erro);

// Every declared table of a company database but the company list itself.
bool CriaTabelasEmpresa(BaseDados& base, QString* erro);

// Runs the update scripts not run yet; false, naming the first that failed.
bool RodaScriptsPendentes(BaseDados& base, QString* erro);

// What the company-creation command is given. Passwords in clear text, hashed here.
struct EmpresaNova {
    LinhaListaEmpresas lista;
    FilialNova filial;
    QString usuario;        // code of the first user, level "ADM"
    QString nomeUsuario;
    QString senhaUsuario;
    QString senhaAcesso;    // access code 0 of the branch, which asks for a user login
    // What the registries put in the new database (code ranges, reference lists), run after the
    // branch is written and before the update scripts, which may correct those rows.
    std::function<bool(BaseDados& base, QString* erro)> cadastros;
};
// The first user's rules as the login prompt takes them.
constexpr int TamanhoCodigoUsuarioNovo = 6;
constexpr int TamanhoSenhaUsuarioNovo = 8;

// Checks what was given (the company list's code and folder free, sizes that fit, the CNPJ's
// check digits), makes the database with its tables, the branch, the user and access code 0 and
// what `cadastros` writes, and runs the update scripts; the company list's row comes last, so the
// company appears only when it is whole. A failure after the database was made removes it again.
bool CriaEmpresaNova(const EmpresaNova& e, QString* erro);
