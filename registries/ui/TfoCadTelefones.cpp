#include "registries/ui/TfoCadTelefones.h"

#include "core/BaseDados.h"
#include "core/ClonaRegistro.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/Tabela.h"
#include "core/ui/Controles.h"
#include "registries/EnderecosClifor.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoCadTelefones);

TfoCadTelefones::TfoCadTelefones(QWidget* pai) : JanelaEnderecosClifor(QStringLiteral("Telefones"), pai)
{
    setObjectName(QStringLiteral("foCadTelefones"));
    setWindowTitle(QStringLiteral("Cadastro de Telefones"));
    m_telefones = std::make_unique<Tabela>(BaseDados::Norvel(), QStringLiteral("Telefone.db"));
    auto* v = new QVBoxLayout(segunda());
    auto* grades = new QHBoxLayout;
    grades->addWidget(GradeEnderecos, 3);
    m_modelo = new ModeloGradeTabela(this);
    m_modelo->colunas << ColunaCampo(QStringLiteral("Ord"), QStringLiteral("Codigo"))
                      << ColunaCampo(QStringLiteral("Fone"), QStringLiteral("Fone"))
                      << ColunaCampo(QStringLiteral("Contato"), QStringLiteral("Contato"));
    GradeTelefones = CriaGradeLeitura(segunda(), m_modelo);
    grades->addWidget(GradeTelefones, 2);
    v->addLayout(grades, 1);
    auto* f = new QFormLayout;
    EdFone = new QLineEdit(segunda());
    EdContato = new QLineEdit(segunda());
    LimitaAoCampo(EdFone, *m_telefones, QStringLiteral("Fone"));
    LimitaAoCampo(EdContato, *m_telefones, QStringLiteral("Contato"));
    f->addRow(QStringLiteral("Telefone"), EdFone);
    f->addRow(QStringLiteral("Contato"), EdContato);
    EdFone->installEventFilter(this);
    EdContato->installEventFilter(this);
    v->addLayout(f);
    auto* botoes = new QHBoxLayout;
    for (const auto& [texto, acao] : {std::pair{"Incluir", &TfoCadTelefones::IncluirClick},
                                      std::pair{"Alterar", &TfoCadTelefones::AlterarClick},
                                      std::pair{"Excluir", &TfoCadTelefones::ExcluirClick},
                                      std::pair<const char*, void (TfoCadTelefones::*)()>{"Voltar", &TfoCadTelefones::VoltarClick},
                                      std::pair{"Gravar", &TfoCadTelefones::GravarClick},
                                      std::pair{"Cancelar", &TfoCadTelefones::CancelarClick}}) {
        auto* b = new QPushButton(QString::fromLatin1(texto), segunda());
        connect(b, &QPushButton::clicked, this, acao);
        botoes->addWidget(b);
        m_botoes << b;
    }
    v->addLayout(botoes);

    m_popup = new QMenu(this);
    connect(m_popup->addAction(QStringLiteral("Clonar Registro P/ Outra Empresa")), &QAction::triggered, this, [this] {
        const int codigo = telefoneAtual();
        if (codigo <= 0)
            return;
        ClonaRegistroOutraEmpresa(QStringLiteral("Filial|Cod_Clifor|Cod_End|Codigo"),
                                  QStringLiteral("%1|%2|%3|%4").arg(filial()).arg(cliente()).arg(enderecoAtual()).arg(codigo),
                                  QStringLiteral("telefone.DB"), false, true);
    });
    GradeTelefones->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GradeTelefones, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_popup->popup(GradeTelefones->viewport()->mapToGlobal(p)); });
    connect(GradeEnderecos->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { recarregaTelefones(); });
    edita(false);
}

TfoCadTelefones::~TfoCadTelefones() = default;

void TfoCadTelefones::aoEscolher()
{
    recarregaTelefones();
    edita(false);
}

void TfoCadTelefones::recarregaTelefones()
{
    Tabela& t = *m_telefones;
    t.fecha();
    t.defineFiltro(QStringLiteral("Filial = ? AND Cod_Clifor = ? AND Cod_End = ?"), {filial(), cliente(), enderecoAtual()});
    t.abre();
    m_modelo->carrega(t);
    if (!t.vazia())
        GradeTelefones->selectRow(0);
}

int TfoCadTelefones::telefoneAtual() const
{
    const QModelIndex i = GradeTelefones->currentIndex();
    if (!m_telefones->aberta() || m_telefones->vazia() || !i.isValid())
        return 0;
    m_telefones->vaiPara(i.row());
    return static_cast<int>(m_telefones->inteiro(QStringLiteral("Codigo")));
}

void TfoCadTelefones::edita(bool sim)
{
    GradeEnderecos->setEnabled(!sim);
    GradeTelefones->setEnabled(!sim);
    for (const char* b : {"Incluir", "Alterar", "Excluir", "Voltar"})
        botao(QString::fromLatin1(b))->setEnabled(!sim);
    botao(QStringLiteral("Gravar"))->setEnabled(sim);
    botao(QStringLiteral("Cancelar"))->setEnabled(sim);
    EdFone->setEnabled(sim);
    EdContato->setEnabled(sim);
    if (sim)
        EdFone->setFocus();
    else
        GradeEnderecos->setFocus();
}

void TfoCadTelefones::IncluirClick()
{
    m_codigo = 0;
    EdFone->clear();
    EdContato->clear();
    edita(true);
}

void TfoCadTelefones::AlterarClick()
{
    m_codigo = telefoneAtual();
    if (m_codigo <= 0)
        return;
    EdFone->setText(m_telefones->texto(QStringLiteral("Fone")));
    EdContato->setText(m_telefones->texto(QStringLiteral("Contato")));
    edita(true);
}

void TfoCadTelefones::ExcluirClick()
{
    const int codigo = telefoneAtual();
    if (codigo <= 0 || !Dialogo().confirma(QStringLiteral("Confirma exclusão do registro?")))
        return;
    ExcluiTelefoneClifor(BaseDados::Norvel(), filial(), cliente(), enderecoAtual(), codigo);
    recarregaTelefones();
}

void TfoCadTelefones::GravarClick()
{
    int codigo = m_codigo;
    if (!GravaTelefoneClifor(BaseDados::Norvel(),
                             {{QStringLiteral("Filial"), filial()},
                              {QStringLiteral("Cod_Clifor"), cliente()},
                              {QStringLiteral("Cod_End"), enderecoAtual()},
                              {QStringLiteral("Fone"), EdFone->text()},
                              {QStringLiteral("Contato"), EdContato->text()}},
                             &codigo))
        return;
    recarregaTelefones();
    edita(false);
}

void TfoCadTelefones::CancelarClick()
{
    edita(false);
}
