/*
 * Bills a person's contract in instalments through GeraCobrancaContrato. showEvent fills the bank
 * and cash-flow combos once and loads the Clifor rows of the session's branch and system.
 * consultaPessoas reloads those rows whenever the order changes, and the search box moves the
 * grid's current row among the rows already loaded. gerar reads the current grid row and the form
 * fields into a CobrancaContrato and passes it to the routine. The instalment value and count also
 * go into valores, which showEvent resets on each show.
 */
#include "titles/ui/TfoGeraCobrancaContrato.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/Controles.h"
#include "core/ui/CamposRelatorio.h"
#include "titles/UtilitariosDuplicatas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoGeraCobrancaContrato);

TfoGeraCobrancaContrato::TfoGeraCobrancaContrato(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("foGeraCobrancaContrato"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Gera cobrança contrato"));
    // The keys COD_CLIFOR, NOME and FANTASIA must match the map keys built in consultaPessoas and
    // the field names the search lambda looks up.
    m_modelo = new ModeloLinhasConsulta({{QStringLiteral("Codigo"), QStringLiteral("COD_CLIFOR"), ColunaLinhas::Inteiro},
                                         {QStringLiteral("Nome"), QStringLiteral("NOME")},
                                         {QStringLiteral("Fantasia"), QStringLiteral("FANTASIA")}},
                                        this);
    grade = CriaGradeLeitura(this, m_modelo);
    grade->setColumnWidth(1, 260);
    cbxOrdem = new QComboBox(this);
    cbxOrdem->addItems({QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("Fantasia")});
    // Index 1 (Nome) is the starting order. Indices 0 to 2 line up with the ordens list in
    // consultaPessoas and with the field the search lambda picks.
    cbxOrdem->setCurrentIndex(1);
    edtPesquisa = new QLineEdit(this);
    edtContrato = new QLineEdit(this);
    edtVencimento = CampoData(this, QStringLiteral("edtVencimento"));
    edtValor = new QLineEdit(this);
    edtValor->setAlignment(Qt::AlignRight);
    spnParcelas = new QSpinBox(this);
    // The count runs from 0 to 255 and starts at 12, which matches the 12,00 that showEvent puts
    // into Valor2.
    spnParcelas->setRange(0, 255);
    spnParcelas->setValue(12);
    cbxBanco = new QComboBox(this);
    cbxFluxo = new QComboBox(this);
    edtObs = new QLineEdit(this);
    edtObs->setMaxLength(50);
    btnGerar = new QPushButton(QStringLiteral("Gerar"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(cbxOrdem);
    topo->addWidget(edtPesquisa, 1);
    auto* f = new QGridLayout;
    const QList<QPair<QString, QWidget*>> campos{
        {QStringLiteral("Contrato"), edtContrato},   {QStringLiteral("Vencimento"), edtVencimento},
        {QStringLiteral("Valor"), edtValor},         {QStringLiteral("Parcelas"), spnParcelas},
        {QStringLiteral("Banco"), cbxBanco},         {QStringLiteral("Fluxo"), cbxFluxo},
        {QStringLiteral("Obs"), edtObs}};
    // The fields are laid out two pairs per grid row, at row i/2 and column (i%2)*2. For example,
    // Parcelas (i=3) goes to row 1, with its label in column 2 and its field in column 3. Obs
    // (i=6) sits alone on row 3, in columns 0 and 1.
    for (int i = 0; i < campos.size(); ++i) {
        f->addWidget(new QLabel(campos[i].first, this), i / 2, (i % 2) * 2);
        f->addWidget(campos[i].second, i / 2, (i % 2) * 2 + 1);
    }
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnGerar);
    b->addWidget(btnFechar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(grade, 1);
    v->addLayout(f);
    v->addLayout(b);
    resize(640, 520);
    // A new order runs the database query again; the rows already loaded are not re-sorted.
    connect(cbxOrdem, &QComboBox::currentIndexChanged, this, &TfoGeraCobrancaContrato::consultaPessoas);
    connect(edtPesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Empty text leaves the selection where it is. Otherwise the first loaded row, in the
        // current order, whose chosen column starts with the text (case-insensitive) becomes
        // current. Codes are compared as text, so typing "12" can stop on 12, 120 or 1234. When
        // nothing matches, the selection does not change.
        if (t.isEmpty())
            return;
        const int o = cbxOrdem->currentIndex();
        const QString campo = o == 0 ? QStringLiteral("COD_CLIFOR") : o == 1 ? QStringLiteral("NOME") : QStringLiteral("FANTASIA");
        for (int i = 0; i < m_modelo->linhas().size(); ++i)
            if (m_modelo->linhas().at(i).value(campo).toString().startsWith(t, Qt::CaseInsensitive)) {
                grade->setCurrentIndex(m_modelo->index(i, 0));
                return;
            }
    });
    connect(btnGerar, &QPushButton::clicked, this, &TfoGeraCobrancaContrato::gerar);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    setTabOrder(cbxOrdem, edtPesquisa);
    setTabOrder(edtPesquisa, grade);
    setTabOrder(grade, edtContrato);
    setTabOrder(edtContrato, edtVencimento);
    setTabOrder(edtVencimento, edtValor);
    setTabOrder(edtValor, spnParcelas);
    setTabOrder(spnParcelas, cbxBanco);
    setTabOrder(cbxBanco, cbxFluxo);
    setTabOrder(cbxFluxo, edtObs);
    setTabOrder(edtObs, btnGerar);
    setTabOrder(btnGerar, btnFechar);
}

void TfoGeraCobrancaContrato::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // valores is reset on every show, and Valor2 starts at 1200 cents, which is 12,00.
    valores = {};
    valores.valor(2) = Dinheiro::deCentavos(1200);
    // The combos and the person list load only on the first show. Because the combos keep their
    // items, a later show returns here and skips consultaPessoas.
    if (cbxBanco->count() > 0)
        return;
    BaseDados& b = BaseDados::Norvel();
    // The blank first item carries no data. When it is chosen, gerar leaves banco and fluxo unset.
    cbxBanco->addItem(QString());
    cbxFluxo->addItem(QString());
    // If the table is not declared, or the query fails, the combo holds only the blank item.
    if (b.garanteDeclarada(QStringLiteral("Banco.DB"))) {
        Consulta q(b, QStringLiteral("SELECT Cod_Banco, NOME FROM Banco ORDER BY NOME"));
        if (q.executa())
            while (q.proximo())
                cbxBanco->addItem(q.texto(QStringLiteral("NOME")), q.inteiro(QStringLiteral("Cod_Banco")));
    }
    if (b.garanteDeclarada(QStringLiteral("PLNCTAFC.DB"))) {
        Consulta q(b, QStringLiteral("SELECT Reduzido, DESCRICAO FROM PLNCTAFC ORDER BY CLASSIFICA"));
        if (q.executa())
            while (q.proximo())
                cbxFluxo->addItem(q.texto(QStringLiteral("DESCRICAO")), q.inteiro(QStringLiteral("Reduzido")));
    }
    consultaPessoas();
}

void TfoGeraCobrancaContrato::consultaPessoas()
{
    BaseDados& b = BaseDados::Norvel();
    // If Clifor cannot be declared, the grid keeps whatever rows it already had.
    if (!b.garanteDeclarada(QStringLiteral("Clifor.DB")))
        return;
    // QStringList::value returns an empty string for an index outside 0 to 2, so such an index
    // adds no ORDER BY clause.
    static const QStringList ordens{QStringLiteral("Order By Cod_Clifor"), QStringLiteral("Order By Nome"),
                                    QStringLiteral("Order By Fantasia")};
    const DadosSessao& s = Sessao();
    Consulta q(b, QStringLiteral("Select Cod_Clifor, Nome, Fantasia, Contrato From Clifor Where Filial = ? and Sistema = ? ")
                      + ordens.value(cbxOrdem->currentIndex()),
               {s.CodigoFilial, s.SistemaAtual});
    QList<QVariantMap> l;
    if (q.executa())
        while (q.proximo())
            l << QVariantMap{{QStringLiteral("COD_CLIFOR"), q.valor(0)},
                             {QStringLiteral("NOME"), q.valor(1)},
                             {QStringLiteral("FANTASIA"), q.valor(2)}};
    m_modelo->define(l);
    // Selecting the first row means gerar has a person to bill as soon as the list loads.
    if (!l.isEmpty())
        grade->setCurrentIndex(m_modelo->index(0, 0));
}

bool TfoGeraCobrancaContrato::gerar()
{
    const QModelIndex i = grade->currentIndex();
    // With no current row, gerar returns false without showing any message.
    if (!i.isValid())
        return false;
    // The printer is chosen once per window, on the first gerar that has a row. This happens
    // before the date is checked, so a bad date still uses up that choice.
    if (!m_escolheu) {
        EscolheImpressora();
        m_escolheu = true;
    }
    // An unreadable due date returns false silently.
    const QDate venc = LeData(edtVencimento);
    if (!venc.isValid())
        return false;
    bool ok = false;
    // An empty value field is read as "0", so it passes the check and bills a zero value.
    valores.valor(1) = Dinheiro::deTexto(edtValor->text().isEmpty() ? QStringLiteral("0") : edtValor->text(), &ok);
    if (!ok) {
        Dialogo().erro(QStringLiteral("'") + edtValor->text() + QStringLiteral("' não é um valor válido"));
        return false;
    }
    // Valor2 holds the count as money, at 100 cents per instalment. For example, 12 instalments
    // become 1200 cents, or 12,00.
    valores.valor(2) = Dinheiro::deCentavos(spnParcelas->value() * 100);
    CobrancaContrato c;
    c.codClifor = m_modelo->linhas().at(i.row()).value(QStringLiteral("COD_CLIFOR")).toLongLong();
    c.contrato = edtContrato->text();
    c.vencimento = venc;
    c.valor = valores.valor(1);
    c.parcelas = spnParcelas->value();
    // The blank combo item has invalid data, which keeps CobrancaContrato's own banco and fluxo
    // values.
    if (cbxBanco->currentData().isValid())
        c.banco = cbxBanco->currentData().toInt();
    if (cbxFluxo->currentData().isValid())
        c.fluxo = cbxFluxo->currentData().toInt();
    c.obs = edtObs->text();
    QString erro;
    const DadosSessao& s = Sessao();
    if (!GeraCobrancaContrato(BaseDados::Norvel(), s.CodigoFilial, s.SistemaAtual, c, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // After a success only the value is cleared. The contract, date, count, bank, flow and note
    // stay in place for the next person.
    valores.valor(1) = {};
    edtValor->clear();
    return true;
}
