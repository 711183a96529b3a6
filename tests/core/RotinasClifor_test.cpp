// Customer and bank library routines: municipality codes, the state registration pages, web
// addresses and the bank delete guard.

#include "EmpresaTeste.h"
#include "core/RotinasClifor.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {

class RotinasClifor : public EmpresaTeste {
protected:
    // A settlement through bank `banco` of a title of its own.
    void baixaNoBanco(const QString& dup, int seq, int banco)
    {
        GravaLinha(*base, QStringLiteral("BAIXADPL.DB"),
                   {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", dup},
                    {"DATA_ENT", QDate(2026, 1, 5)}, {"Num_Seq", seq}, {"VALOR", 100.0}, {"Cod_Histo", 1},
                    {"Cod_Banco", banco}, {"DATA_PAG", QDate(2026, 2, 1)}});
    }
};

// --- CodigoMunicipio

TEST_P(RotinasClifor, CodigoMunicipioAchaCidadesComApostrofoPeloEstado)
{
    GravaLinha(*base, QStringLiteral("UF.DB"), {{"SgUF", "SP"}, {"coUF", "35"}});
    GravaLinha(*base, QStringLiteral("UF.DB"), {{"SgUF", "PR"}, {"coUF", "41"}});
    GravaLinha(*base, QStringLiteral("MUNIC.DB"), {{"CoMunicipio", "3545803"}, {"NoMunicipio", "SANTA BARBARA D'OESTE"}});
    GravaLinha(*base, QStringLiteral("MUNIC.DB"), {{"CoMunicipio", "4115804"}, {"NoMunicipio", "MEDIANEIRA"}});
    GravaLinha(*base, QStringLiteral("MUNIC.DB"), {{"CoMunicipio", "3529401"}, {"NoMunicipio", "MEDIANEIRA"}});  // same name, other state

    EXPECT_EQ(CodigoMunicipio(QStringLiteral("Santa Barbara d'Oeste"), QStringLiteral("sp")), QStringLiteral("3545803"));
    EXPECT_EQ(CodigoMunicipio(QStringLiteral("Medianeira"), QStringLiteral("PR")), QStringLiteral("4115804"));
    EXPECT_EQ(CodigoMunicipio(QStringLiteral("Medianeira"), QStringLiteral("SP")), QStringLiteral("3529401"));
    EXPECT_EQ(CodigoMunicipio(QStringLiteral("X' OR '1'='1"), QStringLiteral("SP")), QString());
    EXPECT_EQ(CodigoMunicipio(QStringLiteral("MEDIANEIRA"), QStringLiteral("XX")), QString());
}

TEST_P(RotinasClifor, CodigoMunicipioAchaACidadeDigitadaComAcento)
{
    // The reference lists keep names without accents; a row typed with them is still found first.
    GravaLinha(*base, QStringLiteral("UF.DB"), {{"SgUF", "SP"}, {"coUF", "35"}});
    GravaLinha(*base, QStringLiteral("MUNIC.DB"), {{"CoMunicipio", "3550308"}, {"NoMunicipio", "SAO PAULO"}});
    GravaLinha(*base, QStringLiteral("MUNIC.DB"), {{"CoMunicipio", "3500600"}, {"NoMunicipio", "ÁGUAS DE SÃO PEDRO"}});
    EXPECT_EQ(CodigoMunicipio(QStringLiteral("São Paulo"), QStringLiteral("SP")), QStringLiteral("3550308"));
    EXPECT_EQ(CodigoMunicipio(QStringLiteral("sao paulo"), QStringLiteral("SP")), QStringLiteral("3550308"));
    EXPECT_EQ(CodigoMunicipio(QStringLiteral("Águas de São Pedro"), QStringLiteral("SP")), QStringLiteral("3500600"));
    EXPECT_EQ(CodigoMunicipio(QStringLiteral("São Paulo"), QStringLiteral("RJ")), QString());
}

// --- PodeExcluirBanco

TEST_P(RotinasClifor, BancoUsadoSoPorBaixasNaoPodeSerExcluido)
{
    GravaLinha(*base, QStringLiteral("Duplicat.DB"),
               {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", "B1"}, {"DATA_ENT", QDate(2026, 1, 5)},
                {"DATA_VEN", QDate(2026, 3, 2)}, {"VALOR", 300.0}, {"Saldo", 300.0}});
    baixaNoBanco(QStringLiteral("B1"), 1, 7);
    baixaNoBanco(QStringLiteral("B1"), 2, 7);
    EXPECT_FALSE(PodeExcluirBanco(1, 7));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
              QStringList{QStringLiteral(
                  "Uma ou mais ocorrências impedem que o BANCO seja excluido : \n\n"
                  "Encontrada(s) 2 ocorrencia(s) do BANCO selecionado para tabela de baixa de duplicatas...\n"
                  "Encontrada(s) 0 ocorrencia(s) do BANCO selecionado para tabela de duplicatas...")});
    EXPECT_TRUE(PodeExcluirBanco(1, 8));
    EXPECT_TRUE(PodeExcluirBanco(2, 7));
}

INSTANTIATE_TEST_SUITE_P(Bases, RotinasClifor, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

// --- without a database

TEST(RotinasCliforSemBase, SintegraAbreSoEnderecoWebConfiguradoDoEstado)
{
    InstalacaoTeste inst;
    {
        QSettings ini(inst.arquivo(QStringLiteral("xeva.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Sintegra/RS"), QStringLiteral("https://sintegra.exemplo.rs.gov.br/consulta"));
        ini.setValue(QStringLiteral("Sintegra/SC"), QStringLiteral("http://sintegra.exemplo.sc.gov.br/"));
        ini.setValue(QStringLiteral("Sintegra/PR"), QStringLiteral("C:\\Windows\\system32\\cmd.exe /c del"));
        ini.setValue(QStringLiteral("Sintegra/SP"), QStringLiteral("file:///bin/sh"));
        ini.setValue(QStringLiteral("Sintegra/XX"), QStringLiteral("https://nao.e.estado/"));
    }
    QStringList abertos;
    DefineAbridorEndereco([&](const QString& e) {
        abertos << e;
        return true;
    });
    for (const char* uf : {"rs", "SC", "PR", "SP", "XX", "", "MG"})
        AbreSintegra(QString::fromLatin1(uf));
    DefineAbridorEndereco(nullptr);
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("https://sintegra.exemplo.rs.gov.br/consulta"),
                                    QStringLiteral("http://sintegra.exemplo.sc.gov.br/")}));
}

TEST(RotinasCliforSemBase, EnderecoWebSoHttpOuHttps)
{
    QStringList abertos;
    DefineAbridorEndereco([&](const QString& e) {
        abertos << e;
        return true;
    });
    for (const char* e : {" https://www.ibge.gov.br/areas ", "http://consulta.exemplo/", "file:///etc/passwd",
                          "C:\\Windows\\calc.exe", "javascript:alert(1)", "https://", ""})
        AbreEnderecoWeb(QString::fromLatin1(e));
    DefineAbridorEndereco(nullptr);
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("https://www.ibge.gov.br/areas"), QStringLiteral("http://consulta.exemplo/")}));
}

}  // namespace
