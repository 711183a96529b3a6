// The cheque or card entry handed to a settlement: the row the window confirms, written only in
// the caller's operation.

#include "EmpresaTeste.h"
#include "core/Consulta.h"
#include "core/GuardaOperacao.h"
#include "core/Tabela.h"
#include "titles/ChequeCartao.h"

#include <gtest/gtest.h>

namespace {

// Fixture for the cheque/card entry tests; `base` and `inst` come from EmpresaTeste, and the
// instantiation at the end runs every test once on SQLite and once on PostgreSQL.
class EntradaCheque : public EmpresaTeste {
protected:
    // Returns the single value of a query on the test company's database, with `v` as the bound
    // values (none by default).
    QVariant campo(const QString& sql, const QVariantList& v = {})
    {
        return Consulta::escalar(*base, sql, v);
    }
};

TEST_P(EntradaCheque, EntradaDeChequeVoltaALinhaConfirmadaSemGravarEGravaNaOperacaoDoChamador)
{
    inst.sessao.LojaEmpresa = 4;
    QVariantMap recebida;
    // Stands in for the confirmation window: it keeps the row it was handed so the prefilled
    // fields can be checked, and returns a copy with Conta and Agencia added, as if the user had
    // typed them.
    DefineJanelaChequeCartao([&](const QVariantMap& linha) -> std::optional<QVariantMap> {
        recebida = linha;
        QVariantMap r = linha;
        r.insert(QStringLiteral("Conta"), QStringLiteral("12345"));
        r.insert(QStringLiteral("Agencia"), QStringLiteral("0012"));
        return r;
    });
    DadosChequeCartao d;
    d.filial = 1;
    d.codBanco = 3;
    d.codClifor = 10;
    d.numNota = 555;
    d.numCheque = QStringLiteral("000123");
    d.documento = QStringLiteral("A1");
    d.sistema = QStringLiteral("0");
    // 12345 cents, which reaches the window as 123.45.
    d.valor = Dinheiro::deCentavos(12345);
    const auto linha = RegistraChequeCartao(d);
    // Cleared before any ASSERT can leave the test, because the installed lambda captures the
    // local `recebida` by reference.
    DefineJanelaChequeCartao(nullptr);
    ASSERT_TRUE(linha.has_value());
    EXPECT_EQ(recebida.value("Cod_Banco").toInt(), 3);
    EXPECT_EQ(recebida.value("Cod_Clifor").toInt(), 10);
    EXPECT_EQ(recebida.value("Num_Nota").toInt(), 555);
    EXPECT_EQ(recebida.value("NumCheque").toString(), QStringLiteral("000123"));
    EXPECT_EQ(recebida.value("Documento").toString(), QStringLiteral("A1"));
    // Loja is taken from the session's LojaEmpresa set above, not from DadosChequeCartao.
    EXPECT_EQ(recebida.value("Loja").toInt(), 4);
    EXPECT_EQ(recebida.value("Emissao").toDate(), QDate::currentDate());
    EXPECT_EQ(recebida.value("Vencimento").toDate(), QDate::currentDate());
    EXPECT_DOUBLE_EQ(recebida.value("Valor").toDouble(), 123.45);
    // Nothing is written until the caller does it (the table itself exists before the operation).
    Tabela cheques(*base, QStringLiteral("Cheque.DB"));
    // Opening the table first makes the zero count prove nothing was written, rather than
    // reflecting a missing table.
    ASSERT_TRUE(cheques.abre());
    EXPECT_EQ(campo(QStringLiteral("SELECT COUNT(*) FROM Cheque")).toInt(), 0);

    // A Propria guard opens its own operation; here it is undone, so the write must vanish with
    // it.
    GuardaOperacao desfeita(*base, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(desfeita.ativa());
    QString erro;
    ASSERT_TRUE(GravaChequeCartao(*base, *linha, &erro)) << erro.toStdString();
    desfeita.desfaz();
    EXPECT_EQ(campo(QStringLiteral("SELECT COUNT(*) FROM Cheque")).toInt(), 0);  // rolled back with the caller

    // The same row written in a confirmed operation persists, including the Conta the window
    // added.
    GuardaOperacao confirmada(*base, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(confirmada.ativa());
    ASSERT_TRUE(GravaChequeCartao(*base, *linha, &erro)) << erro.toStdString();
    ASSERT_TRUE(confirmada.confirma());
    EXPECT_EQ(campo(QStringLiteral("SELECT Conta FROM Cheque WHERE NumCheque = '000123'")).toString(), QStringLiteral("12345"));

    // The same key again is refused with the key-violation text.
    GuardaOperacao recusada(*base, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(recusada.ativa());
    EXPECT_FALSE(GravaChequeCartao(*base, *linha, &erro));
    // Undone before the message is checked, so the failed operation is not left open.
    recusada.desfaz();
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Registro ja existe - "))) << erro.toStdString();
}

// Both a missing window and a window that returns an empty optional must yield no row.
TEST_P(EntradaCheque, EntradaCanceladaOuSemJanelaNaoVoltaLinha)
{
    DadosChequeCartao d;
    DefineJanelaChequeCartao(nullptr);  // the window library's own window is installed at load
    EXPECT_FALSE(RegistraChequeCartao(d).has_value());
    // Simulates the user cancelling.
    DefineJanelaChequeCartao([](const QVariantMap&) { return std::optional<QVariantMap>(); });
    EXPECT_FALSE(RegistraChequeCartao(d).has_value());
    DefineJanelaChequeCartao(nullptr);
}

// A row without a Cod_Clifor key must still be saved with customer code 0.
TEST_P(EntradaCheque, ChequeSemClienteGravaCodigoZeroNaChave)
{
    QVariantMap l{{"Filial", 1}, {"Cod_Banco", 2}, {"NumCheque", "9"}, {"Emissao", QDate(2026, 5, 1)}, {"Valor", 10.0}};
    GuardaOperacao operacao(*base, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(operacao.ativa());
    QString erro;
    ASSERT_TRUE(GravaChequeCartao(*base, l, &erro)) << erro.toStdString();
    ASSERT_TRUE(operacao.confirma());
    const QVariant c = campo(QStringLiteral("SELECT Cod_Clifor FROM Cheque WHERE NumCheque = '9'"));
    // Checked separately because a NULL QVariant also converts to 0 with toInt.
    EXPECT_FALSE(c.isNull());
    EXPECT_EQ(c.toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Bases, EntradaCheque, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
