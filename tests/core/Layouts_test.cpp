/*
 * Tests grid column layouts saved to and read from ini files, the export format list and the
 * user's choice from it, the print temp folders, column positions derived from pixel widths, and
 * the configurable report printed to a file set as the print port. Each test resets the shared
 * print settings before and after it runs. Dialog answers are queued through
 * inst.dialogos.responde, and what was shown is checked through its registro.
 */
#include "InstalacaoTeste.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Layouts.h"

#include <QFile>
#include <QSettings>
#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

class LayoutsTest : public ::testing::Test {
protected:
    InstalacaoTeste inst;
    // ReiniciaImpressao runs on both sides so that values one test assigns through Impressao(),
    // such as DestinoImpressao or LinhasPorPagina, never reach the next test.
    void SetUp() override { ReiniciaImpressao(); }
    void TearDown() override { ReiniciaImpressao(); }
};

TEST_F(LayoutsTest, ColunasGravadasVoltamIguais)
{
    const QString arq = ArquivoColunasGrid(QStringLiteral("GridClientes"));
    // The layout file sits in the install's ini folder and is named after the grid.
    EXPECT_EQ(arq, inst.dir() + QStringLiteral("/ini/GridClientes.ini"));
    const QList<ColunaLayout> colunas = {{QStringLiteral("Nome"), QStringLiteral("Nome"), 120, true},
                                         {QStringLiteral("Cod_Clifor"), QStringLiteral("Código"), 60, false},
                                         {QStringLiteral("Cidade"), QStringLiteral("Cidade, UF"), 90, true}};
    ASSERT_TRUE(GravaColunas(arq, colunas));
    // The second argument is the column count the grid has now; a saved layout is only returned
    // when it matches.
    const auto lidas = ColunasGravadasGrid(arq, 3);
    ASSERT_TRUE(lidas.has_value());
    EXPECT_EQ(*lidas, colunas);
}

TEST_F(LayoutsTest, GradeQueMudouApagaOArquivo)
{
    const QString arq = ArquivoColunasGrid(QStringLiteral("GridTitulos"));
    ASSERT_TRUE(GravaColunas(arq, {{QStringLiteral("A"), QStringLiteral("A"), 10, true}}));
    // One column was saved but two are expected, so nothing is returned and the stale file is
    // removed.
    EXPECT_FALSE(ColunasGravadasGrid(arq, 2).has_value());
    EXPECT_FALSE(QFile::exists(arq));

    QFile lixo(arq);  // unreadable content: deleted too
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    // The width is not a number; this is handled the same way as a count mismatch.
    lixo.write("[Colunas]\nsize=1\n1\\Largura=abc\n");
    lixo.close();
    EXPECT_FALSE(ColunasGravadasGrid(arq, 1).has_value());
    EXPECT_FALSE(QFile::exists(arq));
    // Both the mismatch and the unreadable file are handled silently, with no dialog shown.
    EXPECT_TRUE(inst.dialogos.registro.isEmpty());
}

TEST_F(LayoutsTest, OpcoesDeExportacao)
{
    // The input order was Pdf, Rtf, Xls, but the output is Pdf, Xls, Rtf, so the function's own
    // list sets the order.
    EXPECT_EQ(OpcoesExportacao(QStringLiteral(".Pdf .Rtf .Xls")),
              (QStringList{".Pdf - Portable Document Format", ".Xls - Arquivo do Ms Excel", ".Rtf - Arquivo RTF - Similar ao Word"}));
    // A lowercase extension is still recognised and is returned capitalised.
    EXPECT_EQ(OpcoesExportacao(QStringLiteral(".html")), QStringList{".Html - Arquivo Html"});
    EXPECT_TRUE(OpcoesExportacao(QStringLiteral(".Doc")).isEmpty());

    // The dialog answers with index 2 of the offered list (Pdf, Xls, Rtf, Html), which is ".Rtf";
    // index 3 below is ".Html".
    inst.dialogos.responde(2);
    EscolheExtensaoExportacao(QStringLiteral(".Pdf .Rtf .Xls .Html"));
    EXPECT_EQ(Sessao().ExtensaoExportacao, QStringLiteral(".Rtf"));
    EXPECT_EQ(inst.dialogos.registro.last().left(30), QStringLiteral("escolhe: Selecione o formato :"));
    inst.dialogos.responde(3);
    EscolheExtensaoExportacao(QStringLiteral(".Pdf .Rtf .Xls .Html"));
    EXPECT_EQ(Sessao().ExtensaoExportacao, QStringLiteral(".Html"));
    // With no known format on offer, the session's extension is cleared.
    EscolheExtensaoExportacao(QStringLiteral(".Doc"));
    EXPECT_EQ(Sessao().ExtensaoExportacao, QString());
}

TEST_F(LayoutsTest, PastasDeImpressao)
{
    inst.empresaPadrao();
    Sessao().CodigoFilial = 1;
    CarregaDiretoriosImpressao();
    EXPECT_EQ(Sessao().DiretorioImpTmp, inst.dir() + QStringLiteral("/ImpTmp/"));
    EXPECT_EQ(Impressao().DirImpTmpCliente, QStringLiteral("C"));

    QFile f(inst.arquivo(QStringLiteral("ConfigNorvel.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The ini uses CRLF line endings and backslashes; the values come back exactly as written, and
    // DirImpTmpCliente then follows the TS folder.
    f.write("[DirImpTmp]\r\nDir=C:\\Relat\\\r\n[DirImpTmpTS]\r\nDir=D\\Listas\r\n");
    f.close();
    CarregaDiretoriosImpressao();
    EXPECT_EQ(Sessao().DiretorioImpTmp, QStringLiteral("C:\\Relat\\"));
    EXPECT_EQ(Sessao().DiretorioImpTmpTS, QStringLiteral("D\\Listas"));
    EXPECT_EQ(Impressao().DirImpTmpCliente, QStringLiteral("D\\Listas"));
}

TEST_F(LayoutsTest, PosicoesPelaLarguraEmPixelsDivididaPorSeis)
{
    // Positions start at 1, and each next one adds the previous width divided by six: 1+64/6=11,
    // 11+125/6=31, 31+5/6=31. The last width (30) is never used.
    EXPECT_EQ(PosicoesColunas({{0, "A", 64}, {1, "B", 125}, {2, "C", 5}, {3, "D", 30}}), (QList<int>{1, 11, 31, 31}));
}

TEST_F(LayoutsTest, RelatorioConfiguravelRepeteOCabecalhoDepoisDaLinha61)
{
    QStandardItemModel dados(70, 2);
    for (int r = 0; r < 70; ++r) {
        dados.setItem(r, 0, new QStandardItem(QStringLiteral("CLIENTE %1").arg(r + 1)));
        dados.setItem(r, 1, new QStandardItem(QStringLiteral("%1,00").arg(r + 1)));
    }
    const QString porta = inst.arquivo(QStringLiteral("porta.prn"));
    Sessao().PortaImpressao = porta;
    Impressao().DestinoImpressao = 'I';
    // 66 lines per page, so splitting a page on '\n' yields 66 lines plus the empty piece after
    // the last one, giving the 67 checked below.
    Impressao().LinhasPorPagina = 66;
    Sessao().TituloSistema = QStringLiteral("CR");
    inst.dialogos.responde(true);
    ImprimeRelatorioConfiguravel(QStringLiteral("Clientes"), dados, {{0, QStringLiteral("Nome"), 120}, {1, QStringLiteral("Valor"), 60}});
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("confirma")), QStringList{QStringLiteral("Confirma Emissao")});
    // The print prefix checked here and the byte the file is split on below are compared together.
    EXPECT_EQ(Impressao().PrefixoImpressao, QString(QChar(ImpSI)));
    EXPECT_EQ(Impressao().ColunasPagina, 100);

    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> paginas = f.readAll().split('\x0F');
    ASSERT_EQ(paginas.size(), 3);  // before the first prefix, then two pages
    // Two bytes after each split point are skipped before the page's lines are split.
    const QList<QByteArray> p1 = paginas[1].mid(2).split('\n');
    EXPECT_EQ(p1.size(), 67);
    EXPECT_TRUE(p1[2].startsWith("Clientes"));
    // NOME is padded to 20 characters, which is 120/6, so VALOR starts at position 21, matching
    // the PosicoesColunas rule.
    EXPECT_TRUE(p1[4].startsWith("NOME                VALOR")) << p1[4].constData();
    EXPECT_TRUE(p1[6].startsWith("CLIENTE 1           1,00"));
    EXPECT_TRUE(p1[60].startsWith("CLIENTE 55 "));  // line 61 is the last of a page
    EXPECT_EQ(p1[61], QByteArray(" \r"));
    const QList<QByteArray> p2 = paginas[2].mid(2).split('\n');
    EXPECT_TRUE(p2[6].startsWith("CLIENTE 56 "));
}

TEST_F(LayoutsTest, RelatorioConfiguravelSemConfirmacaoNaoImprime)
{
    QStandardItemModel dados(3, 1);
    Sessao().PortaImpressao = inst.arquivo(QStringLiteral("porta.prn"));
    // Refusing the confirmation must leave the port file uncreated, so nothing at all is written.
    inst.dialogos.responde(false);
    ImprimeRelatorioConfiguravel(QStringLiteral("X"), dados, {{0, QStringLiteral("A"), 60}});
    EXPECT_FALSE(QFile::exists(inst.arquivo(QStringLiteral("porta.prn"))));
}

}  // namespace
