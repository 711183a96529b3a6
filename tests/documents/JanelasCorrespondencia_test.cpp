// The letter, label, envelope and souvenir-card windows as a user meets them: every one opened
// from its menu item, the letter recorded through its window, the envelope hand-off after
// "Imprimir", and the report forms rendered to pictures (XEVA_CAPTURA keeps them).

#include "AplicacaoTeste.h"
#include "DocumentosTeste.h"
#include "InstalacaoDemo.h"
#include "InteracaoRoteiro.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Edicoes.h"
#include "core/Menus.h"
#include "core/RegistroJanelas.h"
#include "core/RelatorioBandas.h"
#include "core/Tabela.h"
#include "documents/letters/Cartas.h"
#include "documents/mailing/Envelopes.h"
#include "documents/mailing/Etiquetas.h"
#include "documents/mailing/EtiquetasFolha.h"
#include "documents/mailing/Lembrancas.h"
#include "documents/ui/JanelaEtiquetasFolha.h"
#include "documents/ui/TfoCadCartas.h"
#include "documents/ui/TfoEmiteCarta.h"
#include "documents/ui/TfoEtiqCli2Colunas2.h"
#include "documents/ui/TfoImprimeDestinatarioRemetenteEmEnvelope.h"
#include "documents/ui/TfoLemb.h"
#include "documents/ui/TfoRelLembranca.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Fixture for the correspondence tests: each test starts from the DocumentoTeste base plus one
// issuing branch and two customers, with every menu item allowed, and ends with the report viewer
// and menu gate cleared and every program window closed.
class JanelasCorrespondencia : public DocumentoTeste {
protected:
    // The application is ensured before the base fixture's setup runs; the session then points at
    // branch 1, edition 10 and system "0", the keys the rows written below carry.
    void SetUp() override
    {
        GaranteAplicacao();
        DocumentoTeste::SetUp();
        inst.sessao.EdicaoFilial = 10;
        inst.sessao.CodigoFilial = 1;
        inst.sessao.SistemaAtual = QStringLiteral("0");
        // The branch row feeds the sender data: the envelope test expects "AV BRASIL, 100 -
        // CENTRO" and "95000-123 - CAXIAS/RS" built from these fields, and RemetenteEnvelope
        // returns its NOME.
        GravaLinha(*base, "Filial.DB", {{"Filial", 1}, {"NOME", "EMPRESA EMISSORA LTDA"}, {"FIL_ENDERE", "AV BRASIL"},
                                        {"FIL_NUMERO", 100}, {"FIL_BAIRRO", "CENTRO"}, {"FIL_CEP", "95000123"},
                                        {"FIL_CIDADE", "CAXIAS"}, {"FIL_ESTADO", "RS"}, {"FIL_FONE", "5432221111"}});
        // Customer 10 has a full address with number and complement; the letter tests locate it by
        // Cod_Clifor 10.
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"Sistema", "0"}, {"NOME", "MARIA COBRANCA"},
                                        {"ENDERECO", "RUA DAS FLORES"}, {"NUMERO", 12}, {"BAIRRO", "CENTRO"},
                                        {"COD_CEPEND", "95020450"}, {"CIDADE", "CAXIAS DO SUL"}, {"ESTADO", "RS"},
                                        {"COMPLEMENTO", "AP 3"}});
        // Customer 11 has no NUMERO or COMPLEMENTO, so the envelope selection of codes 11 and 10
        // covers an address without a number.
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 11}, {"Sistema", "0"}, {"NOME", "ANTONIO SEM NUMERO"},
                                        {"ENDERECO", "ESTRADA VELHA"}, {"BAIRRO", "INTERIOR"}, {"COD_CEPEND", "95150000"},
                                        {"CIDADE", "NOVA PETROPOLIS"}, {"ESTADO", "RS"}});
        // The gate answers true for every value it is given, so each menu item in these tests can
        // be opened whatever the edition.
        DefinePortaoMenus([](int) { return true; });
    }
    // Teardown clears the viewer a test may have set, empties the menu gate, closes windows left
    // open and only then runs the base teardown.
    void TearDown() override
    {
        DefineVisualizadorRelatorio(nullptr);
        DefinePortaoMenus({});
        FechaJanelasPrograma();
        DocumentoTeste::TearDown();
    }
    // Page 1 of a report as a picture kept under XEVA_CAPTURA; the share of inked pixels.
    static double guarda(RelatorioBandas& r, const QString& nome, int pagina = 1)
    {
        // The page is rendered at 96 dpi and saved only when a capture folder is set; a pixel
        // counts as ink when its gray level is under 128, so 1,000 inked pixels out of 100,000
        // return 0.01.
        const QImage img = r.imagemPagina(pagina, 96);
        if (!PastaCaptura().isEmpty())
            img.save(PastaCaptura() + QLatin1Char('/') + nome + QStringLiteral(".png"));
        int tinta = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                tinta += qGray(img.pixel(x, y)) < 128;
        return double(tinta) / (img.width() * img.height());
    }
};

// Each case sets its edition before opening the item, so one item text can map to different
// classes: "Etiquetas 2 Colunas" opens TfoEtiqCli2Colunas under edition 10, TfoEtiqCliVolbren
// under EdicaoVolbren and TfoEtiqCliUlmo under EdicaoMenuUlmo.
TEST_P(JanelasCorrespondencia, CadaJanelaAbrePeloSeuItem)
{
    struct Caso {
        int edicao;
        const char* item;
        const char* classe;
    };
    const Caso casos[] = {
        {10, "Cadastros > Cartas", "TfoCadCartas"},
        {10, "Relatórios > Cadastro > Cartas", "TfoEmiteCarta"},
        {10, "Relatórios > Cadastro > Etiquetas", "TfoRelEtiquetasClientes"},
        {10, "Relatórios > Cadastro > Etiqutas Clientes Atraso 1 Coluna", "TfoEtiqCliAtraso"},
        {10, "Relatórios > Cadastro > Etiquetas 2 Colunas", "TfoEtiqCli2Colunas"},
        {10, "Relatórios > Cadastro > Etiquetas 2 Colunas 70x23,8mm", "TfoEtiqCli2Colunas2"},
        {EdicaoVolbren, "Relatórios > Cadastro > Etiquetas 2 Colunas", "TfoEtiqCliVolbren"},
        {EdicaoMenuUlmo, "Relatórios > Cadastro > Etiquetas 2 Colunas", "TfoEtiqCliUlmo"},
        {10, "Relatórios > Cadastro > Envelopes", "TfoImpEnvelopeSacado"},
        {EdicaoMenuEnvelope2, "Relatórios > Cadastro > Envelopes", "TfoImpEnvelopeSacado2"},
        {51, "Relatórios > Cadastro > Imprime Destinatário e Remetente em Envelope", "TfoImprimeDestinatarioRemetenteEmEnvelope"},
        {10, "Relatórios > Movimento > Envelopes para Mala Direta", "TfoRelEnvelopeMalaDireta"},
        {10, "Relatórios > Movimento > Lembranças", "TfoRelLembranca"},
    };
    // After each window is closed, pending events are processed before the next case changes the
    // edition and opens another window.
    for (const Caso& c : casos) {
        inst.sessao.EdicaoFilial = c.edicao;
        auto* w = qobject_cast<QWidget*>(AbrePeloMenu(c.item, c.classe));
        ASSERT_TRUE(w) << c.classe;
        EXPECT_TRUE(w->isVisible()) << c.classe;
        EXPECT_FALSE(w->windowTitle().isEmpty()) << c.classe;
        GuardaCaptura(w, QString::fromLatin1(c.classe));
        w->close();
        QApplication::processEvents();
    }
    // No error dialog may appear in any case; on failure the whole dialog log, joined by "|", is
    // printed.
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).isEmpty())
        << inst.dialogos.registro.join(QStringLiteral("|")).toStdString();
}

// On an empty Cartas table "Incluir" switches to page 1 and offers code 1; "Gravar" stores the
// text and returns to page 0, so the next "Incluir" offers 2. That entry is cancelled, and
// "Excluir" then removes the stored letter, leaving zero rows.
TEST_P(JanelasCorrespondencia, CadastroDeCartasIncluiNumeradoComEditorDe75Colunas)
{
    TfoCadCartas w;
    w.show();
    // The text editor wraps at the fixed column ColunasTextoCarta and uses a fixed-pitch font.
    EXPECT_EQ(w.meTexto->lineWrapMode(), QTextEdit::FixedColumnWidth);
    EXPECT_EQ(w.meTexto->lineWrapColumnOrWidth(), ColunasTextoCarta);
    EXPECT_TRUE(QFontInfo(w.meTexto->font()).fixedPitch());
    BotaoComTexto(w, QStringLiteral("Incluir"))->click();
    EXPECT_EQ(w.paginas->currentIndex(), 1);
    EXPECT_EQ(w.edCodigo->text(), QStringLiteral("1"));
    w.edDescricao->setText(QStringLiteral("PRIMEIRO AVISO"));
    w.meTexto->setPlainText(QStringLiteral("Prezado cliente,\nconsta em aberto."));
    GuardaCaptura(&w, QStringLiteral("TfoCadCartas-Cadastro"));
    BotaoComTexto(w, QStringLiteral("Gravar"))->click();
    EXPECT_EQ(w.paginas->currentIndex(), 0);
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Conteudo FROM Cartas WHERE Codigo = 1")).toString(),
              QStringLiteral("Prezado cliente,\nconsta em aberto."));
    BotaoComTexto(w, QStringLiteral("Incluir"))->click();
    EXPECT_EQ(w.edCodigo->text(), QStringLiteral("2"));
    BotaoComTexto(w, QStringLiteral("Cancelar"))->click();
    // The yes answer is queued before "Excluir" so the confirmation returns true; the test then
    // checks the exact question text.
    inst.dialogos.responde(true);
    BotaoComTexto(w, QStringLiteral("Excluir"))->click();
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("confirma")), QStringList{QStringLiteral("Confirma exclusão do registro?")});
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Cartas")).toInt(), 0);
}

// One open duplicate of customer 10 falls in the date range, so OK lists one title on page 1 while
// the customer row is held in edit state.
TEST_P(JanelasCorrespondencia, EmissaoDeCartaGravaAvisoECancelarSoltaOCliente)
{
    GravaLinha(*base, "Cartas.db", {{"Codigo", 1}, {"Descricao", "AVISO"}, {"Conteudo", "LINHA UM\nLINHA DOIS\nLINHA TRES"}});
    GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", "D1"},
                                      {"DATA_ENT", QDate(2026, 1, 2)}, {"DATA_EMI", QDate(2026, 1, 2)},
                                      {"DATA_VEN", QDate(2026, 2, 1)}, {"VALOR", 10.0}, {"Saldo", 10.0}});
    TfoEmiteCarta w;
    w.show();
    // The window's customer table must be positioned on code 10 before OK, or nothing is selected.
    ASSERT_TRUE(w.clientes().localiza({QStringLiteral("Cod_Clifor")}, {10}));
    w.meDataIni->setText(QStringLiteral("01/01/2026"));
    w.meDataFim->setText(QStringLiteral("31/12/2026"));
    w.btOk->click();
    ASSERT_EQ(w.paginas->currentIndex(), 1);
    EXPECT_EQ(w.grdTitulos->model()->rowCount(), 1);
    EXPECT_EQ(w.clientes().estado(), Tabela::Estado::Editando);
    // "Cancelar" lets the row go: another window may edit it.
    w.btCancelar->click();
    EXPECT_EQ(w.clientes().estado(), Tabela::Estado::Navegando);
    // A second Tabela on Clifor.DB shows that the row can be edited after "Cancelar": procuraChave
    // takes Filial 1 and Cod_Clifor 10, and the edit is cancelled so nothing changes.
    Tabela outra(*base, QStringLiteral("Clifor.DB"));
    ASSERT_TRUE(outra.abre());
    ASSERT_TRUE(outra.procuraChave({1, 10}));
    ASSERT_TRUE(outra.edita());
    outra.cancela();

    // The second OK reopens the titles page. Choosing index 2 in cbAviso ends as Seq_Cartas 3 on
    // the duplicate, and Obs1 is stored in the customer's OBSERVACAO after printing returns to
    // page 0.
    w.btOk->click();
    w.cbAviso->setCurrentIndex(2);
    w.edObs1->setText(QStringLiteral("CARTA ENVIADA"));
    GuardaCaptura(&w, QStringLiteral("TfoEmiteCarta-Documentos"));
    w.btImprimir->click();
    EXPECT_EQ(w.paginas->currentIndex(), 0);
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Seq_Cartas FROM Duplicat")).toInt(), 3);
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT OBSERVACAO FROM Clifor WHERE Cod_Clifor = 10")).toString(),
              QStringLiteral("CARTA ENVIADA"));
    EXPECT_EQ(linhas().value(15), QStringLiteral("LINHA UM"));  // no choice: the first template
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).isEmpty())
        << inst.dialogos.registro.join(QStringLiteral("|")).toStdString();
}

// Under EdicaoCartaRelatorio the letter is drawn as a report form rather than as text pages, and
// Obs2 is written to the matrix base of the chain folder.
TEST_P(JanelasCorrespondencia, CartaDaEdicao51EmFormularioECopiaNaMatriz)
{
    inst.sessao.EdicaoFilial = EdicaoCartaRelatorio;
    inst.sessao.PastaRedeLojas51 = QStringLiteral("REDE51");
    // The matrix base is created under REDE51\MATRIZ; PastaMatrizCarta with this session and 51
    // must resolve to it, or the assert below stops the test.
    inst.criaBase(QStringLiteral("REDE51\\MATRIZ"));
    BaseDados* matriz = BaseDados::daPasta(PastaMatrizCarta(inst.sessao, 51));
    ASSERT_TRUE(matriz);
    GravaLinha(*matriz, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "MARIA"}});
    QString texto;
    // Twelve lines, each longer than the form's width, exercise word wrapping; the result must
    // still fit one page with over 0.5% ink.
    for (int i = 1; i <= 12; ++i)
        texto += QStringLiteral("Linha %1 do texto da carta de cobrança, que segue com palavras bastantes para quebrar "
                                "dentro da largura do formulário.\n").arg(i);
    GravaLinha(*base, "Cartas.db", {{"Codigo", 1}, {"Descricao", "AVISO"}, {"Conteudo", texto}});
    double tinta = 0;
    int paginas = 0;
    // The viewer callback receives the report the window produces and records its page count and
    // ink share.
    DefineVisualizadorRelatorio([&](RelatorioBandas& r) {
        paginas = r.quantidadePaginas();
        tinta = guarda(r, QStringLiteral("Carta-edicao51"));
    });
    TfoEmiteCarta w;
    w.show();
    ASSERT_TRUE(w.clientes().localiza({QStringLiteral("Cod_Clifor")}, {10}));
    w.meDataIni->setText(QStringLiteral("01/01/2026"));
    w.meDataFim->setText(QStringLiteral("31/12/2026"));
    w.btOk->click();
    w.edObs2->setText(QStringLiteral("NA MATRIZ"));
    w.btImprimir->click();
    EXPECT_EQ(paginas, 1);
    EXPECT_GT(tinta, 0.005);
    // The report path writes no text bytes, so the text output stays empty.
    EXPECT_TRUE(bytes().isEmpty());  // no text page
    EXPECT_EQ(Consulta::escalar(*matriz, QStringLiteral("SELECT OBSERVA2 FROM Clifor")).toString(), QStringLiteral("NA MATRIZ"));
}

// With customer 12 added there are three customers; quantity 2 gives 6 pending labels, and the
// quantity spin box drops back to 1 after OK.
TEST_P(JanelasCorrespondencia, EtiquetasPequenasAcumulamEImprimemUmaColuna)
{
    GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 12}, {"Sistema", "0"}, {"NOME", "ZULMIRA"}});
    TfoEtiqCli2Colunas2 w;
    w.show();
    // Three customers twice: three full rows of two.
    w.seQtd->setValue(2);
    w.btOk->click();
    EXPECT_EQ(w.pendentes().size(), 6);
    EXPECT_EQ(w.seQtd->value(), 1);
    w.btImprimir->click();
    EXPECT_TRUE(w.pendentes().isEmpty());
    // Each row of labels takes 6 printed lines, so 3 rows give 18, and printing empties the
    // pending list.
    EXPECT_EQ(linhasImpressas(), 3 * 6);
    // Two selections add up; one label a row.
    apaga();
    w.btOk->click();
    w.btOk->click();
    EXPECT_EQ(w.pendentes().size(), 6);
    w.rb1Coluna->setChecked(true);
    w.btImprimir->click();
    EXPECT_EQ(linhasImpressas(), 6 * 6);
}

TEST_P(JanelasCorrespondencia, DestinatarioRemetenteGravaTransferenciaAoImprimir)
{
    const QString pasta = inst.arquivo(QStringLiteral("impressao"));
    inst.sessao.DiretorioImpressao = pasta;
    TfoImprimeDestinatarioRemetenteEmEnvelope w;
    w.show();
    EXPECT_EQ(w.edRemet2->text(), QStringLiteral("AV BRASIL, 100 - CENTRO"));
    EXPECT_EQ(w.edRemet3->text(), QStringLiteral("95000-123 - CAXIAS/RS"));
    inst.dialogos.escolheCodigos({QStringLiteral("11"), QStringLiteral("10")});
    w.btSeleciona->click();
    EXPECT_EQ(w.codigos, (QList<qint64>{11, 10}));
    w.edRemet1->setText(QStringLiteral("LOJA CENTRO"));
    w.btImprimir->click();
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/TMP112.db")));
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).isEmpty())
        << inst.dialogos.registro.join(QStringLiteral("|")).toStdString();
    GuardaCaptura(&w, QStringLiteral("TfoImprimeDestinatarioRemetenteEmEnvelope"));
}

// The child's row has its baptism on the date typed in meData; OK opens TfoLemb modally for that
// child.
TEST_P(JanelasCorrespondencia, LembrancaGuardaCelebranteMesmoSemImprimir)
{
    const QDate d(2026, 4, 12);
    GravaLinha(*base, "FILHOS.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"Numero", 1}, {"NOME", "ana"}, {"Sexo", "F"},
                                    {"BT_DATA", d}, {"BT_IGREJA", "MATRIZ"}, {"LOCALNASC", "CAXIAS"},
                                    {"DATA_NASC", QDate(2025, 12, 1)}, {"BT_PADRIN1", "JOAO"}, {"BT_PADRIN2", "ROSA"}});
    TfoRelLembranca w;
    w.show();
    w.meData->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
    w.edCelebrante->setText(QStringLiteral("PE PEDRO"));
    QStringList vistos;
    // The handler copies the card's values, captures the window and clicks "Fechar", so no card is
    // printed and btOk's click returns.
    auto modal = AoAbrirModal("TfoLemb", [&](QWidget* j) {
        auto* c = static_cast<TfoLemb*>(j);
        vistos = c->cartao().valores;
        GuardaCaptura(c, QStringLiteral("TfoLemb"));
        c->btFechar->click();
    });
    w.btOk->click();
    // The card has 14 values: the first is the name in upper case ("ana" becomes "ANA"), and the
    // last holds the celebrant after 30 spaces. The celebrant is still stored in
    // FILHOS.BT_CELEBRA.
    ASSERT_EQ(vistos.size(), 14);
    EXPECT_EQ(vistos[0], QStringLiteral("ANA"));
    EXPECT_EQ(vistos[13], QString(30, QLatin1Char(' ')) + QStringLiteral("PE PEDRO"));
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT BT_CELEBRA FROM FILHOS")).toString(), QStringLiteral("PE PEDRO"));
}

// Five labels starting at row 3 take two blank rows plus three rows of two, ending on row 5, which
// fits one page on both layouts (10 and 7 rows).
TEST_P(JanelasCorrespondencia, FormulariosDesenhados)
{
    // Both label sheets starting at row 3: two blank rows, then five labels in three rows.
    QList<DadosEtiqueta> cinco;
    for (const char* n : {"ANA", "BETO", "CARLA", "DORA", "EDU"}) {
        DadosEtiqueta e;
        e.nome = QString::fromLatin1(n) + QStringLiteral(" DA SILVA");
        e.rua = QStringLiteral("RUA DAS FLORES");
        e.numero = 120;
        e.complemento = QStringLiteral("AP 3");
        e.bairro = QStringLiteral("CENTRO");
        e.cep = QStringLiteral("95020450");
        e.cidade = QStringLiteral("CAXIAS DO SUL");
        e.estado = QStringLiteral("RS");
        cinco << e;
    }
    // Each tuple gives the capture name, the layout and the rows per page; a start row one past
    // that count pushes the first label onto page 2.
    for (const auto& [nome, layout, porPagina] : {std::tuple{"Etiquetas-Volbren", &LayoutFolhaVolbren(), 10},
                                                   std::tuple{"Etiquetas-Ulmo", &LayoutFolhaUlmo(), 7}}) {
        FolhaEtiquetas f;
        f.iniciaNaLinha(3);
        for (const DadosEtiqueta& e : cinco)
            f.adiciona(e);
        auto r = RelatorioFolhaEtiquetas(*layout, f.linhas());
        EXPECT_EQ(r->quantidadePaginas(), 1) << nome;
        EXPECT_GT(guarda(*r, QString::fromLatin1(nome)), 0.001) << nome;
        // A start row past one sheet pushes the first label to the next.
        FolhaEtiquetas g;
        g.iniciaNaLinha(porPagina + 1);
        g.adiciona(cinco[0]);
        EXPECT_EQ(RelatorioFolhaEtiquetas(*layout, g.linhas())->quantidadePaginas(), 2) << nome;
    }
    // Both envelopes.
    QVariantMap c{{"NOME", "MARIA COBRANCA"}, {"ENDERECO", "RUA DAS FLORES"}, {"NUMERO", 12}, {"COMPLEMENTO", "AP 3"},
                  {"BAIRRO", "CENTRO"}, {"COD_CEPEND", "95020450"}, {"CIDADE", "CAXIAS DO SUL"}, {"ESTADO", "RS"}};
    // RemetenteEnvelope fills the sender from the branch row. With a sender the envelope is
    // portrait; with nullptr it is landscape and is checked against a lower ink threshold.
    DadosEmitente rem;
    ASSERT_TRUE(RemetenteEnvelope(*base, &rem, nullptr));
    EXPECT_EQ(rem.nome, QStringLiteral("EMPRESA EMISSORA LTDA"));
    auto retrato = RelatorioEnvelopeSacado(c, &rem);
    EXPECT_EQ(retrato->quantidadePaginas(), 1);
    EXPECT_FALSE(retrato->paisagem);
    EXPECT_GT(guarda(*retrato, QStringLiteral("Envelope-sacado")), 0.0005);
    auto paisagem = RelatorioEnvelopeSacado(c, nullptr);
    EXPECT_TRUE(paisagem->paisagem);
    EXPECT_EQ(paisagem->quantidadePaginas(), 1);
    EXPECT_GT(guarda(*paisagem, QStringLiteral("Envelope-sacado2")), 0.0002);
    // A baptism card on an A4 page of 100 dots per inch.
    QVariantMap filho{{"NOME", "ana maria"}, {"SEXO", "F"}, {"NOME_PAI", "PEDRO SOUZA"}, {"CONJUGE", "LUCIA SOUZA"},
                      {"LOCALNASC", "CAXIAS DO SUL"}, {"DATA_NASC", QDate(2025, 12, 1)}, {"BT_IGREJA", "MATRIZ SAO PELEGRINO"},
                      {"BT_DATA", QDate(2026, 4, 12)}, {"BT_PADRIN1", "JOAO"}, {"BT_PADRIN2", "ROSA"},
                      {"BT_CELEBRA", "PE PEDRO"}};
    // At 827 by 1169 pixels and 3937 dots per meter (3937 × 0.0254 ≈ 100 dpi), the image is an A4
    // page of 8.27 by 11.69 inches.
    QImage img(827, 1169, QImage::Format_RGB32);
    img.setDotsPerMeterX(3937);
    img.setDotsPerMeterY(3937);
    img.fill(Qt::white);
    {
        // The painter is scoped so it finishes before the image is saved; this drawing only yields
        // a capture and has no assertion.
        QPainter p(&img);
        DesenhaLembranca(p, TipoLembranca::Batismo, CartaoDoFilho(TipoLembranca::Batismo, filho));
    }
    if (!PastaCaptura().isEmpty())
        img.save(PastaCaptura() + QStringLiteral("/Lembranca-batismo.png"));
}

// The demo installation's matrix base must offer next letter code 4, list at least two customers
// overdue within the last 60 days, and return exactly two baptisms on 12 April of the current
// year.
TEST(CorrespondenciaDemo, CartasAtrasadosFilhosEMatrizDaRede)
{
    GaranteAplicacao();
    InstalacaoDemo demo;
    ASSERT_TRUE(demo.criada()) << demo.erro().toStdString();
    InteracaoRoteiro dialogos;
    DadosSessao& s = demo.sessao;
    s.DiretorioEmpresa = QStringLiteral("C:\\NORVEL\\MATRIZ");
    BaseDados& b = BaseDados::Norvel();
    ASSERT_TRUE(b.abrePasta(s.DiretorioEmpresa));
    EXPECT_EQ(ProximoCodigoCarta(b), 4);
    QList<QVariantMap> atrasados;
    const QDate hoje = QDate::currentDate();
    ASSERT_TRUE(ClientesEmAtraso(b, 1, hoje.addDays(-60), hoje, &atrasados, nullptr));
    EXPECT_GE(atrasados.size(), 2);
    QList<QVariantMap> filhos;
    ASSERT_TRUE(FilhosDaData(b, TipoLembranca::Batismo, QDate(hoje.year(), 4, 12), &filhos, nullptr));
    EXPECT_EQ(filhos.size(), 2);
    EXPECT_FALSE(s.DiretorioImpressao.isEmpty());
    // The chain's head office answers the letter's copy of the observations.
    QString erro;
    // The observation copy to the chain's head office must succeed for both editions 51 and 167;
    // any error text is printed.
    EXPECT_TRUE(CopiaObservacoesMatriz(s, 51, 6, 9101, QStringLiteral("OBS"), QString(), &erro)) << erro.toStdString();
    EXPECT_TRUE(CopiaObservacoesMatriz(s, 167, 3, 9101, QStringLiteral("OBS"), QString(), &erro)) << erro.toStdString();
}

// The suite runs only on SQLite, with NomeBase naming each instance.
INSTANTIATE_TEST_SUITE_P(Bases, JanelasCorrespondencia, ::testing::Values(TipoBase::SQLite), NomeBase);

}  // namespace
