// The settlement variants: by registration or title number, a customer's chosen titles with
// their interest in one payment, and the cash-sale pass. What each posting writes, the
// questions before it, a killed payment and two desks running the cash pass at once.
#include "AplicacaoTeste.h"
#include "core/Etapas.h"
#include "ProcessoTeste.h"
#include "EmpresaTeste.h"
#include "JanelasGravadas.h"
#include "core/Consulta.h"
#include "core/LogSistema.h"
#include "core/Regional.h"
#include "core/Tabela.h"
#include "titles/BaixaAvista.h"
#include "titles/BaixaCliente.h"
#include "titles/BaixaPorNumero.h"
#include "titles/Duplicatas.h"
#include "titles/LoteContabil.h"
#include "titles/SpcRecibos.h"
#include "documents/settlement/Autenticacao.h"
#include "titles/ui/TFoBaixaDuplCliente.h"
#include "titles/ui/TFoBaixaDuplMod2.h"
#include "titles/ui/TfoBaixaDuplAvista.h"
#include "titles/ui/TfoBaixaJuros.h"
#include "titles/ui/TfoCalculaTroco.h"
#include "titles/ui/TFoBaixaDupli.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QProcess>
#include <gtest/gtest.h>


namespace {

// Every expected amount is written as a double and wrapped here, so each comparison is between
// Dinheiro values and never between raw floating-point numbers.
Dinheiro R(double v) { return Dinheiro::deDouble(v); }
// Default entry date shared by most titles; it is part of every title's key, so two titles with
// the same number can coexist only by passing a different entry date.
const QDate kEntrada(2024, 3, 1);

// The daily fraction is the monthly rate over 30, rounded to two decimals of a percent before use.
// At 3.00 this gives 0.10%, so 100.00 × 10 days × 0.0010 = 1.00. Zero or negative days give no
// interest. A money amount past the range gives the out-of-range mark instead of a number.
TEST(JurosBaixaCliente, FracaoDiariaArredondadaAntesDoCalculo)
{
    // One row of the table: open balance, days late, monthly rate and the expected interest. The
    // last row shows the rounding of the result: 333.33 × 1 × 0.0010 = 0.333, booked as 0.33.
    struct Caso {
        double saldo;
        int dias;
        double taxa;
        double juros;
    } casos[] = {
        {100.00, 10, 3.00, 1.00},
        {100.00, 0, 3.00, 0.00},
        {100.00, -5, 3.00, 0.00},
        // 2.50 / 30 = 0.0833.. rounds to 0.08 before use: 0.0008 a day, not 0.000833
        {1000.00, 7, 2.50, 5.60},
        {333.33, 1, 3.00, 0.33},
    };
    // The streamed values name the failing case, because all cases share one assertion.
    for (const Caso& c : casos)
        EXPECT_EQ(JurosBaixaCliente(R(c.saldo), c.dias, c.taxa), R(c.juros)) << c.saldo << " " << c.dias << " " << c.taxa;
    // Past the money range, or of a balance out of it, the interest is the mark, never 0,00.
    const Dinheiro grande = Dinheiro::deTexto(QStringLiteral("900.000.000.000.000,00"));
    // 900 trillion over 2000 days at 0.0010 a day yields far more than the money range holds, so
    // the result must carry the mark rather than wrap or clamp to zero.
    EXPECT_TRUE(JurosBaixaCliente(grande, 2000, 3.00).foraDoLimite());
    // Here the balance itself is already past the range, so even ten days must give the mark.
    EXPECT_TRUE(JurosBaixaCliente(grande + grande, 10, 3.00).foraDoLimite());
}

TEST(LinhasBaixaCliente, LinhaVisivelELinhaDeChave)
{
    // The visible line is the due date, the title number padded to a fixed width, and the amount
    // right-aligned with thousands separators.
    EXPECT_EQ(LinhaTituloCliente(QDate(2024, 4, 1), QStringLiteral("A-100"), R(1234.5)),
              QStringLiteral("01/04/2024 - A-100      -     1.234,50"));
    // A 12-character title number, used to show that the key line cuts it to ten.
    const ChaveDuplicata t{1, QStringLiteral("0"), 77, QStringLiteral("NF123456789X"), kEntrada};
    const QString k = LinhaChaveTitulo(t);
    // The key line is the customer code padded to 7 digits, then the title cut to 10 characters,
    // then the entry date. So the date starts at 7 + 10 = 17.
    EXPECT_EQ(k, QStringLiteral("0000077NF1234567801/03/2024"));
    EXPECT_EQ(k.mid(17, 10), QStringLiteral("01/03/2024"));
    // The key line carries no branch, so the branch is passed back in; the test expects the
    // system, customer, cut title and date to come back out.
    const ChaveDuplicata volta = ChaveDaLinha(1, k);
    EXPECT_EQ(volta.sistema, QStringLiteral("0"));
    EXPECT_EQ(volta.codClifor, 77);
    EXPECT_EQ(volta.duplicata, QStringLiteral("NF12345678"));
    EXPECT_EQ(volta.dataEnt, kEntrada);
}

TEST(TrocoBaixa, RecebidoMenosTotal)
{
    // Change is received minus total: 200.00 − 151.00 = 49.00. An exact payment gives zero.
    EXPECT_EQ(TrocoBaixa(R(151.00), R(200.00)), R(49.00));
    EXPECT_EQ(TrocoBaixa(R(151.00), R(151.00)), R(0));
}

// Fixture for the posting tests: one company with branch 1, a session user, the receivables
// configuration, four histories and three customers. Each test runs once per backend listed at the
// bottom.
class Variantes : public EmpresaTeste {
protected:
    // The authentication dialog a settlement opens is recorded, not shown.
    JanelasGravadas janelas;
    // Runs before every test, so each test starts from the same seeded rows and empty posting
    // tables.
    void SetUp() override
    {
        // The base setup runs first, because the session and rows below go into the company it
        // opens.
        EmpresaTeste::SetUp();
        // Session values the settlement functions read: branch 1, system "0" (receivables), the
        // user written to the log, edition 1 by default (tests change it to reach edition-specific
        // paths), and the store code.
        inst.sessao.CodigoFilial = 1;
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.CodigoUsuario = QStringLiteral("JOSE");
        inst.sessao.EdicaoFilial = 1;
        inst.sessao.LojaEmpresa = 4;
        BaseDados& b = *base;
        // FechaCaixa false keeps the branch from being treated as cash-closed during these
        // postings.
        GravaLinha(b, QStringLiteral("Filial.DB"), {{"Filial", 1}, {"NOME", "MATRIZ"}, {"FechaCaixa", false}});
        // Contabil "S" turns on accounting entries, and tests switch it to 'A' to show entries
        // stop. Taxa_Mes 3.0 is the monthly rate behind every 0.0010-a-day figure in the comments
        // below.
        GravaLinha(b, QStringLiteral("CRECFG.DB"), {{"Filial", 1}, {"Contabil", "S"}, {"Taxa_Mes", 3.0}, {"DiasSemJuro", 10}});
        // Writes one history row: code, description, type, whether interest is owed, accounting
        // kind and the interest account.
        auto hist = [&](int c, const char* d, const char* tipo, const char* deve, const char* tc, int cta) {
            GravaLinha(b, QStringLiteral("HISTCC.DB"),
                       {{"Cod_Histo", c}, {"DESC_HISTO", d}, {"TIPO_HISTO", tipo}, {"DEVE_HISTO", deve},
                        {"TipoContabil", tc}, {"Cta_Juros", cta}});
        };
        // History 1 is the plain receipt every posting uses by default.
        hist(1, "RECEBIMENTO", "1", "1", "B", 0);
        // History 2 is the interest history. Its account 3305 is the one the interest rows post to
        // in the expected entries.
        hist(2, "JUROS RECEBIDOS", "2", "1", "J", 3305);
        // History 9 has DEVE_HISTO "N". With it, the customer payment asks per title whether
        // interest is still owed.
        hist(9, "RECEBIMENTO PARCIAL", "1", "N", "B", 0);
        // History 12 has no interest account (0), so a posting under it asks for the account code.
        hist(12, "JUROS AVULSOS", "2", "1", "J", 0);
        // Customer 77 is the only one in branch 1 and system "0". Its credit limit of 1000.00
        // feeds the branch totals test: 1000 − 140 = 860.
        GravaLinha(b, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 77}, {"Sistema", "0"}, {"NOME", "CLIENTE TESTE"},
                                                    {"LimitCred", 1000.0}});
        // A supplier in system "1" and a customer in branch 2. Both must stay out of the branch 1,
        // system "0" customer list.
        GravaLinha(b, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 78}, {"Sistema", "1"}, {"NOME", "FORNECEDOR"}});
        GravaLinha(b, QStringLiteral("Clifor.DB"), {{"Filial", 2}, {"Cod_Clifor", 79}, {"Sistema", "0"}, {"NOME", "OUTRA FILIAL"}});
        // Document type 1 posts to accounting; every title defaults to it unless overridden.
        GravaLinha(b, QStringLiteral("TIPOD_CC.DB"), {{"TDoc_Cod", 1}, {"LancaContabil", "S"}});
        // Each table a settlement writes is opened once before the test, so estado() can count all
        // five from the start.
        for (const char* t : {"BAIXADPL.DB", "LOTECTB.DB", "Loteictb.DB", "LctoCtbBaixa.DB", "RegSpc.DB"}) {
            Tabela x(b, QString::fromLatin1(t));
            ASSERT_TRUE(x.abre());
        }
    }
    // Clears the change-dialog hook and the "baixa" stage observer, so a callback set by one test
    // never fires in the next.
    void TearDown() override
    {
        DefineJanelaCalculaTroco(nullptr);
        ObservaEtapa(QStringLiteral("baixa"), nullptr);
    }
    // Writes one open title for customer 77 with its balance equal to its value. Dias holds days
    // from due date to today, positive when late. Any column in extra replaces the default,
    // including key columns.
    ChaveDuplicata titulo(const QString& dup, double valor, const QDate& venc, const QVariantMap& extra = {},
                          const QDate& ent = kEntrada)
    {
        QVariantMap v{{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 77}, {"DUPLICATA", dup}, {"DATA_ENT", ent},
                      {"VALOR", valor}, {"Saldo", valor}, {"DATA_VEN", venc}, {"TDoc_Cod", 1},
                      {"Dias", double(venc.daysTo(QDate::currentDate()))}};
        // Overrides are applied after the defaults, so a test can change Saldo, TDoc_Cod or even
        // Cod_Clifor.
        for (auto i = extra.begin(); i != extra.end(); ++i)
            v.insert(i.key(), i.value());
        GravaLinha(*base, QStringLiteral("Duplicat.DB"), v);
        // The returned key is read back from the merged map, so an override such as Cod_Clifor 80
        // is reflected in the key the test uses.
        return {1, v.value("SISTEMA").toString(), v.value("Cod_Clifor").toInt(), dup, ent};
    }
    // Writes a prior settlement with a chosen sequence under history 1, then recalculates the
    // stored balance so Saldo matches the rows.
    void baixaExistente(const ChaveDuplicata& t, int seq, double valor)
    {
        GravaLinha(*base, QStringLiteral("BAIXADPL.DB"),
                   {{"Filial", 1}, {"SISTEMA", t.sistema}, {"Cod_Clifor", t.codClifor}, {"DUPLICATA", t.duplicata},
                    {"DATA_ENT", t.dataEnt}, {"Num_Seq", seq}, {"VALOR", valor}, {"Cod_Histo", 1},
                    {"DATA_PAG", QDate(2024, 3, 2)}});
        // Without the recalculation, Saldo would still show the full value and the test would see
        // the wrong open amount.
        ASSERT_TRUE(RecalculaSaldoDuplicata(t, base));
    }
    // Runs a single-value query and returns it as an int. An invalid result fails the test with
    // the backend's error text instead of silently returning 0.
    int conta(const QString& sql, const QVariantList& v = {})
    {
        QString erro;
        const QVariant r = Consulta::escalar(*base, sql, v, &erro);
        EXPECT_TRUE(r.isValid()) << erro.toStdString();
        return r.toInt();
    }
    // Reads the stored balance by the full five-part key: branch, system, customer, title and
    // entry date.
    Dinheiro saldo(const ChaveDuplicata& t)
    {
        return Dinheiro::deVariant(Consulta::escalar(*base,
                                                     QStringLiteral("SELECT Saldo FROM Duplicat WHERE Filial = ? AND SISTEMA = ? "
                                                                    "AND Cod_Clifor = ? AND DUPLICATA = ? AND DATA_ENT = ?"),
                                                     t.valores()));
    }
    // The title's settlements as "seq valor hist", in order.
    QStringList baixas(const ChaveDuplicata& t)
    {
        // Ordered by sequence, so the expected lists read in the order the postings were numbered.
        Consulta q(*base, QStringLiteral("SELECT Num_Seq, VALOR, Cod_Histo FROM BAIXADPL WHERE Filial = ? AND SISTEMA = ? "
                                         "AND Cod_Clifor = ? AND DUPLICATA = ? AND DATA_ENT = ? ORDER BY Num_Seq"),
                   t.valores());
        EXPECT_TRUE(q.executa());
        QStringList r;
        while (q.proximo())
            r << QStringLiteral("%1 %2 %3").arg(q.valor(0).toInt()).arg(Dinheiro::deVariant(q.valor(1)).formata()).arg(q.valor(2).toInt());
        return r;
    }
    // The title's accounting entries as "seq account value D_C", in order.
    QStringList lancamentos(const ChaveDuplicata& t)
    {
        // Entries are matched by customer and document number only, then ordered by settlement
        // sequence and insertion order. That puts a settlement's row before its counterpart, and
        // the interest row last.
        Consulta q(*base, QStringLiteral("SELECT Num_Baixa, Cod_Reduz, Vlr_Contab, D_C, Historico FROM Loteictb "
                                         "WHERE Cod_Clifor = ? AND Documento = ? ORDER BY Num_Baixa, AutoIncremento"),
                   {t.codClifor, t.duplicata});
        EXPECT_TRUE(q.executa());
        QStringList r;
        while (q.proximo())
            r << QStringLiteral("%1 %2 %3 %4").arg(q.valor(0).toInt()).arg(q.valor(1).toInt())
                     .arg(Dinheiro::deVariant(q.valor(2)).formata(), q.valor(3).toString());
        return r;
    }
    // Row counts of the five tables a settlement can touch. Comparing the list before and after a
    // call proves nothing at all was written.
    QList<int> estado()
    {
        return {conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), conta(QStringLiteral("SELECT COUNT(*) FROM LOTECTB")),
                conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), conta(QStringLiteral("SELECT COUNT(*) FROM LctoCtbBaixa")),
                conta(QStringLiteral("SELECT COUNT(*) FROM RegSpc"))};
    }
    // Payload for the customer payment. Its dates are fixed, while interest days come from the
    // titles' Dias. Account 1101 is the counterpart seen in the expected entries, and 3 is the
    // cashier.
    DadosBaixaCliente dadosCliente(const QList<ChaveDuplicata>& titulos, int hist = 1)
    {
        DadosBaixaCliente d;
        d.codClifor = 77;
        d.dataCon = d.dataPag = d.dataLanc = QDate(2024, 3, 7);
        d.codHisto = hist;
        d.codContab = 1101;
        d.codCaixa = 3;
        d.titulos = titulos;
        return d;
    }
    // Payload for the settlement by number. The payment date is today, so a title due N days ago
    // is N days late. Account 1101 and cashier 3 appear as in dadosCliente.
    DadosBaixa dadosNumero(const ChaveDuplicata& t, double valor, int hist = 1)
    {
        DadosBaixa d;
        d.titulo = t;
        d.dataPag = QDate::currentDate();
        d.dataCon = QDate(2024, 3, 7);
        d.codHisto = hist;
        d.valor = R(valor);
        d.codContab = 1101;
        d.codBanco = 12;
        d.codCaixa = 3;
        return d;
    }
};

// --- a customer's chosen titles

TEST_P(Variantes, ClienteCalculadoraMostraTotalComJurosEUmPagamentoGravaTudo)
{
    // One title 10 days late and one due in 5 days. Only the first accrues interest: 100.00 × 10 ×
    // 0.0010 = 1.00, so the total shown is 100 + 1 + 50 = 151.00.
    const QDate hoje = QDate::currentDate();
    const ChaveDuplicata atrasado = titulo(QStringLiteral("A-100"), 100.00, hoje.addDays(-10));
    const ChaveDuplicata aVencer = titulo(QStringLiteral("B-200"), 50.00, hoje.addDays(5));
    Dinheiro mostrado;
    // The change dialog is captured, not shown. The check inside proves it opens with no
    // transaction running, so a slow cashier holds no locks.
    DefineJanelaCalculaTroco([&](Dinheiro total) {
        EXPECT_FALSE(base->emOperacao());
        mostrado = total;
    });
    // Queued answers are used in the order the questions are asked.
    inst.dialogos.responde(true);  // "Confirma baixa dos documentos ?"
    ResultadoBaixaCliente r;
    ASSERT_TRUE(BaixaDuplicatasCliente(*base, dadosCliente({atrasado, aVencer}), &r));
    EXPECT_EQ(mostrado, R(151.00));
    EXPECT_EQ(TrocoBaixa(mostrado, R(200.00)), R(49.00));
    EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("confirma: Confirma baixa dos documentos ?")});
    // The late title gets its principal as sequence 1 and the interest as sequence 2 under history
    // 2.
    EXPECT_EQ(baixas(atrasado), (QStringList{"1 100,00 1", "2 1,00 2"}));
    EXPECT_EQ(baixas(aVencer), (QStringList{"1 50,00 1"}));
    EXPECT_EQ(saldo(atrasado), R(0));
    EXPECT_EQ(saldo(aVencer), R(0));
    // The settlement with its counterpart, then the interest row on the interest account.
    EXPECT_EQ(lancamentos(atrasado), (QStringList{"1 77 100,00 1", "1 1101 100,00 0", "2 3305 1,00 1"}));
    EXPECT_EQ(lancamentos(aVencer), (QStringList{"1 77 50,00 1", "1 1101 50,00 0"}));
}

// An interest past the money range is no amount to book: refused before the question, nothing written.
TEST_P(Variantes, ClienteJurosForaDoLimiteRecusadoSemGravar)
{
    // 900 trillion, 2000 days late: the interest is out of range, as in the first test.
    const ChaveDuplicata t = titulo(QStringLiteral("G-1"), 900000000000000.00, QDate::currentDate().addDays(-2000));
    const QList<int> antes = estado();
    // Refused with the range error before any confirmation; both the row counts and the balance
    // stay unchanged.
    EXPECT_FALSE(BaixaDuplicatasCliente(*base, dadosCliente({t})));
    EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("erro: ") + MensagemValorForaDoLimite});
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(saldo(t), R(900000000000000.00));
}

// Stored rows that leave a title's balance past the range (rows an earlier version or another
// program could store): its stored balance is no amount to book. The customer's payment names it
// and leaves it out, untouched, and settles the others; alone, nothing is asked or written. The
// settlement by number does not open on it.
TEST_P(Variantes, ClienteTituloForaDoLimiteFicaDeForaPeloNome)
{
    // T-1 is an ordinary title due in five days. T-2 is the one pushed out of range below.
    const ChaveDuplicata a = titulo(QStringLiteral("T-1"), 100.00, QDate::currentDate().addDays(5));
    const ChaveDuplicata t = titulo(QStringLiteral("T-2"), 900000000000000.00, QDate::currentDate().addDays(5));
    // Two settlement rows of −500 trillion are written straight into BAIXADPL with no
    // recalculation, so the stored Saldo still reads 900 trillion.
    for (int seq : {1, 2})
        GravaLinha(*base, QStringLiteral("BAIXADPL.DB"),
                   {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 77}, {"DUPLICATA", "T-2"}, {"DATA_ENT", kEntrada},
                    {"Num_Seq", seq}, {"VALOR", -500000000000000.00}, {"Cod_Histo", 1}, {"DATA_PAG", QDate(2024, 3, 2)}});
    // The message naming T-2 as left unsettled; every path below must show exactly this text.
    const QString nome = NaoBaixadaForaDoLimite(QStringLiteral("T-2"));

    const QList<int> antes = estado();
    // Alone in the payment, T-2 only produces the message: no confirmation is asked and no row is
    // written.
    EXPECT_FALSE(BaixaDuplicatasCliente(*base, dadosCliente({t})));
    EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("mensagem: ") + nome});
    EXPECT_EQ(estado(), antes);

    inst.dialogos.registro.clear();
    Dinheiro mostrado;
    DefineJanelaCalculaTroco([&](Dinheiro total) { mostrado = total; });
    inst.dialogos.responde(true);  // "Confirma baixa dos documentos ?"
    ResultadoBaixaCliente r;
    // With T-2 listed first, the payment still names it, then confirms and settles T-1 only. The
    // total shown and the count settled both cover T-1 alone.
    ASSERT_TRUE(BaixaDuplicatasCliente(*base, dadosCliente({t, a}), &r));
    EXPECT_EQ(inst.dialogos.registro,
              (QStringList{QStringLiteral("mensagem: ") + nome, QStringLiteral("confirma: Confirma baixa dos documentos ?")}));
    EXPECT_EQ(mostrado, R(100.00));
    EXPECT_EQ(r.baixados, 1);
    EXPECT_EQ(baixas(a), QStringList{"1 100,00 1"});
    EXPECT_EQ(saldo(a), R(0));
    // T-2's odd rows are left exactly as stored, and no accounting entry is made for it.
    EXPECT_EQ(baixas(t), (QStringList{"1 -500.000.000.000.000,00 1", "2 -500.000.000.000.000,00 1"}));
    EXPECT_EQ(saldo(t), R(900000000000000.00));
    EXPECT_TRUE(lancamentos(t).isEmpty());

    inst.dialogos.registro.clear();
    DadosBaixa d;
    // The settlement by number refuses to start on T-2 with the same message.
    EXPECT_FALSE(IniciaBaixaPorNumero(*base, t, LembrancaBaixa{}, &d));
    EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("mensagem: ") + nome});
}

TEST_P(Variantes, ClienteSequenciasDepoisDaUltimaBaixa)
{
    // A title 3 days late with prior settlements at sequences 1 and 3. The gap shows new sequences
    // follow the highest one, not the count.
    const ChaveDuplicata t = titulo(QStringLiteral("A-100"), 300.00, QDate::currentDate().addDays(-3));
    baixaExistente(t, 1, 50.00);
    baixaExistente(t, 3, 50.00);
    inst.dialogos.responde(true);
    // 300 − 100 leaves 200.00 open. Interest is 200 × 3 × 0.0010 = 0.60, booked as sequences 4 and
    // 5.
    ASSERT_TRUE(BaixaDuplicatasCliente(*base, dadosCliente({t})));
    // 200.00 open, three days at 0.0010: 0.60 of interest.
    EXPECT_EQ(baixas(t), (QStringList{"1 50,00 1", "3 50,00 1", "4 200,00 1", "5 0,60 2"}));
    EXPECT_EQ(saldo(t), R(0));
}

TEST_P(Variantes, ClienteNaoNaConfirmacaoEContabilANaoGravam)
{
    const ChaveDuplicata t = titulo(QStringLiteral("A-100"), 100.00, QDate::currentDate().addDays(-10));
    const QList<int> antes = estado();
    // Answering no to the confirmation must leave every table as it was.
    inst.dialogos.responde(false);
    EXPECT_FALSE(BaixaDuplicatasCliente(*base, dadosCliente({t})));
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(saldo(t), R(100.00));
    // With Contabil 'A', the settlement and its interest row (two rows) are still written, but no
    // accounting entries are.
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE CRECFG SET Contabil = 'A'")));
    inst.dialogos.responde(true);
    ASSERT_TRUE(BaixaDuplicatasCliente(*base, dadosCliente({t})));
    EXPECT_EQ(baixas(t).size(), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 0);
}

TEST_P(Variantes, ClientePerguntaJurosEmAbertoPorTituloAntesDeGravar)
{
    // Both titles are due in two days, so no interest rows are written and only the open-interest
    // question is tested.
    const ChaveDuplicata a = titulo(QStringLiteral("A-100"), 100.00, QDate::currentDate().addDays(2));
    const ChaveDuplicata b = titulo(QStringLiteral("B-200"), 80.00, QDate::currentDate().addDays(2));
    // Runs on every question asked and checks that no transaction is open, so each question is
    // asked before any write begins.
    inst.dialogos.aoPerguntar = [this](const QString& r) { EXPECT_FALSE(base->emOperacao()) << r.toStdString(); };
    inst.dialogos.responde(true);
    inst.dialogos.responde(true);   // A-100 still owes
    inst.dialogos.responde(false);  // B-200 does not
    // History 9 asks once per title, in list order. The answers mark A-100 with DEVE_JURO 'S' and
    // leave B-200 blank.
    ASSERT_TRUE(BaixaDuplicatasCliente(*base, dadosCliente({a, b}, 9)));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("okCancela")),
              (QStringList{"RECEBIMENTO PARCIAL => DUPLICATA: A-100", "RECEBIMENTO PARCIAL => DUPLICATA: B-200"}));
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT DEVE_JURO FROM Duplicat WHERE DUPLICATA = 'A-100'")).toString(),
              QStringLiteral("S"));
    EXPECT_TRUE(Consulta::escalar(*base, QStringLiteral("SELECT DEVE_JURO FROM Duplicat WHERE DUPLICATA = 'B-200'")).toString().isEmpty());
}

TEST_P(Variantes, ClienteTituloTravadoEmOutraEstacaoEncerraSemGravar)
{
    const ChaveDuplicata a = titulo(QStringLiteral("A-100"), 100.00, QDate::currentDate());
    const ChaveDuplicata b = titulo(QStringLiteral("B-200"), 80.00, QDate::currentDate());
    // A second connection to the same company folder stands in for another desk.
    BaseDados outra(QStringLiteral("estacao2"));
    ASSERT_TRUE(outra.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    Tabela t(outra, QStringLiteral("Duplicat.DB"));
    // The range covers B-200 alone. Editing it holds that title's row lock on the second
    // connection.
    t.defineFaixa(b.valores(), b.valores());
    ASSERT_TRUE(t.abre());
    ASSERT_TRUE(t.edita());
    const QList<int> antes = estado();
    inst.dialogos.responde(false);  // "Existe outro usuário alterando este registro": gives up
    // A-100 is reached first and B-200 second. Giving up at B-200's lock question must undo the
    // whole payment.
    EXPECT_FALSE(BaixaDuplicatasCliente(*base, dadosCliente({a, b})));
    EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("okCancela: Existe outro usuário alterando este registro")});
    EXPECT_EQ(estado(), antes);
    // Releases the other desk's lock before the check below.
    t.cancela();
    // The first title's lock was let go with the rest.
    Tabela x(outra, QStringLiteral("Duplicat.DB"));
    // If A-100 were still locked by the aborted payment, this edit from the other connection would
    // fail.
    x.defineFaixa(a.valores(), a.valores());
    ASSERT_TRUE(x.abre());
    EXPECT_TRUE(x.edita());
    x.cancela();
}

TEST_P(Variantes, ClienteListaSoDaFilialESistema)
{
    // Titles are written out of due-date order, so the listing's sort is what puts them in order.
    titulo(QStringLiteral("B-200"), 80.00, QDate(2024, 5, 1));
    titulo(QStringLiteral("A-100"), 100.00, QDate(2024, 4, 1));
    // C-300 has a zero balance and must not be listed.
    titulo(QStringLiteral("C-300"), 70.00, QDate(2024, 3, 1), {{"Saldo", 0.0}});
    // D-400 is document type 2. It appears in the unfiltered list and is the only match when type
    // 2 is asked for.
    titulo(QStringLiteral("D-400"), 70.00, QDate(2024, 3, 1), {{"TDoc_Cod", 2}});
    const QList<TituloCliente> l = ListaTitulosCliente(*base, 1, QStringLiteral("0"), 77);
    QStringList n;
    for (const TituloCliente& t : l)
        n << t.chave.duplicata;
    // Sorted by due date: D-400 (1 March), A-100 (1 April), B-200 (1 May).
    EXPECT_EQ(n, (QStringList{"D-400", "A-100", "B-200"}));
    EXPECT_EQ(ListaTitulosCliente(*base, 1, QStringLiteral("0"), 77, 2).size(), 1);
    // Column 1 of this query is the customer name. Only customer 77 matches branch 1 and system
    // "0".
    Consulta q(*base, SqlClientesBaixaCliente(), {1, QStringLiteral("0")});
    ASSERT_TRUE(q.executa());
    QStringList clientes;
    while (q.proximo())
        clientes << q.valor(1).toString();
    EXPECT_EQ(clientes, QStringList{QStringLiteral("CLIENTE TESTE")});
}

TEST_P(Variantes, ClienteUltimoTituloMarcadoNoSpcGeraRetiradaEmQualquerEdicao)
{
    // The only title, marked at SPC under registration R1. Settling it writes one CRE removal row
    // and shows the removal notice.
    const ChaveDuplicata a = titulo(QStringLiteral("A-100"), 100.00, QDate::currentDate(), {{"RegSpc", true}, {"NumRegSpc", "R1"}});
    inst.dialogos.responde(true);
    ASSERT_TRUE(BaixaDuplicatasCliente(*base, dadosCliente({a})));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RegSpc WHERE Filial = 1 AND Cod_CliFor = 77 AND TipoDoc = 'CRE' AND Documento = 'R1'")), 1);
    EXPECT_TRUE(inst.dialogos.registro.contains(QStringLiteral("mensagem: ") + AvisoExcluirSpc));
}

// --- by registration and by title number

TEST_P(Variantes, RegistroListaSemNumeroPrimeiroEBuscaPorPrefixo)
{
    // Two titles with registration numbers and one zero-balance title with none.
    titulo(QStringLiteral("T2"), 10.00, QDate(2024, 4, 1), {{"NUM_REGIST", "0002"}});
    titulo(QStringLiteral("T1"), 10.00, QDate(2024, 4, 1), {{"NUM_REGIST", "0001"}});
    titulo(QStringLiteral("T0"), 10.00, QDate(2024, 4, 1), {{"Saldo", 0.0}});
    // The same checks run on the full list and on open titles only.
    for (bool soEmAberto : {false, true}) {
        Consulta q(*base);
        AbreDuplicatasPorRegistro(*base, q, 1, QStringLiteral("0"), soEmAberto);
        QStringList regs, dups;
        while (q.proximo()) {
            regs << q.texto(QStringLiteral("Num_Regist"));
            dups << q.texto(QStringLiteral("Duplicata"));
        }
        // In the full list the title without a number sorts first. The open-only list drops it
        // because its balance is zero.
        EXPECT_EQ(dups, soEmAberto ? QStringList({"T1", "T2"}) : QStringList({"T0", "T1", "T2"}));
        // Gives the first index whose registration starts with the prefix. "000" is at 1 when the
        // numberless T0 holds index 0, and -1 means no match.
        EXPECT_EQ(PosicaoPorPrefixo(regs, QStringLiteral("000")), soEmAberto ? 0 : 1);
        EXPECT_EQ(PosicaoPorPrefixo(regs, QStringLiteral("0002")), soEmAberto ? 1 : 2);
        EXPECT_EQ(PosicaoPorPrefixo(regs, QStringLiteral("9")), -1);
    }
}

TEST_P(Variantes, NumeroBuscaExataComValorLigado)
{
    // Same number pattern for a different customer, to show the search is by branch and not by
    // customer.
    titulo(QStringLiteral("A-1"), 10.00, QDate(2024, 4, 1), {{"Cod_Clifor", 80}});
    // Two titles numbered X'9 for customer 77, differing only in entry date. The quote in the
    // number tests that typed text is bound as a value.
    titulo(QStringLiteral("X'9"), 10.00, QDate(2024, 4, 1), {}, QDate(2024, 3, 5));
    titulo(QStringLiteral("X'9"), 10.00, QDate(2024, 4, 1), {}, QDate(2024, 3, 2));
    titulo(QStringLiteral("X'99"), 10.00, QDate(2024, 4, 1));
    struct Caso {
        const char* digitado;
        int cliente;
        const char* duplicata;
        QDate entrada;
    } casos[] = {
        {"X'9", 77, "X'9", QDate(2024, 3, 2)},   // two entry dates: the first in key order
        {"X'99", 77, "X'99", kEntrada},
        {"A-1", 80, "A-1", kEntrada},
        {"X'", 77, "X'9", QDate(2024, 3, 2)},    // no prefix match: the branch's first title
        {"' OR 1=1 --", 77, "X'9", QDate(2024, 3, 2)},
    };
    for (const Caso& c : casos) {
        const ChaveDuplicata k = LocalizaDuplicataPorNumero(*base, 1, QStringLiteral("0"), QString::fromUtf8(c.digitado));
        EXPECT_EQ(k.codClifor, c.cliente) << c.digitado;
        EXPECT_EQ(k.duplicata, QString::fromUtf8(c.duplicata)) << c.digitado;
        EXPECT_EQ(k.dataEnt, c.entrada) << c.digitado;
    }
}

TEST_P(Variantes, RegistroTotaisDaFilialComDiasZeradosNasEdicoes)
{
    // A fixed date, so the day counts written back are known: A is 5 days before its due date, B
    // is 9 days past.
    const QDate hoje(2024, 6, 10);
    titulo(QStringLiteral("A"), 100.00, QDate(2024, 6, 15));
    titulo(QStringLiteral("B"), 40.00, QDate(2024, 6, 1));
    titulo(QStringLiteral("C"), 40.00, QDate(2024, 6, 1), {{"Saldo", 0.0}});
    // The totals must match in both editions. Only the stored day count of the title not yet due
    // differs.
    for (int edicao : {1, 78}) {
        inst.sessao.EdicaoFilial = edicao;
        const TotaisFilial t = TotalizaDuplicatasFilial(*base, 1, QStringLiteral("0"), hoje);
        // Total 100 + 40 = 140; C is left out for its zero balance. Limit 1000 is customer 77's,
        // so the remaining credit is 860.
        EXPECT_EQ(t.total, R(140.00));
        EXPECT_EQ(t.limite, R(1000.00));
        EXPECT_EQ(t.saldo, R(860.00));
        // Edition 78 stores 0 for a title not yet due, where edition 1 stores −5.
        EXPECT_EQ(conta(QStringLiteral("SELECT Dias FROM Duplicat WHERE DUPLICATA = 'A'")), edicao == 78 ? 0 : -5);
        EXPECT_EQ(conta(QStringLiteral("SELECT Dias FROM Duplicat WHERE DUPLICATA = 'B'")), 9);
    }
}

TEST_P(Variantes, NumeroEdicao112AtrasadoLancaPrincipalEJurosANaoVencidoNada)
{
    // Edition 112 is the path where a late title needs the interest worked out for that
    // settlement.
    inst.sessao.EdicaoFilial = 112;
    const ChaveDuplicata atrasado = titulo(QStringLiteral("A-100"), 1000.00, QDate::currentDate().addDays(-5));
    const ChaveDuplicata emDia = titulo(QStringLiteral("B-200"), 300.00, QDate::currentDate().addDays(3));
    LembrancaBaixa lembra;
    // A late title's settlement needs this settlement's interest worked out.
    EXPECT_FALSE(GravaBaixaPorNumero(*base, dadosNumero(atrasado, 995.00), std::nullopt, JanelaBaixaMod2, lembra));
    EXPECT_TRUE(baixas(atrasado).isEmpty());
    inst.dialogos.registro.clear();
    // History 1 does not name the interest account for this path, so it is asked for; 3399 is the
    // answer.
    inst.dialogos.responde(QStringLiteral("3399"));  // "Conta de juros" of the interest row
    ResultadoBaixa r;
    // 995.00 of principal plus 5.00 of interest. The result reports sequence 1 as the main one and
    // sequence 2 as the extra interest row.
    ASSERT_TRUE(GravaBaixaPorNumero(*base, dadosNumero(atrasado, 995.00), R(5.00), JanelaBaixaMod2, lembra, &r));
    EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("pedeTexto: Conta de juros / Codigo")});
    EXPECT_EQ(baixas(atrasado), (QStringList{"1 995,00 1", "2 5,00 2"}));
    EXPECT_EQ(r.sequencia, 1);
    EXPECT_EQ(r.sequenciasExtras, QList<int>{2});
    EXPECT_EQ(lancamentos(atrasado), (QStringList{"1 77 995,00 1", "1 1101 995,00 0", "2 3399 5,00 1"}));
    // 1000 − 995 leaves 5.00. The interest row does not reduce the balance.
    EXPECT_EQ(saldo(atrasado), R(5.00));
    // The title is not due yet, so the 9.99 passed as interest is ignored and only the principal
    // is written.
    ASSERT_TRUE(GravaBaixaPorNumero(*base, dadosNumero(emDia, 300.00), R(9.99), JanelaBaixaMod2, lembra));
    EXPECT_EQ(baixas(emDia), (QStringList{"1 300,00 1"}));
    EXPECT_EQ(lancamentos(emDia), (QStringList{"1 77 300,00 1", "1 1101 300,00 0"}));
    // Each posting logs one "I" row under the window's name.
    EXPECT_EQ(LinhasLogSistema(*base, {QStringLiteral("Acao"), QStringLiteral("Janela")}),
              (QStringList{"I FoBaixaDuplMod2", "I FoBaixaDuplMod2"}));
}

TEST_P(Variantes, NumeroContaDeJurosRecusaTextoECancelarFicaComOCliente)
{
    const ChaveDuplicata a = titulo(QStringLiteral("A-100"), 100.00, QDate::currentDate());
    const ChaveDuplicata b = titulo(QStringLiteral("B-200"), 100.00, QDate::currentDate());
    LembrancaBaixa lembra;
    // History 12 has no interest account, so the code is asked. "44A" is refused as non-numeric
    // and asked again, then "4410" is accepted.
    inst.dialogos.responde(QStringLiteral("44A"));
    inst.dialogos.responde(QStringLiteral("4410"));
    ASSERT_TRUE(GravaBaixaPorNumero(*base, dadosNumero(a, 10.00, 12), std::nullopt, JanelaBaixaMod3, lembra));
    EXPECT_EQ(inst.dialogos.registro,
              (QStringList{"pedeTexto: Conta de juros (Crédito) / Codigo", "mensagem: Conta de juros inválida: informe um código numérico.",
                           "pedeTexto: Conta de juros (Crédito) / Codigo"}));
    // Under history 12 the accepted code replaces the customer's 77 as the account on the first
    // entry row.
    EXPECT_EQ(lancamentos(a), (QStringList{"1 4410 10,00 1", "1 1101 10,00 0"}));
    // Cancelling the question leaves the customer's own code as the account, as the entries for B
    // show.
    inst.dialogos.cancela();
    ASSERT_TRUE(GravaBaixaPorNumero(*base, dadosNumero(b, 10.00, 12), std::nullopt, JanelaBaixaMod3, lembra));
    EXPECT_EQ(lancamentos(b), (QStringList{"1 77 10,00 1", "1 1101 10,00 0"}));
}

TEST_P(Variantes, NumeroRecusasAntesDeGravarEContabilANaoLanca)
{
    // Edition 51, where the history and cashier checks come before any write.
    inst.sessao.EdicaoFilial = 51;
    const ChaveDuplicata t = titulo(QStringLiteral("A-100"), 100.00, QDate::currentDate().addDays(3));
    LembrancaBaixa lembra;
    // History 0 gets "Historico em branco". After that, cashier 0 gets "Operador em branco".
    // Neither writes a row.
    DadosBaixa d = dadosNumero(t, 100.00, 0);
    EXPECT_FALSE(GravaBaixaPorNumero(*base, d, std::nullopt, JanelaBaixaMod2, lembra));
    d.codHisto = 1;
    d.codCaixa = 0;
    EXPECT_FALSE(GravaBaixaPorNumero(*base, d, std::nullopt, JanelaBaixaMod2, lembra));
    EXPECT_EQ(inst.dialogos.registro, (QStringList{"mensagem: Historico em branco", "mensagem: Operador em branco"}));
    EXPECT_TRUE(baixas(t).isEmpty());
    inst.sessao.EdicaoFilial = 1;
    // With accounting off ('A'), the settlement is still written but no entry rows are.
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE CRECFG SET Contabil = 'A'")));
    ASSERT_TRUE(GravaBaixaPorNumero(*base, dadosNumero(t, 100.00), std::nullopt, JanelaBaixaMod2, lembra));
    EXPECT_EQ(baixas(t).size(), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 0);
}

TEST_P(Variantes, NumeroEdicao51LiberaSpcSoNoUltimoTituloMarcado)
{
    inst.sessao.EdicaoFilial = 51;
    // Two titles, both marked at SPC. Only settling the last marked one should produce the
    // removal.
    const ChaveDuplicata a =
        titulo(QStringLiteral("A-100"), 100.00, QDate::currentDate().addDays(3), {{"RegSpc", true}, {"NumRegSpc", "R1"}});
    const ChaveDuplicata b =
        titulo(QStringLiteral("B-200"), 100.00, QDate::currentDate().addDays(3), {{"RegSpc", true}, {"NumRegSpc", "R2"}});
    LembrancaBaixa lembra;
    // After the first title, one mark remains, so there is no RegSpc row and no notice yet.
    ASSERT_TRUE(GravaBaixaPorNumero(*base, dadosNumero(a, 100.00), std::nullopt, JanelaBaixaMod2, lembra));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE RegSpc = ?"), {true}), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RegSpc")), 0);
    EXPECT_FALSE(inst.dialogos.registro.contains(QStringLiteral("mensagem: ") + AvisoExcluirSpc));
    // The second title is the last one marked: one CRE row is written and the notice is the last
    // message.
    ASSERT_TRUE(GravaBaixaPorNumero(*base, dadosNumero(b, 100.00), std::nullopt, JanelaBaixaMod2, lembra))
        << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RegSpc WHERE Filial = 1 AND TipoDoc = 'CRE'")), 1);
    EXPECT_EQ(inst.dialogos.registro.last(), QStringLiteral("mensagem: ") + AvisoExcluirSpc);
}

TEST_P(Variantes, NumeroAlterarEExcluirSemBaixaRecusadosExcluirPedeCodigoEMotivo)
{
    const ChaveDuplicata t = titulo(QStringLiteral("A-100"), 100.00, QDate::currentDate());
    DadosBaixa d;
    // Sequence 0 names no settlement. Both alteration and exclusion are refused with the same
    // message.
    EXPECT_FALSE(IniciaAlteracaoPorNumero(*base, t, 0, &d));
    EXPECT_FALSE(ExcluiBaixaPorNumero(*base, t, 0, JanelaBaixaMod2));
    EXPECT_EQ(inst.dialogos.registro, (QStringList{"mensagem: Esta duplicata não tem baixa", "mensagem: Esta duplicata não tem baixa"}));
    LembrancaBaixa lembra;
    ASSERT_TRUE(GravaBaixaPorNumero(*base, dadosNumero(t, 60.00), std::nullopt, JanelaBaixaMod3, lembra));
    // Loads settlement 1 into the payload in alteration mode "A".
    ASSERT_TRUE(IniciaAlteracaoPorNumero(*base, t, 1, &d));
    EXPECT_EQ(d.modo, QStringLiteral("A"));
    d.valor = R(70.00);
    // Saving an alteration rewrites sequence 1 in place at 70.00 and rebuilds its entries, rather
    // than adding sequence 2.
    ASSERT_TRUE(GravaBaixaPorNumero(*base, d, std::nullopt, JanelaBaixaMod3, lembra));
    EXPECT_EQ(baixas(t), QStringList{QStringLiteral("1 70,00 1")});
    EXPECT_EQ(lancamentos(t), (QStringList{"1 77 70,00 1", "1 1101 70,00 0"}));
    // Access code 126 with content "BAIXA" is the password the exclusion asks for first.
    GravaLinha(*base, QStringLiteral("Acesso.db"),
               {{"FILIAL", 1}, {"CODIGO", 126}, {"CONTEUDO", "BAIXA"}, {"DESCRICAO", "Baixas"}, {"Inf_Usuario", "N"}});
    inst.dialogos.registro.clear();
    // Code 126 first, then the confirmation and the reason.
    inst.dialogos.responde(QStringLiteral("BAIXA"));
    inst.dialogos.responde(true);
    inst.dialogos.responde(QStringLiteral("lancada em duplicidade"));
    // The exclusion removes the settlement and its entries and puts the balance back to the full
    // 100.00.
    ASSERT_TRUE(ExcluiBaixaPorNumero(*base, t, 1, JanelaBaixaMod3));
    ASSERT_EQ(inst.dialogos.registro.size(), 3);
    EXPECT_TRUE(inst.dialogos.registro[0].startsWith(QStringLiteral("pedeSenha: ")));
    EXPECT_TRUE(inst.dialogos.registro[1].startsWith(QStringLiteral("confirma: ")));
    EXPECT_TRUE(baixas(t).isEmpty());
    EXPECT_TRUE(lancamentos(t).isEmpty());
    EXPECT_EQ(saldo(t), R(100.00));
    const QStringList log = LinhasLogSistema(*base, {QStringLiteral("Acao"), QStringLiteral("Janela"), QStringLiteral("Log")});
    ASSERT_EQ(log.size(), 3);
    // The third log row records the exclusion under the window's name and title number, ending
    // with the reason given.
    EXPECT_TRUE(log[2].startsWith(QStringLiteral("X FoBaixaDuplMod3 Exclusão de Baixa de Duplicata A-100"))) << log[2].toStdString();
    EXPECT_TRUE(log[2].endsWith(QStringLiteral("|Motivo:lancada em duplicidade")));
}

// --- cash sales

TEST_P(Variantes, AvistaCasos)
{
    const QDate hoje = QDate::currentDate();
    // The pass covers titles entered from five days ago up to today.
    const QDate ini = hoje.addDays(-5), fim = hoje;
    // A cash title due in two days with no settlements: it is settled whole, dated on its due
    // date.
    const ChaveDuplicata avista = titulo(QStringLiteral("A"), 200.00, hoje.addDays(2), {{"TIPO_VCTO", "A"}}, ini);
    // A cash title already partly settled: the pass leaves it alone.
    const ChaveDuplicata parcial = titulo(QStringLiteral("B"), 200.00, hoje.addDays(2), {{"TIPO_VCTO", "A"}}, ini);
    baixaExistente(parcial, 1, 50.00);
    // A title with TIPO_VCTO "P", entered today: only edition 41 settles it.
    const ChaveDuplicata prazo = titulo(QStringLiteral("C"), 90.00, hoje.addDays(30), {{"TIPO_VCTO", "P"}}, fim);
    // Entered one day before the period starts, so the pass never reads it.
    const ChaveDuplicata antes = titulo(QStringLiteral("D"), 80.00, hoje, {{"TIPO_VCTO", "A"}}, ini.addDays(-1));
    // The processing-date lock looks at the period only: a title due before it is settled on its due date.
    const ChaveDuplicata vencido = titulo(QStringLiteral("E"), 30.00, ini.addDays(-20), {{"TIPO_VCTO", "A"}}, ini);
    // The processing date is set to the period's start, which the pass requires.
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Filial SET DATAPROCES = ?"), {ini}));
    for (int edicao : {1, 41}) {
        inst.sessao.EdicaoFilial = edicao;
        inst.dialogos.responde(true);
        ResultadoBaixaAvista r;
        ASSERT_TRUE(BaixaDuplicatasAvista(*base, 1, ini, fim, &r)) << edicao;
        // Four titles are read: A, B, C and E; D is outside the period. Edition 1 settles A and E,
        // and edition 41 then settles only C.
        EXPECT_EQ(r.lidos, 4);
        EXPECT_EQ(r.baixados, edicao == 1 ? 2 : 1) << edicao;  // the second run finds A and E settled
    }
    Consulta q(*base, QStringLiteral("SELECT VALOR, DATA_PAG, DATA_CON, Num_Seq, OBS1, DATA_LANC FROM BAIXADPL WHERE DUPLICATA = 'A'"));
    ASSERT_TRUE(q.executa() && q.proximo());
    EXPECT_EQ(q.dinheiro(QStringLiteral("VALOR")), R(200.00));
    // Payment and accounting dates are the title's due date; the entry date is today.
    EXPECT_EQ(q.data(QStringLiteral("DATA_PAG")), hoje.addDays(2));
    EXPECT_EQ(q.data(QStringLiteral("DATA_CON")), hoje.addDays(2));
    EXPECT_EQ(q.inteiro(QStringLiteral("Num_Seq")), 1);
    EXPECT_EQ(q.texto(QStringLiteral("OBS1")), ObsBaixaAutomatica);
    EXPECT_EQ(q.data(QStringLiteral("DATA_LANC")), hoje);
    EXPECT_EQ(saldo(avista), R(0));
    EXPECT_EQ(baixas(parcial), QStringList{QStringLiteral("1 50,00 1")});
    EXPECT_EQ(baixas(prazo), QStringList{QStringLiteral("1 90,00 1")});  // edition 41 only
    EXPECT_TRUE(baixas(antes).isEmpty());
    EXPECT_EQ(baixas(vencido), QStringList{QStringLiteral("1 30,00 1")});
    // The cash pass makes no accounting entries here.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 0);
    // A third run writes nothing.
    const QList<int> depois = estado();
    inst.dialogos.responde(true);
    ResultadoBaixaAvista r;
    // Everything is already settled, so a third run reports zero and the row counts do not move.
    ASSERT_TRUE(BaixaDuplicatasAvista(*base, 1, ini, fim, &r));
    EXPECT_EQ(r.baixados, 0);
    EXPECT_EQ(estado(), depois);
}

TEST_P(Variantes, AvistaRecusasNaoGravam)
{
    const QDate hoje = QDate::currentDate();
    titulo(QStringLiteral("A"), 200.00, hoje, {{"TIPO_VCTO", "A"}}, hoje);
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Filial SET DATAPROCES = ?"), {hoje}));
    // A period starting before the processing date is refused with a message, before any
    // confirmation.
    EXPECT_FALSE(BaixaDuplicatasAvista(*base, 1, hoje.addDays(-1), hoje));
    inst.dialogos.responde(false);
    // Answering no at the confirmation stops the pass.
    EXPECT_FALSE(BaixaDuplicatasAvista(*base, 1, hoje, hoje));
    inst.dialogos.responde(true);
    // The second argument is the history. Zero gets "Historico em branco" after the confirmation.
    EXPECT_FALSE(BaixaDuplicatasAvista(*base, 0, hoje, hoje));
    EXPECT_EQ(inst.dialogos.registro,
              (QStringList{"mensagem: Lancamento menor que a data de processamento", "confirma: Confirma Processamento",
                           "confirma: Confirma Processamento", "mensagem: Historico em branco"}));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 0);
}

// --- other desks: a killed payment, two cash passes at once

TEST_P(Variantes, ClienteProcessoMortoNoPagamentoGravaTudoOuNada)
{
    const QDate hoje = QDate::currentDate();
    const ChaveDuplicata a = titulo(QStringLiteral("A-100"), 100.00, hoje.addDays(-10));
    const ChaveDuplicata b = titulo(QStringLiteral("B-200"), 50.00, hoje.addDays(5));
    const QList<int> antes = estado();
    // The child program runs the customer payment on the same company folder, so a killed process
    // leaves its traces in this base.
    const QStringList args{QStringLiteral("baixacliente"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1")};
    // The child pauses at each named stage of the payment and is killed there. After each kill, no
    // table may hold any of its rows.
    for (const char* etapa : {"baixa", "saldo", "lote", "confirmando"}) {
        QProcess filho;
        filho.start(ProgramaFilho(), args + QStringList{QString::fromLatin1(etapa), a.duplicata, b.duplicata});
        ASSERT_TRUE(filho.waitForStarted());
        ASSERT_TRUE(EsperaSaida(filho, "pausa", 60000).contains("pausa")) << etapa << " " << filho.readAllStandardError().toStdString();
        MataFilho(filho);
        EXPECT_EQ(estado(), antes) << etapa;
        EXPECT_EQ(saldo(a), R(100.00)) << etapa;
    }
    QProcess filho;
    // "-" names no stage, so the child runs to the end. The result must equal a single in-process
    // payment: 100 + 1.00 interest, and 50.
    filho.start(ProgramaFilho(), args + QStringList{QStringLiteral("-"), a.duplicata, b.duplicata});
    ASSERT_TRUE(filho.waitForFinished(60000));
    ASSERT_EQ(filho.exitCode(), 0) << filho.readAllStandardError().toStdString();
    EXPECT_EQ(baixas(a), (QStringList{"1 100,00 1", "2 1,00 2"}));
    EXPECT_EQ(baixas(b), (QStringList{"1 50,00 1"}));
    EXPECT_EQ(lancamentos(a).size(), 3);
    EXPECT_EQ(lancamentos(b).size(), 2);
}

TEST_P(Variantes, AvistaDuasEstacoesUmaBaixaPorTitulo)
{
    const QDate hoje = QDate::currentDate();
    // 24 cash titles, enough that two passes running at once overlap on the same rows.
    constexpr int n = 24;
    for (int i = 0; i < n; ++i)
        titulo(QStringLiteral("V%1").arg(i, 3, 10, QLatin1Char('0')), 10.00 + i, hoje, {{"TIPO_VCTO", "A"}}, hoje);
    std::vector<std::unique_ptr<QProcess>> ps;
    for (int i = 0; i < 2; ++i) {
        ps.push_back(std::make_unique<QProcess>());
        // Both passes cover today only, from two processes sharing one company folder.
        ps.back()->start(ProgramaFilho(), {QStringLiteral("avista"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1"),
                                                            TextoData(hoje), TextoData(hoje)});
        ASSERT_TRUE(ps.back()->waitForStarted());
    }
    for (auto& p : ps)
        ASSERT_TRUE(EsperaSaida(*p, "pronto", 60000).contains("pronto")) << p->readAllStandardError().toStdString();
    // Both children first report "pronto" and only then get "vai", so the two passes start
    // together.
    for (auto& p : ps)
        p->write("vai\n");
    int baixados = 0;
    for (auto& p : ps) {
        ASSERT_TRUE(p->waitForFinished(90000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        const QByteArray s = p->readAllStandardOutput();
        const int i = s.indexOf("baixados ");
        ASSERT_GE(i, 0);
        // Each child prints "baixados N". The counts must add up to 24, with exactly one
        // settlement row per title.
        baixados += s.mid(i + 9).trimmed().toInt();
    }
    EXPECT_EQ(baixados, n);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), n);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT DUPLICATA) FROM BAIXADPL")), n);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Saldo <> 0")), 0);
}

// --- the windows (their wiring does not depend on the backend)

class VariantesJanela : public Variantes {};

// Edition 112 window: the list, the search, and the interest dialog that opens before posting on a
// late title.
TEST_P(VariantesJanela, Mod2ListaBuscaEJurosAntesDoOk)
{
    GaranteAplicacao();
    RegistroJanelas::defineAtual(nullptr);  // the program's windows: the strip dialog shows
    inst.sessao.EdicaoFilial = 112;
    const QDate hoje = QDate::currentDate();
    // N-300 has no registration number and must head the list. The total is 50 + 300 + 1000 =
    // 1350.00.
    titulo(QStringLiteral("N-300"), 50.00, hoje.addDays(10));
    titulo(QStringLiteral("R-200"), 300.00, hoje.addDays(3), {{"NUM_REGIST", "0002"}});
    const ChaveDuplicata atrasado = titulo(QStringLiteral("R-100"), 1000.00, hoje.addDays(-5), {{"NUM_REGIST", "0001"}});
    GravaLinha(*base, QStringLiteral("VENDEDOR.DB"), {{"Filial", 1}, {"Cod_Vende", 3}, {"NOME_VENDE", "CAIXA UM"}});
    auto* w = new TFoBaixaDuplMod2;
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Baixa de Duplicatas"));
    EXPECT_EQ(w->paginas->currentWidget(), w->pagLista);
    auto* modelo = w->grdTitulos->model();
    ASSERT_EQ(modelo->rowCount(), 3);
    EXPECT_EQ(modelo->index(0, 1).data().toString(), QStringLiteral("N-300"));  // no number first
    EXPECT_EQ(w->lblTotal->text().trimmed(), QStringLiteral("1.350,00"));
    w->edtBusca->setText(QString());
    // Typing "000" moves to row 1, the first numbered title, because the numberless one holds row
    // 0.
    w->edtBusca->insert(QStringLiteral("000"));
    emit w->edtBusca->textEdited(QStringLiteral("000"));
    EXPECT_EQ(w->grdTitulos->currentIndex().row(), 1);
    // The selected title has no settlement yet, so alteration and exclusion are off.
    EXPECT_FALSE(w->btnAlterar->isEnabled());
    EXPECT_FALSE(w->btnExcluir->isEnabled());
    GuardaCaptura(w, QStringLiteral("TFoBaixaDuplMod2-lista"));

    w->BaixarClick();
    ASSERT_EQ(w->paginas->currentWidget(), w->pagBaixa);
    EXPECT_TRUE(w->grpDiasAtraso->isVisibleTo(w));
    // R-100 is due five days ago, so the late-days box shows 5.
    EXPECT_EQ(w->lblDiasAtraso->text(), QStringLiteral("5"));
    EXPECT_EQ(w->edtRegistro->text(), QStringLiteral("0001"));
    w->cmpHistorico->defineValor(1);
    w->cmpOperador->defineValor(3);
    GuardaCaptura(w, QStringLiteral("TFoBaixaDuplMod2-baixa"));
    // "OK" with "Valor" never entered: the interest dialog first; closed otherwise, nothing written.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<TfoBaixaJuros*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->reject();
    });
    w->GravaBaixaDuplicata();
    EXPECT_EQ(w->paginas->currentWidget(), w->pagLista);
    EXPECT_TRUE(baixas(atrasado).isEmpty());

    w->BaixarClick();
    w->cmpHistorico->defineValor(1);
    w->cmpOperador->defineValor(3);
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<TfoBaixaJuros*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        // 500.00 covers principal p plus 5 days of interest on p: p × 1.005 = 500 gives p =
        // 497.51, and the interest is 2.49.
        dlg->edtValorAPagar->setText(QStringLiteral("500,00"));
        dlg->btnOk->click();
    });
    inst.dialogos.responde(QStringLiteral("3305"));  // "Conta de juros"
    bool autenticou = false;
    // The strip dialog is caught on opening. The interest it is given must be 2.49, i.e. 249
    // cents.
    const auto fita = AoAbrirModal("TfoImprAutenticacao", [&](QWidget* d) {
        autenticou = true;
        EXPECT_EQ(DadosAutenticacaoPendentes().JurosBaixa, Dinheiro::deCentavos(249));
        d->close();
    });
    w->GravaBaixaDuplicata();
    EXPECT_TRUE(autenticou);
    EXPECT_EQ(w->paginas->currentWidget(), w->pagLista);
    // 5 days at 0.0010 a day: 500.00 pays 497.51 of principal and 2.49 of interest.
    EXPECT_EQ(baixas(atrasado), (QStringList{"1 497,51 1", "2 2,49 2"}));
    // After posting, the same title stays selected and now has a settlement, so alteration is on.
    EXPECT_EQ(w->grdTitulos->currentIndex().row(), 1);
    EXPECT_TRUE(w->btnAlterar->isEnabled());
    w->close();
}

// "Contra Part. Fluxo" is the cash-flow counterpart history, chosen among the histories.
TEST_P(VariantesJanela, Mod2ContraPartidaDoFluxoEUmHistorico)
{
    GaranteAplicacao();
    const ChaveDuplicata t = titulo(QStringLiteral("R-100"), 100.00, QDate::currentDate().addDays(5));
    // An accounting account exists, but the counterpart list must offer only histories.
    GravaLinha(*base, QStringLiteral("PLNCTAFC.DB"), {{"Filial", 1}, {"Reduzido", 41}, {"DESCRICAO", "CAIXA"}, {"NIVEL", "5"}});
    auto* w = new TFoBaixaDuplMod2;
    w->show();
    w->BaixarClick();
    ASSERT_EQ(w->paginas->currentWidget(), w->pagBaixa);
    // History 9 is listed and account 41 is not.
    EXPECT_GE(w->cmpContraFluxo->lista->findData(9), 0);
    EXPECT_EQ(w->cmpContraFluxo->lista->findData(41), -1);
    w->cmpHistorico->defineValor(1);
    w->cmpContraFluxo->defineValor(9);
    w->GravaBaixaDuplicata();
    // The counterpart is saved as history code 9 in CodHisBx2, with no reduced account.
    Consulta q(*base, QStringLiteral("SELECT CodHisBx2, Contr_Redu FROM BAIXADPL WHERE DUPLICATA = ?"), {t.duplicata});
    ASSERT_TRUE(q.executa() && q.proximo()) << inst.dialogos.registro.join('|').toStdString();
    EXPECT_EQ(q.valor(0).toInt(), 9);
    EXPECT_EQ(q.valor(1).toInt(), 0);
    w->close();
}

TEST_P(VariantesJanela, Mod3BuscaPeloNumeroMostraOCliente)
{
    GaranteAplicacao();
    titulo(QStringLiteral("A-100"), 10.00, QDate(2024, 4, 1));
    titulo(QStringLiteral("B-200"), 10.00, QDate(2024, 4, 1));
    auto* w = new TFoBaixaDuplMod3;
    w->show();
    EXPECT_EQ(w->objectName(), QStringLiteral("TFoBaixaDuplMod3"));
    // The by-number window hides the open-only filter and the total.
    EXPECT_FALSE(w->chkSoAberto->isVisibleTo(w));
    EXPECT_FALSE(w->lblTotal->isVisibleTo(w));
    w->edtBusca->setText(QStringLiteral("B-200"));
    // Leaving the search field after typing B-200 selects its row and shows its customer's name.
    w->SaiBusca();
    EXPECT_EQ(w->grdTitulos->currentIndex().row(), 1);
    EXPECT_EQ(w->lblCliente->text(), QStringLiteral("CLIENTE TESTE"));
    GuardaCaptura(w, QStringLiteral("TFoBaixaDuplMod3-lista"));
    w->BaixarClick();
    // The registration field is hidden in the by-number variant.
    EXPECT_FALSE(w->edtRegistro->isVisibleTo(w));
    GuardaCaptura(w, QStringLiteral("TFoBaixaDuplMod3-baixa"));
    w->close();
}

// "2ª Via Carnê" of both windows, in any edition: the authentication dialog on the title,
// the strip preselected and the choice free.
TEST_P(VariantesJanela, Mod2EMod3SegundaViaAbreAAutenticacao)
{
    GaranteAplicacao();
    const ChaveDuplicata t = titulo(QStringLiteral("A-100"), 100.00, QDate::currentDate().addDays(5));
    for (bool porNumero : {false, true}) {
        // The by-number window is used through the registration window's type, so both are checked
        // with the same calls.
        TFoBaixaDuplMod2* w = porNumero ? new TFoBaixaDuplMod3 : new TFoBaixaDuplMod2;
        w->show();
        ASSERT_TRUE(w->btnSegundaVia->isVisibleTo(w));
        EXPECT_EQ(w->btnSegundaVia->text(), QStringLiteral("2ª Via Carnê"));
        if (porNumero) {
            w->edtBusca->setText(t.duplicata);
            // The by-number window needs a title found first.
            w->SaiBusca();
        }
        w->btnSegundaVia->click();
        // The recorded list keeps growing across the loop, so the second window makes it two.
        ASSERT_EQ(janelas.abertas.size(), porNumero ? 2 : 1);
        EXPECT_EQ(janelas.abertas.last(), QStringLiteral("TfoImprAutenticacao"));
        EXPECT_EQ(janelas.autenticacoes.last().ModoInicial, ModoAutenticacao::Autenticacao);
        EXPECT_FALSE(janelas.autenticacoes.last().ModoFixo);
        EXPECT_EQ(janelas.autenticacoes.last().Duplicata, t.duplicata);
        w->close();
    }
}

TEST_P(VariantesJanela, ClienteListaSelecionaCalculaTrocoEBaixa)
{
    GaranteAplicacao();
    const QDate hoje = QDate::currentDate();
    const ChaveDuplicata atrasado = titulo(QStringLiteral("A-100"), 100.00, hoje.addDays(-10));
    const ChaveDuplicata aVencer = titulo(QStringLiteral("B-200"), 50.00, hoje.addDays(5));
    auto* w = new TFoBaixaDuplCliente;
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Baixa Automática de Documentos"));
    ASSERT_EQ(w->cbxCliente->count(), 1);
    // Calling load twice must still list each of the two titles once.
    w->OkClick();
    w->OkClick();  // twice: every title once
    ASSERT_EQ(w->lstDocumentos->count(), 2);
    EXPECT_EQ(w->chaves.size(), 2);
    // The first line starts with the late title's due date and number, in the visible-line format.
    EXPECT_TRUE(w->lstDocumentos->item(0)->text().startsWith(TextoData(hoje.addDays(-10)) + QStringLiteral(" - A-100")));
    w->SelecionarTodosClick();
    w->cbxHistorico->setCurrentIndex(w->cbxHistorico->findData(1));
    GuardaCaptura(w, QStringLiteral("TFoBaixaDuplCliente"));
    QString troco;
    // Handled once the modal change dialog runs: the total shows 151,00, and 200,00 received gives
    // 49,00 in change.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<TfoCalculaTroco*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Cálculo de Troco"));
        EXPECT_EQ(dlg->edtTotal->text(), QStringLiteral("151,00"));
        dlg->edtRecebido->setText(QStringLiteral("200,00"));
        dlg->SaiRecebido();
        troco = dlg->edtTroco->text();
        GuardaCaptura(dlg, QStringLiteral("TfoCalculaTroco"));
        dlg->btnFechar->click();
    });
    inst.dialogos.responde(true);
    w->BaixarClick();
    EXPECT_EQ(troco, QStringLiteral("49,00"));
    // Settled titles leave the list.
    EXPECT_EQ(w->lstDocumentos->count(), 0);
    EXPECT_EQ(baixas(atrasado), (QStringList{"1 100,00 1", "2 1,00 2"}));
    EXPECT_EQ(baixas(aVencer), (QStringList{"1 50,00 1"}));
    w->close();
}

TEST_P(VariantesJanela, AvistaPassaComABarraDeProgresso)
{
    GaranteAplicacao();
    const QDate hoje = QDate::currentDate();
    const ChaveDuplicata t = titulo(QStringLiteral("A"), 200.00, hoje.addDays(2), {{"TIPO_VCTO", "A"}}, hoje);
    auto* w = new TfoBaixaDuplAvista;
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Baixa Duplicatas A Vista"));
    EXPECT_EQ(w->edtInicio->date(), hoje);
    w->cmpHistorico->defineValor(1);
    GuardaCaptura(w, QStringLiteral("TfoBaixaDuplAvista"));
    inst.dialogos.responde(true);
    w->OkClick();
    // One title was processed, so the bar ends at 1.
    EXPECT_EQ(w->barra->value(), 1);
    EXPECT_EQ(baixas(t), QStringList{QStringLiteral("1 200,00 1")});
    w->close();
}

// "Cancelar" while the pass runs stops it between titles, says how far it went and keeps the
// window; each title is settled whole or not at all.
TEST_P(VariantesJanela, AvistaCancelarParaEntreTitulos)
{
    GaranteAplicacao();
    const QDate hoje = QDate::currentDate();
    QList<ChaveDuplicata> ts;
    for (const char* d : {"A", "B", "C"})
        ts << titulo(QString::fromLatin1(d), 200.00, hoje.addDays(2), {{"TIPO_VCTO", "A"}}, hoje);
    auto* w = new TfoBaixaDuplAvista;
    QPointer<TfoBaixaDuplAvista> viva(w);
    w->show();
    w->cmpHistorico->defineValor(1);
    inst.dialogos.responde(true);
    // Clicks "Cancelar" once the first title is done, from inside the pass.
    inst.dialogos.aoProgredir = [&](int feito) {
        if (feito == 1)
            w->btnCancelar->click();
    };
    w->OkClick();
    inst.dialogos.aoProgredir = nullptr;
    int baixadas = 0;
    for (const ChaveDuplicata& t : std::as_const(ts))
        baixadas += int(baixas(t).size());
    // Exactly one title holds a settlement; the other two have none.
    EXPECT_EQ(baixadas, 1);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).last(),
              QStringLiteral("Processamento interrompido pelo usuário após 1 de 3.\nBaixados: 1 - total 200,00\n"
                             "Não baixados: 2 (recusados: 0; ignorados: 0; não tentados: 2)"));
    QApplication::processEvents();
    // The window must survive the cancelled pass and stay visible.
    ASSERT_FALSE(viva.isNull());
    EXPECT_TRUE(w->isVisible());
    w->close();
}

// The posting tests run on both SQLite and PostgreSQL. The window tests run on SQLite only.
INSTANTIATE_TEST_SUITE_P(Bases, Variantes, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
INSTANTIATE_TEST_SUITE_P(Bases, VariantesJanela, ::testing::Values(TipoBase::SQLite), NomeBase);

}  // namespace
