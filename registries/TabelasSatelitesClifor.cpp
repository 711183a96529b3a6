// Satellite tables of a customer kept by their own windows: e-mail contacts, extra addresses
// and their phones.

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

XEVA_DECLARA_TABELA(Endereco)
{
    return DeclaracaoTabela{
        QStringLiteral("Endereco.DB"),
        {
            CInt("Filial", true),
            CInt("Cod_Clifor", true),
            CInt("Codigo", true),
            CText("Endereco", 40),
            CInt("Numero"),
            CText("Complemento", 20),
            CText("Bairro", 20),
            CText("Cep", 8),
            CText("Cidade", 20),
            CText("Estado", 2),
            CText("Horario", 25),
            CText("Obra", 40),
            CText("Responsavel", 30),
            CText("Fone1", 15),
            CText("Fone2", 15),
        },
        {"Filial", "Cod_Clifor", "Codigo"},
        {},
    };
}

XEVA_DECLARA_TABELA(Telefone)
{
    return DeclaracaoTabela{
        QStringLiteral("Telefone.db"),
        {
            CInt("Filial", true),
            CInt("Cod_Clifor", true),
            CInt("Cod_End", true),
            CInt("Codigo", true),
            CText("Fone", 15),
            CText("Contato", 20),
        },
        {"Filial", "Cod_Clifor", "Cod_End", "Codigo"},
        {},
    };
}
