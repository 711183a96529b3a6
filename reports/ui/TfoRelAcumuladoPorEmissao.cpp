#include "reports/ui/TfoRelAcumuladoPorEmissao.h"

#include "core/BaseDados.h"
#include "core/RegistroJanelas.h"
#include "reports/RelDupliPorEmissao.h"

XEVA_REGISTRA_JANELA(TfoRelAcumuladoPorEmissao);

TfoRelAcumuladoPorEmissao::TfoRelAcumuladoPorEmissao(QWidget* pai)
    : JanelaListagem(pai, QStringLiteral("foRelAcumuladoPorEmissao"), QStringLiteral("Acumulado Por Emissão"))
{
    const QDate hoje = QDate::currentDate();
    m_emiIni = campoData(QStringLiteral("meEmissaoIni"), QStringLiteral("Emissao inicial"), hoje);
    m_emiFim = campoData(QStringLiteral("meEmissaoFim"), QStringLiteral("Emissao final"), hoje);
    termina();
}

void TfoRelAcumuladoPorEmissao::btnOKClick()
{
    QDate ini, fim;
    if (!LeDatas({{m_emiIni, &ini}, {m_emiFim, &fim}}))
        return;
    roda([&] {
        RelAcumuladoPorEmissao r(BaseDados::Norvel(), ini, fim);
        return r.executa();
    });
}
