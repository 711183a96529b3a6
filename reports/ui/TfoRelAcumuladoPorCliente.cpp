#include "reports/ui/TfoRelAcumuladoPorCliente.h"

#include "core/BaseDados.h"
#include "core/RegistroJanelas.h"
#include "reports/RelDupliPorEmissao.h"

XEVA_REGISTRA_JANELA(TfoRelAcumuladoPorCliente);

TfoRelAcumuladoPorCliente::TfoRelAcumuladoPorCliente(QWidget* pai)
    : JanelaListagem(pai, QStringLiteral("foRelAcumuladoPorCliente"), QStringLiteral("Acumulado Por Cliente"))
{
    const QDate hoje = QDate::currentDate();
    m_emiIni = campoData(QStringLiteral("meEmissaoIni"), QStringLiteral("Emissão"), hoje);
    m_emiFim = campoData(QStringLiteral("meEmissaoFim"), QStringLiteral("A"), hoje);
    m_cliIni = campoTexto(QStringLiteral("edCliIni"), QStringLiteral("Cliente"), QStringLiteral("0"), 6);
    m_cliFim = campoTexto(QStringLiteral("edCliFim"), QStringLiteral("A"), QStringLiteral("999999"), 6);
    m_vctIni = campoData(QStringLiteral("MaskEdit1"), QStringLiteral("Vencimento"));
    m_vctFim = campoData(QStringLiteral("MaskEdit2"), QStringLiteral("A"));
    termina();
}

void TfoRelAcumuladoPorCliente::btnOKClick()
{
    QDate emiIni, emiFim, vctIni, vctFim;
    if (!LeDatas({{m_emiIni, &emiIni}, {m_emiFim, &emiFim}, {m_vctIni, &vctIni}, {m_vctFim, &vctFim}}))
        return;
    roda([&] {
        RelAcumuladoPorCliente r(BaseDados::Norvel(), LeInteiro(m_cliIni, 0), LeInteiro(m_cliFim, 999999), emiIni, emiFim,
                                 vctIni, vctFim);
        return r.executa();
    });
}
