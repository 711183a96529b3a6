// "TITULOS POR ADITIVO": columns, totals and copies of every page.
#include "../reports/ListagemTeste.h"
#include "AditivoTeste.h"

#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "factoring/TitulosPorAditivo.h"

#include <gtest/gtest.h>

namespace {

class TitulosPorAditivo : public AditivoTeste {
protected:
    void SetUp() override
    {
        AditivoTeste::SetUp();
        porta = ImprimeEmArquivoTeste(inst, QStringLiteral("LOJA"));
    }
    void TearDown() override { EncerraImpressaoTeste(); }
    QStringList linhas() const { return LinhasImpressas(porta); }
    QString porta;
};

TEST_P(TitulosPorAditivo, ColunasTotaisECopiasDeCadaPagina)
{
    const QString cod = novoAditivo();
    comTitulos(cod, 60);
    Consulta(*base, QStringLiteral("UPDATE Duplicat SET Vlr_CPMF = 1.5")).executa();
    ASSERT_TRUE(ImprimeTitulosPorAditivo(*base, 1, cod, 3));
    const QStringList l = linhas();
    ASSERT_GE(l.size(), 6 * 66);
    // Page 1 three times, then page 2 three times.
    for (int c = 0; c < 3; ++c) {
        EXPECT_TRUE(l[c * 66 + 2].startsWith(QStringLiteral("TITULOS POR ADITIVO"))) << c;
        EXPECT_TRUE(l[c * 66 + 2].endsWith(QStringLiteral("PAG..:0000000001"))) << c;
        EXPECT_TRUE(l[(3 + c) * 66 + 2].endsWith(QStringLiteral("PAG..:0000000002"))) << c;
    }
    EXPECT_EQ(l[3], QStringLiteral("ADITIVO Nr: 1   DE: 01/03/2024   TAXA MENSAL:   3,0000"));
    EXPECT_EQ(l[5].left(6), QStringLiteral("Sacado"));
    EXPECT_EQ(l[6], QString(136, QLatin1Char('-')));
    const QString t = l[7];
    EXPECT_EQ(t.left(32).trimmed(), QStringLiteral("SACADO DEZ"));
    EXPECT_EQ(t.mid(44, 10), QStringLiteral("31/03/2024"));
    EXPECT_EQ(t.mid(55, 12), QStringLiteral("    1.000,00"));
    EXPECT_EQ(t.mid(113, 10), QStringLiteral("      1,50"));  // IOF COMP. whatever the year
    // 55 titles on page 1, 5 on page 2 with the totals under them.
    EXPECT_TRUE(l[61].startsWith(QStringLiteral("SACADO DEZ")));
    EXPECT_FALSE(l[62].startsWith(QStringLiteral("SACADO DEZ")));
    const int p2 = 3 * 66;
    EXPECT_TRUE(l[p2 + 11].startsWith(QStringLiteral("SACADO DEZ")));
    EXPECT_EQ(l[p2 + 12], QString(55, QLatin1Char(' ')) + QString(81, QLatin1Char('-')));
    EXPECT_EQ(l[p2 + 13].mid(55, 12), QStringLiteral("   60.000,00"));
    EXPECT_EQ(l[p2 + 13].mid(113, 10), QStringLiteral("     90,00"));
    const Dinheiro liquido = Dinheiro::deDouble(
        Consulta::escalar(*base, QStringLiteral("SELECT SUM(VALOR - Taxa_Cobr - Vlr_Desag - Vlr_AdVal - Vlr_IOF - Vlr_CPMF) "
                                               "FROM Duplicat")).toDouble());
    EXPECT_EQ(l[p2 + 13].mid(124, 12), FormataValorN(liquido, 12));
    EXPECT_EQ(LinhasLogSistema(*base).last(), QStringLiteral("R FoTitPorAditivo Relação de Títulos por Aditivo"));
}

INSTANTIATE_TEST_SUITE_P(Bases, TitulosPorAditivo, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
