/*
 * Issues a receipt for a customer or supplier from a code, the looked-up name, an amount, cheque
 * details, two reference lines, a number of copies and a date. The name field follows the code
 * through mostraNome, which is fed both by typing and by the search button. predefine() stores a
 * code, an amount and a reference that the next FormShow applies once. A callback registered at
 * startup uses this to open the dialog modally with those presets. Imprimir builds a DadosRecibo
 * and closes the dialog only when EmiteRecibo succeeds.
 */
#include "documents/ui/TfoEmiteRecibo.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/RegistroJanelas.h"
#include "core/SelecaoMultipla.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "documents/forms/Recibo.h"
#include "documents/ui/CamposFormularios.h"
#include "titles/SpcRecibos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoEmiteRecibo);

TfoEmiteRecibo::TfoEmiteRecibo(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("TfoEmiteRecibo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(TituloEmiteRecibo);
    eCodClifor = CampoFormulario(this, "eCodClifor", 6);
    // Accepts up to six digits, so codes above 999999 cannot be typed.
    eCodClifor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"(\d{0,6})")), eCodClifor));
    eCodClifor->setFixedWidth(70);
    btnPesquisa = new QPushButton(QStringLiteral("..."), this);
    btnPesquisa->setFixedWidth(30);
    btnPesquisa->setToolTip(QStringLiteral("Pesquisa de clientes e fornecedores"));
    // The name is for display only: it is read-only and takes no focus, and it is left out of the
    // tab order list below.
    DBEdit2 = CampoFormulario(this, "DBEdit2");
    DBEdit2->setReadOnly(true);
    DBEdit2->setFocusPolicy(Qt::NoFocus);
    DBEdit2->setMinimumWidth(280);
    DBEdit1 = CampoValorFormulario(this, "DBEdit1");
    Edit4 = CampoFormulario(this, "Edit4", 20);
    Edit5 = CampoFormulario(this, "Edit5", 30);
    Edit6 = CampoFormulario(this, "Edit6", 20);
    Edit7 = CampoFormulario(this, "Edit7", 80);
    Edit8 = CampoFormulario(this, "Edit8", 80);
    Edit3 = CampoFormulario(this, "Edit3", 3);
    Edit3->setFixedWidth(50);
    edData = CampoDataFormulario(this, "edData");
    BotaoImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    BotaoFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BotaoAjuda = new QPushButton(QStringLiteral("Ajuda?"), this);
    // With auto-default off, pressing Enter inside the dialog does not click Imprimir or any other
    // button, which leaves Enter to the fields' event filter.
    for (QPushButton* b : {BotaoImprimir, BotaoFechar, BotaoAjuda})
        b->setAutoDefault(false);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Codigo \\ Nome Cliente-Fornecedor"), this), 0, 0, 1, 4);
    auto* cli = new QHBoxLayout;
    cli->addWidget(eCodClifor);
    cli->addWidget(btnPesquisa);
    cli->addWidget(DBEdit2, 1);
    g->addLayout(cli, 1, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Valor"), this), 2, 0);
    g->addWidget(DBEdit1, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Nº Cheque "), this), 3, 0);
    g->addWidget(Edit4, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Banco"), this), 3, 2);
    g->addWidget(Edit5, 3, 3);
    g->addWidget(new QLabel(QStringLiteral("Agencia"), this), 4, 2);
    g->addWidget(Edit6, 4, 3);
    g->addWidget(new QLabel(QStringLiteral("Ref. Pagto"), this), 5, 0);
    g->addWidget(Edit7, 5, 1, 1, 3);
    g->addWidget(Edit8, 6, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Nº Vias"), this), 7, 0);
    g->addWidget(Edit3, 7, 1, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("Data"), this), 7, 2);
    g->addWidget(edData, 7, 3, Qt::AlignLeft);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BotaoImprimir);
    botoes->addWidget(BotaoFechar);
    botoes->addWidget(BotaoAjuda);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(botoes);

    const QList<QWidget*> ordem{eCodClifor, btnPesquisa, DBEdit1, Edit4, Edit5, Edit6, Edit7, Edit8, Edit3, edData};
    EncadeiaTab(ordem, {BotaoImprimir, BotaoFechar, BotaoAjuda});
    for (QWidget* w : ordem)
        w->installEventFilter(this);

    // textEdited fires only for user typing, not for setText, so FormShow and the search button
    // call mostraNome themselves after setting the code.
    connect(eCodClifor, &QLineEdit::textEdited, this, &TfoEmiteRecibo::mostraNome);
    connect(BotaoImprimir, &QPushButton::clicked, this, &TfoEmiteRecibo::BotaoImprimirClick);
    connect(BotaoFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(BotaoAjuda, &QPushButton::clicked, this, [] { AbreAjudaJanela(QStringLiteral("Financeiro"), QStringLiteral("TfoEmiteRecibo")); });
    connect(btnPesquisa, &QPushButton::clicked, this, [this] {
        const QString codigo = EscolheUmClifor(objectName());
        // An empty result leaves the current code and name untouched.
        if (!codigo.isEmpty()) {
            eCodClifor->setText(codigo);
            mostraNome();
        }
    });
    RestauraPosicaoForm(objectName(), this);
}

void TfoEmiteRecibo::predefine(int codClifor, Dinheiro valor, const QString& referencia)
{
    // Only stores the presets; nothing changes on screen until FormShow runs.
    m_predefinido = true;
    m_codigo = codClifor;
    m_valor = valor;
    m_referencia = referencia;
}

void TfoEmiteRecibo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TfoEmiteRecibo::FormShow()
{
    // The date is reset to today on every application-driven show, even if the user changed it
    // before.
    edData->setText(HojeFormulario());
    m_tmp = TmpValores();
    // The preset is used once and its flag cleared, so a later show without predefine starts from
    // an empty amount while keeping whatever code and reference text are already present.
    if (m_predefinido) {
        m_predefinido = false;
        eCodClifor->setText(QString::number(m_codigo));
        m_tmp.valor(1) = m_valor;
        Edit7->setText(m_referencia);
    }
    // The copy count defaults to 2 only when empty, so a count already typed is kept.
    if (Edit3->text().isEmpty())
        Edit3->setText(QStringLiteral("2"));
    MostraValorFormulario(DBEdit1, m_tmp.valor(1));
    mostraNome();
    eCodClifor->setFocus();
}

// The name of the nearest customer or supplier at or after the typed code.
void TfoEmiteRecibo::mostraNome()
{
    BaseDados& base = BaseDados::Norvel();
    base.garanteDeclarada(QStringLiteral("Clifor.DB"));
    // toInt() turns an empty code into 0, so an empty field shows the first name of the branch.
    // With codes 10 and 15 on file, typing 12 shows the name for 15. With no matching row, the
    // value is null and the name field is cleared.
    const QVariant nome = Consulta::escalar(base,
                                            QStringLiteral("SELECT NOME FROM Clifor WHERE Filial = ? AND Cod_Clifor >= ? "
                                                           "ORDER BY Cod_Clifor LIMIT 1"),
                                            {Sessao().CodigoFilial, eCodClifor->text().toInt()});
    DBEdit2->setText(nome.toString());
}

bool TfoEmiteRecibo::eventFilter(QObject* o, QEvent* e)
{
    if (EnterAvancaFoco(o, e, [this] { focusNextChild(); }))
        return true;
    return QDialog::eventFilter(o, e);
}

void TfoEmiteRecibo::BotaoImprimirClick()
{
    // The amount is saved in m_tmp slot 1 before printing, so valores() reflects it even when
    // EmiteRecibo fails and the dialog stays open.
    m_tmp.valor(1) = ValorFormulario(DBEdit1);
    DadosRecibo d;
    // An empty code reaches the receipt as 0.
    d.codClifor = eCodClifor->text().toInt();
    d.valor = m_tmp.valor(1);
    d.cheque = Edit4->text();
    d.banco = Edit5->text();
    d.agencia = Edit6->text();
    d.referencia1 = Edit7->text();
    d.referencia2 = Edit8->text();
    d.vias = Edit3->text();
    d.data = edData->text();
    if (EmiteRecibo(BaseDados::Norvel(), d))
        close();
}

namespace {
// The settlement forms of edition 164 open this window with their presets.
const bool instalado = [] {
    // Runs once during static initialization, registering the callback that other windows call to
    // open a preset receipt.
    DefineJanelaEmiteRecibo([](int codClifor, double valor, const QString& documento) {
        auto* w = qobject_cast<TfoEmiteRecibo*>(Janelas().obtem(QStringLiteral("TfoEmiteRecibo")));
        // Returns without doing anything when the registry does not yield a TfoEmiteRecibo.
        if (!w)
            return;
        w->predefine(codClifor, Dinheiro::deDouble(valor), documento);
        // A window that is already visible gets no new non-spontaneous showEvent, so FormShow is
        // called directly to apply the presets now.
        if (w->isVisible())
            w->FormShow();
        Janelas().mostra(QStringLiteral("TfoEmiteRecibo"), Exibicao::Modal);
    });
    return true;
}();
}  // namespace
