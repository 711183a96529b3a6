// The rules every bank file shares: the title key, the proposed names, the field rules and the
// bytes of a record.
#include "collection/remittance/Convencoes.h"

#include <gtest/gtest.h>

namespace {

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
    for (const auto& c : casos)
        EXPECT_EQ(NomeArquivoBanco(c.tipo, QString::fromLatin1(c.prefixo), QString::fromLatin1(c.banco), c.data,
                                   QString::fromLatin1(c.filial)),
                  QString::fromLatin1(c.nome))
            << c.nome;
}

TEST(ConvencoesArquivo, ValorEmCentavosCortaAFracaoSemArredondar)
{
    const struct {
        qint64 decimos4;
        qint64 centavos;
    } casos[] = {{109990, 1099}, {109999, 1099}, {110000, 1100}, {50, 0}, {-109990, -1099}, {6000000, 60000}};
    for (const auto& c : casos)
        EXPECT_EQ(CentavosArquivo(Dinheiro::deDecimos4(c.decimos4)), c.centavos) << c.decimos4;
    LinhaFixa l;
    l.valor(Dinheiro::deDecimos4(109990), 13);
    EXPECT_EQ(l.linha(), QStringLiteral("0000000001099"));
}

TEST(ConvencoesArquivo, CamposDeLarguraFixa)
{
    LinhaFixa l;
    l.numero(42, 5).texto(QStringLiteral("ABCDEFG"), 4).texto(QStringLiteral("AB"), 4).textoMinimo(QStringLiteral("ABCDEF"), 4)
        .direita(QStringLiteral("S"), 2).numero(1234567, 3).cgc(QStringLiteral("123.456.789-01"))
        .constante(DataDDMMAA(QDate(2009, 4, 10))).constante(DataDDMMAAAA(QDate(2009, 4, 10)))
        .constante(DataDDMMAA(QDate()));
    EXPECT_EQ(l.linha(), QStringLiteral("00042ABCDAB  ABCDEF S12345670001234567890110040910042009000000"));
    // Signs, zero, fills of nothing and values wider than their field.
    LinhaFixa m(4);
    m.numero(-42, 5).numero(0, 3).numero(-7, 1).zeros(2).brancos(0).zerosEsquerda(QStringLiteral("123"), 2)
        .direita(QStringLiteral("ABC"), 2).texto(QString(), 3).zerosEsquerda(QStringLiteral("9"), 3);
    EXPECT_EQ(m.linha(), QStringLiteral("-0042000-700123ABC   009"));
}

TEST(ConvencoesArquivo, MaiusculasSoDeAaZEUmBytePorCaractere)
{
    EXPECT_EQ(MaiusculasAZ(QStringLiteral("José ção")), QStringLiteral("JOSé çãO"));
    const QByteArray b = BytesRegistro(MaiusculasAZ(QStringLiteral("José")));
    EXPECT_EQ(b, QByteArray::fromHex("4A4F53E90D0A"));
}

TEST(ConvencoesArquivo, CaractereDeControleGuardadoViraBrancoENaoParteORegistro)
{
    const QByteArray b = BytesRegistro(QStringLiteral("RUA A\r\nCASA\t2"));
    EXPECT_EQ(b, QByteArray("RUA A  CASA 2\r\n"));
    const QByteArray v = BytesRegistros({QStringLiteral("JOSÉ\x7f€"), QString(), QStringLiteral("A\nB")});
    EXPECT_EQ(v, QByteArray("JOS\xC9 \x80\r\n\r\nA B\r\n"));
}

TEST(ConvencoesArquivo, CgcPontuadoViraSoDigitos)
{
    EXPECT_EQ(SoDigitosArquivo(QStringLiteral("12.345.678/0001-90")), QStringLiteral("12345678000190"));
    EXPECT_TRUE(SoDigitosOuVazio(QString()));
    EXPECT_FALSE(SoDigitosOuVazio(QStringLiteral("12A")));
}

}  // namespace
