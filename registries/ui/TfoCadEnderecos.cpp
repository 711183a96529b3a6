#include "registries/ui/TfoCadEnderecos.h"

#include "core/BaseDados.h"
#include "core/ClonaRegistro.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/Tabela.h"
#include "core/ui/Controles.h"
#include "registries/EnderecosClifor.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoCadEnderecos);

namespace {
const char* const kCampos[][2] = {
    {"Endereco", "Endereço"}, {"Numero", "Número"},   {"Complemento", "Complemento"}, {"Bairro", "Bairro"},
    {"Cep", "CEP"},           {"Cidade", "Cidade"},   {"Estado", "UF"},               {"Horario", "Horário"},
    {"Obra", "Obra"},         {"Responsavel", "Responsável"}, {"Fone1", "Fone"},      {"Fone2", "Fone"},
};
}

TfoCadEnderecos::TfoCadEnderecos(QWidget* pai) : JanelaEnderecosClifor(QStringLiteral("Endereços"), pai)
{
    setObjectName(QStringLiteral("foCadEnderecos"));
    setWindowTitle(QStringLiteral("Cadastro de Endereços"));
    auto* h = new QHBoxLayout(segunda());
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(GradeEnderecos, 1);
    auto* botoes = new QHBoxLayout;
    for (const auto& [texto, acao] : {std::pair{"Incluir", &TfoCadEnderecos::IncluirClick},
                                      std::pair{"Alterar", &TfoCadEnderecos::AlterarClick},
                                      std::pair{"Excluir", &TfoCadEnderecos::ExcluirClick},
                                      std::pair<const char*, void (TfoCadEnderecos::*)()>{"Voltar", &TfoCadEnderecos::VoltarClick}}) {
        auto* b = new QPushButton(QString::fromLatin1(texto), segunda());
        connect(b, &QPushButton::clicked, this, acao);
        botoes->addWidget(b);
        m_botoes << b;
    }
    esquerda->addLayout(botoes);
    h->addLayout(esquerda, 1);
    auto* direita = new QVBoxLayout;
    auto* f = new QFormLayout;
    const Tabela modelo(BaseDados::Norvel(), QStringLiteral("Endereco.DB"));
    for (const auto& c : kCampos) {
        auto* e = new QLineEdit(segunda());
        const QString campo = QString::fromLatin1(c[0]);
        if (campo == QLatin1String("Numero"))
            e->setMaxLength(5);
        else
            LimitaAoCampo(e, modelo, campo);
        f->addRow(QString::fromUtf8(c[1]), e);
        e->installEventFilter(this);
        m_caixas.insert(campo, e);
    }
    direita->addLayout(f);
    auto* gc = new QHBoxLayout;
    for (const auto& [texto, acao] : {std::pair{"Gravar", &TfoCadEnderecos::GravarClick},
                                      std::pair{"Cancelar", &TfoCadEnderecos::CancelarClick}}) {
        auto* b = new QPushButton(QString::fromLatin1(texto), segunda());
        connect(b, &QPushButton::clicked, this, acao);
        gc->addWidget(b);
        m_botoes << b;
    }
    direita->addLayout(gc);
    direita->addStretch();
    h->addLayout(direita, 1);

    m_popup = new QMenu(this);
    connect(m_popup->addAction(QStringLiteral("Clonar Registro P/ Outra Empresa")), &QAction::triggered, this, [this] {
        const int codigo = enderecoAtual();
        if (codigo <= 0)
            return;
        ClonaRegistroOutraEmpresa(QStringLiteral("Filial|Cod_Clifor|Codigo"),
                                  QStringLiteral("%1|%2|%3").arg(filial()).arg(cliente()).arg(codigo),
                                  QStringLiteral("Endereco.DB"), false, true);
    });
    GradeEnderecos->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GradeEnderecos, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_popup->popup(GradeEnderecos->viewport()->mapToGlobal(p)); });
    connect(GradeEnderecos->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { edita(false); });
    edita(false);
}

void TfoCadEnderecos::AbreDoCadastro()
{
    m_doCadastro = true;
    EdCodigo->setFocus();
    // Offscreen or unfocused, the registry's customer is still chosen.
    ordena('C');
    QFocusEvent entrada(QEvent::FocusIn);
    eventFilter(EdCodigo, &entrada);
}

void TfoCadEnderecos::edita(bool sim)
{
    GradeEnderecos->setEnabled(!sim);
    for (const char* b : {"Incluir", "Alterar", "Excluir", "Voltar"})
        botao(QString::fromLatin1(b))->setEnabled(!sim);
    botao(QStringLiteral("Gravar"))->setEnabled(sim);
    botao(QStringLiteral("Cancelar"))->setEnabled(sim);
    for (QLineEdit* e : m_caixas)
        e->setEnabled(sim);
    if (!sim) {
        // The boxes show the current address.
        const int codigo = enderecoAtual();
        for (auto it = m_caixas.begin(); it != m_caixas.end(); ++it)
            it.value()->setText(codigo > 0 ? enderecos().texto(it.key()) : QString());
    } else {
        m_caixas.value(QStringLiteral("Endereco"))->setFocus();
    }
}

void TfoCadEnderecos::IncluirClick()
{
    m_codigo = 0;
    for (QLineEdit* e : m_caixas)
        e->clear();
    edita(true);
}

void TfoCadEnderecos::AlterarClick()
{
    m_codigo = enderecoAtual();
    if (m_codigo > 0)
        edita(true);
}

void TfoCadEnderecos::ExcluirClick()
{
    const int codigo = enderecoAtual();
    if (codigo <= 0 || !Dialogo().confirma(QStringLiteral("Confirma exclusão do registro?")))
        return;
    ExcluiEnderecoClifor(BaseDados::Norvel(), filial(), cliente(), codigo);
    recarregaEnderecos();
    edita(false);
}

void TfoCadEnderecos::GravarClick()
{
    QVariantMap v{{QStringLiteral("Filial"), filial()}, {QStringLiteral("Cod_Clifor"), cliente()}};
    for (auto it = m_caixas.begin(); it != m_caixas.end(); ++it) {
        const QString t = it.value()->text();
        if (it.key() == QLatin1String("Numero"))
            v.insert(it.key(), t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed().toInt()));
        else
            v.insert(it.key(), t);
    }
    int codigo = m_codigo;
    if (!GravaEnderecoClifor(BaseDados::Norvel(), v, &codigo))
        return;
    recarregaEnderecos();
    if (enderecos().localiza({QStringLiteral("Codigo")}, {codigo}))
        GradeEnderecos->selectRow(enderecos().posicao());
    edita(false);
}

void TfoCadEnderecos::CancelarClick()
{
    edita(false);
}
