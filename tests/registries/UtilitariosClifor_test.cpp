// Zeroing the credit limit of customers who stopped buying.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "ProcessoTeste.h"
#include "core/Consulta.h"
#include "core/Instalacao.h"
#include "registries/UtilitariosClifor.h"
#include "registries/ui/TfoExcluiClientesDuplos.h"
#include "registries/ui/TfoGeraCadastroClientesTexto.h"
#include "registries/ui/TfoZeraLOimiteCredito.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Adds helpers that seed customer rows and read back their credit limit, for the zeroing tests and
// the fixtures derived from this one.
class UtilitariosClifor : public EmpresaTeste {
protected:
    void cliente(int filial, int codigo, const char* sistema, const QVariant& ultima)
    {
        // Every seeded customer starts with a limit of 500, so a 0 read afterwards can only come
        // from the zeroing.
        GravaLinha(*base, QStringLiteral("Clifor.DB"),
                   {{"Filial", filial}, {"Cod_Clifor", codigo}, {"Sistema", sistema}, {"LIMITCRED", 500.0}, {"DATA_ULTC", ultima}});
    }
    double limite(int filial, int codigo)
    {
        // Queries the company base directly rather than through the code under test; a missing row
        // also reads as 0.
        return Consulta::escalar(*base, QStringLiteral("SELECT LIMITCRED FROM CLIFOR WHERE Filial = ? AND Cod_Clifor = ?"),
                                 {filial, codigo})
            .toDouble();
    }
};

// The cutoff is 01/01/2000. Code 1, last bought 31/12/1999, is zeroed, while code 2, which bought
// on the cutoff itself, keeps 500, so only purchases strictly before the date count.
TEST_P(UtilitariosClifor, ZeraSoQuemNaoCompraDesdeAData)
{
    cliente(1, 1, "0", QDate(1999, 12, 31));
    cliente(1, 2, "0", QDate(2000, 1, 1));
    cliente(1, 3, "0", QVariant());             // never bought: left alone
    cliente(1, 4, "1", QDate(1990, 1, 1));      // a supplier
    cliente(2, 5, "0", QDate(1990, 1, 1));      // another branch
    ASSERT_TRUE(ZeraLimiteCredito(*base, 1, QDate(2000, 1, 1)));
    // Expected limit per customer after the run; only code 1 of branch 1 changes.
    struct Caso { int filial, codigo; double limite; };
    for (const Caso& c : {Caso{1, 1, 0}, Caso{1, 2, 500}, Caso{1, 3, 500}, Caso{1, 4, 500}, Caso{2, 5, 500}})
        EXPECT_DOUBLE_EQ(limite(c.filial, c.codigo), c.limite) << c.codigo;
}

// Both bad inputs must leave the limit at 500 and raise one error each; only then does a valid
// date zero it and close the window.
TEST_P(UtilitariosClifor, JanelaRecusaDataInvalida)
{
    GaranteAplicacao();
    cliente(1, 1, "0", QDate(1999, 12, 31));
    // QPointer, because the window may delete itself when it closes; the last check accepts either
    // a null pointer or a hidden window.
    QPointer<TfoZeraLOimiteCredito> w = new TfoZeraLOimiteCredito;
    w->show();
    for (const char* ruim : {"", "31/02/2000"}) {
        w->EdUltimaCompra->setText(QString::fromLatin1(ruim));
        // The first push button found is the one that starts the run.
        w->findChildren<QPushButton*>().first()->click();
        EXPECT_DOUBLE_EQ(limite(1, 1), 500) << ruim;
    }
    // Two error dialogs in total: one for the empty text and one for 31/02/2000.
    EXPECT_EQ(inst.dialogos.textos("erro").size(), 2);
    GuardaCaptura(w, QStringLiteral("TfoZeraLOimiteCredito"));
    w->EdUltimaCompra->setText(QStringLiteral("01/01/2000"));
    w->findChildren<QPushButton*>().first()->click();
    // Lets queued close or deletion events run before visibility is checked.
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(limite(1, 1), 0);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

// --- Merge of duplicates: the current company and the chain's seven stores ---

const QString kAtual = QStringLiteral("C:\\NORVEL\\EMPRESA1");
// Store folders use a single digit after LOJA0, which is enough for stores 1 to 7.
QString loja(int i) { return QStringLiteral("C:\\NORVEL\\LOJA0%1").arg(i); }
// Fixed entry date; it is part of every title's key, so the same title can be written to all of
// its tables.
const QDate kEntrada(2024, 3, 1);

// Seeds one name on six customer codes, a pending-duplicates list and titles spread over the
// company folder and the stores, so that a merge can be checked folder by folder.
class ClientesDuplos : public UtilitariosClifor {
protected:
    void SetUp() override
    {
        // Creates a base for every store except semLoja; with the default 0 no store is skipped,
        // because the loop runs from 1 to 7.
        UtilitariosClifor::SetUp();
        for (int i = 1; i <= 7; ++i)
            if (i != semLoja)
                inst.criaBase(QStringLiteral("NORVEL\\LOJA0%1").arg(i));
        struct C { int filial, codigo; const char* sistema; bool listado; };
        // 13 is a namesake nobody listed; 14 a listed supplier; 15 a listed one of branch 2.
        for (const C& c : {C{1, 10, "0", true}, C{1, 11, "0", true}, C{1, 12, "0", true}, C{1, 13, "0", false},
                           C{1, 14, "1", true}, C{2, 15, "0", true}}) {
            // Each code gets both Clifor and Clifor2 rows, so the merge must delete from both.
            GravaLinha(*base, QStringLiteral("Clifor.DB"),
                       {{"Filial", c.filial}, {"Cod_Clifor", c.codigo}, {"Sistema", c.sistema}, {"NOME", "JOAO DA SILVA"}});
            GravaLinha(*base, QStringLiteral("Clifor2.DB"), {{"Filial", c.filial}, {"Cod_Clifor", c.codigo}});
            if (c.listado)
                GravaLinha(*base, QStringLiteral("CLIDUPLO.DB"),
                           {{"FILIAL", c.filial}, {"COD_CLIFOR", c.codigo}, {"NOME", "JOAO DA SILVA"}, {"CONTRATO", 0}});
        }
        // A second pending name, so the pending list and the window have more than one name to
        // walk through.
        GravaLinha(*base, QStringLiteral("CLIDUPLO.DB"), {{"FILIAL", 1}, {"COD_CLIFOR", 20}, {"NOME", "ANA"}, {"CONTRATO", 0}});
        titulo(loja(3), 1, 10, "A-1", "0", true);
        // Same code 10 as the title above, but on branch 2, so a merge of branch 1 must leave it
        // alone.
        titulo(loja(3), 2, 10, "A-2", "0", false);  // branch 2: another customer with that code
        titulo(loja(7), 1, 12, "A-3", "0", true);
        titulo(loja(7), 1, 14, "P-1", "1", false);  // the supplier's payable
        titulo(kAtual, 1, 12, "A-4", "0", true);
    }
    // Opens the base of a folder. On failure it records a non-fatal failure and falls back to the
    // company base, so callers still get a reference.
    BaseDados& pasta(const QString& p)
    {
        QString erro;
        BaseDados* b = BaseDados::daPasta(p, &erro);
        EXPECT_TRUE(b) << erro.toStdString();
        return b ? *b : *base;
    }
    void titulo(const QString& p, int filial, int codigo, const char* numero, const char* sistema, bool comBaixa)
    {
        // Key columns shared by Duplicat and BAIXADPL; DUPLICA2 gets its own map because it spells
        // two columns differently and also needs Data_Ven.
        const QVariantMap chave{{"Filial", filial}, {"SISTEMA", sistema}, {"Cod_Clifor", codigo}, {"DUPLICATA", numero},
                                {"DATA_ENT", kEntrada}};
        GravaLinha(pasta(p), QStringLiteral("Duplicat.DB"), chave);
        QVariantMap espelho{{"Filial", filial}, {"SISTEMA", sistema}, {"Cod_Clifor", codigo}, {"DUPLICATA", numero},
                            {"Data_Ent", kEntrada}, {"Data_Ven", kEntrada}};
        GravaLinha(pasta(p), QStringLiteral("DUPLICA2.DB"), espelho);
        if (comBaixa) {
            // The settlement copies the title's key and adds sequence 1.
            QVariantMap b = chave;
            b.insert("Num_Seq", 1);
            GravaLinha(pasta(p), QStringLiteral("BAIXADPL.DB"), b);
        }
    }
    // "<filial>/<codigo> <numero>" of each title of a folder's table.
    QStringList titulos(const QString& p, const char* tabela = "Duplicat")
    {
        // Sorted by title number so lists compare in a fixed order; a row reads, for example,
        // "1/11 A-1".
        Consulta q(pasta(p), QStringLiteral("SELECT Filial, Cod_Clifor, DUPLICATA FROM %1 ORDER BY DUPLICATA").arg(QLatin1String(tabela)));
        EXPECT_TRUE(q.executa());
        QStringList r;
        while (q.proximo())
            r << QStringLiteral("%1/%2 %3").arg(q.texto("Filial"), q.texto("Cod_Clifor"), q.texto("DUPLICATA"));
        return r;
    }
    QStringList codigos(const char* tabela)
    {
        // Reads only the company base, sorted by branch then code, for example "1/10".
        Consulta q(*base, QStringLiteral("SELECT Filial, Cod_Clifor FROM %1 ORDER BY Filial, Cod_Clifor").arg(QLatin1String(tabela)));
        EXPECT_TRUE(q.executa());
        QStringList r;
        while (q.proximo())
            r << q.texto("Filial") + QLatin1Char('/') + q.texto("Cod_Clifor");
        return r;
    }
    int marcados()
    {
        // Counts list rows flagged with CONTRATO = 1, the mark the merge leaves on the rows it has
        // handled.
        return Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM CLIDUPLO WHERE CONTRATO = 1")).toInt();
    }
    bool une(int codigo)
    {
        // Merges "JOAO DA SILVA" on branch 1 into the given code, across every folder that
        // PastasUniaoDuplos returns for the session.
        return UneClientesDuplos(*base, QStringLiteral("JOAO DA SILVA"), 1, codigo, PastasUniaoDuplos(inst.sessao));
    }
    // After merging into 11: codes 10 and 12 are gone, while 13 (unlisted), 14 (a supplier) and
    // 2/15 (another branch) remain. Every branch-1 customer title of 10 and 12, including its
    // BAIXADPL and DUPLICA2 rows, now carries code 11; 2/10 A-2 and the supplier's P-1 are
    // unchanged.
    void confereUnidoEm11()
    {
        const QStringList todos{"1/11", "1/13", "1/14", "2/15"};
        EXPECT_EQ(codigos("Clifor"), todos);
        EXPECT_EQ(codigos("Clifor2"), todos);
        EXPECT_EQ(titulos(loja(3)), (QStringList{"1/11 A-1", "2/10 A-2"}));
        EXPECT_EQ(titulos(loja(3), "BAIXADPL"), QStringList{"1/11 A-1"});
        EXPECT_EQ(titulos(loja(3), "DUPLICA2"), (QStringList{"1/11 A-1", "2/10 A-2"}));
        EXPECT_EQ(titulos(loja(7)), (QStringList{"1/11 A-3", "1/14 P-1"}));
        EXPECT_EQ(titulos(kAtual), QStringList{"1/11 A-4"});
        EXPECT_EQ(titulos(kAtual, "BAIXADPL"), QStringList{"1/11 A-4"});
        EXPECT_EQ(marcados(), 4);  // branch 1's four rows of the name
    }
    // State before any merge: all six codes in both tables and no list row marked.
    void confereIntacto()
    {
        const QStringList todos{"1/10", "1/11", "1/12", "1/13", "1/14", "2/15"};
        EXPECT_EQ(codigos("Clifor"), todos);
        EXPECT_EQ(codigos("Clifor2"), todos);
        EXPECT_EQ(marcados(), 0);
    }
    // Store number whose base is not created; the derived fixture sets it in its constructor,
    // before SetUp reads it.
    int semLoja = 0;
};

TEST_P(ClientesDuplos, FicaOEscolhidoETitulosDeTodasAsPastasVemParaEle)
{
    // The company folder plus the seven stores.
    EXPECT_EQ(PastasUniaoDuplos(inst.sessao).size(), 8);
    // Pending names come back in alphabetical order.
    EXPECT_EQ(NomesDuplosPendentes(*base), (QStringList{"ANA", "JOAO DA SILVA"}));
    ASSERT_TRUE(une(11));
    confereUnidoEm11();
    // Branch 2's registration waits for its own merge.
    EXPECT_EQ(NomesDuplosPendentes(*base), (QStringList{"ANA", "JOAO DA SILVA"}));
    // A second run changes nothing.
    ASSERT_TRUE(une(11));
    // Run again, the merge succeeds and leaves exactly the same state.
    confereUnidoEm11();
}

TEST_P(ClientesDuplos, PastaQueFalhaENomeadaENadaEExcluido)
{
    // The kept code already has title A-1 in store 5; stores before it stay moved, each whole.
    titulo(loja(5), 1, 10, "A-1", "0", false);
    // A-1 already exists under code 11 in store 5, so moving code 10's A-1 there would repeat a
    // title key.
    titulo(loja(5), 1, 11, "A-1", "0", false);
    // The failure is reported through a single error dialog that names store 5, and no customer
    // row is deleted.
    EXPECT_FALSE(une(11));
    ASSERT_EQ(inst.dialogos.textos("erro").size(), 1);
    EXPECT_TRUE(inst.dialogos.textos("erro").first().contains(loja(5), Qt::CaseInsensitive)) << inst.dialogos.registro.join("|").toStdString();
    confereIntacto();
    // Store 5 keeps both of its titles as they were.
    EXPECT_EQ(titulos(loja(5)), (QStringList{"1/10 A-1", "1/11 A-1"}));
    // Store 3, handled before store 5, stays merged, while the company folder's A-4 is still on
    // 12.
    EXPECT_EQ(titulos(loja(3)).first(), QStringLiteral("1/11 A-1"));
    EXPECT_EQ(titulos(kAtual), QStringList{"1/12 A-4"});
}

TEST_P(ClientesDuplos, OCodigoFicaPrecisaSerClienteDoCadastro)
{
    // 14 exists but is a supplier and 99 does not exist; both are refused, and nothing is moved or
    // deleted.
    for (int codigo : {14, 99}) {
        EXPECT_FALSE(une(codigo)) << codigo;
        confereIntacto();
    }
    // Store 7's titles are checked explicitly, since confereIntacto looks only at the
    // registration.
    EXPECT_EQ(titulos(loja(7)), (QStringList{"1/12 A-3", "1/14 P-1"}));
}

// Same data, except that store 6 has no base.
class ClientesDuplosSemLoja : public ClientesDuplos {
protected:
    // gtest builds the fixture before calling SetUp, so this value is already in place when SetUp
    // skips the store.
    ClientesDuplosSemLoja() { semLoja = 6; }
};

TEST_P(ClientesDuplosSemLoja, LojaQueNaoAbreParaAUniao)
{
    // A folder that cannot be opened stops the merge, with one error naming it and no deletion.
    EXPECT_FALSE(une(11));
    ASSERT_EQ(inst.dialogos.textos("erro").size(), 1);
    EXPECT_TRUE(inst.dialogos.textos("erro").first().contains(loja(6), Qt::CaseInsensitive));
    confereIntacto();
}

TEST_P(ClientesDuplos, EstacaoMortaNoMeioDeixaCadaPastaInteiraEASegundaVezTermina)
{
    // 8: inside the company folder's own moves; 9: inside the deletion.
    for (const char* etapa : {"8", "9"}) {
        QProcess filho;
        std::string relato;
        // Starts a child process that runs the merge and pauses at the given step. The arguments
        // are the mode, the installation folder, the company folder, the name, the code to keep
        // and the step.
        ASSERT_TRUE(IniciaAtePausa(filho, {QStringLiteral("duplos"), inst.dir(), kAtual, QStringLiteral("JOAO DA SILVA"),
                                           QStringLiteral("11"), QString::fromLatin1(etapa)},
                                   &relato))
            << relato << " saída " << filho.exitCode();
        // The child is killed while paused, in the middle of the step.
        MataFilho(filho);
        // At both steps the registration is untouched, and every folder is either fully moved or
        // not moved at all.
        confereIntacto();
        EXPECT_EQ(titulos(loja(3)), (QStringList{"1/11 A-1", "2/10 A-2"})) << etapa;
        EXPECT_EQ(titulos(loja(7)).first(), QStringLiteral("1/11 A-3")) << etapa;
        // Killed at step 8, the company folder's own moves are rolled back, so A-4 is still on 12;
        // killed at step 9, they are already done, so A-4 is on 11.
        EXPECT_EQ(titulos(kAtual), QStringList{QString::fromLatin1(etapa) == QLatin1String("8") ? "1/12 A-4" : "1/11 A-4"})
            << etapa;
    }
    // A normal run after either interruption finishes the merge.
    ASSERT_TRUE(une(11));
    confereUnidoEm11();
}

TEST_P(ClientesDuplos, JanelaPercorreOsNomesEProcessaOEscolhido)
{
    GaranteAplicacao();
    QPointer<TfoExcluiClientesDuplos> w = new TfoExcluiClientesDuplos;
    w->show();
    // The window opens on the first pending name in alphabetical order.
    EXPECT_EQ(w->nomeAtual(), QStringLiteral("ANA"));
    w->botao(QStringLiteral("Próximo"))->click();
    ASSERT_EQ(w->nomeAtual(), QStringLiteral("JOAO DA SILVA"));
    QAbstractItemModel* m = w->Grade->model();
    // Five rows for the name, with the last-purchase column as the fifth.
    ASSERT_EQ(m->rowCount(), 5);
    EXPECT_EQ(m->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Ult.Compra"));
    // Accepts a window that never became active, where focus cannot be checked.
    EXPECT_TRUE(w->Grade->hasFocus() || !w->isActiveWindow());
    w->Grade->setCurrentIndex(m->index(1, 0));
    // The second row is code 11, so processing from that row keeps 11.
    EXPECT_EQ(m->index(1, 0).data().toString(), QStringLiteral("11"));
    GuardaCaptura(w, QStringLiteral("TfoExcluiClientesDuplos"));
    w->botao(QStringLiteral("Processar"))->click();
    confereUnidoEm11();
    // After processing, the name list is at its end: the grid is empty and Processar is disabled.
    EXPECT_EQ(m->rowCount(), 0);  // the list's end
    EXPECT_FALSE(w->botao(QStringLiteral("Processar"))->isEnabled());
    w->close();
}

// --- Customer list as a text file ---

TEST_P(UtilitariosClifor, ArquivoTextoDosClientesAtivosEmOrdemDeNome)
{
    struct C { int filial, codigo; const char* sistema; bool ativo; const char* nome; const char* fone1; };
    // Only codes 1, 2 and 9 are written. Left out are a supplier, an inactive customer, another
    // branch and names that are empty, start with a digit or start with a space.
    for (const C& c : {C{1, 1, "0", true, "BRUNO", "5133334444"}, C{1, 2, "0", true, "ANTÔNIO", ""},
                       C{1, 3, "1", true, "AÇO FORNECEDOR", "1"}, C{1, 4, "0", false, "BETA INATIVO", "1"},
                       C{1, 5, "0", true, "1 CLIENTE", "1"}, C{1, 6, "0", true, " BRANCO", "1"},
                       C{1, 7, "0", true, "", "1"}, C{2, 8, "0", true, "ALFA OUTRA FILIAL", "1"},
                       C{1, 9, "0", true, "ávila", ""}})
        GravaLinha(*base, QStringLiteral("Clifor.DB"),
                   {{"Filial", c.filial}, {"Cod_Clifor", c.codigo}, {"Sistema", c.sistema}, {"Ativo", c.ativo},
                    {"NOME", QString::fromUtf8(c.nome)}, {"ENDERECO", "RUA A"}, {"NUMERO", c.codigo}, {"CIDADE", "CANOAS"},
                    {"ESTADO", "RS"}, {"TELEFONE1", c.fone1}, {"TELEFONE2", "99"}});
    const QString arq = ArquivoCadastroClientesTexto();
    // With no setting, the file is CLIENTES.TXT in the data root.
    EXPECT_EQ(arq, QDir(Instalacao::raizDados()).filePath(QStringLiteral("CLIENTES.TXT")));
    ASSERT_TRUE(GeraCadastroClientesTexto(*base, 1, arq));
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Names sort by character code, so "ávila" comes after BRUNO. Output is Latin-1 with CRLF line
    // ends. Each customer has name, "street, number" and "city/state" lines, plus a "phone1 -
    // phone2" line only when the first phone is filled, and then a line holding one space.
    const QByteArray esperado = "ANT\xd4NIO\r\nRUA A, 2\r\nCANOAS/RS\r\n \r\n"
                                "BRUNO\r\nRUA A, 1\r\nCANOAS/RS\r\n5133334444 - 99\r\n \r\n"
                                "\xe1vila\r\nRUA A, 9\r\nCANOAS/RS\r\n \r\n";
    EXPECT_EQ(f.readAll(), esperado);
    // The file must not be readable by its group or by others.
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
}

TEST_P(UtilitariosClifor, ArquivoTextoQueNaoAbreGuardaOAnterior)
{
    GravaLinha(*base, QStringLiteral("Clifor.DB"),
               {{"Filial", 1}, {"Cod_Clifor", 1}, {"Sistema", "0"}, {"Ativo", true}, {"NOME", "BRUNO"}});
    QFile ini(Instalacao::arquivoConfiguracao());
    ASSERT_TRUE(ini.open(QIODevice::Append));
    // Appends a setting with a drive-letter path; it must map to a path ending
    // /D/EXPORTA/LISTA.TXT.
    ini.write("\n[Clientes]\nArquivoCadastroTexto=D:\\EXPORTA\\LISTA.TXT\n");
    ini.close();
    const QString arq = ArquivoCadastroClientesTexto();
    EXPECT_TRUE(arq.endsWith(QStringLiteral("/D/EXPORTA/LISTA.TXT"))) << arq.toStdString();
    // Each failure posts the same warning; the list below expects exactly two of them.
    EXPECT_FALSE(GeraCadastroClientesTexto(*base, 1, arq));  // its folder is missing
    EXPECT_FALSE(GeraCadastroClientesTexto(*base, 1, QString()));  // a setting that left its root
    EXPECT_EQ(inst.dialogos.textos("aviso"), (QStringList{"Erro na abertura do Arquivo ", "Erro na abertura do Arquivo "}));
    // Once its folder exists, the same path is written.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(arq).path()));
    ASSERT_TRUE(GeraCadastroClientesTexto(*base, 1, arq));
    EXPECT_TRUE(QFile::exists(arq));
}

TEST_P(UtilitariosClifor, JanelaDoArquivoTextoGravaEFecha)
{
    GaranteAplicacao();
    GravaLinha(*base, QStringLiteral("Clifor.DB"),
               {{"Filial", 1}, {"Cod_Clifor", 1}, {"Sistema", "0"}, {"Ativo", true}, {"NOME", "BRUNO"}});
    QPointer<TfoGeraCadastroClientesTexto> w = new TfoGeraCadastroClientesTexto;
    w->show();
    GuardaCaptura(w, QStringLiteral("TfoGeraCadastroClientesTexto"));
    // The first push button writes the file to the default path and closes the window.
    w->findChildren<QPushButton*>().first()->click();
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    QFile f(ArquivoCadastroClientesTexto());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("BRUNO\r\n"));
}

}  // namespace

// Each suite runs once on SQLite and once on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Bases, ClientesDuplos, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
INSTANTIATE_TEST_SUITE_P(Bases, ClientesDuplosSemLoja, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
INSTANTIATE_TEST_SUITE_P(Bases, UtilitariosClifor, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
