/*
 * Collects the client, document and due-date ranges, the note numbering and dates, the copy count
 * and the interest and expense charges of a debit-note run, then passes them to EmissaoNotaDebito
 * on OK. The constructor builds and wires the fields. Each application-driven show clears the
 * charge fields and the saved values, and every activation fills blank dates with today.
 * parametros() copies the fields into a ParametrosNotaDebito, and btnOKClick saves both charges in
 * m_tmp before running the emission, closing the window only when it succeeds.
 */
#include "documents/ui/TfoEmiteNotaDebito.h"

#include "core/BaseDados.h"
#include "core/RegistroJanelas.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "documents/ui/CamposFormularios.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoEmiteNotaDebito);

namespace {
// Builds a digits-only field whose validator pattern accepts anywhere from no digits up to digitos
// digits. With 6, the field takes "" or "999999" but refuses a seventh digit. The default text and
// a fixed width of 80 are applied after the validator.
QLineEdit* numero(QWidget* pai, const char* nome, const QString& padrao, int digitos)
{
    QLineEdit* e = CampoFormulario(pai, nome, digitos);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digitos)), e));
    e->setText(padrao);
    e->setFixedWidth(80);
    return e;
}
}  // namespace

TfoEmiteNotaDebito::TfoEmiteNotaDebito(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoEmiteNotaDebito"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Emissao Nota de Debito"));
    meCodigoInicial = numero(this, "meCodigoInicial", QStringLiteral("0"), 6);
    meCodigoFinal = numero(this, "meCodigoFinal", QStringLiteral("999999"), 6);
    meDocInicial = numero(this, "meDocInicial", QStringLiteral("0"), 6);
    meDocFinal = numero(this, "meDocFinal", QStringLiteral("999999"), 6);
    meDataHoje = CampoDataFormulario(this, "meDataHoje");
    meVenInicial = CampoDataFormulario(this, "meVenInicial");
    meVenFinal = CampoDataFormulario(this, "meVenFinal");
    edNum_Nota = numero(this, "edNum_Nota", {}, 6);
    meData_Emi = CampoDataFormulario(this, "meData_Emi");
    meData_Ven = CampoDataFormulario(this, "meData_Ven");
    edQtd_Copias = numero(this, "edQtd_Copias", QStringLiteral("1"), 2);
    // Replaces the width of 80 that numero set, since this field holds only two digits.
    edQtd_Copias->setFixedWidth(50);
    CheckCriaDupli = new QCheckBox(QStringLiteral("Cria Duplicata"), this);
    dbTx_Juros = CampoValorFormulario(this, "dbTx_Juros");
    CheckJuros = new QCheckBox(QStringLiteral("Valores do Arquivo"), this);
    dbVlr_Despesas = CampoValorFormulario(this, "dbVlr_Despesas");
    CheckDesp = new QCheckBox(QStringLiteral("Valores do Arquivo"), this);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);

    auto* g = new QGridLayout;
    int l = 0;
    // Adds one grid row: a label and a field in columns 0 and 1, plus a second label and field in
    // columns 2 and 3 only when wb is given. l is captured by reference, so each call moves on to
    // the next row.
    auto par = [&](const QString& a, QWidget* wa, const QString& b, QWidget* wb) {
        g->addWidget(new QLabel(a, this), l, 0);
        g->addWidget(wa, l, 1);
        if (wb) {
            g->addWidget(new QLabel(b, this), l, 2);
            g->addWidget(wb, l, 3);
        }
        ++l;
    };
    par(QStringLiteral("Cliente Inicial"), meCodigoInicial, QStringLiteral("Cliente Final"), meCodigoFinal);
    par(QStringLiteral("Documento Inicial"), meDocInicial, QStringLiteral("Documento Final"), meDocFinal);
    par(QStringLiteral("Data de Hoje"), meDataHoje, {}, nullptr);
    par(QStringLiteral("Data Vencimento"), meVenInicial, QStringLiteral("A"), meVenFinal);
    par(QStringLiteral("Numero Inicial"), edNum_Nota, QStringLiteral("Qtde Copias"), edQtd_Copias);
    par(QStringLiteral("Data de Emissao"), meData_Emi, QStringLiteral("Data Vencimento"), meData_Ven);
    g->addWidget(CheckCriaDupli, l++, 1, 1, 3);
    // The empty stretching column 4 keeps the four used columns packed to the left.
    g->setColumnStretch(4, 1);

    auto* juros = new QGroupBox(QStringLiteral("Juros"), this);
    auto* gj = new QGridLayout(juros);
    gj->addWidget(new QLabel(QStringLiteral("Taxa de juros"), juros), 0, 0);
    gj->addWidget(dbTx_Juros, 0, 1);
    gj->addWidget(CheckJuros, 1, 0, 1, 2);
    auto* despesas = new QGroupBox(QStringLiteral("Despesas"), this);
    auto* gd = new QGridLayout(despesas);
    gd->addWidget(new QLabel(QStringLiteral("Valor das Despesas"), despesas), 0, 0);
    gd->addWidget(dbVlr_Despesas, 0, 1);
    gd->addWidget(CheckDesp, 1, 0, 1, 2);
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(juros);
    grupos->addWidget(despesas);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnOK);
    b->addWidget(btnCancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(grupos);
    v->addLayout(b);

    // The event filter is installed only on these inputs; the two buttons join the tab chain
    // through EncadeiaTab but are not filtered.
    const QList<QWidget*> ordem{meCodigoInicial, meCodigoFinal, meDocInicial, meDocFinal, meDataHoje, meVenInicial,
                                meVenFinal, edNum_Nota, edQtd_Copias, meData_Emi, meData_Ven, CheckCriaDupli,
                                dbTx_Juros, CheckJuros, dbVlr_Despesas, CheckDesp};
    EncadeiaTab(ordem, {btnOK, btnCancelar});
    for (QWidget* w : ordem)
        w->installEventFilter(this);
    // Ticking "Valores do Arquivo" disables the typed rate and unticking enables it again; the
    // same pairing below links CheckDesp to the expense value. The field is the context object, so
    // each connection ends with its field.
    connect(CheckJuros, &QCheckBox::toggled, dbTx_Juros, [this](bool on) { dbTx_Juros->setEnabled(!on); });
    connect(CheckDesp, &QCheckBox::toggled, dbVlr_Despesas, [this](bool on) { dbVlr_Despesas->setEnabled(!on); });
    connect(btnOK, &QPushButton::clicked, this, &TfoEmiteNotaDebito::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QWidget::close);
    RestauraPosicaoForm(objectName(), this);
}

void TfoEmiteNotaDebito::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Only shows requested by the application reset the state; spontaneous shows from the window
    // system, such as restoring a minimized window, keep what was typed.
    if (!e->spontaneous()) {
        // Both charge fields are cleared to an empty value so nothing from an earlier run stays on
        // screen; dates are then filled and focus goes to the first client code.
        m_tmp = TmpValores();
        MostraValorFormulario(dbTx_Juros, {});
        MostraValorFormulario(dbVlr_Despesas, {});
        FormActivate();
        meCodigoInicial->setFocus();
    }
}

bool TfoEmiteNotaDebito::event(QEvent* e)
{
    // FormActivate runs on every activation, including a return from another window, and the event
    // is still passed on so normal activation handling happens.
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(e);
}

// Empty dates become today whenever the window is activated.
void TfoEmiteNotaDebito::FormActivate()
{
    for (QLineEdit* d : {meDataHoje, meVenInicial, meVenFinal, meData_Emi, meData_Ven})
        if (d->text().trimmed().isEmpty())
            d->setText(HojeFormulario());
}

bool TfoEmiteNotaDebito::eventFilter(QObject* o, QEvent* e)
{
    // When EnterAvancaFoco reports it has taken the event, focus moves to the next child and the
    // event is consumed; otherwise normal filtering continues.
    if (EnterAvancaFoco(o, e, [this] { focusNextChild(); }))
        return true;
    return QWidget::eventFilter(o, e);
}

ParametrosNotaDebito TfoEmiteNotaDebito::parametros() const
{
    // Texts are copied as typed, with no trimming or range checks; only the two charges go through
    // ValorFormulario, and the three check boxes become flags.
    ParametrosNotaDebito p;
    p.codigoInicial = meCodigoInicial->text();
    p.codigoFinal = meCodigoFinal->text();
    p.docInicial = meDocInicial->text();
    p.docFinal = meDocFinal->text();
    p.dataHoje = meDataHoje->text();
    p.vencimentoInicial = meVenInicial->text();
    p.vencimentoFinal = meVenFinal->text();
    p.numeroInicial = edNum_Nota->text();
    p.dataEmissao = meData_Emi->text();
    p.dataVencimento = meData_Ven->text();
    p.copias = edQtd_Copias->text();
    p.criaDuplicata = CheckCriaDupli->isChecked();
    p.taxaJuros = ValorFormulario(dbTx_Juros);
    p.jurosDoArquivo = CheckJuros->isChecked();
    p.valorDespesas = ValorFormulario(dbVlr_Despesas);
    p.despesasDoArquivo = CheckDesp->isChecked();
    return p;
}

void TfoEmiteNotaDebito::btnOKClick()
{
    // The charges go into m_tmp slots 1 and 2 before emission, so valores() reflects the last
    // attempt even when executa fails.
    m_tmp.valor(1) = ValorFormulario(dbTx_Juros);
    m_tmp.valor(2) = ValorFormulario(dbVlr_Despesas);
    EmissaoNotaDebito emissao(BaseDados::Norvel());
    // The window closes only when executa returns true; on false every entry stays for correction.
    if (emissao.executa(parametros()))
        close();
}
