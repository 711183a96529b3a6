/*
 * Builds one window that gathers a letter request for sacados in one of three modes fixed at
 * construction. Two modes pick a row from a grid of aditivos, and the third reads a typed date
 * period. On first show the aditivo grid is loaded. The "Sacados" button turns the current choices
 * into a PedidoCartas through pedido() and lists the matching sacados, and OK sends the same
 * request plus the marked sacado codes to ImprimeCartasSacados. Cells show text while the codes
 * needed later ride in Qt::UserRole, so pedido() and BtnOKClick read them back from the cells.
 */
#include "factoring/ui/JanelasCartasSacados.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/CamposTela.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <limits>

// Registers the three window classes from the header, one per PedidoCartas mode.
XEVA_REGISTRA_JANELA(TFoImprCartasSacados);
XEVA_REGISTRA_JANELA(TFoImprCartaSacado);
XEVA_REGISTRA_JANELA(TFoImprCartaSacado2);

namespace {
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// Read-only grid that selects whole rows, has no row numbers and stretches its last column;
// callers add the rows.
QTableWidget* grade(QWidget* pai, const QStringList& colunas)
{
    auto* g = new QTableWidget(0, int(colunas.size()), pai);
    g->setHorizontalHeaderLabels(colunas);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    LarguraDosTitulos(g);
    return g;
}

// Table cell showing t; a valid dado is stored under Qt::UserRole so a code can travel with a
// name, while an invalid one leaves that role empty.
QTableWidgetItem* item(const QString& t, const QVariant& dado = {})
{
    auto* i = new QTableWidgetItem(t);
    if (dado.isValid())
        i->setData(Qt::UserRole, dado);
    return i;
}
}  // namespace

JanelaCartasSacados::JanelaCartasSacados(PedidoCartas::Tipo tipo, const QString& nomeObjeto) : QWidget(nullptr, Qt::Window), m_tipo(tipo)
{
    setObjectName(nomeObjeto);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Impressão de Cartas para Sacados"));
    auto* layout = new QVBoxLayout(this);
    // Only the period mode gets the date fields; the other modes get the aditivo grid, and the
    // unbuilt pointers stay null, which is how showEvent and pedido tell the modes apart.
    if (tipo == PedidoCartas::PorPeriodo) {
        edDataIni = new QLineEdit(this);
        edDataFim = new QLineEdit(this);
        for (QLineEdit* e : {edDataIni, edDataFim}) {
            // The mask fixes the dd/MM/yyyy shape that pedido parses with kFormatoData.
            e->setInputMask(QStringLiteral("99/99/9999;_"));
            connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
        }
        auto* periodo = new QHBoxLayout;
        periodo->addWidget(new QLabel(QStringLiteral("Período"), this));
        periodo->addWidget(edDataIni);
        periodo->addWidget(new QLabel(QStringLiteral("A"), this));
        periodo->addWidget(edDataFim);
        periodo->addStretch();
        layout->addLayout(periodo);
    } else {
        DBGridAditivo = grade(this, {QStringLiteral("Nº Aditivo"), QStringLiteral("Data"), QStringLiteral("Contratante"),
                                     QStringLiteral("Nome Contratante"), QStringLiteral("Tx.Mensal")});
        DBGridAditivo->setSelectionMode(QAbstractItemView::SingleSelection);
        layout->addWidget(DBGridAditivo, 1);
        // Another aditivo: the sacados listed are no longer its.
        connect(DBGridAditivo, &QTableWidget::currentCellChanged, this, [this](int l, int, int anterior) {
            // Only a change of row clears the list; moving between columns of the same row keeps
            // it. The grid is empty during construction, so this runs only once DBGridSacado
            // exists.
            if (l != anterior)
                DBGridSacado->setRowCount(0);
        });
    }
    SpinEditQtdCop = new QSpinBox(this);
    SpinEditQtdCop->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    SpinEditQtdCop->setValue(1);
    DBGridSacado = grade(this, {QStringLiteral("Nome do(s) Sacado(s)")});
    // Each click toggles its row, so several sacados can be marked without modifier keys.
    DBGridSacado->setSelectionMode(QAbstractItemView::MultiSelection);
    btSacados = new QPushButton(QStringLiteral("Sacados"), this);
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto* copias = new QFormLayout;
    copias->addRow(QStringLiteral("Quantid.Cópias"), SpinEditQtdCop);
    auto* meio = new QHBoxLayout;
    meio->addLayout(copias);
    meio->addStretch();
    meio->addWidget(btSacados);
    layout->addLayout(meio);
    layout->addWidget(DBGridSacado, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnOK);
    botoes->addWidget(BtnCancelar);
    layout->addLayout(botoes);
    connect(btSacados, &QPushButton::clicked, this, &JanelaCartasSacados::btSacadosClick);
    connect(BtnOK, &QPushButton::clicked, this, &JanelaCartasSacados::BtnOKClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QWidget::close);
    resize(620, 480);
}

void JanelaCartasSacados::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Loading and focusing happen on the first show only, so showing the window again keeps the
    // current row and the listed sacados.
    if (m_aberta)
        return;
    m_aberta = true;
    if (DBGridAditivo) {
        preencheAditivos();
        DBGridAditivo->setFocus();
    } else {
        edDataIni->setFocus();
    }
}

void JanelaCartasSacados::preencheAditivos()
{
    BaseDados& b = BaseDados::Norvel();
    // If either table is unavailable or the query fails, the grid is left as it was.
    if (!b.garanteDeclarada(QStringLiteral("Aditivo.DB")) || !b.garanteDeclarada(QStringLiteral("Clifor.DB")))
        return;
    Consulta q(b, QStringLiteral("SELECT A.Filial AS Filial, A.Cod_Aditiv AS Cod_Aditiv, A.Data_Cad AS Data_Cad, A.Contratant AS Contratant, "
                                 "C.NOME AS NomeContratante, A.Taxa_Mes AS Taxa_Mes FROM Aditivo A LEFT JOIN Clifor C "
                                 "ON C.Filial = A.Filial AND C.Cod_Clifor = A.Contratant ORDER BY A.Filial, A.Cod_Aditiv"));
    if (!q.executa())
        return;
    DBGridAditivo->setRowCount(0);
    while (q.proximo()) {
        const int l = DBGridAditivo->rowCount();
        DBGridAditivo->insertRow(l);
        // Column 0 carries the aditivo's Filial and column 2 the contratante code, both read back
        // by pedido(). The rate gets four decimals, so 2.5 becomes "2.5000".
        DBGridAditivo->setItem(l, 0, item(q.texto(QStringLiteral("Cod_Aditiv")), q.inteiro(QStringLiteral("Filial"))));
        DBGridAditivo->setItem(l, 1, item(q.data(QStringLiteral("Data_Cad")).toString(kFormatoData)));
        DBGridAditivo->setItem(l, 2, item(QString::number(q.inteiro(QStringLiteral("Contratant"))), q.inteiro(QStringLiteral("Contratant"))));
        DBGridAditivo->setItem(l, 3, item(q.texto(QStringLiteral("NomeContratante")).trimmed()));
        DBGridAditivo->setItem(l, 4, item(QString::number(q.numero(QStringLiteral("Taxa_Mes")), 'f', 4)));
    }
    if (DBGridAditivo->rowCount() > 0)
        DBGridAditivo->setCurrentCell(0, 0);
}

bool JanelaCartasSacados::pedido(PedidoCartas* p) const
{
    // The session filial is the default; only the by-aditivo mode replaces it with the Filial
    // stored on the chosen row, so by-contract requests keep the session filial.
    p->tipo = m_tipo;
    p->filial = Sessao().CodigoFilial;
    p->copias = SpinEditQtdCop->value();
    if (DBGridAditivo) {
        const int l = DBGridAditivo->currentRow();
        if (l < 0)
            return false;
        p->codAditiv = DBGridAditivo->item(l, 0)->text();
        p->contratante = DBGridAditivo->item(l, 2)->data(Qt::UserRole).toInt();
        if (m_tipo == PedidoCartas::PorAditivo)
            p->filial = DBGridAditivo->item(l, 0)->data(Qt::UserRole).toInt();
        return true;
    }
    // A field that does not parse as dd/MM/yyyy, such as an incomplete one or day 31 in a 30-day
    // month, gives an invalid QDate and the message.
    p->inicio = QDate::fromString(edDataIni->text(), kFormatoData);
    p->fim = QDate::fromString(edDataFim->text(), kFormatoData);
    if (!p->inicio.isValid() || !p->fim.isValid()) {
        Dialogo().mensagem(QStringLiteral("Data inválida"));
        return false;
    }
    return true;
}

void JanelaCartasSacados::btSacadosClick()
{
    PedidoCartas p;
    if (!pedido(&p))
        return;
    BaseDados& b = BaseDados::Norvel();
    // The lookup follows the mode: by aditivo it uses filial, aditivo and contratante, by contract
    // filial and aditivo, by period the two dates. Each pair gives a code, kept in UserRole, and
    // the name shown.
    const QList<QPair<int, QString>> l = m_tipo == PedidoCartas::PorAditivo ? SacadosDoAditivo(b, p.filial, p.codAditiv, p.contratante)
                                         : m_tipo == PedidoCartas::PorContrato ? SacadosDoContrato(b, p.filial, p.codAditiv)
                                                                               : SacadosDoPeriodo(b, p.filial, p.inicio, p.fim);
    DBGridSacado->setRowCount(0);
    for (const auto& s : l) {
        const int r = DBGridSacado->rowCount();
        DBGridSacado->insertRow(r);
        DBGridSacado->setItem(r, 0, item(s.second, s.first));
    }
    // A lone sacado of an aditivo is marked already, so OK can be pressed at once; in the other
    // modes rows start unmarked.
    if (m_tipo == PedidoCartas::PorAditivo && DBGridSacado->rowCount() == 1)
        DBGridSacado->selectRow(0);
}

void JanelaCartasSacados::BtnOKClick()
{
    PedidoCartas p;
    // The request is rebuilt at OK time, so dates edited after listing go out with the sacados
    // still marked.
    if (!pedido(&p))
        return;
    // Marked rows are collected top to bottom; with none marked, p.sacados is passed on empty. The
    // window stays open afterwards.
    for (int r = 0; r < DBGridSacado->rowCount(); ++r)
        if (DBGridSacado->item(r, 0)->isSelected())
            p.sacados << DBGridSacado->item(r, 0)->data(Qt::UserRole).toInt();
    ImprimeCartasSacados(BaseDados::Norvel(), p);
}
