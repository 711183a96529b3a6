// The cash register's dialogs driven as a user would, pictured offscreen with XEVA_CAPTURA.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "InstalacaoTeste.h"
#include "cash/CaixaLoja.h"
#include "cash/ui/TfoAberturaCaixa.h"
#include "cash/ui/TfoFechamentoCaixa.h"
#include "cash/ui/TfoRelFechaPeriodo.h"
#include "cash/ui/TfoTransferenciaCaixa.h"
#include "core/Acesso.h"
#include "core/Consulta.h"
#include "core/EntradaFilial.h"
#include "core/RelatorioBandas.h"
#include "core/UniaoLojas.h"
#include "core/RegistroJanelas.h"
#include "core/Tabela.h"
#include "core/ui/TeclasJanela.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPointer>
#include <QDir>
#include <QListWidget>
#include <QSettings>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Shorthand for money values written as decimals in expectations.
Dinheiro R(double v) { return Dinheiro::deDouble(v); }

// Seeds user ANA with password s and branch 1 with UltimaNota 9, which the transfer test later
// reads back as the coupon number.
class JanelasCaixa : public ::testing::Test {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        base = &inst.empresaPadrao();
        inst.sessao.CodigoFilial = 1;
        GravaLinha(*base, QStringLiteral("Usuarios.db"), {{"Codigo", "ANA"}, {"Nome", "ANA"}, {"Senha", "s"}});
        GravaLinha(*base, QStringLiteral("Filial.DB"), {{"Filial", 1}, {"NOME", "LOJA"}, {"UltimaNota", 9}});
        // These report value sets are global and read by the closing dialogs, so each test starts
        // and ends with them empty.
        ValoresRelFechaPeriodo = {};
        ValoresRelFechaPeriodoQuesna = {};
    }
    void TearDown() override
    {
        ValoresRelFechaPeriodo = {};
        ValoresRelFechaPeriodoQuesna = {};
        // Read by the opening dialog as the last closing value, so it must not carry over into
        // other tests.
        ValorUltimoFechamento = Dinheiro();
    }
    InstalacaoTeste inst;
    BaseDados* base = nullptr;
    // Uses the real current date, the same one the dialogs and report defaults use.
    const QDate hoje = QDate::currentDate();
};

TEST_F(JanelasCaixa, AberturaPelaEntradaDaFilialMostraODiaEOValorEGrava)
{
    // The branch entry reaches the dialog through the window registry with the day set.
    RegistroJanelas registro;
    registro.registra(QStringLiteral("TfoAberturaCaixa"), [] { return new TfoAberturaCaixa; });
    QDate diaMostrado;
    // Replaces the real display: it records the mode and the dialog's "dia" property, then deletes
    // the window so nothing stays open.
    registro.defineExibidor([&](QObject* j, Exibicao modo) {
        EXPECT_EQ(modo, Exibicao::Modal);
        diaMostrado = j->property("dia").toDate();
        delete j;
    });
    RegistroJanelas::defineAtual(&registro);
    MostraAberturaCaixa(QDate(2026, 12, 14));
    // Cleared so later code does not reach this local registry after it goes out of scope.
    RegistroJanelas::defineAtual(nullptr);
    EXPECT_EQ(diaMostrado, QDate(2026, 12, 14));

    // The opening dialog shows this value, formatted with a dot for thousands and a comma for
    // decimals, in a read-only box.
    ValorUltimoFechamento = R(1234.56);
    auto* w = new TfoAberturaCaixa;
    w->defineDia(hoje);
    w->show();
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Label1"))->text(), hoje.toString(QStringLiteral("dd/MM/yyyy")));
    QLineEdit* valor = w->findChild<QLineEdit*>(QStringLiteral("DBEdit1"));
    EXPECT_EQ(valor->text(), QStringLiteral("1.234,56"));
    EXPECT_TRUE(valor->isReadOnly());
    w->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("ANA"));
    w->findChild<QLineEdit*>(QStringLiteral("Edit3"))->setText(QStringLiteral("S"));
    GuardaCaptura(w, QStringLiteral("TfoAberturaCaixa"));
    // Answers the next confirmation with yes, so clicking Abrir goes on to write the row.
    inst.dialogos.responde(true);
    BotaoComTexto(*w, "Abrir")->click();
    Tabela t(*base, QStringLiteral("FechCaix.db"));
    ASSERT_TRUE(t.abre());
    // The row is keyed by date alone.
    ASSERT_TRUE(t.procuraChave({hoje}));
    EXPECT_EQ(t.dinheiro(QStringLiteral("Vlr_Abertura")), R(1234.56));
}

TEST_F(JanelasCaixa, FechamentoComESemDinheiro)
{
    GravaLinha(*base, QStringLiteral("FechCaix.db"), {{"Data", hoje}, {"Vlr_Abertura", 100.0}});
    // Edition 51 uses the Quesna dialog and its own value set; DBEdit8 is visible only there.
    for (int edicao : {0, 51}) {
        SCOPED_TRACE(edicao);
        inst.sessao.EdicaoFilial = edicao;
        const bool quesna = edicao == 51;
        ValoresFechamentoCaixa& valores = quesna ? ValoresRelFechaPeriodoQuesna : ValoresRelFechaPeriodo;
        valores.TotalEntradasCaixa = R(500);
        TfoFechamentoCaixa* w = quesna ? new TfoFechamentoCaixaQuesna : new TfoFechamentoCaixa;
        w->defineDia(hoje);
        ASSERT_TRUE(w->pronto());
        w->show();
        EXPECT_EQ(w->campo(QStringLiteral("DBEdit8"))->isVisible(), quesna);
        // 100 opening plus 500 in entries gives 600,00.
        EXPECT_EQ(w->campo(QStringLiteral("Edit1"))->text(), QStringLiteral("600,00"));
        w->campo(QStringLiteral("DBEdit5"))->setText(QStringLiteral("20"));
        // The recalculation runs on DBEdit5Exit, which is called after each of the two boxes is
        // filled.
        w->DBEdit5Exit();
        w->campo(QStringLiteral("DBEdit6"))->setText(QStringLiteral("5"));
        w->DBEdit5Exit();
        w->campo(QStringLiteral("DBEdit2"))->setText(QStringLiteral("300"));
        w->DBEdit2Exit();
        w->campo(QStringLiteral("DBEdit8"))->setText(QStringLiteral("42,50"));
        w->campo(QStringLiteral("Edit4"))->setText(QStringLiteral("Suprimento"));
        // 600 + 20 − 5 gives 615,00, and 615 − 300 gives the 315,00 in DBEdit3.
        EXPECT_EQ(w->campo(QStringLiteral("Edit1"))->text(), QStringLiteral("615,00"));
        EXPECT_EQ(w->campo(QStringLiteral("DBEdit3"))->text(), QStringLiteral("315,00"));
        GuardaCaptura(w, quesna ? QStringLiteral("TfoFechamentoCaixaQuesna") : QStringLiteral("TfoFechamentoCaixa"));
        BotaoComTexto(*w, "Cancelar")->click();
        // The cash amount reaches the chosen value set even after Cancelar, and even on edition 0
        // where its box is hidden.
        EXPECT_EQ(valores.ValorDinheiroCaixa, R(42.5));
    }
    // Cancelled both times: the row is as it was, and the lock is free again.
    ValoresRelFechaPeriodo.TotalEntradasCaixa = R(1);
    // Opening the day again succeeds, and the 20 typed earlier was not stored.
    FechamentoCaixa f(*base, ValoresRelFechaPeriodo);
    ASSERT_TRUE(f.abre(hoje));
    EXPECT_EQ(f.entradasDiversas(), Dinheiro());
}

TEST_F(JanelasCaixa, TransferenciaPeloMenu)
{
    // A second user is needed for the receiving side, checked with password t.
    GravaLinha(*base, QStringLiteral("Usuarios.db"), {{"Codigo", "BIA"}, {"Nome", "BIA"}, {"Senha", "t"}});
    auto* w = qobject_cast<TfoTransferenciaCaixa*>(
        AbrePeloMenu("Utilitários > Transferência de Caixa", "TfoTransferenciaCaixa"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Transferência de Caixa"));
    w->campo(QStringLiteral("DBEdit3"))->setText(QStringLiteral("250,00"));
    w->campo(QStringLiteral("Edit1"))->setText(QStringLiteral("ANA"));
    w->campo(QStringLiteral("Edit2"))->setText(QStringLiteral("s"));
    w->campo(QStringLiteral("Edit3"))->setText(QStringLiteral("BIA"));
    w->campo(QStringLiteral("Edit4"))->setText(QStringLiteral("t"));
    GuardaCaptura(w, QStringLiteral("TfoTransferenciaCaixa"));
    inst.dialogos.responde(true);
    BotaoComTexto(*w, "OK")->click();
    // Exactly one confirmation is asked, and no error is shown.
    EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("confirma: Confirma a Transferência?")});
    Tabela t(*base, QStringLiteral("FechCaii.DB"));
    ASSERT_TRUE(t.abre());
    ASSERT_TRUE(t.procuraChave({hoje, 1}));
    // Matches the 9 seeded as the branch's UltimaNota.
    EXPECT_EQ(t.inteiro(QStringLiteral("Cupom")), 9);
    // Closes the windows opened through the menu, so they do not leak into the next test.
    FechaJanelasPrograma();
}

TEST_F(JanelasCaixa, RelatorioDeFechamentoPeloMenu)
{
    // Edition 112 is expected to lock the printer option; edition 0 leaves it editable.
    for (int edicao : {0, 112}) {
        SCOPED_TRACE(edicao);
        inst.sessao.EdicaoFilial = edicao;
        auto* w = qobject_cast<TfoRelFechaPeriodo*>(
            AbrePeloMenu("Relatórios > Movimento > Fechamento de Período", "TfoRelFechaPeriodo"));
        ASSERT_NE(w, nullptr);
        // The report fields are compared as text, so today is formatted the way the masks show it.
        const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        EXPECT_EQ(w->campo(QStringLiteral("meDataIni"))->text(), hoje);
        EXPECT_EQ(w->campo(QStringLiteral("meDataFim"))->text(), hoje);
        EXPECT_EQ(w->campo(QStringLiteral("meVendIni"))->text(), QStringLiteral("000001"));
        EXPECT_EQ(w->campo(QStringLiteral("meVendFim"))->text(), QStringLiteral("999999"));
        EXPECT_TRUE(w->opcao(QStringLiteral("cbImpr"))->isChecked());
        // Editions 112, 177 and 201 print only on the text printer.
        EXPECT_EQ(w->opcao(QStringLiteral("cbImpr"))->isEnabled(), edicao == 0);
        if (edicao == 0) {
            GuardaCaptura(w, QStringLiteral("TfoRelFechaPeriodo"));
            // A period that ends before it starts is refused, its final date focused, nothing run.
            w->campo(QStringLiteral("meDataIni"))->setText(QStringLiteral("20/12/2026"));
            w->campo(QStringLiteral("meDataFim"))->setText(QStringLiteral("01/12/2026"));
            BotaoComTexto(*w, "Imprimir")->click();
            EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("erro: Data Final não pode ser menor que a Inicial.")});
            EXPECT_EQ(w->focusWidget(), w->campo(QStringLiteral("meDataFim")));
            // Esc from a box closes the window as "Fechar" does.
            InstalaTeclasJanelas();
            // The window may be deleted when it closes, so it is watched through a guarded
            // pointer.
            QPointer<QWidget> aberta(w);
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(w->campo(QStringLiteral("meDataIni")), &esc);
            // Lets any deferred close or deletion happen before the check.
            QApplication::processEvents();
            EXPECT_TRUE(!aberta || !aberta->isVisible());
        }
        FechaJanelasPrograma();
    }
}


// The report form: its first preview in the window's life is free; a print from a preview and
// every later preview ask 114, or 115 with "Somente Pagamentos"; a denied code cancels it.
TEST_F(JanelasCaixa, FormularioDoRelatorioPedeOCodigoDepoisDaPrimeiraPrevia)
{
    // Stores access codes 114 and 115, both set to the hash of "x".
    for (int codigo : {114, 115})
        GravaLinha(*base, QStringLiteral("Acesso.db"),
                   {{"FILIAL", 1}, {"CODIGO", codigo}, {"CONTEUDO", HashSenha(QStringLiteral("x"), RegraSenha::Acesso)}});
    QList<int> pedidos;
    bool nega = true;
    // Records every code requested; while nega is true it cancels, otherwise it answers "x".
    DefineJanelaSenhaAcesso([&](const PedidoSenhaAcesso& p) -> std::optional<RespostaSenhaAcesso> {
        pedidos << p.codigo;
        if (nega)
            return std::nullopt;
        return RespostaSenhaAcesso{QStringLiteral("x"), {}, {}};
    });
    int previas = 0;
    QList<bool> impressos;
    // Counts previews and records whether printing from each one was allowed; returning false
    // closes the preview.
    DefineVisualizadorRelatorio([&](RelatorioBandas& r) {
        ++previas;
        impressos << r.podeGerar();  // "Imprimir" in the preview
        return false;
    });
    auto* w = qobject_cast<TfoRelFechaPeriodo*>(
        AbrePeloMenu("Relatórios > Movimento > Fechamento de Período", "TfoRelFechaPeriodo"));
    ASSERT_NE(w, nullptr);
    w->opcao(QStringLiteral("cbImpr"))->setChecked(false);
    BotaoComTexto(*w, "Imprimir")->click();
    EXPECT_EQ(previas, 1);
    // The first preview is free; 114 was asked only for printing from it, and that was denied.
    EXPECT_EQ(pedidos, QList<int>{114});
    EXPECT_EQ(impressos, QList<bool>{false});
    nega = false;
    w->opcao(QStringLiteral("cbPgt"))->setChecked(true);
    BotaoComTexto(*w, "Imprimir")->click();
    EXPECT_EQ(previas, 2);
    // With cbPgt checked, 115 is asked once for the preview and once for the print, and both are
    // granted.
    EXPECT_EQ(pedidos, (QList<int>{114, 115, 115}));
    EXPECT_EQ(impressos, (QList<bool>{false, true}));
    nega = true;
    BotaoComTexto(*w, "Imprimir")->click();
    // The third request is denied, so no preview opens.
    EXPECT_EQ(previas, 2) << "a denied code shows no preview";
    DefineVisualizadorRelatorio(nullptr);
    // Restores the default viewer and password window for later tests.
    DefineJanelaSenhaAcesso({});
    FechaJanelasPrograma();
}

// Edition 167 without "Impressão Texto" hands the movement to the client's drive C and closes;
// a client folder that cannot be written is reported and the window stays.
TEST_F(JanelasCaixa, RedeDeLojasEntregaOMovimentoOuAvisaEFica)
{
    inst.sessao.EdicaoFilial = 167;
    inst.sessao.NomeFilial = QStringLiteral("LOJA");
    for (int n = 1; n <= 7; ++n)
        inst.criaBase(PastaLojaRede(inst.sessao, 167, n).mid(3));
    const QString raiz = inst.arquivo(QStringLiteral("cliente"));
    // Points the remote client root at a test folder through the ini file the program reads.
    QSettings(inst.arquivo(QStringLiteral("xeva.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("Impressao/RaizClienteRemoto"), raiz);
    // Unchecks the text printer and checks cbResumo. A successful run closes the window, so it is
    // returned as a guarded pointer.
    auto abre = [] {
        auto* w = qobject_cast<TfoRelFechaPeriodo*>(
            AbrePeloMenu("Relatórios > Movimento > Fechamento de Período", "TfoRelFechaPeriodo"));
        EXPECT_NE(w, nullptr);
        w->opcao(QStringLiteral("cbImpr"))->setChecked(false);
        w->opcao(QStringLiteral("cbResumo"))->setChecked(true);
        return QPointer<TfoRelFechaPeriodo>(w);
    };
    QPointer<TfoRelFechaPeriodo> w = abre();
    BotaoComTexto(*w, "Imprimir")->click();
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    // The movement file lands under the c folder of the client root.
    EXPECT_TRUE(QFile::exists(raiz + QStringLiteral("/c/TMP021.DB")));
    FechaJanelasPrograma();

    // The client's drive is a file here: nothing can be written under it.
    QDir(raiz).removeRecursively();
    QFile f(raiz);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    inst.dialogos.registro.clear();
    w = abre();
    BotaoComTexto(*w, "Imprimir")->click();
    QApplication::processEvents();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    ASSERT_FALSE(inst.dialogos.registro.isEmpty());
    // The last dialog is expected to be an error, and its text is printed on failure.
    EXPECT_TRUE(inst.dialogos.registro.last().startsWith(QStringLiteral("erro: "))) << inst.dialogos.registro.last().toStdString();
    FechaJanelasPrograma();
}

// Edition 51: the same window with the list of the sales left out.
TEST_F(JanelasCaixa, RelatorioDaEdicao51ListaAsVendasSemNota)
{
    inst.sessao.EdicaoFilial = 51;
    inst.sessao.NivelUsuario = QStringLiteral("ADM");
    inst.sessao.SistemaAtual = QStringLiteral("0");
    for (int n = 1; n <= 7; ++n)
        inst.criaBase(PastaLojaRede(inst.sessao, 51, n).mid(3));
    // A sale title for client 10 under duplicate S9, which the list below is expected to report.
    GravaLinha(*base, QStringLiteral("Duplicat.DB"),
               {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", "S9"}, {"DATA_ENT", hoje},
                {"DATA_VEN", hoje}, {"VALOR", 50.0}, {"Cod_Vend1", 3}, {"TIPO_VCTO", "A"}, {"Nota", 77}});
    GravaLinha(*base, QStringLiteral("FechCaix.db"), {{"Data", hoje}, {"Vlr_Abertura", 10.0}});
    // Declines every preview without showing it.
    DefineVisualizadorRelatorio([](RelatorioBandas&) { return false; });
    auto* w = qobject_cast<TfoRelFechaPeriodo*>(
        AbrePeloMenu("Relatórios > Movimento > Fechamento de Período", "TfoRelFechaPeriodoQuesna"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->lista()->isVisible());
    w->opcao(QStringLiteral("cbImpr"))->setChecked(false);
    BotaoComTexto(*w, "Imprimir")->click();
    // On failure, the dialog log explains why the list stayed empty.
    EXPECT_EQ(w->lista()->count(), 1) << inst.dialogos.registro.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->lista()->item(0)->text(), QStringLiteral("Venda sem Nota: S9 - Cliente: 10"));
    // The one-day preview came out: the day counts as printed.
    EXPECT_TRUE(Consulta::escalar(*base, QStringLiteral("SELECT Impresso FROM FECHCAIX WHERE Data = ?"), {hoje}).toBool());
    GuardaCaptura(w, QStringLiteral("TfoRelFechaPeriodoQuesna"));
    DefineVisualizadorRelatorio(nullptr);
    // Restores the default viewer above and closes the menu windows.
    FechaJanelasPrograma();
}

}  // namespace
