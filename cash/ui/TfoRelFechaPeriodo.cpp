#include "cash/ui/TfoRelFechaPeriodo.h"

#include "cash/CaixaLoja.h"
#include "cash/FechaPeriodo.h"
#include "cash/ui/CamposFluxo.h"
#include "core/Acesso.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "reports/ui/CamposRelatorio.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoRelFechaPeriodo);

TfoRelFechaPeriodo::TfoRelFechaPeriodo(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("foRelFechaPeriodo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Relatório de Fechamento de Período"));
    m_dataIni = CampoData(this, QStringLiteral("meDataIni"));
    m_dataFim = CampoData(this, QStringLiteral("meDataFim"));
    m_vendIni = CampoTexto(this, QStringLiteral("meVendIni"), QString(), 6);
    m_vendFim = CampoTexto(this, QStringLiteral("meVendFim"), QString(), 6);
    for (QLineEdit* e : {m_vendIni, m_vendFim}) {
        e->setInputMask(QStringLiteral("999999;_"));
        e->setMaximumWidth(90);
    }
    m_pgt = new QCheckBox(QStringLiteral("Somente Pagamentos"), this);
    m_pgt->setObjectName(QStringLiteral("cbPgt"));
    m_resumo = new QCheckBox(QStringLiteral("Somente Resumo"), this);
    m_resumo->setObjectName(QStringLiteral("cbResumo"));
    m_impr = new QCheckBox(QStringLiteral("Impressão Texto"), this);
    m_impr->setObjectName(QStringLiteral("cbImpr"));
    m_impr->setChecked(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Data Inicial"), m_dataIni);
    form->addRow(QStringLiteral("Data Final"), m_dataFim);
    form->addRow(QStringLiteral("Vend.Inicial"), m_vendIni);
    form->addRow(QStringLiteral("Vend.Final"), m_vendFim);
    auto* botoes = new QHBoxLayout;
    m_imprimir = Botao(this, QStringLiteral("Imprimir"), botoes);
    m_imprimir->setObjectName(QStringLiteral("btImprimir"));
    m_fechar = Botao(this, QStringLiteral("Fechar"), botoes);
    m_fechar->setObjectName(QStringLiteral("btFechar"));
    connect(m_imprimir, &QPushButton::clicked, this, &TfoRelFechaPeriodo::btImprimirClick);
    connect(m_fechar, &QPushButton::clicked, this, &QWidget::close);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(m_pgt);
    v->addWidget(m_resumo);
    v->addWidget(m_impr);
    v->addLayout(botoes);
    const QList<QWidget*> ordem{m_dataIni, m_dataFim, m_vendIni, m_vendFim, m_pgt, m_resumo, m_impr, m_imprimir, m_fechar};
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    EnterAvanca(this);
    resize(376, 260);
}

QLineEdit* TfoRelFechaPeriodo::campo(const QString& nome) const { return findChild<QLineEdit*>(nome); }
QCheckBox* TfoRelFechaPeriodo::opcao(const QString& nome) const { return findChild<QCheckBox*>(nome); }

void TfoRelFechaPeriodo::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    ValoresRelFechaPeriodo.HistoricoEntradasDiversas.clear();
    ValoresRelFechaPeriodo.HistoricoSaidasDiversas.clear();
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    m_dataIni->setText(hoje);
    m_dataFim->setText(hoje);
    m_vendIni->setText(QStringLiteral("000001"));
    m_vendFim->setText(QStringLiteral("999999"));
    if (EdicaoTextoObrigatorio(Sessao().EdicaoFilial)) {
        m_impr->setChecked(true);
        m_impr->setEnabled(false);
    }
    m_dataIni->setFocus();
}

void TfoRelFechaPeriodo::btImprimirClick()
{
    const DadosSessao& s = Sessao();
    if (s.EdicaoFilial == EdicaoRedeLojas) {
        Dialogo().mensagem(QStringLiteral("O fechamento da rede de lojas ainda não está disponível nesta versão."));
        return;
    }
    if (!m_impr->isChecked()) {
        Dialogo().mensagem(QStringLiteral("A prévia do relatório ainda não está disponível; marque \"Impressão Texto\"."));
        return;
    }
    FitaFechaPeriodo f;
    if (!LeDatas({{m_dataIni, &f.parametros.inicio}, {m_dataFim, &f.parametros.fim}}))
        return;
    f.textoInicio = m_dataIni->text();
    f.textoFim = m_dataFim->text();
    f.parametros.vendedorInicial = static_cast<int>(LeInteiro(m_vendIni, 0));
    f.parametros.vendedorFinal = static_cast<int>(LeInteiro(m_vendFim, 0));
    f.parametros.somentePagamentos = m_pgt->isChecked();
    f.parametros.somenteResumo = m_resumo->isChecked();
    f.parametros.impressaoTexto = true;
    f.edicao = s.EdicaoFilial;
    f.fechaCaixa = Consulta::escalar(BaseDados::Norvel(), QStringLiteral("SELECT FechaCaixa FROM Filial WHERE Filial = ?"),
                                     {s.CodigoFilial})
                       .toBool();
    f.abreFechamento = [](const QDate& dia) { MostraFechamentoCaixa(QStringLiteral("TfoFechamentoCaixa"), dia); };
    setEnabled(false);
    ImprimeTextoFechaPeriodo(BaseDados::Norvel(), f, [](int codigo) { return PedeSenhaAcesso(codigo); });
    setEnabled(true);
    m_fechar->setFocus();
}
