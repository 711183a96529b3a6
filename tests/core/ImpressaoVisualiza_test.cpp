#include "AplicacaoTeste.h"
#include "InstalacaoTeste.h"
#include "RelatorioTeste.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/ImpressaoTela.h"
#include "core/ui/TelaImpressaoQt.h"
#include "core/ui/TfoTipoImpr.h"
#include "core/ui/TfoVisualizaImpressao.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

class TelaPrevia : public TelaImpressao {
public:
    QString arquivo;
    void mostraArquivo(const QString& a) override { arquivo = a; }
};

TEST(ImpressaoVisualiza, MostraAListagemComoImpressa)
{
    GaranteAplicacao();
    InstalacaoTeste inst;
    TelaPrevia tela;
    TelaImpressao::define(&tela);
    ReiniciaImpressao();
    DefineRelogioImpressao([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30)); });
    Sessao().TituloSistema = QStringLiteral("CONTAS A RECEBER");
    Sessao().NomeFilial = QStringLiteral("MATRIZ");

    EstadoImpressao& e = Impressao();
    e.DestinoImpressao = 'V';
    e.PrefixoImpressao = QString(QChar(ImpSI));
    e.ColunasPagina = 60;
    e.TamanhoPagina = 10;
    Sessao().NumeroPagina = 0;
    AbreImpressao();
    LimpaPagina();
    ImprimeCabecalho(QStringLiteral("TITULOS EM ABERTO"), QString());
    ImprimeTexto(5, 1, QStringLiteral("\x1B") + QLatin1Char('E'));  // bold on: takes no column
    ImprimeTexto(5, 2, QStringLiteral("CLIENTE"));
    ImprimeTexto(5, 30, QStringLiteral("VALOR"));
    ImprimeTexto(6, 1, QStringLiteral("JOSÉ DA CONCEIÇÃO"));
    ImprimeTexto(6, 30, QStringLiteral("1.234,56"));
    DescarregaPagina();
    FechaImpressao();
    ASSERT_FALSE(tela.arquivo.isEmpty());

    TfoVisualizaImpressao janela(tela.arquivo);
    janela.setAttribute(Qt::WA_DeleteOnClose, false);
    janela.resize(700, 320);
    janela.show();
    const QStringList linhas = janela.Texto->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(linhas.size(), 10);
    EXPECT_EQ(linhas[0], QStringLiteral("CONTAS A RECEBER:MATRIZ                     DATA.:14/12/2026"));
    EXPECT_EQ(linhas[4].trimmed(), QStringLiteral("CLIENTE                     VALOR"));
    EXPECT_EQ(linhas[5].indexOf(QStringLiteral("1.234,56")), 29);  // the accents keep the columns
    EXPECT_EQ(linhas[5].left(17), QStringLiteral("JOSÉ DA CONCEIÇÃO"));
    EXPECT_EQ(linhas[9], QStringLiteral(" "));

    const QImage imagem = janela.grab().toImage();
    EXPECT_FALSE(imagem.isNull());
    if (!PastaCaptura().isEmpty())
        imagem.save(PastaCaptura() + QStringLiteral("/visualizacao.png"));

    TelaImpressao::define(nullptr);
    DefineRelogioImpressao(nullptr);
    ReiniciaImpressao();
}

TEST(ImpressaoVisualiza, DialogoTipoImprGuardaAEscolha)
{
    GaranteAplicacao();
    InstalacaoTeste inst;
    inst.empresaPadrao();
    Sessao().CodigoFilial = 1;
    ReiniciaImpressao();
    Impressao().PrefixoImpressao = QString(QChar(ImpSI));
    TfoTipoImpr dialogo;
    dialogo.modelo().filasDoSistema = [] { return QStringList{QStringLiteral("Epson")}; };
    QString linhasMostradas;
    QTimer::singleShot(0, &dialogo, [&] {
        linhasMostradas = dialogo.MaskEdit1->text();
        EXPECT_TRUE(dialogo.rbCompacta->isChecked());
        EXPECT_TRUE(dialogo.rbTexto->isChecked());
        EXPECT_FALSE(dialogo.GroupBox3->isVisible());
        EXPECT_EQ(dialogo.ComboBox1->currentText(), QStringLiteral("VISUALIZAR"));
        GuardaCaptura(&dialogo, QStringLiteral("tipoimpr"));
        dialogo.MaskEdit1->setText(QStringLiteral("0"));
        dialogo.Button1->click();  // refused: stays open
        EXPECT_TRUE(dialogo.isVisible());
        dialogo.ComboBox1->setCurrentIndex(0);
        dialogo.MaskEdit1->setText(QStringLiteral("72"));
        dialogo.Button1->click();
    });
    dialogo.executa();
    EXPECT_EQ(linhasMostradas, QStringLiteral("066"));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 1);
    EXPECT_EQ(Impressao().LinhasPorPagina, 72);
    EXPECT_EQ(Impressao().DestinoImpressao, 'I');
    EXPECT_EQ(Sessao().PortaImpressao, QStringLiteral("Epson"));
    ReiniciaImpressao();
}

// The window side with its graphic printer printing to a PDF file: the print dialog of the tests
// chooses the file (or answers Cancelar) and counts the times the clerk is asked for a printer.
struct ImpressoraEmPdf {
    TelaImpressaoQt tela;
    int perguntas = 0;
    QString proximo;      // the file the next print dialog chooses
    bool cancela = false; // the next print dialogs answer Cancelar
    ImpressoraEmPdf()
    {
        TelaImpressao::define(&tela);
        tela.foTipoImpr()->modelo().filasDoSistema = [] { return QStringList(); };
        tela.foTipoImpr()->modelo().abreDialogoImpressora = [this] {
            ++perguntas;
            if (cancela)
                return false;
            QPrinter* p = tela.foTipoImpr()->impressora();
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(proximo);
            return true;
        };
    }
    ~ImpressoraEmPdf() { TelaImpressao::define(nullptr); }
    // The print-mode dialog, confirmed as it opens.
    void escolhe()
    {
        QTimer::singleShot(0, tela.foTipoImpr(), [this] { tela.foTipoImpr()->Button1->click(); });
        EscolheImpressora();
    }
};

// A listing of `paginas` pages, each with its header and one line naming the run.
void ListagemDePaginas(int paginas, const QString& nome)
{
    Sessao().NumeroPagina = 0;
    Impressao().ColunasPagina = 80;
    Impressao().TamanhoPagina = 66;
    AbreImpressao();
    for (int p = 1; p <= paginas; ++p) {
        ImprimeCabecalho(QStringLiteral("TITULOS POR VENCIMENTO"), QString());
        ImprimeTexto(7, 1, QStringLiteral("%1 PAGINA %2").arg(nome).arg(p));
    }
    DescarregaPagina();
    FechaImpressao();
}

// Each page's words, in order.
QStringList PaginasPdf(const QString& arquivo)
{
    QStringList r;
    for (const PalavraPdf& w : PalavrasPdf(arquivo)) {
        while (r.size() < w.pagina)
            r << QString();
        r.last() += w.texto + QLatin1Char(' ');
    }
    return r;
}

void ConfereListagem(const QString& arquivo, int paginas, const QString& nome)
{
    if (!PastaCaptura().isEmpty())
        QFile::copy(arquivo, PastaCaptura() + QStringLiteral("/%1-%2.pdf").arg(nome).arg(paginas));
    const QStringList l = PaginasPdf(arquivo);
    ASSERT_EQ(l.size(), paginas) << arquivo.toStdString() << "\n" << l.join(QLatin1Char('\n')).toStdString();
    for (int p = 1; p <= paginas; ++p) {
        EXPECT_TRUE(l[p - 1].contains(QStringLiteral("PAG..:%1").arg(p, 10, 10, QLatin1Char('0')))) << l[p - 1].toStdString();
        EXPECT_TRUE(l[p - 1].contains(QStringLiteral("%1 PAGINA %2 ").arg(nome).arg(p))) << l[p - 1].toStdString();
    }
}

// A graphic run of a company of the tests, on the window side's printer printing to PDF files.
class ImpressaoGrafica : public ::testing::Test {
protected:
    InstalacaoTeste inst;
    std::optional<ImpressoraEmPdf> imp;

    void SetUp() override
    {
        GaranteAplicacao();
        inst.empresaPadrao();
        Sessao().CodigoFilial = 1;
        ReiniciaImpressao();
        imp.emplace();
        Impressao().TipoImpressao = 'G';
    }
    void TearDown() override
    {
        imp.reset();
        ReiniciaImpressao();
    }
};

TEST_F(ImpressaoGrafica, NumArquivoGuardaAsPaginasDaExecucaoENaoSubstituiOutroSemPerguntar)
{
    // "Grafico" chosen in this run: the print dialog once, every page into the one file, in order.
    const QString vencimentos = inst.arquivo(QStringLiteral("vencimentos.pdf"));
    imp->proximo = vencimentos;
    imp->escolhe();
    EXPECT_EQ(imp->perguntas, 1);
    ListagemDePaginas(6, QStringLiteral("VENCIMENTOS"));
    ConfereListagem(vencimentos, 6, QStringLiteral("VENCIMENTOS"));
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("confirma")).isEmpty());
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).isEmpty());

    // The next run carries "Grafico" and the file over, so no print dialog; before replacing the
    // file it asks. "No" brings the print dialog back, and the first file stays.
    const QString outro = inst.arquivo(QStringLiteral("outro.pdf"));
    imp->proximo = outro;
    inst.dialogos.responde(false);
    imp->escolhe();
    EXPECT_EQ(imp->perguntas, 1);
    ListagemDePaginas(2, QStringLiteral("SEGUNDA"));
    ASSERT_EQ(inst.dialogos.textos(QStringLiteral("confirma")).size(), 1);
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("confirma")).first().contains(vencimentos));
    EXPECT_EQ(imp->perguntas, 2);
    ConfereListagem(vencimentos, 6, QStringLiteral("VENCIMENTOS"));
    ConfereListagem(outro, 2, QStringLiteral("SEGUNDA"));

    // "Yes" replaces it.
    inst.dialogos.responde(true);
    imp->escolhe();
    ListagemDePaginas(3, QStringLiteral("TERCEIRA"));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("confirma")).size(), 2);
    EXPECT_EQ(imp->perguntas, 2);
    ConfereListagem(outro, 3, QStringLiteral("TERCEIRA"));
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).isEmpty());

    // "No", then Cancelar in the print dialog: the clerk's cancel, not a failure. The run ends
    // with the file as it was and no error.
    inst.dialogos.responde(false);
    imp->cancela = true;
    imp->escolhe();
    ListagemDePaginas(4, QStringLiteral("QUARTA"));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("confirma")).size(), 3);
    EXPECT_EQ(imp->perguntas, 3);
    EXPECT_TRUE(ImpressaoCancelada());
    ConfereListagem(outro, 3, QStringLiteral("TERCEIRA"));
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).isEmpty())
        << inst.dialogos.textos(QStringLiteral("erro")).join(QLatin1Char('|')).toStdString();
}

// A machine with no printer: its printer prints to a PDF file it has not been given. "Grafico"
// chosen and its print dialog cancelled: the run ends with nothing printed and no error. A later
// run with no choice at all has no printer: that one is a failure, said once.
TEST_F(ImpressaoGrafica, SemImpressoraCancelarAEscolhaNaoEErro)
{
    imp->tela.foTipoImpr()->impressora()->setOutputFormat(QPrinter::PdfFormat);
    imp->tela.foTipoImpr()->impressora()->setOutputFileName(QString());
    imp->cancela = true;
    imp->escolhe();
    EXPECT_EQ(imp->perguntas, 1);
    ListagemDePaginas(1, QStringLiteral("PRIMEIRA"));
    EXPECT_TRUE(ImpressaoFalhou());  // nothing is written after it
    EXPECT_TRUE(ImpressaoCancelada());
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).isEmpty())
        << inst.dialogos.textos(QStringLiteral("erro")).join(QLatin1Char('|')).toStdString();

    imp->escolhe();
    ListagemDePaginas(1, QStringLiteral("SEGUNDA"));
    EXPECT_TRUE(ImpressaoFalhou());
    EXPECT_FALSE(ImpressaoCancelada());
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 1);
}

}  // namespace
