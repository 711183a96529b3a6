#include "reports/ui/TfoRelFichaCliente.h"

#include "core/BaseDados.h"
#include "core/RegistroJanelas.h"
#include "core/RelatorioBandas.h"
#include "reports/FichaCliente.h"
#include "core/ui/CamposRelatorio.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoRelFichaCliente);

TfoRelFichaCliente::TfoRelFichaCliente(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("foRelFichaCliente"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Imprime Ficha de Clientes"));
    m_modeloClientes = new ModeloLinhasConsulta(
        {{QStringLiteral("Código"), QStringLiteral("COD_CLIFOR"), ColunaLinhas::Inteiro}, {QStringLiteral("Nome"), QStringLiteral("NOME")}},
        this);
    m_modeloFichas = new ModeloLinhasConsulta({{QStringLiteral("Nome"), QStringLiteral("NOME")},
                                               {QStringLiteral("Cidade"), QStringLiteral("CIDADE")},
                                               {QStringLiteral("UF"), QStringLiteral("ESTADO")}},
                                              this);
    const auto grade = [this](ModeloLinhasConsulta* m, const QString& nome) {
        auto* g = new QTableView(this);
        g->setObjectName(nome);
        g->setModel(m);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->verticalHeader()->hide();
        g->horizontalHeader()->setStretchLastSection(true);
        return g;
    };
    m_clientes = grade(m_modeloClientes, QStringLiteral("grdClientes"));
    m_gradeFichas = grade(m_modeloFichas, QStringLiteral("grdFichas"));
    m_pesquisa = new QLineEdit(this);
    m_pesquisa->setObjectName(QStringLiteral("edPesquisa"));
    m_quantidade = new QSpinBox(this);
    m_quantidade->setObjectName(QStringLiteral("seQuantidade"));
    m_quantidade->setRange(1, 999);
    m_quantidade->setValue(1);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    m_fechar = new QPushButton(QStringLiteral("Fechar"), this);

    auto* topo = new QHBoxLayout;
    auto* rotPesquisa = new QLabel(QStringLiteral("Pesquizar"), this);
    rotPesquisa->setBuddy(m_pesquisa);
    auto* rotQtd = new QLabel(QStringLiteral("Quantidade"), this);
    rotQtd->setBuddy(m_quantidade);
    topo->addWidget(rotPesquisa);
    topo->addWidget(m_pesquisa, 1);
    topo->addWidget(rotQtd);
    topo->addWidget(m_quantidade);
    topo->addWidget(m_ok);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_imprimir);
    botoes->addWidget(m_fechar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(m_clientes, 3);
    v->addWidget(new QLabel(QStringLiteral("Fichas a imprimir"), this));
    v->addWidget(m_gradeFichas, 2);
    v->addLayout(botoes);
    setTabOrder(m_pesquisa, m_clientes);
    setTabOrder(m_clientes, m_quantidade);
    setTabOrder(m_quantidade, m_ok);
    setTabOrder(m_ok, m_gradeFichas);
    setTabOrder(m_gradeFichas, m_imprimir);
    setTabOrder(m_imprimir, m_fechar);
    resize(560, 520);

    connect(m_ok, &QPushButton::clicked, this, &TfoRelFichaCliente::btOkClick);
    connect(m_imprimir, &QPushButton::clicked, this, &TfoRelFichaCliente::btImprimirClick);
    connect(m_fechar, &QPushButton::clicked, this, &QWidget::close);
    connect(m_clientes->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfoRelFichaCliente::ordena);
    connect(m_pesquisa, &QLineEdit::textEdited, this, &TfoRelFichaCliente::procura);
    m_pesquisa->installEventFilter(this);
    m_quantidade->installEventFilter(this);
    m_clientes->installEventFilter(this);
    abreConsultaFicha();
    m_pesquisa->setFocus();
}

bool TfoRelFichaCliente::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_pesquisa && e->type() == QEvent::FocusIn)
        m_pesquisa->clear();
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TfoRelFichaCliente::abreConsultaFicha()
{
    QList<QVariantMap> l;
    BaseDados& base = BaseDados::Norvel();
    if (base.aberta())
        LeClientesFicha(base, m_ordem == 1, &l);
    m_modeloClientes->define(l);
    if (!l.isEmpty())
        m_clientes->selectRow(0);
}

void TfoRelFichaCliente::ordena(int coluna)
{
    m_ordem = coluna == 1 ? 1 : 0;
    abreConsultaFicha();
}

void TfoRelFichaCliente::procura(const QString& t)
{
    const QList<QVariantMap>& l = m_modeloClientes->linhas();
    if (t.isEmpty())
        return;
    bool numero = false;
    const qint64 codigo = t.trimmed().toLongLong(&numero);
    // A text that is no number leaves the list where it was in code order.
    if (m_ordem == 0 && !numero)
        return;
    for (int i = 0; i < l.size(); ++i) {
        const bool achou = m_ordem == 0 ? l[i].value(QStringLiteral("COD_CLIFOR")).toLongLong() == codigo
                                        : l[i].value(QStringLiteral("NOME")).toString().startsWith(t, Qt::CaseInsensitive);
        if (achou) {
            m_clientes->selectRow(i);
            m_clientes->scrollTo(m_modeloClientes->index(i, 0));
            return;
        }
    }
}

void TfoRelFichaCliente::btOkClick()
{
    const QModelIndex i = m_clientes->currentIndex();
    if (!i.isValid())
        return;
    const QVariantMap ficha = LinhaFicha(m_modeloClientes->linhas().value(i.row()));
    for (int n = 0; n < m_quantidade->value(); ++n)
        m_fichas << ficha;
    m_modeloFichas->define(m_fichas);
}

void TfoRelFichaCliente::btImprimirClick()
{
    RelatorioBandas r;
    MontaFichaClientes(r, BaseDados::Norvel(), m_fichas);
    VisualizaRelatorio(r);
}
