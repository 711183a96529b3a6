/*
 * A modal dialog that edits the payment-method rows of a FormasPagtoBaixa reached through m_f.
 * prepara fills the method combo from DadirPgt and draws the grid. The buttons call inclui,
 * altera, exclui, grava and cancela on that object. While a row is being edited only the edit
 * panel is usable; otherwise only the grid and its buttons are. mostra rebuilds the balance and
 * rows from m_f after each finished change. prepara must run before any handler, since every
 * handler dereferences m_f.
 */
#include "titles/ui/TfoRecebeFormasPagto.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/ui/Controles.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TfoRecebeFormasPagto::TfoRecebeFormasPagto(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("TfoRecebeFormasPagto"));
    setWindowTitle(QStringLiteral("Recebe Formas de Pagamento"));
    setModal(true);
    // The model is parented to the dialog, so it is freed with it; mostra refills it rather than
    // replacing it.
    m_modelo = new QStandardItemModel(this);
    edtSaldo = new QLineEdit(this);
    edtSaldo->setReadOnly(true);
    edtSaldo->setAlignment(Qt::AlignRight);
    edtSaldo->setMaximumWidth(130);
    grdFormas = CriaGradeLeitura(this, m_modelo);
    btnIncluir = new QPushButton(QStringLiteral("Incluir"), this);
    btnAlterar = new QPushButton(QStringLiteral("Alterar"), this);
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    // The panel holding the method combo, the value field and Gravar/Cancelar is shown only while
    // edita(true) is in effect.
    pnlEdicao = new QFrame(this);
    pnlEdicao->setFrameShape(QFrame::StyledPanel);
    cbxDadir = new QComboBox(pnlEdicao);
    cbxDadir->setMinimumWidth(220);
    edtValor = new QLineEdit(pnlEdicao);
    edtValor->setAlignment(Qt::AlignRight);
    edtValor->setMaximumWidth(130);
    btnGravar = new QPushButton(QStringLiteral("Gravar"), pnlEdicao);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), pnlEdicao);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Saldo"), this));
    topo->addWidget(edtSaldo);
    topo->addStretch();
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btnIncluir, btnAlterar, btnExcluir, btnFechar})
        botoes->addWidget(b);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Dadir Pagamento"), cbxDadir);
    f->addRow(QStringLiteral("Valor"), edtValor);
    auto* bp = new QHBoxLayout;
    bp->addStretch();
    bp->addWidget(btnGravar);
    bp->addWidget(btnCancelar);
    auto* lp = new QVBoxLayout(pnlEdicao);
    lp->addLayout(f);
    lp->addLayout(bp);
    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(grdFormas, 1);
    l->addLayout(botoes);
    l->addWidget(pnlEdicao);
    resize(460, 380);

    connect(btnIncluir, &QPushButton::clicked, this, &TfoRecebeFormasPagto::IncluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfoRecebeFormasPagto::AlterarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfoRecebeFormasPagto::ExcluirClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfoRecebeFormasPagto::GravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfoRecebeFormasPagto::CancelarClick);
    // Fechar is disabled during an edit, so closing through it never leaves a row half entered;
    // done still cancels one if the dialog is closed another way.
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
}

void TfoRecebeFormasPagto::prepara(FormasPagtoBaixa& formas)
{
    // The caller's object is used in place, so it must stay alive while the dialog is open.
    m_f = &formas;
    cbxDadir->clear();
    BaseDados& b = BaseDados::Norvel();
    // If DadirPgt.db cannot be declared the combo stays empty, and every method column in the grid
    // then shows blank text.
    if (b.garanteDeclarada(QStringLiteral("DadirPgt.db"))) {
        QString sql = QStringLiteral("SELECT Codigo, Descricao FROM DadirPgt");
        QVariantList v;
        // In the EdicaoRedeBaixaLojas edition only methods marked PgtoCrediario are offered, with
        // true bound to the single placeholder.
        if (Sessao().EdicaoFilial == EdicaoRedeBaixaLojas) {
            sql += QStringLiteral(" WHERE PgtoCrediario = ?");
            v << true;
        }
        // ORDER BY is appended after the optional WHERE so the clause order stays valid; each item
        // shows Descricao and carries Codigo as int data.
        Consulta q(b, sql + QStringLiteral(" ORDER BY Descricao"), v);
        if (q.executa())
            while (q.proximo())
                cbxDadir->addItem(q.valor(1).toString(), q.valor(0).toInt());
    }
    // The panel is hidden before the first draw, so the dialog always opens in browsing mode.
    edita(false);
    mostra();
    grdFormas->setFocus();
}

void TfoRecebeFormasPagto::executa(FormasPagtoBaixa& formas)
{
    prepara(formas);
    exec();
}

// clear() drops the header labels too, which is why they are set again on each rebuild. A row
// whose dadirPagto is not among the combo data gets findData -1, and itemText(-1) gives an empty
// cell.
void TfoRecebeFormasPagto::mostra()
{
    edtSaldo->setText(m_f->saldo().formata());
    m_modelo->clear();
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Seq"), QStringLiteral("Valor"), QStringLiteral("Dadir Pagamento")});
    for (const FormaPagtoBaixa& l : m_f->linhas()) {
        auto* valor = new QStandardItem(l.valor.formata());
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_modelo->appendRow({new QStandardItem(QString::number(l.seqFpg)), valor,
                             new QStandardItem(cbxDadir->itemText(cbxDadir->findData(l.dadirPagto)))});
    }
    // Column widths are reapplied after each rebuild because clearing the model resets the view's
    // columns.
    grdFormas->setColumnWidth(0, 50);
    grdFormas->setColumnWidth(1, 110);
    grdFormas->setColumnWidth(2, 220);
}

// The panel and the grid side are always opposite states. An atual() method code missing from the
// combo gives index -1, leaving no selection; GravarClick then stores 0.
void TfoRecebeFormasPagto::edita(bool sim)
{
    pnlEdicao->setVisible(sim);
    for (QWidget* w : {static_cast<QWidget*>(grdFormas), static_cast<QWidget*>(btnIncluir), static_cast<QWidget*>(btnAlterar),
                       static_cast<QWidget*>(btnExcluir), static_cast<QWidget*>(btnFechar)})
        w->setEnabled(!sim);
    if (sim) {
        cbxDadir->setCurrentIndex(cbxDadir->findData(m_f->atual().dadirPagto));
        edtValor->setText(m_f->atual().valor.formata());
        cbxDadir->setFocus();
    } else {
        grdFormas->setFocus();
    }
}

// Nothing checks the selected row: a new row is always started. The grid is redrawn only when the
// edit ends through Gravar or Cancelar.
void TfoRecebeFormasPagto::IncluirClick()
{
    m_f->inclui();
    edtSaldo->setText(m_f->saldo().formata());
    edita(true);
}

void TfoRecebeFormasPagto::AlterarClick()
{
    // With no row selected, currentIndex().row() is -1; whatever altera decides for that, a false
    // result leaves the dialog untouched.
    if (!m_f->altera(grdFormas->currentIndex().row()))
        return;
    edtSaldo->setText(m_f->saldo().formata());
    edita(true);
}

void TfoRecebeFormasPagto::ExcluirClick()
{
    // The grid is redrawn only when exclui reports success, so a refused deletion keeps the
    // current view and selection.
    if (m_f->exclui(grdFormas->currentIndex().row()))
        mostra();
}

void TfoRecebeFormasPagto::GravarClick()
{
    // An empty selection is stored as method 0 rather than reading invalid item data.
    m_f->atual().dadirPagto = cbxDadir->currentIndex() < 0 ? 0 : cbxDadir->currentData().toInt();
    m_f->atual().valor = Dinheiro::deTexto(edtValor->text());
    // When grava refuses, the panel stays open with the typed values so the user can correct them.
    if (!m_f->grava())
        return;
    edita(false);
    mostra();
}

void TfoRecebeFormasPagto::CancelarClick()
{
    // The edit is discarded in the object first, so the redraw shows the rows as they were before
    // it began.
    m_f->cancela();
    edita(false);
    mostra();
}

void TfoRecebeFormasPagto::done(int r)
{
    // m_f is null if prepara never ran; the check lets the dialog close safely in that case.
    if (m_f && m_f->editando())
        m_f->cancela();
    // The warning of an amount left without a method comes from the posting, which goes on.
    QDialog::done(r);
}

// Enter and Return only move focus to the next field, so they never reach QDialog, which would
// press a default button.
void TfoRecebeFormasPagto::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Each call builds a fresh dialog on the stack and destroys it when exec returns, so no state
// carries over between postings.
void InstalaJanelaFormasPagto()
{
    DefineJanelaFormasPagto([](FormasPagtoBaixa& f) {
        TfoRecebeFormasPagto dlg;
        dlg.executa(f);
    });
}
