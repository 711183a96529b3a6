// The cash-flow listings as print files.

#include "FluxoTeste.h"
#include "cash/EdicoesCaixa.h"
#include "cash/RelFluxoCaixa.h"

#include <gtest/gtest.h>

namespace {

// ---- synthetic

class Sintetico : public FluxoTeste {
protected:
    // The range is 2 to 6 March with emissions over the whole year, and the opening balance is
    // 1.000,00 from 100000 cents.
    void SetUp() override
    {
        FluxoTeste::SetUp();
        p.inicio = dia(2);
        p.fim = dia(6);
        p.emissaoIni = dia(1, 1);
        p.emissaoFim = dia(31, 12);
        p.saldoAnterior = Dinheiro::deCentavos(100000);
    }
    // Answers yes to the print question, runs the report and returns the print file split into
    // lines.
    QStringList roda()
    {
        inst.dialogos.responde(true);
        RelFluxoSintetico r(*base, p);
        EXPECT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
        return paginas();
    }
    // One detail line: date, inflow, outflow, day balance, running balance and applications, each
    // at a fixed column.
    static QString dataLinha(const char* d, const char* e, const char* s, const char* sd, const char* sa, const char* ap)
    {
        return linha({{1, d}, {10, e}, {25, s}, {40, sd}, {55, sa}, {71, ap}});
    }
    ParametrosFluxoSintetico p;
};

TEST_P(Sintetico, DiasDeCompensacaoLimitesEAplicacoes)
{
    // Bank 1 clears in one day, bank 3 in nine.
    banco(1, 1);
    banco(3, 9);
    titulo("0", "SEXTA", dia(27, 2), 100, 1);       // Friday + 1: Saturday, so Monday the 2nd
    titulo("0", "NOVE", dia(21, 2), 200, 3);        // nine days before the start, + 9: the 2nd
    titulo("0", "DEZ", dia(20, 2), 1000, 3);        // ten days before: never read
    titulo("0", "FIM", dia(6), 5000, 1);            // due on the end date, expected on the 9th
    titulo("1", "PAGAR", dia(4), 30);
    titulo("0", "FORA", dia(3), 7, 0, 500);         // customer outside the range
    // Only customers up to 100 are read, which drops FORA.
    p.codFim = 100;
    GravaLinha(*base, "SLDAPLIC.DB", {{"Filial", 1}, {"Data", dia(2)}, {"Cod_Banco", 1}, {"Valor", 500.0}});
    GravaLinha(*base, "SLDAPLIC.DB", {{"Filial", 1}, {"Data", dia(2)}, {"Cod_Banco", 3}, {"Valor", 250.0}});
    GravaLinha(*base, "SLDAPLIC.DB", {{"Filial", 1}, {"Data", dia(3)}, {"Cod_Banco", 1}, {"Valor", 9.0}});  // no movement
    GravaLinha(*base, "SLDAPLIC.DB", {{"Filial", 2}, {"Data", dia(2)}, {"Cod_Banco", 1}, {"Valor", 1.0}});  // another branch
    // The 2nd gets SEXTA 100 plus NOVE 200, so 300,00 in and 1.000 + 300 = 1.300,00; its
    // applications are 500 + 250 = 750,00 from branch 1; the 4th has only the 30,00 payable,
    // leaving 1.270,00; FIM lands on the 9th and DEZ on the 1st, both outside.
    const QStringList l = roda();
    // A page is always 66 lines, padded with blanks.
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
    // Lines are compared one at a time so a failure names the line.
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(l[i].toStdString(), esperado[i].toStdString()) << "linha " << i + 1;
    // Everything after the closing rule is blank padding up to the page length.
    EXPECT_TRUE(l.mid(esperado.size()).join(QString()).trimmed().isEmpty());

    // "Video": the same lines on screen.
    RelFluxoSintetico r(*base, p);
    ASSERT_EQ(r.executaTela(), RelatorioTexto::Resultado::Impresso);
    QStringList tela = r.linhasTela();
    // Screen lines carry trailing blanks, which are cut before comparing with the printed page.
    for (QString& x : tela)
        while (x.endsWith(QLatin1Char(' ')))
            x.chop(1);
    EXPECT_EQ(tela, l);
    // The single yes queued by roda must have been used, and the screen run asks nothing more.
    EXPECT_TRUE(inst.dialogos.respostasEsgotadas());
}

TEST_P(Sintetico, Edicao90PorVencimentoEComOSaldoDoPseudoBanco)
{
    // With this edition, titles stay on their due dates although bank 1 has a day of float.
    inst.sessao.EdicaoFilial = EdicaoFluxoPorVencimento;
    banco(1, 1);
    titulo("0", "A", dia(3), 100, 1);
    titulo("0", "B", dia(5), 50, 1);
    titulo("0", "C", dia(6), 10, 1);
    // A pseudo-bank balance on the 5th replaces the running balance: 100 + 50 would give 150, but
    // the 5th shows 2.000,00 and the 6th adds 10 to reach 2.010,00, while applications stay 0,00.
    GravaLinha(*base, "SLDAPLIC.DB", {{"Filial", 1}, {"Data", dia(5)}, {"Cod_Banco", BancoSaldoCaixa}, {"Valor", 2000.0}});
    // With no opening balance, the first day's balance is its own inflow, 100,00.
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
    // Pagas shows face value less the amount paid: EXATO 100 − 100 = 0 and MAIS 50 − 60 = −10, so
    // the 3rd reads −10,00.
    p.tipo = TipoListagem::Pagas;
    EXPECT_EQ(corpo(roda(), 7).value(0).toStdString(),
              dataLinha("03/03/26", "        -10,00", "          0,00", "        -10,00", "        -10,00", "      0,00").toStdString());
    // Nothing open but the interest-only title; and with it gone, nothing at all is printed.
    QFile::remove(porta);
    p.tipo = TipoListagem::Aberto;
    // Ending on the 3rd leaves out JUROS, due on the 4th, and both titles of the 3rd are settled,
    // so no page is written, not even a header.
    p.fim = dia(3);
    EXPECT_TRUE(roda().join(QString()).isEmpty());
}

// The listings run on both SQLite and PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Bases, Sintetico, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

// ---- analytic

class Analitico : public FluxoTeste {
protected:
    // On the 2nd, PARCIAL 100 has 40 paid plus 5 of interest and EXATO1 and EXATO2 are fully paid;
    // on the 3rd, EXATO3 is paid and a 30 payable falls due; FORA lands past the end once bank 1's
    // float applies.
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
    // One detail line, with 000001 at column 80 for every title here.
    static QString titulo_(const char* data, const char* nome, const char* cod, const char* dup, const char* ent, const char* sai,
                           const char* saldo, const char* cd)
    {
        return linha({{1, data}, {12, nome}, {49, cod}, {56, dup}, {80, "000001"}, {87, ent}, {103, sai}, {117, saldo}, {132, cd}});
    }
    ParametrosFluxoAnalitico p;
};

TEST_P(Analitico, TodasValorDeFaceAbertoORestante)
{
    // Todas adds face values: 1.000 + 50 for EXATO1 = 1.050, EXATO2's 80 on the line between gives
    // 1.130, and PARCIAL's 100 reaches 1.230.
    const QStringList todas = roda(TipoListagem::Todas);
    EXPECT_EQ(todas.value(0).toStdString(), linha({{58, "Saldo anterior :"}, {117, "      1.000,00"}}).toStdString());
    EXPECT_EQ(todas.value(2).toStdString(),
              titulo_("02/03/2026", "ANA", "000010", "EXATO1", "         50,00", "", "      1.050,00", "C").toStdString());
    // Further lines of the same day leave the date blank.
    EXPECT_EQ(todas.value(4).toStdString(),
              titulo_("", "ANA", "000010", "PARCIAL", "        100,00", "", "      1.230,00", "C").toStdString());
    QFile::remove(porta);
    // Aberto lists only what remains: PARCIAL 100 − 40 = 60, since the 5 of interest does not
    // reduce principal, taking 1.000 to 1.060; the payable then brings it to 1.030, and settled
    // titles vanish.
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
    // Pagas keeps only exactly settled titles, each at 0,00, so the balance stays 1.000,00;
    // PARCIAL is left out, EXATO2's customer 99 has no registry row and prints no name, and the
    // opening balance appears once.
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

// The analytic listing runs on both bases.
INSTANTIATE_TEST_SUITE_P(Bases, Analitico, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

// ---- sheet per account

class Planilhado : public FluxoTeste {
protected:
    // Branch 1's chart has RESULTADO on top, with VENDAS adding and FORNECEDORES subtracting
    // beneath it; branch 2 has its own chart, which must not appear.
    void SetUp() override
    {
        FluxoTeste::SetUp();
        conta(1, 1, "1", "RESULTADO", 0, "1", "+");
        conta(1, 101, "1.01", "VENDAS", 1, "5", "+");
        conta(1, 102, "1.02", "FORNECEDORES", 1, "5", "-");
        conta(2, 201, "1.00", "OUTRA LOJA", 0, "5", "+");
        conta(2, 101, "1.01", "VENDAS OUTRA", 1, "5", "+");
        // R1 and P1 are forecast on the 2nd; R2's document type 7 exceeds docFim 5; R1 is realised
        // as 40 plus 2 of interest on the 3rd; X1 points at account 999, absent from the chart.
        titulo("0", "R1", dia(2), 100, 0, 10, dia(5, 1), 101);
        titulo("1", "P1", dia(2), 30, 0, 10, dia(5, 1), 102);
        titulo("0", "R2", dia(3), 5, 0, 10, dia(5, 1), 101, 7);  // a document type outside the range
        baixa("0", "R1", dia(3), 40);
        baixa("0", "R1", dia(3), 2, 2, 2);  // interest counts as realised
        titulo("0", "X1", dia(4), 7, 0, 10, dia(5, 1), 999);  // an account missing from the chart
        p.inicio = dia(2);
        p.fim = dia(6);
        p.docFim = 5;
    }
    // Writes one chart-of-accounts row.
    void conta(int filial, int reduzido, const char* classe, const char* desc, int superior, const char* nivel, const char* soma)
    {
        GravaLinha(*base, "PLNCTAFC.DB", {{"Filial", filial}, {"Reduzido", reduzido}, {"CLASSIFICA", classe}, {"DESCRICAO", desc},
                                          {"Superior", superior}, {"NIVEL", nivel}, {"SOMA_DIMI", soma}});
    }
    QStringList roda()
    {
        inst.dialogos.responde(true);
        RelFluxoPlanilhado r(*base, p);
        EXPECT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
        return paginas();
    }
    // Builds the code, name and divider bars, then overlays each value at its 1-based column; a
    // ten-character value at column 36 needs the line to reach 45 characters first.
    static QString conta_(const char* cod, const char* desc, std::initializer_list<std::pair<int, const char*>> valores)
    {
        std::initializer_list<std::pair<int, const char*>> base{{1, cod}, {9, desc}, {35, "|"}, {57, "|"}, {79, "|"}, {101, "|"}, {123, "|"}};
        QString l = LinhaColunas(base);
        for (const auto& [c, t] : valores) {
            const QString x = QString::fromLatin1(t);
            // The line is extended with spaces when the value would run past its current end.
            if (l.size() < c - 1 + x.size())
                l += QString(c - 1 + x.size() - l.size(), QLatin1Char(' '));
            l.replace(c - 1, x.size(), x);
        }
        return l;
    }
    ParametrosFluxoPlanilhado p;
};

TEST_P(Planilhado, CincoDiasDuasPaginasSomaComSinalSoDaLoja)
{
    // Five dates at four per page give two pages of 66 lines.
    const QStringList l = roda();
    ASSERT_EQ(l.size(), 2 * 66);
    const QString regra(123, QLatin1Char('-'));
    const QString zero("      0,00");
    EXPECT_EQ(l[3].toStdString(), regra.toStdString());
    // Each date heads a pair of value columns; in the data below the first takes forecasts and the
    // second realised amounts.
    EXPECT_EQ(l[4].toStdString(), linha({{1, "CODIGO"}, {9, "CONTA"}, {35, "|"}, {41, "02/03/2026"}, {57, "|"}, {63, "03/03/2026"},
                                         {79, "|"}, {85, "04/03/2026"}, {101, "|"}, {107, "05/03/2026"}, {123, "|"}})
                                      .toStdString());
    // The account missing from the chart comes first, code only, with X1's 7,00 under the 4th;
    // RESULTADO sums its children by sign, 100 − 30 = 70 forecast on the 2nd and 40 + 2 = 42
    // realised on the 3rd.
    const QStringList esperado{
        conta_("000999", "", {{36, "      0,00"}, {47, "      0,00"}, {58, "      0,00"}, {69, "      0,00"}, {80, "      7,00"},
                              {91, "      0,00"}, {102, "      0,00"}, {113, "      0,00"}}),
        regra,
        conta_("000001", "RESULTADO", {{36, "     70,00"}, {47, "      0,00"}, {58, "      0,00"}, {69, "     42,00"}, {80, "      0,00"},
                                       {91, "      0,00"}, {102, "      0,00"}, {113, "      0,00"}}),
        regra,
        conta_("000101", "VENDAS", {{36, "    100,00"}, {47, "      0,00"}, {58, "      0,00"}, {69, "     42,00"}, {80, "      0,00"},
                                    {91, "      0,00"}, {102, "      0,00"}, {113, "      0,00"}}),
        conta_("000102", "FORNECEDORES", {{36, "     30,00"}, {47, "      0,00"}, {58, "      0,00"}, {69, "      0,00"}, {80, "      0,00"},
                                          {91, "      0,00"}, {102, "      0,00"}, {113, "      0,00"}}),
    };
    EXPECT_EQ(corpo(l, 7), esperado);
    // The second page: one day of amounts under four dates.
    EXPECT_TRUE(l[66 + 4].contains(QStringLiteral("09/03/2026")));
    EXPECT_EQ(corpo(l, 7, 2).value(2).toStdString(),
              conta_("000001", "RESULTADO", {{36, "      0,00"}, {47, "      0,00"}}).toStdString());
    // No account of branch 2 is ever printed.
    EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QStringLiteral("OUTRA")));
}

TEST_P(Planilhado, SomenteOsTotaisNoPrimeiroDia)
{
    // With totals only, RESULTADO's 70,00 and 42,00 both sit in the first date's pair of columns.
    p.somenteTotais = true;
    const QStringList l = corpo(roda(), 7);
    EXPECT_EQ(l.value(2).toStdString(),
              conta_("000001", "RESULTADO", {{36, "     70,00"}, {47, "     42,00"}, {58, "      0,00"}, {69, "      0,00"}, {80, "      0,00"},
                                             {91, "      0,00"}, {102, "      0,00"}, {113, "      0,00"}})
                  .toStdString());
}

// The sheet runs on both bases.
INSTANTIATE_TEST_SUITE_P(Bases, Planilhado, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

// ---- forecast against realised

class PrevReal : public FluxoTeste {
protected:
    QStringList roda()
    {
        inst.dialogos.responde(true);
        RelFluxoPrevReal r(*base, p);
        EXPECT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
        return paginas();
    }
    // Columns: date, document, credit forecast and realised, debit forecast and realised, balance
    // forecast and realised.
    static QString valores(const char* data, const char* doc, const char* cp, const char* cr, const char* dp, const char* dr,
                           const char* sp, const char* sr)
    {
        return linha({{1, data}, {13, doc}, {25, cp}, {38, cr}, {51, dp}, {64, dr}, {77, sp}, {91, sr}});
    }
    ParametrosFluxoPrevReal p;
};

TEST_P(PrevReal, SaldoAnteriorPrevistoNoVencimentoRealizadoNoPagamento)
{
    titulo("0", "R10", dia(10), 100);
    baixa("0", "R10", dia(12), 100);
    baixa("0", "R10", dia(12), 3, 2, 2);  // interest: realised too
    titulo("1", "D1", dia(11), 80, 0, 10, dia(5, 1));
    titulo("1", "D1", dia(11), 20, 0, 10, dia(6, 1));  // same number, customer and due date: one row
    p.inicio = dia(9);
    p.fim = dia(13);
    // Named opening balances Caixa 100,00 and Banco 50,00 total 150,00; Vazio has no value and is
    // left out of the block.
    p.descricao[0] = QStringLiteral("Caixa");
    p.valor[0] = Dinheiro::deCentavos(10000);
    p.descricao[1] = QStringLiteral("Banco");
    p.valor[1] = Dinheiro::deCentavos(5000);
    p.descricao[2] = QStringLiteral("Vazio");
    const QStringList l = roda();
    ASSERT_EQ(l.size(), 66);
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("FLUXO DE CAIXA - PREVISTO / REALIZADO DE 09/03/2026 A 13/03/2026")));
    const QString regra(102, QLatin1Char('-'));
    // Total lines begin at column 10 with their label.
    auto total = [](const char* rotulo, const char* cp, const char* cr, const char* dp, const char* dr, const char* sp, const char* sr) {
        return linha({{10, rotulo}, {25, cp}, {38, cr}, {51, dp}, {64, dr}, {77, sp}, {91, sr}});
    };
    // Forecast: 150 + 100 on the 10th = 250, then − 100 on the 11th = 150. Realised: R10 arrives
    // on the 12th with interest, 150 + 103 = 253; D1 is unpaid, so realised debits stay 0,00.
    const QStringList esperado{
        linha({{1, "SALDO ANTERIOR:  Caixa"}, {40, "     100,00"}}),
        linha({{18, "Banco"}, {40, "      50,00"}}),
        linha({{18, "---------------------------------"}}),
        linha({{18, "TOTAL"}, {39, "      150,00"}}),
        regra,
        QStringLiteral("DATA        DOCUMENTO    CRED.PREV.   CRED.REAL.    DEB.PREV.    DEB.REAL.   SALDO PREV.   SALDO REAL."),
        regra,
        valores("10/03/2026", "R10", "     100,00", "       0,00", "", "", "      250,00", "      150,00"),
        total("TOTAL DA DATA:", "     100,00", "       0,00", "       0,00", "       0,00", "      250,00", "      150,00"),
        QString(),
        valores("11/03/2026", "D1", "", "", "     100,00", "       0,00", "      150,00", "      150,00"),
        total("TOTAL DA DATA:", "       0,00", "       0,00", "     100,00", "       0,00", "      150,00", "      150,00"),
        QString(),
        valores("12/03/2026", "R10", "       0,00", "     103,00", "", "", "      150,00", "      253,00"),
        total("TOTAL DA DATA:", "       0,00", "     103,00", "       0,00", "       0,00", "      150,00", "      253,00"),
        QString(),
        total("  TOTAL GERAL:", "     100,00", "     103,00", "     100,00", "       0,00", "      150,00", "      253,00"),
    };
    EXPECT_EQ(corpo(l, 5), esperado);
}

TEST_P(PrevReal, SemSaldoAnteriorNemMovimentoNadaSeImprime)
{
    // No opening values and no titles: nothing is printed. After one title, the body starts
    // directly at the column header, as there is no opening-balance block.
    p.inicio = dia(9);
    p.fim = dia(13);
    EXPECT_TRUE(roda().join(QString()).isEmpty());
    titulo("0", "R10", dia(10), 100);
    EXPECT_EQ(corpo(roda(), 5).value(0), QStringLiteral("DATA        DOCUMENTO    CRED.PREV.   CRED.REAL.    DEB.PREV.    DEB.REAL.   SALDO PREV.   SALDO REAL."));
}

// Forecast against realised runs on both bases.
INSTANTIATE_TEST_SUITE_P(Bases, PrevReal, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

// ---- card receipts

class Cartoes : public FluxoTeste {
protected:
    // Emissions over the whole year, due dates 2 to 6 March.
    void SetUp() override
    {
        FluxoTeste::SetUp();
        p.emissaoIni = dia(1, 1);
        p.emissaoFim = dia(31, 12);
        p.vencimentoIni = dia(2);
        p.vencimentoFim = dia(6);
    }
    // Writes one card forecast with fixed entry date, customer 10 and instalment 1/2.
    void previsao(const char* bandeira, QDate venc, double valor, int nota = 1, int filial = 1)
    {
        GravaLinha(*base, "PREVCARTAOCREDITO.DB", {{"Filial", filial}, {"Bandeira", bandeira}, {"Dt_Entrada", dia(10, 2)}, {"Vencimento", venc},
                                                   {"Num_Nota", nota}, {"Cod_Clifor", 10}, {"Parcela", "1/2"}, {"Valor", valor}});
    }
    // Loads branch 1's brands into the parameters, runs in the given mode and deletes the output
    // after reading, so each call sees only its own run.
    QStringList roda(int modo)
    {
        QString erro;
        EXPECT_TRUE(BandeirasCartoes(*base, 1, &p.bandeiras, &erro)) << erro.toStdString();
        p.modo = modo;
        inst.dialogos.responde(true);
        RelPrevisaoCartoes r(*base, p);
        EXPECT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
        const QStringList l = paginas();
        QFile::remove(porta);
        return l;
    }
    // One note line under a brand heading.
    static QString nota(const char* n, const char* valor)
    {
        return linha({{6, n}, {14, "10/02/2026"}, {25, "ANA"}, {67, "1/2"}, {71, valor}});
    }
    ParametrosPrevisaoCartoes p;
};

TEST_P(Cartoes, TresModosEUmaBandeiraDeSomaZeroQueNaoVaza)
{
    previsao("AMEX", dia(2), 10, 1);
    previsao("AMEX", dia(2), -10, 2);  // the brand sums to zero on this date
    previsao("MASTER", dia(2), 30, 3);
    previsao("VISA", dia(3), 20, 4);
    previsao("VISA", dia(9), 99, 5);   // due after the range
    previsao("ELO", dia(3), 5, 6, 2);  // another branch
    const QString tracos(80, QLatin1Char('-'));
    // The closing block lists each brand of branch 1 with its sum, then the grand total.
    auto geral = [](const char* amex, const char* master, const char* visa, const char* total) {
        return QStringList{
            linha({{1, "TOTAL GERAL ----------------------------------"}}),
            linha({{3, "BANDEIRA: AMEX"}, {35, amex}}),
            linha({{3, "BANDEIRA: MASTER"}, {35, master}}),
            linha({{3, "BANDEIRA: VISA"}, {35, visa}}),
            linha({{34, "-------------"}}),
            linha({{35, total}}),
        };
    };
    // Mode 0 lists each note under due date and brand; AMEX shows its two notes but no brand
    // total, and the 2nd's due-date total is MASTER's 30,00 alone.
    const QStringList completo = roda(0);
    EXPECT_TRUE(completo.value(2).startsWith(QStringLiteral("PREVISOES DE CARTOES DE CREDITO - 02/03/2026 A 06/03/2026")));
    EXPECT_EQ(completo.value(4), linha({{6, "NOTA    EMISSAO    CLIENTE"}, {65, "PARC.  VLR.PARC."}}));
    EXPECT_EQ(completo.value(5), tracos);
    EXPECT_EQ(corpo(completo, 7), QStringList({
                                        linha({{1, "VENCIMENTO: 02/03/2026"}}),
                                        linha({{3, "BANDEIRA: AMEX"}}),
                                        nota("0000001", "     10,00"),
                                        nota("0000002", "    -10,00"),
                                        linha({{3, "BANDEIRA: MASTER"}}),
                                        nota("0000003", "     30,00"),
                                        linha({{49, "TOTAL BANDEIRA:"}, {70, "      30,00"}}),
                                        linha({{47, "TOTAL VENCIMENTO:"}, {70, "      30,00"}}),
                                        linha({{1, "VENCIMENTO: 03/03/2026"}}),
                                        linha({{3, "BANDEIRA: VISA"}}),
                                        nota("0000004", "     20,00"),
                                        linha({{49, "TOTAL BANDEIRA:"}, {70, "      20,00"}}),
                                        linha({{47, "TOTAL VENCIMENTO:"}, {70, "      20,00"}}),
                                        QString(),
                                    }) + geral("        0,00", "       30,00", "       20,00", "       50,00"));
    // Mode 1 gives one line per brand with its sum; AMEX's zero leaves its line without an amount.
    EXPECT_EQ(corpo(roda(1), 7), QStringList({
                                     linha({{1, "VENCIMENTO: 02/03/2026"}}),
                                     linha({{3, "BANDEIRA: AMEX"}}),
                                     linha({{3, "BANDEIRA: MASTER"}, {70, "      30,00"}}),
                                     linha({{47, "TOTAL VENCIMENTO:"}, {70, "      30,00"}}),
                                     linha({{1, "VENCIMENTO: 03/03/2026"}}),
                                     linha({{3, "BANDEIRA: VISA"}, {70, "      20,00"}}),
                                     linha({{47, "TOTAL VENCIMENTO:"}, {70, "      20,00"}}),
                                     QString(),
                                 }) + geral("        0,00", "       30,00", "       20,00", "       50,00"));
    // Mode 2 prints only the closing block; ELO of branch 2 and VISA's 99 on the 9th never enter,
    // so the total is 30 + 20 = 50,00.
    const QStringList total = roda(2);
    EXPECT_EQ(corpo(total, 7), geral("        0,00", "       30,00", "       20,00", "       50,00"));
    // A brand chosen: the others still listed, with zero.
    p.bandeira = QStringLiteral("VISA");
    // With VISA chosen, MASTER drops to 0,00 and the total to 20,00.
    EXPECT_EQ(corpo(roda(2), 7), geral("        0,00", "        0,00", "       20,00", "       20,00"));
}

TEST_P(Cartoes, OnzeBandeirasTodasNoTotalGeral)
{
    // Brands B01 to B11, worth 1 to 11, all due on the 2nd.
    for (int i = 1; i <= 11; ++i)
        previsao(QStringLiteral("B%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(), dia(2), i);
    const QStringList l = corpo(roda(2), 7);
    // The heading, eleven brand lines, the dash line and the total make 14.
    ASSERT_EQ(l.size(), 14);
    EXPECT_EQ(l[11], linha({{3, "BANDEIRA: B11"}, {35, "       11,00"}}));
    // 1 + 2 + … + 11 = 66, so no brand is dropped from the total.
    EXPECT_EQ(l[13], linha({{35, "       66,00"}}));
}

// The card report runs on both bases.
INSTANTIATE_TEST_SUITE_P(Bases, Cartoes, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
