// The boleto run and the text-printer forms: pages compared with pages built here, grouping,
// one label per customer, and the titles marked only when their boleto came out.
#include "EmpresaTeste.h"
#include "AplicacaoTeste.h"
#include "BoletoTeste.h"
#include "InteracaoRoteiro.h"
#include "RelatorioTeste.h"
#include "collection/boleto/GeraBoletos.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/ImpressaoTela.h"
#include "core/RelatorioBandas.h"
#include "core/ui/TelaImpressaoQt.h"
#include "core/ui/TfoTipoImpr.h"
#include "core/ui/VisualizaRelatorioQt.h"

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Printer control codes put into expected pages. Each is stored in a single cell, see
// PaginaEsperada::em.
const QString Esc0 = QStringLiteral("\x1b" "0");
const QString Esc2 = QStringLiteral("\x1b" "2");
const QString Si = QStringLiteral("\x0f");
const QString Dc2 = QStringLiteral("\x12");

// A page built in the test, cell by cell: a control code takes one cell, as the engine stores it.
struct PaginaEsperada {
    QList<QStringList> celulas;
    explicit PaginaEsperada(int n) : celulas(n, QStringList(120, QStringLiteral(" "))) {}
    PaginaEsperada& em(int l, int c, const QString& t)
    {
        // A text starting with a control character goes whole into one cell. That is why Esc0 at
        // column 1 leaves Si to go at column 2.
        if (!t.isEmpty() && t.at(0) < QLatin1Char(' ')) {
            celulas[l - 1][c - 1] = t;
            return *this;
        }
        // Ordinary text takes one cell per character and is cut at column 120.
        for (int i = 0; i < t.size() && c - 1 + i < 120; ++i)
            celulas[l - 1][c - 1 + i] = t.at(i);
        return *this;
    }
    // Cells are joined and trailing blanks trimmed, the same way paginaImpressa treats the
    // engine's lines, so both can be compared list to list.
    QStringList linhas() const
    {
        QStringList r;
        for (const QStringList& l : celulas) {
            QString s = l.join(QString());
            while (s.endsWith(QLatin1Char(' ')))
                s.chop(1);
            r << s;
        }
        return r;
    }
};

// Lines of the buffer as the engine joins its cells, without trailing blanks.
QStringList paginaImpressa(int n)
{
    QStringList r;
    for (int l = 1; l <= n; ++l) {
        // LinhaBuffer takes a line number from 1.
        QString s = LinhaBuffer(l);
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        r << s;
    }
    return r;
}

// The dialog of the tests: chooses the mode and a port that is a plain file.
class TelaBoleto : public TelaImpressao {
public:
    char modo = 'T';
    QString porta;
    int escolhas = 0;
    void escolheImpressora() override
    {
        ++escolhas;
        Impressao().TipoImpressao = modo;
        Impressao().DestinoImpressao = 'I';
        Sessao().PortaImpressao = porta;
    }
    // The graphic printer: pages drawn on a sheet kept in memory, counted.
    QImage folha{800, 1100, QImage::Format_RGB32};
    int paginasGraficas = 0;
    // Every graphic page is drawn onto the same in-memory sheet and only counted.
    QPaintDevice* iniciaPaginaGrafica(const QString&, bool) override
    {
        ++paginasGraficas;
        return &folha;
    }
    bool terminaPaginaGrafica() override { return true; }
};

class Formularios : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        // Print state is global, so it is reset before each test. TearDown resets it again and
        // clears the hooks so nothing leaks into the next test.
        ReiniciaImpressao();
        tela.porta = inst.arquivo(QStringLiteral("porta.prn"));
        TelaImpressao::define(&tela);
        Sessao().CodigoFilial = 1;
        Sessao().SistemaAtual = QStringLiteral("0");
        Sessao().EdicaoFilial = 0;
    }
    void TearDown() override
    {
        TelaImpressao::define(nullptr);
        DefineVisualizadorRelatorio(nullptr);
        DefineImpressoraRelatorio(nullptr);
        ReiniciaImpressao();
    }
    // The direct Imprime* calls need a chosen printer and an open print job first.
    void abre()
    {
        tela.escolheImpressora();
        AbreImpressao();
    }
    QByteArray saida()
    {
        QFile f(tela.porta);
        // An empty result stands for "nothing printed", since the port file is only created by
        // output.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void cliente(int codigo, const char* nome)
    {
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", codigo}, {"Sistema", "0"}, {"NOME", nome},
                                        {"CGC", "12345678000190"}, {"ENDERECO", "Rua A"}, {"NUMERO", 10},
                                        {"CIDADE", "Canoas"}, {"ESTADO", "RS"}, {"COD_CEPEND", "92000000"}});
    }
    // dia sets both entry and issue day in February 2026; that is the date the grouped lists
    // print, such as "G-10 de 10/02/2026".
    void titulo(int cliente, const QString& numero, double valor, const QDate& venc, int dia = 1)
    {
        GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cliente}, {"DUPLICATA", numero},
                                          {"DATA_ENT", QDate(2026, 2, dia)}, {"DATA_EMI", QDate(2026, 2, dia)},
                                          {"DATA_VEN", venc}, {"VALOR", valor}, {"Saldo", valor}, {"Cod_Banco", 5},
                                          {"TDoc_Cod", 1}, {"TIPO_VCTO", "D"}});
    }
    // Ranges wide enough for every title the tests write: issue in 2026, due through 2027.
    FaixasBoleto faixas(int layout)
    {
        FaixasBoleto f;
        f.layout = layout;
        f.emissaoInicial = QDate(2026, 1, 1);
        f.emissaoFinal = QDate(2026, 12, 31);
        f.vencimentoInicial = QDate(2026, 1, 1);
        f.vencimentoFinal = QDate(2027, 12, 31);
        return f;
    }
    QStringList marcados()
    {
        QStringList r;
        // Only titles whose EmitiuBoleto is true, ordered by number so lists compare directly.
        Consulta q(*base, QStringLiteral("SELECT DUPLICATA FROM Duplicat WHERE EmitiuBoleto = ? ORDER BY DUPLICATA"), {true});
        q.executa();
        while (q.proximo())
            r << q.valor(0).toString();
        return r;
    }
    TelaBoleto tela;
};

TEST_P(Formularios, HsbcAgrupadoComTodasAsInstrucoes)
{
    abre();
    DadosBoleto d = BoletoDeTeste();
    d.TitulosNoBoleto = 7;
    d.ListaDocumentosBoleto = {QStringLiteral("1 de 01/02/2026 / 2 de 01/02/2026 / 3 de 01/02/2026 / "),
                               QStringLiteral("4 de 01/02/2026 / 5 de 01/02/2026 / 6 de 01/02/2026 / "),
                               QStringLiteral("7 de 01/02/2026 / "), {}};
    d.PercentualDesconto = Dinheiro::deCentavos(200);
    d.LimiteDescontoBoleto = QDate(2026, 3, 10);
    d.JurosDiaBoleto = Dinheiro::deCentavos(12);
    // Five protest days print as "005".
    d.DiasProtestoBoleto = 5;
    d.TaxaBancaria = Dinheiro::deCentavos(250);
    ImprimeBoletoHSBC(d, {});
    PaginaEsperada e(32);
    e.em(1, 1, Esc0).em(1, 2, Si).em(1, 4, d.LocalPagamento).em(1, 100, QStringLiteral("15/03/2026"));
    e.em(8, 35, QStringLiteral("R$")).em(8, 100, QStringLiteral("      150,00"));
    e.em(9, 4, QStringLiteral("PAGTO. REF. DUPLICATA NRO : 1 de 01/02/2026 / 2 de 01/02/2026 / 3 de 01/02/2026 / "));
    e.em(10, 33, QStringLiteral("4 de 01/02/2026 / 5 de 01/02/2026 / 6 de 01/02/2026 / "));
    e.em(11, 33, QStringLiteral("7 de 01/02/2026 / "));
    e.em(13, 4, QStringLiteral("Desconto de R$         3,00 Ate 10/03/2026"));
    e.em(15, 4, QStringLiteral("Encargos por Dia de Atraso R$         0,12"));
    e.em(16, 4, QStringLiteral("PROTESTAR 005 DIAS APOS O VENCIMENTO"));
    e.em(17, 4, QStringLiteral("TAXA BANCARIA DE R$   2,50 OU NA LOJA SEM TAXA BANCARIA "));
    e.em(20, 6, QStringLiteral("Ana Souza")).em(20, 50, QStringLiteral("CGC:12345678901"));
    e.em(21, 6, QStringLiteral("Rua A,10 ")).em(21, 50, QStringLiteral("I.E.:ISENTO"));
    e.em(22, 10, QStringLiteral("92000000")).em(22, 23, QStringLiteral("Canoas")).em(22, 45, QStringLiteral("RS"));
    e.em(31, 2, Esc2);
    EXPECT_EQ(paginaImpressa(32), e.linhas());
}

TEST_P(Formularios, BrasilContaSempreALinhaDeProtestoEBanespaImprimeZeroZero)
{
    abre();
    DadosBoleto d = BoletoDeTeste();
    d.TaxaBancaria = Dinheiro::deCentavos(300);
    ImprimeBoletoBrasil(d, {});
    // No list, discount or interest: protest two lines below the value (not printed: no days),
    // the fee one below that.
    const QStringList p = paginaImpressa(32);
    EXPECT_EQ(p[9], QString());
    EXPECT_EQ(p[10], QString(5, QLatin1Char(' ')) + QStringLiteral("TAXA BANCARIA DE R$   3,00 OU NA LOJA SEM TAXA BANCARIA"));
    EXPECT_EQ(p[5].mid(5, 10), QStringLiteral("13/02/2026"));
    EXPECT_EQ(p[19].mid(69), QStringLiteral("CPF:12345678901"));

    ContextoBoletoTexto c;
    c.cidadeFilial = QStringLiteral("Porto Alegre");
    d.TitulosNoBoleto = 2;
    d.ListaDocumentosBoleto[0] = QStringLiteral("A de 01/02/2026 / B de 01/02/2026 / ");
    ImprimeBoletoBanespa(d, c);
    const QStringList b = paginaImpressa(32);
    // Banespa prints the protest line with "00" days even when none are set.
    EXPECT_EQ(b[10], QStringLiteral("   Protestar apos 00 dias do vencimento"));
    EXPECT_EQ(b[11], QStringLiteral("   PAGTO. REF. DUPLICATA NRO : A de 01/02/2026 / B de 01/02/2026 /"));
    EXPECT_EQ(b[7], QString()) << "grouped: no issue date or number";
    // The branch city set in the context follows the customer's city after "ou".
    EXPECT_EQ(b[23], QStringLiteral("    92000-000 - Canoas - RS ou Porto Alegre"));
}

TEST_P(Formularios, FormularioContinuoCortaONomeEm35)
{
    abre();
    DadosBoleto d = BoletoDeTeste();
    // The name is cut to its first 35 characters, "Comercial de Tecidos e Aviamentos I", after the
    // code "000010 ".
    d.NomeSacado = QStringLiteral("Comercial de Tecidos e Aviamentos Irmaos Pereira Lt");
    // Due type "A" prints "A VISTA" instead of a date.
    d.TipoVencimento = QStringLiteral("A");
    ImprimeBoletoFormularioContinuo(d, {});
    PaginaEsperada e(22);
    e.em(1, 2, Si).em(1, 49, QStringLiteral("VENCIMENTO: ")).em(1, 61, QStringLiteral("A VISTA"));
    e.em(5, 1, QStringLiteral("DUPLICATA:4711"));
    e.em(7, 51, QStringLiteral("VALOR:")).em(7, 57, QStringLiteral("      150,00"));
    e.em(14, 1, QStringLiteral("000010 Comercial de Tecidos e Aviamentos I")).em(14, 47, QStringLiteral("CNPJ: 12345678901"));
    e.em(15, 1, QStringLiteral("Rua A,10 ")).em(15, 47, QStringLiteral("I.E.:ISENTO"));
    e.em(16, 7, QStringLiteral("92000000")).em(16, 26, QStringLiteral("Canoas/RS"));
    e.em(21, 1, QStringLiteral("."));
    EXPECT_EQ(paginaImpressa(22), e.linhas());
}

TEST_P(Formularios, UnibancoFechaSoNoUltimoEEtiquetaUmaPorCliente)
{
    cliente(10, "Ana Souza");
    cliente(20, "Bruno Lima");
    // Three titles for customer 10 and one for customer 20 give four boletos under layout 5.
    for (int i = 1; i <= 3; ++i)
        titulo(10, QStringLiteral("A-%1").arg(i), 10.0 * i, QDate(2026, 3, i));
    titulo(20, QStringLiteral("B-1"), 40.0, QDate(2026, 3, 9));
    InteracaoRoteiro rot;
    GeraBoletos run(*base);
    ASSERT_TRUE(run.executa(faixas(5), TmpValores()));
    ASSERT_EQ(run.boletos().size(), 4) << rot.registro.join(QLatin1Char('\n')).toStdString();
    const QList<QByteArray> linhas = saida().split('\n');
    // Four pages of 32 lines and the closing page; DC2 + ESC "2" at 119 only on the last form.
    int fechos = 0;
    // A form line starting with "." and ending DC2, ESC "2", CR is counted; only the last of the
    // four forms may have it.
    for (const QByteArray& l : linhas)
        if (l.startsWith('.') && l.endsWith("\x12\x1b" "2\r"))
            ++fechos;
    EXPECT_EQ(fechos, 1);
    // The closing page: after the page's prefix (DC2, ESC "2"), DC2 and ESC "2" in its first line.
    bool fechamento = false;
    for (const QByteArray& l : linhas)
        fechamento = fechamento || l.startsWith("\x12\x1b" "2" "\x12\x1b" "2");
    EXPECT_TRUE(fechamento);
    EXPECT_EQ(marcados(), (QStringList{"A-1", "A-2", "A-3", "B-1"}));

    // The first run marked every title. Unmarking them lets the label run find them again.
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Duplicat SET EmitiuBoleto = ?"), {false}));
    rot.responde(false);  // "Testar posicionamento"
    ReiniciaImpressao();
    GeraBoletos etiquetas(*base);
    FaixasBoleto f = faixas(11);
    ASSERT_TRUE(etiquetas.executa(f, TmpValores()));
    int nomes = 0;
    for (const QByteArray& l : saida().split('\n'))
        if (l.contains("Ana Souza") || l.contains("Bruno Lima"))
            ++nomes;
    // Two names in the output: one label for each of the two customers, not one for each title.
    EXPECT_EQ(nomes, 2);
    EXPECT_EQ(rot.textos(QStringLiteral("confirma")), QStringList{QStringLiteral("Testar posicionamento")});
}

TEST_P(Formularios, DescontoForaDoLimiteRecusaAntesDeImprimir)
{
    cliente(10, "Ana Souza");
    titulo(10, QStringLiteral("A-1"), 1000000.0, QDate(2026, 3, 1));
    // A discount percentage of 1e12 on 1.000.000,00 is beyond the money range. The run must refuse
    // before any output: the port file is empty and no title is marked.
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Duplicat SET PER_DESC = ?"), {1e12}));
    InteracaoRoteiro rot;
    GeraBoletos run(*base);
    EXPECT_FALSE(run.executa(faixas(5), TmpValores()));
    EXPECT_EQ(rot.textos(QStringLiteral("erro")), QStringList{MensagemValorForaDoLimite});
    EXPECT_TRUE(saida().isEmpty());
    EXPECT_TRUE(marcados().isEmpty());
}

TEST_P(Formularios, TrezeTitulosAgrupadosNumBoletoGraficoEMarcadosSoDepoisDeImpresso)
{
    GaranteAplicacao();  // the boleto is drawn on the run's page
    GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 5}, {"NUMERO", "001"}, {"NOME", "BANCO DO BRASIL"},
                                   {"BoletoConvenio", "1234567"}, {"BoletoCarteira", "18"}, {"UltimoNossoNumero", 7},
                                   {"Rem_TipoServ", "COBRANCA"}});
    cliente(10, "Ana Souza");
    // Thirteen titles of 10,00, each entered on its own February day, all due the same day.
    for (int i = 1; i <= 13; ++i)
        titulo(10, QStringLiteral("G-%1").arg(i, 2, 10, QLatin1Char('0')), 10.0, QDate(2026, 3, 20), i);
    tela.modo = 'G';
    int previas = 0;
    DefineVisualizadorRelatorio([&](RelatorioBandas&) { ++previas; });
    InteracaoRoteiro rot;
    rot.responde(false);  // "Desejas Imprimir?"
    FaixasBoleto f = faixas(1);
    f.ordem = OrdemBoleto::Vencimento;
    f.agrupa = true;
    GeraBoletos run(*base);
    ASSERT_TRUE(run.executa(f, TmpValores()));
    ASSERT_EQ(run.boletos().size(), 1);
    const DadosBoleto& b = run.boletos().first();
    EXPECT_EQ(b.ValorBoleto, Dinheiro::deCentavos(13000));
    EXPECT_EQ(b.TitulosNoBoleto, 13);
    // The list holds three titles per piece, so piece 3 starts at G-10. G-13 does not appear in
    // any piece, yet the boleto counts 13 titles.
    EXPECT_TRUE(b.ListaDocumentosBoleto[3].startsWith(QStringLiteral("G-10 de 10/02/2026 / G-11")));
    EXPECT_FALSE(b.ListaDocumentosBoleto[3].contains(QStringLiteral("G-13")));
    // The preview was shown once, but printing was declined, so no graphic page exists.
    EXPECT_EQ(previas, 1);
    EXPECT_EQ(tela.paginasGraficas, 0);
    EXPECT_TRUE(marcados().isEmpty()) << "not printed: comes back in the next run";
    // Even unprinted, the boleto kept its number in all thirteen titles: convênio 1234567, then
    // counter 7 plus 1 zero-filled to "0000000008".
    Consulta q(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Num_Regist = ?"), {QStringLiteral("12345670000000008")});
    ASSERT_TRUE(q.executa() && q.proximo());
    EXPECT_EQ(q.valor(0).toInt(), 13);

    // Again, printed: a new number over the old one, and all thirteen marked.
    rot.responde(true);
    GeraBoletos outra(*base);
    ASSERT_TRUE(outra.executa(f, TmpValores()));
    EXPECT_EQ(tela.paginasGraficas, 1);  // on the printer of the run
    EXPECT_EQ(marcados().size(), 13);
    // The second run draws 9 and writes it over 8 in the same thirteen titles.
    Consulta q2(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Num_Regist = ?"), {QStringLiteral("12345670000000009")});
    ASSERT_TRUE(q2.executa() && q2.proximo());
    EXPECT_EQ(q2.valor(0).toInt(), 13);
}

// "Grafico" chosen in the print-mode dialog asks for the printer there, once: the boletos
// printed after their previews go into that printer's file, one page each, in order.
TEST_P(Formularios, BoletoGraficoPedeAImpressoraUmaVezEOsBoletosVaoParaOArquivoEscolhido)
{
    GaranteAplicacao();
    GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 5}, {"NUMERO", "001"}, {"NOME", "BANCO DO BRASIL"},
                                   {"BoletoConvenio", "1234567"}, {"BoletoCarteira", "18"}, {"UltimoNossoNumero", 7},
                                   {"Rem_TipoServ", "COBRANCA"}});
    cliente(10, "Ana Souza");
    titulo(10, QStringLiteral("G-1"), 10.0, QDate(2026, 3, 20));
    titulo(10, QStringLiteral("G-2"), 20.0, QDate(2026, 3, 21));
    TelaImpressaoQt janelas;
    TelaImpressao::define(&janelas);
    TfoTipoImpr* d = janelas.foTipoImpr();
    // No system queues and a printer dialog that writes a PDF file, so the test runs without a
    // real printer.
    d->modelo().filasDoSistema = [] { return QStringList(); };
    const QString arquivo = inst.arquivo(QStringLiteral("boletos.pdf"));
    int perguntas = 0;
    d->modelo().abreDialogoImpressora = [&] {
        ++perguntas;
        d->impressora()->setOutputFormat(QPrinter::PdfFormat);
        d->impressora()->setOutputFileName(arquivo);
        return true;
    };
    // A printer asked for after the preview is a question too.
    DefineImpressoraRelatorio([&](RelatorioBandas& r) {
        ++perguntas;
        return ImprimeRelatorioNaImpressora(r, *d->impressora());
    });
    DefineVisualizadorRelatorio([](RelatorioBandas&) {});
    InteracaoRoteiro rot;
    rot.responde(true);  // "Desejas Imprimir?", each boleto
    rot.responde(true);
    // Queued with a zero delay, the clicks run once the mode dialog's event loop is running,
    // choosing "Grafico" and confirming.
    QTimer::singleShot(0, d, [d] {
        d->rbGrafico->click();
        d->Button1->click();
    });
    GeraBoletos run(*base);
    ASSERT_TRUE(run.executa(faixas(1), TmpValores()));
    EXPECT_EQ(run.boletos().size(), 2);
    EXPECT_EQ(perguntas, 1);
    // The PDF is kept in the capture folder only when one is set.
    if (!PastaCaptura().isEmpty())
        QFile::copy(arquivo, PastaCaptura() + QStringLiteral("/boletos.pdf"));
    QStringList paginas;
    for (const PalavraPdf& w : PalavrasPdf(arquivo)) {
        // PalavrasPdf numbers pages from 1; missing pages are added so each word lands on its own
        // page's text.
        while (paginas.size() < w.pagina)
            paginas << QString();
        paginas.last() += w.texto + QLatin1Char(' ');
    }
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral(" G-1 "))) << paginas[0].toStdString();
    EXPECT_TRUE(paginas[1].contains(QStringLiteral(" G-2 "))) << paginas[1].toStdString();
    EXPECT_EQ(marcados(), (QStringList{"G-1", "G-2"}));
    EXPECT_TRUE(rot.textos(QStringLiteral("erro")).isEmpty());
}

TEST_P(Formularios, BanrisulDesceAsLinhasPelaEdicao)
{
    abre();
    struct {
        int edicao;
        int vencimento, documento, valor, sacado;
    } casos[] = {{0, 4, 7, 9, 20}, {47, 2, 6, 8, 20}, {313, 3, 7, 9, 21}, {200, 4, 8, 10, 22}, {136, 4, 7, 9, 21}};
    for (const auto& c : casos) {
        DadosBoleto d = BoletoDeTeste();
        ContextoBoletoTexto ctx;
        ctx.edicao = c.edicao;
        ImprimeBoletoBanrisul(d, ctx);
        const QStringList p = paginaImpressa(32);
        EXPECT_EQ(p[c.vencimento - 1].mid(103, 10), QStringLiteral("15/03/2026")) << c.edicao;
        EXPECT_EQ(p[c.documento - 1].mid(5, 10), QStringLiteral("13/02/2026")) << c.edicao;
        EXPECT_EQ(p[c.valor - 1].mid(104).trimmed(), QStringLiteral("150,00")) << c.edicao;
        EXPECT_EQ(p[c.sacado - 1].mid(11, 16), QStringLiteral("Ana Souza 000010")) << c.edicao;
    }
}

TEST_P(Formularios, AgrupaSoNaOrdemDeVencimentoEPulaAVista)
{
    cliente(10, "Ana Souza");
    titulo(10, QStringLiteral("V-1"), 10.0, QDate(2026, 3, 20));
    titulo(10, QStringLiteral("V-2"), 20.0, QDate(2026, 3, 20));
    // A cash sale: due on its entry date.
    GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", "AV-1"},
                                      {"DATA_ENT", QDate(2026, 2, 5)}, {"DATA_VEN", QDate(2026, 2, 5)}, {"VALOR", 5.0},
                                      {"Cod_Banco", 5}, {"TDoc_Cod", 1}, {"TIPO_VCTO", "A"}});
    InteracaoRoteiro rot;
    struct {
        OrdemBoleto ordem;
        int edicao;
        qsizetype boletos;
    } casos[] = {{OrdemBoleto::Cliente, 0, 2}, {OrdemBoleto::Vencimento, 0, 1}, {OrdemBoleto::Vencimento, 7, 2}};
    for (const auto& c : casos) {
        // Each case unmarks the titles first, since the previous run marked those it printed.
        ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Duplicat SET EmitiuBoleto = ?"), {false}));
        Sessao().EdicaoFilial = c.edicao;
        ReiniciaImpressao();
        FaixasBoleto f = faixas(0);
        f.ordem = c.ordem;
        f.agrupa = true;
        GeraBoletos run(*base);
        ASSERT_TRUE(run.executa(f, TmpValores()));
        EXPECT_EQ(run.boletos().size(), c.boletos) << int(c.ordem) << " " << c.edicao;
    }
}

TEST_P(Formularios, LeiauteDeTextoNoModoGraficoSaiPeloModoGraficoDoMotor)
{
    GaranteAplicacao();
    cliente(10, "Ana Souza");
    titulo(10, QStringLiteral("T-1"), 10.0, QDate(2026, 3, 20));
    struct TelaGrafica : TelaBoleto {
        QImage imagem{800, 1100, QImage::Format_RGB32};
        int paginas = 0;
        QPaintDevice* iniciaPaginaGrafica(const QString&, bool) override
        {
            ++paginas;
            return &imagem;
        }
        bool terminaPaginaGrafica() override { return true; }
    } grafica;
    grafica.modo = 'G';
    TelaImpressao::define(&grafica);
    InteracaoRoteiro rot;
    GeraBoletos run(*base);
    // Layout 4 exists only as text, yet in graphic mode it comes out as one graphic page and its
    // title is marked.
    ASSERT_TRUE(run.executa(faixas(4), TmpValores()));  // CAIXA FEDERAL exists only as text
    EXPECT_EQ(grafica.paginas, 1);
    EXPECT_EQ(marcados(), QStringList{QStringLiteral("T-1")});
}

TEST_P(Formularios, SaidaDeTextoQueFalhaNaoMarca)
{
    cliente(10, "Ana Souza");
    titulo(10, QStringLiteral("F-1"), 10.0, QDate(2026, 3, 20));
    // Writes to /dev/full fail, so the boleto is built but its title must stay unmarked.
    tela.porta = QStringLiteral("/dev/full");
    InteracaoRoteiro rot;
    GeraBoletos run(*base);
    ASSERT_TRUE(run.executa(faixas(0), TmpValores()));
    EXPECT_EQ(run.boletos().size(), 1);
    EXPECT_TRUE(marcados().isEmpty());
}

TEST_P(Formularios, SemBancoEscolhido)
{
    InteracaoRoteiro rot;
    GeraBoletos run(*base);
    // A default FaixasBoleto has no bank chosen.
    EXPECT_FALSE(run.executa(FaixasBoleto(), TmpValores()));
    EXPECT_EQ(rot.textos(QStringLiteral("aviso")), QStringList{QStringLiteral("Falta escolher o banco")});
}

TEST_P(Formularios, SemTituloNasFaixasDizESemPedirImpressora)
{
    cliente(10, "Ana Souza");
    titulo(10, QStringLiteral("E-1"), 10.0, QDate(2026, 3, 20));
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Duplicat SET EmitiuBoleto = ?"), {true}));
    InteracaoRoteiro rot;
    // Out of the due-date range even counting the marked ones; in the range, but marked.
    const struct {
        QDate vencimentoFinal;
        bool jaEmitidos;
    } casos[] = {{QDate(2026, 3, 19), true}, {QDate(2027, 12, 31), false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.jaEmitidos);
        FaixasBoleto f = faixas(0);
        f.vencimentoFinal = c.vencimentoFinal;
        f.emitirJaEmitido = c.jaEmitidos;
        rot.registro.clear();
        GeraBoletos run(*base);
        EXPECT_FALSE(run.executa(f, TmpValores())) << "the window stays open for other ranges";
        EXPECT_EQ(rot.textos(QStringLiteral("mensagem")),
                  QStringList{QStringLiteral("Nenhum título para emitir boleto nas faixas escolhidas (os que já têm boleto "
                                             "só saem com \"Emitir boleto ja emitido\").")});
    }
    // Neither case asked for a printer or wrote output.
    EXPECT_EQ(tela.escolhas, 0);
    EXPECT_TRUE(saida().isEmpty());
}

// A title's interest per day is its value times the monthly rate / 100 / 30 cut once to the
// cent, whatever the rounding rule: 0,99995 is 0,99, never 1,0000 cut; the slip sums them.
TEST(PreparaDadosBoleto, JurosDoDiaCortadoUmaVezNoCentavo)
{
    struct Caso {
        double valor, encargo;
        const char* juros;
    } casos[] = {
        {29.85, 1, "0,00"},     // 0,00995
        {30.00, 1, "0,01"},
        {2999.85, 1, "0,99"},   // 0,99995
        {3000.00, 1, "1,00"},
        {1199.94, 2.5, "0,99"}, // 0,99995
        {1200.00, 2.5, "1,00"},
        {1000.00, 2, "0,66"},   // 0,6666...
        {1000.00, 0, "0,00"},
    };
    InstalacaoTeste inst;
    for (const bool abnt : {false, true}) {
        // Both with and without the ABNT 5891 setting, the cut must be the same.
        inst.sessao.ModoArredondamento = abnt ? QStringLiteral("ABNT 5891") : QString();
        for (const Caso& c : casos) {
            DadosBoleto d;
            d.EncargoMensal = c.encargo;
            const QVariantMap titulo{{QStringLiteral("VALOR"), c.valor}, {QStringLiteral("DUPLICATA"), QStringLiteral("1")}};
            // Preparing the same title twice adds its interest to the boleto twice, so
            // JurosDiaBoleto must be twice JurosDiaTitulo.
            ASSERT_TRUE(GeraBoletos::PreparaDadosBoleto(d, titulo, {}, 0));
            ASSERT_TRUE(GeraBoletos::PreparaDadosBoleto(d, titulo, {}, 0));
            EXPECT_EQ(d.JurosDiaTitulo.decimos4(), Dinheiro::deTexto(QString::fromLatin1(c.juros)).decimos4()) << c.valor << " " << c.encargo << (abnt ? " ABNT" : "");
            EXPECT_EQ(d.JurosDiaBoleto.decimos4(), 2 * d.JurosDiaTitulo.decimos4()) << c.valor;
        }
    }
}

// Every Formularios test runs once on SQLite and once on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Bases, Formularios, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
