// The store list read by the duplicata emission.

#include "core/Declaracao.h"

XEVA_DECLARA_TABELA(Lojas)
{
    // One row per store of the company: the customer code it is registered under.
    return DeclaracaoTabela{
        QStringLiteral("Lojas.DB"),
        {
            CInt("Loja", true),
            CInt("Cod_Clifor"),
        },
        {QStringLiteral("Loja")},
        {},
    };
}
