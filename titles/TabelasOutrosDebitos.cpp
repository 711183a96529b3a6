// Tables of the store settlement's payment-method split and of the other debits and credits.

#include "core/Declaracao.h"

// The payment-method split of a settlement, in the company in use: the settlement's key (the
// title's store, its key, payment date and sequence) and the row number.
XEVA_DECLARA_TABELA(BxDplFpg)
{
    // Each row is one payment-method line of a settlement: the settlement's title key with
    // DATA_PAG and Num_Seq, led by Loja, then Seq_Fpg. The Caixa index orders rows by cash
    // register, then payment date.
    return DeclaracaoTabela{
        QStringLiteral("BxDplFpg.DB"),
        {
            CText("Loja", 2, true),
            CInt("Filial", true),
            CText("SISTEMA", 1, true),
            CInt("Cod_Clifor", true),
            CText("DUPLICATA", 10, true),
            CData("DATA_ENT", true),
            CData("DATA_PAG", true),
            CInt("Num_Seq", true),
            CInt("Seq_Fpg", true),
            CNum("VALOR"),
            CInt("DadirPagto"),
            CInt("Cod_Caixa"),
        },
        {QStringLiteral("Loja"), QStringLiteral("Filial"), QStringLiteral("SISTEMA"), QStringLiteral("Cod_Clifor"),
         QStringLiteral("DUPLICATA"), QStringLiteral("DATA_ENT"), QStringLiteral("DATA_PAG"), QStringLiteral("Num_Seq"),
         QStringLiteral("Seq_Fpg")},
        {Indice{QStringLiteral("Caixa"), {QStringLiteral("Cod_Caixa"), QStringLiteral("DATA_PAG")}}},
    };
}

// One row per other debit or credit, keyed by branch, system, document number and name. It carries
// BXO_ settlement fields that also appear in Bxodbcr rows.
XEVA_DECLARA_TABELA(Odbcr)
{
    // Four required fields form the key, and the empty last list declares no extra index.
    return DeclaracaoTabela{
        QStringLiteral("ODBCR.DB"),
        {
            CInt("Filial", true),
            CText("SISTEMA", 1, true),
            CText("OUT_NRDOC", 10, true),
            CText("OUT_NOME", 15, true),
            CText("OUT_DPLORG", 10),
            CNum("OUT_VLRCOR"),
            CNum("OUT_TAXA"),
            CInt("OUT_DIAS"),
            CText("COD_CCUSTO", 10),
            CData("OUT_DTAEMI"),
            CData("OUT_DTAVEN"),
            CData("OUT_DTAENT"),
            CNum("OUT_VALOR"),
            CNum("OUT_VLPREV"),
            CText("OUT_OBSER", 50),
            CData("BXO_DTACON"),
            CData("BXO_DTAPAG"),
            CData("BXO_DTALAN"),
            CNum("BXO_VALOR"),
            CText("BXO_OBSER", 50),
            CText("BXO_NRCHEQ", 10),
            CInt("Cod_Clifor"),
            CInt("Reduzido"),
            CInt("Contr_Redu"),
            CInt("TDoc_Cod"),
            CInt("Cod_Banco"),
            CInt("Cod_Histo"),
            CInt("Bxo_NumSeq"),
            CInt("CodHisBx1"),
            CInt("CodHisBx2"),
            CData("Data_Ent"),
        },
        {QStringLiteral("Filial"), QStringLiteral("SISTEMA"), QStringLiteral("OUT_NRDOC"), QStringLiteral("OUT_NOME")},
        {},
    };
}

// Settlements of an other debit or credit: the Odbcr key plus Bxo_NumSeq, so one document can have
// several settlement rows.
XEVA_DECLARA_TABELA(Bxodbcr)
{
    return DeclaracaoTabela{
        QStringLiteral("BXODBCR.DB"),
        {
            CInt("Filial", true),
            CText("SISTEMA", 1, true),
            CText("OUT_NRDOC", 10, true),
            CText("OUT_NOME", 15, true),
            CInt("Bxo_NumSeq", true),
            CData("BXO_DTAPAG"),
            CData("BXO_DTACON"),
            CData("BXO_DTALAN"),
            CNum("BXO_VALOR"),
            CText("BXO_OBSER", 50),
            CText("BXO_NRCHEQ", 10),
            CInt("Cod_Histo"),
            CInt("TDoc_Cod"),
            CInt("Reduzido"),
            CInt("Contr_Redu"),
            CInt("CodHisBx1"),
            CInt("CodHisBx2"),
            CInt("Cod_Banco"),
        },
        {QStringLiteral("Filial"), QStringLiteral("SISTEMA"), QStringLiteral("OUT_NRDOC"), QStringLiteral("OUT_NOME"),
         QStringLiteral("Bxo_NumSeq")},
        {},
    };
}

// Cost centres as the other debits and credits read them.
XEVA_DECLARA_TABELA(CentCust)
{
    // Per branch, a cost-centre code and its description; the Descricao index orders by Filial,
    // then DESC_CUSTO.
    return DeclaracaoTabela{
        QStringLiteral("CentCust.DB"),
        {CInt("Filial", true), CText("COD_CCUSTO", 10, true), CText("DESC_CUSTO", 40)},
        {QStringLiteral("Filial"), QStringLiteral("COD_CCUSTO")},
        {Indice{QStringLiteral("Descricao"), {QStringLiteral("Filial"), QStringLiteral("DESC_CUSTO")}}},
    };
}
