// The occurrence registry: the two-step inclusion with its refusals, audit lines, and the
// lookup that finds a bank's row whether its number is written "041" or 41.
#include "EmpresaTeste.h"
#include "collection/returns/Ocorrencias.h"
#include "core/Tabela.h"

#include <gtest/gtest.h>

namespace {

class Ocorrencias : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        inst.sessao.CodigoUsuario = QStringLiteral("ANA");
        ocorrenc = std::make_unique<Tabela>(*base, QStringLiteral("Ocorrenc.DB"));
        ASSERT_TRUE(ocorrenc->abre());
    }
    std::unique_ptr<Tabela> ocorrenc;
};

TEST_P(Ocorrencias, InclusaoEmDoisPassosRecusaCodigoRepetidoOuNaoNumerico)
{
    // Not a number: the insert stays open for another try.
    ocorrenc->insere();
    EXPECT_FALSE(GravaChaveOcorrencia(*ocorrenc, QStringLiteral("237"), QStringLiteral("2a")));
    EXPECT_EQ(ocorrenc->estado(), Tabela::Estado::Inserindo);
    ASSERT_TRUE(GravaChaveOcorrencia(*ocorrenc, QStringLiteral("237"), QStringLiteral("2")));
    EXPECT_EQ(ocorrenc->estado(), Tabela::Estado::Editando);
    ocorrenc->defineValor(QStringLiteral("NOME_OCOR"), QStringLiteral("ENTRADA CONFIRMADA"));
    ASSERT_TRUE(GravaOcorrencia(*ocorrenc, QStringLiteral("I")));
    EXPECT_EQ(LinhasLogSistema(*base),
              QStringList{QStringLiteral("I FoCadastroOcorrencia Inclusao de Ocorrencia  |Banco 237 |Codigo 2 |Descrição ENTRADA CONFIRMADA")});

    // "02" is the same occurrence as 2.
    ocorrenc->insere();
    EXPECT_FALSE(GravaChaveOcorrencia(*ocorrenc, QStringLiteral("237"), QStringLiteral("02")));
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("mensagem")).contains(QStringLiteral("Codigo ja existe")));
    EXPECT_NE(ocorrenc->estado(), Tabela::Estado::Inserindo);

    Ocorrencia o;
    EXPECT_TRUE(LeOcorrencia(*base, QStringLiteral("237"), QStringLiteral("02"), &o));
    EXPECT_EQ(o.nome, QStringLiteral("ENTRADA CONFIRMADA"));
    EXPECT_FALSE(o.liquida);
    EXPECT_FALSE(LeOcorrencia(*base, QStringLiteral("341"), QStringLiteral("02"), &o));
}

TEST_P(Ocorrencias, NumeroDoBancoComOuSemZerosEExclusao)
{
    GravaLinha(*base, QStringLiteral("Ocorrenc.DB"),
               {{QStringLiteral("Cod_Banco"), 41}, {QStringLiteral("Cod_Ocorr"), 6}, {QStringLiteral("NOME_OCOR"), QStringLiteral("LIQUIDACAO")},
                {QStringLiteral("LIQ_AUTOM"), QStringLiteral("S")}, {QStringLiteral("Hist_Ocor"), 1}, {QStringLiteral("Cod_Fluxju"), 9}});
    Ocorrencia o;
    ASSERT_TRUE(LeOcorrencia(*base, QStringLiteral("041"), QStringLiteral("06"), &o));
    EXPECT_TRUE(o.liquida);
    EXPECT_EQ(o.histOcor, 1);
    EXPECT_EQ(o.fluxJuros, 9);
    ASSERT_TRUE(ocorrenc->atualiza());
    ocorrenc->primeiro();
    inst.dialogos.responde(true);
    ASSERT_TRUE(ExcluiOcorrencia(*ocorrenc));
    EXPECT_EQ(LinhasLogSistema(*base, {QStringLiteral("Acao"), QStringLiteral("Log")}),
              QStringList{QStringLiteral("X Exclusao de Ocorrencia  |Banco 41 |Codigo 6 |Descrição LIQUIDACAO")});
    EXPECT_FALSE(LeOcorrencia(*base, QStringLiteral("41"), QStringLiteral("6"), &o));
}

INSTANTIATE_TEST_SUITE_P(Bases, Ocorrencias, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
