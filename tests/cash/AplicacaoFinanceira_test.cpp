// Investment balances: the defaults of the last saved row, the audit line only with a save that
// happened, and the grid of the branch's own banks.

#include "FluxoTeste.h"
#include "cash/AplicacaoFinanceira.h"

#include <gtest/gtest.h>

namespace {

// Each test gets the user ANA and three bank rows: bank 5 under two abbreviations, and bank 7 with
// a blank one.
class Aplicacao : public FluxoTeste {
protected:
    void SetUp() override
    {
        FluxoTeste::SetUp();
        inst.sessao.CodigoUsuario = QStringLiteral("ANA");
        banco(5, 0, "BB", 1, "BANCO DA LOJA");
        banco(5, 0, "CEF", 2, "BANCO DA OUTRA");
        banco(7, 0, "", 1, "SEM ABREV");
    }
};

TEST_P(Aplicacao, DuasInclusoesEUmaChaveRepetidaSemLinhaDeLog)
{
    CadastroAplicacao c(*base);
    QString erro;
    ASSERT_TRUE(c.abre(&erro)) << erro.toStdString();
    // With no saved rows, the default date is today.
    EXPECT_EQ(c.dataPadrao(), QDate::currentDate());
    c.inclui();
    c.tabela().defineValor(QStringLiteral("Data"), dia(2));
    c.tabela().defineValor(QStringLiteral("Cod_Banco"), 5);
    c.tabela().defineValor(QStringLiteral("Valor"), 1500.25);
    // The texts passed to grava are the ones written into the log line, joined by " |".
    ASSERT_TRUE(c.grava({QStringLiteral("02/03/2026"), QStringLiteral("BB"), QStringLiteral("1.500,25")}));
    // The next include starts from the saved row's date and bank.
    c.inclui();
    EXPECT_EQ(c.tabela().data(QStringLiteral("Data")), dia(2));
    EXPECT_EQ(c.tabela().inteiro(QStringLiteral("Cod_Banco")), 5);
    EXPECT_EQ(c.tabela().inteiro(QStringLiteral("Filial")), 1);
    // The same date and bank repeat the key: the save fails with the key message, the row stays in
    // editing, and no log line is added.
    EXPECT_FALSE(c.grava({QStringLiteral("02/03/2026"), QStringLiteral("BB"), QStringLiteral("0,00")}));
    EXPECT_TRUE(c.editando());
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
              QStringList{QStringLiteral("Registro ja existe - Key violation.\nTabela : SLDAPLIC.DB")});
    EXPECT_EQ(LinhasLogSistema(*base), QStringList{QStringLiteral("I foCadAplicacaoFinanceira Inclusão Aplic Financ  |02/03/2026 |BB |1.500,25")});
    // Corrected, it saves with its own line.
    c.tabela().defineValor(QStringLiteral("Data"), dia(3));
    ASSERT_TRUE(c.grava({QStringLiteral("03/03/2026"), QStringLiteral("BB"), QStringLiteral("0,00")}));
    EXPECT_EQ(LinhasLogSistema(*base).size(), 2);

    QList<LinhaAplicacao> l;
    ASSERT_TRUE(LinhasAplicacao(*base, 1, &l, &erro)) << erro.toStdString();
    ASSERT_EQ(l.size(), 2);
    // l[0] is the day-2 row, as its log text shows; editing it writes an "E" line.
    ASSERT_TRUE(c.altera(l[0]));
    c.tabela().defineValor(QStringLiteral("Valor"), 10.0);
    ASSERT_TRUE(c.grava({QStringLiteral("02/03/2026"), QStringLiteral("BB"), QStringLiteral("10,00")}));
    // The answer to the exclusion confirmation.
    inst.dialogos.responde(true);
    ASSERT_TRUE(c.exclui(l[1], {QStringLiteral("03/03/2026"), QStringLiteral("BB"), QStringLiteral("0,00")}));
    EXPECT_EQ(LinhasLogSistema(*base).mid(2),
              (QStringList{QStringLiteral("E foCadAplicacaoFinanceira Edição Aplic Financ  |02/03/2026 |BB |10,00"),
                           QStringLiteral("X foCadAplicacaoFinanceira Exclusão Aplic Financ  |03/03/2026 |BB |0,00")}));
    // A row another desk removed meanwhile.
    inst.dialogos.responde(true);
    // l[1] is already gone, so a second exclusion stands for a row another desk removed and
    // reports "Registro inexistente".
    EXPECT_FALSE(c.exclui(l[1], {}));
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("mensagem")).contains(QStringLiteral("Registro inexistente")));
}

TEST_P(Aplicacao, GradeSoDaLojaComOBancoDaLoja)
{
    GravaLinha(*base, "SLDAPLIC.DB", {{"Filial", 1}, {"Data", dia(2)}, {"Cod_Banco", 5}, {"Valor", 10.0}});
    // Branch 2's row is not listed for branch 1.
    GravaLinha(*base, "SLDAPLIC.DB", {{"Filial", 2}, {"Data", dia(2)}, {"Cod_Banco", 5}, {"Valor", 20.0}});
    // The row of the unregistered bank 9 is dropped, leaving only the 10.00 row, which is 1000
    // cents.
    GravaLinha(*base, "SLDAPLIC.DB", {{"Filial", 1}, {"Data", dia(3)}, {"Cod_Banco", 9}, {"Valor", 30.0}});  // bank gone
    QList<LinhaAplicacao> l;
    QString erro;
    ASSERT_TRUE(LinhasAplicacao(*base, 1, &l, &erro)) << erro.toStdString();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].nomeBanco, QStringLiteral("BANCO DA LOJA"));
    EXPECT_EQ(l[0].valor, Dinheiro::deCentavos(1000));
    QList<QPair<int, QString>> bancos;
    // Bank 7, with its blank abbreviation, does not appear in the bank list for branch 1.
    ASSERT_TRUE(BancosAplicacao(*base, 1, &bancos, &erro));
    EXPECT_EQ(bancos, (QList<QPair<int, QString>>{{5, QStringLiteral("BB")}}));
}

// Every test runs once on SQLite and once on PostgreSQL, named by NomeBase.
INSTANTIATE_TEST_SUITE_P(Bases, Aplicacao, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
