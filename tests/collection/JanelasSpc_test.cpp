// The SPC windows offscreen: the inclusion forms over the customer picker, the bulletin, the old
// titles' register writing "Reg.SPC" with the title's number on leaving the row, and the deletion
// refusing an unprinted row.
#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "InteracaoRoteiro.h"
#include "collection/ui/JanelasSpc.h"
#include "core/Consulta.h"
#include "core/Menus.h"
#include "core/RegistroJanelas.h"
#include "core/RelatorioBandas.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class JanelasSpc : public ::testing::Test {
protected:
    // Runs before each test. It seeds two customers, 10 (Ana Souza) and 11 (Bruno Lima), in system
    // "0" of the default company. Only customer 10 gets titles, so every "no open titles" and
    // empty-list case relies on customer 11.
    void SetUp() override
    {
        GaranteAplicacao();
        base = &inst.empresaPadrao();
        // The session system must match the "0" written in Sistema/SISTEMA below, or the seeded
        // rows would belong to another system.
        inst.sessao.SistemaAtual = QStringLiteral("0");
        // The menu gate answers true for every item, so abre() can trigger any menu entry.
        // TearDown resets it to an empty gate.
        DefinePortaoMenus([](int) { return true; });
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"Sistema", "0"}, {"NOME", "Ana Souza"}, {"CIDADE", "Canoas"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 11}, {"Sistema", "0"}, {"NOME", "Bruno Lima"}, {"CIDADE", "Esteio"}});
        // Two identical titles, V-1 and V-2, each with value and balance 100.0. Tests that add
        // them up expect 200,00.
        for (const char* dup : {"V-1", "V-2"})
            GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", dup},
                                              {"DATA_ENT", QDate(2020, 1, 10)}, {"DATA_VEN", QDate(2020, 2, 10)}, {"VALOR", 100.0},
                                              {"Saldo", 100.0}, {"Dias", 400}, {"TDoc_Cod", 99}});
    }
    // Clears the report viewer and menu gate so the next test starts from defaults. It then closes
    // each registered instance that is a QWidget, so abre() in the next test does not find a
    // window left open.
    void TearDown() override
    {
        DefineVisualizadorRelatorio(nullptr);
        DefinePortaoMenus({});
        for (const QString& c : RegistroJanelas::programa().classes())
            if (QObject* o = RegistroJanelas::programa().instancia(c))
                if (auto* w = qobject_cast<QWidget*>(o))
                    w->close();
        // Lets the queued close handling run before the next SetUp.
        QApplication::processEvents();
    }
    // Opens a window the way a user would, through the receivable-accounts menu. aoExibir() must
    // run before indice() looks the item up by its path. The result is null if the registry has no
    // instance of that class or it is not a T, which each test checks with ASSERT_NE.
    template <class T>
    T* abre(const QString& item, const char* classe)
    {
        EstadoMenu m(QStringLiteral("TMenuContasReceber"));
        m.aoExibir();
        const int i = m.indice(item);
        // The item path goes into the failure message, so a renamed menu entry shows which path
        // failed.
        EXPECT_GE(i, 0) << item.toStdString();
        m.aciona(i);
        // Processes pending events so the window triggered by the menu is created before the
        // registry lookup.
        QApplication::processEvents();
        return qobject_cast<T*>(Janelas().instancia(QString::fromLatin1(classe)));
    }
    // The preview: keeps each report's records and answers whether it printed.
    void visualizador(bool imprime)
    {
        // Each report shown appends its records as one entry of vistos. The answer imprime stands
        // for printed (true) or closed without printing (false).
        DefineVisualizadorRelatorio(VisualizadorRelatorio([this, imprime](RelatorioBandas& r) {
            vistos << r.registros();
            return imprime;
        }));
    }
    // QLineEdit::setText does not emit textEdited, so the signal is emitted by hand to run the
    // picker's typing handler.
    static void escolheCliente(SeletorClienteSpc* s, int codigo)
    {
        s->edCodigo->setText(QString::number(codigo));
        emit s->edCodigo->textEdited(s->edCodigo->text());
        ASSERT_EQ(s->codigo(), codigo);
    }
    // The column name is spliced into the SQL and the title number is bound as a parameter, so
    // campo must be one of the literal column names the tests pass.
    QVariant campoTitulo(const char* campo, const char* dup)
    {
        return Consulta::escalar(*base, QStringLiteral("SELECT %1 FROM Duplicat WHERE DUPLICATA = ?").arg(QLatin1String(campo)),
                                 {QString::fromLatin1(dup)});
    }
    InstalacaoTeste inst;
    // Non-owning pointer into inst's default company, set in SetUp.
    BaseDados* base = nullptr;
    // One entry per report handed to the viewer, each holding that report's record maps.
    QList<QList<QVariantMap>> vistos;
};

TEST_F(JanelasSpc, FormulariosDeInclusaoRegistradosComSeletorDeClientes)
{
    // All four inclusion forms must be in the registry before any of them is opened.
    for (const char* c : {"TfoRemessaSPC", "TfoRemessaSPC2", "TfoRemessaSPC3", "TfoRelExclCadSPC"})
        EXPECT_TRUE(RegistroJanelas::programa().registrada(QString::fromLatin1(c))) << c;
    visualizador(false);
    auto* w = abre<TfoRemessaSPC>(QStringLiteral("Relatórios > Movimento > Remessa SPC > Modelo 1"), "TfoRemessaSPC");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Remessa para SPC"));
    ASSERT_EQ(w->clientes->DBGrid1->rowCount(), 2);
    // The test expects edTDocIni to start as "000000".
    EXPECT_EQ(w->edTDocIni->text(), QStringLiteral("000000"));
    // The due-date upper bound defaults to ten days before today, in dd/MM/yyyy.
    EXPECT_EQ(w->meVctoFim->text(), QDate::currentDate().addDays(-10).toString(QStringLiteral("dd/MM/yyyy")));
    // The name search finds "bruno" in any case.
    w->clientes->edNome->setText(QStringLiteral("bru"));
    emit w->clientes->edNome->textEdited(QStringLiteral("bru"));
    EXPECT_EQ(w->clientes->codigo(), 11);
    GuardaCaptura(w, QStringLiteral("TfoRemessaSPC"));
    // Customer 11 is chosen and has no titles, so printing stops with a message and the viewer is
    // never called.
    w->btImprClick();
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
              QStringList{QStringLiteral("O cliente não possui títulos em aberto no período!")});
    EXPECT_TRUE(vistos.isEmpty());
    // Customer 10's two titles entered in 2020.
    escolheCliente(w->clientes, 10);
    // Both lower bounds move back so the 2020 entry and due dates of V-1 and V-2 fall in range.
    w->meEmisIni->setText(QStringLiteral("01/01/2020"));
    w->meVctoIni->setText(QStringLiteral("01/01/2020"));
    w->btImprClick();
    ASSERT_EQ(vistos.size(), 1);
    // One record joins the title numbers, each followed by "/", and sums the values: 100,00 +
    // 100,00 = 200,00.
    EXPECT_EQ(vistos[0][0].value("Documentos").toString(), QStringLiteral("V-1/V-2/"));
    EXPECT_EQ(vistos[0][0].value("Valor").toString(), QStringLiteral("200,00"));
    // A date that is no date stops with its message.
    w->meEmisFim->setText(QStringLiteral("31/02/2024"));
    w->btImprClick();
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")), QStringList{QStringLiteral("Data inválida: 31/02/2024")});
    EXPECT_EQ(vistos.size(), 1);
}

TEST_F(JanelasSpc, Modelo2ImprimeMarcaEReenvia)
{
    // A third customer, code 5, puts the list at 5, 10, 11 by code, so customer 10 sits at row 1
    // until the name ordering below.
    GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 5}, {"Sistema", "0"}, {"NOME", "Zilda Reis"}});
    visualizador(true);
    auto* w = abre<TfoRemessaSPC2>(QStringLiteral("Relatórios > Movimento > Remessa SPC > Modelo 2 - Crédito"), "TfoRemessaSPC2");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Remessa para SPC - Modelo 2 (Cad.Crédito)"));
    escolheCliente(w->clientes, 10);
    // The double click loads the chosen customer's titles, V-1 and V-2, into DBGrid2.
    w->DBGrid1DblClick();
    ASSERT_EQ(w->DBGrid2->rowCount(), 2);
    w->edAfiancado->setText(QStringLiteral("Carlos"));
    w->edObservacoes->setText(QStringLiteral("Obs"));
    w->edCodAssociada->setText(QStringLiteral("4321"));
    GuardaCaptura(w, QStringLiteral("TfoRemessaSPC2"));
    w->DBGrid2->selectRow(1);
    // The next confirmation is answered "yes".
    inst.dialogos.responde(true);
    w->btImpClick();
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("confirma")).contains(QStringLiteral("Confirma emissão para SPC?")));
    ASSERT_EQ(vistos.size(), 1);
    ASSERT_EQ(vistos[0].size(), 1);
    EXPECT_EQ(vistos[0][0].value("Conta").toString(), QStringLiteral("V-2"));
    EXPECT_EQ(vistos[0][0].value("Afiancado").toString(), QStringLiteral("Carlos"));
    // Printing the selected title sets RegSpc and writes its own number, V-2, into NumRegSpc.
    EXPECT_TRUE(campoTitulo("RegSpc", "V-2").toBool());
    EXPECT_EQ(campoTitulo("NumRegSpc", "V-2").toString(), QStringLiteral("V-2"));
    ASSERT_EQ(w->DBGrid2->rowCount(), 2);
    // Column 6 of the title list shows "X" for a title already sent.
    EXPECT_EQ(w->DBGrid2->item(1, 6)->text(), QStringLiteral("X"));
    // "Reenviar" undoes the flag; the title stays listed.
    w->DBGrid2->selectRow(1);
    w->Button2Click();
    EXPECT_FALSE(campoTitulo("RegSpc", "V-2").toBool());
    EXPECT_TRUE(campoTitulo("NumRegSpc", "V-2").toString().isEmpty());
    ASSERT_EQ(w->DBGrid2->rowCount(), 2);
    EXPECT_TRUE(w->DBGrid2->item(1, 6)->text().isEmpty());
    // Ordering the list by name keeps the customer and what was typed.
    ASSERT_EQ(w->clientes->DBGrid1->currentRow(), 1);
    QFocusEvent entra(QEvent::FocusIn);
    QApplication::sendEvent(w->clientes->edNome, &entra);
    // Ordered by name, Ana Souza comes before Bruno Lima and Zilda Reis, so customer 10 moves from
    // row 1 to row 0 and stays selected.
    EXPECT_EQ(w->clientes->DBGrid1->currentRow(), 0);
    EXPECT_EQ(w->clientes->codigo(), 10);
    EXPECT_EQ(w->DBGrid2->rowCount(), 2);
    EXPECT_EQ(w->edAfiancado->text(), QStringLiteral("Carlos"));
    // Another customer empties the list and both edits.
    escolheCliente(w->clientes, 11);
    EXPECT_EQ(w->DBGrid2->rowCount(), 0);
    EXPECT_TRUE(w->edAfiancado->text().isEmpty());
    EXPECT_EQ(w->edCodAssociada->text(), QStringLiteral("4321"));
}

// The cheques typed here are stored in table Cheque under Conta 'SPC' until a preview reports them
// printed.
TEST_F(JanelasSpc, Modelo3GuardaChequesEConcluiSoImpresso)
{
    auto* w = abre<TfoRemessaSPC3>(QStringLiteral("Relatórios > Movimento > Remessa SPC > Modelo 3 - Cheques"), "TfoRemessaSPC3");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Remessa para SPC - Modelo 3 (Cad.Cheques)"));
    escolheCliente(w->clientes, 11);
    w->edCodAssociada->setText(QStringLiteral("4321"));
    w->edAfiancado->setText(QStringLiteral("Fiador"));
    w->edBanco->setText(QStringLiteral("341"));
    w->edAgencia->setText(QStringLiteral("123456789012"));
    w->edCheque->setText(QStringLiteral("000555"));
    w->edValor->setText(QStringLiteral("1.234,56"));
    w->meEmissao->setText(QStringLiteral("05/02/2024"));
    w->edMotivo->setText(QStringLiteral("Sem fundos"));
    w->btImprClick();
    ASSERT_EQ(w->gradeCheques->rowCount(), 1);
    // The agency was typed with 12 digits, and the grid's column 1 holds the first 10.
    EXPECT_EQ(w->gradeCheques->item(0, 1)->text(), QStringLiteral("1234567890"));
    EXPECT_EQ(w->gradeCheques->item(0, 3)->text(), QStringLiteral("1.234,56"));
    // After a cheque is added, its cheque number and guarantor edits are cleared, while the
    // association code stays for the next cheque.
    EXPECT_TRUE(w->edCheque->text().isEmpty());
    EXPECT_TRUE(w->edAfiancado->text().isEmpty());
    EXPECT_EQ(w->edCodAssociada->text(), QStringLiteral("4321"));
    GuardaCaptura(w, QStringLiteral("TfoRemessaSPC3"));
    const auto guardados = [&] {
        return Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Cheque WHERE Conta = 'SPC'")).toInt();
    };
    // A closed preview keeps the cheque for the next time.
    visualizador(false);
    // The viewer answers "not printed", so the stored cheque must survive.
    w->btConcluirClick();
    QApplication::processEvents();
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_EQ(vistos[0][0].value("Cheque").toString(), QStringLiteral("000555"));
    EXPECT_EQ(guardados(), 1);
    // Reopening the form reloads the stored cheque into the grid.
    w = abre<TfoRemessaSPC3>(QStringLiteral("Relatórios > Movimento > Remessa SPC > Modelo 3 - Cheques"), "TfoRemessaSPC3");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->gradeCheques->rowCount(), 1);
    // Now the viewer answers "printed", and concluding deletes the stored cheques.
    visualizador(true);
    w->btConcluirClick();
    EXPECT_EQ(guardados(), 0);
}

TEST_F(JanelasSpc, BoletimImprimeDuasVezesEMarcaUmaVez)
{
    // Two bulletin rows, one for customer 10 and one for customer 11. Neither has Imprimiu set.
    GravaLinha(*base, "RegSpc.DB", {{"Filial", 1}, {"Cod_CliFor", 10}, {"Documento", "V-1"}, {"TipoDoc", "CRE"},
                                    {"Emissao", QDate(2020, 1, 10)}, {"Nome", "Ana Souza"}});
    GravaLinha(*base, "RegSpc.DB", {{"Filial", 1}, {"Cod_CliFor", 11}, {"Documento", "B-7"}, {"TipoDoc", "CRE"},
                                    {"Emissao", QDate(2020, 1, 12)}, {"Nome", "Bruno Lima"}});
    visualizador(false);
    auto* w = abre<TfoRelExclCadSPC>(QStringLiteral("Relatórios > Movimento > Remessa SPC > Exclusão Aviso Retidada"), "TfoRelExclCadSPC");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Relatório para Exclusão de Cadastro no SPC"));
    ASSERT_EQ(w->DBGrid1->rowCount(), 2);
    // Nothing is selected: no report and no question.
    w->btConcluirClick();  // nothing selected: nothing happens
    EXPECT_TRUE(vistos.isEmpty());
    w->DBGrid1->selectRow(0);
    // The test expects two clicks on row 0 to put two records in the report and the selection,
    // while only row 0 is marked.
    w->btImprClick();
    w->btImprClick();
    GuardaCaptura(w, QStringLiteral("TfoRelExclCadSPC"));
    // "No": nothing marked, the selection stays.
    inst.dialogos.responde(false);
    w->btConcluirClick();
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_EQ(vistos[0].size(), 2);
    EXPECT_TRUE(w->DBGrid1->item(0, 5)->text().isEmpty());
    inst.dialogos.responde(true);
    w->btConcluirClick();
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("confirma")).contains(QStringLiteral("Os Registros foram impressos?")));
    // After "yes" the selection is kept with both records until Button1Click clears it.
    EXPECT_EQ(w->selecao().size(), 2);
    EXPECT_EQ(w->DBGrid1->item(0, 5)->text(), QStringLiteral("X"));
    EXPECT_TRUE(w->DBGrid1->item(1, 5)->text().isEmpty());
    w->Button1Click();
    EXPECT_TRUE(w->selecao().isEmpty());
}

TEST_F(JanelasSpc, RegistroAntigoGravaAoSairDaLinha)
{
    // Only customer 10 has titles, so the customer grid lists one row and the title grid lists its
    // two titles.
    auto* w = abre<TfoRegistraSPC>(QStringLiteral("Utilitários > Registrar Movimentos Antigos no SPC"), "TfoRegistraSPC");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->gradeClientes->rowCount(), 1);
    ASSERT_EQ(w->gradeTitulos->rowCount(), 2);
    // Column 3 is the check column, and row 0 is V-1.
    w->gradeTitulos->setCurrentCell(0, 3);
    w->gradeTitulos->item(0, 3)->setCheckState(Qt::Checked);
    GuardaCaptura(w, QStringLiteral("TfoRegistraSPC"));
    // Ticking the box alone writes nothing.
    EXPECT_TRUE(Consulta::escalar(*base, QStringLiteral("SELECT NumRegSpc FROM Duplicat WHERE DUPLICATA = 'V-1'")).toString().isEmpty());
    // Leaving row 0 writes that row: RegSpc is set and NumRegSpc receives the title number V-1.
    w->gradeTitulos->setCurrentCell(1, 0);
    EXPECT_TRUE(Consulta::escalar(*base, QStringLiteral("SELECT RegSpc FROM Duplicat WHERE DUPLICATA = 'V-1'")).toBool());
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT NumRegSpc FROM Duplicat WHERE DUPLICATA = 'V-1'")).toString(),
              QStringLiteral("V-1"));
}

TEST_F(JanelasSpc, ExclusaoSoDoImpresso)
{
    GravaLinha(*base, "RegSpc.DB", {{"Filial", 1}, {"Cod_CliFor", 10}, {"Documento", "V-1"}, {"TipoDoc", "CRE"},
                                    {"Emissao", QDate(2020, 1, 10)}, {"Nome", "Ana Souza"}});
    // Only V-2 has Imprimiu set, so only V-2 may be deleted.
    GravaLinha(*base, "RegSpc.DB", {{"Filial", 1}, {"Cod_CliFor", 10}, {"Documento", "V-2"}, {"TipoDoc", "CRE"},
                                    {"Emissao", QDate(2020, 1, 10)}, {"Nome", "Ana Souza"}, {"Imprimiu", true}});
    auto* w = abre<TfoExcluiRegSpc>(QStringLiteral("Utilitários > Excluir Registro  do SPC"), "TfoExcluiRegSpc");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Exclusão de Registro no SPC"));
    ASSERT_EQ(w->DBGrid1->rowCount(), 2);
    GuardaCaptura(w, QStringLiteral("TfoExcluiRegSpc"));
    // Row 0 is V-1, which is not yet printed, so Button1Click refuses with a message.
    w->DBGrid1->selectRow(0);
    w->Button1Click();
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("mensagem")).contains(QStringLiteral("Este registro ainda não foi impresso para enviar ao SPC!")));
    w->DBGrid1->selectRow(1);
    inst.dialogos.responde(true);
    w->Button1Click();
    // Deleting printed V-2 leaves V-1 alone, with its number in column 2.
    ASSERT_EQ(w->DBGrid1->rowCount(), 1);
    EXPECT_EQ(w->DBGrid1->item(0, 2)->text(), QStringLiteral("V-1"));
}

}  // namespace
