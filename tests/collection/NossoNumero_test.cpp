// Check digits, due-date factor, nosso número, barcode and typeable line of the four banks,
// each case worked out by hand from the banks' rules.
#include "collection/boleto/NossoNumero.h"

#include <gtest/gtest.h>

namespace {

// Day, month, year, in the order the cases are written.
QDate d(int dia, int mes, int ano) { return QDate(ano, mes, dia); }

TEST(DigitosBoleto, CasosConhecidos)
{
    // Each case pairs a digit function with its input and expected output.
    struct Caso {
        const char* nome;
        QString (*f)(const QString&);
        const char* texto;
        const char* esperado;
    } casos[] = {
        // 5x9 + 6x4 + 5x3 + 4x2 + 3x9 + 2x8 + 1x7 = 142, 142 mod 11 = 10
        {"Modulo11BB", Modulo11BB, "12345600005", "X"},
        // wallet 09 + 00000000002: 2x2 + 9x6 + 0 ... = 4 + 9x7 = 67, 67 mod 11 = 1
        {"Modulo11Bradesco", Modulo11Bradesco, "0900000000002", "P"},
        {"Modulo10", Modulo10, "0019373700", "4"},
        // points and blanks do not move the weight
        {"Modulo10 com ponto", Modulo10, "00193.73700", "4"},
        {"Modulo10 de zeros", Modulo10, "00000.00000", ""},
        {"Modulo10 vazio", Modulo10, "", ""},
    };
    // All-zero and empty inputs expect an empty string, not "0".
    for (const Caso& c : casos)
        EXPECT_EQ(c.f(QString::fromLatin1(c.texto)), QString::fromLatin1(c.esperado)) << c.nome << " " << c.texto;
}

TEST(DigitosBoleto, BanrisulAjustaODigitoModulo10)
{
    // 00000016: 6x2 = 12 -> 3, + 1 = 4 -> 6; 000000166: 6x2 + 6x3 + 1x4 = 34, r = 1:
    // 6 becomes 7; 000000167: 14 + 18 + 4 = 36, r = 3 -> 8.
    QString t = QStringLiteral("000000166");
    EXPECT_EQ(Modulo11Banrisul(t), QStringLiteral("8"));
    // The function rewrites its argument too: the sequence with its adjusted digit, 000000167.
    EXPECT_EQ(t, QStringLiteral("000000167"));
    CamposBoleto c;
    c.numero = QStringLiteral("041");
    // For 041 the result is the eight-digit sequence 00000016, its adjusted digit 7 and the final
    // digit 8.
    EXPECT_EQ(NossoNumeroBanco(c, 16), QStringLiteral("0000001678"));

    QString nove = QStringLiteral("12349");
    AjustaDVBanrisul(nove);
    // Only the final 9 changes, to 0.
    EXPECT_EQ(nove, QStringLiteral("12340"));
}

TEST(DigitosBoleto, FatorDeVencimentoRecomecaEm1000)
{
    // Factor 0000 falls on 07/10/1997 and one day earlier gives "": 03/07/2000 is 1000 days later,
    // and 15/03/2026 is 386 days after the 22/02/2025 restart, hence 1386.
    struct {
        QDate data;
        const char* fator;
    } casos[] = {
        {d(7, 10, 1997), "0000"}, {d(3, 7, 2000), "1000"}, {d(21, 2, 2025), "9999"},
        {d(22, 2, 2025), "1000"}, {d(15, 3, 2026), "1386"}, {d(6, 10, 1997), ""},
        // the second restart, 9000 days on
        {d(22, 2, 2025).addDays(8999), "9999"}, {d(22, 2, 2025).addDays(9000), "1000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FatorVencimento(c.data), QString::fromLatin1(c.fator)) << c.data.toString().toStdString();
}

// Bank data shared by every case: branch 1, code 5 and the bank number.
CamposBoleto conta(const char* banco)
{
    CamposBoleto c;
    c.filial = 1;
    c.codigo = 5;
    c.numero = QString::fromLatin1(banco);
    return c;
}

struct CasoBoleto {
    const char* nome;
    CamposBoleto conta;
    qint64 n;
    QDate vencimento;
    Dinheiro valor;
    const char* nosso;
    const char* barras;
    const char* linha;
};

TEST(NumerosBoleto, QuatroBancosMontadosAMao)
{
    // A seven-digit agreement: the nosso número is 1234567 followed by the sequence padded to ten
    // digits.
    CamposBoleto bb7 = conta("001");
    bb7.convenio = QStringLiteral("1234567");
    bb7.carteira = QStringLiteral("18");

    // 12345600007: 7x9 + 6x4 + 5x3 + 4x2 + 3x9 + 2x8 + 1x7 = 160, r = 6.
    // Barcode sum (weights 2..9 over the 43 digits) 564: 11 - 3 = 8.
    CamposBoleto bb6 = conta("001");
    bb6.convenio = QStringLiteral("123456");
    bb6.carteira = QStringLiteral("18");
    bb6.agenciaBoleto = QStringLiteral("1234");
    bb6.contaBoleto = QStringLiteral("00012345");

    // Sequence 00000025: m10 sum 3 -> 7; 000000257: m11 sum 37, r = 4 -> 7.
    // Free field 21 0100 0123456 00000025 40: m10 sum 37 -> 3; + 3: m11 sum 175, r = 10 -> 1.
    // Barcode sum 471: 11 - 9 = 2.
    CamposBoleto banri = conta("041");
    banri.agenciaBoleto = QStringLiteral("0100");
    banri.codigoCedente = QStringLiteral("0123456");

    // Wallet 09 + 00000000002: 67, r = 1 -> "P". Barcode sum 442: 11 - 2 = 9.
    CamposBoleto brad = conta("237");
    brad.agencia = QStringLiteral("1234");
    brad.carteira = QStringLiteral("09");
    brad.bcoConta = QStringLiteral("0012345");

    // DAC of 0057 12345 175 00000123: sum 51 -> 9, printed and in the barcode; of
    // 0057 12345: sum 23 -> 7. Barcode sum 641: 11 - 3 = 8.
    CamposBoleto itau = conta("341");
    itau.agenciaBoleto = QStringLiteral("0057");
    itau.contaBoleto = QStringLiteral("12345");
    itau.carteira = QStringLiteral("75");

    // The due date gives factor 1386; in each barcode the fifth digit is the check digit, followed
    // by the factor and the value as ten digits of cents.
    const QDate v = d(15, 3, 2026);
    const Dinheiro cento50 = Dinheiro::deCentavos(15000);
    // The BB lines separate groups with one space, the other three banks' lines with two.
    const CasoBoleto casos[] = {
        {"BB convênio 7", bb7, 1, d(3, 7, 2000), Dinheiro::deCentavos(10000), "12345670000000001",
         "00191100000000100000000001234567000000000118", "00190.00009 01234.567004 00000.001180 1 10000000010000"},
        {"BB convênio 6", bb6, 7, v, cento50, "123456000076", "00198138600000150001234560000712340001234518",
         "00191.23454 60000.712343 00012.345187 8 13860000015000"},
        {"Banrisul", banri, 25, v, cento50, "0000002577", "04192138600000150002101000123456000000254031",
         "04192.10109  00123.456006  00002.540318  2  13860000015000"},
        {"Bradesco", brad, 2, v, cento50, "00000000002P", "23799138600000150001234090000000000200123450",
         "23791.23405  90000.000001  02001.234505  9  13860000015000"},
        {"Itaú", itau, 123, v, cento50, "00000123-9", "34198138600000150001750000012390057123457000",
         "34191.75009  00012.390050  71234.570001  8  13860000015000"},
    };
    for (const CasoBoleto& c : casos) {
        NumerosBoleto r;
        QString erro;
        ASSERT_TRUE(MontaNumerosBoleto(c.conta, c.n, c.vencimento, c.valor, &r, &erro)) << c.nome << " " << erro.toStdString();
        EXPECT_EQ(r.nossoNumero, QString::fromLatin1(c.nosso)) << c.nome;
        EXPECT_EQ(r.codigoBarras, QString::fromLatin1(c.barras)) << c.nome;
        EXPECT_EQ(r.linhaDigitavel, QString::fromLatin1(c.linha)) << c.nome;
    }
}

TEST(NumerosBoleto, ItauImprimeODigitoQueOCodigoDeBarrasLeva)
{
    struct {
        const char* agencia;
        const char* conta;
        const char* carteira;
        qint64 n;
        const char* nosso;
        const char* barras20a31;  // wallet, sequence and its check digit
    } casos[] = {
        // 3348 03302 173 09157471, weights 2 1 from the right, products over 9 less 9:
        // 3 6 4 7 0 6 3 0 2 2 7 6 0 9 1 1 7 8 7 2 = 81 -> 9 (the 8 digits alone give 5).
        {"3348", "03302", "73", 9157471, "09157471-9", "173091574719"},
        // Wallet 126 takes wallet and sequence alone: 126 00000123 gives
        // 2 2 3 0 0 0 0 0 2 2 6 = 17 -> 3 (with agency and account it would be 2).
        {"0057", "12345", "26", 123, "00000123-3", "126000001233"},
    };
    for (const auto& c : casos) {
        CamposBoleto itau = conta("341");
        itau.agenciaBoleto = QString::fromLatin1(c.agencia);
        itau.contaBoleto = QString::fromLatin1(c.conta);
        itau.carteira = QString::fromLatin1(c.carteira);
        NumerosBoleto r;
        QString erro;
        ASSERT_TRUE(MontaNumerosBoleto(itau, c.n, d(15, 3, 2026), Dinheiro::deCentavos(15000), &r, &erro)) << erro.toStdString();
        EXPECT_EQ(r.nossoNumero, QString::fromLatin1(c.nosso)) << c.carteira;
        // Barcode positions 20 to 31, as 0-based mid(19, 12).
        EXPECT_EQ(r.codigoBarras.mid(19, 12), QString::fromLatin1(c.barras20a31)) << c.carteira;
    }
}

TEST(NumerosBoleto, GrupoDeZerosTemDigitoZero)
{
    // Agreement 0000000, n = 1: positions 25-34 are all zeros; the line keeps 47 digits.
    CamposBoleto c = conta("001");
    c.convenio = QStringLiteral("0000000");
    c.carteira = QStringLiteral("18");
    NumerosBoleto r;
    QString erro;
    ASSERT_TRUE(MontaNumerosBoleto(c, 1, d(3, 7, 2000), Dinheiro::deCentavos(10000), &r, &erro));
    // BB lines use single spaces, so splitting gives exactly five groups.
    const QStringList grupos = r.linhaDigitavel.split(QLatin1Char(' '));
    ASSERT_EQ(grupos.size(), 5);
    // A group of zeros still gets the digit 0, though Modulo10 of zeros returns an empty string.
    EXPECT_EQ(grupos[1], QStringLiteral("00000.000000"));
    QString digitos = r.linhaDigitavel;
    digitos.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    EXPECT_EQ(digitos.size(), 47);
}

// 1234567 ten-thousandths is 123,4567; the barcode carries 0000012345, cut to the cent, not the
// rounded 12346.
TEST(NumerosBoleto, ValorTruncadoAoCentavo)
{
    CamposBoleto c = conta("001");
    c.convenio = QStringLiteral("1234567");
    c.carteira = QStringLiteral("18");
    const QString cb = MontaCodigoBarras(c, QStringLiteral("12345670000000001"), d(3, 7, 2000),
                                         Dinheiro::deDecimos4(1234567));
    EXPECT_EQ(cb.mid(9, 10), QStringLiteral("0000012345"));
}

TEST(NumerosBoleto, RecusasAntesDeQualquerNumero)
{
    CamposBoleto bb = conta("001");
    bb.convenio = QStringLiteral("123456");
    bb.carteira = QStringLiteral("18");
    bb.agenciaBoleto = QStringLiteral("1234");
    bb.contaBoleto = QStringLiteral("00012345");
    CamposBoleto bb4 = bb;
    bb4.convenio = QStringLiteral("1234");
    CamposBoleto agCurta = bb;
    agCurta.agenciaBoleto = QStringLiteral("12");
    CamposBoleto bradLetra = conta("237");
    bradLetra.agencia = QStringLiteral("12A4");
    bradLetra.carteira = QStringLiteral("09");
    bradLetra.bcoConta = QStringLiteral("0012345");
    CamposBoleto itauCart = conta("341");
    itauCart.agenciaBoleto = QStringLiteral("0057");
    itauCart.contaBoleto = QStringLiteral("12345");
    itauCart.carteira = QStringLiteral("9");
    CamposBoleto banriCurto = conta("041");
    banriCurto.agenciaBoleto = QStringLiteral("0100");
    banriCurto.codigoCedente = QStringLiteral("12345");

    // Numbering refusals start with MensagemErroNossoNumero, barcode refusals with the barcode
    // text.
    const QString nn = MensagemErroNossoNumero;
    const QString cb = QStringLiteral("Código de barras inválido: ");
    const QDate v = d(15, 3, 2026);
    const Dinheiro cem = Dinheiro::deCentavos(10000);
    struct {
        const char* nome;
        CamposBoleto conta;
        qint64 n;
        QDate venc;
        Dinheiro valor;
        QString inicioMensagem;
    } casos[] = {
        {"convênio de 4", bb4, 1, v, cem, nn},
        {"sequência além de 5 dígitos", bb, 100000, v, cem, nn},
        {"agência curta", agCurta, 1, v, cem, cb + QStringLiteral("00191386000001000012345600001120001234518")},
        {"vencimento antes de 07/10/1997", bb, 1, d(6, 10, 1997), cem, cb},
        {"valor de 100.000.000,00", bb, 1, v, Dinheiro::deCentavos(10000000000LL), cb},
        {"agência Bradesco não numérica", bradLetra, 1, v, cem, cb},
        {"carteira Itaú de 1 caractere", itauCart, 1, v, cem, cb},
        {"cedente Banrisul curto", banriCurto, 1, v, cem, cb},
    };
    for (const auto& c : casos) {
        NumerosBoleto r;
        QString erro;
        EXPECT_FALSE(MontaNumerosBoleto(c.conta, c.n, c.venc, c.valor, &r, &erro)) << c.nome;
        EXPECT_TRUE(erro.startsWith(c.inicioMensagem)) << c.nome << ": " << erro.toStdString();
    }
    // The last sequence that fits is still taken.
    NumerosBoleto r;
    QString erro;
    EXPECT_TRUE(MontaNumerosBoleto(bb, 99999, v, cem, &r, &erro)) << erro.toStdString();
    EXPECT_TRUE(MontaNumerosBoleto(bb, 1, v, Dinheiro::deCentavos(9999999999LL), &r, &erro)) << erro.toStdString();
}

}  // namespace
