#include "registries/ui/TfoConsultaCnpj.h"

#include "core/Interacao.h"
#include "core/Rotinas.h"
#include "registries/ConsultaCnpj.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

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
    {"SITUAÇÃO ESPECIAL", "SITUAÇÃO ESPECIAL"},
    {"DATA :", "DATA DA SITUAÇÃO ESPECIAL"},
};

}  // namespace

TfoConsultaCnpj::TfoConsultaCnpj(const QString& cnpj, bool mostraCopiar, QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("foConsultaCnpj"));
    setWindowTitle(QStringLiteral("Consulta CNPJ"));
    resize(820, 700);
    auto* v = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Cnpj"), this);
    Edit_CNPJ = new QLineEdit(cnpj, this);
    Edit_CNPJ->setObjectName(QStringLiteral("Edit_CNPJ"));
    rotulo->setBuddy(Edit_CNPJ);
    BitBtn_Home = new QPushButton(QStringLiteral("Acessar"), this);
    topo->addWidget(rotulo);
    topo->addWidget(Edit_CNPJ);
    topo->addWidget(BitBtn_Home);
    topo->addStretch();
    v->addLayout(topo);
    auto* instrucao = new QLabel(QStringLiteral("Dados"), this);
    v->addWidget(instrucao);
    Memo_Dados = new QPlainTextEdit(this);
    Memo_Dados->setObjectName(QStringLiteral("Memo_Dados"));
    Memo_Dados->setToolTip(QStringLiteral("Cole aqui o texto do comprovante de inscrição"));
    instrucao->setBuddy(Memo_Dados);
    v->addWidget(Memo_Dados, 1);

    auto* painel = new QGridLayout;
    int linha = 0;
    const auto poe = [this](QGridLayout* g, int l, int c, const char* legenda, const char* dica) {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setToolTip(QString::fromUtf8(dica));
        auto* r = new QLabel(QString::fromUtf8(legenda), this);
        r->setBuddy(e);
        g->addWidget(r, l, c);
        g->addWidget(e, l, c + 1);
        m_caixas.insert(QString::fromUtf8(dica), e);
    };
    for (const auto& c : kCaixas) {
        poe(painel, linha / 2, (linha % 2) * 2, c[0], c[1]);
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
    connect(bntMarcarDadosNoCliente, &QPushButton::clicked, this, &TfoConsultaCnpj::MarcarClick);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    connect(Memo_Dados, &QPlainTextEdit::textChanged, this, &TfoConsultaCnpj::leDados);
}

void TfoConsultaCnpj::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    AcessarClick();
}

void TfoConsultaCnpj::AcessarClick()
{
    // The page's form is filled by the user: the digits wait on the clipboard.
    if (QClipboard* c = QGuiApplication::clipboard())
        c->setText(SoDigitos(Edit_CNPJ->text()));
    const QString endereco = EnderecoConsultaCnpj();
    if (endereco.isEmpty() || !AbreEnderecoWeb(endereco))
        Dialogo().erro(QStringLiteral("Endereço da consulta de CNPJ inválido: [ConsultaCnpj] Endereco"));
}

void TfoConsultaCnpj::leDados()
{
    m_lidos = LeComprovanteCnpj(Memo_Dados->toPlainText());
    bool algum = false;
    for (auto it = m_caixas.begin(); it != m_caixas.end(); ++it) {
        const QString valor = m_lidos.value(it.key());
        it.value()->setText(valor);
        algum = algum || !valor.isEmpty();
    }
    bntMarcarDadosNoCliente->setEnabled(algum);
}

void TfoConsultaCnpj::MarcarClick()
{
    if (!bntMarcarDadosNoCliente->isEnabled())
        return;
    m_dados = CopiaDadosCnpj(m_lidos);
    m_copiado = true;
}

namespace {
// ConsultaCnpj opens this window when the window library is loaded.
const bool instalado = [] {
    DefineJanelaConsultaCnpj([](const QString& cnpj, bool mostraCopiar, DadosCnpj& dados) {
        TfoConsultaCnpj janela(cnpj, mostraCopiar);
        janela.resize(janela.width(), 700);
        janela.exec();
        if (!janela.copiado())
            return false;
        dados = janela.dados();
        return true;
    });
    return true;
}();
}  // namespace
