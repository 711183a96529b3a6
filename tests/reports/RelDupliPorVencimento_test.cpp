// Titles by due date, analytic and synthetic, as print files; the same over the stores.

#include "ListagemTeste.h"
#include "reports/RelDupliPorVencimento.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QString linha(std::initializer_list<std::pair<int, const char*>> t) { return LinhaColunas(t); }

class Vencimento : public ListagemTeste {
protected:
    void SetUp() override
    {
        ListagemTeste::SetUp();
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "ANA"}, {"Sistema", "0"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 11}, {"NOME", "BRUNO"}, {"Sistema", "0"}});
        GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 1}, {"ABREV", "BCO1"}});
        GravaLinha(*base, "TIPOD_CC.DB", {{"TDoc_Cod", 1}, {"TDOC_NOME", "DUPLICATA"}});
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 1}, {"DESC_HISTO", "PAGAMENTO"}, {"TIPO_HISTO", "1"}});
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 2}, {"DESC_HISTO", "JUROS"}, {"TIPO_HISTO", "2"}});
        titulo(10, "A1", kV1, 100, 5);
        baixa(10, "A1", 1, 30, QDate(2026, 3, 5), 1);
        titulo(11, "B1", kV1, 50, 5);
        baixa(11, "B1", 1, 50, QDate(2026, 3, 12), 1);
        titulo(10, "A2", kV2, 200, 0);
        baixa(10, "A2", 1, 10, QDate(2026, 3, 11), 2);
        baixa(10, "A2", 2, 20, QDate(2026, 4, 20), 1);  // after the cut-off

        p = ParametrosVencimento::padrao(QDate(2026, 3, 15));
        p.baixadasAte = QDate(2026, 3, 31);
        p.vencInicial = QDate(2026, 3, 1);
        p.vencFinal = QDate(2026, 3, 31);
        p.emiInicial = QDate(2026, 1, 1);
        p.emiFinal = QDate(2026, 12, 31);
        p.tipo = TipoListagem::Todas;
    }
    void titulo(int cli, const char* dup, QDate venc, double valor, int reduzido)
    {
        GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cli}, {"DUPLICATA", dup},
                                          {"DATA_ENT", kEnt}, {"DATA_EMI", kEnt}, {"VALOR", valor}, {"Saldo", valor},
                                          {"DATA_VEN", venc}, {"Cod_Banco", 1}, {"TDoc_Cod", 1}, {"Reduzido", reduzido}});
    }
    void baixa(int cli, const char* dup, int seq, double valor, QDate pag, int hist)
    {
        GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cli}, {"DUPLICATA", dup},
                                          {"DATA_ENT", kEnt}, {"Num_Seq", seq}, {"VALOR", valor}, {"DATA_PAG", pag},
                                          {"Cod_Histo", hist}});
    }

    const QDate kEnt{2026, 2, 1}, kV1{2026, 3, 10}, kV2{2026, 3, 12};
    ParametrosVencimento p;
};

TEST_P(Vencimento, AnaliticoComBaixasNaoConsideradasEResumo)
{
    p.baixas = true;
    inst.dialogos.responde(true);
    RelDupliPorVencimento r(*base, p);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    const QStringList l = paginas();
    ASSERT_GE(l.size(), 66);
    EXPECT_EQ(l[2], linha({{1, "CONTAS A RECEBER POR VENCIMENTO - DE: 01/03/2026 A 31/03/2026  DATA BASE.: 15/03/2026"},
                           {117, "PAG..:0000000001"}}));
    confere(l, 4,
            {QStringLiteral("EMISSAO: 01/01/2026 A 31/12/2026 BAIXADAS ATE: 31/03/2026"), QString(132, QLatin1Char('-')),
             linha({{1, "CODIGO"}, {8, "NOME"}, {43, "ATRS"}, {49, "DUPLICATA"}, {61, "EMISSAO"}, {71, "BANCO"},
                    {85, "VLR.DUPLIC   VLR.ABERTO TIPDOC"}}),
             QString(132, QLatin1Char('-')),
             linha({{1, "DATA VENCIMENTO:"}, {18, "10/03/2026"}, {34, "DIAS ATRASO:"}, {47, "0005"}}),
             linha({{1, "000010"}, {8, "ANA"}, {49, "A1"}, {60, "01/02/2026"}, {71, "BCO1"}, {83, "      100,00"},
                    {96, "       70,00"}, {109, "DUPLIC"}}),
             linha({{1, "Baixas->"}, {10, "001 PAGAMENTO 05/03/2026          30,00          70,00"}}),
             linha({{1, "000011"}, {8, "BRUNO"}, {49, "B1"}, {60, "01/02/2026"}, {71, "BCO1"}, {83, "       50,00"},
                    {96, "        0,00"}, {109, "DUPLIC"}}),
             linha({{1, "Baixas->"}, {10, "001 PAGAMENTO 12/03/2026          50,00           0,00"}}),
             QString(),
             linha({{49, "TOTAL DO DIA"}, {83, "      150,00"}, {96, "       70,00"}}),
             QString(132, QLatin1Char('-')),
             linha({{1, "DATA VENCIMENTO:"}, {18, "12/03/2026"}, {34, "DIAS ATRASO:"}, {47, "0003"}}),
             linha({{1, "000010"}, {8, "ANA"}, {49, "A2"}, {60, "01/02/2026"}, {71, "BCO1"}, {83, "      200,00"},
                    {96, "      200,00"}, {109, "DUPLIC"}}),
             linha({{1, "Nao Baixa"}, {10, "002 JUROS 11/03/2026          10,00"}, {67, "            200,00"}}),
             linha({{10, "--------------- Baixa nao considerada --------------------"}}),
             linha({{10, "001 PAGAMENTO 20/04/2026          20,00"}}),
             QString(),
             linha({{49, "TOTAL DO DIA"}, {83, "      200,00"}, {96, "      200,00"}}),
             QString(132, QLatin1Char('-')),
             linha({{65, "TOTAL GERAL"}, {83, "      350,00"}, {96, "      270,00"}}),
             linha({{83, "        0,00"}, {96, "      270,00"}}),
             QString(132, QLatin1Char('-')),
             linha({{8, "COD"}, {17, "HISTORICO"}, {57, "VALOR"}}),
             linha({{8, "001"}, {17, "PAGAMENTO"}, {50, "       80,00"}}),
             linha({{50, "       80,00"}}),
             QString()});
}

TEST_P(Vencimento, AbertoSemBaixasDeixaOQuitadoDeFora)
{
    p.tipo = TipoListagem::Aberto;
    inst.dialogos.responde(true);
    RelDupliPorVencimento r(*base, p);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    const QStringList l = paginas();
    confere(l, 8,
            {linha({{1, "DATA VENCIMENTO:"}, {18, "10/03/2026"}, {34, "DIAS ATRASO:"}, {47, "0005"}}),
             linha({{1, "000010"}, {8, "ANA"}, {49, "A1"}, {60, "01/02/2026"}, {71, "BCO1"}, {83, "      100,00"},
                    {96, "       70,00"}, {109, "DUPLIC"}}),
             QString(), linha({{49, "TOTAL DO DIA"}, {83, "      100,00"}, {96, "       70,00"}})});
    // The settlement past the cut-off is listed whatever the options.
    EXPECT_TRUE(l.contains(linha({{10, "001 PAGAMENTO 20/04/2026          20,00"}})));
    EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QStringLiteral("BRUNO")));
}

TEST_P(Vencimento, SinteticoDeixaDeForaOSemContaEFicaAberto)
{
    p.sintetico = true;
    inst.dialogos.responde(true);
    RelDupliPorVencimento r(*base, p);
    EXPECT_TRUE(r.ficaAberta);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    const QStringList l = paginas();
    confere(l, 6,
            {linha({{1, "VENCIMENTO"}, {13, "CLIENTE"}, {55, "DUPLICATA"}, {67, "BANCO"}, {88, "VALOR"}, {99, "TOTAL DIA"},
                    {110, "CENTRO CUSTO"}}),
             QString(132, QLatin1Char('-')),
             linha({{1, "10/03/2026"}, {13, "ANA"}, {55, "A1"}, {67, "BCO1"}, {81, "      100,00"}}),
             linha({{13, "BRUNO"}, {55, "B1"}, {67, "BCO1"}, {81, "       50,00"}, {95, "       150,00"}}),
             linha({{42, "TOTAL GERAL"}, {95, "       150,00"}}), QString()});
}

INSTANTIATE_TEST_SUITE_P(Bases, Vencimento, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
