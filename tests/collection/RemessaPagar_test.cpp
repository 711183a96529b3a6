// The payables remittance: the records of both layouts against their column tables, the
// typeable line turned into a barcode, the batches of the CNAB 240 file, and the run on a test
// company (filters, refusals, stamps and number, a desk killed at several points).
#include "EmpresaTeste.h"
#include "InteracaoRoteiro.h"
#include "RegistroTeste.h"
#include "ProcessoTeste.h"
#include "collection/payables/RemessaPagar.h"
#include "collection/remittance/RemessaCobranca.h"
#include "core/Consulta.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using namespace registro_teste;

// The Banco do Brasil example slip: its typeable line and barcode.
const char* const kLinhaBB = "00190.00009 01234.567004 00000.001180 1 10000000010000";
const char* const kLinhaBB47 = "00190000090123456700400000001180110000000010000";
const char* const kBarrasBB = "00191100000000100000000001234567000000000118";

// UsoDaEmpresaPagar builds a 25-character key from "*", the duplicate padded or cut to 10
// characters, the number's last six digits and the date as yyyyMMdd. For example, "12345678901"
// keeps "1234567890" and 1234567 keeps "234567", giving "*" + "1234567890" + "234567" +
// "20240110".
TEST(RemessaPagar, ChaveDoTitulo)
{
    EXPECT_EQ(UsoDaEmpresaPagar(QStringLiteral("A-1"), 1234, QDate(2024, 1, 10)), QStringLiteral("*A-1       00123420240110"));
    EXPECT_EQ(UsoDaEmpresaPagar(QStringLiteral("12345678901"), 1234567, QDate(2024, 1, 10)), QStringLiteral("*123456789023456720240110"));
}

// LinhaDigitavelValida strips the separators of a good line to its 47 digits, and returns an empty
// string for a bad one with the reason in erro.
TEST(RemessaPagar, LinhaDigitavelViraCodigoDeBarras)
{
    QString erro;
    EXPECT_EQ(LinhaDigitavelValida(QString::fromLatin1(kLinhaBB), &erro), QString::fromLatin1(kLinhaBB47)) << erro.toStdString();
    EXPECT_EQ(CodigoBarrasDaLinha(QString::fromLatin1(kLinhaBB47)), QString::fromLatin1(kBarrasBB));
    // Each bad line is paired with a word its error must contain: a line one digit short, a
    // changed digit early in the line ("campo"), a changed digit later on ("geral"), and a letter
    // in place of a digit, which is refused as not 47 digits.
    const struct {
        QString linha;
        const char* motivo;
    } ruins[] = {
        {QString::fromLatin1(kLinhaBB47).left(46), "47"},
        {QString::fromLatin1(kLinhaBB47).replace(9, 1, QLatin1Char('5')), "campo"},
        {QString::fromLatin1(kLinhaBB47).replace(32, 1, QLatin1Char('2')), "geral"},
        {QString::fromLatin1(kLinhaBB47).replace(40, 1, QLatin1Char('x')), "47"},
    };
    for (const auto& r : ruins) {
        // The error is cleared so that a message left by the previous case cannot satisfy the
        // check below.
        erro.clear();
        EXPECT_TRUE(LinhaDigitavelValida(r.linha, &erro).isEmpty()) << r.linha.toStdString();
        EXPECT_TRUE(erro.contains(QString::fromLatin1(r.motivo))) << erro.toStdString();
    }
}

// Only the bank number varies, and it picks the layout. Unibanco records carry the last four
// digits of the agency ("2345"); Itaú records carry all five.
ContaBanco conta(const char* numero)
{
    ContaBanco c;
    c.filial = 1;
    c.codigo = 6;
    c.numero = QString::fromLatin1(numero);
    c.agencia = QStringLiteral("12345");
    c.bcoConta = QStringLiteral("0098765");
    c.dvAgCc = QStringLiteral("7");
    c.nome = QStringLiteral("BANCO ITAU");
    return c;
}

// The CGC is given with punctuation. The Itaú headers expect only its 14 digits, so the writer
// strips the rest.
FilialPagar filial()
{
    FilialPagar f;
    f.nome = QStringLiteral("Comercial Norte");
    f.cgc = QStringLiteral("12.345.678/0001-90");
    f.endereco = QStringLiteral("Rua X");
    f.numero = 10;
    f.complemento = QStringLiteral("Sala 2");
    f.cidade = QStringLiteral("Canoas");
    f.cep = QStringLiteral("92000000");
    f.estado = QStringLiteral("RS");
    return f;
}

// Every field but the duplicate, kind and amount is fixed. The key's supplier 1234 and date
// 2024-01-10 reappear as "00123420240110" in the expected keys.
TituloPagar titulo(const char* dup, const char* tipo, qint64 cents)
{
    TituloPagar t;
    t.chave = {1, QStringLiteral("1"), 1234, QString::fromLatin1(dup), QDate(2024, 1, 10)};
    t.tipoCobranca = QString::fromLatin1(tipo);
    t.dataVen = QDate(2024, 3, 20);
    t.liquido = Dinheiro::deCentavos(cents);
    t.numRegist = QStringLiteral("98765");
    t.agFav = QStringLiteral("1234");
    t.contaFav = QStringLiteral("56789");
    t.linhaDigitavel = QString::fromLatin1(kLinhaBB47);
    t.numeroBancoFav = QStringLiteral("001");
    t.cgcFornecedor = QStringLiteral("98765432000110");
    t.nomeFornecedor = QStringLiteral("Fornecedor Sul");
    t.usoDoBanco = QStringLiteral("UB");
    t.nossoNumeroFav = QStringLiteral("NN1");
    return t;
}

TEST(RemessaPagar, UnibancoPelasColunas)
{
    // (040912340000056789 + 12345) x 5, worked by hand.
    EXPECT_EQ(NumeroControleUnibanco(40912340000056789ULL, 12345), QStringLiteral("204561700000345670"));
    // The first date shows in the header as "070324" and the second in the details as "050324".
    RemPagUnibanco w(conta("409"), filial(), QDate(2024, 3, 7), QDate(2024, 3, 5));
    // The header is 320 characters and takes sequence 000001; the details and the trailer continue
    // the count.
    EXPECT_EQ(w.GravaHeaderRemPagUnibanco(),
              registro({{25, s("01REMESSA08CONTAS A PAGAR")}, {4, s("2345")}, {7, s("0098765")}, {30, e("Comercial Norte", 30)},
                        {3, s("409")}, {15, s("UNIBANCO       ")}, {6, s("070324")}, {224, b(224)}, {6, s("000001")}}));
    const QString chave = s("*A-1       00123420240110");
    // A kind "1" detail is 335 characters, unlike the other records. It carries the account's bank
    // "0409", the payee's agency and account, the amount in 13 digits of cents and the control
    // number worked above, whose inputs are those same fields.
    const QString um = registro({{1, s("2")}, {4, s("2345")}, {7, s("0098765")}, {20, b(20)}, {4, s("0409")}, {4, s("1234")},
                                 {10, s("0000056789")}, {4, s("4050")}, {13, s("0000000012345")}, {15, z(15)}, {6, s("050324")},
                                 {6, s("200324")}, {25, chave}, {100, b(100)}, {15, z(15)}, {2, s("14")}, {5, s("77445")},
                                 {6, s("200324")}, {11, s("00000098765")}, {2, s("01")}, {2, b(2)}, {18, s("204561700000345670")},
                                 {11, s("00000098765")}, {22, b(22)}, {1, b(1)}, {6, s("000002")}, {15, b(15)}});
    EXPECT_EQ(um.size(), 335);
    EXPECT_EQ(w.GravaDetalheRemPagUnibanco(titulo("A-1", "1", 12345)), um);

    // The movement kind "3" is written as "03" in the kind "2" record.
    TituloPagar t2 = titulo("B-2", "2", 5000);
    t2.tipoMovimento = QStringLiteral("3");
    // A kind "2" detail is 320 characters with sequence 000003, and the amount appears twice.
    const QString dois = registro({{1, s("1")}, {11, s("23450098765")}, {11, s("23450098765")}, {11, s("23450098765")}, {2, s("01")},
                                   {7, b(7)}, {25, s("*B-2       00123420240110")}, {2, s("14")}, {2, s("03")},
                                   {11, s("00000098765")}, {6, s("200324")}, {13, s("0000000005000")}, {39, z(39)},
                                   {13, s("0000000005000")}, {13, z(13)}, {147, b(147)}, {6, s("000003")}});
    EXPECT_EQ(w.GravaDetalheRemPagUnibanco(t2), dois);

    // A kind "3" detail carries the typeable line as stored (47 digits) and a shorter 15-character
    // key. It is 320 characters with sequence 000004.
    const QString tres = registro({{1, s("2")}, {11, s("23450098765")}, {20, b(20)}, {4, s("0001")}, {14, b(14)}, {4, s("4059")},
                                   {13, s("0000000010000")}, {15, s("098765432000110")}, {6, s("050324")}, {6, s("200324")},
                                   {30, e("Fornecedor Sul", 30)}, {47, s(kLinhaBB47)}, {5, b(5)}, {20, QStringLiteral("UB").rightJustified(20)},
                                   {20, e("NN1", 20)}, {3, s("000")}, {15, s("*C-3       1234")}, {2, s("14")}, {5, b(5)},
                                   {6, s("200324")}, {11, s("00000098765")}, {2, s("01")}, {2, b(2)}, {18, s("000500000000050000")},
                                   {34, b(34)}, {6, s("000004")}});
    EXPECT_EQ(tres.size(), 320);
    EXPECT_EQ(w.GravaDetalheRemPagUnibanco(titulo("C-3", "3", 10000)), tres);
    // Trailer: 3 details, total 12345 + 5000 + 10000 = 27345 cents, 5 records (header, three
    // details, trailer) and sequence 000005.
    EXPECT_EQ(w.GravaTrailerRemPagUnibanco(),
              registro({{1, s("9")}, {6, s("000003")}, {13, s("0000000027345")}, {6, s("000005")}, {288, z(288)}, {6, s("000005")}}));
}

TEST(RemessaPagar, ItauPelasColunasEComDoisLotes)
{
    // The writer takes a date and time, written in the file header as "05032024" and "140709".
    RemPagItau w(conta("341"), filial(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    const QString cnpj = s("12345678000190");
    EXPECT_EQ(w.GravaHeaderArquivoRemPagItau(),
              registro({{3, s("341")}, {4, s("0000")}, {1, s("0")}, {6, b(6)}, {3, s("080")}, {1, s("2")}, {14, cnpj}, {20, b(20)},
                        {5, s("12345")}, {1, b(1)}, {12, s("000000098765")}, {1, b(1)}, {1, s("7")}, {30, e("Comercial Norte", 30)},
                        {30, e("BANCO ITAU", 30)}, {10, b(10)}, {1, s("1")}, {8, s("05032024")}, {6, s("140709")}, {14, z(14)},
                        {69, b(69)}}));
    // Batch header: lot number, then the payment form that groups titles into batches.
    const auto cabLote = [&](const char* lote, const char* forma) {
        return registro({{3, s("341")}, {4, s(lote)}, {1, s("1")}, {1, s("C")}, {2, s("20")}, {2, s(forma)}, {3, s("030")},
                         {1, b(1)}, {1, s("2")}, {14, cnpj}, {20, b(20)}, {5, s("12345")}, {1, b(1)}, {12, s("000000098765")},
                         {1, b(1)}, {1, s("7")}, {30, e("Comercial Norte", 30)}, {40, b(40)}, {30, e("Rua X", 30)}, {5, s("00010")},
                         {15, e("Sala 2", 15)}, {20, e("Canoas", 20)}, {8, s("92000000")}, {2, s("RS")}, {18, b(18)}});
    };
    // A segment J carries the 44-digit barcode (kBarrasBB), although the title holds the 47-digit
    // line, so the writer converts it. It also carries the due date and amount twice, the
    // duplicate, and the supplier as "001234"; n is its place within the batch.
    const auto segJ = [&](const char* lote, const char* n, const char* dup, const char* valor) {
        return registro({{3, s("341")}, {4, s(lote)}, {1, s("3")}, {5, s(n)}, {1, s("J")}, {3, s("000")}, {44, s(kBarrasBB)},
                         {30, e("Fornecedor Sul", 30)}, {8, s("20032024")}, {15, s(valor)}, {30, z(30)}, {8, s("20032024")},
                         {15, s(valor)}, {15, z(15)}, {10, e(dup, 10)}, {6, s("001234")}, {42, b(42)}});
    };
    // Batch trailer: record count and total in 18 digits. Batch 1 counts 1 header + 2 segments + 1
    // trailer = 4.
    const auto fimLote = [&](const char* lote, const char* n, const char* total) {
        return registro({{3, s("341")}, {4, s(lote)}, {1, s("5")}, {9, b(9)}, {6, s(n)}, {18, QStringLiteral("000") + s(total)},
                         {18, z(18)}, {181, b(181)}});
    };
    // Kinds 1 and 2 share a batch of form "30"; kind 3 opens one of "31".
    QStringList l = w.GravaSegmentoJRemPagItau(titulo("A-1", "1", 12345));
    // The segment calls return whatever records the title causes. Kind 2 joins the open batch;
    // kind 3 first closes batch 1 and then opens batch 2.
    l << w.GravaSegmentoJRemPagItau(titulo("B-2", "2", 5000));
    l << w.GravaSegmentoJRemPagItau(titulo("C-3", "3", 10000));
    // The file trailer also closes the last open batch, which is why batch 2's trailer comes
    // before it.
    l << w.GravaTrailerArquivoRemPagItau();
    // File trailer: lot 9999, 2 batches, 9 records (file header + 7 batch records + file trailer).
    // The file header is not in l but is still counted.
    const QStringList esperado{
        cabLote("0001", "30"), segJ("0001", "00001", "A-1", "000000000012345"), segJ("0001", "00002", "B-2", "000000000005000"),
        fimLote("0001", "000004", "000000000017345"), cabLote("0002", "31"), segJ("0002", "00001", "C-3", "000000000010000"),
        fimLote("0002", "000003", "000000000010000"),
        registro({{3, s("341")}, {4, s("9999")}, {1, s("9")}, {9, b(9)}, {6, s("000002")}, {6, s("000009")}, {211, b(211)}}),
    };
    EXPECT_EQ(l, esperado);
    // Every Itaú record, of any kind, is 240 characters.
    for (const QString& r : l)
        EXPECT_EQ(r.size(), 240);
}

// Two titles of 10,0050 are written as 1000 cents each: the trailers and the total shown say
// 2000, what the details add up to, never the run's four-decimal sum cut to cents (2001).
TEST(RemessaPagar, TotaisSomamOsValoresComoEscritos)
{
    // The titles are built with zero cents, and their amount is then set with four decimals.
    TituloPagar a = titulo("A-1", "2", 0), b = titulo("B-2", "2", 0);
    // 100050 tenths of a thousandth is 10,0050, written as 1000 cents.
    a.liquido = b.liquido = Dinheiro::deDecimos4(100050);
    RemPagUnibanco unibanco(conta("409"), filial(), QDate(2024, 3, 7), QDate(2024, 3, 5));
    RemPagItau itau(conta("341"), filial(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    // Both writers are driven through the common EscritorPagar calls: cabecalho, detalhe, trailer
    // and total.
    struct Caso {
        const char* banco;
        EscritorPagar* w;
        int linhaTotal;  // the trailer holding the total, from the end
        int coluna, largura;
    } casos[] = {{"409", &unibanco, 1, 7, 13}, {"341", &itau, 2, 26, 15}};
    for (const Caso& c : casos) {
        QStringList l = c.w->cabecalho();
        l << c.w->detalhe(a) << c.w->detalhe(b) << c.w->trailer();
        EXPECT_EQ(c.w->total(), Dinheiro::deCentavos(2000)) << c.banco;
        EXPECT_EQ(l.at(l.size() - c.linhaTotal).mid(c.coluna, c.largura), QString::number(2000).rightJustified(c.largura, QLatin1Char('0')))
            << c.banco;
        // TextoTotalRemessa right-aligns the amount in a fixed width and uses a decimal comma.
        EXPECT_EQ(TextoTotalRemessa(c.w->total()), QStringLiteral("Total da Remessa        20,00")) << c.banco;
    }
}

// ---- the run

class Pagar : public EmpresaTeste {
protected:
    // History code 1 is what the settlements in BAIXADPL refer to.
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.CodigoFilial = 1;
        inst.sessao.CodigoFilialTexto = QStringLiteral("1");
        GravaLinha(*base, "Filial.DB", {{"Filial", 1}, {"NOME", "Comercial Norte"}, {"CGC", "12.345.678/0001-90"}});
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 1}, {"DESC_HISTO", "PAGAMENTO"}, {"TIPO_HISTO", "1"}});
        // Account 6 uses the Unibanco layout, 7 uses Itaú, and 8 (bank 237) has none. Each starts
        // at remittance number 41 with file prefix "PG" and document kind 9.
        conta(6, "409");
        conta(7, "341");
        conta(8, "237");
        conta(9, "001");  // a payee's bank
        // Suppliers 150, 1234 and 1500 share one name and CGC, so only the code filter tells them
        // apart.
        for (int cod : {150, 1234, 1500})
            GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", cod}, {"Sistema", "0"}, {"NOME", "Fornecedor Sul"},
                                            {"CGC", "98765432000110"}});
        pasta = inst.dir() + QStringLiteral("/pagar");
        QDir().mkpath(pasta);
    }
    void conta(int codigo, const char* numero)
    {
        GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", codigo}, {"NUMERO", numero}, {"AGENCIA", "12345"},
                                       {"BCO_CONTA", "0098765"}, {"NOME", "BANCO"}, {"ABREV", "B"}, {"INIARQREM", "PG"},
                                       {"NR_REMESSA", 41}, {"Tdoc_Cod", 9}});
    }
    // Saldo starts equal to the value. Entries in extra replace or add columns of the stored row.
    void titulo(int cod, const char* dup, const char* tipo, double valor, int banco = 6, QVariantMap extra = {})
    {
        QVariantMap t{{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cod}, {"DUPLICATA", dup}, {"DATA_ENT", QDate(2024, 1, 10)},
                      {"DATA_EMI", QDate(2024, 1, 10)}, {"DATA_VEN", QDate(2024, 3, 20)}, {"VALOR", valor}, {"Saldo", valor},
                      {"Cod_Banco", banco}, {"TDoc_Cod", 1}, {"Nome", "Fornecedor Sul"}, {"Tipo_Cobranca", tipo},
                      {"Cod_Barras", kLinhaBB47}, {"Banco_Favorecido", 9}, {"Ag_Favorecido", "1234"}, {"Conta_Favorecido", "56789"}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            t[it.key()] = it.value();
        GravaLinha(*base, "Duplicat.DB", t);
    }
    // All parameter dates are dd/MM/yyyy text, and the due window covers March 2024.
    ParametrosPagar parametros(int banco = 6)
    {
        ParametrosPagar p;
        p.codBanco = banco;
        p.dataGravacao = QStringLiteral("07/03/2024");
        p.vencimentoInicial = QStringLiteral("01/03/2024");
        p.vencimentoFinal = QStringLiteral("31/03/2024");
        return p;
    }
    // The name MontaNomeArquivoRemessa is expected to produce for these parameters.
    QString arquivo() const { return pasta + QStringLiteral("/PG07031.PGE"); }
    // A title counts as sent once its DTA_REMESS is set.
    int estampados()
    {
        return Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE DTA_REMESS IS NOT NULL")).toInt();
    }
    int nrRemessa(int banco = 6)
    {
        return Consulta::escalar(*base, QStringLiteral("SELECT NR_REMESSA FROM Banco WHERE Cod_Banco = ?"), {banco}).toInt();
    }
    // Reads the file as Latin-1 and requires every record to end in CRLF. The empty piece after
    // the last CRLF is dropped. A missing file gives an empty list.
    QStringList linhas()
    {
        QFile f(arquivo());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray todo = f.readAll();
        EXPECT_TRUE(todo.endsWith("\r\n"));
        QStringList r = QString::fromLatin1(todo).split(QStringLiteral("\r\n"));
        r.removeLast();
        return r;
    }
    QString pasta;
};

TEST_P(Pagar, FiltroNumericoRecusasCarimboENumero)
{
    titulo(1234, "A-1", "1", 100.0);
    titulo(1500, "FORA", "1", 100.0);                    // "1500" is not between 100 and 1400
    // A settlement of 40,00 leaves 60,00 of this title to pay.
    titulo(150, "PARCIAL", "2", 100.0);
    GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 150}, {"DUPLICATA", "PARCIAL"},
                                      {"DATA_ENT", QDate(2024, 1, 10)}, {"Num_Seq", 1}, {"DATA_PAG", QDate(2024, 2, 1)},
                                      {"VALOR", 40.0}, {"Cod_Histo", 1}});
    // No collection kind, an altered typeable line and no payee bank should each be refused by
    // name.
    titulo(1234, "SEMTIPO", "", 100.0);
    titulo(1234, "LINHARUIM", "3", 100.0, 6, {{"Cod_Barras", "00190000090123456700400000001180210000000010000"}});
    titulo(1234, "SEMFAV", "3", 100.0, 6, {{"Banco_Favorecido", 0}});
    InteracaoRoteiro roteiro;
    ParametrosPagar p = parametros();
    // The code range is compared as numbers. As text, "150" would sort after "1400" and be left
    // out.
    p.ordem = QStringLiteral("Codigo");
    p.codigoInicial = QStringLiteral("100");
    p.codigoFinal = QStringLiteral("1400");
    // The run needs prepara, then confirmaArquivo, then executa.
    RemessaPagar r(*base);
    ASSERT_TRUE(r.prepara(p));
    EXPECT_EQ(r.MontaNomeArquivoRemessa(), QStringLiteral("PG07031.PGE"));
    ASSERT_TRUE(r.confirmaArquivo(arquivo()));
    ASSERT_TRUE(r.executa());
    const QStringList l = linhas();
    // Header, two details and trailer.
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[1].mid(94, 25), QStringLiteral("*A-1       00123420240110"));  // by kind, then number
    EXPECT_EQ(l[2].mid(43, 25), QStringLiteral("*PARCIAL   00015020240110"));
    // 6000 cents is the 100,00 value less the 40,00 settlement.
    EXPECT_EQ(l[2].mid(89, 13), QStringLiteral("0000000006000"));  // what is left of it
    EXPECT_EQ(r.resultado().recusados.size(), 3);
    for (const char* dup : {"SEMTIPO", "LINHARUIM", "SEMFAV"})
        EXPECT_TRUE(r.resultado().recusados.filter(QString::fromLatin1(dup)).size() == 1) << dup;
    // Only the two titles sent are stamped, not the refused or filtered ones.
    EXPECT_EQ(estampados(), 2);
    // A sent title takes the account's document kind, 9, in place of its own 1.
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT TDoc_Cod FROM Duplicat WHERE DUPLICATA = 'A-1'")).toInt(), 9);
    // The account's remittance number goes from 41 to 42.
    EXPECT_EQ(nrRemessa(), 42);
    // 100,00 + 60,00 = 160,00.
    EXPECT_EQ(roteiro.textos(QStringLiteral("mensagem")).last(), QStringLiteral("Total da Remessa       160,00"));
}

TEST_P(Pagar, ContaSemLeiauteDataInvalidaESemTitulos)
{
    InteracaoRoteiro roteiro;
    RemessaPagar r(*base);
    // Account 8 is bank 237, which has no layout, and its error names the bank.
    EXPECT_FALSE(r.prepara(parametros(8)));
    ParametrosPagar p = parametros();
    // Month 13 makes the final due date invalid.
    p.vencimentoFinal = QStringLiteral("31/13/2024");
    EXPECT_FALSE(r.prepara(p));
    const QStringList erros = roteiro.textos(QStringLiteral("erro"));
    ASSERT_EQ(erros.size(), 2);
    EXPECT_TRUE(erros[0].contains(QStringLiteral("237")));
    EXPECT_TRUE(erros[1].contains(QStringLiteral("Vencimento Final")));
    // No title: the header alone, the number unchanged.
    ASSERT_TRUE(r.prepara(parametros(7)));
    ASSERT_TRUE(r.confirmaArquivo(arquivo()));
    ASSERT_TRUE(r.executa());
    // With no title, only the header is written and no number is taken.
    ASSERT_EQ(linhas().size(), 1);
    EXPECT_EQ(nrRemessa(7), 41);
}

TEST_P(Pagar, EstacaoMortaAntesDoCommitNaoDeixaNadaDepoisDoNomeDeixaTudo)
{
    titulo(1234, "K-1", "3", 100.0, 7);
    titulo(1234, "K-2", "1", 100.0, 7);
    // A child process runs the remittance on account 7 and pauses at the stage named last.
    const auto args = [&](const char* etapa) {
        return QStringList{QStringLiteral("remessapagar"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1"), QStringLiteral("7"),
                           QStringLiteral("07/03/2024"), arquivo(), QString::fromLatin1(etapa)};
    };
    // Killed at either of these pauses, the run leaves no stamp, no new number and no file.
    for (const char* etapa : {"travado", "antesCommit"}) {
        QProcess filho;
        std::string relato;
        ASSERT_TRUE(IniciaAtePausa(filho, args(etapa), &relato)) << etapa << relato;
        MataFilho(filho);
        EXPECT_EQ(estampados(), 0) << etapa;
        EXPECT_EQ(nrRemessa(7), 41) << etapa;
        EXPECT_FALSE(QFile::exists(arquivo())) << etapa;
    }
    QProcess filho;
    std::string relato;
    // Killed after the file is renamed into place, the run has already committed stamps, number
    // and file.
    ASSERT_TRUE(IniciaAtePausa(filho, args("renomeado"), &relato)) << relato;
    MataFilho(filho);
    EXPECT_EQ(estampados(), 2);
    EXPECT_EQ(nrRemessa(7), 42);
    // K-1 (kind 3) and K-2 (kind 1) fall into different batches.
    ASSERT_EQ(linhas().size(), 8);  // file header, two batches of one, file trailer
    // In the file trailer: 2 batches and 8 records.
    EXPECT_EQ(linhas()[7].mid(17, 12), QStringLiteral("000002000008"));
}

// Each title fits its field; their total does not fit the trailer's: the run is refused with the
// field named, and writes no file, stamps nothing and takes no number.
TEST_P(Pagar, TotalQueNaoCabeNoTrailerRecusaARemessa)
{
    struct {
        int banco;
        double valor;  // 13 digits of cents for 409, 15 for 341
        const char* campo;
    } casos[] = {{6, 60000000000.0, "colunas 8 a 20"}, {7, 6000000000000.0, "colunas 27 a 41"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco);
        // Titles from the first case remain in the base but belong to account 6, so the second run
        // does not pick them up.
        titulo(1234, QStringLiteral("G%1-1").arg(c.banco).toLatin1().constData(), "2", c.valor, c.banco);
        titulo(1234, QStringLiteral("G%1-2").arg(c.banco).toLatin1().constData(), "2", c.valor, c.banco);
        InteracaoRoteiro roteiro;
        RemessaPagar r(*base);
        ASSERT_TRUE(r.prepara(parametros(c.banco)));
        ASSERT_TRUE(r.confirmaArquivo(arquivo()));
        EXPECT_FALSE(r.executa());
        // Hidden files count too, so no temporary file may be left behind.
        EXPECT_TRUE(QDir(pasta).entryList(QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_EQ(estampados(), 0);
        EXPECT_EQ(nrRemessa(c.banco), 41);
        EXPECT_TRUE(roteiro.textos(QStringLiteral("mensagem")).filter(QStringLiteral("Total da Remessa")).isEmpty());
        const QStringList erros = roteiro.textos(QStringLiteral("erro"));
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros[0].contains(QStringLiteral("trailer")) && erros[0].contains(QString::fromLatin1(c.campo))
                    && erros[0].contains(QStringLiteral("não cabe")))
            << erros[0].toStdString();
    }
}

// Stored rows (another program's) whose settlements leave more to pay than an amount holds: the
// title has no amount to write, so it is left out and named with its field; the run ends and
// the other title goes alone.
TEST_P(Pagar, ValorAPagarForaDoLimiteFicaDeForaComONome)
{
    for (int banco : {6, 7}) {
        SCOPED_TRACE(banco);
        // Each bank gets its own duplicate names, because titles from the earlier pass stay in the
        // base.
        const QByteArray bom = QStringLiteral("B%1").arg(banco).toLatin1(), grande = QStringLiteral("M%1").arg(banco).toLatin1();
        titulo(1234, bom.constData(), "2", 100.0, banco);
        // A negative settlement raises what is left to pay: 900e12 − (−100e12) = 1e15, more than
        // an amount can hold.
        titulo(1234, grande.constData(), "2", 900000000000000.0, banco);
        GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 1234}, {"DUPLICATA", grande.constData()},
                                          {"DATA_ENT", QDate(2024, 1, 10)}, {"Num_Seq", 1}, {"DATA_PAG", QDate(2024, 2, 1)},
                                          {"VALOR", -100000000000000.0}, {"Cod_Histo", 1}});
        // Both passes use the same file name, so the first pass's file is removed before the
        // second.
        QFile::remove(arquivo());
        InteracaoRoteiro roteiro;
        RemessaPagar r(*base);
        ASSERT_TRUE(r.prepara(parametros(banco)));
        ASSERT_TRUE(r.confirmaArquivo(arquivo()));
        ASSERT_TRUE(r.executa());
        const QStringList recusados = r.resultado().recusados;
        ASSERT_EQ(recusados.size(), 1);
        // The refusal names both the title and the limit message.
        EXPECT_TRUE(recusados[0].contains(QString::fromLatin1(grande)) && recusados[0].contains(MensagemValorForaDoLimite))
            << recusados[0].toStdString();
        EXPECT_EQ(roteiro.textos(QStringLiteral("aviso")).filter(QString::fromLatin1(grande)).size(), 1);
        ASSERT_EQ(r.resultado().enviados.size(), 1);
        EXPECT_EQ(r.resultado().enviados[0].duplicata, QString::fromLatin1(bom));
        // The title left out is not stamped.
        EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE DTA_REMESS IS NOT NULL "
                                                          "AND DUPLICATA = ?"),
                                    {QString::fromLatin1(grande)})
                      .toInt(),
                  0);
        // Only the good title's 100,00 is in the total.
        EXPECT_EQ(roteiro.textos(QStringLiteral("mensagem")).last(), QStringLiteral("Total da Remessa       100,00"));
    }
}

// Every test of the run is executed once on SQLite and once on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Bases, Pagar, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
