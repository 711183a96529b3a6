// The contract on the text printer: the three layouts at their positions, copies, typed debits.
#include "../reports/ListagemTeste.h"
#include "AditivoTeste.h"
#include "AplicacaoTeste.h"

#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "factoring/ContratoTexto.h"
#include "factoring/FechamentoAditivo.h"
#include "factoring/ui/TFoImprContrato.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Prints aditivo contracts through ImprimeContrato into a file used as the printer port, in text
// mode at 66 lines a page, and checks chosen lines of each page by content or by column. The
// edition selects the layout: 0 and 78 print the bordero and a calculation page, 88 the term of
// aditivo followed by its calculation, and 155 the calculation with cheques followed by the
// bordero. paginas cuts the file into pages of 66 lines, and L reads one line of a page, 1-based.
// The window test drives the same printing from TFoImprContrato, and every test runs on both
// backends.
constexpr int Linhas = 66;

class ContratoTexto : public AditivoTeste {
protected:
    void SetUp() override
    {
        AditivoTeste::SetUp();
        // Resets the printing state, points the session's port at porta.prn and fixes destination
        // 'I', type 'T', no prefix and 66 lines a page, so every test prints the same way.
        ReiniciaImpressao();
        porta = inst.arquivo(QStringLiteral("porta.prn"));
        inst.sessao.PortaImpressao = porta;
        Impressao().DestinoImpressao = 'I';
        Impressao().TipoImpressao = 'T';
        Impressao().PrefixoImpressao.clear();
        Impressao().LinhasPorPagina = Linhas;
        // Phone, city and the branch's CGC feed the header, the place-and-date line and the
        // calculation page; the CGC is stored unmasked and printed as stored.
        Consulta(*base, QStringLiteral("UPDATE Filial SET FIL_FONE = '5133334444', Fil_Cidade = 'PORTO ALEGRE', "
                                       "CGC = '11222333000181' WHERE Filial = 1")).executa();
        // The contratante's 14-digit CGC is the one printed masked as 12.345.678/0001-95.
        Consulta(*base, QStringLiteral("UPDATE Clifor SET CGC = '12345678000195' WHERE Cod_Clifor = ?"), {kContratante})
            .executa();
        // Two witnesses with RG and CPF, printed by the term (edition 88) and by the cheque layout
        // (155).
        Consulta(*base, QStringLiteral("UPDATE CRECFG SET Testemunha1 = 'JOAO', RG1 = '111', CPF1 = '222', "
                                       "Testemunha2 = 'MARIA', RG2 = '333', CPF2 = '444' WHERE Filial = 1")).executa();
    }
    // Resets printing again so the settings made here do not reach later tests.
    void TearDown() override { ReiniciaImpressao(); }

    // Builds a request for branch 1; edicao selects the layout and copias the number of times each
    // page is printed.
    PedidoContrato pedido(const QString& cod, int edicao, int copias = 1)
    {
        PedidoContrato p;
        p.filial = 1;
        p.codAditiv = cod;
        p.edicao = edicao;
        p.copias = copias;
        return p;
    }
    // The pages of the print file, each of 66 lines, trailing blanks removed.
    QList<QStringList> paginas()
    {
        const QStringList l = LinhasImpressas(porta);
        QList<QStringList> r;
        // Only whole pages are kept: a trailing remainder shorter than 66 lines is dropped.
        for (int i = 0; i + Linhas <= l.size(); i += Linhas)
            r << l.mid(i, Linhas);
        return r;
    }
    // The titles' net from SomaTitulosAditivo, before any typed debit is subtracted.
    Dinheiro liquidoTitulos(const QString& cod) { return SomaTitulosAditivo(*base, 1, cod).liquido; }
    QString porta;
};

// Line `n` (1-based) of a page.
QString L(const QStringList& pagina, int n) { return pagina.value(n - 1); }

// Standard layout with 31 titles, 2 copies and three typed debits.
TEST_P(ContratoTexto, PadraoBorderoEmDuasPaginasCalculoPorUltimoCadaPaginaEmCopias)
{
    const QString cod = novoAditivo();
    comTitulos(cod, 31);
    PedidoContrato p = pedido(cod, 0, 2);
    // Only TARIFA DE CADASTRO is a real debit: the 99 has no text, and AVISO has 0.
    p.debitos = {{QStringLiteral("TARIFA DE CADASTRO"), R("30")}, {QString(), R("99")}, {QStringLiteral("AVISO"), R("0")}};
    ASSERT_TRUE(ImprimeContrato(*base, p));

    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Reads the raw bytes split on '\n' only, so the copies are compared exactly and the '\r' of
    // each line ending stays visible.
    const QList<QByteArray> bruto = f.readAll().split('\n');
    // Three pages, each printed twice, give at least 6 × 66 lines.
    ASSERT_GE(bruto.size(), 6 * Linhas);
    // Every page twice in a row, byte for byte; the copies carry the same number.
    for (int pg = 0; pg < 3; ++pg)
        for (int i = 0; i < Linhas; ++i)
            ASSERT_EQ(bruto[(2 * pg) * Linhas + i], bruto[(2 * pg + 1) * Linhas + i]) << pg << " " << i;
    EXPECT_TRUE(bruto[0].endsWith("\r"));

    const QList<QStringList> pg = paginas();
    ASSERT_EQ(pg.size(), 6);
    // Copies take the odd indexes, so 0, 2 and 4 are the three distinct pages: two bordero pages
    // printed first and the calculation last, though the calculation is numbered page 1 and the
    // bordero pages 2 and 3.
    const QStringList b1 = pg[0], b2 = pg[2], calc = pg[4];
    EXPECT_EQ(L(b1, 2), LinhaColunas({{1, "FILIAL UM"}, {72, "PAG.:  2"}}));
    EXPECT_EQ(L(b2, 2), LinhaColunas({{1, "FILIAL UM"}, {72, "PAG.:  3"}}));
    EXPECT_EQ(L(calc, 2), LinhaColunas({{1, "FILIAL UM"}, {72, "PAG.:  1"}}));
    EXPECT_EQ(L(b1, 3), QStringLiteral("Fone/Fax: 5133334444"));
    EXPECT_EQ(L(b1, 7), QStringLiteral("2. RELACAO DOS TITULOS OBJETO DO CONTRATO (BORDERO)"));
    EXPECT_EQ(L(b1, 9), QStringLiteral("|Documento |Sacado                             |Prazo|Vencimento|         Valor|"));
    // Each title row holds document, sacado, term in days, due date and value in Brazilian format;
    // T-1 is due on 31/03/2024, 30 days after the aditivo's date.
    EXPECT_EQ(L(b1, 11), QStringLiteral("|T-1       |SACADO DEZ                         |  30 |31/03/2024|      1.000,00|"));
    // 29 titles on the first bordero page (lines 11 to 39), the other 2 on the next (lines 10, 11).
    auto titulos = [](const QStringList& pagina) {
        int n = 0;
        for (const QString& x : pagina)
            n += x.startsWith(QStringLiteral("|T-"));
        return n;
    };
    EXPECT_EQ(titulos(b1), 29);
    EXPECT_TRUE(L(b1, 39).startsWith(QStringLiteral("|T-")));
    EXPECT_TRUE(L(b1, 40).isEmpty());
    EXPECT_TRUE(L(b1, 43).isEmpty());  // the clauses stand only on the last bordero page
    EXPECT_EQ(titulos(b2), 2);
    EXPECT_EQ(L(b2, 6), QStringLiteral("2. RELACAO DOS TITULOS OBJETO DO CONTRATO (BORDERO)"));
    EXPECT_TRUE(L(b2, 10).startsWith(QStringLiteral("|T-")));
    EXPECT_TRUE(L(b2, 11).startsWith(QStringLiteral("|T-")));
    // After the last title, the table is closed by its bottom border.
    EXPECT_EQ(L(b2, 12), QStringLiteral("+----------+-----------------------------------+-----+----------+--------------+"));
    EXPECT_EQ(L(b2, 43), QStringLiteral("        A contratada recebe neste ato, a documentacao referente aos titulos"));
    EXPECT_EQ(L(b2, 52), QStringLiteral("    representados pelos titulos de credito acima  relacionados, e  servicos"));
    EXPECT_EQ(L(b2, 53), QStringLiteral("    contratados."));
    // "Marco" from the contract's own month names; the comma at column 56.
    EXPECT_EQ(L(b2, 56), LinhaColunas({{44, "PORTO ALEGRE,"}, {58, "01 de Marco de 2024"}}));
    // The signature block holds the contratante's rule and name, then the branch as the other
    // party.
    EXPECT_EQ(L(b2, 59), LinhaColunas({{28, "CONTRATANTE: ----------------------------------------"}}));
    EXPECT_EQ(L(b2, 60), LinhaColunas({{41, "CONTRATANTE UM"}}));
    EXPECT_EQ(L(b2, 64), LinhaColunas({{41, "FILIAL UM"}}));

    // The calculation page opens with the contract heading and the aditivo number, then both
    // parties; the contratante's CGC is masked and the branch's is printed as stored.
    EXPECT_EQ(L(calc, 6), QStringLiteral("CONTRATO DE FOMENTO MERCANTIL, atraves de promessa de alienacao transferencia"));
    EXPECT_EQ(L(calc, 10), LinhaColunas({{27, "ADITIVO CONTRATUAL: 1"}}));
    EXPECT_EQ(L(calc, 13), QStringLiteral("CONTRATANTE: CONTRATANTE UM"));
    EXPECT_EQ(L(calc, 14), QStringLiteral("CGC / MF   : 12.345.678/0001-95"));
    EXPECT_EQ(L(calc, 17), QStringLiteral("CGC / MF   : 11222333000181"));
    EXPECT_EQ(L(calc, 19), QStringLiteral("1. CALCULO DA OPERACAO"));
    EXPECT_EQ(L(calc, 21), QStringLiteral("   Fator Mensal..............................  3,0000%"));
    // Gross value of the 31 titles.
    EXPECT_EQ(L(calc, 22), QStringLiteral("   Valor Bruto da Operacao.............................      R$       31.000,00"));
    // The aditivo is dated 2024, so this calculation line is the complementary IOF line used for
    // dates from 2008 on.
    EXPECT_TRUE(L(calc, 27).startsWith(QStringLiteral("   IOF complementar decreto: 6339/08")));
    EXPECT_EQ(L(calc, 28), QStringLiteral("   ------------- OUTROS DEBITOS (PENDENCIAS) -------------"));
    EXPECT_EQ(L(calc, 29), QStringLiteral("   TARIFA DE CADASTRO                                  (-)   R$           30,00"));
    // A value typed without a text is neither printed nor subtracted; a text with 0 has no amount.
    EXPECT_EQ(L(calc, 30), QStringLiteral("   AVISO"));
    // A rule at column 66 closes the value column before the net.
    EXPECT_EQ(L(calc, 31), LinhaColunas({{66, "---------------"}}));
    // Net paid is the titles' net minus the 30 of TARIFA; the 99 without text is left out.
    EXPECT_EQ(L(calc, 32), QStringLiteral("   Valor Liquido Pago..................................      R$  ")
                               + FormataValorN(liquidoTitulos(cod) - R("30"), 14));
    EXPECT_EQ(L(calc, 33), QString(80, QLatin1Char('-')));
    // The calculation page's clause calls the titles annexed (anexo), where the last bordero page
    // says acima.
    EXPECT_EQ(L(calc, 52), QStringLiteral("    representados pelos titulos de credito anexo  relacionados, e  servicos"));
}

TEST_P(ContratoTexto, MascaraDoContratanteEEdicoesDoPadrao)
{
    const QString cod = novoAditivo();
    comTitulos(cod, 2);
    // A 6-digit number fits neither mask and prints as stored; the 14-digit one gets the CGC mask.
    struct Caso {
        const char* cgc;
        int edicao;
        const char* impresso;
    } casos[] = {
        {"12345678909", 0, "CGC / MF   : 123.456.789-09"},  // an 11-character CPF
        {"123456", 0, "CGC / MF   : 123456"},
        {"12345678000195", 78, "CGC / MF   : 12.345.678/0001-95"},
    };
    for (const Caso& c : casos) {
        Consulta(*base, QStringLiteral("UPDATE Clifor SET CGC = ? WHERE Cod_Clifor = ?"), {QString::fromLatin1(c.cgc), kContratante})
            .executa();
        QFile::remove(porta);
        // Resets printing, then sets the port, prefix and page length again before each print.
        ReiniciaImpressao();
        inst.sessao.PortaImpressao = porta;
        Impressao().PrefixoImpressao.clear();
        Impressao().LinhasPorPagina = Linhas;
        ASSERT_TRUE(ImprimeContrato(*base, pedido(cod, c.edicao)));
        const QList<QStringList> pg = paginas();
        // Two titles fit on one bordero page, so there are two pages: the bordero, then the
        // calculation.
        ASSERT_EQ(pg.size(), 2) << c.cgc;
        EXPECT_EQ(L(pg[1], 14), QString::fromLatin1(c.impresso));
        if (c.edicao == 78) {
            EXPECT_EQ(L(pg[0], 14), LinhaColunas({{1, "            TOTAL: 2 Titulo(s)"}, {66, "      2.000,00"}}));
            EXPECT_TRUE(L(pg[1], 21).isEmpty());
            EXPECT_EQ(L(pg[1], 28), QStringLiteral("   DISPENSADO RETENCAO TRIBUTOS FEDERAIS LEI 10925/04."));
            EXPECT_EQ(L(pg[1], 29), LinhaColunas({{66, "---------------"}}));
        } else {
            EXPECT_EQ(L(pg[0], 14), QString());
            EXPECT_EQ(L(pg[1], 28), LinhaColunas({{66, "---------------"}}));
        }
    }
}

// Term of aditivo (edition 88) with 45 titles, one typed debit and the credit data of clause III.
TEST_P(ContratoTexto, TermoDeAditivo)
{
    const QString cod = novoAditivo();
    comTitulos(cod, 45);
    // Every title gets 1,25, so the calculation shows 45 × 1,25 = 56,25 for lei 10.833/04.
    Consulta(*base, QStringLiteral("UPDATE Duplicat SET Vlr_MP135 = 1.25")).executa();
    PedidoContrato p = pedido(cod, 88);
    p.debitos = {{QStringLiteral("TARIFA"), R("10")}};
    p.dataCredito = QStringLiteral("05/03/2024");
    p.cheques = QStringLiteral("CHEQUE 123");
    p.banco = QStringLiteral("BANCO UM");
    p.agencia = QStringLiteral("0001");
    p.conta = QStringLiteral("9999-0");
    ASSERT_TRUE(ImprimeContrato(*base, p));
    const QList<QStringList> pg = paginas();
    // Two term pages, with the 45 titles split 41 and 4, then one calculation page.
    ASSERT_EQ(pg.size(), 3);
    const QStringList& a = pg[0];
    EXPECT_EQ(L(a, 1), QStringLiteral("   CONTRATO DE FOMENTO MERCANTIL No.: 1"));
    EXPECT_EQ(L(a, 2), QStringLiteral("   TERMO DE ADITIVO"));
    EXPECT_EQ(L(a, 12), QStringLiteral("   MERCANTIL No.: 1  ao qual vincula-se o presente TERMO,"));
    EXPECT_EQ(L(a, 15), QStringLiteral("   DISCRIMINACAO DOS TITULOS"));
    EXPECT_EQ(L(a, 17), LinhaColunas({{4, "No.TITULO"}, {15, "VENCIMENTO"}, {35, "VALOR"}, {43, "SACADO"}}));
    EXPECT_EQ(L(a, 18), LinhaColunas({{4, "T-1"}, {15, "31/03/2024"}, {26, "      1.000,00"}, {43, "SACADO DEZ"}}));
    EXPECT_FALSE(L(a, 58).isEmpty());
    EXPECT_TRUE(L(a, 59).isEmpty());  // 41 titles, lines 18 to 58
    // Neither the term pages nor their calculation carry a page number.
    for (const QStringList& x : pg)
        for (const QString& l : x)
            ASSERT_FALSE(l.contains(QStringLiteral("PAG."))) << l.toStdString();
    const QStringList& b = pg[1];
    EXPECT_EQ(L(b, 1), QStringLiteral("   DISCRIMINACAO DOS TITULOS"));
    EXPECT_TRUE(L(b, 3).startsWith(QStringLiteral("   No.TITULO")));
    EXPECT_TRUE(L(b, 7).startsWith(QStringLiteral("   T-")));  // titles 42 to 45, lines 4 to 7
    // The term's totals use the titles' net before the typed debit; the calculation page below
    // subtracts the 10.
    const Dinheiro liquido = liquidoTitulos(cod);
    EXPECT_EQ(L(b, 9), QStringLiteral("   Valor total dos titulos:      45.000,00"));
    // Deductions are the gross 45.000,00 minus that net.
    EXPECT_EQ(L(b, 10), QStringLiteral("   Valor das deducoes.....: ") + FormataValorN(R("45000") - liquido, 14));
    EXPECT_EQ(L(b, 11), QStringLiteral("   Valor liquido pago.....: ") + FormataValorN(liquido, 14));
    EXPECT_TRUE(L(b, 13).startsWith(QStringLiteral("   II) A contratada recebe neste ato")));
    EXPECT_EQ(L(b, 16), QStringLiteral("   brado, no qual ratifica em seu inteiro teor."));
    // Clause III carries the credit date, the cheques text and the bank, agency and account from
    // the request.
    EXPECT_EQ(L(b, 18), QStringLiteral("   III) O Valor liquido da operacao sera disponibilizado no dia 05/03/2024"));
    EXPECT_EQ(L(b, 19), QStringLiteral("   mediante CHEQUE 123"));
    EXPECT_EQ(L(b, 20), QStringLiteral("   do banco BANCO UM agencia 0001 conta numero 9999-0."));
    // Place and the aditivo's date 2024-03-01, with the contract's own month name; the
    // contratante, the branch and both witnesses with RG and CPF follow.
    EXPECT_EQ(L(b, 27), QStringLiteral("   PORTO ALEGRE, 01 de Marco de 2024"));
    EXPECT_EQ(L(b, 31), QStringLiteral("   ") + QString(40, QLatin1Char('-')));
    EXPECT_EQ(L(b, 32), QStringLiteral("   CONTRATANTE UM"));
    EXPECT_EQ(L(b, 35), QStringLiteral("   FILIAL UM"));
    EXPECT_EQ(L(b, 37), QStringLiteral("   TESTEMUNHAS"));
    EXPECT_EQ(L(b, 41), QStringLiteral("   JOAO - RG: 111 - CPF: 222"));
    EXPECT_EQ(L(b, 44), QStringLiteral("   MARIA - RG: 333 - CPF: 444"));
    const QStringList& c = pg[2];
    EXPECT_EQ(L(c, 3), LinhaColunas({{27, "ADITIVO CONTRATUAL: 1"}}));
    EXPECT_EQ(L(c, 14), QString(80, QLatin1Char('=')));
    EXPECT_EQ(L(c, 16), LinhaColunas({{30, "1. CALCULO DA OPERACAO"}}));
    EXPECT_EQ(L(c, 20), QStringLiteral("   Fator Mensal...............................  3,0000%"));
    EXPECT_EQ(L(c, 21), QStringLiteral("   Valor Bruto da Operacao.............................      R$        45.000,00"));
    EXPECT_EQ(L(c, 27), QStringLiteral("   Valor lei 10.833/04.................................(-)   R$            56,25"));
    // An empty line separates the titles' deductions from the typed debits.
    EXPECT_TRUE(L(c, 28).isEmpty());
    EXPECT_EQ(L(c, 29), QStringLiteral("   ------------- OUTROS DEBITOS (PENDENCIAS) -------------"));
    EXPECT_EQ(L(c, 30), QStringLiteral("   TARIFA                                              (-)   R$            10,00"));
    // Net paid on the calculation page is the titles' net minus the 10 of TARIFA.
    EXPECT_EQ(L(c, 32), QStringLiteral("   Valor Liquido Pago..................................      R$   ")
                            + FormataValorN(liquido - R("10"), 14));
    EXPECT_EQ(L(c, 33), QString(80, QLatin1Char('=')));
}

// Edition 155 with three titles, 25 cheques and two copies: the calculation page lists the
// cheques, and the bordero follows on the next page.
TEST_P(ContratoTexto, ContratoComChequesContinuaNaPaginaSeguinte)
{
    const QString cod = novoAditivo();
    comTitulos(cod, 3);
    // Ad_Contratant is printed as the contractual aditivo number, so the header shows 7 instead of
    // 1.
    Consulta(*base, QStringLiteral("UPDATE Aditivo SET Ad_Contratant = 7")).executa();
    // PrazoAdicional 2 adds to each term (30 + 2 = 32 on T-1), and IOF 3,50 and desagio 20,00
    // appear in the bordero columns.
    Consulta(*base, QStringLiteral("UPDATE Duplicat SET PrazoAdicional = 2, Vlr_IOF = 3.5, Vlr_Desag = 20, Vlr_AdVal = 4, "
                                   "Vlr_CPMF = 1")).executa();
    // Cheques 000001 to 000025, zero-padded to six digits, with values from 10,00 to 250,00.
    for (int i = 1; i <= 25; ++i)
        GravaLinha(*base, "CheqAdit.DB", {{"Filial", 1}, {"Sistema", "1"}, {"Cod_Banco", 1}, {"NumCheque", QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))},
                                          {"Emissao", QDate(2024, 3, 1)}, {"Aditivo", cod}, {"Contratant", kContratante},
                                          {"Valor", 10.0 * i}});
    ASSERT_TRUE(ImprimeContrato(*base, pedido(cod, 155, 2)));
    const QList<QStringList> pg = paginas();
    ASSERT_EQ(pg.size(), 4);  // two pages, each twice
    // Copies are whole pages, so page 0 and its copy are equal.
    EXPECT_EQ(pg[0], pg[1]);
    const QStringList& a = pg[0];
    EXPECT_EQ(L(a, 2), LinhaColunas({{1, "FILIAL UM"}, {72, "PAG.:  1"}}));
    EXPECT_EQ(L(a, 9), LinhaColunas({{27, "CONTRATANTE NR....: 500"}}));
    EXPECT_EQ(L(a, 10), LinhaColunas({{27, "ADITIVO CONTRATUAL: 7"}}));
    EXPECT_EQ(L(a, 11), LinhaColunas({{27, "DATA..............: 01/03/2024"}}));
    EXPECT_EQ(L(a, 21), QStringLiteral("   Fator Mensal...............................  3,0000%"));
    EXPECT_EQ(L(a, 24), QStringLiteral("   ADVALOREM...........................................(-)   R$            15,00"));
    EXPECT_EQ(L(a, 27), LinhaColunas({{66, "---------------"}}));
    // Base ISS = ad valorem + CPMF + fee (3 x 2,50); ISS 5 % of it.
    EXPECT_EQ(L(a, 29), QStringLiteral("   Base ISS............................................      R$            22,50"));
    // 5 % of 22,50 is 1,125, printed rounded as 1,13.
    EXPECT_EQ(L(a, 30), QStringLiteral("   ISS a Recolher......................................      R$             1,13"));
    EXPECT_EQ(L(a, 33), QStringLiteral("    O calculo supra citado, define o valor liquido a ser pago pela aquisicao dos"));
    EXPECT_EQ(L(a, 37), QStringLiteral("lor liquido, supramencionado, por meio do(s) cheque(s):"));
    EXPECT_EQ(L(a, 40), LinhaColunas({{6, "Banco"}, {44, "Cheque"}, {66, "Valor"}}));
    EXPECT_EQ(L(a, 42), LinhaColunas({{6, "BANCO UM"}, {44, "000001"}, {57, "         10,00"}}));
    EXPECT_TRUE(L(a, 60).contains(QStringLiteral("000019")));
    // The 20th cheque passes line 60: the next page at line 2, without header.
    const QStringList& b = pg[2];
    EXPECT_TRUE(L(b, 1).isEmpty());
    EXPECT_EQ(L(b, 2), LinhaColunas({{6, "BANCO UM"}, {44, "000020"}, {57, "        200,00"}}));
    // After the cheques, a rule closes the calculation part; the bordero follows in its compact
    // layout with short dates and term, IOF and difference columns.
    EXPECT_EQ(L(b, 8), QString(80, QLatin1Char('-')));
    EXPECT_EQ(L(b, 11), QStringLiteral("2. RELACAO DOS TITULOS OBJETO DO CONTRATO (BORDERO)"));
    EXPECT_EQ(L(b, 13), LinhaColunas({{1, "Documento  Sacado"}, {41, "Vencto.  Prz      Valor     IOF   Difer."}}));
    EXPECT_EQ(L(b, 15), LinhaColunas({{1, "T-1"}, {12, "SACADO DEZ"}, {41, "31/03/24"}, {50, " 32"}, {54, "  1.000,00"},
                                      {65, "   3,50"}, {72, "   20,00"}}));
    EXPECT_EQ(L(b, 18), QString(80, QLatin1Char('-')));
    EXPECT_EQ(L(b, 20), QStringLiteral("        A contratada recebe neste ato, a documentacao referente aos titulos"));
    EXPECT_EQ(L(b, 26), QStringLiteral("    qualquer dos titulos ora negociados, desde que  os mesmos nao sejam li-"));
    EXPECT_EQ(L(b, 29), QStringLiteral("    representados pelos titulos de credito acima  relacionados, e  servicos"));
    EXPECT_EQ(L(b, 33), LinhaColunas({{44, "PORTO ALEGRE,"}, {58, "01 de Marco de 2024"}}));
    // Signature rules side by side: 38 dashes, 4 spaces and 38 dashes, 80 columns in all, with
    // contratante and contratada beneath and the witnesses' names and CPFs in two columns.
    EXPECT_EQ(L(b, 36), QString(38, QLatin1Char('-')) + QString(4, QLatin1Char(' ')) + QString(38, QLatin1Char('-')));
    EXPECT_EQ(L(b, 37), LinhaColunas({{14, "CONTRATANTE"}, {57, "CONTRATADA"}}));
    EXPECT_EQ(L(b, 38), LinhaColunas({{1, "CONTRATANTE UM"}, {43, "FILIAL UM"}}));
    EXPECT_EQ(L(b, 41), LinhaColunas({{1, "TESTEMUNHA: "}, {13, "JOAO"}, {48, "MARIA"}}));
    EXPECT_EQ(L(b, 43), LinhaColunas({{1, "CPF.......: "}, {13, "222"}, {48, "444"}}));
}

// Runs the same printing from the TFoImprContrato window: the application must exist before the
// base fixture sets up, and the windows are closed before printing is reset.
class JanelaImprContrato : public ContratoTexto {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        ContratoTexto::SetUp();
    }
    void TearDown() override
    {
        FechaJanelasPrograma();
        ContratoTexto::TearDown();
    }
};

TEST_P(JanelaImprContrato, PeloMenuImprimeOAditivoDaGrade)
{
    const QString cod = novoAditivo();
    comTitulos(cod, 2);
    // Edition 88 on the session makes the window show the term group.
    inst.sessao.EdicaoFilial = 88;
    auto* w = qobject_cast<TFoImprContrato*>(AbrePeloMenu("Relatórios > Movimento > Emissão de Contratos", "TFoImprContrato"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Impressão de Contratos"));
    // The one aditivo is in the grid, with its contratante in column 3 and 1 copy by default.
    ASSERT_EQ(w->grade->rowCount(), 1);
    EXPECT_EQ(w->grade->item(0, 3)->text(), QStringLiteral("CONTRATANTE UM"));
    EXPECT_EQ(w->edCopias->text(), QStringLiteral("1"));
    EXPECT_TRUE(w->grupoTermo->isVisible());
    w->edHistorico[0]->setText(QStringLiteral("TARIFA"));
    // Typed values use the Brazilian decimal comma; 12,50 reaches the calculation as the TARIFA
    // debit.
    w->edValor[0]->setText(QStringLiteral("12,50"));
    w->edDataCredito->setText(QStringLiteral("05/03/2024"));
    w->edCheques->setText(QStringLiteral("CHEQUE 9"));
    w->edCopias->setText(QStringLiteral("2"));
    GuardaCaptura(w, QStringLiteral("TFoImprContrato"));
    w->btnOk->click();
    const QList<QStringList> pg = paginas();
    ASSERT_EQ(pg.size(), 4);  // the term and its calculation page, each twice
    EXPECT_EQ(L(pg[0], 2), QStringLiteral("   TERMO DE ADITIVO"));
    EXPECT_EQ(L(pg[0], 30), QStringLiteral("   III) O Valor liquido da operacao sera disponibilizado no dia 05/03/2024"));
    EXPECT_EQ(L(pg[2], 30), QStringLiteral("   TARIFA                                              (-)   R$            12,50"));
    EXPECT_TRUE(w->isVisible());  // stays open after printing

    // A value that is not a number prints nothing.
    QFile::remove(porta);
    w->edValor[1]->setText(QStringLiteral("12x"));
    w->btnOk->click();
    // The invalid value stops the print before the port file is created, and the message names the
    // typed text.
    EXPECT_FALSE(QFile::exists(porta));
    EXPECT_TRUE(inst.dialogos.registro.join(QLatin1Char('|')).contains(QStringLiteral("Valor inválido: 12x")));
}

// Both fixtures run on SQLite and PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Bases, JanelaImprContrato, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

INSTANTIATE_TEST_SUITE_P(Bases, ContratoTexto, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
