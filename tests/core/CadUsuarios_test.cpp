// The password registry (Acesso.db) and the user registry (Usuarios.db): codes typed, saves that
// fail, hashes that never come back, copies to the chain's stores and the users' own groups.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "core/Acesso.h"
#include "core/Configuracao.h"
#include "core/Consulta.h"
#include "core/LogSistema.h"
#include "core/Permissoes.h"
#include "core/Senhas.h"
#include "core/Tabela.h"
#include "core/ui/TfoCadSenha.h"
#include "core/ui/TfoCadUsuarios.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Fixture for the password registry: it clears the permission cache on both sides of each test, so
// a result cached by one test never decides another, and it keeps Acesso.db open over the company
// base that EmpresaTeste prepares.
class CadSenha : public EmpresaTeste {
protected:
    void SetUp() override
    {
        LimpaCachePermissoes();
        EmpresaTeste::SetUp();
        // The fixture holds this table for the whole test; the window tests release it with reset
        // before building a window that opens its own.
        acesso = std::make_unique<Tabela>(*base, QStringLiteral("Acesso.db"));
        // A fatal failure here stops the test before its body runs, so no test works on a table
        // that did not open.
        ASSERT_TRUE(acesso->abre());
    }
    void TearDown() override { LimpaCachePermissoes(); }

    // Reads back the system log lines written to the company base, so a test can see which actions
    // were logged and in what order.
    QStringList logSistema() { return LinhasLogSistema(*base); }

    // Starts an insertion as if the user typed codigo; on success acesso is left in Inserindo with
    // the new row's key set.
    void inclui(const char* codigo)
    {
        // The answer is queued before the call because IncluiSenhaAcesso asks for the code through
        // the dialog layer and takes the next queued reply.
        inst.dialogos.responde(codigo);
        ASSERT_TRUE(IncluiSenhaAcesso(*acesso));
    }

    std::unique_ptr<Tabela> acesso;
};

TEST_P(CadSenha, CodigoDigitadoInvalidoOuJaCadastrado)
{
    // Saves code 38 for the session's branch, so the later "38" cases meet an existing row.
    inclui("38");
    ASSERT_TRUE(GravaSenhaAcesso(*acesso, ModoCadastro::Inclusao, QStringLiteral("x"), QStringLiteral("x"),
                                 QStringLiteral("Entrada"), false));
    // Clearing the record here, and again in each case, means each case compares only the dialogs
    // it caused.
    inst.dialogos.registro.clear();

    // One typed reply and the single message it must raise.
    struct Caso {
        const char* digitado;  // nullptr: cancelled
        const char* mensagem;  // "" for none
    };
    // Non-digit text and "99999" are refused as invalid, " 38 " shows blanks are trimmed before
    // the duplicate check, and an empty reply or a cancel refuses with no message at all.
    const Caso casos[] = {
        {"abc", "Codigo invalido"}, {"12a", "Codigo invalido"}, {"99999", "Codigo invalido"},
        {"38", "Senha já cadastrada"}, {" 38 ", "Senha já cadastrada"}, {"", ""}, {nullptr, ""},
    };
    for (const Caso& c : casos) {
        inst.dialogos.registro.clear();
        if (c.digitado)
            inst.dialogos.responde(c.digitado);
        else
            inst.dialogos.cancela();
        // Every refusal returns false and must leave the table back in Navegando, not half
        // inserting.
        EXPECT_FALSE(IncluiSenhaAcesso(*acesso)) << (c.digitado ? c.digitado : "(cancelado)");
        // An empty expected message means no "mensagem" dialog may appear at all.
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
                  *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
        EXPECT_EQ(acesso->estado(), Tabela::Estado::Navegando);
    }
    // None of the refused codes added a row; only code 38 exists.
    EXPECT_EQ(acesso->quantidade(), 1);

    // The same code in another branch is a row of its own.
    inst.sessao.CodigoFilial = 2;
    // The key includes the branch: the same code under CodigoFilial 2 is accepted, and the new row
    // takes FILIAL from the session.
    inclui("38");
    EXPECT_EQ(acesso->estado(), Tabela::Estado::Inserindo);
    EXPECT_EQ(acesso->inteiro(QStringLiteral("FILIAL")), 2);
}

TEST_P(CadSenha, GravaHashELogaSoDepoisDeGravar)
{
    inclui("93");
    // The confirmation differs from the password only in case and is still refused, so the
    // confirmation check on save is case sensitive; the row stays in Inserindo for another try.
    EXPECT_FALSE(GravaSenhaAcesso(*acesso, ModoCadastro::Inclusao, QStringLiteral("Baixa"), QStringLiteral("baixa"),
                                  QStringLiteral("Baixa Duplicatas a Receber"), true));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), QStringList{QStringLiteral("Senha inválida!")});
    EXPECT_EQ(acesso->estado(), Tabela::Estado::Inserindo);

    ASSERT_TRUE(GravaSenhaAcesso(*acesso, ModoCadastro::Inclusao, QStringLiteral("Baixa"), QStringLiteral("Baixa"),
                                 QStringLiteral("Baixa Duplicatas a Receber"), true));
    EXPECT_EQ(acesso->estado(), Tabela::Estado::Navegando);
    // CONTEUDO must hold a hash that contains the plain password in neither case.
    const QString guardada = acesso->texto(QStringLiteral("CONTEUDO"));
    EXPECT_TRUE(SenhaEhHash(guardada));
    EXPECT_FALSE(guardada.contains(QStringLiteral("baixa"), Qt::CaseInsensitive));
    // Exactly one log line, written only by the successful save; the true flag passed to
    // GravaSenhaAcesso shows up as "Inf. Usuario:S".
    EXPECT_EQ(logSistema(), QStringList{QStringLiteral(
                                "I foCadSenha Inclusão de senha |Codigo:93|Descrição:Baixa Duplicatas a "
                                "Receber|Inf. Usuario:S")});

    // "Alterar" with the password left empty keeps the stored one.
    ASSERT_TRUE(AlteraSenhaAcesso(*acesso));
    // In Alteracao an empty password and confirmation keep the stored hash while the description
    // still changes.
    ASSERT_TRUE(GravaSenhaAcesso(*acesso, ModoCadastro::Alteracao, QString(), QString(), QStringLiteral("Baixa"),
                                 false));
    EXPECT_EQ(acesso->texto(QStringLiteral("CONTEUDO")), guardada);
    // Checking on entry ignores the leading blank and the case, unlike the confirmation check on
    // save.
    inst.dialogos.responde(" BAIXA");
    EXPECT_TRUE(PedeSenhaAcesso(93));

    ASSERT_TRUE(AlteraSenhaAcesso(*acesso));
    // A non-empty password in Alteracao replaces the hash, and the new one is then accepted typed
    // in upper case.
    ASSERT_TRUE(GravaSenhaAcesso(*acesso, ModoCadastro::Alteracao, QStringLiteral("nova"), QStringLiteral("nova"),
                                 QStringLiteral("Baixa"), false));
    EXPECT_NE(acesso->texto(QStringLiteral("CONTEUDO")), guardada);
    inst.dialogos.responde("NOVA");
    EXPECT_TRUE(PedeSenhaAcesso(93));
    // Three lines: the insertion and both edits; the false flag logs "Inf. Usuario:N".
    EXPECT_EQ(logSistema().size(), 3);
    EXPECT_EQ(logSistema().last(), QStringLiteral("E foCadSenha Edição de senha |Codigo:93|Descrição:Baixa|Inf. Usuario:N"));
}

TEST_P(CadSenha, GravacaoQueFalhaFicaEmEdicaoSemLog)
{
    // The code check passes here, before the other workstation's row exists.
    inclui("25");
    // Another workstation saves the same branch and code meanwhile.
    {
        // A second BaseDados over the same folder stands for the other workstation; its scope
        // closes before the save is tried.
        BaseDados outra;
        ASSERT_TRUE(outra.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
        Tabela t(outra, QStringLiteral("Acesso.db"));
        ASSERT_TRUE(t.abre());
        t.insere();
        t.defineValor(QStringLiteral("FILIAL"), 1);
        t.defineValor(QStringLiteral("CODIGO"), 25);
        ASSERT_TRUE(t.grava());
    }
    // The clash only shows at save: the key-violation message names the table, the row stays in
    // Inserindo so the typed data is kept, and no log line is written because logging follows a
    // successful write.
    EXPECT_FALSE(GravaSenhaAcesso(*acesso, ModoCadastro::Inclusao, QStringLiteral("x"), QStringLiteral("x"),
                                  QStringLiteral("Contas a Receber"), false));
    EXPECT_EQ(acesso->estado(), Tabela::Estado::Inserindo);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
              QStringList{QStringLiteral("Registro ja existe - Key violation.\nTabela : Acesso.db")});
    EXPECT_TRUE(logSistema().isEmpty());
}

TEST_P(CadSenha, ExcluiConfirmadoELoga)
{
    inclui("69");
    // Saving with no password leaves CONTEUDO empty rather than storing a hash of the empty text.
    ASSERT_TRUE(GravaSenhaAcesso(*acesso, ModoCadastro::Inclusao, QString(), QString(), QStringLiteral("Exclui"),
                                 true));
    EXPECT_EQ(acesso->texto(QStringLiteral("CONTEUDO")), QString()) << "no password stays empty";

    // A "no" to the confirmation refuses the deletion and keeps the row.
    inst.dialogos.responde(false);
    EXPECT_FALSE(ExcluiSenhaAcesso(*acesso));
    EXPECT_EQ(acesso->quantidade(), 1);
    inst.dialogos.responde(true);
    // A "yes" deletes; the confirmation text and the "X" log line are checked after.
    EXPECT_TRUE(ExcluiSenhaAcesso(*acesso));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("confirma")).last(), QStringLiteral("Confirma eliminação deste codigo ?"));
    EXPECT_TRUE(acesso->vazia());
    EXPECT_EQ(logSistema().last(), QStringLiteral("X foCadSenha Exclusao de senha |Codigo:69|Descrição:Exclui|Inf. Usuario:S"));
}

TEST_P(CadSenha, ModoLauncherPedePermissao)
{
    // A login base with launcher mode on and user ANA at level USU, so the access check goes
    // through the permission tables.
    inst.criaBase(QStringLiteral("NORVEL\\LOGIN"));
    inst.sessao.ModoOsExec = true;
    inst.sessao.UsuarioOsExec = true;
    inst.sessao.DiretorioBaseLogin = QStringLiteral("C:\\NORVEL\\LOGIN\\");
    inst.sessao.CodigoUsuario = QStringLiteral("ANA");
    inst.sessao.NivelUsuario = QStringLiteral("USU");
    BaseDados* login = BaseDados::daPasta(inst.sessao.DiretorioBaseLogin);
    ASSERT_NE(login, nullptr);
    // The permission tables are opened in the login base but no rows are written, so ANA has no
    // grant.
    for (const char* nome : {"GruposUsuarios.db", "GruposPorUsuario.DB", "PermissoesPorGrupo.DB", "permissoes"}) {
        Tabela t(*login, QString::fromUtf8(nome));
        ASSERT_TRUE(t.abre());
    }
    // The refusal raises exactly one dialog, and its text names the internal name IncSenha.
    EXPECT_FALSE(IncluiSenhaAcesso(*acesso));
    ASSERT_EQ(inst.dialogos.registro.size(), 1);
    EXPECT_TRUE(inst.dialogos.registro.first().contains(QStringLiteral("Nome Interno   : IncSenha")));

    // At level SUP the same empty tables no longer refuse, and the insertion succeeds.
    inst.sessao.NivelUsuario = QStringLiteral("SUP");
    inclui("1");
}

// --- user registry

class CadUsuarios : public CadSenha {
protected:
    // Builds on CadSenha, so Acesso.db is open too, then also opens Usuarios.db with the parameter
    // cache cleared.
    void SetUp() override
    {
        CadSenha::SetUp();
        // One test writes a ParametrosEmpresa row; clearing here and in TearDown keeps a cached
        // value from carrying into another test.
        LimpaCacheParametros();
        usuarios = std::make_unique<Tabela>(*base, QStringLiteral("Usuarios.db"));
        ASSERT_TRUE(usuarios->abre());
    }
    // Tears down in the reverse order of SetUp.
    void TearDown() override
    {
        LimpaCacheParametros();
        CadSenha::TearDown();
    }

    // A complete user record with fixed name, level ADM and store 3; the confirmation copies the
    // password, so it matches unless a test overrides it.
    DadosUsuario dados(const char* codigo, const char* senha)
    {
        DadosUsuario d;
        d.codigo = QString::fromUtf8(codigo);
        d.nome = QStringLiteral("ANA MARIA");
        d.senha = QString::fromUtf8(senha);
        d.confirmacao = d.senha;
        d.nivel = QStringLiteral("ADM");
        d.loja = 3;
        return d;
    }

    // Starts an insertion and saves it; either failure stops the test.
    void incluiUsuario(const char* codigo, const char* senha)
    {
        ASSERT_TRUE(IncluiUsuario(*usuarios));
        ASSERT_TRUE(GravaUsuario(*usuarios, ModoCadastro::Inclusao, dados(codigo, senha)));
    }

    // Counts the rows with this code in any base through a fresh filtered table, so it sees what
    // was written and not the fixture's cursor.
    int linhasUsuario(BaseDados& b, const QString& codigo)
    {
        Tabela t(b, QStringLiteral("Usuarios.db"));
        t.defineFiltro(QStringLiteral("Codigo = ?"), {codigo});
        EXPECT_TRUE(t.abre());
        return t.quantidade();
    }

    std::unique_ptr<Tabela> usuarios;
};

TEST_P(CadUsuarios, CodigoSemBrancosEmMaiusculasESenhaEmHash)
{
    // The code is saved with every blank removed, inner ones too, and in upper case, so " an a "
    // becomes "ANA"; Ativo defaults to "S".
    incluiUsuario(" an a ", "Flor1");
    ASSERT_TRUE(usuarios->procuraChave({QStringLiteral("ANA")}));
    EXPECT_EQ(usuarios->texto(QStringLiteral("Ativo")), QStringLiteral("S"));
    const QString guardada = usuarios->texto(QStringLiteral("Senha"));
    EXPECT_TRUE(SenhaEhHash(guardada));
    // User passwords are checked ignoring case: "fLOR1" matches the hash made from "Flor1".
    EXPECT_TRUE(ConfereSenha(QStringLiteral("fLOR1"), guardada, RegraSenha::Usuario));

    // The new-code check finds "ANA" from "ana", showing the comparison ignores case.
    EXPECT_FALSE(ConfereCodigoUsuarioNovo(QStringLiteral("ana")));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), QStringList{QStringLiteral("Usuário já existente!")});
    EXPECT_TRUE(ConfereCodigoUsuarioNovo(QStringLiteral("BETO")));

    // "Alterar" never gets the password back; left empty it stays.
    ASSERT_TRUE(AlteraUsuario(*usuarios));
    // In Alteracao a different code and an empty password are given; the code stays ANA, the hash
    // stays, and ativo false is stored as "N".
    DadosUsuario d = dados("OUTRO", "");
    d.ativo = false;
    ASSERT_TRUE(GravaUsuario(*usuarios, ModoCadastro::Alteracao, d));
    EXPECT_EQ(usuarios->texto(QStringLiteral("Codigo")), QStringLiteral("ANA")) << "the code is not changed";
    EXPECT_EQ(usuarios->texto(QStringLiteral("Senha")), guardada);
    EXPECT_EQ(usuarios->texto(QStringLiteral("Ativo")), QStringLiteral("N"));
}

TEST_P(CadUsuarios, GravarRecusaSemCodigoNomeOuConfirmacao)
{
    struct Caso {
        const char* codigo;
        const char* nome;
        const char* senha;
        const char* confirmacao;
        const char* erro;  // "" when saved
    };
    // Blank code or name is refused even when it is only spaces; "abd" is refused, but "ABC"
    // confirms "abc", since user confirmation ignores case unlike the password registry.
    const Caso casos[] = {
        {"  ", "X", "a", "a", "Favor informar o CODIGO..."},
        {"BIA", " ", "a", "a", "Favor informar o NOME..."},
        {"BIA", "X", "abc", "abd", "Confirmação diferente da senha!"},
        {"BIA", "X", "abc", "ABC", ""},
    };
    // One insertion serves every case: a refused save keeps it open, so the next case saves into
    // the same new row.
    ASSERT_TRUE(IncluiUsuario(*usuarios));
    for (const Caso& c : casos) {
        inst.dialogos.registro.clear();
        DadosUsuario d = dados(c.codigo, c.senha);
        d.nome = QString::fromUtf8(c.nome);
        d.confirmacao = QString::fromUtf8(c.confirmacao);
        // Refusals come as an "erro" dialog; the case with an empty error must save and raise
        // none.
        EXPECT_EQ(GravaUsuario(*usuarios, ModoCadastro::Inclusao, d), !*c.erro) << c.erro;
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")), *c.erro ? QStringList{QString::fromUtf8(c.erro)} : QStringList());
    }
    // Only the last case wrote a row.
    EXPECT_EQ(usuarios->quantidade(), 1);
    EXPECT_TRUE(ConfirmacaoSenhaUsuarioConfere(QStringLiteral("abc"), QStringLiteral("ABC")));
}

TEST_P(CadUsuarios, PastasDasLojasDaCadeia)
{
    const QString dir = QStringLiteral("D:\\NORVEL\\LOJA03");
    QStringList pastas;
    // Chain 51 with own store 3 gives stores 01 to 07 without 03; every folder keeps the drive of
    // dir.
    for (const LojaCadeia& l : LojasCopiaUsuarios(51, dir, 3))
        pastas << l.pasta;
    EXPECT_EQ(pastas, (QStringList{"D:\\Norvel\\Loja01", "D:\\Norvel\\Loja02", "D:\\Norvel\\Loja04",
                                   "D:\\Norvel\\Loja05", "D:\\Norvel\\Loja06", "D:\\Norvel\\Loja07"}));
    // Chain 167 with own store 0 gives seven folders under another subfolder, and chain 86 gives
    // none.
    EXPECT_EQ(LojasCopiaUsuarios(167, dir, 0).size(), 7);
    EXPECT_EQ(LojasCopiaUsuarios(167, dir, 0).first().pasta, QStringLiteral("D:\\Norvel\\Tressal\\Loja01"));
    EXPECT_TRUE(LojasCopiaUsuarios(86, dir, 3).isEmpty());
}

TEST_P(CadUsuarios, CopiaAsLojasMesmoComUmaQueFalha)
{
    // The session chain and store choose which stores receive the copy; store 3 is the company's
    // own.
    inst.sessao.EdicaoFilial = 51;
    inst.sessao.LojaEmpresa = 3;
    // Store 5 has no database.
    for (int i : {1, 2, 3, 4, 6, 7})
        inst.criaBase(QStringLiteral("Norvel\\Loja0%1").arg(i));
    // A store still holds an older row of the user, in lower case.
    BaseDados* loja2 = BaseDados::daPasta(QStringLiteral("C:\\Norvel\\Loja02"));
    ASSERT_NE(loja2, nullptr);
    {
        Tabela t(*loja2, QStringLiteral("Usuarios.db"));
        ASSERT_TRUE(t.abre());
        t.insere();
        t.defineValor(QStringLiteral("Codigo"), QStringLiteral("ana"));
        t.defineValor(QStringLiteral("Nome"), QStringLiteral("VELHA"));
        ASSERT_TRUE(t.grava());
    }

    // Saving copies to each reachable store; the single warning lists store 05 with its folder and
    // the error, and the save still succeeds.
    incluiUsuario("ana", "flor1");
    const QStringList avisos = inst.dialogos.textos(QStringLiteral("aviso"));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().startsWith(QStringLiteral("O usuário ANA não foi copiado para:\nLoja 05 (C:\\Norvel\\Loja05): ")))
        << avisos.first().toStdString();
    for (int i : {1, 2, 4, 6, 7}) {
        BaseDados* b = BaseDados::daPasta(QStringLiteral("C:\\Norvel\\Loja0%1").arg(i));
        ASSERT_NE(b, nullptr);
        Tabela t(*b, QStringLiteral("Usuarios.db"));
        ASSERT_TRUE(t.abre());
        // Exactly one row per store: the older "ana" row of store 2 was replaced by the new ANA
        // with its hash.
        ASSERT_EQ(t.quantidade(), 1) << i;
        t.primeiro();
        EXPECT_EQ(t.texto(QStringLiteral("Codigo")), QStringLiteral("ANA")) << i;
        EXPECT_EQ(t.texto(QStringLiteral("Nome")), QStringLiteral("ANA MARIA")) << i;
        EXPECT_TRUE(SenhaEhHash(t.texto(QStringLiteral("Senha")))) << i;
    }
    BaseDados* propria = BaseDados::daPasta(QStringLiteral("C:\\Norvel\\Loja03"));
    ASSERT_NE(propria, nullptr);
    EXPECT_EQ(linhasUsuario(*propria, QStringLiteral("ANA")), 0) << "the company's own store is skipped";

    // Deleting removes it from every store that can be reached.
    inst.dialogos.registro.clear();
    // The fixture table must be positioned on ANA before ExcluiUsuario, which deletes the current
    // row.
    ASSERT_TRUE(usuarios->procuraChave({QStringLiteral("ANA")}));
    inst.dialogos.responde(true);
    ASSERT_TRUE(ExcluiUsuario(*usuarios));
    // Deletion again warns once, for the unreachable store, yet removes ANA from the own base and
    // every reachable store.
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("aviso")).size(), 1);
    EXPECT_EQ(linhasUsuario(*base, QStringLiteral("ANA")), 0);
    for (int i : {1, 2, 4, 6, 7})
        EXPECT_EQ(linhasUsuario(*BaseDados::daPasta(QStringLiteral("C:\\Norvel\\Loja0%1").arg(i)), QStringLiteral("ANA")), 0);
}

TEST_P(CadUsuarios, GrupoIgualAoUsuarioNaBaseDeLogin)
{
    {
        // Turns on GruposIgualUsuario for branch 1, making a save keep a group named after the
        // user in the login base.
        Tabela p(*base, QStringLiteral("ParametrosEmpresa"));
        ASSERT_TRUE(p.abre());
        p.insere();
        p.defineValor(QStringLiteral("Filial"), 1);
        p.defineValor(QStringLiteral("NomeParametro"), QStringLiteral("GruposIgualUsuario"));
        p.defineValor(QStringLiteral("ValorBoolean"), true);
        ASSERT_TRUE(p.grava());
    }
    inst.criaBase(QStringLiteral("NORVEL\\LOGIN"));
    inst.sessao.DiretorioBaseLogin = QStringLiteral("C:\\NORVEL\\LOGIN\\");
    inst.sessao.ModoOsExec = true;
    inst.sessao.UsuarioOsExec = true;
    inst.sessao.CodigoUsuario = QStringLiteral("SUPER");
    inst.sessao.NivelUsuario = QStringLiteral("SUP");
    BaseDados* login = BaseDados::daPasta(inst.sessao.DiretorioBaseLogin);
    ASSERT_NE(login, nullptr);
    for (const char* nome : {"GruposUsuarios.db", "GruposPorUsuario.DB", "PermissoesPorGrupo.DB", "permissoes"}) {
        Tabela t(*login, QString::fromUtf8(nome));
        ASSERT_TRUE(t.abre());
    }
    {
        // ANA is linked to companies 1 and 2, so deletion must clear both links.
        Tabela t(*login, QStringLiteral("UsuariosPorEmpresa.DB"));
        ASSERT_TRUE(t.abre());
        for (int empresa : {1, 2}) {
            t.insere();
            t.defineValor(QStringLiteral("usuario"), QStringLiteral("ANA"));
            t.defineValor(QStringLiteral("CodEmpresa"), empresa);
            ASSERT_TRUE(t.grava());
        }
    }

    incluiUsuario("ana", "x");
    // Saving again adds nothing twice.
    ASSERT_TRUE(AlteraUsuario(*usuarios));
    // A second save in Alteracao must not add a second group or link.
    ASSERT_TRUE(GravaUsuario(*usuarios, ModoCadastro::Alteracao, dados("ANA", "")));
    // Runs a count in the login base with ANA bound as the single parameter.
    auto conta = [&](const char* sql) { return Consulta::escalar(*login, QString::fromUtf8(sql), {QStringLiteral("ANA")}).toInt(); };
    // One active group whose code is the user's and whose description is the user's name, linked
    // to the user under branch 1.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GruposUsuarios WHERE CodigoGrupo = ? AND Ativo = 'S' AND DescGrupo = 'ANA MARIA'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GruposPorUsuario WHERE CodGrupo = ? AND CodUsuario = CodGrupo AND CodFilGrupo = 1"), 1);

    ASSERT_TRUE(usuarios->procuraChave({QStringLiteral("ANA")}));
    inst.dialogos.responde(true);
    // Deleting the user removes the group, its link and every company link, with no error dialog.
    ASSERT_TRUE(ExcluiUsuario(*usuarios));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GruposUsuarios WHERE CodigoGrupo = ?"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GruposPorUsuario WHERE CodUsuario = ?"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM UsuariosPorEmpresa WHERE usuario = ?"), 0);
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).isEmpty());
}

// --- the windows' wiring

TEST_P(CadSenha, JanelaGravacaoQueFalhaFicaEmEdicao)
{
    // Makes sure a QApplication exists before any widget is built.
    GaranteAplicacao();
    acesso.reset();
    auto* w = new TfoCadSenha;
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Norvel - Cadastro de Senhas"));
    // The combo of available codes is filled on opening, starting with code 0000.
    EXPECT_EQ(w->senhasDisponiveis()->count(), 117);
    EXPECT_EQ(w->senhasDisponiveis()->itemText(0), QStringLiteral("0000 - Acesso ao Cad de Senhas"));
    // The edit panel stays hidden while browsing.
    EXPECT_FALSE(w->painel()->isVisible());

    // A refused code leaves the window out of edit.
    inst.dialogos.responde("abc");
    w->IncluirClick();
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), QStringList{QStringLiteral("Codigo invalido")});
    EXPECT_FALSE(w->editando());

    inst.dialogos.responde("25");
    w->IncluirClick();
    // In edit the panel shows, the grid and Incluir are disabled and only Gravar can finish.
    ASSERT_TRUE(w->editando());
    EXPECT_TRUE(w->painel()->isVisible());
    EXPECT_FALSE(w->grade()->isEnabled());
    EXPECT_FALSE(w->botao(QStringLiteral("Incluir"))->isEnabled());
    EXPECT_TRUE(w->botao(QStringLiteral("Gravar"))->isEnabled());
    w->editSenha()->setText(QStringLiteral("rec"));
    w->editConfirmacao()->setText(QStringLiteral("rec"));
    w->editDescricao()->setText(QStringLiteral("Entrar no Contas a Receber"));
    w->caixaInformarUsuario()->setChecked(true);
    GuardaCaptura(w, QStringLiteral("TfoCadSenha"));
    {
        BaseDados outra;
        ASSERT_TRUE(outra.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
        Tabela t(outra, QStringLiteral("Acesso.db"));
        ASSERT_TRUE(t.abre());
        t.insere();
        t.defineValor(QStringLiteral("FILIAL"), 1);
        t.defineValor(QStringLiteral("CODIGO"), 25);
        ASSERT_TRUE(t.grava());
    }
    // A failed save keeps the window in edit with the panel shown and writes no log line.
    w->GravarClick();
    EXPECT_TRUE(w->editando()) << "a failed save stays in edit";
    EXPECT_TRUE(w->painel()->isVisible());
    EXPECT_TRUE(logSistema().isEmpty());

    w->CancelarClick();
    EXPECT_FALSE(w->editando());
    // After Cancelar the grid holds one row: the one the other connection saved.
    EXPECT_EQ(w->grade()->model()->rowCount(), 1);
    // "Alterar" shows the description, never the password.
    w->AlterarClick();
    ASSERT_TRUE(w->editando());
    EXPECT_TRUE(w->editSenha()->text().isEmpty());
    EXPECT_TRUE(w->editConfirmacao()->text().isEmpty());
    w->CancelarClick();
    w->close();
}

TEST_P(CadUsuarios, JanelaIncluiEAlteraSemMostrarASenha)
{
    GaranteAplicacao();
    usuarios.reset();
    auto* w = new TfoCadUsuarios;
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Usuários"));
    // Merely opening the window logs an "A" access line.
    EXPECT_EQ(logSistema(), QStringList{QStringLiteral("A foCadUsuarios Acesso Cadastro de Usuários")});

    w->IncluirClick();
    ASSERT_TRUE(w->editando());
    // Focus goes to the code field, unless no widget has focus at all.
    EXPECT_TRUE(w->editCodigo()->hasFocus() || QApplication::focusWidget() == nullptr);
    w->editCodigo()->setText(QStringLiteral(" an a"));
    w->editNome()->setText(QStringLiteral("ANA MARIA"));
    w->editSenha()->setText(QStringLiteral("flor1"));
    // The confirmation differs only in case and is accepted, as for user passwords.
    w->editConfirmaSenha()->setText(QStringLiteral("FLOR1"));
    w->escolhaNivel()->setCurrentIndex(1);
    GuardaCaptura(w, QStringLiteral("TfoCadUsuarios"));
    w->GravarClick();
    // A successful save leaves edit; level index 1 is stored as "ADM" and the code as "ANA".
    ASSERT_FALSE(w->editando());
    Tabela t(*base, QStringLiteral("Usuarios.db"));
    ASSERT_TRUE(t.abre());
    ASSERT_TRUE(t.procuraChave({QStringLiteral("ANA")}));
    EXPECT_EQ(t.texto(QStringLiteral("Nivel")), QStringLiteral("ADM"));
    EXPECT_TRUE(ConfereSenha(QStringLiteral("Flor1"), t.texto(QStringLiteral("Senha")), RegraSenha::Usuario));

    w->AlterarClick();
    ASSERT_TRUE(w->editando());
    EXPECT_EQ(w->editCodigo()->text(), QStringLiteral("ANA"));
    // Editing shows the code but disables it, since Alteracao keeps the code; the password fields
    // start empty and the level is shown by its label.
    EXPECT_FALSE(w->editCodigo()->isEnabled());
    EXPECT_TRUE(w->editSenha()->text().isEmpty());
    EXPECT_TRUE(w->editConfirmaSenha()->text().isEmpty());
    EXPECT_EQ(w->escolhaNivel()->currentText(), QStringLiteral("Administrador"));
    w->CancelarClick();
    w->close();
}

// Each suite runs once per database type, SQLite and PostgreSQL, with NomeBase naming the
// instances.
INSTANTIATE_TEST_SUITE_P(Bases, CadSenha, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
INSTANTIATE_TEST_SUITE_P(Bases, CadUsuarios, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
