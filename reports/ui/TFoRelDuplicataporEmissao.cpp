#include "reports/ui/TFoRelDuplicataporEmissao.h"

#include "reports/EdicoesRelatorios.h"
#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/RegistroJanelas.h"

#include <QCheckBox>
#include <QComboBox>

XEVA_REGISTRA_JANELA(TFoRelDuplicataporEmissao);

TFoRelDuplicataporEmissao::TFoRelDuplicataporEmissao(QWidget* pai)
    : JanelaListagem(pai, QStringLiteral("FoRelDuplicataporEmissao"), QStringLiteral("Duplicatas por Emissão "))
{
    m_cliIni = campoTexto(QStringLiteral("meCodigoInicial"), QStringLiteral("Cliente Inicial"), QStringLiteral("0"), 6);
    m_cliFim = campoTexto(QStringLiteral("meCodigoFinal"), QStringLiteral("Cliente Final"), QStringLiteral("999999"), 6);
    m_docIni = campoTexto(QStringLiteral("meDocInicial"), QStringLiteral("Documento Inicial"), QStringLiteral("0"), 6);
    m_docFim = campoTexto(QStringLiteral("meDocFinal"), QStringLiteral("Documento Final"), QStringLiteral("999999"), 6);
    m_tipo = combo(QStringLiteral("ComboBox1"), QStringLiteral("Tipo"),
                   {QStringLiteral("TODAS"), QStringLiteral("ABERTO"), QStringLiteral("PAGAS"), QStringLiteral("PAGAS EM ATRAZO")}, 0);
    m_hoje = campoData(QStringLiteral("meDataHoje"), QStringLiteral("Data de Hoje"));
    m_emiIni = campoData(QStringLiteral("meEmiInicial"), QStringLiteral("Data de Emissão"));
    m_emiFim = campoData(QStringLiteral("meEmiFinal"), QStringLiteral("A"));
    m_vctIni = campoData(QStringLiteral("MaskEdit1"), QStringLiteral("Data Vencimento"));
    m_vctFim = campoData(QStringLiteral("MaskEdit2"), QStringLiteral("A"));
    m_dupIni = campoTexto(QStringLiteral("Edit1"), QStringLiteral("Duplicata Inicial"), QString(), 10);
    m_dupFim = campoTexto(QStringLiteral("Edit2"), QStringLiteral("Final"), QStringLiteral("zzzzzzzzzz"), 10);
    m_banco = campoTexto(QStringLiteral("MeCodigoBanco"), QStringLiteral("Código Banco"), QStringLiteral("0"), 8);
    m_ordem = combo(QStringLiteral("ComboBox2"), QStringLiteral("Ordem"),
                    {QStringLiteral("Data Emissao + Cód.Cliente/Fornecedor"), QStringLiteral("Data Emissao + Nome Cliente/Fornecedor"),
                     QStringLiteral("Data Emissao + Duplicata"), QStringLiteral("Data Emissao + Fantasia")},
                    0);
    m_endereco = caixa(QStringLiteral("ImprEndereco"), QStringLiteral("Imprime Endereço"));
    m_observacao = caixa(QStringLiteral("ImprObservacao"), QStringLiteral("Imprime Observação"));
    m_baixas = caixa(QStringLiteral("ImprBaixas"), QStringLiteral("Imprime Baixas"));
    m_totalDia = caixa(QStringLiteral("TotalPorDia"), QStringLiteral("Imprime Total Por Dia"));
    m_origem = caixa(QStringLiteral("ImprOrigem"), QStringLiteral("Imprime Origem Valores"));
    m_origem->setVisible(EdicaoOrigemValores(Sessao().EdicaoFilial));
    termina();
}

bool TFoRelDuplicataporEmissao::parametros(ParametrosEmissao* p)
{
    *p = ParametrosEmissao{};
    if (!LeDatas({{m_hoje, &p->hoje}, {m_emiIni, &p->emiInicial}, {m_emiFim, &p->emiFinal}, {m_vctIni, &p->vencInicial},
                  {m_vctFim, &p->vencFinal}}))
        return false;
    p->codigoInicial = LeInteiro(m_cliIni, 0);
    p->codigoFinal = LeInteiro(m_cliFim, 999999);
    p->docInicial = LeInteiro(m_docIni, 0);
    p->docFinal = LeInteiro(m_docFim, 999999);
    p->tipo = static_cast<TipoListagem>(m_tipo->currentIndex() + 1);
    p->dupInicial = m_dupIni->text();
    p->dupFinal = m_dupFim->text();
    p->banco = LeInteiro(m_banco, 0);
    p->ordem = m_ordem->currentIndex();
    p->endereco = m_endereco->isChecked();
    p->observacao = m_observacao->isChecked();
    p->baixas = m_baixas->isChecked();
    p->totalPorDia = m_totalDia->isChecked();
    p->origem = m_origem->isVisibleTo(this) && m_origem->isChecked();
    return true;
}

void TFoRelDuplicataporEmissao::btnOKClick()
{
    ParametrosEmissao p;
    if (!parametros(&p))
        return;
    roda([&] {
        RelDupliPorEmissao r(BaseDados::Norvel(), p);
        return r.executa();
    });
}
