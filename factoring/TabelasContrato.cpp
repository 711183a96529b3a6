#include "core/Declaracao.h"

// The split of an aditivo's net paid over accounts, for its contract's accounting.
XEVA_DECLARA_TABELA(Aditivo_Ctb)
{
    return DeclaracaoTabela{
        QStringLiteral("Aditivo_Ctb.DB"),
        {
            CInt("Filial", true),
            CText("Cod_Aditiv", 8, true),
            CInt("Item", true),
            CText("DescHistorico", 60),
            CInt("CodConta"),
            CNum("Valor"),
        },
        {QStringLiteral("Filial"), QStringLiteral("Cod_Aditiv"), QStringLiteral("Item")},
        {},
    };
}
