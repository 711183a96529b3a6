/*
 * Manages the cheques tied to the session branch's aditivos, on two stacked pages: a list of every
 * cheque and a registration form where an aditivo is picked from a grid and bank, number, emission
 * date and value are typed. Each time the window is shown it reloads the aditivos, the banks and
 * the cheque list, and it always returns to the list page. incluir and alterar fill m_atual and
 * the fields, then mostraCadastro switches pages and records whether this is an inclusion. gravar
 * builds the record from m_atual plus the fields and passes it to GravaChequeAditivo, reloading
 * the list only on success.
 */
#include "factoring/ui/TfoCadCheqAditivo.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/Controles.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoCadCheqAditivo);

namespace {
// Every query in this window goes to the database returned by BaseDados::Norvel().
BaseDados& Base() { return BaseDados::Norvel(); }

// Builds a read-only grid where whole rows are selected, one at a time, with one column per title.
// Widths are applied by index, so a shorter larguras list leaves the remaining columns at their
// default width.
QTableWidget* Grade(QWidget* pai, const QStringList& titulos, const QList<int>& larguras)
{
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    for (int c = 0; c < larguras.size(); ++c)
        g->setColumnWidth(c, larguras[c]);
    return g;
}

// The grid takes ownership of the new item through setItem. Pass direita for numeric columns so
// they line up on the right.
void Celula(QTableWidget* g, int l, int c, const QString& t, bool direita = false)
{
    auto* i = new QTableWidgetItem(t);
    if (direita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(l, c, i);
}
}  // namespace

TfoCadCheqAditivo::TfoCadCheqAditivo(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("TfoCadCheqAditivo"));
    // The widget is destroyed when closed, so no list, record or mode survives between openings.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cadastro de cheques"));
    resize(640, 460);
    auto* v = new QVBoxLayout(this);
    paginas = new QStackedWidget(this);
    v->addWidget(paginas);

    paginaLista = new QWidget(paginas);
    auto* vl = new QVBoxLayout(paginaLista);
    auto* pl = new QFormLayout;
    edPesquisaLista = new QLineEdit(paginaLista);
    pl->addRow(QStringLiteral("Pesquizar"), edPesquisaLista);
    vl->addLayout(pl);
    gradeLista = Grade(paginaLista,
                       {QStringLiteral("Aditivo"), QStringLiteral("Contratante"), QStringLiteral("Cheque"),
                        QStringLiteral("Emissão"), QStringLiteral("Valor")},
                       {80, 240, 90, 80, 100});
    vl->addWidget(gradeLista, 1);
    QList<QPushButton*> botoes;
    // botoes is read by position afterwards: Incluir, Alterar and Excluir at 0 to 2, and the
    // button at index 3 is taken as Fechar.
    vl->addLayout(CriaBotoesCadastro<TfoCadCheqAditivo>(this,
                                                        {{QStringLiteral("Incluir"), &TfoCadCheqAditivo::incluir},
                                                         {QStringLiteral("Alterar"), &TfoCadCheqAditivo::alterar},
                                                         {QStringLiteral("Excluir"), &TfoCadCheqAditivo::excluir}},
                                                        botoes));
    btnIncluir = botoes[0];
    btnAlterar = botoes[1];
    btnExcluir = botoes[2];
    btnFechar = botoes[3];
    EncadeiaTab({edPesquisaLista, gradeLista}, botoes);
    paginas->addWidget(paginaLista);

    paginaCadastro = new QWidget(paginas);
    auto* vc = new QVBoxLayout(paginaCadastro);
    auto* pc = new QFormLayout;
    edPesquisaAditivo = new QLineEdit(paginaCadastro);
    pc->addRow(QStringLiteral("Pesquizar"), edPesquisaAditivo);
    vc->addLayout(pc);
    gradeAditivos = Grade(paginaCadastro,
                          {QStringLiteral("Aditivo"), QStringLiteral("Contratante"), QStringLiteral("Ad.Contrat."),
                           QStringLiteral("Data")},
                          {80, 260, 80, 90});
    vc->addWidget(gradeAditivos, 1);
    auto* f = new QFormLayout;
    cbBanco = new QComboBox(paginaCadastro);
    edCheque = new QLineEdit(paginaCadastro);
    // Cheque numbers are limited to 10 characters here; gravar only trims them.
    edCheque->setMaxLength(10);
    edEmissao = new QLineEdit(paginaCadastro);
    // The mask enforces the dd/MM/yyyy shape that gravar parses. A partly filled date fails to
    // parse and becomes an invalid QDate.
    edEmissao->setInputMask(QStringLiteral("99/99/9999"));
    edValor = new QLineEdit(paginaCadastro);
    edValor->setAlignment(Qt::AlignRight);
    f->addRow(QStringLiteral("Banco"), cbBanco);
    f->addRow(QStringLiteral("Cheque"), edCheque);
    f->addRow(QStringLiteral("Emissão"), edEmissao);
    f->addRow(QStringLiteral("Valor"), edValor);
    vc->addLayout(f);
    auto* bc = new QHBoxLayout;
    bc->addStretch();
    btnGravar = new QPushButton(QStringLiteral("Gravar"), paginaCadastro);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), paginaCadastro);
    for (QPushButton* b : {btnGravar, btnCancelar}) {
        b->setAutoDefault(true);
        bc->addWidget(b);
    }
    vc->addLayout(bc);
    EncadeiaTab({edPesquisaAditivo, gradeAditivos, cbBanco, edCheque, edEmissao, edValor}, {btnGravar, btnCancelar});
    paginas->addWidget(paginaCadastro);

    connect(btnGravar, &QPushButton::clicked, this, &TfoCadCheqAditivo::gravar);
    connect(btnCancelar, &QPushButton::clicked, this, &TfoCadCheqAditivo::cancelar);
    // Both search boxes search column 1, the contratante name. For example, typing "sil" selects
    // the first row whose name starts with "SIL", ignoring case.
    connect(edPesquisaLista, &QLineEdit::textChanged, this, [this](const QString& t) { posiciona(gradeLista, 1, t); });
    connect(edPesquisaAditivo, &QLineEdit::textChanged, this, [this](const QString& t) { posiciona(gradeAditivos, 1, t); });
    // Enter moves on to the next control.
    for (QLineEdit* e : {edPesquisaLista, edPesquisaAditivo, edCheque, edEmissao, edValor})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
}

// Runs on every show, not only the first. Aditivos and banks are reloaded before the list, so
// alterar can match the current bank and aditivo.
void TfoCadCheqAditivo::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    carregaAditivos();
    cbBanco->clear();
    Base().garanteDeclarada(QStringLiteral("Banco.DB"));
    // Lists the branch's banks ordered by abbreviation. Each entry shows "ABREV - code" and stores
    // the integer code as item data; for example, "BB - 1" stores 1.
    Consulta b(Base(), QStringLiteral("SELECT Cod_Banco, ABREV FROM Banco WHERE Filial = ? ORDER BY ABREV"),
               {Sessao().CodigoFilial});
    // The blank first entry carries data 0. A cheque with no bank, or with a bank missing from the
    // list, shows and saves as code 0.
    cbBanco->addItem(QString(), 0);
    if (b.executa())
        while (b.proximo())
            cbBanco->addItem(b.valor(1).toString() + QStringLiteral(" - ") + b.valor(0).toString(), b.valor(0).toInt());
    carregaLista();
    // Any half-filled registration page is discarded and the list page is shown again.
    paginas->setCurrentWidget(paginaLista);
    edPesquisaLista->setFocus();
}

void TfoCadCheqAditivo::carregaLista()
{
    // Grid row l shows m_cheques[l]. alterar and excluir rely on this match, because the grid is
    // never sorted.
    m_cheques = ListaChequesAditivo(Base(), Sessao().CodigoFilial);
    gradeLista->setRowCount(int(m_cheques.size()));
    for (int l = 0; l < m_cheques.size(); ++l) {
        const ChequeAditivo& c = m_cheques[l];
        Celula(gradeLista, l, 0, c.aditivo);
        Celula(gradeLista, l, 1, c.nome);
        Celula(gradeLista, l, 2, c.numCheque);
        Celula(gradeLista, l, 3, c.emissao.toString(QStringLiteral("dd/MM/yyyy")));
        Celula(gradeLista, l, 4, c.valor.formata(), true);
    }
    if (!m_cheques.isEmpty())
        gradeLista->selectRow(0);
}

void TfoCadCheqAditivo::carregaAditivos()
{
    Base().garanteDeclarada(QStringLiteral("Aditivo.DB"));
    // This inner join lists only aditivos whose contratante exists in Clifor for the same branch.
    // Rows are ordered by contratante name, then by newest aditivo code first.
    Consulta q(Base(), QStringLiteral("SELECT A.Cod_Aditiv, B.NOME, A.Ad_Contratant, A.Data_Cad, A.Contratant FROM Aditivo A, "
                                      "Clifor B WHERE A.Filial = ? AND B.Filial = A.Filial AND B.Cod_Clifor = A.Contratant "
                                      "ORDER BY B.NOME, A.Cod_Aditiv DESC"),
               {Sessao().CodigoFilial});
    gradeAditivos->setRowCount(0);
    // If the query fails, the aditivo grid stays empty.
    if (!q.executa())
        return;
    while (q.proximo()) {
        const int l = gradeAditivos->rowCount();
        gradeAditivos->insertRow(l);
        Celula(gradeAditivos, l, 0, q.valor(0).toString());
        Celula(gradeAditivos, l, 1, q.valor(1).toString());
        Celula(gradeAditivos, l, 2, q.valor(2).toString(), true);
        Celula(gradeAditivos, l, 3, Consulta::dataDe(q.valor(3)).toString(QStringLiteral("dd/MM/yyyy")));
        // The contratante code has no column of its own, so it is kept on the code cell for gravar
        // to read back.
        gradeAditivos->item(l, 0)->setData(Qt::UserRole, q.valor(4).toInt());
    }
    if (gradeAditivos->rowCount() > 0)
        gradeAditivos->selectRow(0);
}

// Selects the first row, in grid order, whose cell text starts with the typed text. An empty text
// matches row 0, and a text that matches nothing leaves the selection unchanged.
void TfoCadCheqAditivo::posiciona(QTableWidget* g, int coluna, const QString& texto)
{
    for (int l = 0; l < g->rowCount(); ++l)
        if (g->item(l, coluna)->text().startsWith(texto, Qt::CaseInsensitive)) {
            g->selectRow(l);
            return;
        }
}

// In an alteration, the aditivo, bank, number and date controls are disabled, so only the value
// can change. gravar keeps the same split through m_inclusao.
void TfoCadCheqAditivo::mostraCadastro(bool inclusao)
{
    m_inclusao = inclusao;
    for (QWidget* w : QList<QWidget*>{gradeAditivos, edPesquisaAditivo, cbBanco, edCheque, edEmissao})
        w->setEnabled(inclusao);
    paginas->setCurrentWidget(paginaCadastro);
    if (inclusao)
        edPesquisaAditivo->setFocus();
    else
        edValor->setFocus();
}

void TfoCadCheqAditivo::incluir()
{
    // Starts from a default-constructed cheque with only the branch set. The emission date
    // defaults to today.
    m_atual = ChequeAditivo();
    m_atual.filial = Sessao().CodigoFilial;
    edPesquisaAditivo->clear();
    cbBanco->setCurrentIndex(0);
    edCheque->clear();
    edEmissao->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    edValor->clear();
    mostraCadastro(true);
}

void TfoCadCheqAditivo::alterar()
{
    const int l = gradeLista->currentRow();
    // Does nothing when no row is current.
    if (l < 0 || l >= m_cheques.size())
        return;
    m_atual = m_cheques[l];
    // findData returns -1 for a bank missing from the list, so std::max falls back to the blank
    // entry at index 0.
    cbBanco->setCurrentIndex(std::max(0, cbBanco->findData(m_atual.codBanco)));
    edCheque->setText(m_atual.numCheque);
    edEmissao->setText(m_atual.emissao.toString(QStringLiteral("dd/MM/yyyy")));
    edValor->setText(m_atual.valor.formata());
    // The loop does not stop at the first match, so if the code repeats, the last matching row
    // ends up selected.
    for (int a = 0; a < gradeAditivos->rowCount(); ++a)
        if (gradeAditivos->item(a, 0)->text() == m_atual.aditivo)
            gradeAditivos->selectRow(a);
    mostraCadastro(false);
}

// There is no confirmation step. The list is reloaded only when ExcluiChequeAditivo reports
// success.
void TfoCadCheqAditivo::excluir()
{
    const int l = gradeLista->currentRow();
    if (l < 0 || l >= m_cheques.size())
        return;
    if (ExcluiChequeAditivo(Base(), m_cheques[l]))
        carregaLista();
}

void TfoCadCheqAditivo::gravar()
{
    // Starting from m_atual means an alteration keeps the stored aditivo, bank, number and date,
    // and replaces only the value.
    ChequeAditivo c = m_atual;
    if (m_inclusao) {
        c.codBanco = cbBanco->currentData().toInt();
        c.numCheque = edCheque->text().trimmed();
        c.emissao = QDate::fromString(edEmissao->text(), QStringLiteral("dd/MM/yyyy"));
        // If no aditivo row is current, aditivo and contratante keep the defaults set by incluir.
        const int a = gradeAditivos->currentRow();
        if (a >= 0) {
            c.aditivo = gradeAditivos->item(a, 0)->text();
            c.contratante = gradeAditivos->item(a, 0)->data(Qt::UserRole).toInt();
        }
    }
    bool ok = true;
    // An empty field is read as "0", so it saves a zero value. Text that Dinheiro::deTexto
    // rejects, such as "abc", stops the save before anything is written.
    c.valor = Dinheiro::deTexto(edValor->text().trimmed().isEmpty() ? QStringLiteral("0") : edValor->text().trimmed(), &ok);
    if (!ok) {
        Dialogo().mensagem(QStringLiteral("Valor inválido"));
        edValor->setFocus();
        return;
    }
    // On failure the form stays open with its fields intact, so the user can correct and retry.
    if (!GravaChequeAditivo(Base(), c, m_inclusao))
        return;
    carregaLista();
    paginas->setCurrentWidget(paginaLista);
    gradeLista->setFocus();
}

// Leaves m_atual as it is; the next incluir or alterar overwrites it.
void TfoCadCheqAditivo::cancelar()
{
    paginas->setCurrentWidget(paginaLista);
    gradeLista->setFocus();
}
