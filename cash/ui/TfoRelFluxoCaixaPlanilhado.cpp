/*
 * Collects a date range, a six-digit document range and a totals-only option, and hands them to
 * RelFluxoPlanilhado. The window prints and closes through ImprimeEFecha.
 */
#include "cash/ui/TfoRelFluxoCaixaPlanilhado.h"

#include "cash/RelFluxoCaixa.h"
#include "cash/ui/CamposFluxo.h"
#include "core/BaseDados.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/CamposRelatorio.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoRelFluxoCaixaPlanilhado);

TfoRelFluxoCaixaPlanilhado::TfoRelFluxoCaixaPlanilhado(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("foRelFluxoCaixaPlanilhado"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Fluxo de Caixa Planilhado"));
    m_ini = CampoData(this, QStringLiteral("MaskEdit1"));
    m_fim = CampoData(this, QStringLiteral("MaskEdit2"));
    // Document fields start at "000000" and "999999", covering the full range unless narrowed.
    m_docIni = CampoTexto(this, QStringLiteral("Edit1"), QStringLiteral("000000"), 6);
    m_docFim = CampoTexto(this, QStringLiteral("Edit2"), QStringLiteral("999999"), 6);
    m_totais = new QCheckBox(QStringLiteral("Somente os totais"), this);
    m_totais->setObjectName(QStringLiteral("CheckBox1"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Data Inicial"), m_ini);
    form->addRow(QStringLiteral("Data Final"), m_fim);
    form->addRow(QStringLiteral("Documento Inicial"), m_docIni);
    form->addRow(QStringLiteral("Documento Final"), m_docFim);
    form->addRow(m_totais);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    QPushButton* ok = Botao(this, QStringLiteral("OK"), botoes);
    QPushButton* cancelar = Botao(this, QStringLiteral("Cancelar"), botoes);
    connect(ok, &QPushButton::clicked, this, &TfoRelFluxoCaixaPlanilhado::Button1Click);
    connect(cancelar, &QPushButton::clicked, this, &QWidget::close);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botoes);
    QWidget* ordem[] = {m_ini, m_fim, m_docIni, m_docFim, m_totais, ok, cancelar};
    // The tab chain follows the array order, ending at Cancelar.
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    EnterAvanca(this);
}

void TfoRelFluxoCaixaPlanilhado::Button1Click()
{
    ParametrosFluxoPlanilhado p;
    if (!LeDatas({{m_ini, &p.inicio}, {m_fim, &p.fim}}))
        return;
    // Both numbers are parsed before checking. If the start fails, its text is reported even when
    // the end is also bad. For example, "12a" and "999999" gives "'12a' não é um número válido."
    // with focus on the start field.
    bool ok1 = false, ok2 = false;
    p.docIni = m_docIni->text().trimmed().toLongLong(&ok1);
    p.docFim = m_docFim->text().trimmed().toLongLong(&ok2);
    if (!ok1 || !ok2) {
        Dialogo().erro(QStringLiteral("'") + (ok1 ? m_docFim : m_docIni)->text() + QStringLiteral("' não é um número válido."));
        (ok1 ? m_docFim : m_docIni)->setFocus();
        return;
    }
    // ImprimeEFecha receives this window with the report built from the finished parameters.
    p.somenteTotais = m_totais->isChecked();
    RelFluxoPlanilhado r(BaseDados::Norvel(), p);
    ImprimeEFecha(this, r);
}
