// Satellite tables of a customer kept by their own windows: e-mail contacts.

#include "core/Declaracao.h"

XEVA_DECLARA_TABELA(Nfe_email_clientes)
{
    return DeclaracaoTabela{
        QStringLiteral("Nfe_email_clientes.DB"),
        {
            CInt("Filial", true),
            CInt("Cliente", true),
            CInt("Ordem", true),
            CText("Tipo", 1),
            CText("Nome", 60),
            CText("Email", 255),
            CData("Dt_manutencao"),
        },
        {"Filial", "Cliente", "Ordem"},
        {},
    };
}
