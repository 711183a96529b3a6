// Cheques received from customers and issued to suppliers, in one table; the settlement's
// cheque/card entry and the SPC sheet's scratch rows (Conta "SPC") live there too.

#include "core/Declaracao.h"

XEVA_DECLARA_TABELA(Cheque)
{
    // Cod_Clifor is part of the key and never NULL: 0 when the cheque has no customer.
    return DeclaracaoTabela{
        QStringLiteral("Cheque.DB"),
        {
            CInt("Filial", true),
            CInt("Cod_Banco", true),
            CText("NumCheque", 10, true),
            CData("Emissao", true),
            CText("Documento", 30),
            CNum("Valor"),
            CInt("Cod_Clifor", true),
            CText("Beneficiado", 40),
            CBool("Compensado"),
            CText("Observacoes", 60),
            CText("Conta", 16),
            CText("BancoOrigem", 20),
            CText("Sistema", 1),
            CText("Observ2", 60),
            CData("Vencimento"),
            CInt("Loja"),
            CText("Aditivo", 8),
            CInt("Num_Nota"),
            CText("Sacado", 40),
            CText("Agencia", 5),
        },
        {QStringLiteral("Filial"), QStringLiteral("Cod_Banco"), QStringLiteral("NumCheque"),
         QStringLiteral("Emissao"), QStringLiteral("Cod_Clifor")},
        {},
    };
}

XEVA_DECLARA_TABELA(Servico)
{
    // The suite's service registry, filled outside this system; the payment receipt reads the
    // description of a title's origin rows.
    return DeclaracaoTabela{
        QStringLiteral("Servico.DB"),
        {CInt("Cod_Serv", true), CText("Desc_Serv", 40)},
        {QStringLiteral("Cod_Serv")},
        {},
    };
}
