// The accounting of an aditivo's contract: the calculation lines, the entries prepared from them
// and the other values, the split of the net paid, the checks of the confirmation, and the
// replacement of exactly the aditivo's own entries in one transaction.
#include "AditivoTeste.h"
#include "ProcessoTeste.h"

#include "core/Consulta.h"
#include "core/GuardaOperacao.h"
#include "factoring/ContratoContabil.h"

#include <gtest/gtest.h>

namespace {

// Checks the accounting of an aditivo's contract: the net paid of ContratoAditivo, the calculation
// lines InsereHistPadrao builds before and from 2008, the entries LancaContabilAditivo prepares,
// the split DesdobramentoAditivo derives from entry 0, and their confirmation through
// BotaoConfirmaCtbClick. The confirma helper keeps the needed order: read the contract, build its
// entries, derive the split, confirm. The tests check the refusals, that confirming again or after
// a date change replaces only the aditivo's own entries, and that a process killed
// mid-confirmation leaves the tables unchanged. Here 1000,00 less 30,00 and less 10,00 gives
// 960,00, so a '+' line is subtracted too.
TEST(ContratoAditivoLiquido, OutrosValoresSubtraidosQualquerQueSejaOSinal)
{
    ContratoAditivo c;
    c.somas.liquido = Dinheiro::deCentavos(100000);
    c.outros = {LinhaAditivo{1, 0, QStringLiteral("TARIFA"), 0, Dinheiro::deCentavos(3000), QStringLiteral("-")},
                LinhaAditivo{2, 0, QStringLiteral("CREDITO"), 0, Dinheiro::deCentavos(1000), QStringLiteral("+")}};
    EXPECT_EQ(c.liquidoPago(), Dinheiro::deCentavos(96000));
}

// Same sums and accounts on both sides of 2008: from 2008-01-02 the sixth line is the
// complementary IOF on the cpmf account 3104, while on 2007-12-31 it is CPMF with account 0 and a
// short history. The code 00000042 prints as 42 in both.
TEST(ContratoAditivoLiquido, LinhasDoCalculoAntesEDepoisDe2008)
{
    SomasTitulos s;
    s.valor = Dinheiro::deCentavos(200000);
    s.cpmf = Dinheiro::deCentavos(500);
    ContasFechamento c;
    c.contratante = 1101;
    c.desagio = 3101;
    c.cpmf = 3104;
    const auto novo = InsereHistPadrao(s, c, QStringLiteral("00000042"), QStringLiteral("FULANO"), QDate(2008, 1, 2));
    ASSERT_EQ(novo.size(), 6);
    EXPECT_EQ(novo[0].descHistoricoCTB, QStringLiteral("Valor Operacao Desconto Titulos Aditivo Nr. 42 FULANO"));
    EXPECT_EQ(novo[2].codContaCTB, 1100);
    EXPECT_EQ(novo[5].descHistorico, QStringLiteral("IOF complementar decreto: 6339/08"));
    EXPECT_EQ(novo[5].codContaCTB, 3104);
    const auto velho = InsereHistPadrao(s, c, QStringLiteral("00000042"), QStringLiteral("FULANO"), QDate(2007, 12, 31));
    EXPECT_EQ(velho[5].descHistorico, QStringLiteral("CPMF"));
    EXPECT_EQ(velho[5].codContaCTB, 0);
    EXPECT_EQ(velho[5].descHistoricoCTB, QStringLiteral("42 FULANO"));
}

// Fixture with the contract accounts, one aditivo of two titles and one other value, a TARIFA of
// 30 to subtract, on account 5001.
class ContratoContabil : public AditivoTeste {
protected:
    void SetUp() override
    {
        AditivoTeste::SetUp();
        contasContrato();
        cod = novoAditivo();
        comTitulos(cod, 2);
        GravaLinha(*base, "Aditivo_Outros.DB", {{"Filial", 1}, {"Cod_Aditiv", cod}, {"Item", 1}, {"DescHistorico", "TARIFA"},
                                                {"CodConta", 5001}, {"Valor", 30.0}, {"Operacao", "-"}});
    }
    // Reads the aditivo of branch 1; a read failure fails the test with its error and returns an
    // empty contract.
    ContratoAditivo contrato()
    {
        QString erro;
        auto c = LeContratoAditivo(*base, 1, cod, &erro);
        EXPECT_TRUE(c.has_value()) << erro.toStdString();
        return c.value_or(ContratoAditivo());
    }
    // Rebuilds the contract, its entries and the split from the database on each call, so changes
    // made between calls are picked up, and returns whether the confirmation was accepted. hoje
    // defaults to the day after the aditivo's date.
    bool confirma(const QDate& hoje = QDate(2024, 3, 2))
    {
        const ContratoAditivo c = contrato();
        const QList<LancamentoContabil> l = LancaContabilAditivo(*base, c, 1, 4, hoje);
        return BotaoConfirmaCtbClick(*base, *base, c, 1, l, DesdobramentoAditivo(*base, 1, cod, l.first()));
    }
    QString cod;
};

TEST_P(ContratoContabil, EntradasDesdobramentoEConfirmacao)
{
    const ContratoAditivo c = contrato();
    EXPECT_EQ(c.titulos, 2);
    // The TARIFA of 30 is the only other value, so the net paid is the titles' net minus 30.
    EXPECT_EQ(c.liquidoPago(), c.somas.liquido - R("30"));
    const QList<LancamentoContabil> l = LancaContabilAditivo(*base, c, 1, 4, QDate(2024, 3, 2));
    // Entry 0 is the net paid, marked LX until the split takes its place; its batch 20240301 and
    // month 202403 follow the aditivo's date 2024-03-01, not hoje.
    ASSERT_EQ(l.size(), 8);
    EXPECT_EQ(l[0].marcacao, QStringLiteral("LX"));
    EXPECT_EQ(l[0].codReduz, 1001);
    EXPECT_EQ(l[0].valor, c.liquidoPago());
    EXPECT_EQ(l[0].dC, QStringLiteral("1"));
    EXPECT_EQ(l[0].numLote, 20240301);
    EXPECT_EQ(l[0].anoMes, QStringLiteral("202403"));
    EXPECT_EQ(l[0].documento, cod);
    EXPECT_EQ(l[1].dC, QStringLiteral("0"));
    // Entry 1 carries 2000 on side '0', the opposite of the net's '1'.
    EXPECT_EQ(l[1].valor, R("2000"));
    // The last entry is the TARIFA, with its history built from the description, the aditivo code
    // and the contratante's name.
    EXPECT_EQ(l[7].historico, QStringLiteral("TARIFA cfe Aditivo nr. ") + cod + QStringLiteral(" CONTRATANTE UM"));
    EXPECT_EQ(l[7].dC, QStringLiteral("1"));
    // Derived from entry 0 alone: one line with the net paid on the same account, 1001.
    const QList<DesdobramentoLiquido> d = DesdobramentoAditivo(*base, 1, cod, l[0]);
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(d[0].valor, c.liquidoPago());
    EXPECT_EQ(d[0].codConta, 1001);

    ASSERT_TRUE(BotaoConfirmaCtbClick(*base, *base, c, 1, l, d));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).last(),
              QStringLiteral("Lançamento concluido, selecione o próximo aditivo!"));
    // Seven entries and the split's one in place of "LX"; the batch header made once.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Loteictb WHERE Marcacao = 'Ax' AND Documento = ?", {cod}), 8);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Loteictb WHERE Marcacao = 'LX'"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LOTECTB WHERE Num_Lote = 20240301 AND Tipo_Lote = 1 AND Sistema = 'C'"), 1);
}

TEST_P(ContratoContabil, RecusasSemContaEDesdobramentoDiferente)
{
    // An aditivo of 2007: its CPMF line has no account.
    Consulta(*base, QStringLiteral("UPDATE Aditivo SET Data_Cad = ? WHERE Cod_Aditiv = ?"), {QDate(2007, 6, 1), cod}).executa();
    // Dated 2007, the calculation's CPMF line gets account 0, and the confirmation is refused with
    // a count of one entry without an account.
    EXPECT_FALSE(confirma());
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).last(),
              QStringLiteral("Existe(m) 1 lançamento(s) sem conta contabil cadastrada, verifique antes de continuar..."));
    // Restores the 2024 date so that the next refusal comes from the split alone.
    Consulta(*base, QStringLiteral("UPDATE Aditivo SET Data_Cad = ? WHERE Cod_Aditiv = ?"), {QDate(2024, 3, 1), cod}).executa();
    // The split keeps its value when the net changes.
    Consulta(*base, QStringLiteral("UPDATE Aditivo_Outros SET Valor = 40 WHERE Cod_Aditiv = ?"), {cod}).executa();
    // With TARIFA now 40, the refusal reports a difference of 40 - 30 = 10,00.
    EXPECT_FALSE(confirma());
    const QString e = inst.dialogos.textos(QStringLiteral("erro")).last();
    EXPECT_TRUE(e.startsWith(QStringLiteral("Valor desdobramento do valor liquido ("))) << e.toStdString();
    EXPECT_TRUE(e.endsWith(QStringLiteral("\nDiferença : 10,00\n\nVerifique antes de continuar..."))) << e.toStdString();
    // Neither refusal wrote any entry.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Loteictb"), 0);
}

TEST_P(ContratoContabil, SegundaConfirmacaoEDataTrocadaDeixamSoAsNovas)
{
    // Another writer's entry of the same batch stays.
    LancamentoContabil outro;
    outro.filial = 1;
    outro.numLote = 20240301;
    outro.tipoLote = 1;
    outro.documento = cod;
    outro.codClifor = kContratante;
    outro.valor = R("5");
    outro.dC = QStringLiteral("0");
    QList<LancamentoContabil> outros{outro};
    // The other entry is written inside a GuardaOperacao that is committed before any
    // confirmation.
    GuardaOperacao operacao(*base, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(operacao.ativa());
    ASSERT_TRUE(GravaLancamentosBaixa(*base, outros, nullptr));
    ASSERT_TRUE(operacao.confirma());

    ASSERT_TRUE(confirma());
    // A second confirmation on the same date replaces the eight entries instead of adding eight
    // more.
    ASSERT_TRUE(confirma());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Loteictb WHERE Marcacao = 'Ax'"), 8);
    // Moving the aditivo to 2024-03-04 moves its batch to 20240304 and removes the old batch's Ax
    // rows, while the other writer's entry remains: 8 + 1 = 9 rows.
    Consulta(*base, QStringLiteral("UPDATE Aditivo SET Data_Cad = ? WHERE Cod_Aditiv = ?"), {QDate(2024, 3, 4), cod}).executa();
    ASSERT_TRUE(confirma());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Loteictb WHERE Marcacao = 'Ax'"), 8);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Loteictb WHERE Marcacao = 'Ax' AND Num_Lote = 20240304"), 8);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Loteictb"), 9);
}

TEST_P(ContratoContabil, ProcessoMortoNaConfirmacaoNaoDeixaMetade)
{
    ASSERT_TRUE(confirma());
    garanteTudo();
    const int antes = conta("SELECT COUNT(*) FROM Loteictb");
    const int registros = conta("SELECT COUNT(*) FROM LctoCtbBaixa");
    // Starts the program as a child that runs a contract confirmation and stops at a pause point
    // inside it, then kills it there.
    QProcess filho;
    std::string relato;
    ASSERT_TRUE(IniciaAtePausa(filho,
                               {QStringLiteral("factoring"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1"),
                                QStringLiteral("contrato")},
                               &relato))
        << relato;
    MataFilho(filho);
    // The kill left no partial write: the row counts match, and every entry still carries the
    // 2024-03-02 date of the first confirmation.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Loteictb"), antes);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LctoCtbBaixa"), registros);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Loteictb WHERE Dt_Lancam = ?", {QDate(2024, 3, 2)}), antes);
    // Nothing left locked: the same confirmation goes through here.
    EXPECT_TRUE(confirma(QDate(2024, 3, 3)));
    // Confirming with 2024-03-03 replaces the rows again, so the count stays the same.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Loteictb"), antes);
}

// Runs the database tests on SQLite and PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Bases, ContratoContabil, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
