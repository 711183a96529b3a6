// Commissions: the amounts of each kind as tables of cases, and the listing as printed.

#include "ListagemTeste.h"
#include "core/DadosSessao.h"
#include "reports/Comissao.h"

#include <gtest/gtest.h>

namespace {

// Amounts are compared as Dinheiro, so every expected value must be an exact number of cents.
Dinheiro R(double v) { return Dinheiro::deDouble(v); }

// Common title: value 1000, INSS 10, IPI 50, freight 20; each case overrides what it tests.
TituloComissao tituloBase()
{
    TituloComissao t;
    t.cliente = 10;
    t.duplicata = QStringLiteral("A1");
    t.valor = R(1000);
    t.inss = R(10);
    t.ipi = R(50);
    t.frete = R(20);
    return t;
}

// One emission case: its inputs, then the expected base value, commission and rate shown.
struct CasoEmissao {
    const char* nome;
    bool segundo;
    int edicao;
    // percentual is the title's rate and fixo a fixed commission; 0 in either means it is not set.
    double percentual, fixo, valor, ipi;
    qint64 vend2;
    int fator;
    double valorEsperado, comissao, taxa;
};

TEST(ComissaoCalculo, PorEmissao)
{
    // First salesperson: the net is 1000 − 50 IPI − 20 freight + 10 INSS = 940, and 5% of it is
    // 47. Edition 10 uses the full 1000. A fixed 30 replaces the rate, and a missing rate falls
    // back to the salesperson's 2%. Edition 90 shows the fixed amount as a rate over 1000 − 50 =
    // 950, or 0 when that is zero. A factor of 50 halves both commission and rate. For the second
    // salesperson the freight is not deducted (960) and the fixed amount is ignored; edition 126
    // halves 5% of 1000, and under edition 7 salesperson 490030 gets 4%.
    const CasoEmissao casos[] = {
        {"taxa do titulo sobre o liquido", false, 0, 5, 0, 1000, 50, 0, 100, 940, 47, 5},
        {"edicao 10 sobre o valor", false, 10, 5, 0, 1000, 50, 0, 100, 1000, 50, 5},
        {"valor fixo", false, 0, 0, 30, 1000, 50, 0, 100, 940, 30, 2},
        {"taxa do vendedor", false, 0, 0, 0, 1000, 50, 0, 100, 940, 18.80, 2},
        {"edicao 90 mostra o fixo como taxa", false, 90, 0, 30, 1000, 50, 0, 100, 940, 30, 30.0 / 950 * 100},
        {"edicao 90 sem divisor mostra 0", false, 90, 0, 30, 50, 50, 0, 100, -10, 30, 0},
        {"edicoes 121 e 313 com fator", false, 121, 5, 0, 1000, 50, 0, 50, 940, 23.50, 2.5},
        {"fator 100 nao muda", false, 313, 5, 0, 1000, 50, 0, 100, 940, 47, 5},
        {"segundo: liquido sem frete", true, 0, 5, 0, 1000, 50, 0, 100, 960, 48, 5},
        {"segundo: edicao 126 pela metade", true, 126, 5, 0, 1000, 50, 0, 100, 1000, 25, 5},
        {"segundo: sem caso de valor fixo", true, 0, 0, 30, 1000, 50, 0, 100, 960, 19.20, 2},
        {"segundo: edicao 7 vendedor 490030", true, 7, 0, 0, 1000, 50, 490030, 100, 960, 38.40, 4},
        {"segundo: edicao 7 outro vendedor", true, 7, 0, 0, 1000, 50, 77, 100, 960, 48, 5},
    };
    // The salesperson's rate, used when the title has none.
    VendedorComissao v;
    v.comissao = 2;
    for (const CasoEmissao& c : casos) {
        TituloComissao t = tituloBase();
        t.percentual = c.percentual;
        t.fixo = R(c.fixo);
        t.valor = R(c.valor);
        t.ipi = R(c.ipi);
        t.percentual1 = 10;
        t.segundoVendedor = c.vend2;
        // Chooses which salesperson's definition is computed.
        const auto& d = c.segundo ? ComissaoSegundoVendedor() : ComissaoPrimeiroVendedor();
        const CalculoEmissao r = ComissaoPorEmissao(d, c.edicao, t, v, c.fator);
        EXPECT_EQ(r.valor, R(c.valorEsperado)) << c.nome;
        EXPECT_EQ(r.comissao, R(c.comissao)) << c.nome;
        EXPECT_NEAR(r.taxa, c.taxa, 1e-9) << c.nome;
    }
}

// One settlement case: title and salesperson inputs, then everything the calculation reports for
// the period.
struct CasoBaixas {
    const char* nome;
    bool segundo;
    int edicao;
    QList<BaixaComissao> baixas;
    double valor, ipi, frete, inss, percentual, fixo, fatorVendedor;
    qint64 outro, vend2;
    bool listado;
    // impresso is the value printed on the line; marca is the flag reported for the title.
    double base, devolucoes, trocas, comissaoTroca, impresso, comissao;
    bool marca;
};

TEST(ComissaoCalculo, PorBaixas)
{
    const QDate fora(2026, 4, 2);
    // Builds a settlement whose three dates are all the payment date, 10/03/2026 by default, which
    // falls inside the March period.
    auto b = [&](double valor, const char* base, QDate pag = {}) {
        const QDate p = pag.isValid() ? pag : QDate(2026, 3, 10);
        return BaixaComissao{R(valor), p, p, p, QString::fromLatin1(base)};
    };
    // Kind S counts in either case, while N, or a payment outside the period, leaves the title
    // unlisted and prints its net (1000, or 1010 with INSS). D and T go to returns and trades.
    // With IPI 100, freight 50 and INSS 20 on 1000, the base is 100 × (1 − 0.13) = 87, unless
    // edition 10 or a title value of 0 skips the proportion. FatorComis 0.5 halves the first
    // salesperson's base, edition 8 with another salesperson halves it, and edition 126 halves the
    // commission. Under edition 7, the second salesperson's rate changes after 15/01/2007, with
    // that day still in the earlier rule.
    const CasoBaixas casos[] = {
        {"base S", false, 0, {b(100, "S")}, 1000, 0, 0, 0, 10, 0, 0, 0, 0, true, 100, 0, 0, 0, 100, 10, false},
        {"S em minuscula", false, 0, {b(100, "s")}, 1000, 0, 0, 0, 10, 0, 0, 0, 0, true, 100, 0, 0, 0, 100, 10, false},
        {"FatorComis 0,5", false, 0, {b(100, "S")}, 1000, 0, 0, 0, 10, 0, 0.5, 0, 0, true, 50, 0, 0, 0, 50, 5, false},
        {"N nao conta", false, 0, {b(100, "N")}, 1000, 0, 0, 0, 10, 0, 0, 0, 0, false, 0, 0, 0, 0, 1000, 0, true},
        {"fora do periodo", false, 0, {b(100, "S", fora)}, 1000, 0, 0, 0, 10, 0, 0, 0, 0, false, 0, 0, 0, 0, 1000, 0, true},
        {"so devolucao", false, 0, {b(100, "D")}, 1000, 0, 0, 10, 10, 0, 0, 0, 0, true, 0, 100, 0, 0, 1010, 0, true},
        {"troca", false, 0, {b(100, "T")}, 1000, 0, 0, 0, 10, 0, 0, 0, 0, true, 0, 0, 100, 100, 1000, 0, true},
        {"partes de IPI, frete e INSS", false, 0, {b(100, "S")}, 1000, 100, 50, 20, 10, 0, 0, 0, 0, true, 87, 0, 0, 0, 87, 8.70, false},
        {"edicao 10 sem partes", false, 10, {b(100, "S")}, 1000, 100, 50, 20, 10, 0, 0, 0, 0, true, 100, 0, 0, 0, 100, 10, false},
        {"titulo de valor 0 sem partes", false, 0, {b(100, "S")}, 0, 100, 50, 20, 10, 0, 0, 0, 0, true, 100, 0, 0, 0, 100, 10, false},
        {"valor fixo", false, 0, {b(100, "S")}, 1000, 0, 0, 0, 10, 30, 0, 0, 0, true, 100, 0, 0, 0, 100, 30, false},
        {"taxa do vendedor", false, 0, {b(100, "S")}, 1000, 0, 0, 0, 0, 0, 0, 0, 0, true, 100, 0, 0, 0, 100, 2, false},
        {"edicao 8 com outro vendedor", false, 8, {b(100, "S")}, 1000, 0, 0, 0, 10, 0, 0, 5, 0, true, 50, 0, 0, 0, 50, 5, false},
        {"edicao 126 pela metade", false, 126, {b(100, "S")}, 1000, 0, 0, 0, 10, 0, 0, 0, 0, true, 100, 0, 0, 0, 100, 5, false},
        {"segundo sem FatorComis", true, 0, {b(100, "S")}, 1000, 0, 0, 0, 10, 0, 0.5, 0, 0, true, 100, 0, 0, 0, 100, 10, false},
        {"segundo edicao 7 490030", true, 7, {b(100, "S", QDate(2007, 1, 10))}, 1000, 0, 0, 0, 0, 0, 0, 0, 490030, true, 100, 0, 0, 0, 100, 4, false},
        {"segundo edicao 7 depois de 15/01/2007", true, 7, {b(100, "S", QDate(2007, 1, 16))}, 1000, 0, 0, 0, 0, 0, 0, 0, 77, true, 100, 0, 0, 0, 100, 5, false},
        {"segundo edicao 7 ate 15/01/2007", true, 7, {b(100, "S", QDate(2007, 1, 15))}, 1000, 0, 0, 0, 0, 0, 0, 0, 77, true, 100, 0, 0, 0, 100, 1, false},
    };
    for (const CasoBaixas& c : casos) {
        TituloComissao t = tituloBase();
        t.baixas = c.baixas;
        t.valor = R(c.valor);
        t.ipi = R(c.ipi);
        t.frete = R(c.frete);
        t.inss = R(c.inss);
        t.percentual = c.percentual;
        t.fixo = R(c.fixo);
        t.percentual1 = 10;
        t.outroVendedor = c.outro;
        t.segundoVendedor = c.vend2;
        VendedorComissao v;
        v.comissao = 2;
        v.fator = c.fatorVendedor;
        const auto& def = c.segundo ? ComissaoSegundoVendedor() : ComissaoPrimeiroVendedor();
        // Edition 7 cases need a January 2007 period so that their 2007 payments fall inside it.
        const QDate ini = c.edicao == 7 ? QDate(2007, 1, 1) : QDate(2026, 3, 1);
        const QDate fim = c.edicao == 7 ? QDate(2007, 1, 31) : QDate(2026, 3, 31);
        const CalculoBaixas r = ComissaoPorBaixas(def, c.edicao, TipoComissao::Pagamento, ini, fim, t, v);
        EXPECT_EQ(r.listado, c.listado) << c.nome;
        EXPECT_NEAR(r.base, c.base, 1e-9) << c.nome;
        EXPECT_NEAR(r.devolucoes, c.devolucoes, 1e-9) << c.nome;
        EXPECT_NEAR(r.trocas, c.trocas, 1e-9) << c.nome;
        EXPECT_NEAR(r.comissaoTroca, c.comissaoTroca, 1e-9) << c.nome;
        EXPECT_EQ(r.valorImpresso, R(c.impresso)) << c.nome;
        EXPECT_EQ(r.comissao, R(c.comissao)) << c.nome;
        EXPECT_EQ(r.marca, c.marca) << c.nome;
    }
}

TEST(ComissaoCalculo, UltimaDataDoTipoENaoContadas)
{
    TituloComissao t = tituloBase();
    t.percentual = 10;
    const QDate a(2026, 3, 5), b(2026, 3, 20), c(2026, 3, 25);
    // Each settlement carries three dates, and the commission type picks which one is the last
    // date. The N settlement, dated 25/03 throughout, is not counted, so it never becomes the last
    // launch or payment date.
    t.baixas = {{R(10), a, b, c, QStringLiteral("S")}, {R(10), c, c, c, QStringLiteral("N")}};
    VendedorComissao v;
    const QDate ini(2026, 3, 1), fim(2026, 3, 31);
    EXPECT_EQ(ComissaoPorBaixas(ComissaoPrimeiroVendedor(), 0, TipoComissao::Lancamento, ini, fim, t, v).ultima, a);
    EXPECT_EQ(ComissaoPorBaixas(ComissaoPrimeiroVendedor(), 0, TipoComissao::Pagamento, ini, fim, t, v).ultima, b);
    EXPECT_EQ(ComissaoPorBaixas(ComissaoPrimeiroVendedor(), 0, TipoComissao::Contabil, ini, fim, t, v).ultima, c);
}

TEST(ComissaoCalculo, ImpostoCortadoEmCentavos)
{
    const struct {
        double comissao, percentual, imposto;
    } casos[] = {{333.33, 1.5, 4.99}, {100, 1.5, 1.5}, {0.99, 50, 0.49}, {1000, 0, 0}};
    for (const auto& c : casos)
        EXPECT_EQ(ImpostoComissao(R(c.comissao), c.percentual), R(c.imposto)) << c.comissao << " " << c.percentual;
    // A salesperson's total near the limit is exact; past it, the tax is no number either (the
    // listing prints asterisks).
    const Dinheiro grande = Dinheiro::deTexto(QStringLiteral("900.000.000.000.000,00"));
    // Near the limit the result is still exact; doubling the amount, or a 200% rate, goes past the
    // limit.
    EXPECT_EQ(ImpostoComissao(grande, 1.5), Dinheiro::deTexto(QStringLiteral("13.500.000.000.000,00")));
    EXPECT_TRUE(ImpostoComissao(grande + grande, 1.5).foraDoLimite());
    EXPECT_TRUE(ImpostoComissao(grande, 200).foraDoLimite());
}

class RelComissaoTeste : public ListagemTeste {
protected:
    // Two salespeople: ANA at 2%, with income tax withheld, and BETO at 3%, without. History 1
    // counts as payment and history 2 as a return. The default run is by payment for March 2026,
    // with a 1.5% tax and a grand-total page.
    void SetUp() override
    {
        ListagemTeste::SetUp();
        inst.sessao.CodigoFilial = 1;
        GravaLinha(*base, "VENDEDOR.DB", {{"Filial", 1}, {"Cod_Vende", 1}, {"NOME_VENDE", "ANA"}, {"COMISSAO", 2.0}, {"CALC_IRPF", "S"}});
        GravaLinha(*base, "VENDEDOR.DB", {{"Filial", 1}, {"Cod_Vende", 2}, {"NOME_VENDE", "BETO"}, {"COMISSAO", 3.0}, {"CALC_IRPF", "N"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "CLIENTE UM"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 20}, {"NOME", "CLIENTE DOIS"}});
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 1}, {"DESC_HISTO", "PAGAMENTO"}, {"BASECOMIS", "S"}});
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 2}, {"DESC_HISTO", "DEVOLUCAO"}, {"BASECOMIS", "D"}});
        p.tipo = TipoComissao::Pagamento;
        p.inicio = QDate(2026, 3, 1);
        p.fim = QDate(2026, 3, 31);
        p.percentual = 1.5;
        p.percentualTexto = QStringLiteral("1,50");
        p.totalGeral = true;
    }
    void titulo(qint64 cli, const char* dup, int vend1, double valor, double comiss1, int nota = 0, int vend2 = 0)
    {
        // The due date is kEnt plus 30 days, which is 03/03/2026 because February 2026 has 28
        // days.
        GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cli}, {"DUPLICATA", dup},
                                          {"DATA_ENT", kEnt}, {"DATA_EMI", kEnt}, {"DATA_VEN", kEnt.addDays(30)},
                                          {"VALOR", valor}, {"TDoc_Cod", 1}, {"Cod_Vend1", vend1}, {"COMISS1", comiss1},
                                          {"Nota", nota}, {"Cod_Vend2", vend2}});
    }
    void baixa(qint64 cli, const char* dup, int seq, double valor, int hist, QDate pag)
    {
        // Launch, payment and accounting dates all equal the payment date, so any commission type
        // sees the same day.
        GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cli}, {"DUPLICATA", dup},
                                          {"DATA_ENT", kEnt}, {"Num_Seq", seq}, {"VALOR", valor}, {"DATA_PAG", pag},
                                          {"DATA_LANC", pag}, {"DATA_CON", pag}, {"Cod_Histo", hist}});
    }
    QStringList roda(const ParametrosComissao& q, const DefinicaoComissao& d = ComissaoPrimeiroVendedor())
    {
        // Each run resets the print settings to text output on the port, removes the previous
        // output and answers yes to dialogs, so consecutive runs in one test do not mix.
        ReiniciaImpressao();
        Impressao().DestinoImpressao = 'I';
        Impressao().TipoImpressao = 'T';
        Impressao().PrefixoImpressao.clear();
        QFile::remove(porta);
        inst.dialogos.responde(true);
        RelComissao r(*base, d, q);
        EXPECT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
        return paginas();
    }
    static QStringList semVazias(const QStringList& l)
    {
        QStringList r;
        for (const QString& x : l)
            if (!x.isEmpty())
                r << x;
        return r;
    }

    const QDate kEnt{2026, 2, 1};
    ParametrosComissao p;
};

// ANA: A1's March payment of 600 at 10% gives 60, and its April payment is left out. B1's return
// of 100 counts toward Gross, giving 700. Net is 600, tax is 1.5% of 60 = 0.90, and the total is
// 59.10. BETO: 3333.30 at 10% gives 333.33. The grand gross is 700 + 3333.30 = 4033.30, the
// commission is 393.33, only ANA's 0.90 is withheld, and the result is 392.43.
TEST_P(RelComissaoTeste, DoisVendedoresPorPagamentoComTotalGeral)
{
    titulo(10, "A1", 1, 1000, 10);
    baixa(10, "A1", 1, 600, 1, QDate(2026, 3, 5));
    baixa(10, "A1", 2, 400, 1, QDate(2026, 4, 5));  // outside the period
    titulo(20, "B1", 1, 500, 0);
    baixa(20, "B1", 1, 100, 2, QDate(2026, 3, 6));  // a return only
    titulo(20, "C1", 2, 3333.30, 10);
    baixa(20, "C1", 1, 3333.30, 1, QDate(2026, 3, 7));
    p.detalhe = true;
    const QStringList l = roda(p);
    // One page for the salespeople and one for the grand total, each 66 lines.
    ASSERT_EQ(l.size(), 2 * 66);
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("COMISSOES POR VENDEDOR DE 01/03/2026 A 31/03/2026 POR PAGAMENTO")));
    const QString regra(132, QLatin1Char('-'));
    confere(l, 5, {
        LinhaColunas({{1, "CODIGO"}, {8, "NOME"}, {43, "PEDIDO"}, {54, "N.NOTA"}, {61, "DUPLICATA"}, {75, "EMISSAO"},
                      {87, "VENCTO"}, {96, "ULT.PAG."}, {105, "VALOR BASE"}, {117, "PERC."}, {125, "COMISSAO"}}),
        regra,
        QStringLiteral("VENDEDOR.: 1 ANA"),
        regra,
        // Customer-name order: CLIENTE DOIS before CLIENTE UM.
        LinhaColunas({{1, "000020"}, {8, "CLIENTE DOIS"}, {54, "000000"}, {61, "B1"}, {72, "01/02/2026"}, {83, "03/03/2026"},
                      {94, "06/03/2026"}, {105, "    500,00"}, {115, "*"}, {117, " 2,00"}, {123, "      0,00"}}),
        LinhaColunas({{72, "DEVOLUCAO SEM COMISSAO :"}, {99, "    100,00"}}),
        LinhaColunas({{1, "000010"}, {8, "CLIENTE UM"}, {54, "000000"}, {61, "A1"}, {72, "01/02/2026"}, {83, "03/03/2026"},
                      {94, "05/03/2026"}, {105, "    600,00"}, {117, "10,00"}, {123, "     60,00"}}),
        LinhaColunas({{76, "Total Bruto........"}, {97, "    700,00"}}),
        LinhaColunas({{76, "Total Devolucao...."}, {97, "    100,00"}}),
        LinhaColunas({{76, "Total Bruto-Devol.."}, {97, "    600,00"}, {122, "     60,00"}}),
        LinhaColunas({{76, "I.R.P.F.1,50 %....."}, {122, "      0,90"}}),
        LinhaColunas({{76, "Total Das Comissoes."}, {122, "     59,10"}}),
        regra,
        // The next block starts on the line after the rule.
        QStringLiteral("VENDEDOR.: 2 BETO"),
        regra,
    });
    EXPECT_EQ(l[19].toStdString(), LinhaColunas({{1, "000020"}, {8, "CLIENTE DOIS"}, {54, "000000"}, {61, "C1"}, {72, "01/02/2026"},
                                                 {83, "03/03/2026"}, {94, "07/03/2026"}, {105, "  3.333,30"}, {117, "10,00"},
                                                 {123, "    333,33"}}).toStdString());
    // BETO withholds nothing: no income tax for him.
    EXPECT_EQ(l[23].toStdString(), LinhaColunas({{76, "Total Das Comissoes."}, {122, "    333,33"}}).toStdString());
    // The grand-total page, numbered 1 again.
    const int g = 66;
    EXPECT_TRUE(l[g + 2].endsWith(QStringLiteral("PAG..:0000000001")));
    confere(l, g + 7, {
        LinhaColunas({{1, "Total Geral............."}, {76, "Total Bruto........"}, {97, "  4.033,30"}}),
        LinhaColunas({{76, "Total Devolucao...."}, {97, "    100,00"}}),
        LinhaColunas({{76, "Total Bruto-Devol.."}, {97, "  3.933,30"}, {122, "    393,33"}}),
        LinhaColunas({{76, "I.R.P.F.1,50 %....."}, {122, "      0,90"}}),
        LinhaColunas({{76, "Total Das Comissoes."}, {122, "    392,43"}}),
        regra,
    });

    // Totals only: the same totals without the detail lines.
    p.detalhe = false;
    const QStringList r = roda(p);
    auto totais = [](const QStringList& x) {
        QStringList t;
        for (const QString& s : x)
            if (s.contains(QStringLiteral("Total")))
                t << s;
        return t;
    };
    // Every total line must match the detailed run exactly.
    EXPECT_EQ(totais(r), totais(l));
    EXPECT_FALSE(semVazias(r).join('\n').contains(QStringLiteral("CLIENTE UM")));
}

TEST_P(RelComissaoTeste, PorEmissaoComPedidoDaNotaExataEPaginaPorVendedor)
{
    titulo(10, "A1", 1, 1000, 10, 55);
    titulo(20, "B1", 2, 333.33, 0, 56);  // its invoice is missing: no order printed
    GravaLinha(*base, "Notas.DB", {{"Filial", 1}, {"Num_Nota", 55}, {"Tipo_Nota", 1}, {"Cod_Clifor", 10}, {"DT_ENTRADA", kEnt}});
    GravaLinha(*base, "Notai.DB", {{"Filial", 1}, {"Num_Nota", 55}, {"Tipo_Nota", 1}, {"Cod_Clifor", 10}, {"DT_ENTRADA", kEnt},
                                   {"Num_Item", 2}, {"Ord_Compra", "PED-2"}});
    GravaLinha(*base, "Notai.DB", {{"Filial", 1}, {"Num_Nota", 55}, {"Tipo_Nota", 1}, {"Cod_Clifor", 10}, {"DT_ENTRADA", kEnt},
                                   {"Num_Item", 1}, {"Ord_Compra", "PED-1"}});
    p.tipo = TipoComissao::Emissao;
    p.inicio = QDate(2026, 2, 1);
    p.fim = QDate(2026, 2, 28);
    p.detalhe = true;
    p.paginaPorVendedor = true;
    const QStringList l = roda(p);
    // Page per salesperson: ANA, BETO and the grand total, each on its own page.
    ASSERT_EQ(l.size(), 3 * 66);
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("COMISSOES POR VENDEDOR DE 01/02/2026 A 28/02/2026 POR EMISSAO")));
    const QString regra(132, QLatin1Char('-'));
    confere(l, 8, {
        QStringLiteral("Vendedor.: 1 ANA"),
        regra,
        QString(),
        LinhaColunas({{1, "000010"}, {8, "CLIENTE UM"}, {43, "PED-1"}, {54, "55"}, {61, "A1"}, {72, "01/02/2026"},
                      {83, "03/03/2026"}, {99, "    1.000,00"}, {116, "10,00"}, {122, "    100,00"}}),
        LinhaColunas({{76, "Total Bruto........"}, {99, "    1.000,00"}, {122, "    100,00"}}),
        LinhaColunas({{76, "I.R.P.F.1,50 %....."}, {122, "      1,50"}}),
        LinhaColunas({{76, "Total liquido......"}, {122, "     98,50"}}),
        regra,
    });
    // BETO on a page of his own; the salesperson's rate on a title without one.
    EXPECT_EQ(l[66 + 7].toStdString(), std::string("Vendedor.: 2 BETO"));
    // 3% of 333.33 is 9.9999, printed as 10,00.
    EXPECT_EQ(l[66 + 10].toStdString(), LinhaColunas({{1, "000020"}, {8, "CLIENTE DOIS"}, {54, "56"}, {61, "B1"}, {72, "01/02/2026"},
                                                      {83, "03/03/2026"}, {99, "      333,33"}, {116, " 3,00"}, {122, "     10,00"}}).toStdString());
    // Total commission is 98.50 + 10.00 = 108.50, after ANA's tax.
    confere(l, 2 * 66 + 9, {QString(33, QLatin1Char(' ')) + QStringLiteral("TOTAL GERAL:    1.333,33   TOTAL COMISSAO :       108,50")});
}

TEST_P(RelComissaoTeste, TelaMostraPagina1EmCadaCabecalho)
{
    // Sixty titles due 03/03/2026, which fill two pages when listed by due date in March.
    for (int i = 0; i < 60; ++i)
        titulo(10, QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(), 1, 10, 10);
    p.tipo = TipoComissao::Vencimento;
    p.inicio = QDate(2026, 3, 1);
    p.fim = QDate(2026, 3, 31);
    p.detalhe = true;
    inst.dialogos.responde(true);
    RelComissao r(*base, ComissaoPrimeiroVendedor(), p);
    ASSERT_EQ(r.executaTela(), RelatorioTexto::Resultado::Impresso);
    const QStringList& l = r.linhasTela();
    // Two pages of titles and the grand total's.
    ASSERT_EQ(l.size(), 3 * 66);
    // On screen, every page header shows page 1, including the grand-total page.
    for (int pagina = 0; pagina < 3; ++pagina)
        EXPECT_TRUE(l[pagina * 66 + 2].trimmed().endsWith(QStringLiteral("PAG..:0000000001"))) << pagina;
}

TEST_P(RelComissaoTeste, SegundoVendedorEmOrdemDeChave)
{
    // Both titles name salesperson 2 as the second salesperson; the report is built from the
    // second salesperson's definition.
    titulo(20, "B1", 1, 100, 0, 0, 2);
    titulo(10, "Z1", 1, 100, 0, 0, 2);
    GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", "A1"}, {"DATA_ENT", kEnt},
                                      {"DATA_EMI", kEnt}, {"DATA_VEN", kEnt}, {"VALOR", 200.0}, {"TDoc_Cod", 1},
                                      {"Cod_Vend2", 2}, {"COMISS2", 5.0}, {"PEDIDO", "P9"}});
    p.tipo = TipoComissao::Emissao;
    p.ordem = OrdemVendedores::Nenhuma;
    p.inicio = QDate(2026, 2, 1);
    p.fim = QDate(2026, 2, 28);
    p.detalhe = true;
    const QStringList l = roda(p, ComissaoSegundoVendedor());
    ASSERT_GE(l.size(), 66);
    // This heading joins the period and the salesperson's number with no space between them.
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("COMISSOES DE:01/02/2026 A 28/02/2026 POR EMISSAOVENDEDOR 2")));
    EXPECT_EQ(l[7].toStdString(), std::string("Vendedor.: 2 BETO"));
    // No blank line after the heading's rule; titles by customer code, then number.
    EXPECT_TRUE(l[9].startsWith(QStringLiteral("000010")));
    // A1, written last but sorted first for customer 10, shows its PEDIDO, P9, in the order
    // column.
    EXPECT_EQ(l[9].mid(42, 2).toStdString(), std::string("P9"));
    EXPECT_EQ(l[9].mid(60, 2).toStdString(), std::string("A1"));
    EXPECT_EQ(l[10].mid(60, 2).toStdString(), std::string("Z1"));
    EXPECT_TRUE(l[11].startsWith(QStringLiteral("000020")));
}

TEST_P(RelComissaoTeste, Edicao75VendaPorRegiao)
{
    // Edition 75 relabels salespeople as regions and drops commission, tax and rate columns.
    inst.sessao.EdicaoFilial = 75;
    titulo(10, "A1", 1, 1000, 10);
    baixa(10, "A1", 1, 600, 1, QDate(2026, 3, 5));
    p.detalhe = true;
    const QString regra(132, QLatin1Char('-'));
    // Settlement kinds: the base only, and no grand-total page.
    const QStringList b = roda(p);
    // The payment run fits on one page; there is no grand-total page.
    ASSERT_EQ(b.size(), 66);
    EXPECT_TRUE(b[2].startsWith(QStringLiteral("VENDA POR REGIAO DE 01/03/2026 A 31/03/2026 POR PAGAMENTO")));
    EXPECT_TRUE(b[4].endsWith(QStringLiteral("VALOR")));
    confere(b, 7, {
        QStringLiteral("REGIAO: ANA"),
        regra,
        LinhaColunas({{1, "000010"}, {8, "CLIENTE UM"}, {54, "000000"}, {61, "A1"}, {72, "01/02/2026"}, {83, "03/03/2026"},
                      {94, "05/03/2026"}, {105, "    600,00"}}),
        LinhaColunas({{76, "Total ............."}, {97, "    600,00"}}),
        regra,
    });
    // Title kinds: the gross total alone, and a grand total without commission.
    p.tipo = TipoComissao::Emissao;
    p.inicio = QDate(2026, 2, 1);
    p.fim = QDate(2026, 2, 28);
    const QStringList e = roda(p);
    // The emission run adds a grand-total page, which shows only the total value.
    ASSERT_EQ(e.size(), 2 * 66);
    confere(e, 8, {
        QStringLiteral("Regiao: 1 ANA"),
        regra,
        QString(),
        LinhaColunas({{1, "000010"}, {8, "CLIENTE UM"}, {54, "0"}, {61, "A1"}, {72, "01/02/2026"}, {83, "03/03/2026"},
                      {99, "    1.000,00"}}),
        LinhaColunas({{76, "Total.............."}, {99, "    1.000,00"}}),
        regra,
    });
    confere(e, 66 + 9, {QString(33, QLatin1Char(' ')) + QStringLiteral("TOTAL GERAL:    1.000,00")});
}

// Runs the report tests on both backends; the calculation tests above use plain TEST and run once.
INSTANTIATE_TEST_SUITE_P(Bases, RelComissaoTeste, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
