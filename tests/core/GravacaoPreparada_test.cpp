// Rows written by a kept prepared insert: the same row, and the same refusals, as Tabela's post.

#include "EmpresaTeste.h"
#include "TabelaTeste.h"
#include "core/Consulta.h"
#include "core/GravacaoPreparada.h"
#include "core/Tabela.h"

#include <gtest/gtest.h>

namespace {

class GravacaoPreparadaTeste : public EmpresaTeste {
protected:
    // The test table with Nome required.
    static DeclaracaoTabela declaracao()
    {
        DeclaracaoTabela d = DeclaracaoTeste();
        d.campos[2].obrigatorio = true;
        return d;
    }
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        Tabela t(*base, QStringLiteral("Movto.DB"), declaracao());
        ASSERT_TRUE(t.abre());
    }
    bool posta(const QVariantMap& campos, QString* erro)
    {
        Tabela t(*base, QStringLiteral("Movto.DB"), declaracao());
        EXPECT_TRUE(t.abre());
        t.insere();
        for (auto c = campos.cbegin(); c != campos.cend(); ++c)
            t.defineValor(c.key(), c.value());
        return t.grava(erro);
    }
    bool insere(GravacaoPreparada& g, const QVariantMap& campos, QString* erro)
    {
        return g.insere(campos.keys(), campos.values(), erro);
    }
    // Every column as stored, telling NULL from ''.
    QStringList linhas()
    {
        Consulta c(*base, QStringLiteral("SELECT Filial, Codigo, CASE WHEN Codigo IS NULL THEN 1 ELSE 0 END, Nome, Valor, "
                                         "Data, Obs, CASE WHEN Obs IS NULL THEN 1 ELSE 0 END, Ativo "
                                         "FROM Movto ORDER BY Filial, Codigo"));
        EXPECT_TRUE(c.executa());
        QStringList r;
        while (c.proximo()) {
            QStringList v;
            for (int i = 0; i < 9; ++i)
                v << c.valor(i).toString();
            r << v.join(QLatin1Char('|'));
        }
        return r;
    }
    void esvazia() { ASSERT_TRUE(base->executa(QStringLiteral("DELETE FROM Movto"))); }
};

TEST_P(GravacaoPreparadaTeste, LinhaIgualAoPost)
{
    const QList<QVariantMap> casos{
        // Empty key text as '', text cut to its field, a date, a flag, an amount.
        {{"Filial", 1}, {"Codigo", QString()}, {"Nome", "Um nome bem mais longo que vinte"}, {"Valor", 2.5},
         {"Data", QDate(2024, 3, 7)}, {"Ativo", true}},
        // Empty text outside the key as NULL; a field named in another case.
        {{"Filial", 2}, {"Codigo", "k"}, {"Nome", "b"}, {"Obs", QString()}, {"ativo", "S"}, {"Data", QDate()}},
    };
    GravacaoPreparada g(*base, QStringLiteral("Movto.DB"), declaracao());
    for (const QVariantMap& caso : casos) {
        QString erro;
        ASSERT_TRUE(posta(caso, &erro)) << erro.toStdString();
        const QStringList doPost = linhas();
        esvazia();
        ASSERT_TRUE(insere(g, caso, &erro)) << erro.toStdString();
        EXPECT_EQ(linhas(), doPost);
        esvazia();
    }
}

TEST_P(GravacaoPreparadaTeste, RecusasIguaisAoPostSemDesfazerAOperacao)
{
    QString erro;
    ASSERT_TRUE(posta({{"Filial", 1}, {"Codigo", "1234567890"}, {"Nome", "Existente"}}, &erro)) << erro.toStdString();
    const QList<QVariantMap> recusados{
        {{"Filial", 1}, {"Codigo", "1234567890"}, {"Nome", "Repetido"}},
        {{"Filial", 1}, {"Codigo", "12345678901"}, {"Nome", "Chave longa"}},
        {{"Filial", 1}, {"Codigo", "2"}, {"Nome", QString()}},
    };
    GravacaoPreparada g(*base, QStringLiteral("Movto.DB"), declaracao());
    ASSERT_TRUE(base->iniciaOperacao(&erro));
    for (const QVariantMap& caso : recusados) {
        QString doPost, daGravacao;
        // The post runs in a savepoint of its own; the prepared insert is one statement.
        EXPECT_FALSE(posta(caso, &doPost));
        EXPECT_FALSE(insere(g, caso, &daGravacao));
        EXPECT_FALSE(daGravacao.isEmpty());
        EXPECT_EQ(daGravacao, doPost);
    }
    // The operation goes on after the refusals.
    ASSERT_TRUE(insere(g, {{"Filial", 1}, {"Codigo", "3"}, {"Nome", "Novo"}}, &erro)) << erro.toStdString();
    ASSERT_TRUE(base->confirmaOperacao(&erro)) << erro.toStdString();
    EXPECT_EQ(linhas().size(), 2);
}

TEST_P(GravacaoPreparadaTeste, SeAusenteDeixaALinhaQueJaEsta)
{
    GravacaoPreparada g(*base, QStringLiteral("Movto.DB"), declaracao());
    const QStringList campos{QStringLiteral("Filial"), QStringLiteral("Codigo"), QStringLiteral("Nome")};
    QString erro;
    bool primeira = false, segunda = true;
    ASSERT_TRUE(g.insereSeAusente(campos, {1, "A", "Primeiro"}, &primeira, &erro)) << erro.toStdString();
    ASSERT_TRUE(base->iniciaOperacao(&erro));
    ASSERT_TRUE(g.insereSeAusente(campos, {1, "A", "Segundo"}, &segunda, &erro)) << erro.toStdString();
    ASSERT_TRUE(base->confirmaOperacao(&erro)) << erro.toStdString();
    EXPECT_TRUE(primeira);
    EXPECT_FALSE(segunda);
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Nome FROM Movto WHERE Filial = 1 AND Codigo = 'A'")).toString(),
              QStringLiteral("Primeiro"));
    EXPECT_EQ(linhas().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Bases, GravacaoPreparadaTeste, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
