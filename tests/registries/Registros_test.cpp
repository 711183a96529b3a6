// The registries behind titles: code-first inclusion, saves refused by another workstation,
// deletions and their audit lines, the history code still used by settlements, copies into
// other stores (one store failing, a branch-2 salesperson), the salesperson's password and the
// clone into another company.

#include "EmpresaTeste.h"
#include "core/ClonaRegistro.h"
#include "core/SelecaoMultipla.h"
#include "core/Consulta.h"
#include "core/LogSistema.h"
#include "core/Senhas.h"
#include "core/Tabela.h"
#include "registries/Registros.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

class Registros : public EmpresaTeste {
protected:
    // Returns the system audit log read through the company connection; tests keep its size first
    // and compare only the lines added after it.
    QStringList log() { return LinhasLogSistema(*base); }
    // Runs one scalar query with optional bound values and converts the result to int, so a
    // missing row or a null result reads as 0.
    int conta(const QString& sql, const QVariantList& v = {}) { return Consulta::escalar(*base, sql, v).toInt(); }
    // A row written by another workstation (its own connection to the same company).
    void gravaPorOutro(const QString& arquivo, const QVariantMap& campos)
    {
        // This connection is separate from the test's Tabela, so its row is written while that
        // Tabela is still inserting; an ASSERT failure here returns from this helper only.
        BaseDados outra;
        ASSERT_TRUE(outra.abrePasta(inst.sessao.DiretorioEmpresa));
        // The fields passed must form the same full key the test's own row will try to save, so
        // the later save collides with this row.
        GravaLinha(outra, arquivo, campos);
    }
};

// One registry of the code-first kind.
struct CasoCodigo {
    // Used as the Tabela name and expected verbatim in the key-violation message.
    const char* arquivo;
    // The key column filled from the typed code; after a save it must hold that code.
    const char* campoCodigo;
    // Column that preenche sets to "NOME " plus the code; the expected audit lines quote that
    // text.
    const char* campoNome;
    // Asks for the code and starts an insertion; false when the answer is refused, cancelled or
    // already taken.
    std::function<bool(Tabela&)> inclui;
    // Called with a mode for every registry, even those whose own save takes none.
    std::function<bool(Tabela&, ModoCadastro)> grava;
    // Asks for confirmation and deletes the current row; false when the answer is No.
    std::function<bool(Tabela&)> exclui;
    // The exact question expected in the dialog record after the "confirma: " prefix.
    const char* pergunta;
    const char* logInclusao;  // "" when the registry writes no audit line
    // Expected deletion line; the test checks it only when logInclusao is not empty.
    const char* logExclusao;
    // Error expected for a bad code; the business-line case uses the accented form instead.
    const char* invalido = "Codigo invalido";
    QVariantMap extra = {};   // fields a save needs
    QVariantMap prefixo = {}; // key fields before the code
};

// Builds seven registry cases. Each expected log line follows from what preenche writes; for
// example, the history line carries "NOME 5" from the name and "Tipo 1" and "Comissão S" from the
// TIPO_HISTO and BASECOMIS extras.
QList<CasoCodigo> casosCodigo()
{
    // Wraps a save function that takes no mode in the two-argument form of CasoCodigo::grava,
    // dropping the mode.
    const auto semModo = [](bool (*f)(Tabela&)) { return [f](Tabela& t, ModoCadastro) { return f(t); }; };
    // The region case saves through GravaComLog with an empty last argument, and its entry expects
    // no audit line for either inclusion or deletion.
    const auto gravaSemLog = [](Tabela& t, ModoCadastro m) { return GravaComLog(t, QStringLiteral("x"), m, QString()); };
    // The region and document-type entries expect no audit line. The plan-of-accounts entry
    // includes under branch 1 and passes Filial 1 as its prefix, so the other connection's row has
    // the same branch as well as the same code.
    return {
        {"HISTCC.DB", "Cod_Histo", "DESC_HISTO", IncluiHistorico, GravaHistorico, ExcluiHistorico,
         "Confirma eliminação deste historico ?",
         "I FoCadastroHistoricos Inclusao de Historico Crediario 5 |DescricaoNOME 5 |Tipo 1 |Comissão S",
         "X FoCadastroHistoricos Exclusao de Historico Crediario 5 |DescricaoNOME 5 |Tipo 1 |Comissão S", "Codigo invalido",
         {{"TIPO_HISTO", "1"}, {"BASECOMIS", "S"}}},
        {"Conceito.DB", "Cod_Conc", "DESC_CONC", IncluiConceito, GravaConceito, ExcluiConceito,
         "Confirma eliminação deste conceito ?",
         "I FoCadastroConceitos Inclusão de Conceito  |NOME 5 |AVISO |Descontar Nf 2,5 |Descontar Dupl 0",
         "X FoCadastroConceitos Exclusão de Conceito  |NOME 5 |AVISO |Descontar Nf 2,5 |Descontar Dupl 0", "Codigo invalido",
         {{"MSG_TELA", "AVISO"}, {"DESC_NF", 2.5}}},
        {"Custocc.DB", "Cod_CCusto", "NOME_CC", IncluiCustoCC, GravaCustoCC, ExcluiCustoCC,
         "Confirma eliminação desta centro de custo ?", "I FoCadastroCustoCC Inclusão de Centro de Custo 5 |Descrição NOME 5",
         "X FoCadastroCustoCC Exclusão de Centro de Custo 5 |Descrição NOME 5"},
        {"RamoAtiv.DB", "Codigo", "Descricao", IncluiRamoAtividade, GravaRamoAtividade, ExcluiRamoAtividade,
         "Confirma a exclusão deste ramo de atividade ?",
         "I foCadRamoAtividade Inclusão de cadastro de ramo de atividade |Codigo: 5|Descrição: NOME 5",
         "X foCadRamoAtividade Exclusão de cadastro de ramo de atividade |Codigo: 5|Descrição: NOME 5", "Codigo inválido"},
        {"Regiao.DB", "Cod_Regiao", "DESCR_REGI", IncluiRegiao, gravaSemLog, ExcluiRegiao,
         "Confirma eliminação desta regiao ?", "", ""},
        {"TIPOD_CC.DB", "TDoc_Cod", "TDOC_NOME", IncluiTipoDoc, semModo(GravaTipoDoc), ExcluiTipoDoc,
         "Confirma eliminação desta tipo de documento ?", "", "", "Codigo invalido", {{"TipoTituloCreditoSped", "00"}}},
        {"PLNCTAFC.DB", "Reduzido", "DESCRICAO", [](Tabela& t) { return IncluiConta(t, 1); }, GravaConta, ExcluiConta,
         "Confirma eliminação desta conta ?",
         "I FoCadastroPlanoContas Inclusão de Plano de Contas 1.1 |Descrição NOME 5 |Superior 0 |Nivel 5 | |Soma Diminui +",
         "X FoCadastroPlanoContas Exclusão de Plano de Contas 1.1 |Descrição NOME 5 |Superior 0 |Nivel 5 | |Soma Diminui +",
         "Codigo invalido", {{"CLASSIFICA", "1.1"}, {"NIVEL", "5"}, {"SOMA_DIMI", "+"}}, {{"Filial", 1}}},
    };
}

// Puts every registry through one cycle: refused codes, insertion of code 5, a duplicate 5, a code
// 6 taken by another connection before the save, then a refused and an accepted deletion of 5. It
// compares the audit lines written since the start of each case.
TEST_P(Registros, InclusaoPeloCodigoGravacaoRecusadaExclusaoELog)
{
    for (const CasoCodigo& c : casosCodigo()) {
        // Each failure inside this iteration is labelled with the registry's file, since all cases
        // share the same assertions.
        SCOPED_TRACE(c.arquivo);
        const QString arquivo = QString::fromLatin1(c.arquivo);
        const QString campoCodigo = QString::fromLatin1(c.campoCodigo);
        const QString campoNome = QString::fromLatin1(c.campoNome);
        Tabela t(*base, arquivo);
        ASSERT_TRUE(t.abre());
        // Sets the name to "NOME " plus the code, then every extra field the registry needs before
        // a save accepts the row.
        const auto preenche = [&](int codigo) {
            t.defineValor(campoNome, QStringLiteral("NOME ") + QString::number(codigo));
            for (auto i = c.extra.begin(); i != c.extra.end(); ++i)
                t.defineValor(i.key(), i.value());
        };
        // Taken per case, so log().mid skips the lines written by earlier cases in the loop.
        const int linhasAntes = log().size();

        // Not a number, out of range, cancelled: nothing inserted.
        for (const char* digitado : {"abc", "9999999999", ""}) {
            // Each answer is refused: letters, a value larger than a 32-bit int can hold
            // (9999999999 > 2147483647), and an empty answer. Clearing the record first leaves
            // only this attempt's error.
            inst.dialogos.registro.clear();
            inst.dialogos.responde(digitado);
            EXPECT_FALSE(c.inclui(t)) << digitado;
            EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")), QStringList{QString::fromUtf8(c.invalido)});
            // A refused code must not leave a half-started insertion.
            EXPECT_EQ(t.estado(), Tabela::Estado::Navegando);
        }
        // A cancelled prompt returns false too; no error text is checked for it.
        inst.dialogos.cancela();
        EXPECT_FALSE(c.inclui(t));

        inst.dialogos.responde("5");
        // Code 5 is the row that the deletion steps later find and remove.
        ASSERT_TRUE(c.inclui(t));
        preenche(5);
        ASSERT_TRUE(c.grava(t, ModoCadastro::Inclusao));
        // The saved key equals the typed code, so inclui must have written it into the row.
        EXPECT_EQ(t.inteiro(campoCodigo), 5);

        // An existing code.
        inst.dialogos.registro.clear();
        // The duplicate is caught at inclusion against saved row 5, as a plain message rather than
        // an error.
        inst.dialogos.responde("5");
        EXPECT_FALSE(c.inclui(t));
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), QStringList{QStringLiteral("Codigo ja existe")});

        // Another workstation takes the code while this one is typing: the save is refused
        // and no line is written.
        inst.dialogos.responde("6");
        // Code 6 is still free when typed, so the inclusion starts and the table stays in
        // insertion.
        ASSERT_TRUE(c.inclui(t));
        preenche(6);
        // Starts from the case's key prefix so the other row's full key equals the one being
        // inserted.
        QVariantMap outro = c.prefixo;
        outro.insert(campoCodigo, 6);
        gravaPorOutro(arquivo, outro);
        inst.dialogos.registro.clear();
        // The save fails on the duplicate key, and the message names the file as it is written in
        // the case.
        EXPECT_FALSE(c.grava(t, ModoCadastro::Inclusao));
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
                  QStringList{QStringLiteral("Registro ja existe - Key violation.\nTabela : ") + arquivo});
        // After the refusal the row is still in insertion, with the typed fields kept; cancela
        // drops it, so this side never stores code 6.
        EXPECT_EQ(t.estado(), Tabela::Estado::Inserindo);
        t.cancela();

        const QString linhaI = QString::fromUtf8(c.logInclusao);
        // Only the inclusion of code 5 may have logged; the refused save of 6 adds nothing.
        EXPECT_EQ(log().mid(linhasAntes), linhaI.isEmpty() ? QStringList() : QStringList{linhaI});

        // Deletion: "No" changes nothing; "Yes" deletes and logs.
        t.atualiza();
        // The delete functions act on the current row, so localiza must position on code 5 first.
        ASSERT_TRUE(t.localiza({campoCodigo}, {5}));
        // A No answer returns false, and the second localiza proves the row is still there.
        inst.dialogos.responde(false);
        EXPECT_FALSE(c.exclui(t));
        // The dialog record labels confirmations with "confirma: ", followed by the case's
        // question.
        EXPECT_TRUE(inst.dialogos.registro.contains(QStringLiteral("confirma: ") + QString::fromUtf8(c.pergunta)));
        ASSERT_TRUE(t.localiza({campoCodigo}, {5}));
        inst.dialogos.responde(true);
        ASSERT_TRUE(c.exclui(t));
        // Reads the database directly through the SQL name that NomeTabelaSql derives from the
        // file name, as HISTCC.DB is queried as HISTCC elsewhere here.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ") + NomeTabelaSql(arquivo) + QStringLiteral(" WHERE ")
                            + campoCodigo + QStringLiteral(" = 5")),
                  0);
        const QString linhaX = QString::fromUtf8(c.logExclusao);
        QStringList esperado;
        // A registry that logs no inclusion logs no deletion either, so its expected slice stays
        // empty.
        if (!linhaI.isEmpty())
            esperado << linhaI << linhaX;
        EXPECT_EQ(log().mid(linhasAntes), esperado);
        // Every queued answer must have been consumed, so no prompt was skipped.
        EXPECT_TRUE(inst.dialogos.respostasEsgotadas());
    }
}

// A new history is saved only with its description and its kind; nothing is stored before.
TEST_P(Registros, HistoricoSemDescricaoOuTipoNaoSeGrava)
{
    // The counts below come from the database, not from the row buffer, so they show what was
    // really stored.
    Tabela h(*base, QStringLiteral("HISTCC.DB"));
    ASSERT_TRUE(h.abre());
    inst.dialogos.responde("7");
    // Code 7 only starts the row; the zero count right after shows that nothing is inserted yet.
    ASSERT_TRUE(IncluiHistorico(h));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HISTCC")), 0);
    // The first failing check stops each save: with nothing filled, only the description error
    // appears; after the description is set, only the type error does. The record shows them in
    // that order.
    EXPECT_FALSE(GravaHistorico(h, ModoCadastro::Inclusao));
    h.defineValor(QStringLiteral("DESC_HISTO"), QStringLiteral("PAGAMENTO"));
    EXPECT_FALSE(GravaHistorico(h, ModoCadastro::Inclusao));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")),
              (QStringList{QStringLiteral("Descrição em branco."), QStringLiteral("Tipo em branco.")}));
    // Both refusals leave the row in insertion, so the description already typed is kept.
    EXPECT_EQ(h.estado(), Tabela::Estado::Inserindo);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HISTCC")), 0);
    h.defineValor(QStringLiteral("TIPO_HISTO"), QStringLiteral("2"));
    // Type 2 completes the row and the count becomes 1.
    EXPECT_TRUE(GravaHistorico(h, ModoCadastro::Inclusao));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HISTCC")), 1);
}

// "Deve Diferenca" left blank is saved as "1 - Nao": blank would make every settlement with the
// history ask about charges due. A chosen value is kept.
TEST_P(Registros, HistoricoSemDeveDiferencaNaoDeveNada)
{
    Tabela h(*base, QStringLiteral("HISTCC.DB"));
    ASSERT_TRUE(h.abre());
    // Reads code 7's stored value from the database rather than from the table buffer.
    const auto deve = [&] {
        return Consulta::escalar(*base, QStringLiteral("SELECT DEVE_HISTO FROM HISTCC WHERE Cod_Histo = 7")).toString();
    };
    inst.dialogos.responde("7");
    ASSERT_TRUE(IncluiHistorico(h));
    // A new history starts with DEVE_HISTO at 1 before any save.
    EXPECT_EQ(h.texto(QStringLiteral("DEVE_HISTO")), QStringLiteral("1"));
    h.defineValor(QStringLiteral("DESC_HISTO"), QStringLiteral("PAGAMENTO"));
    h.defineValor(QStringLiteral("TIPO_HISTO"), QStringLiteral("1"));
    // Blanking the field by hand makes the save itself put 1 back.
    h.defineValor(QStringLiteral("DEVE_HISTO"), QString());
    ASSERT_TRUE(GravaHistorico(h, ModoCadastro::Inclusao));
    EXPECT_EQ(deve(), QStringLiteral("1"));
    // In edit mode a chosen value of 4 is saved with Alteracao and stored unchanged.
    ASSERT_TRUE(h.edita());
    h.defineValor(QStringLiteral("DEVE_HISTO"), QStringLiteral("4"));
    ASSERT_TRUE(GravaHistorico(h, ModoCadastro::Alteracao));
    EXPECT_EQ(deve(), QStringLiteral("4"));
}

// Three histories that differ only in TipoContabil all get juros account 301, and only one keeps
// it. A history referenced by a settlement cannot be deleted until that settlement is gone.
TEST_P(Registros, HistoricoGravaContaSoParaJurosEExclusaoRecusadaEnquantoUsado)
{
    Tabela h(*base, QStringLiteral("HISTCC.DB"));
    ASSERT_TRUE(h.abre());
    for (const char* tipo : {"B", "D", "J"}) {
        // The code is 10 plus the letter's character code mod 10: B (66) gives 16, D (68) gives 18
        // and J (74) gives 14. Code 16 is the one the settlement below references.
        inst.dialogos.responde(QString::number(10 + QString::fromLatin1(tipo).at(0).unicode() % 10));
        ASSERT_TRUE(IncluiHistorico(h));
        h.defineValor(QStringLiteral("DESC_HISTO"), QStringLiteral("PAGAMENTO"));
        h.defineValor(QStringLiteral("TIPO_HISTO"), QStringLiteral("1"));
        h.defineValor(QStringLiteral("TipoContabil"), QString::fromLatin1(tipo));
        h.defineValor(QStringLiteral("Cta_Juros"), 301);
        ASSERT_TRUE(GravaHistorico(h, ModoCadastro::Inclusao));
        // Only the J kind keeps 301; B and D save 0.
        EXPECT_EQ(h.valor(QStringLiteral("Cta_Juros")).toInt(), *tipo == 'J' ? 301 : 0) << tipo;
        // The cleared account is stored as 0, not as null.
        EXPECT_FALSE(h.nulo(QStringLiteral("Cta_Juros")));
    }

    // A settlement of another branch, in the payables ledger, still uses code 16 ("B").
    Tabela b(*base, QStringLiteral("BAIXADPL.DB"));
    // A minimal payables settlement for branch 2 that references history 16; the usage check must
    // find it.
    ASSERT_TRUE(b.abre());
    b.insere();
    b.defineValor(QStringLiteral("Filial"), 2);
    b.defineValor(QStringLiteral("SISTEMA"), QStringLiteral("1"));
    b.defineValor(QStringLiteral("Cod_Clifor"), 9);
    b.defineValor(QStringLiteral("DUPLICATA"), QStringLiteral("100"));
    b.defineValor(QStringLiteral("DATA_ENT"), QDate(2024, 1, 2));
    b.defineValor(QStringLiteral("Num_Seq"), 1);
    b.defineValor(QStringLiteral("Cod_Histo"), 16);
    // ultimoErro is printed only when the save fails, to show why the row was refused.
    ASSERT_TRUE(b.grava()) << b.ultimoErro().toStdString();

    // The table is reread so the three new histories are visible before 16 is located.
    h.atualiza();
    ASSERT_TRUE(h.localiza({QStringLiteral("Cod_Histo")}, {16}));
    // The size is kept to show that a refused deletion writes no audit line.
    const int linhas = log().size();
    inst.dialogos.registro.clear();
    EXPECT_FALSE(ExcluiHistorico(h));
    // The record holds only the error: uses are counted before the question is asked, so no answer
    // is consumed.
    EXPECT_EQ(inst.dialogos.registro,
              QStringList{QStringLiteral("erro: Histórico usado em 1 baixa(s). Exclusão não permitida.")})
        << "refused before the question";
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HISTCC WHERE Cod_Histo = 16")), 1);
    EXPECT_EQ(log().size(), linhas);

    // Once the settlement is gone the code may go.
    ASSERT_TRUE(b.exclui());
    // With the settlement deleted, one Yes answers the question and history 16 goes.
    inst.dialogos.responde(true);
    EXPECT_TRUE(ExcluiHistorico(h));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HISTCC WHERE Cod_Histo = 16")), 0);
}

TEST_P(Registros, PlanoDeContasCopiaParaAsLojasUmaFalhandoEInclusaoNaoSobrescreve)
{
    // This edition with store 1 makes plan-of-accounts saves copy into the other stores' folders.
    inst.sessao.EdicaoFilial = EdicaoLojasHodrin;
    inst.sessao.LojaEmpresa = 1;
    // Store 0 exists and already has account 40 of its own; store 2's database is missing.
    inst.criaBase(QStringLiteral("Norvel\\Hodrin00"));
    // From store 1 the list holds two stores, 0 and 2, leaving out the current one.
    EXPECT_EQ(LojasPlanoContas(123, inst.sessao.DiretorioEmpresa, 1).size(), 2);
    // A null result for the folder counts as a failure.
    BaseDados* loja0 = BaseDados::daPasta(QStringLiteral("C:\\Norvel\\Hodrin00"));
    ASSERT_NE(loja0, nullptr);
    // Store 0 already holds account 40 for branch 1 with its own description.
    ASSERT_NO_FATAL_FAILURE(
        GravaLinha(*loja0, QStringLiteral("PLNCTAFC.DB"), {{"Filial", 1}, {"Reduzido", 40}, {"DESCRICAO", "DA LOJA"}}));
    // Returns an invalid QVariant when the row is absent; the deletion checks below rely on this.
    const auto descricaoLoja0 = [&](int reduzido) {
        return Consulta::escalar(*loja0, QStringLiteral("SELECT DESCRICAO FROM PLNCTAFC WHERE Filial = 1 AND Reduzido = ?"),
                                 {reduzido});
    };

    Tabela p(*base, QStringLiteral("PLNCTAFC.DB"));
    // Filtered to branch 1, the branch IncluiConta is given below.
    p.defineFiltro(QStringLiteral("Filial = ?"), {1});
    ASSERT_TRUE(p.abre());
    // Code 40 meets store 0's existing row and 41 does not.
    for (int codigo : {40, 41}) {
        inst.dialogos.responde(QString::number(codigo));
        ASSERT_TRUE(IncluiConta(p, 1));
        p.defineValor(QStringLiteral("DESCRICAO"), QStringLiteral("NOVA ") + QString::number(codigo));
        p.defineValor(QStringLiteral("NIVEL"), QStringLiteral("5"));
        // Each save shows exactly one warning listing the failed stores: store 02 every time, and
        // store 00 only for 40, whose inclusion meets the row already there.
        inst.dialogos.registro.clear();
        ASSERT_TRUE(GravaConta(p, ModoCadastro::Inclusao));
        const QStringList avisos = inst.dialogos.textos(QStringLiteral("aviso"));
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_TRUE(avisos.first().contains(QStringLiteral("Loja 02 (C:\\Norvel\\Hodrin02)")));
        EXPECT_EQ(avisos.first().contains(QStringLiteral("Loja 00")), codigo == 40) << avisos.first().toStdString();
    }
    EXPECT_EQ(descricaoLoja0(40).toString(), QStringLiteral("DA LOJA")) << "an inclusion leaves the store's row alone";
    EXPECT_EQ(descricaoLoja0(41).toString(), QStringLiteral("NOVA 41"));

    // A change replaces the store's row; a deletion follows the local one.
    ASSERT_TRUE(p.localiza({QStringLiteral("Reduzido")}, {40}));
    // AlteraConta puts account 40 in edit mode; unlike an inclusion, an Alteracao save overwrites
    // store 0's copy.
    ASSERT_TRUE(AlteraConta(p));
    p.defineValor(QStringLiteral("DESCRICAO"), QStringLiteral("ALTERADA"));
    ASSERT_TRUE(GravaConta(p, ModoCadastro::Alteracao));
    EXPECT_EQ(descricaoLoja0(40).toString(), QStringLiteral("ALTERADA"));
    ASSERT_TRUE(p.localiza({QStringLiteral("Reduzido")}, {41}));
    // A No answer leaves account 41 in store 0 as well as locally.
    inst.dialogos.responde(false);
    EXPECT_FALSE(ExcluiConta(p));
    EXPECT_TRUE(descricaoLoja0(41).isValid()) << "No changes nothing in any store";
    inst.dialogos.responde(true);
    ASSERT_TRUE(ExcluiConta(p));
    EXPECT_FALSE(descricaoLoja0(41).isValid());
    // Four plan-of-accounts lines: two inclusions, the change and the accepted deletion; the
    // refused deletion adds none.
    EXPECT_EQ(log().filter(QStringLiteral("Plano de Contas")).size(), 4);
}

TEST_P(Registros, PlanoDeContasAdotaAsContasDaFilialZero)
{
    Tabela p(*base, QStringLiteral("PLNCTAFC.DB"));
    ASSERT_TRUE(p.abre());
    // Two branch-0 accounts with only Filial and Reduzido set, saved directly through Tabela.
    for (int r : {1, 2}) {
        p.insere();
        p.defineValor(QStringLiteral("Filial"), QVariant(0));
        p.defineValor(QStringLiteral("Reduzido"), r);
        ASSERT_TRUE(p.grava()) << p.ultimoErro().toStdString();
    }
    // The first call gives branch 3 both branch-0 accounts; a second call for branch 4 still
    // returns true but leaves branch 4 with none.
    ASSERT_TRUE(AdotaContasFilialZero(*base, 3));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PLNCTAFC WHERE Filial = 3")), 2);
    ASSERT_TRUE(AdotaContasFilialZero(*base, 4));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PLNCTAFC WHERE Filial = 4")), 0);
}

// A salesperson fixture that holds one VENDEDOR.DB table, refiltered by branch before each
// inclusion.
class Vendedores : public Registros {
protected:
    void SetUp() override
    {
        Registros::SetUp();
        // Built after the base fixture's SetUp and held in a unique_ptr so it can be created
        // there.
        v = std::make_unique<Tabela>(*base, QStringLiteral("VENDEDOR.DB"));
    }
    void abre(int filial)
    {
        // The table is closed first so the new branch filter applies on the next open.
        v->fecha();
        v->defineFiltro(QStringLiteral("Filial = ?"), {filial});
        ASSERT_TRUE(v->abre());
    }
    // Reopens the table on the branch, types the code, fills only the name and saves with the
    // plain password given; an empty password means none.
    void inclui(int filial, int codigo, const QString& nome, const QString& senha)
    {
        abre(filial);
        inst.dialogos.responde(QString::number(codigo));
        ASSERT_TRUE(IncluiVendedor(*v, filial));
        v->defineValor(QStringLiteral("NOME_VENDE"), nome);
        ASSERT_TRUE(GravaVendedor(*v, ModoCadastro::Inclusao, senha));
    }
    std::unique_ptr<Tabela> v;
};

// The next code is the branch's highest plus one: with 1, 2 and 10 in branch 1 it is 11, while
// branch 2, which has none, gets 1.
TEST_P(Vendedores, ProximoCodigoDaFilial)
{
    EXPECT_EQ(ProximoCodigoVendedor(*base, 1), 1);
    inst.sessao.CodigoFilial = 1;
    for (int c : {1, 2, 10})
        inclui(1, c, QStringLiteral("V"), QString());
    EXPECT_EQ(ProximoCodigoVendedor(*base, 1), 11);
    EXPECT_EQ(ProximoCodigoVendedor(*base, 2), 1);
    inst.dialogos.registro.clear();
    // "x1" is refused; the record shows the code prompt, then an error quoting the typed text
    // after a colon.
    inst.dialogos.responde("x1");
    EXPECT_FALSE(IncluiVendedor(*v, 1));
    EXPECT_EQ(inst.dialogos.registro,
              (QStringList{QStringLiteral("pedeTexto: Incluir Novo / Codigo"), QStringLiteral("erro: Codigo invalido:x1")}));
}

TEST_P(Vendedores, SenhaGuardadaComoHashNuncaNoLogEVaziaMantem)
{
    inclui(1, 7, QStringLiteral("ANA"), QStringLiteral("Ab c1"));
    // The stored field holds a hash, not the typed password.
    const QString hash = v->texto(QStringLiteral("Senha"));
    EXPECT_TRUE(SenhaEhHash(hash));
    EXPECT_TRUE(ConfereSenha(QStringLiteral("Ab c1"), hash));
    EXPECT_FALSE(ConfereSenha(QStringLiteral("ab c1"), hash)) << "as typed";

    // "Alterar" with the field left empty keeps the stored hash.
    ASSERT_TRUE(AlteraVendedor(*v, 1, 7));
    v->defineValor(QStringLiteral("NOME_VENDE"), QStringLiteral("ANA MARIA"));
    ASSERT_TRUE(GravaVendedor(*v, ModoCadastro::Alteracao, QString()));
    EXPECT_EQ(v->texto(QStringLiteral("Senha")), hash);
    ASSERT_TRUE(AlteraVendedor(*v, 1, 7));
    // A password of spaces only counts as empty, so the hash is kept.
    ASSERT_TRUE(GravaVendedor(*v, ModoCadastro::Alteracao, QStringLiteral("   ")));
    EXPECT_EQ(v->texto(QStringLiteral("Senha")), hash);
    ASSERT_TRUE(AlteraVendedor(*v, 1, 7));
    // A non-blank value replaces the hash with one that matches the new password.
    ASSERT_TRUE(GravaVendedor(*v, ModoCadastro::Alteracao, QStringLiteral("nova")));
    EXPECT_TRUE(ConfereSenha(QStringLiteral("nova"), v->texto(QStringLiteral("Senha"))));

    // No password stays none.
    inclui(1, 8, QStringLiteral("BIA"), QString());
    // A salesperson saved without a password gets an empty field, not a hash.
    EXPECT_TRUE(v->texto(QStringLiteral("Senha")).isEmpty());

    // The first line is ANA's inclusion and the second the edit that renamed her; later lines come
    // from the other edits and BIA's inclusion.
    const QStringList l = log();
    EXPECT_EQ(l.first(), QStringLiteral("I FoCadastroVendedores Inclusão de Vendedor |Filial 1 |Nome ANA |Com 0 |Banco 0"));
    EXPECT_EQ(l.at(1), QStringLiteral("E FoCadastroVendedores Edição de Vendedor |Filial 1 |Nome ANA MARIA |Com 0 |Banco 0"));
    // No line may contain either plain password, nor the argon2 text in any letter case.
    for (const QString& linha : l) {
        EXPECT_FALSE(linha.contains(QStringLiteral("Ab c1")));
        EXPECT_FALSE(linha.contains(QStringLiteral("nova")));
        EXPECT_FALSE(linha.contains(QStringLiteral("argon2"), Qt::CaseInsensitive));
    }
}

TEST_P(Vendedores, GravacaoRecusadaNaoLogaNemCopia)
{
    // This edition with store 1 makes salesperson saves copy into other stores; store 02's
    // database is created so there is a place to look.
    inst.sessao.EdicaoFilial = EdicaoRede51;
    inst.sessao.LojaEmpresa = 1;
    inst.criaBase(QStringLiteral("Norvel\\Loja02"));
    abre(1);
    inst.dialogos.responde("9");
    ASSERT_TRUE(IncluiVendedor(*v, 1));
    v->defineValor(QStringLiteral("NOME_VENDE"), QStringLiteral("DESTA ESTACAO"));
    // Another connection saves branch 1, code 9 while this table is still inserting it.
    gravaPorOutro(QStringLiteral("VENDEDOR.DB"), {{"Filial", 1}, {"Cod_Vende", 9}, {"NOME_VENDE", "DE OUTRA"}});
    inst.dialogos.registro.clear();
    EXPECT_FALSE(GravaVendedor(*v, ModoCadastro::Inclusao, QStringLiteral("abc")));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
              QStringList{QStringLiteral("Registro ja existe - Key violation.\nTabela : VENDEDOR.DB")});
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("aviso")).isEmpty()) << "no store was touched";
    EXPECT_TRUE(log().isEmpty());
    BaseDados* loja2 = BaseDados::daPasta(QStringLiteral("C:\\Norvel\\Loja02"));
    ASSERT_NE(loja2, nullptr);
    // Either the table is absent or it is empty; either way nothing was copied.
    EXPECT_FALSE(loja2->existeTabela(QStringLiteral("VENDEDOR"))
                 && Consulta::escalar(*loja2, QStringLiteral("SELECT COUNT(*) FROM VENDEDOR")).toInt() > 0);
    // The pending insertion is dropped so the test ends with no row in insertion.
    v->cancela();
}

TEST_P(Vendedores, FilialDoisCopiadaEExcluidaNasLojasSemTocarAFilialUm)
{
    inst.sessao.EdicaoFilial = EdicaoRede51;
    inst.sessao.LojaEmpresa = 3;
    inst.sessao.CodigoFilial = 2;
    // From store 3 of edition 51 the list has six stores, 01, 02 and 04 to 07, as the folder test
    // at the end also lists.
    const QList<LojaCadeia> lojas = LojasCopiaVendedores(51, inst.sessao.DiretorioEmpresa, 3, QString(), false);
    ASSERT_EQ(lojas.size(), 6);
    // Store 7's database is missing: reported, the others still get theirs.
    for (const LojaCadeia& l : lojas) {
        if (l.loja == 7)
            continue;
        // mid(3) drops the three-character drive prefix such as "C:\", since criaBase takes a path
        // below the drive.
        inst.criaBase(l.pasta.mid(3));
        BaseDados* b = BaseDados::daPasta(l.pasta);
        ASSERT_NE(b, nullptr);
        // Each store already has salesperson 5 of branch 1; the copy of branch 2's salesperson 5
        // must sit beside it.
        ASSERT_NO_FATAL_FAILURE(
            GravaLinha(*b, QStringLiteral("VENDEDOR.DB"), {{"Filial", 1}, {"Cod_Vende", 5}, {"NOME_VENDE", "DA FILIAL UM"}}));
    }
    inst.dialogos.registro.clear();
    inclui(2, 5, QStringLiteral("DA FILIAL DOIS"), QStringLiteral("segredo"));
    const QStringList avisos = inst.dialogos.textos(QStringLiteral("aviso"));
    // Only store 07 failed, so the single warning names it and no other store.
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().contains(QStringLiteral("Loja 07")));
    EXPECT_FALSE(avisos.first().contains(QStringLiteral("Loja 01")));
    const QString hash = v->texto(QStringLiteral("Senha"));
    // In every created store, branch 1's row keeps its name and branch 2's row holds the same hash
    // as the local row.
    for (const LojaCadeia& l : lojas) {
        if (l.loja == 7)
            continue;
        BaseDados* b = BaseDados::daPasta(l.pasta);
        EXPECT_EQ(Consulta::escalar(*b, QStringLiteral("SELECT NOME_VENDE FROM VENDEDOR WHERE Filial = 1 AND Cod_Vende = 5"))
                      .toString(),
                  QStringLiteral("DA FILIAL UM"));
        EXPECT_EQ(Consulta::escalar(*b, QStringLiteral("SELECT Senha FROM VENDEDOR WHERE Filial = 2 AND Cod_Vende = 5"))
                      .toString(),
                  hash)
            << "the password travels hashed";
    }
    inst.dialogos.responde(true);
    // ExcluiVendedor takes branch and code; afterwards each store keeps exactly one salesperson 5,
    // the one from branch 1.
    ASSERT_TRUE(ExcluiVendedor(*v, 2, 5));
    for (const LojaCadeia& l : lojas) {
        if (l.loja == 7)
            continue;
        BaseDados* b = BaseDados::daPasta(l.pasta);
        EXPECT_EQ(Consulta::escalar(*b, QStringLiteral("SELECT COUNT(*) FROM VENDEDOR WHERE Cod_Vende = 5")).toInt(), 1);
        EXPECT_EQ(Consulta::escalar(*b, QStringLiteral("SELECT Filial FROM VENDEDOR WHERE Cod_Vende = 5")).toInt(), 1);
    }
}

TEST_P(Registros, TiposDeDocumentoEFormasDePagamento)
{
    Tabela t(*base, QStringLiteral("TIPOD_CC.DB"));
    ASSERT_TRUE(t.abre());
    inst.dialogos.responde("4");
    ASSERT_TRUE(IncluiTipoDoc(t));
    // A new document type starts with LancaContabil set to S.
    EXPECT_EQ(t.texto(QStringLiteral("LancaContabil")), QStringLiteral("S"));
    // Each of these SPED values is refused with the same error; 99 is then accepted.
    for (const char* sped : {"", "7", "05"}) {
        t.defineValor(QStringLiteral("TipoTituloCreditoSped"), QString::fromLatin1(sped));
        inst.dialogos.registro.clear();
        EXPECT_FALSE(GravaTipoDoc(t)) << sped;
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")),
                  QStringList{QStringLiteral("Tipo de doc. do sped deve ser preenchido!")});
    }
    t.defineValor(QStringLiteral("TipoTituloCreditoSped"), QStringLiteral("99"));
    EXPECT_TRUE(GravaTipoDoc(t));

    Tabela d(*base, QStringLiteral("DadirPgt.db"));
    ASSERT_TRUE(d.abre());
    // With no rows yet, the next payment code is 1.
    EXPECT_EQ(ProximoCodigoDadirPagamento(*base), 1);
    for (int c : {1, 2, 7}) {
        d.insere();
        d.defineValor(QStringLiteral("Codigo"), c);
        ASSERT_TRUE(d.grava());
    }
    // The inclusion sets the code itself, with no queued answer: the highest code 7 plus one gives
    // 8.
    ASSERT_TRUE(IncluiDadirPagamento(d));
    EXPECT_EQ(d.inteiro(QStringLiteral("Codigo")), 8);
    d.defineValor(QStringLiteral("PgtoCrediario"), true);
    d.defineValor(QStringLiteral("PgtoNaoCrediario"), true);
    d.defineValor(QStringLiteral("VendaCrediario"), true);
    d.defineValor(QStringLiteral("VendaNaoCrediario"), true);
    // The save is refused while all four flags are set, and the row stays in insertion; clearing
    // one sale flag lets it through.
    EXPECT_FALSE(GravaDadirPagamento(d));
    EXPECT_EQ(d.estado(), Tabela::Estado::Inserindo);
    d.defineValor(QStringLiteral("VendaNaoCrediario"), false);
    EXPECT_TRUE(GravaDadirPagamento(d)) << "both payment kinds are allowed";
}

TEST_P(Registros, MoedaValorContratoERamoEmUso)
{
    Tabela m(*base, QStringLiteral("MOEDA.DB"));
    ASSERT_TRUE(m.abre());
    inst.dialogos.responde("3");
    ASSERT_TRUE(IncluiMoeda(m));
    // Cancelling drops only the pending edit; the row IncluiMoeda already stored stays.
    m.cancela();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MOEDA WHERE Cod_Moeda = 3")), 1) << "kept with its code only";

    Tabela v(*base, QStringLiteral("VALORES.DB"));
    ASSERT_TRUE(v.abre());
    // The third entry repeats the first date for the same currency.
    for (const QDate& data : {QDate(2024, 3, 1), QDate(2024, 3, 2), QDate(2024, 3, 1)}) {
        v.insere();
        v.defineValor(QStringLiteral("Cod_Moeda"), 3);
        v.defineValor(QStringLiteral("DATA"), data);
        v.defineValor(QStringLiteral("VALOR"), 1.25);
        inst.dialogos.registro.clear();
        // The result is not checked. The record is cleared before each save, so the message list
        // below holds only the third save's message.
        GravaValor(v);
    }
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), QStringList{QStringLiteral("Data ja existe")});
    // After the refused date the table is back to browsing, and only two values are stored.
    EXPECT_EQ(v.estado(), Tabela::Estado::Navegando);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VALORES")), 2);

    Tabela c(*base, QStringLiteral("Contrato.DB"));
    ASSERT_TRUE(c.abre());
    // The same contract is saved twice: the first save succeeds, and the second is refused with a
    // message.
    for (int i = 0; i < 2; ++i) {
        c.insere();
        c.defineValor(QStringLiteral("CONTRATO"), QStringLiteral("C-1"));
        c.defineValor(QStringLiteral("METRAGEM"), 12.5);
        c.defineValor(QStringLiteral("ESPACO"), QStringLiteral("BOX 3"));
        c.defineValor(QStringLiteral("MARCA"), QStringLiteral("XIS"));
        inst.dialogos.registro.clear();
        EXPECT_EQ(GravaContrato(c, ModoCadastro::Inclusao, QStringLiteral("JOAO")), i == 0);
    }
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), QStringList{QStringLiteral("Contrato ja existe")});
    // The one line carries the customer name passed to GravaContrato and shows the 12.5 area with
    // a decimal comma.
    EXPECT_EQ(log(), QStringList{QStringLiteral("I FoCadastroContratos Inclusão de Contrato  |Contrato C-1 |Cliente JOAO "
                                                "|Metragem 12,5 |Espaço BOX 3 |Marca XIS")});

    // A business line in use by a customer of another branch cannot go.
    Tabela r(*base, QStringLiteral("RamoAtiv.DB"));
    ASSERT_TRUE(r.abre());
    inst.dialogos.responde("9");
    ASSERT_TRUE(IncluiRamoAtividade(r));
    ASSERT_TRUE(GravaRamoAtividade(r, ModoCadastro::Inclusao));
    ASSERT_NO_FATAL_FAILURE(
        GravaLinha(*base, QStringLiteral("Clifor.DB"), {{"Filial", 2}, {"Cod_Clifor", 1}, {"Cod_RamoAtiv3", 9}}));
    inst.dialogos.registro.clear();
    // A Yes is queued, yet the deletion is refused with the usage message and the row count stays
    // 1.
    inst.dialogos.responde(true);
    EXPECT_FALSE(ExcluiRamoAtividade(r));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
              QStringList{QStringLiteral("Uma ou mais ocorrências impedem que o Ramo de Atividade seja excluido : \n\n"
                                         "Encontrada(s) 1 ocorrencia(s) do RAMO DE ATIVIDADE selecionado clientes e "
                                         "fornecedores...")});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RamoAtiv")), 1);
    // Nor is any deletion line logged.
    for (const QString& l : log())
        EXPECT_FALSE(l.startsWith(QStringLiteral("X "))) << l.toStdString();
}

TEST_P(Registros, ClonaParaOutraEmpresaComChaveLigadaEPerguntaAoRepetir)
{
    // Creates company 2 in its own folder, alongside the company the fixture already has.
    inst.criaEmpresas({{2, QStringLiteral("SEGUNDA"), QStringLiteral("NORVEL\\EMPRESA2")}});
    Tabela v(*base, QStringLiteral("VENDEDOR.DB"));
    ASSERT_TRUE(v.abre());
    v.insere();
    v.defineValor(QStringLiteral("Filial"), 1);
    v.defineValor(QStringLiteral("Cod_Vende"), 3);
    // The apostrophe in the name checks that the value reaches the destination verbatim.
    v.defineValor(QStringLiteral("NOME_VENDE"), QStringLiteral("O'BRIEN"));
    // A hash is stored directly, so the clone must copy the Senha text unchanged.
    v.defineValor(QStringLiteral("Senha"), HashSenha(QStringLiteral("x")));
    ASSERT_TRUE(v.grava());

    // A value that is no number never reaches the destination.
    inst.dialogos.registro.clear();
    // Keys and values are pipe-separated in matching order; "3 OR 1=1" is not a number, so the
    // call fails with one error.
    EXPECT_FALSE(ClonaRegistroOutraEmpresa(QStringLiteral("Filial|Cod_Vende"), QStringLiteral("1|3 OR 1=1"),
                                           QStringLiteral("VENDEDOR.DB")));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 1);

    inst.dialogos.registro.clear();
    // Queues the choice of company 2 for the selection dialog.
    inst.dialogos.escolheCodigos({QStringLiteral("2")});
    ASSERT_TRUE(ClonaRegistroOutraEmpresa(QStringLiteral("Filial|Cod_Vende"), QStringLiteral("1|3"),
                                          QStringLiteral("VENDEDOR.DB")));
    // The chosen code is kept in the session and reused by later clones.
    EXPECT_EQ(inst.sessao.EmpresaDestinoClone, QStringLiteral("2"));
    // The selection dialog lists companies from the Empresa table as code and description.
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("selecaoMultipla")),
              QStringList{QStringLiteral("SELECT Codigo AS Codigo, Nome AS Descricao FROM Empresa")});
    BaseDados* outra = BaseDados::daPasta(QStringLiteral("C:\\NORVEL\\EMPRESA2"));
    ASSERT_NE(outra, nullptr);
    EXPECT_EQ(Consulta::escalar(*outra, QStringLiteral("SELECT NOME_VENDE FROM VENDEDOR WHERE Cod_Vende = 3")).toString(),
              QStringLiteral("O'BRIEN"));
    EXPECT_EQ(Consulta::escalar(*outra, QStringLiteral("SELECT Senha FROM VENDEDOR WHERE Cod_Vende = 3")).toString(),
              v.texto(QStringLiteral("Senha")));

    // The remembered destination: no choice, only the update question.
    inst.dialogos.registro.clear();
    // With the destination remembered there is no selection, only the update question; a No
    // returns false.
    inst.dialogos.responde(false);
    EXPECT_FALSE(ClonaRegistroOutraEmpresa(QStringLiteral("Filial|Cod_Vende"), QStringLiteral("1|3"),
                                           QStringLiteral("VENDEDOR.DB")));
    EXPECT_EQ(inst.dialogos.registro,
              QStringList{QStringLiteral("confirma: O registro ja existe na base de destino. Deseja atualizar?")});

    // Told to ask again, the dialog lists the installation's companies once more.
    inst.dialogos.registro.clear();
    // The callback collects every listed company, moves to the second line, company 2, and
    // confirms it.
    QStringList empresas;
    inst.dialogos.respondeSelecao([&empresas](SelecaoMultiplaRegras& r) {
        for (int i = 0; i < r.linhas(); ++i)
            empresas << r.codigo(i) + QLatin1Char(' ') + r.descricao(i);
        r.defineLinhaAtual(1);
        r.duploClique();  // a single choice: confirmed at once
        r.confirma();
        return true;
    });
    inst.dialogos.responde(false);
    // Even after choosing again, the row already in company 2 brings the same question, and a No
    // returns false.
    EXPECT_FALSE(ClonaRegistroOutraEmpresa(QStringLiteral("Filial|Cod_Vende"), QStringLiteral("1|3"),
                                           QStringLiteral("VENDEDOR.DB"), false, true));
    // Two companies are listed, and the second is the one created here.
    EXPECT_EQ(empresas.size(), 2);
    EXPECT_EQ(empresas.value(1), QStringLiteral("2 SEGUNDA"));
    EXPECT_EQ(inst.dialogos.registro.last(),
              QStringLiteral("confirma: O registro ja existe na base de destino. Deseja atualizar?"));

    // Forgetting the destination and choosing none stops with the message.
    inst.dialogos.registro.clear();
    // The callback returns false, so no company is chosen and the clone stops with the okCancela
    // message.
    inst.dialogos.respondeSelecao([](SelecaoMultiplaRegras&) { return false; });
    inst.dialogos.responde(true);
    EXPECT_FALSE(ClonaRegistroOutraEmpresa(QStringLiteral("Filial|Cod_Vende"), QStringLiteral("1|3"),
                                           QStringLiteral("VENDEDOR.DB"), true));
    EXPECT_TRUE(inst.dialogos.registro.contains(QStringLiteral("okCancela: Você deve selecionar ao menos um registro !")));
}

TEST_P(Registros, VisitaDataEmBrancoRepetidaEOutraData)
{
    Tabela v(*base, QStringLiteral("Visitas.DB"));
    ASSERT_TRUE(v.abre());
    // A blank date is refused with "Data em branco".
    EXPECT_FALSE(IncluiVisita(v, 1, 2, 101, QDate()));
    ASSERT_TRUE(IncluiVisita(v, 1, 2, 101, QDate(2024, 5, 6)));
    v.defineValor(QStringLiteral("Obs_Visit1"), QStringLiteral("PEDIDO NA PROXIMA SEMANA"));
    ASSERT_TRUE(v.grava());
    // The same arguments and date again give "Visita ja existe"; both errors appear in order and
    // the table returns to browsing.
    EXPECT_FALSE(IncluiVisita(v, 1, 2, 101, QDate(2024, 5, 6)));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")),
              (QStringList{QStringLiteral("Data em branco"), QStringLiteral("Visita ja existe")}));
    EXPECT_EQ(v.estado(), Tabela::Estado::Navegando);
    // Another date with the same arguments is accepted and saves.
    ASSERT_TRUE(IncluiVisita(v, 1, 2, 101, QDate(2024, 5, 7)));
    EXPECT_TRUE(v.grava());
}

TEST(PastasDeCopia, PorEdicaoLojaEFilial)
{
    const QString dir = QStringLiteral("F:\\NORVEL\\EMPRESA1");
    // Only edition 7 with the name MATRIZ gives a copy folder; any other name, or edition 51,
    // gives none.
    EXPECT_TRUE(PastaFilialEdicao7Copia(7, dir, QStringLiteral("PELZARO CENTRO")).isEmpty());
    EXPECT_TRUE(PastaFilialEdicao7Copia(51, dir, QStringLiteral("LOJA")).isEmpty());
    const QList<LojaCadeia> filial = PastaFilialEdicao7Copia(7, dir, QStringLiteral("MATRIZ"));
    ASSERT_EQ(filial.size(), 1);
    // The folder keeps the drive of dir, F:, with a fixed path below it instead of dir's own.
    EXPECT_EQ(filial.first().pasta, QStringLiteral("F:\\Norvel\\Filial"));
    // Salespeople: a deletion is not copied in edition 7; store 3 of edition 51 reaches the others.
    EXPECT_TRUE(LojasCopiaVendedores(7, dir, 0, QStringLiteral("MATRIZ"), true).isEmpty());
    QStringList pastas;
    // From store 3 the list skips 03 and runs from 01 to 07 in order.
    for (const LojaCadeia& l : LojasCopiaVendedores(51, dir, 3, QString(), false))
        pastas << l.pasta;
    EXPECT_EQ(pastas, (QStringList{QStringLiteral("F:\\Norvel\\Loja01"), QStringLiteral("F:\\Norvel\\Loja02"),
                                   QStringLiteral("F:\\Norvel\\Loja04"), QStringLiteral("F:\\Norvel\\Loja05"),
                                   QStringLiteral("F:\\Norvel\\Loja06"), QStringLiteral("F:\\Norvel\\Loja07")}));
    QStringList hodrin;
    // For edition 123 from store 0 the list holds stores 01 and 02; edition 51 gives none.
    for (const LojaCadeia& l : LojasPlanoContas(123, dir, 0))
        hodrin << l.pasta;
    EXPECT_EQ(hodrin, (QStringList{QStringLiteral("F:\\Norvel\\Hodrin01"), QStringLiteral("F:\\Norvel\\Hodrin02")}));
    EXPECT_TRUE(LojasPlanoContas(51, dir, 0).isEmpty());
}

// Every test of each fixture runs once on SQLite and once on PostgreSQL, and NomeBase names each
// instance.
INSTANTIATE_TEST_SUITE_P(Bases, Registros, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
INSTANTIATE_TEST_SUITE_P(Bases, Vendedores, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
