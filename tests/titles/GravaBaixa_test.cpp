// The posting's balance: new rows taken from the balance read under the title's lock give the
// figures the recompute over every settlement gives, whatever the title held before.
#include "EmpresaTeste.h"
#include "core/Consulta.h"
#include "core/Tabela.h"
#include "titles/Baixa.h"
#include "titles/Duplicatas.h"
#include "titles/GravaBaixa.h"

#include <gtest/gtest.h>

#include <climits>

namespace saldo_da_baixa {

// One settlement row as the cases describe it. The case names use history code 1 for principal and
// code 2 for interest, both registered in SetUp.
struct Linha {
    double valor;
    int historico;
    int diasPagamento;  // days from today; INT_MIN: no payment date
};

// One scenario: a title of `valor`, the settlements it already carries, and the rows the posting
// adds. `edicao` defaults to 1; only the "dias zerados" case sets 10. The two flags let a case
// leave Saldo or Dias out of the stored title.
struct Caso {
    const char* nome;
    double valor;
    int diasVencimento;        // from today; INT_MIN: no due date
    QList<Linha> anteriores;   // settlements already there (recomputed)
    QList<Linha> novas;        // the posting's rows
    int edicao = 1;
    bool saldoGravado = true;  // the title's Saldo holds a figure
    bool diasGravados = true;  // and its Dias
};

// Sentinel for "no date" in both `Linha` and `Caso`. `dia` turns it into a null QDate.
constexpr int kSem = INT_MIN;

class SaldoDaBaixa : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        inst.sessao.CodigoFilial = 1;
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.CodigoUsuario = QStringLiteral("JOSE");
        // Registers history codes 1 and 2 with TIPO_HISTO "1" and "2", so every row the cases
        // write refers to an existing history.
        for (const auto& [codigo, tipo] : {std::pair{1, "1"}, std::pair{2, "2"}})
            GravaLinha(*base, QStringLiteral("HISTCC.DB"), {{"Cod_Histo", codigo}, {"DESC_HISTO", "H"}, {"TIPO_HISTO", tipo}});
        // Opening the settlement table here makes a missing BAIXADPL.DB fail the fixture before
        // any case runs.
        Tabela b(*base, QStringLiteral("BAIXADPL.DB"));
        ASSERT_TRUE(b.abre());
    }
    // Offset in days from today. For example, -20 is twenty days ago, and kSem yields a null
    // QDate.
    static QDate dia(int d) { return d == kSem ? QDate() : QDate::currentDate().addDays(d); }
    QVariantMap colunas(const Linha& l)
    {
        ColunasBaixa c;
        c.valor = Dinheiro::deDouble(l.valor);
        c.codHisto = l.historico;
        // With no payment date the column is left unset in the row rather than given a null date.
        if (l.diasPagamento != kSem)
            c.dataPag = dia(l.diasPagamento);
        return c.mapa();
    }
    // Saldo and Dias as stored.
    QString figuras(const ChaveDuplicata& t)
    {
        // Reads back the title's stored figures as one string such as "decimos4-value/20", or
        // ".../nulo" when Dias is null. A single string comparison then covers both columns.
        Consulta c(*base, QStringLiteral("SELECT Saldo, Dias FROM Duplicat WHERE Filial = ? AND SISTEMA = ? AND Cod_Clifor = ? "
                                         "AND DUPLICATA = ? AND DATA_ENT = ?"),
                   t.valores());
        // EXPECT rather than ASSERT because gtest's ASSERT macros need a void function and this
        // one returns a value.
        EXPECT_TRUE(c.executa());
        EXPECT_TRUE(c.proximo());
        return QString::number(Dinheiro::deVariant(c.valor(0)).decimos4()) + QLatin1Char('/')
             + (c.valor(1).isNull() ? QStringLiteral("nulo") : QString::number(qRound64(c.valor(1).toDouble())));
    }
};

TEST_P(SaldoDaBaixa, NovasLinhasDaoOMesmoQueORecalculo)
{
    // Each case is traced the same way. For example, "quitada com atraso" is a 100 title due 20
    // days ago, paid in full 5 days ago, starting with no earlier settlements.
    const QList<Caso> casos{
        {"parcial antes do vencimento", 100, 10, {}, {{40, 1, 0}}},
        {"quitada com atraso", 100, -20, {}, {{100, 1, -5}}},
        {"quitada antes do vencimento, dias zerados", 100, 5, {}, {{100, 1, 0}}, 10},
        {"juros numa quitada", 100, -20, {{100, 1, -10}}, {{5, 2, -1}}},
        {"principal e juros juntos", 100, -3, {}, {{60, 1, -1}, {3, 2, -1}}},
        {"quitada depois de uma parcial atrasada", 100, -30, {{30, 1, -25}}, {{70, 1, -2}}},
        {"paga a mais", 100, -4, {}, {{120, 1, 0}}},
        {"juros numa aberta", 100, -4, {}, {{2, 2, 0}}},
        {"sem vencimento", 100, kSem, {}, {{100, 1, 0}}},
        {"sem data de pagamento", 100, -30, {{10, 1, -20}}, {{90, 1, kSem}}},
        {"saldo nunca gravado", 100, -30, {}, {{50, 1, -1}}, 1, false, false},
        {"dias nunca gravados, parcial", 100, -30, {}, {{50, 1, -1}}, 1, true, false},
        {"dias nunca gravados, quitada", 100, -30, {}, {{100, 1, -1}}, 1, true, false},
        {"dias nunca gravados, juros sem saldo", 0, -30, {}, {{5, 2, -1}}, 1, true, false},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        inst.sessao.EdicaoFilial = c.edicao;
        // A distinct DUPLICATA per case (D1, D2, …) keeps the cases from colliding on the same key
        // in the shared base.
        const ChaveDuplicata t{1, QStringLiteral("0"), 77, QStringLiteral("D%1").arg(++n), QDate(2024, 3, 1)};
        QVariantMap titulo{{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 77}, {"DUPLICATA", t.duplicata},
                           {"DATA_ENT", t.dataEnt}, {"VALOR", c.valor}, {"DATA_VEN", dia(c.diasVencimento)}};
        if (c.saldoGravado)
            titulo.insert(QStringLiteral("Saldo"), c.valor);
        // Dias is stored as the negated due offset: due 20 days ago gives 20, due in 10 days gives
        // -10, and no due date gives 0.
        if (c.diasGravados)
            titulo.insert(QStringLiteral("Dias"), c.diasVencimento == kSem ? 0.0 : double(-c.diasVencimento));
        GravaLinha(*base, QStringLiteral("Duplicat.DB"), titulo);
        int seq = 0;
        // Earlier settlements are numbered from Num_Seq 1 in list order.
        for (const Linha& l : c.anteriores) {
            QVariantMap b = colunas(l);
            b.insert(QVariantMap{{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 77}, {"DUPLICATA", t.duplicata},
                                 {"DATA_ENT", t.dataEnt}, {"Num_Seq", ++seq}});
            GravaLinha(*base, QStringLiteral("BAIXADPL.DB"), b);
        }
        // Only when earlier settlements exist, the title is brought to the recomputed figures
        // first, so the posting starts from a consistent balance.
        if (!c.anteriores.isEmpty())
            ASSERT_TRUE(RecalculaSaldoDuplicata(t, base));

        BaixaPreparada p;
        p.titulo = t;
        p.base = base;
        // liberaSpc is switched off for the posting.
        p.liberaSpc = false;
        for (const Linha& l : c.novas) {
            LinhaBaixaPreparada lp;
            lp.campos = colunas(l);
            p.linhas << lp;
        }
        QString erro;
        {
            // As the settlements post: the title locked by the caller.
            const QString trava = ChaveTravaDuplicata(t);
            ASSERT_TRUE(base->travaRegistro(QStringLiteral("duplicat"), trava, &erro)) << erro.toStdString();
            TravaDoChamador doChamador(t);
            ResultadoBaixa r;
            ASSERT_TRUE(GravaBaixaPreparada(p, &r, &erro)) << erro.toStdString();
            base->liberaRegistro(QStringLiteral("duplicat"), trava);
        }
        // The core check: figures written by the posting must equal what a full recompute over
        // every settlement writes afterwards.
        const QString postado = figuras(t);
        ASSERT_TRUE(RecalculaSaldoDuplicata(t, base));
        EXPECT_EQ(postado, figuras(t));
    }
}

// Every case runs once on SQLite and once on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Bases, SaldoDaBaixa, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace saldo_da_baixa
