#include "reports/ui/TfoRelDupliPorVendedor.h"

#include "core/BaseDados.h"
#include "core/RegistroJanelas.h"

#include <QCheckBox>
#include <QComboBox>

XEVA_REGISTRA_JANELA(TfoRelDupliPorVendedor);

TfoRelDupliPorVendedor::TfoRelDupliPorVendedor(QWidget* pai)
    : JanelaListagem(pai, QStringLiteral("foRelDupliPorVendedor"), QStringLiteral("Relatorio de Duplicatas Por Vendedor"))
{
    const QDate hoje = QDate::currentDate();
    m_codIni = campoTexto(QStringLiteral("meCodigoInicial"), QStringLiteral("Vendedor Inicial"), QStringLiteral("0"), 6);
    m_codFim = campoTexto(QStringLiteral("meCodigoFinal"), QStringLiteral("Vendedor Final "), QStringLiteral("999999"), 6);
    m_docIni = campoTexto(QStringLiteral("meDocInicial"), QStringLiteral("Tipo docum. Inicial"), QStringLiteral("0"), 6);
    m_docFim = campoTexto(QStringLiteral("meDocFinal"), QStringLiteral("Tipo docum.final"), QStringLiteral("999999"), 6);
    m_tipo = combo(QStringLiteral("CbTipoDupli"), QStringLiteral("Tipo"),
                   {QStringLiteral("TODAS"), QStringLiteral("ABERTO"), QStringLiteral("VENCIDAS"), QStringLiteral("PAGAS"),
                    QStringLiteral("PAGAS C/ ATRAZO")},
                   1);
    m_hoje = campoData(QStringLiteral("meDataHoje"), QStringLiteral("Data de Hoje"), hoje);
    m_emiIni = campoData(QStringLiteral("meEmiInicial"), QStringLiteral("Emissao"), hoje);
    m_emiFim = campoData(QStringLiteral("meEmiFinal"), QStringLiteral("A"), hoje.addDays(30));
    m_vctIni = campoData(QStringLiteral("meVencInicial"), QStringLiteral("Vencimento"), hoje);
    m_vctFim = campoData(QStringLiteral("meVencFinal"), QStringLiteral("A"), hoje.addDays(30));
    m_pagIni = campoData(QStringLiteral("mePagInicial"), QStringLiteral("Pagamento"), hoje);
    m_pagFim = campoData(QStringLiteral("mePagFinal"), QStringLiteral("A"), hoje.addDays(30));
    m_baseBaixa = combo(QStringLiteral("ComboBox2"), QStringLiteral("Baixa por Data"),
                        {QStringLiteral("DE PAGAMENTO"), QStringLiteral("CONTABIL")}, -1);
    m_endereco = caixa(QStringLiteral("ImprEndereco"), QStringLiteral("Imprime Endereço"));
    m_observacao = caixa(QStringLiteral("ImprObservacao"), QStringLiteral("Imprime Observação"));
    m_baixas = caixa(QStringLiteral("ImprBaixas"), QStringLiteral("Imprime Baixas"));
    m_pagina = caixa(QStringLiteral("ImprPagVendedor"), QStringLiteral("Imprime Pagina por Vendedor"));
    m_ipiFrete = caixa(QStringLiteral("ImprIpiFre"), QStringLiteral("Imprime IPI e Frete"));
    termina();
    connect(m_tipo, &QComboBox::currentIndexChanged, this, &TfoRelDupliPorVendedor::habilita);
    habilita();
}

void TfoRelDupliPorVendedor::habilita()
{
    const bool pagas = m_tipo->currentIndex() >= 3;
    m_pagIni->setEnabled(pagas);
    m_pagFim->setEnabled(pagas);
}

bool TfoRelDupliPorVendedor::parametros(ParametrosVendedor* p)
{
    *p = ParametrosVendedor{};
    if (!LeDatas({{m_hoje, &p->hoje}, {m_emiIni, &p->emiInicial}, {m_emiFim, &p->emiFinal}, {m_vctIni, &p->vencInicial},
                  {m_vctFim, &p->vencFinal}, {m_pagIni, &p->pagInicial}, {m_pagFim, &p->pagFinal}}))
        return false;
    p->codigoInicial = LeInteiro(m_codIni, 0);
    p->codigoFinal = LeInteiro(m_codFim, 999999);
    p->docInicial = LeInteiro(m_docIni, 0);
    p->docFinal = LeInteiro(m_docFim, 999999);
    p->tipo = m_tipo->currentIndex() + 1;
    p->dataPagamento = m_baseBaixa->currentIndex() == 0;
    p->endereco = m_endereco->isChecked();
    p->observacao = m_observacao->isChecked();
    p->baixas = m_baixas->isChecked();
    p->paginaPorVendedor = m_pagina->isChecked();
    p->ipiFrete = m_ipiFrete->isChecked();
    return true;
}

void TfoRelDupliPorVendedor::btnOKClick()
{
    ParametrosVendedor p;
    if (!parametros(&p))
        return;
    roda([&] {
        RelDupliPorVendedor r(BaseDados::Norvel(), p);
        return r.executa();
    });
}
