// Tables of the registries behind titles: history codes, salespeople, document types, payment
// methods, the cash-flow chart, credit concepts and the small code tables.

#include "core/Declaracao.h"
#include "core/Senhas.h"

// One table for the whole company (no branch column).
XEVA_DECLARA_TABELA(HISTCC)
{
    // Keyed by the history code alone, with a secondary index named Descricao over DESC_HISTO.
    // Most other columns are one-character text codes.
    return DeclaracaoTabela{
        QStringLiteral("HISTCC.DB"),
        {
            CInt("Cod_Histo", true),
            CText("DESC_HISTO", 40),
            CText("TIPO_HISTO", 1),
            CText("BASECOMIS", 1),
            CText("DEVE_HISTO", 1),
            CText("REC_HISTO", 1),
            CText("PAG_HISTO", 1),
            CText("TipoContabil", 1),
            CInt("Cta_Juros"),
        },
        {QStringLiteral("Cod_Histo")},
        {Indice{QStringLiteral("Descricao"), {QStringLiteral("DESC_HISTO")}, false}},
    };
}

// The key is branch plus salesperson code, so the same Cod_Vende can exist once in each branch.
XEVA_DECLARA_TABELA(VENDEDOR)
{
    // Senha holds a hash (HashSenha of the text as typed), hence its width.
    return DeclaracaoTabela{
        QStringLiteral("VENDEDOR.DB"),
        {
            CInt("Filial", true),
            CInt("Cod_Vende", true),
            CText("NOME_VENDE", 35),
            CText("CALC_IRPF", 1),
            CNum("COMISSAO"),
            CInt("UltiPedido"),
            CNum("Desconto"),
            CNum("Valor_Venda"),
            CNum("Comis_Superior"),
            CInt("Cod_Banco"),
            CText("Agencia", 5),
            CText("DVAgencia", 1),
            CText("Conta", 30),
            CInt("Quantidade"),
            CInt("Cod_Vend2"),
            CInt("Loja"),
            CText("Email", 50),
            CNum("FatorComis"),
            CText("Senha", TamanhoCampoSenha),
            CText("UsuarioAssociado", 6),
            CText("NivelUsuario", 3),
            CText("Observacao", 50),
        },
        {QStringLiteral("Filial"), QStringLiteral("Cod_Vende")},
        {Indice{QStringLiteral("Nome"), {QStringLiteral("NOME_VENDE")}, false}},
    };
}

// Keyed by TDoc_Cod only, with no branch column. EmAberto is a boolean column, while the other
// flags are one-character text.
XEVA_DECLARA_TABELA(TIPOD_CC)
{
    return DeclaracaoTabela{
        QStringLiteral("TIPOD_CC.DB"),
        {
            CInt("TDoc_Cod", true),
            CText("TDOC_NOME", 25),
            CText("TDOC_DAUX", 1),
            CBool("EmAberto"),
            CText("LancaContabil", 1),
            CText("TipoTituloCreditoSped", 2),
        },
        {QStringLiteral("TDoc_Cod")},
        {Indice{QStringLiteral("Descricao"), {QStringLiteral("TDOC_NOME")}, false}},
    };
}

XEVA_DECLARA_TABELA(DadirPgt)
{
    // Keyed by Codigo with no secondary index. Four boolean columns separate payment from sale,
    // each with and without crediário.
    return DeclaracaoTabela{
        QStringLiteral("DadirPgt.db"),
        {
            CInt("Codigo", true),
            CText("Descricao", 30),
            CBool("PgtoCrediario"),
            CBool("PgtoNaoCrediario"),
            CBool("VendaCrediario"),
            CBool("VendaNaoCrediario"),
            CText("LancaFluxoCheque", 1),
            CInt("TipoTef"),
        },
        {QStringLiteral("Codigo")},
        {},
    };
}

XEVA_DECLARA_TABELA(Conceito)
{
    // MsgTelaBloqueioVenda allows 100 characters, while MSG_TELA allows 30.
    return DeclaracaoTabela{
        QStringLiteral("Conceito.DB"),
        {
            CInt("Cod_Conc", true),
            CText("DESC_CONC", 30),
            CText("MSG_TELA", 30),
            CNum("DESC_NF"),
            CNum("DESC_DUPL"),
            CText("BloqueioVenda", 1),
            CText("MsgTelaBloqueioVenda", 100),
            CText("BloqueiaVendaSenha", 1),
        },
        {QStringLiteral("Cod_Conc")},
        {Indice{QStringLiteral("Descricao"), {QStringLiteral("DESC_CONC")}, false}},
    };
}

XEVA_DECLARA_TABELA(Regiao)
{
    // Two columns: the code is the key and the description has its own index.
    return DeclaracaoTabela{
        QStringLiteral("Regiao.DB"),
        {CInt("Cod_Regiao", true), CText("DESCR_REGI", 40)},
        {QStringLiteral("Cod_Regiao")},
        {Indice{QStringLiteral("Descricao"), {QStringLiteral("DESCR_REGI")}, false}},
    };
}

// Cash-flow chart of a branch: a tree typed by hand, leaves at level "5".
XEVA_DECLARA_TABELA(PLNCTAFC)
{
    // Each branch has its own chart keyed by Reduzido. NIVEL is a single character, and
    // CLASSIFICA, up to 12 characters, is indexed as Classificacao.
    return DeclaracaoTabela{
        QStringLiteral("PLNCTAFC.DB"),
        {
            CInt("Filial", true),
            CInt("Reduzido", true),
            CText("CLASSIFICA", 12),
            CText("DESCRICAO", 25),
            CInt("Superior"),
            CText("NIVEL", 1),
            CText("SOMA_DIMI", 1),
        },
        {QStringLiteral("Filial"), QStringLiteral("Reduzido")},
        {Indice{QStringLiteral("Classificacao"), {QStringLiteral("CLASSIFICA")}, false}},
    };
}

XEVA_DECLARA_TABELA(Custocc)
{
    // No branch column, so cost centres are shared by the whole company.
    return DeclaracaoTabela{
        QStringLiteral("Custocc.DB"),
        {CInt("Cod_CCusto", true), CText("NOME_CC", 40)},
        {QStringLiteral("Cod_CCusto")},
        {Indice{QStringLiteral("Nome"), {QStringLiteral("NOME_CC")}, false}},
    };
}

XEVA_DECLARA_TABELA(Visitas)
{
    // The key includes Data_Visit, so only one row can exist per branch, salesperson, customer and
    // date. A second visit on the same day collides with the key.
    return DeclaracaoTabela{
        QStringLiteral("Visitas.DB"),
        {
            CInt("Filial", true),
            CInt("Cod_Vende", true),
            CInt("Cod_Clifor", true),
            CData("Data_Visit", true),
            CText("Obs_Visit1", 60),
            CText("Obs_Visit2", 60),
            CText("Obs_Visit3", 60),
        },
        {QStringLiteral("Filial"), QStringLiteral("Cod_Vende"), QStringLiteral("Cod_Clifor"),
         QStringLiteral("Data_Visit")},
        {},
    };
}

XEVA_DECLARA_TABELA(MOEDA)
{
    // The name index is called "NOME DA MOEDA", with spaces, unlike the other index names here.
    return DeclaracaoTabela{
        QStringLiteral("MOEDA.DB"),
        {CInt("Cod_Moeda", true), CText("NOME_MOEDA", 30), CText("SIMBOLO", 5)},
        {QStringLiteral("Cod_Moeda")},
        {Indice{QStringLiteral("NOME DA MOEDA"), {QStringLiteral("NOME_MOEDA")}, false}},
    };
}

// Value of a currency on a date.
XEVA_DECLARA_TABELA(VALORES)
{
    // The key (Cod_Moeda, DATA) allows one value per currency per date.
    return DeclaracaoTabela{
        QStringLiteral("VALORES.DB"),
        {CInt("Cod_Moeda", true), CData("DATA", true), CNum("VALOR")},
        {QStringLiteral("Cod_Moeda"), QStringLiteral("DATA")},
        {},
    };
}

XEVA_DECLARA_TABELA(Contrato)
{
    // The key is the eight-character text CONTRATO, not a number. Cod_Clifor is outside the key,
    // so one customer may hold several contracts.
    return DeclaracaoTabela{
        QStringLiteral("Contrato.DB"),
        {
            CText("CONTRATO", 8, true),
            CInt("Cod_Clifor"),
            CNum("METRAGEM"),
            CText("ESPACO", 20),
            CText("MARCA", 10),
        },
        {QStringLiteral("CONTRATO")},
        {},
    };
}

XEVA_DECLARA_TABELA(RamoAtiv)
{
    // The index has the same name as the column it covers.
    return DeclaracaoTabela{
        QStringLiteral("RamoAtiv.DB"),
        {CInt("Codigo", true), CText("Descricao", 40)},
        {QStringLiteral("Codigo")},
        {Indice{QStringLiteral("Descricao"), {QStringLiteral("Descricao")}, false}},
    };
}
