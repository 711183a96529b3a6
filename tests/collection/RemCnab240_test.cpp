// CNAB 240 layouts of Banco do Brasil, Banespa, Caixa and Sicredi: records compared column range
// by column range, the numbering of the segments and the trailers' counts.
#include "collection/remittance/Convencoes.h"
#include "collection/remittance/RemCnab240.h"

#include <gtest/gtest.h>

namespace {

// Turns the layouts' 1-based, inclusive column range into the 0-based start and length that
// QString::mid takes. For example, col(l, 18, 32) reads mid(17, 15), which gives fifteen
// characters.
QString col(const QString& l, int ini, int fim) { return l.mid(ini - 1, fim - ini + 1); }
// Builds a run of n blanks, used for expected filler fields. For example, b(69) covers columns 172
// to 240 of the header.
QString b(int n) { return QString(n, QLatin1Char(' ')); }
// Builds a run of n zeros, used for expected numeric fillers and for empty amounts.
QString z(int n) { return QString(n, QLatin1Char('0')); }

// Holds one expected field: the inclusive columns ini..fim and the exact text they must hold.
// esperado should have fim-ini+1 characters, because col returns exactly that many whenever the
// line is long enough.
struct Campo {
    int ini, fim;
    QString esperado;
};

// The ASSERT on the 240 length returns from this void helper before any field is read, so a short
// line never gives misleading column failures. Each field then uses EXPECT, so every wrong range
// in a line is reported together with onde and its columns.
void confere(const QString& linha, const QList<Campo>& campos, const std::string& onde)
{
    ASSERT_EQ(linha.size(), 240) << onde;
    for (const Campo& f : campos)
        EXPECT_EQ(col(linha, f.ini, f.fim), f.esperado) << onde << " " << f.ini << "-" << f.fim;
}

// Builds one bank's account, branch, title, customer, drawer and context. Only a few values depend
// on the bank: cnab is "240" only for bank 1, contBc has ten digits and codCar is "1" for 33, and
// SequenciaRegistro starts at 0 for 748.
struct Caso {
    ContaBanco conta;
    // The branch name has accented letters, so the tests can check which letters the upper-casing
    // banks change. The CNPJ is given without punctuation.
    FilialRemessa filial{2, QStringLiteral("Comércio Açu Ltda"), QStringLiteral("12345678000190")};
    TituloRemessa titulo;
    PessoaRemessa cliente;
    PessoaRemessa sacador;
    ContextoRemessa ctx;

    explicit Caso(int banco)
    {
        // Pads the bank number to three digits: 1 becomes "001" and 33 becomes "033". Every record
        // is expected to start with this value.
        conta.numero = QStringLiteral("%1").arg(banco, 3, 10, QLatin1Char('0'));
        conta.cnab = banco == 1 ? QStringLiteral("240") : QString();
        conta.agencia = QStringLiteral("01234");
        conta.dvAg = QStringLiteral("5");
        conta.bcoConta = QStringLiteral("98765");
        conta.dvCc = QStringLiteral("x");
        conta.dvAgCc = QStringLiteral("7");
        // Banespa gets a ten-digit contBc. Banco do Brasil's base edition refuses ten digits (see
        // ContaQueEstragariaORegistroERecusada), so the other banks keep six.
        conta.contBc = banco == 33 ? QStringLiteral("1234567890") : QStringLiteral("123456");
        conta.codCar = banco == 33 ? QStringLiteral("1") : QStringLiteral("17");
        conta.codProduto = QStringLiteral("14");
        conta.variacao = QStringLiteral("19");
        // The P segment's columns 196-220 are traced from these parts: 2 as "02", 345 as "000345",
        // "ab-12" padded to ten, and the date as "050309".
        titulo.chave = {2, QStringLiteral("0"), 345, QStringLiteral("ab-12"), QDate(2009, 3, 5)};
        titulo.numRegist = QStringLiteral("12345678901234567");
        cliente.nome = QStringLiteral("José Conceição");
        cliente.cgc = QStringLiteral("12345678901");
        sacador.existe = true;
        sacador.nome = QStringLiteral("Fomento Sul SA");
        sacador.cgc = QStringLiteral("98765432000110");
        sacador.endereco = QStringLiteral("Av Brasil");
        sacador.numero = 500;
        sacador.complemento = QStringLiteral("sala 3");
        sacador.bairro = QStringLiteral("Centro");
        sacador.cep = QStringLiteral("90010000");
        sacador.cidade = QStringLiteral("Porto Alegre");
        sacador.estado = QStringLiteral("RS");
        ctx.DataArquivo = QStringLiteral("07032009");
        ctx.NumeroRemessa = 42;
        ctx.DiasProtesto = 5;
        // detalhe adds 1 before each call, so Sicredi's first detail is written with 1 and the
        // other banks' with 2. The expected P segment still reads 00001 for every bank.
        ctx.SequenciaRegistro = banco == 748 ? 0 : 1;
        ctx.ValorLiquido = Dinheiro::deDecimos4(6000999);  // 600.0999: the fraction is dropped
        ctx.SacadoEndereco = QStringLiteral("Rua das Flores 10");
        ctx.SacadoBairro = QStringLiteral("Moinhos");
        ctx.SacadoCidade = QStringLiteral("Porto Alegre");
        ctx.SacadoEstado = QStringLiteral("RS");
        ctx.SacadoCep = QStringLiteral("90000000");
        // With no drawer, this default of 16 zeros and 40 blanks is what columns 154-209 of the Q
        // segment are expected to copy.
        ctx.SacadorAvalista = z(16) + b(40);
        ctx.VencimentoRemessa = QStringLiteral("11111111");
        ctx.DataEmissaoTitulo = QStringLiteral("05032009");
        ctx.CodigoJuros = QStringLiteral("1");
        // 60 cents shows up as "000000000000060" in columns 127-141 of the P segment.
        ctx.ValorMora = Dinheiro::deCentavos(60);
    }
    // Packs pointers into this Caso, so the Caso must outlive the result. The drawer pointer is
    // null unless comSacador is true.
    ValoresRegistro valores(bool comSacador) { return {&conta, &filial, &titulo, &cliente, comSacador ? &sacador : nullptr}; }
    // The driver's part of a detail: the number advanced before, the total after.
    QStringList detalhe(RemCnab240& w, bool comSacador)
    {
        ctx.SequenciaRegistro += 1;
        QString recusa;
        const QStringList l = w.GravaDetalhe(ctx, valores(comSacador), &recusa);
        // A non-empty recusa means the writer turned the title down. EXPECT keeps the test running
        // so the caller can still inspect the returned lines.
        EXPECT_TRUE(recusa.isEmpty()) << recusa.toStdString();
        ctx.TotalRemessa += ctx.ValorLiquido;
        // CentavosArquivo yields the whole cents actually written in the file. Summing those,
        // instead of the four-decimal value, keeps TotalGravado equal to the sum of the written
        // amounts.
        ctx.TotalGravado += Dinheiro::deCentavos(CentavosArquivo(ctx.ValorLiquido));
        return l;
    }
};

// Fixes the clock at 14:05:09, so banks that write the time show "140509" in columns 152-157.
// edicao 0 selects the base layout; BrasilConvenioDasEdicoesEspeciais overrides it.
std::unique_ptr<RemCnab240> escritor(int banco)
{
    auto w = std::make_unique<RemCnab240>(banco);
    w->relogio = [] { return QTime(14, 5, 9); };
    w->edicao = 0;
    return w;
}

// Checks the file header and the lot header of each bank field by field. The expected upper-cased
// name keeps é and ç in lower case, so for these banks only the ASCII letters are expected to
// change.
TEST(RemCnab240, CabecalhosDeCadaBanco)
{
    const struct {
        int banco;
        QString bloco, conta, nomeBanco, hora, versao, c167, versaoLote, c12;
        bool maiusculas;
    } casos[] = {
        {1, QStringLiteral("000123456  1417 19  "), QStringLiteral("012345000000098765X7"),
         QStringLiteral("BANCO DO BRASIL"), QStringLiteral("140509"), QStringLiteral("083"), QStringLiteral("00000"),
         QStringLiteral("042"), QStringLiteral("00"), true},
        {33, QStringLiteral("012341234567890     "), QStringLiteral("00123 0001234567890 "), QStringLiteral("BANESPA"),
         b(6), QStringLiteral("050"), b(5), QStringLiteral("030"), b(2), false},
        {104, QStringLiteral("0123003123456  X    "), QStringLiteral("012345000000098765X7"),
         QStringLiteral("CAIXA ECONOMICA FEDERAL"), QStringLiteral("140509"), QStringLiteral("030"),
         QStringLiteral("00000"), QStringLiteral("020"), b(2), true},
        {748, b(20), QStringLiteral("01234 000000098765x "), QStringLiteral("SICREDI"), QStringLiteral("000000"),
         QStringLiteral("081"), QStringLiteral("01600"), QStringLiteral("040"), b(2), false},
    };
    for (const auto& k : casos) {
        Caso c(k.banco);
        auto w = escritor(k.banco);
        // The base account must pass confereConta. Otherwise a header built from it would say
        // nothing about the layout, so ASSERT ends the case.
        ASSERT_TRUE(w->confereConta(c.conta, c.filial).isEmpty()) << k.banco;
        const QStringList h = w->GravaHeader(c.ctx, c.valores(false));
        // GravaHeader returns two lines: the file header first and the lot header second.
        ASSERT_EQ(h.size(), 2);
        const QString numero = c.conta.numero;
        const QString nome = k.maiusculas ? QStringLiteral("COMéRCIO AçU LTDA") : c.filial.nome;
        const std::string onde = "banco " + std::to_string(k.banco);
        confere(h[0],
                {{1, 17, numero + QStringLiteral("00000") + b(9)},
                 {18, 32, QStringLiteral("212345678000190")},
                 {33, 52, k.bloco},
                 {53, 72, k.conta},
                 {73, 102, nome.leftJustified(30)},
                 {103, 132, k.nomeBanco.leftJustified(30)},
                 {133, 151, b(10) + QStringLiteral("107032009")},
                 {152, 157, k.hora},
                 {158, 163, QStringLiteral("000042")},
                 {164, 166, k.versao},
                 {167, 171, k.c167},
                 {172, 240, b(69)}},
                onde);
        // In the lot header, columns 184-207 carry NumeroRemessa 42 padded to eight digits, then
        // the file date, then eight zeros.
        confere(h[1],
                {{1, 11, numero + QStringLiteral("00011R01")},
                 {12, 13, k.c12},
                 {14, 16, k.versaoLote},
                 {17, 33, QStringLiteral(" 20") + QStringLiteral("12345678000190")},
                 {34, 53, k.bloco},
                 {54, 73, k.conta},
                 {74, 103, nome.leftJustified(30)},
                 {104, 183, b(80)},
                 {184, 207, QStringLiteral("00000042") + QStringLiteral("07032009") + z(8)},
                 {208, 240, b(33)}},
                onde);
    }
}

TEST(RemCnab240, BrasilConvenioDasEdicoesEspeciais)
{
    // In editions 78, 212 and 260, a ten-digit convenio is accepted. In the 20-column block it is
    // written as "00", two blanks, codProduto "14", the ten digits, codCar "17" and two blanks.
    for (int ed : {78, 212, 260}) {
        Caso c(1);
        c.conta.contBc = QStringLiteral("1234567890");
        auto w = escritor(1);
        w->edicao = ed;
        EXPECT_TRUE(w->confereConta(c.conta, c.filial).isEmpty());
        // The writer's edicao and ctx.Edicao are both set to the edition, matching what the driver
        // would hand over.
        c.ctx.Edicao = ed;
        const QStringList h = w->GravaHeader(c.ctx, c.valores(false));
        EXPECT_EQ(col(h[0], 33, 52), QStringLiteral("00  14123456789017  ")) << ed;
        EXPECT_EQ(col(h[1], 34, 53), QStringLiteral("00  14123456789017  ")) << ed;
        // In the same editions, nine digits are refused and the message names the field.
        c.conta.contBc = QStringLiteral("123456789");
        EXPECT_TRUE(w->confereConta(c.conta, c.filial).contains(QStringLiteral("Numero Convenio")));
    }
}

// Checks the P and Q segments per bank. Banco do Brasil appears twice because the convenio's
// length decides how much of numRegist fills columns 38-57: twelve characters with six digits,
// seventeen with seven.
TEST(RemCnab240, SegmentosPEQ)
{
    const struct {
        int banco;
        const char* convenio;
        QString c18, c38, c58, c63, c101, c119, c142, c221, c230, c210;
        bool maiusculas;
    } casos[] = {
        {1, "123456", QStringLiteral("012345000000098765X7"), QStringLiteral("123456789012") + b(8),
         QStringLiteral("11111"), QStringLiteral("AB-12") + b(10), QStringLiteral("00000 02N"),
         QStringLiteral("11111111"), QStringLiteral("000000000"), QStringLiteral("2050000"), z(10), QStringLiteral("000"),
         true},
        {1, "1234567", QStringLiteral("012345000000098765X7"), QStringLiteral("12345678901234567") + b(3),
         QStringLiteral("11111"), QStringLiteral("AB-12") + b(10), QStringLiteral("00000 02N"),
         QStringLiteral("11111111"), QStringLiteral("000000000"), QStringLiteral("2050000"), z(10), QStringLiteral("000"),
         true},
        {33, "1234567890", QStringLiteral("001234000") + QStringLiteral("1234567890 "), z(13) + b(7),
         QStringLiteral("112  "), QStringLiteral("ab-12") + b(10), QStringLiteral("00000 02N"),
         QStringLiteral("11111111"), QStringLiteral("000000000"), QStringLiteral("205    "), b(10), b(3), false},
        {104, "123456", QStringLiteral("012345000000098765X7"), b(9) + QStringLiteral("12345678901"),
         QStringLiteral("11211"), QStringLiteral("AB-12") + b(10), QStringLiteral("00000002N"),
         QStringLiteral("11111111"), QStringLiteral("000000000"), QStringLiteral("1050   "), b(10), b(3), true},
        {748, "123456", QStringLiteral("01234 000000098765x "), b(20), QStringLiteral("11211"),
         QStringLiteral("ab-12") + b(10), QStringLiteral("00000 03N"), z(8), QStringLiteral("111111111"),
         QStringLiteral("1051060"), z(10), QStringLiteral("000"), false},
    };
    for (const auto& k : casos) {
        Caso c(k.banco);
        c.conta.contBc = QString::fromLatin1(k.convenio);
        auto w = escritor(k.banco);
        ASSERT_TRUE(w->confereConta(c.conta, c.filial).isEmpty()) << k.banco;
        w->GravaHeader(c.ctx, c.valores(false));
        // The header is written first so the writer has its lot state before the detail.
        const QStringList d = c.detalhe(*w, false);
        // Without a drawer, every bank here writes exactly two segments, P and Q.
        ASSERT_EQ(d.size(), 2) << k.banco;
        const QString numero = c.conta.numero;
        const std::string onde = "banco " + std::to_string(k.banco) + " convenio " + k.convenio;
        // Columns 86-100 hold 6000999 ten-thousandths as 60009 cents. Columns 142-150 hold the
        // first character of c142 followed by eight digits: VencimentoRemessa's eight 1s for
        // Sicredi and zeros for the other banks.
        confere(d[0],
                {{1, 17, numero + QStringLiteral("0001300001P 01")},
                 {18, 37, k.c18},
                 {38, 57, k.c38},
                 {58, 62, k.c58},
                 {63, 77, k.c63},
                 {78, 85, QStringLiteral("11111111")},
                 {86, 100, QStringLiteral("000000000060009")},
                 {101, 109, k.c101},
                 {110, 118, QStringLiteral("050320091")},
                 {119, 126, k.c119},
                 {127, 141, QStringLiteral("000000000000060")},
                 {142, 150, k.c142.left(1) + (k.banco == 748 ? QStringLiteral("11111111") : z(8))},
                 {151, 195, z(45)},
                 {196, 220, (k.maiusculas ? QStringLiteral("*02000345AB-12     050309") : QStringLiteral("*02000345ab-12     050309"))},
                 {221, 227, k.c221},
                 {228, 229, QStringLiteral("09")},
                 {230, 239, k.c230},
                 {240, 240, b(1)}},
                onde + " P");
        const QString nome = k.maiusculas ? QStringLiteral("JOSé CONCEIçãO") : c.cliente.nome;
        // Columns 18-33 hold a leading 1 followed by the 11-digit cgc padded to fifteen digits:
        // "000012345678901".
        confere(d[1],
                {{1, 17, numero + QStringLiteral("0001300002Q 01")},
                 {18, 33, QStringLiteral("1000012345678901")},
                 {34, 73, nome.leftJustified(40)},
                 {74, 113, (k.maiusculas ? QStringLiteral("RUA DAS FLORES 10") : c.ctx.SacadoEndereco).leftJustified(40)},
                 {114, 128, (k.maiusculas ? QStringLiteral("MOINHOS") : QStringLiteral("Moinhos")).leftJustified(15)},
                 {129, 136, QStringLiteral("90000000")},
                 {137, 153, (k.maiusculas ? QStringLiteral("PORTO ALEGRE   RS") : QStringLiteral("Porto Alegre   RS"))},
                 {154, 209, z(16) + b(40)},
                 {210, 212, k.c210},
                 {213, 240, b(28)}},
                onde + " Q");
    }
}

// A number shorter than the convenio requires is refused with no lines: 17 characters for seven
// digits, 12 for six. An empty number is not refused and is written as zeros.
TEST(RemCnab240, BrasilNossoNumeroCurtoFicaDeFora)
{
    for (const char* convenio : {"123456", "1234567"}) {
        Caso c(1);
        c.conta.contBc = QString::fromLatin1(convenio);
        // Each number is one character short of its required length: 16 against 17, 11 against 12.
        c.titulo.numRegist = c.conta.contBc.size() == 7 ? QStringLiteral("1234567890123456") : QStringLiteral("12345678901");
        auto w = escritor(1);
        w->GravaHeader(c.ctx, c.valores(false));
        QString recusa;
        EXPECT_TRUE(w->GravaDetalhe(c.ctx, c.valores(false), &recusa).isEmpty());
        EXPECT_EQ(recusa, QStringLiteral("Nosso número com menos de %1 caracteres 000345 - ab-12")
                              .arg(c.conta.contBc.size() == 7 ? 17 : 12));
        // Once the number is cleared, the same title passes and columns 38-57 fill with zeros up
        // to the required length, then blanks.
        c.titulo.numRegist.clear();
        const QStringList d = w->GravaDetalhe(c.ctx, c.valores(false), &recusa);
        ASSERT_EQ(d.size(), 2);
        EXPECT_EQ(col(d[0], 38, 57), c.conta.contBc.size() == 7 ? z(17) + b(3) : z(12) + b(8));
    }
}

// For banks 1 and 104, Q columns 154-209 take the drawer's cgc and its upper-cased name from the
// drawer record. ctx.SacadorAvalista still holds its default here, yet it is not what appears.
TEST(RemCnab240, SacadorDoBrasilEDaCaixaVemDoCadastro)
{
    for (int banco : {1, 104}) {
        Caso c(banco);
        auto w = escritor(banco);
        w->GravaHeader(c.ctx, c.valores(true));
        const QStringList d = c.detalhe(*w, true);
        ASSERT_EQ(d.size(), 2);
        EXPECT_EQ(col(d[1], 154, 209), QStringLiteral("2098765432000110") + QStringLiteral("FOMENTO SUL SA").leftJustified(40));
    }
}

TEST(RemCnab240, SicrediNumeraPQYEContaNosTrailers)
{
    Caso c(748);
    auto w = escritor(748);
    w->GravaHeader(c.ctx, c.valores(true));
    // Sicredi copies ctx.SacadorAvalista into Q columns 154-209, so it must be set before the
    // detail.
    c.ctx.SacadorAvalista = QStringLiteral("2098765432000110") + c.sacador.nome.leftJustified(40);
    const QStringList primeiro = c.detalhe(*w, true);
    // With a drawer, Sicredi adds a third segment, Y, numbered right after Q.
    ASSERT_EQ(primeiro.size(), 3);
    EXPECT_EQ(col(primeiro[0], 9, 14), QStringLiteral("00001P"));
    EXPECT_EQ(col(primeiro[1], 9, 14), QStringLiteral("00002Q"));
    EXPECT_EQ(col(primeiro[1], 154, 209), c.ctx.SacadorAvalista);
    // The Y address joins endereco, numero and complemento with spaces. Bairro and cidade are
    // padded to fifteen, with the CEP between them and the state last.
    confere(primeiro[2],
            {{1, 19, QStringLiteral("7480001300003Y 0101")},
             {20, 75, c.ctx.SacadorAvalista},
             {76, 115, QStringLiteral("Av Brasil 500 sala 3").leftJustified(40)},
             {116, 155, QStringLiteral("Centro         90010000Porto Alegre   RS")},
             {156, 240, b(85)}},
            "Y");
    {
        // The trailer is given a copy, so whatever it does to the context cannot reach the second
        // title written below.
        ContextoRemessa um = c.ctx;
        const QStringList t = w->GravaTrailer(um, c.valores(false));
        ASSERT_EQ(t.size(), 2);
        // The lot count is 5: the lot header, P, Q, Y and the lot trailer. It is followed by one
        // title and its 60009 cents. The file trailer below counts 7 records, adding the file
        // header and the file trailer.
        confere(t[0],
                {{1, 17, QStringLiteral("74800015") + b(9)},
                 {18, 23, QStringLiteral("000005")},
                 {24, 29, QStringLiteral("000001")},
                 {30, 46, QStringLiteral("00000000000060009")},
                 {47, 115, z(69)},
                 {116, 240, b(125)}},
                "lote");
        confere(t[1],
                {{1, 17, QStringLiteral("74899999") + b(9)},
                 {18, 35, QStringLiteral("000001000007000000")},
                 {36, 240, b(205)}},
                "arquivo");
    }
    // The next title without drawer starts at 4 and has no Y.
    c.ctx.SacadorAvalista = z(16) + b(40);
    const QStringList segundo = c.detalhe(*w, false);
    ASSERT_EQ(segundo.size(), 2);
    EXPECT_EQ(col(segundo[0], 9, 14), QStringLiteral("00004P"));
    EXPECT_EQ(col(segundo[1], 9, 14), QStringLiteral("00005Q"));
    const QStringList t = w->GravaTrailer(c.ctx, c.valores(false));
    // The lot now counts 7 records (the header, P Q Y, P Q, and the trailer) and 2 titles. The
    // file therefore counts 9 records.
    EXPECT_EQ(col(t[0], 18, 29), QStringLiteral("000007000002"));
    EXPECT_EQ(col(t[1], 24, 29), QStringLiteral("000009"));
}

// The writer must refuse a title whose last record would go past 99999. The title is refused
// whole, never cut short.
TEST(RemCnab240, TituloQuePassariaDe99999RegistrosFicaDeFora)
{
    for (int banco : {1, 748}) {
        for (bool comSacador : {false, true}) {
            Caso c(banco);
            auto w = escritor(banco);
            w->GravaHeader(c.ctx, c.valores(comSacador));
            if (comSacador)
                c.ctx.SacadorAvalista = QStringLiteral("2098765432000110") + c.sacador.nome.leftJustified(40);
            // The driver's number before the detail: the last record would be 99999, then 100000 or more.
            const qint64 cabe = banco == 748 ? (comSacador ? 99997 : 99998) : 99999;
            // Bank 1 writes P at the driver's number minus 1 and Q at that number, so 99999 is the
            // largest that fits. Sicredi writes P at the number itself, then Q, then Y, so the
            // limit is 99998 without a drawer and 99997 with one.
            c.ctx.SequenciaRegistro = cabe;
            QString recusa;
            const QStringList d = w->GravaDetalhe(c.ctx, c.valores(comSacador), &recusa);
            ASSERT_FALSE(d.isEmpty()) << banco << recusa.toStdString();
            // The last record reaches exactly 99999, and each line keeps 240 characters even at
            // five digits.
            EXPECT_EQ(col(d.last(), 9, 13), QStringLiteral("99999"));
            for (const QString& l : d)
                EXPECT_EQ(l.size(), 240);
            // One more and the last record would be 100000, so the title must be refused with no
            // lines.
            c.ctx.SequenciaRegistro += 1;
            EXPECT_TRUE(w->GravaDetalhe(c.ctx, c.valores(comSacador), &recusa).isEmpty()) << banco;
            EXPECT_EQ(recusa, QStringLiteral("Lote CNAB 240 cheio (99999 registros): a duplicata ab-12 fica para a próxima remessa."));
        }
    }
}

// With two titles, the lot counts 6 records: the header, P Q twice, and the trailer. The file
// counts 8. Only Banespa fills the lot's title count and total in columns 24-46; the others write
// zeros there.
TEST(RemCnab240, TrailersDoBrasilBanespaECaixa)
{
    for (int banco : {1, 33, 104}) {
        Caso c(banco);
        auto w = escritor(banco);
        w->GravaHeader(c.ctx, c.valores(false));
        c.detalhe(*w, false);
        c.detalhe(*w, false);
        const QStringList t = w->GravaTrailer(c.ctx, c.valores(false));
        ASSERT_EQ(t.size(), 2);
        const bool totais = banco == 33;
        // The two details carry 60009 cents each (600,0999): the total is 120018, not the
        // 1200,1998 of the four-decimal sum.
        confere(t[0],
                {{1, 23, c.conta.numero + QStringLiteral("00015") + b(9) + QStringLiteral("000006")},
                 {24, 46, totais ? QStringLiteral("000002") + QStringLiteral("00000000000120018") : z(23)},
                 {47, 115, z(69)}},
                "lote " + std::to_string(banco));
        // Columns 30-35 of the file trailer are zeros for bank 1 and blanks for 33 and 104.
        confere(t[1],
                {{1, 29, c.conta.numero + QStringLiteral("99999") + b(9) + QStringLiteral("000001000008")},
                 {30, 35, banco == 1 ? z(6) : b(6)}},
                "arquivo " + std::to_string(banco));
    }
}

// Each case first confirms the base account passes, then changes one field and expects the refusal
// text to name that field.
TEST(RemCnab240, ContaQueEstragariaORegistroERecusada)
{
    const struct {
        int banco;
        void (*muda)(ContaBanco&);
        const char* campo;
    } casos[] = {
        {1, [](ContaBanco& c) { c.agencia = QStringLiteral("12-34"); }, "Agencia"},
        {1, [](ContaBanco& c) { c.bcoConta = QStringLiteral("9876A"); }, "Conta Corrente"},
        {1, [](ContaBanco& c) { c.dvAg.clear(); }, "Dv Ag"},
        {1, [](ContaBanco& c) { c.contBc = QStringLiteral("1234567890"); }, "Numero Convenio"},
        {33, [](ContaBanco& c) { c.agencia = QStringLiteral("123"); }, "Agencia"},
        {33, [](ContaBanco& c) { c.contBc = QStringLiteral("123456789"); }, "Numero Convenio"},
        {104, [](ContaBanco& c) { c.cnab = QStringLiteral("400"); }, "CNAB"},
        {104, [](ContaBanco& c) { c.dvAgCc.clear(); }, "Dv Ag/Cc"},
        {748, [](ContaBanco& c) { c.bcoConta = QStringLiteral("1234567890123"); }, "Conta Corrente"},
    };
    for (const auto& k : casos) {
        Caso c(k.banco);
        auto w = escritor(k.banco);
        ASSERT_TRUE(w->confereConta(c.conta, c.filial).isEmpty()) << k.banco;
        k.muda(c.conta);
        EXPECT_TRUE(w->confereConta(c.conta, c.filial).contains(QString::fromLatin1(k.campo))) << k.banco << " " << k.campo;
    }
    Caso c(1);
    // A punctuated CNPJ is accepted, and the header carries only its digits in columns 19-32.
    c.filial.cgc = QStringLiteral("12.345.678/0001-90");
    auto w = escritor(1);
    EXPECT_TRUE(w->confereConta(c.conta, c.filial).isEmpty());
    EXPECT_EQ(col(w->GravaHeader(c.ctx, c.valores(false)).value(0), 19, 32), QStringLiteral("12345678000190"));
}

}  // namespace
