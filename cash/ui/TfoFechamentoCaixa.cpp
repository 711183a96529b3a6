/*
 * Cash-closing dialog, registered in two variants that differ only in the values object and the
 * object name. m_fech holds the figures. defineDia opens the day and fills the edits. Leaving an
 * editable amount reads all the typed amounts into m_fech, reruns its calculation and refreshes
 * the read-only totals. OK does the same once more, stores the seal and confirms with a login-base
 * user. done() passes the Dinheiro amount to m_fech.fecha exactly once, however the dialog ends.
 */
#include "cash/ui/TfoFechamentoCaixa.h"

#include "cash/EdicoesCaixa.h"
#include "cash/ui/CamposFluxo.h"
#include "core/Acesso.h"
#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoFechamentoCaixa);
XEVA_REGISTRA_JANELA(TfoFechamentoCaixaQuesna);

namespace {
// Two decimals with no fixed width, used for every amount shown.
QString moeda(Dinheiro v)
{
    Formata f;
    return f.numero(v, 0, 2).emTexto();
}
}  // namespace

// The plain dialog uses ValoresRelFechaPeriodo.
TfoFechamentoCaixa::TfoFechamentoCaixa(QWidget* pai) : TfoFechamentoCaixa(ValoresRelFechaPeriodo, pai) {}

TfoFechamentoCaixa::TfoFechamentoCaixa(ValoresFechamentoCaixa& valores, QWidget* pai)
    : QDialog(pai), m_fech(BaseDados::Norvel(), valores)
{
    setObjectName(QStringLiteral("foFechamentoCaixa"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Fechamento de Caixa"));
    m_label1 = RotuloDia(this);

    auto* g = new QGridLayout;
    int linha = 0;
    // Adds one amount row at `linha` and advances it. Read-only rows get no focus, so tabbing
    // skips them. When r is given, the caption label is also returned through it.
    auto valor = [&](const char* rotulo, const char* nome, bool editavel, QLabel** r = nullptr) {
        QLineEdit* e = CampoValor(this, QString::fromLatin1(nome));
        e->setReadOnly(!editavel);
        if (!editavel)
            e->setFocusPolicy(Qt::NoFocus);
        auto* l = new QLabel(QString::fromUtf8(rotulo), this);
        g->addWidget(l, linha, 0);
        g->addWidget(e, linha, 1);
        if (r)
            *r = l;
        ++linha;
        return e;
    };
    // Puts a Histórico edit on the row just added (linha - 1), columns 2 and 3. It must be called
    // right after the valor call for the amount it describes.
    auto texto = [&](const char* nome, int tamanho) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        g->addWidget(new QLabel(QStringLiteral("Histórico"), this), linha - 1, 2);
        g->addWidget(e, linha - 1, 3);
        return e;
    };
    m_abertura = valor("Abertura", "DBEdit1", false);
    m_entradas = valor("Entradas", "DBEdit4", false);
    m_entDiv = valor("Entradas Div.", "DBEdit5", true);
    m_histEnt = texto("Edit4", 40);
    m_saiDiv = valor("Saidas Div.", "DBEdit6", true);
    m_histSai = texto("Edit5", 40);
    // "Total" is a display: what is typed there would never be used.
    m_total = valor("Total", "Edit1", false);
    m_devolucao = valor("Devolução", "DBEdit2", true);
    m_dinheiro = valor("Dinheiro", "DBEdit8", true, &m_rotuloDinheiro);
    m_fechamento = valor("Fechamento", "DBEdit3", false);
    auto* rLacre = new QLabel(QStringLiteral("Lacre"), this);
    m_lacre = new QLineEdit(this);
    m_lacre->setObjectName(QStringLiteral("DBEdit7"));
    m_lacre->setMaxLength(10);
    m_lacre->setMaximumWidth(130);
    g->addWidget(rLacre, linha, 0);
    g->addWidget(m_lacre, linha++, 1);
    m_usuario = CampoUsuario(this, QStringLiteral("Edit2"));
    g->addWidget(new QLabel(QStringLiteral("Usuário"), this), linha, 0);
    g->addWidget(m_usuario, linha++, 1);
    m_senha = CampoSenha(this, QStringLiteral("Edit3"));
    g->addWidget(new QLabel(QStringLiteral("Senha"), this), linha, 0);
    g->addWidget(m_senha, linha++, 1);
    g->setColumnStretch(3, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    QPushButton* ok = Botao(this, QStringLiteral("OK"), botoes);
    ok->setObjectName(QStringLiteral("Button1"));
    QPushButton* cancelar = Botao(this, QStringLiteral("Cancelar"), botoes);
    cancelar->setObjectName(QStringLiteral("Button2"));
    for (QPushButton* b : {ok, cancelar})
        b->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TfoFechamentoCaixa::Button1Click);
    connect(cancelar, &QPushButton::clicked, this, &TfoFechamentoCaixa::Button2Click);
    connect(m_entDiv, &QLineEdit::editingFinished, this, &TfoFechamentoCaixa::DBEdit5Exit);
    connect(m_saiDiv, &QLineEdit::editingFinished, this, &TfoFechamentoCaixa::DBEdit5Exit);
    connect(m_devolucao, &QLineEdit::editingFinished, this, &TfoFechamentoCaixa::DBEdit2Exit);
    connect(m_dinheiro, &QLineEdit::editingFinished, this, &TfoFechamentoCaixa::DBEdit2Exit);

    auto* v = new QVBoxLayout(this);
    v->addWidget(m_label1);
    v->addLayout(g);
    v->addLayout(botoes);
    // The tab order lists only the controls that can be typed in or clicked.
    const QList<QWidget*> ordem{m_entDiv, m_histEnt, m_saiDiv, m_histSai, m_devolucao, m_dinheiro,
                                m_lacre, m_usuario, m_senha, ok, cancelar};
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    EnterAvanca(this);
    resize(520, 420);
}

TfoFechamentoCaixa::~TfoFechamentoCaixa() = default;

QLineEdit* TfoFechamentoCaixa::campo(const QString& nome) const { return findChild<QLineEdit*>(nome); }

void TfoFechamentoCaixa::defineDia(const QDate& d)
{
    m_dia = d;
    m_label1->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
    // The edits are filled only if the day opens; otherwise aberto() stays false and the exits and
    // OK do nothing.
    if (m_fech.abre(d)) {
        m_entDiv->setText(moeda(m_fech.entradasDiversas()));
        m_saiDiv->setText(moeda(m_fech.saidasDiversas()));
        m_devolucao->setText(moeda(m_fech.devolucao()));
        m_lacre->setText(m_fech.lacre());
        // The cash amount starts at zero for each day.
        m_dinheiro->setText(moeda(Dinheiro()));
        mostraValores();
    }
}

void TfoFechamentoCaixa::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The Dinheiro row appears only for the EdicaoQuesna edition. When hidden it still holds the
    // zero set in defineDia, so reading it passes.
    const bool dinheiro = Sessao().EdicaoFilial == EdicaoQuesna;
    m_dinheiro->setVisible(dinheiro);
    m_rotuloDinheiro->setVisible(dinheiro);
    m_entDiv->setFocus();
}

void TfoFechamentoCaixa::mostraValores()
{
    m_abertura->setText(moeda(m_fech.abertura()));
    m_entradas->setText(moeda(m_fech.entradas()));
    m_total->setText(moeda(m_fech.total()));
    m_fechamento->setText(moeda(m_fech.fechamento()));
}

// Stops at the first amount that fails, after LeValor's message. The cash amount is only validated
// here; done() reads it again.
bool TfoFechamentoCaixa::leValores()
{
    Dinheiro v;
    if (!LeValor(m_entDiv, &v))
        return false;
    m_fech.defineEntradasDiversas(v);
    if (!LeValor(m_saiDiv, &v))
        return false;
    m_fech.defineSaidasDiversas(v);
    if (!LeValor(m_devolucao, &v))
        return false;
    m_fech.defineDevolucao(v);
    return LeValor(m_dinheiro, &v);
}

void TfoFechamentoCaixa::DBEdit5Exit()
{
    if (!m_fech.aberto() || !leValores())
        return;
    // The recalculation for the diverse inflow and outflow edits.
    m_fech.saiDiversas();
    mostraValores();
}

void TfoFechamentoCaixa::DBEdit2Exit()
{
    if (!m_fech.aberto() || !leValores())
        return;
    // The recalculation for the return and cash edits.
    m_fech.saiDevolucao();
    mostraValores();
}

void TfoFechamentoCaixa::Button1Click()
{
    // The closing value always follows the typed amounts, whichever control had the focus.
    if (!m_fech.aberto() || !leValores())
        return;
    // OK runs the return-side recalculation, as leaving the return or cash edit does.
    m_fech.saiDevolucao();
    m_fech.defineLacre(m_lacre->text());
    mostraValores();
    QString erro;
    // Closing checks users against the login base, while opening uses the company base.
    BaseDados* usuarios = BaseUsuariosCaixa(OrigemUsuariosCaixa::BaseLogin, &erro);
    if (!usuarios) {
        Dialogo().erro(erro);
        return;
    }
    // Only Gravado closes the dialog; any other result keeps it open.
    if (m_fech.confirma(*usuarios, m_usuario->text(), m_senha->text(), m_histEnt->text(), m_histSai->text())
        == ResultadoCaixa::Gravado)
        accept();
}

void TfoFechamentoCaixa::Button2Click() { reject(); }

// accept and reject both end here, and so does closing the window, since QDialog turns that into
// reject.
void TfoFechamentoCaixa::done(int r)
{
    // m_fechado makes fecha run once even if done is reached again. A cash amount that fails to
    // parse is passed as zero.
    if (!m_fechado) {
        m_fechado = true;
        Dinheiro dinheiro;
        bool ok = false;
        dinheiro = Dinheiro::deTexto(m_dinheiro->text().trimmed(), &ok);
        m_fech.fecha(ok ? dinheiro : Dinheiro());
    }
    QDialog::done(r);
}

TfoFechamentoCaixaQuesna::TfoFechamentoCaixaQuesna(QWidget* pai)
    : TfoFechamentoCaixa(ValoresRelFechaPeriodoQuesna, pai)
{
    // The Quesna variant changes only the values object and the object name.
    setObjectName(QStringLiteral("foFechamentoCaixaQuesna"));
}
