// Every registered listing runs on the demo installation to a print file, with no error.

#include "AplicacaoTeste.h"
#include "InstalacaoDemo.h"
#include "InteracaoRoteiro.h"
#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Instalacao.h"
#include "core/RelatorioTexto.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Runs every registered listing with its default parameters against the demo installation, set up
// as a two-store group. Each listing prints to its own file, named after it with blanks turned
// into underscores. Each run must return Impresso and leave a non-empty file. No error or warning
// dialog may appear in any run.
TEST(ListagensDemo, CadaListagemRegistradaImprimeNaDemonstracao)
{
    GaranteAplicacao();
    QTemporaryDir tmp;
    InstalacaoDemo demo;
    // Stops at once if the demo could not be built, and reports its error text.
    ASSERT_TRUE(demo.criada()) << demo.erro().toStdString();
    DadosSessao& sessao = demo.sessao;
    InteracaoRoteiro dialogos;
    // A store of the group read together, as the company choice leaves it.
    sessao.DiretorioEmpresa = QStringLiteral("C:\\NORVEL\\MULTI01");
    // The company folder is opened before the session is marked as a group of two stores.
    ASSERT_TRUE(BaseDados::Norvel().abrePasta(sessao.DiretorioEmpresa));
    sessao.EmpresaMultiEmpresas = true;
    sessao.QuantidadeEmpresas = 2;
    sessao.TabelaLojas[0] = {QStringLiteral("01"), QStringLiteral("NORVEL\\MULTI01"), QStringLiteral("XEVA MULTI LOJA A")};
    sessao.TabelaLojas[1] = {QStringLiteral("02"), QStringLiteral("NORVEL\\MULTI02"), QStringLiteral("XEVA MULTI LOJA B")};
    sessao.CodigoFilial = 1;
    sessao.NomeFilial = QStringLiteral("MATRIZ");
    sessao.SistemaAtual = QStringLiteral("0");
    sessao.TituloSistema = QStringLiteral("CONTAS A RECEBER");

    ASSERT_FALSE(ListagensRegistradas().isEmpty());
    for (const ListagemRegistrada& l : ListagensRegistradas()) {
        // Print settings are reset before each listing, so one listing's settings cannot carry
        // into the next. Destination and type are then set again.
        ReiniciaImpressao();
        const QString porta = tmp.path() + QStringLiteral("/") + QString(l.nome).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".prn");
        sessao.PortaImpressao = porta;
        Impressao().DestinoImpressao = 'I';
        Impressao().TipoImpressao = 'T';
        // The yes answer is armed again before each run, since each listing may ask for its own
        // confirmation.
        dialogos.responde(true);
        EXPECT_EQ(l.rodaPadrao(), RelatorioTexto::Resultado::Impresso) << l.nome.toStdString();
        EXPECT_GT(QFile(porta).size(), 0) << l.nome.toStdString();
    }
    // Dialog texts build up across the whole loop. One check after it covers every listing, and a
    // failure lists all the texts.
    EXPECT_TRUE(dialogos.textos(QStringLiteral("erro")).isEmpty()) << dialogos.textos(QStringLiteral("erro")).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(dialogos.textos(QStringLiteral("aviso")).isEmpty()) << dialogos.textos(QStringLiteral("aviso")).join(QLatin1Char('\n')).toStdString();
    ReiniciaImpressao();
}
