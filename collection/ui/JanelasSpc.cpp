#include "collection/ui/JanelasSpc.h"

#include "core/BaseDados.h"
#include "core/RegistroJanelas.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoExcluiRegSpc);
XEVA_REGISTRA_JANELA(TfoRegistraSPC);

namespace {

QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& colunas)
{
    auto* g = new QTableWidget(0, int(colunas.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(colunas);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QTableWidgetItem* item(const QString& t, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* i = new QTableWidgetItem(t);
    i->setTextAlignment(a);
    return i;
}

QString textoData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QLineEdit* edit(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

}  // namespace

BuscaLista::BuscaLista(QTableWidget* grade, QLineEdit* codigo, QLineEdit* nome, int colunaNome)
    : QObject(grade), m_grade(grade), m_codigo(codigo), m_nome(nome), m_colunaNome(colunaNome)
{
    codigo->installEventFilter(this);
    nome->installEventFilter(this);
    connect(codigo, &QLineEdit::textEdited, this, [this] { procura(true); });
    connect(nome, &QLineEdit::textEdited, this, [this] { procura(false); });
}

bool BuscaLista::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn)
        m_grade->sortItems(o == m_codigo ? 0 : m_colunaNome);
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (auto* w = static_cast<QWidget*>(o)->nextInFocusChain())
                w->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

void BuscaLista::procura(bool porCodigo)
{
    const QString t = (porCodigo ? m_codigo : m_nome)->text().trimmed();
    if (t.isEmpty())
        return;
    for (int r = 0; r < m_grade->rowCount(); ++r) {
        const QString v = m_grade->item(r, porCodigo ? 0 : m_colunaNome)->text();
        if (porCodigo ? v.toLongLong() == t.toLongLong() : v.startsWith(t, Qt::CaseInsensitive)) {
            m_grade->selectRow(r);
            return;
        }
    }
}

// ---- deletion of a withdrawal row

TfoExcluiRegSpc::TfoExcluiRegSpc(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("foExcluiRegSpc"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Exclusão de Registro no SPC"));
    DBGrid1 = grade(this, "DBGrid1", {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Documento"),
                                      QStringLiteral("Tipo"), QStringLiteral("Emissão"), QStringLiteral("Impr.")});
    edCodigo = edit(this, "edCodigo");
    edNome = edit(this, "edNome");
    new BuscaLista(DBGrid1, edCodigo, edNome, 1);
    Button1 = new QPushButton(QStringLiteral("Excluir"), this);
    Button2 = new QPushButton(QStringLiteral("Fechar"), this);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Código"), this));
    busca->addWidget(edCodigo);
    busca->addWidget(new QLabel(QStringLiteral("Nome"), this));
    busca->addWidget(edNome, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button1);
    botoes->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(busca);
    l->addWidget(DBGrid1, 1);
    l->addLayout(botoes);
    setTabOrder(edCodigo, edNome);
    setTabOrder(edNome, DBGrid1);
    setTabOrder(DBGrid1, Button1);
    setTabOrder(Button1, Button2);
    connect(Button1, &QPushButton::clicked, this, &TfoExcluiRegSpc::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
    resize(640, 380);
}

void TfoExcluiRegSpc::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    recarrega();
    edNome->setFocus();
}

void TfoExcluiRegSpc::recarrega()
{
    RegistrosSpc(BaseDados::Norvel(), &m_registros);
    DBGrid1->setSortingEnabled(false);
    DBGrid1->setRowCount(int(m_registros.size()));
    for (int r = 0; r < m_registros.size(); ++r) {
        const RegistroSpc& x = m_registros[r];
        auto* cod = item(QString::number(x.cliente).rightJustified(6, QLatin1Char('0')), Qt::AlignRight | Qt::AlignVCenter);
        cod->setData(Qt::UserRole, r);
        DBGrid1->setItem(r, 0, cod);
        DBGrid1->setItem(r, 1, item(x.nome));
        DBGrid1->setItem(r, 2, item(x.documento));
        DBGrid1->setItem(r, 3, item(x.tipo));
        DBGrid1->setItem(r, 4, item(textoData(x.emissao)));
        DBGrid1->setItem(r, 5, item(x.imprimiu ? QStringLiteral("X") : QString(), Qt::AlignCenter));
    }
    if (!m_registros.isEmpty())
        DBGrid1->selectRow(0);
}

void TfoExcluiRegSpc::Button1Click()
{
    const int r = DBGrid1->currentRow();
    if (r < 0)
        return;
    const int i = DBGrid1->item(r, 0)->data(Qt::UserRole).toInt();
    if (ExcluiRegistroSpc(BaseDados::Norvel(), m_registros[i]))
        recarrega();
}

// ---- register of old titles

TfoRegistraSPC::TfoRegistraSPC(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("foRegistraSPC"));
    setAttribute(Qt::WA_DeleteOnClose);
    gradeClientes = grade(this, "gradeClientes", {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Cidade")});
    gradeTitulos = grade(this, "gradeTitulos", {QStringLiteral("DUPLICATA"), QStringLiteral("VALOR"), QStringLiteral("Atraso"),
                                                QStringLiteral("Reg.SPC"), QStringLiteral("Saldo"), QStringLiteral("Emissão"),
                                                QStringLiteral("Vencimento")});
    edCodigo = edit(this, "edCodigo");
    edNome = edit(this, "edNome");
    new BuscaLista(gradeClientes, edCodigo, edNome, 1);
    btFechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Código"), this));
    busca->addWidget(edCodigo);
    busca->addWidget(new QLabel(QStringLiteral("Nome"), this));
    busca->addWidget(edNome, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btFechar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(busca);
    l->addWidget(gradeClientes, 1);
    l->addWidget(gradeTitulos, 1);
    l->addLayout(botoes);
    setTabOrder(edCodigo, edNome);
    setTabOrder(edNome, gradeClientes);
    setTabOrder(gradeClientes, gradeTitulos);
    setTabOrder(gradeTitulos, btFechar);
    connect(gradeClientes, &QTableWidget::itemSelectionChanged, this, &TfoRegistraSPC::mostraTitulos);
    // "Reg.SPC" is written when the user moves to another row (or leaves the window).
    connect(gradeTitulos, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        if (anterior >= 0 && anterior != linha)
            gravaLinha(anterior);
        m_linhaTitulo = linha;
    });
    connect(btFechar, &QPushButton::clicked, this, [this] {
        if (m_linhaTitulo >= 0)
            gravaLinha(m_linhaTitulo);
        close();
    });
    resize(640, 480);
}

void TfoRegistraSPC::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    recarrega();
}

void TfoRegistraSPC::recarrega()
{
    QList<ClienteSpc> clientes;
    ClientesRegistraSpc(BaseDados::Norvel(), &clientes);
    gradeClientes->setRowCount(int(clientes.size()));
    for (int r = 0; r < clientes.size(); ++r) {
        gradeClientes->setItem(r, 0, item(QString::number(clientes[r].codigo).rightJustified(6, QLatin1Char('0')), Qt::AlignRight | Qt::AlignVCenter));
        gradeClientes->setItem(r, 1, item(clientes[r].nome));
        gradeClientes->setItem(r, 2, item(clientes[r].cidade));
    }
    if (!clientes.isEmpty())
        gradeClientes->selectRow(0);
}

void TfoRegistraSPC::mostraTitulos()
{
    if (m_linhaTitulo >= 0)
        gravaLinha(m_linhaTitulo);
    m_linhaTitulo = -1;
    const int r = gradeClientes->currentRow();
    m_titulos.clear();
    if (r >= 0)
        TitulosRegistraSpc(BaseDados::Norvel(), gradeClientes->item(r, 0)->text().toLongLong(), &m_titulos);
    QSignalBlocker b(gradeTitulos);
    gradeTitulos->setRowCount(int(m_titulos.size()));
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    for (int i = 0; i < m_titulos.size(); ++i) {
        const TituloSpc& t = m_titulos[i];
        gradeTitulos->setItem(i, 0, item(t.chave.duplicata));
        gradeTitulos->setItem(i, 1, item(t.valor.formata(), direita));
        gradeTitulos->setItem(i, 2, item(QString::number(t.dias), direita));
        auto* reg = new QTableWidgetItem;
        reg->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        reg->setCheckState(t.regSpc ? Qt::Checked : Qt::Unchecked);
        gradeTitulos->setItem(i, 3, reg);
        gradeTitulos->setItem(i, 4, item(t.saldo.formata(), direita));
        gradeTitulos->setItem(i, 5, item(textoData(t.emissao)));
        gradeTitulos->setItem(i, 6, item(textoData(t.vencimento)));
    }
}

void TfoRegistraSPC::gravaLinha(int linha)
{
    if (linha < 0 || linha >= m_titulos.size() || !gradeTitulos->item(linha, 3))
        return;
    const bool marcado = gradeTitulos->item(linha, 3)->checkState() == Qt::Checked;
    if (marcado == m_titulos[linha].regSpc)
        return;
    if (DefineRegSpc(BaseDados::Norvel(), m_titulos[linha].chave, marcado))
        m_titulos[linha].regSpc = marcado;
}
