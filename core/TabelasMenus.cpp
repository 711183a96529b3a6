// Tables of the bank-collection and cash subsystems that the branch entry and the menus read:
// the SPC withdrawal register and the cash-register days.

#include "core/Declaracao.h"

XEVA_DECLARA_TABELA(RegSpc)
{
    return DeclaracaoTabela{
        QStringLiteral("RegSpc.DB"),
        {
            CInt("Filial", true),
            CInt("Cod_CliFor", true),
            CText("Documento", 15, true),
            CText("TipoDoc", 3, true),
            CData("Emissao", true),
            CText("Nome", 40),
            CBool("Imprimiu"),
        },
        {QStringLiteral("Filial"), QStringLiteral("Cod_CliFor"), QStringLiteral("Documento"),
         QStringLiteral("TipoDoc"), QStringLiteral("Emissao")},
        {},
    };
}

XEVA_DECLARA_TABELA(FechCaix)
{
    // One row per cash-register day of the company.
    return DeclaracaoTabela{
        QStringLiteral("FechCaix.db"),
        {
            CData("Data", true),
            CNum("Vlr_Abertura"),
            CNum("Vlr_Devolucao"),
            CNum("Vlr_Entradas"),
            CNum("Vlr_Fechamento"),
            CText("Usu_Abertura", 6),
            CNum("Ent_Diversas"),
            CNum("Sai_Diversas"),
            CText("Usu_Fechamento", 6),
            CText("Lacre", 10),
            CBool("Impresso"),
        },
        {QStringLiteral("Data")},
        {},
    };
}
