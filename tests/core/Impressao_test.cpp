/*
 * Tests the print engine. ImprimeTexto, ImprimeBytes and ImprimeCabecalho fill a page buffer,
 * DescarregaPagina flushes it and FechaImpressao ends the run. The output goes to a port file, a
 * queue, a device, a preview file or a remote-client folder, or in graphic mode is painted on
 * devices supplied by the window layer. TelaTeste stands in for that window layer and records
 * every request it gets. The fixture fixes the clock, the system title and the branch, so headers
 * and file names come out the same on every run. The helpers le and linha build the expected
 * bytes, and the last tests cover the Windows-1252 and preview-text conversions.
 */
#include "AplicacaoTeste.h"
#include "InstalacaoTeste.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/ImpressaoTela.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QSettings>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Window layer of the tests: records previews and progress; graphic pages go to PDF files
// (or to an image), one per page.
class TelaTeste : public TelaImpressao {
public:
    // File names passed to mostraArquivo, one per preview opened.
    QStringList previas;
    // Progress calls in order: "abre: " plus the label, each caption, then "fecha".
    QStringList progresso;
    // One title per graphic page started.
    QStringList titulos;
    QString pastaPdf;
    // When set, it is returned for every page ahead of any PDF, so the test can inspect pixels.
    QImage* imagem = nullptr;
    // Owns the current page's writer; it is destroyed in terminaPaginaGrafica.
    std::unique_ptr<QPdfWriter> pdf;
    int paginas = 0;

    void mostraArquivo(const QString& a) override { previas << a; }
    void abreProgresso(const QString& l) override { progresso << QStringLiteral("abre: ") + l; }
    void legendaProgresso(const QString& l) override { progresso << l; }
    void fechaProgresso() override { progresso << QStringLiteral("fecha"); }
    // The counter is raised before the file is named, so the files run pagina1.pdf, pagina2.pdf
    // and so on. If neither an image nor a folder is set, the page gets no device.
    QPaintDevice* iniciaPaginaGrafica(const QString& titulo, bool paisagem) override
    {
        titulos << titulo;
        ++paginas;
        if (imagem)
            return imagem;
        if (pastaPdf.isEmpty())
            return nullptr;
        pdf = std::make_unique<QPdfWriter>(QStringLiteral("%1/pagina%2.pdf").arg(pastaPdf).arg(paginas));
        pdf->setTitle(titulo);
        pdf->setPageOrientation(paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
        return pdf.get();
    }
    bool terminaPaginaGrafica() override
    {
        // Destroying the writer is what completes that page's PDF file.
        pdf.reset();
        return true;
    }
};

QByteArray le(const QString& arquivo)
{
    QFile f(arquivo);
    // A missing file reads as a visible marker, so byte comparisons fail with readable output
    // instead of an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

// Pads with spaces up to the width but never cuts, then appends CRLF; for example, linha("OI", 5)
// gives "OI   \r\n".
QByteArray linha(const QByteArray& conteudo, int largura)
{
    QByteArray l = conteudo;
    if (l.size() < largura)
        l += QByteArray(largura - l.size(), ' ');
    return l + "\r\n";
}

class ImpressaoTest : public ::testing::Test {
protected:
    InstalacaoTeste inst;
    TelaTeste tela;

    void SetUp() override
    {
        GaranteAplicacao();
        ReiniciaImpressao();
        // A fixed moment, so the header date and time and the preview file names are predictable.
        DefineRelogioImpressao([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30)); });
        TelaImpressao::define(&tela);
        DadosSessao& s = Sessao();
        s.TituloSistema = QStringLiteral("CONTAS A RECEBER");
        s.NomeFilial = QStringLiteral("MATRIZ");
        s.CodigoFilial = 1;
    }
    void TearDown() override
    {
        // Undoes the global hooks so the next test starts without this fixture's window layer or
        // clock.
        TelaImpressao::define(nullptr);
        DefineRelogioImpressao(nullptr);
        ReiniciaImpressao();
    }

    // A listing to a port that is a plain file.
    QString portaArquivo()
    {
        // A plain file inside the installation used as the printer port, with destination 'I'.
        const QString p = inst.arquivo(QStringLiteral("porta.prn"));
        Sessao().PortaImpressao = p;
        Impressao().DestinoImpressao = 'I';
        return p;
    }
    void iniciaListagem(int colunas, int linhas)
    {
        Impressao().ColunasPagina = colunas;
        Impressao().TamanhoPagina = linhas;
        Sessao().NumeroPagina = 0;
        Sessao().LinhaAtual = 99;
        AbreImpressao();
        LimpaPagina();
    }
};

TEST_F(ImpressaoTest, ListagemDeDuasPaginasSaiByteAByte)
{
    const QString porta = portaArquivo();
    EstadoImpressao& e = Impressao();
    e.PrefixoImpressao = QString(QChar(ImpSI));
    e.PaginaInicial = 5;
    e.ImprimeFolha = true;
    iniciaListagem(40, 9);

    ImprimeCabecalho(QStringLiteral("RELATORIO DE TITULOS POR VENCIMENTO GERAL"), QStringLiteral("VENCIDOS ATE 14/12/2026"));
    EXPECT_EQ(Sessao().LinhaAtual, 5);
    ImprimeTexto(6, 1, QStringLiteral("AÇÃO"));
    ImprimeTexto(6, 10, QStringLiteral("FIM"));
    ImprimeTexto(6, 20, QStringLiteral("X\x0FY"));              // control inside: one cell each
    ImprimeTexto(7, 1, QStringLiteral("\x1B") + QLatin1Char('E'));  // control text: one cell
    ImprimeTexto(7, 2, QStringLiteral("NEGRITO"));
    ImprimeTexto(8, 1, QStringLiteral("ABCD"));
    ImprimeTexto(8, 5, QString(QChar(ImpSUB)));
    ImprimeTexto(8, 6, QStringLiteral("ZZZ"));
    ImprimeTexto(7, 30, QString());                              // empty: nothing
    ImprimeCabecalho(QStringLiteral("RELATORIO"), QString());
    EXPECT_EQ(Sessao().LinhaAtual, 4);
    ImprimeTexto(5, 1, QStringLiteral("SEGUNDA"));
    DescarregaPagina();
    FechaImpressao();
    // Starting at PaginaInicial 5, the two pages leave the counter at 7.
    EXPECT_EQ(Sessao().NumeroPagina, 7);

    QByteArray esperado;
    esperado += "\x0F\x1B""2";
    esperado += linha("CONTAS A RECEBER:MATRIZ DATA.:14/12/2026", 40);
    esperado += linha("SISTEMA: NORVEL INFORMATHORA.:  10:20:30", 40);
    // The title is cut at column 24 because the 16-character right block takes columns 25 to 40.
    // ImprimeFolha turns its label into FOLHA for this first header.
    esperado += linha("RELATORIO DE TITULOS PORFOLHA:0000000005", 40);
    esperado += linha("VENCIDOS ATE 14/12/2026", 40);
    esperado += linha(QByteArray(40, '-'), 40);
    // FIM starts in column 10 and X in column 20 because each accented letter and the control
    // character take exactly one cell.
    esperado += linha("A\xC7\xC3O     FIM       X\x0FY", 40);
    // Width 41: the two-byte ESC E sequence fills one of the 40 cells, so the line is one byte
    // longer.
    esperado += linha("\x1B""E" "NEGRITO", 41);
    esperado += "ABCD\r\n";
    // A line with nothing on it is written as a single space.
    esperado += " \r\n";
    esperado += "\x0F\x1B""2";
    esperado += linha("CONTAS A RECEBER:MATRIZ DATA.:14/12/2026", 40);
    esperado += linha("SISTEMA: NORVEL INFORMATHORA.:  10:20:30", 40);
    esperado += linha("RELATORIO               PAG..:0000000006", 40);
    esperado += linha(QByteArray(40, '-'), 40);
    esperado += linha("SEGUNDA", 40);
    // The second page is topped up to its 9 lines with one-space lines.
    esperado += " \r\n \r\n \r\n \r\n";
    EXPECT_EQ(le(porta), esperado);
    EXPECT_TRUE(inst.dialogos.registro.isEmpty()) << inst.dialogos.registro.join('|').toStdString();
    EXPECT_TRUE(tela.previas.isEmpty());
}

// Text written over the cell where a sequence starts removes the whole sequence. ABCD covers the
// ESC E in column 3, and the Z from "xyZ" placed at column -1 lands on the ESC G in column 1.
TEST_F(ImpressaoTest, SequenciasSobrescritasELimpezaDoQueFoiUsado)
{
    const QString porta = portaArquivo();
    Impressao().PrefixoImpressao.clear();
    iniciaListagem(20, 3);
    Sessao().NumeroPagina = 1;
    ImprimeTexto(1, 3, QStringLiteral("\x1B") + QLatin1Char('E'));
    ImprimeTexto(1, 1, QStringLiteral("ABCD"));  // text over the sequence: it is gone
    ImprimeTexto(2, 1, QStringLiteral("\x1B") + QLatin1Char('G'));
    ImprimeBytes(2, 2, Formata().texto(QStringLiteral("ÇÃ"), -4).bytes());
    ImprimeBytes(2, -1, "xyZ");                   // cut at the left edge
    ImprimeTexto(3, 25, QStringLiteral("FORA"));  // past the page's width, inside the buffer
    EXPECT_EQ(CelulaBuffer(1, 3), QStringLiteral("C"));
    EXPECT_EQ(CelulaBuffer(2, 1), QStringLiteral("Z"));
    DescarregaPagina();
    // A wider next page shows nothing of the last one.
    Impressao().ColunasPagina = 30;
    // Clearing after the width grows to 30 blanks every one of the 30 columns, so FORA from the
    // previous page is gone.
    LimpaPagina();
    EXPECT_EQ(LinhaBuffer(3), QString(30, QLatin1Char(' ')));
    ImprimeTexto(2, 1, QStringLiteral("\x1B") + QLatin1Char('G'));
    ImprimeBytes(2, 2, "OK");
    ImprimeBytes(2, 5, "\x1A" "1");  // a sequence that starts with SUB does not end the line
    ImprimeBytes(2, 6, "!");
    DescarregaPagina();
    FechaImpressao();

    QByteArray esperado;
    esperado += linha("ABCD", 20);
    esperado += linha("Z\xC7\xC3", 20);
    esperado += " \r\n";
    esperado += " \r\n";
    // Cells: ESC G in 1, OK in 2 and 3, a space in 4, the two bytes after SUB in 5 and ! in 6. The
    // remaining 24 cells are padding, so the line is 32 bytes.
    esperado += "\x1BGOK \x1A" "1!" + QByteArray(24, ' ') + "\r\n";
    esperado += " \r\n";
    EXPECT_EQ(le(porta), esperado);
}

TEST_F(ImpressaoTest, SemPrefixoAPaginaComecaNaPrimeiraLinha)
{
    const QString porta = portaArquivo();
    Impressao().PrefixoImpressao.clear();
    iniciaListagem(10, 2);
    // With an empty prefix, a flush of a page that was never written outputs nothing and only
    // moves the counter.
    DescarregaPagina();  // first flush: nothing, counter to 1
    EXPECT_EQ(Sessao().NumeroPagina, 1);
    ImprimeTexto(1, 1, QStringLiteral("OI"));
    DescarregaPagina();
    FechaImpressao();
    EXPECT_EQ(le(porta), QByteArray("OI        \r\n \r\n"));
}

TEST_F(ImpressaoTest, TextoForaDoBufferECortadoNasBordas)
{
    const QString porta = portaArquivo();
    Impressao().PrefixoImpressao.clear();
    iniciaListagem(400, 6000);  // clipped to 300 columns and 5000 lines
    Sessao().NumeroPagina = 1;
    ImprimeTexto(0, 1, QStringLiteral("LINHA ZERO"));
    ImprimeTexto(5001, 1, QStringLiteral("ALEM"));
    ImprimeTexto(-3, -3, QStringLiteral("NEGATIVO"));
    ImprimeTexto(1, -1, QStringLiteral("ABCDE"));  // from its third character on
    ImprimeTexto(2, 299, QStringLiteral("XYZ"));   // Z falls off
    ImprimeTexto(3, 301, QStringLiteral("\x1B") + QLatin1Char('E'));
    ImprimeTexto(5000, 300, QStringLiteral("!"));
    EXPECT_EQ(CelulaBuffer(2, 300), QStringLiteral("Y"));
    DescarregaPagina();
    FechaImpressao();

    const QByteArray saida = le(porta);
    const QList<QByteArray> linhas = saida.split('\n');
    // split removes the LF, so each expected line ends in CR. linha(...).chopped(1) removes the LF
    // for the same reason.
    ASSERT_EQ(linhas.size(), 5001);  // 5000 lines and the empty rest after the last LF
    EXPECT_EQ(linhas[0], linha("CDE", 300).chopped(1));
    EXPECT_EQ(linhas[1], (QByteArray(298, ' ') + "XY\r"));
    EXPECT_EQ(linhas[2], QByteArray(" \r"));
    EXPECT_EQ(linhas[4999], (QByteArray(299, ' ') + "!\r"));
}

// The right-hand blocks are 16 wide but only 10 columns exist, so just their last 10 characters
// remain and they cover the title.
TEST_F(ImpressaoTest, CabecalhoEstreitoNaoSaiDoBuffer)
{
    Impressao().ColunasPagina = 10;
    Sessao().NumeroPagina = 0;
    LimpaPagina();
    ImprimeCabecalho(QStringLiteral("TITULO"), QString());
    // The right-hand blocks still end in column 10, their start cut off.
    EXPECT_EQ(LinhaBuffer(1), QStringLiteral("14/12/2026"));
    EXPECT_EQ(LinhaBuffer(2), QStringLiteral("  10:20:30"));
    EXPECT_EQ(LinhaBuffer(3), QStringLiteral("0000000001"));
    EXPECT_EQ(LinhaBuffer(4), QStringLiteral("----------"));
}

// With 80 columns the 16-character right block takes columns 65 to 80, hence mid(64). FOLHA is
// used on the next header only, and then the label goes back to PAG..
TEST_F(ImpressaoTest, ColunasOitentaPoemOBlocoDaDireitaEm65a80)
{
    Impressao().ColunasPagina = 80;
    Sessao().NumeroPagina = 0;
    LimpaPagina();
    Impressao().ImprimeFolha = true;
    ImprimeCabecalho(QStringLiteral("T"), QString());
    EXPECT_EQ(LinhaBuffer(3).mid(64), QStringLiteral("FOLHA:0000000001"));
    ImprimeCabecalho(QStringLiteral("T"), QString());  // FOLHA acts on one header only
    EXPECT_EQ(LinhaBuffer(3).mid(64), QStringLiteral("PAG..:0000000002"));
    EXPECT_EQ(LinhaBuffer(1).mid(64), QStringLiteral("DATA.:14/12/2026"));
    EXPECT_EQ(LinhaBuffer(2).mid(64), QStringLiteral("HORA.:  10:20:30"));
}

// Fixed expected names for the given moments. The last case is the fixture clock's moment, whose
// name the preview and remote tests below look for.
TEST_F(ImpressaoTest, NomeDoArquivoDeImpressao)
{
    struct Caso {
        QDateTime momento;
        const char* nome;
    } casos[] = {
        {QDateTime(QDate(2000, 1, 1), QTime(0, 0)), "TMP365260"},
        {QDateTime(QDate(2000, 1, 1), QTime(12, 0)), "TMP3652605"},
        {QDateTime(QDate(2000, 1, 1), QTime(6, 0)), "TMP36526025"},
        {QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30)), "TMP463700430902777777778"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(NomeArquivoImpressao(c.momento), QString::fromLatin1(c.nome)) << c.nome;
}

TEST_F(ImpressaoTest, VisualizarGravaNaPastaDaInstalacaoApagaDiasAnterioresEAbreAPrevia)
{
    const QString pasta = inst.arquivo(QStringLiteral("ImpTmp"));
    QDir().mkpath(pasta);
    auto cria = [&](const QString& n) {
        QFile f(pasta + QLatin1Char('/') + n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    // Old print files are matched by prefix and extension without regard to letter case.
    cria(QStringLiteral("tmp463690123.imp"));   // earlier day: goes, whatever the case
    cria(QStringLiteral("TMP46369999.IMP"));
    cria(QStringLiteral("Tmp46370111.Imp"));    // same day: stays
    cria(QStringLiteral("OUTRO46369.IMP"));     // not a print file: stays
    Impressao().DestinoImpressao = 'V';
    iniciaListagem(20, 3);
    ImprimeCabecalho(QStringLiteral("T"), QString());
    DescarregaPagina();
    FechaImpressao();

    // The preview file is named from the fixed clock with the .IMP extension, and the port is
    // pointed at it so FechaImpressao can hand it to the preview.
    const QString esperado = pasta + QStringLiteral("/TMP463700430902777777778.IMP");
    EXPECT_EQ(Sessao().PortaImpressao, esperado);
    ASSERT_EQ(tela.previas, QStringList{esperado});
    // Three prefix bytes, then three 20-column lines each followed by CRLF: 3 + 3 × 22 bytes.
    EXPECT_EQ(le(esperado).size(), 3 + 3 * 22);
    QStringList restantes = QDir(pasta).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(restantes, (QStringList{QStringLiteral("OUTRO46369.IMP"), QStringLiteral("TMP463700430902777777778.IMP"),
                                      QStringLiteral("Tmp46370111.Imp")}));
}

// If no page is ever flushed, there is nothing to preview.
TEST_F(ImpressaoTest, VisualizarSemPaginaNaoAbreAPrevia)
{
    Impressao().DestinoImpressao = 'V';
    iniciaListagem(20, 3);
    FechaImpressao();
    EXPECT_TRUE(tela.previas.isEmpty());
}

// Opening fails once. The three headers that follow add no further messages, and the run is marked
// as failed.
TEST_F(ImpressaoTest, SaidaQueNaoAbreDaUmaMensagemENadaMais)
{
    Sessao().PortaImpressao = inst.arquivo(QStringLiteral("nao-existe/porta.prn"));
    Impressao().DestinoImpressao = 'I';
    iniciaListagem(20, 3);
    for (int i = 0; i < 3; ++i)
        ImprimeCabecalho(QStringLiteral("T"), QString());
    DescarregaPagina();
    FechaImpressao();
    EXPECT_TRUE(ImpressaoFalhou());
    ASSERT_EQ(inst.dialogos.registro.size(), 1);
    EXPECT_TRUE(inst.dialogos.registro[0].startsWith(QStringLiteral("erro: Erro na impressão em \"")));
}

TEST_F(ImpressaoTest, GravacaoQueFalhaDaUmaMensagemENadaMais)
{
    // The file opens but every write to it fails, so the error comes from writing rather than
    // opening.
    Sessao().PortaImpressao = QStringLiteral("/dev/full");  // every write fails
    Impressao().DestinoImpressao = 'I';
    iniciaListagem(20, 3);
    ASSERT_FALSE(ImpressaoFalhou());
    for (int i = 0; i < 3; ++i)
        ImprimeCabecalho(QStringLiteral("T"), QString());
    DescarregaPagina();
    // Later direct writes report failure without raising another message.
    EXPECT_FALSE(EscreveImpressao("direto"));
    FechaImpressao();
    EXPECT_TRUE(ImpressaoFalhou());
    EXPECT_EQ(inst.dialogos.registro.size(), 1) << inst.dialogos.registro.join('|').toStdString();
}

TEST_F(ImpressaoTest, PastaDeVisualizacaoInutilizavelNaoAbrePrevia)
{
    // A folder that cannot be created makes the preview fail with one message and no preview
    // opened.
    Sessao().DiretorioImpTmp = QStringLiteral("/proc/xeva-nao-pode");
    Impressao().DestinoImpressao = 'V';
    iniciaListagem(20, 3);
    ImprimeCabecalho(QStringLiteral("T"), QString());
    DescarregaPagina();
    FechaImpressao();
    EXPECT_TRUE(ImpressaoFalhou());
    EXPECT_EQ(inst.dialogos.registro.size(), 1);
    EXPECT_TRUE(tela.previas.isEmpty());
}

TEST_F(ImpressaoTest, FilaQueRecusaOTrabalhoEFalha)
{
    struct Caso {
        const char* porta;
    } casos[] = {{"FILA_QUE_NAO_EXISTE"}, {"-o"}, {"fila com espaco"}};
    // The log is cleared for each port name, so every name must fail with exactly one message of
    // its own.
    for (const Caso& c : casos) {
        inst.dialogos.registro.clear();
        Sessao().PortaImpressao = QString::fromLatin1(c.porta);
        Impressao().DestinoImpressao = 'I';
        iniciaListagem(20, 3);
        ImprimeCabecalho(QStringLiteral("T"), QString());
        DescarregaPagina();
        FechaImpressao();
        EXPECT_TRUE(ImpressaoFalhou()) << c.porta;
        EXPECT_EQ(inst.dialogos.registro.size(), 1) << c.porta << inst.dialogos.registro.join('|').toStdString();
    }
}

TEST_F(ImpressaoTest, PortaMapeadaParaArquivoDeDispositivo)
{
    const QString dispositivo = inst.arquivo(QStringLiteral("lp0"));
    {
        QSettings s(inst.arquivo(QStringLiteral("xeva.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Portas/LPT1"), dispositivo);
    }
    // An empty port is LPT1, which xeva.ini maps to a file in the installation.
    Sessao().PortaImpressao.clear();  // LPT1 by default
    Impressao().DestinoImpressao = 'I';
    Impressao().PrefixoImpressao.clear();
    iniciaListagem(5, 1);
    Sessao().NumeroPagina = 1;
    ImprimeTexto(1, 1, QStringLiteral("É"));
    DescarregaPagina();
    FechaImpressao();
    // É goes out as one Windows-1252 byte, padded to the 5-column width.
    EXPECT_EQ(le(dispositivo), QByteArray("\xC9    \r\n"));
    EXPECT_FALSE(ImpressaoFalhou());
}

// write() calls this process has made so far (-1 when the kernel does not say).
qint64 escritasDoProcesso()
{
    QFile f(QStringLiteral("/proc/self/io"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("syscw:"))
            return l.mid(6).trimmed().toLongLong();
    return -1;
}

// Only write() calls made during DescarregaPagina are counted. A file or queue takes the 60-line
// page in at most two writes, while a device gets at least one write per line.
TEST_F(ImpressaoTest, ArquivoEFilaRecebemAPaginaInteiraEDispositivoCadaLinha)
{
    struct Caso {
        QString porta;
        bool porLinha;
    } casos[] = {
        {inst.arquivo(QStringLiteral("porta.prn")), false},  // a file the job creates
        {inst.arquivo(QStringLiteral("porta.prn")), false},  // the same file, now there
        {QStringLiteral("FILA_QUE_NAO_EXISTE"), false},      // a queue's spool, sent at the end
        {QStringLiteral("/dev/null"), true},                 // a device
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porta.toStdString());
        Sessao().PortaImpressao = c.porta;
        Impressao().DestinoImpressao = 'I';
        iniciaListagem(40, 60);
        Sessao().NumeroPagina = 1;
        for (int l = 1; l <= 60; ++l)
            ImprimeTexto(l, 1, QStringLiteral("LINHA %1").arg(l));
        const qint64 antes = escritasDoProcesso();
        ASSERT_GE(antes, 0);
        DescarregaPagina();
        const qint64 escritas = escritasDoProcesso() - antes;
        FechaImpressao();
        if (c.porLinha)
            EXPECT_GE(escritas, 60);
        else
            EXPECT_LE(escritas, 2);
    }
}

// Every header after the first starts a new graphic page, so three headers give three PDF files,
// each titled with the system title.
TEST_F(ImpressaoTest, GraficoDesenhaUmaPaginaPorTrabalho)
{
    QTemporaryDir pdfs;
    tela.pastaPdf = pdfs.path();
    Impressao().TipoImpressao = 'G';
    Impressao().OrientacaoPapel = 'P';
    iniciaListagem(100, 40);
    for (int p = 0; p < 3; ++p) {
        ImprimeCabecalho(QStringLiteral("LISTAGEM GRAFICA"), QString());
        ImprimeTexto(6, 1, QStringLiteral("LINHA DA PÁGINA %1").arg(p + 1));
    }
    DescarregaPagina();
    FechaImpressao();
    EXPECT_EQ(tela.titulos, QStringList(3, QStringLiteral("CONTAS A RECEBER")));
    for (int p = 1; p <= 3; ++p) {
        const QByteArray pdf = le(QStringLiteral("%1/pagina%2.pdf").arg(pdfs.path()).arg(p));
        EXPECT_TRUE(pdf.startsWith("%PDF")) << p;
        EXPECT_GT(pdf.size(), 1000) << p;
    }
    EXPECT_TRUE(inst.dialogos.registro.isEmpty());
}

TEST_F(ImpressaoTest, GraficoPoeOTextoNoCantoSuperiorEsquerdo)
{
    QImage img(850, 1100, QImage::Format_RGB32);
    // 3937 dots per meter is about 100 dpi, so 850×1100 is an 8.5 by 11 inch page.
    img.setDotsPerMeterX(3937);  // 100 dpi
    img.setDotsPerMeterY(3937);
    img.fill(Qt::white);
    tela.imagem = &img;
    Impressao().TipoImpressao = 'G';
    Impressao().PrefixoImpressao = QString(QChar(ImpSI));
    iniciaListagem(132, 66);
    ImprimeCabecalho(QStringLiteral("LISTAGEM GRAFICA"), QStringLiteral("SUBTITULO"));
    ImprimeTexto(7, 1, QStringLiteral("CLIENTE              VENCIMENTO        VALOR"));
    ImprimeTexto(8, 1, QStringLiteral("JOSÉ DA CONCEIÇÃO    14/12/2026     1.234,56"));
    DescarregaPagina();
    FechaImpressao();
    ASSERT_EQ(tela.paginas, 1);
    if (!PastaCaptura().isEmpty())
        img.save(PastaCaptura() + QStringLiteral("/pagina_grafica.png"));
    // Counts pixels darker than mid-gray inside the rectangle, with both edges included.
    auto escuros = [&](QRect r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(img.pixel(x, y)) < 128)
                    ++n;
        return n;
    };
    EXPECT_GT(escuros(QRect(0, 0, 200, 60)), 50);          // header text
    EXPECT_EQ(escuros(QRect(0, 600, 850, 499)), 0);        // nothing below the last line
}

// A listing narrower than the page in its font (80 compressed columns in portrait) is drawn to
// the page's width, not in a corner of it; one taller than the page is drawn whole.
TEST_F(ImpressaoTest, GraficoOcupaALarguraDaPagina)
{
    struct Caso {
        int colunas, linhas;
        char orientacao;
        bool comprimido;
    };
    // Cases: narrow compressed portrait, wide compressed portrait, narrow normal portrait, and 132
    // columns by 58 lines in landscape.
    for (const Caso c : {Caso{80, 66, 'R', true}, Caso{132, 66, 'R', true}, Caso{80, 66, 'R', false}, Caso{132, 58, 'P', true}}) {
        const bool retrato = c.orientacao == 'R';
        QImage img(retrato ? 850 : 1100, retrato ? 1100 : 850, QImage::Format_RGB32);
        img.setDotsPerMeterX(3937);  // 100 dpi
        img.setDotsPerMeterY(3937);
        img.fill(Qt::white);
        tela.imagem = &img;
        Impressao().TipoImpressao = 'G';
        Impressao().OrientacaoPapel = c.orientacao;
        Impressao().PrefixoImpressao = c.comprimido ? QString(QChar(ImpSI)) : QString();
        iniciaListagem(c.colunas, c.linhas);
        Sessao().NumeroPagina = 1;
        ImprimeTexto(1, 1, QStringLiteral("A"));
        ImprimeTexto(c.linhas, 1, QString(c.colunas, QLatin1Char('X')));
        DescarregaPagina();
        FechaImpressao();
        // The lowest ink is the full last line, and either the columns or the lines fill the page.
        int direita = 0, baixo = 0;
        // Rows are scanned from the top, so baixo ends up as the lowest row with ink and direita
        // as the rightmost inked column on any row.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) {
                    direita = std::max(direita, x);
                    baixo = y;
                }
        int direitaDaUltima = 0;
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, baixo)) < 128)
                direitaDaUltima = x;
        const QString caso = QStringLiteral("%1x%2 %3").arg(c.colunas).arg(c.linhas).arg(QLatin1Char(c.orientacao));
        // The bottom row, the full line of X, must reach to within 20 pixels of the rightmost ink
        // on the page.
        EXPECT_GT(direitaDaUltima, direita - 20) << caso.toStdString();
        // The drawing is scaled until either its width or its height fills more than 93% of the
        // page.
        EXPECT_TRUE(direita > img.width() * 0.93 || baixo > img.height() * 0.93) << caso.toStdString() << " " << direita << " " << baixo;
        // The rightmost ink stays short of the last pixel column, so the last line is not cut at
        // the page edge.
        EXPECT_LT(direita, img.width() - 1) << caso.toStdString();
        // img goes out of scope at the end of each pass, so the pointer is cleared before it can
        // outlive the image.
        tela.imagem = nullptr;
    }
}

// The root comes from xeva.ini and the client folder C lies under it. Files already in that folder
// are deleted, the new file is written there, and a progress caption is recorded for each printed
// line.
TEST_F(ImpressaoTest, ClienteRemotoGravaDentroDaRaizEAvisaAPasta)
{
    inst.empresaPadrao();
    const QString raiz = inst.arquivo(QStringLiteral("cliente"));
    {
        QSettings s(inst.arquivo(QStringLiteral("xeva.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Impressao/RaizClienteRemoto"), raiz);
    }
    QDir().mkpath(raiz + QStringLiteral("/C"));
    QFile velho(raiz + QStringLiteral("/C/TMP46370111.IMP"));  // every old file goes on the client
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.close();
    Sessao().TerminalServer = true;
    Impressao().DestinoImpressao = 'T';
    iniciaListagem(20, 2);
    ImprimeCabecalho(QStringLiteral("T"), QString());
    DescarregaPagina();
    FechaImpressao();

    const QString arquivo = raiz + QStringLiteral("/C/TMP463700430902777777778.IMP");
    EXPECT_EQ(Sessao().PortaImpressao, arquivo);
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_FALSE(velho.exists());
    EXPECT_EQ(Impressao().DirImpTmpCliente, QStringLiteral("C"));
    EXPECT_EQ(tela.progresso,
              (QStringList{QStringLiteral("abre: ") + arquivo, QStringLiteral("Pagina: 1   Linha: 1"),
                           QStringLiteral("Pagina: 1   Linha: 2"), QStringLiteral("fecha")}));
    ASSERT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).size(), 1);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem"))[0],
              QStringLiteral("O relatorio já pode ser impresso...\n \no arquivo foi gerado na pasta\n \n") + raiz +
                  QStringLiteral("/C\n \nMinimize o Remote Desktop, e dê um duplo clique no\n \nícone ImpTmp do seu desktop."));
}

TEST_F(ImpressaoTest, PastaDoClienteRemotoNaoSaiDaRaiz)
{
    const QString raiz = inst.arquivo(QStringLiteral("cliente"));
    // With no root configured, the path is refused with a single dialog message.
    EXPECT_TRUE(PastaImpressaoCliente(QStringLiteral("C")).isEmpty());  // no root configured
    EXPECT_EQ(inst.dialogos.registro.size(), 1);
    {
        QSettings s(inst.arquivo(QStringLiteral("xeva.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Impressao/RaizClienteRemoto"), raiz);
    }
    // Relative paths written with backslashes map below the root with slashes. Parent steps that
    // leave the root, absolute paths, drive letters and network shares are refused with one error
    // each.
    struct Caso {
        const char* dir;
        const char* pasta;  // nullptr: refused
    } casos[] = {
        {"C", "/C"},
        {"C\\Relat", "/C/Relat"},
        {"..", nullptr},
        {"C\\..\\..\\fora", nullptr},
        {"/etc", nullptr},
        {"C:\\Relat", nullptr},
        {"\\\\outro\\pasta", nullptr},
    };
    for (const Caso& c : casos) {
        inst.dialogos.registro.clear();
        const QString r = PastaImpressaoCliente(QString::fromLatin1(c.dir));
        if (c.pasta) {
            EXPECT_EQ(r, raiz + QString::fromLatin1(c.pasta)) << c.dir;
            EXPECT_TRUE(inst.dialogos.registro.isEmpty()) << c.dir;
        } else {
            EXPECT_TRUE(r.isEmpty()) << c.dir;
            EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 1) << c.dir;
        }
    }
}

TEST(ImpressaoCodigo, Windows1252UmBytePorCaracter)
{
    // Every character becomes one byte, and a character outside the code page becomes '?';
    // decoding gives back the text with that '?'.
    const QString t = QStringLiteral("AÇÃOé€–’ZŸ\U0001F600");
    const QByteArray b = ParaWindows1252(t);
    EXPECT_EQ(b, QByteArray("A\xC7\xC3O\xE9\x80\x96\x92Z\x9F?"));
    EXPECT_EQ(DeWindows1252(b), QStringLiteral("AÇÃOé€–’ZŸ?"));
}

TEST(ImpressaoCodigo, VisualizacaoTiraControlesSemOcuparColuna)
{
    // The prefix bytes, ESC E, the three-byte ESC W sequence and the lone 0x0F are removed without
    // taking a column, and CRLF becomes LF.
    const QByteArray arquivo = QByteArray("\x0F\x1B""2") + "A\xC7\x1B""EB  \r\n \r\n" + "\x12\x1B""2" + "\x1BW\x01X\x0FY\r\n";
    EXPECT_EQ(TextoVisualizacao(arquivo), QStringLiteral("AÇB  \n \nXY"));
}

}  // namespace
