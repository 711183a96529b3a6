#include "cash/ui/TFoRelFluxoAnalitico.h"

#include "cash/RelFluxoCaixa.h"
#include "cash/ui/CamposFluxo.h"
#include "cash/ui/TfoConsulta.h"
#include "core/BaseDados.h"
#include "core/RegistroJanelas.h"
#include "reports/ui/CamposRelatorio.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoRelFluxoAnalitico);

TFoRelFluxoAnalitico::TFoRelFluxoAnalitico(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("foRelFluxoAnalitico"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Fluxo de Caixa Analitico"));
    m_codIni = CampoTexto(this, QStringLiteral("meCodIni"), QStringLiteral("0"), 6);
    m_codFim = CampoTexto(this, QStringLiteral("meCodFim"), QStringLiteral("999999"), 6);
    m_docIni = CampoTexto(this, QStringLiteral("meDocIni"), QStringLiteral("0"), 6);
    m_docFim = CampoTexto(this, QStringLiteral("meDocFim"), QStringLiteral("999999"), 6);
    for (QLineEdit* e : {m_codIni, m_codFim, m_docIni, m_docFim})
        e->setInputMask(QStringLiteral("999999; "));
    m_venIni = CampoData(this, QStringLiteral("meDataVenIni"));
    m_venFim = CampoData(this, QStringLiteral("meDataVenFim"));
    m_tipo = ComboTipoFluxo(this);
    m_saldo = CampoValor(this, QStringLiteral("DBEdit1"));
    m_video = new QCheckBox(QStringLiteral("Video"), this);
    m_video->setObjectName(QStringLiteral("CheckBox1"));
    auto* g = new QGridLayout;
    auto par = [&](int linha, const char* rotulo, QWidget* a, QWidget* b) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, 0);
        g->addWidget(a, linha, 1);
        if (b) {
            g->addWidget(new QLabel(QStringLiteral("A"), this), linha, 2, Qt::AlignCenter);
            g->addWidget(b, linha, 3);
        }
    };
    par(0, "Codigo", m_codIni, m_codFim);
    par(1, "Documento", m_docIni, m_docFim);
    par(2, "Vencimento", m_venIni, m_venFim);
    par(3, "Tipo", m_tipo, nullptr);
    par(4, "Saldo anterior", m_saldo, nullptr);
    g->addWidget(m_video, 5, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    QPushButton* ok = Botao(this, QStringLiteral("Ok"), botoes);
    ok->setObjectName(QStringLiteral("btnOK"));
    QPushButton* cancelar = Botao(this, QStringLiteral("Cancelar"), botoes);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    connect(ok, &QPushButton::clicked, this, &TFoRelFluxoAnalitico::btnOKClick);
    connect(cancelar, &QPushButton::clicked, this, &QWidget::close);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(botoes);
    QWidget* ordem[] = {m_codIni, m_codFim, m_docIni, m_docFim, m_venIni, m_venFim, m_tipo, m_saldo, m_video, ok, cancelar};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    EnterAvanca(this);
}

void TFoRelFluxoAnalitico::btnOKClick()
{
    ParametrosFluxoAnalitico p;
    p.codIni = LeInteiro(m_codIni, 0);
    p.codFim = LeInteiro(m_codFim, 0);
    p.docIni = LeInteiro(m_docIni, 0);
    p.docFim = LeInteiro(m_docFim, 0);
    for (auto [e, d] : {std::pair{m_venIni, &p.inicio}, {m_venFim, &p.fim}}) {
        *d = LeData(e);
        if (!d->isValid())
            return;
    }
    p.tipo = TipoFluxo(m_tipo);
    if (!LeValor(m_saldo, &p.saldoAnterior))
        return;
    RelFluxoAnalitico r(BaseDados::Norvel(), p);
    setEnabled(false);
    if (m_video->isChecked()) {
        if (!m_tela)
            m_tela = new TfoConsulta(this);
        m_tela->setWindowTitle(QStringLiteral("Consulta Fluxo de Caixa Analitico"));
        m_tela->show();
        m_tela->raise();
        m_tela->memo()->clear();
        r.executaTela();
        m_tela->acrescenta(r.linhasTela());
    } else {
        r.executa();
    }
    setEnabled(true);
}
