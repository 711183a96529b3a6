/*
 * Currency registry window. The constructor gives the base window its table, access code, clone
 * and focus fields, the name index, the grid columns and the edit fields, then calls monta().
 * Include goes to IncluiMoeda and delete to ExcluiMoeda. Save goes through GravaComLog with the
 * window's object name and the current mode.
 */
#include "registries/ui/TFoCadastroMoedas.h"

#include "core/RegistroJanelas.h"
#include "registries/Registros.h"

XEVA_REGISTRA_JANELA(TFoCadastroMoedas);

TFoCadastroMoedas::TFoCadastroMoedas(QWidget* pai)
    : JanelaCadastro(QStringLiteral("FoCadastroMoedas"), QStringLiteral("Cadastro de Moedas"),
                     QStringLiteral("MOEDA.DB"), pai)
{
    codigoAcesso = 83;
    camposClone = QStringLiteral("Cod_Moeda");
    campoFoco = QStringLiteral("NOME_MOEDA");
    tabela().defineIndice(QStringLiteral("NOME DA MOEDA"));
    coluna(QStringLiteral("Cod_Moeda"), QStringLiteral("Codigo"), 60);
    coluna(QStringLiteral("NOME_MOEDA"), QStringLiteral("Nome"), 220);
    coluna(QStringLiteral("SIMBOLO"), QStringLiteral("Simbolo"), 70);
    campoTexto(QStringLiteral("Nome"), QStringLiteral("NOME_MOEDA"), 30);
    campoTexto(QStringLiteral("Simbolo"), QStringLiteral("SIMBOLO"), 5);
    monta();
    resize(420, 420);
}

bool TFoCadastroMoedas::inclui()
{
    return IncluiMoeda(tabela());
}

bool TFoCadastroMoedas::grava()
{
    return GravaComLog(tabela(), objectName(), m_modo, QString());
}

bool TFoCadastroMoedas::exclui()
{
    return ExcluiMoeda(tabela());
}
