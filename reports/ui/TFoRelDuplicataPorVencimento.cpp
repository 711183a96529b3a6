#include "reports/ui/TFoRelDuplicataPorVencimento.h"

#include "core/BaseDados.h"
#include "core/RegistroJanelas.h"
#include "core/ui/CamposRelatorio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoRelDuplicataPorVencimento);

TFoRelDuplicataPorVencimento::TFoRelDuplicataPorVencimento(QWidget* pai, bool lojas) : QWidget(pai, Qt::Window), m_lojas(lojas)
{
    setObjectName(lojas ? QStringLiteral("FoRelDupliPorVencimento2") : QStringLiteral("FoRelDuplicataPorVencimento"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Duplicatas por Vencimento"));
    const QDate hoje = QDate::currentDate();
    const ParametrosVencimento d = ParametrosVencimento::padrao(hoje);

    m_nomeIni = CampoTexto(this, QStringLiteral("meNomeInicial"), QString(), 40);
    m_nomeFim = CampoTexto(this, QStringLiteral("meNomeFinal"), QStringLiteral("zzz"), 40);
    m_codIni = CampoTexto(this, QStringLiteral("meCodigoInicial"), QStringLiteral("0"), 6);
    m_codFim = CampoTexto(this, QStringLiteral("meCodigoFinal"), QStringLiteral("999999"), 6);
    m_docIni = CampoTexto(this, QStringLiteral("meDocInicial"), QStringLiteral("0"), 6);
    m_docFim = CampoTexto(this, QStringLiteral("meDocFinal"), QStringLiteral("999999"), 6);
    m_bancoIni = CampoTexto(this, QStringLiteral("meBancoInicial"), QStringLiteral("0"), 9);
    m_bancoFim = CampoTexto(this, QStringLiteral("meBancoFinal"), QStringLiteral("999999999"), 9);
    m_tipo = new QComboBox(this);
    m_tipo->setObjectName(QStringLiteral("ComboBox1"));
    m_tipo->addItems({QStringLiteral("TODAS"), QStringLiteral("ABERTO"), QStringLiteral("PAGAS"), QStringLiteral("PAGAS EM ATRAZO")});
    m_tipo->setCurrentIndex(1);
    m_hoje = CampoData(this, QStringLiteral("meDataHoje"), hoje);
    m_baixadasAte = CampoData(this, QStringLiteral("meBaixadaAte"), d.baixadasAte);
    m_vctIni = CampoData(this, QStringLiteral("meVctInicial"));
    m_vctFim = CampoData(this, QStringLiteral("meVctFinal"));
    m_emiIni = CampoData(this, QStringLiteral("meEmiInicial"));
    m_emiFim = CampoData(this, QStringLiteral("meEmiFinal"));
    m_juro = CampoTexto(this, QStringLiteral("meJuroMensal"), QString(), 6);
    m_endereco = new QCheckBox(QStringLiteral("Imprime Endereço"), this);
    m_observacao = new QCheckBox(QStringLiteral("Imprime Observação"), this);
    m_baixas = new QCheckBox(QStringLiteral("Imprime Baixas"), this);
    m_deveJuros = new QCheckBox(QStringLiteral("Imprime Deve Juros"), this);
    m_sintetico = new QCheckBox(QStringLiteral("Relatório Sintético"), this);
    m_soFluxo = new QCheckBox(QStringLiteral("Somente com fluxo"), this);

    auto* g = new QGridLayout;
    int l = 0;
    auto par = [&](const char* a, QWidget* wa, const char* b, QWidget* wb) {
        g->addWidget(new QLabel(QString::fromUtf8(a), this), l, 0);
        g->addWidget(wa, l, 1);
        g->addWidget(new QLabel(QString::fromUtf8(b), this), l, 2);
        g->addWidget(wb, l, 3);
        ++l;
    };
    par("Nome Inicial", m_nomeIni, "Nome Final", m_nomeFim);
    par("Codigo Inicial", m_codIni, "Codigo Final", m_codFim);
    par("Tipo Doc  Inicial", m_docIni, "Tipo Doc. Final", m_docFim);
    if (!lojas)
        par("Banco inicial", m_bancoIni, "Banco final", m_bancoFim);
    par("Tipo", m_tipo, "Data de Hoje", m_hoje);
    par("Baixadas ate", m_baixadasAte, lojas ? "" : "Juros Mensal", m_juro);
    par("Vencimento", m_vctIni, "A", m_vctFim);
    par("Emissão", m_emiIni, "A", m_emiFim);

    auto* complemento = new QGroupBox(QStringLiteral("Complemento"), this);
    auto* lc = new QGridLayout(complemento);
    lc->addWidget(m_endereco, 0, 0);
    lc->addWidget(m_observacao, 0, 1);
    lc->addWidget(m_baixas, 1, 0);
    lc->addWidget(m_deveJuros, 1, 1);
    lc->addWidget(m_sintetico, 2, 0);
    lc->addWidget(m_soFluxo, 2, 1);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    connect(m_ok, &QPushButton::clicked, this, &TFoRelDuplicataPorVencimento::btnOKClick);
    connect(m_cancelar, &QPushButton::clicked, this, &QWidget::close);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_ok);
    botoes->addWidget(m_cancelar);

    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(complemento);
    v->addLayout(botoes);
    if (lojas) {
        for (QWidget* w : {static_cast<QWidget*>(m_bancoIni), static_cast<QWidget*>(m_bancoFim), static_cast<QWidget*>(m_juro),
                           static_cast<QWidget*>(complemento)})
            w->hide();
        m_hoje->setEnabled(false);
        m_baixadasAte->setEnabled(false);
        m_tipo->setEnabled(false);
    }
    QList<QWidget*> ordem{m_nomeIni, m_nomeFim, m_codIni, m_codFim, m_docIni, m_docFim};
    if (!lojas)
        ordem << m_bancoIni << m_bancoFim;
    ordem << m_tipo << m_hoje << m_baixadasAte;
    if (!lojas)
        ordem << m_juro;
    ordem << m_vctIni << m_vctFim << m_emiIni << m_emiFim;
    if (!lojas)
        ordem << m_endereco << m_observacao << m_baixas << m_deveJuros << m_sintetico << m_soFluxo;
    ordem << m_ok << m_cancelar;
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
}

bool TFoRelDuplicataPorVencimento::parametros(ParametrosVencimento* p)
{
    *p = ParametrosVencimento::padrao(QDate::currentDate());
    const std::pair<QLineEdit*, const char*> datas[] = {{m_vctIni, "Vencimento Inicial"}, {m_vctFim, "Vencimento Final"},
                                                        {m_emiIni, "Emissão Inicial"},   {m_emiFim, "Emissão Final"},
                                                        {m_hoje, "Data de Hoje"},        {m_baixadasAte, "Baixadas ate"}};
    for (const auto& [e, rotulo] : datas)
        if (!LeData(e, QString::fromUtf8(rotulo)).isValid())
            return false;
    p->nomeInicial = m_nomeIni->text();
    p->nomeFinal = m_nomeFim->text();
    p->codigoInicial = LeInteiro(m_codIni, 0);
    p->codigoFinal = LeInteiro(m_codFim, 999999);
    p->docInicial = LeInteiro(m_docIni, 0);
    p->docFinal = LeInteiro(m_docFim, 999999);
    if (!m_lojas) {
        p->bancoInicial = LeInteiro(m_bancoIni, 0);
        p->bancoFinal = LeInteiro(m_bancoFim, 999999999);
        p->juroMensal = LeTaxa(m_juro);
        p->endereco = m_endereco->isChecked();
        p->observacao = m_observacao->isChecked();
        p->baixas = m_baixas->isChecked();
        p->deveJuros = m_deveJuros->isChecked();
        p->sintetico = m_sintetico->isChecked();
    }
    p->tipo = static_cast<TipoListagem>(m_tipo->currentIndex() + 1);
    p->hoje = LeData(m_hoje);
    p->baixadasAte = LeData(m_baixadasAte);
    p->vencInicial = LeData(m_vctIni);
    p->vencFinal = LeData(m_vctFim);
    p->emiInicial = LeData(m_emiIni);
    p->emiFinal = LeData(m_emiFim);
    return true;
}

void TFoRelDuplicataPorVencimento::btnOKClick()
{
    ParametrosVencimento p;
    if (!parametros(&p))
        return;
    RelatorioTexto::Resultado r;
    setEnabled(false);
    if (m_lojas) {
        RelDupliPorVencimentoLojas rel(BaseDados::Norvel(), p);
        r = rel.executa();
    } else {
        RelDupliPorVencimento rel(BaseDados::Norvel(), p);
        r = rel.executa();
    }
    setEnabled(true);
    if (r == RelatorioTexto::Resultado::Recusado)
        return;
    if (p.sintetico && !m_lojas) {
        m_cancelar->setFocus();
        return;
    }
    close();
}
