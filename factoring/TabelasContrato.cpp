/*
 * Declares two tables tied to an aditivo's contract: Aditivo_Ctb holds numbered accounting lines
 * per aditivo, and CheqAdit holds the cheques that pay it. Each declaration gives the file name,
 * its fields, the primary key's columns and an empty index list.
 */
#include "core/Declaracao.h"

// The split of an aditivo's net paid over accounts, for its contract's accounting.
XEVA_DECLARA_TABELA(Aditivo_Ctb)
{
    // The key is Filial, Cod_Aditiv and Item, so each aditivo numbers its own lines independently.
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

// The cheques that pay an aditivo to its contratante.
XEVA_DECLARA_TABELA(CheqAdit)
{
    // The key spans six fields, so the same cheque number at one bank can recur under another
    // Emissao date or another aditivo.
    return DeclaracaoTabela{
        QStringLiteral("CheqAdit.DB"),
        {
            CInt("Filial", true),
            CText("Sistema", 1, true),
            CInt("Cod_Banco", true),
            CText("NumCheque", 10, true),
            CData("Emissao", true),
            CInt("Contratant"),
            CNum("Valor"),
            CText("Observacoes", 60),
            CText("Conta", 16),
            CData("Vencimento"),
            CText("Aditivo", 8, true),
        },
        {QStringLiteral("Filial"), QStringLiteral("Sistema"), QStringLiteral("Cod_Banco"), QStringLiteral("NumCheque"),
         QStringLiteral("Emissao"), QStringLiteral("Aditivo")},
        {},
    };
}
