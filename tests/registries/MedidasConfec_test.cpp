// Garment orders: the colour list edits, the shipping flag, the measure and salesperson texts,
// and the tickets as one page per order.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "core/RelatorioBandas.h"
#include "core/Consulta.h"
#include "registries/MedidasConfec.h"
#include "registries/ui/TFoCadastroCliFor_MedidasConfec.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Tests the garment-order helpers, then the order list and its tickets on both databases, then the
// order window. The pure helpers edit the newline-separated colour text, map the shipping flag to
// "S"/"N" and format measures. PedidosConfec reads one customer's orders and adds display texts
// for customer and salesperson, and MontaTalaoConfec turns those orders into a report with one
// page per order, with a picture from the installation folder on the jacket ticket. The window
// test covers opening with no saved order, Cancel writing nothing, the salesperson list kept in
// step with its code box, and what Gravar stores.
TEST(MedidasConfec, CoresEmbarqueEMedidas)
{
    struct Caso { const char* cores; const char* cor; const char* depois; };
    // Removal drops every line equal to the colour after trimming, so both PRETO lines go, and
    // keeps other lines as written ("  AZUL" keeps its spaces). A blank colour or an absent one
    // leaves the list unchanged.
    for (const Caso& c : {Caso{"PRETO\n  AZUL\n PRETO  ", "PRETO", "  AZUL"}, Caso{"PRETO\nAZUL", "  ", "PRETO\nAZUL"},
                          Caso{"VERDE", "AZUL", "VERDE"}})
        EXPECT_EQ(RemoveCor(QString::fromLatin1(c.cores), QString::fromLatin1(c.cor)), QString::fromLatin1(c.depois)) << c.cores;
    // The added colour is trimmed. An empty list gets it with no leading newline; otherwise it
    // follows a newline.
    EXPECT_EQ(AdicionaCor(QString(), QStringLiteral(" PRETO ")), QStringLiteral("PRETO"));
    EXPECT_EQ(AdicionaCor(QStringLiteral("PRETO"), QStringLiteral("AZUL")), QStringLiteral("PRETO\nAZUL"));
    EXPECT_EQ(ValorEmbarquePago(true), QStringLiteral("S"));
    EXPECT_EQ(ValorEmbarquePago(false), QStringLiteral("N"));
    // Measures print with two decimals and a comma. A null value prints as empty text.
    EXPECT_EQ(FormataMedida(52.5), QStringLiteral("52,50"));
    EXPECT_EQ(FormataMedida(QVariant()), QString());
}

// The fixture adds nothing to EmpresaTeste; it exists so the tests below can be parameterized by
// database.
class MedidasConfecBase : public EmpresaTeste {};

TEST_P(MedidasConfecBase, TresPedidosTresPaginasEVendedorDesconhecidoSoCodigo)
{
    GaranteAplicacao();
    GravaLinha(*base, QStringLiteral("VENDEDOR.DB"), {{"Filial", 1}, {"Cod_Vende", 3}, {"NOME_VENDE", "CARLOS"}});
    // Orders 1–3 belong to customer 9, and order 2 names salesperson 77, which has no VENDEDOR
    // row. The later row for customer 10 must not appear in the result.
    for (int n : {1, 2, 3})
        GravaLinha(*base, QStringLiteral("Clifor_MedidasConfec.DB"),
                   {{"Filial", 1}, {"Cod_clifor", 9}, {"Numero", n}, {"Data", QDate(2024, 5, n)},
                    {"Embarque_Vendedor", n == 2 ? 77 : 3}, {"Jqt_Peito", 101.5}, {"Jqt_GolaStrech", "S"},
                    {"Cores", "PRETO\nAZUL"}, {"Calca_Cintura", 80.25}});
    GravaLinha(*base, QStringLiteral("Clifor_MedidasConfec.DB"), {{"Filial", 1}, {"Cod_clifor", 10}, {"Numero", 9}});
    // The name passed in is the one used for the customer text, "9 - JOAO".
    const QList<QVariantMap> pedidos = PedidosConfec(*base, 1, 9, QStringLiteral("JOAO"));
    ASSERT_EQ(pedidos.size(), 3);
    // A known salesperson reads "code - name"; an unknown one reads only the code.
    EXPECT_EQ(pedidos.at(0).value("_Vendedor").toString(), QStringLiteral("3 - CARLOS"));
    EXPECT_EQ(pedidos.at(1).value("_Vendedor").toString(), QStringLiteral("77"));
    EXPECT_EQ(pedidos.at(0).value("_Cliente").toString(), QStringLiteral("9 - JOAO"));

    // A small picture in the installation folder is drawn beside the measures.
    QImage figura(40, 80, QImage::Format_RGB32);
    // The picture is pure red so it can be told apart from the ticket's other drawing.
    figura.fill(Qt::red);
    ASSERT_TRUE(figura.save(inst.arquivo(QStringLiteral("ImgJqt_Med_Clifor.jpg"))));
    for (bool jaqueta : {true, false}) {
        // One page per order: three orders give three pages in both the jacket and the trouser
        // ticket.
        auto r = MontaTalaoConfec(pedidos, jaqueta, inst.dir());
        EXPECT_EQ(r->quantidadePaginas(), 3);
        const QString pdf = inst.arquivo(jaqueta ? QStringLiteral("jaqueta.pdf") : QStringLiteral("calca.pdf"));
        ASSERT_TRUE(r->gravaPdf(pdf));
        const QImage pagina = r->imagemPagina(1);
        bool vermelho = false;
        // Every fourth pixel in each direction is sampled, stopping at the first strongly red one
        // (red above 200, green below 60).
        for (int y = 0; y < pagina.height() && !vermelho; y += 4)
            for (int x = 0; x < pagina.width() && !vermelho; x += 4)
                vermelho = pagina.pixelColor(x, y).red() > 200 && pagina.pixelColor(x, y).green() < 60;
        EXPECT_EQ(vermelho, jaqueta) << "only the jacket has its picture here";
        // When XEVA_CAPTURA names a folder, the jacket page is also saved there as an image.
        if (const char* dir = getenv("XEVA_CAPTURA"); dir && jaqueta)
            pagina.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("TalaoJaqueta.png")));
    }
}

INSTANTIATE_TEST_SUITE_P(Bases, MedidasConfecBase, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace

namespace {

TEST(JanelaMedidasConfec, SemPedidosComecaNovoECancelarNaoGrava)
{
    GaranteAplicacao();
    InstalacaoTeste inst;
    BaseDados& base = inst.empresaPadrao();
    GravaLinha(base, QStringLiteral("Cores.db"), {{"Descricao", "PRETO"}});
    // Two salespeople are in branch 1 and one is in branch 2. The combo below must list only the
    // two.
    for (auto [filial, codigo, nome] : {std::tuple{1, 5, "MARIA"}, std::tuple{1, 7, "ANA"}, std::tuple{2, 9, "OUTRA FILIAL"}})
        GravaLinha(base, QStringLiteral("VENDEDOR.DB"), {{"Filial", filial}, {"Cod_Vende", codigo}, {"NOME_VENDE", nome}});
    // QPointer turns null if the window object is destroyed, so later uses of w do not point at a
    // deleted window.
    QPointer<TFoCadastroCliFor_MedidasConfec> w = new TFoCadastroCliFor_MedidasConfec;
    w->abre(1, 9, QStringLiteral("JOAO"));
    w->show();
    // With no saved order for the customer, the window starts a new one with an empty Numero.
    EXPECT_TRUE(w->caixa(QStringLiteral("Numero"))->text().isEmpty());
    w->botao(QStringLiteral("Cancelar"))->click();
    // Pending events are processed so any work queued by the click finishes before the table is
    // counted.
    QApplication::processEvents();
    EXPECT_EQ(Consulta::escalar(base, QStringLiteral("SELECT COUNT(*) FROM CLIFOR_MEDIDASCONFEC")).toInt(), 0);

    w = new TFoCadastroCliFor_MedidasConfec;
    w->abre(1, 9, QStringLiteral("JOAO"));
    w->show();
    w->caixa(QStringLiteral("Numero"))->setText(QStringLiteral("12"));
    // The measure is typed with a decimal comma and stored as 101.5.
    w->caixa(QStringLiteral("Jqt_Peito"))->setText(QStringLiteral("101,5"));
    // After this click CkPago is unchecked, so the stored flag is "N", matching
    // ValorEmbarquePago(false).
    w->CkAPagar->click();
    // The salesperson list holds the branch's own, and follows the code box both ways.
    ASSERT_EQ(w->CbVendedor->count(), 2);
    EXPECT_EQ(w->CbVendedor->currentIndex(), -1);
    // The activated signal is emitted as a user choice would; it writes MARIA's code 5 into the
    // code box.
    w->CbVendedor->activated(w->CbVendedor->findText(QStringLiteral("MARIA")));
    EXPECT_EQ(w->caixa(QStringLiteral("Embarque_Vendedor"))->text(), QStringLiteral("5"));
    // Typing a code moves the combo the other way, to ANA.
    w->caixa(QStringLiteral("Embarque_Vendedor"))->setText(QStringLiteral("7"));
    EXPECT_EQ(w->CbVendedor->currentText(), QStringLiteral("ANA"));
    w->CbCores->setCurrentText(QStringLiteral("PRETO"));
    // The "+" button adds the combo's colour, so Cores is stored as "PRETO".
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("+"))
            b->click();
    EXPECT_FALSE(w->CkPago->isChecked());
    GuardaCaptura(w, QStringLiteral("TFoCadastroCliFor_MedidasConfec"));
    w->botao(QStringLiteral("Gravar"))->click();
    QApplication::processEvents();
    EXPECT_EQ(Consulta::escalar(base, QStringLiteral("SELECT EmbarquePago FROM CLIFOR_MEDIDASCONFEC WHERE Numero = 12")).toString(),
              QStringLiteral("N"));
    // The code last typed, 7, is stored, not the 5 set earlier through the combo.
    EXPECT_EQ(Consulta::escalar(base, QStringLiteral("SELECT Embarque_Vendedor FROM CLIFOR_MEDIDASCONFEC")).toInt(), 7);
    EXPECT_DOUBLE_EQ(Consulta::escalar(base, QStringLiteral("SELECT Jqt_Peito FROM CLIFOR_MEDIDASCONFEC")).toDouble(), 101.5);
    EXPECT_EQ(Consulta::escalar(base, QStringLiteral("SELECT Cores FROM CLIFOR_MEDIDASCONFEC")).toString(), QStringLiteral("PRETO"));
}

}  // namespace
