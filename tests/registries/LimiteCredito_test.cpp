// A customer's open balance counted against the credit limit: which titles count, the
// settlements that reduce it, the invoice under review left out.

#include "EmpresaTeste.h"
#include "registries/LimiteCredito.h"

#include <gtest/gtest.h>

namespace {

// Tests SaldoLimiteCredito against SQLite and PostgreSQL. The fixture helpers write a customer
// with an optional credit-limit start, receivable or payable titles, settlements and history
// types. Each test lays out one customer's titles, then checks the returned balance in cents and
// the error dialogs recorded by the installation.
class SaldoLimite : public EmpresaTeste {
protected:
    void cliente(int cod, const QString& nome, const QDate& inicioLimite = {})
    {
        // With no date given, DTINILIMAT is written as a null QVariant, so that customer has no
        // limit start.
        GravaLinha(*base, QStringLiteral("Clifor.DB"),
                   {{"Filial", 1}, {"Cod_Clifor", cod}, {"Sistema", "0"}, {"NOME", nome},
                    {"DTINILIMAT", inicioLimite.isValid() ? QVariant(inicioLimite) : QVariant()}});
    }
    void titulo(int cod, const QString& dup, const QDate& vencimento, double valor, int nota = 0,
                const QString& sistema = QStringLiteral("0"))
    {
        // Saldo is written equal to VALOR, and every title gets entry date 2026-01-05. SISTEMA
        // defaults to "0"; the first test passes "1" for a payable.
        GravaLinha(*base, QStringLiteral("Duplicat.DB"),
                   {{"Filial", 1}, {"SISTEMA", sistema}, {"Cod_Clifor", cod}, {"DUPLICATA", dup},
                    {"DATA_ENT", QDate(2026, 1, 5)}, {"DATA_VEN", vencimento}, {"VALOR", valor}, {"Saldo", valor},
                    {"Nota", nota}});
    }
    void baixa(int cod, const QString& dup, int seq, double valor, int histo, int banco = 0)
    {
        // Filial, SISTEMA, customer, DUPLICATA and DATA_ENT repeat the title's values, so each
        // settlement names an existing title. All settlements are paid on 2026-02-01.
        GravaLinha(*base, QStringLiteral("BAIXADPL.DB"),
                   {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cod}, {"DUPLICATA", dup},
                    {"DATA_ENT", QDate(2026, 1, 5)}, {"Num_Seq", seq}, {"VALOR", valor}, {"Cod_Histo", histo},
                    {"Cod_Banco", banco}, {"DATA_PAG", QDate(2026, 2, 1)}});
    }
    void historico(int cod, const QString& tipo)
    {
        // HISTCC rows carry no branch. TIPO_HISTO is the value whose effect the tests check.
        GravaLinha(*base, QStringLiteral("HISTCC.DB"), {{"Cod_Histo", cod}, {"DESC_HISTO", "H"}, {"TIPO_HISTO", tipo}});
    }
};

TEST_P(SaldoLimite, SaldoLimiteContaTitulosVencidosDepoisDoInicioDoLimiteMenosBaixasQueReduzem)
{
    cliente(10, QStringLiteral("ANA"), QDate(2026, 3, 1));
    historico(1, QStringLiteral("1"));   // reduces the balance
    historico(2, QStringLiteral("2"));   // interest: does not
    titulo(10, QStringLiteral("A1"), QDate(2026, 2, 28), 100);   // before the limit's start: left out
    titulo(10, QStringLiteral("A2"), QDate(2026, 3, 1), 200);    // on the start date: left out
    titulo(10, QStringLiteral("A3"), QDate(2026, 3, 2), 300);
    baixa(10, QStringLiteral("A3"), 1, 120, 1);
    baixa(10, QStringLiteral("A3"), 2, 50, 2);
    titulo(10, QStringLiteral("A4"), QDate(2026, 4, 10), 45.55);
    titulo(10, QStringLiteral("P1"), QDate(2026, 4, 10), 999, 0, QStringLiteral("1"));  // payable: not counted

    // A1 and A2 are due on or before the 2026-03-01 start and P1 is payable, so only A3 and A4
    // count. A3 is 300 − 120 (history type 1) = 180; the 50 under type 2 is not subtracted. 180 +
    // 45.55 = 225.55, which is 18000 + 4555 cents. The dialog log is printed so a failure shows
    // any message raised.
    EXPECT_EQ(SaldoLimiteCredito(10, 0), Dinheiro::deCentavos(18000 + 4555)) << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(inst.dialogos.registro.isEmpty()) << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
}

TEST_P(SaldoLimite, SaldoLimiteDeixaForaOsTitulosDaNotaEmAnalise)
{
    cliente(10, QStringLiteral("ANA"));
    titulo(10, QStringLiteral("N1"), QDate(2026, 3, 2), 300, 777);
    titulo(10, QStringLiteral("N2"), QDate(2026, 4, 2), 300, 777);
    titulo(10, QStringLiteral("X1"), QDate(2026, 4, 2), 80, 778);
    titulo(10, QStringLiteral("S1"), QDate(2026, 4, 2), 5);  // no invoice
    // N1 and N2 belong to invoice 777 and are left out, leaving X1 80 + S1 5 = 85.00, which is
    // 8500 cents.
    EXPECT_EQ(SaldoLimiteCredito(10, 777), Dinheiro::deCentavos(8500));
    // Invoice 0 leaves nothing out, titles without an invoice included.
    EXPECT_EQ(SaldoLimiteCredito(10, 0), Dinheiro::deCentavos(68500));
}

TEST_P(SaldoLimite, SaldoLimiteComHistoricoDesconhecidoZeraOTituloEAvisa)
{
    cliente(10, QStringLiteral("ANA"));
    historico(1, QStringLiteral("1"));
    titulo(10, QStringLiteral("H1"), QDate(2026, 3, 2), 300);
    baixa(10, QStringLiteral("H1"), 1, 100, 1);
    baixa(10, QStringLiteral("H1"), 2, 10, 9);  // history 9 is not registered
    titulo(10, QStringLiteral("H2"), QDate(2026, 3, 2), 40);
    // H1 drops out entirely, not to 300 − 100, because one of its settlements uses unregistered
    // history 9. Only H2's 40.00 remains.
    EXPECT_EQ(SaldoLimiteCredito(10, 0), Dinheiro::deCentavos(4000));
    // Exactly one error is shown, naming the title and the unknown history.
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")),
              QStringList{QStringLiteral("Historico baixa duplicata não cadastrado:\n\nDuplicata : H1 *** Histórico : 9")});
}

// Every SaldoLimite test runs once per database type, and NomeBase names each instance.
INSTANTIATE_TEST_SUITE_P(Bases, SaldoLimite, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
