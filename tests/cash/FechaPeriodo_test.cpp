// The period-closing report's access rules and its movement of the period, on both backends.

#include "EmpresaTeste.h"
#include "InstalacaoTeste.h"
#include "cash/FechaPeriodo.h"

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

class FechaPeriodo : public ::testing::TestWithParam<TipoBase> {
protected:
    void SetUp() override
    {
        base = &inst.empresaPadrao();
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "ANA"}});
        GravaLinha(*base, "VENDEDOR.DB", {{"Filial", 1}, {"Cod_Vende", 3}, {"NOME_VENDE", "CARLOS"}});
        p.inicio = p.fim = Dia;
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
    InstalacaoTeste inst{GetParam()};
    BaseDados* base = nullptr;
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

INSTANTIATE_TEST_SUITE_P(Bases, FechaPeriodo, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
