#include "reports/ui/TfoRelFaixaDupli.h"

#include "core/BaseDados.h"
#include "core/RegistroJanelas.h"
#include "reports/RelFaixaDupli.h"
#include "core/ui/CamposRelatorio.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoRelFaixaDupli);

TfoRelFaixaDupli::TfoRelFaixaDupli(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("foRelFaixaDupli"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Posição de duplicatas por faixa"));
    m_ini = CampoData(this, QStringLiteral("MaskEdit1"));
    m_fim = CampoData(this, QStringLiteral("MaskEdit2"));
    m_base = CampoData(this, QStringLiteral("MaskEdit3"), QDate::currentDate());
    m_listar = new QCheckBox(QStringLiteral("Listar Clientes am aberto"), this);
    m_dias = new QSpinBox(this);
    m_dias->setRange(0, 9999);
    m_dias->setValue(5);
    m_dias->setEnabled(false);
    connect(m_listar, &QCheckBox::toggled, m_dias, &QWidget::setEnabled);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Vencimento Inicial"), m_ini);
    form->addRow(QStringLiteral("Vencimento Final"), m_fim);
    form->addRow(QStringLiteral("Data Base"), m_base);
    form->addRow(m_listar);
    form->addRow(QStringLiteral("Dias para atraso"), m_dias);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    connect(ok, &QPushButton::clicked, this, &TfoRelFaixaDupli::Button1Click);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(fechar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botoes);
    QWidget* ordem[] = {m_ini, m_fim, m_base, m_listar, m_dias, ok, fechar};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    for (QLineEdit* e : {m_ini, m_fim, m_base})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
}

void TfoRelFaixaDupli::Button1Click()
{
    ParametrosFaixa p;
    p.vencInicial = LeData(m_ini);
    if (!p.vencInicial.isValid())
        return;
    p.vencFinal = LeData(m_fim);
    if (!p.vencFinal.isValid())
        return;
    p.dataBase = LeData(m_base);
    if (!p.dataBase.isValid())
        return;
    p.listarClientes = m_listar->isChecked();
    p.diasAtraso = m_dias->value();
    setEnabled(false);
    RelFaixaDupli r(BaseDados::Norvel(), p);
    const auto resultado = r.executa();
    setEnabled(true);
    if (resultado == RelatorioTexto::Resultado::Impresso)
        close();
}
