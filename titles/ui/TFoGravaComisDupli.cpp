/*
 * Builds a window that picks a salesperson range by name and an emission period and passes them to
 * GravaComissaoDuplicatas, plus a modal dialog that shows one title's customer, number, emission
 * date and percentage and records which of its three buttons was pressed. The window's `pergunta`
 * callback opens that dialog once per question, so the write routine can ask before rewriting a
 * title, and tests can swap the callback. The salesperson lists are filled on the first show that
 * finds them empty. The window closes only when the write routine returns zero or more.
 */
#include "titles/ui/TFoGravaComisDupli.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/CamposRelatorio.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoGravaComisDupli);

TfoConfirmaRegravacao::TfoConfirmaRegravacao(const TituloRegravacao& t, QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("foConfirmaRegravacao"));
    setWindowTitle(QStringLiteral("Confirma Regravacao Percentual Comissao"));
    auto* g = new QGridLayout;
    // Each pair becomes a label and a read-only, unfocusable box on its own grid row; the
    // percentage uses "%6.2f", so 12.5 shows as " 12.50", padded to six characters.
    const QList<QPair<QString, QString>> campos{
        {QStringLiteral("Cliente"), t.cliente},
        {QStringLiteral("Duplicata"), t.duplicata},
        {QStringLiteral("Dt Emissao"), t.emissao.toString(QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("Percentual"), QString::asprintf("%6.2f", t.percentual.paraDouble())}};
    for (int i = 0; i < campos.size(); ++i) {
        auto* e = new QLineEdit(campos[i].second, this);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        g->addWidget(new QLabel(campos[i].first, this), i, 0);
        g->addWidget(e, i, 1);
    }
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnNao = new QPushButton(QStringLiteral("Nao"), this);
    btnTodas = new QPushButton(QStringLiteral("Todas"), this);
    auto* b = new QHBoxLayout;
    b->addStretch();
    for (QPushButton* p : {btnOk, btnNao, btnTodas})
        b->addWidget(p);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(b);
    btnOk->setDefault(true);
    // Each button sets m_resposta before accept(), so a caller that reads resposta() right after
    // exec() sees the button that was pressed.
    connect(btnOk, &QPushButton::clicked, this, [this] { m_resposta = RespostaRegravacao::Sim; accept(); });
    connect(btnNao, &QPushButton::clicked, this, [this] { m_resposta = RespostaRegravacao::Nao; accept(); });
    connect(btnTodas, &QPushButton::clicked, this, [this] { m_resposta = RespostaRegravacao::Todas; accept(); });
}

TFoGravaComisDupli::TFoGravaComisDupli(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("FoGravaComisDupli"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Grava Percentual Comissao nas Duplicatas"));
    cbxInicial = new QComboBox(this);
    cbxFinal = new QComboBox(this);
    for (QComboBox* c : {cbxInicial, cbxFinal})
        c->setMinimumWidth(260);
    edtDe = CampoData(this, QStringLiteral("edtDe"));
    edtAte = CampoData(this, QStringLiteral("edtAte"));
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Vendedor Inicial"), this), 0, 0);
    g->addWidget(cbxInicial, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Vendedor Final"), this), 1, 0);
    g->addWidget(cbxFinal, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Data de Emissao"), this), 2, 0);
    g->addWidget(edtDe, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("A"), this), 2, 2);
    g->addWidget(edtAte, 2, 3);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnOk);
    b->addWidget(btnCancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(b);
    // The dialog is built on the stack with this window as parent, and exec() blocks until it
    // closes, so each call returns one answer for one title.
    pergunta = [this](const TituloRegravacao& t) {
        TfoConfirmaRegravacao d(t, this);
        d.exec();
        return d.resposta();
    };
    connect(btnOk, &QPushButton::clicked, this, &TFoGravaComisDupli::executa);
    connect(btnCancelar, &QPushButton::clicked, this, &QWidget::close);
    setTabOrder(cbxInicial, cbxFinal);
    setTabOrder(cbxFinal, edtDe);
    setTabOrder(edtDe, edtAte);
    setTabOrder(edtAte, btnOk);
    setTabOrder(btnOk, btnCancelar);
}

void TFoGravaComisDupli::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The combo count guard keeps a second show from adding the names again, and nothing is loaded
    // unless garanteDeclarada succeeds for VENDEDOR.DB; both combos get the same names of the
    // session's branch in alphabetical order.
    if (cbxInicial->count() == 0 && BaseDados::Norvel().garanteDeclarada(QStringLiteral("VENDEDOR.DB"))) {
        Consulta q(BaseDados::Norvel(), QStringLiteral("SELECT NOME_VENDE FROM VENDEDOR WHERE Filial = ? ORDER BY NOME_VENDE"),
                   {Sessao().CodigoFilial});
        if (q.executa())
            while (q.proximo())
                for (QComboBox* c : {cbxInicial, cbxFinal})
                    c->addItem(q.texto(QStringLiteral("NOME_VENDE")));
        // Setting Final to the last name makes the default range run from the first name to the
        // last; with no rows the index becomes -1, so the combo shows no current item.
        cbxFinal->setCurrentIndex(cbxFinal->count() - 1);
    }
    cbxInicial->setFocus();
}

void TFoGravaComisDupli::executa()
{
    // An invalid or unfinished date ends the click with no message, and so does declining the
    // confirmation.
    const QDate de = LeData(edtDe);
    if (!de.isValid())
        return;
    const QDate ate = LeData(edtAte);
    if (!ate.isValid())
        return;
    if (!Dialogo().confirma(QStringLiteral("Confirma Gravacao")))
        return;
    // The range goes to the write routine as names taken from the combos, not as codes. A negative
    // result keeps the window open, so the user can change the fields and try again.
    if (GravaComissaoDuplicatas(BaseDados::Norvel(), Sessao().CodigoFilial, cbxInicial->currentText(),
                                cbxFinal->currentText(), de, ate, pergunta)
        >= 0)
        close();
}
