/*
 * Builds the duplicates-by-bank window with defaults from ParametrosBanco and today's date.
 * habilita enables the bank-name bounds only for the alphabetical order and the payment dates only
 * for the paid kinds, and it runs again whenever either combo changes. parametros reads every
 * field into ParametrosBanco, and btnOKClick runs the report with it only when that succeeds.
 */
#include "reports/ui/TFoRelDupliPorBanco.h"

#include "core/BaseDados.h"
#include "core/RegistroJanelas.h"

#include <QCheckBox>
#include <QComboBox>

XEVA_REGISTRA_JANELA(TFoRelDupliPorBanco);

TFoRelDupliPorBanco::TFoRelDupliPorBanco(QWidget* pai)
    : JanelaListagem(pai, QStringLiteral("FoRelDupliPorBanco"), QStringLiteral("Duplicatas Por Banco"))
{
    const QDate hoje = QDate::currentDate();
    const ParametrosBanco d;
    // Both boxes start without a choice, as the form shows them.
    m_ordem = combo(QStringLiteral("ComboBox"), QStringLiteral("Ordem"), {QStringLiteral("Alfabetica"), QStringLiteral("Codigo")}, -1);
    // Called right after the order combo, before the bound fields are added.
    quebraLinha();
    m_codIni = campoTexto(QStringLiteral("meCodigoInicial"), QStringLiteral("Codigo Banco Inicial"), QStringLiteral("0"), 6);
    m_codFim = campoTexto(QStringLiteral("meCodigoFinal"), QStringLiteral("Codigo Banco Final"), QStringLiteral("999999"), 6);
    m_nomeIni = campoTexto(QStringLiteral("meNomeInicial"), QStringLiteral("Nome Banco Inicial"), d.nomeInicial, 40);
    m_nomeFim = campoTexto(QStringLiteral("meNomeFinal"), QStringLiteral("Nome Banco Final"), d.nomeFinal, 40);
    m_docIni = campoTexto(QStringLiteral("meDocInicial"), QStringLiteral("Documento Inicial"), QStringLiteral("0"), 6);
    m_docFim = campoTexto(QStringLiteral("meDocFinal"), QStringLiteral("Documento Final"), QStringLiteral("999999"), 6);
    m_cliIni = campoTexto(QStringLiteral("meClienteInicial"), QStringLiteral("Nome Cliente Inicial"), QString(), 40);
    m_cliFim = campoTexto(QStringLiteral("meClienteFinal"), QStringLiteral("Nome Cliente Final"), d.clienteFinal, 40);
    m_tipo = combo(QStringLiteral("ComboBox1"), QStringLiteral("Tipo"),
                   {QStringLiteral("TODAS"), QStringLiteral("ABERTO"), QStringLiteral("PAGAS"), QStringLiteral("PAGAS EM ATRAZO")}, -1);
    // Every date field starts at today.
    m_hoje = campoData(QStringLiteral("meDataHoje"), QStringLiteral("Data de Hoje"), hoje);
    m_vctIni = campoData(QStringLiteral("meVctInicial"), QStringLiteral("Vencimento"), hoje);
    m_vctFim = campoData(QStringLiteral("meVctFinal"), QStringLiteral("A"), hoje);
    m_pagIni = campoData(QStringLiteral("mePagInicial"), QStringLiteral("Pagamento"), hoje);
    m_pagFim = campoData(QStringLiteral("mePagFinal"), QStringLiteral("A"), hoje);
    m_observacao = caixa(QStringLiteral("ImprObservacao"), QStringLiteral("Imprime Observação"));
    m_baixas = caixa(QStringLiteral("ImprBaixas"), QStringLiteral("Imprime Baixas"));
    m_pagina = caixa(QStringLiteral("PagBanco"), QStringLiteral("Pagina Por Banco"));
    termina();
    connect(m_ordem, &QComboBox::currentIndexChanged, this, &TFoRelDupliPorBanco::habilita);
    connect(m_tipo, &QComboBox::currentIndexChanged, this, &TFoRelDupliPorBanco::habilita);
    // Runs once at the start, when no order or kind is chosen, so the name and payment fields
    // begin disabled.
    habilita();
}

void TFoRelDupliPorBanco::habilita()
{
    // Index 0 is Alfabetica, so Codigo (1) or no choice (-1) disables the names.
    const bool alfabetica = m_ordem->currentIndex() == 0;
    m_nomeIni->setEnabled(alfabetica);
    m_nomeFim->setEnabled(alfabetica);
    // Indexes 2 and 3 are PAGAS and PAGAS EM ATRAZO.
    const bool pagas = m_tipo->currentIndex() == 2 || m_tipo->currentIndex() == 3;
    m_pagIni->setEnabled(pagas);
    m_pagFim->setEnabled(pagas);
}

bool TFoRelDupliPorBanco::parametros(ParametrosBanco* p)
{
    *p = ParametrosBanco{};
    // The payment dates are read even when their fields are disabled.
    if (!LeDatas({{m_hoje, &p->hoje}, {m_vctIni, &p->vencInicial}, {m_vctFim, &p->vencFinal}, {m_pagIni, &p->pagInicial},
                  {m_pagFim, &p->pagFinal}}))
        return false;
    // No order chosen walks the banks by code.
    p->alfabetica = m_ordem->currentIndex() == 0;
    // The second argument of each call is the same value as that field's default text.
    p->codigoInicial = LeInteiro(m_codIni, 0);
    p->codigoFinal = LeInteiro(m_codFim, 999999);
    p->nomeInicial = m_nomeIni->text();
    p->nomeFinal = m_nomeFim->text();
    p->docInicial = LeInteiro(m_docIni, 0);
    p->docFinal = LeInteiro(m_docFim, 999999);
    p->clienteInicial = m_cliIni->text();
    p->clienteFinal = m_cliFim->text();
    // Shifts the index to 1–4; for example, PAGAS at index 2 gives 3, and no choice gives 0.
    p->tipo = m_tipo->currentIndex() + 1;
    p->observacao = m_observacao->isChecked();
    p->baixas = m_baixas->isChecked();
    p->paginaPorBanco = m_pagina->isChecked();
    return true;
}

void TFoRelDupliPorBanco::btnOKClick()
{
    ParametrosBanco p;
    if (!parametros(&p))
        return;
    roda([&] {
        RelDupliPorBanco r(BaseDados::Norvel(), p);
        return r.executa();
    });
}
