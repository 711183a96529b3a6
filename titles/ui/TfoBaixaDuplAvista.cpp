/*
 * Window that settles cash titles. The user picks a history code from HISTCC and an emission
 * period, and OK runs BaixaDuplicatasAvista with them while a ProgressoNaBarra ties the bar and
 * m_parar to the run. Cancelar stops a run in progress, otherwise it closes the window. Enter
 * moves focus between the code and the two dates.
 */
#include "titles/ui/TfoBaixaDuplAvista.h"

#include "core/BaseDados.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/RelatorioExecucao.h"
#include "core/Tabela.h"
#include "core/ui/Controles.h"
#include "core/ui/ProgressoNaBarra.h"
#include "titles/BaixaAvista.h"
#include "titles/ui/TFoBaixaDupli.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoBaixaDuplAvista);

TfoBaixaDuplAvista::TfoBaixaDuplAvista(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("TfoBaixaDuplAvista"));
    setWindowTitle(QStringLiteral("Baixa Duplicatas A Vista"));
    setAttribute(Qt::WA_DeleteOnClose);
    cmpHistorico = new CampoCodigoBaixa(this);
    // Both ends of the period start at today's date.
    edtInicio = new QDateEdit(QDate::currentDate(), this);
    edtFim = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit* d : {edtInicio, edtFim}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    barra = new QProgressBar(this);
    // A 0..1 range at 0 shows an empty bar until a run starts.
    barra->setRange(0, 1);
    barra->setValue(0);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(edtInicio);
    periodo->addWidget(new QLabel(QStringLiteral("A"), this));
    periodo->addWidget(edtFim);
    periodo->addStretch();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Historico"), cmpHistorico);
    form->addRow(QStringLiteral("Periodo de Emissao"), periodo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addWidget(barra);
    l->addLayout(botoes);
    setTabOrder(cmpHistorico->codigo, cmpHistorico->lista);
    setTabOrder(cmpHistorico->lista, edtInicio);
    setTabOrder(edtInicio, edtFim);
    setTabOrder(edtFim, btnOk);
    setTabOrder(btnOk, btnCancelar);
    connect(btnOk, &QPushButton::clicked, this, &TfoBaixaDuplAvista::OkClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfoBaixaDuplAvista::CancelarClick);
    for (QWidget* w : {static_cast<QWidget*>(cmpHistorico->codigo), static_cast<QWidget*>(edtInicio), static_cast<QWidget*>(edtFim)})
        w->installEventFilter(this);
    resize(520, 180);
}

void TfoBaixaDuplAvista::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    BaseDados& b = BaseDados::Norvel();
    {
        Tabela h(b, QStringLiteral("HISTCC.DB"));
        h.abre();
    }
    // The history list is filled only while empty, so showing the window again does not add the
    // entries twice.
    if (cmpHistorico->lista->count() == 0)
        cmpHistorico->preenche(b, QStringLiteral("SELECT Cod_Histo, DESC_HISTO FROM HISTCC ORDER BY DESC_HISTO"), {});
    cmpHistorico->setFocus();
}

bool TfoBaixaDuplAvista::eventFilter(QObject* o, QEvent* e)
{
    if (EnterAvancaFoco(o, e, [this] { focusNextChild(); }))
        return true;
    return QWidget::eventFilter(o, e);
}

void TfoBaixaDuplAvista::OkClick()
{
    // m_parar is cleared on every run, so a cancel from an earlier run cannot stop this one.
    m_parar = false;
    m_rodando = true;
    // The progress object lives until the end of OkClick, covering the whole settlement call.
    ProgressoNaBarra progresso(barra, &m_parar);
    // OK stays disabled for the length of the call and is enabled again when it returns.
    btnOk->setEnabled(false);
    BaixaDuplicatasAvista(BaseDados::Norvel(), cmpHistorico->valor(), edtInicio->date(), edtFim->date());
    btnOk->setEnabled(true);
    m_rodando = false;
}

void TfoBaixaDuplAvista::CancelarClick()
{
    // During a run Cancelar only asks it to stop through m_parar and the window stays open; a
    // second click after the run closes it.
    if (m_rodando)
        m_parar = true;
    else
        close();
}
