/*
 * Builds the shared filter window of the title-based cash-flow reports and runs whichever report
 * the subclass supplies. The constructor lays every range out as a labelled row in one grid,
 * chains the tab order in that same sequence and lets Enter move the focus on. btnOKClick reads
 * the fields into ParametrosFluxoTitulos, stopping at the first date or amount that fails to read.
 * It then asks the virtual relatorio() for a report and either prints it or shows its lines in a
 * TfoConsulta window. That window is created once and reused on later runs.
 */
#include "cash/ui/JanelaFluxoTitulos.h"

#include "cash/ui/CamposFluxo.h"
#include "cash/ui/TfoConsulta.h"
#include "core/ui/CamposRelatorio.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

JanelaFluxoTitulos::JanelaFluxoTitulos(const Textos& t, QWidget* pai) : QWidget(pai, Qt::Window), m_textos(t)
{
    setObjectName(QString::fromLatin1(t.nome));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(t.titulo));
    m_codIni = CampoTexto(this, QStringLiteral("meCodIni"), QStringLiteral("0"), 6);
    m_codFim = CampoTexto(this, QStringLiteral("meCodFim"), QStringLiteral("999999"), 6);
    m_docIni = CampoTexto(this, QStringLiteral("meDocIni"), QStringLiteral("0"), 6);
    m_docFim = CampoTexto(this, QStringLiteral("meDocFim"), QStringLiteral("999999"), 6);
    // The mask accepts up to six digits, and blanks show as spaces. The defaults 0 and 999999
    // therefore cover every six-digit code or document.
    for (QLineEdit* e : {m_codIni, m_codFim, m_docIni, m_docFim})
        e->setInputMask(QStringLiteral("999999; "));
    m_venIni = CampoData(this, QStringLiteral("meDataVenIni"));
    m_venFim = CampoData(this, QStringLiteral("meDataVenFim"));
    // Without the issue range these two edits stay nullptr. The grid rows, the tab order and
    // btnOKClick all test the same flag before touching them.
    if (t.emissao) {
        m_emiIni = CampoData(this, QStringLiteral("MaskEdit1"));
        m_emiFim = CampoData(this, QStringLiteral("MaskEdit2"));
    }
    m_tipo = ComboTipoFluxo(this);
    m_saldo = CampoValor(this, QStringLiteral("DBEdit1"));
    m_video = new QCheckBox(QStringLiteral("Video"), this);
    m_video->setObjectName(QStringLiteral("CheckBox1"));
    auto* g = new QGridLayout;
    // Appends one grid row: the caption in column 0 and the first widget in column 1. When a
    // second widget is given, an "A" label goes in column 2 and that widget in column 3.
    auto par = [&](const char* rotulo, QWidget* a, QWidget* b) {
        const int linha = g->rowCount();
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, 0);
        g->addWidget(a, linha, 1);
        if (b) {
            g->addWidget(new QLabel(QStringLiteral("A"), this), linha, 2, Qt::AlignCenter);
            g->addWidget(b, linha, 3);
        }
    };
    par(t.codigo, m_codIni, m_codFim);
    par("Documento", m_docIni, m_docFim);
    par("Vencimento", m_venIni, m_venFim);
    if (t.emissao)
        par("Emissão", m_emiIni, m_emiFim);
    par("Tipo", m_tipo, nullptr);
    par("Saldo anterior", m_saldo, nullptr);
    // The checkbox takes a row of its own, under the field column.
    g->addWidget(m_video, g->rowCount(), 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    QPushButton* ok = Botao(this, QStringLiteral("Ok"), botoes);
    ok->setObjectName(QStringLiteral("btnOK"));
    QPushButton* cancelar = Botao(this, QStringLiteral("Cancelar"), botoes);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    connect(ok, &QPushButton::clicked, this, &JanelaFluxoTitulos::btnOKClick);
    connect(cancelar, &QPushButton::clicked, this, &QWidget::close);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(botoes);
    QList<QWidget*> ordem{m_codIni, m_codFim, m_docIni, m_docFim, m_venIni, m_venFim};
    if (t.emissao)
        ordem << m_emiIni << m_emiFim;
    ordem << m_tipo << m_saldo << m_video << ok << cancelar;
    // Chains neighbours pairwise. Without the issue range the list has 11 widgets, so 10 calls.
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    EnterAvanca(this);
}

void JanelaFluxoTitulos::btnOKClick()
{
    ParametrosFluxoTitulos p;
    // The code and document ranges are read without a failure check; only the dates and the amount
    // can abort the run.
    p.codIni = LeInteiro(m_codIni, 0);
    p.codFim = LeInteiro(m_codFim, 0);
    p.docIni = LeInteiro(m_docIni, 0);
    p.docFim = LeInteiro(m_docFim, 0);
    // Issue dates are validated before due dates, so a bad issue date is reported first.
    if (m_textos.emissao && !LeDatas({{m_emiIni, &p.emissaoIni}, {m_emiFim, &p.emissaoFim}}))
        return;
    if (!LeDatas({{m_venIni, &p.inicio}, {m_venFim, &p.fim}}))
        return;
    p.tipo = TipoFluxo(m_tipo);
    if (!LeValor(m_saldo, &p.saldoAnterior))
        return;
    // The report is owned here and destroyed when the method returns, after it has printed or
    // filled the screen.
    const std::unique_ptr<RelatorioTexto> r = relatorio(p);
    // TfoConsulta::acrescenta lets events run after each line, so the window is disabled to keep
    // Ok from being clicked again mid-run.
    setEnabled(false);
    if (m_video->isChecked()) {
        if (!m_tela)
            m_tela = new TfoConsulta(this);
        m_tela->setWindowTitle(QString::fromUtf8(m_textos.tituloTela));
        m_tela->show();
        m_tela->raise();
        // The memo is cleared here because show() on a window that is already visible raises no
        // new show event, so TfoConsulta's own clearing would not happen.
        m_tela->memo()->clear();
        r->executaTela();
        m_tela->acrescenta(r->linhasTela());
    } else {
        r->executa();
    }
    setEnabled(true);
}
