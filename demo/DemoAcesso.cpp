// The demo's access codes, user passwords and the launcher's login database.
//
// Demo passwords (typed in any case): code 0 "ADMIN" with a user login; code 25 "RECEBER";
// code 26 "PAGAR"; code 38 "ENTRA" in branch 1 only (branch 2 keeps a blank row); code 93
// "BAIXA" with a user login in branch 1; code 69 without a password. Users: ADMIN "admin1" (ADM),
// SUPORT "suporte" (SUP), CAIXA1 "caixa1" (USU), ANTIGO "antigo" (inactive).
// Login database in C:\NORVEL\LOGIN (newlogin.ini): groups CAIXA and GERENCIA (active) and
// ANTIGO (inactive), with their permissions.

#include "DemoAcesso.h"

#include "core/Acesso.h"
#include "core/NovaEmpresa.h"
#include "core/Senhas.h"
#include "core/Tabela.h"

#include <QFile>
#include <QHash>

namespace {

// Converts the tables' UTF-8 literals to QString.
QString T(const char* s) { return QString::fromUtf8(s); }

struct CodigoDemo {
    int filial;
    int codigo;
    const char* senha;  // "" = no password
    const char* descricao;
    // "S" marks a code that also asks for a user login; any other text counts as no, through the
    // qstrcmp test in PreencheAcessoDemo.
    const char* infUsuario;
};

// Each row becomes one IncluiCodigoAcesso call; the same code may appear once per branch.
const CodigoDemo kCodigos[] = {
    {1, 0, "ADMIN", "Acesso ao Cad de Senhas", "S"},
    {2, 0, "ADMIN", "Acesso ao Cad de Senhas", "S"},
    {1, 25, "RECEBER", "Contas a Receber", "N"},
    {2, 25, "RECEBER", "Contas a Receber", "N"},
    {1, 26, "PAGAR", "Contas a Pagar", "N"},
    {2, 26, "PAGAR", "Contas a Pagar", "N"},
    {1, 38, "ENTRA", "Entrada na Filial", "N"},
    {2, 38, "", "Entrada na Filial", "N"},
    {1, 93, "BAIXA", "Baixa Duplicatas a Receber", "S"},
    {1, 69, "", "Exclui Duplicata", "N"},
};

struct SenhaUsuarioDemo {
    const char* codigo;
    const char* senha;
};

// Users missing from Usuarios.db are skipped here, not created.
const SenhaUsuarioDemo kSenhasUsuarios[] = {
    {"ADMIN", "admin1"}, {"SUPORT", "suporte"}, {"CAIXA1", "caixa1"}, {"ANTIGO", "antigo"},
};

struct GrupoDemo {
    const char* codigo;
    const char* descricao;
    const char* ativo;
};

// Ativo is written as the text "S" or "N" into GruposUsuarios.db.
const GrupoDemo kGrupos[] = {
    {"CAIXA", "OPERADORES DE CAIXA", "S"},
    {"GERENCIA", "GERENCIA", "S"},
    {"ANTIGO", "GRUPO DESATIVADO", "N"},
};

struct PermissaoDemo {
    const char* grupo;
    const char* nome;
};

// Each row becomes one PermissoesPorGrupo record, and its Permissao number is the row's position
// counting from 1, so the order here fixes the numbers.
const PermissaoDemo kConcessoes[] = {
    {"CAIXA", "IncBaixaDpl"},         {"CAIXA", "AcessoBxManualDuplReceber"},
    {"CAIXA", "IncDuplicata"},        {"CAIXA", "Bloqueia(o)AltVendedorCliFor"},
    {"GERENCIA", "IncUsu"},           {"GERENCIA", "EditarUsu"},
    {"GERENCIA", "ExcluirUsu"},       {"GERENCIA", "IncSenha"},
    {"GERENCIA", "EditarSenha"},      {"GERENCIA", "ExcluirSenha"},
    {"GERENCIA", "IncClifor"},        {"GERENCIA", "EditarCliente"},
    {"GERENCIA", "ExcluirCliente"},   {"GERENCIA", "EditarDuplicata"},
    {"GERENCIA", "ExcluirDuplicata"}, {"ANTIGO", "ExcluirBaixaDpl"},
};

struct MembroDemo {
    int filial;
    const char* grupo;
    const char* usuario;
};

// Membership is per branch: CAIXA1 is in CAIXA in both branches, and is also in the inactive
// ANTIGO group in branch 1.
const MembroDemo kMembros[] = {
    {1, "CAIXA", "CAIXA1"}, {2, "CAIXA", "CAIXA1"}, {1, "ANTIGO", "CAIXA1"},
    {1, "GERENCIA", "ADMIN"}, {2, "GERENCIA", "ADMIN"},
};

// Catalogue of the permission names this system tests.
const char* const kCatalogo[][2] = {
    {"IncUsu", "Incluir usuário"}, {"EditarUsu", "Alterar usuário"}, {"ExcluirUsu", "Excluir usuário"},
    {"IncSenha", "Incluir senha"}, {"EditarSenha", "Alterar senha"}, {"ExcluirSenha", "Excluir senha"},
    {"IncClifor", "Incluir cliente/fornecedor"}, {"EditarCliente", "Alterar cliente"},
    {"ExcluirCliente", "Excluir cliente"}, {"IncDuplicata", "Incluir duplicata"},
    {"EditarDuplicata", "Alterar duplicata"}, {"ExcluirDuplicata", "Excluir duplicata"},
    {"IncBaixaDpl", "Incluir baixa de duplicata"}, {"EditarBaixaDpl", "Alterar baixa de duplicata"},
    {"ExcluirBaixaDpl", "Excluir baixa de duplicata"},
    {"AcessoBxManualDuplReceber", "Baixa manual de duplicatas a receber"},
    {"AcessoBxManualDuplPagar", "Baixa manual de duplicatas a pagar"},
    {"IncCadBancos", "Incluir banco"}, {"EditarCadBancos", "Alterar banco"}, {"ExcluirCadBancos", "Excluir banco"},
    {"Bloqueia(o)AltVendedorCliFor", "Alterar vendedor do cliente"},
};

// Stores texto in erro when the caller gave one and returns false, so each failure path is a
// single return.
bool falha(QString* erro, const QString& texto)
{
    if (erro)
        *erro = texto;
    return false;
}

// Puts the table name before the write error, as in "GruposUsuarios.db: " followed by the reason.
bool grava(Tabela& t, QString* erro)
{
    QString e;
    if (t.grava(&e))
        return true;
    return falha(erro, t.nome() + QStringLiteral(": ") + e);
}

}  // namespace

QString HashSenhaDemo(const QString& senha, RegraSenha regra, QString* erro)
{
    // Hashes are cached per rule and per compared form of the password, so passwords that compare
    // equal under one rule share one hash, and each is hashed once per process.
    static QHash<QPair<int, QString>, QString> feitos;
    const QPair<int, QString> chave(int(regra), FormaComparadaSenha(senha, regra));
    auto it = feitos.constFind(chave);
    if (it != feitos.constEnd())
        return it.value();
    bool ok = false;
    const QString hash = HashSenha(senha, regra, &ok);
    if (!ok) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gerar o hash da senha.");
        // Failure returns a null QString; callers tell it apart with isNull, not isEmpty.
        return {};
    }
    feitos.insert(chave, hash);
    return hash;
}

bool PreencheAcessoDemo(BaseDados& empresa, QString* erro)
{
    for (const CodigoDemo& c : kCodigos) {
        // Any hash failure or failed insert stops the whole fill and leaves the rows already
        // written.
        const QString senha = HashSenhaDemo(T(c.senha), RegraSenha::Acesso, erro);
        if (senha.isNull()
            || !IncluiCodigoAcesso(empresa, c.filial, c.codigo, senha, T(c.descricao), qstrcmp(c.infUsuario, "S") == 0,
                                   erro))
            return false;
    }

    QString e;
    Tabela usuarios(empresa, QStringLiteral("Usuarios.db"));
    if (!usuarios.abre(&e))
        return falha(erro, e);
    for (const SenhaUsuarioDemo& u : kSenhasUsuarios) {
        // procuraChave positions the table on the user with that code; when it finds none, the row
        // is skipped.
        if (!usuarios.procuraChave({T(u.codigo)}))
            continue;
        // The record enters edit mode before its Senha field changes, and grava then writes it.
        if (!usuarios.edita(&e))
            return falha(erro, e);
        const QString senha = HashSenhaDemo(T(u.senha), RegraSenha::Usuario, erro);
        if (senha.isNull())
            return false;
        usuarios.defineValor(QStringLiteral("Senha"), senha);
        if (!grava(usuarios, erro))
            return false;
    }
    return true;
}

bool CriaBaseLoginDemo(const QString& pastaLogin, const QStringList& usuarios, const QList<int>& empresas,
                       const QString& arquivoNewlogin, QString* erro)
{
    QString e;
    // The folder's base is created before it is opened; either failure stops here with its
    // message.
    if (!BaseDados::criaBasePasta(pastaLogin, &e))
        return falha(erro, e);
    BaseDados login;
    if (!login.abrePasta(pastaLogin, &e))
        return falha(erro, e);

    Tabela grupos(login, QStringLiteral("GruposUsuarios.db"));
    Tabela membros(login, QStringLiteral("GruposPorUsuario.DB"));
    Tabela concessoes(login, QStringLiteral("PermissoesPorGrupo.DB"));
    Tabela catalogo(login, QStringLiteral("permissoes"));
    Tabela porEmpresa(login, QStringLiteral("UsuariosPorEmpresa.DB"));
    // All five tables are opened before any record is written, so a missing table fails before the
    // base is partly filled.
    for (Tabela* t : {&grupos, &membros, &concessoes, &catalogo, &porEmpresa})
        if (!t->abre(&e))
            return falha(erro, e);

    for (const GrupoDemo& g : kGrupos) {
        grupos.insere();
        grupos.defineValor(QStringLiteral("CodigoGrupo"), T(g.codigo));
        grupos.defineValor(QStringLiteral("DescGrupo"), T(g.descricao));
        grupos.defineValor(QStringLiteral("Ativo"), T(g.ativo));
        if (!grava(grupos, erro))
            return false;
    }
    for (const MembroDemo& m : kMembros) {
        membros.insere();
        membros.defineValor(QStringLiteral("CodFilGrupo"), m.filial);
        membros.defineValor(QStringLiteral("CodGrupo"), T(m.grupo));
        membros.defineValor(QStringLiteral("CodUsuario"), T(m.usuario));
        if (!grava(membros, erro))
            return false;
    }
    int numero = 0;
    for (const PermissaoDemo& p : kConcessoes) {
        concessoes.insere();
        concessoes.defineValor(QStringLiteral("CodGrupoUsuario"), T(p.grupo));
        concessoes.defineValor(QStringLiteral("Permissao"), ++numero);
        concessoes.defineValor(QStringLiteral("NomePermissao"), T(p.nome));
        if (!grava(concessoes, erro))
            return false;
    }
    for (const auto& c : kCatalogo) {
        catalogo.insere();
        catalogo.defineValor(QStringLiteral("NomePermissao"), T(c[0]));
        catalogo.defineValor(QStringLiteral("DescPermissao"), T(c[1]));
        if (!grava(catalogo, erro))
            return false;
    }
    // Each user gets one row per company, so 3 users and 2 companies make 6 rows.
    for (const QString& u : usuarios)
        for (int empresa : empresas) {
            porEmpresa.insere();
            porEmpresa.defineValor(QStringLiteral("usuario"), u);
            porEmpresa.defineValor(QStringLiteral("CodEmpresa"), empresa);
            if (!grava(porEmpresa, erro))
                return false;
        }

    // Where the launcher's login database is.
    QFile f(arquivoNewlogin);
    // Truncate replaces any earlier file; the lines use CRLF endings and the folder path as given.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return falha(erro, arquivoNewlogin + QStringLiteral(": ") + f.errorString());
    f.write(QStringLiteral("[BaseLogin]\r\nBase=%1\r\n").arg(pastaLogin).toUtf8());
    return true;
}
