// Satellite tables of a customer kept by their own windows: e-mail contacts, extra addresses
// and their phones, garment orders and the colour list.

#include "core/Declaracao.h"

XEVA_DECLARA_TABELA(Nfe_email_clientes)
{
    // Ordem in the key numbers the contacts of one customer of a branch, so a customer can have
    // several e-mail rows. Email allows 255 characters.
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
    // Codigo numbers the extra addresses within one customer of a branch.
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
    // The key adds Cod_End and Codigo below branch and customer, so phones are numbered separately
    // for each address code.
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

// The column order is the order of appending: fixed head, 16 jacket measures, a middle block, the
// trouser model, 10 trouser measures, then the trouser flags. Adding a name inside a loop list
// moves every later column.
XEVA_DECLARA_TABELA(Clifor_MedidasConfec)
{
    QList<Campo> campos{CInt("Filial", true), CInt("Cod_clifor", true), CAutoInc("Id"), CData("Data"), CInt("Numero"),
                        CText("Jqt_Modelo", 6)};
    // Each measure name becomes a numeric column. The names are plain ASCII, so Latin-1 conversion
    // keeps them as written.
    for (const char* n : {"Jqt_OmbroaOmbro", "Jqt_AlturaCosta", "Jqt_AlturaCotovelo1", "Jqt_AlturaCotovelo2",
                          "Jqt_AlturaCotovelo3", "Jqt_Ombro", "Jqt_OmbroHSeio", "Jqt_ComprimentoManga", "Jqt_Peito",
                          "Jqt_Barriga", "Jqt_Cintura", "Jqt_ACava", "Jqt_Biceps", "Jqt_Pescoco", "Jqt_AnteBraco",
                          "Jqt_Punho"})
        campos << CNum(QString::fromLatin1(n));
    campos << CText("Jqt_GolaStrech", 1) << CText("Jqt_Referencia", 20) << CData("Embarque_DtPrev")
           << CText("EmbarquePago", 1) << CInt("Embarque_Vendedor") << CText("Aces_BotaNro", 10) << CText("Aces_Luva", 20)
           << CText("Aces_Protetor", 20) << CText("Aces_MalaTanque", 20) << CText("Aces_Alforge", 20) << CMemo("ObsCalca")
           << CMemo("ObsJaqueta") << CText("Feira", 40) << CInt("Ordem") << CText("Confirma", 1) << CMemo("Cores")
           << CText("Calca_Modelo", 20);
    for (const char* n : {"Calca_Cintura", "Calca_Quadril", "Calca_ComprimetoTotal", "Calca_EntrePerna", "Calca_AlturaJoelho",
                          "Calca_AlturaJoelho2", "Calca_CircCoxa", "Calca_AcJoe", "Calca_LarguraPanturrilha",
                          "Calca_BocaPerna"})
        campos << CNum(QString::fromLatin1(n));
    campos << CText("Calca_StrechVirilha", 1) << CText("Calca_CosElastico", 1) << CText("Calca_Referencia", 20);
    // The autoincrement Id in the key lets one customer of a branch hold many measurement records.
    return DeclaracaoTabela{QStringLiteral("Clifor_MedidasConfec.DB"), campos, {"Filial", "Cod_clifor", "Id"}, {}};
}

XEVA_DECLARA_TABELA(Cores)
{
    // The only column is the key, so a colour description can be stored once.
    return DeclaracaoTabela{QStringLiteral("Cores.db"), {CText("Descricao", 20, true)}, {"Descricao"}, {}};
}

// One row per branch and customer code. CONTRATO is written as 1 when the name is merged and read
// as 0 while it is pending.
XEVA_DECLARA_TABELA(CLIDUPLO)
{
    // The list of customers registered twice, filled by an outside tool; the merge marks CONTRATO.
    return DeclaracaoTabela{
        QStringLiteral("CLIDUPLO.DB"),
        {
            CInt("FILIAL", true),
            CInt("COD_CLIFOR", true),
            CText("NOME", 40),
            CText("ENDERECO", 40),
            CText("CIDADE", 40),
            CText("TELEFONE1", 15),
            CData("DATA_ULTC"),
            CInt("CONTRATO"),
        },
        {"FILIAL", "COD_CLIFOR"},
        {},
    };
}
