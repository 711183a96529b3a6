// Tables of the factoring side: the aditivo, its link rows to the titles it bought, its document
// check-list and template, its other values, the standard accounting texts and its closing lines.

#include "core/Declaracao.h"

// The aditivo header, keyed by Filial plus the 8-character code. As in each table here, the fields
// flagged true are exactly the key's columns. It holds up to two credit entries (Banco,
// Vlr_Credito and Historico, and their "2" copies) and the rates applied. KContratante lists a
// branch's aditivos per contratante. KNome orders them by NomeContratante, which is stored on the
// row itself rather than read through a join.
XEVA_DECLARA_TABELA(Aditivo)
{
    return DeclaracaoTabela{
        QStringLiteral("Aditivo.DB"),
        {
            CInt("Filial", true),
            CText("Cod_Aditiv", 8, true),
            CData("Data_Cad"),
            CInt("Contratant"),
            CInt("Banco"),
            CNum("Vlr_Credito"),
            CText("Historico", 60),
            CInt("Banco2"),
            CNum("Vlr_Credito2"),
            CText("Historico2", 60),
            CInt("Contabil"),
            CInt("Contabil2"),
            CNum("Taxa_Mes"),
            CNum("Taxa_Cobr"),
            CNum("Taxa_Comis"),
            CNum("Taxa_Prorr"),
            CNum("Taxa_CPMF"),
            CNum("Taxa_IOF"),
            CNum("Taxa_MP135"),
            CInt("Bco_Cobr"),
            CInt("Ad_Contratant"),
            CInt("Num_Nota"),
            CText("NomeContratante", 40),
            CInt("Cod_Vende"),
            CText("TitulosWeb", 1),
        },
        {QStringLiteral("Filial"), QStringLiteral("Cod_Aditiv")},
        {
            Indice{QStringLiteral("KContratante"),
                   {QStringLiteral("Filial"), QStringLiteral("Contratant"), QStringLiteral("Cod_Aditiv")}},
            Indice{QStringLiteral("KNome"),
                   {QStringLiteral("NomeContratante"), QStringLiteral("Filial"), QStringLiteral("Cod_Aditiv")}},
        },
    };
}

// A lookup of codes with a description and a one-character Ativo flag. It is keyed by Codigo
// alone, with no Filial, so every branch shares it.
XEVA_DECLARA_TABELA(TIPOD_ADITIVO)
{
    return DeclaracaoTabela{
        QStringLiteral("TIPOD_ADITIVO.DB"),
        {CInt("Codigo", true), CText("Descricao", 60), CText("Ativo", 1)},
        {QStringLiteral("Codigo")},
        {},
    };
}

// Document check-list per aditivo; having CodDoc in the key lets each document appear once per
// aditivo.
XEVA_DECLARA_TABELA(AditivoDocs)
{
    return DeclaracaoTabela{
        QStringLiteral("AditivoDocs.DB"),
        {
            CInt("Filial", true),
            CText("Cod_Aditiv", 8, true),
            CInt("CodDoc", true),
            CText("Descricao", 60),
            CData("DataManutencao"),
            CData("DataRecebeDoc"),
            CBool("Ok"),
            CText("Obs", 60),
        },
        {QStringLiteral("Filial"), QStringLiteral("Cod_Aditiv"), QStringLiteral("CodDoc")},
        {},
    };
}

namespace {
// Shared layout of an aditivo's numbered value lines, keyed by Filial, Cod_Aditiv and Item. When
// comOperacaoCtb is set, a one-character OperacaoCtb field is appended after Operacao.
DeclaracaoTabela LinhasDoAditivo(const QString& nome, bool comOperacaoCtb)
{
    QList<Campo> c{
        CInt("Filial", true),
        CText("Cod_Aditiv", 8, true),
        CInt("Item", true),
        CInt("CodHistorico"),
        CText("DescHistorico", 90),
        CInt("CodConta"),
        CNum("Valor"),
        CText("Operacao", 1),
    };
    if (comOperacaoCtb)
        c << CText("OperacaoCtb", 1);
    return DeclaracaoTabela{nome, c, {QStringLiteral("Filial"), QStringLiteral("Cod_Aditiv"), QStringLiteral("Item")}, {}};
}
}  // namespace

// The other values carry the extra OperacaoCtb field.
XEVA_DECLARA_TABELA(Aditivo_Outros)
{
    return LinhasDoAditivo(QStringLiteral("Aditivo_Outros.DB"), true);
}

// The closing lines use the same layout without OperacaoCtb.
XEVA_DECLARA_TABELA(Aditivo_Fechamento)
{
    return LinhasDoAditivo(QStringLiteral("Aditivo_Fechamento.DB"), false);
}

// Standard history texts, each paired with an account code in HContaCtb and keyed by HCodigo.
XEVA_DECLARA_TABELA(HISTCON)
{
    return DeclaracaoTabela{
        QStringLiteral("HISTCON.DB"),
        {CInt("HCodigo", true), CText("HNOME", 60), CInt("HContaCtb")},
        {QStringLiteral("HCodigo")},
        {},
    };
}
