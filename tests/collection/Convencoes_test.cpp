// The rules every bank file shares: the title key, the proposed names, the field rules and the
// bytes of a record.
#include "collection/remittance/Convencoes.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// UsoDaEmpresa yields 25 characters: "*", a two-digit 02, a six-digit 000345, the number padded
// with blanks to ten, and the date as ddMMyy. The last argument alone decides whether the number
// is raised to capitals, since the first two expectations differ only there. The third shows that
// a number of exactly ten characters still gives 25.
TEST(ConvencoesArquivo, ChaveDoTituloComNumeroEmMaiusculas)
{
    EXPECT_EQ(UsoDaEmpresa(2, 345, QStringLiteral("ab-12"), QDate(2009, 3, 5), true),
              QStringLiteral("*02000345AB-12     050309"));
    EXPECT_EQ(UsoDaEmpresa(2, 345, QStringLiteral("ab-12"), QDate(2009, 3, 5), false),
              QStringLiteral("*02000345ab-12     050309"));
    EXPECT_EQ(UsoDaEmpresa(1, 7, QStringLiteral("1234567890"), QDate(2024, 12, 31), true).size(), 25);
}

TEST(ConvencoesArquivo, NomesPropostosPorBancoETipoDeArquivo)
{
    // Each row gives the expected name for one file kind, prefix, bank, date and branch. For 748,
    // March appears as "3" while October, November and December appear as O, N and D. For 237 the
    // name ends in "01". For 001 the branch follows ddMM whether it is "3" or "12".
    const struct {
        ArquivoBanco tipo;
        const char* prefixo;
        const char* banco;
        QDate data;
        const char* filial;
        const char* nome;
    } casos[] = {
        {ArquivoBanco::Remessa, "RS", "748", QDate(2009, 10, 7), "3", "RSO07.CRM"},
        {ArquivoBanco::Remessa, "RS", "748", QDate(2009, 3, 7), "3", "RS307.CRM"},
        {ArquivoBanco::Remessa, "RS", "748", QDate(2009, 11, 7), "3", "RSN07.CRM"},
        {ArquivoBanco::Remessa, "RS", "748", QDate(2009, 12, 7), "3", "RSD07.CRM"},
        {ArquivoBanco::Remessa, "CB", "237", QDate(2009, 3, 7), "3", "CB070301.REM"},
        {ArquivoBanco::Remessa, "CB", "001", QDate(2009, 3, 7), "3", "CB07033.REM"},
        {ArquivoBanco::Remessa, "CB", "001", QDate(2009, 3, 7), "12", "CB070312.REM"},
        // The listing's proposal has no variant for 237 or 748.
        {ArquivoBanco::Listagem, "CB", "237", QDate(2009, 3, 7), "3", "CB07033.REM"},
        {ArquivoBanco::Listagem, "RS", "748", QDate(2009, 3, 7), "3", "RS07033.REM"},
        {ArquivoBanco::Retorno, "CB", "237", QDate(2009, 3, 7), "3", "CB07033.RET"},
        {ArquivoBanco::Pagar, "PG", "409", QDate(2009, 3, 7), "1", "PG07031.PGE"},
    };
    // The expected name goes into the failure message so a failing row can be told apart.
    for (const auto& c : casos)
        EXPECT_EQ(NomeArquivoBanco(c.tipo, QString::fromLatin1(c.prefixo), QString::fromLatin1(c.banco), c.data,
                                   QString::fromLatin1(c.filial)),
                  QString::fromLatin1(c.nome))
            << c.nome;
}

// Dinheiro holds ten-thousandths, and CentavosArquivo cuts toward zero. So 109999 gives 1099,
// -109990 gives -1099 and 50 gives 0.
TEST(ConvencoesArquivo, ValorEmCentavosCortaAFracaoSemArredondar)
{
    const struct {
        qint64 decimos4;
        qint64 centavos;
    } casos[] = {{109990, 1099}, {109999, 1099}, {110000, 1100}, {50, 0}, {-109990, -1099}, {6000000, 60000}};
    for (const auto& c : casos)
        EXPECT_EQ(CentavosArquivo(Dinheiro::deDecimos4(c.decimos4)), c.centavos) << c.decimos4;
    // valor writes the cut cents as digits zero-filled to its width: 1099 becomes "0000000001099"
    // in 13.
    LinhaFixa l;
    l.valor(Dinheiro::deDecimos4(109990), 13);
    EXPECT_EQ(l.linha(), QStringLiteral("0000000001099"));
}

TEST(ConvencoesArquivo, CamposDeLarguraFixa)
{
    LinhaFixa l;
    // The expected line, field by field: numero(42,5) gives "00042" and texto cuts "ABCDEFG" to
    // "ABCD". texto pads "AB" to "AB  ", textoMinimo keeps "ABCDEF" whole, and direita gives " S".
    // Then come "1234567", the CGC's 11 digits zero-filled to "00012345678901", and the dates
    // "100409" and "10042009". An invalid date becomes "000000".
    l.numero(42, 5).texto(QStringLiteral("ABCDEFG"), 4).texto(QStringLiteral("AB"), 4).textoMinimo(QStringLiteral("ABCDEF"), 4)
        .direita(QStringLiteral("S"), 2).numero(1234567, 7).cgc(QStringLiteral("123.456.789-01"))
        .constante(DataDDMMAA(QDate(2009, 4, 10))).constante(DataDDMMAAAA(QDate(2009, 4, 10)))
        .constante(DataDDMMAA(QDate()));
    EXPECT_EQ(l.linha(), QStringLiteral("00042ABCDAB  ABCDEF S12345670001234567890110040910042009000000"));
    // Zero, fills of nothing and texts of digits wider than their field.
    LinhaFixa m(4);
    // The pieces are "000", "00", nothing from brancos(0), "123" kept though wider than 2, "ABC"
    // kept though wider than 2, three blanks for the null text, and "009".
    m.numero(0, 3).zeros(2).brancos(0).zerosEsquerda(QStringLiteral("123"), 2)
        .direita(QStringLiteral("ABC"), 2).texto(QString(), 3).zerosEsquerda(QStringLiteral("9"), 3);
    EXPECT_EQ(m.linha(), QStringLiteral("00000123ABC   009"));
}

// A number is digits filling its field: one that does not fit (wider, negative, an amount out of
// the money range) is never written; the record is refused and says which columns refused it.
TEST(ConvencoesArquivo, NumeroQueNaoCabeNoCampoRecusaORegistro)
{
    // maximo + maximo goes past INT64_MAX ten-thousandths; that case expects the refusal to carry
    // MensagemValorForaDoLimite.
    const Dinheiro maximo = Dinheiro::deDecimos4(INT64_MAX);
    const Dinheiro foraDoLimite = maximo + maximo;
    struct Caso {
        const char* nome;
        std::function<void(LinhaFixa&)> campo;
        // motivo is the text the refusal must contain; null there means MensagemValorForaDoLimite
        // is expected instead.
        const char* escrito;  // after "AB"; null: refused
        const char* motivo;
    } casos[] = {
        {"cabe", [](LinhaFixa& l) { l.numero(42, 5); }, "00042", nullptr},
        {"cabe justo", [](LinhaFixa& l) { l.numero(99999, 5); }, "99999", nullptr},
        {"zero", [](LinhaFixa& l) { l.numero(0, 1); }, "0", nullptr},
        {"um algarismo a mais", [](LinhaFixa& l) { l.numero(100000, 5); }, nullptr, "o número 100000 não cabe em 5 algarismos"},
        {"negativo", [](LinhaFixa& l) { l.numero(-7, 5); }, nullptr, "o número -7 é negativo"},
        {"valor que cabe justo", [](LinhaFixa& l) { l.valor(Dinheiro::deTexto(QStringLiteral("99.999.999.999,99")), 13); },
         "9999999999999", nullptr},
        {"valor com um algarismo a mais", [](LinhaFixa& l) { l.valor(Dinheiro::deTexto(QStringLiteral("100.000.000.000,00")), 13); },
         nullptr, "o valor 100.000.000.000,00 não cabe em 13 algarismos"},
        {"valor negativo", [](LinhaFixa& l) { l.valor(Dinheiro::deCentavos(-1), 13); }, nullptr, "o valor -0,01 é negativo"},
        {"fração negativa que não chega a um centavo", [](LinhaFixa& l) { l.valor(Dinheiro::deDecimos4(-50), 3); }, "000", nullptr},
        {"valor fora do limite", [&](LinhaFixa& l) { l.valor(foraDoLimite, 17); }, nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        // The collector exists before the line is built, so refusals made while writing the fields
        // reach it.
        CamposRecusados recusados;
        LinhaFixa l;
        // "AB" puts the tested field at column 3, which is why every refusal is expected to begin
        // "colunas 3 a ". "CD" shows that a field written after a refusal does not revive the
        // record.
        l.constante(QStringLiteral("AB"));
        c.campo(l);
        l.constante(QStringLiteral("CD"));
        const QString recusa = recusados.toma();
        if (c.escrito) {
            EXPECT_EQ(l.linha(), QStringLiteral("AB") + QString::fromLatin1(c.escrito) + QStringLiteral("CD")) << c.nome;
            EXPECT_TRUE(recusa.isEmpty()) << c.nome;
            continue;
        }
        // Nothing of the record reaches a file.
        EXPECT_TRUE(l.linha().isEmpty()) << c.nome;
        EXPECT_TRUE(recusa.startsWith(QStringLiteral("colunas 3 a "))) << c.nome << ": " << recusa.toStdString();
        EXPECT_TRUE(recusa.contains(c.motivo ? QString::fromUtf8(c.motivo) : MensagemValorForaDoLimite))
            << c.nome << ": " << recusa.toStdString();
        EXPECT_TRUE(recusados.toma().isEmpty()) << c.nome;
    }
}

// Only a to z are raised: é, ç and ã stay as they are.
TEST(ConvencoesArquivo, MaiusculasSoDeAaZEUmBytePorCaractere)
{
    EXPECT_EQ(MaiusculasAZ(QStringLiteral("José ção")), QStringLiteral("JOSé çãO"));
    const QByteArray b = BytesRegistro(MaiusculasAZ(QStringLiteral("José")));
    EXPECT_EQ(b, QByteArray::fromHex("4A4F53E90D0A"));
}

TEST(ConvencoesArquivo, CaractereDeControleGuardadoViraBrancoENaoParteORegistro)
{
    // Each of \r, \n and \t becomes one blank, so the stored text cannot split the record. Only
    // the final CR LF ends it.
    const QByteArray b = BytesRegistro(QStringLiteral("RUA A\r\nCASA\t2"));
    EXPECT_EQ(b, QByteArray("RUA A  CASA 2\r\n"));
    // Each record gets its own CR LF, so the empty record yields a bare line end. DEL and \n
    // become blanks, É is written as the single byte 0xC9 and € as 0x80.
    const QByteArray v = BytesRegistros({QStringLiteral("JOSÉ\x7f€"), QString(), QStringLiteral("A\nB")});
    EXPECT_EQ(v, QByteArray("JOS\xC9 \x80\r\n\r\nA B\r\n"));
}

TEST(ConvencoesArquivo, CgcPontuadoViraSoDigitos)
{
    // Punctuation of a CNPJ is dropped and the 14 digits stay in order.
    EXPECT_EQ(SoDigitosArquivo(QStringLiteral("12.345.678/0001-90")), QStringLiteral("12345678000190"));
    // An empty text counts as acceptable, while one letter among digits does not.
    EXPECT_TRUE(SoDigitosOuVazio(QString()));
    EXPECT_FALSE(SoDigitosOuVazio(QStringLiteral("12A")));
}

}  // namespace
