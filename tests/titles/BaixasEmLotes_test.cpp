// A posting run in batches: a title that fails rolls back alone and the batch goes on, a title
// another desk holds is left out whole, batches grow to their limit and "Cancelar" stops the run
// between them.
#include "EmpresaTeste.h"
#include "core/Consulta.h"
#include "core/RelatorioExecucao.h"
#include "titles/Baixa.h"
#include "titles/GravaBaixa.h"
#include "titles/BaixaVariantes.h"
#include "titles/BaixasEmLotes.h"
#include "titles/Duplicatas.h"

#include <gtest/gtest.h>

namespace {

// Fixture for every test below, each run once on SQLite and once on PostgreSQL. SetUp sets branch
// 1 and system "0" so the session matches the titles written by titulo, and ensures BAIXADPL
// exists. It also writes history code 1, which baixa posts under.
class BaixasEmLotesTeste : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        inst.sessao.CodigoFilial = 1;
        inst.sessao.SistemaAtual = QStringLiteral("0");
        ASSERT_TRUE(base->garanteDeclarada(QStringLiteral("BAIXADPL.DB")));
        GravaLinha(*base, QStringLiteral("HISTCC.DB"),
                   {{"Cod_Histo", 1}, {"DESC_HISTO", "RECEBIMENTO"}, {"TIPO_HISTO", "1"}, {"DEVE_HISTO", "1"}, {"TipoContabil", "B"}});
    }
    // Writes one open Duplicat row and returns its key. The row is for client 77, entered
    // 2024-03-01, due 2024-04-01, with value and balance 10.0. Titles differ only by their
    // duplicate number, which the count and balance helpers filter on.
    ChaveDuplicata titulo(const QString& dup)
    {
        const ChaveDuplicata t{1, QStringLiteral("0"), 77, dup, QDate(2024, 3, 1)};
        GravaLinha(*base, QStringLiteral("Duplicat.DB"),
                   {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 77}, {"DUPLICATA", dup}, {"DATA_ENT", t.dataEnt},
                    {"DATA_VEN", QDate(2024, 4, 1)}, {"VALOR", 10.0}, {"Saldo", 10.0}, {"TDoc_Cod", 1}});
        return t;
    }
    // The settlement of the title's whole value.
    FimBaixaLote baixa(const ChaveDuplicata& t, QString* erro)
    {
        // 1000 cents is 10.00, the title's full balance, so a recorded posting drives Saldo to
        // 0.0, as the tests check. The outcome is Gravada or Falhou from GravaBaixaTitulo's
        // result, with any message left in erro.
        BaixaPreparada p;
        p.titulo = t;
        p.base = base;
        p.liberaSpc = false;
        LinhaVariante l;
        l.valor = Dinheiro::deCentavos(1000);
        l.codHisto = 1;
        l.dataPag = l.dataCon = QDate(2024, 4, 10);
        p.linhas << PreparaLinha(l);
        return GravaBaixaTitulo(p, nullptr, erro) ? FimBaixaLote::Gravada : FimBaixaLote::Falhou;
    }
    int conta(const QString& sql) { return Consulta::escalar(*base, sql).toInt(); }
    // Counts the posting rows for one duplicate number; 0 means nothing of that title survived.
    int baixas(const QString& dup)
    {
        return Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE DUPLICATA = ?"), {dup}).toInt();
    }
    double saldo(const QString& dup)
    {
        return Consulta::escalar(*base, QStringLiteral("SELECT Saldo FROM Duplicat WHERE DUPLICATA = ?"), {dup}).toDouble();
    }
};

// Adds three titles to one batch with one write callback each. Only B writes its posting rows and
// then runs a statement that fails.
TEST_P(BaixasEmLotesTeste, TituloQueFalhaVoltaSozinhoEOLoteSegue)
{
    QStringList fins;
    BaixasEmLotes lotes(*base);
    for (const char* d : {"A", "B", "C"}) {
        const ChaveDuplicata t = titulo(QString::fromLatin1(d));
        const bool falha = t.duplicata == QLatin1String("B");
        lotes.adiciona(
            t,
            [this, t, falha](QString*, QString* erro) {
                const FimBaixaLote f = baixa(t, erro);
                // After its rows, a statement the database refuses (PostgreSQL aborts the whole
                // transaction unless the title's savepoint is rolled back).
                if (falha) {
                    // Cod_Histo 1 was already written in SetUp, so this insert repeats it.
                    // EXPECT_FALSE checks that it is refused and that erro is filled, which the
                    // end callback needs to report "falhou".
                    Consulta dup(*base, QStringLiteral("INSERT INTO HISTCC (Cod_Histo) VALUES (1)"));
                    EXPECT_FALSE(dup.executa(erro));
                    return FimBaixaLote::Falhou;
                }
                return f;
            },
            [&fins, t](FimBaixaLote fim, const QString& erro, const QList<AvisoBaixa>&) {
                // Reports "falhou" only for Falhou with a non-empty message. A failure that loses
                // its error text would show as "outro" and fail the comparison.
                fins << t.duplicata + (fim == FimBaixaLote::Gravada ? QStringLiteral(" gravada")
                                       : fim == FimBaixaLote::Falhou && !erro.isEmpty() ? QStringLiteral(" falhou")
                                                                                        : QStringLiteral(" outro"));
            });
    }
    // All three in one batch.
    ASSERT_TRUE(lotes.termina(3));
    // The order of fins shows the end callbacks run in the order the titles were added. B having
    // no postings and balance 10.0 while A and C are posted shows only B's rows were undone.
    EXPECT_EQ(fins, (QStringList{"A gravada", "B falhou", "C gravada"}));
    EXPECT_EQ(lotes.gravadas(), 2);
    EXPECT_EQ(baixas(QStringLiteral("A")), 1);
    EXPECT_EQ(baixas(QStringLiteral("B")), 0);
    EXPECT_EQ(baixas(QStringLiteral("C")), 1);
    EXPECT_EQ(saldo(QStringLiteral("A")), 0.0);
    EXPECT_EQ(saldo(QStringLiteral("B")), 10.0);
}

// A second connection on the same company folder locks B the way another desk would.
TEST_P(BaixasEmLotesTeste, TituloPresoPorOutraEstacaoFicaInteiroDeFora)
{
    const ChaveDuplicata a = titulo(QStringLiteral("A")), b = titulo(QStringLiteral("B"));
    BaseDados outra(QStringLiteral("outra"));
    ASSERT_TRUE(outra.abrePasta(inst.sessao.DiretorioEmpresa));
    ASSERT_TRUE(outra.travaRegistro(QStringLiteral("duplicat"), ChaveTravaDuplicata(b)));
    QList<FimBaixaLote> fins;
    int escritos = 0;
    {
        BaixasEmLotes lotes(*base);
        for (const ChaveDuplicata& t : {a, b})
            lotes.adiciona(
                t,
                [&, t](QString*, QString* erro) {
                    ++escritos;
                    return baixa(t, erro);
                },
                [&](FimBaixaLote fim, const QString&, const QList<AvisoBaixa>&) { fins << fim; });
        ASSERT_TRUE(lotes.termina(2));
    }
    EXPECT_EQ(fins, (QList<FimBaixaLote>{FimBaixaLote::Gravada, FimBaixaLote::EmUso}));
    // A count of 1 proves B's write callback never ran. Its end callback still reported EmUso,
    // after A's Gravada.
    EXPECT_EQ(escritos, 1);
    EXPECT_EQ(baixas(QStringLiteral("B")), 0);
    // The recompute inside the batch took the batch's lock as its own: no question was asked.
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("okCancela")).isEmpty());
    EXPECT_EQ(saldo(QStringLiteral("A")), 0.0);
    // Releases the lock so it does not outlast the test.
    outra.liberaRegistro(QStringLiteral("duplicat"), ChaveTravaDuplicata(b));
}

// Batches of 1, 2, 4, 4, ... titles; "Cancelar" asked after a batch stops the run there: the
// titles of the batches written stay whole, the rest untouched.
TEST_P(BaixasEmLotesTeste, LotesCrescemAteOLimiteECancelarParaEntreLotes)
{
    QList<ChaveDuplicata> titulos;
    // Twelve titles, T00 to T11, zero-padded to two digits.
    for (int i = 0; i < 12; ++i)
        titulos << titulo(QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')));
    // Two runs over the same titles: 0 expects no cancel, 7 expects the run to stop at step 7.
    // Each run first clears postings and restores every balance to 10.
    for (const int cancela : {0, 7}) {
        ASSERT_TRUE(base->executa(QStringLiteral("DELETE FROM BAIXADPL")));
        ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Duplicat SET Saldo = 10")));
        inst.dialogos.cancelaNoPasso = cancela;
        QList<int> passos;
        inst.dialogos.aoProgredir = [&](int feito) { passos << feito; };
        RelatorioExecucao rel(QStringLiteral("Teste"), int(titulos.size()));
        OpcoesBaixasEmLotes o;
        // Batches grow up to 4 titles. The 600000 ms per batch is meant to keep the time limit
        // from cutting a batch short, so size alone should shape the steps below.
        o.titulosPorLote = 4;
        o.msPorLote = 600000;
        BaixasEmLotes lotes(*base, &rel, o);
        int i = 0;
        // segue is asked before each title. Once it answers false the loop stops, leaving i equal
        // to the number of titles added.
        for (; i < titulos.size() && lotes.segue(i); ++i) {
            const ChaveDuplicata t = titulos[i];
            lotes.adiciona(t, [this, t](QString*, QString* erro) { return baixa(t, erro); }, {});
        }
        ASSERT_TRUE(lotes.termina(i));
        rel.termina(QStringLiteral("FIM"));
        inst.dialogos.aoProgredir = nullptr;
        if (cancela == 0) {
            // The batches hold 1, 2, 4 and 4 titles, then the 1 left over. The cumulative progress
            // is 1, 1+2=3, 3+4=7, 7+4=11 and 11+1=12, and all 12 are posted.
            EXPECT_EQ(passos, (QList<int>{1, 3, 7, 11, 12}));
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 12);
        } else {
            // After cancelling, the batches of 1, 2 and 4 titles (seven in total) are fully posted
            // with balance 0. T07 to T11 get no postings and keep balance 10.
            EXPECT_EQ(passos.last(), 7);
            EXPECT_TRUE(lotes.parou());
            EXPECT_EQ(lotes.gravadas(), 7);
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 7);
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Saldo = 0")), 7);
        }
    }
}

// Instantiates every test for both database kinds, with NomeBase naming each instance.
INSTANTIATE_TEST_SUITE_P(Bases, BaixasEmLotesTeste, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
