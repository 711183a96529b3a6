// Banded reports rendered without a printer: to PDF and to images. The simple receipt is the
// first report of the system built on them.

#include "AplicacaoTeste.h"
#include "core/ReciboSimples.h"
#include "core/RelatorioBandas.h"
#include "core/ui/VisualizaRelatorioQt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// With XEVA_CAPTURA set the rendered pages are kept for a look.
void guarda(const QImage& img, const QString& nome)
{
    const QString dir = PastaCaptura();
    if (!dir.isEmpty())
        img.save(dir + QLatin1Char('/') + nome);
}

// Rows of the image (0..1 of its height) that hold a dark pixel.
QList<double> linhasEscuras(const QImage& img)
{
    QList<double> r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                r << double(y) / img.height();
                break;
            }
    return r;
}

int paginasPdf(const QByteArray& pdf)
{
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ")
               + pdf.count("/Type /Page/") + pdf.count("/Type /Page>"));
}

// Reports keep a band and fill it after adding the next ones: the band they hold must be the
// report's own, however many come after it.
TEST(RelatorioBandas, BandaGuardadaContinuaDoRelatorioDepoisDeOutrasAdicionadas)
{
    GaranteAplicacao();
    RelatorioBandas r;
    Banda& colunas = r.adicionaBanda(TipoBanda::CabecalhoColunas, 18);
    QList<Banda*> outras;
    for (int i = 0; i < 40; ++i)
        outras << &r.adicionaBanda(TipoBanda::Detalhe, 1);
    colunas.texto(QRectF(0, 0, 100, 14), QStringLiteral("Cliente"));
    colunas.texto(QRectF(120, 0, 100, 14), QStringLiteral("Valor"));
    EXPECT_EQ(&colunas, &r.bandas().front());
    EXPECT_EQ(outras.first(), &r.bandas()[1]);
    EXPECT_EQ(r.textosPagina(1).value(0), QStringLiteral("Cliente\tValor"));
}

TEST(RelatorioBandas, ReciboViraPdfEImagemComOTextoNaBandaEnquadrada)
{
    GaranteAplicacao();
    QTemporaryDir dir;
    auto r = MontaRecibo(QStringLiteral("14/12/2026"), QStringLiteral("Cliente da Silva"), QStringLiteral("Filial Centro"),
                         QStringLiteral("A123"), QStringLiteral("10/12/2026"), QStringLiteral("R$ 1.234,56"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->quantidadePaginas(), 1);

    // The receivables receipt: the branch declares in upper case, the customer pays, quoted.
    Banda& b = r->bandas().front();
    EXPECT_EQ(b.elemento(QStringLiteral("declarante"))->texto, QStringLiteral("FILIAL CENTRO"));
    const QString texto = b.elemento(QStringLiteral("texto"))->texto;
    EXPECT_TRUE(texto.contains(QStringLiteral("recebi de  'CLIENTE DA SILVA' a quantia de R$ 1.234,56")));
    EXPECT_TRUE(texto.contains(QStringLiteral("referente ao documento 'A123' com vencimento em 10/12/2026.")));
    EXPECT_TRUE(b.molduraTopo && b.molduraBase);
    EXPECT_GE(b.altura, 220);

    const QString pdf = dir.filePath(QStringLiteral("recibo.pdf"));
    QString erro;
    ASSERT_TRUE(r->gravaPdf(pdf, &erro)) << erro.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    EXPECT_TRUE(conteudo.startsWith("%PDF"));
    EXPECT_EQ(paginasPdf(conteudo), 1);

    const QImage img = r->imagemPagina(1, 96);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(794, 1123));
    guarda(img, QStringLiteral("recibo.png"));
    // Ink from the frame at the top margin down to the bottom frame, nothing below the band.
    const QList<double> escuras = linhasEscuras(img);
    ASSERT_FALSE(escuras.isEmpty());
    EXPECT_NEAR(escuras.first(), 38.0 / 1123, 0.005);
    EXPECT_LT(escuras.last(), (38.0 + 320) / 1123);
    EXPECT_GT(escuras.size(), 40);  // title, rule, declarant, text lines, signature

    // A higher resolution renders the same page, scaled.
    const QImage fina = r->imagemPagina(1, 192);
    EXPECT_EQ(fina.size(), QSize(1588, 2246));
    EXPECT_NEAR(linhasEscuras(fina).first(), escuras.first(), 0.003);
}

TEST(RelatorioBandas, DetalhesPassamDePaginaRepetindoCabecalhoEContandoPaginas)
{
    GaranteAplicacao();
    RelatorioBandas r;
    r.tamanhoPagina = QSizeF(400, 300);
    r.margem = 10;
    Banda& cab = r.adicionaBanda(TipoBanda::CabecalhoPagina, 30);
    cab.calculado(QRectF(0, 0, 200, 20), [](const RelatorioBandas& x) { return QStringLiteral("Pág.: %1").arg(x.paginaAtual()); });
    Banda& det = r.adicionaBanda(TipoBanda::Detalhe, 40);
    det.campo(QRectF(0, 0, 300, 20), QStringLiteral("nome"));
    det.texto(QRectF(0, 20, 300, 20), QString()).nome = QStringLiteral("marca");
    QStringList impressos;
    det.antesDeImprimir = [&](Banda& b, const RelatorioBandas& x) {
        impressos << x.valor(QStringLiteral("nome")).toString();
        b.elemento(QStringLiteral("marca"))->texto = QStringLiteral("marca de ") + x.valor(QStringLiteral("nome")).toString();
        return x.valor(QStringLiteral("nome")).toString() != QStringLiteral("PULA");
    };
    Banda& resumo = r.adicionaBanda(TipoBanda::Resumo, 20);
    resumo.texto(QRectF(0, 0, 200, 20), QStringLiteral("FIM"));
    QList<QVariantMap> regs;
    for (int i = 1; i <= 12; ++i)
        regs << QVariantMap{{QStringLiteral("nome"), i == 5 ? QStringLiteral("PULA") : QStringLiteral("R%1").arg(i)}};
    r.defineRegistros(regs);

    // (300 - 20 margins - 30 header) / 40 = 6 details a page; 11 printed + the summary.
    EXPECT_EQ(r.quantidadePaginas(), 2);
    EXPECT_EQ(impressos.size(), 12);  // the event ran once per record while laying out
    QTemporaryDir dir;
    ASSERT_TRUE(r.gravaPdf(dir.filePath(QStringLiteral("d.pdf"))));
    QFile f(dir.filePath(QStringLiteral("d.pdf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(paginasPdf(f.readAll()), 2);
    const QImage p1 = r.imagemPagina(1), p2 = r.imagemPagina(2);
    EXPECT_FALSE(p1 == p2);  // the page numbers differ at least
    // Painting runs the event again on each band's own record: the texts it sets follow the
    // record, never the last one laid out.
    impressos.clear();
    r.imagemPagina(1);
    EXPECT_EQ(impressos, (QStringList{"R1", "R2", "R3", "R4", "R6", "R7"}));
    EXPECT_TRUE(r.imagemPagina(3).isNull() || linhasEscuras(r.imagemPagina(3)).isEmpty());
}

TEST(RelatorioBandas, ImpressoraRecebeUmaFolhaPorPagina)
{
    GaranteAplicacao();
    RelatorioBandas r;
    Banda& det = r.adicionaBanda(TipoBanda::Detalhe, 400);
    det.campo(QRectF(0, 0, 300, 20), QStringLiteral("n"));
    r.defineRegistros({QVariantMap{{"n", "um"}}, QVariantMap{{"n", "dois"}}, QVariantMap{{"n", "tres"}}});
    ASSERT_EQ(r.quantidadePaginas(), 2);
    // A printer writing PDF stands in for the real one.
    QTemporaryDir dir;
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(dir.filePath(QStringLiteral("impresso.pdf")));
    ASSERT_TRUE(ImprimeRelatorioNaImpressora(r, impressora));
    QFile f(dir.filePath(QStringLiteral("impresso.pdf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(paginasPdf(f.readAll()), 2);
}

TEST(RelatorioBandas, VisualizacaoPassaPeloVisualizadorInstalado)
{
    GaranteAplicacao();
    int vistos = 0;
    QString titulo;
    DefineVisualizadorRelatorio([&](RelatorioBandas& r) {
        ++vistos;
        titulo = r.titulo;
    });
    ImprimeRecibo(QStringLiteral("01/01/2026"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                  QStringLiteral("D"), QStringLiteral("E"));
    DefineVisualizadorRelatorio(nullptr);
    ImprimeRecibo(QStringLiteral("01/01/2026"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                  QStringLiteral("D"), QStringLiteral("E"));  // none installed: nothing shown
    EXPECT_EQ(vistos, 1);
    EXPECT_EQ(titulo, QStringLiteral("Recibo"));
}


// Group bands: headers before a group's first record (outer first), footers after its last
// (inner first) with the group's sums, also when the group runs over a page break.
TEST(RelatorioBandas, GruposComCabecalhoRodapeESomas)
{
    GaranteAplicacao();
    RelatorioBandas r;
    r.tamanhoPagina = QSizeF(400, 200);
    r.margem = 10;
    QStringList ordem;
    auto regista = [&](Banda& b, const QString& nome, bool soma) {
        b.antesDeImprimir = [&ordem, nome, soma](Banda&, const RelatorioBandas& rel) {
            ordem << nome + rel.valor(QStringLiteral("N")).toString()
                         + (soma ? QLatin1Char('=') + rel.somaGrupo(QStringLiteral("V")).formata() : QString());
            return true;
        };
    };
    Banda& cab = r.adicionaBanda(TipoBanda::CabecalhoGrupo, 20);
    cab.campoGrupo = QStringLiteral("G");
    cab.nivelGrupo = 1;
    regista(cab, QStringLiteral("H"), false);
    regista(r.adicionaBanda(TipoBanda::Detalhe, 20), QStringLiteral("D"), false);
    Banda& rod = r.adicionaBanda(TipoBanda::RodapeGrupo, 20);
    rod.campoGrupo = QStringLiteral("G");
    rod.nivelGrupo = 1;
    regista(rod, QStringLiteral("R"), true);
    Banda& geral = r.adicionaBanda(TipoBanda::RodapeGrupo, 20);
    geral.campoGrupo = QStringLiteral("F");
    regista(geral, QStringLiteral("T"), true);
    QList<QVariantMap> registros;
    const char* grupos = "AAAAAAAAB";
    for (int i = 0; grupos[i]; ++i)
        registros.append({{"N", i}, {"G", QString(QLatin1Char(grupos[i]))}, {"F", 1}, {"V", 1.25 * (i + 1)}});
    r.defineRegistros(registros);
    EXPECT_EQ(r.quantidadePaginas(), 2);  // 9 heads, details and footers of 20 on pages of 180
    EXPECT_EQ(ordem, (QStringList{"H0", "D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "R7=45,00", "H8", "D8", "R8=11,25",
                                  "T8=56,25"}));
    // Painted again on their own page, the footers give the same sums.
    ordem.clear();
    r.imagemPagina(2);
    EXPECT_TRUE(ordem.contains(QStringLiteral("R7=45,00"))) << ordem.join(' ').toStdString();
    EXPECT_TRUE(ordem.contains(QStringLiteral("T8=56,25")));
}

}  // namespace
