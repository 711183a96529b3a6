// The cash-flow windows driven as a user would, pictured offscreen with XEVA_CAPTURA, and a
// printed page of the synthetic report drawn in graphic mode.

#include "AplicacaoTeste.h"
#include "FluxoTeste.h"
#include "cash/RelFluxoCaixa.h"
#include "cash/ui/TFoConsFluxoSintetico.h"
#include "cash/ui/TFoRelFluxoAnalitico.h"
#include "cash/ui/TfoCadAplicacaoFinanceira.h"
#include "cash/ui/TfoConsulta.h"
#include "cash/ui/TfoRelFluxoCaixaPlanilhado.h"
#include "cash/ui/TfoRelFluxoCaixaPrevReal.h"
#include "cash/ui/TfoRelFluxoSintetico.h"
#include "cash/ui/TfoRelPrevisaoCartoes.h"
#include "core/ImpressaoTela.h"
#include "core/Menus.h"
#include "core/RegistroJanelas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Fixture for the window tests; each test builds its widgets on the stack, so they are destroyed
// when the test body ends.
class JanelasFluxo : public FluxoTeste {
protected:
    void SetUp() override
    {
        // A Qt application must exist before any widget is built, so it is ensured ahead of the
        // base fixture's own setup.
        GaranteAplicacao();
        FluxoTeste::SetUp();
    }
};

TEST_P(JanelasFluxo, ConsultaPreencheAGradeEPararLimpa)
{
    // Fourteen receivables due on days 2 to 15, each worth 1000.5 times its day, so every row of
    // the grid carries a distinct amount.
    for (int d = 2; d <= 15; ++d)
        titulo("0", QStringLiteral("R%1").arg(d).toLatin1().constData(), dia(d), 1000.5 * d);
    titulo("1", "P", dia(3), 700);
    TFoConsFluxoSintetico w;
    w.show();
    w.findChild<QLineEdit*>(QStringLiteral("MaskEdit1"))->setText(QStringLiteral("01/03/2026"));
    w.findChild<QLineEdit*>(QStringLiteral("MaskEdit2"))->setText(QStringLiteral("31/03/2026"));
    BotaoComTexto(w, "Iniciar")->click();
    EXPECT_EQ(BotaoComTexto(w, "Parar") != nullptr, true);
    EXPECT_FALSE(w.findChild<QLineEdit*>(QStringLiteral("MaskEdit1"))->isEnabled());
    // Row 1 holds the first due date, so rows 1 to 12 are days 2 to 13 and the titles of days 14
    // and 15 do not fit.
    EXPECT_EQ(w.celula(1, 0)->text(), QStringLiteral("02/03/2026"));
    // Row 2 is the 3rd, where the single 700,00 payable falls in column 2.
    EXPECT_EQ(w.celula(2, 2)->text(), QStringLiteral("        700,00"));
    // Column 4 accumulates the balance: receivables for days 2 to 13 sum 1000.5 × 90 = 90045, less
    // the 700 payable, giving 89.345,00 right-aligned in a fixed-width field.
    EXPECT_EQ(w.celula(12, 4)->text(), QStringLiteral("     89.345,00"));
    // The widget returned by celula is the very one named sa12, so the grid cells keep their
    // object names.
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("sa12")), w.celula(12, 4));
    GuardaCaptura(&w, QStringLiteral("TFoConsFluxoSintetico"));
    // Stopping and then moving on must clear all twelve rows and enable the date fields again.
    BotaoComTexto(w, "Parar")->click();
    BotaoComTexto(w, "Proxima")->click();
    for (int n = 1; n <= 12; ++n)
        for (int c = 0; c < 5; ++c)
            EXPECT_TRUE(w.celula(n, c)->text().isEmpty());
    EXPECT_TRUE(w.findChild<QLineEdit*>(QStringLiteral("MaskEdit1"))->isEnabled());
}

TEST_P(JanelasFluxo, VideoMostraOSinteticoNaPropriaJanela)
{
    titulo("0", "R1", dia(3), 100);
    TfoRelFluxoSintetico w;
    w.show();
    w.findChild<QLineEdit*>(QStringLiteral("MaskEdit1"))->setText(QStringLiteral("01/01/2026"));
    w.findChild<QLineEdit*>(QStringLiteral("MaskEdit2"))->setText(QStringLiteral("31/03/2026"));
    w.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(true);
    GuardaCaptura(&w, QStringLiteral("TfoRelFluxoSintetico"));
    // With a title, its line; with none, the header still and a line that says so.
    const struct {
        const char *inicio, *fim, *linha, *captura;
    } casos[] = {
        {"01/01/2026", "31/03/2026", "03/03/26         100,00", "TfoConsulta"},
        {"01/04/2026", "30/04/2026", "NAO HOUVE MOVIMENTO NO PERIODO", "TfoConsultaSemMovimento"},
    };
    // Both cases reuse one window, so pressing Ok again must rebuild the result screen for the new
    // range.
    for (const auto& c : casos) {
        w.findChild<QLineEdit*>(QStringLiteral("meDataVenIni"))->setText(QString::fromLatin1(c.inicio));
        w.findChild<QLineEdit*>(QStringLiteral("meDataVenFim"))->setText(QString::fromLatin1(c.fim));
        BotaoComTexto(w, "Ok")->click();
        // tela() is the result screen that Ok opens; the test stops here when none was made, since
        // every later line reads from it.
        ASSERT_NE(w.tela(), nullptr);
        EXPECT_EQ(w.tela()->windowTitle(), QStringLiteral("Consulta Fluxo de Caixa Sintético"));
        const QString texto = w.tela()->memo()->toPlainText();
        EXPECT_TRUE(texto.contains(QStringLiteral("FLUXO DE CAIXA SINTETICO DE: %1 A %2").arg(QString::fromLatin1(c.inicio), QString::fromLatin1(c.fim))))
            << c.inicio << "\n" << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("VENCTO"))) << c.inicio;
        EXPECT_TRUE(texto.contains(QString::fromLatin1(c.linha))) << c.inicio << "\n" << texto.toStdString();
        GuardaCaptura(w.tela(), QString::fromLatin1(c.captura));
    }
    // Showing the report on screen must not ask anything, whereas the printing tests queue an
    // answer with responde(true).
    EXPECT_TRUE(inst.dialogos.registro.isEmpty()) << "no question on screen";
}

TEST_P(JanelasFluxo, CadastroDeAplicacaoInclusaoEmSequencia)
{
    // Bank 5 is abbreviated BB in the combo, while the grid shows its full name.
    banco(5, 0, "BB", 1, "BANCO DA LOJA");
    TfoCadAplicacaoFinanceira w;
    w.show();
    // Gravar stays off until an inclusion starts.
    EXPECT_FALSE(BotaoComTexto(w, "Gravar")->isEnabled());
    BotaoComTexto(w, "Incluir")->click();
    EXPECT_TRUE(w.editando());
    // The grid is disabled while a record is being edited.
    EXPECT_FALSE(w.grade()->isEnabled());
    w.data()->setText(QStringLiteral("02/03/2026"));
    w.banco()->setCurrentIndex(w.banco()->findText(QStringLiteral("BB")));
    // The amount is typed in Brazilian format, a dot for thousands and a comma for decimals.
    w.valor()->setText(QStringLiteral("1.234,50"));
    BotaoComTexto(w, "Gravar")->click();
    EXPECT_FALSE(w.editando());
    // Saving ends editing, and the new record is the only row in the grid.
    ASSERT_EQ(w.grade()->model()->rowCount(), 1);
    EXPECT_EQ(w.grade()->model()->index(0, 2).data().toString(), QStringLiteral("BANCO DA LOJA"));
    BotaoComTexto(w, "Incluir")->click();
    // A second inclusion starts with the date and bank of the record just saved.
    EXPECT_EQ(w.data()->text(), QStringLiteral("02/03/2026"));
    EXPECT_EQ(w.banco()->currentText(), QStringLiteral("BB"));
    GuardaCaptura(&w, QStringLiteral("TfoCadAplicacaoFinanceira"));
    // Cancelling drops the second entry and returns to browsing, where Incluir is active again.
    BotaoComTexto(w, "Cancelar")->click();
    EXPECT_TRUE(BotaoComTexto(w, "Incluir")->isEnabled());
}

TEST_P(JanelasFluxo, AsJanelasAbremPeloRegistroEFicamForaDaEspera)
{
    // Every window must be found by its class name in the program registry.
    for (const char* classe : {"TfoCadAplicacaoFinanceira", "TfoRelPrevisaoCartoes", "TFoConsFluxoSintetico", "TFoRelFluxoAnalitico",
                               "TfoRelFluxoSintetico", "TfoRelFluxoCaixaPlanilhado", "TfoRelFluxoCaixaPrevReal", "TfoConsulta"}) {
        EXPECT_TRUE(RegistroJanelas::programa().registrada(QString::fromLatin1(classe))) << classe;
    }
    GravaLinha(*base, "PREVCARTAOCREDITO.DB", {{"Filial", 1}, {"Bandeira", "VISA"}, {"Valor", 1.0}});
    TfoRelPrevisaoCartoes c;
    c.show();
    // One brand on file yields two entries, so the combo holds one entry besides the brands read.
    EXPECT_EQ(c.bandeira()->count(), 2);
    GuardaCaptura(&c, QStringLiteral("TfoRelPrevisaoCartoes"));
    TFoRelFluxoAnalitico a;
    a.show();
    GuardaCaptura(&a, QStringLiteral("TFoRelFluxoAnalitico"));
    TfoRelFluxoCaixaPlanilhado p;
    p.show();
    GuardaCaptura(&p, QStringLiteral("TfoRelFluxoCaixaPlanilhado"));
    TfoRelFluxoCaixaPrevReal r;
    r.show();
    GuardaCaptura(&r, QStringLiteral("TfoRelFluxoCaixaPrevReal"));
}

// A printed page in graphic mode, kept as a picture when XEVA_CAPTURA is set.
class TelaImagem : public TelaImpressao {
public:
    // The bitmap that graphic printing paints into; it outlives the run so it can be saved
    // afterwards.
    QImage imagem{1240, 1754, QImage::Format_RGB32};
    int paginas = 0;
    // Each new page wipes the bitmap to white and hands it back as the paint device, so only the
    // last page remains in imagem.
    QPaintDevice* iniciaPaginaGrafica(const QString&, bool) override
    {
        imagem.fill(Qt::white);
        ++paginas;
        return &imagem;
    }
    // Ending a page always reports success and writes nothing.
    bool terminaPaginaGrafica() override { return true; }
};

TEST_P(JanelasFluxo, PaginaImpressaDoSintetico)
{
    banco(1, 1);
    titulo("0", "R1", dia(6), 1234.56, 1);
    titulo("1", "P1", dia(4), 300);
    GravaLinha(*base, "SLDAPLIC.DB", {{"Filial", 1}, {"Data", dia(9)}, {"Cod_Banco", 1}, {"Valor", 5000.0}});
    TelaImagem tela;
    // The image becomes the print screen for graphic output; as a local it is uninstalled again
    // before the test returns.
    TelaImpressao::define(&tela);
    // 'G' selects graphic printing, which goes through iniciaPaginaGrafica instead of a text file.
    Impressao().TipoImpressao = 'G';
    ParametrosFluxoSintetico p;
    p.inicio = dia(2);
    p.fim = dia(13);
    p.emissaoIni = dia(1, 1);
    p.emissaoFim = dia(31, 12);
    p.saldoAnterior = Dinheiro::deCentavos(50000);
    // Queues a yes for the question the report asks before printing.
    inst.dialogos.responde(true);
    RelFluxoSintetico r(*base, p);
    EXPECT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    TelaImpressao::define(nullptr);
    // Two titles and one application fit on a single page.
    EXPECT_EQ(tela.paginas, 1);
    const QString dir = PastaCaptura();
    // The picture is written only when a capture folder is set; otherwise only the page count is
    // checked.
    if (!dir.isEmpty())
        tela.imagem.save(dir + QStringLiteral("/FluxoSinteticoImpresso.png"));
}

// The window tests run on SQLite only.
INSTANTIATE_TEST_SUITE_P(Bases, JanelasFluxo, ::testing::Values(TipoBase::SQLite), NomeBase);

}  // namespace
