// The customer record's tables exist with their keys and named indexes on both backends.

#include "EmpresaTeste.h"
#include "core/Tabela.h"

#include <gtest/gtest.h>

namespace {

// Fixture with nothing of its own: each test runs once per backend listed in the instantiation
// below, through the inherited `base`.
class TabelasClifor : public EmpresaTeste {};

TEST_P(TabelasClifor, CadaTabelaAbreEmCadaIndiceNomeado)
{
    const QStringList nomes{
        "Clifor.DB", "Clifor2.DB", "FILHOS.DB", "CttCliFo.db", "ObserCli.db", "RenovCli.db",
        "CLPRVEND.DB", "SERVCLIE.DB", "Sped_AlteraClifor.DB", "LIMITCOD.DB", "Banco.DB",
        "Contas.DB", "Conniv1.DB", "Conniv8.DB", "Estniv2.DB", "Transpor.DB", "Vencto.DB",
        "Praca.db", "PAISES.DB", "Enquadra.db", "SERVENQ.DB", "Carimbo.DB", "MUNIC.DB", "UF.DB"};
    for (const QString& nome : nomes) {
        // ASSERT rather than EXPECT, because the loop below dereferences the declaration and would
        // crash on a table with none.
        ASSERT_NE(Declaracao(nome), nullptr) << nome.toStdString();
        // Starts with the empty name, so each table is also opened once without a named index
        // before each declared index is tried.
        QStringList indices{QString()};
        for (const Indice& i : Declaracao(nome)->indices)
            indices << i.nome;
        for (const QString& indice : indices) {
            // A fresh Tabela for every index, so each open is checked on its own and the failure
            // message names the table, the index and the error.
            Tabela t(*base, nome);
            t.defineIndice(indice);
            QString erro;
            EXPECT_TRUE(t.abre(&erro)) << nome.toStdString() << " " << indice.toStdString() << ": "
                                       << erro.toStdString();
        }
    }
}

TEST_P(TabelasClifor, ClienteDuplicadoNaFilialEhRecusadoMasOutraFilialAceita)
{
    Tabela t(*base, QStringLiteral("Clifor.DB"));
    ASSERT_TRUE(t.abre());
    // Both inserts use code 150 and both must succeed, which shows the unique key includes Filial
    // as well as Cod_Clifor.
    for (int filial : {1, 2}) {
        t.insere();
        t.defineValor("Filial", filial);
        t.defineValor("Cod_Clifor", 150);
        t.defineValor("NOME", "ALFA");
        QString erro;
        ASSERT_TRUE(t.grava(&erro)) << erro.toStdString();
    }
    t.insere();
    t.defineValor("Filial", 1);
    t.defineValor("Cod_Clifor", 150);
    // The same branch and code a second time: grava must fail and report the failure as a
    // duplicate key, not as some other error.
    EXPECT_FALSE(t.grava());
    EXPECT_TRUE(t.ultimoErroChaveDuplicada());
    // Drops the rejected insert before the Tabela is destroyed.
    t.cancela();
}

// NomeBase gives each instance a readable name, so a failure shows which backend it came from.
INSTANTIATE_TEST_SUITE_P(Bases, TabelasClifor, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

} // namespace
