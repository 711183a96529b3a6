// The graphic boleto page: its boxes for a bank, the surcharge of part 1, the page rendered at
// 300 dpi and to PDF, and its barcode read back by a scanner library to the same 44 digits.
#include "AplicacaoTeste.h"
#include "BoletoTeste.h"
#include "InstalacaoTeste.h"
#include "collection/boleto/BoletosTexto.h"
#include "collection/boleto/TBoleto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zbar.h>

namespace {
using namespace zbar;

// The page's boleto: a Bradesco number, a CNPJ drawee and a city with trailing blanks.
DadosBoleto dados()
{
    DadosBoleto d = BoletoDeTeste();
    d.NumeroDocumento = QStringLiteral("4711-A");
    d.CidadeSacado = QStringLiteral("Canoas  ");
    d.CgcSacado = QStringLiteral("12345678000190");
    d.NossoNumero = QStringLiteral("00000000002P");
    d.CodigoBarrasBoleto = QStringLiteral("23799138600000150001234090000000000200123450");
    d.LinhaDigitavel = QStringLiteral("23791.23405  90000.000001  02001.234505  9  13860000015000");
    return d;
}

CamposBoleto bradesco()
{
    CamposBoleto c;
    c.numero = QStringLiteral("237");
    c.carteira = QStringLiteral("09");
    c.agenciaBoleto = QStringLiteral("1234");
    c.codigoCedente = QStringLiteral("0012345");
    c.especie = QStringLiteral("R$");
    return c;
}

QString lePrimeiroI25(const QImage& imagem)
{
    const QImage g = imagem.convertToFormat(QImage::Format_Grayscale8);
    QByteArray bytes;
    for (int y = 0; y < g.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(g.constScanLine(y)), g.width());
    zbar_image_scanner_t* sc = zbar_image_scanner_create();
    zbar_image_scanner_set_config(sc, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(sc, ZBAR_I25, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* img = zbar_image_create();
    zbar_image_set_format(img, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(img, unsigned(g.width()), unsigned(g.height()));
    zbar_image_set_data(img, bytes.constData(), unsigned(bytes.size()), nullptr);
    QString lido;
    if (zbar_scan_image(sc, img) > 0)
        for (const zbar_symbol_t* s = zbar_image_first_symbol(img); s; s = zbar_symbol_next(s))
            if (zbar_symbol_get_type(s) == ZBAR_I25)
                lido = QString::fromLatin1(zbar_symbol_get_data(s));
    zbar_image_destroy(img);
    zbar_image_scanner_destroy(sc);
    return lido;
}

TEST(TBoleto, CaixasDoBradescoEAcrescimoSoNaFichaDeCaixa)
{
    TBoleto b;
    DadosBoleto d = dados();
    d.Acrescimo = Dinheiro::deCentavos(250);
    d.AcrescimoAbaixoDe = Dinheiro::deCentavos(5000);
    d.ValorBoleto = Dinheiro::deCentavos(4999);
    b.PreencheBoleto(QStringLiteral("237"), d, bradesco(), {QStringLiteral("Comercial Norte"), QStringLiteral("12.345.678/0001-90"), {}},
                     QDate(2026, 2, 14));
    EXPECT_EQ(b.texto(QStringLiteral("NossoNumero"), 3), QStringLiteral("09/00000000002-P"));
    EXPECT_EQ(b.texto(QStringLiteral("CodigoBanco"), 2), QStringLiteral("237-2"));
    EXPECT_EQ(b.texto(QStringLiteral("Cedente"), 1), QStringLiteral("Comercial Norte - CNPJ:12.345.678/0001-90"));
    EXPECT_EQ(b.texto(QStringLiteral("AgenciaCedente"), 1), QStringLiteral("1234 / 0012345"));
    EXPECT_EQ(b.texto(QStringLiteral("NumeroDocumento"), 2), QStringLiteral("4711-A"));
    EXPECT_EQ(b.texto(QStringLiteral("Sacado1"), 1), QStringLiteral("Ana Souza 000010"));
    EXPECT_EQ(b.texto(QStringLiteral("Sacado3"), 1), QStringLiteral("92000000 Canoas / RS"));
    EXPECT_EQ(b.texto(QStringLiteral("CgcSacado"), 3), QStringLiteral("12.345.678/0001-90"));
    EXPECT_EQ(b.texto(QStringLiteral("Mora2"), 1).trimmed(), QStringLiteral("2,50"));
    EXPECT_EQ(b.texto(QStringLiteral("ValorCobrado"), 1).trimmed(), QStringLiteral("52,49"));
    EXPECT_EQ(b.texto(QStringLiteral("Mora2"), 3), QString());
    EXPECT_EQ(b.texto(QStringLiteral("LinhaDigitavel"), 3), d.LinhaDigitavel);

    d.ValorBoleto = Dinheiro::deCentavos(5000);
    b.PreencheBoleto(QStringLiteral("237"), d, bradesco(), {}, QDate(2026, 2, 14));
    EXPECT_EQ(b.texto(QStringLiteral("Mora2"), 1), QString());
    EXPECT_EQ(b.texto(QStringLiteral("ValorCobrado"), 1), QString());
}

TEST(TBoleto, AgrupadoSemDocumentoEInstrucoesNaOrdem)
{
    DadosBoleto d = dados();
    d.TitulosNoBoleto = 4;
    d.ListaDocumentosBoleto = {QStringLiteral("A de 01/02/2026 / B de 01/02/2026 / C de 01/02/2026 / "),
                               QStringLiteral("D de 01/02/2026 / "), {}, {}};
    d.PercentualDesconto = Dinheiro::deCentavos(333);  // 3.33 % of 150.00 = 4.995 -> 4,99
    d.LimiteDescontoBoleto = QDate(2026, 3, 10);
    d.JurosDiaBoleto = Dinheiro::deCentavos(15);
    d.DiasProtestoBoleto = 5;
    d.TaxaBancaria = Dinheiro::deCentavos(350);
    const QStringList l = InstrucoesBoleto(d);
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[0], QStringLiteral("PAGTO. REF. DUPLICATA NRO : A de 01/02/2026 / B de 01/02/2026 / C de 01/02/2026 / "));
    EXPECT_EQ(l[1], QString(28, QLatin1Char(' ')) + QStringLiteral("D de 01/02/2026 / "));
    EXPECT_EQ(l[2], QStringLiteral("Desconto de R$         4,99 Ate 10/03/2026"));
    EXPECT_EQ(l[3], QStringLiteral("Encargos por Dia de Atraso R$         0,15"));
    EXPECT_EQ(l[4], QStringLiteral("PROTESTAR   5 DIAS APOS O VENCIMENTO"));
    EXPECT_EQ(l[5], QStringLiteral("TAXA BANCARIA DE R$   3,50 OU NA LOJA SEM TAXA BANCARIA "));
    TBoleto b;
    b.PreencheBoleto(QStringLiteral("001"), d, bradesco(), {});
    EXPECT_EQ(b.texto(QStringLiteral("NumeroDocumento"), 1), QString());
    EXPECT_EQ(b.texto(QStringLiteral("DataDocumento"), 1), QString());
}

// The discount line is the slip's value times its percentage cut once to the cent, on the page
// and on the text forms alike, whatever the rounding rule: 9,99995 is 9,99, never 10,0000 cut.
TEST(TBoleto, DescontoCortadoUmaVezNoCentavo)
{
    struct Caso {
        const char* valor;
        const char* percentual;
        const char* desconto;
    } casos[] = {
        {"1.999,99", "0,5", "9,99"},  // 9,99995
        {"1.999,98", "0,5", "9,99"},  // 9,9999
        {"2.000,00", "0,5", "10,00"},
        {"2.000,01", "0,5", "10,00"},  // 10,00005
        {"1,99", "0,5", "0,00"},      // 0,00995
        {"2,00", "0,5", "0,01"},
        {"0,9999", "2", "0,01"},      // 0,019998
        {"1,00", "2", "0,02"},
        {"150,00", "3,33", "4,99"},    // 4,995
    };
    InstalacaoTeste inst;
    for (const bool abnt : {false, true}) {
        inst.sessao.ModoArredondamento = abnt ? QStringLiteral("ABNT 5891") : QString();
        for (const Caso& c : casos) {
            DadosBoleto d = dados();
            d.ValorBoleto = Dinheiro::deTexto(QString::fromLatin1(c.valor));
            d.PercentualDesconto = Dinheiro::deTexto(QString::fromLatin1(c.percentual));
            d.LimiteDescontoBoleto = QDate(2026, 3, 10);
            const QString linha = QStringLiteral("Desconto de R$ ") + QString::fromLatin1(c.desconto).rightJustified(12)
                                  + QStringLiteral(" Ate 10/03/2026");
            EXPECT_TRUE(InstrucoesBoleto(d).contains(linha))
                << InstrucoesBoleto(d).join(QLatin1Char('|')).toStdString() << (abnt ? " ABNT" : "");
            EXPECT_EQ(TextoDescontoBoleto(d).toStdString(), linha.toStdString()) << (abnt ? "ABNT" : "");
        }
    }
}

TEST(TBoleto, PaginaA300DpiEPdfComCodigoLidoDeVolta)
{
    GaranteAplicacao();
    InstalacaoTeste inst(TipoBase::SQLite);
    TBoleto b;
    DadosBoleto d = dados();
    b.PreencheBoleto(QStringLiteral("237"), d, bradesco(), {QStringLiteral("Comercial Norte"), QStringLiteral("12345678000190"), {}});
    // The logos come from the installation folder.
    EXPECT_EQ(QFileInfo(ArquivoLogoBoleto(QStringLiteral("237"))).absoluteFilePath(),
              QFileInfo(inst.arquivo(QStringLiteral("LogoBradesco.jpg"))).absoluteFilePath());
    const QImage pagina = b.relatorio().imagemPagina(1, 300);
    ASSERT_FALSE(pagina.isNull());
    EXPECT_NEAR(pagina.width(), 2480, 2);
    EXPECT_EQ(lePrimeiroI25(pagina), d.CodigoBarrasBoleto);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("boleto.pdf"));
    QString erro;
    ASSERT_TRUE(b.relatorio().gravaPdf(pdf, &erro)) << erro.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    if (!PastaCaptura().isEmpty()) {
        pagina.save(PastaCaptura() + QStringLiteral("/boleto-bradesco.png"));
        QFile::copy(pdf, PastaCaptura() + QStringLiteral("/boleto-bradesco.pdf"));
    }
}

}  // namespace
