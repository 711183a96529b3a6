// The store day of the demo installation: the cash-register branch's movement and the chains'
// payments and gift cheques.

#include "AplicacaoTeste.h"
#include "InstalacaoDemo.h"
#include "cash/FechaPeriodo.h"
#include "cash/FechaPeriodoLojas.h"
#include "cash/FechaPeriodoQuesna.h"
#include "core/BaseDados.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(CaixaDemo, DiaDaLojaERedesNaDemonstracao)
{
    GaranteAplicacao();
    InstalacaoDemo demo;
    ASSERT_TRUE(demo.criada()) << demo.erro().toStdString();
    DadosSessao& s = demo.sessao;
    // The store-2 company, as the company choice leaves it.
    s.DiretorioEmpresa = QStringLiteral("C:\\NORVEL\\LOJA02");
    s.LojaEmpresa = 2;
    ASSERT_TRUE(BaseDados::Norvel().abrePasta(s.DiretorioEmpresa));
    s.SistemaAtual = QStringLiteral("0");
    BaseDados& base = BaseDados::Norvel();
    ParametrosFechaPeriodo p;
    p.inicio = p.fim = QDate::currentDate();

    // Branch 8: two salespeople, every kind of movement, pieces of the eight natures.
    QList<MovimentoCaixa> l;
    QString erro;
    ASSERT_TRUE(MovimentoFechaPeriodo(base, p, 8, s.SistemaAtual, 90, &l, &erro)) << erro.toStdString();
    QSet<QString> codigos, vendedores;
    for (const MovimentoCaixa& m : l) {
        codigos << m.movimento;
        vendedores << m.nomeVend;
    }
    EXPECT_EQ(codigos, (QSet<QString>{"VA", "VP", "VX", "VZ", "XA", "XP"}));
    EXPECT_TRUE(vendedores.contains(QStringLiteral("ANA PAULA RIBEIRO")) && vendedores.contains(QStringLiteral("BRUNO COSTA")));
    QList<PecaCaixa> pecas;
    ASSERT_TRUE(PecasFechaPeriodo(base, p, 8, &pecas, &erro)) << erro.toStdString();
    EXPECT_EQ(pecas.size(), 9);  // the conditional invoice keeps its returned item too

    // The chains: the store-1 customer's instalment paid at store 2 and the cheques exchanged there.
    s.CodigoFilial = 3;
    ASSERT_TRUE(MontaMovimentoLojas(base, s, p, &l, &erro)) << erro.toStdString();
    bool achou = false;
    for (const MovimentoCaixa& m : l)
        achou = achou || (m.movimento == QLatin1String("XP") && m.documento == QLatin1String("R1-0040"));
    EXPECT_TRUE(achou);
    ChequesPresente c;
    ASSERT_TRUE(LeChequesPresente(s, 167, p.inicio, p.fim, &c, &erro)) << erro.toStdString();
    EXPECT_EQ(c.total, Dinheiro::deCentavos(13000));
    s.CodigoFilial = 6;
    QStringList avisos;
    ASSERT_TRUE(MovimentoQuesna(base, s, p, &l, &avisos, &erro)) << erro.toStdString();
    QList<MovimentoCaixa> partes;
    ASSERT_TRUE(PagamentosLojas(s, 51, p, true, QStringLiteral("BxDplFpg.DB"), VendedoresDaLoja(base, 2), &partes, &erro));
    EXPECT_EQ(partes.size(), 2);
}
