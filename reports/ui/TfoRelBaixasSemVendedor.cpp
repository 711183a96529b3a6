#include "reports/ui/TfoRelBaixasSemVendedor.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/RelatorioBandas.h"
#include "reports/RelBaixasSemVendedor.h"
#include "core/ui/CamposRelatorio.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoRelBaixasSemVendedor);

TfoRelBaixasSemVendedor::TfoRelBaixasSemVendedor(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("foRelBaixasSemVendedor"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Relatório de baixas sem vendedor"));
    m_loja = new QComboBox(this);
    m_loja->addItem(QStringLiteral("Todas"));
    for (int n = 1; n <= 7; ++n)
        m_loja->addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    m_ini = CampoData(this, QStringLiteral("MaskEdit1"));
    m_fim = CampoData(this, QStringLiteral("MaskEdit2"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Loja"), m_loja);
    form->addRow(QStringLiteral("Data Inicial"), m_ini);
    form->addRow(QStringLiteral("Data Final"), m_fim);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    connect(ok, &QPushButton::clicked, this, &TfoRelBaixasSemVendedor::Button1Click);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(fechar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botoes);
    setTabOrder(m_loja, m_ini);
    setTabOrder(m_ini, m_fim);
    setTabOrder(m_fim, ok);
    setTabOrder(ok, fechar);
    for (QLineEdit* e : {m_ini, m_fim})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
}

void TfoRelBaixasSemVendedor::Button1Click()
{
    ParametrosBaixasSemVendedor p;
    p.loja = m_loja->currentIndex();
    p.inicio = LeData(m_ini);
    if (!p.inicio.isValid())
        return;
    p.fim = LeData(m_fim);
    if (!p.fim.isValid())
        return;
    ResultadoUniao u;
    auto rel = MontaRelBaixasSemVendedor(BaseDados::Norvel(), Sessao(), p, &u);
    if (!u.falhas.isEmpty())
        Dialogo().aviso(u.mensagemFalhas());
    VisualizaRelatorio(*rel);
    close();
}
