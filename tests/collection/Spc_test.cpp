// The SPC routines on a test company: model 1's open amounts, model 2's list and flags, model 3's
// kept cheques, the register of old titles numbering what it flags, and the withdrawal rows.
#include "EmpresaTeste.h"
#include "InteracaoRoteiro.h"
#include "collection/bureaus/Spc.h"
#include "core/Consulta.h"
#include "titles/SpcRecibos.h"

#include <gtest/gtest.h>

namespace {

class Spc : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.CodigoFilial = 1;
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 1}, {"DESC_HISTO", "PAGAMENTO"}, {"TIPO_HISTO", "1"}});
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 2}, {"DESC_HISTO", "JUROS"}, {"TIPO_HISTO", "2"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "Ana Souza"}, {"CGC", "12345678901"}});
    }
    ChaveDuplicata titulo(const char* dup, double valor, const QDate& ent, const QDate& ven)
    {
        GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", dup}, {"DATA_ENT", ent},
                                          {"DATA_EMI", ent}, {"DATA_VEN", ven}, {"VALOR", valor}, {"Saldo", valor}, {"TDoc_Cod", 1}});
        return {1, QStringLiteral("0"), 10, QString::fromLatin1(dup), ent};
    }
    void baixa(const ChaveDuplicata& t, int seq, double valor, int histo = 1)
    {
        GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", t.duplicata},
                                          {"DATA_ENT", t.dataEnt}, {"Num_Seq", seq}, {"DATA_PAG", t.dataEnt.addDays(5)},
                                          {"VALOR", valor}, {"Cod_Histo", histo}});
    }
    QVariant campo(const ChaveDuplicata& t, const char* nome)
    {
        return Consulta::escalar(*base, QStringLiteral("SELECT %1 FROM Duplicat WHERE DUPLICATA = ?").arg(QString::fromLatin1(nome)),
                                 {t.duplicata});
    }
    const QDate hoje = QDate::currentDate();
};

TEST_P(Spc, Modelo1SomaOsValoresEmAberto)
{
    const auto parte = titulo("P-1", 100.0, hoje.addDays(-30), hoje.addDays(-20));
    baixa(parte, 1, 40.0);
    baixa(parte, 2, 5.0, 2);  // interest does not lower it
    const auto quitado = titulo("Q-1", 80.0, hoje.addDays(-25), hoje.addDays(-15));
    baixa(quitado, 1, 80.0);
    InteracaoRoteiro roteiro;
    FiltroSpc1 f{0, 999999, hoje.addDays(-40), hoje, hoje.addDays(-40), hoje};
    TitulosSpc1 r;
    ASSERT_TRUE(TitulosAbertosSpc(*base, 10, f, &r));
    EXPECT_EQ(r.documentos, QStringLiteral("P-1/"));
    EXPECT_EQ(r.total, Dinheiro::deCentavos(6000));
    EXPECT_EQ(r.dataVenda, hoje.addDays(-30));
    f.emissaoInicial = hoje.addDays(-26);
    EXPECT_FALSE(TitulosAbertosSpc(*base, 10, f, &r));
    EXPECT_EQ(roteiro.textos(QStringLiteral("mensagem")), QStringList{QStringLiteral("O cliente não possui títulos em aberto no período!")});
}

TEST_P(Spc, Modelo2ListaMarcaEReenvia)
{
    titulo("A-1", 100.0, hoje.addDays(-60), hoje.addDays(-40));
    titulo("RN-5", 50.0, hoje.addDays(-20), hoje.addDays(-5));  // only 5 days late
    QList<TituloSpc> l;
    ASSERT_TRUE(TitulosSpc2(*base, 10, &l));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].chave.duplicata, QStringLiteral("A-1"));
    inst.sessao.EdicaoFilial = 51;
    ASSERT_TRUE(TitulosSpc2(*base, 10, &l));
    ASSERT_EQ(l.size(), 2);
    inst.sessao.EdicaoFilial = 0;

    const ChaveDuplicata a = l[0].chave;
    ASSERT_TRUE(MarcaTituloSpc(*base, a, QStringLiteral("Fiador"), QStringLiteral("Obs")));
    EXPECT_TRUE(campo(a, "RegSpc").toBool());
    EXPECT_EQ(campo(a, "NumRegSpc").toString(), QStringLiteral("A-1"));
    EXPECT_EQ(campo(a, "AfiancadoSpc").toString(), QStringLiteral("Fiador"));
    ASSERT_TRUE(ReenviaTituloSpc(*base, a));
    EXPECT_FALSE(campo(a, "RegSpc").toBool());
    EXPECT_TRUE(campo(a, "NumRegSpc").toString().isEmpty());
    ASSERT_TRUE(TitulosSpc2(*base, 10, &l));
    EXPECT_EQ(l.size(), 1);
}

TEST_P(Spc, RegistroAntigoNumeraOTituloEALiberacaoTemDocumento)
{
    const auto t = titulo("V-9", 100.0, hoje.addDays(-90), hoje.addDays(-60));
    ASSERT_TRUE(DefineRegSpc(*base, t, true));
    EXPECT_EQ(campo(t, "NumRegSpc").toString(), QStringLiteral("V-9"));
    // Paid off: the withdrawal row carries the number.
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Duplicat SET Saldo = 0")));
    bool lembrete = false;
    QString erro;
    ASSERT_TRUE(LiberaSpcTitulo(*base, t, &lembrete, &erro)) << erro.toStdString();
    QList<RegistroSpc> regs;
    ASSERT_TRUE(RegistrosSpc(*base, &regs));
    ASSERT_EQ(regs.size(), 1);
    EXPECT_EQ(regs[0].documento, QStringLiteral("V-9"));
    EXPECT_EQ(regs[0].emissao, t.dataEnt);

    // Clearing empties the number.
    const auto u = titulo("V-10", 100.0, hoje.addDays(-90), hoje.addDays(-60));
    ASSERT_TRUE(DefineRegSpc(*base, u, true));
    ASSERT_TRUE(DefineRegSpc(*base, u, false));
    EXPECT_TRUE(campo(u, "NumRegSpc").toString().isEmpty());
}

TEST_P(Spc, BoletimMarcaUmaVezENaoImpressoFica)
{
    GravaLinha(*base, "RegSpc.DB", {{"Filial", 1}, {"Cod_CliFor", 10}, {"Documento", "A-1"}, {"TipoDoc", "CRE"},
                                    {"Emissao", QDate(2024, 1, 10)}, {"Nome", "Ana Souza"}});
    GravaLinha(*base, "RegSpc.DB", {{"Filial", 1}, {"Cod_CliFor", 10}, {"Documento", "A-2"}, {"TipoDoc", "CRE"},
                                    {"Emissao", QDate(2024, 1, 11)}, {"Nome", "Ana Souza"}});
    InteracaoRoteiro roteiro;
    QList<RegistroSpc> regs;
    ASSERT_TRUE(RegistrosSpc(*base, &regs));
    ASSERT_EQ(regs.size(), 2);
    // Not printed: refused.
    EXPECT_FALSE(ExcluiRegistroSpc(*base, regs[1]));
    EXPECT_EQ(roteiro.textos(QStringLiteral("mensagem")),
              QStringList{QStringLiteral("Este registro ainda não foi impresso para enviar ao SPC!")});
    ASSERT_TRUE(MarcaImpressosSpc(*base, {regs[0], regs[0]}));
    ASSERT_TRUE(RegistrosSpc(*base, &regs));
    EXPECT_TRUE(regs[0].imprimiu);
    EXPECT_FALSE(regs[1].imprimiu);
    roteiro.responde(true);
    ASSERT_TRUE(ExcluiRegistroSpc(*base, regs[0]));
    EXPECT_TRUE(roteiro.textos(QStringLiteral("confirma")).contains(QStringLiteral("Confirma exclusão do registro ?")));
    ASSERT_TRUE(RegistrosSpc(*base, &regs));
    ASSERT_EQ(regs.size(), 1);
    EXPECT_EQ(regs[0].documento, QStringLiteral("A-2"));
}

TEST_P(Spc, Modelo3GuardaChequesEConcluiSoImpresso)
{
    InteracaoRoteiro roteiro;
    ChequeSpc c;
    c.banco = 1;
    c.agencia = QStringLiteral("123456789012");  // 12 characters: the first 10 kept
    c.cheque = QStringLiteral("000123");
    c.valor = Dinheiro::deCentavos(15000);
    c.emissao = QDate(2024, 2, 1);
    c.cliente = 10;
    c.motivo = QStringLiteral("Sem fundos");
    c.afiancado = QStringLiteral("Fiador");
    ASSERT_TRUE(GuardaChequeSpc(*base, c));
    EXPECT_FALSE(GuardaChequeSpc(*base, c));  // the same cheque again
    // Another branch's kept cheque is not this branch's to delete.
    GravaLinha(*base, "Cheque.DB", {{"Filial", 2}, {"Cod_Banco", 1}, {"NumCheque", "9"}, {"Emissao", QDate(2024, 2, 1)},
                                    {"Cod_Clifor", 10}, {"Conta", "SPC"}});
    QList<ChequeSpc> l;
    ASSERT_TRUE(ChequesSpc(*base, &l));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].agencia, QStringLiteral("1234567890"));
    EXPECT_EQ(l[0].afiancado, QStringLiteral("Fiador"));
    ASSERT_TRUE(ConcluiChequesSpc(*base, false));
    ASSERT_TRUE(ChequesSpc(*base, &l));
    EXPECT_EQ(l.size(), 1);
    ASSERT_TRUE(ConcluiChequesSpc(*base, true));
    ASSERT_TRUE(ChequesSpc(*base, &l));
    EXPECT_TRUE(l.isEmpty());
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Cheque WHERE Conta = 'SPC'")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Bases, Spc, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
