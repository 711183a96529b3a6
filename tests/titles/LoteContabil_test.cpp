// The accounting batch of a settlement: which entries a settlement books, the header that two
// desks may both create, and the removal of a settlement's entries by its full key.
#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "InteracaoRoteiro.h"
#include "core/Consulta.h"
#include "core/GravacaoPreparada.h"
#include "core/GuardaOperacao.h"
#include "core/Tabela.h"
#include "titles/LoteContabil.h"
#include "titles/ui/TfoLancaContabil.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Builds money from a double, so each amount below can be written as a plain decimal such as
// 150.00.
Dinheiro R(double v) { return Dinheiro::deDouble(v); }

// A 150.00 settlement, sequence 1, of title A-100 of customer 77 on ledger "0", with counterpart
// account 1101 and cheque 000123. Its dataCon of 2024-03-07 is where the tests expect batch number
// 20240307 and month 202403 to come from, while the entry date they pass separately is 2024-03-08.
BaixaContabil baixa150()
{
    BaixaContabil b;
    // The title key in the order filial, ledger, customer, document, entry date, as ChaveDuplicata
    // is read elsewhere in this file.
    b.titulo = {1, QStringLiteral("0"), 77, QStringLiteral("A-100"), QDate(2024, 3, 1)};
    b.numSeq = 1;
    b.valor = R(150.00);
    b.codHisto = 1;
    b.descHisto = QStringLiteral("RECEBIMENTO");
    b.tipoHisto = QStringLiteral("1");
    // Neither "D" nor "J": cases below switch to "D" to see the debit/credit swap and to "J" to
    // see the interest account.
    b.tipoContabil = QStringLiteral("B");
    b.codContab = 1101;
    b.nrCheque = QStringLiteral("000123");
    b.dataCon = QDate(2024, 3, 7);
    b.nomeCliente = QStringLiteral("CLIENTE TESTE");
    return b;
}

// One expected entry: the account code, the debit/credit flag as text, and whether it is the
// counterpart entry.
struct Esperado {
    int conta;
    const char* dc;
    bool contrapartida;
};

// A booking case: ajusta may be null and then the base settlement is used unchanged; contabil is
// the booking setting ("S", "A", "N"); esperados lists the entries in the order they must come
// out.
struct CasoLancamento {
    const char* nome;
    std::function<void(BaixaContabil&)> ajusta;
    const char* contabil;
    const char* sistema;
    std::vector<Esperado> esperados;
    // Default rule, which the cases show books "A", uses the contratante account and swaps on "D",
    // since each case that turns one of these off gets a different result.
    RegraLancamento regra{};  // a settlement variant's booking rule
};

class Lancamentos : public ::testing::TestWithParam<CasoLancamento> {};

// Besides each entry's account, flag and counterpart mark, every entry must carry the whole amount
// and the fields derived from the title, the dataCon and the date argument.
TEST_P(Lancamentos, ContaEDebitoCredito)
{
    const CasoLancamento& c = GetParam();
    BaixaContabil b = baixa150();
    // A null ajusta keeps baixa150 as it is.
    if (c.ajusta)
        c.ajusta(b);
    // 4 is the business code used when the settlement has none; the date 2024-03-08 differs from
    // dataCon so the test can tell which one feeds which field.
    const QList<LancamentoContabil> l =
        MontaLancamentosBaixa(b, QString::fromLatin1(c.contabil), QString::fromLatin1(c.sistema), 4, QDate(2024, 3, 8), c.regra);
    ASSERT_EQ(l.size(), int(c.esperados.size()));
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].codReduz, c.esperados[i].conta) << i;
        EXPECT_EQ(l[i].dC, QString::fromLatin1(c.esperados[i].dc)) << i;
        EXPECT_EQ(l[i].contrapartida, c.esperados[i].contrapartida) << i;
        EXPECT_EQ(l[i].valor, b.valor);
        EXPECT_EQ(l[i].numLote, 20240307);
        // Batch type 6 for ledger "0" and 3 for any other ledger.
        EXPECT_EQ(l[i].tipoLote, QString::fromLatin1(c.sistema) == QLatin1String("0") ? 6 : 3);
        EXPECT_EQ(l[i].numBaixa, 1);
        EXPECT_EQ(l[i].documento, QStringLiteral("A-100"));
        EXPECT_EQ(l[i].anoMes, QStringLiteral("202403"));
        EXPECT_EQ(l[i].dtLancam, QDate(2024, 3, 8));
        // The cheque number appears only on the counterpart entry and only when the rule allows
        // it; every other entry has an empty cheque.
        EXPECT_EQ(l[i].cheque, l[i].contrapartida && c.regra.chequeNaContrapartida ? b.nrCheque : QString());
        // A business code above zero on the settlement (9 in "Negocio") wins over the 4 passed in.
        EXPECT_EQ(l[i].codNegocio, b.codNegocio > 0 ? b.codNegocio : 4);
    }
}

// With "S" the customer-side entry comes first and the counterpart second, "A" keeps only the
// counterpart and "N" books nothing. On ledger "1" both flags are the reverse of ledger "0", and
// "D" flips the customer side in both ledgers.
INSTANTIATE_TEST_SUITE_P(
    Casos, Lancamentos,
    ::testing::Values(
        CasoLancamento{"ContabilS", nullptr, "S", "0", {{77, "1", false}, {1101, "0", true}}},
        CasoLancamento{"ContabilA", nullptr, "A", "0", {{1101, "0", true}}},
        CasoLancamento{"ContabilN", nullptr, "N", "0", {}},
        CasoLancamento{"Contratante", [](BaixaContabil& b) { b.contratante = 512; }, "S", "0",
                       {{512, "1", false}, {1101, "0", true}}},
        CasoLancamento{"ContaJuros",
                       [](BaixaContabil& b) {
                           // An interest settlement: the customer side moves to ctaJuros 3305, and
                           // with codContab 0 no counterpart entry is expected.
                           b.tipoHisto = QStringLiteral("2");
                           b.tipoContabil = QStringLiteral("J");
                           b.ctaJuros = 3305;
                           b.codContab = 0;
                       },
                       "S", "0", {{3305, "1", false}}},
        CasoLancamento{"DescontoInverte", [](BaixaContabil& b) { b.tipoContabil = QStringLiteral("D"); }, "S", "0",
                       {{77, "0", false}, {1101, "0", true}}},
        CasoLancamento{"Pagar", [](BaixaContabil& b) { b.titulo.sistema = QStringLiteral("1"); }, "S", "1",
                       {{77, "0", false}, {1101, "1", true}}},
        CasoLancamento{"PagarDesconto",
                       [](BaixaContabil& b) {
                           // Payables with "D": the customer side returns to "1", the reverse of
                           // plain payables.
                           b.titulo.sistema = QStringLiteral("1");
                           b.tipoContabil = QStringLiteral("D");
                       },
                       "S", "1", {{77, "1", false}, {1101, "1", true}}},
        CasoLancamento{"Negocio", [](BaixaContabil& b) { b.codNegocio = 9; }, "S", "0",
                       {{77, "1", false}, {1101, "0", true}}},
        // Variants' rules: only "S" books; the customer's own code; no "D" swap; the asked
        // interest account (none typed keeps the customer's code); no cheque on the counterpart.
        CasoLancamento{"RegraSoS", nullptr, "A", "0", {}, RegraLancamento{.bookaContabilA = false}},
        CasoLancamento{"RegraSemContratante", [](BaixaContabil& b) { b.contratante = 512; }, "S", "0",
                       {{77, "1", false}, {1101, "0", true}}, RegraLancamento{.contratante = false}},
        CasoLancamento{"RegraSemTrocaD", [](BaixaContabil& b) { b.tipoContabil = QStringLiteral("D"); }, "S", "0",
                       {{77, "1", false}, {1101, "0", true}}, RegraLancamento{.trocaD = false}},
        CasoLancamento{"RegraContaJurosPerguntada",
                       [](BaixaContabil& b) {
                           // Same interest setup but codContab stays 1101, so the counterpart is
                           // booked; the asked account 4410 replaces 3305 and the cheque is kept
                           // off the counterpart.
                           b.tipoHisto = QStringLiteral("2");
                           b.tipoContabil = QStringLiteral("J");
                           b.ctaJuros = 3305;
                       },
                       "S", "0", {{4410, "1", false}, {1101, "0", true}},
                       RegraLancamento{.chequeNaContrapartida = false, .perguntaContaJuros = true, .contaJurosPerguntada = 4410}},
        CasoLancamento{"RegraContaJurosNaoInformada",
                       [](BaixaContabil& b) {
                           // Asked for but none given: the customer's code 77 is booked, not
                           // ctaJuros 3305.
                           b.tipoHisto = QStringLiteral("2");
                           b.tipoContabil = QStringLiteral("J");
                           b.ctaJuros = 3305;
                       },
                       "S", "0", {{77, "1", false}, {1101, "0", true}}, RegraLancamento{.perguntaContaJuros = true}}),
    [](const ::testing::TestParamInfo<CasoLancamento>& i) { return std::string(i.param.nome); });

// Scripted answers are consumed in order: text with a letter is refused with one message and asked
// again, and the spaced number is accepted as 3305. On cancel the second argument comes back.
TEST(Lancamentos, ContaDeJurosPerguntadaRecusaTextoECancelarMantemOCliente)
{
    InteracaoRoteiro dialogos;
    // Queued before the call, so both answers are used by the first PerguntaContaJuros.
    dialogos.responde("33A5");
    dialogos.responde(" 3305 ");
    EXPECT_EQ(PerguntaContaJuros(QStringLiteral("Conta de juros (Crédito)"), 77), 3305);
    // Exactly one message, for "33A5"; the spaced answer raises none.
    EXPECT_EQ(dialogos.textos(QStringLiteral("mensagem")).size(), 1);
    dialogos.cancela();
    EXPECT_EQ(PerguntaContaJuros(QStringLiteral("Conta de juros"), 77), 77);
}

// Without the date and rule arguments; both entries carry the same text, description then " - ",
// the document and the customer name.
TEST(Lancamentos, HistoricoDoLancamento)
{
    const QList<LancamentoContabil> l = MontaLancamentosBaixa(baixa150(), QStringLiteral("S"), QStringLiteral("0"), 4);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].historico, QStringLiteral("RECEBIMENTO - A-100 CLIENTE TESTE"));
    EXPECT_EQ(l[1].historico, l[0].historico);
}

// Runs on each database type given at the instantiation below, with helpers that count rows,
// write, and seed old-style rows.
class LoteContabil : public EmpresaTeste {
protected:
    // Returns the scalar as int; a failed query fails the test and toInt of the invalid value
    // gives 0.
    int conta(const QString& sql, const QVariantList& v = {})
    {
        QString erro;
        const QVariant r = Consulta::escalar(*base, sql, v, &erro);
        EXPECT_TRUE(r.isValid()) << erro.toStdString();
        return r.toInt();
    }
    // Writes the entries inside an operation of its own and confirms it; a fatal failure here
    // returns only from this helper, not from the test.
    void grava(QList<LancamentoContabil> l)
    {
        QString erro;
        GuardaOperacao operacao(*base, &erro, GuardaOperacao::Propria);
        ASSERT_TRUE(operacao.ativa()) << erro.toStdString();
        ASSERT_TRUE(GravaLancamentosBaixa(*base, l, &erro)) << erro.toStdString();
        ASSERT_TRUE(operacao.confirma(&erro)) << erro.toStdString();
    }
    // A BAIXADPL row that makes title t have a settlement numbered seq, which the old-key removal
    // checks for other titles.
    void baixaExistente(const ChaveDuplicata& t, int seq)
    {
        GravaLinha(*base, QStringLiteral("BAIXADPL.DB"),
                   {{"Filial", t.filial}, {"SISTEMA", t.sistema}, {"Cod_Clifor", t.codClifor}, {"DUPLICATA", t.duplicata},
                    {"DATA_ENT", t.dataEnt}, {"Num_Seq", seq}, {"VALOR", 10.0}});
    }
    // An entry written the old way: no record of ours.
    void lancamentoAntigo(const ChaveDuplicata& t, int seq, int conta)
    {
        // Tied to its title only by document, settlement number and customer, with no entry date
        // or ledger.
        GravaLinha(*base, QStringLiteral("Loteictb.DB"),
                   {{"Filial", t.filial}, {"Num_Lote", 20240301}, {"Tipo_Lote", 6}, {"Cod_Reduz", conta},
                    {"Documento", t.duplicata}, {"Num_Baixa", seq}, {"Cod_Clifor", t.codClifor}});
    }
    // The same database is passed as both handles; the result is checked here and also returned.
    bool remove(const ChaveDuplicata& t, int seq)
    {
        QString erro;
        GuardaOperacao operacao(*base, &erro, GuardaOperacao::Propria);
        EXPECT_TRUE(operacao.ativa());
        const bool ok = RemoveLancamentosBaixa(*base, *base, t, seq, &erro);
        EXPECT_TRUE(ok) << erro.toStdString();
        EXPECT_TRUE(operacao.confirma(&erro));
        return ok;
    }
};

// Two writes of two entries each against a header seeded beforehand: the header count stays 1 and
// all four entries join the day's batch.
TEST_P(LoteContabil, CabecalhoExistenteFicaComoEstaEEntradasRegistradas)
{
    // Another desk created the day's header first.
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("LOTECTB.DB"),
                                       {{"Filial", 1}, {"Num_Lote", 20240307}, {"Tipo_Lote", 6},
                                        {"Dt_Movim", QDate(2024, 3, 7)}}));
    QList<LancamentoContabil> l = MontaLancamentosBaixa(baixa150(), QStringLiteral("S"), QStringLiteral("0"), 4);
    grava(l);
    grava(MontaLancamentosBaixa(baixa150(), QStringLiteral("S"), QStringLiteral("0"), 4));
    // The header was neither duplicated nor made to fail the write.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LOTECTB")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb WHERE Num_Lote = 20240307 AND Tipo_Lote = 6")), 4);
    // Each entry has its record with the full title key, ledger and sequence.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LctoCtbBaixa r JOIN Loteictb l ON l.Filial = r.Filial "
                                   "AND l.Num_Lote = r.Num_Lote AND l.Tipo_Lote = r.Tipo_Lote "
                                   "AND l.Autoincremento = r.Autoincremento WHERE r.SISTEMA = '0' "
                                   "AND r.DATA_ENT = ? AND r.Num_Seq = 1 AND r.DUPLICATA = 'A-100'"),
                    {QDate(2024, 3, 1)}),
              4);
    // Two of the four records carry Tipo 'P', that is one per write of two entries.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LctoCtbBaixa WHERE Tipo = 'P'")), 2);
}

// gravaSeAusente inserts only when the key is free, says through its flag whether it did, and
// leaves the table navigating on the stored row; so the second insert with 2030-01-01 still reads
// 2024-03-07.
TEST_P(LoteContabil, InsercaoQueDeixaChaveExistente)
{
    auto insere = [&](const QDate& d, bool* inserida) {
        Tabela cab(*base, QStringLiteral("LOTECTB.DB"));
        EXPECT_TRUE(cab.abre());
        cab.insere();
        cab.defineValor(QStringLiteral("Filial"), 1);
        cab.defineValor(QStringLiteral("Num_Lote"), 20240307);
        cab.defineValor(QStringLiteral("Tipo_Lote"), 6);
        cab.defineValor(QStringLiteral("Dt_Movim"), d);
        QString erro;
        EXPECT_TRUE(cab.gravaSeAusente(inserida, &erro)) << erro.toStdString();
        EXPECT_EQ(cab.estado(), Tabela::Estado::Navegando);
        EXPECT_EQ(cab.data(QStringLiteral("Dt_Movim")), QDate(2024, 3, 7));  // the row as stored
    };
    // segunda starts true so that the test sees gravaSeAusente set it to false.
    bool primeira = false, segunda = true;
    insere(QDate(2024, 3, 7), &primeira);
    // Inside an operation too: no failed statement is left to abort it on PostgreSQL.
    QString erro;
    // A confirm that succeeds after the duplicate insert shows the operation was not aborted by
    // it.
    GuardaOperacao operacao(*base, &erro, GuardaOperacao::Propria);
    ASSERT_TRUE(operacao.ativa());
    insere(QDate(2030, 1, 1), &segunda);
    ASSERT_TRUE(operacao.confirma(&erro)) << erro.toStdString();
    EXPECT_TRUE(primeira);
    EXPECT_FALSE(segunda);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LOTECTB")), 1);
}

// A run keeps its statements for all its titles, but a title rolled back to its savepoint takes
// the day's header with it: the next title writes it again.
TEST_P(LoteContabil, CabecalhoDesfeitoComOTituloVoltaComOProximoDaExecucao)
{
    // One set of prepared statements for the whole run, in use for this scope.
    GravacoesPreparadas daExecucao;
    GravacoesEmUso emUso(daExecucao);
    QString erro;
    GuardaOperacao operacao(*base, &erro, GuardaOperacao::Propria);
    ASSERT_TRUE(operacao.ativa()) << erro.toStdString();
    // The first title is rolled back to its savepoint and the second is kept, so one header, two
    // entries and two records remain, all the second title's.
    for (const bool desfaz : {true, false}) {
        QList<LancamentoContabil> l = MontaLancamentosBaixa(baixa150(), QStringLiteral("S"), QStringLiteral("0"), 4);
        // A savepoint for each title inside the run's operation.
        GuardaOperacao::Ponto titulo(operacao, &erro);
        ASSERT_TRUE(titulo.ativo()) << erro.toStdString();
        ASSERT_TRUE(GravaLancamentosBaixa(*base, l, &erro)) << erro.toStdString();
        if (desfaz)
            titulo.desfaz();
        else
            ASSERT_TRUE(titulo.confirma(&erro)) << erro.toStdString();
    }
    ASSERT_TRUE(operacao.confirma(&erro)) << erro.toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LOTECTB WHERE Num_Lote = 20240307 AND Tipo_Lote = 6")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LctoCtbBaixa")), 2);
}

// Three titles share document A-100 and customer 77 and differ only by entry date or ledger; "A"
// books one counterpart entry each, 3 in all.
TEST_P(LoteContabil, RemocaoNaoAlcancaOutroTituloDeMesmoNumero)
{
    const ChaveDuplicata a{1, QStringLiteral("0"), 77, QStringLiteral("A-100"), QDate(2024, 3, 1)};
    const ChaveDuplicata b{1, QStringLiteral("0"), 77, QStringLiteral("A-100"), QDate(2024, 2, 1)};  // another entry date
    const ChaveDuplicata c{1, QStringLiteral("1"), 77, QStringLiteral("A-100"), QDate(2024, 3, 1)};  // the other ledger
    for (const ChaveDuplicata& t : {a, b, c}) {
        BaixaContabil x = baixa150();
        x.titulo = t;
        grava(MontaLancamentosBaixa(x, QStringLiteral("A"), t.sistema, 4));  // counterpart entries only
    }
    ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 3);
    // Only a's one entry and its record go: 3 to 2.
    remove(a, 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LctoCtbBaixa")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LctoCtbBaixa WHERE DATA_ENT = ? AND SISTEMA = '0'"), {a.dataEnt}), 0);
}

// Eight entries from four writes of two. The movement naming RETORNO:A removes that origin's four,
// dated the 7th and the 9th, and adds two dated the 10th, giving 8 - 4 + 2 = 6; RETORNO:B and the
// settlement's own entries stay.
TEST_P(LoteContabil, MovimentoRemoveSoAsEntradasDaSuaOrigemQualquerQueSejaAData)
{
    // Tags each entry with an origin; the dataCon sets the batch number, checked as 20240310
    // below.
    auto comOrigem = [](const QString& origem, const QDate& dataCon) {
        BaixaContabil b = baixa150();
        b.dataCon = dataCon;
        QList<LancamentoContabil> l = MontaLancamentosBaixa(b, QStringLiteral("S"), QStringLiteral("0"), 4);
        for (LancamentoContabil& x : l)
            x.origem = origem;
        return l;
    };
    grava(comOrigem(QStringLiteral("RETORNO:A"), QDate(2024, 3, 7)));
    grava(comOrigem(QStringLiteral("RETORNO:B"), QDate(2024, 3, 7)));
    grava(comOrigem(QStringLiteral("RETORNO:A"), QDate(2024, 3, 9)));  // another date, same origin
    grava(MontaLancamentosBaixa(baixa150(), QStringLiteral("S"), QStringLiteral("0"), 4));  // a settlement's own
    ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 8);

    MovimentoLote m;
    m.origens << QStringLiteral("RETORNO:A");
    m.lancamentos = comOrigem(QStringLiteral("RETORNO:A"), QDate(2024, 3, 10));
    QString erro;
    ASSERT_TRUE(GravaMovimentoLote(*base, *base, m, &erro)) << erro.toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 6);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LctoCtbBaixa WHERE Origem = 'RETORNO:A'")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb WHERE Num_Lote = 20240310")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LctoCtbBaixa WHERE Origem = 'RETORNO:B'")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LctoCtbBaixa WHERE COALESCE(Origem, '') = ''")), 2);
}

// First only title a has a settlement 1, so both old entries go (2 to 0). Once title b has a
// settlement 1 too, a new old entry of a cannot be told apart and stays (1).
TEST_P(LoteContabil, EntradasSemRegistroSoPelaChaveAntigaQuandoNaoHaOutroTitulo)
{
    const ChaveDuplicata a{1, QStringLiteral("0"), 77, QStringLiteral("A-100"), QDate(2024, 3, 1)};
    const ChaveDuplicata b{1, QStringLiteral("0"), 77, QStringLiteral("A-100"), QDate(2024, 2, 1)};
    baixaExistente(a, 1);
    lancamentoAntigo(a, 1, 77);
    lancamentoAntigo(a, 1, 1101);
    // Only title a has a settlement 1: its old entries go.
    remove(a, 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 0);

    // Title b has a settlement 1 as well: the old entries cannot be told apart and stay.
    baixaExistente(b, 1);
    lancamentoAntigo(a, 1, 77);
    remove(a, 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 1);
}

// A movement's removal of a settlement's entries: its recorded ones and its old ones go; a
// settlement without any leaves every other entry alone.
TEST_P(LoteContabil, MovimentoRemoveAsEntradasDaBaixaQuandoHa)
{
    // Sequence 1 is written with records (2 entries) and sequence 2 only the old way (1 entry), 3
    // in all.
    const ChaveDuplicata a = baixa150().titulo;
    grava(MontaLancamentosBaixa(baixa150(), QStringLiteral("S"), QStringLiteral("0"), 4));  // sequence 1, recorded
    baixaExistente(a, 2);
    lancamentoAntigo(a, 2, 77);  // sequence 2, before the records
    ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 3);
    // Sequence 3 has no entries and leaves 3; sequence 1 removes its two recorded ones, leaving 1;
    // sequence 2 removes the old one, leaving 0.
    for (const auto& [seq, restam] : {std::pair{3, 3}, std::pair{1, 1}, std::pair{2, 0}}) {
        MovimentoLote m;
        m.remocoes.append({a, seq});
        QString erro;
        ASSERT_TRUE(GravaMovimentoLote(*base, *base, m, &erro)) << erro.toStdString();
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), restam) << seq;
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LctoCtbBaixa")), 0);
}

// An origin's entries take a recomputed amount when it is above zero and go when it is not; an
// amount out of range is no amount: the movement is refused and the entries stay as they were,
// never removed as if the origin had settled nothing.
TEST_P(LoteContabil, ValorDeOrigemForaDoLimiteERecusadoNuncaTomadoPorNada)
{
    // INT64_MAX in ten-thousandths; adding it to itself, or subtracting it from its negation,
    // yields an amount outside the money range.
    const Dinheiro maximo = Dinheiro::deDecimos4(INT64_MAX);
    // Above zero each entry takes the amount (150.00 to 90.00); zero or below removes them; out of
    // range is refused with the range message and the entries stay at 150.00.
    struct {
        const char* nome;
        Dinheiro valor;
        bool aceito;
        const char* restam;  // the origin's entries afterwards
    } casos[] = {
        {"acima de zero", R(90.00), true, "90.00 90.00"},
        {"fora do limite", maximo + maximo, false, "150.00 150.00"},
        {"fora do limite negativo", -maximo - maximo, false, "150.00 150.00"},
        {"zero", Dinheiro(), true, ""},
        {"negativo", R(-1.00), true, ""},
    };
    // Each case writes fresh entries and clears both tables at its end, so cases do not build on
    // one another.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QList<LancamentoContabil> l = MontaLancamentosBaixa(baixa150(), QStringLiteral("S"), QStringLiteral("0"), 4);
        for (LancamentoContabil& x : l)
            x.origem = QStringLiteral("RETORNO:A");
        grava(l);
        MovimentoLote m;
        m.valoresOrigem.append({QStringLiteral("RETORNO:A"), c.valor});
        QString erro;
        EXPECT_EQ(GravaMovimentoLote(*base, *base, m, &erro), c.aceito) << erro.toStdString();
        if (!c.aceito)
            EXPECT_TRUE(erro.contains(MensagemValorForaDoLimite)) << erro.toStdString();
        // Amounts of the origin's recorded entries in their insertion order.
        Consulta q(*base, QStringLiteral("SELECT l.Vlr_Contab FROM Loteictb l JOIN LctoCtbBaixa r ON r.Filial = l.Filial "
                                         "AND r.Num_Lote = l.Num_Lote AND r.Tipo_Lote = l.Tipo_Lote "
                                         "AND r.Autoincremento = l.Autoincremento WHERE r.Origem = 'RETORNO:A' "
                                         "ORDER BY l.Autoincremento"));
        ASSERT_TRUE(q.executa());
        QStringList restam;
        // Two decimals, joined by spaces, to compare with the expected text.
        while (q.proximo())
            restam << QString::number(q.dinheiro(QStringLiteral("Vlr_Contab")).paraDouble(), 'f', 2);
        EXPECT_EQ(restam.join(QLatin1Char(' ')), QString::fromLatin1(c.restam));
        ASSERT_TRUE(base->executa(QStringLiteral("DELETE FROM Loteictb")) && base->executa(QStringLiteral("DELETE FROM LctoCtbBaixa")));
    }
}

// Booking holds for "S" and "A" only; 8 with 7 as the middle arguments turns it off while 9 with 7
// keeps it; document type 4 is switched off by the seeded row.
TEST_P(LoteContabil, SemLancamentoPorConfiguracaoEdicaoETipoDeDocumento)
{
    // Document type 4 set not to book.
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("TIPOD_CC.DB"), {{"TDoc_Cod", 4}, {"LancaContabil", "N"}}));
    EXPECT_TRUE(BaixaLancaContabil(*base, QStringLiteral("S"), 1, 1, 1));
    EXPECT_TRUE(BaixaLancaContabil(*base, QStringLiteral("A"), 1, 1, 1));
    EXPECT_FALSE(BaixaLancaContabil(*base, QStringLiteral("N"), 1, 1, 1));
    EXPECT_FALSE(BaixaLancaContabil(*base, QString(), 1, 1, 1));
    EXPECT_FALSE(BaixaLancaContabil(*base, QStringLiteral("S"), 8, 7, 1));
    EXPECT_TRUE(BaixaLancaContabil(*base, QStringLiteral("S"), 9, 7, 1));
    // The same as the first call except document type 4, whose row says "N".
    EXPECT_FALSE(BaixaLancaContabil(*base, QStringLiteral("S"), 1, 1, 4));
}

// Every LoteContabil test runs on SQLite and on PostgreSQL, named by NomeBase.
INSTANTIATE_TEST_SUITE_P(Bases, LoteContabil, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

// TfoLancaContabil: the edits write straight into the entry; "Deb/Cred" only on "OK"; a close
// without "OK" keeps the entry as shown.
TEST(JanelaLancaContabil, FecharMantemOLancamentoComoMostrado)
{
    GaranteAplicacao();
    InstalacaoTeste inst;
    BaseDados& base = inst.empresaPadrao();
    {
        // Two named accounts so the account box shows names: 1101 CAIXA and 2202 BANCO DO BRASIL.
        Tabela c(base, QStringLiteral("Contas.DB"));
        ASSERT_TRUE(c.abre());
        for (auto [cod, nome] : {std::pair{1101, "CAIXA"}, std::pair{2202, "BANCO DO BRASIL"}}) {
            c.insere();
            c.defineValor(QStringLiteral("Filial"), 1);
            c.defineValor(QStringLiteral("Cod_Reduz"), cod);
            c.defineValor(QStringLiteral("NOME"), QString::fromLatin1(nome));
            ASSERT_TRUE(c.grava());
        }
    }
    QList<LancamentoContabil> l = MontaLancamentosBaixa(baixa150(), QStringLiteral("S"), QStringLiteral("0"), 4);
    // The counterpart entry of an "S" booking: account 1101, flag "0".
    LancamentoContabil& p = l[1];
    TfoLancaContabil dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Lançamento da contabilidade"));
    // The timer fires once executa has started the dialog's loop, so the lambda acts on the open
    // window.
    QTimer::singleShot(0, &dlg, [&] {
        EXPECT_EQ(dlg.cbxConta->currentText(), QStringLiteral("CAIXA"));
        EXPECT_EQ(dlg.cbxDebCred->currentText(), QStringLiteral("DEBITO"));
        dlg.cbxConta->setCurrentIndex(dlg.cbxConta->findText(QStringLiteral("BANCO DO BRASIL")));
        // setCurrentIndex alone does not emit activated, so the signal is emitted by hand as a
        // user pick would.
        emit dlg.cbxConta->activated(dlg.cbxConta->currentIndex());
        dlg.edtHistorico->setText(QStringLiteral("RECEBIDO NO BANCO"));
        // setText does not emit textEdited, so it too is emitted by hand.
        emit dlg.edtHistorico->textEdited(dlg.edtHistorico->text());
        // Changed but rejected: the flag is applied only on "OK".
        dlg.cbxDebCred->setCurrentIndex(1);
        dlg.reject();
    });
    dlg.executa(p, base);
    // The account and history edits stuck even though the window was closed without "OK".
    EXPECT_EQ(p.codReduz, 2202);
    EXPECT_EQ(p.historico, QStringLiteral("RECEBIDO NO BANCO"));
    EXPECT_EQ(p.dC, QStringLiteral("0"));  // closed without "OK"

    // The same change with "OK" does reach the flag, and the account stays as last edited.
    QTimer::singleShot(0, &dlg, [&] {
        dlg.cbxDebCred->setCurrentIndex(1);
        dlg.btnOk->click();
    });
    dlg.executa(p, base);
    EXPECT_EQ(p.dC, QStringLiteral("1"));
    EXPECT_EQ(p.codReduz, 2202);
}

}  // namespace
