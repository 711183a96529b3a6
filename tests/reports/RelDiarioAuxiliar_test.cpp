// The auxiliary day book as a print file: a page break inside a day carries the running totals.

#include "ListagemTeste.h"
#include "reports/RelDiarioAuxiliar.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QString linha(std::initializer_list<std::pair<int, const char*>> t) { return LinhaColunas(t); }

class Diario : public ListagemTeste {
protected:
    void SetUp() override
    {
        ListagemTeste::SetUp();
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "ANA"}});
        GravaLinha(*base, "TIPOD_CC.DB", {{"TDoc_Cod", 1}, {"TDOC_NOME", "DUPLICATA"}, {"TDOC_DAUX", "S"}});
        GravaLinha(*base, "TIPOD_CC.DB", {{"TDoc_Cod", 2}, {"TDOC_NOME", "CHEQUE"}, {"TDOC_DAUX", "N"}});
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 1}, {"DESC_HISTO", "PAGAMENTO"}, {"TIPO_HISTO", "1"}});
        p.inicio = p.fim = kDia;
        p.saldoDebito = Dinheiro::deCentavos(100000);
        p.clienteFinal = 999999;
    }
    void titulo(const QString& dup, QDate ent, double valor, const char* sistema = "0", int tdoc = 1)
    {
        GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", sistema}, {"Cod_Clifor", 10}, {"DUPLICATA", dup},
                                          {"DATA_ENT", ent}, {"DATA_VEN", ent.addDays(30)}, {"VALOR", valor},
                                          {"TDoc_Cod", tdoc}, {"Cod_Histo", 1}});
    }
    void baixa(const char* dup, QDate ent, double valor, const char* sistema = "0")
    {
        GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", sistema}, {"Cod_Clifor", 10}, {"DUPLICATA", dup},
                                          {"DATA_ENT", ent}, {"Num_Seq", 1}, {"VALOR", valor}, {"DATA_PAG", kDia},
                                          {"DATA_CON", kDia}, {"Cod_Histo", 1}});
    }
    static QString entrada(const char* dup, const char* debito, const char* credito)
    {
        return linha({{4, "02"}, {8, "000010"}, {15, "ANA"}, {56, "PAGAMENTO"}, {92, dup}, {102, debito}, {118, credito}});
    }
    static QString acumulados(const char* rotulo, const char* debito, const char* credito)
    {
        return linha({{4, rotulo}, {38, debito}, {55, "A DEBITO"}, {64, credito}, {80, "A CREDITO"}});
    }

    const QDate kDia{2026, 3, 2};
    ParametrosDiario p;
};

TEST_P(Diario, QuebraNoMeioDoDiaTransportaOsAcumulados)
{
    titulo(QStringLiteral("P1"), QDate(2026, 2, 1), 10);
    baixa("P1", QDate(2026, 2, 1), 10);
    for (int i = 1; i <= 55; ++i)
        titulo(QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')), kDia, 1);
    titulo(QStringLiteral("X1"), kDia, 99, "0", 2);  // a type outside the day book
    inst.dialogos.responde(true);
    RelDiarioAuxiliar r(*base, p);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    const QStringList l = paginas();
    ASSERT_EQ(l.size(), 2 * 66);
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("DIARIO AUXILIAR DE: CLIENTES")));
    EXPECT_EQ(l[3].toStdString(), QString(QStringLiteral("MARCO/2026 A MARCO/2026")).toStdString());
    EXPECT_EQ(l[5].toStdString(), QString(linha({{4, "DIA"}, {8, "CODIGO NOME"}, {55, "HISTORICO"}, {111, "DEBITO"}, {126, "CREDITO"}})).toStdString());
    EXPECT_EQ(l[7].toStdString(), QString(acumulados("TRANSPORTE", "       1.000,00", "           0,00")).toStdString());
    EXPECT_EQ(l[9].toStdString(), QString(entrada("P1", "", "         10,00")).toStdString());
    EXPECT_EQ(l[10].toStdString(), QString(entrada("T01", "          1,00", "")).toStdString());
    EXPECT_EQ(l[58].toStdString(), QString(entrada("T49", "          1,00", "")).toStdString());
    EXPECT_EQ(l[59].toStdString(), QString(acumulados("TOTAL A TRANSPORTAR", "       1.049,00", "          10,00")).toStdString());
    EXPECT_EQ(l[60].toStdString(), QString(QString()).toStdString());
    const int p2 = 66;
    EXPECT_TRUE(l[p2 + 2].contains(QStringLiteral("PAG..:0000000002")));
    EXPECT_EQ(l[p2 + 7].toStdString(), QString(acumulados("TRANSPORTE", "       1.049,00", "          10,00")).toStdString());
    EXPECT_EQ(l[p2 + 9].toStdString(), QString(entrada("T50", "          1,00", "")).toStdString());
    EXPECT_EQ(l[p2 + 14].toStdString(), QString(entrada("T55", "          1,00", "")).toStdString());
    EXPECT_EQ(l[p2 + 16].toStdString(), QString(linha({{4, "TOTAL A VISTA"}, {38, "           0,00"}, {64, "           0,00"}})).toStdString());
    EXPECT_EQ(l[p2 + 17].toStdString(), QString(linha({{4, "TOTAL A PRAZO"}, {38, "          55,00"}, {64, "          10,00"}})).toStdString());
    EXPECT_EQ(l[p2 + 18].toStdString(), QString(acumulados("TOTAL DO DIA 02", "          55,00", "          10,00")).toStdString());
    EXPECT_EQ(l[p2 + 21].toStdString(), QString(acumulados("TOTAL GERAL", "       1.055,00", "          10,00")).toStdString());
    EXPECT_EQ(l[p2 + 22].toStdString(), QString(QString()).toStdString());
}

TEST_P(Diario, EmPagarOsLadosSeInvertem)
{
    inst.sessao.SistemaAtual = QStringLiteral("1");
    inst.sessao.TituloSistema = QStringLiteral("CONTAS A PAGAR");
    p.saldoDebito = Dinheiro();
    p.saldoCredito = Dinheiro::deCentavos(50000);
    titulo(QStringLiteral("P1"), QDate(2026, 2, 1), 10, "1");
    baixa("P1", QDate(2026, 2, 1), 10, "1");
    titulo(QStringLiteral("T01"), kDia, 7, "1");
    inst.dialogos.responde(true);
    RelDiarioAuxiliar r(*base, p);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    const QStringList l = paginas();
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("DIARIO AUXILIAR DE: FORNECEDORES")));
    EXPECT_EQ(l[7].toStdString(), QString(acumulados("TRANSPORTE", "           0,00", "         500,00")).toStdString());
    EXPECT_EQ(l[9].toStdString(), QString(entrada("P1", "         10,00", "")).toStdString());
    EXPECT_EQ(l[10].toStdString(), QString(entrada("T01", "", "          7,00")).toStdString());
    EXPECT_EQ(l[17].toStdString(), QString(acumulados("TOTAL GERAL", "          10,00", "         507,00")).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Bases, Diario, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
