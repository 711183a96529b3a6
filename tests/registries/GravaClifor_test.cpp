// Customers created from imported data: the next free code of the range, a full range refused,
// the same code written again as a change.

#include "EmpresaTeste.h"
#include "core/Consulta.h"
#include "registries/GravaClifor.h"

#include <gtest/gtest.h>

namespace {

class GravaCliforImportado : public EmpresaTeste {
protected:
    void cliente(int cod, const QString& nome)
    {
        GravaLinha(*base, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", cod}, {"Sistema", "0"}, {"NOME", nome}});
    }
    void limites(int iniCli, int fimCli, int ultCli, int iniFor, int fimFor, int ultFor)
    {
        GravaLinha(*base, QStringLiteral("Limitcod.DB"),
                   {{"Filial", 1}, {"Cod_IniCli", iniCli}, {"Cod_FimCli", fimCli}, {"UltCod_Cli", ultCli},
                    {"Cod_IniFor", iniFor}, {"Cod_FimFor", fimFor}, {"UltCod_For", ultFor}});
    }
    QVariant campo(const QString& sql, const QVariantList& v = {})
    {
        return Consulta::escalar(*base, sql, v);
    }
};

TEST_P(GravaCliforImportado, GravaCliforSemCodigoPulaCodigosUsadosQuandoOContadorEstaAtrasado)
{
    limites(1, 20, 10, 500, 600, 510);
    cliente(11, QStringLiteral("JA EXISTE 11"));
    cliente(12, QStringLiteral("JA EXISTE 12"));
    DadosGravaClifor d;
    d.Nome = QStringLiteral("NOVO CLIENTE");
    int codigo = 0;
    ASSERT_TRUE(GravaClifor(QStringLiteral("1"), QStringLiteral("0"), QString(), d, &codigo));
    EXPECT_EQ(codigo, 13);
    EXPECT_EQ(campo(QStringLiteral("SELECT UltCod_Cli FROM Limitcod WHERE Filial = 1")).toInt(), 13);
    EXPECT_EQ(campo(QStringLiteral("SELECT NOME FROM Clifor WHERE Filial = 1 AND Cod_Clifor = 11")).toString(),
              QStringLiteral("JA EXISTE 11"));
    EXPECT_EQ(campo(QStringLiteral("SELECT NOME FROM Clifor WHERE Filial = 1 AND Cod_Clifor = 13")).toString(),
              QStringLiteral("NOVO CLIENTE"));

    // A supplier draws from its own range.
    ASSERT_TRUE(GravaClifor(QStringLiteral("1"), QStringLiteral("1"), QString(), d, &codigo));
    EXPECT_EQ(codigo, 511);
    EXPECT_EQ(campo(QStringLiteral("SELECT UltCod_For FROM Limitcod WHERE Filial = 1")).toInt(), 511);
}

TEST_P(GravaCliforImportado, GravaCliforSemCodigoComFaixaCheiaRecusaENaoGravaNada)
{
    limites(1, 3, 2, 500, 600, 510);
    cliente(3, QStringLiteral("ULTIMO"));
    DadosGravaClifor d;
    d.Nome = QStringLiteral("SEM LUGAR");
    EXPECT_FALSE(GravaClifor(QStringLiteral("1"), QStringLiteral("0"), QString(), d));
    ASSERT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 1);
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).first().contains(QStringLiteral("Não há mais códigos livres")));
    EXPECT_EQ(campo(QStringLiteral("SELECT COUNT(*) FROM Clifor")).toInt(), 1);
    EXPECT_EQ(campo(QStringLiteral("SELECT UltCod_Cli FROM Limitcod WHERE Filial = 1")).toInt(), 2);
}

TEST_P(GravaCliforImportado, GravaCliforComCodigoCriaEDepoisAtualiza)
{
    DadosGravaClifor d;
    d.Nome = QStringLiteral("IMPORTADO");
    d.CGC = QStringLiteral("11222333000181");
    d.Cidade = QStringLiteral("PORTO ALEGRE");
    d.Numero = QStringLiteral("120");
    d.CodPais = QStringLiteral("9999");
    d.DDDFone1 = QStringLiteral("51");
    d.Telefone1 = QStringLiteral("33334444");
    ASSERT_TRUE(GravaClifor(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("77"), d));
    EXPECT_EQ(campo(QStringLiteral("SELECT Cod_Pais FROM Clifor WHERE Cod_Clifor = 77")).toString(), QStringLiteral("1058"));
    EXPECT_TRUE(campo(QStringLiteral("SELECT Ativo FROM Clifor WHERE Cod_Clifor = 77")).toBool());
    EXPECT_EQ(campo(QStringLiteral("SELECT NUMERO FROM Clifor WHERE Cod_Clifor = 77")).toInt(), 120);

    // The second import changes the same row: empty texts clear, empty DDDs are kept.
    DadosGravaClifor d2;
    d2.Nome = QStringLiteral("IMPORTADO DE NOVO");
    ASSERT_TRUE(GravaClifor(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("77"), d2));
    EXPECT_EQ(campo(QStringLiteral("SELECT COUNT(*) FROM Clifor")).toInt(), 1);
    EXPECT_EQ(campo(QStringLiteral("SELECT NOME FROM Clifor WHERE Cod_Clifor = 77")).toString(), QStringLiteral("IMPORTADO DE NOVO"));
    EXPECT_TRUE(campo(QStringLiteral("SELECT CIDADE FROM Clifor WHERE Cod_Clifor = 77")).isNull());
    EXPECT_EQ(campo(QStringLiteral("SELECT DDDFone1 FROM Clifor WHERE Cod_Clifor = 77")).toString(), QStringLiteral("51"));
    EXPECT_TRUE(inst.dialogos.registro.isEmpty()) << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Bases, GravaCliforImportado, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
