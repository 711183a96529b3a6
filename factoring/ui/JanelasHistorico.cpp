/*
 * Two report windows share one base. The user picks a person from a list built at construction,
 * and imprime asks the subclass's relatorio() to gather the history and build a banded report
 * while a progress bar advances. The report is then previewed and the window closes. Subclasses
 * must put any option widget in m_extra before calling monta(), which does the layout the base
 * constructor leaves out.
 */
#include "factoring/ui/JanelasHistorico.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/RegistroJanelas.h"
#include "core/RelatorioBandas.h"
#include "factoring/HistoricoFactoring.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoRelHistoricoContratantes);
XEVA_REGISTRA_JANELA(TfoRelHistoricoSacados);

JanelaHistorico::JanelaHistorico(bool contratante, QWidget* pai) : QWidget(pai, Qt::Window), m_contratante(contratante)
{
    setAttribute(Qt::WA_DeleteOnClose);
    cbPessoa = new QComboBox(this);
    // A monospace font gives every character of the list items the same width.
    QFont fixa(QStringLiteral("Liberation Mono"));
    fixa.setStyleHint(QFont::Monospace);
    cbPessoa->setFont(fixa);
    // The list comes from ItensHistorico for the session filial; imprime turns the chosen text
    // back into a code with CodigoItemHistorico.
    cbPessoa->addItems(ItensHistorico(BaseDados::Norvel(), Sessao().CodigoFilial, contratante));
    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    lbStatus = new QLabel(this);
    progresso = new QProgressBar(this);
    progresso->setValue(0);
    connect(btnImprimir, &QPushButton::clicked, this, &JanelaHistorico::imprime);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
}

void JanelaHistorico::monta()
{
    auto* form = new QFormLayout;
    form->addRow(m_contratante ? QStringLiteral("Contratante") : QStringLiteral("Sacado"), cbPessoa);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnFechar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    // m_extra is read here, so the subclass sets it before this call; without options the buttons
    // follow the list directly.
    if (m_extra)
        v->addWidget(m_extra);
    v->addLayout(botoes);
    v->addWidget(lbStatus);
    v->addWidget(progresso);
}

void JanelaHistorico::avanca(int feitos, int total)
{
    progresso->setMaximum(total);
    progresso->setValue(feitos);
    // Repaints the bar during the long run while user input stays queued. For example, feitos 3 of
    // total 12 shows 25%.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void JanelaHistorico::imprime()
{
    lbStatus->setText(QStringLiteral("Reunindo dados, aguarde..."));
    btnImprimir->setEnabled(false);
    // Lets the status text and the disabled button paint before the blocking work starts.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const int codigo = CodigoItemHistorico(cbPessoa->currentText());
    // Today's date is read once and passed to both the gathering and the report, so both use the
    // same day.
    const QDate hoje = QDate::currentDate();
    BaseDados& base = BaseDados::Norvel();
    const ProgressoHistorico passo = [this](int feitos, int total) { avanca(feitos, total); };
    std::unique_ptr<RelatorioBandas> rel = relatorio(base, codigo, hoje, passo);
    VisualizaRelatorio(*rel);
    // With WA_DeleteOnClose the window is deleted here, so the disabled button is never enabled
    // again.
    close();
}

TfoRelHistoricoContratantes::TfoRelHistoricoContratantes(QWidget* pai) : JanelaHistorico(true, pai)
{
    setObjectName(QStringLiteral("foRelHistoricoContratantes"));
    setWindowTitle(QStringLiteral("Relatório de Históricos de Contratantes"));
    auto* ordem = new QGroupBox(QStringLiteral(" Ordem de Impressão "), this);
    rbRazaoSocial = new QRadioButton(QStringLiteral("Razão Social do Contratante"), ordem);
    rbMunicipio = new QRadioButton(QStringLiteral("Município"), ordem);
    // Razão social is the default order; relatorio() passes only whether Município is checked.
    rbRazaoSocial->setChecked(true);
    auto* o = new QVBoxLayout(ordem);
    o->addWidget(rbRazaoSocial);
    o->addWidget(rbMunicipio);
    m_extra = ordem;
    monta();
    setTabOrder(cbPessoa, rbRazaoSocial);
    setTabOrder(rbRazaoSocial, rbMunicipio);
    setTabOrder(rbMunicipio, btnImprimir);
    setTabOrder(btnImprimir, btnFechar);
}

std::unique_ptr<RelatorioBandas> TfoRelHistoricoContratantes::relatorio(BaseDados& base, int codigo, const QDate& hoje,
                                                                      const ProgressoHistorico& passo)
{
    return MontaRelHistoricoContratantes(
        base, HistoricoContratantes(base, Sessao().CodigoFilial, codigo, rbMunicipio->isChecked(), hoje, passo), hoje);
}

std::unique_ptr<RelatorioBandas> TfoRelHistoricoSacados::relatorio(BaseDados& base, int codigo, const QDate& hoje,
                                                                 const ProgressoHistorico& passo)
{
    return MontaRelHistoricoSacados(base, HistoricoSacados(base, Sessao().CodigoFilial, codigo, hoje, passo), hoje);
}

TfoRelHistoricoSacados::TfoRelHistoricoSacados(QWidget* pai) : JanelaHistorico(false, pai)
{
    setObjectName(QStringLiteral("foRelHistoricoSacados"));
    setWindowTitle(QStringLiteral("Relatório de Históricos de Sacados"));
    monta();
    setTabOrder(cbPessoa, btnImprimir);
    setTabOrder(btnImprimir, btnFechar);
}
