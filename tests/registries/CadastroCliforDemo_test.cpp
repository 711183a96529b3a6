// The customer registry on the demo installation: opened from the receivables menu of the head
// office, a customer included and saved, and its copies in the group's other companies (the
// demo group keeps one customer base).

#include "AplicacaoTeste.h"
#include "InstalacaoDemo.h"
#include "InteracaoRoteiro.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Empresas.h"
#include "core/Instalacao.h"
#include "core/Menus.h"
#include "core/RegistroJanelas.h"
#include "core/RelatorioBandas.h"
#include "registries/MedidasConfec.h"
#include "registries/ui/TFoCadastroCliFor.h"
#include "registries/ui/TFoCadastroCliForSimples.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The test goes through the whole window path. It picks the company as at start-up and opens the
// receivables menu. It includes a customer through the form, then reads each store's database for
// the copied row. A failure can come from any of these steps, and the joined dialog log streamed
// with most assertions shows which prompt appeared.
TEST(CadastroCliforDemo, IncluidoNaMatrizECopiadoParaAsLojas)
{
    GaranteAplicacao();
    InstalacaoDemo demo;
    ASSERT_TRUE(demo.criada()) << demo.erro().toStdString();
    DadosSessao& sessao = demo.sessao;
    // The scripted dialog recorder is created before anything can ask, so queued answers are
    // consumed in order and every message shown is kept in registro for the failure texts below.
    InteracaoRoteiro dialogos;
    {
        SelecaoEmpresa empresas({QStringLiteral("xeva")});
        empresas.preparaExibicao();
        const auto linhas = empresas.linhas();
        int matriz = -1;
        // The loop keeps overwriting matriz, so when two rows contain MATRIZ the later one is
        // chosen; when none does, matriz stays -1 and the ASSERT_GE stops the test.
        for (int i = 0; i < linhas.size(); ++i)
            if (linhas.at(i).nome.contains(QStringLiteral("MATRIZ")))
                matriz = i;
        ASSERT_GE(matriz, 0);
        empresas.vaiPara(matriz);
        // escolhe must report Escolhida. If it does not, the joined dialog log shows the prompt
        // that got in the way.
        ASSERT_EQ(empresas.escolhe(), SelecaoEmpresa::Acao::Escolhida) << dialogos.registro.join('|').toStdString();
        empresas.fecha();
    }
    // The store checks at the end rely on the chosen company keeping one customer base, so a wrong
    // company choice fails here rather than at the copy queries.
    ASSERT_TRUE(sessao.EmpresaClienteUnico);
    // Branch 1 is set by hand, and it matches the Filial = 1 used by the store queries below.
    sessao.CodigoFilial = 1;
    sessao.CodigoFilialTexto = QStringLiteral("1");
    sessao.NomeFilial = QStringLiteral("MATRIZ");
    sessao.SistemaAtual = QStringLiteral("0");
    // The gate answers true for any menu id, so no item is hidden by access rules. It is reset to
    // an empty gate at the end so later tests get the default.
    DefinePortaoMenus([](int) { return true; });
    {
        EstadoMenu menu(QStringLiteral("TMenuContasReceber"));
        menu.aoExibir();
        menu.aciona(QStringLiteral("Cadastros > Clientes"));
        // Pumping events lets the menu action finish creating the window before the window
        // registry is asked for it.
        QApplication::processEvents();
        auto* w = qobject_cast<TFoCadastroCliFor*>(Janelas().instancia(QStringLiteral("TFoCadastroCliFor")));
        ASSERT_TRUE(w);
        // antes is the grid size before the inclusion, and the later check expects exactly antes +
        // 1 after the save.
        const int antes = w->Grade->model()->rowCount();
        EXPECT_GT(antes, 5);
        // The queued 120 answers the code prompt raised by Incluir. It is also the Cod_Clifor that
        // the store queries look for.
        dialogos.responde(QStringLiteral("120"));
        w->botao(QStringLiteral("Incluir"))->click();
        // Gravar is enabled only once the inclusion has entered insert mode. A refused code leaves
        // it disabled, and the dialog log then says why.
        ASSERT_TRUE(w->botao(QStringLiteral("Gravar"))->isEnabled()) << dialogos.registro.join('|').toStdString();
        w->edit(QStringLiteral("NOME"))->setText(QStringLiteral("PADARIA ESTRELA LTDA"));
        w->edit(QStringLiteral("CGC"))->setText(QStringLiteral("11444777000161"));
        w->edit(QStringLiteral("ENDERECO"))->setText(QStringLiteral("RUA AURORA"));
        w->edit(QStringLiteral("NUMERO"))->setText(QStringLiteral("300"));
        w->edit(QStringLiteral("CIDADE"))->setText(QStringLiteral("SAO PAULO"));
        w->edit(QStringLiteral("ESTADO"))->setText(QStringLiteral("SP"));
        w->edit(QStringLiteral("Cod_Pais"))->setText(QStringLiteral("1058"));
        GuardaCaptura(w, QStringLiteral("TFoCadastroCliForDemo"));
        w->botao(QStringLiteral("Gravar"))->click();
        // A successful save leaves edit mode, so Gravar must be disabled again.
        EXPECT_FALSE(w->botao(QStringLiteral("Gravar"))->isEnabled()) << dialogos.registro.join('|').toStdString();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de clientes")) << "the caption it had before the save";
        EXPECT_EQ(w->Grade->model()->rowCount(), antes + 1);
        GuardaCaptura(w, QStringLiteral("TFoCadastroCliForDemoLista"));
        // Each store folder must already have a database registered under its path. ASSERT stops
        // at the first one missing.
        for (const char* loja : {"C:\\NORVEL\\LOJA01", "C:\\NORVEL\\LOJA02"}) {
            BaseDados* b = BaseDados::daPasta(QString::fromLatin1(loja));
            ASSERT_TRUE(b) << loja;
            EXPECT_EQ(Consulta::escalar(*b, QStringLiteral("SELECT NOME FROM CLIFOR WHERE Filial = 1 AND Cod_Clifor = 120"))
                          .toString(),
                      QStringLiteral("PADARIA ESTRELA LTDA"))
                << loja;
        }
        // Closing and pumping events lets the window finish tearing down before the menu gate is
        // cleared.
        w->close();
        QApplication::processEvents();
    }
    DefinePortaoMenus({});
}

// The demo's branch of edition 177: its customers menu opens the reduced registry, and the
// satellites and garment orders are there to be opened, with the tickets' pictures.
TEST(CadastroCliforDemo, FilialDaEdicao177ComSatelites)
{
    GaranteAplicacao();
    InstalacaoDemo demo;
    ASSERT_TRUE(demo.criada()) << demo.erro().toStdString();
    DadosSessao& sessao = demo.sessao;
    InteracaoRoteiro dialogos;
    // The shared base is opened on the installation's alias folder, and the session's company
    // directory is set to the same path, so code that reads either one sees the same folder.
    BaseDados& base = BaseDados::Norvel();
    ASSERT_TRUE(base.abrePasta(Instalacao::caminhoAlias()));
    sessao.DiretorioEmpresa = Instalacao::caminhoAlias();
    // Branch 7 must hold FATMODNF 177, the same edition put into EdicaoFilial below before the
    // menu opens.
    ASSERT_EQ(Consulta::escalar(base, QStringLiteral("SELECT FATMODNF FROM Filial WHERE Filial = 7")).toInt(), 177);
    struct Caso { const char* sql; int esperado; };
    // Each case counts rows seeded by the demo for branch 7 and customer 101, or for the colour
    // table. The SQL text is streamed so a failure shows which case it was.
    for (const Caso& c : {Caso{"SELECT COUNT(*) FROM Nfe_email_clientes WHERE Filial = 7 AND Cliente = 101", 2},
                          Caso{"SELECT COUNT(*) FROM Endereco WHERE Filial = 7 AND Cod_Clifor = 101", 2},
                          Caso{"SELECT COUNT(*) FROM Telefone WHERE Filial = 7 AND Cod_Clifor = 101", 3},
                          Caso{"SELECT COUNT(*) FROM Cores", 5}})
        EXPECT_EQ(Consulta::escalar(base, QString::fromLatin1(c.sql)).toInt(), c.esperado) << c.sql;
    // Two garment orders of branch 7 for customer 103 are expected. Both feed the ticket report
    // below.
    const QList<QVariantMap> pedidos = PedidosConfec(base, 7, 103, QStringLiteral("JOAO DA SILVA"));
    ASSERT_EQ(pedidos.size(), 2);
    // A trailing " - " in _Vendedor would mean nothing followed the separator.
    EXPECT_FALSE(pedidos.at(0).value(QStringLiteral("_Vendedor")).toString().endsWith(QLatin1String(" - ")));
    for (const char* figura : {"ImgJqt_Med_Clifor.jpg", "ImgCalca_Med_Clifor.jpg"})
        EXPECT_FALSE(QImage(demo.dir() + QLatin1Char('/') + QLatin1String(figura)).isNull()) << figura;
    // The ticket report built from the two orders, with pictures taken from the demo folder, must
    // come out at two pages.
    EXPECT_EQ(MontaTalaoConfec(pedidos, false, demo.dir())->quantidadePaginas(), 2);

    sessao.CodigoFilial = 7;
    sessao.CodigoFilialTexto = QStringLiteral("7");
    sessao.EdicaoFilial = 177;
    sessao.SistemaAtual = QStringLiteral("0");
    // With edition 177 on the session, the customers menu must open the reduced window
    // TFoCadastroCliForSimples; the cast yields null for any other window class.
    auto* w = qobject_cast<TFoCadastroCliForSimples*>(AbrePeloMenu("Cadastros > Clientes", "TFoCadastroCliForSimples"));
    ASSERT_TRUE(w) << dialogos.registro.join('|').toStdString();
    EXPECT_GE(w->Grade->model()->rowCount(), 5);
    GuardaCaptura(w, QStringLiteral("TFoCadastroCliForSimplesDemo"));
    // Every window the program opened is closed so the next test does not find this one in the
    // registry.
    FechaJanelasPrograma();
}
