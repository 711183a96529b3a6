#include "reports/ui/TfoRelDiarioAuxiliar.h"

#include "core/BaseDados.h"
#include "core/RegistroJanelas.h"
#include "reports/RelDiarioAuxiliar.h"
#include "core/ui/CamposRelatorio.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoRelDiarioAuxiliar);

namespace {
// "99999999,99" typed in the mask: the digits with two decimals.
Dinheiro valorDigitado(QLineEdit* e)
{
    QString t = e->text();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return Dinheiro::deDouble(t.trimmed().toDouble());
}
}  // namespace

TfoRelDiarioAuxiliar::TfoRelDiarioAuxiliar(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("foRelDiarioAuxiliar"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Relatorio Diario Auxiliar"));
    const QDate hoje = QDate::currentDate();
    m_ini = CampoData(this, QStringLiteral("meData_Ini"), hoje);
    m_fim = CampoData(this, QStringLiteral("meData_Fim"), hoje);
    m_credito = CampoTexto(this, QStringLiteral("meVal_Credito"), QString());
    m_debito = CampoTexto(this, QStringLiteral("meVal_Debito"), QString());
    for (QLineEdit* e : {m_credito, m_debito}) {
        e->setInputMask(QStringLiteral("99999999,99;0"));
        e->setText(QStringLiteral("0000000000"));
        e->setAlignment(Qt::AlignRight);
    }
    m_cliIni = CampoTexto(this, QStringLiteral("edCod_CliIni"), QStringLiteral("000000"), 6);
    m_cliFim = CampoTexto(this, QStringLiteral("edCod_CliFim"), QStringLiteral("000000"), 6);
    m_avista = new QCheckBox(QStringLiteral("Emitir duplicatas a Vista"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Data Inicial"), m_ini);
    form->addRow(QStringLiteral("Data Final"), m_fim);
    form->addRow(QStringLiteral("Saldo a Credito"), m_credito);
    form->addRow(QStringLiteral("Saldo a Debito"), m_debito);
    form->addRow(QStringLiteral("Cliente Inicial"), m_cliIni);
    form->addRow(QStringLiteral("Cliente Final"), m_cliFim);
    form->addRow(m_avista);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    connect(ok, &QPushButton::clicked, this, &TfoRelDiarioAuxiliar::Button1Click);
    connect(cancelar, &QPushButton::clicked, this, &QWidget::close);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botoes);
    QWidget* ordem[] = {m_ini, m_fim, m_credito, m_debito, m_cliIni, m_cliFim, m_avista, ok, cancelar};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
}

void TfoRelDiarioAuxiliar::Button1Click()
{
    ParametrosDiario p;
    p.inicio = LeData(m_ini);
    if (!p.inicio.isValid())
        return;
    p.fim = LeData(m_fim);
    if (!p.fim.isValid())
        return;
    p.saldoCredito = valorDigitado(m_credito);
    p.saldoDebito = valorDigitado(m_debito);
    p.clienteInicial = LeInteiro(m_cliIni, 0);
    p.clienteFinal = LeInteiro(m_cliFim, 0);
    p.aVista = m_avista->isChecked();
    RelDiarioAuxiliar r(BaseDados::Norvel(), p);
    ImprimeEFecha(this, r);
}
