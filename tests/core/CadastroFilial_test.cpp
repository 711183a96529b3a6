// The branch registry: the three rows edited together, a save that fails writing nothing and
// keeping the edit, the missing configuration row, the logo kept as the file's bytes, and the
// window opened from the menu, refused by code 9, saving the choices and closing without saving.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "core/CadastroFilial.h"
#include "core/Consulta.h"
#include "core/Menus.h"
#include "core/SelecaoMultipla.h"
#include "core/RegistroJanelas.h"
#include "core/Senhas.h"
#include "core/Acesso.h"
#include "core/TDMFilial.h"
#include "core/ui/TFoCadFilial.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Fixture for the branch registry: branches 1 and 2 exist, but only branch 2 has an Estoqcfg row,
// so opening branch 1 must create its configuration; outra is a second connection to the same
// folder standing for another desk.
class CadFilial : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        GravaLinha(*base, "Filial.DB", {{"Filial", 1}, {"NOME", "MATRIZ"}});
        GravaLinha(*base, "Filial.DB", {{"Filial", 2}, {"NOME", "LOJA"}});
        GravaLinha(*base, "Estoqcfg.DB", {{"Filial", 2}, {"CRECOB", "S"}});
        ASSERT_TRUE(outra.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    }

    // Runs a scalar query on the fixture's base with optional bound values.
    QVariant le(const QString& sql, const QVariantList& v = {}) { return Consulta::escalar(*base, sql, v); }

    // Whether another desk can take each of the branch's three rows.
    QList<bool> outraEdita()
    {
        // Results follow the order Filial.DB, Filial2.DB, Estoqcfg.DB; a table with no row for
        // branch 1 reads false even when nothing holds it.
        QList<bool> r;
        for (const char* tabela : {"Filial.DB", "Filial2.DB", "Estoqcfg.DB"}) {
            Tabela t(outra, QString::fromLatin1(tabela));
            t.defineFiltro(QStringLiteral("Filial = ?"), {1});
            EXPECT_TRUE(t.abre());
            // Success means the row exists and this desk could take it, so the other connection
            // does not hold it.
            const bool ok = !t.vazia() && t.edita();
            // Cancelling at once releases the row, so checking never leaves this desk holding
            // anything.
            t.cancela();
            r << ok;
        }
        return r;
    }

    // With true installs a BEFORE UPDATE trigger on Estoqcfg that fails with "gravacao recusada";
    // with false drops only the trigger. Only updates are refused, so the configuration row
    // inserted on opening still gets in.
    void recusaGravacaoDaConfiguracao(bool recusa)
    {
        const bool pg = base->tipo() == TipoBase::PostgreSQL;
        if (!recusa) {
            ASSERT_TRUE(base->executa(pg ? QStringLiteral("DROP TRIGGER recusa_cfg ON Estoqcfg")
                                         : QStringLiteral("DROP TRIGGER recusa_cfg")));
            return;
        }
        if (pg) {
            ASSERT_TRUE(base->executa(QStringLiteral("CREATE FUNCTION recusa_cfg() RETURNS trigger AS $$ BEGIN "
                                                     "RAISE EXCEPTION 'gravacao recusada'; END $$ LANGUAGE plpgsql")));
            ASSERT_TRUE(base->executa(QStringLiteral("CREATE TRIGGER recusa_cfg BEFORE UPDATE ON Estoqcfg FOR EACH ROW "
                                                     "EXECUTE FUNCTION recusa_cfg()")));
        } else {
            ASSERT_TRUE(base->executa(QStringLiteral("CREATE TRIGGER recusa_cfg BEFORE UPDATE ON Estoqcfg BEGIN "
                                                     "SELECT RAISE(ABORT, 'gravacao recusada'); END")));
        }
    }

    BaseDados outra{QStringLiteral("estacao2")};
};

TEST_P(CadFilial, AbreCriandoAConfiguracaoQueFaltaETravaAsTresLinhas)
{
    // Branch 1 starts with no configuration row.
    EXPECT_EQ(le(QStringLiteral("SELECT COUNT(*) FROM Estoqcfg WHERE Filial = 1")).toInt(), 0);
    TDMFilial dm;
    {
        CadastroFilial c(dm);
        // Opening inserts branch 1's missing configuration row with CRECOB null and holds all
        // three rows against the other desk.
        ASSERT_TRUE(c.inicia());
        EXPECT_EQ(le(QStringLiteral("SELECT COUNT(*) FROM Estoqcfg WHERE Filial = 1")).toInt(), 1);
        EXPECT_TRUE(le(QStringLiteral("SELECT CRECOB FROM Estoqcfg WHERE Filial = 1")).isNull());
        // Simples is defaulted to false in memory, not left null.
        EXPECT_FALSE(c.filial().nulo(QStringLiteral("Simples")));
        EXPECT_FALSE(c.filial().logico(QStringLiteral("Simples")));
        // With no Filial2 row, that table is opened for insertion.
        EXPECT_EQ(c.filial2().estado(), Tabela::Estado::Inserindo);  // no Filial2.DB row yet
        EXPECT_EQ(outraEdita(), (QList<bool>{false, false, false}));
    }
    // Dropped without saving: nothing held, nothing written but the configuration row.
    EXPECT_EQ(outraEdita(), (QList<bool>{true, false, true}));
    EXPECT_EQ(le(QStringLiteral("SELECT COUNT(*) FROM Filial2")).toInt(), 0);
    // The in-memory default for Simples was not saved.
    EXPECT_TRUE(le(QStringLiteral("SELECT Simples FROM Filial WHERE Filial = 1")).isNull());
}

TEST_P(CadFilial, GravacaoQueFalhaNaoGravaNadaEContinuaEditando)
{
    TDMFilial dm;
    CadastroFilial c(dm);
    ASSERT_TRUE(c.inicia());
    c.filial().defineValor(QStringLiteral("NOME"), QStringLiteral("MATRIZ NOVA"));
    c.filial2().defineValor(QStringLiteral("Nire"), QStringLiteral("123"));
    c.configuracao().defineValor(QStringLiteral("CRECOB"), QStringLiteral("N"));
    // Refuses the configuration update, so the save fails after the other two tables were changed
    // in memory.
    recusaGravacaoDaConfiguracao(true);
    inst.dialogos.registro.clear();

    // The save is all or nothing: one error dialog carries the database's text, no success message
    // appears, and none of the three tables changed.
    EXPECT_FALSE(c.grava());
    EXPECT_TRUE(c.editando());
    const QStringList erros = inst.dialogos.textos(QStringLiteral("erro"));
    ASSERT_EQ(erros.size(), 1) << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(erros.first().contains(QStringLiteral("gravacao recusada"))) << erros.first().toStdString();
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("mensagem")).isEmpty());
    EXPECT_EQ(le(QStringLiteral("SELECT NOME FROM Filial WHERE Filial = 1")).toString(), QStringLiteral("MATRIZ"));
    EXPECT_EQ(le(QStringLiteral("SELECT COUNT(*) FROM Filial2")).toInt(), 0);
    EXPECT_TRUE(le(QStringLiteral("SELECT CRECOB FROM Estoqcfg WHERE Filial = 1")).isNull());
    // Still in edit, as typed, and still held against the other desk.
    EXPECT_EQ(c.filial().estado(), Tabela::Estado::Editando);
    EXPECT_EQ(c.filial().texto(QStringLiteral("NOME")), QStringLiteral("MATRIZ NOVA"));
    EXPECT_EQ(c.filial2().estado(), Tabela::Estado::Inserindo);
    EXPECT_EQ(c.filial2().texto(QStringLiteral("Nire")), QStringLiteral("123"));
    EXPECT_EQ(c.configuracao().texto(QStringLiteral("CRECOB")), QStringLiteral("N"));
    EXPECT_EQ(outraEdita(), (QList<bool>{false, false, false}));

    // With the trigger gone, the same CadastroFilial saves as is, with only the message to leave
    // the system.
    recusaGravacaoDaConfiguracao(false);
    inst.dialogos.registro.clear();
    EXPECT_TRUE(c.grava());
    EXPECT_EQ(inst.dialogos.registro,
              QStringList{QStringLiteral("mensagem: Saia do sistema para que as alterações tenham efeito!!!")});
    EXPECT_EQ(le(QStringLiteral("SELECT NOME FROM Filial WHERE Filial = 1")).toString(), QStringLiteral("MATRIZ NOVA"));
    EXPECT_EQ(le(QStringLiteral("SELECT Nire FROM Filial2 WHERE Filial = 1")).toString(), QStringLiteral("123"));
    EXPECT_EQ(le(QStringLiteral("SELECT CRECOB FROM Estoqcfg WHERE Filial = 1")).toString(), QStringLiteral("N"));
    // Branch 2's configuration is untouched by branch 1's save.
    EXPECT_EQ(le(QStringLiteral("SELECT CRECOB FROM Estoqcfg WHERE Filial = 2")).toString(), QStringLiteral("S"));
    // A successful save releases all three rows.
    EXPECT_EQ(outraEdita(), (QList<bool>{true, true, true}));
}

TEST_P(CadFilial, LogoGuardaOsBytesDoArquivoEOsDevolve)
{
    // A small real PNG whose exact bytes are kept to compare with what is stored.
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString png = inst.arquivo(QStringLiteral("logo.png"));
    ASSERT_TRUE(img.save(png));
    QFile lido(png);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    const QByteArray bytes = lido.readAll();
    // A file with a .png name but text inside, to show the content is checked, not the name.
    const QString texto = inst.arquivo(QStringLiteral("nao-imagem.png"));
    {
        QFile t(texto);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("isto não é uma imagem");
    }

    TDMFilial dm;
    {
        CadastroFilial c(dm);
        ASSERT_TRUE(c.inicia());
        // The text file is refused with one error dialog.
        EXPECT_FALSE(c.carregaLogo(texto));
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 1);
        ASSERT_TRUE(c.carregaLogo(png));
        ASSERT_TRUE(c.grava());
    }
    // The column holds the file's own bytes, not an image re-encoded.
    EXPECT_EQ(le(QStringLiteral("SELECT Logomarca FROM Filial WHERE Filial = 1")).toByteArray(), bytes);

    // A new CadastroFilial over the same TDMFilial reads the stored logo back.
    CadastroFilial c(dm);
    ASSERT_TRUE(c.inicia());
    const QString copia = inst.arquivo(QStringLiteral("copia.png"));
    // Saving the logo writes out the same bytes that were loaded.
    ASSERT_TRUE(c.salvaLogo(copia));
    QFile salvo(copia);
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    EXPECT_EQ(salvo.readAll(), bytes);

    // Clearing asks through an OK/Cancel dialog; Cancel keeps the bytes in the row.
    inst.dialogos.responde(false);  // Cancel keeps it
    EXPECT_FALSE(c.limpaLogo());
    EXPECT_EQ(c.filial().valor(QStringLiteral("Logomarca")).toByteArray(), bytes);
    inst.dialogos.responde(true);
    EXPECT_TRUE(c.limpaLogo());
    EXPECT_TRUE(inst.dialogos.registro.contains(QStringLiteral(
        "okCancela: Tem certeza de que deseja remover a imagem de logomarca da filial selecionada ?")));
    ASSERT_TRUE(c.grava());
    // After confirming and saving, the column is null.
    EXPECT_TRUE(le(QStringLiteral("SELECT Logomarca FROM Filial WHERE Filial = 1")).isNull());
}


// The window, opened from the menu as a click does.
class JanelaFilial : public CadFilial {
protected:
    // Adds the window's needs: an application, a menu gate that allows every item, and existing
    // Filial2 and configuration rows for branch 1 so every lock check has a row.
    void SetUp() override
    {
        CadFilial::SetUp();
        GaranteAplicacao();
        DefinePortaoMenus([](int) { return true; });
        GravaLinha(*base, "Filial2.DB", {{"Filial", 1}, {"Nire", "9"}});
        GravaLinha(*base, "Estoqcfg.DB", {{"Filial", 1}});
    }
    // Resets the gate, closes any window still registered, and processes events so the close
    // finishes before the next test.
    void TearDown() override
    {
        DefinePortaoMenus({});
        if (auto* w = qobject_cast<QWidget*>(Janelas().instancia(QStringLiteral("TFoCadFilial"))))
            w->close();
        QApplication::processEvents();
    }
    // Opens the window as a menu click does and returns it from the window registry; the pointer
    // becomes null if the window is destroyed.
    QPointer<TFoCadFilial> abre()
    {
        EstadoMenu m(QStringLiteral("TMenuContasReceber"));
        // The menu state must be shown before its items are looked up and enabled.
        m.aoExibir();
        const int i = m.indice(QStringLiteral("Cadastros > Empresa"));
        EXPECT_GE(i, 0);
        EXPECT_TRUE(m.habilitado(i));
        m.aciona(i);
        QApplication::processEvents();  // the access code at the first paint
        return qobject_cast<TFoCadFilial*>(Janelas().instancia(QStringLiteral("TFoCadFilial")));
    }
};

TEST_P(JanelaFilial, CodigoNoveRecusadoFechaSemTravarNada)
{
    // Code 9 is stored as a hash, so the window asks for it when it first paints.
    GravaLinha(*base, QStringLiteral("Acesso.db"),
               {{"FILIAL", 1}, {"CODIGO", 9}, {"CONTEUDO", HashSenha(QStringLiteral("FILIAL"), RegraSenha::Acesso)}});
    // Cancelling the prompt must close the window before any row is held.
    inst.dialogos.cancela();
    QPointer<TFoCadFilial> w = abre();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_TRUE(inst.dialogos.registro.contains(QStringLiteral("pedeSenha: Entre com a senha 9 / Senha")))
        << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(outraEdita(), (QList<bool>{true, true, true}));
}

TEST_P(JanelaFilial, EscolhasGravamSeusCodigosEFecharSemGravarLibera)
{
    // With no code 9 row the window opens with no prompt.
    QPointer<TFoCadFilial> w = abre();
    ASSERT_FALSE(w.isNull());
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Filiais"));
    QStringList abas;
    for (int i = 0; i < w->paginas->count(); ++i)
        abas << w->paginas->tabText(i);
    EXPECT_EQ(abas, (QStringList{"Cadastro", "Tributação", "Contabil", "EFD"}));
    // Controls are found by "table.field" name.
    auto* nome = qobject_cast<QLineEdit*>(w->controle(QStringLiteral("Filial.DB.NOME")));
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->text(), QStringLiteral("MATRIZ"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(w->controle(QStringLiteral("Filial2.DB.Nire")))->text(), QStringLiteral("9"));
    // An open window holds all three rows.
    EXPECT_EQ(outraEdita(), (QList<bool>{false, false, false}));

    // Closed without "Gravar": the other desk may change the branch at once.
    nome->setText(QStringLiteral("NAO GRAVADO"));
    // Closing without Gravar releases all three rows at once and keeps the stored name.
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(outraEdita(), (QList<bool>{true, true, true}));
    EXPECT_EQ(le(QStringLiteral("SELECT NOME FROM Filial WHERE Filial = 1")).toString(), QStringLiteral("MATRIZ"));

    w = abre();
    ASSERT_FALSE(w.isNull());
    const struct {
        const char* controle;
        const char* opcao;
    } escolhas[] = {
        {"Filial.DB.Crt_CodRegTributario", "1 - Simples Nacional"},
        {"Filial2.DB.SpedEFD_IndNatPessJur", "00 - Sociedade empresária em geral"},
        {"Filial2.DB.SpedEFD_AtivPredom", "9 - Outros."},
    };
    // Each combo choice is saved as the code before " - ": "1", "00" and "9".
    for (const auto& e : escolhas) {
        auto* c = qobject_cast<QComboBox*>(w->controle(QString::fromLatin1(e.controle)));
        ASSERT_NE(c, nullptr) << e.controle;
        const int i = c->findText(QString::fromUtf8(e.opcao));
        ASSERT_GE(i, 0) << e.opcao;
        c->setCurrentIndex(i);
    }
    // A checked box is saved as "S" and an untouched one, USAMETRCUB, as "N"; Per_Pis with a
    // decimal comma is read as 1.65, and the date typed day first is stored as that date.
    qobject_cast<QCheckBox*>(w->controle(QStringLiteral("Filial.DB.MAOOBRA")))->setChecked(true);
    qobject_cast<QLineEdit*>(w->controle(QStringLiteral("Filial.DB.Per_Pis")))->setText(QStringLiteral("1,65"));
    qobject_cast<QLineEdit*>(w->controle(QStringLiteral("cfg.Data")))->setText(QStringLiteral("05/03/2024"));
    w->paginas->setCurrentIndex(0);
    GuardaCaptura(w, QStringLiteral("TFoCadFilial"));
    w->paginas->setCurrentIndex(3);
    GuardaCaptura(w, QStringLiteral("TFoCadFilial_EFD"));
    // Gravar saves, shows the message to leave the system, and closes the window.
    w->btGravar->click();
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_TRUE(inst.dialogos.registro.contains(
        QStringLiteral("mensagem: Saia do sistema para que as alterações tenham efeito!!!")));
    EXPECT_EQ(le(QStringLiteral("SELECT Crt_CodRegTributario FROM Filial WHERE Filial = 1")).toString(), QStringLiteral("1"));
    EXPECT_EQ(le(QStringLiteral("SELECT SpedEFD_IndNatPessJur FROM Filial2 WHERE Filial = 1")).toString(),
              QStringLiteral("00"));
    EXPECT_EQ(le(QStringLiteral("SELECT SpedEFD_AtivPredom FROM Filial2 WHERE Filial = 1")).toString(), QStringLiteral("9"));
    EXPECT_EQ(le(QStringLiteral("SELECT MAOOBRA FROM Filial WHERE Filial = 1")).toString(), QStringLiteral("S"));
    EXPECT_EQ(le(QStringLiteral("SELECT USAMETRCUB FROM Filial WHERE Filial = 1")).toString(), QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(le(QStringLiteral("SELECT Per_Pis FROM Filial WHERE Filial = 1")).toDouble(), 1.65);
    EXPECT_EQ(Consulta::dataDe(le(QStringLiteral("SELECT Data FROM Estoqcfg WHERE Filial = 1"))), QDate(2024, 3, 5));
    // The reopened window read NOME from the database, so the earlier unsaved text is gone.
    EXPECT_EQ(le(QStringLiteral("SELECT NOME FROM Filial WHERE Filial = 1")).toString(), QStringLiteral("MATRIZ"));
    EXPECT_EQ(outraEdita(), (QList<bool>{true, true, true}));
}

TEST_P(JanelaFilial, CodigoCinquentaEUmRecusadoNaoGravaEFicaAberta)
{
    // Code 51 is asked on save; cancelling its prompt refuses the save.
    GravaLinha(*base, QStringLiteral("Acesso.db"),
               {{"FILIAL", 1}, {"CODIGO", 51}, {"CONTEUDO", HashSenha(QStringLiteral("GRAVA"), RegraSenha::Acesso)}});
    QPointer<TFoCadFilial> w = abre();
    ASSERT_FALSE(w.isNull());
    qobject_cast<QLineEdit*>(w->controle(QStringLiteral("Filial.DB.NOME")))->setText(QStringLiteral("OUTRO NOME"));
    inst.dialogos.cancela();
    w->btGravar->click();
    QApplication::processEvents();
    // A refused code keeps the window open and in edit, and writes nothing.
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->cadastro().editando());
    EXPECT_TRUE(inst.dialogos.registro.contains(QStringLiteral("pedeSenha: Entre com a senha 51 / Senha")));
    EXPECT_EQ(le(QStringLiteral("SELECT NOME FROM Filial WHERE Filial = 1")).toString(), QStringLiteral("MATRIZ"));
}

TEST_P(JanelaFilial, MunicipioPelaSelecaoDeUmaLinha)
{
    GravaLinha(*base, "MUNIC.DB", {{"CoMunicipio", "4314902"}, {"NoMunicipio", "PORTO ALEGRE"}});
    GravaLinha(*base, "MUNIC.DB", {{"CoMunicipio", "4305108"}, {"NoMunicipio", "CAXIAS DO SUL"}});
    QPointer<TFoCadFilial> w = abre();
    ASSERT_FALSE(w.isNull());
    // The selection allows one row; a prefix search of "porto" finds one, and a double click
    // confirms.
    inst.dialogos.respondeSelecao([](SelecaoMultiplaRegras& r) {
        EXPECT_EQ(r.args().maximo, 1);
        EXPECT_TRUE(r.pesquisa(QStringLiteral("Descricao"), QStringLiteral("porto"), SelecaoMultiplaRegras::Modo::Iniciando));
        EXPECT_EQ(r.linhas(), 1);
        EXPECT_EQ(r.duploClique(), SelecaoMultiplaRegras::DuploClique::Confirma);
        r.confirma();
        return true;
    });
    // Confirming copies the chosen row's municipality code into CodMunicipio.
    w->btMunicipio->click();
    EXPECT_EQ(qobject_cast<QLineEdit*>(w->controle(QStringLiteral("Filial.DB.CodMunicipio")))->text(),
              QStringLiteral("4314902"));
}

INSTANTIATE_TEST_SUITE_P(Bases, JanelaFilial, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

INSTANTIATE_TEST_SUITE_P(Bases, CadFilial, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

TEST(CadFilialModulo, TabelaDeConfiguracaoPeloNomeDoModulo)
{
    const struct {
        const char* modulo;
        const char* tabela;
    } casos[] = {
        {"", "Estoqcfg.DB"},          {"CONTAS A RECEBER", "Estoqcfg.DB"}, {"ESTOQUE", "Estoqcfg.DB"},
        {"FATURAMENTO", "FaturCfg.DB"}, {"SISTEMA INTEGRADO", "FaturCfg.DB"}, {"ESCRITA", "EscriCfg.DB"},
        {"CONTABILIDADE", "ContCfg.DB"},
    };
    // The configuration table is chosen by module name with no base needed: an empty name, CONTAS
    // A RECEBER and ESTOQUE give Estoqcfg.DB; FATURAMENTO and SISTEMA INTEGRADO give FaturCfg.DB;
    // ESCRITA and CONTABILIDADE each have their own table.
    for (const auto& c : casos)
        EXPECT_EQ(CadastroFilial::TabelaConfiguracao(QString::fromUtf8(c.modulo)), QString::fromUtf8(c.tabela))
            << c.modulo;
}

}  // namespace
