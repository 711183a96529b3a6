/*
 * Builds the Qt windows for SPC work on top of a set of database and report functions that all
 * take BaseDados::Norvel(). Helper functions make read-only single-row grids, edits, date fields
 * and cells, and BuscaLista attaches a code and name search to any grid. ListaRegistrosSpc and
 * SeletorClienteSpc supply the shared lists: the deletion and bulletin windows derive from the
 * first, and the three remittance forms embed the second. Grid rows hold either an index into a
 * member list or a zero-padded code, so sorting by the search edits never loses track of which
 * record a row shows. Windows load their data when shown and are deleted when closed.
 */
#include "collection/ui/JanelasSpc.h"

#include "collection/bureaus/FormulariosSpc.h"
#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RelatorioBandas.h"
#include "core/ui/Controles.h"
#include "core/RegistroJanelas.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// The six top-level windows are each passed to XEVA_REGISTRA_JANELA; the picker and the two base
// classes are not.
XEVA_REGISTRA_JANELA(TfoExcluiRegSpc);
XEVA_REGISTRA_JANELA(TfoRegistraSPC);
XEVA_REGISTRA_JANELA(TfoRemessaSPC);
XEVA_REGISTRA_JANELA(TfoRemessaSPC2);
XEVA_REGISTRA_JANELA(TfoRemessaSPC3);
XEVA_REGISTRA_JANELA(TfoRelExclCadSPC);

namespace {

// Starts with zero rows and one column per caption; the grid is read-only and selects one whole
// row at a time, and its last column takes the spare width.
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

// Cells are left-aligned unless told otherwise; numeric columns pass right alignment.
QTableWidgetItem* item(const QString& t, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* i = new QTableWidgetItem(t);
    i->setTextAlignment(a);
    return i;
}

QLineEdit* edit(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

// The mask needs a digit in every position and shows a blank position as '_', so displayText()
// shows the underscores the user left.
QLineEdit* campoData(QWidget* pai, const char* nome)
{
    auto* e = edit(pai, nome);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
}

// A date the run needs: empty or not a date gives "Data inválida: ..." with the focus on it.
bool leData(QLineEdit* e, QDate* d)
{
    *d = QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy"));
    // fromString needs the exact dd/MM/yyyy shape and a real calendar day, so a partly filled mask
    // or a day the month lacks gives an invalid date and the error below.
    if (d->isValid())
        return true;
    Dialogo().erro(QStringLiteral("Data inválida: ") + e->displayText());
    e->setFocus();
    return false;
}

// A null or invalid date gives an empty cell instead of text.
QString textoData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }


// The withdrawal rows, as both the bulletin and the deletion list them; each row's first cell
// keeps its index in `r` (the list may be reordered).
void mostraRegistros(QTableWidget* g, const QList<RegistroSpc>& r)
{
    // Rows are written by index, so sorting stays off while they are filled and no row moves
    // before all its cells are set.
    g->setSortingEnabled(false);
    g->setRowCount(int(r.size()));
    for (int i = 0; i < r.size(); ++i) {
        const RegistroSpc& x = r[i];
        // Codes are padded to six digits because table sorting compares text: 42 becomes "000042"
        // and sorts before "000100", as the numbers do.
        auto* cod = item(QString::number(x.cliente).rightJustified(6, QLatin1Char('0')), Qt::AlignRight | Qt::AlignVCenter);
        // The index into `r` is stored in the first cell so registroAtual() finds the record even
        // after BuscaLista has re-sorted the rows.
        cod->setData(Qt::UserRole, i);
        g->setItem(i, 0, cod);
        g->setItem(i, 1, item(x.nome));
        g->setItem(i, 2, item(x.documento));
        g->setItem(i, 3, item(x.tipo));
        g->setItem(i, 4, item(textoData(x.emissao)));
        g->setItem(i, 5, item(x.imprimiu ? QStringLiteral("X") : QString(), Qt::AlignCenter));
    }
    // Leaving the first row selected lets the user act on a record straight away; an empty list
    // leaves no current row.
    if (!r.isEmpty())
        g->selectRow(0);
}

// "Código" [code] "Nome" [name]: the search edits over a list.
QHBoxLayout* linhaBusca(QWidget* pai, QLineEdit* codigo, QLineEdit* nome)
{
    auto* l = new QHBoxLayout;
    l->addWidget(new QLabel(QStringLiteral("Código"), pai));
    l->addWidget(codigo);
    l->addWidget(new QLabel(QStringLiteral("Nome"), pai));
    // Only the name edit stretches; the code edit keeps its natural width.
    l->addWidget(nome, 1);
    return l;
}

// Column order matches the cells mostraRegistros writes: code in column 0, name in column 1, which
// the search uses.
QStringList colunasRegistros()
{
    return {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Documento"), QStringLiteral("Tipo"),
            QStringLiteral("Emissão"), QStringLiteral("Impr.")};
}

}  // namespace

// The filter is a child of the grid, so it is deleted with the grid. Searching is tied to
// textEdited, which fires only on typing, so the clear() on entering an edit does not start a
// search.
BuscaLista::BuscaLista(QTableWidget* grade, QLineEdit* codigo, QLineEdit* nome, int colunaNome, bool limpaAoEntrar)
    : QObject(grade), m_grade(grade), m_codigo(codigo), m_nome(nome), m_colunaNome(colunaNome), m_limpa(limpaAoEntrar)
{
    codigo->installEventFilter(this);
    nome->installEventFilter(this);
    connect(codigo, &QLineEdit::textEdited, this, [this] { procura(true); });
    connect(nome, &QLineEdit::textEdited, this, [this] { procura(false); });
}

bool BuscaLista::eventFilter(QObject* o, QEvent* e)
{
    // Entering the code edit sorts the grid by column 0 and entering the name edit sorts by the
    // name column, both ascending, so the first match found below is the lowest code or the first
    // name in order.
    if (e->type() == QEvent::FocusIn) {
        if (m_limpa) {
            m_codigo->clear();
            m_nome->clear();
        }
        m_grade->sortItems(o == m_codigo ? 0 : m_colunaNome);
    }
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Enter or Return in either edit moves focus to the next widget in the focus chain and is
        // consumed, so the edit itself never sees the key.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (auto* w = static_cast<QWidget*>(o)->nextInFocusChain())
                w->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // Every other event goes on to the edit unchanged.
    return false;
}

void BuscaLista::procura(bool porCodigo)
{
    // Blank or all-space text leaves the selection where it is.
    const QString t = (porCodigo ? m_codigo : m_nome)->text().trimmed();
    if (t.isEmpty())
        return;
    for (int r = 0; r < m_grade->rowCount(); ++r) {
        const QString v = m_grade->item(r, porCodigo ? 0 : m_colunaNome)->text();
        // Codes compare as numbers, so typing "42" finds the row "000042"; names compare as a
        // case-insensitive prefix, so "sil" finds "Silva". The first matching row in the current
        // order is selected and the scan stops.
        if (porCodigo ? v.toLongLong() == t.toLongLong() : v.startsWith(t, Qt::CaseInsensitive)) {
            m_grade->selectRow(r);
            return;
        }
    }
}

// ---- deletion of a withdrawal row

ListaRegistrosSpc::ListaRegistrosSpc(QWidget* pai, const char* nome, const QString& titulo, bool limpaAoEntrar)
    : QWidget(pai, Qt::Window)
{
    // Each list is its own top-level window and is freed when closed, so its pointers must not be
    // kept after close.
    setObjectName(QString::fromLatin1(nome));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo);
    DBGrid1 = grade(this, "DBGrid1", colunasRegistros());
    edCodigo = edit(this, "edCodigo");
    edNome = edit(this, "edNome");
    // The name column is 1, as in colunasRegistros().
    new BuscaLista(DBGrid1, edCodigo, edNome, 1, limpaAoEntrar);
}

// The :: prefix calls the free helper of the same name instead of recursing into this member.
QHBoxLayout* ListaRegistrosSpc::linhaBusca() { return ::linhaBusca(this, edCodigo, edNome); }

void ListaRegistrosSpc::recarrega()
{
    // m_registros is replaced and the grid rebuilt from it together, because the indices stored in
    // the grid refer to this list; a pointer from registroAtual() is stale after this call.
    RegistrosSpc(BaseDados::Norvel(), &m_registros);
    mostraRegistros(DBGrid1, m_registros);
}

const RegistroSpc* ListaRegistrosSpc::registroAtual() const
{
    const int r = DBGrid1->currentRow();
    // Goes through the stored index rather than the row number, since sorting reorders rows
    // without reordering m_registros; no current row gives null.
    return r < 0 ? nullptr : &m_registros[DBGrid1->item(r, 0)->data(Qt::UserRole).toInt()];
}

// ---- deletion of a withdrawal row

TfoExcluiRegSpc::TfoExcluiRegSpc(QWidget* pai)
    : ListaRegistrosSpc(pai, "foExcluiRegSpc", QStringLiteral("Exclusão de Registro no SPC"), false)
{
    // The list is built by the base class; here only the buttons and the layout are added.
    Button1 = new QPushButton(QStringLiteral("Excluir"), this);
    Button2 = new QPushButton(QStringLiteral("Fechar"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button1);
    botoes->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(linhaBusca());
    l->addWidget(DBGrid1, 1);
    l->addLayout(botoes);
    EncadeiaTab(QList<QWidget*>{edCodigo, edNome, DBGrid1, Button1, Button2});
    connect(Button1, &QPushButton::clicked, this, &TfoExcluiRegSpc::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
    resize(640, 380);
}

void TfoExcluiRegSpc::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The list is read again on every show, so rows changed elsewhere are seen each time the
    // window appears.
    recarrega();
    edNome->setFocus();
}

void TfoExcluiRegSpc::Button1Click()
{
    // The list is reloaded only when ExcluiRegistroSpc reports success; with no current row
    // nothing happens.
    if (const RegistroSpc* r = registroAtual(); r && ExcluiRegistroSpc(BaseDados::Norvel(), *r))
        recarrega();
}

// ---- register of old titles

TfoRegistraSPC::TfoRegistraSPC(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("foRegistraSPC"));
    setAttribute(Qt::WA_DeleteOnClose);
    // gradeClientes lists customers and gradeTitulos the titles of the selected one; only the
    // "Reg.SPC" column of the titles can be changed by the user.
    gradeClientes = grade(this, "gradeClientes", {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Cidade")});
    gradeTitulos = grade(this, "gradeTitulos", {QStringLiteral("DUPLICATA"), QStringLiteral("VALOR"), QStringLiteral("Atraso"),
                                                QStringLiteral("Reg.SPC"), QStringLiteral("Saldo"), QStringLiteral("Emissão"),
                                                QStringLiteral("Vencimento")});
    edCodigo = edit(this, "edCodigo");
    edNome = edit(this, "edNome");
    new BuscaLista(gradeClientes, edCodigo, edNome, 1);
    btFechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto* busca = linhaBusca(this, edCodigo, edNome);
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
    // A new customer selection first writes any pending check on the previous customer's titles
    // (see mostraTitulos) and then lists the new one's.
    connect(gradeClientes, &QTableWidget::itemSelectionChanged, this, &TfoRegistraSPC::mostraTitulos);
    // "Reg.SPC" is written when the user moves to another row (or leaves the window).
    connect(gradeTitulos, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        // Leaving a row writes the checkbox of the row just left; m_linhaTitulo then tracks the
        // row now current so a later close or customer change can write it too.
        if (anterior >= 0 && anterior != linha)
            gravaLinha(anterior);
        m_linhaTitulo = linha;
    });
    connect(btFechar, &QPushButton::clicked, this, [this] {
        // The row still current is written before closing, since no cell change follows it.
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
    // Codes are padded like the other grids so text sorting follows numeric order. Selecting row 0
    // fires itemSelectionChanged, which lists that customer's titles.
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
    // Must run before m_titulos is replaced, since gravaLinha reads both the grid and the list by
    // row number.
    if (m_linhaTitulo >= 0)
        gravaLinha(m_linhaTitulo);
    m_linhaTitulo = -1;
    const int r = gradeClientes->currentRow();
    m_titulos.clear();
    if (r >= 0)
        TitulosRegistraSpc(BaseDados::Norvel(), gradeClientes->item(r, 0)->text().toLongLong(), &m_titulos);
    // Signals stay blocked until the end of this function so that resizing and refilling the grid
    // cannot call gravaLinha with rows of the new list; m_linhaTitulo is already -1.
    QSignalBlocker b(gradeTitulos);
    gradeTitulos->setRowCount(int(m_titulos.size()));
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    for (int i = 0; i < m_titulos.size(); ++i) {
        const TituloSpc& t = m_titulos[i];
        gradeTitulos->setItem(i, 0, item(t.chave.duplicata));
        gradeTitulos->setItem(i, 1, item(t.valor.formata(), direita));
        gradeTitulos->setItem(i, 2, item(QString::number(t.dias), direita));
        auto* reg = new QTableWidgetItem;
        // Enabled, selectable and checkable but not editable, so the check box is the only thing
        // the user can change in this cell.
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
    // Rows outside m_titulos or without a check cell are ignored, so a stale row number is
    // harmless.
    if (linha < 0 || linha >= m_titulos.size() || !gradeTitulos->item(linha, 3))
        return;
    const bool marcado = gradeTitulos->item(linha, 3)->checkState() == Qt::Checked;
    // Unchanged rows cause no database write.
    if (marcado == m_titulos[linha].regSpc)
        return;
    // The cached flag changes only when DefineRegSpc succeeds, so after a failed write the row
    // still differs and is written again the next time it is left.
    if (DefineRegSpc(BaseDados::Norvel(), m_titulos[linha].chave, marcado))
        m_titulos[linha].regSpc = marcado;
}

// ---- customer picker of the inclusion forms

SeletorClienteSpc::SeletorClienteSpc(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("seletorClientes"));
    edCodigo = edit(this, "edCodigo");
    edNome = edit(this, "edNome");
    DBGrid1 = grade(this, "DBGrid1", {QStringLiteral("Código"), QStringLiteral("Nome")});
    new BuscaLista(DBGrid1, edCodigo, edNome, 1);
    auto* busca = linhaBusca(this, edCodigo, edNome);
    auto* l = new QVBoxLayout(this);
    // No margins, so the picker lines up with the fields of the window that holds it.
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(busca);
    l->addWidget(DBGrid1, 1);
    setTabOrder(edCodigo, edNome);
    setTabOrder(edNome, DBGrid1);
    // Reordering by code or name moves the row, not the customer: only another customer counts.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] {
        if (codigo() == m_atual)
            return;
        m_atual = codigo();
        emit mudou();
    });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { emit escolhido(); });
}

void SeletorClienteSpc::carrega()
{
    QList<ClienteSpc> l;
    ClientesFilialSpc(BaseDados::Norvel(), &l);
    // Signals are blocked while filling so no mudou() fires for the rows being written; m_atual is
    // set afterwards to the customer left current.
    QSignalBlocker b(DBGrid1);
    DBGrid1->setRowCount(int(l.size()));
    for (int r = 0; r < l.size(); ++r) {
        DBGrid1->setItem(r, 0, item(QString::number(l[r].codigo).rightJustified(6, QLatin1Char('0')), Qt::AlignRight | Qt::AlignVCenter));
        DBGrid1->setItem(r, 1, item(l[r].nome));
    }
    // Sorted by padded code text, so numeric order; the first row becomes current if there is one.
    DBGrid1->sortItems(0);
    if (!l.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    m_atual = codigo();
}

int SeletorClienteSpc::codigo() const
{
    const int r = DBGrid1->currentRow();
    // Reads the padded code back as a number; with no current row the answer is -1.
    return r < 0 ? -1 : DBGrid1->item(r, 0)->text().toInt();
}

QString SeletorClienteSpc::nome() const
{
    const int r = DBGrid1->currentRow();
    return r < 0 ? QString() : DBGrid1->item(r, 1)->text();
}

namespace {
bool temCliente(SeletorClienteSpc* s)
{
    // A missing customer gives a message and puts focus on the list; callers stop when this
    // returns false.
    if (s->codigo() >= 0)
        return true;
    Dialogo().mensagem(QStringLiteral("Escolha o cliente na lista."));
    s->DBGrid1->setFocus();
    return false;
}

QPushButton* botao(QWidget* pai, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    // An auto-default button is clicked by Enter when it has focus, which fits the forms where
    // Enter steps from field to field.
    b->setAutoDefault(true);
    return b;
}

}  // namespace

// ---- model 1

TfoRemessaSPC::TfoRemessaSPC(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("foRemessaSPC"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Remessa para SPC"));
    // The picker fills the upper part of the window; the document and date ranges go below it.
    clientes = new SeletorClienteSpc(this);
    edTDocIni = edit(this, "edTDocIni");
    edTDocFim = edit(this, "edTDocFim");
    for (QLineEdit* e : {edTDocIni, edTDocFim}) {
        // Six characters matches the padded range limits "000000" and "999999", which together
        // cover every document type by default.
        e->setMaxLength(6);
        e->setMaximumWidth(80);
    }
    edTDocIni->setText(QStringLiteral("000000"));
    edTDocFim->setText(QStringLiteral("999999"));
    meEmisIni = campoData(this, "meEmisIni");
    meEmisFim = campoData(this, "meEmisFim");
    meVctoIni = campoData(this, "meVctoIni");
    meVctoFim = campoData(this, "meVctoFim");
    // Both ranges default to 40 days before today through 10 days before today; opened on day 50
    // of a year they run from day 10 to day 40.
    const QDate hoje = QDate::currentDate();
    for (QLineEdit* e : {meEmisIni, meVctoIni})
        e->setText(textoData(hoje.addDays(-40)));
    for (QLineEdit* e : {meEmisFim, meVctoFim})
        e->setText(textoData(hoje.addDays(-10)));
    btImpr = botao(this, QStringLiteral("Imprimir"));
    btFechar = botao(this, QStringLiteral("Fechar"));
    auto* faixas = new QGridLayout;
    // Each call puts a caption and edit for the start in columns 0 and 1 and for the end in
    // columns 2 and 3 of the given row.
    const auto faixa = [&](int linha, const QString& a, QLineEdit* ea, const QString& b, QLineEdit* eb) {
        faixas->addWidget(new QLabel(a, this), linha, 0);
        faixas->addWidget(ea, linha, 1);
        faixas->addWidget(new QLabel(b, this), linha, 2);
        faixas->addWidget(eb, linha, 3);
    };
    faixa(0, QStringLiteral("T.Doc.Inicial"), edTDocIni, QStringLiteral("T.Doc.Final"), edTDocFim);
    faixa(1, QStringLiteral("Emis. Inicial"), meEmisIni, QStringLiteral("Emis. Final"), meEmisFim);
    faixa(2, QStringLiteral("Vcto. Inicial"), meVctoIni, QStringLiteral("Vcto. Final"), meVctoFim);
    // The empty column 4 takes the spare width so the range fields keep their size.
    faixas->setColumnStretch(4, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btImpr);
    botoes->addWidget(btFechar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(clientes, 1);
    l->addLayout(faixas);
    l->addLayout(botoes);
    EncadeiaTab(QList<QWidget*>{clientes->edCodigo, clientes->edNome, clientes->DBGrid1, edTDocIni, edTDocFim, meEmisIni, meEmisFim,
                          meVctoIni, meVctoFim, btImpr, btFechar});
    EnterAvancaNosCampos(this, {edTDocIni, edTDocFim, meEmisIni, meEmisFim, meVctoIni, meVctoFim});
    connect(btImpr, &QPushButton::clicked, this, &TfoRemessaSPC::btImprClick);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
    resize(560, 520);
}

void TfoRemessaSPC::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Customers are read only while the picker is empty, so reopening keeps the list loaded; an
    // empty branch is read again on each show.
    if (clientes->DBGrid1->rowCount() == 0)
        clientes->carrega();
    clientes->edCodigo->setFocus();
}

void TfoRemessaSPC::btImprClick()
{
    if (!temCliente(clientes))
        return;
    FiltroSpc1 f;
    bool ok1 = false, ok2 = false;
    // Both limits must parse as integers; surrounding spaces are ignored.
    f.docInicial = edTDocIni->text().trimmed().toInt(&ok1);
    f.docFinal = edTDocFim->text().trimmed().toInt(&ok2);
    if (!ok1 || !ok2) {
        // The message and focus go to the start limit when it failed, otherwise to the end limit.
        Dialogo().erro(QStringLiteral("Tipo de documento inválido: ") + (ok1 ? edTDocFim : edTDocIni)->text());
        (ok1 ? edTDocFim : edTDocIni)->setFocus();
        return;
    }
    // Dates are checked in screen order and the checks short-circuit, so only the first bad date
    // is reported and focused.
    if (!leData(meEmisIni, &f.emissaoInicial) || !leData(meEmisFim, &f.emissaoFinal) || !leData(meVctoIni, &f.vencimentoInicial)
        || !leData(meVctoFim, &f.vencimentoFinal))
        return;
    BaseDados& base = BaseDados::Norvel();
    TitulosSpc1 t;
    // When the open titles cannot be read, focus moves to Fechar and no report is built.
    if (!TitulosAbertosSpc(base, clientes->codigo(), f, &t)) {
        btFechar->setFocus();
        return;
    }
    QString erro;
    // A null report means the form could not be built; its reason comes back in `erro`.
    auto rel = FichaSpc1(base, clientes->codigo(), t, &erro);
    if (!rel) {
        Dialogo().erro(erro);
        return;
    }
    VisualizaRelatorio(*rel);
}

// ---- model 2

JanelaInclusaoSpc::JanelaInclusaoSpc(QWidget* pai, const char* nome, const QString& titulo, int tamanhoAfiancado)
    : QWidget(pai, Qt::Window)
{
    setObjectName(QString::fromLatin1(nome));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo);
    clientes = new SeletorClienteSpc(this);
    edAfiancado = edit(this, "edAfiancado");
    edObservacoes = edit(this, "edObservacoes");
    edCodAssociada = edit(this, "edCodAssociada");
    // Model 2 allows 50 characters for the guarantor and model 3 allows 30; the remarks always
    // allow 50.
    edAfiancado->setMaxLength(tamanhoAfiancado);
    edObservacoes->setMaxLength(50);
    edCodAssociada->setMaximumWidth(120);
}

QFormLayout* JanelaInclusaoSpc::dadosInclusao()
{
    // The three shared fields as a caption and edit form; each subclass places it at the top of
    // its layout.
    auto* dados = new QFormLayout;
    dados->addRow(QStringLiteral("Afiançado"), edAfiancado);
    dados->addRow(QStringLiteral("Observações"), edObservacoes);
    dados->addRow(QStringLiteral("Cód. Associada"), edCodAssociada);
    return dados;
}

void JanelaInclusaoSpc::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // As in model 1, customers are read only while the picker is empty.
    if (clientes->DBGrid1->rowCount() == 0)
        clientes->carrega();
}

TfoRemessaSPC2::TfoRemessaSPC2(QWidget* pai)
    : JanelaInclusaoSpc(pai, "foRemessaSPC2", QStringLiteral("Remessa para SPC - Modelo 2 (Cad.Crédito)"), 50)
{
    // DBGrid2 holds the titles of the customer chosen by double-click, one row per entry of
    // m_titulos.
    DBGrid2 = grade(this, "DBGrid2", {QStringLiteral("Documento"), QStringLiteral("Vend."), QStringLiteral("Emissão"),
                                      QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Atraso"),
                                      QStringLiteral("Reg.SPC")});
    DBGrid2->horizontalHeader()->setDefaultSectionSize(86);
    btImp = botao(this, QStringLiteral("Imprimir"));
    Button2 = botao(this, QStringLiteral("Reenviar"));
    btFechar = botao(this, QStringLiteral("Fechar"));
    auto* dados = dadosInclusao();
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btImp);
    botoes->addWidget(Button2);
    botoes->addWidget(btFechar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(dados);
    l->addWidget(clientes, 1);
    l->addWidget(DBGrid2, 1);
    l->addLayout(botoes);
    EncadeiaTab(QList<QWidget*>{edAfiancado, edObservacoes, edCodAssociada, clientes->edCodigo, clientes->edNome, clientes->DBGrid1, DBGrid2,
                          btImp, Button2, btFechar});
    EnterAvancaNosCampos(this, {edAfiancado, edObservacoes, edCodAssociada});
    // Moving to another customer empties the titles, so a title printed always belongs to the
    // customer whose titles were loaded.
    connect(clientes, &SeletorClienteSpc::mudou, this, &TfoRemessaSPC2::limpa);
    connect(clientes, &SeletorClienteSpc::escolhido, this, &TfoRemessaSPC2::DBGrid1DblClick);
    connect(btImp, &QPushButton::clicked, this, &TfoRemessaSPC2::btImpClick);
    connect(Button2, &QPushButton::clicked, this, &TfoRemessaSPC2::Button2Click);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
    resize(640, 600);
}

void TfoRemessaSPC2::showEvent(QShowEvent* e)
{
    JanelaInclusaoSpc::showEvent(e);
    // Each show starts with no customer loaded and empty guarantor and remarks.
    limpa();
    edAfiancado->setFocus();
}

void TfoRemessaSPC2::limpa()
{
    // The associate code is kept, so it only has to be typed once while the window stays open.
    edAfiancado->clear();
    edObservacoes->clear();
    m_titulos.clear();
    m_cliente = -1;
    DBGrid2->setRowCount(0);
}

void TfoRemessaSPC2::DBGrid1DblClick()
{
    // The current picker customer becomes the loaded one; with no customer the list stays empty
    // and the grid is cleared.
    m_cliente = clientes->codigo();
    m_titulos.clear();
    if (m_cliente >= 0)
        TitulosSpc2(BaseDados::Norvel(), m_cliente, &m_titulos);
    DBGrid2->setRowCount(int(m_titulos.size()));
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    for (int i = 0; i < m_titulos.size(); ++i) {
        const TituloSpc& t = m_titulos[i];
        DBGrid2->setItem(i, 0, item(t.chave.duplicata));
        DBGrid2->setItem(i, 1, item(QString::number(t.vendedor), direita));
        DBGrid2->setItem(i, 2, item(textoData(t.emissao)));
        DBGrid2->setItem(i, 3, item(textoData(t.vencimento)));
        DBGrid2->setItem(i, 4, item(t.valor.formata(), direita));
        DBGrid2->setItem(i, 5, item(QString::number(t.dias), direita));
        // "X" marks titles already sent to the SPC.
        DBGrid2->setItem(i, 6, item(t.regSpc ? QStringLiteral("X") : QString(), Qt::AlignCenter));
    }
    if (!m_titulos.isEmpty())
        DBGrid2->selectRow(0);
}

void TfoRemessaSPC2::btImpClick()
{
    const int r = DBGrid2->currentRow();
    // A current row outside m_titulos means no titles are loaded, so the user is told to
    // double-click a customer first.
    if (r < 0 || r >= m_titulos.size()) {
        Dialogo().mensagem(QStringLiteral("Escolha o título na lista (duplo clique no cliente)."));
        return;
    }
    if (!Dialogo().confirma(QStringLiteral("Confirma emissão para SPC?")))
        return;
    BaseDados& base = BaseDados::Norvel();
    const ChaveDuplicata chave = m_titulos[r].chave;
    // The title is marked with the guarantor and remarks before the form is built; a failed mark
    // stops here and builds no form.
    if (!MarcaTituloSpc(base, chave, edAfiancado->text(), edObservacoes->text()))
        return;
    QString erro;
    if (auto rel = FormularioSpc2(base, chave, edCodAssociada->text(), &erro))
        VisualizaRelatorio(*rel);
    else
        Dialogo().erro(erro);
    // The titles are read again so the "Reg.SPC" column shows the new mark, and focus returns to
    // the customer list for the next one.
    DBGrid1DblClick();
    clientes->DBGrid1->setFocus();
}

void TfoRemessaSPC2::Button2Click()
{
    const int r = DBGrid2->currentRow();
    if (r < 0 || r >= m_titulos.size())
        return;
    // A successful resend reloads the titles; with no current title nothing happens.
    if (ReenviaTituloSpc(BaseDados::Norvel(), m_titulos[r].chave))
        DBGrid1DblClick();
}

// ---- model 3

TfoRemessaSPC3::TfoRemessaSPC3(QWidget* pai)
    // The agency's 10 and the guarantor share the cheque's 40-character payee.
    : JanelaInclusaoSpc(pai, "foRemessaSPC3", QStringLiteral("Remessa para SPC - Modelo 3 (Cad.Cheques)"), 30)
{
    // The cheque fields feed a ChequeSpc that btImprClick validates and stores in the database;
    // gradeCheques lists those stored.
    edBanco = edit(this, "edBanco");
    edAgencia = edit(this, "edAgencia");
    edCheque = edit(this, "edCheque");
    edValor = edit(this, "edValor");
    meEmissao = campoData(this, "meEmissao");
    edMotivo = edit(this, "edMotivo");
    edBanco->setMaxLength(3);
    // The mask takes digits only in the three bank positions.
    edBanco->setInputMask(QStringLiteral("999"));
    edCheque->setMaxLength(10);
    edMotivo->setMaxLength(30);
    edValor->setAlignment(Qt::AlignRight);
    gradeCheques = grade(this, "gradeCheques", {QStringLiteral("Banco"), QStringLiteral("Agência"), QStringLiteral("Cheque"),
                                                QStringLiteral("Valor"), QStringLiteral("Emissão"), QStringLiteral("Cliente")});
    btImpr = botao(this, QStringLiteral("Imprimir"));
    btConcluir = botao(this, QStringLiteral("Concluir"));
    auto* dados = dadosInclusao();
    auto* cheque = new QGridLayout;
    // Each call puts a caption at `col` and its field at `col + 1`, giving three caption and field
    // pairs per row in columns 0 to 5.
    const auto campo = [&](int linha, int col, const QString& rotulo, QWidget* w) {
        cheque->addWidget(new QLabel(rotulo, this), linha, col);
        cheque->addWidget(w, linha, col + 1);
    };
    campo(0, 0, QStringLiteral("Num.Banco"), edBanco);
    campo(0, 2, QStringLiteral("Agência"), edAgencia);
    campo(0, 4, QStringLiteral("Cheque"), edCheque);
    campo(1, 0, QStringLiteral("Vlr.Cheque"), edValor);
    campo(1, 2, QStringLiteral("Data Emissão"), meEmissao);
    campo(1, 4, QStringLiteral("Motivo Devol."), edMotivo);
    edBanco->setMaximumWidth(50);
    edValor->setMaximumWidth(110);
    meEmissao->setMaximumWidth(100);
    // Column 5 holds the widest fields and takes the spare width.
    cheque->setColumnStretch(5, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btImpr);
    botoes->addWidget(btConcluir);
    auto* l = new QVBoxLayout(this);
    l->addLayout(dados);
    l->addWidget(clientes, 2);
    l->addLayout(cheque);
    l->addWidget(gradeCheques, 1);
    l->addLayout(botoes);
    EncadeiaTab(QList<QWidget*>{edAfiancado, edObservacoes, edCodAssociada, clientes->edCodigo, clientes->edNome, clientes->DBGrid1, edBanco,
                                edAgencia, edCheque, edValor, meEmissao, edMotivo, btImpr, btConcluir, gradeCheques});
    EnterAvancaNosCampos(this, {edAfiancado, edObservacoes, edCodAssociada, edBanco, edAgencia, edCheque, edValor, meEmissao, edMotivo});
    // There is no close button; Concluir closes the window once the form is built.
    connect(btImpr, &QPushButton::clicked, this, &TfoRemessaSPC3::btImprClick);
    connect(btConcluir, &QPushButton::clicked, this, &TfoRemessaSPC3::btConcluirClick);
    resize(640, 640);
}

void TfoRemessaSPC3::showEvent(QShowEvent* e)
{
    JanelaInclusaoSpc::showEvent(e);
    // The stored cheques are listed and the entry fields emptied on every show.
    mostraCheques();
    limpaCheque();
    edAfiancado->setFocus();
}

void TfoRemessaSPC3::limpaCheque()
{
    // The associate code and the chosen customer stay, so several cheques of one customer can be
    // entered in a row.
    for (QLineEdit* e : {edAfiancado, edObservacoes, edBanco, edAgencia, edCheque, edValor, meEmissao, edMotivo})
        e->clear();
}

void TfoRemessaSPC3::mostraCheques()
{
    QList<ChequeSpc> l;
    // Whatever ChequesSpc returned is shown; the bank is padded to three digits, so 1 becomes
    // "001".
    ChequesSpc(BaseDados::Norvel(), &l);
    gradeCheques->setRowCount(int(l.size()));
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    for (int i = 0; i < l.size(); ++i) {
        gradeCheques->setItem(i, 0, item(QString::number(l[i].banco).rightJustified(3, QLatin1Char('0'))));
        gradeCheques->setItem(i, 1, item(l[i].agencia));
        gradeCheques->setItem(i, 2, item(l[i].cheque));
        gradeCheques->setItem(i, 3, item(l[i].valor.formata(), direita));
        gradeCheques->setItem(i, 4, item(textoData(l[i].emissao)));
        gradeCheques->setItem(i, 5, item(QString::number(l[i].cliente).rightJustified(6, QLatin1Char('0')), direita));
    }
}

void TfoRemessaSPC3::btImprClick()
{
    // Checks run in screen order and stop at the first failure: bank number, cheque number, value,
    // then issue date. Agency, guarantor, remarks and reason are taken as typed, even empty.
    if (!temCliente(clientes))
        return;
    ChequeSpc c;
    bool ok = false;
    c.banco = edBanco->text().trimmed().toInt(&ok);
    if (!ok) {
        Dialogo().erro(QStringLiteral("Informe o número do banco."));
        edBanco->setFocus();
        return;
    }
    c.cheque = edCheque->text().trimmed();
    if (c.cheque.isEmpty()) {
        Dialogo().erro(QStringLiteral("Informe o número do cheque."));
        edCheque->setFocus();
        return;
    }
    // The value must parse as money; the text with spaces trimmed is used.
    c.valor = Dinheiro::deTexto(edValor->text().trimmed(), &ok);
    if (!ok) {
        Dialogo().erro(QStringLiteral("Valor inválido: ") + edValor->text());
        edValor->setFocus();
        return;
    }
    if (!leData(meEmissao, &c.emissao))
        return;
    c.agencia = edAgencia->text();
    c.afiancado = edAfiancado->text();
    c.observacoes = edObservacoes->text();
    c.motivo = edMotivo->text();
    c.cliente = clientes->codigo();
    // The cheque is stored for the current picker customer; only after a successful store are the
    // fields cleared and the list refreshed.
    if (!GuardaChequeSpc(BaseDados::Norvel(), c))
        return;
    limpaCheque();
    mostraCheques();
    edAfiancado->setFocus();
}

void TfoRemessaSPC3::btConcluirClick()
{
    BaseDados& base = BaseDados::Norvel();
    QList<ChequeSpc> l;
    // A failed read of the stored cheques stops without a message here.
    if (!ChequesSpc(base, &l))
        return;
    if (l.isEmpty()) {
        Dialogo().mensagem(QStringLiteral("Nenhum cheque foi incluído."));
        return;
    }
    QString erro;
    // All stored cheques go into one form with the associate code as typed.
    auto rel = FormularioSpc3(base, l, edCodAssociada->text(), &erro);
    if (!rel) {
        Dialogo().erro(erro);
        return;
    }
    // Only a printed form hands the cheques in: otherwise they wait for the next "Concluir".
    ConcluiChequesSpc(base, VisualizaRelatorio(*rel));
    // The window closes once the form has been shown, whether or not it was printed.
    close();
}

// ---- exclusion bulletin

TfoRelExclCadSPC::TfoRelExclCadSPC(QWidget* pai)
    : ListaRegistrosSpc(pai, "foRelExclCadSPC", QStringLiteral("Relatório para Exclusão de Cadastro no SPC"), true)
{
    // The bulletin list empties its search edits on entering them, unlike the deletion window.
    edCodAssociada = edit(this, "edCodAssociada");
    edCodAssociada->setMaximumWidth(120);
    lbSelecao = new QLabel(this);
    btImpr = botao(this, QStringLiteral("Selecionar"));
    Button1 = botao(this, QStringLiteral("Limpar Seleção"));
    btConcluir = botao(this, QStringLiteral("Imprimir"));
    btFechar = botao(this, QStringLiteral("Fechar"));
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Código Associada"), this));
    topo->addWidget(edCodAssociada);
    topo->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(lbSelecao, 1);
    botoes->addWidget(btImpr);
    botoes->addWidget(Button1);
    botoes->addWidget(btConcluir);
    botoes->addWidget(btFechar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(new QLabel(QStringLiteral("Registros"), this));
    l->addLayout(linhaBusca());
    l->addWidget(DBGrid1, 1);
    l->addLayout(botoes);
    EncadeiaTab(QList<QWidget*>{edCodAssociada, edCodigo, edNome, DBGrid1, btImpr, Button1, btConcluir, btFechar});
    EnterAvancaNosCampos(this, {edCodAssociada});
    connect(btImpr, &QPushButton::clicked, this, &TfoRelExclCadSPC::btImprClick);
    connect(Button1, &QPushButton::clicked, this, &TfoRelExclCadSPC::Button1Click);
    connect(btConcluir, &QPushButton::clicked, this, &TfoRelExclCadSPC::btConcluirClick);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
    // Called once here so the label starts blank before any selection.
    mostraSelecao();
    resize(680, 420);
}

void TfoRelExclCadSPC::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Reloading rebuilds the list but leaves m_selecao, which holds copies, intact.
    recarrega();
    edCodAssociada->setFocus();
}

void TfoRelExclCadSPC::mostraSelecao()
{
    // Blank when nothing is selected, otherwise the count: three selections give "Selecionados:
    // 3".
    lbSelecao->setText(m_selecao.isEmpty() ? QString() : QStringLiteral("Selecionados: %1").arg(m_selecao.size()));
}

void TfoRelExclCadSPC::btImprClick()
{
    const RegistroSpc* atual = registroAtual();
    if (!atual)
        return;
    // A copy is kept so reloading the list does not invalidate the selection; the branch comes
    // from the session. Selecting the same row again appends another copy.
    RegistroSpc x = *atual;
    x.filial = Sessao().CodigoFilial;
    m_selecao << x;
    mostraSelecao();
}

void TfoRelExclCadSPC::Button1Click()
{
    m_selecao.clear();
    mostraSelecao();
}

void TfoRelExclCadSPC::btConcluirClick()
{
    // With nothing selected the button does nothing.
    if (m_selecao.isEmpty())
        return;
    BaseDados& base = BaseDados::Norvel();
    QString erro;
    // The bulletin is built from the whole selection with the associate code as typed.
    auto rel = BoletimExclusaoSpc(base, m_selecao, edCodAssociada->text(), &erro);
    if (!rel) {
        Dialogo().erro(erro);
        return;
    }
    VisualizaRelatorio(*rel);
    // The rows are marked printed only when the user confirms after the preview; the selection
    // itself is kept either way.
    if (!Dialogo().confirma(QStringLiteral("Os Registros foram impressos?")))
        return;
    // A successful marking reloads the list so the "Impr." column shows the new marks.
    if (MarcaImpressosSpc(base, m_selecao))
        recarrega();
}
