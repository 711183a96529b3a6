/*
 * Region registry window. The constructor declares the description focus field, the description
 * index, the code and description columns and one 40-character edit. Include and delete go to the
 * region functions, and save goes through GravaComLog with the window's name and current mode.
 */
#include "registries/ui/TFoCadastroRegioes.h"

#include "core/RegistroJanelas.h"
#include "registries/Registros.h"

XEVA_REGISTRA_JANELA(TFoCadastroRegioes);

TFoCadastroRegioes::TFoCadastroRegioes(QWidget* pai)
    : JanelaCadastro(QStringLiteral("FoCadastroRegioes"), QStringLiteral("Cadastro de Regiões"),
                     QStringLiteral("Regiao.DB"), pai)
{
    campoFoco = QStringLiteral("DESCR_REGI");
    tabela().defineIndice(QStringLiteral("Descricao"));
    coluna(QStringLiteral("Cod_Regiao"), QStringLiteral("Codigo"), 60);
    coluna(QStringLiteral("DESCR_REGI"), QStringLiteral("Descrição"), 280);
    campoTexto(QStringLiteral("Descrição"), QStringLiteral("DESCR_REGI"), 40);
    monta();
    resize(440, 420);
}

bool TFoCadastroRegioes::inclui()
{
    return IncluiRegiao(tabela());
}

bool TFoCadastroRegioes::grava()
{
    return GravaComLog(tabela(), objectName(), m_modo, QString());
}

bool TFoCadastroRegioes::exclui()
{
    return ExcluiRegiao(tabela());
}
