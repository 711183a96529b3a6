// Tables of the access codes (Acesso.db, the monthly access log) and of the launcher's login
// database (groups, memberships, grants, permission catalogue, users per company).

#include "core/Declaracao.h"
#include "core/Senhas.h"

XEVA_DECLARA_TABELA(Acesso)
{
    // CONTEUDO holds a password hash (or a sibling program's older clear text).
    return DeclaracaoTabela{
        QStringLiteral("Acesso.db"),
        {
            CInt("FILIAL", true),
            CInt("CODIGO", true),
            CText("CONTEUDO", TamanhoCampoSenha),
            CText("DESCRICAO", 60),
            CText("Inf_Usuario", 1),
        },
        {QStringLiteral("FILIAL"), QStringLiteral("CODIGO")},
        {},
    };
}

// The launcher's login database. Only the fields this program reads or writes are declared;
// the launcher keeps the rest.

XEVA_DECLARA_TABELA(GruposUsuarios)
{
    return DeclaracaoTabela{
        QStringLiteral("GruposUsuarios.db"),
        {CText("CodigoGrupo", 10, true), CText("DescGrupo", 35), CText("Ativo", 1)},
        {QStringLiteral("CodigoGrupo")},
        {},
    };
}

XEVA_DECLARA_TABELA(GruposPorUsuario)
{
    return DeclaracaoTabela{
        QStringLiteral("GruposPorUsuario.DB"),
        {CInt("CodFilGrupo", true), CText("CodGrupo", 10, true), CText("CodUsuario", 10, true)},
        {QStringLiteral("CodFilGrupo"), QStringLiteral("CodGrupo"), QStringLiteral("CodUsuario")},
        {Indice{QStringLiteral("Usuario"), {QStringLiteral("CodUsuario"), QStringLiteral("CodFilGrupo")}, false}},
    };
}

XEVA_DECLARA_TABELA(PermissoesPorGrupo)
{
    return DeclaracaoTabela{
        QStringLiteral("PermissoesPorGrupo.DB"),
        {CText("CodGrupoUsuario", 10, true), CInt("Permissao"), CText("NomePermissao", 60, true),
         CText("DescPermissao", 100)},
        {QStringLiteral("CodGrupoUsuario"), QStringLiteral("NomePermissao")},
        {},
    };
}

XEVA_DECLARA_TABELA(Permissoes)
{
    return DeclaracaoTabela{
        QStringLiteral("permissoes"),
        {CText("NomePermissao", 60, true), CText("DescPermissao", 100)},
        {QStringLiteral("NomePermissao")},
        {},
    };
}

XEVA_DECLARA_TABELA(UsuariosPorEmpresa)
{
    return DeclaracaoTabela{
        QStringLiteral("UsuariosPorEmpresa.DB"),
        {CText("usuario", 10, true), CInt("CodEmpresa", true)},
        {QStringLiteral("usuario"), QStringLiteral("CodEmpresa")},
        {},
    };
}
