// The CNPJ lookup window with its browser, against pages served by the test itself on this
// machine: the request page filled and submitted, proof pages read into the boxes, the copy
// into the caller's boxes, and a request page whose form changed.

#include "AplicacaoTeste.h"
#include "InstalacaoTeste.h"
#include "core/Instalacao.h"
#include "registries/ConsultaCnpj.h"
#include "registries/ui/TfoConsultaCnpj.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

const char* const kPedido = "/PessoaJuridica/CNPJ/cnpjreva/Cnpjreva_Solicitacao2.asp";
const char* const kComprovante = "/PessoaJuridica/CNPJ/cnpjreva/Cnpjreva_Comprovante.asp";

// A request page as the window expects it: "cnpj" to fill, the element of value "submit1" to
// click, posting to the proof page; the elements around them only show in "Dados".
const char* const kPaginaPedido = R"(<html><head><title>Solicitação</title></head><body>
<form method="post" action="Cnpjreva_Comprovante.asp">
<input type="hidden" name="origem" value="consulta">
CNPJ: <input type="text" name="cnpj" value="">
<input type="submit" name="enviar" value="submit1">
<input type="text" name="depois" value="fim">
</form></body></html>)";

// The same page after its layout changed: nothing of it is filled or clicked.
const char* const kPaginaMudada = R"(<html><body>
<form method="post" action="Cnpjreva_Comprovante.asp">
<input type="text" name="cnpj_novo" value="">
<input type="submit" name="enviar" value="Consultar">
</form></body></html>)";

// A proof page: one text line per block.
QByteArray Comprovante(const QStringList& linhas)
{
    QString html = QStringLiteral("<html><head><title>Comprovante</title></head><body>"
                                  "<h3>COMPROVANTE DE INSCRIÇÃO E DE SITUAÇÃO CADASTRAL</h3>");
    for (const QString& l : linhas)
        html += QStringLiteral("<div>") + l.toHtmlEscaped() + QStringLiteral("</div>");
    return (html + QStringLiteral("</body></html>")).toUtf8();
}

// An HTTP server on the loopback for the pages above; it keeps what was posted.
class Servidor : public QObject {
public:
    Servidor()
    {
        connect(&m_tcp, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_tcp.nextPendingConnection()) {
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { le(s); });
            }
        });
        EXPECT_TRUE(m_tcp.listen(QHostAddress::LocalHost));
    }
    QString endereco(const char* caminho) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_tcp.serverPort()).arg(QString::fromLatin1(caminho));
    }
    QByteArray pedido = kPaginaPedido;
    QByteArray comprovante;
    QList<QByteArray> postados;  // bodies posted to the proof page

private:
    void le(QTcpSocket* s)
    {
        QByteArray& b = m_buffers[s];
        b += s->readAll();
        const int fim = b.indexOf("\r\n\r\n");
        if (fim < 0)
            return;
        const QList<QByteArray> cabecalho = b.left(fim).split('\n');
        int tamanho = 0;
        for (const QByteArray& l : cabecalho)
            if (l.toLower().startsWith("content-length:"))
                tamanho = l.mid(15).trimmed().toInt();
        if (b.size() < fim + 4 + tamanho)
            return;
        const QList<QByteArray> linha = cabecalho.value(0).trimmed().split(' ');
        const QByteArray metodo = linha.value(0);
        const QByteArray caminho = linha.value(1);
        QByteArray corpo;
        QByteArray estado = "200 OK";
        if (caminho == kPedido) {
            corpo = pedido;
        } else if (caminho == kComprovante && metodo == "POST") {
            postados << b.mid(fim + 4, tamanho);
            corpo = comprovante;
        } else {
            estado = "404 Not Found";
        }
        m_buffers.remove(s);
        s->write("HTTP/1.1 " + estado + "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                 "Connection: close\r\nContent-Length: " + QByteArray::number(corpo.size()) + "\r\n\r\n" + corpo);
        s->disconnectFromHost();
    }

    QTcpServer m_tcp;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

// The engine ramps down only when the application goes, as at the end of the program's own main.
// Left to the exit handlers, its threads still run while the libraries' statics are destroyed,
// and the program can crash after every test passed.
class FimDaAplicacao : public ::testing::Environment {
public:
    void TearDown() override { delete QCoreApplication::instance(); }
};
::testing::Environment* const fimDaAplicacao = ::testing::AddGlobalTestEnvironment(new FimDaAplicacao);

// What the window showed each time a document's steps were all done.
struct Tratado {
    QString endereco, dados;
};

class ConsultaCnpjNavegador : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("ConsultaCnpj/Endereco"), servidor.endereco(kPedido));
    }
    void acompanha(TfoConsultaCnpj& j)
    {
        QObject::connect(&j, &TfoConsultaCnpj::documentoTratado, &j, [this, &j](const QString& e) {
            tratados << Tratado{e, j.Memo_Dados->toPlainText()};
        });
        // Connected after the window's own handlers: see the overlay as they left it.
        QObject::connect(j.WebBrowser, &QWebEngineView::loadStarted, &j,
                         [this, &j] { carregando << j.PanelCarregando->isVisible(); });
        QObject::connect(j.WebBrowser, &QWebEngineView::loadFinished, &j,
                         [this, &j] { carregando << j.PanelCarregando->isVisible(); });
    }
    // Runs the event loop until `n` documents were handled, at most 30 s.
    bool esperaDocumentos(TfoConsultaCnpj& j, int n)
    {
        QEventLoop laco;
        QTimer::singleShot(30000, &laco, &QEventLoop::quit);
        const auto c = QObject::connect(&j, &TfoConsultaCnpj::documentoTratado, &laco, [&] {
            if (tratados.size() >= n)
                laco.quit();
        });
        if (tratados.size() < n)
            laco.exec();
        QObject::disconnect(c);
        return tratados.size() >= n;
    }
    QVariant script(TfoConsultaCnpj& j, const QString& codigo)
    {
        QVariant r;
        QEventLoop laco;
        QTimer::singleShot(30000, &laco, &QEventLoop::quit);
        j.WebBrowser->page()->runJavaScript(codigo, [&](const QVariant& v) {
            r = v;
            laco.quit();
        });
        laco.exec();
        return r;
    }

    const bool aplicacao = (GaranteAplicacao(), true);  // before the server's sockets
    InstalacaoTeste inst;
    Servidor servidor;
    QList<Tratado> tratados;
    QList<bool> carregando;  // at each start and each completion
};

TEST_F(ConsultaCnpjNavegador, PedidoPreenchidoComprovanteLidoEMarcadoNoCliente)
{
    servidor.comprovante = Comprovante({
        QStringLiteral("NÚMERO DE INSCRIÇÃO"), QStringLiteral("  11.222.333/0001-81  "), QStringLiteral("MATRIZ"),
        QStringLiteral("NOME EMPRESARIAL"), QStringLiteral("ACME COMERCIO LTDA"),
        QStringLiteral("LOGRADOURO"), QStringLiteral("R DAS PALMEIRAS"),
        QStringLiteral("NÚMERO"), QStringLiteral("1234 FUNDOS"),
        QStringLiteral("COMPLEMENTO"), QStringLiteral("SALA 2"),
        QStringLiteral("CEP"), QStringLiteral("90.050-170"),
        QStringLiteral("BAIRRO/DISTRITO"), QStringLiteral("CENTRO"),
        QStringLiteral("MUNICÍPIO"), QStringLiteral("PORTO ALEGRE"),
        QStringLiteral("UF"), QStringLiteral("RS"),
        QStringLiteral("ENDEREÇO ELETRÔNICO UF"), QStringLiteral("XX"),
        QStringLiteral("SITUAÇÃO CADASTRAL"), QStringLiteral("ATIVA"),
        QStringLiteral("CÓDIGO E DESCRIÇÃO DA ATIVIDADE ECONÔMICA PRINCIPAL"), QStringLiteral("47.11-3-02 - Comércio varejista"),
        QStringLiteral("CEP"),
    });
    // The caller's nine boxes, already holding an older customer.
    QList<QLineEdit*> cliente;
    for (int i = 0; i < 9; ++i)
        cliente << new QLineEdit(QStringLiteral("antigo"));
    const auto textos = [&cliente] {
        QStringList t;
        for (const QLineEdit* e : cliente)
            t << e->text();
        return t;
    };
    const MarcaDadosCnpj marca = [&cliente](const DadosCnpj& d) {
        const QStringList v{d.cnpj, d.nome, d.endereco, d.numero, d.complemento, d.bairro, d.cep, d.cidade, d.estado};
        for (int i = 0; i < 9; ++i)
            cliente.at(i)->setText(v.at(i));
    };

    TfoConsultaCnpj janela(QStringLiteral("11222333000181"), true, marca);
    acompanha(janela);
    EXPECT_FALSE(janela.Edit_url->isVisibleTo(&janela));
    EXPECT_FALSE(janela.BitBtn_Dados->isVisibleTo(&janela));
    EXPECT_FALSE(janela.BitBtn_Codigo->isVisibleTo(&janela));
    janela.show();
    ASSERT_TRUE(esperaDocumentos(janela, 2)) << "the request page and the proof page";

    // The request page: every element listed, the CNPJ filled and posted by the page's own form.
    EXPECT_EQ(tratados.at(0).endereco, servidor.endereco(kPedido));
    EXPECT_EQ(tratados.at(0).dados, QStringLiteral("origem >> consulta\ncnpj >> \nenviar >> submit1\ndepois >> fim"));
    ASSERT_EQ(servidor.postados.size(), 1);
    const QUrlQuery postado(QString::fromLatin1(servidor.postados.at(0)));
    EXPECT_EQ(postado.queryItemValue(QStringLiteral("cnpj")), QStringLiteral("11222333000181"));
    EXPECT_EQ(postado.queryItemValue(QStringLiteral("enviar")), QStringLiteral("submit1"));
    EXPECT_EQ(postado.queryItemValue(QStringLiteral("origem")), QStringLiteral("consulta"));

    // The proof page: its text in "Dados", its markup in "Código Fonte", the labelled lines in the boxes.
    EXPECT_EQ(janela.Edit_url->text(), servidor.endereco(kComprovante));
    EXPECT_TRUE(janela.Memo_Dados->toPlainText().startsWith(QStringLiteral("COMPROVANTE DE INSCRIÇÃO")));
    EXPECT_TRUE(janela.Memo_Dados->toPlainText().contains(QStringLiteral("\nSALA 2\n")));
    EXPECT_TRUE(janela.Memo_Codigo->toPlainText().startsWith(QStringLiteral("<html><head><title>Comprovante</title>")))
        << janela.Memo_Codigo->toPlainText().left(80).toStdString();
    EXPECT_TRUE(janela.Memo_Codigo->toPlainText().endsWith(QStringLiteral("</html>")));
    struct Caixa { const char* rotulo; const char* valor; };
    for (const Caixa& c : {Caixa{"NÚMERO DE INSCRIÇÃO", "11.222.333/0001-81"}, Caixa{"NOME EMPRESARIAL", "ACME COMERCIO LTDA"},
                           Caixa{"LOGRADOURO", "R DAS PALMEIRAS"}, Caixa{"NÚMERO", "1234 FUNDOS"},
                           Caixa{"COMPLEMENTO", "SALA 2"}, Caixa{"CEP", "90.050-170"}, Caixa{"BAIRRO/DISTRITO", "CENTRO"},
                           Caixa{"MUNICÍPIO", "PORTO ALEGRE"}, Caixa{"UF", "RS"}, Caixa{"SITUAÇÃO CADASTRAL", "ATIVA"},
                           Caixa{"CÓDIGO E DESCRIÇÃO DA ATIVIDADE ECONÔMICA PRINCIPAL", "47.11-3-02 - Comércio varejista"},
                           Caixa{"MOTIVO DE SITUAÇÃO CADASTRAL", ""}})
        EXPECT_EQ(janela.caixa(QString::fromUtf8(c.rotulo))->text(), QString::fromUtf8(c.valor)) << c.rotulo;

    // The overlay covers every navigation until its document completes.
    EXPECT_EQ(carregando, (QList<bool>{true, false, true, false}));

    janela.PageControl->setCurrentIndex(0);
    if (!PastaCaptura().isEmpty()) {
        // The page reaches the screen some frames after its steps ran: wait for the picture to
        // change (only when pictures are wanted).
        const QImage antes = janela.WebBrowser->grab().toImage();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 3000 && janela.WebBrowser->grab().toImage() == antes) {
            QEventLoop laco;
            QTimer::singleShot(50, &laco, &QEventLoop::quit);
            laco.exec();
        }
        GuardaCaptura(&janela, QStringLiteral("TfoConsultaCnpj"));
    }

    // The copy: digits alone for the CNPJ, the number and the postcode; the window stays open.
    ASSERT_TRUE(janela.bntMarcarDadosNoCliente->isEnabled());
    janela.bntMarcarDadosNoCliente->click();
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("11222333000181"), QStringLiteral("ACME COMERCIO LTDA"),
                                     QStringLiteral("R DAS PALMEIRAS"), QStringLiteral("1234"), QStringLiteral("SALA 2"),
                                     QStringLiteral("CENTRO"), QStringLiteral("90050170"), QStringLiteral("PORTO ALEGRE"),
                                     QStringLiteral("RS")}));
    EXPECT_TRUE(janela.isVisible());

    // Again through "Acessar", with a proof page whose number line has no digits: the box takes
    // the line, the customer an empty number; labels the page lacks leave their boxes as they were.
    servidor.comprovante = Comprovante({QStringLiteral("NÚMERO"), QStringLiteral("SEM NUMERO")});
    janela.BitBtn_Home->click();
    ASSERT_TRUE(esperaDocumentos(janela, 4));
    EXPECT_EQ(servidor.postados.size(), 2);
    EXPECT_EQ(janela.caixa(QStringLiteral("NÚMERO"))->text(), QStringLiteral("SEM NUMERO"));
    EXPECT_EQ(janela.caixa(QStringLiteral("UF"))->text(), QStringLiteral("RS"));
    janela.bntMarcarDadosNoCliente->click();
    EXPECT_EQ(cliente.at(3)->text(), QString());
    EXPECT_EQ(cliente.at(1)->text(), QStringLiteral("ACME COMERCIO LTDA"));
    qDeleteAll(cliente);
}

TEST_F(ConsultaCnpjNavegador, PaginaMudadaNadaPreencheEPreencherDeNovo)
{
    servidor.pedido = kPaginaMudada;
    servidor.comprovante = Comprovante({QStringLiteral("UF"), QStringLiteral("SC")});
    QList<DadosCnpj> marcados;
    // Through the routine the customer form calls: modal, 700 high.
    QString erro;
    const auto aoAbrir = AoAbrirModal("TfoConsultaCnpj", [&](QWidget* w) {
        auto& janela = *static_cast<TfoConsultaCnpj*>(w);
        [&] {
            acompanha(janela);
            EXPECT_EQ(janela.height(), 700);
            EXPECT_EQ(janela.Edit_CNPJ->text(), QStringLiteral("11222333000181"));
            ASSERT_TRUE(esperaDocumentos(janela, 1));
            EXPECT_EQ(tratados.at(0).dados, QStringLiteral("cnpj_novo >> \nenviar >> Consultar"));
            EXPECT_EQ(script(janela, QStringLiteral("document.forms[0].elements['cnpj_novo'].value")).toString(), QString());
            EXPECT_TRUE(servidor.postados.isEmpty()) << "nothing was submitted";
            EXPECT_FALSE(janela.bntMarcarDadosNoCliente->isEnabled()) << "nothing read yet";
            janela.bntMarcarDadosNoCliente->click();
            EXPECT_TRUE(marcados.isEmpty());

            // The user puts the page right by hand and presses "Preencher" again.
            script(janela, QStringLiteral("var e = document.forms[0].elements;"
                                          "e['cnpj_novo'].name = 'cnpj'; e['enviar'].value = 'submit1'; 1"));
            janela.BitBtn_Preencher->click();
            ASSERT_TRUE(esperaDocumentos(janela, 2));
            ASSERT_EQ(servidor.postados.size(), 1);
            EXPECT_EQ(QUrlQuery(QString::fromLatin1(servidor.postados.at(0))).queryItemValue(QStringLiteral("cnpj")),
                      QStringLiteral("11222333000181"));
            EXPECT_EQ(janela.caixa(QStringLiteral("UF"))->text(), QStringLiteral("SC"));
            ASSERT_TRUE(janela.bntMarcarDadosNoCliente->isEnabled());
            janela.bntMarcarDadosNoCliente->click();
        }();
        janela.close();
    });
    EXPECT_TRUE(ConsultaCnpj(QStringLiteral("11222333000181"), true,
                             [&marcados](const DadosCnpj& d) { marcados << d; }));
    ASSERT_EQ(marcados.size(), 1);
    EXPECT_EQ(marcados.at(0).estado, QStringLiteral("SC"));
    EXPECT_EQ(marcados.at(0).nome, QString()) << "an empty box copies as empty";
}

TEST_F(ConsultaCnpjNavegador, SoEnderecoWebEOBotaoDeCopiaConformeOChamador)
{
    {
        QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("ConsultaCnpj/Endereco"), QStringLiteral("file:///etc/passwd"));
    }
    TfoConsultaCnpj janela(QStringLiteral("11222333000181"), false);
    janela.AcessarClick();
    EXPECT_TRUE(janela.WebBrowser->url().isEmpty());
    EXPECT_FALSE(inst.dialogos.textos("erro").isEmpty());
    EXPECT_FALSE(janela.bntMarcarDadosNoCliente->isVisibleTo(&janela));
    // No document: "Preencher" does nothing.
    janela.BitBtn_Preencher->click();
    EXPECT_TRUE(janela.Memo_Dados->toPlainText().isEmpty());
}

// The page's context menu speaks Portuguese, as the rest of the program.
TEST_F(ConsultaCnpjNavegador, MenuDaPaginaEmPortugues)
{
    TfoConsultaCnpj janela(QStringLiteral("11222333000181"), false);
    const struct {
        QWebEnginePage::WebAction acao;
        const char* texto;
    } casos[] = {{QWebEnginePage::Back, "Voltar"}, {QWebEnginePage::Reload, "Recarregar"},
                 {QWebEnginePage::Copy, "Copiar"}, {QWebEnginePage::SelectAll, "Selecionar tudo"},
                 {QWebEnginePage::SavePage, "Salvar a página"}, {QWebEnginePage::ViewSource, "Ver o código-fonte"}};
    for (const auto& c : casos)
        EXPECT_EQ(janela.WebBrowser->pageAction(c.acao)->text(), QString::fromUtf8(c.texto));
}

}  // namespace
