#include "registries/ui/TfoConsultaCnpj.h"

#include "core/Interacao.h"
#include "registries/ConsultaCnpj.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QAction>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <unistd.h>

namespace {

// The page's menu in Portuguese: Qt ships no Portuguese translation of the browser.
void MenuDoNavegadorEmPortugues(QWebEnginePage* p)
{
    using A = QWebEnginePage;
    const struct {
        QWebEnginePage::WebAction acao;
        const char* texto;
    } textos[] = {
        {A::Back, "Voltar"}, {A::Forward, "Avançar"}, {A::Stop, "Parar"}, {A::Reload, "Recarregar"},
        {A::ReloadAndBypassCache, "Recarregar sem o cache"}, {A::Cut, "Recortar"}, {A::Copy, "Copiar"},
        {A::Paste, "Colar"}, {A::PasteAndMatchStyle, "Colar sem formatação"}, {A::Undo, "Desfazer"},
        {A::Redo, "Refazer"}, {A::SelectAll, "Selecionar tudo"}, {A::Unselect, "Desfazer a seleção"},
        {A::OpenLinkInThisWindow, "Abrir o link nesta janela"}, {A::OpenLinkInNewWindow, "Abrir o link em nova janela"},
        {A::OpenLinkInNewTab, "Abrir o link em nova aba"}, {A::OpenLinkInNewBackgroundTab, "Abrir o link em nova aba ao fundo"},
        {A::CopyLinkToClipboard, "Copiar o endereço do link"}, {A::DownloadLinkToDisk, "Salvar o link como..."},
        {A::CopyImageToClipboard, "Copiar a imagem"}, {A::CopyImageUrlToClipboard, "Copiar o endereço da imagem"},
        {A::DownloadImageToDisk, "Salvar a imagem como..."}, {A::CopyMediaUrlToClipboard, "Copiar o endereço da mídia"},
        {A::ToggleMediaControls, "Mostrar os controles"}, {A::ToggleMediaLoop, "Repetir"},
        {A::ToggleMediaPlayPause, "Tocar / pausar"}, {A::ToggleMediaMute, "Sem som"},
        {A::DownloadMediaToDisk, "Salvar a mídia como..."}, {A::InspectElement, "Inspecionar"},
        {A::ExitFullScreen, "Sair da tela cheia"}, {A::SavePage, "Salvar a página"}, {A::ViewSource, "Ver o código-fonte"},
    };
    for (const auto& t : textos)
        if (QAction* a = p->action(t.acao))
            a->setText(QString::fromUtf8(t.texto));
}

// Box caption and its hint, in the order of the bottom panel.
const char* const kCaixas[][2] = {
    {"Nome", "NOME EMPRESARIAL"},
    {"CNPJ", "NÚMERO DE INSCRIÇÃO"},
    {"Endereço", "LOGRADOURO"},
    {"Nro", "NÚMERO"},
    {"Compl.", "COMPLEMENTO"},
    {"Cep", "CEP"},
    {"Bairro", "BAIRRO/DISTRITO"},
    {"Municipio", "MUNICÍPIO"},
    {"UF", "UF"},
    {"Cnae I", "CÓDIGO E DESCRIÇÃO DA ATIVIDADE ECONÔMICA PRINCIPAL"},
    {"Cnae II", "CÓDIGO E DESCRIÇÃO DAS ATIVIDADES ECONÔMICAS SECUNDÁRIAS"},
};
const char* const kSituacao[][2] = {
    {"SITUAÇÃO :", "SITUAÇÃO CADASTRAL"},
    {"DATA :", "DATA DA SITUAÇÃO CADASTRAL"},
    {"MOTIVO :", "MOTIVO DE SITUAÇÃO CADASTRAL"},
    {"SITUAÇÃO\nESPECIAL", "SITUAÇÃO ESPECIAL"},
    {"DATA :", "DATA DA SITUAÇÃO ESPECIAL"},
};

// Every element of every form in order: its line for "Dados"; "cnpj" takes the CNPJ and the
// element of value "submit1" is clicked, which submits the page's own form.
const char* const kPreenche = R"JS(
(function (argumentos) {
    var linhas = [];
    for (var f = 0; f < document.forms.length; ++f) {
        var elementos = document.forms[f].elements;
        for (var i = 0; i < elementos.length; ++i) {
            var e = elementos[i];
            var nome = e.name === undefined ? '' : String(e.name);
            var valor = e.value === undefined ? '' : String(e.value);
            linhas.push(nome + ' >> ' + valor);
            if (nome === 'cnpj')
                e.value = argumentos[0];
            if (e.value === 'submit1')
                e.click();
        }
    }
    return linhas;
})
)JS";

const char* const kTexto = "document.documentElement ? document.documentElement.innerText : ''";
const char* const kCodigo = "document.documentElement ? document.documentElement.outerHTML : ''";

}  // namespace

void PreparaNavegador()
{
    // Chromium will not start as root with its sandbox on.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Pages drawn by the processor: a machine without a usable GPU still shows them. Nothing is
    // fetched behind the user's back, so a closed network sees only the pages asked for.
    QByteArray opcoes = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    for (const char* o : {"--disable-gpu", "--disable-background-networking", "--disable-component-update",
                          "--disable-domain-reliability", "--no-pings"})
        if (!opcoes.split(' ').contains(o))
            opcoes += (opcoes.isEmpty() ? "" : " ") + QByteArray(o);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", opcoes);
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
}

TfoConsultaCnpj::TfoConsultaCnpj(const QString& cnpj, bool mostraCopiar, MarcaDadosCnpj marca, QWidget* pai)
    : QDialog(pai), m_marca(std::move(marca))
{
    PreparaNavegador();
    setObjectName(QStringLiteral("foConsultaCnpj"));
    setWindowTitle(QStringLiteral("Consulta CNPJ"));
    resize(900, 700);
    auto* v = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Cnpj"), this);
    Edit_CNPJ = new QLineEdit(cnpj, this);
    Edit_CNPJ->setObjectName(QStringLiteral("Edit_CNPJ"));
    Edit_CNPJ->setMaximumWidth(160);
    rotulo->setBuddy(Edit_CNPJ);
    BitBtn_Home = new QPushButton(QStringLiteral("Acessar"), this);
    BitBtn_Preencher = new QPushButton(QStringLiteral("Preencher"), this);
    Edit_url = new QLineEdit(this);
    Edit_url->setObjectName(QStringLiteral("Edit_url"));
    Edit_url->setVisible(false);
    BitBtn_Dados = new QPushButton(QStringLiteral("Dados"), this);
    BitBtn_Dados->setVisible(false);
    BitBtn_Codigo = new QPushButton(QStringLiteral("Codigo Fonte"), this);
    BitBtn_Codigo->setVisible(false);
    topo->addWidget(rotulo);
    topo->addWidget(Edit_CNPJ);
    topo->addWidget(BitBtn_Home);
    topo->addWidget(BitBtn_Preencher);
    topo->addWidget(Edit_url, 1);
    topo->addWidget(BitBtn_Dados);
    topo->addWidget(BitBtn_Codigo);
    topo->addStretch();
    v->addLayout(topo);

    PageControl = new QTabWidget(this);
    auto* receita = new QWidget;
    auto* vr = new QVBoxLayout(receita);
    vr->setContentsMargins(0, 0, 0, 0);
    WebBrowser = new QWebEngineView(receita);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    MenuDoNavegadorEmPortugues(WebBrowser->page());
    vr->addWidget(WebBrowser);
    PanelCarregando = new QLabel(QStringLiteral("Carregando ..."), receita);
    PanelCarregando->setObjectName(QStringLiteral("PanelCarregando"));
    PanelCarregando->setAlignment(Qt::AlignCenter);
    PanelCarregando->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PanelCarregando->setAutoFillBackground(true);
    QFont grande = PanelCarregando->font();
    grande.setPointSize(grande.pointSize() + 6);
    grande.setBold(true);
    PanelCarregando->setFont(grande);
    PanelCarregando->resize(260, 70);
    PanelCarregando->setVisible(false);
    PageControl->addTab(receita, QStringLiteral("Receita Federal"));
    Memo_Codigo = new QPlainTextEdit;
    Memo_Codigo->setObjectName(QStringLiteral("Memo_Codigo"));
    Memo_Codigo->setReadOnly(true);
    PageControl->addTab(Memo_Codigo, QStringLiteral("Código Fonte"));
    Memo_Dados = new QPlainTextEdit;
    Memo_Dados->setObjectName(QStringLiteral("Memo_Dados"));
    Memo_Dados->setReadOnly(true);
    PageControl->addTab(Memo_Dados, QStringLiteral("Dados"));
    v->addWidget(PageControl, 1);

    auto* painel = new QGridLayout;
    int linha = 0;
    for (const auto& c : kCaixas) {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setToolTip(QString::fromUtf8(c[1]));
        auto* r = new QLabel(QString::fromUtf8(c[0]), this);
        r->setBuddy(e);
        painel->addWidget(r, linha / 2, (linha % 2) * 2);
        painel->addWidget(e, linha / 2, (linha % 2) * 2 + 1);
        m_caixas.insert(QString::fromUtf8(c[1]), e);
        ++linha;
    }
    v->addLayout(painel);
    auto* grupo = new QGroupBox(QStringLiteral("Situação Cadastral"), this);
    auto* gs = new QGridLayout(grupo);
    int n = 0;
    for (const auto& c : kSituacao) {
        auto* e = new QLineEdit(grupo);
        e->setReadOnly(true);
        e->setToolTip(QString::fromUtf8(c[1]));
        gs->addWidget(new QLabel(QString::fromUtf8(c[0]), grupo), n / 3, (n % 3) * 2);
        gs->addWidget(e, n / 3, (n % 3) * 2 + 1);
        m_caixas.insert(QString::fromUtf8(c[1]), e);
        ++n;
    }
    v->addWidget(grupo);

    auto* baixo = new QHBoxLayout;
    bntMarcarDadosNoCliente = new QPushButton(QStringLiteral("Marcar no Cliente"), this);
    bntMarcarDadosNoCliente->setVisible(mostraCopiar);
    // Nothing to copy until a proof page was read: empty boxes would blank the customer.
    bntMarcarDadosNoCliente->setEnabled(false);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    baixo->addWidget(bntMarcarDadosNoCliente);
    baixo->addStretch();
    baixo->addWidget(fechar);
    v->addLayout(baixo);

    connect(BitBtn_Home, &QPushButton::clicked, this, &TfoConsultaCnpj::AcessarClick);
    connect(BitBtn_Preencher, &QPushButton::clicked, this, &TfoConsultaCnpj::PreencherClick);
    connect(BitBtn_Dados, &QPushButton::clicked, this, &TfoConsultaCnpj::DadosClick);
    connect(BitBtn_Codigo, &QPushButton::clicked, this, &TfoConsultaCnpj::CodigoClick);
    connect(bntMarcarDadosNoCliente, &QPushButton::clicked, this, &TfoConsultaCnpj::MarcarClick);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    connect(WebBrowser, &QWebEngineView::loadStarted, this, [this] {
        posicionaCarregando();
        PanelCarregando->show();
        PanelCarregando->raise();
    });
    connect(WebBrowser, &QWebEngineView::loadFinished, this, &TfoConsultaCnpj::documentoCompleto);
}

TfoConsultaCnpj::~TfoConsultaCnpj()
{
    // The page answers what it still owes (empty) as it goes: the boxes must still be there.
    m_encerrando = true;
    delete WebBrowser;
    WebBrowser = nullptr;
}

void TfoConsultaCnpj::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    AcessarClick();
}

void TfoConsultaCnpj::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    posicionaCarregando();
}

void TfoConsultaCnpj::posicionaCarregando()
{
    const QWidget* area = PanelCarregando->parentWidget();
    PanelCarregando->move((area->width() - PanelCarregando->width()) / 2,
                          (area->height() - PanelCarregando->height()) / 2);
}

void TfoConsultaCnpj::AcessarClick()
{
    const QString endereco = EnderecoConsultaCnpj();
    if (endereco.isEmpty()) {
        Dialogo().erro(QStringLiteral("Endereço da consulta de CNPJ inválido: [ConsultaCnpj] Endereco"));
        return;
    }
    WebBrowser->load(QUrl(endereco));
}

void TfoConsultaCnpj::documentoCompleto()
{
    PanelCarregando->hide();
    const QString endereco = WebBrowser->url().toString();
    Edit_url->setText(endereco);
    // The steps answer later; the count says when this document's steps are all done.
    const int documento = ++m_documento;
    m_passosPendentes = 1;
    if (endereco.contains(QLatin1String("Cnpjreva_Solicitacao2.asp")))
        preenche(documento);
    if (endereco.contains(QLatin1String("Cnpjreva_Comprovante.asp")))
        leDados(documento);
    leCodigo(documento);
    passoConcluido(documento);
}

void TfoConsultaCnpj::passoConcluido(int documento)
{
    if (documento != 0 && documento == m_documento && m_passosPendentes > 0 && --m_passosPendentes == 0)
        emit documentoTratado(Edit_url->text());
}

void TfoConsultaCnpj::PreencherClick() { preenche(0); }
void TfoConsultaCnpj::DadosClick() { leDados(0); }
void TfoConsultaCnpj::CodigoClick() { leCodigo(0); }

void TfoConsultaCnpj::preenche(int documento)
{
    if (WebBrowser->url().isEmpty())
        return;
    const QString argumentos =
        QString::fromUtf8(QJsonDocument(QJsonArray{Edit_CNPJ->text()}).toJson(QJsonDocument::Compact));
    if (documento != 0)
        ++m_passosPendentes;
    WebBrowser->page()->runJavaScript(QString::fromUtf8(kPreenche) + QLatin1Char('(') + argumentos + QLatin1Char(')'),
                                      QWebEngineScript::ApplicationWorld, [this, documento](const QVariant& r) {
                                          if (m_encerrando)
                                              return;
                                          for (const QVariant& l : r.toList())
                                              Memo_Dados->appendPlainText(l.toString());
                                          passoConcluido(documento);
                                      });
}

void TfoConsultaCnpj::leDados(int documento)
{
    if (documento != 0)
        ++m_passosPendentes;
    WebBrowser->page()->runJavaScript(QString::fromLatin1(kTexto), QWebEngineScript::ApplicationWorld,
                                      [this, documento](const QVariant& r) {
                                          if (m_encerrando)
                                              return;
                                          const QString texto = r.toString();
                                          Memo_Dados->setPlainText(texto);
                                          const QMap<QString, QString> lidos = LeComprovanteCnpj(texto);
                                          for (auto it = lidos.begin(); it != lidos.end(); ++it)
                                              if (QLineEdit* e = m_caixas.value(it.key()))
                                                  e->setText(it.value());
                                          bool algum = false;
                                          for (const QLineEdit* e : std::as_const(m_caixas))
                                              algum = algum || !e->text().isEmpty();
                                          bntMarcarDadosNoCliente->setEnabled(algum);
                                          passoConcluido(documento);
                                      });
}

void TfoConsultaCnpj::leCodigo(int documento)
{
    if (WebBrowser->url().isEmpty())
        return;
    if (documento != 0)
        ++m_passosPendentes;
    WebBrowser->page()->runJavaScript(QString::fromLatin1(kCodigo), QWebEngineScript::ApplicationWorld,
                                      [this, documento](const QVariant& r) {
                                          if (m_encerrando)
                                              return;
                                          Memo_Codigo->setPlainText(r.toString());
                                          passoConcluido(documento);
                                      });
}

void TfoConsultaCnpj::MarcarClick()
{
    if (!bntMarcarDadosNoCliente->isEnabled() || !m_marca)
        return;
    QMap<QString, QString> caixas;
    for (auto it = m_caixas.cbegin(); it != m_caixas.cend(); ++it)
        caixas.insert(it.key(), it.value()->text());
    m_marca(CopiaDadosCnpj(caixas));
}

namespace {
// ConsultaCnpj opens this window once the program has loaded this library.
const bool instalado = [] {
    DefineJanelaConsultaCnpj([](const QString& cnpj, bool mostraCopiar, const MarcaDadosCnpj& marca) {
        TfoConsultaCnpj janela(cnpj, mostraCopiar, marca);
        janela.resize(janela.width(), 700);
        if (const QScreen* tela = QGuiApplication::primaryScreen())
            janela.move(tela->availableGeometry().center() - janela.rect().center());
        janela.exec();
    });
    return true;
}();
}  // namespace
