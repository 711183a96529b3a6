// The cash-flow listings as print files.

#include "FluxoTeste.h"
#include "cash/EdicoesCaixa.h"
#include "cash/RelFluxoCaixa.h"

#include <gtest/gtest.h>

namespace {

// ---- synthetic

class Sintetico : public FluxoTeste {
protected:
    void SetUp() override
    {
        FluxoTeste::SetUp();
        p.inicio = dia(2);
        p.fim = dia(6);
        p.emissaoIni = dia(1, 1);
        p.emissaoFim = dia(31, 12);
        p.saldoAnterior = Dinheiro::deCentavos(100000);
    }
    QStringList roda()
    {
        inst.dialogos.responde(true);
        RelFluxoSintetico r(*base, p);
        EXPECT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
        return paginas();
    }
    static QString dataLinha(const char* d, const char* e, const char* s, const char* sd, const char* sa, const char* ap)
    {
        return linha({{1, d}, {10, e}, {25, s}, {40, sd}, {55, sa}, {71, ap}});
    }
    ParametrosFluxoSintetico p;
};

TEST_P(Sintetico, DiasDeCompensacaoLimitesEAplicacoes)
{
    banco(1, 1);
    banco(3, 9);
    titulo("0", "SEXTA", dia(27, 2), 100, 1);       // Friday + 1: Saturday, so Monday the 2nd
    titulo("0", "NOVE", dia(21, 2), 200, 3);        // nine days before the start, + 9: the 2nd
    titulo("0", "DEZ", dia(20, 2), 1000, 3);        // ten days before: never read
    titulo("0", "FIM", dia(6), 5000, 1);            // due on the end date, expected on the 9th
    titulo("1", "PAGAR", dia(4), 30);
    titulo("0", "FORA", dia(3), 7, 0, 500);         // customer outside the range
    p.codFim = 100;
    GravaLinha(*base, "SLDAPLIC.DB", {{"Filial", 1}, {"Data", dia(2)}, {"Cod_Banco", 1}, {"Valor", 500.0}});
    GravaLinha(*base, "SLDAPLIC.DB", {{"Filial", 1}, {"Data", dia(2)}, {"Cod_Banco", 3}, {"Valor", 250.0}});
    GravaLinha(*base, "SLDAPLIC.DB", {{"Filial", 1}, {"Data", dia(3)}, {"Cod_Banco", 1}, {"Valor", 9.0}});  // no movement
    GravaLinha(*base, "SLDAPLIC.DB", {{"Filial", 2}, {"Data", dia(2)}, {"Cod_Banco", 1}, {"Valor", 1.0}});  // another branch
    const QStringList l = roda();
    ASSERT_EQ(l.size(), 66);
    const QStringList esperado{
        linha({{1, "CONTAS A RECEBER:LOJA"}, {65, "DATA.:14/12/2026"}}),
        linha({{1, "SISTEMA: NORVEL INFORMATICA LTDA"}, {65, "HORA.:  10:00:00"}}),
        linha({{1, "FLUXO DE CAIXA SINTETICO DE: 02/03/2026 A 06/03/2026"}, {65, "PAG..:0000000001"}}),
        QString(80, QLatin1Char('-')),
        linha({{1, "VENCTO"}, {17, "ENTRADA"}, {34, "SAIDA"}, {45, "SALDO DIA"}, {64, "SALDO"}, {72, "APLICACAO"}}),
        QString(80, QLatin1Char('-')),
        dataLinha("02/03/26", "        300,00", "          0,00", "        300,00", "      1.300,00", "    750,00"),
        dataLinha("04/03/26", "          0,00", "         30,00", "        -30,00", "      1.270,00", "      0,00"),
        QString(80, QLatin1Char('-')),
        linha({{1, "TOTAL..:"}, {10, "        300,00"}, {25, "         30,00"}, {55, "      1.270,00"}}),
        QString(80, QLatin1Char('-')),
    };
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(l[i].toStdString(), esperado[i].toStdString()) << "linha " << i + 1;
    EXPECT_TRUE(l.mid(esperado.size()).join(QString()).trimmed().isEmpty());

    // "Video": the same lines on screen.
    RelFluxoSintetico r(*base, p);
    ASSERT_EQ(r.executaTela(), RelatorioTexto::Resultado::Impresso);
    QStringList tela = r.linhasTela();
    for (QString& x : tela)
        while (x.endsWith(QLatin1Char(' ')))
            x.chop(1);
    EXPECT_EQ(tela, l);
    EXPECT_TRUE(inst.dialogos.respostasEsgotadas());
}

TEST_P(Sintetico, Edicao90PorVencimentoEComOSaldoDoPseudoBanco)
{
    inst.sessao.EdicaoFilial = EdicaoFluxoPorVencimento;
    banco(1, 1);
    titulo("0", "A", dia(3), 100, 1);
    titulo("0", "B", dia(5), 50, 1);
    titulo("0", "C", dia(6), 10, 1);
    GravaLinha(*base, "SLDAPLIC.DB", {{"Filial", 1}, {"Data", dia(5)}, {"Cod_Banco", BancoSaldoCaixa}, {"Valor", 2000.0}});
    p.saldoAnterior = Dinheiro();
    const QStringList l = roda();
    EXPECT_EQ(corpo(l, 7), (QStringList{
                               dataLinha("03/03/26", "        100,00", "          0,00", "        100,00", "        100,00", "      0,00"),
                               dataLinha("05/03/26", "         50,00", "          0,00", "         50,00", "      2.000,00", "      0,00"),
                               dataLinha("06/03/26", "         10,00", "          0,00", "         10,00", "      2.010,00", "      0,00"),
                               QString(80, QLatin1Char('-')),
                               linha({{1, "TOTAL..:"}, {10, "        160,00"}, {25, "          0,00"}, {55, "      2.010,00"}}),
                               QString(80, QLatin1Char('-')),
                           }));
}

TEST_P(Sintetico, PagasMostraOsValoresLiquidosEAbertoNada)
{
    titulo("0", "EXATO", dia(3), 100);
    baixa("0", "EXATO", dia(1), 100);
    titulo("0", "MAIS", dia(3), 50);
    baixa("0", "MAIS", dia(1), 60);
    titulo("0", "JUROS", dia(4), 20);
    baixa("0", "JUROS", dia(1), 20, 1, 2);  // interest only: still open
    p.saldoAnterior = Dinheiro();
    p.tipo = TipoListagem::Pagas;
    EXPECT_EQ(corpo(roda(), 7).value(0).toStdString(),
              dataLinha("03/03/26", "        -10,00", "          0,00", "        -10,00", "        -10,00", "      0,00").toStdString());
    // Nothing open but the interest-only title; and with it gone, nothing at all is printed.
    QFile::remove(porta);
    p.tipo = TipoListagem::Aberto;
    p.fim = dia(3);
    EXPECT_TRUE(roda().join(QString()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Bases, Sintetico, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

// ---- analytic

class Analitico : public FluxoTeste {
protected:
    void SetUp() override
    {
        FluxoTeste::SetUp();
        p.inicio = dia(2);
        p.fim = dia(6);
        p.saldoAnterior = Dinheiro::deCentavos(100000);
        titulo("0", "PARCIAL", dia(2), 100);
        baixa("0", "PARCIAL", dia(1), 40);
        baixa("0", "PARCIAL", dia(1), 5, 2, 2);  // interest: not principal
        titulo("0", "EXATO1", dia(2), 50);
        baixa("0", "EXATO1", dia(1), 50);
        titulo("0", "EXATO2", dia(2), 80, 0, 99);  // a customer without a registry row
        baixa("0", "EXATO2", dia(1), 80, 1, 1, 99);
        titulo("0", "EXATO3", dia(3), 20);
        baixa("0", "EXATO3", dia(1), 20);
        titulo("1", "PAGAR", dia(3), 30);
        titulo("0", "FORA", dia(6), 70, 1);  // Friday + 1 day of float: after the end
        banco(1, 1);
    }
    QStringList roda(TipoListagem tipo)
    {
        p.tipo = tipo;
        inst.dialogos.responde(true);
        RelFluxoAnalitico r(*base, p);
        EXPECT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
        return corpo(paginas(), 7);
    }
    static QString titulo_(const char* data, const char* nome, const char* cod, const char* dup, const char* ent, const char* sai,
                           const char* saldo, const char* cd)
    {
        return linha({{1, data}, {12, nome}, {49, cod}, {56, dup}, {80, "000001"}, {87, ent}, {103, sai}, {117, saldo}, {132, cd}});
    }
    ParametrosFluxoAnalitico p;
};

TEST_P(Analitico, TodasValorDeFaceAbertoORestante)
{
    const QStringList todas = roda(TipoListagem::Todas);
    EXPECT_EQ(todas.value(0).toStdString(), linha({{58, "Saldo anterior :"}, {117, "      1.000,00"}}).toStdString());
    EXPECT_EQ(todas.value(2).toStdString(),
              titulo_("02/03/2026", "ANA", "000010", "EXATO1", "         50,00", "", "      1.050,00", "C").toStdString());
    EXPECT_EQ(todas.value(4).toStdString(),
              titulo_("", "ANA", "000010", "PARCIAL", "        100,00", "", "      1.230,00", "C").toStdString());
    QFile::remove(porta);
    const QStringList aberto = roda(TipoListagem::Aberto);
    EXPECT_EQ(aberto, (QStringList{
                          linha({{58, "Saldo anterior :"}, {117, "      1.000,00"}}),
                          QString(),
                          titulo_("02/03/2026", "ANA", "000010", "PARCIAL", "         60,00", "", "      1.060,00", "C"),
                          linha({{58, "Total Dia :"}, {87, "         60,00"}, {103, "          0,00"}}),
                          QString(),
                          titulo_("03/03/2026", "ANA", "000010", "PAGAR", "", "         30,00", "      1.030,00", "C"),
                          linha({{58, "Total Dia :"}, {87, "          0,00"}, {103, "         30,00"}}),
                          QString(132, QLatin1Char('-')),
                          linha({{74, "Total..:"}, {87, "         60,00"}, {103, "         30,00"}}),
                          QString(132, QLatin1Char('-')),
                      }));
}

TEST_P(Analitico, PagasExatamenteCadaUmNaSuaLinhaESaldoAnteriorUmaVez)
{
    const QStringList l = roda(TipoListagem::Pagas);
    EXPECT_EQ(l, (QStringList{
                     linha({{58, "Saldo anterior :"}, {117, "      1.000,00"}}),
                     QString(),
                     titulo_("02/03/2026", "ANA", "000010", "EXATO1", "          0,00", "", "      1.000,00", "C"),
                     titulo_("", "", "000099", "EXATO2", "          0,00", "", "      1.000,00", "C"),
                     QString(),
                     titulo_("03/03/2026", "ANA", "000010", "EXATO3", "          0,00", "", "      1.000,00", "C"),
                     QString(132, QLatin1Char('-')),
                     linha({{74, "Total..:"}, {87, "          0,00"}, {103, "          0,00"}}),
                     QString(132, QLatin1Char('-')),
                 }));
}

INSTANTIATE_TEST_SUITE_P(Bases, Analitico, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
