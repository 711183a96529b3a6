/*
 * Builds the modal interest dialog and hands every edit to the BaixaJuros calculator m_calc, then
 * redraws the fields from it. executa calls prepara, which reopens the calculator and resets the
 * receipt boxes, then runs exec and returns whatever m_calc.resultado() holds. The event filter
 * turns focus changes on the four editable fields into calculator calls, so leaving a field is
 * what commits its value. "OK" and "Sem Juros" read the amount box again first, and they close
 * only when the calculator accepts.
 */
#include "titles/ui/TfoBaixaJuros.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Right-aligned line edit. Read-only ones only show calculator values; the editable ones reach the
// calculator through the constructor's event filter.
QLineEdit* campoValor(QWidget* pai, bool leitura)
{
    auto* e = new QLineEdit(pai);
    e->setAlignment(Qt::AlignRight);
    e->setReadOnly(leitura);
    return e;
}
}

TfoBaixaJuros::TfoBaixaJuros(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("TfoBaixaJuros"));
    setWindowTitle(QStringLiteral("Recebimento com Juros"));
    setModal(true);
    edtValorPrestacao = campoValor(this, true);
    edtDiasAtraso = campoValor(this, false);
    edtTaxaMensal = campoValor(this, true);
    edtValorJuros = campoValor(this, true);
    edtValorTotal = campoValor(this, true);
    edtValorAPagar = campoValor(this, false);
    edtValorRecebido = campoValor(this, false);
    edtTroco = campoValor(this, true);
    edtParaPgto = new QDateEdit(this);
    edtParaPgto->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtParaPgto->setCalendarPopup(true);
    chkBaixaTotal = new QCheckBox(QStringLiteral("Baixa Total"), this);
    btnSemJuros = new QPushButton(QStringLiteral("Sem Juros"), this);
    btnOk = new QPushButton(QStringLiteral("OK"), this);

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Valor Prestação"), edtValorPrestacao);
    f->addRow(QStringLiteral("Para pgto. em"), edtParaPgto);
    f->addRow(QStringLiteral("Dias em atraso"), edtDiasAtraso);
    f->addRow(QStringLiteral("Taxa Mensal"), edtTaxaMensal);
    f->addRow(QStringLiteral("Valor Juros"), edtValorJuros);
    f->addRow(QStringLiteral("Valor Total"), edtValorTotal);
    f->addRow(QStringLiteral("Valor a pagar"), edtValorAPagar);
    f->addRow(QString(), chkBaixaTotal);
    f->addRow(QStringLiteral("Valor recebido"), edtValorRecebido);
    f->addRow(QStringLiteral("Troco"), edtTroco);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSemJuros);
    botoes->addWidget(btnOk);
    auto* l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addLayout(botoes);
    // The tab chain skips the read-only fields. Tab, and Enter through focusNextChild, walk date,
    // days, amount, "Baixa Total", received, OK, "Sem Juros".
    setTabOrder(edtParaPgto, edtDiasAtraso);
    setTabOrder(edtDiasAtraso, edtValorAPagar);
    setTabOrder(edtValorAPagar, chkBaixaTotal);
    setTabOrder(chkBaixaTotal, edtValorRecebido);
    setTabOrder(edtValorRecebido, btnOk);
    setTabOrder(btnOk, btnSemJuros);

    // Only these four fields are watched. Without the filter, typing would change the text but
    // never the calculator.
    for (QWidget* w : {static_cast<QWidget*>(edtParaPgto), static_cast<QWidget*>(edtDiasAtraso),
                       static_cast<QWidget*>(edtValorAPagar), static_cast<QWidget*>(edtValorRecebido)})
        w->installEventFilter(this);
    // The calculator may refuse the mark. The box is set to what marcaBaixaTotal returned, so a
    // refused click shows unchecked again.
    connect(chkBaixaTotal, &QCheckBox::clicked, this, [this](bool marcado) {
        const bool ficou = m_calc.marcaBaixaTotal(marcado);
        chkBaixaTotal->setChecked(ficou);
    });
    connect(btnOk, &QPushButton::clicked, this, [this] {
        // The typed amount counts even when the field was never left.
        const Dinheiro v = Dinheiro::deTexto(edtValorAPagar->text());
        // The amount is pushed, and the leave step run, only when the text differs from the
        // calculator's. An untouched amount does not rerun saiValorAPagar.
        if (v != m_calc.valorAPagar()) {
            m_calc.defineValorAPagar(v);
            m_calc.saiValorAPagar();
        }
        // On false the dialog stays open for correction.
        if (m_calc.confirma())
            accept();
    });
    connect(btnSemJuros, &QPushButton::clicked, this, [this] {
        // The typed amount is pushed without saiValorAPagar, and semJuros decides whether the
        // dialog closes.
        m_calc.defineValorAPagar(Dinheiro::deTexto(edtValorAPagar->text()));
        if (m_calc.semJuros())
            accept();
    });
}

void TfoBaixaJuros::prepara(const BaixaJuros::Abertura& a)
{
    m_calc.abre(a);
    edtParaPgto->setDate(m_calc.paraPagamento());
    edtParaPgto->setEnabled(m_calc.paraPagamentoHabilitado());
    btnSemJuros->setVisible(m_calc.semJurosVisivel());
    chkBaixaTotal->setChecked(false);
    // mostraValores never touches the received and change boxes, so they are cleared here for the
    // new settlement.
    edtValorRecebido->clear();
    edtTroco->clear();
    mostraValores();
    // Focus lands on the amount with its text selected, so the first key replaces it.
    edtValorAPagar->setFocus();
    edtValorAPagar->selectAll();
}

std::optional<RecebimentoJuros> TfoBaixaJuros::executa(const BaixaJuros::Abertura& a)
{
    prepara(a);
    // The result comes from the calculator alone; the dialog's accept or reject code is not read.
    exec();
    return m_calc.resultado();
}

// Rewrites every displayed value from the calculator, including the amount to pay, so text typed
// there but not yet committed is replaced. The rate uses pt-BR with two decimals: 2.5 shows
// "2,50".
void TfoBaixaJuros::mostraValores()
{
    edtValorPrestacao->setText(m_calc.valorPrestacao().formata());
    edtDiasAtraso->setText(QString::number(m_calc.diasAtraso()));
    edtTaxaMensal->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m_calc.taxaMensal(), 'f', 2));
    edtValorJuros->setText(m_calc.valorJuros().formata());
    edtValorTotal->setText(m_calc.valorTotal().formata());
    edtValorAPagar->setText(m_calc.valorAPagar().formata());
    chkBaixaTotal->setVisible(m_calc.baixaTotalVisivel());
    chkBaixaTotal->setChecked(m_calc.baixaTotalMarcada());
}

bool TfoBaixaJuros::eventFilter(QObject* o, QEvent* e)
{
    // Entering the amount hides and unchecks "Baixa Total". It can only reappear when the field is
    // left and baixaTotalVisivel allows it.
    if (e->type() == QEvent::FocusIn && o == edtValorAPagar) {
        m_calc.entraValorAPagar();
        chkBaixaTotal->setChecked(false);
        chkBaixaTotal->setVisible(false);
    } else if (e->type() == QEvent::FocusOut) {
        if (o == edtParaPgto) {
            m_calc.saiParaPagamento(edtParaPgto->date());
            mostraValores();
        } else if (o == edtDiasAtraso) {
            // pt-BR parse, so "3,5" reads as 3.5. Text that does not parse gives 0 days.
            m_calc.defineDiasAtraso(QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(edtDiasAtraso->text()));
            mostraValores();
        } else if (o == edtValorAPagar) {
            m_calc.defineValorAPagar(Dinheiro::deTexto(edtValorAPagar->text()));
            m_calc.saiValorAPagar();
            chkBaixaTotal->setVisible(m_calc.baixaTotalVisivel());
        } else if (o == edtValorRecebido) {
            // When the received amount is refused, the change is not shown and focus stays put.
            if (m_calc.saiValorRecebido(Dinheiro::deTexto(edtValorRecebido->text()))) {
                edtTroco->setText(m_calc.troco().formata());
                btnOk->setFocus();
            }
        }
    }
    // The base result is returned, so the watched fields still receive every event.
    return QDialog::eventFilter(o, e);
}

void TfoBaixaJuros::keyPressEvent(QKeyEvent* e)
{
    // Enter moves to the next control, as Tab does.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}
