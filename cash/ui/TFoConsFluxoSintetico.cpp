/*
 * Shows the synthetic cash flow one page of at most twelve days at a time, in a read-only 12 by 5
 * grid of edits. Iniciar reads the date range, starts the walk in m_fluxo and loads the first
 * page; while a walk runs, the same button reads "Parar" and stops it. Proxima clears the grid and
 * fills it with the next page from m_fluxo. The aoSomarDia callback writes each day being summed
 * into the date label. Closing the window stops any walk still running.
 */
#include "cash/ui/TFoConsFluxoSintetico.h"

#include "core/BaseDados.h"
#include "core/Formata.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/CamposRelatorio.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoConsFluxoSintetico);

namespace {
// Object-name prefixes, one per grid column. The date column gets a plain row number ("v1" to
// "v12"); the amount columns get two digits ("e01" to "sa12").
const char* const Prefixos[] = {"v", "e", "s", "sd", "sa"};
}

TFoConsFluxoSintetico::TFoConsFluxoSintetico(QWidget* pai) : QWidget(pai, Qt::Window), m_fluxo(BaseDados::Norvel())
{
    setObjectName(QStringLiteral("FoConsFluxoSintetico"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Fluxo de Caixa Sintetico"));
    m_ini = CampoData(this, QStringLiteral("MaskEdit1"));
    m_fim = CampoData(this, QStringLiteral("MaskEdit2"));
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Data Inicial"), this));
    topo->addWidget(m_ini);
    topo->addSpacing(12);
    topo->addWidget(new QLabel(QStringLiteral("Data Final"), this));
    topo->addWidget(m_fim);
    topo->addStretch();
    m_data = new QLabel(QStringLiteral("Data"), this);
    m_data->setObjectName(QStringLiteral("Label8"));
    m_data->setMinimumWidth(90);
    topo->addWidget(m_data);

    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(4);
    grade->setVerticalSpacing(2);
    const char* const titulos[] = {"Vencimento", "Entrada", "Saida", "Saldo do Dia", "Saldo Acumulado"};
    for (int c = 0; c < 5; ++c) {
        auto* t = new QLabel(QString::fromLatin1(titulos[c]), this);
        t->setAlignment(c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        grade->addWidget(t, 0, c);
    }
    // A monospaced font keeps the right-aligned amounts lined up from row to row.
    QFont fixa(QStringLiteral("Liberation Mono"));
    fixa.setStyleHint(QFont::Monospace);
    for (int n = 0; n < 12; ++n)
        for (int c = 0; c < 5; ++c) {
            auto* e = new QLineEdit(this);
            e->setReadOnly(true);
            // With no focus, the 60 cells stay out of the tab chain, which runs from the dates to
            // the buttons.
            e->setFocusPolicy(Qt::NoFocus);
            e->setFont(fixa);
            // Example: row n = 8, column c = 3 gives "sd" + "09" = "sd09"; row 0, column 0 gives
            // "v1".
            e->setObjectName(QString::fromLatin1(Prefixos[c])
                             + (c == 0 ? QString::number(n + 1) : QStringLiteral("%1").arg(n + 1, 2, 10, QLatin1Char('0'))));
            e->setAlignment(c == 0 ? Qt::AlignLeft : Qt::AlignRight);
            e->setMinimumWidth(c == 0 ? 90 : 130);
            grade->addWidget(e, n + 1, c);
            m_celulas[n][c] = e;
        }
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    m_iniciar = new QPushButton(QStringLiteral("Iniciar"), this);
    m_iniciar->setObjectName(QStringLiteral("btnIniciar"));
    m_proximo = new QPushButton(QStringLiteral("Proxima"), this);
    m_proximo->setObjectName(QStringLiteral("btnProximo"));
    m_fechar = new QPushButton(QStringLiteral("Fechar"), this);
    m_fechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton* b : {m_iniciar, m_proximo, m_fechar})
        botoes->addWidget(b);
    connect(m_iniciar, &QPushButton::clicked, this, &TFoConsFluxoSintetico::btnIniciarClick);
    connect(m_proximo, &QPushButton::clicked, this, &TFoConsFluxoSintetico::btnProximoClick);
    connect(m_fechar, &QPushButton::clicked, this, &QWidget::close);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addLayout(grade);
    v->addLayout(botoes);
    setTabOrder(m_ini, m_fim);
    setTabOrder(m_fim, m_iniciar);
    setTabOrder(m_iniciar, m_proximo);
    setTabOrder(m_proximo, m_fechar);
    // Enter in either date edit moves the focus on; these are the only editable fields.
    connect(m_ini, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(m_fim, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    // Called with each day as it is summed, so the label shows how far the walk has reached.
    m_fluxo.aoSomarDia = [this](const QDate& d) { m_data->setText(d.toString(QStringLiteral("dd/MM/yyyy"))); };
}

void TFoConsFluxoSintetico::closeEvent(QCloseEvent* e)
{
    // A walk still running ends at once; the window goes when it returns.
    m_fluxo.para();
    QWidget::closeEvent(e);
}

void TFoConsFluxoSintetico::limpaGrade()
{
    for (auto& linha : m_celulas)
        for (QLineEdit* e : linha)
            e->clear();
    // Pending events then run, so the emptied grid is painted before the next page is fetched.
    Dialogo().processaEventos();
}

void TFoConsFluxoSintetico::btnIniciarClick()
{
    // The button text doubles as the state. "Parar" means a walk started here is running:
    // re-enable the dates, restore the caption and stop it.
    if (m_iniciar->text() == QLatin1String("Parar")) {
        m_ini->setEnabled(true);
        m_fim->setEnabled(true);
        m_iniciar->setText(QStringLiteral("Iniciar"));
        m_fluxo.para();
        return;
    }
    // A second start is ignored while m_fluxo reports a walk in progress.
    if (m_fluxo.emAndamento())
        return;
    const QDate ini = LeData(m_ini);
    if (!ini.isValid())
        return;
    const QDate fim = LeData(m_fim);
    if (!fim.isValid())
        return;
    m_ini->setEnabled(false);
    m_fim->setEnabled(false);
    m_iniciar->setText(QStringLiteral("Parar"));
    // The walk is started first, then the grid is cleared and btnProximoClick loads the first
    // page.
    m_fluxo.inicia(ini, fim);
    limpaGrade();
    btnProximoClick();
}

void TFoConsFluxoSintetico::btnProximoClick()
{
    // Proxima does nothing while a walk is in progress.
    if (m_fluxo.emAndamento())
        return;
    limpaGrade();
    const QList<LinhaFluxoDia> linhas = m_fluxo.proxima();
    Formata f;
    // The loop relies on proxima returning no more lines than the grid's twelve rows, since row n
    // indexes m_celulas directly.
    for (int n = 0; n < linhas.size(); ++n) {
        const LinhaFluxoDia& l = linhas[n];
        m_celulas[n][0]->setText(l.dia.toString(QStringLiteral("dd/MM/yyyy")));
        const Dinheiro v[] = {l.entrada, l.saida, l.saldoDia, l.saldoAcumulado};
        for (int c = 0; c < 4; ++c)
            m_celulas[n][c + 1]->setText(f.limpa().numero(v[c], 14, 2).emTexto());
    }
}
