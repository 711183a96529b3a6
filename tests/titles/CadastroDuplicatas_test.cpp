// The title registry's rules: inclusion saved whole at "Gravar" (title, observation, mirror and
// audit line), changes, deletion, the due-date kind, extension days, the users' trail, the list
// filter and the registry's small checks.

#include "AplicacaoTeste.h"
#include "EnderecosAbertos.h"
#include "ProcessoTeste.h"
#include "EmpresaTeste.h"
#include "core/Consulta.h"
#include "core/Declaracao.h"
#include "core/Instalacao.h"
#include "core/LogSistema.h"
#include "core/Permissoes.h"
#include "core/Tabela.h"
#include "titles/CadastroDuplicatas.h"
#include "titles/Duplicatas.h"
#include "titles/ui/TFoCadastroDuplicatas.h"
#include "titles/ui/TFoIncDupl.h"
#include "core/RegistroJanelas.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Runs a scalar query and converts it with QVariant::toInt, so a null or non-numeric result reads
// as 0. The count helpers below rely on this, so "nothing written" shows as 0.
int conta(BaseDados& b, const QString& sql, const QVariantList& v = {})
{
    return Consulta::escalar(b, sql, v).toInt();
}

// Entry date used as the DATA_ENT part of every title key in these tests. The key built at 127 and
// the "Data Ent: 05/01/2026" audit text both depend on it.
const QDate kEntrada(2026, 1, 5);

// Fixture run once per database kind through the instantiation at 580, so every TEST_P runs on
// both SQLite and PostgreSQL. SetUp seeds history 1, bank 3 and salesman 7. Those rows let the
// audit lines resolve the names PAGAMENTO, BANCO TRES and VERA.
class CadastroDuplicatasTeste : public EmpresaTeste {
protected:
    void SetUp() override
    {
        // Must run first, because it supplies the base and inst used by every line below.
        EmpresaTeste::SetUp();
        // System "0" is the receivable side that preenche fills. The payable case at 197 switches
        // to "1" and needs fewer fields.
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.CodigoUsuario = QStringLiteral("ANA");
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 1}, {"DESC_HISTO", "PAGAMENTO"}, {"TIPO_HISTO", "1"}});
        GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 3}, {"NOME", "BANCO TRES"}});
        GravaLinha(*base, "VENDEDOR.DB", {{"Filial", 1}, {"Cod_Vende", 7}, {"NOME_VENDE", "VERA"}});
        // Created after the seed rows, and recreated for each test, so no test sees another's open
        // cursor or mode.
        cad = std::make_unique<CadastroDuplicatas>(*base);
    }

    // Builds what the inclusion dialog would return. The client defaults to 10, which is why
    // expected audit lines read "CodClifor 10". Salesman 7 matches the VENDEDOR row seeded in
    // SetUp.
    static InclusaoDuplicata novo(const QString& numero, int cliente = 10)
    {
        InclusaoDuplicata d;
        d.codClifor = cliente;
        d.nome = QStringLiteral("CLIENTE %1").arg(cliente);
        d.codVend1 = 7;
        d.dataEnt = kEntrada;
        d.duplicata = numero;
        return d;
    }
    // Fills what "Gravar" demands of a receivable.
    void preenche(const QDate& venc, double valor = 250.0)
    {
        // Writes into cad's own title buffer, not the database. Nothing reaches the tables until
        // gravar.
        Tabela& t = cad->titulos();
        t.defineValor(QStringLiteral("VALOR"), valor);
        t.defineValor(QStringLiteral("DATA_VEN"), venc);
        t.defineValor(QStringLiteral("TDoc_Cod"), 1);
        t.defineValor(QStringLiteral("Cod_Banco"), 3);
        t.defineValor(QStringLiteral("Cod_Histo"), 1);
        t.defineValor(QStringLiteral("OBS1"), QStringLiteral("primeira"));
        // Mimics leaving the due-date box. The change tests show this step derives Data_VcOri and
        // Dias_Prorr from DATA_VEN, so it must follow the DATA_VEN assignment.
        cad->saiVencimento();
    }
    // Full inclusion path ending with the cursor placed on the new title, so a later alterar,
    // excluir or trocaAditivo acts on it. The ASSERTs only return from this helper; the calling
    // test keeps running after a failure here.
    void incluiTitulo(const QString& numero, const QDate& venc, double valor = 250.0)
    {
        ASSERT_TRUE(cad->incluir(novo(numero)));
        preenche(venc, valor);
        cad->observacao = QStringLiteral("obs de ") + numero;
        // On failure, prints the scripted dialog record so the refusing message is visible in the
        // test output.
        ASSERT_TRUE(cad->gravar()) << inst.dialogos.registro.join('|').toStdString();
        ASSERT_TRUE(cad->titulos().localiza({QStringLiteral("DUPLICATA")}, {numero}));
    }
    // Reads today's audit table, because its name is derived from the current date. Returns an
    // empty list when that table does not exist yet. The Janela filter keeps only lines written by
    // this registry.
    QList<QPair<QString, QString>> logs()
    {
        const QString tabela = NomeTabelaSql(NomeTabelaLogSistema(QDate::currentDate()));
        QList<QPair<QString, QString>> r;
        if (!base->existeTabela(tabela))
            return r;
        Consulta c(*base, QStringLiteral("SELECT Acao, Log FROM %1 WHERE Janela = ?").arg(tabela),
                   {QStringLiteral("FoCadastroDuplicatas")});
        EXPECT_TRUE(c.executa());
        while (c.proximo())
            r.append({c.texto(QStringLiteral("Acao")), c.texto(QStringLiteral("Log"))});
        return r;
    }
    int titulos(const QString& numero)
    {
        // Counts straight from SQL, bypassing cad, so the check sees only what was committed.
        return conta(*base, "SELECT COUNT(*) FROM Duplicat WHERE DUPLICATA = ?", {numero});
    }
    int observacoes(const QString& numero)
    {
        return conta(*base, "SELECT COUNT(*) FROM ObserDupli WHERE DUPLICATA = ?", {numero});
    }
    // Counts mirror rows for a number on one due date. A moved due date shows as the count passing
    // from the old date to the new one.
    int espelhos(const QString& numero, const QDate& venc)
    {
        return conta(*base, "SELECT COUNT(*) FROM DUPLICA2 WHERE DUPLICATA = ? AND Data_Ven = ?", {numero, venc});
    }

    // The registry under test, owned by the fixture.
    std::unique_ptr<CadastroDuplicatas> cad;
};

// Checks that the title row, observation, mirror row and audit line are written together at gravar
// and not before. Afterwards the registry returns to Navegando.
TEST_P(CadastroDuplicatasTeste, InclusaoSoGravaNoGravarETudoJunto)
{
    ASSERT_TRUE(cad->incluir(novo(QStringLiteral("NF100"))));
    // Nothing is written while the page is being filled.
    EXPECT_EQ(titulos(QStringLiteral("NF100")), 0);
    EXPECT_EQ(observacoes(QStringLiteral("NF100")), 0);
    const QDate venc(2026, 2, 5);
    preenche(venc);
    cad->observacao = QStringLiteral("entregar na portaria");
    ASSERT_TRUE(cad->gravar());
    EXPECT_EQ(cad->modo(), CadastroDuplicatas::Modo::Navegando);

    // A separate Tabela with its range set to the full key (Filial 1, system "0", client 10,
    // number, entry date) reads the stored row independently of cad's cursor.
    Tabela t(*base, QStringLiteral("Duplicat.DB"));
    const QVariantList k{1, "0", 10, "NF100", kEntrada};
    t.defineFaixa(k, k);
    ASSERT_TRUE(t.abre());
    ASSERT_FALSE(t.vazia());
    // Saldo starts equal to VALOR: 250.0 becomes 25000 cents.
    EXPECT_EQ(t.dinheiro(QStringLiteral("Saldo")), Dinheiro::deCentavos(25000));
    // The first due date becomes the original due date, and the emission date defaults to the
    // entry date.
    EXPECT_EQ(t.data(QStringLiteral("Data_VcOri")), venc);
    EXPECT_EQ(t.data(QStringLiteral("DATA_EMI")), kEntrada);
    // No due-date kind was chosen, and the due date (05/02) differs from the entry date (05/01),
    // so the stored kind trims to empty.
    EXPECT_EQ(t.texto(QStringLiteral("TIPO_VCTO")).trimmed(), QString());
    EXPECT_EQ(t.inteiro(QStringLiteral("Cod_Vend1")), 7);
    EXPECT_EQ(Consulta::escalar(*base, "SELECT Observacao FROM ObserDupli WHERE DUPLICATA = ?", {"NF100"}).toString(),
              QStringLiteral("entregar na portaria"));
    EXPECT_EQ(espelhos(QStringLiteral("NF100"), venc), 1);
    // Exactly one "I" line. It carries OBS1 ("primeira"), not the observation text, and formats
    // the value as "250,00" and the date as dd/MM/yyyy.
    const auto l = logs();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].first, QStringLiteral("I"));
    EXPECT_EQ(l[0].second, QStringLiteral("Inclusão de Duplicata NF100 |CodClifor 10 |Vencimento05/02/2026|Valor: "
                                          "250,00 |Historico PAGAMENTO |Banco BANCO TRES |Vendedor VERA|Obs primeira"));
}

// Covers the key clash at both points: at incluir, before the page opens, and at gravar, when
// another writer took the key in between.
TEST_P(CadastroDuplicatasTeste, ChaveExistenteNaInclusaoEChaveTomadaNoGravar)
{
    incluiTitulo(QStringLiteral("A1"), QDate(2026, 2, 1));
    inst.dialogos.registro.clear();
    EXPECT_FALSE(cad->incluir(novo(QStringLiteral("A1"))));
    EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("mensagem: Registro ja existe - Key violation.\nTabela : Duplicat.DB")});
    // A refused inclusion leaves the registry out of edit, so no half-filled page remains.
    EXPECT_FALSE(cad->editando());

    // Another desk takes the key while this one fills the page.
    ASSERT_TRUE(cad->incluir(novo(QStringLiteral("B2"))));
    preenche(QDate(2026, 3, 1));
    // This direct insert plays the other desk. Its VALOR of 9 lets the end of the test show that
    // the row was not overwritten.
    GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", "B2"},
                                      {"DATA_ENT", kEntrada}, {"VALOR", 9.0}});
    inst.dialogos.registro.clear();
    // Recorded so the failed save can be shown to add no audit line.
    const int logsAntes = int(logs().size());
    EXPECT_FALSE(cad->gravar());
    EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("mensagem: Registro ja existe - Key violation.\nTabela : Duplicat.DB")});
    // The registry stays in Inclusao so the user can change the number and save again. The
    // observation and mirror are absent because the save is all or nothing.
    EXPECT_EQ(cad->modo(), CadastroDuplicatas::Modo::Inclusao);
    EXPECT_EQ(observacoes(QStringLiteral("B2")), 0);
    EXPECT_EQ(espelhos(QStringLiteral("B2"), QDate(2026, 3, 1)), 0);
    EXPECT_EQ(int(logs().size()), logsAntes);
    cad->cancelar();
    // After cancel, the other desk's row is still the one with VALOR 9.
    EXPECT_EQ(conta(*base, "SELECT COUNT(*) FROM Duplicat WHERE DUPLICATA = 'B2' AND VALOR = 9"), 1);
}

// Each case breaks one required field after a full fill. preenche runs on every pass, so only the
// current field is wrong. Each refusal shows its own message and keeps the page in edit.
TEST_P(CadastroDuplicatasTeste, ConferenciasDoGravarDeixamEmEdicao)
{
    struct Caso {
        const char* campo;
        QVariant valor;
        QString registro;
    };
    const Caso casos[] = {
        {"DATA_VEN", QVariant(QMetaType(QMetaType::QDate)), "erro: Você precisa selecionar o vencimento...!"},
        {"VALOR", 0.0, "erro: Você precisa selecionar o valor...!"},
        {"TDoc_Cod", QVariant(), "mensagem: Tipo documento em branco"},
        {"Cod_Banco", QVariant(), "mensagem: Banco em branco"},
    };
    ASSERT_TRUE(cad->incluir(novo(QStringLiteral("C1"))));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        preenche(QDate(2026, 2, 1));
        cad->titulos().defineValor(QString::fromLatin1(c.campo), c.valor);
        inst.dialogos.registro.clear();
        EXPECT_FALSE(cad->gravar());
        EXPECT_EQ(inst.dialogos.registro, QStringList{c.registro});
        EXPECT_TRUE(cad->editando());
    }
    // None of the four refused saves wrote a row.
    EXPECT_EQ(titulos(QStringLiteral("C1")), 0);
    // Payables ask neither the document type nor the bank.
    cad->cancelar();
    inst.sessao.SistemaAtual = QStringLiteral("1");
    ASSERT_TRUE(cad->incluir(novo(QStringLiteral("C1"))));
    // Only VALOR and DATA_VEN are set, with no document type, bank or saiVencimento call. The save
    // still succeeds for system "1".
    cad->titulos().defineValor(QStringLiteral("VALOR"), 10.0);
    cad->titulos().defineValor(QStringLiteral("DATA_VEN"), QDate(2026, 2, 1));
    EXPECT_TRUE(cad->gravar());
}

// An Acesso.db row for code 182 makes the save ask for access. The scripted cancel refuses it, so
// nothing is written, no log appears and the page stays in edit.
TEST_P(CadastroDuplicatasTeste, AcessoRecusadoNaoGravaNemRegistraLog)
{
    GravaLinha(*base, "Acesso.db", {{"FILIAL", 1}, {"CODIGO", 182}, {"CONTEUDO", "segredo"}});
    ASSERT_TRUE(cad->incluir(novo(QStringLiteral("D1"))));
    preenche(QDate(2026, 2, 1));
    inst.dialogos.cancela();
    EXPECT_FALSE(cad->gravar());
    EXPECT_TRUE(cad->editando());
    EXPECT_EQ(titulos(QStringLiteral("D1")), 0);
    EXPECT_TRUE(logs().isEmpty());
}

// A change of due date from 05/02 to 15/02 moves the mirror row only at gravar. Dias_Prorr becomes
// 10, Data_VcOri keeps 05/02 and Saldo follows the new VALOR of 300.
TEST_P(CadastroDuplicatasTeste, AlteracaoDoVencimentoTrocaOEspelhoEProrroga)
{
    const QDate venc(2026, 2, 5);
    incluiTitulo(QStringLiteral("E1"), venc);
    ASSERT_TRUE(cad->alterar());
    // Nothing of the mirror changes before the change is saved.
    EXPECT_EQ(espelhos(QStringLiteral("E1"), venc), 1);
    cad->titulos().defineValor(QStringLiteral("DATA_VEN"), venc.addDays(10));
    cad->saiVencimento();
    cad->titulos().defineValor(QStringLiteral("VALOR"), 300.0);
    ASSERT_TRUE(cad->gravar());
    EXPECT_EQ(espelhos(QStringLiteral("E1"), venc), 0);
    EXPECT_EQ(espelhos(QStringLiteral("E1"), venc.addDays(10)), 1);
    ASSERT_TRUE(cad->titulos().localiza({QStringLiteral("DUPLICATA")}, {QStringLiteral("E1")}));
    EXPECT_EQ(cad->titulos().inteiro(QStringLiteral("Dias_Prorr")), 10);
    EXPECT_EQ(cad->titulos().data(QStringLiteral("Data_VcOri")), venc);
    EXPECT_EQ(cad->titulos().dinheiro(QStringLiteral("Saldo")), Dinheiro::deCentavos(30000));
    const auto l = logs();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1].first, QStringLiteral("E"));
    // The "E" line records both the new values and the previous due date and value. Only the
    // prefix is compared, because text follows that is not checked here.
    EXPECT_TRUE(l[1].second.startsWith(QStringLiteral(
        "Edição de Duplicata E1 |CodClifor 10 |Vencimento15/02/2026|Valor: 300,00|Vencto Anterior:05/02/2026"
        "|Valor Anterior: 250,00|Historico PAGAMENTO")))
        << l[1].second.toStdString();

    // Before the first due date: that date becomes the new original.
    ASSERT_TRUE(cad->alterar());
    // 05/02 minus 3 days is 02/02, earlier than the original due date. saiVencimento adopts it as
    // Data_VcOri at once, before any save.
    cad->titulos().defineValor(QStringLiteral("DATA_VEN"), venc.addDays(-3));
    cad->saiVencimento();
    EXPECT_EQ(cad->titulos().data(QStringLiteral("Data_VcOri")), venc.addDays(-3));
    cad->cancelar();
    // Cancel discards that change, so the mirror still sits on the saved 15/02.
    EXPECT_EQ(espelhos(QStringLiteral("E1"), venc.addDays(10)), 1);
}

// A row inserted without Data_VcOri. When the due date moves from 10/04 to 17/04, the original
// becomes the due date held when the change began, and Dias_Prorr becomes 7.
TEST_P(CadastroDuplicatasTeste, DataOriginalVaziaTomaOVencimentoDoInicioDaAlteracao)
{
    // A title written by another program, without Data_VcOri.
    const QDate venc(2026, 4, 10);
    GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", "F1"},
                                      {"DATA_ENT", kEntrada}, {"VALOR", 80.0}, {"Saldo", 80.0}, {"DATA_VEN", venc},
                                      {"TDoc_Cod", 1}, {"Cod_Banco", 3}});
    // Loads client 10's titles into cad, so alterar has F1 under its cursor without going through
    // incluiTitulo.
    ASSERT_TRUE(cad->abreTitulos(10));
    ASSERT_TRUE(cad->alterar());
    cad->titulos().defineValor(QStringLiteral("DATA_VEN"), venc.addDays(7));
    cad->saiVencimento();
    EXPECT_EQ(cad->titulos().data(QStringLiteral("Data_VcOri")), venc);
    EXPECT_EQ(cad->titulos().inteiro(QStringLiteral("Dias_Prorr")), 7);
    ASSERT_TRUE(cad->gravar());
}

TEST_P(CadastroDuplicatasTeste, AlteracaoRecusadaPelaTravaNaoMexeNoEspelho)
{
    const QDate venc(2026, 2, 5);
    incluiTitulo(QStringLiteral("G1"), venc);
    // A second Tabela puts G1 into edit and holds it, so cad's alterar meets a title already being
    // changed.
    Tabela outra(*base, QStringLiteral("Duplicat.DB"));
    ASSERT_TRUE(outra.abre());
    ASSERT_TRUE(outra.procuraChave({1, "0", 10, "G1", kEntrada}));
    ASSERT_TRUE(outra.edita());
    inst.dialogos.registro.clear();
    // The refusal leaves cad out of edit and the mirror untouched. outra.cancela then releases the
    // held row.
    EXPECT_FALSE(cad->alterar());
    EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("mensagem: Existe outro usuário alterando este registro")});
    EXPECT_FALSE(cad->editando());
    EXPECT_EQ(espelhos(QStringLiteral("G1"), venc), 1);
    outra.cancela();
}

// Exclusion asks for confirmation, then a reason. With 9 characters refused and 10 accepted, the
// reason must have at least 10 characters. A successful exclusion removes the title, observation
// and mirror, and writes an "X" line ending in the reason.
TEST_P(CadastroDuplicatasTeste, ExclusaoComMotivoTiraTituloObservacaoEspelhoNumaVez)
{
    const QDate venc(2026, 2, 5);
    incluiTitulo(QStringLiteral("H1"), venc);
    inst.dialogos.registro.clear();

    inst.dialogos.responde(true);
    inst.dialogos.responde("123456789");  // 9 characters
    // The short reason leaves the title in place, and the next attempt starts from the same
    // confirmation question.
    EXPECT_FALSE(cad->excluir());
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")),
              QStringList{QStringLiteral("ATENÇÃO : Duplicata não excluida, você precisa informar o motivo da "
                                         "exclusão... tente novamente!")});
    EXPECT_EQ(titulos(QStringLiteral("H1")), 1);

    inst.dialogos.responde(true);
    inst.dialogos.responde("1234567890");
    EXPECT_TRUE(cad->excluir());
    EXPECT_EQ(titulos(QStringLiteral("H1")), 0);
    EXPECT_EQ(observacoes(QStringLiteral("H1")), 0);
    EXPECT_EQ(espelhos(QStringLiteral("H1"), venc), 0);
    const auto l = logs();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1].first, QStringLiteral("X"));
    EXPECT_EQ(l[1].second, QStringLiteral("Exclusão de Duplicata H1 |CodClifor 10 |Vencimento05/02/2026|Valor 250,00 "
                                          "|Historico PAGAMENTO |Banco BANCO TRES |Vendedor VERA|Obs primeira"
                                          "|Motivo:1234567890"));
    // All four scripted answers were used, so no extra prompt appeared.
    EXPECT_TRUE(inst.dialogos.respostasEsgotadas());
}

// A settlement row with the same key blocks exclusion. The record holds only "Duplicata com
// baixa", so the check runs before any confirmation question, and the log still has just the
// inclusion line.
TEST_P(CadastroDuplicatasTeste, ExclusaoDeTituloComBaixaRecusada)
{
    const QDate venc(2026, 2, 5);
    incluiTitulo(QStringLiteral("J1"), venc);
    GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", "J1"},
                                      {"DATA_ENT", kEntrada}, {"Num_Seq", 1}, {"VALOR", 10.0}, {"Cod_Histo", 1}});
    inst.dialogos.registro.clear();
    EXPECT_FALSE(cad->excluir());
    EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("mensagem: Duplicata com baixa")});
    EXPECT_EQ(titulos(QStringLiteral("J1")), 1);
    EXPECT_EQ(espelhos(QStringLiteral("J1"), venc), 1);
    EXPECT_EQ(logs().size(), 1);
}

// In edition 152, exclusion also deletes the title's OrigDupl rows (services 1 and 2 of K1). K2's
// row, which shares the client and entry date, is left in place.
TEST_P(CadastroDuplicatasTeste, Edicao152ApagaAsOrigensDoTitulo)
{
    inst.sessao.EdicaoFilial = 152;
    incluiTitulo(QStringLiteral("K1"), QDate(2026, 2, 5));
    for (int serv : {1, 2})
        GravaLinha(*base, "OrigDupl.db", {{"Filial", 1}, {"Sistema", "0"}, {"Cod_Clifor", 10}, {"Duplicata", "K1"},
                                          {"Data_Ent", kEntrada}, {"Cod_Serv", serv}, {"Vlr_Serv", 5.0}});
    GravaLinha(*base, "OrigDupl.db", {{"Filial", 1}, {"Sistema", "0"}, {"Cod_Clifor", 10}, {"Duplicata", "K2"},
                                      {"Data_Ent", kEntrada}, {"Cod_Serv", 1}, {"Vlr_Serv", 5.0}});
    inst.dialogos.responde(true);
    inst.dialogos.responde("cliente desistiu");
    ASSERT_TRUE(cad->excluir());
    EXPECT_EQ(conta(*base, "SELECT COUNT(*) FROM OrigDupl WHERE Duplicata = 'K1'"), 0);
    EXPECT_EQ(conta(*base, "SELECT COUNT(*) FROM OrigDupl WHERE Duplicata = 'K2'"), 1);
}

// In edition 51 the Usuario field accumulates codes: "AB" at inclusion, then "ABCD" appended at
// the change, giving "ABABCD". TrilhaUsuario below covers the length limit.
TEST_P(CadastroDuplicatasTeste, TrilhaDeUsuariosNaEdicao51)
{
    inst.sessao.EdicaoFilial = 51;
    inst.sessao.CodigoUsuario = QStringLiteral("AB");
    incluiTitulo(QStringLiteral("U1"), QDate(2026, 2, 5));
    inst.sessao.CodigoUsuario = QStringLiteral("ABCD");
    ASSERT_TRUE(cad->alterar());
    ASSERT_TRUE(cad->gravar());
    ASSERT_TRUE(cad->titulos().localiza({QStringLiteral("DUPLICATA")}, {QStringLiteral("U1")}));
    EXPECT_EQ(cad->titulos().texto(QStringLiteral("Usuario")), QStringLiteral("ABABCD"));
}

// In edition 65, Usuario holds the including user's code unchanged, with no trail.
TEST_P(CadastroDuplicatasTeste, IncluidoPorNasEdicoes65e111)
{
    inst.sessao.EdicaoFilial = 65;
    incluiTitulo(QStringLiteral("V1"), QDate(2026, 2, 5));
    EXPECT_EQ(cad->titulos().texto(QStringLiteral("Usuario")), QStringLiteral("ANA"));
}

// Outside edit, trocaAditivo asks for the number and a confirmation, then writes Contrato and its
// audit line at once. The empty previous number leaves two spaces in "de  para".
TEST_P(CadastroDuplicatasTeste, AditivoNoTituloComLinhaDeAuditoria)
{
    incluiTitulo(QStringLiteral("W1"), QDate(2026, 2, 5));
    inst.dialogos.responde("AD77");
    inst.dialogos.responde(true);
    ASSERT_TRUE(cad->trocaAditivo());
    EXPECT_EQ(Consulta::escalar(*base, "SELECT Contrato FROM Duplicat WHERE DUPLICATA = 'W1'").toString(),
              QStringLiteral("AD77"));
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("confirma"))
                    .contains(QStringLiteral("Deseja associar o numero de aditivo \"AD77\" a este lançamento?")));
    const auto l = logs();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1].second, QStringLiteral("Edição de movimento a receber: Documento: W1|Vencimento: 05/02/2026|Clifor: "
                                          "10|Data Ent: 05/01/2026 Trocado numero de aditivo de  para: AD77"));

    // While the title is being edited the number and its audit line wait for the save.
    ASSERT_TRUE(cad->alterar());
    inst.dialogos.responde("AD88");
    inst.dialogos.responde(true);
    ASSERT_TRUE(cad->trocaAditivo());
    cad->cancelar();
    EXPECT_EQ(logs().size(), 2);
    EXPECT_EQ(Consulta::escalar(*base, "SELECT Contrato FROM Duplicat WHERE DUPLICATA = 'W1'").toString(),
              QStringLiteral("AD77"));
    ASSERT_TRUE(cad->alterar());
    inst.dialogos.responde("AD99");
    inst.dialogos.responde(true);
    ASSERT_TRUE(cad->trocaAditivo());
    ASSERT_TRUE(cad->gravar());
    EXPECT_EQ(Consulta::escalar(*base, "SELECT Contrato FROM Duplicat WHERE DUPLICATA = 'W1'").toString(),
              QStringLiteral("AD99"));
    const auto depois = logs();
    ASSERT_EQ(depois.size(), 4);
    EXPECT_TRUE(depois[3].second.endsWith(QStringLiteral("Trocado numero de aditivo de AD77 para: AD99")));
}

TEST_P(CadastroDuplicatasTeste, FiltroPorSituacaoEDatas)
{
    // P1 stays open. P2's Saldo is zeroed by SQL, so it counts as liquidated while both keep the
    // entry date 05/01.
    incluiTitulo(QStringLiteral("P1"), QDate(2026, 2, 5));
    incluiTitulo(QStringLiteral("P2"), QDate(2026, 3, 5));
    base->executa(QStringLiteral("UPDATE Duplicat SET Saldo = 0 WHERE DUPLICATA = ?"), {QStringLiteral("P2")});
    struct Caso {
        const char* nome;
        FiltroDuplicatas filtro;
        int linhas;
    };
    // Each case sets the whole filter. Only P2 falls in March, and no title's entry date falls in
    // February, so that range gives 0.
    const Caso casos[] = {
        {"todas", {SituacaoFiltro::Todas, {}, {}, {}, {}}, 2},
        {"em aberto", {SituacaoFiltro::EmAberto, {}, {}, {}, {}}, 1},
        {"liquidadas", {SituacaoFiltro::Liquidadas, {}, {}, {}, {}}, 1},
        {"vencimento", {SituacaoFiltro::Todas, QDate(2026, 3, 1), QDate(2026, 3, 31), {}, {}}, 1},
        // Only the initial date: the range is ignored.
        {"so inicial", {SituacaoFiltro::Todas, QDate(2026, 3, 1), {}, {}, {}}, 2},
        {"entrada", {SituacaoFiltro::Todas, {}, {}, QDate(2026, 2, 1), QDate(2026, 2, 28)}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Assigning the filter alone changes nothing; filtra reloads the titles, and quantidade
        // counts the rows it kept.
        cad->filtro = c.filtro;
        ASSERT_TRUE(cad->filtra());
        EXPECT_EQ(cad->titulos().quantidade(), c.linhas);
    }
}

// Two child processes save titles and are killed: M1 when its child reports "meio", M2 after
// "gravado". The fresh connection then finds nothing of M1 and everything of M2, including its
// audit line.
TEST_P(CadastroDuplicatasTeste, ProcessoMortoNoGravarDeixaTudoOuNada)
{
    auto filho = [&](const QString& numero, const char* modo, const QByteArray& espera) {
        QProcess p;
        p.start(ProgramaFilho(),
                {QStringLiteral("duplicata"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1"), numero,
                 QString::fromLatin1(modo)});
        // Waits up to 20 seconds for the child's single report line, which tells the test how far
        // the save got before MataFilho ends it.
        EXPECT_TRUE(p.waitForReadyRead(20000));
        EXPECT_EQ(p.readLine().trimmed(), espera);
        MataFilho(p);
    };
    filho(QStringLiteral("M1"), "para", "meio");
    filho(QStringLiteral("M2"), "segue", "gravado");

    // A new connection on the company folder, so the counts see only what reached the database,
    // with no cached rows from cad.
    BaseDados nova;
    ASSERT_TRUE(nova.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    const QVariantList k1{QStringLiteral("M1")}, k2{QStringLiteral("M2")};
    EXPECT_EQ(conta(nova, "SELECT COUNT(*) FROM Duplicat WHERE DUPLICATA = ?", k1), 0);
    EXPECT_EQ(conta(nova, "SELECT COUNT(*) FROM ObserDupli WHERE DUPLICATA = ?", k1), 0);
    EXPECT_EQ(conta(nova, "SELECT COUNT(*) FROM DUPLICA2 WHERE DUPLICATA = ?", k1), 0);
    // Saldo 150 shows that M2's title row carries the child's full value, not a partial write.
    EXPECT_EQ(conta(nova, "SELECT COUNT(*) FROM Duplicat WHERE DUPLICATA = ? AND Saldo = 150", k2), 1);
    EXPECT_EQ(conta(nova, "SELECT COUNT(*) FROM ObserDupli WHERE DUPLICATA = ?", k2), 1);
    EXPECT_EQ(conta(nova, "SELECT COUNT(*) FROM DUPLICA2 WHERE DUPLICATA = ?", k2), 1);
    const QString log = NomeTabelaSql(NomeTabelaLogSistema(QDate::currentDate()));
    EXPECT_EQ(conta(nova, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Log LIKE ?").arg(log), {"%Duplicata M1 %"}), 0);
    EXPECT_EQ(conta(nova, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Log LIKE ?").arg(log), {"%Duplicata M2 %"}), 1);

    // The dead desk's lock does not stop this one from changing the title.
    ASSERT_TRUE(cad->abreTitulos(10));
    ASSERT_TRUE(cad->titulos().localiza({QStringLiteral("DUPLICATA")}, {QStringLiteral("M2")}));
    EXPECT_TRUE(cad->alterar());
    cad->cancelar();
}

TEST_P(CadastroDuplicatasTeste, ContextoDoLogDeAcessoPorEdicao)
{
    // Rows for codes 69, 70 and 182 make each guarded step ask for a password. Each scripted
    // "segredo" answers one such prompt.
    for (int codigo : {69, 70, 182})
        GravaLinha(*base, "Acesso.db", {{"FILIAL", 1}, {"CODIGO", codigo}, {"CONTEUDO", "segredo"}});
    QStringList contextos;
    // At every password prompt, captures the session's operation, table and record context, to
    // show what the gate was told.
    inst.dialogos.aoPerguntar = [&](const QString& r) {
        if (r.startsWith(QStringLiteral("pedeSenha")))
            contextos << inst.sessao.OperacaoAcesso + QLatin1Char('|') + inst.sessao.TabelaAcesso + QLatin1Char('|')
                    + inst.sessao.RegistroAcesso;
    };
    struct Caso {
        int edicao;
        bool valor, vencimento;
        QString contexto;
    };
    // Edition 95 appends which fields changed ("vlr.", "venc" or both). With nothing changed, the
    // context is empty ("||"). Edition 187 names the record without a suffix. Edition 0 gives no
    // context.
    const Caso casos[] = {
        {95, true, true, "|DUPLICAT|Cli:10 / Dup:%1 - vlr./venc"},
        {95, true, false, "|DUPLICAT|Cli:10 / Dup:%1 - vlr."},
        {95, false, true, "|DUPLICAT|Cli:10 / Dup:%1 - venc"},
        {95, false, false, "||"},
        {187, true, true, "|DUPLICAT|Cli:10 / Dup:%1"},
        {0, true, true, "||"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.edicao);
        // Inclusion runs under edition 0 so its prompt is the same in every case. contextos is
        // cleared at 488, so only the change's prompt is compared.
        inst.sessao.EdicaoFilial = 0;
        const QString numero = QStringLiteral("CT%1").arg(++n);
        inst.dialogos.responde("segredo");
        incluiTitulo(numero, QDate(2026, 2, 5));
        inst.sessao.EdicaoFilial = c.edicao;
        contextos.clear();
        ASSERT_TRUE(cad->alterar());
        if (c.valor)
            cad->titulos().defineValor(QStringLiteral("VALOR"), 999.0);
        if (c.vencimento)
            cad->titulos().defineValor(QStringLiteral("DATA_VEN"), QDate(2026, 3, 5));
        inst.dialogos.responde("segredo");
        ASSERT_TRUE(cad->gravar());
        // Only contexts with %1 get the number. Calling arg on a string without a placeholder
        // would make Qt print a warning.
        EXPECT_EQ(contextos, QStringList{c.contexto.contains(QLatin1String("%1")) ? c.contexto.arg(numero) : c.contexto});
    }

    // Inclusion in edition 167, deletion in edition 51.
    inst.sessao.EdicaoFilial = 167;
    contextos.clear();
    inst.dialogos.responde("segredo");
    incluiTitulo(QStringLiteral("CT9"), QDate(2026, 2, 5));
    EXPECT_EQ(contextos, QStringList{QStringLiteral("INCLUSAO|DUPLICAT|Cliente: 10 / Duplicata: CT9")});
    inst.sessao.EdicaoFilial = 51;
    contextos.clear();
    inst.dialogos.responde("segredo");
    // The password passes, then the confirmation is declined, so excluir returns false after the
    // context was already recorded.
    inst.dialogos.responde(false);
    EXPECT_FALSE(cad->excluir());
    EXPECT_EQ(contextos, QStringList{QStringLiteral("EXCLUSAO|DUPLICAT|Cliente: 10 / Duplicata: CT9")});
    // The gate clears the context whatever it answered.
    EXPECT_TRUE(inst.sessao.RegistroAcesso.isEmpty());
}

// The login database path points to a folder that the test treats as unreachable. Outside launcher
// users (UsuarioOsExec false) inclusion is allowed. With UsuarioOsExec true, each operation is
// refused, and each message names the permission asked for.
TEST_P(CadastroDuplicatasTeste, PermissoesSoNoModoLancador)
{
    incluiTitulo(QStringLiteral("LM1"), QDate(2026, 2, 5));
    // The launcher's login database is unreachable: every named permission is refused.
    inst.sessao.DiretorioBaseLogin = QStringLiteral("C:\\NAOHA\\LOGIN");
    inst.sessao.ModoOsExec = true;
    inst.sessao.UsuarioOsExec = false;
    LimpaCachePermissoes();
    EXPECT_TRUE(cad->podeIncluir());
    inst.sessao.UsuarioOsExec = true;
    inst.dialogos.registro.clear();
    EXPECT_FALSE(cad->podeIncluir());
    EXPECT_FALSE(cad->alterar());
    EXPECT_FALSE(cad->excluir());
    EXPECT_FALSE(cad->trocaAditivo());
    QStringList nomes;
    for (const QString& r : std::as_const(inst.dialogos.registro))
        nomes << r.section(QStringLiteral("permissão : "), 1).section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(nomes, (QStringList{"IncDuplicata", "EditarDuplicata", "ExcluirDuplicata", "EditarNumAditivoDuplicata"}));
    EXPECT_FALSE(cad->editando());
    // The refused operations left nothing in edit and did not remove LM1.
    EXPECT_EQ(titulos(QStringLiteral("LM1")), 1);
}

// The audit line is part of the save: when it cannot be written nothing of the title is.
TEST_P(CadastroDuplicatasTeste, LinhaDeAuditoriaRecusadaDesfazAGravacao)
{
    // The SQLite trigger aborts every insert into today's log table. On PostgreSQL the NOT VALID
    // check skips existing rows but rejects any new row whose Log is not null, so only the coming
    // audit line fails.
    incluiTitulo(QStringLiteral("W1"), QDate(2026, 2, 5));
    const QString tabela = NomeTabelaSql(NomeTabelaLogSistema(QDate::currentDate()));
    ASSERT_TRUE(base->executa(base->tipo() == TipoBase::SQLite
                                  ? QStringLiteral("CREATE TRIGGER recusa_log BEFORE INSERT ON %1 "
                                                   "BEGIN SELECT RAISE(ABORT, 'log recusado'); END")
                                        .arg(tabela)
                                  : QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT recusa_log CHECK (Log IS NULL) NOT VALID")
                                        .arg(tabela)));
    inst.dialogos.registro.clear();
    ASSERT_TRUE(cad->alterar());
    cad->titulos().defineValor(QStringLiteral("VALOR"), 999.0);
    // The failed log write undoes the title change too: one error appears, VALOR stays 250 in the
    // table, and the log keeps just the inclusion line.
    EXPECT_FALSE(cad->gravar());
    EXPECT_TRUE(cad->editando()) << "the typed title stays to be saved again";
    const QStringList erros = inst.dialogos.textos(QStringLiteral("erro"));
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith(QStringLiteral("Erro ao gravar log de sistema"))) << erros[0].toStdString();
    EXPECT_EQ(conta(*base, "SELECT COUNT(*) FROM Duplicat WHERE DUPLICATA = 'W1' AND VALOR = 250"), 1);
    EXPECT_EQ(logs().size(), 1);
    cad->cancelar();
}

// A number longer than its field is refused with a message, never cut into another title's number.
TEST_P(CadastroDuplicatasTeste, NumeroMaiorQueOCampoRecusadoSemCortar)
{
    // A 10-character number fits the field. The 11-character "ABCDEFGHIJK" passes incluir, because
    // that full key does not exist, but would clash with this title if cut to 10.
    incluiTitulo(QStringLiteral("ABCDEFGHIJ"), QDate(2026, 2, 5));
    inst.dialogos.registro.clear();
    ASSERT_TRUE(cad->incluir(novo(QStringLiteral("ABCDEFGHIJK"))));
    preenche(QDate(2026, 3, 5));
    EXPECT_FALSE(cad->gravar());
    EXPECT_TRUE(cad->editando());
    const QStringList erros = inst.dialogos.textos(QStringLiteral("erro"));
    ASSERT_EQ(erros.size(), 1) << inst.dialogos.registro.join('|').toStdString();
    EXPECT_TRUE(erros[0].contains(QStringLiteral("DUPLICATA de Duplicat.DB aceita no máximo 10 caracteres")))
        << erros[0].toStdString();
    // The existing title and its observation are still single rows, so nothing was written under
    // the cut number.
    EXPECT_EQ(titulos(QStringLiteral("ABCDEFGHIJ")), 1);
    EXPECT_EQ(observacoes(QStringLiteral("ABCDEFGHIJ")), 1);
    cad->cancelar();
}

// NomeBase names each instance after its database kind in the test output.
INSTANTIATE_TEST_SUITE_P(Bases, CadastroDuplicatasTeste, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL),
                         NomeBase);

// ---------------------------------------------------------------- small rules

TEST(RegrasDuplicatas, TrilhaDeUsuarios)
{
    // Trails at exactly 60 characters and at 58, so every result is checked against the
    // 60-character limit.
    const QString sessenta = QString(60, QLatin1Char('x'));
    const QString cinquentaOito = QString(58, QLatin1Char('y'));
    struct Caso {
        QString atual, codigo, esperado;
    };
    const Caso casos[] = {
        {"", "AB", "AB"},
        {"AB", "ABCD", "ABABCD"},
        // Exactly 60: the first 6 go, then the code.
        {sessenta, "ZZ", QString(54, QLatin1Char('x')) + "ZZ"},
        // 58 + 4 would pass 60: two more leading characters go, the new code stays whole.
        {cinquentaOito, "WXYZ", QString(56, QLatin1Char('y')) + "WXYZ"},
        // 60 long with a 6-character code fits exactly after the cut.
        {sessenta, "ABCDEF", QString(54, QLatin1Char('x')) + "ABCDEF"},
    };
    for (const Caso& c : casos) {
        // Each result must end with the new code and stay at or under 60 characters, so the oldest
        // characters are the ones dropped.
        const QString r = TrilhaUsuario(c.atual, c.codigo);
        EXPECT_EQ(r, c.esperado);
        EXPECT_LE(r.size(), 60);
        EXPECT_TRUE(r.endsWith(c.codigo));
    }
    // A trail of mixed code lengths never loses the newest code.
    QString trilha;
    const QStringList codigos{"A", "BCDEFG", "HI", "JKLM", "N", "OPQRS"};
    for (int i = 0; i < 40; ++i) {
        // Cycles through six codes of 1 to 6 characters, so the cut lands at different offsets
        // over the 40 appends.
        trilha = TrilhaUsuario(trilha, codigos[i % codigos.size()]);
        EXPECT_TRUE(trilha.endsWith(codigos[i % codigos.size()]));
        EXPECT_LE(trilha.size(), 60);
    }
}

TEST(RegrasDuplicatas, TipoDeVencimentoGravado)
{
    // With equal dates, no kind and "à vista" both store "A", and "apresentação" stores "P". With
    // the first date 30 days later, "apresentação" stores a blank. TipoVencimentoDoCampo maps the
    // stored letters back.
    const QDate d(2026, 5, 10);
    EXPECT_EQ(TipoVencimentoGravado(d, d, TipoVencimento::Nenhum), QStringLiteral("A"));
    EXPECT_EQ(TipoVencimentoGravado(d, d, TipoVencimento::AVista), QStringLiteral("A"));
    EXPECT_EQ(TipoVencimentoGravado(d, d, TipoVencimento::Apresentacao), QStringLiteral("P"));
    EXPECT_EQ(TipoVencimentoGravado(d.addDays(30), d, TipoVencimento::Apresentacao), QStringLiteral(" "));
    EXPECT_EQ(TipoVencimentoDoCampo(QStringLiteral("A")), TipoVencimento::AVista);
    EXPECT_EQ(TipoVencimentoDoCampo(QStringLiteral("P")), TipoVencimento::Apresentacao);
    EXPECT_EQ(TipoVencimentoDoCampo(QStringLiteral(" ")), TipoVencimento::Nenhum);
}

TEST(RegrasDuplicatas, ConferenciaDoDialogoDeInclusao)
{
    // A local scripted-dialog object records the messages, so the three refusals can be checked in
    // order at the end.
    InteracaoRoteiro dialogos;
    InclusaoDuplicata d;
    d.dataEnt = QDate(2026, 1, 1);
    d.duplicata = QStringLiteral("1");
    QString foco;
    // The inactive check comes first and fails even with a valid date and number.
    d.ativo = false;
    EXPECT_FALSE(ConfereInclusaoDuplicata(d, &foco));
    d.ativo = true;
    d.dataEnt = QDate();
    EXPECT_FALSE(ConfereInclusaoDuplicata(d, &foco));
    EXPECT_EQ(foco, QStringLiteral("data"));
    d.dataEnt = QDate(2026, 1, 1);
    // A number of only spaces counts as blank, and focus goes to the document box.
    d.duplicata = QStringLiteral("  ");
    EXPECT_FALSE(ConfereInclusaoDuplicata(d, &foco));
    EXPECT_EQ(foco, QStringLiteral("documento"));
    EXPECT_EQ(dialogos.registro, (QStringList{QStringLiteral("mensagem: Cliente/Fornecedor inativo"),
                                              QStringLiteral("mensagem: Data em branco."),
                                              QStringLiteral("mensagem: Documento em branco.")}));
    d.duplicata = QStringLiteral("1");
    EXPECT_TRUE(ConfereInclusaoDuplicata(d, &foco));
}

TEST(RegrasDuplicatas, LinkSoHttpOuHttps)
{
    EXPECT_EQ(UrlConsultaCadastral(QStringLiteral("https://consulta.exemplo.gov.br/cnpj")).toString(),
              QStringLiteral("https://consulta.exemplo.gov.br/cnpj"));
    EXPECT_TRUE(UrlConsultaCadastral(QStringLiteral("http://exemplo.com")).isValid());
    for (const char* ruim : {"", "file:///etc/passwd", "javascript:alert(1)", "C:\\Windows\\calc.exe",
                             "ftp://exemplo.com", "https://"})
        EXPECT_FALSE(UrlConsultaCadastral(QString::fromLatin1(ruim)).isValid()) << ruim;
}

TEST(RegrasDuplicatas, ImprimirMaisDe500Pergunta)
{
    InteracaoRoteiro dialogos;
    // Exactly 500 prints without asking. 501 asks, and the scripted "no" cancels.
    EXPECT_TRUE(ConfirmaImpressaoDuplicatas(500));
    EXPECT_TRUE(dialogos.registro.isEmpty());
    dialogos.responde(false);
    EXPECT_FALSE(ConfirmaImpressaoDuplicatas(501));
    ASSERT_EQ(dialogos.registro.size(), 1);
    EXPECT_TRUE(dialogos.registro[0].startsWith(QStringLiteral(
        "confirma: A listagem de duplicatas desta consulta tem mais de 500 registros")));
}

TEST(RegrasDuplicatas, CoresDaGrade)
{
    const QDate hoje(2026, 6, 15);
    const Dinheiro cem = Dinheiro::deCentavos(10000);
    // A zero balance is Liquidada whatever the due date. With a positive balance, due today,
    // yesterday and tomorrow give VencendoHoje, Vencida and Normal.
    EXPECT_EQ(CorDaDuplicata(Dinheiro(), hoje.addDays(-9), hoje), CorDuplicata::Liquidada);
    EXPECT_EQ(CorDaDuplicata(cem, hoje, hoje), CorDuplicata::VencendoHoje);
    EXPECT_EQ(CorDaDuplicata(cem, hoje.addDays(-1), hoje), CorDuplicata::Vencida);
    EXPECT_EQ(CorDaDuplicata(cem, hoje.addDays(1), hoje), CorDuplicata::Normal);
    // Overpaid is neither paid off nor late.
    EXPECT_EQ(CorDaDuplicata(-cem, hoje.addDays(-1), hoje), CorDuplicata::Normal);
}

TEST(RegrasDuplicatas, RegrasDeEdicao)
{
    // Fixed edition checks: the collector shows for 86 and 239 but not 0, and "included by" shows
    // for 111 but not 51.
    EXPECT_TRUE(CobradorVisivel(86));
    EXPECT_TRUE(CobradorVisivel(239));
    EXPECT_FALSE(CobradorVisivel(0));
    EXPECT_TRUE(IncluidoPorVisivel(111));
    EXPECT_FALSE(IncluidoPorVisivel(51));
    // In edition 78 the second argument must reach 950000: 949999 is refused and 950000 is
    // allowed. Edition 0 allows it at 1.
    EXPECT_FALSE(VendedorAlteravel(78, 949999));
    EXPECT_TRUE(VendedorAlteravel(78, 950000));
    EXPECT_TRUE(VendedorAlteravel(0, 1));
}

}  // namespace

// ---------------------------------------------------------------- the window

namespace {

// Window fixture without database parameters. It seeds two clients and four titles of client 10,
// all dated relative to today, so their colors are the same on any run day.
class JanelaDuplicatas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ensures a QApplication exists before any widget is built.
        GaranteAplicacao();
        base = &inst.empresaPadrao();
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.CodigoUsuario = QStringLiteral("ANA");
        // Gives the window an existing ini folder under the test directory.
        inst.sessao.DiretorioIni = inst.dir() + QStringLiteral("/ini/");
        QDir().mkpath(inst.sessao.DiretorioIni);
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"Sistema", "0"}, {"NOME", "ALFA LTDA"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 20}, {"Sistema", "0"}, {"NOME", "BETA SA"}});
        GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 3}, {"NOME", "BANCO TRES"}});
        // PAGA (balance 0), HOJE (due today), ATRASO (3 days late) and FUTURA (30 days ahead) each
        // cover one color rule, all with VALOR 100 and entered 40 days ago.
        const QDate hoje = QDate::currentDate();
        const struct {
            const char* numero;
            QDate venc;
            double saldo;
        } titulos[] = {{"PAGA", hoje.addDays(-20), 0}, {"HOJE", hoje, 100}, {"ATRASO", hoje.addDays(-3), 100},
                       {"FUTURA", hoje.addDays(30), 100}};
        for (const auto& t : titulos)
            GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10},
                                              {"DUPLICATA", t.numero}, {"DATA_ENT", hoje.addDays(-40)},
                                              {"DATA_VEN", t.venc}, {"VALOR", 100.0}, {"Saldo", t.saldo},
                                              {"Cod_Banco", 3}});
    }
    InstalacaoTeste inst;
    BaseDados* base = nullptr;
};

TEST_F(JanelaDuplicatas, ListaComCoresEPaginasDeEdicao)
{
    EXPECT_TRUE(RegistroJanelas::programa().registrada(QStringLiteral("TFoCadastroDuplicatas")));
    auto* j = new TFoCadastroDuplicatas;
    j->show();
    ASSERT_TRUE(j->mostraCliente(10));
    QAbstractItemModel* m = j->gradeTitulos()->model();
    // The window lists all four titles of client 10, paid ones included.
    ASSERT_EQ(m->rowCount(), 4);
    QHash<QString, QColor> cores;
    QHash<QString, bool> negrito;
    for (int i = 0; i < m->rowCount(); ++i) {
        // Color and bold are read from the first column, keyed by its text, so the checks do not
        // depend on row order.
        cores.insert(m->index(i, 0).data().toString(), m->index(i, 0).data(Qt::ForegroundRole).value<QColor>());
        negrito.insert(m->index(i, 0).data().toString(), m->index(i, 0).data(Qt::FontRole).value<QFont>().bold());
    }
    EXPECT_EQ(cores.value("PAGA"), QColor(Qt::blue));
    EXPECT_EQ(cores.value("HOJE"), QColor(Qt::darkGreen));
    EXPECT_EQ(cores.value("ATRASO"), QColor(Qt::red));
    EXPECT_FALSE(cores.value("FUTURA").isValid());
    EXPECT_TRUE(negrito.value("HOJE"));
    EXPECT_FALSE(negrito.value("ATRASO"));
    // In list mode Gravar is off until a title enters edit.
    EXPECT_FALSE(j->botao(QStringLiteral("Gravar"))->isEnabled());
    GuardaCaptura(j, QStringLiteral("duplicatas_lista"));

    j->gradeTitulos()->setCurrentIndex(m->index(2, 0));
    // Editing hides the list tab, shows the edit tab, enables Gravar, disables Incluir and shows
    // the bank's name in its combo box.
    j->AlterarClick();
    ASSERT_TRUE(j->cadastro().editando());
    EXPECT_FALSE(j->paginas()->isTabVisible(0));
    EXPECT_TRUE(j->paginas()->isTabVisible(1));
    EXPECT_TRUE(j->botao(QStringLiteral("Gravar"))->isEnabled());
    EXPECT_FALSE(j->botao(QStringLiteral("  Incluir"))->isEnabled());
    EXPECT_EQ(static_cast<QComboBox*>(j->controle(QStringLiteral("Cod_Banco")))->currentText(), QStringLiteral("BANCO TRES"));
    // Typing the value goes into the title being edited.
    auto* valor = static_cast<QLineEdit*>(j->controle(QStringLiteral("VALOR")));
    valor->setText(QStringLiteral("123,45"));
    // setText does not emit textEdited, so the test emits it itself to drive the binding. "123,45"
    // reads with a comma decimal as 12345 cents.
    emit valor->textEdited(valor->text());
    EXPECT_EQ(j->cadastro().titulos().dinheiro(QStringLiteral("VALOR")), Dinheiro::deCentavos(12345));
    // The extra page captures run only when a capture folder is set.
    if (!PastaCaptura().isEmpty()) {
        GuardaCaptura(j, QStringLiteral("duplicatas_principal"));
        j->paginas()->setCurrentIndex(2);
        GuardaCaptura(j, QStringLiteral("duplicatas_adicional"));
    }
    j->CancelarClick();
    EXPECT_FALSE(j->cadastro().editando());
    EXPECT_TRUE(j->paginas()->isTabVisible(0));
    // Cancel returns to the list and writes nothing: all four titles still hold VALOR 100.
    EXPECT_EQ(conta(*base, "SELECT COUNT(*) FROM Duplicat WHERE VALOR = 100"), 4);
    j->close();
}

TEST_F(JanelaDuplicatas, DialogoDeInclusaoPesquisaEConfere)
{
    // Typing "be" moves the grid's current row to 1, and the later accepted result names client
    // 20.
    TFoIncDupl d(InclusaoDuplicata{});
    d.editPesquisa()->setText(QStringLiteral("be"));
    emit d.editPesquisa()->textEdited(QStringLiteral("be"));
    EXPECT_EQ(d.grade()->currentIndex().row(), 1);
    // With no date, the first OK only says the date is blank.
    d.OkClick();
    EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("mensagem: Data em branco.")});
    // A date that does not exist is no blank date.
    d.editData()->setText(QStringLiteral("31/02/2026"));
    d.editDocumento()->setText(QStringLiteral("NF9"));
    d.OkClick();
    EXPECT_EQ(inst.dialogos.registro.value(1), QStringLiteral("erro: Data inválida: 31/02/2026"));
    EXPECT_EQ(inst.dialogos.registro.size(), 2);
    EXPECT_NE(d.result(), QDialog::Accepted);
    // A valid date via MostraData lets OK accept, returning the selected client, the number and
    // the date.
    MostraData(d.editData(), QDate(2026, 3, 2));
    d.editDocumento()->setText(QStringLiteral("NF9"));
    d.OkClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.resultado().codClifor, 20);
    EXPECT_EQ(d.resultado().duplicata, QStringLiteral("NF9"));
    EXPECT_EQ(d.resultado().dataEnt, QDate(2026, 3, 2));
    GuardaCaptura(&d, QStringLiteral("duplicatas_inclusao"));
}

// Amount and number boxes take no letters as they are typed.
TEST_F(JanelaDuplicatas, ValoresNaoAceitamLetras)
{
    auto* j = new TFoCadastroDuplicatas;
    j->show();
    ASSERT_TRUE(j->mostraCliente(10));
    j->gradeTitulos()->setCurrentIndex(j->gradeTitulos()->model()->index(1, 0));
    j->AlterarClick();
    ASSERT_TRUE(j->cadastro().editando());
    auto* valor = static_cast<QLineEdit*>(j->controle(QStringLiteral("VALOR")));
    valor->clear();
    // Digita returns the box's text after typing. Letters are dropped and digits and the comma
    // kept: "1a2b,5c0" gives "12,50", and "4x2" gives "42".
    EXPECT_EQ(Digita(valor, QStringLiteral("1a2b,5c0")), QStringLiteral("12,50"));
    auto* nota = static_cast<QLineEdit*>(j->controle(QStringLiteral("Nota")));
    nota->clear();
    EXPECT_EQ(Digita(nota, QStringLiteral("4x2")), QStringLiteral("42"));
    j->CancelarClick();
    j->close();
}

// A typed date that is no date keeps the title in edit, its page shown and the box focused;
// a bound text box takes no more than its field.
TEST_F(JanelaDuplicatas, DataInvalidaFicaEmEdicaoETextoNoTamanhoDoCampo)
{
    auto* j = new TFoCadastroDuplicatas;
    j->show();
    ASSERT_TRUE(j->mostraCliente(10));
    j->gradeTitulos()->setCurrentIndex(j->gradeTitulos()->model()->index(1, 0));
    j->AlterarClick();
    ASSERT_TRUE(j->cadastro().editando());
    auto* numero = static_cast<QLineEdit*>(j->controle(QStringLiteral("DUPLICATA")));
    // The number box's limit equals its field size.
    EXPECT_EQ(numero->maxLength(), j->cadastro().titulos().declaracao().campo(QStringLiteral("DUPLICATA"))->tamanho);
    // Every line edit named after a text field with a positive size may not take more characters
    // than the field holds.
    for (auto* e : j->findChildren<QLineEdit*>()) {
        const Campo* c = j->cadastro().titulos().declaracao().campo(e->objectName());
        if (c && c->tipo == TipoCampo::Texto && c->tamanho > 0)
            EXPECT_LE(e->maxLength(), c->tamanho) << e->objectName().toStdString();
    }
    auto* emissao = static_cast<QLineEdit*>(j->controle(QStringLiteral("DATA_EMI")));
    // Page 2 holds the emission date box. After the refused save, that page must still be showing,
    // with the box focused.
    j->paginas()->setCurrentIndex(2);
    emissao->setText(QStringLiteral("31/02/2026"));
    emit emissao->textEdited(emissao->text());
    // The save refuses on the impossible date with one error and keeps the title in edit.
    j->GravarClick();
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")), QStringList{QStringLiteral("Data inválida: 31/02/2026")});
    EXPECT_TRUE(j->cadastro().editando());
    EXPECT_EQ(j->focusWidget(), emissao);
    EXPECT_TRUE(j->paginas()->currentWidget()->isAncestorOf(emissao));
    j->CancelarClick();
    j->close();
}

// "Ajuda" opens the window's page; without a help address it says where to set one.
TEST_F(JanelaDuplicatas, AjudaAbreAPaginaOuDizOndeConfigurar)
{
    auto* j = new TFoCadastroDuplicatas;
    j->show();
    // Records the addresses the window asks to open, so the test can check them without a browser
    // opening.
    EnderecosAbertos abertos;
    BotaoComTexto(*j, QStringLiteral("Ajuda"))->click();
    EXPECT_TRUE(abertos.enderecos.isEmpty());
    // Without a help address, one warning names the "[Ajuda]" section and the configuration file.
    const QStringList avisos = inst.dialogos.textos(QStringLiteral("aviso"));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().contains(QStringLiteral("[Ajuda]"))) << avisos.first().toStdString();
    EXPECT_TRUE(avisos.first().contains(QStringLiteral("xeva.ini"))) << avisos.first().toStdString();
    {
        QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Ajuda/Endereco"), QStringLiteral("https://ajuda.exemplo"));
    }
    BotaoComTexto(*j, QStringLiteral("Ajuda"))->click();
    // The opened address is the configured base followed by the window's help page path.
    EXPECT_EQ(abertos.enderecos,
              QList<QUrl>{QUrl(QStringLiteral("https://ajuda.exemplo/Help/Financeiro/Hlp_FoCadastroDuplicatas.html"))});
    j->close();
}

}  // namespace
