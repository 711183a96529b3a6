// Tables of the settlement's accounting batch: the accounting system's batch header and
// entries (declared with the fields the settlements use), the business units, and our own
// record of every entry a settlement booked.

#include "core/Declaracao.h"

XEVA_DECLARA_TABELA(Negocio)
{
    return DeclaracaoTabela{
        QStringLiteral("NEGOCIO.DB"),
        {CInt("Filial", true), CInt("CodNegocio", true), CText("DESCRICAO", 40)},
        {QStringLiteral("Filial"), QStringLiteral("CodNegocio")},
        {Indice{QStringLiteral("Descricao"), {QStringLiteral("Filial"), QStringLiteral("DESCRICAO")}}},
    };
}

XEVA_DECLARA_TABELA(LoteCtb)
{
    return DeclaracaoTabela{
        QStringLiteral("LOTECTB.DB"),
        {CInt("Filial", true), CInt("Num_Lote", true), CInt("Tipo_Lote", true), CData("Dt_Movim")},
        {QStringLiteral("Filial"), QStringLiteral("Num_Lote"), QStringLiteral("Tipo_Lote")},
        {},
    };
}

XEVA_DECLARA_TABELA(LoteiCtb)
{
    return DeclaracaoTabela{
        QStringLiteral("Loteictb.DB"),
        {
            CInt("Filial", true),
            CInt("Num_Lote", true),
            CInt("Tipo_Lote", true),
            CAutoInc("Autoincremento"),
            CInt("CodNegocio"),
            CData("Dt_Movim"),
            CData("Dt_Lancam"),
            CText("Ano_Mes", 6),
            CInt("Cod_Reduz"),
            CNum("Vlr_Contab"),
            CNum("Vlr_Dolar"),
            CText("D_C", 1),
            CText("Documento", 10),
            CInt("Num_Baixa"),
            CInt("Cod_Clifor"),
            CText("Historico", 150),
            CText("Cheque", 10),
            CText("Marcacao", 2),
        },
        {QStringLiteral("Filial"), QStringLiteral("Num_Lote"), QStringLiteral("Tipo_Lote"), QStringLiteral("Autoincremento")},
        {Indice{QStringLiteral("Cod_Clifor/documento/baix"),
                {QStringLiteral("Filial"), QStringLiteral("Cod_Clifor"), QStringLiteral("Documento"), QStringLiteral("Num_Baixa")}},
         // The next entry number is the table's highest plus one: found in the index, not by a scan.
         Indice{QStringLiteral("Autoincremento"), {QStringLiteral("Autoincremento")}}},
    };
}

// One row per batch entry a settlement booked: the entry's key and the full key of the
// settlement (title key, ledger and sequence), so removal never reaches another title's entries.
XEVA_DECLARA_TABELA(LctoCtbBaixa)
{
    return DeclaracaoTabela{
        QStringLiteral("LctoCtbBaixa.DB"),
        {
            CInt("Filial", true),
            CInt("Num_Lote", true),
            CInt("Tipo_Lote", true),
            CInt("Autoincremento", true),
            CInt("Fil_Titulo", true),
            CText("SISTEMA", 1),
            CInt("Cod_Clifor", true),
            CText("DUPLICATA", 10),
            CData("DATA_ENT"),
            CInt("Num_Seq", true),
            CText("Tipo", 1),  // "C" customer entry, "P" counterpart
            CText("Loja", 2),  // the store holding the title; empty for the company's own
            CText("Origem", 80),  // what wrote it when removed as a whole (an aditivo, a return file)
        },
        {QStringLiteral("Filial"), QStringLiteral("Num_Lote"), QStringLiteral("Tipo_Lote"), QStringLiteral("Autoincremento")},
        {Indice{QStringLiteral("Baixa"),
                {QStringLiteral("Fil_Titulo"), QStringLiteral("SISTEMA"), QStringLiteral("Cod_Clifor"),
                 QStringLiteral("DUPLICATA"), QStringLiteral("DATA_ENT"), QStringLiteral("Num_Seq")}},
         Indice{QStringLiteral("Origem"), {QStringLiteral("Origem")}}},
    };
}

// A summary entry of the batch by its key (a return run's counterpart per accounting date), so
// each settlement it sums raises the same entry.
XEVA_DECLARA_TABELA(LctoCtbSoma)
{
    return DeclaracaoTabela{
        QStringLiteral("LctoCtbSoma.DB"),
        {CText("Chave", 60, true), CInt("Filial", true), CInt("Num_Lote", true), CInt("Tipo_Lote", true),
         CInt("Autoincremento", true)},
        {QStringLiteral("Chave")},
        {},
    };
}

// Batch work waiting for another company's database (SQLite): written in the settlement's own
// transaction, applied to the accounting database after it, marked when applied.
XEVA_DECLARA_TABELA(LoteCtbPendente)
{
    return DeclaracaoTabela{
        QStringLiteral("LoteCtbPendente.DB"),
        {
            CAutoInc("Numero"),
            CText("Chave", 40, true),
            CText("Pasta", 250),
            CText("Descricao", 250),
            CText("Falha", 250),
            CMemo("Conteudo"),
            CDataHora("Criado"),
            CDataHora("Aplicado"),
        },
        {QStringLiteral("Numero")},
        {Indice{QStringLiteral("Chave"), {QStringLiteral("Chave")}, true}},
    };
}

// In the accounting database: the outbox keys already applied there, written in the same
// transaction as their entries, so a second application finds them and writes nothing.
XEVA_DECLARA_TABELA(LoteCtbAplicado)
{
    return DeclaracaoTabela{
        QStringLiteral("LoteCtbAplicado.DB"),
        {CText("Chave", 40, true), CDataHora("Aplicado")},
        {QStringLiteral("Chave")},
        {},
    };
}
