// The credit-bureau and payables windows offscreen: opened from their menus, a run through each,
// the invalid date told before any dialog, and pictures for a look.
#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "InteracaoRoteiro.h"
#include "collection/ui/JanelasBureau.h"
#include "collection/ui/JanelasListagemPagar.h"
#include "collection/ui/TFoGravaRemContasPagar.h"
#include "collection/ui/TFoGravaRemesBanco.h"
#include "core/Consulta.h"
#include "core/Menus.h"
#include "core/RegistroJanelas.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Fixture for the bureau and payables windows. SetUp writes one branch, one history, client 10,
// and one open title of 150,00 on bank account 5, whose file prefix is "PG" and whose remittance
// counter is 3. It also creates an output folder. TearDown undoes what the tests swap and closes
// every window the registry still holds.
class JanelasBureau : public ::testing::Test {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        base = &inst.empresaPadrao();
        // The session's system is "0", the same value the title row carries in SISTEMA.
        inst.sessao.SistemaAtual = QStringLiteral("0");
        // A gate that answers true for every id enables every menu item, whatever the permissions;
        // TearDown clears it.
        DefinePortaoMenus([](int) { return true; });
        GravaLinha(*base, "Filial.DB", {{"Filial", 1}, {"NOME", "Comercial Norte"}, {"CGC", "12345678000190"}});
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 1}, {"TIPO_HISTO", "1"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "Ana Souza"}, {"CGC", "12345678901"}});
        // The only title the payables remittance can mark. It is due 10/02/2024, which falls
        // inside the 01/02–28/02 range that test types.
        GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", "B-1"},
                                          {"DATA_ENT", QDate(2024, 1, 10)}, {"DATA_EMI", QDate(2024, 1, 10)},
                                          {"DATA_VEN", QDate(2024, 2, 10)}, {"VALOR", 150.0}, {"Cod_Banco", 5},
                                          {"Tipo_Cobranca", "2"}});
        // Prefix "PG" and NR_REMESSA 3 are the inputs behind the expected file name "PG07031.PGE"
        // and the counter reaching 4 after a written run.
        GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 5}, {"NUMERO", "409"}, {"AGENCIA", "1234"},
                                       {"BCO_CONTA", "0098765"}, {"NOME", "UNIBANCO"}, {"ABREV", "UNI"}, {"INIARQREM", "PG"},
                                       {"NR_REMESSA", 3}});
        // mkpath also creates missing parent folders. The save-dialog stubs return paths in this
        // folder, so it must exist before any run writes.
        pasta = inst.dir() + QStringLiteral("/saida");
        QDir().mkpath(pasta);
    }
    void TearDown() override
    {
        // The empty gate puts menu gating back to its default for the tests that follow.
        DefinePortaoMenus({});
        // Tests replace both save hooks with lambdas that capture locals by reference. Without
        // restoring the originals kept in the fields, a later test would call a stub whose
        // captures are gone.
        DialogoSalvarBureau() = salvarOriginal;
        TFoGravaRemesBanco::DialogoSalvar() = salvarRemessaOriginal;
        // Each registered class still holding an instance has its widget closed. The next test's
        // menu action then builds a new window instead of finding the old one.
        for (const QString& c : RegistroJanelas::programa().classes())
            if (QObject* o = RegistroJanelas::programa().instancia(c))
                if (auto* w = qobject_cast<QWidget*>(o))
                    w->close();
        // Pending events are handled here, so closes the loop started are finished before the next
        // fixture is set up.
        QApplication::processEvents();
    }
    // Opens a window the way a user does: builds the menu's state, runs its show hook, finds the
    // item by its "Group > Item" path, triggers it, then looks the instance up by class name.
    // EXPECT_GE only records a missing item; the callers' ASSERT_NE on the result is what stops
    // the test.
    template <class T>
    T* abrePeloMenu(const char* menu, const QString& item, const char* classe)
    {
        EstadoMenu m(QString::fromLatin1(menu));
        m.aoExibir();
        const int i = m.indice(item);
        EXPECT_GE(i, 0) << item.toStdString();
        m.aciona(i);
        // Pending events are handled before the lookup, so work the menu action posted has already
        // run.
        QApplication::processEvents();
        // qobject_cast gives null both when no instance is registered and when it is of another
        // type.
        return qobject_cast<T*>(Janelas().instancia(QString::fromLatin1(classe)));
    }

    InstalacaoTeste inst;
    BaseDados* base = nullptr;
    QString pasta;
    // Initialised when the fixture is built, before SetUp and any test body can replace the hook,
    // so TearDown has the real original.
    const DialogoArquivoBureau salvarOriginal = DialogoSalvarBureau();
    const decltype(TFoGravaRemesBanco::DialogoSalvar()) salvarRemessaOriginal = TFoGravaRemesBanco::DialogoSalvar();
};

TEST_F(JanelasBureau, JanelasSairamDaEsperaEAbremPeloMenu)
{
    // All six classes must be known to the registry before any of them is opened through a menu.
    for (const char* c : {"TfoGravaArquivoSCI", "TfoGravaArqSciFactoring", "TfoGeraArquivoSerasaFactoring", "TFoGravaRemContasPagar",
                          "TFoRelDupliRemBancoPag", "TFoRelDupliRetBancoPag"})
        EXPECT_TRUE(RegistroJanelas::programa().registrada(QString::fromLatin1(c))) << c;
    auto* f = abrePeloMenu<TfoGravaArqSciFactoring>("TMenuContasReceber", QStringLiteral("Movimentos > Gera Arquivo SCI - Factoring"),
                                                    "TfoGravaArqSciFactoring");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Gera Arquivo SCI - Factoring"));
    // The label ends with the proposed output name "SCI.TXT".
    EXPECT_TRUE(f->Label7->text().endsWith(QStringLiteral("SCI.TXT")));
    GuardaCaptura(f, QStringLiteral("TfoGravaArqSciFactoring"));
    auto* s = abrePeloMenu<TfoGeraArquivoSerasaFactoring>("TMenuContasReceber", QStringLiteral("Movimentos > Gera arquivo SERASA - Factoring"),
                                                          "TfoGeraArquivoSerasaFactoring");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ComboBox1->currentText(), QStringLiteral("REMESSA"));
    GuardaCaptura(s, QStringLiteral("TfoGeraArquivoSerasaFactoring"));
    auto* r = abrePeloMenu<TFoRelDupliRetBancoPag>("TMenuContasPagar", QStringLiteral("Relatórios > Movimento > Retorno de Duplicatas Unibanco"),
                                                   "TFoRelDupliRetBancoPag");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Relacao de Duplicatas Retornadas do Banco"));
    // A path in the output folder with no file there. OK must stop with a message and write
    // nothing.
    r->meNome_Arq->setText(pasta + QStringLiteral("/nada.RET"));
    r->BtnOkClick();
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("mensagem")).contains(QStringLiteral("Arquivo De Remessa Nao Foi Encontrado")));
    GuardaCaptura(r, QStringLiteral("TFoRelDupliRetBancoPag"));
    auto* m = abrePeloMenu<TFoRelDupliRemBancoPag>("TMenuContasPagar", QStringLiteral("Relatórios > Movimento > Remessa de Duplicatas Unibanco"),
                                                   "TFoRelDupliRemBancoPag");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Duplicatas remetidas ao banco"));
}

// The SCI run checks its dates before asking where to save. An impossible process date gives one
// error and no dialog; once the date is fixed, the dialog is asked once and the file is written.
TEST_F(JanelasBureau, SCIPelaJanelaDataInvalidaAntesDoDialogo)
{
    auto* w = abrePeloMenu<TfoGravaArquivoSCI>("TMenuContasReceber", QStringLiteral("Movimentos > Gera Arquivo SCI / SERASA"),
                                               "TfoGravaArquivoSCI");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Gera arquivo para SCI ou SERASA"));
    EXPECT_TRUE(w->rbSCI->isChecked());
    int perguntas = 0;
    // The stub counts calls, checks the proposed name, and sends the file to the output folder.
    DialogoSalvarBureau() = [&](QWidget*, const QString& proposto) -> std::optional<QString> {
        ++perguntas;
        EXPECT_EQ(proposto, QStringLiteral("SCI.TXT"));
        return pasta + QStringLiteral("/SCI.TXT");
    };
    w->meDt_EmiIni->setText(QStringLiteral("01/01/2024"));
    w->meDt_EmiFim->setText(QStringLiteral("31/01/2024"));
    // 31 February does not exist, so this is the only bad field; the emission range stays valid.
    w->meDt_ProcesIni->setText(QStringLiteral("31/02/2024"));
    w->meDt_ProcesFim->setText(QStringLiteral("29/02/2024"));
    GuardaCaptura(w, QStringLiteral("TfoGravaArquivoSCI"));
    w->Button1Click();
    // Zero calls shows validation runs before the save dialog. Exactly one error shows it stops at
    // the first failure.
    EXPECT_EQ(perguntas, 0);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 1);
    // The range becomes 01/02–29/02/2024. 2024 is a leap year, so the end date is valid.
    w->meDt_ProcesIni->setText(QStringLiteral("01/02/2024"));
    w->Button1Click();
    EXPECT_EQ(perguntas, 1);
    QFile f(pasta + QStringLiteral("/SCI.TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    // The exact size is pinned. The content starts with "F" followed by client 10's 11-digit CGC
    // written in SetUp, and ends with CR LF.
    EXPECT_EQ(b.size(), 389);
    EXPECT_TRUE(b.startsWith("F12345678901"));
    EXPECT_TRUE(b.endsWith("\r\n"));
}

// Cancelling the save dialog must leave the database as it was. Accepting it marks the title,
// raises the account's counter from 3 to 4, and writes the file.
TEST_F(JanelasBureau, RemessaPagarPelaJanelaCancelarNaoMudaNada)
{
    auto* w = abrePeloMenu<TFoGravaRemContasPagar>("TMenuContasPagar", QStringLiteral("Movimentos > Gera remessa de contas a pagar"),
                                                   "TFoGravaRemContasPagar");
    ASSERT_NE(w, nullptr);
    // SetUp writes a single account, so the list must hold exactly one choice.
    ASSERT_EQ(w->DBLookupComboBox1->count(), 1);
    w->DBLookupComboBox1->setCurrentIndex(0);
    w->meData_Grav->setText(QStringLiteral("07/03/2024"));
    w->MontaNomeArquivoRemessa();
    // The name traced: prefix "PG", then "0703" from the recording date 07/03/2024, then "1" and
    // ".PGE".
    EXPECT_EQ(w->meNome_Arq->text(), QStringLiteral("PG07031.PGE"));
    w->meData_Ini->setText(QStringLiteral("01/02/2024"));
    w->meData_Fim->setText(QStringLiteral("28/02/2024"));
    GuardaCaptura(w, QStringLiteral("TFoGravaRemContasPagar"));
    // Returning nullopt stands for the user pressing Cancel.
    TFoGravaRemesBanco::DialogoSalvar() = [](QWidget*, const QString&) -> std::optional<QString> { return std::nullopt; };
    w->Button1Click();
    // No title has DTA_REMESS set, so the cancelled run marked nothing.
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE DTA_REMESS IS NOT NULL")).toInt(), 0);
    // This stub appends the proposed name to the output folder, so the file lands at
    // pasta/PG07031.PGE.
    TFoGravaRemesBanco::DialogoSalvar() = [&](QWidget*, const QString& p) -> std::optional<QString> { return pasta + QLatin1Char('/') + p; };
    w->Button1Click();
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE DTA_REMESS IS NOT NULL")).toInt(), 1);
    // The account's counter went from 3 to 4 with the one written run.
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT NR_REMESSA FROM Banco")).toInt(), 4);
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/PG07031.PGE")));
}

}  // namespace
