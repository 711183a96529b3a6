// Named permissions over the launcher's login database: grants through active groups, super
// users and blocks, the caches keyed by company, branch and user, and read errors.

#include "InstalacaoTeste.h"
#include "core/Permissoes.h"
#include "core/Tabela.h"

#include <gtest/gtest.h>

namespace {

// Folder of the login database with its trailing backslash, given to the session and to daPasta as
// the same string.
const QString kPastaLogin = QStringLiteral("C:\\NORVEL\\LOGIN\\");

class Permissoes : public ::testing::TestWithParam<TipoBase> {
protected:
    Permissoes() : inst(GetParam()) {}
    void SetUp() override
    {
        // The permission caches outlive a test, so they are dropped before and after each one.
        LimpaCachePermissoes();
        inst.empresaPadrao();
        inst.criaBase(QStringLiteral("NORVEL\\LOGIN"));
        inst.sessao.DiretorioBaseLogin = kPastaLogin;
        inst.sessao.ModoOsExec = true;
        inst.sessao.UsuarioOsExec = true;
        login = BaseDados::daPasta(kPastaLogin);
        // Every helper below writes through this handle, so it must exist before the fixture data
        // is written.
        ASSERT_NE(login, nullptr);

        // CAIXA and VEND are active groups and ANTIGO is not. ANA belongs to CAIXA and ANTIGO in
        // branch 1 and to VEND in branch 2; CHEFE belongs to VEND in branch 1. The catalog
        // describes only two names, which the warning texts use.
        grupo(QStringLiteral("CAIXA"), QStringLiteral("S"));
        grupo(QStringLiteral("ANTIGO"), QStringLiteral("N"));
        grupo(QStringLiteral("VEND"), QStringLiteral("S"));
        membro(1, QStringLiteral("CAIXA"), QStringLiteral("ANA"));
        membro(1, QStringLiteral("ANTIGO"), QStringLiteral("ANA"));
        membro(2, QStringLiteral("VEND"), QStringLiteral("ANA"));
        membro(1, QStringLiteral("VEND"), QStringLiteral("CHEFE"));
        concede(QStringLiteral("CAIXA"), QStringLiteral("IncBaixaDpl"));
        concede(QStringLiteral("ANTIGO"), QStringLiteral("ExcluirBaixaDpl"));
        concede(QStringLiteral("VEND"), QStringLiteral("IncClifor"));
        concede(QStringLiteral("VEND"), QStringLiteral("Bloqueia(o)AltVendedorCliFor"));
        catalogo(QStringLiteral("ExcluirBaixaDpl"), QStringLiteral("Excluir baixa de duplicata"));
        catalogo(QStringLiteral("Bloqueia(o)AltVendedorCliFor"), QStringLiteral("Alterar vendedor do cliente"));
    }
    void TearDown() override { LimpaCachePermissoes(); }

    void grava(Tabela& t)
    {
        QString erro;
        // A failed write stops only this helper; gtest still marks the test as failed.
        ASSERT_TRUE(t.grava(&erro)) << erro.toStdString();
    }
    void grupo(const QString& codigo, const QString& ativo)
    {
        // The table names keep their mixed suffixes and case; the read-error test opens the same
        // four names again.
        Tabela t(*login, QStringLiteral("GruposUsuarios.db"));
        ASSERT_TRUE(t.abre());
        t.insere();
        t.defineValor(QStringLiteral("CodigoGrupo"), codigo);
        t.defineValor(QStringLiteral("DescGrupo"), codigo);
        t.defineValor(QStringLiteral("Ativo"), ativo);
        grava(t);
    }
    void membro(int filial, const QString& grupo, const QString& usuario)
    {
        Tabela t(*login, QStringLiteral("GruposPorUsuario.DB"));
        ASSERT_TRUE(t.abre());
        t.insere();
        t.defineValor(QStringLiteral("CodFilGrupo"), filial);
        t.defineValor(QStringLiteral("CodGrupo"), grupo);
        t.defineValor(QStringLiteral("CodUsuario"), usuario);
        grava(t);
    }
    void concede(const QString& grupo, const QString& nome)
    {
        Tabela t(*login, QStringLiteral("PermissoesPorGrupo.DB"));
        ASSERT_TRUE(t.abre());
        t.insere();
        t.defineValor(QStringLiteral("CodGrupoUsuario"), grupo);
        t.defineValor(QStringLiteral("NomePermissao"), nome);
        grava(t);
    }
    void catalogo(const QString& nome, const QString& descricao)
    {
        Tabela t(*login, QStringLiteral("permissoes"));
        ASSERT_TRUE(t.abre());
        t.insere();
        t.defineValor(QStringLiteral("NomePermissao"), nome);
        t.defineValor(QStringLiteral("DescPermissao"), descricao);
        grava(t);
    }
    // Sets the session user, level and branch that TemPermissao reads; the branch defaults to 1.
    void usuario(const QString& codigo, const QString& nivel, int filial = 1)
    {
        inst.sessao.CodigoUsuario = codigo;
        inst.sessao.NivelUsuario = nivel;
        inst.sessao.CodigoFilial = filial;
    }

    InstalacaoTeste inst;
    BaseDados* login = nullptr;
};

TEST_P(Permissoes, ConcessaoNivelEBloqueio)
{
    struct Caso {
        const char* usuario;
        const char* nivel;
        int filial;
        const char* nome;
        bool resultado;
        const char* aviso;  // start of the warning, "" for none
    };
    // A name starting Bloqueia(o) is a block: true means the block applies and comes with a
    // BLOQUEIO warning. A grant needs an active group in the user's branch and the exact name. SUP
    // passes a plain permission without any group, but is blocked only through a group, as CHEFE
    // is. A code with quotes matches no member and is shown as typed.
    const Caso casos[] = {
        {"ANA", "USU", 1, "IncBaixaDpl", true, ""},                   // active group
        {"ANA", "USU", 1, "ExcluirBaixaDpl", false, "O usuário ANA não possui permissão"},  // inactive group
        {"ANA", "USU", 1, "incbaixadpl", false, "O usuário ANA não possui"},  // names are exact
        {"ANA", "USU", 1, "IncClifor", false, "O usuário ANA não possui"},    // granted in branch 2 only
        {"ANA", "USU", 2, "IncClifor", true, ""},
        {"ANA", "USU", 2, "Bloqueia(o)AltVendedorCliFor", true, "O usuário ANA possui BLOQUEIO"},
        {"ANA", "USU", 1, "Bloqueia(o)AltVendedorCliFor", false, ""},
        {"SUPER", "SUP", 1, "ExcluirBaixaDpl", true, ""},              // super user without a group
        {"SUPER", "SUP", 1, "Bloqueia(o)AltVendedorCliFor", false, ""}, // and not blocked
        {"CHEFE", "SUP", 1, "Bloqueia(o)AltVendedorCliFor", true, "O usuário CHEFE possui BLOQUEIO"},
        {"x' OR '1'='1", "USU", 1, "IncBaixaDpl", false, "O usuário x' OR '1'='1 não possui"},
    };
    for (const Caso& c : casos) {
        inst.dialogos.registro.clear();
        usuario(QString::fromUtf8(c.usuario), QString::fromUtf8(c.nivel), c.filial);
        EXPECT_EQ(TemPermissao(QString::fromUtf8(c.nome)), c.resultado) << c.usuario << " " << c.nome;
        const QStringList avisos = inst.dialogos.textos(QStringLiteral("aviso"));
        // A non-empty aviso means exactly one warning that starts with it; an empty one means no
        // dialog at all.
        if (*c.aviso) {
            ASSERT_EQ(avisos.size(), 1) << c.usuario << " " << c.nome;
            EXPECT_TRUE(avisos.first().startsWith(QString::fromUtf8(c.aviso))) << avisos.first().toStdString();
        } else {
            EXPECT_EQ(inst.dialogos.registro, QStringList()) << c.usuario << " " << c.nome;
        }
        // The call with false asks the same question again, and the answer must not change.
        EXPECT_FALSE(TemPermissao(QString::fromUtf8(c.nome), false) != c.resultado);
    }
}

TEST_P(Permissoes, MensagemComDescricaoENomeInterno)
{
    usuario(QStringLiteral("ANA"), QStringLiteral("USU"));
    EXPECT_FALSE(TemPermissao(QStringLiteral("ExcluirBaixaDpl")));
    // The refusal shows the catalog description next to the internal name.
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("aviso")),
              QStringList{QStringLiteral(
                  "O usuário ANA não possui permissão de acesso para esta função! \n\n"
                  "Nome Permissão : Excluir baixa de duplicata\nNome Interno   : ExcluirBaixaDpl\n\n"
                  "Entre em contato com o administrador de sistema para que atribua esta permissão ao seu "
                  "grupo de usuários!")});
    inst.dialogos.registro.clear();
    usuario(QStringLiteral("ANA"), QStringLiteral("USU"), 2);
    // For a block the text says "Nome Bloqueio" and ends without the advice to have the permission
    // granted.
    EXPECT_TRUE(TemPermissao(QStringLiteral("Bloqueia(o)AltVendedorCliFor")));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("aviso")),
              QStringList{QStringLiteral("O usuário ANA possui BLOQUEIO de acesso para esta função! \n\n"
                                         "Nome Bloqueio : Alterar vendedor do cliente\nNome Interno   : "
                                         "Bloqueia(o)AltVendedorCliFor\n\nEntre em contato com o administrador de "
                                         "sistema!")});
}

TEST_P(Permissoes, CacheSegueUsuarioFilialEEmpresaELeUmaVez)
{
    usuario(QStringLiteral("ANA"), QStringLiteral("USU"));
    // This first read fills the cache for this company, branch 1 and ANA.
    EXPECT_TRUE(TemPermissao(QStringLiteral("IncBaixaDpl"), false));

    // Read once: a grant withdrawn meanwhile still answers until the caches are dropped.
    ASSERT_TRUE(login->executa(QStringLiteral("DELETE FROM PermissoesPorGrupo WHERE CodGrupoUsuario = 'CAIXA'")));
    EXPECT_TRUE(TemPermissao(QStringLiteral("IncBaixaDpl"), false));

    // Another user (a code-0 login) gets his own answers, not the first user's.
    usuario(QStringLiteral("BETO"), QStringLiteral("USU"));
    // BETO has no membership, so his own read answers false.
    EXPECT_FALSE(TemPermissao(QStringLiteral("IncBaixaDpl"), false));
    usuario(QStringLiteral("ANA"), QStringLiteral("USU"), 2);
    EXPECT_TRUE(TemPermissao(QStringLiteral("IncClifor"), false));
    usuario(QStringLiteral("ANA"), QStringLiteral("USU"), 1);
    // The branch is part of the key too: IncClifor is granted to ANA in branch 2 only.
    EXPECT_FALSE(TemPermissao(QStringLiteral("IncClifor"), false));

    // Another company keeps its own cache too.
    inst.sessao.DiretorioEmpresa = QStringLiteral("C:\\NORVEL\\OUTRA");
    // A new company directory reads the login base again and now sees that the CAIXA grant is
    // gone.
    EXPECT_FALSE(TemPermissao(QStringLiteral("IncBaixaDpl"), false));

    inst.sessao.DiretorioEmpresa = QStringLiteral("C:\\NORVEL\\EMPRESA1");
    LimpaCachePermissoes();
    // After clearing, the first company reads again and also gets false.
    EXPECT_FALSE(TemPermissao(QStringLiteral("IncBaixaDpl"), false));
}

TEST_P(Permissoes, ErroDeLeituraRecusaEReconstroiNaProximaChamada)
{
    usuario(QStringLiteral("SUPER"), QStringLiteral("SUP"));
    inst.sessao.DiretorioBaseLogin = QStringLiteral("C:\\NORVEL\\NAOEXISTE\\");
    // Even SUP is refused when the login database cannot be opened, with one error dialog naming
    // the permission.
    EXPECT_FALSE(TemPermissao(QStringLiteral("IncClifor")));
    const QStringList erros = inst.dialogos.textos(QStringLiteral("erro"));
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().startsWith(QStringLiteral("Erro na leitura de permissão : IncClifor ERRO : ")));

    // A login database without its tables.
    inst.criaBase(QStringLiteral("NORVEL\\LOGIN2"));
    inst.sessao.DiretorioBaseLogin = QStringLiteral("C:\\NORVEL\\LOGIN2\\");
    inst.dialogos.registro.clear();
    // A login database without the tables also refuses, with one error.
    EXPECT_FALSE(TemPermissao(QStringLiteral("IncClifor")));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 1);

    // Once the tables are there, the next call reads them.
    BaseDados* login2 = BaseDados::daPasta(inst.sessao.DiretorioBaseLogin);
    ASSERT_NE(login2, nullptr);
    // Opening the four tables here leaves them in LOGIN2, with no rows.
    for (const char* nome : {"GruposUsuarios.db", "GruposPorUsuario.DB", "PermissoesPorGrupo.DB", "permissoes"}) {
        Tabela t(*login2, QString::fromUtf8(nome));
        ASSERT_TRUE(t.abre()) << nome;
    }
    inst.dialogos.registro.clear();
    // SUP needs no rows to be granted IncClifor. A true answer with no dialog shows the failed
    // reads were not kept in the cache as refusals.
    EXPECT_TRUE(TemPermissao(QStringLiteral("IncClifor")));
    EXPECT_TRUE(inst.dialogos.registro.isEmpty());
}

// Every test runs once on SQLite and once on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Bases, Permissoes, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
