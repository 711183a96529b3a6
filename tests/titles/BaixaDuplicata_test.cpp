// Posting, changing and deleting settlements: one transaction per posting, the main row and
// each extra row booked, questions before any write, nothing written on a refusal, a killed
// process, and two desks settling on the same day.
#include "AplicacaoTeste.h"
#include "core/Etapas.h"
#include "EmpresaTeste.h"
#include "JanelasGravadas.h"
#include "ProcessoTeste.h"
#include "core/Consulta.h"
#include "core/Empresas.h"
#include "core/GuardaOperacao.h"
#include "core/LogSistema.h"
#include "core/Tabela.h"
#include "titles/BaixaDuplicata.h"
#include "titles/JurosMora.h"
#include "titles/GravaBaixa.h"
#include "titles/Duplicatas.h"
#include "titles/LoteContabil.h"
#include "titles/ui/TFoBaixaDupli.h"
#include "titles/ui/TfoBaixaJuros.h"
#include "documents/ui/TfoImprAutenticacao.h"
#include "titles/ChequeCartao.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// Turns a double into a Dinheiro, so expectations such as R(95.00) compare exact amounts in cents
// instead of doubles.
Dinheiro R(double v) { return Dinheiro::deDouble(v); }

// With the Repete flags off, LembrancaInicial gives the day passed in for both dates and zero for
// every remembered code. With edition 95 and all four flags on, the accounting date moves to the
// next day (2024-03-07 becomes 2024-03-08) and the session's Ultimo* values come back.
TEST(LembrancaBaixa, DatasDaEdicao95EUltimosValoresDaSessao)
{
    DadosSessao s;
    // LembrancaInicial reads the session installed here. It must be set before the first call and
    // cleared at the end, so later tests do not reach this stack object.
    DadosSessao::defineAtual(&s);
    const QDate hoje(2024, 3, 7);
    s.UltimoHistoricoBaixa = 7;
    s.UltimaContaContabilBaixa = 1101;
    s.UltimoNegocioBaixa = 2;
    s.UltimoTipoPagtoBaixa = 3;
    LembrancaBaixa l = LembrancaInicial(hoje);
    EXPECT_EQ(l.dataPag, hoje);
    EXPECT_EQ(l.dataCon, hoje);
    EXPECT_EQ(l.codHisto + l.codContab + l.codNegocio + l.dadirPagto, 0);  // settings off by default
    // The same call is repeated after changing only the session, so each difference in the second
    // set of expectations comes from edition 95 and the Repete flags.
    s.EdicaoFilial = 95;
    s.RepeteHistoricoBaixa = s.RepeteContaContabilBaixa = s.RepeteNegocioBaixa = s.RepeteTipoPagtoBaixa = true;
    l = LembrancaInicial(hoje);
    EXPECT_EQ(l.dataPag, hoje);
    EXPECT_EQ(l.dataCon, QDate(2024, 3, 8));
    EXPECT_EQ(l.codHisto, 7);
    EXPECT_EQ(l.codContab, 1101);
    EXPECT_EQ(l.codNegocio, 2);
    EXPECT_EQ(l.dadirPagto, 3);
    DadosSessao::defineAtual(nullptr);
}

class Baixa : public EmpresaTeste {
protected:
    // The authentication dialog a settlement opens is recorded, not shown.
    JanelasGravadas janelas;
    void SetUp() override
    {
        // The base set-up runs first because base and inst, used below, come from it.
        EmpresaTeste::SetUp();
        // Session values the posting reads: the user code later shows up in PAGOVEND, and the
        // edition decides which steps run. Tests raise the edition where they need a branch that
        // edition 1 skips.
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.CodigoUsuario = QStringLiteral("JOSE");
        inst.sessao.EdicaoFilial = 1;
        inst.sessao.LojaEmpresa = 4;
        cadastros(*base);
        DefineJanelaChequeCartao([this](const QVariantMap& linha) -> std::optional<QVariantMap> {
            eventos << QStringLiteral("cheque");
            EXPECT_FALSE(base->emOperacao());
            ++cheques;
            if (!chequeConfirma)
                return std::nullopt;
            QVariantMap l = linha;
            l.insert(QStringLiteral("Conta"), QStringLiteral("1234"));
            l.insert(QStringLiteral("Agencia"), QStringLiteral("0001"));
            l.insert(QStringLiteral("Vencimento"), QDate::currentDate());
            return l;
        });
        // Each accounting entry is logged as "lancamento <codReduz> <value> <dC>". A full 150.00
        // receipt, for example, yields "lancamento 77 150,00 1" and then "lancamento 1101 150,00
        // 0".
        DefineJanelaLancaContabil([this](LancamentoContabil& l) {
            EXPECT_FALSE(base->emOperacao());
            eventos << QStringLiteral("lancamento %1 %2 %3").arg(l.codReduz).arg(l.valor.formata(), l.dC);
        });
        // Question texts go into the same eventos list as cheques and entries, so one list records
        // the order of every interaction.
        inst.dialogos.aoPerguntar = [this](const QString& r) {
            EXPECT_FALSE(base->emOperacao()) << r.toStdString();
            eventos << r;
        };
    }
    // The hooks are global and their lambdas capture this fixture, so they are cleared before it
    // is destroyed. Otherwise the next test would call into a dead object.
    void TearDown() override
    {
        DefineJanelaChequeCartao(nullptr);
        DefineJanelaLancaContabil(nullptr);
        ObservaEtapa(QStringLiteral("baixa"), nullptr);
    }
    // Changes and deletions of settlements ask for access code 126 ("BAIXA").
    void exigeCodigo126()
    {
        // "BAIXA" in CONTEUDO is the answer the tests type to pass the prompt; "ERRADA" is used as
        // the refused answer.
        GravaLinha(*base, QStringLiteral("Acesso.db"),
                   {{"FILIAL", 1}, {"CODIGO", 126}, {"CONTEUDO", "BAIXA"}, {"DESCRICAO", "Baixas"}, {"Inf_Usuario", "N"}});
    }
    // Keeps the dialogs shown by the time the posting is confirmed (before its commit).
    void guardaDialogosNaConfirmacao(QStringList& vistos)
    {
        // vistos is captured by reference, so the caller's list must outlive the posting. The
        // observer is removed in TearDown.
        ObservaEtapa(QStringLiteral("baixa"), [this, &vistos](const QString& e) {
            if (e == QLatin1String("confirmada"))
                vistos = inst.dialogos.registro;
        });
    }

    // Histories: 1 plain receipt, 2 interest with interest account 3305, 5 discount, and 9 partial
    // receipt with DEVE_HISTO "N". CRECFG names history 5 for discounts, a rate of 3.0 and
    // accounting "S". Payment type 3 has LancaFluxoCheque "S", which triggers the cheque dialog;
    // type 4 does not.
    void cadastros(BaseDados& b)
    {
        GravaLinha(b, QStringLiteral("Filial.DB"), {{"Filial", 1}, {"NOME", "MATRIZ"}, {"FechaCaixa", false}});
        GravaLinha(b, QStringLiteral("CRECFG.DB"),
                   {{"Filial", 1}, {"Contabil", "S"}, {"HistDesc", 5}, {"Taxa_Mes", 3.0}, {"DiasSemJuro", 5}});
        // Writes one HISTCC row. The arguments follow the order of the fields: code, description,
        // type, DEVE_HISTO, TipoContabil and interest account.
        auto hist = [&](int c, const char* d, const char* tipo, const char* deve, const char* tc, int cta) {
            GravaLinha(b, QStringLiteral("HISTCC.DB"),
                       {{"Cod_Histo", c}, {"DESC_HISTO", d}, {"TIPO_HISTO", tipo}, {"DEVE_HISTO", deve},
                        {"TipoContabil", tc}, {"Cta_Juros", cta}});
        };
        hist(1, "RECEBIMENTO", "1", "1", "B", 0);
        hist(2, "JUROS RECEBIDOS", "2", "1", "J", 3305);
        hist(5, "DESCONTO CONCEDIDO", "1", "1", "D", 0);
        hist(9, "RECEBIMENTO PARCIAL", "1", "N", "B", 0);
        GravaLinha(b, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 77}, {"Sistema", "0"}, {"NOME", "CLIENTE TESTE"}});
        GravaLinha(b, QStringLiteral("TIPOD_CC.DB"), {{"TDoc_Cod", 1}, {"LancaContabil", "S"}});
        GravaLinha(b, QStringLiteral("DadirPgt.db"), {{"Codigo", 3}, {"Descricao", "CHEQUE"}, {"LancaFluxoCheque", "S"}});
        GravaLinha(b, QStringLiteral("DadirPgt.db"), {{"Codigo", 4}, {"Descricao", "DINHEIRO"}, {"LancaFluxoCheque", "N"}});
    }
    // Writes an open receivable (SISTEMA "0") of customer 77 whose Saldo equals its value, and
    // returns its key. By default it is A-100, entered 2024-03-01, for 150.00, due ten days from
    // today, so it is not yet overdue.
    ChaveDuplicata titulo(const QString& dup = QStringLiteral("A-100"), const QDate& ent = QDate(2024, 3, 1),
                          double valor = 150.00, const QDate& venc = QDate::currentDate().addDays(10))
    {
        const ChaveDuplicata t{1, QStringLiteral("0"), 77, dup, ent};
        GravaLinha(*base, QStringLiteral("Duplicat.DB"),
                   {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 77}, {"DUPLICATA", dup}, {"DATA_ENT", ent}, {"VALOR", valor},
                    {"Saldo", valor}, {"DATA_VEN", venc}, {"TDoc_Cod", 1}});
        return t;
    }
    // Builds a posting's input: paid today, history 1, counterpart 1101, bank 12 and cheque
    // 000123. The accounting date is fixed at 2024-03-07, so the batch number and key the tests
    // query do not depend on the day the suite runs.
    DadosBaixa nova(const ChaveDuplicata& t, double valor, int hist = 1, int contab = 1101)
    {
        DadosBaixa d;
        d.titulo = t;
        d.dataPag = QDate::currentDate();
        d.dataCon = QDate(2024, 3, 7);
        d.codHisto = hist;
        d.valor = R(valor);
        d.codContab = contab;
        d.codBanco = 12;
        d.nrCheque = QStringLiteral("000123");
        return d;
    }
    // Runs a single-value query on the company base, or on b when given, and fails the test on a
    // query error. Because it returns toInt, it also reads a single integer column such as
    // Cod_Histo or Dias.
    int conta(const QString& sql, const QVariantList& v = {}, BaseDados* b = nullptr)
    {
        QString erro;
        const QVariant r = Consulta::escalar(b ? *b : *base, sql, v, &erro);
        EXPECT_TRUE(r.isValid()) << erro.toStdString();
        return r.toInt();
    }
    // t.valores() must give the five key values in the order of the placeholders: branch, system,
    // customer, number and entry date.
    Dinheiro saldo(const ChaveDuplicata& t)
    {
        return Dinheiro::deVariant(Consulta::escalar(*base,
                                                     QStringLiteral("SELECT Saldo FROM Duplicat WHERE Filial = ? AND SISTEMA = ? "
                                                                    "AND Cod_Clifor = ? AND DUPLICATA = ? AND DATA_ENT = ?"),
                                                     t.valores()));
    }
    // The audit table is named from today's date and may not exist before the first audited
    // action. Zero is returned in that case so estado() works on a fresh base.
    int linhasLog()
    {
        const QString n = NomeTabelaLogSistema(QDate::currentDate());
        return base->existeTabela(NomeTabelaSql(n)) ? conta(QStringLiteral("SELECT COUNT(*) FROM ") + NomeTabelaSql(n)) : 0;
    }
    // Walks the rows in AutoInc order and keeps the last one as "Acao Log", for example "I
    // Inclusao de Baixa …". It returns an empty string when the table has no rows.
    QString ultimoLog()
    {
        const QString n = NomeTabelaSql(NomeTabelaLogSistema(QDate::currentDate()));
        Consulta q(*base, QStringLiteral("SELECT Log, Acao FROM ") + n + QStringLiteral(" ORDER BY AutoInc"));
        EXPECT_TRUE(q.executa());
        QString ultimo;
        while (q.proximo())
            ultimo = q.valor(1).toString() + QLatin1Char(' ') + q.valor(0).toString();
        return ultimo;
    }
    // "Num_Seq TipoBaixa" of every settlement row.
    QStringList tiposBaixa()
    {
        // An extra row with no type comes out as "2 " with a trailing space. That is the form the
        // discount and interest tests expect.
        Consulta q(*base, QStringLiteral("SELECT Num_Seq, TipoBaixa FROM BAIXADPL ORDER BY Num_Seq"));
        EXPECT_TRUE(q.executa());
        QStringList r;
        while (q.proximo())
            r << QString::number(q.valor(0).toInt()) + QLatin1Char(' ') + q.valor(1).toString();
        return r;
    }
    // Every table a posting writes, counted.
    QList<int> estado()
    {
        // Tests index this list by position: 0 BAIXADPL, 1 LOTECTB, 2 Loteictb, 3 LctoCtbBaixa, 4
        // Cheque, 5 audit lines. Reordering it breaks the depois[i] checks.
        return {conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), conta(QStringLiteral("SELECT COUNT(*) FROM LOTECTB")),
                conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), conta(QStringLiteral("SELECT COUNT(*) FROM LctoCtbBaixa")),
                conta(QStringLiteral("SELECT COUNT(*) FROM Cheque")), linhasLog()};
    }
    void garanteTabelas()
    {
        // estado() counts these tables with plain SELECTs, so each must open before the first
        // posting. The test stops here if any cannot be opened.
        for (const char* t : {"BAIXADPL.DB", "LOTECTB.DB", "Loteictb.DB", "LctoCtbBaixa.DB", "Cheque.DB"}) {
            Tabela x(*base, QString::fromLatin1(t));
            ASSERT_TRUE(x.abre());
        }
    }

    QStringList eventos;
    int cheques = 0;
    bool chequeConfirma = true;
};

// A full payment of 150.00 gives row sequence 1, a zero balance, one batch header for the
// accounting date and two batch lines keyed by Num_Baixa 1 and the document. It also writes an "I"
// audit line that names the title and the payment date.
TEST_P(Baixa, LancamentoPrincipalEContrapartidaNumaTransacao)
{
    const ChaveDuplicata t = titulo();
    LembrancaBaixa lembra = LembrancaInicial();
    ResultadoBaixa r;
    // lembra is passed by reference and comes back with this posting's history and account. The
    // checks at the end rely on that.
    ASSERT_TRUE(GravaBaixaDuplicata(nova(t, 150.00), lembra, &r));
    EXPECT_EQ(r.sequencia, 1);
    EXPECT_EQ(saldo(t), R(0));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LOTECTB WHERE Filial = 1 AND Num_Lote = 20240307 AND Tipo_Lote = 6")), 1);
    EXPECT_EQ(eventos, QStringList({QStringLiteral("lancamento 77 150,00 1"), QStringLiteral("lancamento 1101 150,00 0")}));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb WHERE Num_Baixa = 1 AND Documento = 'A-100'")), 2);
    EXPECT_EQ(ultimoLog(), QStringLiteral("I Inclusao de Baixa de Duplicata A-100 |CodClifor 77 |Dt Entrada01/03/2024 |Dt Pagto ")
                               + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // The stored row carries the session user JOSE, type "B", the title's document type 1 and bank
    // 12 from the input.
    Consulta b(*base, QStringLiteral("SELECT PAGOVEND, TipoBaixa, TDoc_Cod, Cod_Banco, DATA_CON FROM BAIXADPL"));
    ASSERT_TRUE(b.executa() && b.proximo());
    EXPECT_EQ(b.valor(0).toString(), QStringLiteral("JOSE"));
    EXPECT_EQ(b.valor(1).toString(), QStringLiteral("B"));
    EXPECT_EQ(b.valor(2).toInt(), 1);
    EXPECT_EQ(b.valor(3).toInt(), 12);
    // Remembered for the next settlement and in the session.
    EXPECT_EQ(lembra.codHisto, 1);
    EXPECT_EQ(lembra.codContab, 1101);
    EXPECT_EQ(Sessao().UltimoHistoricoBaixa, 1);
    EXPECT_EQ(Sessao().UltimaContaContabilBaixa, 1101);
}

TEST_P(Baixa, DescontoLancaPrincipalEDepoisALinhaExtra)
{
    // Edition 112 is the one under which the discount fields take effect in these tests.
    inst.sessao.EdicaoFilial = 112;
    // A 5 percent discount on 100.00 gives a main row of 95.00 and extra row 2 of 5.00, which is
    // 100 − 95 − 5 = 0 left. Row 2 takes history 5 from CRECFG HistDesc, bank 12 and no
    // counterpart account.
    const ChaveDuplicata t = titulo(QStringLiteral("A-100"), QDate(2024, 3, 1), 100.00);
    DadosBaixa d = nova(t, 100.00);
    d.descontoDigitado = R(5);
    d.descontoPercentual = true;
    d.dadirPagto = 4;
    LembrancaBaixa lembra = LembrancaInicial();
    ResultadoBaixa r;
    ASSERT_TRUE(GravaBaixaDuplicata(d, lembra, &r));
    EXPECT_EQ(r.sequenciasExtras, QList<int>({2}));
    Consulta q(*base, QStringLiteral("SELECT Num_Seq, VALOR, Cod_Histo, Cod_Banco, Cod_Contab FROM BAIXADPL ORDER BY Num_Seq"));
    ASSERT_TRUE(q.executa());
    ASSERT_TRUE(q.proximo());
    EXPECT_EQ(Dinheiro::deVariant(q.valor(1)), R(95.00));
    ASSERT_TRUE(q.proximo());
    EXPECT_EQ(q.valor(0).toInt(), 2);
    EXPECT_EQ(Dinheiro::deVariant(q.valor(1)), R(5.00));
    EXPECT_EQ(q.valor(2).toInt(), 5);
    EXPECT_EQ(q.valor(3).toInt(), 12);  // this settlement's bank, not the previous posting's
    EXPECT_EQ(q.valor(4).toInt(), 0);
    // Main row (customer and counterpart), then the discount row's customer entry (a debit).
    EXPECT_EQ(eventos, QStringList({QStringLiteral("lancamento 77 95,00 1"), QStringLiteral("lancamento 1101 95,00 0"),
                                    QStringLiteral("lancamento 77 5,00 0")}));
    // Only one batch line belongs to row 2: the customer entry of the discount, which is the third
    // event above.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb WHERE Num_Baixa = 2")), 1);
    // The discount row carries no TipoBaixa: a "D" would drop it from the period closing's payments.
    EXPECT_EQ(tiposBaixa(), (QStringList{"1 B", "2 "}));
    EXPECT_EQ(saldo(t), R(0));
    // The remembered history stays 1, the main row's history, and not the extra row's 5. Payment
    // type 4 is kept in the session.
    EXPECT_EQ(lembra.codHisto, 1);
    EXPECT_EQ(Sessao().UltimoHistoricoBaixa, 1);
    EXPECT_EQ(Sessao().UltimoTipoPagtoBaixa, 4);
}

// The percent discount and the interest are products of amounts: exact where 64 bits wrapped;
// past the range the settlement is refused before anything is written.
TEST_P(Baixa, DescontoEJurosGrandesExatosOuRecusadosSemEscrita)
{
    // Edition 112 so the percent discount below is applied, as in the previous test.
    inst.sessao.EdicaoFilial = 112;
    // Reads one row's VALOR by title and sequence, so each case checks its own main row and extra
    // row.
    auto valorSeq = [&](const char* dup, int seq) {
        return Dinheiro::deVariant(Consulta::escalar(
            *base, QStringLiteral("SELECT VALOR FROM BAIXADPL WHERE DUPLICATA = ? AND Num_Seq = ?"), {dup, seq}));
    };
    struct Caso {
        const char* dup;
        double valor;
        double percentual;
        double desconto;
    } casos[] = {{"D-100", 1000000000.00, 100, 1000000000.00}, {"D-10", 9300000000.00, 10, 930000000.00}};
    // One LembrancaBaixa is carried across every posting, as across settlements in one session.
    LembrancaBaixa lembra;
    for (const Caso& c : casos) {
        const ChaveDuplicata t = titulo(QString::fromLatin1(c.dup), QDate(2024, 3, 1), c.valor);
        DadosBaixa d = nova(t, c.valor);
        d.descontoDigitado = R(c.percentual);
        d.descontoPercentual = true;
        d.dadirPagto = 4;
        ASSERT_TRUE(GravaBaixaDuplicata(d, lembra)) << c.dup;
        EXPECT_EQ(valorSeq(c.dup, 1), R(c.valor - c.desconto)) << c.dup;
        EXPECT_EQ(valorSeq(c.dup, 2), R(c.desconto)) << c.dup;
        EXPECT_EQ(saldo(t), R(0)) << c.dup;
    }
    // One day late at 3 % on 99.999.999.999,99: the interest row holds 100.000.000,00.
    const ChaveDuplicata j = titulo(QStringLiteral("J-1"), QDate(2024, 3, 1), 99999999999.99);
    DadosBaixa dj = nova(j, 99999999999.99);
    dj.jurosBaixa = CalculaJurosMora(R(99999999999.99), 1, 3.0).juros;
    ResultadoBaixa r;
    ASSERT_TRUE(GravaBaixaDuplicata(dj, lembra, &r));
    EXPECT_EQ(r.sequenciasExtras, QList<int>({2}));
    // Row 1 takes the full principal. The interest is a separate row 2 and does not change the
    // principal's value.
    EXPECT_EQ(valorSeq("J-1", 2), R(100000000.00));

    // Past the range: a discount of 100000 % of 1.000.000.000.000,00, an interest out of range.
    garanteTabelas();
    const ChaveDuplicata g = titulo(QStringLiteral("G-1"), QDate(2024, 3, 1), 1000000000000.00);
    const QList<int> antes = estado();
    DadosBaixa d = nova(g, 1000000000000.00);
    // 100000 % of 1.000.000.000.000,00 is 1.000.000.000.000.000,00, past the range of the amounts.
    d.descontoDigitado = R(100000);
    d.descontoPercentual = true;
    d.dadirPagto = 4;
    EXPECT_FALSE(GravaBaixaDuplicata(d, lembra));
    // Same title with a small payment. Now only the interest, computed on 900.000.000.000.000,00
    // over 1000 days, is out of range.
    d = nova(g, 1000.00);
    d.jurosBaixa = CalculaJurosMora(R(900000000000000.00), 1000, 3.0).juros;
    EXPECT_FALSE(GravaBaixaDuplicata(d, lembra));
    // Each refusal shows exactly one MensagemValorForaDoLimite error, in the order of the two
    // postings.
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")), QStringList({MensagemValorForaDoLimite, MensagemValorForaDoLimite}));
    // Neither refusal leaves a row, batch, cheque or audit line, and the title keeps its full
    // balance.
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(saldo(g), R(1000000000000.00));
}

// An interest of 3,50 on a full payment adds row 2 under history 2. Its entry goes to 3305, the
// Cta_Juros of history 2. The balance still ends at zero and the remembered history stays 1.
TEST_P(Baixa, JurosLancaPrincipalEDepoisAContaDeJuros)
{
    const ChaveDuplicata t = titulo();
    DadosBaixa d = nova(t, 150.00);
    d.jurosBaixa = R(3.50);
    LembrancaBaixa lembra;
    ResultadoBaixa r;
    ASSERT_TRUE(GravaBaixaDuplicata(d, lembra, &r));
    EXPECT_EQ(r.sequenciasExtras, QList<int>({2}));
    // conta() reads the integer column directly, here the history of row 2.
    EXPECT_EQ(conta(QStringLiteral("SELECT Cod_Histo FROM BAIXADPL WHERE Num_Seq = 2")), 2);
    EXPECT_EQ(eventos, QStringList({QStringLiteral("lancamento 77 150,00 1"), QStringLiteral("lancamento 1101 150,00 0"),
                                    QStringLiteral("lancamento 3305 3,50 1")}));
    EXPECT_EQ(saldo(t), R(0));  // history 2 does not reduce the balance
    EXPECT_EQ(tiposBaixa(), (QStringList{"1 B", "2 "}));
    EXPECT_EQ(lembra.codHisto, 1);
    // Payables never post an interest row.
    const ChaveDuplicata p{1, QStringLiteral("1"), 77, QStringLiteral("P-1"), QDate(2024, 3, 1)};
    // The payable is written directly because titulo() always writes SISTEMA "0".
    GravaLinha(*base, QStringLiteral("Duplicat.DB"),
               {{"Filial", 1}, {"SISTEMA", "1"}, {"Cod_Clifor", 77}, {"DUPLICATA", "P-1"}, {"DATA_ENT", p.dataEnt},
                {"VALOR", 50.0}, {"Saldo", 50.0}, {"TDoc_Cod", 1}});
    DadosBaixa dp = nova(p, 50.00);
    dp.jurosBaixa = R(3.50);
    // The same LembrancaBaixa and ResultadoBaixa are reused. The result must show no extra
    // sequences even though jurosBaixa is set.
    ASSERT_TRUE(GravaBaixaDuplicata(dp, lembra, &r));
    EXPECT_TRUE(r.sequenciasExtras.isEmpty());
}

// History 9 with payment type 3: the cheque dialog comes first, then the okCancela question about
// history 9, then the two entries. Answering yes marks the title DEVE_JURO "S". The cheque row
// keeps the input's number and the title's document.
TEST_P(Baixa, PerguntasNaOrdemAntesDeQualquerEscrita)
{
    const ChaveDuplicata t = titulo();
    // The third argument of nova() selects history 9, whose DEVE_HISTO is "N".
    DadosBaixa d = nova(t, 100.00, 9);
    d.dadirPagto = 3;
    inst.dialogos.responde(true);  // "Historico com opcao de juros/Despesas em aberto"
    LembrancaBaixa lembra;
    ASSERT_TRUE(GravaBaixaDuplicata(d, lembra));
    EXPECT_EQ(eventos, QStringList({QStringLiteral("cheque"),
                                    QStringLiteral("okCancela: RECEBIMENTO PARCIAL => DUPLICATA: A-100"),
                                    QStringLiteral("lancamento 77 100,00 1"), QStringLiteral("lancamento 1101 100,00 0")}));
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT DEVE_JURO FROM Duplicat")).toString(), QStringLiteral("S"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Cheque WHERE NumCheque = '000123' AND Documento = 'A-100'")), 1);
}

TEST_P(Baixa, RecusaNaoGravaNadaESegundoOkNaoDescontaDeNovo)
{
    // Edition 112 with a value discount of 10 on 100.00 and payment type 3, which requires the
    // cash-flow cheque.
    inst.sessao.EdicaoFilial = 112;
    const ChaveDuplicata t = titulo(QStringLiteral("A-100"), QDate(2024, 3, 1), 100.00);
    garanteTabelas();
    const QList<int> antes = estado();
    DadosBaixa d = nova(t, 100.00);
    d.descontoDigitado = R(10);
    d.descontoValor = true;
    d.dadirPagto = 3;
    LembrancaBaixa lembra;
    // The cheque entry's "Cancelar" cancels the posting.
    chequeConfirma = false;
    // Cancelling the cheque shows the mandatory cash-flow message. The table counts and the
    // balance of 100.00 stay as before.
    EXPECT_FALSE(GravaBaixaDuplicata(d, lembra));
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("mensagem"))
                    .contains(QStringLiteral("Lançamento de fluxo de caixa obrigatório para esta dadir de pagamento!!!")));
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(saldo(t), R(100.00));
    // A refused check too.
    DadosBaixa semHistorico = d;
    semHistorico.codHisto = 0;
    EXPECT_FALSE(GravaBaixaDuplicata(semHistorico, lembra));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).last(), QStringLiteral("Historico em branco"));
    EXPECT_EQ(estado(), antes);
    // Second "OK": the discount is taken once, from the typed values.
    chequeConfirma = true;
    // The same d is posted again. The rows hold 100 − 10 = 90.00 and 10.00, so the refusals
    // changed neither the input nor the base.
    ASSERT_TRUE(GravaBaixaDuplicata(d, lembra));
    EXPECT_EQ(Dinheiro::deVariant(Consulta::escalar(*base, QStringLiteral("SELECT VALOR FROM BAIXADPL WHERE Num_Seq = 1"))),
              R(90.00));
    EXPECT_EQ(Dinheiro::deVariant(Consulta::escalar(*base, QStringLiteral("SELECT VALOR FROM BAIXADPL WHERE Num_Seq = 2"))),
              R(10.00));
    EXPECT_EQ(saldo(t), R(0));
}

TEST_P(Baixa, MensagensDeRecusaNaOrdem)
{
    // Edition 167 with ExigeNegocioContabil makes a missing business an error. Once business 2 is
    // set, the blank payment type is reported next.
    inst.sessao.EdicaoFilial = 167;
    inst.sessao.ExigeNegocioContabil = true;
    const ChaveDuplicata t = titulo();
    garanteTabelas();
    LembrancaBaixa lembra;
    DadosBaixa d = nova(t, 10.00);
    EXPECT_FALSE(GravaBaixaDuplicata(d, lembra));
    d.codNegocio = 2;
    EXPECT_FALSE(GravaBaixaDuplicata(d, lembra));
    // Edition 112 with a discount typed but neither descontoPercentual nor descontoValor set
    // triggers the third refusal.
    inst.sessao.EdicaoFilial = 112;
    d.descontoDigitado = R(1);
    EXPECT_FALSE(GravaBaixaDuplicata(d, lembra));
    // registro keeps "kind: text" entries in order. Each refusal stops at its first failing check,
    // so exactly one line per attempt appears.
    EXPECT_EQ(inst.dialogos.registro,
              QStringList({QStringLiteral("erro: Não selecionou negócio para contabilidade!"),
                           QStringLiteral("mensagem: Dadir de Pagamento em branco"),
                           QStringLiteral("mensagem: Você deve escolher Percentual ou Valor para desconto!")}));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 0);
}

// Both inputs are built before either is posted, so the sequence must be taken when writing: 1 and
// then 2. After row 2 is renumbered to 3, posting a again gets 4. Rows 1 and 3 exist, so the count
// plus one (3) would collide and the highest plus one is used.
TEST_P(Baixa, SequenciaTiradaNaGravacao)
{
    const ChaveDuplicata t = titulo(QStringLiteral("A-100"), QDate(2024, 3, 1), 1000.00);
    LembrancaBaixa lembra;
    // Two settlements of the same title prepared before either is posted (two desks).
    const DadosBaixa a = nova(t, 10.00), b = nova(t, 20.00);
    ResultadoBaixa ra, rb;
    ASSERT_TRUE(GravaBaixaDuplicata(a, lembra, &ra));
    ASSERT_TRUE(GravaBaixaDuplicata(b, lembra, &rb));
    EXPECT_EQ(ra.sequencia, 1);
    EXPECT_EQ(rb.sequencia, 2);
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE BAIXADPL SET Num_Seq = 3 WHERE Num_Seq = 2")));
    ASSERT_TRUE(GravaBaixaDuplicata(a, lembra, &ra));
    EXPECT_EQ(ra.sequencia, 4);
}

// The lock taken before the questions is kept through every write of the posting, so no other
// desk can take the title between the questions and the commit.
TEST_P(Baixa, TravaDoTituloMantidaDuranteAGravacao)
{
    const ChaveDuplicata t = titulo();
    QStringList semTrava;
    // The observer runs at each named stage of the posting and records every stage reached without
    // the title's lock.
    ObservaEtapa(QStringLiteral("baixa"), [&](const QString& e) {
        if (!base->possuiTrava(QStringLiteral("duplicat"), ChaveTravaDuplicata(t)))
            semTrava << e;
    });
    LembrancaBaixa lembra;
    ResultadoBaixa r;
    ASSERT_TRUE(GravaBaixaDuplicata(nova(t, 100.00), lembra, &r));
    EXPECT_TRUE(semTrava.isEmpty()) << semTrava.join(QStringLiteral(", ")).toStdString();
    // 150 − 100 leaves 50.00. Afterwards the lock is released.
    EXPECT_EQ(saldo(t), R(50.00));
    EXPECT_FALSE(base->possuiTrava(QStringLiteral("duplicat"), ChaveTravaDuplicata(t)));
}

// Paying 200 on 150 leaves −50.00 and sets saldoNegativo. The "Saldo negativo" message appears
// only after the confirmation stage, so it is never open during the write.
TEST_P(Baixa, SaldoNegativoDepoisDaConfirmacao)
{
    const ChaveDuplicata t = titulo();
    QStringList vistoNaConfirmacao;
    guardaDialogosNaConfirmacao(vistoNaConfirmacao);
    LembrancaBaixa lembra;
    ResultadoBaixa r;
    ASSERT_TRUE(GravaBaixaDuplicata(nova(t, 200.00), lembra, &r));
    EXPECT_TRUE(r.saldoNegativo);
    EXPECT_EQ(saldo(t), R(-50.00));
    EXPECT_TRUE(vistoNaConfirmacao.isEmpty());
    EXPECT_EQ(inst.dialogos.registro, QStringList({QStringLiteral("mensagem: Saldo negativo")}));
}

TEST_P(Baixa, LiberacaoSpcNaTransacaoELembreteDepois)
{
    // Edition 142 with the title flagged in RegSpc. The posting writes the RegSpc row for SPC-9
    // and clears the flag inside the transaction, and shows the reminder only after the commit.
    inst.sessao.EdicaoFilial = 142;
    const ChaveDuplicata t = titulo();
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Duplicat SET RegSpc = ?, NumRegSpc = ?"), {true, QStringLiteral("SPC-9")}));
    QStringList vistoNaConfirmacao;
    guardaDialogosNaConfirmacao(vistoNaConfirmacao);
    LembrancaBaixa lembra;
    ResultadoBaixa r;
    ASSERT_TRUE(GravaBaixaDuplicata(nova(t, 150.00), lembra, &r));
    EXPECT_TRUE(r.lembreteSpc);
    EXPECT_TRUE(vistoNaConfirmacao.isEmpty());
    EXPECT_EQ(inst.dialogos.registro, QStringList({QStringLiteral("mensagem: Não esqueça de excluir o registro do cliente no SPC!")}));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RegSpc WHERE Documento = 'SPC-9'")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE RegSpc = ?"), {true}), 0);
}

// The first posting with payment type 3 opens the cheque dialog once.
TEST_P(Baixa, AlteracaoRelancaSemSegundoCheque)
{
    const ChaveDuplicata t = titulo();
    DadosBaixa d = nova(t, 100.00);
    d.dadirPagto = 3;
    LembrancaBaixa lembra;
    ASSERT_TRUE(GravaBaixaDuplicata(d, lembra));
    ASSERT_EQ(cheques, 1);

    DadosBaixa alt;
    // IniciaAlteracaoBaixa loads row 1 in mode "A" with its stored 100.00. Reposting at 120.00
    // keeps one settlement row and one cheque without a second dialog, and leaves 150 − 120 =
    // 30.00. The two batch lines are replaced by two at 120.
    ASSERT_TRUE(IniciaAlteracaoBaixa(t, 1, &alt));
    EXPECT_EQ(alt.modo, QStringLiteral("A"));
    EXPECT_EQ(alt.valor, R(100.00));
    alt.valor = R(120.00);
    ASSERT_TRUE(GravaBaixaDuplicata(alt, lembra));
    EXPECT_EQ(cheques, 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Cheque")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 1);
    EXPECT_EQ(saldo(t), R(30.00));
    // The old entries are gone, the new ones carry the new value.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb WHERE Vlr_Contab = 120")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LctoCtbBaixa")), 2);
    EXPECT_TRUE(ultimoLog().startsWith(QStringLiteral("E Edição de Baixa de Duplicata A-100")));
}

TEST_P(Baixa, AlteracaoPedeCodigo126ComContexto)
{
    const ChaveDuplicata t = titulo();
    LembrancaBaixa lembra;
    // The posting happens before code 126 is required, so only the change asks for it.
    ASSERT_TRUE(GravaBaixaDuplicata(nova(t, 100.00), lembra));
    exigeCodigo126();
    DadosBaixa d;
    inst.dialogos.responde(QStringLiteral("ERRADA"));
    // The wrong answer refuses the change and the right one loads sequence 1 with its accounting
    // date. Each attempt asks once, which gives two prompts.
    EXPECT_FALSE(IniciaAlteracaoBaixa(t, 1, &d));
    inst.dialogos.responde(QStringLiteral("BAIXA"));
    EXPECT_TRUE(IniciaAlteracaoBaixa(t, 1, &d));
    EXPECT_EQ(d.numSeq, 1);
    EXPECT_EQ(d.dataCon, QDate(2024, 3, 7));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("pedeSenha")).size(), 2);
}

// Both titles have settlement 1 under the same number, so deletion must also match the entry date
// to leave b's entries alone.
TEST_P(Baixa, ExclusaoComMotivoRemoveLancamentosSoDoTitulo)
{
    // Two titles with the same number (another entry date), each with settlement 1.
    const ChaveDuplicata a = titulo(QStringLiteral("A-100"), QDate(2024, 3, 1));
    const ChaveDuplicata b = titulo(QStringLiteral("A-100"), QDate(2024, 2, 1));
    LembrancaBaixa lembra;
    ASSERT_TRUE(GravaBaixaDuplicata(nova(a, 100.00), lembra));
    ASSERT_TRUE(GravaBaixaDuplicata(nova(b, 100.00), lembra));
    ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 4);

    // Queued answers are consumed in order: the confirmation, then the reason. A reason of 9
    // characters is refused, and the error tells the user to give the reason.
    inst.dialogos.responde(true);
    inst.dialogos.responde(QStringLiteral("123456789"));  // 9 characters
    EXPECT_FALSE(ExcluiBaixaDuplicata(a, 1));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).last(),
              QStringLiteral("ATENÇÃO : Baixa de duplicata não excluida, você precisa informar o motivo da exclusão... tente novamente!"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 2);

    inst.dialogos.responde(true);
    // With 10 characters the deletion proceeds. a's balance returns to 150.00, and only b's two
    // lines remain, still under b's entry date. The audit line ends with the reason.
    inst.dialogos.responde(QStringLiteral("1234567890"));
    ASSERT_TRUE(ExcluiBaixaDuplicata(a, 1));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 1);
    EXPECT_EQ(saldo(a), R(150.00));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LctoCtbBaixa WHERE DATA_ENT = ?"), {b.dataEnt}), 2);
    EXPECT_TRUE(ultimoLog().endsWith(QStringLiteral("|Motivo:1234567890")));
    EXPECT_TRUE(ultimoLog().startsWith(QStringLiteral("X Exclusão de Baixa de Duplicata A-100 |CodClifor 77")));
}

TEST_P(Baixa, ExclusaoComContabilARemoveContrapartidas)
{
    // With Contabil 'A' the posting writes a single line, the counterpart on 1101. Deleting the
    // settlement removes it and its LctoCtbBaixa link.
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE CRECFG SET Contabil = 'A'")));
    const ChaveDuplicata t = titulo();
    LembrancaBaixa lembra;
    ASSERT_TRUE(GravaBaixaDuplicata(nova(t, 100.00), lembra));
    ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb WHERE Cod_Reduz = 1101")), 1);
    ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 1);
    inst.dialogos.responde(true);
    inst.dialogos.responde(QStringLiteral("lançada errada"));
    ASSERT_TRUE(ExcluiBaixaDuplicata(t, 1));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LctoCtbBaixa")), 0);
}

TEST_P(Baixa, ExclusaoComProblemaPedeCodigoMotivoERemoveLote)
{
    const ChaveDuplicata t = titulo();
    LembrancaBaixa lembra;
    ASSERT_TRUE(GravaBaixaDuplicata(nova(t, 100.00), lembra));
    // A settlement without payment date, and a lock date that any date would fail.
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE BAIXADPL SET DATA_PAG = NULL")));
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Filial SET DATAPROCES = ?"), {QDate(2999, 1, 1)}));
    exigeCodigo126();
    // Refused code: nothing changes.
    inst.dialogos.responde(true);
    inst.dialogos.responde(QStringLiteral("datas vazias na baixa"));
    inst.dialogos.responde(QStringLiteral("ERRADA"));
    EXPECT_FALSE(ExcluiBaixaComProblema(t, 1));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 2);

    // With the right code the row and its lines go, the balance returns to 150.00, and the audit
    // line is marked "(Error)" and carries the reason. Each attempt asks for the code once.
    inst.dialogos.responde(true);
    inst.dialogos.responde(QStringLiteral("datas vazias na baixa"));
    inst.dialogos.responde(QStringLiteral("BAIXA"));
    ASSERT_TRUE(ExcluiBaixaComProblema(t, 1));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 0);
    EXPECT_EQ(saldo(t), R(150.00));
    EXPECT_TRUE(ultimoLog().startsWith(QStringLiteral("X Exclusão de Baixa de Duplicata (Error) A-100 |CodClifor 77")));
    EXPECT_TRUE(ultimoLog().endsWith(QStringLiteral("|Motivo:datas vazias na baixa")));
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("pedeSenha")).size() == 2);
}

TEST_P(Baixa, LoteEmOutraBaseDepoisDaBaixaComMensagemNaFalha)
{
    // With an accounting folder set, the batch goes to the separate CONTAB base and the company
    // base gets no Loteictb table.
    inst.criaBase(QStringLiteral("CONTAB"));
    inst.sessao.DiretorioContabilidade = QStringLiteral("C:\\CONTAB");
    BaseDados* contab = BaseDados::daPasta(inst.sessao.DiretorioContabilidade);
    ASSERT_NE(contab, nullptr);
    const ChaveDuplicata t = titulo();
    LembrancaBaixa lembra;
    ASSERT_TRUE(GravaBaixaDuplicata(nova(t, 100.00), lembra));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb"), {}, contab), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LctoCtbBaixa"), {}, contab), 2);
    EXPECT_FALSE(base->existeTabela(QStringLiteral("Loteictb")));

    // A batch the accounting database refuses: the settlement stands, the message names it.
    ASSERT_TRUE(contab->executa(QStringLiteral("DROP TABLE LOTECTB")));
    // The CHECK on Num_Lote < 0 makes the accounting base refuse every batch header written below.
    ASSERT_TRUE(contab->executa(QStringLiteral("CREATE TABLE LOTECTB (Filial INTEGER NOT NULL, Num_Lote INTEGER NOT NULL "
                                               "CHECK (Num_Lote < 0), Tipo_Lote INTEGER NOT NULL, Dt_Movim DATE, "
                                               "PRIMARY KEY (Filial, Num_Lote, Tipo_Lote))")));
    const ChaveDuplicata u = titulo(QStringLiteral("B-200"));
    // Under PostgreSQL both companies are schemas of one database, so the refused batch rolls back
    // the settlement too and the error begins "Baixa não gravada: ".
    if (GetParam() == TipoBase::PostgreSQL) {
        // Both companies are schemas of one database: one transaction, so neither is written.
        EXPECT_FALSE(GravaBaixaDuplicata(nova(u, 100.00), lembra));
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE DUPLICATA = 'B-200'")), 0);
        EXPECT_EQ(saldo(u), R(150.00));
        ASSERT_FALSE(inst.dialogos.textos(QStringLiteral("erro")).isEmpty());
        EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).last().startsWith(QStringLiteral("Baixa não gravada: ")));
        return;
    }
    // Under SQLite the settlement commits on its own. The error names title, customer, entry date
    // and sequence, and one pending batch is kept.
    ASSERT_TRUE(GravaBaixaDuplicata(nova(u, 100.00), lembra));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE DUPLICATA = 'B-200'")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb WHERE Documento = 'B-200'"), {}, contab), 0);
    const QStringList erros = inst.dialogos.textos(QStringLiteral("erro"));
    ASSERT_FALSE(erros.isEmpty());
    EXPECT_TRUE(erros.last().startsWith(
        QStringLiteral("A baixa da duplicata B-200 (cliente 77, entrada 01/03/2024, sequência 1) foi gravada, mas o lote contábil não: ")))
        << erros.last().toStdString();
    // The failure persists until the accounting database takes it; then it is written once.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LoteCtbPendente WHERE Aplicado IS NULL")), 1);
    // Once the refusing table is dropped and the folder bases are closed, AplicaLotesPendentes
    // writes the queued batch with its two lines, reports it as late, and marks the pending row
    // applied.
    ASSERT_TRUE(contab->executa(QStringLiteral("DROP TABLE LOTECTB")));
    BaseDados::fechaPastas();
    const LotesAplicados a = AplicaLotesPendentes(*base);
    EXPECT_TRUE(a.falha.isEmpty()) << a.falha.toStdString();
    EXPECT_EQ(a.atraso, QStringLiteral("Lançamentos contábeis aplicados com atraso: baixa da duplicata B-200 (cliente 77, "
                                       "entrada 01/03/2024, sequência 1)"));
    contab = BaseDados::daPasta(inst.sessao.DiretorioContabilidade);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb WHERE Documento = 'B-200'"), {}, contab), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LoteCtbPendente WHERE Aplicado IS NULL")), 0);
}

// The posting parts inside a caller's own operation: its rollback leaves nothing, its own row
// commits with the settlement.
TEST_P(Baixa, PartesDaBaixaNaOperacaoDoChamador)
{
    // The parts run first inside an operation that is rolled back and then inside one that is
    // committed. TravaDoChamador takes the title's lock on the caller's behalf. The cheque row
    // written by the caller between the parts follows the same outcome.
    const ChaveDuplicata t = titulo();
    garanteTabelas();
    const QList<int> antes = estado();
    auto prepara = [&] {
        BaixaPreparada p;
        p.titulo = t;
        p.base = base;
        LinhaBaixaPreparada l;
        l.campos = {{QStringLiteral("VALOR"), 150.0}, {QStringLiteral("Cod_Histo"), 1}, {QStringLiteral("DATA_PAG"), QDate::currentDate()}};
        BaixaContabil b;
        b.titulo = t;
        b.valor = R(150.00);
        b.descHisto = QStringLiteral("RECEBIMENTO");
        b.codContab = 1101;
        b.dataCon = QDate(2024, 3, 7);
        l.lancamentos = MontaLancamentosBaixa(b, QStringLiteral("S"), QStringLiteral("0"), 4, QDate::currentDate(), RegraLancamento{.dialogo = false});
        p.linhas << l;
        return p;
    };
    for (bool confirma : {false, true}) {
        BaixaPreparada p = prepara();
        TravaDoChamador trava(t);
        QString erro;
        GuardaOperacao operacao(*base, &erro, GuardaOperacao::Propria);
        ASSERT_TRUE(operacao.ativa()) << erro.toStdString();
        ResultadoBaixa r;
        ASSERT_TRUE(GravaBaixaTitulo(p, &r, &erro)) << erro.toStdString();
        GravaLinha(*base, QStringLiteral("Cheque.DB"), {{"Filial", 1}, {"Cod_Banco", 1}, {"NumCheque", "RET-1"}, {"Emissao", QDate::currentDate()}, {"Cod_Clifor", 77}, {"Documento", "A-100"}, {"Valor", 1.0}});
        ASSERT_TRUE(GravaBaixaLote(p, &erro)) << erro.toStdString();
        EXPECT_TRUE(base->emOperacao()) << "the parts never end the caller's operation";
        if (confirma) {
            ASSERT_TRUE(operacao.confirma(&erro));
        } else {
            operacao.desfaz();
            EXPECT_EQ(estado(), antes);
            EXPECT_EQ(saldo(t), R(150.00));
        }
        EXPECT_EQ(r.sequencia, 1);
    }
    const QList<int> depois = estado();
    // After the committed pass there is one more settlement row, two more batch lines and one more
    // cheque. The audit count is unchanged because the parts write no audit line unless asked.
    EXPECT_EQ(depois[0], antes[0] + 1);
    EXPECT_EQ(depois[2], antes[2] + 2);
    EXPECT_EQ(depois[4], antes[4] + 1);
    EXPECT_EQ(depois[5], antes[5]) << "no audit line asked";
    EXPECT_EQ(saldo(t), R(0));
}

// A variant's deletion: its window in the audit line, no processing-date check, and only the
// Contabil values it names have their entries removed.
TEST_P(Baixa, ExclusaoDeUmaVarianteComSuaRegra)
{
    // Contabil 'A' gives one counterpart line. The rule names only "S" in contabilRemove, so that
    // line survives the deletion.
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE CRECFG SET Contabil = 'A'")));
    const ChaveDuplicata t = titulo();
    LembrancaBaixa lembra;
    ASSERT_TRUE(GravaBaixaDuplicata(nova(t, 100.00), lembra));
    ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 1);
    // A processing lock after the payment date would refuse the standard deletion.
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Filial SET DATAPROCES = ?"), {QDate::currentDate().addDays(1)}));
    RegraExclusaoBaixa regra;
    regra.janela = QStringLiteral("FoBaixaDuplMod2");
    regra.contexto126 = false;
    regra.verificaData = false;
    regra.contabilRemove = {QStringLiteral("S")};
    inst.dialogos.responde(true);
    inst.dialogos.responde(QStringLiteral("lançada errada"));
    ASSERT_TRUE(ExcluiBaixaDuplicata(t, 1, {}, regra));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 1) << "Contabil A keeps its entries here";
    EXPECT_EQ(saldo(t), R(150.00));
    // The audit line carries the variant's window name with action X.
    EXPECT_EQ(LinhasLogSistema(*base, {QStringLiteral("Acao"), QStringLiteral("Janela")}).last(), QStringLiteral("X FoBaixaDuplMod2"));
}

// Declared here because the definition comes later, beside the tests that start child programs.
QStringList argsBaixa(InstalacaoTeste& inst, const QString& dup, double valor, const QString& etapa);

// Killed between the settlement's commit and the batch's: the next posting, or the next entry
// into the company, leaves every batch complete, once, and names what came late.
TEST_P(Baixa, LoteEmOutraBaseMortoEntreAsDuasGravacoesFicaCompletoUmaVez)
{
    inst.criaBase(QStringLiteral("CONTAB"));
    inst.sessao.DiretorioContabilidade = QStringLiteral("C:\\CONTAB");
    // Set in the environment, which QProcess children inherit by default. Limpa removes it at
    // scope exit, even when an ASSERT returns early.
    qputenv("XEVA_TESTE_CONTABILIDADE", inst.sessao.DiretorioContabilidade.toUtf8());
    struct Limpa {
        ~Limpa() { qunsetenv("XEVA_TESTE_CONTABILIDADE"); }
    } limpa;
    BaseDados* contab = BaseDados::daPasta(inst.sessao.DiretorioContabilidade);
    ASSERT_NE(contab, nullptr);
    // All three titles are written before any child runs, so children and parent see the same open
    // titles.
    for (const char* dup : {"A-100", "B-200", "C-300"})
        titulo(QString::fromLatin1(dup));
    garanteTabelas();
    const bool pg = GetParam() == TipoBase::PostgreSQL;
    // SQLite: after the commit (the batch queued) and after the batch's own commit (not yet
    // marked); PostgreSQL: after the one commit, and inside the transaction once the batch is written.
    struct Caso {
        const char* dup;
        const char* etapa;
        bool baixaFica;
    };
    const QList<Caso> casos = pg ? QList<Caso>{{"A-100", "confirmada", true}, {"B-200", "lote", false}}
                                 : QList<Caso>{{"A-100", "aplicado", true}, {"B-200", "confirmada", true}};
    // Each child runs until it reports its pause at c.etapa and is then killed. baixaFica says
    // whether its settlement row must survive.
    for (const Caso& c : casos) {
        QProcess filho;
        std::string relato;
        ASSERT_TRUE(IniciaAtePausa(filho, argsBaixa(inst, QString::fromLatin1(c.dup), 150.00, QString::fromLatin1(c.etapa)), &relato))
            << c.etapa << " " << relato;
        MataFilho(filho);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE DUPLICATA = ?"), {c.dup}), c.baixaFica ? 1 : 0) << c.etapa;
    }
    // The next entry into the company, then the next posting.
    if (!pg)
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb WHERE Documento = 'B-200'"), {}, contab), 0);
    {
        // Entering the company applies the pending batches. This has to happen before the next
        // posting for the single late message to be checked here.
        SelecaoEmpresa entrada;
        entrada.preparaExibicao();
        ASSERT_EQ(entrada.temporizador(), SelecaoEmpresa::Acao::Escolhida);
    }
    // The accounting base is fetched again after the entry rather than through the earlier
    // pointer.
    contab = BaseDados::daPasta(inst.sessao.DiretorioContabilidade);
    ASSERT_NE(contab, nullptr);
    // A-100's batch was written but not marked: found by its key, not written again.
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
              pg ? QStringList()
                 : QStringList({QStringLiteral("Lançamentos contábeis aplicados com atraso: baixa da duplicata B-200 (cliente 77, "
                                               "entrada 01/03/2024, sequência 1)")}));
    LembrancaBaixa lembra;
    // C-300 posts without any error, even though batches from dead children were pending before.
    ASSERT_TRUE(GravaBaixaDuplicata(nova(ChaveDuplicata{1, QStringLiteral("0"), 77, QStringLiteral("C-300"), QDate(2024, 3, 1)}, 150.00),
                                    lembra));
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).isEmpty());
    // A second application writes nothing.
    EXPECT_TRUE(AplicaLotesPendentes(*base).atraso.isEmpty());
    // Each surviving settlement has exactly two lines, so the batch written but not marked was not
    // applied twice. Rolled-back titles have none.
    for (const Caso& c : casos)
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb WHERE Documento = ?"), {c.dup}, contab), c.baixaFica ? 2 : 0)
            << c.dup;
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb WHERE Documento = 'C-300'"), {}, contab), 2);
    // Every batch line has its LctoCtbBaixa link, with nothing extra and nothing missing.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LctoCtbBaixa"), {}, contab),
              conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb"), {}, contab));
    if (!pg)
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LoteCtbPendente WHERE Aplicado IS NULL")), 0);
}

// On an open title IniciaBaixa offers the remaining 150.00 in mode "I". After a full payment it
// refuses with "Este documento já está baixado!". Under edition 53 it starts again on the settled
// title.
TEST_P(Baixa, IniciaBaixaTituloJaBaixado)
{
    const ChaveDuplicata t = titulo();
    LembrancaBaixa lembra = LembrancaInicial(), nova1;
    DadosBaixa d;
    ASSERT_TRUE(IniciaBaixa(t, lembra, &d, &nova1));
    EXPECT_EQ(d.valor, R(150.00));
    EXPECT_EQ(d.modo, QStringLiteral("I"));
    ASSERT_TRUE(GravaBaixaDuplicata(nova(t, 150.00), lembra));
    EXPECT_FALSE(IniciaBaixa(t, lembra, &d, &nova1));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).last(), QStringLiteral("Este documento já está baixado!"));
    inst.sessao.EdicaoFilial = 53;
    EXPECT_TRUE(IniciaBaixa(t, lembra, &d, &nova1));
}

// Stored rows that leave a title's balance past the range (rows an earlier version or another
// program could store) make its stored balance no amount to settle against: the page does not
// open on it, naming it, and a posting against it is refused whole, the title untouched.
TEST_P(Baixa, SaldoForaDoLimiteNaoAbreNemGravaBaixa)
{
    // The two rows are written directly, beside a stored Saldo of 900.000.000.000.000,00 that is
    // left as written.
    const ChaveDuplicata t = titulo(QStringLiteral("T-2"), QDate(2024, 3, 1), 900000000000000.00);
    for (int seq : {1, 2})
        GravaLinha(*base, QStringLiteral("BAIXADPL.DB"),
                   {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 77}, {"DUPLICATA", "T-2"}, {"DATA_ENT", t.dataEnt},
                    {"Num_Seq", seq}, {"VALOR", -500000000000000.00}, {"Cod_Histo", 1}, {"DATA_PAG", QDate(2024, 3, 2)}});
    LembrancaBaixa lembra = LembrancaInicial(), nova1;
    DadosBaixa d;
    EXPECT_FALSE(IniciaBaixa(t, lembra, &d, &nova1));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), QStringList{NaoBaixadaForaDoLimite(QStringLiteral("T-2"))});
    // The record is cleared so the posting's messages can be searched apart from the opening
    // refusal.
    inst.dialogos.registro.clear();
    EXPECT_FALSE(GravaBaixaDuplicata(nova(t, 100.00), lembra));
    EXPECT_TRUE(inst.dialogos.registro.join(QLatin1Char('|')).contains(MensagemValorForaDoLimite))
        << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
    // The refused posting leaves the two stored rows and the balance as they were.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE DUPLICATA = 'T-2'")), 2);
    EXPECT_EQ(saldo(t), R(900000000000000.00));
}

TEST_P(Baixa, ListaDeTitulosDoCliente)
{
    const QDate hoje = QDate::currentDate();
    // Due dates are ordered opposite to entry dates, so the two orderings give different lists.
    // L-3 has a zero balance.
    titulo(QStringLiteral("L-1"), QDate(2024, 1, 3), 100.00, hoje.addDays(20));
    titulo(QStringLiteral("L-2"), QDate(2024, 1, 2), 100.00, hoje.addDays(10));
    titulo(QStringLiteral("L-3"), QDate(2024, 1, 1), 0.00, hoje.addDays(30));
    auto lista = [&](bool soAberto, int edicao) {
        Consulta q(*base);
        AbreDuplicatasCliente(*base, q, 1, QStringLiteral("0"), 77, soAberto, edicao);
        QStringList r;
        while (q.proximo())
            r << q.texto(QStringLiteral("DUPLICATA")) + QLatin1Char('=') + q.dinheiro(QStringLiteral("Saldo")).formata();
        return r;
    };
    // Edition 1 lists by due date: L-2 (+10), L-1 (+20), L-3 (+30). soAberto drops the
    // zero-balance L-3. Edition 50 lists by entry date, January 1 to January 3.
    EXPECT_EQ(lista(false, 1), QStringList({"L-2=100,00", "L-1=100,00", "L-3=0,00"}));
    EXPECT_EQ(lista(true, 1), QStringList({"L-2=100,00", "L-1=100,00"}));
    EXPECT_EQ(lista(false, 50), QStringList({"L-3=0,00", "L-2=100,00", "L-1=100,00"}));
}

// V-1 is 3 days overdue with 100.00, V-2 falls due in 5 days with 50.00, and V-3 is zero. The
// totals are 150.00, overdue 100.00 and to fall due 50.00. The remaining limit is 1000 − 150 =
// 850.00.
TEST_P(Baixa, TotaisDoCliente)
{
    const QDate hoje = QDate::currentDate();
    titulo(QStringLiteral("V-1"), QDate(2024, 1, 1), 100.00, hoje.addDays(-3));
    titulo(QStringLiteral("V-2"), QDate(2024, 1, 1), 50.00, hoje.addDays(5));
    titulo(QStringLiteral("V-3"), QDate(2024, 1, 1), 0.00, hoje.addDays(-30));
    const TotaisDuplicatas tot = TotalizaDuplicatas(*base, 1, QStringLiteral("0"), 77, R(1000.00), hoje);
    EXPECT_EQ(tot.total, R(150.00));
    EXPECT_EQ(tot.vencido, R(100.00));
    EXPECT_EQ(tot.vencer, R(50.00));
    EXPECT_EQ(tot.saldo, R(850.00));
    // The stored Dias is −5 for a title due in five days. Under edition 212 the same call stores
    // 0.
    EXPECT_EQ(conta(QStringLiteral("SELECT Dias FROM Duplicat WHERE DUPLICATA = 'V-2'")), -5);
    inst.sessao.EdicaoFilial = 212;
    TotalizaDuplicatas(*base, 1, QStringLiteral("0"), 77, R(1000.00), hoje);
    EXPECT_EQ(conta(QStringLiteral("SELECT Dias FROM Duplicat WHERE DUPLICATA = 'V-2'")), 0);
}

TEST_P(Baixa, PainelMostraDiasEDescontoSoParaTituloAVencer)
{
    const QDate hoje = QDate::currentDate();
    const ChaveDuplicata aVencer = titulo(QStringLiteral("P-1"), QDate(2024, 1, 1), 100.00, hoje.addDays(3));
    const ChaveDuplicata vencido = titulo(QStringLiteral("P-2"), QDate(2024, 1, 1), 100.00, hoje.addDays(-4));
    // Dias is set directly, so diasAtraso can only come from the stored column.
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Duplicat SET Dias = 4 WHERE DUPLICATA = 'P-2'")));
    DadosBaixa d = nova(aVencer, 10.00);
    // The discount shows only under edition 112, only outside mode "A", and only for a title not
    // yet due.
    EXPECT_TRUE(LePainelBaixa(*base, d, 112, hoje).descontoVisivel);
    EXPECT_FALSE(LePainelBaixa(*base, d, 1, hoje).descontoVisivel) << "not a discount edition";
    d.modo = QStringLiteral("A");
    EXPECT_FALSE(LePainelBaixa(*base, d, 112, hoje).descontoVisivel) << "a change";
    const PainelBaixa p = LePainelBaixa(*base, nova(vencido, 10.00), 112, hoje);
    EXPECT_FALSE(p.descontoVisivel) << "already due";
    EXPECT_EQ(p.diasAtraso, 4);
}

TEST_P(Baixa, ReciboSoNasEdicoesDeReciboEComHistoricoQueAbate)
{
    // A receipt is offered under editions 152 and 164 with histories 1 or 5. It is not offered
    // with history 2, under edition 1, or with an unregistered history.
    EXPECT_TRUE(ReciboDisponivel(*base, 152, 1));
    EXPECT_TRUE(ReciboDisponivel(*base, 164, 5));
    EXPECT_FALSE(ReciboDisponivel(*base, 152, 2)) << "interest does not reduce the balance";
    EXPECT_FALSE(ReciboDisponivel(*base, 1, 1)) << "not a receipt edition";
    EXPECT_FALSE(ReciboDisponivel(*base, 152, 99)) << "unknown history";
}

TEST_P(Baixa, CartaoParaRetirarSoNasEdicoesQueMarcam)
{
    // An observation starting with "*CARTAO" marks the card under editions 51, 167 and 182 but not
    // under edition 1. An observation with the asterisk elsewhere marks nothing.
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Clifor SET ObservCred = ? WHERE Cod_Clifor = 77"), {QStringLiteral("*CARTAO NA LOJA")}));
    for (int e : {51, 167, 182})
        EXPECT_TRUE(ClienteTemCartaoParaRetirar(*base, 1, 77, e)) << e;
    EXPECT_FALSE(ClienteTemCartaoParaRetirar(*base, 1, 77, 1));
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Clifor SET ObservCred = ? WHERE Cod_Clifor = 77"), {QStringLiteral("CARTAO *")}));
    EXPECT_FALSE(ClienteTemCartaoParaRetirar(*base, 1, 77, 51));
}

// --- a second workstation (the child program) posting settlements

QStringList argsBaixa(InstalacaoTeste& inst, const QString& dup, double valor, const QString& etapa)
{
    // The child's arguments are the mode, installation directory, company folder, title, value
    // with two decimals and the stage to pause at. "-" is passed for a run with no pause.
    return {QStringLiteral("baixa"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1"), dup, QString::number(valor, 'f', 2),
            etapa};
}

TEST_P(Baixa, ProcessoMortoNoMeioDaBaixaNaoDeixaNada)
{
    const ChaveDuplicata t = titulo();
    garanteTabelas();
    const QList<int> antes = estado();
    // One child per stage is killed while paused there. No stage may leave a row, batch, cheque,
    // audit line or balance change.
    for (const char* etapa : {"sequencia", "baixa", "cheque", "saldo", "lote", "spc", "log"}) {
        QProcess filho;
        std::string relato;
        ASSERT_TRUE(IniciaAtePausa(filho, argsBaixa(inst, t.duplicata, 150.00, QString::fromLatin1(etapa)), &relato))
            << etapa << " " << relato;
        MataFilho(filho);
        EXPECT_EQ(estado(), antes) << etapa;
        EXPECT_EQ(saldo(t), R(150.00)) << etapa;
    }
    // The whole posting, by the child; then the title's lock of the dead ones is no obstacle here.
    QProcess filho;
    // A child without a pause posts 100.00. That adds one row, one batch header, two lines, two
    // links, one cheque and one audit line, and leaves 50.00.
    filho.start(ProgramaFilho(), argsBaixa(inst, t.duplicata, 100.00, QStringLiteral("-")));
    ASSERT_TRUE(filho.waitForFinished(60000));
    ASSERT_EQ(filho.exitCode(), 0) << filho.readAllStandardError().toStdString();
    const QList<int> depois = estado();
    EXPECT_EQ(depois[0], antes[0] + 1);
    EXPECT_EQ(depois[1], antes[1] + 1);
    EXPECT_EQ(depois[2], antes[2] + 2);
    EXPECT_EQ(depois[3], antes[3] + 2);
    EXPECT_EQ(depois[4], antes[4] + 1);
    EXPECT_EQ(depois[5], antes[5] + 1);
    EXPECT_EQ(saldo(t), R(50.00));
    LembrancaBaixa lembra;
    // The parent can still settle the remaining 50.00, so the locks of the killed children do not
    // block the title.
    EXPECT_TRUE(GravaBaixaDuplicata(nova(t, 50.00), lembra));
    EXPECT_EQ(saldo(t), R(0));
}

TEST_P(Baixa, DuasEstacoesNoMesmoDiaUmCabecalho)
{
    titulo(QStringLiteral("A-100"));
    titulo(QStringLiteral("B-200"));
    garanteTabelas();
    std::vector<std::unique_ptr<QProcess>> ps;
    // Each child pauses at "saldo" and, with "sincroniza", waits for "vai" before posting. That
    // lets both start at the same moment.
    for (const QString& dup : {QStringLiteral("A-100"), QStringLiteral("B-200")}) {
        ps.push_back(std::make_unique<QProcess>());
        ps.back()->start(ProgramaFilho(),
                         argsBaixa(inst, dup, 150.00, QStringLiteral("saldo")) << QStringLiteral("sincroniza"));
        ASSERT_TRUE(ps.back()->waitForStarted());
    }
    // Both start posting at the same moment.
    QByteArray inicio[2];
    QElapsedTimer preparo;
    preparo.start();
    // Reads both outputs until each has printed "pronto", giving up after 60 seconds.
    while (!(inicio[0].contains("pronto") && inicio[1].contains("pronto")) && preparo.elapsed() < 60000)
        for (int i = 0; i < 2; ++i) {
            ps[i]->waitForReadyRead(20);
            inicio[i] += ps[i]->readAllStandardOutput();
        }
    ASSERT_TRUE(inicio[0].contains("pronto") && inicio[1].contains("pronto"));
    for (auto& p : ps)
        p->write("vai\n");
    // Both stop just before the batch; released together when both got there (PostgreSQL), or
    // one after the other when the first holds the database's write lock (SQLite).
    QByteArray saida[2];
    // pausado records a child that printed "pausa", and liberado records that "continua" was sent.
    // juntos becomes true once both are paused with neither released.
    bool pausado[2] = {false, false}, liberado[2] = {false, false}, juntos = false;
    qint64 primeiraPausa = -1;
    // Under SQLite the second child cannot reach its pause while the first holds the write lock.
    // After 1.5 s the paused one is released alone so the run does not hang.
    const qint64 espera = GetParam() == TipoBase::PostgreSQL ? 30000 : 1500;
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < 90000) {
        for (int i = 0; i < 2; ++i) {
            ps[i]->waitForReadyRead(20);
            saida[i] += ps[i]->readAllStandardOutput();
            if (!pausado[i] && saida[i].contains("pausa")) {
                pausado[i] = true;
                if (primeiraPausa < 0)
                    primeiraPausa = relogio.elapsed();
            }
        }
        juntos = juntos || (pausado[0] && pausado[1] && !liberado[0] && !liberado[1]);
        for (int i = 0; i < 2; ++i)
            if (pausado[i] && !liberado[i] && ((pausado[0] && pausado[1]) || relogio.elapsed() - primeiraPausa > espera)) {
                ps[i]->write("continua\n");
                liberado[i] = true;
            }
        if (ps[0]->state() == QProcess::NotRunning && ps[1]->state() == QProcess::NotRunning)
            break;
    }
    for (auto& p : ps) {
        if (p->state() != QProcess::NotRunning)
            ASSERT_TRUE(p->waitForFinished(30000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    if (GetParam() == TipoBase::PostgreSQL)
        EXPECT_TRUE(juntos);  // both were inside their transaction at once
    // Two settlements on the same accounting date share one batch header with four lines, two for
    // each title.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LOTECTB")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb WHERE Num_Lote = 20240307 AND Tipo_Lote = 6")), 4);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LctoCtbBaixa")), 4);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT DUPLICATA) FROM LctoCtbBaixa")), 2);
}

// --- the window

// The window's wiring does not depend on the backend.
class BaixaJanela : public Baixa {};

TEST_P(BaixaJanela, JurosFechadoCancelaEOkLancaPrincipalEJuros)
{
    // Application and real window registry are in place, so the program's own dialogs open as
    // modals.
    GaranteAplicacao();
    RegistroJanelas::defineAtual(nullptr);  // the program's windows: the strip dialog shows
    inst.sessao.EdicaoFilial = 142;
    // The title fell due 15 days ago, which gives 15 days late and brings up the interest dialog
    // from EntraValor.
    const ChaveDuplicata t = titulo(QStringLiteral("A-100"), QDate(2024, 3, 1), 1000.00, QDate::currentDate().addDays(-15));
    garanteTabelas();
    auto* w = new TFoBaixaDupli;
    // The window posts through its own entry dialog; the test confirms the entries itself.
    int lancamentos = 0;
    w->janelaLancaContabil = [&](LancamentoContabil&) { ++lancamentos; };
    w->show();
    w->OkClienteClick();
    ASSERT_TRUE(w->pnlTitulos->isVisibleTo(w));
    w->BaixarClick();
    ASSERT_EQ(w->paginas->currentWidget(), w->pagBaixa);
    EXPECT_TRUE(w->grpDiasAtraso->isVisibleTo(w));
    EXPECT_EQ(w->lblDiasAtraso->text(), QStringLiteral("15"));

    // Closed without "OK": back to the list, nothing written.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<TfoBaixaJuros*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->reject();
    });
    w->EntraValor();
    EXPECT_EQ(w->paginas->currentWidget(), w->pagLista);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 0);

    // "OK" with 500.00: principal 492.61 posted, interest 7.39 as history 2.
    w->BaixarClick();
    w->cmpHistorico->defineValor(1);
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<TfoBaixaJuros*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->edtValorAPagar->setText(QStringLiteral("500,00"));
        GuardaCaptura(dlg, QStringLiteral("TfoBaixaJuros"));
        dlg->btnOk->click();
    });
    w->EntraValor();
    EXPECT_EQ(w->edtValor->text(), QStringLiteral("492,61"));
    // After the commit the edition's authentication dialog: the strip, with the interest posted.
    bool autenticou = false;
    // Runs when the authentication dialog opens after the commit. It checks that the pending data
    // holds both amounts, then closes the dialog.
    const auto fita = AoAbrirModal("TfoImprAutenticacao", [&](QWidget* d) {
        auto* a = static_cast<TfoImprAutenticacao*>(d);
        autenticou = true;
        EXPECT_TRUE(a->rbAutenticacao->isChecked());
        EXPECT_TRUE(a->rgImpr->isEnabled());
        EXPECT_EQ(DadosAutenticacaoPendentes().ValorBaixa, R(492.61));
        EXPECT_EQ(DadosAutenticacaoPendentes().JurosBaixa, R(7.39));
        a->close();
    });
    w->GravaBaixaDuplicata();
    EXPECT_TRUE(autenticou);
    EXPECT_EQ(w->paginas->currentWidget(), w->pagLista);
    EXPECT_EQ(Dinheiro::deVariant(Consulta::escalar(*base, QStringLiteral("SELECT VALOR FROM BAIXADPL WHERE Num_Seq = 1"))),
              R(492.61));
    EXPECT_EQ(Dinheiro::deVariant(Consulta::escalar(*base, QStringLiteral("SELECT VALOR FROM BAIXADPL WHERE Num_Seq = 2 AND Cod_Histo = 2"))),
              R(7.39));
    EXPECT_EQ(saldo(t), R(507.39));
    EXPECT_EQ(lancamentos, 2);  // the main row (no counterpart account chosen), then the interest row
    // The window's screens are captured only when a capture folder is configured.
    if (!PastaCaptura().isEmpty()) {
        w->BaixarClick();
        GuardaCaptura(w, QStringLiteral("TFoBaixaDupli-baixa"));
        w->CancelarClick();
        GuardaCaptura(w, QStringLiteral("TFoBaixaDupli-lista"));
        w->VoltarClick();
        GuardaCaptura(w, QStringLiteral("TFoBaixaDupli-clientes"));
    }
    w->close();
}

// "Contra Part. Fluxo" is the cash-flow counterpart history, chosen among the histories.
TEST_P(BaixaJanela, ContraPartidaDoFluxoEUmHistorico)
{
    GaranteAplicacao();
    const ChaveDuplicata t = titulo();
    garanteTabelas();
    GravaLinha(*base, QStringLiteral("PLNCTAFC.DB"), {{"Filial", 1}, {"Reduzido", 41}, {"DESCRICAO", "CAIXA"}, {"NIVEL", "5"}});
    auto* w = new TFoBaixaDupli;
    w->janelaLancaContabil = [](LancamentoContabil&) {};
    w->show();
    w->OkClienteClick();
    w->BaixarClick();
    ASSERT_EQ(w->paginas->currentWidget(), w->pagBaixa);
    EXPECT_GE(w->cmpContraFluxo->lista->findData(9), 0);
    EXPECT_EQ(w->cmpContraFluxo->lista->findData(41), -1);
    w->cmpHistorico->defineValor(1);
    w->cmpContraFluxo->defineValor(9);
    w->GravaBaixaDuplicata();
    Consulta q(*base, QStringLiteral("SELECT CodHisBx2, Contr_Redu FROM BAIXADPL WHERE DUPLICATA = ?"), {t.duplicata});
    ASSERT_TRUE(q.executa() && q.proximo()) << inst.dialogos.registro.join('|').toStdString();
    EXPECT_EQ(q.valor(0).toInt(), 9);
    EXPECT_EQ(q.valor(1).toInt(), 0);
    w->close();
}

// The posting tests run on SQLite and PostgreSQL. The window tests run on SQLite only.
INSTANTIATE_TEST_SUITE_P(Bases, Baixa, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
INSTANTIATE_TEST_SUITE_P(Bases, BaixaJanela, ::testing::Values(TipoBase::SQLite), NomeBase);

}  // namespace
