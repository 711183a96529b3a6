#include "registries/ui/JanelaEnderecosClifor.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Registro.h"
#include "core/Tabela.h"
#include "core/ui/Controles.h"
#include "registries/TDMClifor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

JanelaEnderecosClifor::JanelaEnderecosClifor(const QString& segunda, QWidget* pai) : QWidget(pai)
{
    setAttribute(Qt::WA_DeleteOnClose);
    resize(760, 480);
    BaseDados& base = BaseDados::Norvel();
    base.garanteDeclarada(QStringLiteral("Endereco.DB"));
    base.garanteDeclarada(QStringLiteral("Telefone.db"));
    m_clientes = std::make_unique<Tabela>(base, QStringLiteral("Clifor.DB"));
    m_enderecos = std::make_unique<Tabela>(base, QStringLiteral("Endereco.DB"));
    Paginas = new QTabWidget(this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Paginas);

    auto* clientes = new QWidget;
    auto* vc = new QVBoxLayout(clientes);
    m_modeloClientes = new ModeloGradeTabela(this);
    m_modeloClientes->colunas << ColunaCampo(QStringLiteral("Código"), QStringLiteral("Cod_Clifor"))
                              << ColunaCampo(QStringLiteral("Nome"), QStringLiteral("NOME"));
    GradeClientes = CriaGradeLeitura(clientes, m_modeloClientes);
    GradeClientes->setColumnWidth(1, 400);
    vc->addWidget(GradeClientes, 1);
    auto* caixas = new QHBoxLayout;
    EdCodigo = new QLineEdit(clientes);
    EdCodigo->setObjectName(QStringLiteral("EdCodigo"));
    EdNome = new QLineEdit(clientes);
    EdNome->setObjectName(QStringLiteral("EdNome"));
    auto* rc = new QLabel(QStringLiteral("Código"), clientes);
    rc->setBuddy(EdCodigo);
    auto* rn = new QLabel(QStringLiteral("Nome"), clientes);
    rn->setBuddy(EdNome);
    caixas->addWidget(rc);
    caixas->addWidget(EdCodigo);
    caixas->addWidget(rn);
    caixas->addWidget(EdNome, 1);
    vc->addLayout(caixas);
    auto* bc = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), clientes);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), clientes);
    bc->addStretch();
    bc->addWidget(ok);
    bc->addWidget(fechar);
    m_botoes << ok << fechar;
    vc->addLayout(bc);
    Paginas->addTab(clientes, QStringLiteral("Clientes"));

    m_segunda = new QWidget;
    m_modeloEnderecos = new ModeloGradeTabela(this);
    m_modeloEnderecos->colunas << ColunaCampo(QStringLiteral("Código"), QStringLiteral("Codigo"))
                               << ColunaCampo(QStringLiteral("Endereço"), QStringLiteral("Endereco"))
                               << ColunaCampo(QStringLiteral("Cidade"), QStringLiteral("Cidade"));
    GradeEnderecos = CriaGradeLeitura(m_segunda, m_modeloEnderecos);
    GradeEnderecos->setColumnWidth(1, 280);
    Paginas->addTab(m_segunda, segunda);
    Paginas->setTabVisible(1, false);

    connect(ok, &QPushButton::clicked, this, &JanelaEnderecosClifor::OkClick);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    connect(EdCodigo, &QLineEdit::textEdited, this, &JanelaEnderecosClifor::procuraCodigo);
    connect(EdNome, &QLineEdit::textEdited, this, &JanelaEnderecosClifor::procuraNome);
    connect(GradeClientes->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && m_clientes->aberta())
            m_clientes->vaiPara(i.row());
    });
    connect(GradeEnderecos, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid())
            m_enderecos->vaiPara(i.row());
    });
    connect(GradeClientes, &QTableView::doubleClicked, this, &JanelaEnderecosClifor::OkClick);
    EdCodigo->installEventFilter(this);
    EdNome->installEventFilter(this);
}

JanelaEnderecosClifor::~JanelaEnderecosClifor() = default;

QPushButton* JanelaEnderecosClifor::botao(const QString& texto) const
{
    return BotaoPorTexto(m_botoes, texto);
}

int JanelaEnderecosClifor::filial() const
{
    return Sessao().CodigoFilial;
}

int JanelaEnderecosClifor::cliente() const
{
    return m_cliente;
}

int JanelaEnderecosClifor::enderecoAtual() const
{
    const QModelIndex i = GradeEnderecos->currentIndex();
    if (!m_enderecos->aberta() || m_enderecos->vazia() || !i.isValid())
        return 0;
    m_enderecos->vaiPara(i.row());
    return static_cast<int>(m_enderecos->inteiro(QStringLiteral("Codigo")));
}

void JanelaEnderecosClifor::AbreListaClientes()
{
    Tabela& c = *m_clientes;
    c.fecha();
    MudaChave(c, m_ordem == 'N' ? QStringLiteral("Nome do Cliente/Fornecedo") : QString());
    c.defineFiltro(QStringLiteral("Filial = ?"), {filial()});
    QString erro;
    if (!c.abre(&erro))
        Dialogo().erro(erro);
    m_modeloClientes->carrega(c);
}

void JanelaEnderecosClifor::ordena(char ordem)
{
    EdCodigo->clear();
    EdNome->clear();
    if (m_ordem == ordem && m_clientes->aberta())
        return;
    m_ordem = ordem;
    AbreListaClientes();
}

void JanelaEnderecosClifor::procuraCodigo(const QString& texto)
{
    if (texto.isEmpty() || !m_clientes->aberta())
        return;
    bool ok = false;
    const int codigo = texto.trimmed().toInt(&ok);
    if (!ok) {
        Dialogo().erro(QStringLiteral("'") + texto + QStringLiteral("' não é um número inteiro válido"));
        return;
    }
    if (m_clientes->localiza({QStringLiteral("Filial"), QStringLiteral("Cod_Clifor")}, {filial(), codigo}))
        GradeClientes->selectRow(m_clientes->posicao());
}

void JanelaEnderecosClifor::procuraNome(const QString& texto)
{
    if (texto.isEmpty() || !m_clientes->aberta())
        return;
    m_clientes->procuraProxima({filial(), texto.toUpper()});
    GradeClientes->selectRow(m_clientes->posicao());
}

void JanelaEnderecosClifor::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    Paginas->setTabVisible(0, true);
    Paginas->setTabVisible(1, false);
    if (m_doCadastro)
        EdCodigo->setFocus();
    else
        EdNome->setFocus();
}

bool JanelaEnderecosClifor::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (alvo == EdCodigo) {
            ordena('C');
            if (m_doCadastro && DMClifor && DMClifor->TClifor.aberta() && !DMClifor->TClifor.vazia()) {
                EdCodigo->setText(QString::number(DMClifor->TClifor.inteiro(QStringLiteral("Cod_Clifor"))));
                procuraCodigo(EdCodigo->text());
            }
        } else if (alvo == EdNome) {
            ordena('N');
        }
    }
    if (e->type() == QEvent::KeyPress && EnterAvancaFoco(alvo, e, [this] { focusNextChild(); }))
        return true;
    return QWidget::eventFilter(alvo, e);
}

void JanelaEnderecosClifor::OkClick()
{
    Tabela& c = *m_clientes;
    if (!c.aberta() || c.vazia())
        return;
    const QModelIndex i = GradeClientes->currentIndex();
    if (i.isValid())
        c.vaiPara(i.row());
    m_cliente = static_cast<int>(c.inteiro(QStringLiteral("Cod_Clifor")));
    recarregaEnderecos();
    Paginas->setTabVisible(1, true);
    Paginas->setCurrentIndex(1);
    Paginas->setTabVisible(0, false);
    aoEscolher();
}

void JanelaEnderecosClifor::VoltarClick()
{
    Paginas->setTabVisible(0, true);
    Paginas->setCurrentIndex(0);
    Paginas->setTabVisible(1, false);
}

void JanelaEnderecosClifor::recarregaEnderecos()
{
    Tabela& t = *m_enderecos;
    const int pos = t.aberta() ? t.posicao() : 0;
    t.fecha();
    t.defineFiltro(QStringLiteral("Filial = ? AND Cod_Clifor = ?"), {filial(), m_cliente});
    t.abre();
    m_modeloEnderecos->carrega(t);
    if (!t.vazia()) {
        t.vaiPara(qMin(pos, qMax(0, m_modeloEnderecos->rowCount() - 1)));
        GradeEnderecos->selectRow(t.posicao());
    }
}
