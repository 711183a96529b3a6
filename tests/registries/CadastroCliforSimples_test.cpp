// The reduced customer registry's rules: inclusion with its account row, the save's system
// digit and single transaction, the access codes of a change, the code given back on cancel
// and the active-only list.

#include "EmpresaTeste.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Senhas.h"
#include "core/Tabela.h"
#include "registries/CadastroCliforSimples.h"
#include "registries/CodigosClifor.h"
#include "registries/TDMClifor.h"
#include "registries/GravaClifor.h"

#include <gtest/gtest.h>

namespace {

class CadastroCliforSimplesTeste : public EmpresaTeste {
protected:
    // The base comes from EmpresaTeste::SetUp. The limits row must exist before abreLimitCod reads
    // it.
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        // Customers 1..499 (last 10), suppliers 500..899, class 6 from 900 on.
        GravaLinha(*base, QStringLiteral("LIMITCOD.DB"),
                   {{"Filial", 1},
                    {"Cod_IniCli", 1}, {"Cod_FimCli", 499}, {"UltCod_Cli", 10},
                    {"Cod_IniFor", 500}, {"Cod_FimFor", 899}, {"UltCod_For", 500},
                    {"Cod_IniDiv", 900}, {"Cod_FimDiv", 999999}, {"UltCod_Div", 900}});
        // The data module wraps the test base. The reduced filter keeps branch 1 with inactive
        // rows included, and the branch 1 code limits are opened because inclusion hands out and
        // checks codes against them.
        dm = std::make_unique<TDMClifor>(*base);
        FiltraCliforSimples(dm->TClifor, 1, false);
        ASSERT_TRUE(dm->abreLimitCod(1));
    }
    // The typed code is queued as the answer to the code prompt before the inclusion starts, and
    // the inclusion gets no preset values.
    bool inclui(const QString& codigo)
    {
        inst.dialogos.responde(codigo);
        return IncluiCliforSimples(*dm, e, {});
    }
    // textos starts from the current row's texts and overrides the fields the save checks. NUMERO
    // carries a leading blank, and the save must drop it so 12 is stored as an integer.
    TextosClifor textos(const QString& nome)
    {
        TextosClifor t = TextosDoClifor(dm->TClifor, QDate(2024, 3, 5));
        t["NOME"] = nome;
        t["ENDERECO"] = QStringLiteral("RUA A");
        t["NUMERO"] = QStringLiteral(" 12");
        t["CGC"] = QStringLiteral("12345678000195");
        t["TELEX"] = QStringLiteral("99887766");
        return t;
    }
    // ASSERT inside a void helper only returns from the helper, so the calling test carries on
    // after a failed inclusion or save.
    void cliente(int codigo, const QString& nome)
    {
        ASSERT_TRUE(inclui(QString::number(codigo)));
        ASSERT_TRUE(GravaCliforSimples(*dm, e, textos(nome))) << inst.dialogos.registro.join('|').toStdString();
    }
    QVariant valor(const QString& sql, const QVariantList& v = {}) { return Consulta::escalar(*base, sql, v); }
    int ultimoCliente() { return valor(QStringLiteral("SELECT UltCod_Cli FROM LIMITCOD WHERE Filial = 1")).toInt(); }
    // The hash of "X" is stored as the branch 1 password for an access code, so a later prompt for
    // that code accepts the queued answer "X".
    void senha(int codigo)
    {
        GravaLinha(*base, QStringLiteral("Acesso.db"),
                   {{"FILIAL", 1}, {"CODIGO", codigo}, {"CONTEUDO", HashSenha(QStringLiteral("X"), RegraSenha::Acesso)}});
    }

    // e carries state from the inclusion or change into the save and cancel calls, such as
    // limiteEntrou.
    std::unique_ptr<TDMClifor> dm;
    EstadoCadastroClifor e;
};

TEST_P(CadastroCliforSimplesTeste, GravacaoDaInclusaoPorFaixa)
{
    // Sistema follows the customer range alone, whatever the class.
    struct Caso { int codigo; const char* sistema; int tipo; };
    // 20 lies in the customer range 1..499 and gives Sistema "0" with Tipo 1. 600 lies in the
    // supplier range 500..899 and gives "1" with Tipo 3. 950 lies in the class 6 range from 900
    // and gives "1" with Tipo 6.
    for (const Caso& c : {Caso{20, "0", 1}, Caso{600, "1", 3}, Caso{950, "1", 6}}) {
        // Only code 20 is saved with an empty name, and it must still go in.
        cliente(c.codigo, c.codigo == 20 ? QString() : QStringLiteral("NOME %1").arg(c.codigo));
        EXPECT_EQ(valor(QStringLiteral("SELECT Sistema FROM CLIFOR WHERE Cod_Clifor = ?"), {c.codigo}).toString(),
                  QString::fromLatin1(c.sistema)) << c.codigo;
        EXPECT_EQ(valor(QStringLiteral("SELECT Tipo FROM CLIFOR WHERE Cod_Clifor = ?"), {c.codigo}).toInt(), c.tipo);
    }
    // An empty name is accepted; Fone 3 is TELEX; the number without blanks.
    EXPECT_EQ(valor(QStringLiteral("SELECT TELEX FROM CLIFOR WHERE Cod_Clifor = 20")).toString(), QStringLiteral("99887766"));
    EXPECT_EQ(valor(QStringLiteral("SELECT NUMERO FROM CLIFOR WHERE Cod_Clifor = 20")).toInt(), 12);
    EXPECT_EQ(valor(QStringLiteral("SELECT Sexo FROM CLIFOR2 WHERE Cod_Clifor = 20")).toString(), QStringLiteral("M"));
    // UltCod_Cli moves from 10 to 20 because 20 was above the customer counter. Codes 600 and 950
    // belong to other ranges and leave it alone.
    EXPECT_EQ(ultimoCliente(), 20);
    // The inclusion line has two blanks after Cliente and the code unpadded as "|600 |". This
    // differs from the change line checked in the next test.
    const QStringList log = LinhasLogSistema(*base);
    EXPECT_TRUE(log.contains(QStringLiteral("I FoCadastroCliFor Inclusão Cliente  |600 |NOME 600 |Cgc 12345678000195")))
        << log.join('|').toStdString();
}

TEST_P(CadastroCliforSimplesTeste, InclusaoComContabilidadeGravaContaNivel6NaMesmaOperacao)
{
    // The module name and Contabil = "S" together make the inclusion write an accounts row in the
    // same operation.
    Sessao().NomeModulo = QStringLiteral("CONTAS A RECEBER");
    ASSERT_TRUE(base->garanteDeclarada(QStringLiteral("CRECFG.DB")));
    GravaLinha(*base, QStringLiteral("CRECFG.DB"), {{"Filial", 1}, {"Contabil", "S"}});
    cliente(30, QStringLiteral("COM CONTA"));
    // Nivel6 is the code left-padded with zeros to six digits, so 30 becomes "000030".
    EXPECT_EQ(valor(QStringLiteral("SELECT Nivel6 FROM CONTAS WHERE Filial = 1 AND Cod_Reduz = 30")).toString(),
              QStringLiteral("000030"));
    EXPECT_EQ(valor(QStringLiteral("SELECT NOME FROM CONTAS WHERE Cod_Reduz = 30")).toString(), QStringLiteral("COM CONTA"));
    // An existing account is told and the customer still goes in, without a second account.
    GravaLinha(*base, QStringLiteral("Contas.DB"), {{"Filial", 1}, {"Cod_Reduz", 31}, {"NOME", "JA"}});
    cliente(31, QStringLiteral("SEM CONTA"));
    EXPECT_TRUE(inst.dialogos.registro.contains(QStringLiteral("mensagem: Conta ja cadastrada na contabilidade")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONTAS WHERE Cod_Reduz = 31")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CLIFOR WHERE Cod_Clifor = 31")).toInt(), 1);
}

TEST_P(CadastroCliforSimplesTeste, AlteracaoPede136NoLimiteE41AoGravarSemLinhaDeLogQuandoRecusada)
{
    // Both access codes get the password X: 136 is asked at the credit limit and 41 at the save of
    // a change.
    senha(41);
    senha(136);
    cliente(40, QStringLiteral("ANTES"));
    // linhas is the number of audit lines before the change, so the refused save can be shown to
    // add none.
    const int linhas = LinhasLogSistema(*base).size();
    ASSERT_TRUE(dm->TClifor.localiza({"Filial", "Cod_Clifor"}, {1, 40}));
    ASSERT_TRUE(AlteraCliforSimples(*dm, e));
    e.limiteEntrou = true;
    // 2000000000 is above LimiteCreditoMaximo. Once code 136 is given, the check keeps the change
    // but caps the field at that maximum.
    dm->TClifor.defineValor("LIMITCRED", 2000000000.0);
    inst.dialogos.responde("X");  // code 136
    EXPECT_TRUE(ConfereLimiteSimples(dm->TClifor, e));
    EXPECT_DOUBLE_EQ(dm->TClifor.numero("LIMITCRED"), LimiteCreditoMaximo);
    inst.dialogos.cancela();  // code 41
    // Cancelling the code 41 prompt refuses the save. The row stays in Editando, and the stored
    // name is still ANTES.
    EXPECT_FALSE(GravaCliforSimples(*dm, e, textos(QStringLiteral("DEPOIS"))));
    EXPECT_EQ(LinhasLogSistema(*base).size(), linhas) << "a refused save writes no audit line";
    EXPECT_EQ(dm->TClifor.estado(), Tabela::Estado::Editando);
    EXPECT_EQ(valor(QStringLiteral("SELECT NOME FROM CLIFOR WHERE Cod_Clifor = 40")).toString(), QStringLiteral("ANTES"));
    inst.dialogos.responde("X");  // code 41 again
    ASSERT_TRUE(GravaCliforSimples(*dm, e, textos(QStringLiteral("DEPOIS"))));
    const QStringList log = LinhasLogSistema(*base);
    // The change line pads the code as "| 40 |" and has two blanks after Cliente.
    EXPECT_TRUE(log.contains(QStringLiteral("E FoCadastroCliFor Edição de Cliente  | 40 |DEPOIS |Cgc 12345678000195")))
        << log.join('|').toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT LIMITCRED FROM CLIFOR WHERE Cod_Clifor = 40")).toDouble(), LimiteCreditoMaximo);
    EXPECT_TRUE(inst.dialogos.registro.join('|').contains(QStringLiteral("Entre com a senha 136")));
}

TEST_P(CadastroCliforSimplesTeste, CancelarDevolveOCodigoSoQuandoOContadorAindaOTem)
{
    struct Caso { const char* codigo; int ultimoDepois; };
    // 5 lies below the last code 10: the counter never held it and stays.
    for (const Caso& c : {Caso{"11", 10}, Caso{"5", 10}}) {
        // For code 11 the inclusion moves the counter from 10 to 11, and the cancel gives it back
        // because the counter still holds 11. In both cases the cancel also removes the CLIFOR2
        // row written at inclusion.
        ASSERT_TRUE(inclui(QString::fromLatin1(c.codigo)));
        CancelaCliforSimples(*dm, e, textos(QString()));
        EXPECT_EQ(ultimoCliente(), c.ultimoDepois) << c.codigo;
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CLIFOR2")).toInt(), 0) << c.codigo;
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CLIFOR")).toInt(), 0) << c.codigo;
    }
}

TEST_P(CadastroCliforSimplesTeste, ReservadoPede131PeloCodigoDigitado)
{
    senha(131);
    // 950000 is in the class 6 range, and the inclusion asks for access code 131. The queued
    // cancel refuses it, so IncluiCliforSimples fails and the class 6 counter stays at 900.
    inst.dialogos.responde(QStringLiteral("950000"));
    inst.dialogos.cancela();
    EXPECT_FALSE(IncluiCliforSimples(*dm, e, {}));
    EXPECT_TRUE(inst.dialogos.registro.join('|').contains(QStringLiteral("Entre com a senha 131")));
    EXPECT_EQ(valor(QStringLiteral("SELECT UltCod_Div FROM LIMITCOD WHERE Filial = 1")).toInt(), 900);
}

TEST_P(CadastroCliforSimplesTeste, SomenteAtivosEsconteInativos)
{
    cliente(50, QStringLiteral("ATIVO"));
    cliente(51, QStringLiteral("INATIVO"));
    // Ativo is cleared with a plain UPDATE, outside the registry's rules.
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE CLIFOR SET Ativo = ? WHERE Cod_Clifor = 51"), {false}));
    // An active row on branch 2 shows that the filter keeps to branch 1 as well as to active rows.
    GravaLinha(*base, QStringLiteral("Clifor.DB"), {{"Filial", 2}, {"Cod_Clifor", 52}, {"NOME", "OUTRA FILIAL"}, {"Ativo", true}});
    // The order true, false, true shows the filter can be tightened again after being loosened,
    // not only applied once.
    for (bool ativos : {true, false, true}) {
        FiltraCliforSimples(dm->TClifor, 1, ativos);
        QStringList nomes;
        for (dm->TClifor.primeiro(); !dm->TClifor.fim(); dm->TClifor.proximo())
            nomes << dm->TClifor.texto("NOME");
        nomes.sort();
        EXPECT_EQ(nomes, ativos ? QStringList{"ATIVO"} : QStringList({"ATIVO", "INATIVO"}));
    }
}

}  // namespace

// Every TEST_P of the fixture runs once on SQLite and once on PostgreSQL, and NomeBase names each
// instance.
INSTANTIATE_TEST_SUITE_P(Bases, CadastroCliforSimplesTeste, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL),
                         NomeBase);
