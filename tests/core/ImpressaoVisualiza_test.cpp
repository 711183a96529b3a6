#include "AplicacaoTeste.h"
#include "InstalacaoTeste.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/ImpressaoTela.h"
#include "core/ui/TfoTipoImpr.h"
#include "core/ui/TfoVisualizaImpressao.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class TelaPrevia : public TelaImpressao {
public:
    QString arquivo;
    void mostraArquivo(const QString& a) override { arquivo = a; }
};

TEST(ImpressaoVisualiza, MostraAListagemComoImpressa)
{
    GaranteAplicacao();
    InstalacaoTeste inst;
    TelaPrevia tela;
    TelaImpressao::define(&tela);
    ReiniciaImpressao();
    DefineRelogioImpressao([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30)); });
    Sessao().TituloSistema = QStringLiteral("CONTAS A RECEBER");
    Sessao().NomeFilial = QStringLiteral("MATRIZ");

    EstadoImpressao& e = Impressao();
    e.DestinoImpressao = 'V';
    e.PrefixoImpressao = QString(QChar(ImpSI));
    e.ColunasPagina = 60;
    e.TamanhoPagina = 10;
    Sessao().NumeroPagina = 0;
    AbreImpressao();
    LimpaPagina();
    ImprimeCabecalho(QStringLiteral("TITULOS EM ABERTO"), QString());
    ImprimeTexto(5, 1, QStringLiteral("\x1B") + QLatin1Char('E'));  // bold on: takes no column
    ImprimeTexto(5, 2, QStringLiteral("CLIENTE"));
    ImprimeTexto(5, 30, QStringLiteral("VALOR"));
    ImprimeTexto(6, 1, QStringLiteral("JOSÉ DA CONCEIÇÃO"));
    ImprimeTexto(6, 30, QStringLiteral("1.234,56"));
    DescarregaPagina();
    FechaImpressao();
    ASSERT_FALSE(tela.arquivo.isEmpty());

    TfoVisualizaImpressao janela(tela.arquivo);
    janela.setAttribute(Qt::WA_DeleteOnClose, false);
    janela.resize(700, 320);
    janela.show();
    const QStringList linhas = janela.Texto->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(linhas.size(), 10);
    EXPECT_EQ(linhas[0], QStringLiteral("CONTAS A RECEBER:MATRIZ                     DATA.:14/12/2026"));
    EXPECT_EQ(linhas[4].trimmed(), QStringLiteral("CLIENTE                     VALOR"));
    EXPECT_EQ(linhas[5].indexOf(QStringLiteral("1.234,56")), 29);  // the accents keep the columns
    EXPECT_EQ(linhas[5].left(17), QStringLiteral("JOSÉ DA CONCEIÇÃO"));
    EXPECT_EQ(linhas[9], QStringLiteral(" "));

    const QImage imagem = janela.grab().toImage();
    EXPECT_FALSE(imagem.isNull());
    if (!PastaCaptura().isEmpty())
        imagem.save(PastaCaptura() + QStringLiteral("/visualizacao.png"));

    TelaImpressao::define(nullptr);
    DefineRelogioImpressao(nullptr);
    ReiniciaImpressao();
}

TEST(ImpressaoVisualiza, DialogoTipoImprGuardaAEscolha)
{
    GaranteAplicacao();
    InstalacaoTeste inst;
    inst.empresaPadrao();
    Sessao().CodigoFilial = 1;
    ReiniciaImpressao();
    Impressao().PrefixoImpressao = QString(QChar(ImpSI));
    TfoTipoImpr dialogo;
    dialogo.modelo().filasDoSistema = [] { return QStringList{QStringLiteral("Epson")}; };
    QString linhasMostradas;
    QTimer::singleShot(0, &dialogo, [&] {
        linhasMostradas = dialogo.MaskEdit1->text();
        EXPECT_TRUE(dialogo.rbCompacta->isChecked());
        EXPECT_TRUE(dialogo.rbTexto->isChecked());
        EXPECT_FALSE(dialogo.GroupBox3->isVisible());
        EXPECT_EQ(dialogo.ComboBox1->currentText(), QStringLiteral("VISUALIZAR"));
        GuardaCaptura(&dialogo, QStringLiteral("tipoimpr"));
        dialogo.MaskEdit1->setText(QStringLiteral("0"));
        dialogo.Button1->click();  // refused: stays open
        EXPECT_TRUE(dialogo.isVisible());
        dialogo.ComboBox1->setCurrentIndex(0);
        dialogo.MaskEdit1->setText(QStringLiteral("72"));
        dialogo.Button1->click();
    });
    dialogo.executa();
    EXPECT_EQ(linhasMostradas, QStringLiteral("066"));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 1);
    EXPECT_EQ(Impressao().LinhasPorPagina, 72);
    EXPECT_EQ(Impressao().DestinoImpressao, 'I');
    EXPECT_EQ(Sessao().PortaImpressao, QStringLiteral("Epson"));
    ReiniciaImpressao();
}

}  // namespace
