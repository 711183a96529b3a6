// Titles by issue date, bank, salesperson and cost centre, the accumulated listings and the
// customers' credit data, as print files.

#include "ListagemTeste.h"
#include "core/BaseDados.h"
#include "reports/RelCredito.h"
#include "reports/RelDupliCentroCusto.h"
#include "reports/RelDupliPorBanco.h"
#include "reports/RelDupliPorEmissao.h"
#include "reports/RelDupliPorVendedor.h"

#include <QFile>
#include <gtest/gtest.h>
#include <algorithm>

namespace {

// Runs the receivables listings (by issue date, by bank, by salesperson and by cost centre), the
// accumulated totals by day and by client, and the credit report, and compares their printed lines
// with expected ones built from pairs of column and text. SetUp writes clients, concepts, banks,
// document types, histories, salespeople, a cost centre, five titles and their settlements through
// titulo and baixa. Each test fills its report's parameters, runs executa, asserts Impresso and
// matches the non-empty lines in order. The suite is instantiated once for SQLite and once for
// PostgreSQL.
QString linha(std::initializer_list<std::pair<int, const char*>> t) { return LinhaColunas(t); }
// A rule of n hyphens: 132 wide in most listings here, 80 in the accumulated ones and 180 in the
// credit report.
QString regra(int n) { return QString(n, QLatin1Char('-')); }

class Movimento : public ListagemTeste {
protected:
    // Client 10 has concept 1, a limit of 1000, MAXDIASATR 30, a phone and a CGC. Client 11 has
    // concept 2 and none of those, which the credit report prints as blank or zero columns. That
    // report's concept column shows the first three characters of MSG_TELA, so client 11 gets RES
    // from RESTRITO, not RUI from RUIM.
    void SetUp() override
    {
        ListagemTeste::SetUp();
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "ANA"}, {"FANTASIA", "ANA ME"}, {"Sistema", "0"},
                                        {"Cod_Conc", 1}, {"DT_VALCONC", QDate(2026, 6, 30)}, {"LIMITCRED", 1000.0},
                                        {"DDDFone1", "051"}, {"TELEFONE1", "3333"}, {"CGC", "12345678000190"}, {"MAXDIASATR", 30}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 11}, {"NOME", "BRUNO"}, {"Sistema", "0"}, {"Cod_Conc", 2},
                                        {"DT_VALCONC", QDate(2026, 6, 30)}});
        GravaLinha(*base, "Conceito.DB", {{"Cod_Conc", 1}, {"DESC_CONC", "BOM"}, {"MSG_TELA", "BOM PAGADOR"}});
        GravaLinha(*base, "Conceito.DB", {{"Cod_Conc", 2}, {"DESC_CONC", "RUIM"}, {"MSG_TELA", "RESTRITO"}});
        GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 1}, {"ABREV", "BCO1"}, {"NOME", "BANCO UM"}});
        GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 2}, {"ABREV", "BCO2"}, {"NOME", "BANCO DOIS"}});
        // Types 2 and 4 are what the credit report totals apart as returned cheques and interest.
        // The type name is cut to fit its column: CHEQUE DEVOLVIDO prints as 15 characters in the
        // issue and bank listings and as 14 in the cost-centre one.
        GravaLinha(*base, "TIPOD_CC.DB", {{"TDoc_Cod", 1}, {"TDOC_NOME", "DUPLICATA"}});
        GravaLinha(*base, "TIPOD_CC.DB", {{"TDoc_Cod", 2}, {"TDOC_NOME", "CHEQUE DEVOLVIDO"}});
        GravaLinha(*base, "TIPOD_CC.DB", {{"TDoc_Cod", 4}, {"TDOC_NOME", "JUROS"}});
        // A type 1 history lowers a title's open value, while the type 2 history prints under Nao
        // Baixa and leaves it as it was. So A1 stays open at 100 − 30 − 20 = 50, with the 5 of
        // interest not subtracted.
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 1}, {"DESC_HISTO", "PAGAMENTO"}, {"TIPO_HISTO", "1"}});
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 2}, {"DESC_HISTO", "JUROS"}, {"TIPO_HISTO", "2"}});
        GravaLinha(*base, "VENDEDOR.DB", {{"Filial", 1}, {"Cod_Vende", 1}, {"NOME_VENDE", "CARLOS"}});
        GravaLinha(*base, "VENDEDOR.DB", {{"Filial", 1}, {"Cod_Vende", 2}, {"NOME_VENDE", "DORA"}});
        GravaLinha(*base, "Custocc.DB", {{"Cod_CCusto", 1}, {"NOME_CC", "COMERCIAL"}});
        // A1: issued 02/03, due 10/03, bank 1, centre 1, salesperson 1, paid 30 on 05/03 and 20 (cheque) on 12/03.
        titulo(10, "A1", e1, v1, 100, 1, 1, 1, 1);
        baixa(10, "A1", e1, 1, 30, QDate(2026, 3, 5), 1);
        // The only settlement with a cheque number, so it alone makes the 20 of TOTAL CHEQUES;
        // this title's 30 and A2's 40 make the 70 of DINHEIRO.
        baixa(10, "A1", e1, 2, 20, QDate(2026, 3, 12), 1, "000123");
        baixa(10, "A1", e1, 3, 5, QDate(2026, 3, 12), 2);
        // A2: issued 02/03, due 12/03, bank 2, no centre, paid off late.
        titulo(10, "A2", e1, v2, 40, 2, 0, 1, 1);
        // Paid after hoje, yet A2 shows an open value of 0 in every listing below, so the
        // settlement counts whatever its payment date.
        baixa(10, "A2", e1, 1, 40, QDate(2026, 3, 20), 1);
        // B1: issued 03/03, due 10/03, bank 1, centre 1, salesperson 2, open.
        titulo(11, "B1", e2, v1, 70, 1, 1, 2, 1);
        // Types 2 and 4 of ANA (credit data), due later.
        titulo(10, "C1", e2, QDate(2026, 3, 30), 15, 1, 1, 1, 2);
        titulo(10, "J1", e2, QDate(2026, 3, 30), 7, 1, 1, 1, 4);
    }
    // Writes one receivable with SISTEMA 0, an issue date equal to the entry date and Saldo equal
    // to VALOR. The bank listing's SALDO column prints that stored 100 for A1, while the other
    // listings show the 50 left after settlements. Every title carries IPI 1.5 and freight 2.0 for
    // the salesperson listing. Nome is picked from cli, 10 against any other code, to match the
    // client rows.
    void titulo(int cli, const char* dup, QDate ent, QDate venc, double valor, int banco, int centro, int vend, int tipo)
    {
        GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cli}, {"DUPLICATA", dup},
                                          {"DATA_ENT", ent}, {"DATA_EMI", ent}, {"VALOR", valor}, {"Saldo", valor},
                                          {"DATA_VEN", venc}, {"Cod_Banco", banco}, {"TDoc_Cod", tipo}, {"Cod_CCusto", centro},
                                          {"Cod_Vend1", vend}, {"Nome", cli == 10 ? "ANA" : "BRUNO"}, {"VALOR_IPI", 1.5},
                                          {"Vlr_Frete", 2.0}});
    }
    // Writes one settlement keyed by client, title, entry date and Num_Seq, with DATA_CON set to
    // the payment date; cheque defaults to empty, which the issue listing counts as cash.
    void baixa(int cli, const char* dup, QDate ent, int seq, double valor, QDate pag, int hist, const char* cheque = "")
    {
        GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cli}, {"DUPLICATA", dup},
                                          {"DATA_ENT", ent}, {"Num_Seq", seq}, {"VALOR", valor}, {"DATA_PAG", pag},
                                          {"DATA_CON", pag}, {"Cod_Histo", hist}, {"NR_CHEQUE", cheque}});
    }
    // The printed lines that hold something, in order.
    QStringList impressas() const
    {
        QStringList r;
        // paginas gives every line, blank spacing and page padding included; dropping the empty
        // ones lets the expected lists leave blank lines out.
        for (const QString& l : paginas())
            if (!l.isEmpty())
                r << l;
        return r;
    }
    void confereImpressas(const QStringList& esperado)
    {
        const QStringList l = impressas();
        // Runs to the longer of the two lists. value(i) returns an empty string past either end,
        // so a missing or extra line fails as a mismatch against empty, and the message numbers
        // lines from 1.
        for (int i = 0; i < std::max(l.size(), esperado.size()); ++i)
            EXPECT_EQ(l.value(i).toStdString(), esperado.value(i).toStdString()) << "linha impressa " << i + 1;
    }
    // The entry and issue days e1 and e2 form the two day groups of the issue listings; v1 is the
    // due day of A1 and B1, and v2 that of A2.
    const QDate e1{2026, 3, 2}, e2{2026, 3, 3}, v1{2026, 3, 10}, v2{2026, 3, 12};
    // The base date that day counts are taken against, e.g. DIAS ATRASO 0013 for issue day e1 (15
    // − 2) and 0005 in the bank listing for due day v1 (15 − 10).
    const QDate hoje{2026, 3, 15};
};

TEST_P(Movimento, EmissaoPorDiaComBaixasTotaisECheques)
{
    inst.sessao.EdicaoFilial = 95;
    ParametrosEmissao p;
    p.hoje = hoje;
    p.emiInicial = p.vencInicial = QDate(2026, 1, 1);
    p.emiFinal = p.vencFinal = QDate(2026, 12, 31);
    // Settlements print under each title with the open value after each one, and each issue day
    // closes with TOTAL DO DIA.
    p.baixas = p.totalPorDia = true;
    inst.dialogos.responde(true);
    RelDupliPorEmissao r(*base, p);
    // Day e1 sums A1's 100 and A2's 40 to 140, open 50 + 0 = 50; day e2 sums 15, 7 and 70 to 92,
    // all open; the grand totals are 232 and 142. A client's code and name print only on its first
    // title of the day.
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    // Each day its heading and total; the cheque and cash line counts every reducing settlement.
    confereImpressas({
             linha({{1, "CONTAS A RECEBER:LOJA"}, {117, "DATA.:14/12/2026"}}),
             linha({{1, "SISTEMA: NORVEL INFORMATICA LTDA"}, {117, "HORA.:"}, {125, "10:00:00"}}),
             linha({{1, "CONTAS A RECEBER POR EMISSAO - DE: 01/01/2026 A 31/12/2026"}, {61, "DATA BASE.: 15/03/2026"}, {117, "PAG..:0000000001"}}),
             regra(132),
             linha({{1, "CODIGO NOME"}, {49, "DUPLICATA"}, {62, "VENCTO"}, {71, "BANCO"}, {84, "VALOR DUPLICATA VALOR EM ABERTO"}, {117, "TIPDOC"}}),
             regra(132),
             linha({{1, "DATA EMISSAO:"}, {18, "02/03/2026"}, {34, "DIAS ATRASO: 0013"}}),
             linha({{1, "000010 ANA"}, {49, "A1"}, {60, "10/03/2026 BCO1"}, {94, "100,00"}, {111, "50,00 DUPLICATA"}}),
             linha({{1, "Baixas-> 001 PAGAMENTO 05/03/2026"}, {44, "30,00"}, {59, "70,00"}}),
             linha({{10, "001 PAGAMENTO 12/03/2026"}, {44, "20,00"}, {59, "50,00"}}),
             linha({{1, "Nao Baixa002 JUROS 12/03/2026"}, {41, "5,00"}, {80, "50,00"}}),
             linha({{49, "A2"}, {60, "12/03/2026 BCO2"}, {95, "40,00"}, {112, "0,00 DUPLICATA"}}),
             linha({{1, "Baixas-> 001 PAGAMENTO 20/03/2026"}, {44, "40,00"}, {60, "0,00"}}),
             linha({{65, "TOTAL DO DIA"}, {94, "140,00"}, {111, "50,00"}}),
             regra(132),
             linha({{1, "DATA EMISSAO:"}, {18, "03/03/2026"}, {34, "DIAS ATRASO: 0012"}}),
             linha({{1, "000010 ANA"}, {49, "C1"}, {60, "30/03/2026 BCO1"}, {95, "15,00"}, {111, "15,00 CHEQUE DEVOLVID"}}),
             linha({{49, "J1"}, {60, "30/03/2026 BCO1"}, {96, "7,00"}, {112, "7,00 JUROS"}}),
             linha({{1, "000011 BRUNO"}, {49, "B1"}, {60, "10/03/2026 BCO1"}, {95, "70,00"}, {111, "70,00 DUPLICATA"}}),
             linha({{65, "TOTAL DO DIA"}, {95, "92,00"}, {111, "92,00"}}),
             regra(132),
             linha({{65, "TOTAL GERAL"}, {94, "232,00"}, {110, "142,00"}}),
             regra(132),
             linha({{1, "TOTAL CHEQUES:"}, {21, "20,00"}, {30, "DINHEIRO:"}, {45, "70,00"}}),
             regra(132)});

}

TEST_P(Movimento, AcumuladosPorDiaEPorCliente)
{
    {
        inst.dialogos.responde(true);
        // Each day's value is the full VALOR issued on it, 140 on e1 and 92 on e2, accumulated to
        // 140 and 232.
        RelAcumuladoPorEmissao r(*base, QDate(2026, 1, 1), QDate(2026, 12, 31));
        ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
        const QStringList l = impressas();
        confere(l, 5, {linha({{1, "DATA"}, {22, "VALOR DO DIA"}, {40, "VLR. ACUMULADO"}}), regra(80),
                       linha({{1, "02/03/2026"}, {20, "        140,00"}, {40, "        140,00"}}),
                       linha({{1, "03/03/2026"}, {20, "         92,00"}, {40, "        232,00"}})});
        EXPECT_EQ(l.size(), 8);
    }
    ReiniciaImpressao();
    // The second report runs from a reset print state with DestinoImpressao set to 'I', and its
    // eight lines are checked apart from the first report's.
    Impressao().DestinoImpressao = 'I';
    {
        inst.dialogos.responde(true);
        // Client codes 0 to 999999 and wide issue and due ranges take in both clients. Client 10's
        // figure is all four of its titles, 100 + 40 + 15 + 7 = 162, and client 11's 70
        // accumulates to 232.
        RelAcumuladoPorCliente r(*base, 0, 999999, QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 1, 1), QDate(2026, 12, 31));
        ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
        const QStringList l = impressas();
        confere(l, 3, {linha({{1, "ACUMULADO DE DUPLICATAS POR CLIENTE DE: 01/01/2026 A 31/12/2026"}, {65, "PAG..:0000000001"}}),
                       regra(80), linha({{1, "CLIENTE"}, {45, "VLR.CLIENTE   VLR.ACUMULADO"}}), regra(80),
                       linha({{1, "000010"}, {8, "- ANA"}, {42, "        162,00"}, {58, "        162,00"}}),
                       linha({{1, "000011"}, {8, "- BRUNO"}, {42, "         70,00"}, {58, "        232,00"}})});
        EXPECT_EQ(l.size(), 8);
    }
}

TEST_P(Movimento, BancoPorDiaComTotaisEBaixas)
{
    ParametrosBanco p;
    // With tipo 1 the titles group by bank, then by due day, then by client.
    p.tipo = 1;
    p.hoje = hoje;
    p.vencInicial = QDate(2026, 1, 1);
    p.vencFinal = QDate(2026, 12, 31);
    // Settlements print beneath each title with the running DEVEDOR, A1 going 100 → 70 → 50, and
    // interest follows its own Nao Baixa separator.
    p.baixas = true;
    inst.dialogos.responde(true);
    RelDupliPorBanco r(*base, p);
    // Bank 1's day v1 totals 170 in value (100 + 70) and 120 open (50 + 70), and its later day
    // adds 22 and 22 for 192 and 142. Bank 2 holds A2's 40 and 0, and the grand total is 232 and
    // 142. Days after hoje print as negative, 15 − 30 as -0015.
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    // The days overwrite the heading's colon (it ends at column 47), as laid out.
    confereImpressas({
             linha({{1, "CONTAS A RECEBER:LOJA"}, {117, "DATA.:14/12/2026"}}),
             linha({{1, "SISTEMA: NORVEL INFORMATICA LTDA"}, {117, "HORA.:"}, {125, "10:00:00"}}),
             linha({{1, "DUPLICATAS GERAL VENC.: 01/01/2026 A 31/12/2026 DATA BASE: 15/03/2026 POR CLIENTE"}, {117, "PAG..:0000000001"}}),
             regra(132),
             linha({{1, "CODIGO NOME"}, {50, "DUPLICATA"}, {62, "ENTRADA"}, {80, "VALOR DPL"}, {99, "SALDO"}, {106, "TIP.DOC"}}),
             linha({{11, "HISTORICOS"}, {36, "DT PAGTO"}, {53, "VALOR PAGO"}, {75, "DEVEDOR"}}),
             regra(132),
             linha({{1, "BANCO:"}, {9, "000001 BANCO UM"}}),
             linha({{1, "DATA.:"}, {9, "10/03/2026"}, {34, "DIAS ATRASO..0005"}}),
             linha({{1, "000010 ANA"}, {50, "A1"}, {62, "02/03/2026"}, {83, "100,00"}, {98, "100,00"}, {106, "DUPLICATA"}}),
             linha({{11, "000001 PAGAMENTO 05/03/2026"}, {46, "30,00"}, {59, "70,00"}}),
             linha({{11, "000001 PAGAMENTO 12/03/2026"}, {46, "20,00"}, {59, "50,00"}}),
             linha({{11, "-------------------- Nao Baixa --------------------"}}),
             linha({{11, "000002 JUROS 12/03/2026"}, {43, "5,00"}, {73, "50,00"}}),
             linha({{1, "000011 BRUNO"}, {50, "B1"}, {62, "03/03/2026"}, {84, "70,00"}, {99, "70,00"}, {106, "DUPLICATA"}}),
             linha({{50, "TOTAL DO DIA:"}, {83, "170,00"}, {98, "120,00"}}),
             regra(132),
             linha({{1, "DATA.:"}, {9, "30/03/2026"}, {34, "DIAS ATRASO..-0015"}}),
             linha({{1, "000010 ANA"}, {50, "C1"}, {62, "03/03/2026"}, {84, "15,00"}, {99, "15,00"}, {106, "CHEQUE DEVOLVID"}}),
             linha({{50, "J1"}, {62, "03/03/2026"}, {85, "7,00"}, {100, "7,00"}, {106, "JUROS"}}),
             linha({{50, "TOTAL DO DIA:"}, {84, "22,00"}, {99, "22,00"}}),
             regra(132),
             linha({{50, "TOTAL DO BANCO:"}, {83, "192,00"}, {98, "142,00"}}),
             regra(132),
             linha({{1, "BANCO:"}, {9, "000002 BANCO DOIS"}}),
             linha({{1, "DATA.:"}, {9, "12/03/2026"}, {34, "DIAS ATRASO..0003"}}),
             linha({{1, "000010 ANA"}, {50, "A2"}, {62, "02/03/2026"}, {84, "40,00"}, {99, "40,00"}, {106, "DUPLICATA"}}),
             linha({{11, "000001 PAGAMENTO 20/03/2026"}, {46, "40,00"}, {60, "0,00"}}),
             linha({{50, "TOTAL DO DIA:"}, {84, "40,00"}, {100, "0,00"}}),
             regra(132),
             linha({{50, "TOTAL DO BANCO:"}, {84, "40,00"}, {100, "0,00"}}),
             regra(132),
             linha({{50, "TOTAL GERAL ......:"}, {83, "232,00"}, {98, "142,00"}, {112, "192,00"}}),
             regra(132)});

}

TEST_P(Movimento, VendedorPorClienteComAcumuladoIpiEFrete)
{
    ParametrosVendedor p;
    // With tipo 1 the titles group by salesperson and then by client, in due-date order within a
    // client.
    p.tipo = 1;
    p.hoje = hoje;
    p.emiInicial = p.vencInicial = QDate(2026, 1, 1);
    p.emiFinal = p.vencFinal = QDate(2026, 12, 31);
    // Adds the IPI and FRETE columns at 1,50 and 2,00 per title: client 10's four titles total
    // 6,00 and 8,00, and all five titles total 7,50 and 10,00.
    p.ipiFrete = true;
    inst.dialogos.responde(true);
    RelDupliPorVendedor r(*base, p);
    // ACUMULADO runs the open values within a client: 50, 50 (A2 adds 0), 65, 72. ATR is hoje
    // minus the due day, 5 for A1 and −15 for C1 and J1, while A2, settled in full, shows 0.
    // Client 10's FANTASIA follows its client line; client 11 has none.
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    confereImpressas({
             linha({{1, "CONTAS A RECEBER:LOJA"}, {117, "DATA.:14/12/2026"}}),
             linha({{1, "SISTEMA: NORVEL INFORMATICA LTDA"}, {117, "HORA.:"}, {125, "10:00:00"}}),
             linha({{1, "CONTAS A RECEBER POR VENDEDOR"}, {117, "PAG..:0000000001"}}),
             linha({{8, "DUPLICATAS GERAL EMIS: 01/01/2026 A 31/12/2026 VENC.: 01/01/2026 A 31/12/2026"}, {93, "DATA BASE: 15/03/2026"}}),
             regra(132),
             linha({{1, "NOME"}, {42, "CODIGO"}}),
             linha({{1, "VENCTO"}, {12, "DUPLICATA TIP.DOC EMISSAO"}, {41, "ATR. B A N C O"}, {64, "VALOR DPL"}, {83, "SALDO"}, {93, "ACUMULADO"}, {114, "IPI"}, {127, "FRETE"}}),
             regra(132),
             linha({{1, "Vendedor.: 1 CARLOS"}}),
             regra(132),
             linha({{1, "ANA 10"}, {51, "ANA ME"}}),
             linha({{1, "10/03/2026 A1"}, {23, "1"}, {30, "02/03/2026"}, {44, "5"}, {47, "BCO1"}, {67, "100,00"}, {83, "50,00"}, {97, "50,00"}, {113, "1,50"}, {128, "2,00"}}),
             linha({{1, "12/03/2026 A2"}, {23, "1"}, {30, "02/03/2026"}, {44, "0"}, {47, "BCO2"}, {68, "40,00"}, {84, "0,00"}, {97, "50,00"}, {113, "1,50"}, {128, "2,00"}}),
             linha({{1, "30/03/2026 C1"}, {23, "2"}, {30, "03/03/2026"}, {42, "-15"}, {47, "BCO1"}, {68, "15,00"}, {83, "15,00"}, {97, "65,00"}, {113, "1,50"}, {128, "2,00"}}),
             linha({{1, "30/03/2026 J1"}, {23, "4"}, {30, "03/03/2026"}, {42, "-15"}, {47, "BCO1"}, {69, "7,00"}, {84, "7,00"}, {97, "72,00"}, {113, "1,50"}, {128, "2,00"}}),
             linha({{35, "TOTAL CLIENTE.:"}, {67, "162,00"}, {83, "72,00"}, {113, "6,00"}, {128, "8,00"}}),
             linha({{35, "TOTAL VENDEDOR:"}, {67, "162,00"}, {83, "72,00"}, {113, "6,00"}, {128, "8,00"}}),
             regra(132),
             linha({{1, "Vendedor.: 2 DORA"}}),
             regra(132),
             linha({{1, "BRUNO 11"}}),
             linha({{1, "10/03/2026 B1"}, {23, "1"}, {30, "03/03/2026"}, {44, "5"}, {47, "BCO1"}, {68, "70,00"}, {83, "70,00"}, {97, "70,00"}, {113, "1,50"}, {128, "2,00"}}),
             linha({{35, "TOTAL CLIENTE.:"}, {68, "70,00"}, {83, "70,00"}, {113, "1,50"}, {128, "2,00"}}),
             linha({{35, "TOTAL VENDEDOR:"}, {68, "70,00"}, {83, "70,00"}, {113, "1,50"}, {128, "2,00"}}),
             regra(132),
             regra(132),
             linha({{35, "TOTAL GERAL....:"}, {67, "232,00"}, {82, "142,00"}, {113, "7,50"}, {127, "10,00"}})});

}

TEST_P(Movimento, CentroDeCustoComDatasDePagamentoETotais)
{
    ParametrosCentroCusto p;
    // One wide range for due, issue and payment dates, so every title and settlement enters.
    p.vencInicial = p.emiInicial = p.pagInicial = QDate(2026, 1, 1);
    p.vencFinal = p.emiFinal = p.pagFinal = QDate(2026, 12, 31);
    p.totalPorDia = true;
    inst.dialogos.responde(true);
    RelDupliCentroCusto r(*base, p);
    // A2, with centre 0, stands alone under the empty name with 40 and 0. In the named centre, due
    // day v1 totals 170 and 120 from A1 and B1, and the later day 22 and 22 from C1 and J1, for
    // 192 and 142. A1's settlements fall on two dates, so one further date line follows it. Unlike
    // in the issue listing, the client repeats on every title.
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    // Titles without a centre first, under an empty name; each further payment date on its own line.
    confereImpressas({
             linha({{1, "CONTAS A RECEBER:LOJA"}, {117, "DATA.:14/12/2026"}}),
             linha({{1, "SISTEMA: NORVEL INFORMATICA LTDA"}, {117, "HORA.:"}, {125, "10:00:00"}}),
             linha({{1, "DUPLICATAS POR CENTRO DE CUSTO"}, {117, "PAG..:0000000001"}}),
             regra(132),
             linha({{1, "CODIGO NOME"}, {49, "DUPLICATA"}, {64, "VENCTO"}, {76, "PGTO"}, {85, "EMISSÃO"}, {95, "VLR DUPLIC"}, {108, "VLR ABERTO TIPDOC"}}),
             regra(132),
             linha({{1, "CENTRO DE CUSTO:"}}),
             linha({{1, "000010 ANA"}, {49, "A2"}, {60, "12/03/2026 20/03/2026"}, {85, "02/03/2026"}, {101, "40,00"}, {114, "0,00 DUPLICATA"}}),
             linha({{49, "TOTAL DO DIA:"}, {101, "40,00"}, {114, "0,00"}}),
             linha({{49, "TOTAL DO CENTRO DE CUSTO:"}, {101, "40,00"}, {114, "0,00"}}),
             linha({{1, "CENTRO DE CUSTO: COMERCIAL"}}),
             linha({{1, "000010 ANA"}, {49, "A1"}, {60, "10/03/2026 05/03/2026"}, {85, "02/03/2026"}, {100, "100,00"}, {113, "50,00 DUPLICATA"}}),
             linha({{71, "12/03/2026"}}),
             linha({{1, "000011 BRUNO"}, {49, "B1"}, {60, "10/03/2026"}, {85, "03/03/2026"}, {101, "70,00"}, {113, "70,00 DUPLICATA"}}),
             linha({{49, "TOTAL DO DIA:"}, {100, "170,00"}, {112, "120,00"}}),
             linha({{1, "000010 ANA"}, {49, "C1"}, {60, "30/03/2026"}, {85, "03/03/2026"}, {101, "15,00"}, {113, "15,00 CHEQUE DEVOLVI"}}),
             linha({{1, "000010 ANA"}, {49, "J1"}, {60, "30/03/2026"}, {85, "03/03/2026"}, {102, "7,00"}, {114, "7,00 JUROS"}}),
             linha({{49, "TOTAL DO DIA:"}, {101, "22,00"}, {113, "22,00"}}),
             linha({{49, "TOTAL DO CENTRO DE CUSTO:"}, {100, "192,00"}, {112, "142,00"}}),
             linha({{49, "TOTAL GERAL:"}, {100, "232,00"}, {112, "142,00"}})});

}

TEST_P(Movimento, CreditoComAbertoAtrasoJurosECheques)
{
    ParametrosCredito p;
    // Both concept codes are chosen, so both clients are listed.
    p.conceitos = {1, 2};
    p.validadeInicial = QDate(2026, 1, 1);
    // The range holds the DT_VALCONC both clients share, so they print under one validity heading.
    p.validadeFinal = QDate(2026, 12, 31);
    p.dataBase = hoje;
    inst.dialogos.responde(true);
    RelCredito r(*base, p);
    // Client 10: the 50 open is A1's remainder, since A2 is paid; 50 is overdue in 1 title because
    // A1 fell due before dataBase; interest 7 is J1 and returned cheques 15 is C1. Client 11: B1's
    // 70 is both open and overdue, with limit, MAD, interest and cheques at zero.
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    // Types 2 and 4 apart and never overdue; the paid title adds nothing.
    confereImpressas({
             linha({{1, "CONTAS A RECEBER:LOJA"}, {165, "DATA.:14/12/2026"}}),
             linha({{1, "SISTEMA: NORVEL INFORMATICA LTDA"}, {165, "HORA.:"}, {173, "10:00:00"}}),
             linha({{1, "RELATORIO DE INFORMACOES DE CREDITO - PERIODO DE VALIDADE DO CONCEITO: 01/01/2026 A 31/12/2026"}, {165, "PAG..:0000000001"}}),
             regra(180),
             linha({{1, "CODIGO CTO NOME"}, {52, "TELEFONE"}, {74, "CGC"}, {89, "VALOR ABERTO"}, {110, "LIMITE"}, {118, "MAD"}, {123, "DT.INICIAL"}, {135, "VALOR ATRAZO DPS"}, {153, "VALOR JUROS"}, {166, "VALOR CH.DEV."}}),
             regra(180),
             linha({{1, "VALIDADE DO CONCEITO: 30/06/2026VALIDADE DO CONCEITO: 30/06/2026"}}),
             linha({{1, "10"}, {8, "BOM ANA"}, {52, "051 3333"}, {74, "12345678000190"}, {96, "50,00"}, {108, "1.000,00"}, {119, "30"}, {142, "50,00"}, {150, "1"}, {160, "7,00"}, {174, "15,00"}}),
             linha({{1, "11"}, {8, "RES BRUNO"}, {96, "70,00"}, {112, "0,00"}, {120, "0"}, {142, "70,00"}, {150, "1"}, {160, "0,00"}, {175, "0,00"}})});
    // The heading is struck twice on a text printer.
    QFile arq(porta);
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    // A carriage return without a line feed brings the head back over the same line; the line view
    // above shows the two copies joined with nothing between.
    EXPECT_TRUE(arq.readAll().contains("VALIDADE DO CONCEITO: 30/06/2026\rVALIDADE DO CONCEITO: 30/06/2026"));
}

// Every Movimento test runs once per database type, with NomeBase naming each instance.
INSTANTIATE_TEST_SUITE_P(Bases, Movimento, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
