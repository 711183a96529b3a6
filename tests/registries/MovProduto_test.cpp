// The product movement query: its filters as a table of cases over a small set of invoices,
// bound values (a quote in "Marca"), the refused code lists, and totals summed as money.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "EnderecosAbertos.h"
#include "core/Instalacao.h"
#include "core/Consulta.h"
#include "registries/MovProduto.h"
#include "registries/ui/TfoConsultaMovProduto.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Tests ConsultaMovProduto, which lists invoice items and totals them under a filter, on both
// databases. SetUp writes two customers, two history descriptions and two products: 100 with a
// quote in its brand and levels 01/002, and 200 ACME at 02/002. Invoice 1 (ANA, 2024-03-10,
// history 51) holds products 100 and 200; invoice 2 (BETO, 2024-03-20, history 61) holds product
// 100 and an item for an unregistered product. Each test starts from filtro(), changes some
// fields, and checks row counts, total texts or the refusal message. The last two tests check the
// query window: its sorting, the filters kept between windows, and its help address.
class MovProdutoTeste : public EmpresaTeste {
protected:
    void SetUp() override
    {
        // The base fixture runs first so base points at the company database before rows are
        // written.
        EmpresaTeste::SetUp();
        GravaLinha(*base, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 5}, {"NOME", "ANA"}});
        GravaLinha(*base, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 6}, {"NOME", "BETO"}});
        GravaLinha(*base, QStringLiteral("HISTEST.DB"), {{"Est_Hist", 51}, {"DESCR_HIST", "VENDA"}});
        GravaLinha(*base, QStringLiteral("HISTEST.DB"), {{"Est_Hist", 61}, {"DESCR_HIST", "DEVOLUCAO"}});
        GravaLinha(*base, QStringLiteral("ESTPROMA.DB"),
                   {{"Filial", 1}, {"Cod_Reduz", 100}, {"Marca", "O'NEIL"}, {"Referencia", "R1"}, {"Nivel1", "01"},
                    {"Nivel2", "002"}});
        GravaLinha(*base, QStringLiteral("ESTPROMA.DB"),
                   {{"Filial", 1}, {"Cod_Reduz", 200}, {"Marca", "ACME"}, {"Referencia", "R2"}, {"Nivel1", "02"},
                    {"Nivel2", "002"}});
        // Invoice 1 (ANA, 10/03, history 51): products 100 (1,5) and 200 (2,25); invoice 2 (BETO, 20/03, 61): 100 (4).
        nota(1, 5, QDate(2024, 3, 10), 51);
        item(1, 5, QDate(2024, 3, 10), 1, 100, 1.5, 10.10);
        item(1, 5, QDate(2024, 3, 10), 2, 200, 2.25, 0.20);
        nota(2, 6, QDate(2024, 3, 20), 61);
        item(2, 6, QDate(2024, 3, 20), 1, 100, 4, 5.0);
        // An item without a product is not listed.
        item(2, 6, QDate(2024, 3, 20), 2, 999, 7, 1.0);
    }
    // The issue date equals the entry date, and every invoice has type 1.
    void nota(int num, int cli, const QDate& d, int hist)
    {
        GravaLinha(*base, QStringLiteral("Notas.DB"),
                   {{"Filial", 1}, {"Num_Nota", num}, {"Tipo_Nota", 1}, {"Cod_Clifor", cli}, {"DT_ENTRADA", d},
                    {"EST_HIST", hist}, {"DT_EMISSAO", d}});
    }
    void item(int num, int cli, const QDate& d, int n, int prod, double qtd, double bt)
    {
        // Items repeat their invoice's branch, number, type, customer and entry date. BT_ICMS
        // carries the value summed into the total; BI_ICMS and BO_ICMS are zero.
        GravaLinha(*base, QStringLiteral("Notai.DB"),
                   {{"Filial", 1}, {"Num_Nota", num}, {"Tipo_Nota", 1}, {"Cod_Clifor", cli}, {"DT_ENTRADA", d},
                    {"Num_Item", n}, {"Cod_Reduz", prod}, {"QUANTIDADE", qtd}, {"BT_ICMS", bt}, {"BI_ICMS", 0.0},
                    {"BO_ICMS", 0.0}});
    }
    // Only branch 1 and the default levels are set; every other filter stays empty.
    FiltroMovProduto filtro()
    {
        FiltroMovProduto f;
        f.filial = 1;
        f.niveis = NiveisPadraoMovProduto();
        return f;
    }
};

TEST_P(MovProdutoTeste, FiltrosComoTabela)
{
    struct Caso {
        const char* nome;
        std::function<void(FiltroMovProduto&)> ajusta;
        int linhas;
    };
    // Counts are taken from the three listable items, since item 999 is never listed. A single
    // date adds no condition; 15–31 March leaves only invoice 2's item. Histories "51, 52" keep
    // invoice 1's two items, and customer 6 with products 100,200 keeps one. The quoted brand is
    // matched as a value and finds product 100's two items, while the quoted OR text matches no
    // brand at all. An order text carrying a statement still returns all three rows.
    const Caso casos[] = {
        {"sem filtro", [](FiltroMovProduto&) {}, 3},
        {"uma data só: nenhuma condição", [](FiltroMovProduto& f) { f.inicio = QDate(2024, 3, 15); }, 3},
        {"duas datas", [](FiltroMovProduto& f) { f.inicio = QDate(2024, 3, 15); f.fim = QDate(2024, 3, 31); }, 1},
        {"historicos", [](FiltroMovProduto& f) { f.historicos = QStringLiteral("51, 52"); }, 2},
        {"produto", [](FiltroMovProduto& f) { f.produtos = QStringLiteral("100"); }, 2},
        {"cliente e produto", [](FiltroMovProduto& f) { f.clientes = QStringLiteral("6"); f.produtos = QStringLiteral("100,200"); }, 1},
        {"marca com aspas", [](FiltroMovProduto& f) { f.marca = QStringLiteral("O'NEIL"); }, 2},
        {"marca que injeta", [](FiltroMovProduto& f) { f.marca = QStringLiteral("x' OR '1'='1"); }, 0},
        {"referencia", [](FiltroMovProduto& f) { f.referencia = QStringLiteral("R2"); }, 1},
        {"niveis padrao", [](FiltroMovProduto& f) { f.niveis = NiveisPadraoMovProduto(); }, 3},
        {"nivel 1 = 01 so", [](FiltroMovProduto& f) { f.niveis[0] = QStringLiteral("01"); }, 2},
        {"nivel 2 = 002 so", [](FiltroMovProduto& f) { f.niveis[1] = QStringLiteral("002"); }, 3},
        {"ordem de fora", [](FiltroMovProduto& f) { f.ordem = QStringLiteral("1; DROP TABLE NOTAI"); }, 3},
    };
    for (const Caso& c : casos) {
        // Each case starts from a fresh filter, so no change leaks into the next case.
        FiltroMovProduto f = filtro();
        c.ajusta(f);
        QString erro;
        const auto r = ConsultaMovProduto(*base, f, &erro);
        // A refused query stops the test and prints the case name with the error text.
        ASSERT_TRUE(r.has_value()) << c.nome << ": " << erro.toStdString();
        EXPECT_EQ(r->linhas.size(), c.linhas) << c.nome;
    }
}

TEST_P(MovProdutoTeste, TotaisEmDinheiroEOrdemPelaQuantidade)
{
    FiltroMovProduto f = filtro();
    f.clientes = QStringLiteral("5");
    f.ordem = QStringLiteral("QUANTIDADE");
    // Customer 5 has quantities 1.5 and 2.25. Ordering by QUANTIDADE puts product 100's 1.5 first.
    const auto r = ConsultaMovProduto(*base, f);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(TextoQuantidadeMovProduto(r->quantidade), QStringLiteral("Quantidade : 3,75"));
    // The total is the sum of BT_ICMS: 10.10 + 0.20 = 10.30. The quantity above is 1.5 + 2.25 =
    // 3.75.
    EXPECT_EQ(TextoValorMovProduto(r->valor), QStringLiteral("Valor : R$ 10,30"));
    ASSERT_EQ(r->linhas.size(), 2);
    EXPECT_EQ(r->linhas.at(0).value("Cod_Reduz").toInt(), 100);
    EXPECT_EQ(r->linhas.at(0).value("DESCR_HIST").toString(), QStringLiteral("VENDA"));
    // A brand matching nothing still yields a result whose total prints as R$ 0,00.
    const auto vazio = ConsultaMovProduto(*base, [&] { auto g = filtro(); g.marca = QStringLiteral("NADA"); return g; }());
    ASSERT_TRUE(vazio.has_value());
    EXPECT_EQ(TextoValorMovProduto(vazio->valor), QStringLiteral("Valor : R$ 0,00"));
}

TEST_P(MovProdutoTeste, ListasRecusadasELongas)
{
    // A letter, a semicolon, a space, a parenthesis with a comment mark, and a 20-digit number are
    // each refused. The message quotes the raw text.
    for (const char* ruim : {"1,a", "1;2", "1 2", "1)--", "99999999999999999999"}) {
        FiltroMovProduto f = filtro();
        f.produtos = QString::fromLatin1(ruim);
        QString erro;
        EXPECT_FALSE(ConsultaMovProduto(*base, f, &erro).has_value()) << ruim;
        EXPECT_EQ(erro, QStringLiteral("Lista de códigos inválida em Produto: ") + QString::fromLatin1(ruim));
    }
    // Picks allow 999999 codes: a long list is no problem.
    QStringList muitos;
    // The 5001 codes are 1000–5999 plus 200. Only product 200 exists among them, so one row comes
    // back.
    for (int i = 1000; i < 6000; ++i)
        muitos << QString::number(i);
    muitos << QStringLiteral("200");
    FiltroMovProduto f = filtro();
    f.produtos = muitos.join(QLatin1Char(','));
    const auto r = ConsultaMovProduto(*base, f);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->linhas.size(), 1);
    // A second query of the session starts from a clean list.
    f.produtos = QStringLiteral("100");
    // After the long list, "100" alone finds both of product 100's items, so nothing from the
    // previous list remains.
    EXPECT_EQ(ConsultaMovProduto(*base, f)->linhas.size(), 2);
}

TEST_P(MovProdutoTeste, JanelaConsultaOrdenaEGuardaFiltros)
{
    GaranteAplicacao();
    QPointer<TfoConsultaMovProduto> w = new TfoConsultaMovProduto;
    w->show();
    w->caixa(QStringLiteral("Cliente"))->setText(QStringLiteral("5"));
    w->caixa(QStringLiteral("Marca"))->setText(QStringLiteral("ACME"));
    // Listar stays disabled until a query has run.
    EXPECT_FALSE(w->botao(QStringLiteral("Listar"))->isEnabled());
    // Customer 5 with brand ACME leaves only product 200's item, quantity 2.25.
    w->botao(QStringLiteral("Consultar"))->click();
    EXPECT_EQ(w->Grade->model()->rowCount(), 1);
    EXPECT_EQ(w->LbQuantidade->text(), QStringLiteral("Quantidade : 2,25"));
    EXPECT_TRUE(w->botao(QStringLiteral("Listar"))->isEnabled());
    w->caixa(QStringLiteral("Marca"))->clear();
    // The column index is the field's position in CamposMovProduto.
    const int qtd = CamposMovProduto().indexOf(QStringLiteral("QUANTIDADE"));
    for (int vez = 0; vez < 2; ++vez) {
        // ordenaPor runs the query again with the current boxes, so clearing Marca brings back
        // product 100's 1,50 row. Sorting twice by the same column keeps ascending order.
        w->ordenaPor(qtd);
        EXPECT_EQ(w->ordem(), QStringLiteral("QUANTIDADE"));
        EXPECT_EQ(w->Grade->model()->index(0, qtd).data().toString(), QStringLiteral("1,50")) << "ascending both times";
    }
    // The invalid list is reported through the error dialog recorded by the installation.
    w->caixa(QStringLiteral("Produto"))->setText(QStringLiteral("1,x"));
    w->botao(QStringLiteral("Consultar"))->click();
    EXPECT_EQ(inst.dialogos.textos("erro").constLast(), QStringLiteral("Lista de códigos inválida em Produto: 1,x"));
    w->caixa(QStringLiteral("Marca"))->setText(QStringLiteral("O'NEIL"));
    GuardaCaptura(w, QStringLiteral("TfoConsultaMovProduto"));
    w->close();
    QApplication::processEvents();
    auto* outra = new TfoConsultaMovProduto;
    // A new window reads Marca back from the window's file, but not Cliente.
    EXPECT_EQ(outra->caixa(QStringLiteral("Marca"))->text(), QStringLiteral("O'NEIL")) << "filters kept in the window's file";
    EXPECT_TRUE(outra->caixa(QStringLiteral("Cliente"))->text().isEmpty());
    outra->close();
    QApplication::processEvents();
}

TEST_P(MovProdutoTeste, AjudaAbreAPaginaDoFaturamento)
{
    GaranteAplicacao();
    {
        // The block ends before the window is built, so the QSettings object writes the help
        // address to the configuration file first.
        QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Ajuda/Endereco"), QStringLiteral("https://ajuda.exemplo"));
    }
    EnderecosAbertos abertos;
    QPointer<TfoConsultaMovProduto> w = new TfoConsultaMovProduto;
    // The help page is the configured address plus
    // "/Help/Faturamento/Hlp_foConsultaMovProduto.html"; EnderecosAbertos collects every address
    // the window asks to open.
    w->botao(QStringLiteral("Ajuda?"))->click();
    EXPECT_EQ(abertos.enderecos,
              QList<QUrl>{QUrl(QStringLiteral("https://ajuda.exemplo/Help/Faturamento/Hlp_foConsultaMovProduto.html"))});
    w->close();
    QApplication::processEvents();
}

}  // namespace

// Every MovProdutoTeste test runs once for SQLite and once for PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Bases, MovProdutoTeste, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
