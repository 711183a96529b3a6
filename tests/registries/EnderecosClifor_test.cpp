// Extra addresses and their phones: numbering drawn at the post, phones per address, an
// address deleted with its phones, a phone without address refused, the deletion of a
// customer taking them along.

#include "EmpresaTeste.h"
#include "core/Consulta.h"
#include "core/GuardaOperacao.h"
#include "registries/CadastroClifor.h"
#include "registries/EnderecosClifor.h"

#include <gtest/gtest.h>

namespace {

class EnderecosCliforTeste : public EmpresaTeste {
protected:
    int endereco(int cliente, const char* rua, int codigo = 0)
    {
        int c = codigo;
        EXPECT_TRUE(GravaEnderecoClifor(*base, {{"Filial", 1}, {"Cod_Clifor", cliente}, {"Endereco", rua}}, &c))
            << inst.dialogos.registro.join('|').toStdString();
        return c;
    }
    int telefone(int cliente, int codEnd, const char* fone)
    {
        int c = 0;
        EXPECT_TRUE(GravaTelefoneClifor(*base, {{"Filial", 1}, {"Cod_Clifor", cliente}, {"Cod_End", codEnd}, {"Fone", fone}}, &c));
        return c;
    }
    int conta(const QString& sql) { return Consulta::escalar(*base, sql).toInt(); }
};

TEST_P(EnderecosCliforTeste, NumeracaoNoMomentoDaGravacao)
{
    EXPECT_EQ(ProximoCodigoEndereco(*base, 1, 7), 1);
    EXPECT_EQ(endereco(7, "RUA UM"), 1);
    EXPECT_EQ(endereco(7, "RUA QUATRO", 0), 2);
    // A number typed for a change keeps the row; 1 and 4 give 5.
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE ENDERECO SET Codigo = 4 WHERE Codigo = 2")));
    EXPECT_EQ(ProximoCodigoEndereco(*base, 1, 7), 5);
    // Another desk saved 5 after this one showed it: this one's post takes 6.
    const int mostrado = ProximoCodigoEndereco(*base, 1, 7);
    EXPECT_EQ(endereco(7, "OUTRA MESA"), mostrado);
    EXPECT_EQ(endereco(7, "ESTA MESA"), 6);
    EXPECT_EQ(ProximoCodigoEndereco(*base, 1, 8), 1) << "per customer";
    EXPECT_EQ(endereco(7, "RUA UM ALTERADA", 1), 1);
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Endereco FROM ENDERECO WHERE Codigo = 1")).toString(),
              QStringLiteral("RUA UM ALTERADA"));
}

TEST_P(EnderecosCliforTeste, TelefonesPorEnderecoEExclusaoJunta)
{
    const int a = endereco(7, "RUA A");
    const int b = endereco(7, "RUA B");
    EXPECT_EQ(telefone(7, a, "111"), 1);
    EXPECT_EQ(telefone(7, a, "112"), 2);
    EXPECT_EQ(telefone(7, b, "221"), 1) << "numbers restart per address";

    int c = 0;
    EXPECT_FALSE(GravaTelefoneClifor(*base, {{"Filial", 1}, {"Cod_Clifor", 9}, {"Cod_End", 0}, {"Fone", "000"}}, &c));
    EXPECT_EQ(inst.dialogos.textos("erro"), QStringList{QStringLiteral("Cadastre um endereço para o cliente antes dos telefones.")});

    ASSERT_TRUE(ExcluiEnderecoClifor(*base, 1, 7, a));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TELEFONE WHERE Cod_End = 1")), 0) << "the phones go with the address";
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TELEFONE")), 1);
    // The next address never inherits phones.
    EXPECT_EQ(endereco(7, "RUA C"), 3);
    const int nova = endereco(8, "NOVA");
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TELEFONE WHERE Cod_Clifor = 8")), 0);
    EXPECT_EQ(nova, 1);

    // Deleting the customer takes addresses and phones along.
    GuardaOperacao operacao(*base, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(operacao.ativa());
    QString erro;
    ASSERT_TRUE(ExcluiSatelitesClifor(*base, 1, 7, &erro)) << erro.toStdString();
    ASSERT_TRUE(operacao.confirma());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TELEFONE")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ENDERECO WHERE Cod_Clifor = 7")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ENDERECO WHERE Cod_Clifor = 8")), 1);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Bases, EnderecosCliforTeste, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
