// The collection windows offscreen: opened from the menu, a remittance written through the
// window with one instruction record, the listing of that file, and pictures for a look.
#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "InteracaoRoteiro.h"
#include "collection/ui/TFoCadastroBancos.h"
#include "collection/ui/TFoDuplicatasReemissao.h"
#include "ArquivosRetornoTeste.h"
#include "collection/remittance/Convencoes.h"
#include "collection/ui/TFoBaixaRetBanco.h"
#include "collection/ui/TFoCadastroOcorrencia.h"
#include "collection/ui/TFoBaixaRetChequeCustodia.h"
#include "collection/ui/TFoRelDupliRetBanco.h"
#include "collection/ui/TFoGravaRemesBanco.h"
#include "collection/ui/TFoRelDupliEnviBanco.h"
#include "collection/ui/TfoEmiteBoleto.h"
#include "core/ImpressaoTela.h"
#include "core/Consulta.h"
#include "core/Impressao.h"
#include "core/Menus.h"
#include "core/RegistroJanelas.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QCheckBox>
#include <QGroupBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Fixture for the receivables collection windows. Account 5 ("CB" prefix, CNAB 400, remittance 7)
// and account 6 (no prefix) share branch 1. Titles L-1 and L-2, 150,00 each, belong to client 10
// and are due in 20 days on account 5. TearDown restores four swapped hooks, closes open windows
// and resets the print settings.
class JanelasCobranca : public ::testing::Test {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        base = &inst.empresaPadrao();
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.TituloSistema = QStringLiteral("CONTAS A RECEBER");
        DefinePortaoMenus([](int) { return true; });
        GravaLinha(*base, "Filial.DB", {{"Filial", 1}, {"NOME", "Comercial Norte"}, {"CGC", "12345678000190"}});
        GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 5}, {"NUMERO", "001"}, {"AGENCIA", "12345"},
                                       {"BCO_CONTA", "0098765"}, {"REM_CONTBC", "1234567"}, {"NOME", "BANCO DO BRASIL"},
                                       {"ABREV", "BB 7"}, {"INIARQREM", "CB"}, {"CNAB", "400"}, {"Rem_TipoServ", "COBRANCA"},
                                       {"NR_REMESSA", 7}, {"REM_CODCAR", "17"}, {"REM_CODOCO", "01"}, {"REM_TPJURO", "0"}});
        // Account 6 has no INIARQREM, which is why the windows that list only accounts with a file
        // prefix show a single entry.
        GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 6}, {"NUMERO", "237"}, {"NOME", "BRADESCO"}, {"ABREV", "SEM ARQ"}});
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 1}, {"TIPO_HISTO", "1"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "Ana Souza"}, {"CGC", "12345678901"}});
        // Two titles of 150,00 each. The remittance test expects a total of 300,00, two rows
        // marked today, and two boletos.
        for (const char* dup : {"L-1", "L-2"})
            GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", dup},
                                              {"DATA_ENT", hoje}, {"DATA_EMI", hoje}, {"DATA_VEN", hoje.addDays(20)},
                                              {"VALOR", 150.0}, {"Cod_Banco", 5}});
        pasta = inst.dir() + QStringLiteral("/saida");
        QDir().mkpath(pasta);
    }
    void TearDown() override
    {
        DefinePortaoMenus({});
        // Each hook is put back from the copy taken when the fixture was built. The tests' lambdas
        // capture locals that are gone once the test ends.
        TFoGravaRemesBanco::DialogoSalvar() = salvarOriginal;
        TFoRelDupliEnviBanco::DialogoAbrir() = abrirOriginal;
        TFoRelDupliRetBanco::DialogoAbrir() = abrirRetornoOriginal;
        TFoCadastroOcorrencia::PainelInclusao() = painelOriginal;
        for (const QString& c : RegistroJanelas::programa().classes())
            if (QObject* o = RegistroJanelas::programa().instancia(c))
                if (auto* w = qobject_cast<QWidget*>(o))
                    w->close();
        QApplication::processEvents();
        // The print tests change destination, type, prefix and lines per page on the shared print
        // state, so it is reset here.
        ReiniciaImpressao();
    }
    // Same as the bureau helper but fixed to the receivables menu. It also records a failure when
    // the item exists but is disabled.
    template <class T>
    T* abrePeloMenu(const QString& item, const char* classe)
    {
        EstadoMenu m(QStringLiteral("TMenuContasReceber"));
        m.aoExibir();
        const int i = m.indice(item);
        EXPECT_GE(i, 0) << item.toStdString();
        EXPECT_TRUE(m.habilitado(i)) << item.toStdString();
        m.aciona(i);
        QApplication::processEvents();
        return qobject_cast<T*>(Janelas().instancia(QString::fromLatin1(classe)));
    }

    InstalacaoTeste inst;
    BaseDados* base = nullptr;
    QString pasta;
    // Taken once when the fixture is built, so SetUp's rows and every expectation in a test use
    // the same day.
    const QDate hoje = QDate::currentDate();
    const decltype(TFoGravaRemesBanco::DialogoSalvar()) salvarOriginal = TFoGravaRemesBanco::DialogoSalvar();
    const decltype(TFoRelDupliEnviBanco::DialogoAbrir()) abrirOriginal = TFoRelDupliEnviBanco::DialogoAbrir();
    const decltype(TFoCadastroOcorrencia::PainelInclusao()) painelOriginal = TFoCadastroOcorrencia::PainelInclusao();
    const decltype(TFoRelDupliRetBanco::DialogoAbrir()) abrirRetornoOriginal = TFoRelDupliRetBanco::DialogoAbrir();
};

TEST_F(JanelasCobranca, BaixaRetornoPeloMenuLiquidaOArquivoEFecha)
{
    using namespace retorno_teste;
    // A row for occurrence 6 under bank code 1, flagged LIQ_AUTOM "S" and pointing at history 1.
    // The listing test shows the same record reporting occurrence 06 when no row exists.
    GravaLinha(*base, "Ocorrenc.DB", {{"Cod_Banco", 1}, {"Cod_Ocorr", 6}, {"LIQ_AUTOM", "S"}, {"Hist_Ocor", 1}});
    auto* w = abrePeloMenu<TFoBaixaRetBanco>(QStringLiteral("Movimentos > Baixa Retorno Bancario"), "TFoBaixaRetBanco");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Baixa Automatica Retorno Banco"));
    // On opening, the write-off date is today, the counterpart account is "0", and the entry and
    // history fields are hidden.
    EXPECT_EQ(w->meData_Baixa->text(), hoje.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(w->edContrapartida->text(), QStringLiteral("0"));
    EXPECT_FALSE(w->edPartida->isVisible());
    EXPECT_FALSE(w->edHistorico->isVisible());
    GuardaCaptura(w, QStringLiteral("TFoBaixaRetBanco"));
    // Only accounts with a file prefix are offered.
    ASSERT_EQ(w->DBLookupComboBox1->count(), 1);
    w->DBLookupComboBox1->setCurrentIndex(0);
    w->SugereNomeRetorno();
    // The suggested name traced: "CB" prefix, today as ddMM, the branch code text, then ".RET".
    EXPECT_EQ(w->meNome_Arq->text(), QStringLiteral("CB") + hoje.toString(QStringLiteral("ddMM")) + inst.sessao.CodigoFilialTexto + QStringLiteral(".RET"));

    // The message names the file looked for, a bare name in the folder the program started in.
    const struct {
        QString digitado, procurado;
    } ausentes[] = {
        {pasta + QStringLiteral("/nao-existe.RET"), pasta + QStringLiteral("/nao-existe.RET")},
        {QStringLiteral("NAOHA.RET"), QDir::current().absoluteFilePath(QStringLiteral("NAOHA.RET"))},
    };
    // Each missing file gives exactly one message naming the absolute path it looked for. A bare
    // name resolves against the current directory, not the output folder.
    for (const auto& a : ausentes) {
        // Clearing the dialog log lets each round compare its whole list of messages.
        inst.dialogos.registro.clear();
        w->meNome_Arq->setText(a.digitado);
        w->OkClick();
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
                  QStringList{QStringLiteral("Arquivo De Retorno Nao Foi Encontrado: ") + a.procurado});
    }

    // One 400-column detail. The company-use field at 38 carries branch 1, client 10 and title
    // L-1. The title number is at 117, padded to 10. At 254 is 15000 written in 13 digits, the
    // 150,00 the end message reports, and the field at 267 is zero.
    Linha d = detalhe400();
    d.em(38, UsoDaEmpresa(1, 10, QStringLiteral("L-1"), hoje, true)).em(117, "L-1       ").em(254, zeros(15000, 13));
    d.em(267, zeros(0, 13)).em(111, DataDDMMAA(hoje));
    QFile f(pasta + QStringLiteral("/CB.RET"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(arquivo400("001", {d.t}));
    f.close();
    w->meNome_Arq->setText(f.fileName());
    // QPointer turns null when the window is destroyed, which is how the test sees it closed
    // itself after the run.
    QPointer<TFoBaixaRetBanco> viva(w);
    // The history leaves charges due: asked before the title's transaction.
    inst.dialogos.responde(true);
    w->OkClick();
    QApplication::processEvents();
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("mensagem")).contains(
        QStringLiteral("FIM DO PROCESSAMENTO\nBaixados: 1 - total 150,00\nNão baixados: 0")));
    // Exactly one write-off row for L-1. DEVE_JURO "S" records the "yes" answer to the charges
    // question.
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE DUPLICATA = 'L-1'")).toInt(), 1);
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT DEVE_JURO FROM Duplicat WHERE DUPLICATA = 'L-1'")).toString(),
              QStringLiteral("S"));
    EXPECT_TRUE(viva.isNull());
}

TEST_F(JanelasCobranca, BaixaChequeCustodiaPeloMenu)
{
    using namespace retorno_teste;
    auto* w = abrePeloMenu<TFoBaixaRetChequeCustodia>(QStringLiteral("Movimentos > Baixa Retorno Cheque Custodia"),
                                                      "TFoBaixaRetChequeCustodia");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Baixa automatica cheque custodia"));
    GuardaCaptura(w, QStringLiteral("TFoBaixaRetChequeCustodia"));
    // Leaving an unknown history says so.
    w->edCodHisto->setText(QStringLiteral("44"));
    w->SaiHistorico();
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("mensagem")).contains(QStringLiteral("Historico não cadastrado")));
    // Title "4321" has a balance of 150,00, matching the amount in the custody file's detail.
    GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", "4321"},
                                      {"DATA_ENT", hoje}, {"DATA_VEN", hoje}, {"VALOR", 150.0}, {"Saldo", 150.0}});
    QFile f(pasta + QStringLiteral("/CUST.RET"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Three 80-column lines. The header is all '0' with today as yyyyMMdd at 70. The detail has
    // "4321" at 25 and 15000 in 17 digits at 34. The trailer is all '9'.
    f.write(arquivo({Linha(80, QLatin1Char('0')).em(70, hoje.toString(QStringLiteral("yyyyMMdd"))).t,
                     Linha(80).em(25, "4321").em(34, zeros(15000, 17)).t, QString(80, QLatin1Char('9'))}));
    f.close();
    w->meNome_Arq->setText(f.fileName());
    // A history that exists is set before OK, so the run does not stop at the check above.
    w->edCodHisto->setText(QStringLiteral("1"));
    QPointer<TFoBaixaRetChequeCustodia> viva(w);
    inst.dialogos.responde(true);
    w->OkClick();
    QApplication::processEvents();
    // On failure, the whole dialog log is printed, joined with '|'.
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT VALOR FROM BAIXADPL WHERE DUPLICATA = '4321'")).toDouble(), 150.0)
        << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(viva.isNull());
}

TEST_F(JanelasCobranca, CadastroDeBancosAbreNaListaEAlterarMostraAsListasDoRegistro)
{
    // The payables ledger opens the same registry.
    EstadoMenu pagar(QStringLiteral("TMenuContasPagar"));
    pagar.aoExibir();
    const int bancos = pagar.indice(QStringLiteral("Cadastros > Bancos"));
    ASSERT_GE(bancos, 0);
    EXPECT_TRUE(pagar.habilitado(bancos));

    auto* w = abrePeloMenu<TFoCadastroBancos>(QStringLiteral("Cadastros > Bancos"), "TFoCadastroBancos");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Norvel : Cadastro de Bancos:"));
    auto* abas = w->findChild<QTabWidget*>();
    ASSERT_NE(abas, nullptr);
    EXPECT_EQ(abas->tabText(0), QStringLiteral("Lista"));
    EXPECT_EQ(abas->tabText(1), QStringLiteral("Principal"));
    // The window opens on the list. The "Principal" tab stays hidden until Alterar.
    EXPECT_FALSE(abas->isTabVisible(1));
    GuardaCaptura(w, QStringLiteral("TFoCadastroBancos-lista"));
    w->AlterarClick();
    EXPECT_TRUE(abas->isTabVisible(1));
    EXPECT_FALSE(abas->isTabVisible(0));
    auto* cnab = w->findChild<QComboBox*>(QStringLiteral("CnabLayout"));
    ASSERT_NE(cnab, nullptr);
    // The layout combo follows the current record: "400" when its CNAB field is "400", otherwise
    // "240".
    EXPECT_EQ(cnab->currentText(), w->tabela().texto(QStringLiteral("CNAB")) == QLatin1String("400") ? QStringLiteral("400")
                                                                                                      : QStringLiteral("240"));
    GuardaCaptura(w, QStringLiteral("TFoCadastroBancos-principal"));
    // Cancel leaves editing and brings back the list tab.
    w->CancelarClick();
    EXPECT_TRUE(abas->isTabVisible(0));
}

// On a clerk's screen, as the program opens them: each window whole under the desktop's panel
// with the frame a desktop draws (a 32-pixel title bar, 4-pixel borders), its buttons on screen,
// its caption whole in the title bar.
TEST_F(JanelasCobranca, JanelasCabemNaTelaDoBalcao)
{
    // Outside the clerk's screen setup the test returns without checks.
    if (!NaTelaDoBalcao())
        return;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The available area is the 1366x768 screen minus a 28-pixel panel at the top.
    ASSERT_EQ(area, QRect(0, 28, 1366, 740));
    const auto confere = [&](QWidget* w, const char* classe) {
        // The window system puts the frame's corner where the window is moved.
        const QRect moldura(w->pos(), w->size().grownBy({4, 32, 4, 4}));
        EXPECT_TRUE(area.contains(moldura)) << classe << " " << moldura.y() << "+" << moldura.height();
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->isVisibleTo(w))
                EXPECT_LE(b->mapToGlobal(QPoint(0, b->height())).y(), area.bottom() + 1) << classe << " " << b->text().toStdString();
        // The caption in bold, as desktops draw it, beside the icon and three buttons.
        QFont negrito = w->font();
        negrito.setBold(true);
        // 120 pixels are added to the bold caption's width for the icon and three buttons. A
        // 300-pixel caption needs a window at least 420 wide.
        const int legenda = QFontMetrics(negrito).horizontalAdvance(w->windowTitle()) + 120;
        EXPECT_GE(w->width(), legenda) << classe << " \"" << w->windowTitle().toStdString() << "\"";
        GuardaCaptura(w, QString::fromLatin1(classe) + QStringLiteral("-balcao"));
    };
    const struct {
        const char* classe;
        Exibicao modo;
    } casos[] = {
        {"TFoCadastroBancos", Exibicao::SemBloquear},
        {"TFoDuplicatasReemissao", Exibicao::Modal},
    };
    for (const auto& c : casos) {
        bool visto = false;
        // For the modal case, the check runs inside the window's own loop, and closing it lets
        // abre return. visto is checked after that return.
        auto fecha = AoAbrirModal(c.classe, [&](QWidget* w) {
            confere(w, c.classe);
            visto = true;
            w->close();
        });
        ASSERT_TRUE(Janelas().abre(QString::fromLatin1(c.classe), c.modo)) << c.classe;
        // A window opened without blocking is fetched from the registry. Events are handled first
        // so its layout is settled before the check.
        if (c.modo != Exibicao::Modal) {
            auto* w = qobject_cast<QWidget*>(Janelas().instancia(QString::fromLatin1(c.classe)));
            ASSERT_NE(w, nullptr) << c.classe;
            QApplication::processEvents();
            confere(w, c.classe);
            w->close();
            QApplication::processEvents();
        } else {
            EXPECT_TRUE(visto) << c.classe;
        }
    }
}

// A new company has one account: it comes chosen with its file's name; with more, the choices
// missing are told in one message.
TEST_F(JanelasCobranca, RemessaEscolheAContaUnicaEPedeOQueFaltaDeUmaVez)
{
    // The name suggested when account 5 is the one choice: "CB", today as ddMM, then "1.REM".
    const QString nome = QStringLiteral("CB") + hoje.toString(QStringLiteral("ddMM")) + QStringLiteral("1.REM");
    const struct {
        int contas;
        int escolhida;
        QString arquivo;
        QString erro;
    } casos[] = {
        {1, 0, nome, QStringLiteral("Escolha a ordem: Alfabetica ou Codigo.")},
        {2, -1, QString(), QStringLiteral("Escolha o banco e a ordem: Alfabetica ou Codigo.")},
    };
    for (const auto& c : casos) {
        // The second round adds account 7 with prefix "IT". With two choices nothing is
        // preselected and no file name is suggested.
        if (c.contas == 2)
            GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 7}, {"NUMERO", "341"}, {"NOME", "ITAU"}, {"ABREV", "ITAU"},
                                           {"INIARQREM", "IT"}, {"CNAB", "400"}});
        auto* w = abrePeloMenu<TFoGravaRemesBanco>(QStringLiteral("Movimentos > Gera Remessa de Cobranca"), "TFoGravaRemesBanco");
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->DBLookupComboBox1->count(), c.contas);
        EXPECT_EQ(w->DBLookupComboBox1->currentIndex(), c.escolhida) << c.contas;
        EXPECT_EQ(w->meNome_Arq->text(), c.arquivo) << c.contas;
        GuardaCaptura(w, QStringLiteral("TFoGravaRemesBanco-%1-contas").arg(c.contas));
        inst.dialogos.registro.clear();
        // Nothing else is filled in, so the run must list every missing choice in a single error.
        w->Button1->click();
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")), QStringList{c.erro}) << c.contas;
        // Closing lets the next round's menu action build a new window that reads the account list
        // again.
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(JanelasCobranca, CastrovelMostraOHistoricoEFecharBaixaOsTitulosDaRemessa)
{
    // Account 7 ("CV") starts its counter at 0. History 4 and title cv-1 (90,00 on account 7) are
    // the ones expected to be settled.
    GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 7}, {"NUMERO", "801"}, {"NOME", "CASTROVEL"}, {"ABREV", "CASTROVEL"},
                                   {"INIARQREM", "CV"}, {"CNAB", "400"}, {"NR_REMESSA", 0}});
    GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 4}, {"DESC_HISTO", "CESSAO"}, {"TIPO_HISTO", "1"}});
    GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", "cv-1"},
                                      {"DATA_ENT", hoje}, {"DATA_EMI", hoje}, {"DATA_VEN", hoje.addDays(20)},
                                      {"VALOR", 90.0}, {"Saldo", 90.0}, {"Cod_Banco", 7}});
    const QString arquivo = pasta + QStringLiteral("/CV.REM");
    // The stub ignores the proposed name and always saves to CV.REM.
    TFoGravaRemesBanco::DialogoSalvar() = [&](QWidget*, const QString&) -> std::optional<QString> { return arquivo; };
    auto* w = abrePeloMenu<TFoGravaRemesBanco>(QStringLiteral("Movimentos > Gera Remessa de Cobranca"), "TFoGravaRemesBanco");
    ASSERT_NE(w, nullptr);
    const int bb = w->DBLookupComboBox1->findText(QStringLiteral("BB 7"));
    const int cv = w->DBLookupComboBox1->findText(QStringLiteral("CASTROVEL"));
    ASSERT_GE(cv, 0);
    // The second combo is hidden for account 5 and shown for account 7. It selects a history by
    // the code kept as its data.
    w->DBLookupComboBox1->setCurrentIndex(bb);
    EXPECT_TRUE(w->DBLookupComboBox2->isHidden());
    w->DBLookupComboBox1->setCurrentIndex(cv);
    EXPECT_FALSE(w->DBLookupComboBox2->isHidden());
    w->DBLookupComboBox2->setCurrentIndex(w->DBLookupComboBox2->findData(4));
    w->cbOrdImp->setCurrentIndex(w->cbOrdImp->findText(QStringLiteral("Codigo")));
    GuardaCaptura(w, QStringLiteral("TFoGravaRemesBanco-castrovel"));
    // A zero-delay timer fires inside the modal loop the run opens. It finishes the re-issue
    // window with no entries so Button1's click can return.
    QTimer::singleShot(0, [&] {
        if (auto* r = qobject_cast<TFoDuplicatasReemissao*>(QApplication::activeModalWidget()))
            r->BtnFinaliza->click();
    });
    w->Button1->click();
    ASSERT_TRUE(QFile::exists(arquivo));
    // The file's name changes; the run's own title is settled all the same.
    w->meNome_Arq->setText(pasta + QStringLiteral("/outro.REM"));
    // The confirmation question is answered "yes" before Button2 asks it.
    inst.dialogos.responde(true);
    w->Button2->click();
    QApplication::processEvents();
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("confirma")).contains(QStringLiteral("Baixar títulos desta remessa?")));
    // The write-off row uses history 4 from the second combo, and the title's balance drops to
    // zero.
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Cod_Histo FROM BAIXADPL WHERE DUPLICATA = 'cv-1'")).toInt(), 4);
    EXPECT_EQ(Dinheiro::deVariant(Consulta::escalar(*base, QStringLiteral("SELECT Saldo FROM Duplicat WHERE DUPLICATA = 'cv-1'"))),
              Dinheiro());
}

TEST_F(JanelasCobranca, RemessaPelaJanelaComUmaInstrucaoEAListagemDoArquivo)
{
    const QString arquivo = pasta + QStringLiteral("/CB.REM");
    QString proposto;
    // The stub records the proposed name and returns a fixed path. The test can then check both
    // what was offered and where it was written.
    TFoGravaRemesBanco::DialogoSalvar() = [&](QWidget*, const QString& p) -> std::optional<QString> {
        proposto = p;
        return arquivo;
    };
    auto* w = abrePeloMenu<TFoGravaRemesBanco>(QStringLiteral("Movimentos > Gera Remessa de Cobranca"), "TFoGravaRemesBanco");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Gravacao Remessa Bancaria"));
    // Only the accounts with a file prefix.
    ASSERT_EQ(w->DBLookupComboBox1->count(), 1);
    EXPECT_EQ(w->meData_Grav->text(), hoje.toString(QStringLiteral("dd/MM/yyyy")));
    // The second date defaults to 120 days after today.
    EXPECT_EQ(w->MaskEdit2->text(), hoje.addDays(120).toString(QStringLiteral("dd/MM/yyyy")));
    w->DBLookupComboBox1->setCurrentIndex(0);
    w->SugereNomeArquivo();
    const QString nome = QStringLiteral("CB") + hoje.toString(QStringLiteral("ddMM")) + QStringLiteral("1.REM");
    EXPECT_EQ(w->meNome_Arq->text(), nome);
    EXPECT_FALSE(w->meNomeInicial->isEnabled());
    w->cbOrdImp->setCurrentIndex(w->cbOrdImp->findText(QStringLiteral("Codigo")));
    GuardaCaptura(w, QStringLiteral("TFoGravaRemesBanco"));

    // The re-issue window, while the run waits on it: one "02" for L-2, then "Finalizar".
    bool viu = false;
    // Runs inside the modal re-issue window the run opens. It checks that ComboTipo is enabled
    // only after occurrence "04" and the date field only after the type is chosen. It then records
    // an "02" for client 10's L-2 and finishes.
    QTimer::singleShot(0, [&] {
        auto* r = qobject_cast<TFoDuplicatasReemissao*>(QApplication::activeModalWidget());
        // A failing ASSERT inside the lambda only leaves the lambda. viu then stays false, and the
        // EXPECT after the click reports it.
        ASSERT_NE(r, nullptr);
        viu = true;
        EXPECT_EQ(r->windowTitle(), QStringLiteral("Duplicatas Para Reemissao"));
        EXPECT_FALSE(r->ComboTipo->isEnabled());
        r->meCod_OcoR->setText(QStringLiteral("04"));
        EXPECT_TRUE(r->ComboTipo->isEnabled());
        EXPECT_FALSE(r->meData_Abat->isEnabled());
        r->ComboTipo->setCurrentIndex(0);
        EXPECT_TRUE(r->meData_Abat->isEnabled());
        GuardaCaptura(r, QStringLiteral("TFoDuplicatasReemissao"));
        r->meCod_OcoR->setText(QStringLiteral("02"));
        r->meCod_CliR->setText(QStringLiteral("000010"));
        r->meDupli_R->setText(QStringLiteral("L-2"));
        r->meData_EntR->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
        r->BtnRegrava->click();
        // Recording the instruction clears the client and occurrence fields for the next entry.
        EXPECT_EQ(r->meCod_CliR->text(), QStringLiteral("000000"));
        EXPECT_EQ(r->meCod_OcoR->text(), QStringLiteral("0"));
        r->BtnFinaliza->click();
    });
    w->Button1->click();
    EXPECT_TRUE(viu);
    EXPECT_EQ(proposto, nome);
    // After the run, the name field holds the path the dialog returned, not the proposed name.
    EXPECT_EQ(w->meNome_Arq->text(), arquivo);
    ASSERT_TRUE(QFile::exists(arquivo));
    // Two titles of 150,00 make 300,00.
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), QStringList{QStringLiteral("Total da Remessa       300,00")});
    // Account 5's counter goes from 7 to 8 with this run.
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT NR_REMESSA FROM Banco WHERE Cod_Banco = 5")).toInt(), 8);
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE DTA_REMESS = ?"), {hoje}).toInt(), 2);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    ASSERT_EQ(linhas.size(), 5);  // four records and the end after the last CR LF
    // The second record is the instruction: it starts with "7" and holds "02" at 108 and L-2
    // padded to 10 at 110. The record after it has "01" at 108.
    EXPECT_EQ(linhas[1].mid(0, 1), QByteArray("7"));
    EXPECT_EQ(linhas[1].mid(108, 2), QByteArray("02"));
    EXPECT_EQ(linhas[1].mid(110, 10), QByteArray("L-2       "));
    EXPECT_EQ(linhas[2].mid(108, 2), QByteArray("01"));
    w->close();
    QApplication::processEvents();

    // The listing of that file, to a print file.
    const QString porta = inst.arquivo(QStringLiteral("porta.prn"));
    // Printing goes to a file: the session port is a path in the installation, with no prefix and
    // 66 lines per page.
    inst.sessao.PortaImpressao = porta;
    Impressao().DestinoImpressao = 'I';
    Impressao().TipoImpressao = 'T';
    Impressao().PrefixoImpressao.clear();
    Impressao().LinhasPorPagina = 66;
    // The open dialog is stubbed to the remittance just written, so the listing reads that file.
    TFoRelDupliEnviBanco::DialogoAbrir() = [&](QWidget*, const QString&) -> std::optional<QString> { return arquivo; };
    auto* l = abrePeloMenu<TFoRelDupliEnviBanco>(QStringLiteral("Relatórios > Movimento > Duplicatas Remetidas ao Banco"),
                                                 "TFoRelDupliEnviBanco");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Relacao de Duplicatas Enviadas ao  Banco"));
    l->DBLookupComboBox1->setCurrentIndex(0);
    l->SugereNomeListagemRemessa();
    EXPECT_EQ(l->meNome_Arq->text(), nome);
    GuardaCaptura(l, QStringLiteral("TFoRelDupliEnviBanco"));
    l->BtnOk->click();
    QApplication::processEvents();
    QFile p(porta);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    // The printed bytes are turned into readable text. When a capture folder is set, a copy is
    // saved for a look.
    const QString pagina = TextoVisualizacao(p.readAll());
    if (!PastaCaptura().isEmpty()) {
        QFile c(PastaCaptura() + QStringLiteral("/listagem-remessa.txt"));
        if (c.open(QIODevice::WriteOnly))
            c.write(pagina.toUtf8());
    }
    EXPECT_TRUE(pagina.contains(QStringLiteral("LISTAGEM DO ARQUIVO DE REMESSA P / BANCO DO BRASIL NOME ARQUIVO : CB.REM")));
    const QStringList ls = pagina.split(QLatin1Char('\n'));
    QStringList titulos, resumo;
    // Lines starting "L-" are the title rows; lines containing "TOTAL:" are the summary.
    for (const QString& x : ls) {
        if (x.startsWith(QStringLiteral("L-")))
            titulos << x;
        if (x.contains(QStringLiteral("TOTAL:")))
            resumo << x;
    }
    ASSERT_EQ(titulos.size(), 2);
    // Column positions: client code and name at 35, amount right-aligned in 12 at 84, occurrence
    // at 98.
    EXPECT_EQ(titulos[0].mid(35, 17), QStringLiteral("000010 ANA SOUZA "));
    EXPECT_EQ(titulos[0].mid(84, 12), QStringLiteral("      150,00"));
    EXPECT_EQ(titulos[0].mid(98, 2), QStringLiteral("02"));
    ASSERT_EQ(resumo.size(), 1);
    // Remittance 8 is padded to 7 digits. The title count is "0002" at 57, and the total 300,00 is
    // at 84.
    EXPECT_EQ(resumo[0].left(19), QStringLiteral("REMESSA No: 0000008"));
    EXPECT_EQ(resumo[0].mid(57, 4), QStringLiteral("0002"));
    EXPECT_EQ(resumo[0].mid(84, 12), QStringLiteral("      300,00"));
}

TEST_F(JanelasCobranca, ListagemDoRetornoPeloMenu)
{
    using namespace retorno_teste;
    Linha d = detalhe400();
    d.em(38, UsoDaEmpresa(1, 10, QStringLiteral("L-1"), hoje, true)).em(117, "L-1       ").em(254, zeros(15000, 13));
    // The field at 63 is "000000009999", which the listing prints at column 50.
    d.em(267, zeros(0, 13)).em(63, "000000009999");
    const QString arquivoRet = pasta + QStringLiteral("/CB.RET");
    QFile f(arquivoRet);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(arquivo400("001", {d.t}));
    f.close();
    const QString porta = inst.arquivo(QStringLiteral("porta.prn"));
    inst.sessao.PortaImpressao = porta;
    Impressao().DestinoImpressao = 'I';
    Impressao().TipoImpressao = 'T';
    Impressao().PrefixoImpressao.clear();
    // 58 lines per page. The header names the account by its abbreviation "BB 7".
    Impressao().LinhasPorPagina = 58;
    TFoRelDupliRetBanco::DialogoAbrir() = [&](QWidget*, const QString&) -> std::optional<QString> { return arquivoRet; };
    auto* l = abrePeloMenu<TFoRelDupliRetBanco>(QStringLiteral("Relatórios > Movimento > Duplicatas Retornadas do Banco"),
                                                "TFoRelDupliRetBanco");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Relacao de Duplicatas Retornadas do Banco"));
    EXPECT_FALSE(l->cbNomeOcorrencias->isChecked());
    l->DBLookupComboBox1->setCurrentIndex(0);
    GuardaCaptura(l, QStringLiteral("TFoRelDupliRetBanco"));
    l->BtnOk->click();
    QApplication::processEvents();
    QFile p(porta);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    const QString pagina = TextoVisualizacao(p.readAll());
    if (!PastaCaptura().isEmpty()) {
        QFile c(PastaCaptura() + QStringLiteral("/listagem-retorno.txt"));
        if (c.open(QIODevice::WriteOnly))
            c.write(pagina.toUtf8());
    }
    EXPECT_TRUE(pagina.contains(QStringLiteral("RETORNO DE BB 7 NOME ARQUIVO : CB.RET")));
    QString linha;
    for (const QString& x : pagina.split(QLatin1Char('\n')))
        if (x.startsWith(QStringLiteral("L-1")))
            linha = x;
    // The L-1 row's columns: client code and name at 11, the field from 63 at 50, and the amount
    // 150,00 in 13 at 91.
    EXPECT_EQ(linha.mid(11, 17), QStringLiteral("000010 Ana Souza "));
    EXPECT_EQ(linha.mid(50, 12), QStringLiteral("000000009999"));
    EXPECT_EQ(linha.mid(91, 13).trimmed(), QStringLiteral("150,00"));
    // The occurrence has no row for the bank: said, and printed all the same.
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("mensagem")).contains(QStringLiteral("Ocorrencia nao cadastrada 06")));
}

TEST_F(JanelasCobranca, CadastroDeOcorrenciasInclusaoEmDoisPassos)
{
    // Existing row under bank 341 gives the grid one row. History 5 is the one later chosen from
    // the list.
    GravaLinha(*base, "Ocorrenc.DB", {{"Cod_Banco", 341}, {"Cod_Ocorr", 9}, {"NOME_OCOR", "BAIXA DE OUTRO BANCO"}});
    GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 5}, {"DESC_HISTO", "LIQUIDACAO"}});
    QList<std::pair<QString, QString>> oferecidos;
    // Queue of codes the panel returns in turn. "x2" is not a number and is refused with an error;
    // "2" is then accepted.
    QStringList codigos{QStringLiteral("x2"), QStringLiteral("2")};
    // The stub records the banks offered and returns bank "237" with the next queued code, or
    // nullopt once the queue is empty.
    TFoCadastroOcorrencia::PainelInclusao() = [&](QWidget*, const QList<std::pair<QString, QString>>& bancos)
        -> std::optional<TFoCadastroOcorrencia::Chave> {
        oferecidos = bancos;
        if (codigos.isEmpty())
            return std::nullopt;
        return TFoCadastroOcorrencia::Chave{QStringLiteral("237"), codigos.takeFirst()};
    };
    auto* w = abrePeloMenu<TFoCadastroOcorrencia>(QStringLiteral("Cadastros > Ocorrência"), "TFoCadastroOcorrencia");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("FoCadastroOcorrencia"));
    // The grid lists every bank's rows; the panel offers the branch's accounts.
    EXPECT_EQ(w->tabela().texto(QStringLiteral("Cod_Banco")), QStringLiteral("341"));
    GuardaCaptura(w, QStringLiteral("TFoCadastroOcorrencia-lista"));
    // Its one row selected, every title is drawn bold and still fits its column.
    EXPECT_EQ(TitulosCortados(w->findChild<QTableView*>()), QStringList());
    w->IncluirClick();
    // Two accounts belong to branch 1 in SetUp, so two banks are offered.
    EXPECT_EQ(oferecidos.size(), 2);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 1);  // "x2" is no number: asked again
    ASSERT_TRUE(w->editando());
    auto* abas = w->findChild<QTabWidget*>();
    EXPECT_EQ(abas->tabText(1), QStringLiteral("Dados"));
    EXPECT_TRUE(abas->isTabVisible(1));
    GuardaCaptura(w, QStringLiteral("TFoCadastroOcorrencia-dados"));
    qobject_cast<QLineEdit*>(w->campo(QStringLiteral("NOME_OCOR")))->setText(QStringLiteral("ENTRADA CONFIRMADA"));
    // Each code has its list beside it: a choice types the code, a typed code shows its name.
    auto* hist = qobject_cast<QLineEdit*>(w->campo(QStringLiteral("Hist_Ocor")));
    auto* nomes = w->findChild<QComboBox*>(QStringLiteral("ListaEditHist_Ocor"));
    ASSERT_TRUE(hist && nomes);
    // Emitting activated stands for a user picking "LIQUIDACAO", which types its code 5.
    emit nomes->activated(nomes->findText(QStringLiteral("LIQUIDACAO")));
    EXPECT_EQ(hist->text(), QStringLiteral("5"));
    // Code 7 has no history row, so the name list shows nothing. Typing 5 again brings the name
    // back.
    hist->setText(QStringLiteral("7"));
    EXPECT_TRUE(nomes->currentText().isEmpty());
    hist->setText(QStringLiteral("5"));
    EXPECT_EQ(nomes->currentText(), QStringLiteral("LIQUIDACAO"));
    w->GravarClick();
    EXPECT_FALSE(w->editando());
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT NOME_OCOR FROM Ocorrenc WHERE Cod_Banco = 237 AND Cod_Ocorr = 2")).toString(),
              QStringLiteral("ENTRADA CONFIRMADA"));
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Hist_Ocor FROM Ocorrenc WHERE Cod_Banco = 237 AND Cod_Ocorr = 2")).toInt(), 5);
    // "02" is compared as the number 2, which already exists, so inclusion stops with a message
    // and no editing.
    codigos = {QStringLiteral("02")};
    w->IncluirClick();
    EXPECT_FALSE(w->editando());
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("mensagem")).contains(QStringLiteral("Codigo ja existe")));
}

TEST_F(JanelasCobranca, EmissaoDeBoletoAbreComOsPadroesEGeraNoFormularioDeTexto)
{
    // The payables menu offers it too.
    EstadoMenu pagar(QStringLiteral("TMenuContasPagar"));
    pagar.aoExibir();
    const int item = pagar.indice(QStringLiteral("Relatórios > Movimento > Emissão de Boleto"));
    ASSERT_GE(item, 0);
    EXPECT_TRUE(pagar.habilitado(item));

    auto* w = abrePeloMenu<TfoEmiteBoleto>(QStringLiteral("Relatórios > Movimento > Emissão de Boleto"), "TfoEmiteBoleto");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Emissão de Boleto Bancario"));
    EXPECT_EQ(w->cbOrdem->currentText(), QStringLiteral("EMISSAO"));
    EXPECT_EQ(w->meEmissaoIni->text(), hoje.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(w->MaskEdit3->text(), hoje.addDays(360).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(w->meCodigoFinal->text(), QStringLiteral("999999"));
    EXPECT_EQ(w->meDupliFinal->text(), QStringLiteral("zzzzzzzzzz"));
    EXPECT_EQ(w->meBancoFim->text(), QStringLiteral("99999999"));
    // The bank combo offers 12 choices.
    EXPECT_EQ(w->cbBanco->count(), 12);
    EXPECT_FALSE(w->gbAcrescimo->isVisibleTo(w));
    EXPECT_FALSE(w->chkImprimirAVista->isVisibleTo(w));
    GuardaCaptura(w, QStringLiteral("TfoEmiteBoleto"));
    // Rates and amounts take no letters as they are typed.
    EXPECT_EQ(Digita(w->DBEdit1, QStringLiteral("2a,5%")), QStringLiteral("2,5"));
    EXPECT_EQ(Digita(w->DBEdit4, QStringLiteral("1x0")), QStringLiteral("10"));
    w->DBEdit1->clear();
    w->DBEdit4->clear();

    // A print screen whose printer choice sends text output to a file in the output folder.
    // define(nullptr) removes it before the local object goes out of scope.
    struct Tela : TelaImpressao {
        QString porta;
        void escolheImpressora() override
        {
            Impressao().TipoImpressao = 'T';
            Impressao().DestinoImpressao = 'I';
            Sessao().PortaImpressao = porta;
        }
    } tela;
    tela.porta = pasta + QStringLiteral("/porta.prn");
    TelaImpressao::define(&tela);
    w->cbBanco->setCurrentIndex(0);  // HSBC
    // Already-issued titles are included, so both of client 10's titles are printed.
    w->chkEmitirJaEmitido->setChecked(true);
    w->BotaoGerar->click();
    QApplication::processEvents();
    TelaImpressao::define(nullptr);
    QFile f(tela.porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One boleto per title, so the client's name appears twice in the print file.
    EXPECT_EQ(f.readAll().count("Ana Souza"), 2);
    Consulta q(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE EmitiuBoleto = ?"), {true});
    ASSERT_TRUE(q.executa() && q.proximo());
    EXPECT_EQ(q.valor(0).toInt(), 2);
    EXPECT_EQ(Janelas().instancia(QStringLiteral("TfoEmiteBoleto")), nullptr) << "closes after the run";

    // The options come back at the next opening.
    auto* w2 = abrePeloMenu<TfoEmiteBoleto>(QStringLiteral("Relatórios > Movimento > Emissão de Boleto"), "TfoEmiteBoleto");
    ASSERT_NE(w2, nullptr);
    EXPECT_EQ(w2->cbBanco->currentIndex(), 0);
    EXPECT_TRUE(w2->chkEmitirJaEmitido->isChecked());
}

TEST_F(JanelasCobranca, PesquisaDeClienteEscolheOCodigoPelaSelecaoMultipla)
{
    GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 25}, {"Sistema", "0"}, {"NOME", "Bruno Lima"}});
    auto* w = abrePeloMenu<TfoEmiteBoleto>(QStringLiteral("Relatórios > Movimento > Emissão de Boleto"), "TfoEmiteBoleto");
    ASSERT_NE(w, nullptr);
    // InteracaoRoteiro scripts the multiple-selection dialog. Each escolheCodigos call queues the
    // codes one search will return.
    InteracaoRoteiro rot;
    rot.escolheCodigos({QStringLiteral("25")});
    w->BotaoPesquisaCliente->click();
    // The client search sets both ends of the code range to the chosen 25.
    EXPECT_EQ(w->meCodigoInicial->text(), QStringLiteral("25"));
    EXPECT_EQ(w->meCodigoFinal->text(), QStringLiteral("25"));
    w->meCodigoInicial->setText(QStringLiteral("0"));
    rot.escolheCodigos({QStringLiteral("25")});
    // The supplier search fills only edCodClifor and leaves the range's start at the "0" typed
    // before it.
    w->BotaoPesquisaFornecedor->click();
    EXPECT_EQ(w->edCodClifor->text(), QStringLiteral("25"));
    EXPECT_EQ(w->meCodigoInicial->text(), QStringLiteral("0"));
    // Both queued answers were consumed, one per search.
    EXPECT_TRUE(rot.respostasEsgotadas());
}

}  // namespace
