/*
 * A window that collects issue and due date ranges plus a sort order, builds the cheque report
 * with MontaRelatorioCheques and previews it. The dates default to the current month: issue from
 * the first day to today, due from the first day to the last day. ImprimirClick checks all four
 * fields in order before building the filter. A failed build shows the returned error text instead
 * of a preview. The widget is deleted when it closes.
 */
#include "titles/ui/TfoRelCheques.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/RelatorioBandas.h"
#include "core/Rotinas.h"
#include "titles/Cheques.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoRelCheques);

namespace {
// The mask and the dd/MM/yyyy default text share one layout, and ImprimirClick parses the text
// with the same format.
QLineEdit* campoData(QWidget* pai, const QString& nome, const QDate& d)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
    e->setMaximumWidth(100);
    return e;
}
}  // namespace

TfoRelCheques::TfoRelCheques(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("foRelCheques"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Relatório de Cheques"));
    const QDate hoje = QDate::currentDate();
    const QDate inicioMes(hoje.year(), hoje.month(), 1);
    m_emiIni = campoData(this, QStringLiteral("EmissaoInicial"), inicioMes);
    m_emiFim = campoData(this, QStringLiteral("EmissaoFinal"), hoje);
    m_venIni = campoData(this, QStringLiteral("VencimentoInicial"), inicioMes);
    // One month after the first day, minus one day, is the month's last day; for a 30-day month
    // that is the 30th.
    m_venFim = campoData(this, QStringLiteral("VencimentoFinal"), inicioMes.addMonths(1).addDays(-1));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Emissão Inicial"), m_emiIni);
    form->addRow(QStringLiteral("Emissão Final"), m_emiFim);
    form->addRow(QStringLiteral("Vencimento Inicial"), m_venIni);
    form->addRow(QStringLiteral("Vencimento Final"), m_venFim);

    auto* ordem = new QGroupBox(QStringLiteral(" Ordem "), this);
    m_cliente = new QRadioButton(QStringLiteral("Cliente"), ordem);
    m_vencimento = new QRadioButton(QStringLiteral("Vencimento"), ordem);
    // Customer order is the default; the filter receives only m_cliente's state, so choosing
    // Vencimento passes false.
    m_cliente->setChecked(true);
    auto* lOrdem = new QHBoxLayout(ordem);
    lOrdem->addWidget(m_cliente);
    lOrdem->addWidget(m_vencimento);

    auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    connect(imprimir, &QPushButton::clicked, this, &TfoRelCheques::ImprimirClick);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(imprimir);
    botoes->addWidget(fechar);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ordem);
    layout->addLayout(botoes);
    // Each widget is chained to the next: eight widgets give seven setTabOrder calls, running from
    // the first date to Fechar.
    QWidget* tab[] = {m_emiIni, m_emiFim, m_venIni, m_venFim, m_cliente, m_vencimento, imprimir, fechar};
    for (size_t i = 1; i < std::size(tab); ++i)
        setTabOrder(tab[i - 1], tab[i]);
}

void TfoRelCheques::ImprimirClick()
{
    // A date that is not valid stops the report before anything is read.
    QDate datas[4];
    // The field order matches the filter's date order. The first invalid field takes focus and the
    // fields after it are not checked.
    QLineEdit* campos[] = {m_emiIni, m_emiFim, m_venIni, m_venFim};
    for (int i = 0; i < 4; ++i) {
        if (!ValidaData(campos[i]->text())) {
            campos[i]->setFocus();
            return;
        }
        datas[i] = QDate::fromString(campos[i]->text(), QStringLiteral("dd/MM/yyyy"));
    }
    FiltroRelatorioCheques f{datas[0], datas[1], datas[2], datas[3], m_cliente->isChecked()};
    QString erro;
    // erro is filled only when no report comes back; the branch name from the session is passed
    // along for the report.
    auto r = MontaRelatorioCheques(BaseDados::Norvel(), f, Sessao().NomeFilial, &erro);
    // On failure the window stays open with its values, so the user can adjust them and print
    // again.
    if (!r) {
        Dialogo().erro(erro);
        return;
    }
    VisualizaRelatorio(*r);
}
