// The text forms of the branch: the invoice's payment booklet, the generic receipt, the
// promissory note and the cheque, each against a page written here from the layouts' positions.

#include "AplicacaoTeste.h"
#include "DocumentosTeste.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/ImpressaoTela.h"
#include "core/TDMMovPed.h"
#include "core/ValorPorExtenso.h"
#include "documents/forms/Cheque.h"
#include "documents/forms/NotaPromissoria.h"
#include "documents/forms/Recibo.h"
#include "documents/settlement/Carne.h"
#include "titles/AutenticacaoBaixa.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {
// Entry and issue date of invoice 1234 and of every title written by nota(); the booklet prints it
// as the purchase date 01/03/2024.
const QDate Entrada(2024, 3, 1);

// Graphic pages kept as the text of their lines; the dialog leaves the mode and length given.
class TelaPaginas : public TelaImpressao {
public:
    // Written into Impressao().TipoImpressao each time the dialog runs, so a test sets 'G' to
    // leave graphic mode behind as an earlier run would.
    char modo = 'T';
    int linhas = 0;  // the page length the dialog leaves (0: untouched)
    // Counts calls to escolheImpressora, letting tests check when the print dialog appears: none
    // for the promissory note, once per shown cheque window.
    int dialogos = 0;
    QList<QStringList> paginas;
    // Every page paints onto this one image; the tests read only paginas, never what is drawn
    // here.
    QImage imagem{200, 200, QImage::Format_RGB32};
    void escolheImpressora() override
    {
        ++dialogos;
        Impressao().TipoImpressao = modo;
        if (linhas)
            Impressao().LinhasPorPagina = linhas;
    }
    // Snapshots the text buffer instead of painting, so graphic output can be compared line by
    // line like the text output.
    QPaintDevice* iniciaPaginaGrafica(const QString&, bool) override
    {
        QStringList p;
        for (int l = 1; l <= Impressao().TamanhoPagina; ++l)
            p << LinhaBuffer(l).trimmed();
        paginas << p;
        return &imagem;
    }
    // Reporting success lets printing go on to the next page.
    bool terminaPaginaGrafica() override { return true; }
};

// Each test runs against a base of the type given by the parameter, with TelaPaginas as the print
// screen, branch 1 and customer 77 already written.
class Formularios : public DocumentoTeste {
protected:
    void SetUp() override
    {
        GaranteAplicacao();  // graphic pages need fonts
        DocumentoTeste::SetUp();
        // Dialog and graphic pages go to the fixture's own screen; TearDown clears it again before
        // the member is destroyed.
        TelaImpressao::define(&tela);
        // System "0" makes the receipt a receivables one, logged as "(CR)"; the supplier test
        // switches to "1" and gets "(CP)".
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.CodigoUsuario = QStringLiteral("ADMIN");
        // The branch's name, address, CNPJ, state registration and phone make the receipt header,
        // and its city heads the date line and the cheque's place.
        GravaLinha(*base, "Filial.DB",
                   {{"Filial", 1}, {"NOME", "LOJA CENTRO"}, {"FIL_ENDERE", "RUA A"}, {"FIL_NUMERO", 10}, {"FIL_CIDADE", "PORTO ALEGRE"},
                    {"FIL_ESTADO", "RS"}, {"CGC", "12.345.678/0001-90"}, {"INSCEST", "0961234"}, {"FIL_FONE", "5133334444"}});
        // Only the first 13 characters of this name fit a coupon, so the coupons show "CLIENTE
        // TESTE".
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 77}, {"Sistema", "0"}, {"NOME", "CLIENTE TESTE DO CARNE"}});
    }
    void TearDown() override
    {
        // Cleared before the base goes away, so no later print reaches the destroyed screen.
        TelaImpressao::define(nullptr);
        DocumentoTeste::TearDown();
    }
    // The invoice 1234 of customer 77 with `n` instalments due on the 10th of months 1, 2, ...
    void nota(int n, const char* tipoVcto = nullptr)
    {
        // Cod_Vend1 5 comes out on the booklet as "Vend. : 000005"; the number 1234 as
        // "Nota..:0001234".
        GravaLinha(*base, "Notas.DB",
                   {{"Filial", 1}, {"Num_Nota", 1234}, {"Tipo_Nota", 1}, {"Cod_Clifor", 77}, {"DT_ENTRADA", Entrada},
                    {"DT_EMISSAO", Entrada}, {"Cod_Vend1", 5}});
        for (int i = 1; i <= n; ++i) {
            // Title i is worth 100*i and falls due on 10/i/2025, so three titles give 100, 200 and
            // 300, summing to the 600,00 purchase value; i above 12 would make an invalid date.
            QVariantMap v{{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 77}, {"DUPLICATA", QStringLiteral("1234-%1").arg(i)},
                          {"DATA_ENT", Entrada}, {"Nota", 1234}, {"VALOR", 100.0 * i}, {"DATA_VEN", QDate(2025, i, 10)}};
            // Only the first instalment gets the due type, which the second-copy test sets to "P".
            if (tipoVcto && i == 1)
                v["TIPO_VCTO"] = tipoVcto;
            GravaLinha(*base, "Duplicat.DB", v);
        }
        // Another invoice of the customer is no part of the booklet.
        GravaLinha(*base, "Duplicat.DB",
                   {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 77}, {"DUPLICATA", "999-1"}, {"DATA_ENT", Entrada}, {"Nota", 999},
                    {"VALOR", 5.0}, {"DATA_VEN", QDate(2025, 1, 1)}});
    }
    // An ASSERT failure here returns from this helper only; the test goes on but is marked failed.
    void carne()
    {
        TDMMovPed dm(*base);
        ASSERT_TRUE(dm.PosicionaNotaDoTitulo(1, 1234, 77, Entrada));
        CarneNota(dm.TNotas, dm.TClifor).imprime();
    }
    // The 33-line pages of the output.
    QList<QStringList> paginas(int tamanho) const
    {
        // Splits the whole output into chunks of tamanho lines; the last chunk may be shorter,
        // e.g. 70 lines in 33s give 33, 33 and 4.
        QStringList l = linhas();
        QList<QStringList> r;
        for (int i = 0; i < l.size(); i += tamanho)
            r << l.mid(i, tamanho);
        return r;
    }
    // Pads with empty strings up to n lines, so a second expected copy appended afterwards starts
    // at index n.
    static QStringList completa(QStringList l, int n)
    {
        while (l.size() < n)
            l << QString();
        return l;
    }

    TelaPaginas tela;
};

// Coupons run from the latest due date leftwards to the earliest; each is printed twice, in the
// upper stub row and again in the lower row beside the purchase column.
TEST_P(Formularios, CarneDeTresParcelasDaUltimaParaAPrimeira)
{
    nota(3);
    carne();
    const QString m = QStringLiteral("|              ");
    PaginaEsperada p(33, 80);
    p.em(2, 1, QStringLiteral("+--------------+---------------+---------------+--------------+"));
    p.em(3, 1, m + QStringLiteral("|Cliente:000077 |Cliente:000077 |Cliente:000077|"));
    p.em(4, 1, m + QStringLiteral("| CLIENTE TESTE | CLIENTE TESTE | CLIENTE TESTE|"));
    p.em(6, 1, m + QStringLiteral("|Doc: 1234-3    |Doc: 1234-2    |Doc: 1234-1   |"));
    p.em(8, 1, m + QStringLiteral("|Data Vencto:   |Data Vencto:   |Data Vencto:  |"));
    p.em(9, 1, m + QStringLiteral("|    10/03/2025 |    10/02/2025 |    10/01/2025|"));
    p.em(11, 1, m + QStringLiteral("|Valor :        |Valor :        |Valor :       |"));
    p.em(12, 1, m + QStringLiteral("|        300,00 |        200,00 |        100,00|"));
    p.em(14, 1, m + QStringLiteral("|...............|...............|..............|"));
    p.em(16, 1, m + QStringLiteral("|Tot.:......... |Tot.:......... |Tot.:.........|"));
    p.em(18, 1, QStringLiteral("|Cliente:000077|Cliente:000077 |Cliente:000077 |Cliente:000077|"));
    p.em(19, 1, QStringLiteral("| CLIENTE TESTE| CLIENTE TESTE | CLIENTE TESTE | CLIENTE TESTE|"));
    p.em(21, 1, QStringLiteral("|Nota..:0001234|Doc: 1234-3    |Doc: 1234-2    |Doc: 1234-1   |"));
    p.em(23, 1, QStringLiteral("|Data Compra:  |Data Vencto:   |Data Vencto:   |Data Vencto:  |"));
    p.em(24, 1, QStringLiteral("|    01/03/2024|    10/03/2025 |    10/02/2025 |    10/01/2025|"));
    p.em(26, 1, QStringLiteral("|Valor Compra: |Valor :        |Valor :        |Valor :       |"));
    p.em(27, 1, QStringLiteral("|        600,00|        300,00 |        200,00 |        100,00|"));
    p.em(29, 1, QStringLiteral("|Vend. : 000005|...............|...............|..............|"));
    p.em(31, 1, QStringLiteral("|Parcelas : 03 |Tot.:......... |Tot.:......... |Tot.:.........|"));
    p.em(32, 1, QStringLiteral("+--------------+---------------+---------------+--------------+"));
    // Every other row between the filled ones is an empty frame of the same widths.
    for (int l : {5, 7, 10, 13, 15, 17, 20, 22, 25, 28, 30})
        p.em(l, 1, m + QStringLiteral("|               |               |              |"));
    EXPECT_EQ(linhas(), p.linhas());
    // Three instalments fit a single 33-line sheet.
    EXPECT_EQ(linhasImpressas(), 33);
}

TEST_P(Formularios, CarneDeNoveDozeENenhumaParcela)
{
    struct Caso {
        int parcelas;
        int folhas;
        QString esquerda;  // the first sheet's leftmost coupon
        QString total;
    };
    // A sheet holds four coupons, so nine go as 9-8-7-6, 5-4-3-2 and 1 over three sheets; twelve
    // print only ten as 10-7, 6-3 and 2-1; totals are 100*45 and 100*78.
    const Caso casos[] = {
        {9, 3, QStringLiteral("|Doc: 1234-9"), QStringLiteral("|      4.500,00")},
        // Coupons for the first ten by due date; the purchase value counts all twelve.
        {12, 3, QStringLiteral("|Doc: 1234-10"), QStringLiteral("|      7.800,00")},
        // No title found: one sheet with the purchase column alone.
        {0, 1, QString(), QStringLiteral("|          0,00")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.parcelas);
        // Declaring the tables first lets the DELETEs run even in the first case, before anything
        // was written to them.
        ASSERT_TRUE(base->garanteDeclarada(QStringLiteral("Duplicat.DB")) && base->garanteDeclarada(QStringLiteral("Notas.DB")));
        ASSERT_TRUE(Consulta(*base, QStringLiteral("DELETE FROM Duplicat")).executa());
        ASSERT_TRUE(Consulta(*base, QStringLiteral("DELETE FROM Notas")).executa());
        // Data and output are cleared before the next case prints, so each case's pages hold only
        // its own invoice.
        apaga();
        nota(c.parcelas);
        carne();
        const QList<QStringList> f = paginas(33);
        ASSERT_EQ(f.size(), c.folhas);
        EXPECT_EQ(f[0][5].mid(15, 16).trimmed(), c.esquerda);
        EXPECT_EQ(f[0][26].left(15), c.total);
        // The count is two digits zero-padded from the test's own number, e.g. 9 gives "09", 0
        // gives "00", and 12 gives "12" even though only ten coupons print.
        EXPECT_TRUE(f[0][30].startsWith(QStringLiteral("|Parcelas : ") + QStringLiteral("%1").arg(c.parcelas, 2, 10, QLatin1Char('0'))))
            << f[0][30].toStdString();
        if (c.parcelas == 9) {
            // 15 for the blank column, 16 for each of three coupons, 15 for the last and 1 for its
            // closing bar make 79.
            EXPECT_EQ(f[0][5].size(), 79);                                        // four coupons
            EXPECT_EQ(f[2][5], QStringLiteral("|              |Doc: 1234-1   |"));  // the last sheet's one
        }
        if (c.parcelas == 12) {
            EXPECT_FALSE(linhas().join(QString()).contains(QStringLiteral("1234-11")));
            // Two coupons on the last sheet: 15 columns plus 16 and 16 make 47.
            EXPECT_EQ(f[2][5].size(), 15 + 32);
        }
        if (c.parcelas == 0) {
            // With no title the sheet has only the purchase column, so the upper border and the
            // document row stop after it.
            EXPECT_EQ(f[0][1], QStringLiteral("+--------------"));
            EXPECT_EQ(f[0][17], QStringLiteral("|Cliente:000077"));
            EXPECT_EQ(f[0][5], QStringLiteral("|"));
        }
    }
}

TEST_P(Formularios, CarneAVistaEApresentacaoPelaSegundaViaDaEdicao46)
{
    // The first instalment is due type "P"; the extra title 1234-0 is due type "A" and worth 50,
    // so the purchase value is 100 + 200 + 50 = 350,00, leaving out invoice 999.
    nota(2, "P");
    GravaLinha(*base, "Duplicat.DB",
               {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 77}, {"DUPLICATA", "1234-0"}, {"DATA_ENT", Entrada}, {"Nota", 1234},
                {"VALOR", 50.0}, {"DATA_VEN", QDate(2024, 3, 1)}, {"TIPO_VCTO", "A"}});
    TDMMovPed dm(*base);
    // Edition 46 prints "APRESENT." for the "P" title and "A VISTA" for the "A" title in place of
    // their due dates.
    SegundaViaCarne(*base, dm, 46, {1, QStringLiteral("0"), 77, QStringLiteral("1234-2"), Entrada}, 0);
    const QStringList l = linhas();
    ASSERT_EQ(linhasImpressas(), 33);
    EXPECT_EQ(l.value(8), QStringLiteral("|              |    10/02/2025 |    APRESENT.  |    A VISTA   |"));
    EXPECT_TRUE(l[26].startsWith(QStringLiteral("|        350,00")));
}

TEST_P(Formularios, ReciboEmTextoDuasViasDuasPaginasEDoisLogs)
{
    DadosRecibo d;
    d.codClifor = 77;
    // 1000 centavos is 10,00; its words are padded with asterisks to 50 per line over three lines,
    // 150 characters in all.
    d.valor = Dinheiro::deCentavos(1000);
    d.referencia1 = QStringLiteral("DUPLICATA 1234-1");
    d.referencia2 = QStringLiteral("PARCELA FINAL");
    d.data = QStringLiteral("05/03/2005");
    ASSERT_EQ(ValorPorExtenso(d.valor), QStringLiteral("DEZ REAIS"));
    // The dialog EmiteRecibo shows gets a yes, otherwise nothing would print.
    inst.dialogos.responde(true);
    ASSERT_TRUE(EmiteRecibo(*base, d));
    PaginaEsperada p(33, 80);
    p.em(3, 1, QStringLiteral("LOJA CENTRO"));
    p.em(4, 1, QStringLiteral("RUA A, 10 - PORTO ALEGRE/RS"));
    p.em(5, 1, QStringLiteral("CNPJ: 12.345.678/0001-90     Inscr.Est.: 0961234     Fone: 5133334444"));
    p.em(6, 1, QString(80, QLatin1Char('-')));
    p.em(8, 1, QStringLiteral("          *** R E C I B O ***"));
    p.em(10, 1, QStringLiteral("RECEBEMOS DE ")).em(10, 14, QStringLiteral("CLIENTE TESTE DO CARNE")).em(10, 54, QStringLiteral("000077"));
    p.em(11, 1, QStringLiteral("A QUANTIA DE R$")).em(11, 22, QStringLiteral("       10,00"));
    p.em(12, 1, QStringLiteral("DEZ REAIS") + QString(41, QLatin1Char('*')));
    p.em(13, 1, QString(50, QLatin1Char('*'))).em(14, 1, QString(50, QLatin1Char('*')));
    p.em(19, 1, QStringLiteral("REF. PAGTO: DUPLICATA 1234-1")).em(20, 1, QStringLiteral("PARCELA FINAL"));
    p.em(25, 15, QStringLiteral("PORTO ALEGRE, 05 DE MARÇO DE 2005"));
    p.em(28, 18, QString(32, QLatin1Char('-'))).em(29, 30, QStringLiteral("Assinatura"));
    // With no copies set two receipts print, each on its own 33-line page, so the first is padded
    // to 33 lines before the second.
    EXPECT_EQ(linhas(), completa(p.linhas(), 33) + p.linhas());
    // In the raw bytes the title is preceded by 0x0e, which the line view does not show.
    EXPECT_TRUE(bytes().contains("\x0e          *** R E C I B O ***"));
    // The Ç is written as the single Latin-1 byte 0xC7.
    EXPECT_TRUE(bytes().contains("05 DE MAR\xc7O DE 2005"));  // one byte per character
    const QString log = QStringLiteral("E foEmiteRecibo Impressao de recibo (CR) |Clifor: 77-CLIENTE TESTE DO CARNE|Valor: 10,00"
                                       "|Data: 05/03/2005|Linhas: DUPLICATA 1234-1 PARCELA FINAL");
    // Each printed copy writes one identical log line.
    EXPECT_EQ(LinhasLogSistema(*base), (QStringList{log, log}));

    // Cheque, bank and agency in their places; no date: the blank date line.
    apaga();
    d.cheque = QStringLiteral("123456");
    d.banco = QStringLiteral("BANRISUL");
    d.agencia = QStringLiteral("0101");
    // An empty date prints the blank place-and-date line with underscores instead of a written
    // date.
    d.data.clear();
    d.vias = QStringLiteral("1");
    inst.dialogos.responde(true);
    ASSERT_TRUE(EmiteRecibo(*base, d));
    const QStringList l = linhas();
    EXPECT_EQ(l.value(15), QStringLiteral("MEDIANTE CHEQUE NUM: 123456"));
    EXPECT_EQ(l.value(16), QStringLiteral("BANCO: BANRISUL    AGENCIA: 0101"));
    EXPECT_EQ(l.value(24), QStringLiteral("              PORTO ALEGRE,  _____ DE ____________________ DE _______"));
}

TEST_P(Formularios, ReciboGraficoTresViasEmDuasPaginasMesmoComPagina33)
{
    // Graphic mode kept from an earlier run: the dialog leaves the 33 lines the receipt offers.
    tela.modo = 'G';
    DadosRecibo d;
    d.codClifor = 77;
    d.valor = Dinheiro::deCentavos(123456);
    d.vias = QStringLiteral("3");
    d.data = QStringLiteral("05/03/2005");
    inst.dialogos.responde(true);
    ASSERT_TRUE(EmiteRecibo(*base, d));
    ASSERT_EQ(tela.paginas.size(), 2);
    EXPECT_GE(Impressao().TamanhoPagina, 66);
    const QStringList& a = tela.paginas[0];
    EXPECT_EQ(a.value(2), QStringLiteral("LOJA CENTRO"));
    EXPECT_EQ(a.value(35), QStringLiteral("LOJA CENTRO"));  // the second receipt from line 36 on
    EXPECT_EQ(a.value(33 + 28), QStringLiteral("Assinatura"));
    EXPECT_EQ(tela.paginas[1].value(2), QStringLiteral("LOJA CENTRO"));
    EXPECT_TRUE(tela.paginas[1].value(35).isEmpty());
    // Long words go on to the next line; the asterisks fill to 150.
    const QString palavras = ValorPorExtenso(d.valor);
    ASSERT_GT(palavras.size(), 50);
    EXPECT_EQ(a.value(11), palavras.left(50).trimmed());
    // Text that passes 50 columns goes on to the next line, and asterisks keep filling the same
    // 150-character run.
    EXPECT_EQ(a.value(12), (palavras.mid(50) + QString(150, QLatin1Char('*'))).left(50).trimmed());
    EXPECT_EQ(LinhasLogSistema(*base).size(), 3);
}

TEST_P(Formularios, ReciboDoFornecedorNoContasAPagar)
{
    // In payables the supplier heads the receipt and the branch is the one named as paying, with
    // the branch's CNPJ from column 54.
    inst.sessao.SistemaAtual = QStringLiteral("1");
    GravaLinha(*base, "Clifor.DB",
               {{"Filial", 1}, {"Cod_Clifor", 88}, {"Sistema", "1"}, {"NOME", "FORNECEDOR X"}, {"ENDERECO", "RUA B"}, {"NUMERO", 5},
                {"CIDADE", "CAXIAS"}, {"ESTADO", "RS"}, {"CGC", "99888777000166"}, {"INSC_EST", "ISENTO"}, {"TELEFONE1", "5432"}});
    DadosRecibo d;
    d.codClifor = 88;
    d.valor = Dinheiro::deCentavos(1000);
    d.vias = QStringLiteral("1");
    d.data = QStringLiteral("05/03/2005");
    inst.dialogos.responde(true);
    ASSERT_TRUE(EmiteRecibo(*base, d));
    const QStringList l = linhas();
    EXPECT_EQ(l.value(2), QStringLiteral("FORNECEDOR X"));
    EXPECT_EQ(l.value(3), QStringLiteral("RUA B, 5 - CAXIAS/RS"));
    EXPECT_EQ(l.value(4), QStringLiteral("CNPJ: 99888777000166     Inscr.Est.: ISENTO     Fone: 5432"));
    EXPECT_EQ(l.value(9), QStringLiteral("RECEBEMOS DE LOJA CENTRO").leftJustified(53) + QStringLiteral("12.345.678/0001-90"));
    // The date line takes the supplier's city here, not the branch's.
    EXPECT_EQ(l.value(24), QStringLiteral("              CAXIAS, 05 DE MARÇO DE 2005"));
    EXPECT_TRUE(LinhasLogSistema(*base).value(0).contains(QStringLiteral("Impressao de recibo (CP) |Clifor: 88-FORNECEDOR X")));

    // A number of copies that is no number prints nothing.
    apaga();
    // A copy count that does not parse as a number makes EmiteRecibo fail before writing any byte.
    d.vias = QStringLiteral("x");
    EXPECT_FALSE(EmiteRecibo(*base, d));
    EXPECT_TRUE(bytes().isEmpty());
}

TEST_P(Formularios, NotaPromissoria)
{
    DadosPromissoria d;
    d.numero = QStringLiteral("7/10");
    d.valor = Dinheiro::deCentavos(30500);
    // 23 letters plus 42 asterisks fill the first 65-column words line; the next line is all 65
    // asterisks.
    ASSERT_EQ(ValorPorExtenso(d.valor).size(), 23);
    d.vencimento = QStringLiteral("05/03/2005");
    d.para = QStringLiteral("LOJA CENTRO");
    d.cicPara = QStringLiteral("12345678000190");
    d.cidadePagamento = QStringLiteral("PORTO ALEGRE");
    d.localEmissao = QStringLiteral("CAXIAS SUL");
    d.dataEmissao = QStringLiteral("01/02/2005");
    d.emitenteNome = QStringLiteral("EMITENTE COM UM NOME BEM MAIS LONGO QUE TRINTA");
    d.emitenteEndereco = QStringLiteral("RUA X, 1");
    d.emitenteCic = QStringLiteral("11122233344");
    d.emitenteCidade = QStringLiteral("CANOAS");
    d.avalistaNome = QStringLiteral("AVALISTA");
    d.avalistaCidade = QStringLiteral("ESTEIO");
    d.juros = Dinheiro::deCentavos(1250);
    ASSERT_TRUE(ImprimeNotaPromissoria(d));
    PaginaEsperada p(33, 80);
    // The due date is split into day, a month name written without the cedilla, and year; the
    // value goes right-aligned in 14 columns.
    p.em(6, 13, QStringLiteral("7/10")).em(6, 38, QStringLiteral("05")).em(6, 44, QStringLiteral("MARCO"));
    p.em(6, 56, QStringLiteral("2005")).em(6, 62, QStringLiteral("        305,00"));
    p.em(8, 15, QStringLiteral("05")).em(8, 22, QStringLiteral("MARCO")).em(8, 34, QStringLiteral("2005"));
    p.em(9, 12, QStringLiteral("LOJA CENTRO")).em(9, 62, QStringLiteral("12345678000190"));
    p.em(10, 32, QStringLiteral("PORTO ALEGRE"));
    p.em(12, 12, QStringLiteral("TREZENTOS E CINCO REAIS") + QString(42, QLatin1Char('*')));
    p.em(13, 12, QString(65, QLatin1Char('*')));
    // Interest of 1250 centavos comes out as " 12,5", not as a currency amount.
    p.em(15, 63, QStringLiteral(" 12,5"));
    p.em(17, 41, QStringLiteral("CAXIAS SUL")).em(17, 54, QStringLiteral("01")).em(17, 59, QStringLiteral("FEVEREIRO"));
    p.em(17, 72, QStringLiteral("2005"));
    // The issuer's name is cut to 30 characters, keeping the trailing space.
    p.em(19, 15, QStringLiteral("AVALISTA")).em(19, 51, QStringLiteral("EMITENTE COM UM NOME BEM MAIS "));
    p.em(20, 51, QStringLiteral("RUA X, 1"));
    p.em(21, 51, QStringLiteral("11122233344"));
    p.em(22, 15, QStringLiteral("ESTEIO")).em(22, 51, QStringLiteral("CANOAS"));
    EXPECT_EQ(linhas(), p.linhas());
    EXPECT_EQ(linhasImpressas(), 33);
    // Line 1 opens with ESC "2" and DC2 in its first two cells, no print-mode dialog.
    EXPECT_TRUE(bytes().startsWith(QByteArray("\x12\x1b" "2\x1b" "2\x12 ")));
    // The note prints straight to the text output with no dialog.
    EXPECT_EQ(tela.dialogos, 0);

    // A due date that is no date prints nothing.
    apaga();
    // 31/02 is not a valid date, so nothing is written.
    d.vencimento = QStringLiteral("31/02/2005");
    EXPECT_FALSE(ImprimeNotaPromissoria(d));
    EXPECT_TRUE(bytes().isEmpty());
}

TEST_P(Formularios, ChequeBytesPorBanco)
{
    DadosCheque d;
    d.modelo = 0;
    d.valor = Dinheiro::deCentavos(123456);
    d.para = QStringLiteral("FORNECEDOR X");
    d.data = QStringLiteral("05/03/2005");
    // Graphic mode left in the dialog: the cheque still goes to the text output.
    tela.modo = 'G';
    EmissaoCheque emissao;
    ASSERT_TRUE(emissao.imprime(d));
    const QString palavras = ValorPorExtenso(d.valor);
    ASSERT_LT(palavras.size(), 91);
    QByteArray e("\x1b" "0\x0f");
    // After the opening ESC "0" and 0x0f, the amount sits between five hashes on each side,
    // starting at column 85 for model 0.
    e += QByteArray(84, ' ') + "#####1.234,56#####\r\n \r\n";
    // The words are padded with '#' to 91 columns for this model; the second words line is 94
    // hashes.
    e += QByteArray(19, ' ') + palavras.toLatin1() + QByteArray(91 - palavras.size(), '#') + "\r\n \r\n";
    e += QByteArray(6, ' ') + QByteArray(94, '#') + "\r\n \r\n";
    e += QByteArray(6, ' ') + "FORNECEDOR X\r\n \r\n";
    // 63 spaces put the 12-letter city ending at column 75; the city is the branch's, since the
    // cheque data carries none.
    e += QByteArray(75 - 12, ' ') + "PORTO ALEGRE   05" + QByteArray(9, ' ') + "MARCO    " + QByteArray(11, ' ') + "2005\r\n";
    for (int i = 0; i < 15; ++i)
        e += " \r\n";
    // Fifteen blank lines follow the date, and ESC "2" closes the cheque.
    e += "\x1b" "2";
    EXPECT_EQ(bytes(), e);
    EXPECT_EQ(tela.dialogos, 1);

    // The second cheque while the window stays open: no dialog again.
    apaga();
    d.modelo = 2;
    // The same EmissaoCheque keeps the choice from its first print, so model 2 prints with no new
    // dialog and its own spacing.
    ASSERT_TRUE(emissao.imprime(d));
    EXPECT_EQ(tela.dialogos, 1);
    EXPECT_TRUE(bytes().contains(QByteArray(55, ' ') + "PORTO ALEGRE        05       MARCO    " + QByteArray(14, ' ') + "2005\r\n"));
    // Shown again: the dialog once more.
    emissao.reinicia();
    ASSERT_TRUE(emissao.imprime(d));
    EXPECT_EQ(tela.dialogos, 2);

    // No bank chosen.
    d.modelo = -1;
    EXPECT_FALSE(emissao.imprime(d));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), QStringList{QStringLiteral("Você deve escolher o banco!")});
}

TEST(ChequeTexto, FatiasDoBrasilEObservacaoDaEdicao58)
{
    const ModeloCheque& brasil = ModelosCheque().at(1);
    EXPECT_STREQ(brasil.nome, "Brasil");
    DadosCheque d;
    d.valor = Dinheiro::deCentavos(100);
    d.para = QStringLiteral("X");
    d.observacao = QStringLiteral("REF. NOTA 12");
    // 120 letters split at Brasil's 95-column first line; the 25 left go on the second line,
    // padded with 84 hashes to 109.
    const QString palavras = QString(95, QLatin1Char('A')) + QString(25, QLatin1Char('B'));
    const QList<QByteArray> l = TextoCheque(brasil, d, QDate(2005, 3, 5), palavras, QStringLiteral("CANOAS"), 58).split('\n');
    // Splitting on '\n' leaves each line ending in '\r' and the final ESC "2" as the 25th piece.
    ASSERT_EQ(l.size(), 25);
    EXPECT_EQ(l[0], QByteArray("\x1b" "0\x0f") + QByteArray(89, ' ') + "#####1,00#####\r");
    EXPECT_EQ(l[2], QByteArray(18, ' ') + QByteArray(95, 'A') + "\r");
    EXPECT_EQ(l[4], QByteArray(4, ' ') + QByteArray(25, 'B') + QByteArray(84, '#') + "\r");
    // 67 spaces put the six-letter city ending at column 73.
    EXPECT_EQ(l[8], QByteArray(73 - 6, ' ') + "CANOAS   05" + QByteArray(11, ' ') + "MARCO    " + QByteArray(11, ' ') + "2005\r");
    // Edition 58 prints the remark on the eighth line after the date; any other edition leaves a
    // blank line there, as checked below.
    EXPECT_EQ(l[9 + 7], QByteArray(10, ' ') + "REF. NOTA 12\r");
    EXPECT_EQ(l[24], QByteArray("\x1b" "2"));
    // Other editions: fifteen blank lines.
    const QList<QByteArray> outra = TextoCheque(brasil, d, QDate(2005, 3, 5), palavras, QStringLiteral("CANOAS"), 10).split('\n');
    EXPECT_EQ(outra[9 + 7], QByteArray(" \r"));
}

// Only SQLite is instantiated; NomeBase names each instance after its base type.
INSTANTIATE_TEST_SUITE_P(Bases, Formularios, ::testing::Values(TipoBase::SQLite), NomeBase);
}  // namespace
