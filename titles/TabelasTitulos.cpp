// Tables of the titles and their settlements: the title, the settlement, the key mirror by due
// date, the observation of a title and the origin of its value.

#include "core/Declaracao.h"

namespace {
// The title key, shared by every table that hangs on a title.
QList<Campo> CamposChaveTitulo()
{
    // All five fields are required. Duplicat, BAIXADPL and ObserDupli start their field lists with
    // them, in this order.
    return {
        CInt("Filial", true),
        CText("SISTEMA", 1, true),
        CInt("Cod_Clifor", true),
        CText("DUPLICATA", 10, true),
        CData("DATA_ENT", true),
    };
}

// Must list the same names as CamposChaveTitulo's fields: Duplicat and ObserDupli use it as their
// whole key, and BAIXADPL extends it.
QStringList ChaveTitulo()
{
    return {QStringLiteral("Filial"), QStringLiteral("SISTEMA"), QStringLiteral("Cod_Clifor"),
            QStringLiteral("DUPLICATA"), QStringLiteral("DATA_ENT")};
}
}  // namespace

XEVA_DECLARA_TABELA(Duplicat)
{
    // Starting from the shared key fields makes Duplicat's key the same five fields that its
    // settlements and observations carry.
    QList<Campo> campos = CamposChaveTitulo();
    campos += {
        CText("Nome", 40),
        CInt("Nota"),
        CText("PEDIDO", 10),
        CInt("TDoc_Cod"),
        CText("TipoMovimento", 1),
        CText("Contrato", 8),
        CInt("Contratant"),
        CText("Periodo", 6),
        CInt("Trimestre"),
        CInt("Ano"),
        CInt("Mes"),
        CData("DATA_EMI"),
        CData("DATA_VEN"),
        CData("Data_VcOri"),
        CData("DTA_REMESS"),
        CText("TIPO_VCTO", 1),
        CNum("VALOR"),
        CNum("VALOR_NOTA"),
        CNum("VALOR_MERC"),
        CNum("VALOR_ICMS"),
        CNum("VALOR_IPI"),
        CNum("Vlr_Frete"),
        CNum("Vlr_Inss"),
        CNum("PER_DESC"),
        CInt("DESCATEVCT"),
        CNum("Saldo"),
        CNum("Dias"),
        CInt("Cod_Banco"),
        CInt("Instr_Banc"),
        CText("NUM_REGIST", 20),
        CNum("PERC_JURO"),
        CNum("DPL_JURCOB"),
        CText("DEVE_JURO", 1),
        CInt("PROTEST_DD"),
        CText("Tipo_Cobranca", 1),
        CText("Cod_Barras", 50),
        CInt("Banco_Favorecido"),
        CText("Ag_Favorecido", 5),
        CText("Conta_Favorecido", 10),
        CText("NossoNumero_Favorecido", 20),
        CText("UsoDoBanco", 20),
        CBool("NaoEnviarBanco"),
        CBool("EmitiuDuplicata"),
        CBool("EmitiuBoleto"),
        CInt("Seq_Cartas"),
        CInt("Cod_Histo"),
        CInt("Cod_Moeda"),
        CInt("Reduzido"),
        CInt("Contr_Redu"),
        CInt("COD_CONTAB"),
        CInt("Cod_CCusto"),
        CInt("Cod_Vend1"),
        CInt("Cod_Vend2"),
        CNum("COMISS1"),
        CNum("COMISS2"),
        CNum("VLRCOMISS1"),
        CNum("VLRCOMISS2"),
        CText("Cobrador", 40),
        CNum("Vlr_Desag"),
        CNum("Vlr_AdVal"),
        CNum("Taxa_Cobr"),
        CNum("Vlr_IOF"),
        CNum("Vlr_CPMF"),
        CNum("Vlr_MP135"),
        CNum("Dias_Prorr"),
        CInt("PrazoAdicional"),
        CBool("RegSpc"),
        CText("NumRegSpc", 10),
        CText("AfiancadoSpc", 50),
        CText("ObsRegSpc", 50),
        CText("OBS1", 50),
        CText("OBS2", 50),
        CText("Usuario", 60),
    };
    // The Vencimento index orders by branch, system and due date; Emissao/Nota by customer, entry
    // date and invoice; Contratante by contract party and due date; Aditivo by branch, contract
    // and party.
    return DeclaracaoTabela{
        QStringLiteral("Duplicat.DB"),
        campos,
        ChaveTitulo(),
        {
            Indice{QStringLiteral("Vencimento"),
                   {QStringLiteral("Filial"), QStringLiteral("SISTEMA"), QStringLiteral("DATA_VEN")}},
            Indice{QStringLiteral("Emissao/Nota"),
                   {QStringLiteral("Filial"), QStringLiteral("SISTEMA"), QStringLiteral("Cod_Clifor"),
                    QStringLiteral("DATA_ENT"), QStringLiteral("Nota")}},
            Indice{QStringLiteral("Contratante"),
                   {QStringLiteral("Filial"), QStringLiteral("SISTEMA"), QStringLiteral("Contratant"),
                    QStringLiteral("DATA_VEN")}},
            Indice{QStringLiteral("Aditivo"),
                   {QStringLiteral("Filial"), QStringLiteral("Contrato"), QStringLiteral("Contratant")}},
        },
    };
}

XEVA_DECLARA_TABELA(BAIXADPL)
{
    QList<Campo> campos = CamposChaveTitulo();
    // Beyond the key, a settlement holds its pay, accounting and entry dates, the entry time,
    // value, history codes, bank and cheque, and cash-register and receipt numbers.
    campos += {
        CInt("Num_Seq", true),
        CData("DATA_PAG"),
        CData("DATA_CON"),
        CData("DATA_LANC"),
        CHora("Hora_Lanc"),
        CNum("VALOR"),
        CInt("Cod_Histo"),
        CText("TipoBaixa", 1),
        CInt("CodHisBx1"),
        CInt("CodHisBx2"),
        CInt("Reduzido"),
        CInt("Contr_Redu"),
        CInt("Cod_Contab"),
        CInt("Cod_Banco"),
        CText("NR_CHEQUE", 10),
        CInt("DadirPagto"),
        CInt("TDoc_Cod"),
        CInt("CodNegocio"),
        CInt("Cod_Caixa"),
        CText("PAGOVEND", 6),
        CInt("Nro_Autent"),
        CInt("NumRecibo"),
        CText("OBS1", 100),
        CText("Obs2", 100),
    };
    // The title key plus Num_Seq, so one title can have any number of settlements, told apart by
    // their sequence.
    QStringList chave = ChaveTitulo();
    chave << QStringLiteral("Num_Seq");
    // The single index orders settlements by branch, system and pay date, across all titles.
    return DeclaracaoTabela{
        QStringLiteral("BAIXADPL.DB"),
        campos,
        chave,
        {
            Indice{QStringLiteral("Data  de  pagamento"),
                   {QStringLiteral("Filial"), QStringLiteral("SISTEMA"), QStringLiteral("DATA_PAG")}},
        },
    };
}

XEVA_DECLARA_TABELA(DUPLICA2)
{
    // Key-only mirror of the titles in due-date order.
    const QStringList chave{QStringLiteral("Filial"),   QStringLiteral("SISTEMA"),
                            QStringLiteral("Data_Ven"), QStringLiteral("DUPLICATA"),
                            QStringLiteral("Cod_Clifor"), QStringLiteral("Data_Ent")};
    // Every field is part of the key, so a row carries nothing but the key. The names are spelled
    // Data_Ven and Data_Ent here, where Duplicat has DATA_VEN and DATA_ENT.
    return DeclaracaoTabela{
        QStringLiteral("DUPLICA2.DB"),
        {
            CInt("Filial", true),
            CText("SISTEMA", 1, true),
            CData("Data_Ven", true),
            CText("DUPLICATA", 10, true),
            CInt("Cod_Clifor", true),
            CData("Data_Ent", true),
        },
        chave,
        {},
    };
}

XEVA_DECLARA_TABELA(ObserDupli)
{
    QList<Campo> campos = CamposChaveTitulo();
    campos += {CMemo("Observacao")};
    // One memo per title, keyed by the title key alone.
    return DeclaracaoTabela{QStringLiteral("ObserDupli.DB"), campos, ChaveTitulo(), {}};
}

// Declared with an empty key and no index, so the title fields alone do not make a row unique,
// matching the several rows per title noted below.
XEVA_DECLARA_TABELA(OrigDupl)
{
    // Filled outside this system: several rows per title, one per service.
    return DeclaracaoTabela{
        QStringLiteral("OrigDupl.db"),
        {
            CInt("Filial", true),
            CText("Sistema", 1, true),
            CInt("Cod_Clifor", true),
            CText("Duplicata", 10, true),
            CData("Data_Ent", true),
            CInt("Cod_Serv"),
            CNum("Vlr_Serv"),
        },
        {},
        {},
    };
}

// The aditivo's link rows to the titles it bought (factoring/): the titles' own utilities rebuild
// their keys.
XEVA_DECLARA_TABELA(Aditdupl)
{
    // The aditivo code is placed ahead of the title key, so one title can be linked under several
    // aditivos; the four Confere_ flags belong to each link.
    return DeclaracaoTabela{
        QStringLiteral("Aditdupl.DB"),
        {
            CText("Aditivo", 8, true),
            CInt("Filial", true),
            CText("SISTEMA", 1, true),
            CInt("Cod_Clifor", true),
            CText("DUPLICATA", 10, true),
            CData("DATA_ENT", true),
            CBool("Confere_Dupl"),
            CBool("Confere_Nota"),
            CBool("Confere_Conhecimento"),
            CBool("Confere_Canhoto"),
        },
        {QStringLiteral("Aditivo"), QStringLiteral("Filial"), QStringLiteral("SISTEMA"), QStringLiteral("Cod_Clifor"),
         QStringLiteral("DUPLICATA"), QStringLiteral("DATA_ENT")},
        {
            // The title's own link, whatever its aditivo.
            Indice{QStringLiteral("Titulo"),
                   {QStringLiteral("Filial"), QStringLiteral("SISTEMA"), QStringLiteral("Cod_Clifor"),
                    QStringLiteral("DUPLICATA")}},
        },
    };
}
