// Settling titles of several stores from one window: the rows in the title's store, the batch,
// split rows and audit line in the company in use, one transaction each (the store's first),
// rows that keep their store, the list and totals over the stores, the operator list and the
// split and interest dialogs' rules.
#include "AplicacaoTeste.h"
#include "core/Etapas.h"
#include "EmpresaTeste.h"
#include "JanelasGravadas.h"
#include "ProcessoTeste.h"
#include "core/Consulta.h"
#include "core/Empresas.h"
#include "core/LogSistema.h"
#include "titles/BaixaLojas.h"
#include "titles/Duplicatas.h"
#include "titles/JurosMora.h"
#include "titles/LoteContabil.h"

#include "titles/ui/TFoBaixaDupli.h"
#include "titles/ui/TFoBaixaDupliLojas.h"
#include "titles/ui/TfoBaixaJuros2.h"
#include "titles/ui/TfoRecebeFormasPagto.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Builds a Dinheiro from a double so that expected amounts read as plain numbers, e.g. R(104) for
// the 60.00 + 44.00 split.
Dinheiro R(double v) { return Dinheiro::deDouble(v); }

// Fixture for every store-settlement test, run once per database kind taken from GetParam. SetUp
// leaves stores 02 and 05 with databases holding customer 77 and the same histories as the
// company. Hooks replace the entry and split dialogs, and each dialog and question is appended to
// `eventos`, so tests can check their order as well as the rows written.
class BaixaLojasTeste : public EmpresaTeste {
protected:
    // The store twin of the authentication dialog a settlement opens is recorded, not shown.
    JanelasGravadas janelas;
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        // A system of "0" makes the titles receivables. LojaEmpresa 4 is what the first test
        // expects to find as CodNegocio on every batch line.
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.CodigoUsuario = QStringLiteral("JOSE");
        // Edition 51 is the edition under which the split dialog lists only crediário methods.
        inst.sessao.EdicaoFilial = 51;
        inst.sessao.LojaEmpresa = 4;
        BaseDados& c = *base;
        GravaLinha(c, "Filial.DB", {{"Filial", 1}, {"NOME", "MATRIZ"}});
        // Starts in full accounting mode ("S"). CasosDaBaixaPorLoja switches the mode per case.
        contabil("S");
        // Each store's database has its own histories (its balance reads them).
        auto historicos = [](BaseDados& b) {
            // Writes one HISTCC row. TipoContabil and Cta_Juros decide how a row is booked:
            // history 2 books interest to account 3305, and history 3 gives settlement rows
            // TipoBaixa "B".
            auto hist = [&](int cod, const char* d, const char* tipo, const char* deve, const char* tc, int cta) {
                GravaLinha(b, "HISTCC.DB", {{"Cod_Histo", cod}, {"DESC_HISTO", d}, {"TIPO_HISTO", tipo}, {"DEVE_HISTO", deve},
                                            {"TipoContabil", tc}, {"Cta_Juros", cta}});
            };
            hist(2, "JUROS RECEBIDOS", "2", "1", "J", 3305);
            hist(3, "RECEBIMENTO", "1", "1", "B", 0);
            // History 9 has DEVE_HISTO "N". PerguntaDeJurosEmAbertoAntesDosLancamentos uses it to
            // get the open-interest question on a partial payment.
            hist(9, "PARCIAL", "1", "N", "B", 0);
        };
        historicos(c);
        // The company's customer name differs from each store's "NOME DA LOJA".
        // SpcPorTituloComNomeDaEmpresa relies on this to show that the SPC row takes the company's
        // name.
        GravaLinha(c, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 77}, {"Sistema", "0"}, {"NOME", "CLIENTE DA EMPRESA"}});
        for (int n : {2, 5}) {
            // The arg call pads the store number to two digits, so store 2 gets a folder ending in
            // LOJA02. This matches the "02" and "05" codes found in the Loja columns.
            inst.criaBase(QStringLiteral("Norvel\\LOJA%1").arg(n, 2, 10, QLatin1Char('0')));
            GravaLinha(loja(n), "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 77}, {"Sistema", "0"}, {"NOME", "NOME DA LOJA"}});
            historicos(loja(n));
        }
        // The store list is read only after the two databases exist. Helpers index it by position
        // n - 1 for store n.
        lojas = LojasBaixa(inst.sessao);
        // Replaces the accounting-entry dialog with a recorder. It also checks that the company
        // database is not inside a transaction when the dialog would open, so no dialog waits
        // while a transaction is held.
        DefineJanelaLancaContabil([this](LancamentoContabil& l) {
            EXPECT_FALSE(base->emOperacao());
            eventos << QStringLiteral("lancamento %1 %2").arg(l.codReduz).arg(l.valor.formata());
        });
        // The split hook logs the amount offered, then adds one row per entry of `formas`. When
        // `formas` is empty it adds nothing. Each grava must succeed, so each value must fit the
        // balance that remains.
        DefineJanelaFormasPagto([this](FormasPagtoBaixa& f) {
            EXPECT_FALSE(base->emOperacao());
            eventos << QStringLiteral("formas ") + f.saldo().formata();
            for (const FormaPagtoBaixa& x : formas) {
                f.inclui();
                f.atual().valor = x.valor;
                f.atual().dadirPagto = x.dadirPagto;
                EXPECT_TRUE(f.grava());
            }
        });
        // Questions are recorded next to the dialog events. This lets a test prove, for example,
        // that the split came before the open-interest question.
        inst.dialogos.aoPerguntar = [this](const QString& r) { eventos << r; };
    }
    // The hooks capture `this`, so they are cleared before the fixture is destroyed, or the next
    // test would call into a dead object.
    void TearDown() override
    {
        DefineJanelaLancaContabil(nullptr);
        DefineJanelaFormasPagto(nullptr);
        ObservaEtapa(QStringLiteral("baixa"), nullptr);
    }
    // Deletes every CRECFG row before writing one. Exactly one configuration row holds the
    // accounting flag, the 3 % monthly rate and the 5 interest-free days.
    void contabil(const char* c)
    {
        Consulta(*base, QStringLiteral("DELETE FROM CRECFG")).executa();
        GravaLinha(*base, "CRECFG.DB", {{"Filial", 1}, {"Contabil", c}, {"Taxa_Mes", 3.0}, {"DiasSemJuro", 5}});
    }
    // Looks the store up by folder in a freshly read list, so a test that edits a copied FonteLoja
    // does not change where loja(n) points.
    BaseDados& loja(int n) { return *BaseDados::daPasta(LojasBaixa(inst.sessao)[n - 1].pasta); }
    FonteLoja fonte(int n) { return LojasBaixa(inst.sessao)[n - 1]; }
    // Writes one title into store n with VALOR equal to Saldo and entry date 2024-03-01. By
    // default it is ten days overdue. A flagged title always gets registration "R1", so two
    // flagged titles share it. The returned key has the same fields the row was written with.
    ChaveDuplicata titulo(int n, const char* dup, double saldo, const QString& sistema = QStringLiteral("0"),
                          QDate venc = QDate::currentDate().addDays(-10), bool spc = false)
    {
        const QDate ent(2024, 3, 1);
        GravaLinha(loja(n), "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", sistema}, {"Cod_Clifor", 77}, {"DUPLICATA", dup},
                                            {"DATA_ENT", ent}, {"DATA_VEN", venc}, {"VALOR", saldo}, {"Saldo", saldo},
                                            {"TDoc_Cod", 1}, {"RegSpc", spc}, {"NumRegSpc", spc ? "R1" : ""}});
        return {1, sistema, 77, QString::fromLatin1(dup), ent};
    }
    // Fills in a complete posting: history 3, account 1101, bank 12, cheque 000123, accounting
    // date 2024-03-07. Operator 8 and method 4 are set only for receivables, so payables go
    // through with both left unset.
    DadosBaixa dados(const ChaveDuplicata& t, double valor, double juros = 0, int contab = 1101)
    {
        DadosBaixa d;
        d.titulo = t;
        d.dataPag = QDate::currentDate();
        d.dataCon = QDate(2024, 3, 7);
        d.codHisto = 3;
        d.valor = R(valor);
        d.jurosBaixa = R(juros);
        d.codContab = contab;
        d.codBanco = 12;
        d.nrCheque = QStringLiteral("000123");
        if (t.sistema == QLatin1String("0")) {
            d.codCaixa = 8;
            d.dadirPagto = 4;
        }
        return d;
    }
    // Each call starts from a new LembrancaBaixa, so nothing remembered from an earlier posting
    // carries into the next.
    bool posta(int n, const DadosBaixa& d, ResultadoBaixaLoja* r = nullptr)
    {
        LembrancaBaixa l;
        return GravaBaixaLoja(lojas, BaixaLoja{fonte(n), d}, l, r);
    }
    // Runs a scalar query. An invalid result, such as a missing table, fails the test with the
    // database error and is read as 0.
    qint64 conta(BaseDados& b, const QString& sql, const QVariantList& v = {})
    {
        QString erro;
        const QVariant r = Consulta::escalar(b, sql, v, &erro);
        EXPECT_TRUE(r.isValid()) << erro.toStdString();
        return r.toLongLong();
    }
    // Turns each row into its columns' text joined by spaces, e.g. "1 100 3 12 4", so whole result
    // sets can be compared as string lists.
    QStringList linhas(BaseDados& b, const QString& sql, const QVariantList& v = {})
    {
        QStringList r;
        Consulta q(b, sql, v);
        EXPECT_TRUE(q.executa());
        while (q.proximo()) {
            QStringList c;
            for (int i = 0; i < q.registro().count(); ++i)
                c << q.valor(i).toString();
            r << c.join(QLatin1Char(' '));
        }
        return r;
    }

    // Copied from the session after the store databases are created, and passed to every posting,
    // listing and exclusion call.
    QList<FonteLoja> lojas;
    // The rows the split hook enters. It is empty unless a test fills it.
    QList<FormaPagtoBaixa> formas;
    // Dialog and question events, appended in the order they occur.
    QStringList eventos;
};

// Store 05 of the chain: 100.00 with 4.00 interest, split 60.00 + 44.00.
TEST_P(BaixaLojasTeste, BaixaComJurosGravaNaLojaELoteFormasELogNaEmpresa)
{
    const ChaveDuplicata t = titulo(5, "L5", 100);
    // 60.00 + 44.00 = 104.00, which is the 100.00 principal plus the 4.00 interest. The method
    // codes 4 and 3 come back in BxDplFpg.
    formas = {{0, R(60), 4}, {0, R(44), 3}};
    ResultadoBaixaLoja r;
    // If the posting fails, the message shows every dialog line recorded.
    ASSERT_TRUE(posta(5, dados(t, 100, 4), &r)) << inst.dialogos.registro.join('|').toStdString();
    // Principal and interest get consecutive sequences. The interest row is posted second.
    EXPECT_EQ(r.sequencia, 1);
    EXPECT_EQ(r.sequenciaJuros, 2);
    EXPECT_FALSE(r.empresaPendente);
    // Rows in the store: the settlement, then the interest row with this settlement's bank.
    EXPECT_EQ(linhas(loja(5), QStringLiteral("SELECT Num_Seq, VALOR, Cod_Histo, Cod_Banco, DadirPagto FROM BAIXADPL "
                                             "ORDER BY Num_Seq")),
              (QStringList{"1 100 3 12 4", "2 4 2 12 4"}));
    // The interest row carries no TipoBaixa of its history.
    EXPECT_EQ(linhas(loja(5), QStringLiteral("SELECT Num_Seq, TipoBaixa FROM BAIXADPL ORDER BY Num_Seq")),
              (QStringList{"1 B", "2 "}));
    EXPECT_EQ(conta(loja(5), QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Saldo = 0")), 1);
    // The company may have a BAIXADPL table, but it must hold no rows: settlement rows live only
    // in the store.
    EXPECT_FALSE(base->existeTabela(QStringLiteral("BAIXADPL")) && conta(*base, QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")) > 0);
    // The batch is never created in the store database.
    EXPECT_FALSE(loja(5).existeTabela(QStringLiteral("Loteictb")));
    // In the company: both rows booked, customer code, CodNegocio = LojaEmpresa, our record names the store.
    EXPECT_EQ(linhas(*base, QStringLiteral("SELECT Num_Baixa, Cod_Reduz, Vlr_Contab, D_C, CodNegocio, Tipo_Lote, Historico, Cheque "
                                           "FROM Loteictb ORDER BY Autoincremento")),
              (QStringList{"1 77 100 1 4 6 RECEBIMENTO - L5 ", "1 1101 100 0 4 6 RECEBIMENTO - L5 000123",
                           "2 3305 4 1 4 6 JUROS RECEBIDOS - L5 "}));
    // One LctoCtbBaixa record for each of the three batch lines, all tagged with store "05".
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM LctoCtbBaixa WHERE Loja = '05'")), 3);
    // Both split rows carry the settlement's sequence 1 and operator 8, with Seq_Fpg numbered 1
    // and 2.
    EXPECT_EQ(linhas(*base, QStringLiteral("SELECT Loja, Num_Seq, Seq_Fpg, VALOR, DadirPagto, Cod_Caixa FROM BxDplFpg ORDER BY Seq_Fpg")),
              (QStringList{"05 1 1 60 4 8", "05 1 2 44 3 8"}));
    // The split dialog is offered 104,00, principal plus interest, written with a decimal comma.
    EXPECT_TRUE(eventos.contains(QStringLiteral("formas 104,00")));
    EXPECT_EQ(eventos.filter(QStringLiteral("lancamento")).size(), 3);
    // A single inclusion line ("I") for the whole posting, not one line per row.
    EXPECT_EQ(LinhasLogSistema(*base, {QStringLiteral("Acao"), QStringLiteral("Janela")}), QStringList{"I FoBaixaDupliLojas"});
}

// One row of the table-driven case test. `entradas` lists the expected batch lines for the title,
// and `grava` says whether the settlement should open and post at all.
struct CasoLoja {
    const char* nome;
    const char* sistema;
    const char* contabil;
    double saldo;
    QStringList entradas;  // Cod_Reduz D_C Tipo_Lote
    bool grava;
};


// Runs four cases in turn on store 2: a payable, accounting mode "A", no accounting, and a title
// already paid off. The batch lines expected for each case are the ones its `entradas` field
// lists.
TEST_P(BaixaLojasTeste, CasosDaBaixaPorLoja)
{
    const QList<CasoLoja> casos{
        {"pagar", "1", "S", 50, {"77 0 3", "1101 1 3"}, true},
        {"contabilA", "0", "A", 50, {"1101 0 6"}, true},
        {"semContabil", "0", "N", 50, {}, true},
        {"quitada", "0", "S", 0, {}, false},
    };
    int n = 0;
    for (const CasoLoja& c : casos) {
        SCOPED_TRACE(c.nome);
        // The accounting mode and the session system change before each title is written, so each
        // case posts under its own settings.
        contabil(c.contabil);
        inst.sessao.SistemaAtual = QString::fromLatin1(c.sistema);
        // Titles are named C1, C2, ..., so each case's batch lines can be picked out by Documento.
        const QByteArray dup = QByteArray("C") + QByteArray::number(++n);
        const ChaveDuplicata t = titulo(2, dup.constData(), c.saldo, QString::fromLatin1(c.sistema));
        DadosBaixa d;
        LembrancaBaixa l;
        l.dataPag = QDate::currentDate();
        l.dataCon = QDate(2024, 3, 7);
        // IniciaBaixaLoja refuses a title with zero balance and shows the "already settled"
        // message. Otherwise `d` is replaced by the full data from `dados` before posting.
        const bool inicia = IniciaBaixaLoja(lojas, fonte(2), t, l, &d);
        EXPECT_EQ(inicia, c.grava);
        if (!c.grava) {
            EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("mensagem")).contains(QStringLiteral("Este documento já está baixado!")));
            continue;
        }
        d = dados(t, 50);
        ASSERT_TRUE(posta(2, d)) << inst.dialogos.registro.join('|').toStdString();
        EXPECT_EQ(linhas(*base, QStringLiteral("SELECT l.Cod_Reduz, l.D_C, l.Tipo_Lote FROM Loteictb l WHERE l.Documento = ? "
                                               "ORDER BY l.Autoincremento"),
                         {QString::fromLatin1(dup)}),
                  c.entradas);
    }
    // Payables asked neither operator nor method, and showed no split.
    EXPECT_FALSE(inst.dialogos.registro.join('|').contains(QStringLiteral("em branco")));
}

// Blanks one required field at a time on an otherwise valid posting. Each refusal must be the last
// message shown. A refused posting must also leave the settlement table absent or empty.
TEST_P(BaixaLojasTeste, VerificacoesNaOrdemENadaGravado)
{
    const ChaveDuplicata t = titulo(5, "V", 100);
    struct {
        std::function<void(DadosBaixa&)> muda;
        const char* texto;
    } casos[] = {
        {[](DadosBaixa& d) { d.codHisto = 0; }, "Historico em branco"},
        {[](DadosBaixa& d) { d.codCaixa = 0; }, "Operador em branco"},
        {[](DadosBaixa& d) { d.dadirPagto = 0; }, "Dadir de Pagamento em branco"},
    };
    for (auto& c : casos) {
        DadosBaixa d = dados(t, 100);
        c.muda(d);
        EXPECT_FALSE(posta(5, d));
        EXPECT_EQ(inst.dialogos.registro.last(), QStringLiteral("mensagem: ") + QString::fromLatin1(c.texto));
    }
    // A store no longer in the list: named before anything is written.
    FonteLoja fora = fonte(5);
    fora.pasta += QStringLiteral("X");
    LembrancaBaixa l;
    EXPECT_FALSE(GravaBaixaLoja(lojas, BaixaLoja{fora, dados(t, 100)}, l));
    EXPECT_EQ(inst.dialogos.registro.last(),
              QStringLiteral("erro: Loja não encontrada para obter diretorio de atualização de saldos!"));
    EXPECT_FALSE(loja(5).existeTabela(QStringLiteral("BAIXADPL")) && conta(loja(5), QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")) > 0);
}

TEST_P(BaixaLojasTeste, PerguntaDeJurosEmAbertoAntesDosLancamentos)
{
    const ChaveDuplicata t = titulo(5, "Q", 100);
    // Pays 40.00 of 100.00 under history 9, so the title stays open with interest still owed.
    DadosBaixa d = dados(t, 40);
    d.codHisto = 9;
    // "Yes" to the open-interest question. Afterwards the title shows DEVE_JURO 'S'.
    inst.dialogos.responde(true);
    ASSERT_TRUE(posta(5, d));
    ASSERT_GE(eventos.size(), 3);
    // Order check: split dialog first, then the question naming the history and the title, then
    // the accounting entries.
    EXPECT_TRUE(eventos[0].startsWith(QStringLiteral("formas 40,00")));
    EXPECT_TRUE(eventos[1].startsWith(QStringLiteral("okCancela: PARCIAL => DUPLICATA: Q"))) << eventos[1].toStdString();
    EXPECT_TRUE(eventos[2].startsWith(QStringLiteral("lancamento")));
    EXPECT_EQ(conta(loja(5), QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE DEVE_JURO = 'S'")), 1);
}

TEST_P(BaixaLojasTeste, SpcPorTituloComNomeDaEmpresa)
{
    // Two flagged titles of the customer: each paid-off one gets its own withdrawal row.
    const ChaveDuplicata a = titulo(5, "S1", 30, QStringLiteral("0"), QDate::currentDate().addDays(-10), true);
    // S2 is written with the same registration "R1". Its key is rebuilt by hand further down,
    // because titulo's return value is not kept.
    titulo(5, "S2", 30, QStringLiteral("0"), QDate::currentDate().addDays(-5), true);
    ResultadoBaixaLoja r;
    ASSERT_TRUE(posta(5, dados(a, 30), &r));
    // Paying S1 in full asks for the reminder. A row is written to RegSpc and a message tells the
    // user to remove the registration.
    EXPECT_TRUE(r.lembreteSpc);
    EXPECT_EQ(linhas(loja(5), QStringLiteral("SELECT Documento, Nome FROM RegSpc")), QStringList{"R1 CLIENTE DA EMPRESA"});
    EXPECT_EQ(conta(loja(5), QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE DUPLICATA = 'S1' AND RegSpc = ?"), {false}), 1);
    EXPECT_TRUE(inst.dialogos.registro.last().contains(QStringLiteral("Não esqueça de excluir")));
    // S2 has the same registration and entry date: its row is there already, so only the flag goes.
    const ChaveDuplicata b{1, QStringLiteral("0"), 77, QStringLiteral("S2"), QDate(2024, 3, 1)};
    ResultadoBaixaLoja r2;
    ASSERT_TRUE(posta(5, dados(b, 30), &r2)) << inst.dialogos.registro.join('|').toStdString();
    EXPECT_FALSE(r2.lembreteSpc);
    EXPECT_EQ(conta(loja(5), QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE RegSpc = ?"), {true}), 0);
}

// Title K exists in both stores with the same key. Excluding it in store 02 must touch only rows
// tagged "02", in the store and in the company.
TEST_P(BaixaLojasTeste, MesmaChaveEmDuasLojasExclusaoNaoAlcancaAOutra)
{
    // The access row for code 126 is needed so that exclusion asks for a password and accepts
    // "BAIXA".
    GravaLinha(*base, "Acesso.db", {{"FILIAL", 1}, {"CODIGO", 126}, {"CONTEUDO", "BAIXA"}, {"DESCRICAO", "Baixas"}, {"Inf_Usuario", "N"}});
    const ChaveDuplicata t2 = titulo(2, "K", 100);
    const ChaveDuplicata t5 = titulo(5, "K", 100);
    formas = {{0, R(100), 4}};
    ASSERT_TRUE(posta(2, dados(t2, 100)));
    ASSERT_TRUE(posta(5, dados(t5, 100)));
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM BxDplFpg")), 2);
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 4);

    // Scripted answers are used in order: password, confirmation, then reason. This matches the
    // question order shown in ExcluirPedeCodigo126PrimeiroComContexto.
    inst.dialogos.responde("BAIXA");
    inst.dialogos.responde(true);
    inst.dialogos.responde("cliente desistiu da compra");
    ASSERT_TRUE(ExcluiBaixaLoja(lojas, fonte(2), t2, 1)) << inst.dialogos.registro.join('|').toStdString();
    EXPECT_EQ(conta(loja(2), QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 0);
    EXPECT_EQ(conta(loja(2), QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Saldo = 100")), 1);  // recomputed at once
    EXPECT_EQ(linhas(*base, QStringLiteral("SELECT Loja FROM BxDplFpg")), QStringList{"05"});
    EXPECT_EQ(linhas(*base, QStringLiteral("SELECT DISTINCT Loja FROM LctoCtbBaixa")), QStringList{"05"});
    // Four batch lines down to two. Store 05's lines stay.
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 2);
    EXPECT_EQ(conta(loja(5), QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 1);
    EXPECT_TRUE(LinhasLogSistema(*base, {QStringLiteral("Acao"), QStringLiteral("Janela")}).contains(QStringLiteral("X FoBaixaDupliLojas")));
}

// "Excluir" asks code 126, with the access log's context, before the confirmation and the reason.
TEST_P(BaixaLojasTeste, ExcluirPedeCodigo126PrimeiroComContexto)
{
    GravaLinha(*base, "Acesso.db", {{"FILIAL", 1}, {"CODIGO", 126}, {"CONTEUDO", "BAIXA"}, {"DESCRICAO", "Baixas"}, {"Inf_Usuario", "N"}});
    const ChaveDuplicata t = titulo(5, "K", 100);
    formas = {{0, R(100), 4}};
    ASSERT_TRUE(posta(5, dados(t, 100)));
    QStringList perguntas;
    // Keeps only each question's kind, the text before the first colon. For a password request it
    // appends the access context the session holds at that moment.
    inst.dialogos.aoPerguntar = [&](const QString& r) {
        QString p = r.section(QLatin1Char(':'), 0, 0);
        if (p == QLatin1String("pedeSenha"))
            p += QLatin1Char(' ') + inst.sessao.OperacaoAcesso + QLatin1Char('|') + inst.sessao.TabelaAcesso + QLatin1Char('|')
               + inst.sessao.RegistroAcesso;
        perguntas << p;
    };
    // With a wrong password, exclusion stops at the first question. The confirmation and the
    // reason are never asked, and the settlement row stays.
    inst.dialogos.responde("ERRADA");
    EXPECT_FALSE(ExcluiBaixaLoja(lojas, fonte(5), t, 1));
    const QString codigo = QStringLiteral("pedeSenha EXCLUSAO|BAIXADPL|Cliente: 77 / Duplicata: K");
    EXPECT_EQ(perguntas, QStringList{codigo});
    EXPECT_EQ(conta(loja(5), QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 1);

    perguntas.clear();
    inst.dialogos.responde("BAIXA");
    inst.dialogos.responde(true);
    inst.dialogos.responde("cliente desistiu da compra");
    ASSERT_TRUE(ExcluiBaixaLoja(lojas, fonte(5), t, 1)) << inst.dialogos.registro.join('|').toStdString();
    EXPECT_EQ(perguntas, (QStringList{codigo, QStringLiteral("confirma"), QStringLiteral("pedeTexto")}));
    EXPECT_EQ(conta(loja(5), QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 0);
}

// The company refuses its rows (a stale split row under the new key). On a server the whole
// settlement is refused; on SQLite the store's part stands with the company's rows queued in the
// store, and the next company entry writes them once the cause is gone.
TEST_P(BaixaLojasTeste, EmpresaRecusaAEscritaNadaSeDivideEAEntradaTermina)
{
    // A leftover split row for the same store, title, pay date, sequence 1 and Seq_Fpg 1. It
    // collides with the split row this posting will write, which makes the company refuse its
    // part.
    const ChaveDuplicata t = titulo(5, "F", 100);
    GravaLinha(*base, "BxDplFpg.DB", {{"Loja", "05"}, {"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 77}, {"DUPLICATA", "F"},
                                      {"DATA_ENT", t.dataEnt}, {"DATA_PAG", QDate::currentDate()}, {"Num_Seq", 1},
                                      {"Seq_Fpg", 1}, {"VALOR", 1.0}});
    formas = {{0, R(100), 4}};
    ResultadoBaixaLoja r;
    const bool gravou = posta(5, dados(t, 100), &r);
    const QStringList erros = inst.dialogos.textos(QStringLiteral("erro"));
    ASSERT_FALSE(erros.isEmpty());
    // In both database kinds the company ends with no batch lines and no log line.
    EXPECT_FALSE(base->existeTabela(QStringLiteral("Loteictb")) && conta(*base, QStringLiteral("SELECT COUNT(*) FROM Loteictb")) > 0);
    EXPECT_TRUE(LinhasLogSistema(*base).isEmpty());
    if (GetParam() == TipoBase::PostgreSQL) {
        EXPECT_FALSE(gravou);
        EXPECT_TRUE(erros.last().startsWith(QStringLiteral("Baixa não gravada: "))) << erros.last().toStdString();
        // The settlement table may have been made by the refused transaction itself.
        EXPECT_FALSE(loja(5).existeTabela(QStringLiteral("BAIXADPL")) &&
                     conta(loja(5), QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")) > 0);
        EXPECT_EQ(conta(loja(5), QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Saldo = 100")), 1);
        return;
    }
    // On SQLite the store's settlement stands and the result reports the company part as pending.
    // The error names the title, the customer, the sequence and the store.
    ASSERT_TRUE(gravou);
    EXPECT_TRUE(r.empresaPendente);
    EXPECT_TRUE(erros.last().startsWith(QStringLiteral("A baixa da duplicata F (cliente 77, sequência 1) da loja 05 foi gravada, "
                                                       "mas o lote contábil não: ")))
        << erros.last().toStdString();
    EXPECT_TRUE(erros.last().contains(QStringLiteral("lançamentos contábeis, formas de pagamento, log do sistema")));
    EXPECT_EQ(conta(loja(5), QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 1);
    EXPECT_EQ(conta(loja(5), QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Saldo = 0")), 1);

    // Removing the leftover row clears the cause. One apply then writes the queued rows: two batch
    // lines, two entry records, the 100 split row and the inclusion log line.
    Consulta(*base, QStringLiteral("DELETE FROM BxDplFpg")).executa();
    AplicaPendentesDasLojas(inst.sessao);
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 2);
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM LctoCtbBaixa WHERE Loja = '05' AND Num_Seq = 1")), 2);
    EXPECT_EQ(linhas(*base, QStringLiteral("SELECT Loja, VALOR FROM BxDplFpg")), QStringList{"05 100"});
    EXPECT_EQ(LinhasLogSistema(*base, {QStringLiteral("Acao"), QStringLiteral("Janela")}), QStringList{"I FoBaixaDupliLojas"});
}

// Two desks chose the same open title; the second posts after the first: the balance under the
// lock refuses it, as "Baixar" would have.
TEST_P(BaixaLojasTeste, SegundaEstacaoNaoBaixaTituloJaPago)
{
    // Both desks open the same title, and both starts succeed because it is still open.
    const ChaveDuplicata t = titulo(5, "D", 100);
    LembrancaBaixa lembranca;
    DadosBaixa aberto;
    for (int estacao = 0; estacao < 2; ++estacao)
        ASSERT_TRUE(IniciaBaixaLoja(lojas, fonte(5), t, lembranca, &aberto));
    ASSERT_TRUE(posta(5, dados(t, 100)));
    inst.dialogos.registro.clear();
    // The second posting re-reads the balance, finds zero and refuses. The title keeps one
    // settlement row, and the company keeps only the first posting's two entry records.
    EXPECT_FALSE(posta(5, dados(t, 100)));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), QStringList{"Este documento já está baixado!"});
    EXPECT_EQ(conta(loja(5), QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 1);
    EXPECT_EQ(conta(loja(5), QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Saldo = 0")), 1);
    EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM LctoCtbBaixa")), 2);
}

// A store's title whose stored rows leave its balance past the range: the store settlement does
// not open on it, naming it, and a posting against it is refused, the title untouched.
TEST_P(BaixaLojasTeste, SaldoForaDoLimiteNaoAbreNemGravaNaLoja)
{
    // The title's balance is 900,000,000,000,000.00, and two existing rows of
    // -500,000,000,000,000.00 each are stored against it.
    const ChaveDuplicata t = titulo(2, "T-2", 900000000000000.00);
    for (int seq : {1, 2})
        GravaLinha(loja(2), "BAIXADPL.DB",
                   {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 77}, {"DUPLICATA", "T-2"}, {"DATA_ENT", t.dataEnt},
                    {"Num_Seq", seq}, {"VALOR", -500000000000000.00}, {"Cod_Histo", 3}, {"DATA_PAG", QDate(2024, 3, 2)}});
    LembrancaBaixa l;
    DadosBaixa d;
    EXPECT_FALSE(IniciaBaixaLoja(lojas, fonte(2), t, l, &d));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), QStringList{NaoBaixadaForaDoLimite(QStringLiteral("T-2"))});
    inst.dialogos.registro.clear();
    EXPECT_FALSE(posta(2, dados(t, 100)));
    EXPECT_TRUE(inst.dialogos.registro.join(QLatin1Char('|')).contains(MensagemValorForaDoLimite))
        << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
    // The refused posting adds nothing: there are still two rows, and the balance is unchanged.
    EXPECT_EQ(conta(loja(2), QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 2);
    EXPECT_EQ(conta(loja(2), QStringLiteral("SELECT Saldo FROM Duplicat")), 900000000000000LL);
}

TEST_P(BaixaLojasTeste, ListaTotaisEOperadores)
{
    // Four titles in two stores: B (05, due 3 days ago, 20), A (02, 9 days ago, 30), Z (02, paid
    // off) and A (05, due in 4 days, 40).
    titulo(5, "B", 20, QStringLiteral("0"), QDate::currentDate().addDays(-3));
    titulo(2, "A", 30, QStringLiteral("0"), QDate::currentDate().addDays(-9));
    titulo(2, "Z", 0, QStringLiteral("0"), QDate::currentDate().addDays(-20));
    titulo(5, "A", 40, QStringLiteral("0"), QDate::currentDate().addDays(4));
    auto lista = [&](bool aberto) {
        QStringList l;
        const ResultadoUniao r = DuplicatasClienteLojas(lojas, 1, QStringLiteral("0"), 77, aberto);
        for (const QVariantMap& m : r.linhas)
            l << m.value("LOJA").toString() + ":" + m.value("DUPLICATA").toString();
        return l;
    };
    // The open list leaves out Z, whose balance is zero. Both expected lists match an order by
    // store, then by due date.
    EXPECT_EQ(lista(true), (QStringList{"02:A", "05:B", "05:A"}));
    EXPECT_EQ(lista(false), (QStringList{"02:Z", "02:A", "05:B", "05:A"}));
    const ResultadoUniao r = DuplicatasClienteLojas(lojas, 1, QStringLiteral("0"), 77, true);
    // Five stores in the list have no database, and each one is reported as a failure rather than
    // stopping the listing.
    EXPECT_EQ(r.falhas.size(), 5);  // stores 01, 03, 04, 06, 07 have no database
    EXPECT_TRUE(r.mensagemFalhas().contains(QStringLiteral("Loja 07")));
    // Row 2 of the open list is 05:A, and LojaDaLinha maps it back to store 05's folder.
    EXPECT_EQ(LojaDaLinha(r, r.linhas[2]).pasta, fonte(5).pasta);

    // The open balances add up to 20 + 30 + 40 = 90. Against the limit of 100 this leaves 10.
    const TotaisLojas t = TotalizaDuplicatasLojas(lojas, 1, QStringLiteral("0"), 77, R(100));
    EXPECT_EQ(t.total, R(90));
    EXPECT_EQ(t.saldoLimite, R(10));
    EXPECT_EQ(t.falhas.size(), 5);
    // Totalling writes Dias into the titles. A title due in 4 days gets -4, not 0, and A in store
    // 02, 9 days overdue, gets 9.
    EXPECT_EQ(conta(loja(5), QStringLiteral("SELECT Dias FROM Duplicat WHERE DUPLICATA = 'A'")), -4);  // no clamp
    EXPECT_EQ(conta(loja(2), QStringLiteral("SELECT Dias FROM Duplicat WHERE DUPLICATA = 'A'")), 9);

    // Operator-list cases with LojaEmpresa 3 and ANA named in UsuariosTodasLojas. Among these,
    // only ADM with ANA and SUP at edition 1 get the unrestricted query. The others are filtered
    // by store 3.
    struct {
        const char* nivel;
        const char* usuario;
        int edicao;
        bool todas;
    } ops[] = {{"ADM", "JOSE", 51, false}, {"ADM", "ANA", 51, true}, {"USU", "ANA", 51, false},
               {"SUP", "JOSE", 1, true},   {"USU", "JOSE", 1, false}};
    for (auto& o : ops) {
        DadosSessao s;
        s.NivelUsuario = QString::fromLatin1(o.nivel);
        s.CodigoUsuario = QString::fromLatin1(o.usuario);
        s.EdicaoFilial = o.edicao;
        s.LojaEmpresa = 3;
        s.UsuariosTodasLojas = QStringLiteral("ANA, MARIA");
        const ConsultaOperadores c = SqlOperadoresBaixaLojas(s);
        EXPECT_EQ(c.sql.contains(QStringLiteral("WHERE LOJA = ?")), !o.todas) << o.nivel << o.usuario;
        EXPECT_EQ(c.valores, o.todas ? QVariantList{} : QVariantList{3});
    }
}

// A desk killed inside the store's transaction leaves nothing anywhere. Killed after its commit,
// the settlement stands whole and the company's rows (batch, split row, audit line) wait in the
// store (SQLite) or are already there (server); company entry writes what waits, once.
TEST_P(BaixaLojasTeste, EstacaoMortaNaLojaOuDepoisDoCommitDaLoja)
{
    // The tables are declared beforehand so that the counts below query tables that exist,
    // whatever stage the child died at.
    for (const char* t : {"Loteictb.DB", "LOTECTB.DB", "LctoCtbBaixa.DB", "BxDplFpg.DB"})
        ASSERT_TRUE(base->garanteDeclarada(QString::fromLatin1(t)));
    for (const char* t : {"BAIXADPL.DB", "RegSpc.DB"})
        ASSERT_TRUE(loja(5).garanteDeclarada(QString::fromLatin1(t)));
    // The "aplicado" stage runs only on SQLite, the database kind on which the company's rows are
    // queued in the store. On the server, a settlement that stands already has its company rows
    // written.
    const bool sqlite = GetParam() == TipoBase::SQLite;
    const struct {
        const char* dup;
        const char* etapa;
        bool baixaFica;
        bool soSqlite;
    } casos[] = {{"K1", "baixa", false, false},          {"K2", "saldo", false, false}, {"K3", "lote", false, false},
                 {"K4", "loja confirmada", true, false}, {"K5", "aplicado", true, true}};
    for (const auto& c : casos) {
        if (c.soSqlite && !sqlite)
            continue;
        titulo(5, c.dup, 100);
        QProcess filho;
        std::string relato;
        // Starts a child process that posts title c.dup in store 5 and pauses at stage c.etapa. It
        // is then killed, so the stage decides whether the store's commit happened. `relato`
        // carries the child's output into the failure message.
        ASSERT_TRUE(IniciaAtePausa(filho, {QStringLiteral("baixaloja"), inst.dir(), inst.sessao.DiretorioEmpresa, QStringLiteral("5"),
                                           QString::fromLatin1(c.dup), QString::fromLatin1(c.etapa)},
                                   &relato))
            << c.etapa << " " << relato;
        MataFilho(filho);
        const QVariantList dup{QString::fromLatin1(c.dup)};
        EXPECT_EQ(conta(loja(5), QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE DUPLICATA = ?"), dup), c.baixaFica ? 1 : 0)
            << c.etapa;
        EXPECT_EQ(conta(loja(5), QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE DUPLICATA = ? AND Saldo = 0"), dup),
                  c.baixaFica ? 1 : 0)
            << c.etapa;
        // Entry into the company, then again: the second finds nothing left to do.
        for (int vez = 0; vez < 2; ++vez) {
            if (vez == 0) {
                SelecaoEmpresa entrada;
                entrada.preparaExibicao();
                ASSERT_EQ(entrada.temporizador(), SelecaoEmpresa::Acao::Escolhida);
            } else {
                AplicaPendentesDasLojas(inst.sessao);
            }
            const int n = c.baixaFica ? 1 : 0;
            // Two batch lines for a settlement that stands, none otherwise.
            EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM Loteictb WHERE Documento = ?"), dup), 2 * n) << c.etapa;
            EXPECT_EQ(conta(*base, QStringLiteral("SELECT COUNT(*) FROM LctoCtbBaixa WHERE DUPLICATA = ? AND Loja = '05'"), dup),
                      2 * n)
                << c.etapa;
            EXPECT_EQ(linhas(*base, QStringLiteral("SELECT VALOR, DadirPagto FROM BxDplFpg WHERE DUPLICATA = ?"), dup),
                      c.baixaFica ? QStringList{"100 4"} : QStringList{})
                << c.etapa;
            int logs = 0;
            for (const QString& l : LinhasLogSistema(*base, {QStringLiteral("Janela"), QStringLiteral("Log")}))
                logs += l.startsWith(QStringLiteral("FoBaixaDupliLojas Inclusao de Baixa de Duplicata ") + QString::fromLatin1(c.dup)
                                     + QLatin1Char(' '));
            EXPECT_EQ(logs, n) << c.etapa;
        }
    }
}

// Every fixture test runs against both SQLite and PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Bases, BaixaLojasTeste, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

// Window tests share the fixture but are instantiated for SQLite only.
class BaixaLojasJanela : public BaixaLojasTeste {};

TEST_P(BaixaLojasJanela, ListaBaixasJurosFechadoEOkGravaNaLoja)
{
    GaranteAplicacao();
    // A second title in store 02, due in three days, so the grid holds two titles: the 30.00 A2
    // and the overdue 100.00 L5.
    titulo(2, "A2", 30, QStringLiteral("0"), QDate::currentDate().addDays(3));
    const ChaveDuplicata t = titulo(5, "L5", 100);
    auto* w = new TFoBaixaDupliLojas;
    // The window installs its dialogs; the test answers them itself.
    int lancamentos = 0;
    w->janelaLancaContabil = [&](LancamentoContabil&) { ++lancamentos; };
    // The split dialog is offered 101.00, the principal plus the interest typed in the interest
    // dialog.
    DefineJanelaFormasPagto([](FormasPagtoBaixa& f) {
        f.inclui();
        f.atual().dadirPagto = 4;
        EXPECT_EQ(f.atual().valor, R(101));
        f.grava();
    });
    w->show();
    ASSERT_EQ(w->paginas->currentWidget(), w->pagClientes);
    w->DuplicatasClick();
    ASSERT_EQ(w->paginas->currentWidget(), w->pagDuplicatas);
    ASSERT_EQ(w->grdTitulos->model()->rowCount(), 2);
    EXPECT_EQ(w->grdTitulos->model()->index(0, 0).data().toString(), QStringLiteral("05"));
    // Column 7 shows the 10 days overdue that titulo gives by default.
    EXPECT_EQ(w->grdTitulos->model()->index(0, 7).data().toString(), QStringLiteral("10"));
    // 30.00 + 100.00.
    EXPECT_EQ(w->lblTotal->text().trimmed(), QStringLiteral("130,00"));
    w->grdTitulos->selectRow(0);
    w->BaixasClick();
    EXPECT_TRUE(w->pnlBaixas->isVisibleTo(w));
    EXPECT_FALSE(w->btnAlterar->isEnabled());  // no settlement yet
    EXPECT_FALSE(w->btnExcluir->isEnabled());
    GuardaCaptura(w, QStringLiteral("TFoBaixaDupliLojas_Duplicatas"));

    // The interest dialog closed without "OK": the settlement is given up, nothing written.
    w->BaixarClick();
    ASSERT_EQ(w->paginas->currentWidget(), w->pagBaixa);
    // Runs once the interest dialog's modal loop has started inside EntraValor. It checks that the
    // "sem juros" button is hidden, then rejects the dialog.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<TfoBaixaJuros2*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_FALSE(dlg->btnSemJuros->isVisible());
        dlg->reject();
    });
    w->EntraValor();
    // A rejected interest dialog returns to the title list and writes nothing in the store.
    EXPECT_EQ(w->paginas->currentWidget(), w->pagDuplicatas);
    EXPECT_FALSE(loja(5).existeTabela(QStringLiteral("BAIXADPL")) && conta(loja(5), QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")) > 0);

    // "OK" with 101.00: principal 100.00, interest 1.00.
    w->BaixarClick();
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<TfoBaixaJuros2*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        // 101,00 at 3 % a month over 10 days splits into 100.00 principal and 1.00 interest, as in
        // the BaixaJuros2 test.
        dlg->edtValorAPagar->setText(QStringLiteral("101,00"));
        GuardaCaptura(dlg, QStringLiteral("TfoBaixaJuros2"));
        dlg->btnOk->click();
    });
    w->EntraValor();
    EXPECT_EQ(w->edtValor->text(), QStringLiteral("100,00"));
    w->cmpOperador->defineValor(8);
    w->cmpDadir->defineValor(4);
    GuardaCaptura(w, QStringLiteral("TFoBaixaDupliLojas_Baixa"));
    w->GravaBaixaDuplicata();
    EXPECT_EQ(w->paginas->currentWidget(), w->pagDuplicatas) << inst.dialogos.registro.join('|').toStdString();
    EXPECT_EQ(linhas(loja(5), QStringLiteral("SELECT Num_Seq, VALOR, Cod_Histo FROM BAIXADPL ORDER BY Num_Seq")),
              (QStringList{"1 100 3", "2 1 2"}));
    // The window's own entry hook counts two calls, one for each settlement row.
    EXPECT_EQ(lancamentos, 2);  // customer entry of each row (no counterpart account typed)
    EXPECT_EQ(linhas(*base, QStringLiteral("SELECT Loja, VALOR FROM BxDplFpg")), QStringList{"05 101"});
    w->close();
}

// Another settlement window opened and closed meanwhile leaves the store window's entry dialog in place.
TEST_P(BaixaLojasJanela, DialogoDeLancamentoSobreviveAOutraJanelaDeBaixa)
{
    GaranteAplicacao();
    // The title is due in three days, so EntraValor runs with no timer to close a dialog, and a
    // single 100.00 row is expected.
    titulo(5, "L5", 100, QStringLiteral("0"), QDate::currentDate().addDays(3));
    auto* w = new TFoBaixaDupliLojas;
    DefineJanelaFormasPagto([](FormasPagtoBaixa& f) {
        f.inclui();
        f.atual().dadirPagto = 4;
        f.grava();
    });
    // Creates and destroys a plain settlement window before the store window is used.
    delete new TFoBaixaDupli;
    w->show();
    w->DuplicatasClick();
    ASSERT_EQ(w->grdTitulos->model()->rowCount(), 1);
    w->grdTitulos->selectRow(0);
    w->BaixasClick();
    w->BaixarClick();
    ASSERT_EQ(w->paginas->currentWidget(), w->pagBaixa);
    w->EntraValor();
    w->cmpOperador->defineValor(8);
    w->cmpDadir->defineValor(4);
    QStringList vistos;
    QTimer fecha;
    // With interval 0 the timer fires on every pass of any modal loop. It records and rejects each
    // modal QDialog, so the only dialog seen must be the store window's entry dialog.
    QObject::connect(&fecha, &QTimer::timeout, [&] {
        if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            vistos << dlg->objectName();
            dlg->reject();
        }
    });
    fecha.start(0);
    w->GravaBaixaDuplicata();
    fecha.stop();
    EXPECT_EQ(linhas(loja(5), QStringLiteral("SELECT Num_Seq, VALOR FROM BAIXADPL")), QStringList{"1 100"})
        << inst.dialogos.registro.join('|').toStdString();
    EXPECT_EQ(vistos, QStringList{QStringLiteral("TfoLancaContabil2")});
    w->close();
}

TEST_P(BaixaLojasJanela, FormasDePagamentoMostraSaldoEGrade)
{
    GaranteAplicacao();
    // Two methods, one of them crediário. Under edition 51 only method 4 is offered.
    GravaLinha(*base, "DadirPgt.db", {{"Codigo", 4}, {"Descricao", "CREDIARIO"}, {"PgtoCrediario", true}});
    GravaLinha(*base, "DadirPgt.db", {{"Codigo", 5}, {"Descricao", "A VISTA"}, {"PgtoCrediario", false}});
    FormasPagtoBaixa f;
    f.abre(R(104), 8);
    TfoRecebeFormasPagto dlg;
    dlg.prepara(f);
    EXPECT_EQ(dlg.cbxDadir->count(), 1);  // edition 51: crediário methods only
    dlg.IncluirClick();
    dlg.cbxDadir->setCurrentIndex(0);
    dlg.edtValor->setText(QStringLiteral("60,00"));
    dlg.GravarClick();
    // 104.00 - 60.00 leaves 44.00 in the balance field.
    EXPECT_EQ(dlg.edtSaldo->text(), QStringLiteral("44,00"));
    dlg.IncluirClick();
    dlg.cbxDadir->setCurrentIndex(0);
    dlg.edtValor->setText(QStringLiteral("50,00"));
    dlg.GravarClick();
    // A second row of 50.00 exceeds the 44.00 left. The edit panel stays open until Cancelar, and
    // the grid keeps one row.
    EXPECT_EQ(inst.dialogos.registro.last(), QStringLiteral("mensagem: Valor maior que Saldo !"));
    EXPECT_TRUE(dlg.pnlEdicao->isVisibleTo(&dlg));
    dlg.CancelarClick();
    dlg.show();
    GuardaCaptura(&dlg, QStringLiteral("TfoRecebeFormasPagto"));
    EXPECT_EQ(dlg.grdFormas->model()->rowCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Bases, BaixaLojasJanela, ::testing::Values(TipoBase::SQLite), NomeBase);

// The split dialog's rules over 104.00.
TEST(FormasPagtoBaixa, SaldoIncluirAlterarCancelarEReabrir)
{
    // Collects the messages shown in `registro` and supplies the scripted answers given through
    // `responde`.
    InteracaoRoteiro dialogos;
    FormasPagtoBaixa f;
    f.abre(R(104), 8);
    f.inclui();
    // Each new row proposes the balance left as its value and takes the next sequence.
    EXPECT_EQ(f.atual().valor, R(104));
    EXPECT_EQ(f.atual().seqFpg, 1);
    f.atual().valor = R(60);
    // A row without a payment method is refused even though its value fits.
    EXPECT_FALSE(f.grava());
    EXPECT_EQ(dialogos.registro.last(), QStringLiteral("mensagem: Dadir de Pagamento em branco !"));
    f.atual().dadirPagto = 4;
    ASSERT_TRUE(f.grava());
    EXPECT_EQ(f.saldo(), R(44));
    f.inclui();
    EXPECT_EQ(f.atual().valor, R(44));
    EXPECT_EQ(f.atual().seqFpg, 2);
    f.atual().dadirPagto = 3;
    f.atual().valor = R(50);
    EXPECT_FALSE(f.grava());
    EXPECT_EQ(dialogos.registro.last(), QStringLiteral("mensagem: Valor maior que Saldo !"));
    // A zero value is refused after the over-balance check.
    f.atual().valor = Dinheiro();
    EXPECT_FALSE(f.grava());
    EXPECT_EQ(dialogos.registro.last(), QStringLiteral("mensagem: Valor zerado !"));
    f.atual().valor = R(44);
    ASSERT_TRUE(f.grava());
    EXPECT_EQ(f.saldo(), Dinheiro());
    // "Alterar" then "Cancelar".
    ASSERT_TRUE(f.altera(0));
    EXPECT_EQ(f.saldo(), R(60));
    f.atual().valor = R(70);
    f.cancela();
    EXPECT_EQ(f.saldo(), Dinheiro());
    EXPECT_EQ(f.linhas()[0].valor, R(60));
    // Reopening with the rows kept.
    f.abre(R(104), 8);
    EXPECT_EQ(f.saldo(), Dinheiro());
    dialogos.responde(true);
    // Deleting row 1 after the "yes" answer gives its 44.00 back to the balance.
    ASSERT_TRUE(f.exclui(1));
    EXPECT_EQ(f.saldo(), R(44));
}

// The interest dialog of the chain: 3.00 % a month, 10 days, 100.00.
TEST(BaixaJuros2, TaxaDiasEPagamentos)
{
    InteracaoRoteiro dialogos;
    struct {
        double pago;
        double principal, juros;
    } casos[] = {{101.00, 100.00, 1.00}, {50.50, 50.00, 0.50}};
    for (auto& c : casos) {
        BaixaJuros j;
        // The arguments are amount 100.00, 10 days, 3.0 % a month, edition 51, customer 77, title
        // "D" and today's date.
        j.abre({R(100), 10, 3.0, 51, 77, QStringLiteral("D"), QDate::currentDate()});
        EXPECT_EQ(j.calculo().taxaDia4, 10);
        // The expected values fit a daily rate of 3 % / 30 = 0.0010 and a factor of 1 + 10 ×
        // 0.0010 = 1.0100, both read at four decimals. 100.00 × 1.0100 gives the 101.00 total.
        EXPECT_EQ(j.calculo().fator4, 10100);
        EXPECT_EQ(j.valorTotal(), R(101));
        EXPECT_EQ(j.valorJuros(), R(1));
        EXPECT_FALSE(j.semJurosVisivel());
        EXPECT_FALSE(j.baixaTotalVisivel());
        j.entraValorAPagar();
        j.defineValorAPagar(R(c.pago));
        // A payment of 50.50 divides by the same factor into 50.00 principal and 0.50 interest.
        j.saiValorAPagar();
        ASSERT_TRUE(j.confirma());
        ASSERT_TRUE(j.resultado());
        EXPECT_EQ(j.resultado()->principal, R(c.principal));
        EXPECT_EQ(j.resultado()->juros, R(c.juros));
    }
    // Closed without "OK": nothing to post.
    BaixaJuros j;
    j.abre({R(100), 10, 3.0, 51, 77, QStringLiteral("D"), QDate::currentDate()});
    // Without confirm there is no result, so the caller posts nothing.
    EXPECT_FALSE(j.resultado());
}

}  // namespace
