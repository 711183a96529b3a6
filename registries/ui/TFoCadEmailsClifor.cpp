#include "registries/ui/TFoCadEmailsClifor.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/Tabela.h"
#include "core/ui/Controles.h"
#include "registries/TDMClifor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoCadEmailsClifor);

namespace {
enum Pagina { PaginaConsulta = 0, PaginaCadastro = 1, PaginaSelecao = 2 };

QPushButton* novoBotao(QWidget* pai, QBoxLayout* l, QList<QPushButton*>& lista, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    l->addWidget(b);
    lista << b;
    return b;
}
}  // namespace

TFoCadEmailsClifor::TFoCadEmailsClifor(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FoCadEmailsClifor"));
    setWindowTitle(QStringLiteral("Cadastro de Emails de Clientes e Fornecedores :"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    resize(760, 420);
    BaseDados::Norvel().garanteDeclarada(QStringLiteral("Nfe_email_clientes.DB"));
    m_tabela = std::make_unique<Tabela>(BaseDados::Norvel(), QStringLiteral("Nfe_email_clientes.DB"));
    Paginas = new QTabWidget(this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Paginas);

    // "Consulta"
    auto* consulta = new QWidget;
    auto* vc = new QVBoxLayout(consulta);
    m_modelo = new ModeloGradeTabela(this);
    m_modelo->colunas << ColunaCampo(QStringLiteral("Filial"), QStringLiteral("Filial"))
                      << ColunaCampo(QStringLiteral("Cliente"), QStringLiteral("Cliente"))
                      << ColunaCampo(QStringLiteral("Ordem"), QStringLiteral("Ordem"))
                      << ColunaCampo(QStringLiteral("Tipo"), QStringLiteral("Tipo"))
                      << ColunaCampo(QStringLiteral("Nome"), QStringLiteral("Nome"))
                      << ColunaCampo(QStringLiteral("Email"), QStringLiteral("Email"))
                      << ColunaGrade{QStringLiteral("Data Manutenção"), [](const Tabela& t) {
                                         return t.data(QStringLiteral("Dt_manutencao")).toString(QStringLiteral("dd/MM/yyyy"));
                                     }};
    Grade = CriaGradeLeitura(consulta, m_modelo);
    Grade->setAlternatingRowColors(true);
    Grade->setColumnWidth(4, 180);
    Grade->setColumnWidth(5, 220);
    vc->addWidget(Grade, 1);
    auto* bc = new QHBoxLayout;
    connect(novoBotao(consulta, bc, m_botoes, QStringLiteral("  Incluir")), &QPushButton::clicked, this,
            &TFoCadEmailsClifor::IncluirClick);
    connect(novoBotao(consulta, bc, m_botoes, QStringLiteral("Alterar")), &QPushButton::clicked, this,
            &TFoCadEmailsClifor::AlterarClick);
    connect(novoBotao(consulta, bc, m_botoes, QStringLiteral("Excluir")), &QPushButton::clicked, this,
            &TFoCadEmailsClifor::ExcluirClick);
    auto* retornar = novoBotao(consulta, bc, m_botoes, QStringLiteral("Retornar para seleção de emails"));
    retornar->setVisible(false);
    connect(retornar, &QPushButton::clicked, this, [this] { SetListaEmails(m_filial, m_cliente); });
    bc->addStretch();
    connect(novoBotao(consulta, bc, m_botoes, QStringLiteral("Fechar")), &QPushButton::clicked, this, &QDialog::close);
    vc->addLayout(bc);
    Paginas->addTab(consulta, QStringLiteral("Consulta"));

    // "Cadastro"
    auto* cadastro = new QWidget;
    auto* fc = new QFormLayout(cadastro);
    EdCliente = new QLineEdit(cadastro);
    EdCliente->setReadOnly(true);
    EdOrdem = new QLineEdit(cadastro);
    EdOrdem->setValidator(nullptr);
    CbTipo = new QComboBox(cadastro);
    CbTipo->addItems(TiposEmailClifor());
    EdData = new QLineEdit(cadastro);
    EdData->setReadOnly(true);
    EdNome = new QLineEdit(cadastro);
    EdNome->setMaxLength(60);
    EdEmail = new QLineEdit(cadastro);
    EdEmail->setMaxLength(255);
    fc->addRow(QStringLiteral("Cliente"), EdCliente);
    fc->addRow(QStringLiteral("Ordem"), EdOrdem);
    fc->addRow(QStringLiteral("Tipo"), CbTipo);
    fc->addRow(QStringLiteral("Dt Manutecao"), EdData);
    fc->addRow(QStringLiteral("Nome"), EdNome);
    fc->addRow(QStringLiteral("Email"), EdEmail);
    auto* bk = new QHBoxLayout;
    connect(novoBotao(cadastro, bk, m_botoes, QStringLiteral("Gravar")), &QPushButton::clicked, this,
            &TFoCadEmailsClifor::GravarClick);
    connect(novoBotao(cadastro, bk, m_botoes, QStringLiteral("Cancelar")), &QPushButton::clicked, this,
            &TFoCadEmailsClifor::CancelarClick);
    bk->addStretch();
    fc->addRow(bk);
    Paginas->addTab(cadastro, QStringLiteral("Cadastro"));

    // "Seleção Multipla"
    auto* selecao = new QWidget;
    auto* vs = new QVBoxLayout(selecao);
    GradeSelecao = new QTableWidget(0, 5, selecao);
    GradeSelecao->setHorizontalHeaderLabels(
        {QStringLiteral("Enviar"), QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("Email"), QStringLiteral("Tipo")});
    GradeSelecao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GradeSelecao->setSelectionBehavior(QAbstractItemView::SelectRows);
    GradeSelecao->verticalHeader()->hide();
    GradeSelecao->setColumnWidth(2, 200);
    GradeSelecao->setColumnWidth(3, 240);
    vs->addWidget(GradeSelecao, 1);
    auto* bs = new QHBoxLayout;
    auto* enviar = novoBotao(selecao, bs, m_botoes, QStringLiteral("Selecioner e enviar..."));
    connect(enviar, &QPushButton::clicked, this, &TFoCadEmailsClifor::EnviarClick);
    connect(novoBotao(selecao, bs, m_botoes, QStringLiteral("Sair sem enviar")), &QPushButton::clicked, this, &QDialog::close);
    connect(novoBotao(selecao, bs, m_botoes, QStringLiteral("Cadastra novos emails...")), &QPushButton::clicked, this,
            [this] { mostra(PaginaConsulta); });
    bs->addStretch();
    vs->addLayout(bs);
    Paginas->addTab(selecao, QStringLiteral("Seleção Multipla"));
    connect(GradeSelecao, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { alternaSelecao(linha); });

    for (QWidget* w : QList<QWidget*>{EdOrdem, CbTipo, EdNome, EdEmail})
        w->installEventFilter(this);
    habilitaCadastro(false);
    mostra(PaginaConsulta);
}

TFoCadEmailsClifor::~TFoCadEmailsClifor() = default;

QPushButton* TFoCadEmailsClifor::botao(const QString& texto) const
{
    return BotaoPorTexto(m_botoes, texto);
}

void TFoCadEmailsClifor::mostra(int pagina)
{
    for (int i = 0; i < Paginas->count(); ++i)
        Paginas->setTabVisible(i, i == pagina);
    Paginas->setCurrentIndex(pagina);
    if (pagina == PaginaConsulta)
        recarrega();
}

void TFoCadEmailsClifor::habilitaCadastro(bool sim)
{
    for (QWidget* w : QList<QWidget*>{EdOrdem, CbTipo, EdNome, EdEmail})
        w->setEnabled(sim);
}

void TFoCadEmailsClifor::recarrega()
{
    m_tabela->fecha();
    m_tabela->defineFiltro(QStringLiteral("Filial = ? AND Cliente = ?"), {m_filial, m_cliente});
    m_tabela->abre();
    m_modelo->carrega(*m_tabela);
}

void TFoCadEmailsClifor::AbreDoCadastro()
{
    if (DMClifor && DMClifor->TClifor.aberta() && !DMClifor->TClifor.vazia()) {
        m_filial = static_cast<int>(DMClifor->TClifor.inteiro(QStringLiteral("Filial")));
        m_cliente = static_cast<int>(DMClifor->TClifor.inteiro(QStringLiteral("Cod_Clifor")));
    }
    mostra(PaginaConsulta);
}

void TFoCadEmailsClifor::ModoSelecao()
{
    botao(QStringLiteral("Retornar para seleção de emails"))->setVisible(true);
}

void TFoCadEmailsClifor::SetListaEmails(int filial, int cliente)
{
    m_filial = filial;
    m_cliente = cliente;
    recarrega();
    m_selecao = ListaSelecaoEmails(BaseDados::Norvel(), filial, cliente);
    preencheSelecao();
    mostra(PaginaSelecao);
}

int TFoCadEmailsClifor::SetNumeroOrdem() const
{
    return ::SetNumeroOrdem(BaseDados::Norvel(), m_filial, m_cliente);
}

void TFoCadEmailsClifor::preencheSelecao()
{
    GradeSelecao->setRowCount(static_cast<int>(m_selecao.size()));
    for (int i = 0; i < m_selecao.size(); ++i) {
        const LinhaSelecaoEmail& l = m_selecao.at(i);
        auto* marca = new QTableWidgetItem;
        marca->setCheckState(l.Selecionar ? Qt::Checked : Qt::Unchecked);
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        GradeSelecao->setItem(i, 0, marca);
        GradeSelecao->setItem(i, 1, new QTableWidgetItem(QString::number(l.Codigo)));
        GradeSelecao->setItem(i, 2, new QTableWidgetItem(l.Nome));
        GradeSelecao->setItem(i, 3, new QTableWidgetItem(l.Email));
        GradeSelecao->setItem(i, 4, new QTableWidgetItem(l.Tipo));
    }
    botao(QStringLiteral("Selecioner e enviar..."))->setEnabled(m_marcados > 0);
}

void TFoCadEmailsClifor::alternaSelecao(int linha)
{
    if (linha < 0 || linha >= m_selecao.size())
        return;
    LinhaSelecaoEmail& l = m_selecao[linha];
    l.Selecionar = !l.Selecionar;
    m_marcados += l.Selecionar ? 1 : -1;
    GradeSelecao->item(linha, 0)->setCheckState(l.Selecionar ? Qt::Checked : Qt::Unchecked);
    botao(QStringLiteral("Selecioner e enviar..."))->setEnabled(m_marcados > 0);
}

void TFoCadEmailsClifor::EnviarClick()
{
    Sessao().ListaEmailsClifor = EmailsSelecionados(m_selecao);
    close();
}

void TFoCadEmailsClifor::IncluirClick()
{
    m_ordemEditada = 0;
    EdCliente->setText(QString::number(m_cliente));
    EdOrdem->setText(QString::number(SetNumeroOrdem() + 1));
    CbTipo->setCurrentIndex(-1);
    EdData->clear();
    EdNome->clear();
    EdEmail->clear();
    habilitaCadastro(true);
    mostra(PaginaCadastro);
    CbTipo->setFocus();
}

void TFoCadEmailsClifor::AlterarClick()
{
    Tabela& t = *m_tabela;
    const QModelIndex i = Grade->currentIndex();
    if (!t.aberta() || t.vazia() || !i.isValid())
        return;
    t.vaiPara(i.row());
    m_ordemEditada = static_cast<int>(t.inteiro(QStringLiteral("Ordem")));
    EdCliente->setText(QString::number(m_cliente));
    EdOrdem->setText(QString::number(m_ordemEditada));
    CbTipo->setCurrentIndex(t.texto(QStringLiteral("Tipo")).toInt());
    EdData->setText(t.data(QStringLiteral("Dt_manutencao")).toString(QStringLiteral("dd/MM/yyyy")));
    EdNome->setText(t.texto(QStringLiteral("Nome")));
    EdEmail->setText(t.texto(QStringLiteral("Email")));
    habilitaCadastro(true);
    mostra(PaginaCadastro);
    EdOrdem->setFocus();
}

void TFoCadEmailsClifor::ExcluirClick()
{
    Tabela& t = *m_tabela;
    const QModelIndex i = Grade->currentIndex();
    if (!t.aberta() || t.vazia() || !i.isValid())
        return;
    t.vaiPara(i.row());
    if (!Dialogo().confirma(QStringLiteral("Confirma exclusao do registro")))
        return;
    ExcluiContatoEmail(BaseDados::Norvel(), m_filial, m_cliente, static_cast<int>(t.inteiro(QStringLiteral("Ordem"))));
    recarrega();
}

void TFoCadEmailsClifor::GravarClick()
{
    ContatoEmail c;
    c.filial = m_filial;
    c.cliente = m_cliente;
    c.ordem = EdOrdem->text().trimmed().toInt();
    c.tipo = CbTipo->currentIndex() >= 0 ? QString::number(CbTipo->currentIndex()) : QString();
    c.nome = EdNome->text();
    c.email = EdEmail->text();
    if (!GravaContatoEmail(BaseDados::Norvel(), c, m_ordemEditada, QDate::currentDate()))
        return;
    habilitaCadastro(false);
    mostra(PaginaConsulta);
}

void TFoCadEmailsClifor::CancelarClick()
{
    habilitaCadastro(false);
    mostra(PaginaConsulta);
}

bool TFoCadEmailsClifor::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (alvo == EdOrdem)
                CbTipo->setFocus();
            else if (alvo == CbTipo)
                EdNome->setFocus();
            else if (alvo == EdNome)
                EdEmail->setFocus();
            else if (alvo == EdEmail)
                botao(QStringLiteral("Gravar"))->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, e);
}

namespace {
// AbreEmailsClifor shows this window when the window library is loaded.
const bool instalado = [] {
    DefineJanelaEmailsClifor([](int filial, int cliente) {
        auto* w = new TFoCadEmailsClifor;
        w->ModoSelecao();
        w->SetListaEmails(filial, cliente);
        w->exec();
    });
    return true;
}();
}  // namespace
