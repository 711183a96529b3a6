// The period-closing report's access rules and its movement of the period, on both backends.

#include "../reports/ListagemTeste.h"
#include "cash/CaixaLoja.h"
#include "cash/FechaPeriodo.h"
#include "core/DadosSessao.h"

#include <gtest/gtest.h>

namespace {

const QDate Dia(2026, 3, 10);
Dinheiro R(double v) { return Dinheiro::deDouble(v); }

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
    const QDate hoje(2026, 3, 20);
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
    EXPECT_FALSE(AcessoFechaPeriodo(p, 167, QStringLiteral("USU"), hoje, [&](int codigo) {
        pedidos << codigo;
        return false;
    }));
    EXPECT_EQ(pedidos, QList<int>{145});
}

class FechaPeriodo : public ListagemTeste {
protected:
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
        ValoresRelFechaPeriodo = {};
        ListagemTeste::TearDown();
    }
    void titulo(const char* dup, const char* tipoVcto, QDate ent = Dia, double valor = 100, int vend = 3)
    {
        QVariantMap m{{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", dup}, {"DATA_ENT", ent},
                      {"DATA_VEN", ent.addDays(30)}, {"VALOR", valor}, {"Cod_Vend1", vend}, {"TipoMovimento", "S"}};
        if (tipoVcto)
            m.insert(QStringLiteral("TIPO_VCTO"), tipoVcto);
        GravaLinha(*base, "Duplicat.DB", m);
    }
    void baixa(const char* dup, QDate ent, int seq, double valor, const char* tipo = nullptr, int histo = 1)
    {
        QVariantMap m{{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", dup}, {"DATA_ENT", ent},
                      {"Num_Seq", seq}, {"VALOR", valor}, {"DATA_PAG", Dia}, {"Cod_Caixa", 3}, {"DadirPagto", 4},
                      {"Cod_Histo", histo}};
        if (tipo)
            m.insert(QStringLiteral("TipoBaixa"), tipo);
        GravaLinha(*base, "BAIXADPL.DB", m);
    }
    void nota(int numero, int hist, double valor, int natureza = 5102)
    {
        GravaLinha(*base, "Notas.DB", {{"Filial", 1}, {"Num_Nota", numero}, {"Tipo_Nota", 1}, {"Cod_Clifor", 10},
                                       {"DT_ENTRADA", Dia}, {"Cod_Vend1", 3}, {"VLR_NOTA", valor}, {"EST_HIST", hist},
                                       {"Nat_Oper", natureza}});
    }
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
    static QString total(const char* rotulo, const char* valor)
    {
        return QString::fromLatin1(rotulo) + QString::fromLatin1(valor).rightJustified(12);
    }
    static QString detalhe(const char* doc, const char* cod, const char* nome, const char* valor)
    {
        return LinhaColunas({{1, doc}, {12, cod}, {15, nome}}).leftJustified(30) + QString::fromLatin1(valor).rightJustified(10);
    }
    static QString tracos() { return QString(40, QLatin1Char('-')); }
    ParametrosFechaPeriodo p;
};

TEST_P(FechaPeriodo, MovimentoComCadaPagamentoEDescontoSoNaEntrada)
{
    titulo("A1", "A");
    titulo("P1", nullptr);
    titulo("P2", "M");
    titulo("V1", "A", Dia.addDays(-5));
    titulo("D1", "A", Dia.addDays(-5));
    baixa("A1", Dia, 1, 40);
    baixa("A1", Dia, 2, 40);  // equal to the first: still a payment of its own
    baixa("V1", Dia.addDays(-5), 1, 25);
    baixa("D1", Dia.addDays(-5), 1, 5, "D");  // discount on another day: no instalment payment
    baixa("P1", Dia, 1, 7, "D");              // discount on the entry day: a payment
    nota(900, 55, 30);
    nota(901, 54, 60);
    nota(902, 10, 99);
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
    GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 1}, {"DESC_HISTO", "PAGTO"}, {"BASECOMIS", "S"}});
    GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 2}, {"DESC_HISTO", "ESTORNO"}, {"BASECOMIS", "N"}});
    titulo("A1", "A");
    baixa("A1", Dia, 1, 40);
    baixa("A1", Dia, 2, 3, nullptr, 2);
    baixa("SUMIU", Dia, 1, 9);  // its title was deleted
    p.somentePagamentos = true;
    EXPECT_EQ(movimento(), (QStringList{"XA A1 40,00 0,00/40,00/0,00/0,00 CARLOS 4 ", "XA A1 3,00 0,00/3,00/0,00/0,00 CARLOS 4 "}));
    EXPECT_EQ(movimento(EdicaoHistoricoComissao), (QStringList{"XA A1 40,00 0,00/40,00/0,00/0,00 CARLOS 4 "}));
    p.somentePagamentos = false;
    EXPECT_EQ(movimento().size(), 4);  // the sale and the three settlements, the orphan included
}

TEST_P(FechaPeriodo, PecasPorNaturezaDaNota)
{
    GravaLinha(*base, "Estniv2.DB", {{"Filial", 1}, {"Nivel2", 7}, {"DESCRIC2", "CAMISAS"}});
    GravaLinha(*base, "Estproma.DB", {{"Filial", 1}, {"Cod_Reduz", 50}, {"Nivel2", "7"}});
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
    p.vendedorFinal = 2;
    ASSERT_TRUE(PecasFechaPeriodo(*base, p, 1, &pecas));
    EXPECT_TRUE(pecas.isEmpty());
}

TEST_P(FechaPeriodo, FitaDeUmVendedorEdicaoDez)
{
    titulo("A1", "A");
    baixa("A1", Dia, 1, 100);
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
    p.somenteResumo = true;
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
    const QList<QPair<int, int>> notas{{1, 612}, {2, 6949}};
    for (const auto& [n, natureza] : notas) {
        nota(n, 10, 1, natureza);
        GravaLinha(*base, "Notai.DB", {{"Filial", 1}, {"Num_Nota", n}, {"Tipo_Nota", 1}, {"Cod_Clifor", 10},
                                       {"DT_ENTRADA", Dia}, {"Num_Item", 1}, {"Cod_Reduz", 50}, {"QUANTIDADE", n * 2.0}});
    }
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
    EXPECT_EQ(l.mid(i, 9), bloco("", "0,00", "0,00", "0,00", "0,00", "0,00", false));
    EXPECT_TRUE(l[i - 1].isEmpty());
    // OK: what the dialog stored, with the history line.
    l = fita(10, true, fecha(true));
    i = static_cast<int>(l.indexOf(QStringLiteral("FECHAMENTO CAIXA: 10/03/2026   LOJA: 03")));
    ASSERT_GT(i, 0);
    EXPECT_EQ(l.mid(i, 10), bloco("L9", "500,00", "20,00", "5,00", "300,00", "315,00", true));
    // Two days: no closing at all.
    p.fim = Dia.addDays(1);
    bool aberto = false;
    l = fita(10, true, [&](const QDate&) { aberto = true; });
    EXPECT_FALSE(aberto);
    EXPECT_EQ(l.indexOf(QStringLiteral("FECHAMENTO CAIXA: 10/03/2026   LOJA: 03")), -1);
}

TEST_P(FechaPeriodo, FitaAlemDe5000LinhasSegueNaPaginaSeguinte)
{
    QList<MovimentoCaixa> mov;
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
    Impressao().TamanhoPagina = EstadoImpressao::MaxLinhas;
    Impressao().ColunasPagina = 40;
    AbreImpressao();
    LimpaPagina();
    ImprimeFechaPeriodo(*base, f, mov, {});
    DescarregaPagina();
    FechaImpressao();
    // Every detail line is there, in order, the ones past the first page included.
    QStringList detalhes;
    for (const QString& x : paginas())
        if (x.contains(QLatin1String(" VA ")))
            detalhes << x;
    ASSERT_EQ(detalhes.size(), 5100);
    for (int n : {1, 4996, 4997, 5000, 5100})
        EXPECT_EQ(detalhes[n - 1], detalhe(QByteArray::number(n).constData(), "VA", "ANA", "1,00"));
    EXPECT_TRUE(paginas().contains(total("    Total Geral das Vendas: ", "5.100,00")));
}

INSTANTIATE_TEST_SUITE_P(Bases, FechaPeriodo, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
