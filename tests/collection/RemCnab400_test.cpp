// CNAB 400 layouts of Meridional, Itaú, Unibanco and Bradesco: every record compared column
// range by column range with the layouts' tables.
#include "collection/remittance/Convencoes.h"
#include "collection/remittance/RemCnab400.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Maps the layouts' 1-based, inclusive columns onto QString::mid. For example, col(l, 395, 400)
// reads mid(394, 6), the sequence field.
QString col(const QString& l, int ini, int fim) { return l.mid(ini - 1, fim - ini + 1); }
// Builds n blanks for expected filler fields, as in b(289) for the Meridional header's columns
// 101-389.
QString b(int n) { return QString(n, QLatin1Char(' ')); }
// Builds n zeros for expected numeric fillers and empty amounts.
QString z(int n) { return QString(n, QLatin1Char('0')); }

struct Campo {
    int ini, fim;
    QString esperado;
};

// Because the length ASSERT returns from this void helper first, a line that is not 400 long
// reports only its length. Field mismatches use EXPECT, so they all appear at once, tagged with
// onde and their columns.
void confere(const QString& linha, const QList<Campo>& campos, const char* onde)
{
    ASSERT_EQ(linha.size(), 400) << onde;
    for (const Campo& f : campos)
        EXPECT_EQ(col(linha, f.ini, f.fim), f.esperado) << onde << " " << f.ini << "-" << f.fim;
}

// Builds the account, branch, title, customer, drawer and context for a bank given as a
// three-character string. The same data serves every writer in this file.
struct Caso {
    ContaBanco conta;
    // The branch CNPJ is punctuated. Writers that print it are expected to show its 14 digits, as
    // in Meridional's columns 4-17.
    FilialRemessa filial{2, QStringLiteral("Comercial Norte Ltda"), QStringLiteral("12.345.678/0001-90")};
    TituloRemessa titulo;
    PessoaRemessa cliente;
    PessoaRemessa sacador;
    ContextoRemessa ctx;

    explicit Caso(const char* numero)
    {
        conta.filial = 1;
        conta.numero = QString::fromLatin1(numero);
        conta.agencia = QStringLiteral("01234");
        conta.bcoConta = QStringLiteral("0098765");
        conta.dvCc = QStringLiteral("3");
        conta.contBc = QStringLiteral("1234567");
        conta.codCar = QStringLiteral("9");
        conta.codOco = QStringLiteral("01");
        conta.tipOrg = QStringLiteral("01");
        conta.instr1 = QStringLiteral("00");
        conta.instr2 = QStringLiteral("07");
        conta.tipCar = QStringLiteral("I");
        titulo.chave = {2, QStringLiteral("0"), 345, QStringLiteral("ab-12"), QDate(2009, 3, 5)};
        cliente.existe = true;
        // The customer code 345 appears as "000345" in the refusal messages and in columns 38-62.
        cliente.codigo = 345;
        cliente.nome = QStringLiteral("José da Silva");
        cliente.cgc = QStringLiteral("12345678901");
        sacador.existe = true;
        sacador.codigo = 77;
        sacador.nome = QStringLiteral("Fomento Sul SA");
        sacador.cgc = QStringLiteral("98765432000110");
        sacador.email = QStringLiteral("fomento@sul.com.br");
        sacador.endereco = QStringLiteral("Av Brasil");
        sacador.numero = 500;
        sacador.bairro = QStringLiteral("Centro");
        sacador.cep = QStringLiteral("90010000");
        sacador.cidade = QStringLiteral("Porto Alegre");
        sacador.estado = QStringLiteral("RS");
        // The CNAB 400 layouts here expect six-digit dates, as in "070309" at header columns
        // 95-100.
        ctx.DataArquivo = QStringLiteral("070309");
        ctx.NumeroRemessa = 42;
        ctx.DiasProtesto = 5;
        // The header carries sequence 1, so the first detail is expected to end with "000002".
        ctx.SequenciaRegistro = 2;
        ctx.ValorLiquido = Dinheiro::deCentavos(60000);
        ctx.SacadoEndereco = QStringLiteral("Rua das Flores 10 ap 2");
        ctx.SacadoBairro = QStringLiteral("Moinhos");
        ctx.SacadoCidade = QStringLiteral("Porto Alegre");
        ctx.SacadoEstado = QStringLiteral("RS");
        ctx.SacadoCep = QStringLiteral("90000000");
        // With no drawer, SacadorAvalista is thirty blanks. comSacador replaces it with the
        // drawer's name padded to thirty.
        ctx.SacadorAvalista = b(30);
        ctx.VencimentoRemessa = QStringLiteral("200409");
        ctx.DataEmissaoTitulo = QStringLiteral("050309");
        ctx.CodigoJuros = QStringLiteral("0");
        ctx.ValorMora = Dinheiro::deCentavos(60);
        ctx.ValorDesconto = Dinheiro::deCentavos(2000);
        ctx.DataDesconto = QStringLiteral("150409");
    }
    void comSacador()
    {
        ctx.SacadorAvalista = sacador.nome.leftJustified(30);
    }
    // The constructor sets sacador.existe, so the drawer pointer is passed unless a test clears
    // it. Whether anything of it is written is left to each writer and to ctx.SacadorAvalista.
    ValoresRegistro valores() { return {&conta, &filial, &titulo, &cliente, sacador.existe ? &sacador : nullptr}; }
    // Unlike the CNAB 240 fixture, this helper leaves SequenciaRegistro and the totals untouched.
    // RealSeparaOCpfEContaOsRegistrosNoTrailer advances them itself.
    QStringList detalhe(EscritorRemessa& w)
    {
        QString recusa;
        const QStringList l = w.GravaDetalhe(ctx, valores(), &recusa);
        EXPECT_TRUE(recusa.isEmpty()) << recusa.toStdString();
        return l;
    }
};

TEST(RemCnab400, Meridional)
{
    // Columns 392-393 take the title's protestDD when it is 10. With 0 they hold 05, the value of
    // ctx.DiasProtesto.
    for (int protesto : {10, 0}) {
        Caso c("008");
        c.titulo.protestDD = protesto;
        c.titulo.numRegist = QStringLiteral("123456789");
        RemMeridional w;
        confere(w.GravaHeader(c.ctx, c.valores()).value(0),
                {{1, 26, QStringLiteral("01REMESSA01COBRANCA       ")},
                 {27, 31, QStringLiteral("01234")},
                 {32, 37, z(6)},
                 {38, 44, QStringLiteral("1234567")},
                 {45, 46, b(2)},
                 {47, 76, QStringLiteral("Comercial Norte Ltda").leftJustified(30)},
                 {77, 94, QStringLiteral("008MERIDIONAL     ")},
                 {95, 100, QStringLiteral("070309")},
                 {101, 389, b(289)},
                 {390, 394, QStringLiteral("00042")},
                 {395, 400, QStringLiteral("000001")}},
                "header");
        const QStringList d = c.detalhe(w);
        ASSERT_EQ(d.size(), 1);
        // Columns 127-139 hold the 60000 cents of ValorLiquido. Columns 394-400 hold a 1 followed
        // by sequence 000002.
        confere(d[0],
                {{1, 3, QStringLiteral("102")},
                 {4, 17, QStringLiteral("12345678000190")},
                 {18, 22, QStringLiteral("01234")},
                 {23, 28, z(6)},
                 {29, 35, QStringLiteral("1234567")},
                 {36, 37, QStringLiteral("00")},
                 {38, 62, QStringLiteral("*02000345ab-12     050309")},
                 {63, 75, b(13)},
                 {76, 82, QStringLiteral("1234567")},
                 {83, 107, b(25)},
                 {108, 110, QStringLiteral("901")},
                 {111, 120, QStringLiteral("ab-12     ")},
                 {121, 126, QStringLiteral("200409")},
                 {127, 139, QStringLiteral("0000000060000")},
                 {140, 150, QStringLiteral("0080000001N")},
                 {151, 158, QStringLiteral("05030900")},
                 {159, 160, b(2)},
                 {161, 173, QStringLiteral("0000000000060")},
                 {174, 179, QStringLiteral("150409")},
                 {180, 192, QStringLiteral("0000000002000")},
                 {193, 218, z(26)},
                 {219, 220, b(2)},
                 {221, 234, QStringLiteral("00012345678901")},
                 {235, 269, QStringLiteral("José da Silva").leftJustified(35)},
                 {270, 274, b(5)},
                 {275, 314, QStringLiteral("Rua das Flores 10 ap 2").leftJustified(40)},
                 {315, 326, b(12)},
                 {327, 334, QStringLiteral("90000000")},
                 {335, 351, QStringLiteral("Porto Alegre   RS")},
                 {352, 391, b(40)},
                 {392, 393, protesto == 10 ? QStringLiteral("10") : QStringLiteral("05")},
                 {394, 400, QStringLiteral("1000002")}},
                "detalhe");
        // The trailer takes sequence 3, after the header and the single detail.
        confere(w.GravaTrailer(c.ctx, c.valores()).value(0),
                {{1, 1, QStringLiteral("9")}, {2, 394, b(393)}, {395, 400, QStringLiteral("000003")}}, "trailer");
    }
}

// The code in detail columns 1-3 and the type in record 5's columns 122-123 follow the drawer's
// CGC. Fourteen digits give 04 and 02; eleven give 03 and 01.
TEST(RemCnab400, ItauComContratanteTipaOCgcQueEscreveEGravaORegistroCinco)
{
    // A branch CNPJ with a CNPJ drawer and with a CPF drawer: the code follows the drawer.
    for (const char* cgcSacador : {"98765432000110", "123.456.789-01"}) {
        // Only the digits count: "123.456.789-01" leaves eleven, so it is not a CNPJ.
        const bool cnpj = SoDigitosArquivo(QString::fromLatin1(cgcSacador)).size() == 14;
        Caso c("341");
        c.conta.codCar = QStringLiteral("10");
        c.sacador.cgc = QString::fromLatin1(cgcSacador);
        c.comSacador();
        RemItau w;
        confere(w.GravaHeader(c.ctx, c.valores()).value(0),
                {{1, 26, QStringLiteral("01REMESSA01COBRANCA       ")},
                 {27, 38, QStringLiteral("1234567     ")},
                 {39, 46, b(8)},
                 {77, 94, QStringLiteral("341BANCO ITAU SA  ")},
                 {95, 100, QStringLiteral("070309")},
                 {101, 394, b(294)},
                 {395, 400, QStringLiteral("000001")}},
                "header");
        const QStringList d = c.detalhe(w);
        ASSERT_EQ(d.size(), 2);
        // Keeps the drawer's digits padded to fourteen: "123.456.789-01" becomes "00012345678901".
        const QString digitos = SoDigitosArquivo(c.sacador.cgc).rightJustified(14, QLatin1Char('0'));
        confere(d[0],
                {{1, 3, cnpj ? QStringLiteral("104") : QStringLiteral("103")},
                 {4, 17, digitos},
                 {18, 29, QStringLiteral("1234567     ")},
                 {30, 37, QStringLiteral("    0000")},
                 {38, 62, QStringLiteral("*02000345AB-12     050309")},
                 {63, 83, z(21)},
                 {84, 86, QStringLiteral("110")},
                 {87, 107, b(21)},
                 {108, 110, QStringLiteral("I01")},
                 {111, 120, QStringLiteral("AB-12     ")},
                 {121, 139, QStringLiteral("2004090000000060000")},
                 {140, 150, QStringLiteral("3410000001N")},
                 {151, 160, QStringLiteral("0503090007")},
                 {161, 173, QStringLiteral("0000000000060")},
                 {174, 218, z(45)},
                 {219, 234, QStringLiteral("0100012345678901")},
                 {235, 264, QStringLiteral("JOSé DA SILVA").leftJustified(30)},
                 {265, 274, b(10)},
                 {275, 314, QStringLiteral("Rua das Flores 10 ap 2").leftJustified(40)},
                 {315, 326, QStringLiteral("Moinhos     ")},
                 {327, 351, QStringLiteral("90000000Porto Alegre   RS")},
                 {352, 381, QStringLiteral("Fomento Sul SA").leftJustified(30)},
                 {382, 385, b(4)},
                 {386, 391, z(6)},
                 {392, 394, QStringLiteral("05 ")},
                 {395, 400, QStringLiteral("000002")}},
                "detalhe");
        // Record 5 carries the drawer's e-mail padded to 120 and the address "Av Brasil, 500",
        // with a comma here unlike the CNAB 240 Y segment. It takes sequence 3.
        confere(d[1],
                {{1, 1, QStringLiteral("5")},
                 {2, 121, QStringLiteral("fomento@sul.com.br").leftJustified(120)},
                 {122, 123, cnpj ? QStringLiteral("02") : QStringLiteral("01")},
                 {124, 137, digitos},
                 {138, 177, QStringLiteral("Av Brasil, 500").leftJustified(40)},
                 {178, 189, QStringLiteral("Centro      ")},
                 {190, 197, QStringLiteral("90010000")},
                 {198, 212, QStringLiteral("Porto Alegre   ")},
                 {213, 214, QStringLiteral("RS")},
                 {215, 394, b(180)},
                 {395, 400, QStringLiteral("000003")}},
                "tipo 5");
        // The trailer counts four records: the header, the detail, record 5 and itself.
        confere(w.GravaTrailer(c.ctx, c.valores()).value(0), {{395, 400, QStringLiteral("000004")}}, "trailer");
    }
}

// Without comSacador, Itaú writes no record 5. The 11-digit branch cgc gives code 101, and the
// DESCONTO service changes the header's first columns and several detail fields.
TEST(RemCnab400, ItauSemContratanteEServicoDesconto)
{
    Caso c("341");
    c.conta.codCar = QStringLiteral("10");
    c.conta.tipoServ = QStringLiteral("DESCONTO");
    c.filial.cgc = QStringLiteral("12345678901");
    RemItau w;
    EXPECT_EQ(col(w.GravaHeader(c.ctx, c.valores()).value(0), 1, 26), QStringLiteral("01REMESSA04EMPRESTIMO     "));
    const QStringList d = c.detalhe(w);
    ASSERT_EQ(d.size(), 1);
    confere(d[0],
            {{1, 3, QStringLiteral("101")},
             {4, 17, QStringLiteral("00012345678901")},
             {30, 37, b(8)},
             {63, 70, z(8)},
             {71, 83, b(13)},
             {84, 84, QStringLiteral("3")},
             {157, 160, QStringLiteral("00  ")},
             {161, 166, z(6)},
             {167, 218, b(52)},
             {352, 381, b(30)},
             {382, 385, b(4)},
             {386, 391, QStringLiteral("200409")},
             {395, 400, QStringLiteral("000002")}},
            "detalhe");
    EXPECT_EQ(col(w.GravaTrailer(c.ctx, c.valores()).value(0), 395, 400), QStringLiteral("000003"));
}

// Columns 63-70 take the eight digits before the check digit, padded with zeros. A number that is
// empty, is seventeen long or contains a letter leaves zeros there instead. Both services must
// behave the same.
TEST(RemCnab400, ItauLevaONossoNumeroDoTituloSemODigito)
{
    struct {
        const char* numRegist;
        const char* colunas63a70;
    } casos[] = {
        {"09157471-9", "09157471"},  // from a boleto of this system
        {"09157471", "09157471"},    // as a return brought it
        {"157471-3", "00157471"},
        {"", "00000000"},
        {"12345670000000001", "00000000"},  // not an Itaú number
        {"0915747A-9", "00000000"},
    };
    for (const char* servico : {"COBRANCA", "DESCONTO"})
        for (const auto& c : casos) {
            Caso k("341");
            k.conta.codCar = QStringLiteral("10");
            k.conta.tipoServ = QString::fromLatin1(servico);
            k.titulo.numRegist = QString::fromLatin1(c.numRegist);
            RemItau w;
            const QStringList d = k.detalhe(w);
            ASSERT_EQ(d.size(), 1);
            EXPECT_EQ(col(d[0], 63, 70), QString::fromLatin1(c.colunas63a70)) << servico << " " << c.numRegist;
            EXPECT_EQ(d[0].size(), 400);
        }
}

// The discount columns 174-192 keep DataDesconto and ValorDesconto. ValorAbatimento's 5000 cents
// shows up in columns 206-218.
TEST(RemCnab400, UnibancoLevaAInstrucaoDeDescontoNoAbatimento)
{
    Caso c("409");
    c.ctx.OcorrenciaInstrucao = 4;
    c.ctx.Tipo = TipoInstrucao::Desconto;
    c.ctx.DataInstrucao = QStringLiteral("100409");
    c.ctx.ValorAbatimento = Dinheiro::deCentavos(5000);
    c.comSacador();
    RemUnibanco w;
    confere(w.GravaHeader(c.ctx, c.valores()).value(0),
            {{27, 37, QStringLiteral("1234567    ")},
             {38, 46, b(9)},
             {77, 94, QStringLiteral("409UNIBANCO       ")},
             {95, 108, QStringLiteral("07030901600BPI")},
             {109, 394, b(286)},
             {395, 400, QStringLiteral("000001")}},
            "header");
    const QStringList d = c.detalhe(w);
    ASSERT_EQ(d.size(), 1);
    confere(d[0],
            {{1, 17, QStringLiteral("10212345678000190")},
             {18, 28, QStringLiteral("1234567    ")},
             {29, 37, z(9)},
             {38, 62, QStringLiteral("*02000345ab-12     050309")},
             {63, 73, z(11)},
             {74, 103, b(30)},
             {104, 110, QStringLiteral("R$14904")},
             {111, 120, QStringLiteral("ab-12     ")},
             {140, 150, QStringLiteral("4090000001N")},
             {157, 160, QStringLiteral("0007")},
             {161, 173, QStringLiteral("0000000000060")},
             {174, 179, QStringLiteral("150409")},
             {180, 192, QStringLiteral("0000000002000")},
             {193, 205, z(13)},
             {206, 218, QStringLiteral("0000000005000")},
             {235, 264, QStringLiteral("José da Silva").leftJustified(30)},
             {265, 274, z(10)},
             {352, 381, QStringLiteral("Fomento Sul SA").leftJustified(30)},
             {382, 391, z(10)},
             {392, 394, QStringLiteral("050")},
             {395, 400, QStringLiteral("000002")}},
            "detalhe");
    // Columns 392-394 of the trailer carry NumeroRemessa 42 as "042", and the trailer's sequence
    // is 3.
    confere(w.GravaTrailer(c.ctx, c.valores()).value(0),
            {{1, 1, QStringLiteral("9")}, {2, 391, z(390)}, {392, 394, QStringLiteral("042")}, {395, 400, QStringLiteral("000003")}},
            "trailer");
}

// Columns 157-160 come from the title or the account. The title's instruction 6 with 15 days gives
// "0615". The account's 06 with no title days gives "0605". Any other account instruction is
// followed by instr2, as in "0207". With a protest instruction from the account, columns 335-394
// hold the protest text instead of the drawer.
TEST(RemCnab400, Bradesco)
{
    const struct {
        const char* nome;
        int instrBanc, protestDD;
        const char* instr1;
        const char* numRegist;
        QString c93, c157, c335;
    } casos[] = {
        {"instrucao 6 do titulo", 6, 15, "00", "123456789012345", QStringLiteral("2"), QStringLiteral("0615"),
         QStringLiteral("Fomento Sul SA").leftJustified(60)},
        {"sem nosso numero, protesto da conta", 0, 0, "06", "", QStringLiteral("1"), QStringLiteral("0605"),
         QStringLiteral("SUJEITO A PROTESTO APOS O VENCIMENTO").leftJustified(60)},
        {"outra instrucao da conta", 0, 0, "02", "", QStringLiteral("1"), QStringLiteral("0207"),
         QStringLiteral("Fomento Sul SA").leftJustified(60)},
    };
    for (const auto& k : casos) {
        Caso c("237");
        c.conta.codCar = QStringLiteral("09");
        c.conta.instr1 = QString::fromLatin1(k.instr1);
        c.titulo.instrBanc = k.instrBanc;
        c.titulo.protestDD = k.protestDD;
        c.titulo.numRegist = QString::fromLatin1(k.numRegist);
        // The 1234 cents are expected in columns 206-218.
        c.ctx.ValorAbatimento = Dinheiro::deCentavos(1234);
        c.comSacador();
        RemBradesco w;
        ASSERT_TRUE(w.confereConta(c.conta, c.filial).isEmpty());
        confere(w.GravaHeader(c.ctx, c.valores()).value(0),
                {{1, 26, QStringLiteral("01REMESSA01COBRANCA       ")},
                 {27, 46, QStringLiteral("00000000000001234567")},
                 {77, 94, QStringLiteral("237BRADESCO       ")},
                 {95, 100, QStringLiteral("070309")},
                 {101, 110, QStringLiteral("        MX")},
                 {111, 117, QStringLiteral("0000042")},
                 {118, 394, b(277)},
                 {395, 400, QStringLiteral("000001")}},
                k.nome);
        const QStringList d = c.detalhe(w);
        ASSERT_EQ(d.size(), 1) << k.nome;
        // Columns 71-82 take the first twelve characters of numRegist, or twelve zeros when it is
        // empty. Column 93 reads 2 with a number and 1 without.
        confere(d[0],
                {{1, 22, QStringLiteral("1") + z(21)},
                 {23, 24, QStringLiteral("09")},
                 {25, 37, QStringLiteral("0123400987653")},
                 {38, 62, QStringLiteral("*02000345ab-12     050309")},
                 {63, 70, z(8)},
                 {71, 82, *k.numRegist ? QStringLiteral("123456789012") : z(12)},
                 {83, 92, z(10)},
                 {93, 93, k.c93},
                 {94, 108, QStringLiteral("N") + b(11) + QStringLiteral("2  ")},
                 {109, 120, QStringLiteral("01ab-12     ")},
                 {121, 139, QStringLiteral("2004090000000060000")},
                 {140, 150, QStringLiteral("0000000001N")},
                 {151, 156, QStringLiteral("050309")},
                 {157, 160, k.c157},
                 {161, 173, QStringLiteral("0000000000060")},
                 {174, 192, QStringLiteral("1504090000000002000")},
                 {193, 205, z(13)},
                 {206, 218, QStringLiteral("0000000001234")},
                 {219, 234, QStringLiteral("0100012345678901")},
                 {235, 274, QStringLiteral("José da Silva").leftJustified(40)},
                 {275, 314, QStringLiteral("Rua das Flores 10 ap 2").leftJustified(40)},
                 {315, 326, b(12)},
                 {327, 334, QStringLiteral("90000000")},
                 {335, 394, k.c335},
                 {395, 400, QStringLiteral("000002")}},
                k.nome);
    }
}

// A refused title gives no lines and a message in recusa. The wording differs between writers, and
// some add the duplicate's number after the customer code.
TEST(RemCnab400, TitulosRecusadosNaoGravamLinha)
{
    const struct {
        const char* banco;
        bool semCgcFilial;
        const char* numRegist;
        QString mensagem;
    } casos[] = {
        {"008", true, "", QStringLiteral("Empresa sem o sem CGC Cadastrado ")},
        {"341", true, "", QStringLiteral("Empresa sem o sem CGC Cadastrado ")},
        {"409", true, "", QStringLiteral("Empresa sem o sem CGC Cadastrado ")},
        {"008", false, "", QStringLiteral("Cliente sem CGC Cadastrado 000345 - ab-12")},
        {"341", false, "", QStringLiteral("Cliente sem CGC Cadastrado 000345")},
        {"409", false, "", QStringLiteral("Cliente sem CGC Cadastrado 000345")},
        {"237", false, "", QStringLiteral("Cliente sem CGC Cadastrado 000345")},
        // Bradesco copies twelve characters of the bank's number: a shorter one is not written short.
        {"237", false, "12345", QStringLiteral("Nosso número com menos de 12 caracteres 000345 - ab-12")},
        {"392", true, "", QStringLiteral("Empresa sem o sem CGC Cadastrado ")},
        {"356", true, "", QStringLiteral("Empresa sem o sem CGC Cadastrado ")},
        {"801", true, "", QStringLiteral("Empresa sem o CGC Cadastrado ")},
        {"392", false, "", QStringLiteral("Cliente sem CGC Cadastrado 000345")},
        {"041", false, "", QStringLiteral("Cliente sem CGC Cadastrado 000345 - ab-12")},
        {"356", false, "", QStringLiteral("Cliente sem CGC Cadastrado 000345 - ab-12")},
        {"801", false, "", QStringLiteral("Cliente sem CGC Cadastrado 000345 - ab-12")},
        {"801", false, "12345", QStringLiteral("Nosso número com menos de 12 caracteres 000345 - ab-12")},
    };
    for (const auto& k : casos) {
        Caso c(k.banco);
        c.titulo.numRegist = QString::fromLatin1(k.numRegist);
        // A missing branch CGC is tested first. Otherwise the customer's CGC is cleared only when
        // numRegist is empty, so the "12345" cases are refused for the short number alone.
        if (k.semCgcFilial)
            c.filial.cgc.clear();
        else if (!*k.numRegist)
            c.cliente.cgc.clear();
        // EntradaDoBanco maps the bank number to an entry whose cria builds the writer. The ASSERT
        // covers a bank with no entry or no factory.
        const EntradaEscritor* e = EntradaDoBanco(c.conta.numeroInteiro(), QString());
        ASSERT_TRUE(e && e->cria) << k.banco;
        auto w = e->cria();
        w->GravaHeader(c.ctx, c.valores());
        QString recusa;
        EXPECT_TRUE(w->GravaDetalhe(c.ctx, c.valores(), &recusa).isEmpty()) << k.banco;
        EXPECT_EQ(recusa, k.mensagem) << k.banco;
    }
}

// For bank 801 nothing in the account changes. Instead, a letter is put into the punctuated branch
// CGC, which must be refused even though its punctuation is accepted.
TEST(RemCnab400, ContaQueEstragariaORegistroERecusadaNomeandoOCampo)
{
    const struct {
        const char* banco;
        void (*muda)(ContaBanco&);
        const char* campo;
    } casos[] = {
        {"237", [](ContaBanco& c) { c.agencia = QStringLiteral("12-45"); }, "Agencia"},
        {"237", [](ContaBanco& c) { c.bcoConta = QStringLiteral("12345678"); }, "Conta Corrente"},
        {"237", [](ContaBanco& c) { c.contBc = QStringLiteral("12A4"); }, "Numero Convenio"},
        {"008", [](ContaBanco& c) { c.contBc = QStringLiteral("12345678"); }, "Numero Convenio"},
        {"008", [](ContaBanco& c) { c.agencia = QStringLiteral("123456"); }, "Agencia"},
        {"341", [](ContaBanco& c) { c.contBc = QStringLiteral("1234567890123"); }, "Numero Convenio"},
        {"409", [](ContaBanco& c) { c.codCar = QStringLiteral("12"); }, "Numero carteira"},
        {"392", [](ContaBanco& c) { c.contBc = QStringLiteral("123456789"); }, "Numero Convenio"},
        {"041", [](ContaBanco& c) { c.contBc = QStringLiteral("12345678901234"); }, "Numero Convenio"},
        {"356", [](ContaBanco& c) { c.agencia = QStringLiteral("123456"); }, "Agencia"},
        {"801", [](ContaBanco&) {}, nullptr},
    };
    for (const auto& k : casos) {
        Caso c(k.banco);
        auto w = EntradaDoBanco(c.conta.numeroInteiro(), QString())->cria();
        EXPECT_TRUE(w->confereConta(c.conta, c.filial).isEmpty()) << k.banco;
        k.muda(c.conta);
        if (!k.campo) {  // a punctuated CGC is fine, letters are not
            c.filial.cgc = QStringLiteral("12.345.678/0001-9A");
            EXPECT_TRUE(w->confereConta(c.conta, c.filial).contains(QStringLiteral("CGC"))) << k.banco;
            continue;
        }
        EXPECT_TRUE(w->confereConta(c.conta, c.filial).contains(QString::fromLatin1(k.campo))) << k.banco << " " << k.campo;
    }
}

// The 45-character branch name is cut to its first thirty characters in header columns 47-76.
TEST(RemCnab400, MercantilCortaONomeDaFilialEmTrinta)
{
    Caso c("392");
    c.filial.nome = QStringLiteral("Distribuidora de Produtos Alimentícios do Sul");
    ASSERT_EQ(c.filial.nome.size(), 45);
    c.conta.contBc = QStringLiteral("12345678");
    c.comSacador();
    RemFinasa w;
    confere(w.GravaHeader(c.ctx, c.valores()).value(0),
            {{1, 46, QStringLiteral("01REMESSA01COBRANCA       12345678") + b(12)},
             {47, 76, QStringLiteral("Distribuidora de Produtos Alim")},
             {77, 100, QStringLiteral("392MERCAPAULO     070309")},
             {101, 379, b(279)},
             {380, 400, z(15) + QStringLiteral("000001")}},
            "header");
    const QStringList d = c.detalhe(w);
    ASSERT_EQ(d.size(), 1);
    confere(d[0],
            {{1, 37, QStringLiteral("10212345678000190") + QStringLiteral("12345678") + b(12)},
             {38, 62, QStringLiteral("*02000345ab-12     050309")},
             {63, 105, z(12) + b(31)},
             {106, 120, QStringLiteral("01I01ab-12     ")},
             {121, 142, QStringLiteral("2004090000000060000392")},
             {143, 160, QStringLiteral("0123401N0503090007")},
             {161, 173, QStringLiteral("0000000000060")},
             {174, 218, QStringLiteral("1504090000000002000") + z(26)},
             {219, 234, QStringLiteral("0100012345678901")},
             {235, 274, QStringLiteral("José da Silva").leftJustified(40)},
             {315, 334, b(12) + QStringLiteral("90000000")},
             {335, 351, b(17)},
             {352, 386, QStringLiteral("Fomento Sul SA").leftJustified(35)},
             {387, 394, b(5) + QStringLiteral("05 ")},
             {395, 400, QStringLiteral("000002")}},
            "detalhe");
    confere(w.GravaTrailer(c.ctx, c.valores()).value(0),
            {{1, 7, QStringLiteral("9101392")}, {8, 394, b(387)}, {395, 400, QStringLiteral("000003")}}, "trailer");
}

TEST(RemCnab400, Banrisul)
{
    const struct {
        const char* nome;
        int edicao;
        const char* tipOrg;
        const char* numRegist;
        const char* instr1;
        QString c63, c73, c159, c315, c370;
        bool aviso;
    } casos[] = {
        {"multa e protesto", 0, "01", "", "18", z(10), b(35), QStringLiteral("07"), b(7) + QStringLiteral("02503"),
         QStringLiteral("05"), false},
        {"edicao 152", 152, "01", "", "00", z(10), b(35), b(2), b(12), b(2), false},
        {"numero do banco", 0, "08", "123456789012", "00", QStringLiteral("1234567890"), b(35), QStringLiteral("07"), b(12),
         QStringLiteral("05"), false},
        {"numero curto", 0, "08", "4567", "00", QStringLiteral("0000004567"), b(35), QStringLiteral("07"), b(12),
         QStringLiteral("05"), false},
        {"sem numero", 0, "08", "", "00", z(10), b(35), QStringLiteral("07"), b(12), QStringLiteral("05"), true},
        {"sacador", 0, "09", "", "00", z(10), QStringLiteral("Fomento Sul SA").leftJustified(35), QStringLiteral("07"), b(12),
         QStringLiteral("05"), false},
    };
    for (const auto& k : casos) {
        Caso c("041");
        c.conta.contBc = QStringLiteral("0123456789012");
        c.conta.codCar = QStringLiteral("1");
        c.conta.tipOrg = QString::fromLatin1(k.tipOrg);
        c.conta.instr1 = QString::fromLatin1(k.instr1);
        c.conta.multa = 2.5;
        c.conta.diasMulta = 3;
        c.ctx.Edicao = k.edicao;
        // A non-date due value is copied as is into columns 121-126.
        c.ctx.VencimentoRemessa = QStringLiteral("AVISTA");
        c.titulo.numRegist = QString::fromLatin1(k.numRegist);
        c.filial.cgc.clear();  // not written: no refusal
        c.comSacador();
        RemBanrisul w;
        ASSERT_TRUE(w.confereConta(c.conta, c.filial).isEmpty());
        confere(w.GravaHeader(c.ctx, c.valores()).value(0),
                {{1, 26, QStringLiteral("01REMESSA").leftJustified(26)},
                 {27, 46, QStringLiteral("0123456789012") + b(7)},
                 {77, 100, QStringLiteral("041BANRISUL") + b(7) + QStringLiteral("070309")},
                 {101, 400, b(294) + QStringLiteral("000001")}},
                k.nome);
        const QStringList d = c.detalhe(w);
        ASSERT_EQ(d.size(), 1) << k.nome;
        confere(d[0],
                {{1, 37, QStringLiteral("1") + b(16) + QStringLiteral("0123456789012") + b(7)},
                 {38, 62, QStringLiteral("*02000345AB-12     050309")},
                 {63, 72, k.c63},
                 {73, 107, k.c73},
                 {108, 120, QStringLiteral("101AB-12     ")},
                 {121, 126, QStringLiteral("AVISTA")},
                 {127, 147, QStringLiteral("0000000060000041") + b(5)},
                 {148, 156, c.conta.tipOrg + QStringLiteral("N050309")},
                 {157, 158, c.conta.instr1},
                 {159, 160, k.c159},
                 {161, 173, QStringLiteral("0000000000060")},
                 {174, 218, QStringLiteral("1504090000000002000") + z(26)},
                 {219, 234, QStringLiteral("0100012345678901")},
                 {235, 269, QStringLiteral("JOSé DA SILVA").leftJustified(35)},
                 {270, 274, b(5)},
                 {315, 326, k.c315},
                 {327, 351, QStringLiteral("90000000Porto Alegre   RS")},
                 {352, 369, QStringLiteral("0000 ") + z(13)},
                 {370, 371, k.c370},
                 {372, 394, b(23)},
                 {395, 400, QStringLiteral("000002")}},
                k.nome);
        // A type-08 title with no number is still written, but a warning is left in ctx.Avisos. No
        // other case leaves any warning.
        EXPECT_EQ(c.ctx.Avisos, k.aviso ? QStringList{QStringLiteral("Cliente: 345 / Dupl: ab-12 - Sem número de boleto.")}
                                        : QStringList())
            << k.nome;
    }
    Caso c("041");
    // TotalGravado is 150.50. The trailer writes it as 15050 cents in columns 28-40.
    c.ctx.TotalGravado = Dinheiro::deCentavos(10000) + Dinheiro::deCentavos(5050);
    RemBanrisul w;
    confere(w.GravaTrailer(c.ctx, c.valores()).value(0),
            {{1, 27, QStringLiteral("9") + b(26)}, {28, 40, QStringLiteral("0000000015050")}, {41, 394, b(354)},
             {395, 400, QStringLiteral("000003")}},
            "trailer");
}

// Instruction 18's fine (columns 322-324 in tenths of a percent, 325-326 the days): a value that
// does not fit leaves the title out naming the record's own columns, and the account's check names
// the field, so that neither the save nor the run takes it.
TEST(RemCnab400, BanrisulMultaQueNaoCabeNomeiaAsColunasDoRegistro)
{
    // NaN cannot be turned into digits, so its refusal message has nothing after the column names.
    const double naoNumero = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* instr1;
        const char* instr2;
        double multa;
        int dias;
        const char* recusa;  // nullptr: written
        const char* campo;
        QString c315 = QString();
    } casos[] = {
        {"18", "07", 100, 3, "colunas 322 a 324: o número 1000 não cabe em 3 algarismos", "% Multa atraso"},
        {"00", "18", 2.5, 100, "colunas 325 a 326: o número 100 não cabe em 2 algarismos", "Dias após vencto"},
        {"18", "07", 2.5, -1, "colunas 325 a 326: o número -1 é negativo", "Dias após vencto"},
        {"18", "07", -1, 3, "colunas 322 a 324: o número -10 é negativo", "% Multa atraso"},
        {"18", "07", naoNumero, 3, "colunas 322 a 324: ", "% Multa atraso"},
        {"18", "07", 99.9, 99, nullptr, nullptr, b(7) + QStringLiteral("99999")},
        {"18", "07", 2.3, 0, nullptr, nullptr, b(7) + QStringLiteral("02300")},
        // Without the instruction the fine is not written: nothing to refuse.
        {"00", "07", 100, -1, nullptr, nullptr, b(12)},
    };
    for (const auto& k : casos) {
        // Labels each case with both instructions, the fine and the days, so a failure shows which
        // combination broke.
        const std::string caso = QStringLiteral("%1/%2 %3 %4").arg(k.instr1, k.instr2).arg(k.multa).arg(k.dias).toStdString();
        Caso c("041");
        c.conta.contBc = QStringLiteral("0123456789012");
        c.conta.codCar = QStringLiteral("1");
        c.conta.instr1 = QString::fromLatin1(k.instr1);
        c.conta.instr2 = QString::fromLatin1(k.instr2);
        c.conta.multa = k.multa;
        c.conta.diasMulta = k.dias;
        RemBanrisul w;
        const QString conta = w.confereConta(c.conta, c.filial);
        // recusados stays alive across GravaDetalhe and hands over, through toma(), the column
        // message of a value that did not fit. It stays empty when every value fits.
        CamposRecusados recusados;
        QString recusa;
        const QStringList d = w.GravaDetalhe(c.ctx, c.valores(), &recusa);
        const QString campo = recusados.toma();
        // The written cases trace as 99.9 → 999 with 99 days → "99999", and 2.3 → 23 → "023" with
        // 0 days → "00".
        if (!k.recusa) {
            EXPECT_TRUE(conta.isEmpty()) << caso << ": " << conta.toStdString();
            EXPECT_TRUE(campo.isEmpty()) << caso << ": " << campo.toStdString();
            ASSERT_EQ(d.size(), 1) << caso;
            EXPECT_EQ(col(d[0], 315, 326), k.c315) << caso;
            continue;
        }
        // A refused title may come back as no lines or as one empty line. Both are accepted.
        EXPECT_TRUE(d.isEmpty() || d[0].isEmpty()) << caso;
        EXPECT_TRUE(campo.startsWith(QString::fromUtf8(k.recusa))) << caso << ": " << campo.toStdString();
        // The account check must refuse the same values before a run, naming the screen field
        // together with instruction 18.
        EXPECT_TRUE(conta.startsWith(QString::fromUtf8(k.campo) + QStringLiteral(": com a instrução 18")))
            << caso << ": " << conta.toStdString();
    }
}

// The test advances SequenciaRegistro and both totals itself, as a driver would, for three
// customers. A CPF "12345678901" is split into 02, its nine digits, 0000 and its two check digits.
// A CNPJ goes in as 01 plus fourteen digits.
TEST(RemCnab400, RealSeparaOCpfEContaOsRegistrosNoTrailer)
{
    Caso c("356");
    c.conta.codCar = QStringLiteral("20");
    c.titulo.numRegist = QStringLiteral("7654321");
    c.comSacador();
    RemRealABN w;
    ASSERT_TRUE(w.confereConta(c.conta, c.filial).isEmpty());
    confere(w.GravaHeader(c.ctx, c.valores()).value(0),
            {{1, 46, QStringLiteral("01REMESSA01COBRANCA       0123401234567") + b(7)},
             {77, 108, QStringLiteral("356Banco Real     07030901600BPI")},
             {109, 400, b(286) + QStringLiteral("000001")}},
            "header");
    c.ctx.SequenciaRegistro = 1;
    for (const char* cgc : {"12345678901", "12.345.678/0001-90", "12345678901"}) {
        c.cliente.cgc = QString::fromLatin1(cgc);
        c.ctx.SequenciaRegistro += 1;
        c.ctx.TotalRemessa += c.ctx.ValorLiquido;
        c.ctx.TotalGravado += Dinheiro::deCentavos(CentavosArquivo(c.ctx.ValorLiquido));
        const QStringList d = c.detalhe(w);
        ASSERT_EQ(d.size(), 1);
        const bool cpf = SoDigitosArquivo(c.cliente.cgc).size() == 11;
        confere(d[0],
                {{1, 37, QStringLiteral("10212345678000190") + QStringLiteral("0123401234567") + b(7)},
                 {38, 62, QStringLiteral("*02000345ab-12     050309")},
                 {63, 105, QStringLiteral("007654321") + QStringLiteral("0000") + z(13) + b(7) + z(9) + b(1)},
                 {106, 120, QStringLiteral("20I01ab-12     ")},
                 {140, 156, QStringLiteral("35600000") + QStringLiteral("01N050309")},
                 {157, 161, QStringLiteral("05  0")},
                 {162, 173, QStringLiteral("000000000060")},
                 {219, 234, cpf ? QStringLiteral("0212345678900001") : QStringLiteral("0112345678000190")},
                 {235, 274, QStringLiteral("José da Silva").leftJustified(40)},
                 {315, 326, QStringLiteral("Moinhos     ")},
                 {352, 391, QStringLiteral("Fomento Sul SA").leftJustified(40)},
                 {392, 394, QStringLiteral("007")}},
                cgc);
    }
    // The trailer counts three details, totals 3 × 60000 = 180000 cents, and takes sequence 5
    // after the header (1) and the details (2 to 4).
    confere(w.GravaTrailer(c.ctx, c.valores()).value(0),
            {{1, 7, QStringLiteral("9000003")}, {8, 20, QStringLiteral("0000000180000")}, {21, 394, b(374)},
             {395, 400, QStringLiteral("000005")}},
            "trailer");
}

// Castrovel upper-cases the names, the address and numRegist, and keeps twelve characters of
// numRegist. Its discount columns 174-192 carry DataInstrucao and ValorAbatimento's 5000 cents
// instead of DataDesconto and ValorDesconto.
TEST(RemCnab400, CastrovelMaiusculasSemComandoEComDescontoDaInstrucao)
{
    Caso c("801");
    c.titulo.numRegist = QStringLiteral("abc456789012345");
    c.ctx.OcorrenciaInstrucao = 4;
    c.ctx.Tipo = TipoInstrucao::Desconto;
    c.ctx.DataInstrucao = QStringLiteral("100409");
    c.ctx.ValorAbatimento = Dinheiro::deCentavos(5000);
    RemCastrovelFactoring w;
    confere(w.GravaHeader(c.ctx, c.valores()).value(0),
            {{1, 46, QStringLiteral("01REMESSA01COBRANCA       ") + z(20)},
             {47, 76, QStringLiteral("COMERCIAL NORTE LTDA").leftJustified(30)},
             {77, 107, QStringLiteral("001BANCO          0703090000042")},
             {108, 136, b(22) + z(7)},
             {137, 400, b(258) + QStringLiteral("000001")}},
            "header");
    const QStringList d = c.detalhe(w);
    ASSERT_EQ(d.size(), 1);
    confere(d[0],
            {{1, 37, QStringLiteral("10212345678000190") + z(20)},
             {38, 62, QStringLiteral("*02000345AB-12     050309")},
             {63, 74, QStringLiteral("ABC456789012")},
             {75, 106, QStringLiteral("0000    AI 019") + z(13) + b(5)},
             {107, 110, QStringLiteral("0000")},
             {111, 120, QStringLiteral("AB-12     ")},
             {121, 160, QStringLiteral("2004090000000060000") + QStringLiteral("0010000000N0503090000")},
             {161, 173, QStringLiteral("0000000000060")},
             {174, 218, QStringLiteral("1004090000000005000") + z(26)},
             {219, 234, QStringLiteral("0100012345678901")},
             {235, 274, QStringLiteral("JOSé DA SILVA").leftJustified(40)},
             {275, 326, QStringLiteral("RUA DAS FLORES 10 AP 2").leftJustified(52)},
             {327, 394, QStringLiteral("90000000PORTO ALEGRE   RS") + b(43)},
             {395, 400, QStringLiteral("000002")}},
            "detalhe");
}

}  // namespace
