// Titles by customer as print files: settlement lists, history summary, a currency; the same
// over the companies of the list.

#include "ListagemTeste.h"
#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "reports/RelDupliPorCliente.h"
#include "core/UniaoLojas.h"

#include <gtest/gtest.h>

namespace {

QString linha(std::initializer_list<std::pair<int, const char*>> t) { return LinhaColunas(t); }

class PorCliente : public ListagemTeste {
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
        GravaLinha(*base, "MOEDA.DB", {{"Cod_Moeda", 2}, {"NOME_MOEDA", "DOLAR"}});
        titulo(10, "A1", kV1, 100);
        baixa(10, "A1", 1, 30, QDate(2026, 3, 5), 1);
        titulo(10, "A2", kV2, 200);
        baixa(10, "A2", 1, 10, QDate(2026, 3, 11), 2);
        baixa(10, "A2", 2, 20, QDate(2026, 4, 20), 1);  // after the cut-off
        titulo(11, "B1", kV1, 50);
        baixa(11, "B1", 1, 50, QDate(2026, 3, 12), 1);

        p = ParametrosCliente::padrao(QDate(2026, 3, 15), 0);
        p.baixadasAte = QDate(2026, 3, 31);
        p.emiInicial = p.vencInicial = QDate(2026, 1, 1);
        p.emiFinal = p.vencFinal = QDate(2026, 12, 31);
    }
    void titulo(int cli, const char* dup, QDate venc, double valor)
    {
        GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cli}, {"DUPLICATA", dup},
                                          {"DATA_ENT", kEnt}, {"DATA_EMI", kEnt}, {"VALOR", valor}, {"Saldo", valor},
                                          {"DATA_VEN", venc}, {"Cod_Banco", 1}, {"TDoc_Cod", 1}});
    }
    void baixa(int cli, const char* dup, int seq, double valor, QDate pag, int hist)
    {
        GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cli}, {"DUPLICATA", dup},
                                          {"DATA_ENT", kEnt}, {"Num_Seq", seq}, {"VALOR", valor}, {"DATA_PAG", pag},
                                          {"Cod_Histo", hist}});
    }

    const QDate kEnt{2026, 2, 1}, kV1{2026, 3, 10}, kV2{2026, 3, 12};
    ParametrosCliente p;
};

TEST_P(PorCliente, ListasResumoETotaisComoImpressos)
{
    p.baixasReduz = p.baixasNaoReduz = true;
    inst.dialogos.responde(true);
    RelDupliPorCliente r(*base, p);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    const QStringList l = paginas();
    const QString regra(132, QLatin1Char('-'));
    const QStringList esperado{
        linha({{1, "CONTAS A RECEBER:LOJA"}, {117, "DATA.:14/12/2026"}}),
        linha({{1, "SISTEMA: NORVEL INFORMATICA LTDA"}, {117, "HORA.:  10:00:00"}}),
        linha({{1, "DUPLICATAS GERAL VENC.: 01/01/2026 A 31/12/2026 DATA BASE: 15/03/2026 POR CLIENTE"}, {117, "PAG..:0000000001"}}),
        QStringLiteral("EMISSAO: 01/01/2026 A 31/12/2026 BAIXADAS ATE: 31/03/2026"),
        regra,
        linha({{1, "CODIGO"}, {8, "NOME"}, {53, "OBSERVACAO"}}),
        linha({{1, "VENCTO"}, {12, "DUPLICATA"}, {23, "ENTRADA"}, {34, "ATR."}, {39, "B A N C O"}, {55, "VALOR DPL"},
               {72, "SALDO"}, {78, "TIP.DOC"}, {91, "VLR.JUROS"}}),
        linha({{11, "HISTORICOS"}, {36, "DT PAGTO"}, {53, "VALOR PAGO"}, {75, "DEVEDOR"}}),
        regra,
        QString(),
        linha({{1, "000010"}, {8, "ANA"}}),
        // With the reducing settlements listed the balance column shows the value.
        linha({{1, "10/03/2026"}, {12, "A1"}, {23, "01/02/2026"}, {34, "   5"}, {39, "BCO1"}, {52, "      100,00"},
               {65, "      100,00"}, {78, "DUPLICATA"}, {91, "     0,00"}}),
        linha({{11, "001 PAGAMENTO            05/03/2026        30,00        70,00"}}),
        linha({{1, "12/03/2026"}, {12, "A2"}, {23, "01/02/2026"}, {34, "   3"}, {39, "BCO1"}, {52, "      200,00"},
               {65, "      200,00"}, {78, "DUPLICATA"}, {91, "     0,00"}}),
        linha({{11, "-------------------- Nao Baixa --------------------"}}),
        linha({{11, "000002 JUROS 11/03/2026        10,00"}, {65, "      200,00"}}),
        linha({{1, "ACUM:"}, {7, "        300,00"}, {25, "SALDO ACUM:"}, {36, "        270,00"}, {52, "      300,00"},
               {65, "      270,00"}}),
        regra,
        linha({{1, "000011"}, {8, "BRUNO"}}),
        linha({{1, "10/03/2026"}, {12, "B1"}, {23, "01/02/2026"}, {34, "   0"}, {39, "BCO1"}, {52, "       50,00"},
               {65, "       50,00"}, {78, "DUPLICATA"}, {91, "     0,00"}}),
        linha({{11, "001 PAGAMENTO            12/03/2026        50,00         0,00"}}),
        linha({{1, "ACUM:"}, {7, "        350,00"}, {25, "SALDO ACUM:"}, {36, "        270,00"}, {52, "       50,00"},
               {65, "        0,00"}}),
        regra,
        linha({{28, "Total Geral/Saldo.:"}, {48, "        350,00"}, {70, "        270,00"}, {84, "     270,00"}, {97, "       0,00"}}),
        regra,
        // The summary counts the reducing settlements up to the cut-off.
        linha({{8, "COD"}, {17, "HISTORICO"}, {57, "VALOR"}}),
        linha({{8, "001"}, {17, "PAGAMENTO"}, {50, "       80,00"}}),
        linha({{50, "       80,00"}}),
    };
    confere(l, 1, esperado);
    ASSERT_GE(l.size(), 66);
    for (int i = static_cast<int>(esperado.size()); i < 66; ++i)
        EXPECT_TRUE(l[i].isEmpty()) << "linha " << i + 1;
    EXPECT_TRUE(l.mid(66).join(QString()).trimmed().isEmpty());
}

TEST_P(PorCliente, MoedaSemValorOuComValorZeroDeixaOTituloDeFora)
{
    struct Caso {
        const char* nome;
        bool gravaZero;
    };
    for (const Caso c : {Caso{"sem valor", false}, Caso{"valor zero", true}}) {
        SCOPED_TRACE(c.nome);
        base->executa(QStringLiteral("DELETE FROM VALORES"), {});
        GravaLinha(*base, "VALORES.DB", {{"Cod_Moeda", 2}, {"DATA", kV1}, {"VALOR", 2.0}});
        if (c.gravaZero)
            GravaLinha(*base, "VALORES.DB", {{"Cod_Moeda", 2}, {"DATA", kV2}, {"VALOR", 0.0}});
        p.moeda = 2;
        p.juroMensal = 3;
        inst.dialogos.registro.clear();
        inst.dialogos.responde(true);
        ReiniciaImpressao();
        Impressao().DestinoImpressao = 'I';
        RelDupliPorCliente r(*base, p);
        r.dataComputador = QDate(2026, 3, 20);
        ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
                  QStringList{QStringLiteral("Valor da moeda nao cadastrado 02 12/03/2026")});
        const QStringList l = paginas();
        // 100,00 at 2,00: value 50,00, balance 35,00; 10 days at 3 % a month on the value is 1,00 of interest,
        // printed as it is; the balance with interest (71,00) is converted.
        confere(l, 10,
                {linha({{1, "000010"}, {8, "ANA"}}),
                 linha({{1, "10/03/2026"}, {12, "A1"}, {23, "01/02/2026"}, {34, "   5"}, {39, "BCO1"}, {52, "       50,00"},
                        {65, "       35,00"}, {78, "DUPLICATA"}, {91, "     1,00"}, {109, "      35,50"}, {121, "      35,00"}}),
                 linha({{1, "ACUM:"}, {7, "         50,00"}, {25, "SALDO ACUM:"}, {36, "         35,00"}, {52, "       50,00"},
                        {65, "       35,00"}, {84, "      35,50"}}),
                 QString(132, QLatin1Char('-'))});
        EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QStringLiteral("A2")));
    }
}

TEST_P(PorCliente, SoTotaisImprimeONomeEOTotalDeCadaCliente)
{
    p.somenteTotais = true;
    p.baixasReduz = true;  // cleared by the window; the listing prints no settlement either way
    p.tipo = TipoListagem::Aberto;
    inst.dialogos.responde(true);
    RelDupliPorCliente r(*base, p);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    const QStringList l = paginas();
    confere(l, 10,
            {QString(), linha({{1, "000010"}, {8, "ANA"}}),
             linha({{1, "ACUM:"}, {7, "        300,00"}, {25, "SALDO ACUM:"}, {36, "        270,00"}, {52, "      300,00"},
                    {65, "      270,00"}}),
             QString(132, QLatin1Char('-')),
             linha({{28, "Total Geral/Saldo.:"}, {48, "        300,00"}, {70, "        270,00"}, {84, "     270,00"},
                    {97, "       0,00"}})});
    EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QStringLiteral("BRUNO")));
}

// --- every company of the list

class PorClienteLojas : public PorCliente {
protected:
    void SetUp() override
    {
        PorCliente::SetUp();
        for (int n = 1; n <= 2; ++n) {
            const QString dir = QStringLiteral("NORVEL\\LOJA%1").arg(n);
            inst.criaBase(dir);
            EntradaLoja& e = inst.sessao.TabelaLojas[static_cast<size_t>(n - 1)];
            e = {QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), dir, QStringLiteral("EMPRESA %1").arg(n)};
            lojas << BaseDados::daPasta(PastaLoja(inst.sessao, dir));
            ASSERT_NE(lojas.last(), nullptr);
        }
        inst.sessao.QuantidadeEmpresas = 2;
        tituloEm(*lojas[0], 10, "A1", 100);
        GravaLinha(*lojas[0], "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", "A1"},
                                              {"DATA_ENT", kEnt}, {"Num_Seq", 1}, {"VALOR", 30.0}, {"DATA_PAG", QDate(2026, 3, 5)},
                                              {"Cod_Histo", 1}});
        tituloEm(*lojas[1], 10, "A1", 60);
        tituloEm(*lojas[1], 11, "B1", 50);
    }
    void tituloEm(BaseDados& b, int cli, const char* dup, double valor)
    {
        GravaLinha(b, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cli}, {"DUPLICATA", dup},
                                      {"DATA_ENT", kEnt}, {"DATA_EMI", kEnt}, {"VALOR", valor}, {"Saldo", valor},
                                      {"DATA_VEN", kV1}, {"Cod_Banco", 1}, {"TDoc_Cod", 1}});
    }
    QList<BaseDados*> lojas;
};

TEST_P(PorClienteLojas, LojaPorTituloTotalSoComDoisEAcumuladoCorrido)
{
    inst.dialogos.responde(true);
    RelDupliPorClienteLojas r(*base, p);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    const QStringList l = paginas();
    confere(l, 6,
            {linha({{1, "CODIGO"}, {8, "NOME"}, {53, "OBSERVACAO"}}),
             linha({{8, "FL VENCTO     DUPLICATA  EMISSAO    ATR. BANCO        TIP.DOC            VALOR DPL        SALDO      "
                        "C/JUROS    ACUMULADO"}}),
             // The name line's own test starts the page: it takes the line under the rule.
             QString(132, QLatin1Char('-')),
             linha({{1, "000010"}, {8, "ANA"}}),
             // The settlement of store 01 lowers its own title only.
             linha({{8, "01"}, {11, "10/03/2026"}, {22, "A1"}, {33, "01/02/2026"}, {44, "   5"}, {49, "BCO1"}, {62, "DUPLICATA"},
                    {78, "      100,00"}, {91, "       70,00"}, {104, "       70,00"}, {117, "       70,00"}}),
             linha({{8, "02"}, {11, "10/03/2026"}, {22, "A1"}, {33, "01/02/2026"}, {44, "   5"}, {49, "BCO1"}, {62, "DUPLICATA"},
                    {78, "       60,00"}, {91, "       60,00"}, {104, "       60,00"}, {117, "      130,00"}}),
             linha({{54, "TOTAIS DO CLIENTE------"}, {78, "      160,00"}, {91, "      130,00"}, {104, "      130,00"},
                    {117, "      130,00"}}),
             linha({{1, "000011"}, {8, "BRUNO"}}),
             linha({{8, "02"}, {11, "10/03/2026"}, {22, "B1"}, {33, "01/02/2026"}, {44, "   5"}, {49, "BCO1"}, {62, "DUPLICATA"},
                    {78, "       50,00"}, {91, "       50,00"}, {104, "       50,00"}, {117, "      180,00"}}),
             linha({{54, "TOTAL GERAL------------"}, {78, "      210,00"}, {91, "      180,00"}, {104, "      180,00"},
                    {117, "      180,00"}}),
             QString()});
}

TEST_P(PorClienteLojas, MoedaComValorZeroAvisaEDeixaOTituloDeFora)
{
    GravaLinha(*base, "VALORES.DB", {{"Cod_Moeda", 2}, {"DATA", kV1}, {"VALOR", 0.0}});
    p.moeda = 2;
    inst.dialogos.responde(true);
    RelDupliPorClienteLojas r(*base, p);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).size(), 3);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).value(0), QStringLiteral("Valor da moeda nao cadastrado 02 10/03/2026"));
    EXPECT_FALSE(paginas().join(QLatin1Char('\n')).contains(QStringLiteral("A1")));
}

INSTANTIATE_TEST_SUITE_P(Bases, PorCliente, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
INSTANTIATE_TEST_SUITE_P(Bases, PorClienteLojas, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
