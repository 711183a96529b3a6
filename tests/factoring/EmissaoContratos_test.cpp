// The graphic contract of an aditivo, offscreen: the contract and bordero as one document with
// the net paid after the other values, the contratante's CNPJ/CPF masked, the export read back
// by the Debian tools, and the accounting tab confirmed into the batch tables.
#include "AditivoTeste.h"
#include "AplicacaoTeste.h"

#include "core/RegistroJanelas.h"
#include "core/RelatorioBandas.h"
#include "factoring/EmissaoContratos.h"
#include "factoring/ui/JanelasAditivo.h"
#include "factoring/ui/TFormCadAdit.h"
#include "factoring/ui/TfoEmissaoContratos.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// The mask goes by digit count: 14 digits take the full CNPJ pattern, 12 take the CNPJ pattern cut
// after the branch part but keeping its hyphen, 11 take the CPF pattern, and any other length (10
// digits, empty) comes back unchanged.
TEST(MascaraCnpjContrato, PorTamanho)
{
    const struct {
        const char* cgc;
        const char* impresso;
    } casos[] = {{"12345678000195", "12.345.678/0001-95"},
                 {"123456780001", "12.345.678/0001-"},
                 {"12345678901", "123.456.789-01"},
                 {"1234567890", "1234567890"},
                 {"", ""}};
    // The raw value is streamed on failure, so a broken case names itself.
    for (const auto& c : casos)
        EXPECT_EQ(MascaraCnpjContrato(QString::fromLatin1(c.cgc)), QString::fromLatin1(c.impresso)) << c.cgc;
}

// The fixture builds one aditivo with a single title whose net is exactly 1000,00, plus two other
// values. It replaces the report preview with a hook that keeps each page's text, so the tests can
// read what would have been printed.
class EmissaoContratos : public AditivoTeste {
protected:
    void SetUp() override
    {
        // The application must exist before the base fixture and any widget code run.
        GaranteAplicacao();
        AditivoTeste::SetUp();
        contasContrato();
        // There is no WHERE, so every Filial row gets the same city, phone and CNPJ, whichever
        // branch the contract reads; 99888777000166 must print as 99.888.777/0001-66.
        Consulta(*base, QStringLiteral("UPDATE Filial SET FIL_FONE = '4433221100', FIL_CIDADE = 'MARINGA', CGC = '99888777000166'"))
            .executa();
        // Eleven digits, so the contract must print the CPF form 123.456.789-01.
        Consulta(*base, QStringLiteral("UPDATE Clifor SET CGC = '12345678901' WHERE Cod_Clifor = ?"), {kContratante}).executa();
        cod = novoAditivo();
        comTitulos(cod, 1);
        // A titles' net of exactly 1 000,00.
        Consulta(*base, QStringLiteral("UPDATE Duplicat SET VALOR = 1000, Vlr_Desag = 0, Vlr_AdVal = 0, Taxa_Cobr = 0, "
                                       "Vlr_IOF = 0, Vlr_CPMF = 0, Vlr_MP135 = 0"))
            .executa();
        // Item 1 with "-" takes 30 off and item 2 with "+" adds 10, so the expected net is 1000 -
        // 30 + 10 = 960,00.
        GravaLinha(*base, "Aditivo_Outros.DB", {{"Filial", 1}, {"Cod_Aditiv", cod}, {"Item", 1}, {"DescHistorico", "TARIFA"},
                                                {"CodConta", 5001}, {"Valor", 30.0}, {"Operacao", "-"}});
        GravaLinha(*base, "Aditivo_Outros.DB", {{"Filial", 1}, {"Cod_Aditiv", cod}, {"Item", 2}, {"DescHistorico", "BONUS"},
                                                {"CodConta", 5001}, {"Valor", 10.0}, {"Operacao", "+"}});
        // Each call clears the earlier pages, so after a print the list holds only that report's
        // pages, each as its texts joined by newlines. When a capture folder is set, every page is
        // also saved as a PNG.
        DefineVisualizadorRelatorio([this](RelatorioBandas& r) {
            paginas.clear();
            for (int i = 1; i <= r.quantidadePaginas(); ++i)
                paginas << r.textosPagina(i).join(QLatin1Char('\n'));
            if (!PastaCaptura().isEmpty())
                for (int i = 1; i <= r.quantidadePaginas(); ++i)
                    r.imagemPagina(i).save(PastaCaptura() + QStringLiteral("/ContratoAditivo_%1.png").arg(i));
        });
    }
    void TearDown() override
    {
        // The hook and the save dialog both capture this fixture, so they are reset before the
        // fixture goes away and cannot reach a later test.
        DefineVisualizadorRelatorio(nullptr);
        TfoEmissaoContratos::DialogoGravar() = {};
        FechaJanelasPrograma();
    }
    // Returns nullptr when the registry gives no window or one of another type. It sets the
    // Aditivo property to this fixture's code, shows the window and lets pending events run before
    // the caller asserts on it.
    TfoEmissaoContratos* abre()
    {
        QObject* o = Janelas().obtem(QStringLiteral("TfoEmissaoContratos"));
        auto* w = qobject_cast<TfoEmissaoContratos*>(o);
        if (!w)
            return nullptr;
        w->setProperty("Aditivo", cod);
        w->show();
        QApplication::processEvents();
        return w;
    }
    QString cod;
    QStringList paginas;
};

TEST_P(EmissaoContratos, ContratoEBorderoUmDocumentoELancamentoConfirmado)
{
    TfoEmissaoContratos* w = abre();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Norvel - Emissão de Contratos \\ Aditivos :"));
    // Printing stays disabled until an aditivo is selected and its contract is built.
    EXPECT_FALSE(w->btnImprimir->isEnabled());
    ASSERT_EQ(w->gradeAditivos->currentRow(), 0);
    // The row is selected by calling the slot directly, with the grid's current row.
    w->SelAditivo(w->gradeAditivos->currentRow());
    ASSERT_TRUE(w->contrato().has_value());
    EXPECT_TRUE(w->btnImprimir->isEnabled());
    // Two rows in the other-values grid, one for each Aditivo_Outros line written in SetUp.
    EXPECT_EQ(w->gradeCalculo->rowCount(), 6);
    EXPECT_EQ(w->outros->grade->rowCount(), 2);
    GuardaCaptura(w, QStringLiteral("TfoEmissaoContratos"));

    inst.dialogos.responde(true);  // prepare the accounting
    w->btnImprimir->click();
    // Two pages: the contract with its net, then the bordero numbered as page 2.
    ASSERT_EQ(paginas.size(), 2);
    // 960,00 is the 1000,00 of the title, less the 30,00 TARIFA, plus the 10,00 BONUS.
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Valor Liquido Pago\tR$\t960,00"))) << paginas[0].toStdString();
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("2.   OUTROS DÉBITOS (PENDÊNCIAS)")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("123.456.789-01")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("99.888.777/0001-66")));
    // The city comes from FIL_CIDADE as set in SetUp.
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("MARINGA, 01 de março de 2024")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Pagina: 2")));
    // One title of 1000,00 in the bordero total.
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("TOTAL:    1 Titulo(s)\t1.000,00"))) << paginas[1].toStdString();

    // The accounting tab alone: the operation entry, the six lines, the two other values.
    EXPECT_EQ(w->abas->currentWidget(), w->abaContabil);
    // While the accounting tab is shown, the aditivo group is hidden; it comes back after the
    // confirmation.
    EXPECT_FALSE(w->grupoAditivo->isVisible());
    // 1 operation entry + 6 calculation lines + 2 other values = 9 rows.
    ASSERT_EQ(w->gradeMovimento->rowCount(), 9);
    EXPECT_EQ(w->gradeMovimento->item(0, 6)->text(), QStringLiteral("960,00"));
    // The split grid holds a single row carrying the whole 960,00.
    ASSERT_EQ(w->gradeDesdobramento->rowCount(), 1);
    EXPECT_EQ(w->gradeDesdobramento->item(0, 2)->text(), QStringLiteral("960,00"));
    w->editaMovimento(0);  // the operation entry is not edited
    EXPECT_FALSE(w->btnMovGravar->isEnabled());
    GuardaCaptura(w, QStringLiteral("TfoEmissaoContratos_Contabil"));

    // An unknown account typed in the split editor comes back to what it was.
    w->editaDesdobramento(0);
    // The field gets focus and pending events run before the text is set and Return is emitted, as
    // a user's entry would do.
    w->edDesConta->setFocus();
    QApplication::processEvents();
    w->edDesConta->setText(QStringLiteral("777"));
    emit w->edDesConta->returnPressed();
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).last(), QStringLiteral("Conta contabil não cadastrada 777"));
    // After the error the field goes back to 1001, its value before the edit.
    EXPECT_EQ(w->edDesConta->text(), QStringLiteral("1001"));
    w->btnDesCancelar->click();

    // Confirming writes one Loteictb row per movement row (nine, under Documento = cod), then
    // returns the window to the aditivo tab.
    w->btnConfirmaLancamento->click();
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).last(),
              QStringLiteral("Lançamento concluido, selecione o próximo aditivo!"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Loteictb WHERE Documento = ?", {cod}), 9);
    EXPECT_EQ(w->abas->currentWidget(), w->abaAditivo);
    EXPECT_TRUE(w->grupoAditivo->isVisible());
}

TEST_P(EmissaoContratos, ContratanteAusenteNadaMontado)
{
    // With the contratante row gone, selecting the aditivo must show the error and build nothing.
    Consulta(*base, QStringLiteral("DELETE FROM Clifor WHERE Cod_Clifor = ?"), {kContratante}).executa();
    TfoEmissaoContratos* w = abre();
    ASSERT_NE(w, nullptr);
    w->SelAditivo(0);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).last(),
              QStringLiteral("Erro ao localizar contratante. Saia da tela e tente novamente!"));
    EXPECT_EQ(w->gradeCalculo->rowCount(), 0);
    EXPECT_FALSE(w->btnImprimir->isEnabled());
}

// unrtf writes its text in Latin-1, pdftotext in UTF-8.
QString Le(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    // A tool that does not finish within 20 seconds yields an empty string, so the contains checks
    // fail instead of the test hanging.
    if (!p.waitForFinished(20000))
        return {};
    const QByteArray saida = p.readAllStandardOutput();
    // The decoding is chosen by program name, so every program other than unrtf is read as UTF-8.
    return programa == QLatin1String("unrtf") ? QString::fromLatin1(saida) : QString::fromUtf8(saida);
}

TEST_P(EmissaoContratos, ExportadoEmPdfERtfLidoDeVolta)
{
    TfoEmissaoContratos* w = abre();
    ASSERT_NE(w, nullptr);
    w->SelAditivo(0);
    // propostos records every proposed file name; an empty destino makes the dialog act as
    // cancelled.
    QStringList propostos;
    QString destino;
    TfoEmissaoContratos::DialogoGravar() = [&](QWidget*, const QString& proposto) -> std::optional<QString> {
        propostos << proposto;
        if (destino.isEmpty())
            return std::nullopt;
        return destino;
    };
    // Save dialog cancelled: no file, no mail question.
    inst.dialogos.responde(false);  // no accounting
    inst.dialogos.responde(0);      // .Pdf
    // The confirm questions are counted before the click, so exactly one more means the accounting
    // question was asked and, after the cancel, no mail question was.
    const int perguntas = int(inst.dialogos.textos(QStringLiteral("confirma")).size());
    w->btnExportar->click();
    EXPECT_EQ(propostos.value(0), QStringLiteral("Contrato Aditivo.Pdf"));
    EXPECT_EQ(int(inst.dialogos.textos(QStringLiteral("confirma")).size()), perguntas + 1);

    // For each format: the option index answered to the format choice, the file name the window
    // must propose, the reading program and its arguments.
    const struct {
        int opcao;
        const char* arquivo;
        const char* programa;
        QStringList args;
    } casos[] = {{0, "Contrato Aditivo.Pdf", "pdftotext", {QStringLiteral("-layout")}},
                 {2, "Contrato Aditivo.Rtf", "unrtf", {QStringLiteral("--text")}},
                 {1, "Contrato Aditivo.xlsx", "/usr/bin/python3",
                  {QStringLiteral("-c"), QStringLiteral("import openpyxl,sys\n"
                                                        "for r in openpyxl.load_workbook(sys.argv[1]).active.iter_rows(values_only=True):\n"
                                                        "  print('\\t'.join('' if v is None else (format(v, '.2f') if isinstance(v, (int, float)) else str(v)) for v in r))")}}};
    for (const auto& c : casos) {
        // Three answers are queued in the order they are asked: no accounting, the format option,
        // no mail.
        destino = inst.arquivo(QString::fromLatin1(c.arquivo));
        inst.dialogos.responde(false);
        inst.dialogos.responde(c.opcao);
        inst.dialogos.responde(false);  // no mail
        w->btnExportar->click();
        EXPECT_EQ(propostos.last(), QString::fromLatin1(c.arquivo));
        ASSERT_TRUE(QFile::exists(destino)) << c.arquivo;
        QStringList args = c.args;
        args << destino;
        // pdftotext takes "-" after the file so its text goes to standard output.
        if (QLatin1String(c.programa) == QLatin1String("pdftotext"))
            args << QStringLiteral("-");
        const QString texto = Le(QString::fromLatin1(c.programa), args);
        // The spreadsheet script prints numbers with format(v, '.2f'), so there the net reads
        // 960.00; the other two tools show the report's 960,00.
        const QString liquido = QLatin1String(c.programa) == QLatin1String("/usr/bin/python3") ? QStringLiteral("960.00") : QStringLiteral("960,00");
        EXPECT_TRUE(texto.contains(liquido)) << c.programa << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("CONTRATANTE UM"))) << c.programa;
        EXPECT_TRUE(texto.contains(QStringLiteral("1 Titulo(s)"))) << c.programa;
        EXPECT_TRUE(texto.contains(QStringLiteral("CALCULO DA OPERAÇÃO"))) << c.programa << texto.toStdString();
    }
}

TEST_P(EmissaoContratos, AbertoPeloCadastroDeAditivosNoAditivoAtual)
{
    // A second aditivo exists so that the window must open on the selected one and not on some
    // other row.
    const QString outro = novoAditivo();
    auto* f = qobject_cast<TFormCadAdit*>(AbrePeloMenu("Movimentos > Aditivos", "TFormCadAdit"));
    ASSERT_NE(f, nullptr);
    // The row whose first column equals cod becomes current before the menu action runs.
    for (int i = 0; i < f->gradeLista->rowCount(); ++i)
        if (f->gradeLista->item(i, 0)->text() == cod)
            f->gradeLista->setCurrentCell(i, 0);
    QString escolhido;
    // The callback runs when the window opens modally. It reads the code in column 0 of that
    // window's current row, then closes the window so the modal run ends.
    auto guarda = AoAbrirModal("TfoEmissaoContratos", [&](QWidget* j) {
        auto* e = qobject_cast<TfoEmissaoContratos*>(j);
        escolhido = e->gradeAditivos->item(e->gradeAditivos->currentRow(), 0)->text();
        j->close();
    });
    for (QAction* a : f->menuLista->actions())
        if (a->text() == QStringLiteral("Emissão de Contratos Gráficos"))
            a->trigger();
    EXPECT_EQ(escolhido, cod);
    EXPECT_NE(escolhido, outro);
}

// Every test in the suite runs once on SQLite and once on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Bases, EmissaoContratos, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
