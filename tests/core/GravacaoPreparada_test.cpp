// Rows written by a kept prepared insert: the same row, and the same refusals, as Tabela's post.

#include "EmpresaTeste.h"
#include "TabelaTeste.h"
#include "core/Consulta.h"
#include "core/Dinheiro.h"
#include "core/GravacaoPreparada.h"
#include "core/GuardaOperacao.h"
#include "core/Tabela.h"

#include <QDir>
#include <QFileInfo>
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
    // Every column as stored, telling NULL from '' and, on SQLite, the value's storage class.
    QStringList linhas()
    {
        const bool sqlite = base->tipo() == TipoBase::SQLite;
        QString sql = QStringLiteral("SELECT Filial, Codigo, CASE WHEN Codigo IS NULL THEN 1 ELSE 0 END, Nome, Valor, "
                                     "Data, Obs, CASE WHEN Obs IS NULL THEN 1 ELSE 0 END, Ativo");
        for (const char* c : {"Filial", "Codigo", "Nome", "Valor", "Data", "Obs", "Ativo"})
            sql += sqlite ? QStringLiteral(", typeof(%1)").arg(QLatin1String(c)) : QStringLiteral(", ''");
        Consulta c(*base, sql + QStringLiteral(" FROM Movto ORDER BY Filial, Codigo"));
        EXPECT_TRUE(c.executa());
        QStringList r;
        while (c.proximo()) {
            QStringList v;
            for (int i = 0; i < 16; ++i)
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
        // Quotes, a backslash, accents and a character outside the BMP; negative and large amounts.
        {{"Filial", 3}, {"Codigo", "O'Hara\\"}, {"Nome", "Ação \"x\" 😀"}, {"Valor", -1234567.89},
         {"Data", QDate(1999, 12, 31)}, {"Obs", "?"}, {"Ativo", false}},
        {{"Filial", 4}, {"Codigo", "?"}, {"Nome", "n"}, {"Valor", 0.1}, {"Obs", "  espaços  "}},
        {{"Filial", 5}, {"Codigo", "e"}, {"Nome", "n"}, {"Valor", 100000000.0}, {"Data", "2024-02-29"}},
        {{"Filial", 6}, {"Codigo", "m"}, {"Nome", "n"}, {"Valor", 1e-7}, {"Ativo", 1}},
        // Values of another type than the field's, converted as the post converts them.
        {{"Filial", "7"}, {"Codigo", 42}, {"Nome", 3.5}, {"Valor", "12.5"}, {"Ativo", "N"}},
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
        {{"Filial", 1}, {"Codigo", "4"}, {"Nome", "Soma fora do limite"},
         {"Valor", (Dinheiro::deDecimos4(Dinheiro::Limite) + Dinheiro::deDecimos4(1)).paraVariant()}},
        // The range's last cents: the field's floating point gives back more than the limit (0,00).
        {{"Filial", 1}, {"Codigo", "5"}, {"Nome", "Últimos centavos"},
         {"Valor", Dinheiro::deDecimos4(Dinheiro::Limite / 100 * 100).paraVariant()}},
    };
    GravacaoPreparada g(*base, QStringLiteral("Movto.DB"), declaracao());
    GuardaOperacao operacao(*base, &erro, GuardaOperacao::Propria);
    ASSERT_TRUE(operacao.ativa());
    for (const QVariantMap& caso : recusados) {
        QString doPost, daGravacao;
        // The post runs in a savepoint of its own; the prepared insert is one statement.
        EXPECT_FALSE(posta(caso, &doPost));
        EXPECT_FALSE(insere(g, caso, &daGravacao));
        EXPECT_FALSE(daGravacao.isEmpty());
        EXPECT_EQ(daGravacao, doPost);
    }
    // An amount out of range never reaches a row, edited either.
    Tabela t(*base, QStringLiteral("Movto.DB"), declaracao());
    ASSERT_TRUE(t.abre());
    ASSERT_TRUE(t.edita());
    t.defineValor(QStringLiteral("Valor"), (Dinheiro() - Dinheiro::deDecimos4(Dinheiro::Limite) - Dinheiro::deDecimos4(2)).paraVariant());
    EXPECT_FALSE(t.grava(&erro));
    EXPECT_EQ(erro, MensagemValorForaDoLimite);
    t.cancela();
    // Nor through a statement of its own.
    for (const QVariant& v : {(Dinheiro::deDecimos4(Dinheiro::Limite) + Dinheiro::deDecimos4(1)).paraVariant(),
                              Dinheiro::deDecimos4(-Dinheiro::Limite / 100 * 100).paraVariant()}) {
        erro.clear();
        EXPECT_FALSE(Consulta(*base, QStringLiteral("UPDATE Movto SET Valor = ?"), {v}).executa(&erro));
        EXPECT_EQ(erro, MensagemValorForaDoLimite);
        erro.clear();
        EXPECT_FALSE(base->executa(QStringLiteral("UPDATE Movto SET Valor = ?"), {v}, &erro));
        EXPECT_EQ(erro, MensagemValorForaDoLimite);
    }
    // The operation goes on after the refusals.
    ASSERT_TRUE(insere(g, {{"Filial", 1}, {"Codigo", "3"}, {"Nome", "Novo"}}, &erro)) << erro.toStdString();
    ASSERT_TRUE(operacao.confirma(&erro)) << erro.toStdString();
    EXPECT_EQ(linhas().size(), 2);
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Movto WHERE Valor IS NOT NULL")).toInt(), 0);
}

TEST_P(GravacaoPreparadaTeste, SeAusenteDeixaALinhaQueJaEsta)
{
    GravacaoPreparada g(*base, QStringLiteral("Movto.DB"), declaracao());
    const QStringList campos{QStringLiteral("Filial"), QStringLiteral("Codigo"), QStringLiteral("Nome")};
    QString erro;
    bool primeira = false, segunda = true;
    ASSERT_TRUE(g.insereSeAusente(campos, {1, "A", "Primeiro"}, &primeira, &erro)) << erro.toStdString();
    GuardaOperacao operacao(*base, &erro, GuardaOperacao::Propria);
    ASSERT_TRUE(operacao.ativa());
    ASSERT_TRUE(g.insereSeAusente(campos, {1, "A", "Segundo"}, &segunda, &erro)) << erro.toStdString();
    ASSERT_TRUE(operacao.confirma(&erro)) << erro.toStdString();
    EXPECT_TRUE(primeira);
    EXPECT_FALSE(segunda);
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Nome FROM Movto WHERE Filial = 1 AND Codigo = 'A'")).toString(),
              QStringLiteral("Primeiro"));
    EXPECT_EQ(linhas().size(), 1);
}

// The writer's statements hold the driver's own handle: closing the database lets them go (SQLite
// will not close a connection holding a statement), and a later write fails instead of running.
TEST_P(GravacaoPreparadaTeste, FecharABaseSoltaOsComandos)
{
    GravacaoPreparada g(*base, QStringLiteral("Movto.DB"), declaracao());
    QString erro;
    ASSERT_TRUE(insere(g, {{"Filial", 1}, {"Codigo", "a"}, {"Nome", "x"}}, &erro)) << erro.toStdString();
    ComandoPreparado* conta = g.prepara(QStringLiteral("SELECT COUNT(*) FROM Movto WHERE Filial = ?"), &erro);
    ASSERT_TRUE(conta) << erro.toStdString();
    conta->liga(0, 1);
    ASSERT_TRUE(conta->executa());
    ASSERT_TRUE(conta->proximo());
    EXPECT_EQ(conta->valor(0).toInt(), 1);
    conta->termina();

    const QString arquivo = QFileInfo(base->arquivo()).canonicalFilePath();
    const auto abertos = [&arquivo] {
        int n = 0;
        const QDir fds(QStringLiteral("/proc/self/fd"));
        for (const QFileInfo& f : fds.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
            n += !arquivo.isEmpty() && f.symLinkTarget() == arquivo;
        return n;
    };
    if (base->tipo() == TipoBase::SQLite)
        ASSERT_GT(abertos(), 0);
    base->fecha();
    if (base->tipo() == TipoBase::SQLite)
        EXPECT_EQ(abertos(), 0);
    EXPECT_FALSE(conta->executa());
    EXPECT_FALSE(insere(g, {{"Filial", 1}, {"Codigo", "b"}, {"Nome", "y"}}, &erro));
}

INSTANTIATE_TEST_SUITE_P(Bases, GravacaoPreparadaTeste, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
