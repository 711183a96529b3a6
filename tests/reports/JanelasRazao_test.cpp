// The ledger and settlement listing windows as a user drives them, and their pictures.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "ListagemTeste.h"
#include "core/Impressao.h"
#include "core/RegistroJanelas.h"
#include "reports/ui/TfoRelBaixasPorDataPgto.h"
#include "reports/ui/TfoRelPlanoContas.h"
#include "reports/ui/TfoRelRazao.h"
#include "reports/ui/TfoRelTotBaixaPorHistorico.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Fixture for the window tests. Google Test builds a new fixture for each test, so each test gets
// its own installation, session and dialog script. Each test runs under system "0" on branch 1
// with a reset print engine. The default company base holds two history rows, which the
// settlement-by-history window reads back.
class JanelasRazao : public ::testing::Test {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        base = &inst.empresaPadrao();
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.CodigoFilial = 1;
        // Print settings are reset when each test starts and again when it ends. This keeps a
        // destination, type or page length set by one test, as the printing test sets 'I', 'T' and
        // 66, out of the next test.
        ReiniciaImpressao();
        // The rows are written with code 7 first and code 3 second. The combo test below expects
        // code 3 (JUROS) before code 7, so the combo's order does not follow insertion order.
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 7}, {"DESC_HISTO", "PAGAMENTO"}});
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 3}, {"DESC_HISTO", "JUROS"}});
    }
    void TearDown() override { ReiniciaImpressao(); }
    // findChild searches the whole child tree by object name and type. It yields null when nothing
    // matches.
    template <class T>
    static T* filho(QWidget& w, const char* nome) { return w.findChild<T*>(QString::fromLatin1(nome)); }
    InstalacaoTeste inst;
    // Points into `inst`, so it is valid only while the fixture lives.
    BaseDados* base = nullptr;
};

// Checks the ledger window's title and default order, and which range edits each order enables. It
// also checks the copy of the first page number, one tab step, the refusal of page zero, and that
// the separate-days box is remembered.
TEST_F(JanelasRazao, RazaoHabilitaFaixasPelaOrdemERecusaPaginaZero)
{
    // A QPointer turns null if the window deletes itself. The checks after OK and after close
    // depend on this instead of on a dangling pointer.
    QPointer<TfoRelRazao> w = new TfoRelRazao;
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Emissao do Razao"));
    EXPECT_EQ(filho<QComboBox>(*w, "ComboBox1")->currentText(), QStringLiteral("Classificacao"));
    GuardaCaptura(w, QStringLiteral("TfoRelRazao"));
    struct Caso {
        int ordem;
        bool codigo, nome, classe;
    };
    // Each case gives an order index and the enabled state of the code-start, name-end and
    // level-9-end edits. Order 0 enables the name and class ranges, order 1 only the code range,
    // and order 2 only the class range.
    for (const Caso& c : {Caso{0, false, true, true}, Caso{1, true, false, false}, Caso{2, false, false, true}}) {
        filho<QComboBox>(*w, "ComboBox1")->setCurrentIndex(c.ordem);
        // The order index is added to every failure message, so a failing case can be told apart.
        EXPECT_EQ(filho<QLineEdit>(*w, "meCod_Ini")->isEnabled(), c.codigo) << c.ordem;
        EXPECT_EQ(filho<QLineEdit>(*w, "meNome_Fim")->isEnabled(), c.nome) << c.ordem;
        EXPECT_EQ(filho<QLineEdit>(*w, "meNiv9_Fim")->isEnabled(), c.classe) << c.ordem;
    }
    // Leaving the first page number copies it to the first page printed.
    auto* pag = filho<QLineEdit>(*w, "mePag_Ini");
    // Focus is set and editingFinished is emitted by hand because QLineEdit::setText does not emit
    // that signal.
    pag->setFocus();
    pag->setText(QStringLiteral("0000"));
    emit pag->editingFinished();
    // Edit1 gets the text as typed, "0000", not a number parsed from it.
    EXPECT_EQ(filho<QLineEdit>(*w, "Edit1")->text(), QStringLiteral("0000"));
    // The level edits follow one another in the tab chain.
    EXPECT_EQ(filho<QLineEdit>(*w, "meNiv1_Ini")->nextInFocusChain(), filho<QLineEdit>(*w, "meNiv2_Ini"));
    // With first page "0000", OK must raise exactly this one error, and the window must stay open.
    BotaoComTexto(*w, QStringLiteral("OK"))->click();
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")), QStringList{QStringLiteral("A página inicial deve ser 1 ou maior.")});
    // ASSERT instead of EXPECT, so the isVisible call below never runs on a deleted window.
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    // The separate-days choice comes back in the next session.
    filho<QCheckBox>(*w, "chkSeparaDiaDia")->setChecked(true);
    w->close();
    // A second window built after the close starts with the box ticked. So the choice is stored no
    // later than the close and read when a window is built.
    TfoRelRazao outra;
    EXPECT_TRUE(filho<QCheckBox>(outra, "chkSeparaDiaDia")->isChecked());
}

// Both bases hold account 1101 with different names. Only the accounting folder's name may appear
// in the printout, so the ledger must read the base found through the session's accounting
// directory.
TEST_F(JanelasRazao, RazaoImprimeDaPastaDaContabilidade)
{
    inst.criaBase(QStringLiteral("CONTAB"));
    inst.sessao.DiretorioContabilidade = QStringLiteral("C:\\CONTAB");
    // The ASSERT stops the test if no base is found for that folder path.
    BaseDados* contab = BaseDados::daPasta(inst.sessao.DiretorioContabilidade);
    ASSERT_NE(contab, nullptr);
    const QDate hoje = QDate::currentDate();
    GravaLinha(*contab, "Contas.DB", {{"Filial", 1}, {"Cod_Reduz", 1101}, {"NOME", "CAIXA DA CONTABILIDADE"}});
    GravaLinha(*base, "Contas.DB", {{"Filial", 1}, {"Cod_Reduz", 1101}, {"NOME", "CAIXA DA EMPRESA"}});
    // The same entry, dated today with today's year-month, goes into both bases. The account name
    // is then the only difference between them.
    for (BaseDados* b : {contab, base})
        GravaLinha(*b, "Loteictb.DB", {{"Filial", 1}, {"Num_Lote", 1}, {"Tipo_Lote", 1}, {"Autoincremento", 1},
                                       {"Ano_Mes", hoje.toString(QStringLiteral("yyyyMM"))}, {"Cod_Reduz", 1101}, {"Dt_Movim", hoje},
                                       {"Vlr_Contab", 10.0}, {"D_C", "0"}, {"Historico", "VENDA"}});
    const QString porta = inst.arquivo(QStringLiteral("porta.prn"));
    inst.sessao.PortaImpressao = porta;
    Impressao().DestinoImpressao = 'I';
    Impressao().TipoImpressao = 'T';
    Impressao().LinhasPorPagina = 66;
    QPointer<TfoRelRazao> w = new TfoRelRazao;
    w->show();
    // Answers yes to the confirmation the print asks for.
    inst.dialogos.responde(true);
    BotaoComTexto(*w, QStringLiteral("OK"))->click();
    // A window that deleted itself and one that is only hidden both count as closed.
    EXPECT_TRUE(w.isNull() || !w->isVisible());  // closed once printed
    // Joining the lines lets one contains check cover the whole printout. It also lets the failure
    // message show all of it.
    const QString texto = LinhasImpressas(porta).join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("CAIXA DA CONTABILIDADE"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("CAIXA DA EMPRESA")));
}

TEST_F(JanelasRazao, JanelasDasBaixasEDoPlano)
{
    {
        TfoRelBaixasPorDataPgto w;
        w.show();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Baixas por Data de Pagamento"));
        // The start date defaults to six days before today, written as dd/MM/yyyy.
        EXPECT_EQ(filho<QLineEdit>(w, "meDataIni")->text(), QDate::currentDate().addDays(-6).toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(filho<QComboBox>(w, "ComboBox2")->currentText(), QStringLiteral("RECEBER"));
        EXPECT_EQ(filho<QLineEdit>(w, "DBEdit1")->text(), QStringLiteral("0,00"));
        GuardaCaptura(&w, QStringLiteral("TfoRelBaixasPorDataPgto"));
        // A non-numeric value in Edit1 makes OK raise exactly one error and keeps the window open.
        filho<QLineEdit>(w, "Edit1")->setText(QStringLiteral("X"));
        BotaoComTexto(w, QStringLiteral("OK"))->click();
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 1);
        EXPECT_TRUE(w.isVisible());
    }
    {
        TfoRelTotBaixaPorHistorico w;
        w.show();
        auto* h = filho<QComboBox>(w, "ComboBox1");
        ASSERT_EQ(h->count(), 3);
        EXPECT_EQ(h->itemText(0), QStringLiteral("TODOS"));
        EXPECT_EQ(h->itemText(1), QStringLiteral("JUROS"));
        // The item data holds the history code, so the code can be checked apart from the shown
        // text.
        EXPECT_EQ(h->itemData(2).toInt(), 7);
        EXPECT_NE(BotaoComTexto(w, QStringLiteral("Fechar")), nullptr);
        GuardaCaptura(&w, QStringLiteral("TfoRelTotBaixaPorHistorico"));
    }
    {
        TfoRelPlanoContas w;
        w.show();
        EXPECT_EQ(filho<QLineEdit>(w, "Edit2")->text(), QStringLiteral("zzzzzzzzzzzzzzzzz"));
        // Under the default order Edit2 holds the all-"z" text. Switching to order 1 resets both
        // range edits to the numeric bounds 000000 and 999999.
        filho<QComboBox>(w, "ComboBox1")->setCurrentIndex(1);
        EXPECT_EQ(filho<QLineEdit>(w, "Edit1")->text(), QStringLiteral("000000"));
        EXPECT_EQ(filho<QLineEdit>(w, "Edit2")->text(), QStringLiteral("999999"));
        GuardaCaptura(&w, QStringLiteral("TfoRelPlanoContas"));
    }
    // The registry is checked by class name. Renaming one of these classes therefore needs its
    // registry entry to follow.
    for (const char* nome : {"TfoRelRazao", "TfoRelBaixasPorDataPgto", "TfoRelTotBaixaPorHistorico", "TfoRelPlanoContas"})
        EXPECT_TRUE(Janelas().registrada(QString::fromLatin1(nome))) << nome;
}

}  // namespace
