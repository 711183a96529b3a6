// The register listing windows and the customer data sheet, driven as a user would.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "RelatorioTeste.h"
#include "core/Menus.h"
#include "core/RegistroJanelas.h"
#include "core/RelatorioBandas.h"
#include "reports/FichaCliente.h"
#include "reports/ui/JanelasCadastroClientes.h"
#include "reports/ui/TfoRelFichaCliente.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// Types `texto` into the edit key by key, as a user does.
void Digita(QWidget* w, const QString& texto)
{
    // Focus comes first so the keys reach this widget. Each character goes out synchronously as a
    // press only, with no release and key code 0, so the widget sees the character just as the
    // event's text.
    w->setFocus();
    for (const QChar c : texto) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
    }
}

// Every test gets a fresh installation holding three customers in three cities, with notes for two
// of them.
class JanelasClientes : public ::testing::Test {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        base = &inst.empresaPadrao();
        // The session's system is set to the same "0" that every customer row below carries in its
        // Sistema field.
        inst.sessao.SistemaAtual = QStringLiteral("0");
        // Writes one Clifor row in filial 1. Only code, name, city and CEP vary, so all three
        // customers share the address, state, CGC and state registration.
        const auto cliente = [&](int cod, const char* nome, const char* cidade, const char* cep) {
            GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", cod}, {"NOME", nome}, {"Sistema", "0"}, {"CIDADE", cidade},
                                            {"ESTADO", "RS"}, {"COD_CEPEND", cep}, {"ENDERECO", "RUA XV DE NOVEMBRO"}, {"NUMERO", 120},
                                            {"COMPLEMENTO", "SALA 3"}, {"BAIRRO", "CENTRO"}, {"CGC", "12345678000195"},
                                            {"INSC_EST", "0930001111"}, {"Ativo", true}});
        };
        cliente(10, "COMERCIAL ALFA LTDA", "PELOTAS", "96010150");
        // The apostrophe in this city is the one the city selector test reaches by typing "sant".
        cliente(11, "BETA MATERIAIS", "SANT'ANA DO LIVRAMENTO", "97573000");
        cliente(12, "GAMA E FILHOS", "CURITIBA", "80020310");
        // Customer 10's note is HTML in two paragraphs; the notes box test measures the word
        // "desde" of its first paragraph.
        GravaLinha(*base, "ObserCli.db", {{"Filial", 1}, {"Cod_CliFor", 10},
                                          {"Observacao", "<p>Cliente desde <b>2010</b>.</p><p>Entregas só pela manhã.</p>"}});
        // Customer 11's note is plain text that holds a "<"; customer 12 has no note.
        GravaLinha(*base, "ObserCli.db", {{"Filial", 1}, {"Cod_CliFor", 11}, {"Observacao", "Pedidos <sempre> por telefone."}});
    }
    InstalacaoTeste inst;
    BaseDados* base = nullptr;
};

// Each name must be registered, come back from the registry as a QWidget and carry a title. The
// unique_ptr deletes each window before the next one is made.
TEST_F(JanelasClientes, RegistradasEForaDaEspera)
{
    for (const char* nome : {"TFoRelCadCliFor", "TFoRelCadCliForSimples", "TfoRelClientesPorCidade", "TFoRelCliForPorFantasia",
                             "TfoRelAniversariantes", "TfoRelCliDuplicados", "TfoRelManutencaoClientes", "TfoRelFichaCliente",
                             "TfoRelCliforporVendedor", "TfoRelClientesPorVendedor", "TfoRelCliforPorVendedor2",
                             "TfoRelCliforporVendedor3", "TfoRelClientesPorCidadeProdutoVendedor"}) {
        SCOPED_TRACE(nome);
        ASSERT_TRUE(RegistroJanelas::programa().registrada(QString::fromLatin1(nome)));
        std::unique_ptr<QWidget> w(qobject_cast<QWidget*>(RegistroJanelas::programa().obtem(QString::fromLatin1(nome))));
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->windowTitle().isEmpty());
        w->show();
        GuardaCaptura(w.get(), QString::fromLatin1(nome));
    }
}

TEST_F(JanelasClientes, SeletorDeCidades)
{
    TfoRelClientesPorCidade w;
    w.show();
    // One city for each of the three customers.
    ASSERT_EQ(w.cidades()->count(), 3);
    EXPECT_TRUE(w.cidades()->isHidden() || !w.cidades()->isVisible());
    w.alternaFiltro();
    EXPECT_TRUE(w.cidades()->isVisible());
    // Opening the filter widens the window to 845 pixels.
    EXPECT_EQ(w.width(), 845);
    // Typing finds the city; ">" adds it once and moves on.
    auto* localizar = w.findChild<QLineEdit*>(QStringLiteral("edLocalizar"));
    // The lowercase "sant" still lands on the uppercase city, so the search ignores case.
    Digita(localizar, QStringLiteral("sant"));
    EXPECT_EQ(w.cidades()->currentItem()->text(), QStringLiteral("SANT'ANA DO LIVRAMENTO"));
    w.adicionaCidade();
    w.cidades()->setCurrentRow(0);
    w.adicionaCidade();
    // Row 0 is CURITIBA, already chosen by the add above, so this add leaves the chosen list at
    // two, in the order the cities were added.
    w.cidades()->setCurrentRow(0);
    w.adicionaCidade();
    ASSERT_EQ(w.escolhidas()->count(), 2);
    ParametrosClientesCidade p;
    ASSERT_TRUE(w.parametros(&p));
    EXPECT_EQ(p.cidades, (QStringList{QStringLiteral("SANT'ANA DO LIVRAMENTO"), QStringLiteral("CURITIBA")}));
    GuardaCaptura(&w, QStringLiteral("TfoRelClientesPorCidade-filtro"));
    // Choosing every city yields an empty list, read as no city filter at all.
    w.adicionaTodas();
    ASSERT_TRUE(w.parametros(&p));
    EXPECT_TRUE(p.cidades.isEmpty());  // all of them: no restriction
    w.removeTodas();
    EXPECT_EQ(w.escolhidas()->count(), 0);
    w.alternaFiltro();
    EXPECT_FALSE(w.cidades()->isVisible());
}

TEST(FichaCliente, LinhasDeEnderecoECidade)
{
    const QVariantMap f{{"ENDERECO", "RUA XV"}, {"NUMERO", 120}, {"COMPLEMENTO", "SALA 3"}, {"CEP", "96010150"},
                        {"CIDADE", "PELOTAS"}, {"ESTADO", "RS"}};
    // The number follows a comma and the complement follows a space.
    EXPECT_EQ(LinhaEnderecoFicha(f).toStdString(), "RUA XV, 120 SALA 3");
    // CEP 96010150 becomes 96010-150, then city and state are joined with " - ".
    EXPECT_EQ(LinhaCidadeFicha(f).toStdString(), "96010-150 - PELOTAS - RS");
    bool rico = true;
    // The RTF font table and bold switches are dropped, the escapes come out as accented letters
    // and \par as a line break. RTF input is reported as not rich.
    EXPECT_EQ(TextoObservacaoFicha(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Entrega s\\'f3 \\b manh\\'e3\\b0\\par Fim}"),
                                   &rico).toStdString(),
              "Entrega só manhã\nFim");
    EXPECT_FALSE(rico);
    // An HTML tag marks the text as rich.
    TextoObservacaoFicha(QStringLiteral("<b>negrito</b>"), &rico);
    EXPECT_TRUE(rico);
    // A bare "<" that opens no tag leaves the text plain.
    TextoObservacaoFicha(QStringLiteral("a < b"), &rico);
    EXPECT_FALSE(rico);
}

// The notes' box draws its own text: at 10 points on a page at printer resolution and in the
// PDF export, as the sheet's other texts ("Cliente desde 2010.": nothing below the line, its
// tallest letters about 0.72 of the size).
TEST_F(JanelasClientes, ObservacoesNoTamanhoDaFonteEmQualquerDispositivo)
{
    RelatorioBandas r;
    MontaFichaClientes(r, *base, {LinhaFicha({{"FILIAL", 1}, {"COD_CLIFOR", 10}, {"NOME", "COMERCIAL ALFA LTDA"}})});
    // At 600 dpi a millimetre is about 23.6 pixels and a 10-point em about 83.3 pixels, so the
    // expected first line is about 60 pixels tall, within 8.3.
    const double dpi = 600, pxMm = dpi / 25.4, em = 10.0 / 72 * dpi;
    const QImage pagina = r.imagemPagina(1, int(dpi));
    // The box at 48.9 / 72.8 mm of the band, inside the 10 mm margins.
    EXPECT_NEAR(AlturaPrimeiraLinha(pagina, QRectF(58.9 * pxMm, 82.8 * pxMm, 127 * pxMm, 52.1 * pxMm)), 0.72 * em, 0.1 * em);
    const QString arquivo = inst.arquivo(QStringLiteral("ficha.pdf"));
    ASSERT_TRUE(r.gravaPdf(arquivo));
    double altura = 0;
    // The last "desde" found wins. If none is found the height stays 0 and the lower bound fails.
    for (const PalavraPdf& w : PalavrasPdf(arquivo))
        if (w.texto == QLatin1String("desde"))
            altura = w.altura;
    // PDF word heights are in points, so a 10-point font may measure from 10 up to 12.5.
    EXPECT_GE(altura, 10);
    EXPECT_LE(altura, 12.5);
}

TEST_F(JanelasClientes, FichaComTresFolhas)
{
    int paginas = 0, registros = 0;
    QList<QImage> imagens;
    // The hook stands in for the viewer: it records the counts and renders every page at the
    // default resolution. It is cleared after the window's scope so that later tests don't inherit
    // it.
    DefineVisualizadorRelatorio([&](RelatorioBandas& r) {
        registros = int(r.registros().size());
        paginas = r.quantidadePaginas();
        for (int p = 1; p <= paginas; ++p)
            imagens << r.imagemPagina(p);
    });
    {
        TfoRelFichaCliente w;
        w.show();
        ASSERT_EQ(w.gradeClientes()->model()->rowCount(), 3);
        // Name order, then the search moves to the typed name.
        w.ordena(1);
        EXPECT_EQ(w.gradeClientes()->model()->index(0, 1).data().toString(), QStringLiteral("BETA MATERIAIS"));
        Digita(w.pesquisa(), QStringLiteral("coM"));
        // In name order COMERCIAL ALFA sits in row 1, and "coM" finds it regardless of case.
        EXPECT_EQ(w.gradeClientes()->currentIndex().row(), 1);
        w.quantidade()->setValue(3);
        // Three sheets are added for the customer in the current row.
        w.btOkClick();
        ASSERT_EQ(w.fichas().size(), 3);
        w.ordena(0);
        w.pesquisa()->clear();
        // Back in code order, a search with no digits leaves the current row at 0.
        Digita(w.pesquisa(), QStringLiteral("x"));  // no number: the list stays
        EXPECT_EQ(w.gradeClientes()->currentIndex().row(), 0);
        w.pesquisa()->clear();
        Digita(w.pesquisa(), QStringLiteral("11"));
        w.quantidade()->setValue(1);
        // One sheet for customer 11 makes the fourth; its CEP comes from the customer row.
        w.btOkClick();
        ASSERT_EQ(w.fichas().size(), 4);
        EXPECT_EQ(w.fichas().last().value(QStringLiteral("CEP")).toString(), QStringLiteral("97573000"));
        GuardaCaptura(&w, QStringLiteral("TfoRelFichaCliente-escolhidas"));
        BotaoComTexto(w, QStringLiteral("Imprimir"))->click();
    }
    DefineVisualizadorRelatorio(nullptr);
    EXPECT_EQ(registros, 4);
    // Four sheets at two a page give two pages.
    EXPECT_EQ(paginas, 2);  // two sheets a page
    ASSERT_EQ(imagens.size(), 2);
    // Images are saved only when a capture folder is set.
    if (const QString pasta = PastaCaptura(); !pasta.isEmpty())
        for (int i = 0; i < imagens.size(); ++i)
            imagens[i].save(QDir(pasta).filePath(QStringLiteral("FichaCliente-%1.png").arg(i + 1)));
    // The sheet is not blank where the notes box sits.
    const QImage& p1 = imagens.first();
    bool tinta = false;
    // At the default 96 dpi a millimetre is about 3.78 pixels. The scan covers 59 to 110 mm across
    // and 83 to 90 mm down, and stops at the first pixel darker than gray 128.
    const double mm = 96.0 / 25.4;
    for (int y = int((10 + 73) * mm); y < int((10 + 80) * mm) && !tinta; ++y)
        for (int x = int((10 + 49) * mm); x < int((10 + 100) * mm) && !tinta; ++x)
            tinta = qGray(p1.pixel(x, y)) < 128;
    EXPECT_TRUE(tinta);
}

TEST_F(JanelasClientes, ReabrirComecaSemFichas)
{
    TfoRelFichaCliente a;
    // OK with nothing chosen still adds one sheet.
    a.btOkClick();
    EXPECT_EQ(a.fichas().size(), 1);
    TfoRelFichaCliente b;
    // A second window starts empty, so the list of sheets is not shared between instances.
    EXPECT_TRUE(b.fichas().isEmpty());
}

}  // namespace
