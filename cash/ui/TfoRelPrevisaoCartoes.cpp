/*
 * Builds the card-forecast report window: brand, issue and due date ranges, and one of three print
 * modes. The brand list is reloaded from the database each time the window is shown; printing
 * passes the chosen brand, the mode id and the full brand list to RelPrevisaoCartoes.
 */
#include "cash/ui/TfoRelPrevisaoCartoes.h"

#include "cash/RelFluxoCaixa.h"
#include "cash/ui/CamposFluxo.h"
#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/CamposRelatorio.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoRelPrevisaoCartoes);

TfoRelPrevisaoCartoes::TfoRelPrevisaoCartoes(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("foRelPrevisaoCartoes"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Relatório de previsões de cartões de crédito"));
    m_bandeira = new QComboBox(this);
    m_bandeira->setObjectName(QStringLiteral("ComboBox1"));
    m_emiIni = CampoData(this, QStringLiteral("MaskEdit1"));
    m_emiFim = CampoData(this, QStringLiteral("MaskEdit2"));
    m_venIni = CampoData(this, QStringLiteral("MaskEdit3"));
    m_venFim = CampoData(this, QStringLiteral("MaskEdit4"));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Bandeira"), this), 0, 0);
    g->addWidget(m_bandeira, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Período de emissão"), this), 1, 0);
    g->addWidget(m_emiIni, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("a"), this), 1, 2, Qt::AlignCenter);
    g->addWidget(m_emiFim, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Período de vencimento"), this), 2, 0);
    g->addWidget(m_venIni, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("a"), this), 2, 2, Qt::AlignCenter);
    g->addWidget(m_venFim, 2, 3);
    auto* grupo = new QGroupBox(QStringLiteral(" Imprimir "), this);
    auto* gv = new QVBoxLayout(grupo);
    m_modo = new QButtonGroup(this);
    // The button ids 0–2 follow this array order and become p.modo; "Total Geral" (id 2) starts
    // selected.
    const char* const modos[] = {"Relatório Completo", "Totais por Data", "Total Geral"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(modos[i]), grupo);
        m_modo->addButton(r, i);
        gv->addWidget(r);
    }
    m_modo->button(2)->setChecked(true);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    QPushButton* imprimir = Botao(this, QStringLiteral("Imprimir"), botoes);
    QPushButton* fechar = Botao(this, QStringLiteral("Fechar"), botoes);
    connect(imprimir, &QPushButton::clicked, this, &TfoRelPrevisaoCartoes::Button1Click);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(grupo);
    v->addLayout(botoes);
    // Only the first radio button joins the tab chain; the others are reached within the group.
    QWidget* ordem[] = {m_bandeira, m_emiIni, m_emiFim, m_venIni, m_venFim, m_modo->button(0), imprimir, fechar};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    EnterAvanca(this);
}

// On a failed load the error is shown, but the combo is still rebuilt from whatever m_bandeiras
// holds. "TODAS" always sits at index 0, ahead of the loaded brands.
void TfoRelPrevisaoCartoes::showEvent(QShowEvent* e)
{
    QString erro;
    if (!BandeirasCartoes(BaseDados::Norvel(), Sessao().CodigoFilial, &m_bandeiras, &erro))
        Dialogo().erro(erro);
    m_bandeira->clear();
    m_bandeira->addItem(QStringLiteral("TODAS"));
    m_bandeira->addItems(m_bandeiras);
    QWidget::showEvent(e);
}

void TfoRelPrevisaoCartoes::Button1Click()
{
    ParametrosPrevisaoCartoes p;
    if (!LeDatas({{m_emiIni, &p.emissaoIni}, {m_emiFim, &p.emissaoFim}, {m_venIni, &p.vencimentoIni}, {m_venFim, &p.vencimentoFim}}))
        return;
    p.bandeira = m_bandeira->currentText();
    p.modo = m_modo->checkedId();
    // The combo text is passed as it is, so "TODAS" reaches the report as the brand.
    p.bandeiras = m_bandeiras;
    // The window is disabled only while executa runs.
    setEnabled(false);
    RelPrevisaoCartoes r(BaseDados::Norvel(), p);
    const auto resultado = r.executa();
    setEnabled(true);
    // The window closes on any outcome except Recusado, which keeps it open for another try.
    if (resultado != RelatorioTexto::Resultado::Recusado)
        close();
}
