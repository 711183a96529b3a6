// The period-closing report's access rules and its movement of the period, on both backends.

#include "../reports/ListagemTeste.h"
#include "core/Etapas.h"
#include "AplicacaoTeste.h"
#include "cash/CaixaLoja.h"
#include "cash/FechaPeriodo.h"
#include "cash/FechaPeriodoLojas.h"
#include "cash/FechaPeriodoQuesna.h"
#include "cash/RelFechaPeriodo.h"
#include "core/Acesso.h"
#include "core/ArquivoEntrega.h"
#include "core/DadosSessao.h"
#include "core/RelatorioBandas.h"
#include "core/UniaoLojas.h"

#include <QDir>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Tests the period-closing report across its layers: the access checks for each edition, the
// movement list built from sale titles, settlements and invoices, the printed strip with its
// totals and cash-closing block, the store-chain movement of editions 167 and 51, the delivery
// file, and the report form. The fixture `FechaPeriodo` seeds one customer and one salesperson.
// Its helpers write rows (`titulo`, `baixa`, `nota`, `item`), create the chain's store databases
// (`criaLojas`), and run the code under test (`movimento`, `fita`, `fitaQuesna`). Results are
// flattened into strings and compared with expected lines. Every fixture test runs once per
// backend, and `ValoresRelFechaPeriodo` is cleared around each test so that a closing from one run
// cannot leak into the next.
const QDate Dia(2026, 3, 10);
// Lets expectations be written as plain numbers, e.g. R(500) for the amount the closing dialog
// must see as entries.
Dinheiro R(double v) { return Dinheiro::deDouble(v); }

// Each case names the edition, the user level, the period and the text/payments flags, and lists
// the permission codes the check must ask for, in that order. The callback grants every code, so
// the assertion is about which codes are asked, not about the outcome.
TEST(AcessoFechaPeriodo, CodigosPorEdicaoNaOrdem)
{
    struct Caso {
        const char* nome;
        int edicao;
        QString nivel;
        QDate inicio, fim;
        bool texto, pagamentos;
        QList<int> pedidos;
    };
    // A fixed "today" keeps the month and year comparisons off the clock: with 2026-03-20, a start
    // of 2026-02-01 is the previous month and 2025-03-01 is the same month of the year before.
    const QDate hoje(2026, 3, 20);
    // For example, edition 167 with USU and a start in the previous month asks 145 and then 114,
    // while SUP with the same period asks nothing. Edition 10 asks 115 only when both text and
    // payments are set, 114 for text alone, and nothing for the form.
    const QList<Caso> casos{
        {"167, mes anterior, USU", 167, "USU", QDate(2026, 2, 1), hoje, true, false, {145, 114}},
        {"167, mesmo mes de outro ano", 167, "USU", QDate(2025, 3, 1), hoje, true, false, {114}},
        {"167, mes anterior, SUP", 167, "SUP", QDate(2026, 2, 1), hoje, false, false, {}},
        {"112, um dia", 112, "USU", hoje, hoje, true, false, {114}},
        {"177, dois dias", 177, "USU", hoje.addDays(-1), hoje, true, true, {145}},
        {"201, um dia mesmo sem texto", 201, "USU", hoje, hoje, false, false, {114}},
        {"10, texto e pagamentos", 10, "ADM", hoje, hoje, true, true, {115}},
        {"10, texto", 10, "ADM", hoje, hoje, true, false, {114}},
        {"10, formulario", 10, "ADM", hoje, hoje, false, true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ParametrosFechaPeriodo p;
        p.inicio = c.inicio;
        p.fim = c.fim;
        p.impressaoTexto = c.texto;
        p.somentePagamentos = c.pagamentos;
        QList<int> pedidos;
        // The check must return true in every case, because every request is granted.
        EXPECT_TRUE(AcessoFechaPeriodo(p, c.edicao, c.nivel, hoje, [&](int codigo) {
            pedidos << codigo;
            return true;
        }));
        EXPECT_EQ(pedidos, c.pedidos);
    }
    // A denied first code asks no more.
    ParametrosFechaPeriodo p;
    p.inicio = QDate(2026, 2, 1);
    p.fim = hoje;
    QList<int> pedidos;
    // This is the first case's period, whose full sequence is {145, 114}, so the recorded list
    // proves the check stopped right after the refusal.
    EXPECT_FALSE(AcessoFechaPeriodo(p, 167, QStringLiteral("USU"), hoje, [&](int codigo) {
        pedidos << codigo;
        return false;
    }));
    EXPECT_EQ(pedidos, QList<int>{145});
}

// Parameterised fixture over the backend type. It keeps the report parameters `p` and the store
// handles `lojas` shared by the helpers below.
class FechaPeriodo : public ListagemTeste {
protected:
    // Branch 1, company DEMO and store 3 are what the strip prints as "LOJA - DEMO" and "LOJA:
    // 03". Customer 10 (ANA) and salesperson 3 (CARLOS) are the codes that every row written by
    // the helpers points to.
    void SetUp() override
    {
        ListagemTeste::SetUp();
        inst.sessao.CodigoFilial = 1;
        inst.sessao.NomeEmpresa = QStringLiteral("DEMO");
        inst.sessao.LojaEmpresa = 3;
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "ANA"}});
        GravaLinha(*base, "VENDEDOR.DB", {{"Filial", 1}, {"Cod_Vende", 3}, {"NOME_VENDE", "CARLOS"}});
        p.inicio = p.fim = Dia;
        ValoresRelFechaPeriodo = {};
    }
    void TearDown() override
    {
        // Cleared again so the next test's SetUp does not depend on this one's closing values.
        ValoresRelFechaPeriodo = {};
        ListagemTeste::TearDown();
    }
    // Writes a sale title for customer 10, due 30 days after entry. A null `tipoVcto` leaves
    // TIPO_VCTO unset rather than writing an empty value.
    void titulo(const char* dup, const char* tipoVcto, QDate ent = Dia, double valor = 100, int vend = 3)
    {
        QVariantMap m{{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", dup}, {"DATA_ENT", ent},
                      {"DATA_VEN", ent.addDays(30)}, {"VALOR", valor}, {"Cod_Vend1", vend}, {"TipoMovimento", "S"}};
        if (tipoVcto)
            m.insert(QStringLiteral("TIPO_VCTO"), tipoVcto);
        GravaLinha(*base, "Duplicat.DB", m);
    }
    // Writes a settlement paid on `Dia`. `onde` picks another store's database (default: the main
    // one), `caixa` is the cash desk code and `forma` the payment method code.
    void baixa(const char* dup, QDate ent, int seq, double valor, const char* tipo = nullptr, int histo = 1,
               BaseDados* onde = nullptr, int caixa = 3, int forma = 4)
    {
        QVariantMap m{{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", dup}, {"DATA_ENT", ent},
                      {"Num_Seq", seq}, {"VALOR", valor}, {"DATA_PAG", Dia}, {"Cod_Caixa", caixa}, {"DadirPagto", forma},
                      {"Cod_Histo", histo}};
        if (tipo)
            m.insert(QStringLiteral("TipoBaixa"), tipo);
        GravaLinha(onde ? *onde : *base, "BAIXADPL.DB", m);
    }
    // The seven stores of the edition's chain (`sem`: one left without a database).
    void criaLojas(int edicao, int sem = 0)
    {
        for (int n = 1; n <= 7; ++n) {
            if (n == sem)
                continue;
            const QString pasta = PastaLojaRede(inst.sessao, edicao, n);
            inst.criaBase(pasta.mid(3));
            lojas[n] = BaseDados::daPasta(pasta);
            ASSERT_NE(lojas[n], nullptr) << n;
        }
    }
    // Writes an item of product 50 on `Dia`. In these tests COD_VENDA "V" counts as sold and "D"
    // as returned, priced at `preco` times `qtd`.
    void item(int numero, int tipoNota, const char* venda, double preco, double qtd, int seq = 1)
    {
        GravaLinha(*base, "Notai.DB", {{"Filial", 1}, {"Num_Nota", numero}, {"Tipo_Nota", tipoNota}, {"Cod_Clifor", 10},
                                       {"DT_ENTRADA", Dia}, {"Num_Item", seq}, {"Cod_Reduz", 50}, {"QUANTIDADE", qtd},
                                       {"PRECO_UNIT", preco}, {"COD_VENDA", venda}});
    }
    // Indexed by store number 1 to 7; the pointers belong to `BaseDados::daPasta`, and this
    // fixture only reads through them.
    BaseDados* lojas[8] = {};
    // Writes an invoice header. `hist` decides its line in the movement: 55 gives VX in the
    // laundry column, 54 gives VZ in the conditional column, and 10 gives no line.
    void nota(int numero, int hist, double valor, int natureza = 5102, int tipoNota = 1, int forma = 0)
    {
        GravaLinha(*base, "Notas.DB", {{"Filial", 1}, {"Num_Nota", numero}, {"Tipo_Nota", tipoNota}, {"Cod_Clifor", 10},
                                       {"DT_ENTRADA", Dia}, {"Cod_Vend1", 3}, {"VLR_NOTA", valor}, {"EST_HIST", hist},
                                       {"Nat_Oper", natureza}, {"DadirPagto", forma}});
    }
    // Runs the movement for branch 1 and system "0", failing with the returned error text. Each
    // entry becomes "code document value sales/payments/conditional/laundry seller method
    // semLimite", so whole lists can be compared as strings.
    QStringList movimento(int edicao = 0)
    {
        QList<MovimentoCaixa> l;
        QString erro;
        EXPECT_TRUE(MovimentoFechaPeriodo(*base, p, 1, QStringLiteral("0"), edicao, &l, &erro)) << erro.toStdString();
        QStringList r;
        for (const MovimentoCaixa& m : l)
            r << QStringLiteral("%1 %2 %3 %4/%5/%6/%7 %8 %9 %10")
                     .arg(m.movimento, m.documento.trimmed(), m.valor.formata(), m.valorVda.formata(), m.valorPgt.formata(),
                          m.valorCond.formata(), m.valorLav.formata(), m.nomeVend)
                     .arg(m.formaPagto)
                     .arg(m.semLimite.trimmed());
        return r;
    }
    // The strip of a run with every code granted.
    QStringList fita(int edicao = 10, bool fechaCaixa = false, std::function<void(const QDate&)> fechamento = {})
    {
        inst.sessao.EdicaoFilial = edicao;
        FitaFechaPeriodo f;
        f.parametros = p;
        f.textoInicio = p.inicio.toString(QStringLiteral("dd/MM/yyyy"));
        f.textoFim = p.fim.toString(QStringLiteral("dd/MM/yyyy"));
        f.edicao = edicao;
        f.fechaCaixa = fechaCaixa;
        f.abreFechamento = std::move(fechamento);
        QFile::remove(porta);
        EXPECT_TRUE(ImprimeTextoFechaPeriodo(*base, f, [](int) { return true; }));
        return paginas();
    }
    // The edition-51 strip with every code granted; `avisos` gets the sales left out.
    QStringList fitaQuesna(bool fechaCaixa = false, std::function<void(const QDate&)> fechamento = {},
                           QStringList* avisos = nullptr, bool* ok = nullptr)
    {
        inst.sessao.EdicaoFilial = 51;
        FitaFechaPeriodo f;
        f.parametros = p;
        f.textoInicio = p.inicio.toString(QStringLiteral("dd/MM/yyyy"));
        f.textoFim = p.fim.toString(QStringLiteral("dd/MM/yyyy"));
        f.edicao = 51;
        f.fechaCaixa = fechaCaixa;
        f.abreFechamento = std::move(fechamento);
        QFile::remove(porta);
        inst.sessao.PortaImpressao = porta;
        QStringList a;
        const bool r = ImprimeTextoFechaPeriodoQuesna(*base, f, [](int) { return true; }, &a);
        if (ok)
            *ok = r;
        else
            EXPECT_TRUE(r);
        if (avisos)
            *avisos = a;
        return r ? LinhasImpressas(inst.sessao.PortaImpressao) : QStringList();
    }
    // A label followed by the value right-justified in 12 columns, the shape of every total line
    // on the 40-column strip.
    static QString total(const char* rotulo, const char* valor)
    {
        return QString::fromLatin1(rotulo) + QString::fromLatin1(valor).rightJustified(12);
    }
    // Document at column 1, movement code at 12, customer name at 15, padded to 30, then the value
    // right-justified in 10: a full 40-column detail line.
    static QString detalhe(const char* doc, const char* cod, const char* nome, const char* valor)
    {
        return LinhaColunas({{1, doc}, {12, cod}, {15, nome}}).leftJustified(30) + QString::fromLatin1(valor).rightJustified(10);
    }
    static QString tracos() { return QString(40, QLatin1Char('-')); }
    // Shared by every helper; SetUp sets both dates to `Dia`, and tests change fields before
    // calling a helper.
    ParametrosFechaPeriodo p;
};

TEST_P(FechaPeriodo, MovimentoComCadaPagamentoEDescontoSoNaEntrada)
{
    // A1 with type "A" shows as VA. P1 with no type and P2 with "M" both show as VP. V1 and D1,
    // entered five days earlier, give no sale line.
    titulo("A1", "A");
    titulo("P1", nullptr);
    titulo("P2", "M");
    titulo("V1", "A", Dia.addDays(-5));
    titulo("D1", "A", Dia.addDays(-5));
    // Only titles entered on `Dia` give XA settlements. V1's settlement, entered five days
    // earlier, comes out as XP.
    baixa("A1", Dia, 1, 40);
    baixa("A1", Dia, 2, 40);  // equal to the first: still a payment of its own
    baixa("V1", Dia.addDays(-5), 1, 25);
    baixa("D1", Dia.addDays(-5), 1, 5, "D");  // discount on another day: no instalment payment
    baixa("P1", Dia, 1, 7, "D");              // discount on the entry day: a payment
    // Notes 900 and 901 give VX and VZ lines. Note 902 has history 10 and no line.
    nota(900, 55, 30);
    nota(901, 54, 60);
    nota(902, 10, 99);
    // Sale lines carry method 1 and "S" in the last field. Settlement lines carry method 4, the
    // `baixa` default, and an empty last field. D1's discount is missing while P1's appears as XA
    // 7,00.
    EXPECT_EQ(movimento(), (QStringList{
                               "VA A1 100,00 100,00/0,00/0,00/0,00 CARLOS 1 S",
                               "VP P1 100,00 100,00/0,00/0,00/0,00 CARLOS 1 S",
                               "VP P2 100,00 100,00/0,00/0,00/0,00 CARLOS 1 S",
                               "VX 900 30,00 0,00/0,00/0,00/30,00 CARLOS 1 ",
                               "VZ 901 60,00 0,00/0,00/60,00/0,00 CARLOS 1 ",
                               "XA A1 40,00 0,00/40,00/0,00/0,00 CARLOS 4 ",
                               "XA A1 40,00 0,00/40,00/0,00/0,00 CARLOS 4 ",
                               "XA P1 7,00 0,00/7,00/0,00/0,00 CARLOS 4 ",
                               "XP V1 25,00 0,00/25,00/0,00/0,00 CARLOS 4 ",
                           }));
}

TEST_P(FechaPeriodo, SomentePagamentosSemTituloFicaDeForaEHistoricoDaComissao)
{
    // History 1 counts for commission and history 2 does not. Only the commission edition reads
    // this flag.
    GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 1}, {"DESC_HISTO", "PAGTO"}, {"BASECOMIS", "S"}});
    GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 2}, {"DESC_HISTO", "ESTORNO"}, {"BASECOMIS", "N"}});
    titulo("A1", "A");
    baixa("A1", Dia, 1, 40);
    baixa("A1", Dia, 2, 3, nullptr, 2);
    baixa("SUMIU", Dia, 1, 9);  // its title was deleted
    // With payments only, the orphan settlement SUMIU is left out, leaving the two A1 settlements
    // of 40 and 3.
    p.somentePagamentos = true;
    EXPECT_EQ(movimento(), (QStringList{"XA A1 40,00 0,00/40,00/0,00/0,00 CARLOS 4 ", "XA A1 3,00 0,00/3,00/0,00/0,00 CARLOS 4 "}));
    // The commission edition also drops the 3,00 settlement filed under history 2.
    EXPECT_EQ(movimento(EdicaoHistoricoComissao), (QStringList{"XA A1 40,00 0,00/40,00/0,00/0,00 CARLOS 4 "}));
    p.somentePagamentos = false;
    EXPECT_EQ(movimento().size(), 4);  // the sale and the three settlements, the orphan included
}

TEST_P(FechaPeriodo, PecasPorNaturezaDaNota)
{
    GravaLinha(*base, "Estniv2.DB", {{"Filial", 1}, {"Nivel2", 7}, {"DESCRIC2", "CAMISAS"}});
    GravaLinha(*base, "Estproma.DB", {{"Filial", 1}, {"Cod_Reduz", 50}, {"Nivel2", "7"}});
    // The three natures carry quantities 1.5, 3.0 and 4.5 of product 50, which belongs to group 7,
    // CAMISAS. Only the first two come back, as types "1" and "2"; nature 5405 yields no piece.
    const QList<QPair<int, int>> notas{{1, 612}, {2, 6949}, {3, 5405}};
    for (const auto& [n, natureza] : notas) {
        nota(n, 10, 1, natureza);
        GravaLinha(*base, "Notai.DB", {{"Filial", 1}, {"Num_Nota", n}, {"Tipo_Nota", 1}, {"Cod_Clifor", 10},
                                       {"DT_ENTRADA", Dia}, {"Num_Item", 1}, {"Cod_Reduz", 50}, {"QUANTIDADE", n * 1.5}});
    }
    QList<PecaCaixa> pecas;
    ASSERT_TRUE(PecasFechaPeriodo(*base, p, 1, &pecas));
    ASSERT_EQ(pecas.size(), 2);
    EXPECT_EQ(pecas[0].tipo, QStringLiteral("1"));
    EXPECT_EQ(pecas[0].quantidade, 1.5);
    EXPECT_EQ(pecas[0].descric2, QStringLiteral("CAMISAS"));
    EXPECT_EQ(pecas[1].tipo, QStringLiteral("2"));
    EXPECT_EQ(pecas[1].quantidade, 3.0);
    // The invoices' salesperson is 3, above a final salesperson of 2, so every piece is filtered
    // out.
    p.vendedorFinal = 2;
    ASSERT_TRUE(PecasFechaPeriodo(*base, p, 1, &pecas));
    EXPECT_TRUE(pecas.isEmpty());
}

TEST_P(FechaPeriodo, FitaDeUmVendedorEdicaoDez)
{
    titulo("A1", "A");
    baixa("A1", Dia, 1, 100);
    // Edition 10: heading, dashes, one block per salesperson with VA and PA detail lines and the
    // block totals, then dashes and the grand totals.
    const QStringList l = fita();
    EXPECT_EQ(l.mid(0, 11), (QStringList{
                                "LOJA - DEMO",
                                "Fechamento: 10/03/2026 A 10/03/2026",
                                tracos(),
                                "Vendedor: CARLOS",
                                detalhe("A1", "VA", "ANA", "100,00"),
                                detalhe("A1", "PA", "ANA", "100,00"),
                                total("          Total das Vendas: ", "100,00"),
                                total("      Total dos Pagamentos: ", "100,00"),
                                tracos(),
                                total("    Total Geral das Vendas: ", "100,00"),
                                total("Total Geral dos Pagamentos: ", "100,00"),
                            }));
    // The page ends eight lines below the last one.
    EXPECT_EQ(l.size(), 19);
    for (int i = 11; i < 19; ++i)
        EXPECT_TRUE(l[i].isEmpty()) << i;
}

TEST_P(FechaPeriodo, ResumoPagamentosEEdicao182)
{
    GravaLinha(*base, "VENDEDOR.DB", {{"Filial", 1}, {"Cod_Vende", 5}, {"NOME_VENDE", "DORA"}});
    titulo("A1", "A");
    titulo("P1", nullptr, Dia, 250, 5);
    baixa("A1", Dia, 1, 100);
    baixa("P1", Dia.addDays(-3), 1, 50);  // an instalment of an older title, at CARLOS's desk
    nota(900, 55, 30);
    // Summary only: no detail lines. CARLOS's payments are 150 = 100 (A1) + 50 (P1), although P1's
    // title belongs to DORA, so DORA shows 0,00 in payments but 250,00 in sales.
    p.somenteResumo = true;
    // Grand sales 350 = 100 + 250. The payment split is 100 down-payment (A1, type "A") and 50
    // instalment. The 30,00 for repairs and laundry comes from note 900 with history 55.
    EXPECT_EQ(fita(182).mid(3, 15), (QStringList{
                                         "Vendedor: CARLOS",
                                         total("   Total Consertos/Lavagem: ", "30,00"),
                                         total("          Total das Vendas: ", "100,00"),
                                         total("      Total dos Pagamentos: ", "150,00"),
                                         tracos(),
                                         "Vendedor: DORA",
                                         total("          Total das Vendas: ", "250,00"),
                                         total("      Total dos Pagamentos: ", "0,00"),
                                         tracos(),
                                         total("   Tot.Geral Cons./Lavagem: ", "30,00"),
                                         total("    Total Geral das Vendas: ", "350,00"),
                                         total("Total Geral dos Pagamentos: ", "150,00"),
                                         total("   Avista / Entrada.......: ", "100,00"),
                                         total("   Prestacao..............: ", "50,00"),
                                         "",
                                     }));
    p.somenteResumo = false;
    // Payments only on edition 10: the PA line and payment totals remain, and every sales total is
    // gone.
    p.somentePagamentos = true;
    EXPECT_EQ(fita(10).mid(3, 6), (QStringList{
                                      "Vendedor: CARLOS",
                                      detalhe("A1", "PA", "ANA", "100,00"),
                                      total("      Total dos Pagamentos: ", "100,00"),
                                      tracos(),
                                      total("Total Geral dos Pagamentos: ", "100,00"),
                                      "",
                                  }));
}

TEST_P(FechaPeriodo, FitaComPecasDaEdicao112)
{
    GravaLinha(*base, "Estniv2.DB", {{"Filial", 1}, {"Nivel2", 7}, {"DESCRIC2", "CAMISAS"}});
    GravaLinha(*base, "Estproma.DB", {{"Filial", 1}, {"Cod_Reduz", 50}, {"Nivel2", "7"}});
    // Nature 612 with quantity 2 prints under "Pecas Vendidas" and 6949 with quantity 4 under
    // "Pecas Condicional". The last line is the sum, 2 + 4 = 6.
    const QList<QPair<int, int>> notas{{1, 612}, {2, 6949}};
    for (const auto& [n, natureza] : notas) {
        nota(n, 10, 1, natureza);
        GravaLinha(*base, "Notai.DB", {{"Filial", 1}, {"Num_Nota", n}, {"Tipo_Nota", 1}, {"Cod_Clifor", 10},
                                       {"DT_ENTRADA", Dia}, {"Num_Item", 1}, {"Cod_Reduz", 50}, {"QUANTIDADE", n * 2.0}});
    }
    // The section is found by its title; the two dash lines just above it are part of the expected
    // block.
    const QStringList l = fita(112);
    const int i = static_cast<int>(l.indexOf(QStringLiteral("Pecas Vendidas")));
    ASSERT_GT(i, 0);
    EXPECT_EQ(l.mid(i - 2, 9), (QStringList{
                                   tracos(),
                                   tracos(),
                                   "Pecas Vendidas",
                                   "     CAMISAS                           2",
                                   QString(20, QLatin1Char(' ')) + "Total Geral:       2",
                                   "Pecas Condicional",
                                   "     CAMISAS                           4",
                                   QString(20, QLatin1Char(' ')) + "Total Geral:       4",
                                   "           Total Geral de Pecas:       6",
                               }));
}

TEST_P(FechaPeriodo, UmDiaComCaixaAbreOFechamentoEImprimeOBloco)
{
    GravaLinha(*base, "Usuarios.db", {{"Codigo", "ANA"}, {"Nome", "ANA"}, {"Senha", "s"}});
    GravaLinha(*base, "FechCaix.db", {{"Data", Dia}, {"Vlr_Abertura", 100.0}});
    titulo("A1", "A");
    baixa("A1", Dia, 1, 500);
    // Builds the closing callback the strip calls for the day. Entries must already show the 500
    // settlement. Only with `ok` is the closing confirmed as user ANA, with the dialog answered
    // yes, and stored; otherwise the dialog is left unconfirmed.
    auto fecha = [&](bool ok) {
        return [this, ok](const QDate& d) {
            FechamentoCaixa f(*base, ValoresRelFechaPeriodo);
            ASSERT_TRUE(f.abre(d));
            EXPECT_EQ(f.entradas(), R(500));
            f.defineEntradasDiversas(R(20));
            f.defineSaidasDiversas(R(5));
            f.defineDevolucao(R(300));
            f.saiDiversas();
            f.defineLacre(QStringLiteral("L9"));
            if (ok) {
                inst.dialogos.responde(true);
                EXPECT_EQ(f.confirma(*base, QStringLiteral("ANA"), QStringLiteral("S"), QStringLiteral("TROCO"), QString()),
                          ResultadoCaixa::Gravado);
            }
            f.fecha(Dinheiro());
        };
    };
    // Expected closing block: the seal line loses its trailing spaces when the seal is empty. With
    // `historico`, the history text "TROCO" follows the diverse entries line.
    auto bloco = [](const char* lacre, const char* entradas, const char* div, const char* sai, const char* dev,
                    const char* fech, bool historico) {
        QStringList b{"FECHAMENTO CAIXA: 10/03/2026   LOJA: 03", "",
                      (QStringLiteral("Lacre................: ") + lacre).trimmed(),
                      total("Valor Abertura.......: ", "100,00"), total("Entradas Vendas......: ", entradas),
                      total("Entradas Divers......: ", div)};
        if (historico)
            b << QStringLiteral("TROCO");
        b << total("Saidas Diversas......: ", sai) << total("Enviado p/Matriz.....: ", dev)
          << total("Valor Fechamento.....: ", fech);
        return b;
    };
    // "Cancelar": the block shows the row as it was.
    QStringList l = fita(10, true, fecha(false));
    int i = static_cast<int>(l.indexOf(QStringLiteral("FECHAMENTO CAIXA: 10/03/2026   LOJA: 03")));
    ASSERT_GT(i, 0);
    // Nothing was confirmed, so the block shows only the stored opening of 100 and zeros, and a
    // blank line precedes it.
    EXPECT_EQ(l.mid(i, 9), bloco("", "0,00", "0,00", "0,00", "0,00", "0,00", false));
    EXPECT_TRUE(l[i - 1].isEmpty());
    // OK: what the dialog stored, with the history line.
    l = fita(10, true, fecha(true));
    i = static_cast<int>(l.indexOf(QStringLiteral("FECHAMENTO CAIXA: 10/03/2026   LOJA: 03")));
    ASSERT_GT(i, 0);
    // Closing value 315 = 100 opening + 500 sales + 20 diverse entries - 5 diverse exits - 300
    // sent to head office.
    EXPECT_EQ(l.mid(i, 10), bloco("L9", "500,00", "20,00", "5,00", "300,00", "315,00", true));
    // Two days: no closing at all.
    p.fim = Dia.addDays(1);
    bool aberto = false;
    // The flag proves the report never calls the closing callback when the period spans two days.
    l = fita(10, true, [&](const QDate&) { aberto = true; });
    EXPECT_FALSE(aberto);
    EXPECT_EQ(l.indexOf(QStringLiteral("FECHAMENTO CAIXA: 10/03/2026   LOJA: 03")), -1);
}

TEST_P(FechaPeriodo, FitaAlemDe5000LinhasSegueNaPaginaSeguinte)
{
    QList<MovimentoCaixa> mov;
    // 5100 one-unit sales, enough to run past one page, fed straight to `ImprimeFechaPeriodo`
    // without a database movement.
    for (int n = 1; n <= 5100; ++n) {
        MovimentoCaixa m;
        m.documento = QString::number(n);
        m.movimento = QStringLiteral("VA");
        m.valor = m.valorVda = R(1);
        m.nomeCli = QStringLiteral("ANA");
        m.nomeVend = QStringLiteral("CARLOS");
        mov << m;
    }
    FitaFechaPeriodo f;
    f.parametros = p;
    f.textoInicio = f.textoFim = QStringLiteral("10/03/2026");
    f.edicao = 10;
    inst.sessao.LinhaAtual = 0;
    inst.sessao.NumeroPagina = 1;
    // The page is set to the largest length the print state allows and to 40 columns, and then
    // opened, cleared, printed, flushed and closed in that order.
    Impressao().TamanhoPagina = EstadoImpressao::MaxLinhas;
    Impressao().ColunasPagina = 40;
    AbreImpressao();
    LimpaPagina();
    ASSERT_TRUE(ImprimeFechaPeriodo(*base, f, mov, {}));
    DescarregaPagina();
    FechaImpressao();
    // Every detail line is there, in order, the ones past the first page included.
    QStringList detalhes;
    // Detail lines are picked out by their " VA " code column. Header and total lines do not
    // contain it.
    for (const QString& x : paginas())
        if (x.contains(QLatin1String(" VA ")))
            detalhes << x;
    ASSERT_EQ(detalhes.size(), 5100);
    // The spot checks sit around the 5000th line and at the end, so a lost or reordered line near
    // the page break would show.
    for (int n : {1, 4996, 4997, 5000, 5100})
        EXPECT_EQ(detalhes[n - 1], detalhe(QByteArray::number(n).constData(), "VA", "ANA", "1,00"));
    // The grand total also checks the thousands separator: 5100 × 1,00 = 5.100,00.
    EXPECT_TRUE(paginas().contains(total("    Total Geral das Vendas: ", "5.100,00")));
}


// Edition 167: store 3's report takes the instalments its salespeople received in any store,
// and the gift cheques exchanged in it.
TEST_P(FechaPeriodo, RedeDeLojasPagamentosEChequesDaLojaAtual)
{
    criaLojas(167);
    // DORA is assigned to store 2 while CARLOS is moved to store 3, the session's store.
    GravaLinha(*base, "VENDEDOR.DB", {{"Filial", 1}, {"Cod_Vende", 5}, {"NOME_VENDE", "DORA"}, {"Loja", 2}});
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE VENDEDOR SET Loja = 3 WHERE Cod_Vende = 3")));
    titulo("A1", "A");
    baixa("A1", Dia, 1, 100);
    // A customer of store 2 pays an instalment at store 3: read from store 2's settlements.
    baixa("B7", Dia.addDays(-20), 1, 45, "D", 1, lojas[2], 3);
    baixa("B8", Dia.addDays(-20), 1, 70, nullptr, 1, lojas[2], 5);  // DORA works in store 2
    // A conditional invoice with sold and returned items; one of type 2 (no match) beside
    // an invoice of type 1 of another number whose items must not count.
    nota(901, 54, 60);
    item(901, 1, "V", 10, 2);
    item(901, 1, "D", 15, 1, 2);
    nota(902, 54, 8, 5102, 2);
    item(903, 1, "V", 99, 1);
    // Gift cheques: 30 from store 5, exchanged in store 3 by seller 3; 12 from store 1, exchanged
    // in store 3 by seller 5; 99 from store 2, exchanged in store 2.
    for (const auto& [loja, valor, troca, vend] : QList<std::tuple<int, double, int, int>>{
             {5, 30, 3, 3}, {1, 12, 3, 5}, {2, 99, 2, 3}}) {
        GravaLinha(*lojas[loja], "CHEQPRES.DB", {{"VALOR", valor}, {"DATATROCA", Dia}, {"LOJATROCA", troca}, {"VENDEDOR", vend}});
    }
    QList<MovimentoCaixa> l;
    QString erro;
    ASSERT_TRUE(MontaMovimentoLojas(*base, inst.sessao, p, &l, &erro)) << erro.toStdString();
    QStringList cods;
    for (const MovimentoCaixa& m : l)
        cods << m.movimento + QLatin1Char(' ') + m.documento.trimmed() + QLatin1Char(' ') + m.valor.formata();
    // B8 is missing, so settlements of DORA's desk in store 2 stay out. Invoice 902, although of
    // type 2, still gives a VZ line.
    EXPECT_EQ(cods, (QStringList{"VA A1 100,00", "VZ 901 60,00", "VZ 902 8,00", "XA A1 100,00", "XP B7 45,00"}));
    ChequesPresente c;
    ASSERT_TRUE(LeChequesPresente(inst.sessao, 167, p.inicio, p.fim, &c, &erro));
    // 30 is the only cheque exchanged in store 3 with seller 3.
    EXPECT_EQ(SomaChequesPresente(c, 1, 3), R(30));
    // 42 = 30 + 12, the two cheques exchanged in store 3; the 99 exchanged in store 2 is not
    // counted.
    EXPECT_EQ(SomaChequesPresente(c, 2), R(42));
    Dinheiro v, d;
    // `l[2]` is the VZ line of invoice 902. The item at 903 has another number and invoice 902 has
    // no item, so sold and returned both stay zero.
    ASSERT_TRUE(ItensCondicional(*base, l[2], &v, &d));
    EXPECT_EQ(v + d, Dinheiro()) << "no invoice of type 1 with that number: nothing";

    // The strip goes to the remote-desktop file with these totals.
    inst.sessao.EdicaoFilial = 167;
    FitaFechaPeriodo f;
    f.parametros = p;
    f.textoInicio = f.textoFim = QStringLiteral("10/03/2026");
    f.edicao = 167;
    ASSERT_TRUE(ImprimeTextoFechaPeriodo(*base, f, [](int) { return true; }));
    // 'T' is the destination the strip must take on edition 167.
    EXPECT_EQ(Impressao().DestinoImpressao, 'T');
    const QStringList fita = LinhasImpressas(inst.sessao.PortaImpressao);
    // Conditional 68 = 60 + 8 from invoices 901 and 902. Sold 20 = 10 × 2 and returned 15 = 15 × 1
    // from the items of 901. Payments 145 = 100 (A1) + 45 (B7), the 45 also showing as instalment.
    for (const QString& linha : {total("         Total Condicional: ", "68,00"), total("                   Vendido: ", "20,00"),
                                 total("                 Devolvido: ", "15,00"), total("           Cheque Presente: ", "30,00"),
                                 total(" Tot.Geral Cheque Presente: ", "42,00"), total("Total Geral dos Pagamentos: ", "145,00"),
                                 total("   Prestacao..............: ", "45,00")})
        EXPECT_TRUE(fita.contains(linha)) << linha.toStdString();
}

TEST_P(FechaPeriodo, RedeDeLojasArquivoDeEntregaELojaQueFalta)
{
    criaLojas(167);
    titulo("A1", "A");
    baixa("A1", Dia, 1, 100);
    QList<MovimentoCaixa> l;
    QString erro;
    ASSERT_TRUE(MontaMovimentoLojas(*base, inst.sessao, p, &l, &erro)) << erro.toStdString();
    const QString arquivo = inst.arquivo(QStringLiteral("TMP021.DB"));
    // With summary only, the file starts with a row of branch 0 marked RESUMO that carries the
    // store label and the period.
    p.somenteResumo = true;
    ASSERT_TRUE(GravaMovimentoLojas(arquivo, p, QStringLiteral("10/03/2026"), QStringLiteral("10/03/2026"), l, &erro))
        << erro.toStdString();
    auto linhas = [&] {
        QStringList r;
        {
            // The connection lives in an inner scope so its handle is destroyed before
            // `removeDatabase`, which Qt requires to drop the named connection cleanly.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("leitor"));
            db.setDatabaseName(arquivo);
            EXPECT_TRUE(db.open());
            QSqlQuery q(QStringLiteral("SELECT Filial, Documento, Movimento, Valor, DadirPagto, NomeCli, NomeVend FROM TMP021"), db);
            while (q.next())
                r << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                         .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                              q.value(4).toString(), q.value(5).toString(), q.value(6).toString());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("leitor"));
        return r;
    };
    // Two movement rows follow: the sale, with no method, and the settlement with method 4.
    EXPECT_EQ(linhas(), (QStringList{"0|RESUMO||||LOJA|10/03/2026 A 10/03/2026", "1|A1|VA|100||ANA|CARLOS",
                                     "1|A1|XA|100|4|ANA|CARLOS"}));
    // A run stopped while writing leaves the file the outside program had.
    ObservaEtapa(QStringLiteral("arquivoEntrega"), [&](const QString& temporario) {
        EXPECT_TRUE(QFile::exists(temporario));
        EXPECT_EQ(linhas().size(), 3) << "the old file is untouched while the new one is written";
        throw std::runtime_error("queda");
    });
    // The list now has a fourth row, so an unchanged three-row file shows that the old file
    // survived the interrupted write.
    l.append(l.first());
    EXPECT_THROW(GravaMovimentoLojas(arquivo, p, QStringLiteral("11/03/2026"), QStringLiteral("11/03/2026"), l, &erro),
                 std::runtime_error);
    ObservaEtapa(QStringLiteral("arquivoEntrega"), {});
    // After the interruption the delivery file still holds the earlier three rows.
    EXPECT_EQ(linhas().size(), 3);
    // No hidden temporary file named after TMP021 is left in the folder.
    EXPECT_EQ(QDir(inst.dir()).entryList({QStringLiteral(".TMP021*")}, QDir::Hidden | QDir::Files), QStringList());
}

TEST_P(FechaPeriodo, RedeDeLojasSemALojaSeteParaComONome)
{
    // Store 7 gets no database; the chain movement must fail and name that store in the error
    // text, zero-padded.
    criaLojas(167, 7);
    QList<MovimentoCaixa> l;
    QString erro;
    EXPECT_FALSE(MontaMovimentoLojas(*base, inst.sessao, p, &l, &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("loja 07"))) << erro.toStdString();
}

// Edition 51: sales only with an invoice that has items, methods by description, payments of
// the store's salespeople from every store, the closing twice with the signature line.
TEST_P(FechaPeriodo, Edicao51FitaComFormasEFechamentoEmDuasVias)
{
    criaLojas(51);
    inst.sessao.NivelUsuario = QStringLiteral("USU");
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE VENDEDOR SET Loja = 3 WHERE Cod_Vende = 3")));
    GravaLinha(*base, "DadirPgt.db", {{"Codigo", 1}, {"Descricao", "DINHEIRO"}});
    GravaLinha(*base, "Usuarios.db", {{"Codigo", "ANA"}, {"Nome", "ANA"}, {"Senha", "s"}});
    GravaLinha(*base, "FechCaix.db", {{"Data", Dia}, {"Vlr_Abertura", 100.0}});
    // Writes a sale title linked to invoice `numero`. A negative `forma` writes no invoice at all,
    // and `comItens` decides whether the invoice gets an item.
    auto venda = [&](const char* dup, int numero, int forma, bool comItens) {
        QVariantMap m{{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", dup}, {"DATA_ENT", Dia},
                      {"DATA_VEN", Dia}, {"VALOR", 50.0}, {"Cod_Vend1", 3}, {"TipoMovimento", "S"}, {"TIPO_VCTO", "A"},
                      {"Nota", numero}};
        GravaLinha(*base, "Duplicat.DB", m);
        if (forma >= 0)
            nota(numero, 10, 50, 5102, 1, forma);
        if (comItens)
            item(numero, 1, "V", 50, 1);
    };
    // S1 and S2 are complete sales. S3 has an invoice with no items and S4 has no invoice, so both
    // turn into warnings instead of lines.
    venda("S1", 501, 1, true);
    venda("S2", 502, 7, true);  // method 7 is not registered
    venda("S3", 503, 1, false);
    venda("S4", 504, -1, false);
    // S1's settlement sits in store 3's database with method 1. P9, an older title settled at
    // store 4 with method 7, has its method split in that store's BxDplFpg.
    baixa("S1", Dia, 1, 50, nullptr, 1, lojas[3], 3, 1);
    baixa("P9", Dia.addDays(-9), 1, 20, nullptr, 1, lojas[4], 3, 7);  // at store 4
    GravaLinha(*lojas[4], "BxDplFpg.DB", {{"Loja", "04"}, {"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10},
                                          {"DUPLICATA", "P9"}, {"DATA_ENT", Dia.addDays(-9)}, {"DATA_PAG", Dia},
                                          {"Num_Seq", 1}, {"Seq_Fpg", 1}, {"VALOR", 20.0}, {"DadirPagto", 7}, {"Cod_Caixa", 3}});
    ValoresRelFechaPeriodoQuesna.ValorDinheiroCaixa = R(777);  // another day's closing of this run
    QStringList avisos;
    const QStringList l = fitaQuesna(true, {}, &avisos);
    // Each warning names the document and customer code of a sale left out of the strip.
    EXPECT_EQ(avisos, (QStringList{"Venda sem Itens: S3 - Cliente: 10", "Venda sem Nota: S4 - Cliente: 10"}));
    auto linha = [](const char* doc, const char* lim, const char* cod, const char* valor) {
        return LinhaColunas({{1, doc}, {10, lim}, {12, cod}, {15, "ANA"}}).leftJustified(30) + QString::fromLatin1(valor).rightJustified(10);
    };
    auto forma = [](const char* d, const char* v) { return QString::fromLatin1(d).leftJustified(28) + QString::fromLatin1(v).rightJustified(12); };
    // Sales lines carry "S" in the limit column and payments do not. Methods are listed by
    // description, and the unregistered method 7 prints as "07 - SEM CADASTRO". Pieces are 2, one
    // item each from S1 and S2. Payments total 70 = 50 + 20.
    EXPECT_EQ(l.mid(3, 10), (QStringList{
                                 "Vendedor: CARLOS",
                                 linha("S1", "S", "VA", "50,00"),
                                 linha("S2", "S", "VA", "50,00"),
                                 linha("S1", "", "PA", "50,00"),
                                 linha("P9", "", "PP", "20,00"),
                                 total("          Total das Vendas: ", "100,00"),
                                 forma("07 - SEM CADASTRO", "50,00"),
                                 forma("DINHEIRO", "50,00"),
                                 "            Total de Pecas:            2",
                                 total("      Total dos Pagamentos: ", "70,00"),
                             }));
    const int i = static_cast<int>(l.indexOf(QStringLiteral("FECHAMENTO CAIXA: 10/03/2026   LOJA: 03")));
    ASSERT_GT(i, 0);
    // Closing block of one copy: down-payment entries by method description, instalments by method
    // code (the P9 line reads "7"), and a payment total of 50 + 20 = 70. Cash reads 0,00 although
    // 777 was set beforehand.
    const QStringList via{"FECHAMENTO CAIXA: 10/03/2026   LOJA: 03", "", "Lacre................:",
                          total("Valor Abertura.......: ", "100,00"),
                          "Entradas / A Vista", "  " + QString("DINHEIRO").leftJustified(21) + QString("50,00").rightJustified(12),
                          "  Total..............: " + QString("50,00").rightJustified(12), "Prestacoes",
                          "  " + QString("7").leftJustified(21) + QString("20,00").rightJustified(12),
                          "  Total..............: " + QString("20,00").rightJustified(12),
                          "  Total Pagamentos...: " + QString("70,00").rightJustified(12),
                          total("Entradas Divers......: ", "0,00"), total("Saidas Diversas......: ", "0,00"),
                          total("Enviado p/Matriz.....: ", "0,00"), total("Dinheiro.............: ", "0,00"),
                          total("Valor Fechamento.....: ", "0,00")};
    EXPECT_EQ(l.mid(i, via.size()), via);
    const int j = static_cast<int>(l.lastIndexOf(QStringLiteral("FECHAMENTO CAIXA: 10/03/2026   LOJA: 03")));
    // The second copy starts four lines after the first one ends.
    EXPECT_EQ(j, i + via.size() + 4) << "the second copy";
    const int k = j + via.size();
    // After the second copy come a blank line, dashes, three blank lines and the signature line
    // with its label.
    EXPECT_EQ(l.mid(k, 7), (QStringList{"", tracos(), "", "", "", "     " + QString(30, QLatin1Char('_')), QString(15, ' ') + "Assinatura"}));
    // Eight further lines end the page.
    EXPECT_EQ(l.size(), k + 7 + 8);

    // Printed once: a user other than ADM cannot print the closed day again.
    LinhaFechCaix dia;
    // The day's cash row now carries the printed mark.
    ASSERT_EQ(LeFechCaix(*base, Dia, &dia), 1);
    EXPECT_TRUE(dia.impresso);
    // With the day closed by ANA and a USU user, a second print must be refused.
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE FECHCAIX SET Usu_Fechamento = 'ANA'")));
    bool ok = true;
    fitaQuesna(true, {}, nullptr, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(inst.dialogos.registro.last(), QStringLiteral("mensagem: O fechamento deste dia já foi impresso."));
}

TEST_P(FechaPeriodo, Edicao51RegrasDoPeriodoEMarcaSoAposImprimir)
{
    GravaLinha(*base, "FechCaix.db", {{"Data", Dia}, {"Vlr_Abertura", 100.0}, {"Usu_Fechamento", "ANA"}});
    const QDate hoje(2026, 3, 20);
    struct Caso {
        const char* nome;
        QDate inicio, fim;
        const char* nivel;
        bool concede204;
        QList<int> pedidos;
        const char* mensagem;
    };
    // Cases: a past month with 204 denied stops with the message. The same month of another year
    // asks 204 and then 114. Two days are refused for USU and SUP before any code is asked, while
    // ADM is asked only 114. A single day not yet printed asks 114.
    const QList<Caso> casos{
        {"mes passado, negado", QDate(2026, 2, 27), QDate(2026, 2, 27), "ADM", false, {204}, "O período informado é inválido!"},
        {"mesmo mes de outro ano", QDate(2025, 3, 20), QDate(2025, 3, 20), "ADM", true, {204, 114}, nullptr},
        {"dois dias, USU", QDate(2026, 3, 19), hoje, "USU", true, {}, "O período informado é inválido!"},
        {"dois dias, SUP", QDate(2026, 3, 19), hoje, "SUP", true, {}, "O período informado é inválido!"},
        {"dois dias, ADM", QDate(2026, 3, 19), hoje, "ADM", true, {114}, nullptr},
        {"um dia nao impresso", Dia, Dia, "USU", true, {114}, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        inst.dialogos.registro.clear();
        p.inicio = c.inicio;
        p.fim = c.fim;
        QList<int> pedidos;
        const bool r = AcessoFechaPeriodoQuesna(*base, p, c.inicio.toString("dd/MM/yyyy"), c.fim.toString("dd/MM/yyyy"),
                                                QString::fromLatin1(c.nivel), hoje, [&](int codigo) {
                                                    pedidos << codigo;
                                                    // Only code 204 depends on the case; every other
                                                    // code is granted.
                                                    return codigo != 204 || c.concede204;
                                                });
        EXPECT_EQ(r, c.mensagem == nullptr);
        EXPECT_EQ(pedidos, c.pedidos);
        EXPECT_EQ(inst.dialogos.registro, c.mensagem ? QStringList{QStringLiteral("mensagem: ") + QString::fromUtf8(c.mensagem)}
                                                     : QStringList());
    }
    // A print that fails leaves the day unmarked, open to a reprint.
    criaLojas(51);
    p.inicio = p.fim = Dia;
    inst.sessao.NivelUsuario = QStringLiteral("USU");
    // Printing goes through the temporary print directory, set below to a path the test cannot
    // write, so the print itself fails.
    Impressao().DestinoImpressao = 'I';
    inst.sessao.EdicaoFilial = 51;
    FitaFechaPeriodo f;
    f.parametros = p;
    f.textoInicio = f.textoFim = QStringLiteral("10/03/2026");
    f.edicao = 51;
    inst.sessao.DiretorioImpTmp = QStringLiteral("/proc/sem-acesso");
    QStringList avisos;
    EXPECT_FALSE(ImprimeTextoFechaPeriodoQuesna(*base, f, [](int) { return true; }, &avisos));
    LinhaFechCaix dia;
    ASSERT_EQ(LeFechCaix(*base, Dia, &dia), 1);
    // The day's cash row keeps its unprinted state after the failed print.
    EXPECT_FALSE(dia.impresso);
}

// A one-day run of a day without a cash row prints the closing block empty, "Dinheiro" with it,
// whatever a closing dialog of this run took before; nothing is marked.
TEST_P(FechaPeriodo, Edicao51DiaSemLinhaImprimeDinheiroZero)
{
    criaLojas(51);
    inst.sessao.NivelUsuario = QStringLiteral("USU");
    // The 777 must not reach the printed cash line of a day without a row.
    ValoresRelFechaPeriodoQuesna.ValorDinheiroCaixa = R(777);
    bool aberto = false;
    const QStringList l = fitaQuesna(true, [&](const QDate&) { aberto = true; });
    // With no cash row the closing dialog is never opened.
    EXPECT_FALSE(aberto);
    // Both copies print the empty block, each with "Dinheiro" at zero.
    EXPECT_EQ(l.count(total("Dinheiro.............: ", "0,00")), 2);
    EXPECT_EQ(l.count(QStringLiteral("FECHAMENTO CAIXA: 10/03/2026   LOJA: 03")), 2);
    LinhaFechCaix dia;
    // No cash row was created for the day.
    EXPECT_EQ(LeFechCaix(*base, Dia, &dia), 0);
}

// The report form: the salesperson's heading, rows and sums, the branch's in the summary,
// the chains' sold and returned values; the picture saved for a look.
TEST_P(FechaPeriodo, FormularioAgrupaPorVendedorComAsSomas)
{
    GravaLinha(*base, "VENDEDOR.DB", {{"Filial", 1}, {"Cod_Vende", 5}, {"NOME_VENDE", "DORA"}});
    titulo("A1", "A");
    titulo("P1", nullptr, Dia, 250, 5);
    baixa("A1", Dia, 1, 100);
    nota(901, 54, 60);
    nota(900, 55, 30);
    QList<MovimentoCaixa> l;
    // Movement for edition 10: VA for A1, VP for P1, the lines of notes 900 and 901, and the A1
    // settlement.
    ASSERT_TRUE(MovimentoFechaPeriodo(*base, p, 1, QStringLiteral("0"), 10, &l));
    FormularioFechaPeriodo f;
    f.nomeFilial = QStringLiteral("LOJA CENTRO");
    f.textoInicio = f.textoFim = QStringLiteral("10/03/2026");
    f.hoje = Dia;
    // Cheques of 30 for salesperson 3. The conditional items stub returns sold 20 and returned 15
    // for every conditional line.
    f.cheques.porVendedor[3] = R(30);
    f.cheques.total = R(30);
    f.itensCondicional = [](const MovimentoCaixa&, Dinheiro* v, Dinheiro* d) {
        *v = R(20);
        *d = R(15);
        return true;
    };
    // Records come grouped by salesperson: G heading, D details and R sums. The details are
    // ordered VA, CL, VC, PA, so the form shows note 900 as CL and note 901 as VC.
    auto rel = MontaRelFechaPeriodo(f, l);
    QStringList tipos;
    for (const QVariantMap& r : rel->registros())
        tipos << r.value("TIPO").toString() + QLatin1Char(' ')
                     + (r.contains("OCORR") ? r.value("OCORR").toString() + QLatin1Char(' ') + r.value("VALOR").toString()
                                            : r.value("NOME_VENDE").toString() + r.value("VENDAS").toString() + QLatin1Char('/')
                                                  + r.value("PAGAMENTOS").toString() + QLatin1Char('/')
                                                  + r.value("VENDIDO").toString() + QLatin1Char('/')
                                                  + r.value("CHEQUES").toString().trimmed());
    // CARLOS's sums: sales 100, payments 100, sold 20 from the stub, cheques 30. DORA has only the
    // 250 VP sale and zeros.
    EXPECT_EQ(tipos, (QStringList{"G Vendedor: CARLOS///", "D VA 100,00", "D CL 30,00", "D VC 60,00", "D PA 100,00",
                                  "R 100,00/100,00/20,00/30,00", "G Vendedor: DORA///", "D VP 250,00", "R 250,00/0,00/0,00/0,00"}));
    f.somenteResumo = true;
    // Summary only keeps the two headings and the two sum records.
    EXPECT_EQ(MontaRelFechaPeriodo(f, l)->registros().size(), 4) << "no detail band";
    GaranteAplicacao();
    // Page 1 is rendered at 96 dpi; a null image means the page could not be drawn.
    const QImage img = rel->imagemPagina(1, 96);
    ASSERT_FALSE(img.isNull());
    // The picture is saved only for the SQLite run and only when a capture folder is set, so the
    // two backends never write the same file.
    if (!PastaCaptura().isEmpty() && GetParam() == TipoBase::SQLite)
        img.save(PastaCaptura() + QStringLiteral("/Rep1FechaPeriodo.png"));
}

// Every TEST_P above runs twice, on SQLite and on PostgreSQL, with `NomeBase` naming each
// instance.
INSTANTIATE_TEST_SUITE_P(Bases, FechaPeriodo, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
