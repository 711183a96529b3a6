// The CNPJ lookup: the proof page's text read into labelled values, the copy into the
// customer's boxes, and the window offscreen with a stand-in for the desktop's browser.

#include "AplicacaoTeste.h"
#include "InstalacaoTeste.h"
#include "core/Instalacao.h"
#include "core/RotinasClifor.h"
#include "registries/ConsultaCnpj.h"
#include "registries/ui/TfoConsultaCnpj.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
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

TEST(ConsultaCnpjJanela, AcessarAbreOEnderecoEColarPreencheEHabilitaMarcar)
{
    GaranteAplicacao();
    InstalacaoTeste inst;
    {
        QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("ConsultaCnpj/Endereco"), QStringLiteral("https://consulta.exemplo/cnpjreva/Cnpjreva_Solicitacao2.asp"));
    }
    QStringList abertos;
    DefineAbridorEndereco([&abertos](const QString& e) {
        abertos << e;
        return true;
    });
    {
        TfoConsultaCnpj janela(QStringLiteral("11.222.333/0001-81"), true);
        janela.show();
        QApplication::processEvents();
        EXPECT_EQ(abertos, QStringList{QStringLiteral("https://consulta.exemplo/cnpjreva/Cnpjreva_Solicitacao2.asp")});
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("11222333000181"));
        EXPECT_FALSE(janela.bntMarcarDadosNoCliente->isEnabled()) << "nothing read yet";
        janela.Memo_Dados->setPlainText(QStringLiteral("sem comprovante"));
        EXPECT_FALSE(janela.bntMarcarDadosNoCliente->isEnabled());
        janela.Memo_Dados->setPlainText(QString::fromUtf8(kComprovante));
        EXPECT_EQ(janela.caixa(QStringLiteral("UF"))->text(), QStringLiteral("RS"));
        ASSERT_TRUE(janela.bntMarcarDadosNoCliente->isEnabled());
        GuardaCaptura(&janela, QStringLiteral("TfoConsultaCnpj"));
        janela.bntMarcarDadosNoCliente->click();
        EXPECT_TRUE(janela.copiado());
        EXPECT_EQ(janela.dados().nome, QStringLiteral("ACME COMERCIO LTDA"));
        EXPECT_TRUE(janela.isVisible()) << "the copy leaves the window open";
    }
    // A setting that is no web page opens nothing.
    {
        QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("ConsultaCnpj/Endereco"), QStringLiteral("file:///etc/passwd"));
    }
    abertos.clear();
    TfoConsultaCnpj janela(QStringLiteral("11222333000181"), false);
    janela.AcessarClick();
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_FALSE(inst.dialogos.textos("erro").isEmpty());
    DefineAbridorEndereco({});
}

}  // namespace
