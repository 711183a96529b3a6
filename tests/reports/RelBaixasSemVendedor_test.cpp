// Settlements whose operator is none of the chain's salespeople, read from the chain's stores.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "core/RelatorioBandas.h"
#include "reports/RelBaixasSemVendedor.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

class BaixasSemVendedor : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        GravaLinha(*base, "VENDEDOR.DB", {{"Filial", 1}, {"Cod_Vende", 1}, {"NOME_VENDE", "VENDEDOR DA LOJA"}, {"Loja", 1}});
        GravaLinha(*base, "VENDEDOR.DB", {{"Filial", 1}, {"Cod_Vende", 2}, {"NOME_VENDE", "VENDEDOR DE FORA"}, {"Loja", 9}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "ANA"}});
        for (int n : {1, 2}) {
            inst.criaBase(QStringLiteral("NORVEL\\LOJA%1").arg(n, 2, 10, QLatin1Char('0')));
            lojas[n] = BaseDados::daPasta(QStringLiteral("C:\\NORVEL\\LOJA%1").arg(n, 2, 10, QLatin1Char('0')));
            ASSERT_NE(lojas[n], nullptr);
        }
        baixa(1, "A1", 1, 1, kDia);               // a salesperson of the chain: left out
        baixa(1, "A2", 2, 2, kDia);               // a salesperson of another store number: listed
        baixa(1, "A3", 3, 5, kDia.addDays(1));    // no salesperson
        baixa(2, "B1", 1, 7, kDia);
        baixa(2, "B2", 1, 7, kDia, "1");          // payables
        baixa(2, "B3", 1, 7, kDia.addDays(40));   // after the period
        p.inicio = kDia.addDays(-1);
        p.fim = kDia.addDays(10);
    }
    void baixa(int loja, const char* dup, int seq, int caixa, QDate pag, const char* sistema = "0")
    {
        GravaLinha(*lojas[loja], "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", sistema}, {"Cod_Clifor", 10}, {"DUPLICATA", dup},
                                                 {"DATA_ENT", QDate(2026, 1, 5)}, {"Num_Seq", seq}, {"VALOR", 10.0},
                                                 {"DATA_PAG", pag}, {"PAGOVEND", "CAIXA"}, {"Cod_Caixa", caixa}});
    }
    const QDate kDia{2026, 3, 2};
    BaseDados* lojas[3] = {};
    ParametrosBaixasSemVendedor p;
};

TEST_P(BaixasSemVendedor, PorLojaComNomesDaEmpresaAtual)
{
    ResultadoUniao u;
    auto rel = MontaRelBaixasSemVendedor(*base, inst.sessao, p, &u);
    QStringList linhas;
    for (const QVariantMap& r : rel->registros())
        linhas << (r.contains("GRUPO") ? r.value("GRUPO").toString()
                                       : QStringList{r.value("DATA_PAG").toString(), r.value("DUPLICATA").toString(),
                                                     r.value("CLIENTE").toString(), r.value("VENDEDOR").toString()}
                                             .join(QLatin1Char('|')));
    EXPECT_EQ(linhas, (QStringList{"Loja: 01", "02/03/2026|A2|000010-ANA|002-VENDEDOR DE FORA", "03/03/2026|A3|000010-ANA|000-",
                                   "Loja: 02", "02/03/2026|B1|000010-ANA|000-"}));
    EXPECT_EQ(u.falhas.size(), 5);  // stores 03 to 07 have no database here
    EXPECT_TRUE(u.mensagemFalhas().contains(QStringLiteral("Loja 07")));

    GaranteAplicacao();
    const QImage img = rel->imagemPagina(1, 96);
    ASSERT_FALSE(img.isNull());
    const QString dir = PastaCaptura();
    if (!dir.isEmpty() && GetParam() == TipoBase::SQLite)
        img.save(dir + QStringLiteral("/TfoRelBaixasSemVendedor.png"));

    p.loja = 2;
    auto so2 = MontaRelBaixasSemVendedor(*base, inst.sessao, p, &u);
    ASSERT_EQ(so2->registros().size(), 2);
    EXPECT_EQ(so2->registros()[0].value("GRUPO").toString(), QStringLiteral("Loja: 02"));
    EXPECT_TRUE(u.falhas.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Bases, BaixasSemVendedor, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
