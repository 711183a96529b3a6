// Settlements by payment date, settlement totals by history and the cash-flow chart listing,
// each as its print file.

#include "ListagemTeste.h"
#include "reports/RelBaixasPorData.h"
#include "reports/RelPlanoContas.h"

#include <gtest/gtest.h>

namespace {

// Tests three listings: settlements by payment date with entry and exit columns and a running
// balance, settlement totals by history with the consumer client apart, and the cash-flow chart of
// accounts. The Baixas fixture writes clients (one being kClienteConsumidor), three histories, two
// flow accounts and one user. titulo and baixa write titles and settlements that share entry date
// kEnt. Each test sets parameters, runs the report and compares paginas(); before a repeated run
// it calls ReiniciaImpressao, removes porta and sets TipoImpressao and LinhasPorPagina again.
QString linha(std::initializer_list<std::pair<int, const char*>> t) { return LinhaColunas(t); }

class Baixas : public ListagemTeste {
protected:
    void SetUp() override
    {
        ListagemTeste::SetUp();
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "ANA"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 20}, {"NOME", "FORNECEDOR BETA"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", kClienteConsumidor}, {"NOME", "CONSUMIDOR"}});
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 1}, {"DESC_HISTO", "PAGAMENTO"}, {"TIPO_HISTO", "1"}});
        // Its TipoContabil D makes it print DESCONTO where the title value goes; history 3 has no
        // type and shows as JUROS in the history totals.
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 2}, {"DESC_HISTO", "DESCONTO CONCEDIDO"}, {"TipoContabil", "D"}});
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 3}, {"DESC_HISTO", "JUROS"}});
        // The flow accounts; the listing prints the first eight characters of each description,
        // RECEBIME and PAGAMENT.
        GravaLinha(*base, "PLNCTAFC.DB", {{"Filial", 1}, {"Reduzido", 501}, {"DESCRICAO", "RECEBIMENTOS"}});
        GravaLinha(*base, "PLNCTAFC.DB", {{"Filial", 1}, {"Reduzido", 502}, {"DESCRICAO", "PAGAMENTOS"}});
        // The code a settlement stores in PAGOVEND; the listing prints this user's Nome under
        // BAIXADO POR.
        GravaLinha(*base, "Usuarios.db", {{"Codigo", "CX1"}, {"Nome", "MARIA CAIXA"}});
    }
    // Sistema 0 settles into ENTRADA and sistema 1 into SAIDA in the payment-date listing; all
    // titles use kEnt and type 1.
    void titulo(const char* sistema, int cliente, const char* dup, double valor)
    {
        GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", sistema}, {"Cod_Clifor", cliente}, {"DUPLICATA", dup},
                                          {"DATA_ENT", kEnt}, {"VALOR", valor}, {"TDoc_Cod", 1}});
    }
    // DATA_PAG, DATA_LANC and DATA_CON all take pag, so whichever of them the period reads gives
    // the same result, and DT LNC. prints it; reduzido defaults to account 501.
    void baixa(const char* sistema, int cliente, const char* dup, int seq, double valor, int hist, QDate pag, int reduzido = 501,
               const char* usuario = "", const char* cheque = "")
    {
        GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", sistema}, {"Cod_Clifor", cliente}, {"DUPLICATA", dup},
                                          {"DATA_ENT", kEnt}, {"Num_Seq", seq}, {"VALOR", valor}, {"Cod_Histo", hist},
                                          {"DATA_PAG", pag}, {"DATA_LANC", pag}, {"DATA_CON", pag}, {"Reduzido", reduzido},
                                          {"PAGOVEND", usuario}, {"NR_CHEQUE", cheque}});
    }
    // kEnt ties settlements to their titles; kDia is the payment day most settlements share.
    const QDate kEnt{2026, 2, 1};
    const QDate kDia{2026, 3, 2};
};

TEST_P(Baixas, PorDataDePagamentoComSaldoDescontoEFluxo)
{
    titulo("0", 10, "R1", 300);
    titulo("1", 20, "P1", 80);
    baixa("0", 10, "R1", 1, 200, 1, kDia, 501, "CX1", "000123456");
    baixa("0", 10, "R1", 2, 10, 2, kDia);  // a discount: printed, in the cash-flow totals, not in the balance
    baixa("1", 20, "P1", 1, 50, 1, kDia, 502);
    baixa("0", 10, "R1", 3, 99, 1, kDia.addDays(40));  // after the period
    ParametrosBaixasPorData p;
    p.inicio = QDate(2026, 3, 1);
    p.fim = QDate(2026, 3, 31);
    // 100000 centavos print as the SALDO ANTERIOR of 1.000,00.
    p.valores.valor(1) = Dinheiro::deCentavos(100000);
    // Takes sistema 0 and 1 together, so P1's payment appears as SAIDA.
    p.sistema = ParametrosBaixasPorData::Sistema::Ambos;
    p.totalizaFluxo = true;
    inst.dialogos.responde(true);
    {
        RelBaixasPorDataPgto r(*base, p);
        // For the day, ENTRADA is 200 with the discount's 10 left out, SAIDA is 50, and the
        // balance is 1.000 + 200 − 50 = 1.150. The flow totals take 200 + 10 = 210 and 50. The 99
        // after the period prints nowhere, the cheque number prints as its first six characters,
        // and only the day's first line shows the payment date.
        ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    }
    const QString regra(132, QLatin1Char('-'));
    const QString dia = linha({{54, "TOTAL DIA:"}, {71, "    200,00"}, {82, "     50,00"}, {93, "  1.150,00"}});
    confere(paginas(), 1,
            {linha({{1, "CONTAS A RECEBER:LOJA"}, {117, "DATA.:14/12/2026"}}),
             linha({{1, "SISTEMA: NORVEL INFORMATICA LTDA"}, {117, "HORA.:  10:00:00"}}),
             linha({{1, "BAIXAS POR DATA DE PAGAMENTO"}, {117, "PAG..:0000000001"}}),
             linha({{1, "PERIODO: 01/03/2026 A 31/03/2026"}}),
             regra,
             linha({{1, "DT PGTO"}, {10, "CLIENTE"}, {51, "DUPLICATA"}, {66, "VALOR"}, {74, "ENTRADA"}, {87, "SAIDA"}, {93, "DT LNC."},
                    {102, "BAIXADO POR"}, {118, "FLUXO DE CAIXA"}}),
             regra,
             linha({{70, "SALDO ANTERIOR:"}, {93, "  1.000,00"}}),
             QString(),
             linha({{1, "02/03/26"}, {10, "ANA"}, {51, "R1"}, {62, "   300,00"}, {72, "   200,00"}, {93, "02/03/26"}, {102, "MARIA CAIXA"},
                    {118, "RECEBIME"}, {127, "000123"}}),
             linha({{10, "ANA"}, {51, "R1"}, {62, " DESCONTO"}, {72, "    10,00"}, {93, "02/03/26"}, {118, "RECEBIME"}}),
             linha({{10, "FORNECEDOR BETA"}, {51, "P1"}, {62, "    80,00"}, {83, "    50,00"}, {93, "02/03/26"}, {118, "PAGAMENT"}}),
             dia,
             QString(),
             linha({{54, "TOTAL GERAL"}, {71, "    200,00"}, {82, "     50,00"}, {93, "  1.150,00"}}),
             QString(),
             linha({{10, "*** TOTAL POR FLUXO DE CAIXA :"}}),
             QString(),
             linha({{10, "*** RECEBIMENTOS"}, {62, "   210,00"}}),
             linha({{10, "*** PAGAMENTOS"}, {62, "    50,00"}}),
             QString()});

    // A page that ends with the last settlement: the closing lines start the next page.
    ReiniciaImpressao();
    QFile::remove(porta);
    Impressao().TipoImpressao = 'T';
    Impressao().PrefixoImpressao.clear();
    Impressao().LinhasPorPagina = 17;
    p.totalizaFluxo = false;
    inst.dialogos.responde(true);
    {
        RelBaixasPorDataPgto r(*base, p);
        ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    }
    const QStringList l = paginas();
    ASSERT_EQ(l.size(), 2 * 17);
    EXPECT_TRUE(l[11].startsWith(QStringLiteral("         FORNECEDOR BETA")));
    EXPECT_EQ(l[12], QString());
    EXPECT_TRUE(l[17 + 2].contains(QStringLiteral("PAG..:0000000002")));
    EXPECT_EQ(l[17 + 7].toStdString(), dia.toStdString());
    EXPECT_EQ(l[17 + 9].toStdString(), linha({{54, "TOTAL GERAL"}, {71, "    200,00"}, {82, "     50,00"}, {93, "  1.150,00"}}).toStdString());
}

TEST_P(Baixas, Edicao172HistoricoForaDoSaldoEPeriodoVazio)
{
    inst.sessao.EdicaoFilial = EdicaoBaixasHistorico21;
    GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", kHistoricoForaDoSaldo}, {"DESC_HISTO", "CREDITO DE LOJA"}});
    titulo("0", 10, "R1", 300);
    baixa("0", 10, "R1", 1, 40, kHistoricoForaDoSaldo, kDia);
    ParametrosBaixasPorData p;
    // 10000 centavos give a balance of 100,00, which both totals keep.
    p.valores.valor(1) = Dinheiro::deCentavos(10000);
    struct Caso {
        QDate inicio;
        bool listada;
    };
    for (const Caso& c : {Caso{kDia, true}, Caso{kDia.addDays(1), false}}) {
        SCOPED_TRACE(c.listada);
        ReiniciaImpressao();
        QFile::remove(porta);
        Impressao().TipoImpressao = 'T';
        Impressao().LinhasPorPagina = 66;
        p.inicio = p.fim = c.inicio;
        inst.dialogos.responde(true);
        RelBaixasPorDataPgto r(*base, p);
        ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
        const QStringList l = paginas();
        // Printed, but it moves neither the day, nor the totals, nor the balance.
        EXPECT_EQ(l[9].contains(QStringLiteral("    40,00")), c.listada);
        confere(l, 11,
                {linha({{54, "TOTAL DIA:"}, {71, "      0,00"}, {82, "      0,00"}, {93, "    100,00"}}), QString(),
                 linha({{54, "TOTAL GERAL"}, {71, "      0,00"}, {82, "      0,00"}, {93, "    100,00"}})});
    }
}

TEST_P(Baixas, TotaisPorHistoricoPorDiaComConsumidorAParte)
{
    inst.sessao.EdicaoFilial = EdicaoTotalConsumidor;
    const QDate dia2 = kDia.addDays(1);
    // Only settlements are written here, no titles, and the client names still print.
    baixa("0", 10, "R1", 1, 100, 1, kDia);
    baixa("0", 20, "R2", 1, 40, 1, kDia);
    baixa("0", 10, "R1", 5, 5, 3, kDia);
    baixa("0", 10, "R3", 1, 60, 1, dia2);
    // The consumer's 70 is left out of PAGAMENTO and of every total, and shows only as TOTAL
    // CONSUMIDOR.
    baixa("0", kClienteConsumidor, "C1", 1, 70, 1, kDia);
    ParametrosTotBaixaHistorico p;
    p.inicio = kDia;
    p.fim = dia2;
    // Lists each settlement under its history and adds each day's heading and TOTAL DIA.
    p.mostraBaixas = p.totalPorDia = true;
    inst.dialogos.responde(true);
    {
        RelTotBaixaPorHistorico r(*base, p);
        ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    }
    // On day kDia, JUROS is 5 and PAGAMENTO is 100 + 40 = 140, for a total of 145; the next day
    // PAGAMENTO is 60. The summary lists JUROS 5 and PAGAMENTO 200 for 205, then TOTAL CONSUMIDOR
    // 70. Histories print by description, JUROS before PAGAMENTO, not by code.
    const QString regra(80, QLatin1Char('-'));
    auto baixaL = [](const char* nome, const char* valor, const char* dup, const char* data) {
        return linha({{3, nome}, {42, valor}, {57, dup}, {68, data}});
    };
    confere(paginas(), 1,
            {linha({{1, "CONTAS A RECEBER:LOJA"}, {65, "DATA.:14/12/2026"}}),
             linha({{1, "SISTEMA: NORVEL INFORMATICA LTDA"}, {65, "HORA.:  10:00:00"}}),
             linha({{1, "VALOR TOTAL DE BAIXAS POR HISTORICO DE 02/03/2026 A 03/03/2026"}, {65, "PAG..:0000000001"}}),
             regra,
             linha({{1, "HISTORICO"}, {49, "VALOR"}}),
             regra,
             linha({{1, "02/03/2026"}}),
             QString(),
             linha({{1, "JUROS"}, {42, "        5,00"}}),
             baixaL("ANA", "        5,00", "R1", "02/03/2026"),
             QString(),
             linha({{1, "PAGAMENTO"}, {42, "      140,00"}}),
             baixaL("ANA", "      100,00", "R1", "02/03/2026"),
             baixaL("FORNECEDOR BETA", "       40,00", "R2", "02/03/2026"),
             QString(),
             linha({{28, "TOTAL DIA: "}, {42, "      145,00"}}),
             linha({{1, "03/03/2026"}}),
             QString(),
             linha({{1, "PAGAMENTO"}, {42, "       60,00"}}),
             baixaL("ANA", "       60,00", "R3", "03/03/2026"),
             QString(),
             linha({{28, "TOTAL DIA: "}, {42, "       60,00"}}),
             QString(),
             linha({{1, "JUROS"}, {42, "        5,00"}}),
             linha({{1, "PAGAMENTO"}, {42, "      200,00"}}),
             QString(),
             linha({{28, "TOTAL GERAL:"}, {42, "      205,00"}}),
             QString(),
             linha({{23, "TOTAL CONSUMIDOR:"}, {42, "       70,00"}}),
             QString()});

    // One history limits every total, the consumer's too.
    ReiniciaImpressao();
    QFile::remove(porta);
    Impressao().TipoImpressao = 'T';
    Impressao().LinhasPorPagina = 66;
    // With only history 3 and no details or day totals, the listing shows just JUROS 5 and TOTAL
    // GERAL 5; the consumer's settlement is history 1, so blank lines follow where its total stood
    // before.
    p.historico = 3;
    p.mostraBaixas = p.totalPorDia = false;
    inst.dialogos.responde(true);
    {
        RelTotBaixaPorHistorico r(*base, p);
        ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    }
    confere(paginas(), 7,
            {linha({{1, "JUROS"}, {42, "        5,00"}}), QString(), linha({{28, "TOTAL GERAL:"}, {42, "        5,00"}}), QString(), QString()});
}

TEST_P(Baixas, PlanoDeContasPorClassificacaoEPorCodigo)
{
    GravaLinha(*base, "PLNCTAFC.DB", {{"Filial", 1}, {"Reduzido", 1}, {"CLASSIFICA", "1"}, {"DESCRICAO", "RECEITAS"}, {"NIVEL", "1"},
                                      {"Superior", 0}, {"SOMA_DIMI", "+"}});
    // Written before its superior 120, so the listed order comes from classification or code, not
    // from the order of insertion.
    GravaLinha(*base, "PLNCTAFC.DB", {{"Filial", 1}, {"Reduzido", 150}, {"CLASSIFICA", "1.01.001"}, {"DESCRICAO", "VENDAS A VISTA"},
                                      {"NIVEL", "3"}, {"Superior", 120}, {"SOMA_DIMI", "+"}});
    GravaLinha(*base, "PLNCTAFC.DB", {{"Filial", 1}, {"Reduzido", 120}, {"CLASSIFICA", "1.01"}, {"DESCRICAO", "VENDAS"}, {"NIVEL", "2"},
                                      {"Superior", 1}, {"SOMA_DIMI", "+"}});
    // Branch 2's account falls in both ranges below, yet it never prints.
    GravaLinha(*base, "PLNCTAFC.DB", {{"Filial", 2}, {"Reduzido", 130}, {"CLASSIFICA", "1.02"}, {"DESCRICAO", "OUTRA FILIAL"}, {"NIVEL", "2"}});
    // Removes the fixture's flow accounts so only these accounts can print.
    base->executa(QStringLiteral("DELETE FROM PLNCTAFC WHERE Reduzido IN (501, 502)"));
    struct Caso {
        bool porCodigo;
        const char *ini, *fim;
        QStringList linhas;
    };
    // Descriptions indent one space per level above 1, and SUPER. prints the superior as six
    // digits.
    const QStringList todas{
        linha({{1, "000001"}, {9, "1"}, {23, "RECEITAS"}, {54, "1"}, {56, "000000"}, {67, "+"}}),
        linha({{1, "000120"}, {9, "1.01"}, {23, " VENDAS"}, {54, "2"}, {56, "000001"}, {67, "+"}}),
        linha({{1, "000150"}, {9, "1.01.001"}, {23, "  VENDAS A VISTA"}, {54, "3"}, {56, "000120"}, {67, "+"}}),
    };
    // By classification, from empty to a string that sorts after every classification here, all
    // three accounts print; by code, 000100 to 000199 drops account 1. Each list ends with the
    // blank line after the last account.
    for (const Caso& c : {Caso{false, "", "zzzzzzzzzzzzzzzzz", todas + QStringList{QString()}},
                          Caso{true, "000100", "000199", QStringList{todas[1], todas[2], QString()}}}) {
        SCOPED_TRACE(c.porCodigo);
        ReiniciaImpressao();
        QFile::remove(porta);
        Impressao().TipoImpressao = 'T';
        Impressao().LinhasPorPagina = 66;
        ParametrosPlanoContas p;
        p.porCodigo = c.porCodigo;
        p.inicial = QString::fromLatin1(c.ini);
        p.final_ = QString::fromLatin1(c.fim);
        inst.dialogos.responde(true);
        RelPlanoContas r(*base, p);
        ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
        const QStringList l = paginas();
        EXPECT_TRUE(l[2].startsWith(QStringLiteral("RELATORIO DO PLANO DE CONTAS FLUXO DE CAIXA")));
        EXPECT_EQ(l[4].toStdString(),
                  linha({{1, "CODIGO"}, {9, "CLASSIFICA"}, {23, "DESCRICAO"}, {53, "NV"}, {56, "SUPER."}, {64, "SOMA/DIMIN."}}).toStdString());
        confere(l, 7, c.linhas);
    }
}

// Baixas runs once per database type.
INSTANTIATE_TEST_SUITE_P(Bases, Baixas, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
