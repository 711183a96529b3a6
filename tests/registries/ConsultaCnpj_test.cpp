// The CNPJ lookup's rules without a browser: the proof page's text read into labelled values
// and the values the customer takes, and the hook that opens the window only for a full CNPJ.
// The window itself is tested under tests/navegador.

#include "registries/ConsultaCnpj.h"

#include <gtest/gtest.h>

namespace {

const char* const kComprovante =
    "COMPROVANTE DE INSCRIÇÃO E DE SITUAÇÃO CADASTRAL\r\n"
    "NÚMERO DE INSCRIÇÃO\r\n"
    "  11.222.333/0001-81  \r\n"
    "MATRIZ\r\n"
    "NOME EMPRESARIAL\n"
    "ACME COMERCIO LTDA\n"
    "LOGRADOURO\n"
    "R DAS PALMEIRAS\n"
    "NÚMERO\n"
    "1.234 FUNDOS\n"
    "COMPLEMENTO\n"
    "SALA 2\n"
    "CEP\n"
    "90.050-170\n"
    "BAIRRO/DISTRITO\n"
    "CENTRO\n"
    "MUNICÍPIO\n"
    "PORTO ALEGRE\n"
    "UF\n"
    "RS\n"
    "ENDEREÇO ELETRÔNICO UF\n"
    "x\n"
    "SITUAÇÃO CADASTRAL\n"
    "ATIVA\n";

TEST(ConsultaCnpjPagina, LeituraDoComprovante)
{
    const QMap<QString, QString> lidos = LeComprovanteCnpj(QString::fromUtf8(kComprovante));
    struct Caso { const char* rotulo; const char* valor; };
    for (const Caso& c : {Caso{"NÚMERO DE INSCRIÇÃO", "11.222.333/0001-81"}, Caso{"NOME EMPRESARIAL", "ACME COMERCIO LTDA"},
                          Caso{"NÚMERO", "1.234 FUNDOS"}, Caso{"UF", "RS"}, Caso{"SITUAÇÃO CADASTRAL", "ATIVA"},
                          Caso{"CEP", "90.050-170"}})
        EXPECT_EQ(lidos.value(QString::fromUtf8(c.rotulo)), QString::fromUtf8(c.valor)) << c.rotulo;

    // A later match wins; a label on the last line has no value; a line merely holding "UF" is no label.
    const QMap<QString, QString> outro = LeComprovanteCnpj(
        QStringLiteral("UF\nSP\nUF\nMG\nCIDADE UF\nXX\nCEP"));
    EXPECT_EQ(outro.value(QStringLiteral("UF")), QStringLiteral("MG"));
    EXPECT_FALSE(outro.contains(QStringLiteral("CEP")));
    EXPECT_TRUE(LeComprovanteCnpj(QStringLiteral("uf\nrs")).isEmpty()) << "labels are case-sensitive";
    // A final line break starts no line: the label before it is still on the last line.
    for (const char* fim : {"UF\nRS\nCEP\n", "UF\r\nRS\r\nCEP\r\n"}) {
        const QMap<QString, QString> l = LeComprovanteCnpj(QString::fromLatin1(fim));
        EXPECT_FALSE(l.contains(QStringLiteral("CEP"))) << fim;
        EXPECT_EQ(l.value(QStringLiteral("UF")), QStringLiteral("RS"));
    }
}

TEST(ConsultaCnpjPagina, CopiaSoDigitosDoCnpjNumeroECep)
{
    struct Caso { const char* numero; const char* esperado; };
    for (const Caso& c : {Caso{"1.234 FUNDOS", "1234"}, Caso{"S/N", ""}, Caso{"45", "45"}}) {
        QMap<QString, QString> lidos = LeComprovanteCnpj(QString::fromUtf8(kComprovante));
        lidos.insert(QStringLiteral("NÚMERO"), QString::fromLatin1(c.numero));
        const DadosCnpj d = CopiaDadosCnpj(lidos);
        EXPECT_EQ(d.numero, QString::fromLatin1(c.esperado)) << c.numero;
        EXPECT_EQ(d.cnpj, QStringLiteral("11222333000181"));
        EXPECT_EQ(d.cep, QStringLiteral("90050170"));
        EXPECT_EQ(d.estado, QStringLiteral("RS"));
        EXPECT_EQ(d.complemento, QStringLiteral("SALA 2"));
    }
}

TEST(ConsultaCnpjPagina, SoAbreComCatorzeCaracteres)
{
    QStringList pedidos;
    DefineJanelaConsultaCnpj([&](const QString& cnpj, bool copiar, const MarcaDadosCnpj& marca) {
        pedidos << cnpj + (copiar ? QStringLiteral(" copiar") : QString());
        DadosCnpj d;
        d.nome = QStringLiteral("EMPRESA ACHADA");
        marca(d);
    });
    QStringList marcados;
    const MarcaDadosCnpj marca = [&](const DadosCnpj& d) { marcados << d.nome; };
    EXPECT_FALSE(ConsultaCnpj(QStringLiteral("11.222.333/0001-81"), true, marca));
    EXPECT_TRUE(ConsultaCnpj(QStringLiteral("11222333000181"), true, marca));
    EXPECT_TRUE(ConsultaCnpj(QStringLiteral("11222333000181"), false, nullptr)) << "a caller without boxes";
    DefineJanelaConsultaCnpj(nullptr);
    EXPECT_FALSE(ConsultaCnpj(QStringLiteral("11222333000181"), true, marca));  // no window installed: nothing
    EXPECT_EQ(pedidos, (QStringList{QStringLiteral("11222333000181 copiar"), QStringLiteral("11222333000181")}));
    EXPECT_EQ(marcados, QStringList{QStringLiteral("EMPRESA ACHADA")});
}

}  // namespace
