// Tables of the sibling systems (invoicing, orders, stock) that this program reads, and that the
// update scripts touch. Only the fields used here are carried; the sibling systems own the rest.

#include "core/Declaracao.h"

namespace {
// The invoice key, shared by the header and everything hanging on it.
QList<Campo> CamposChaveNota()
{
    return {
        CInt("Filial", true), CInt("Num_Nota", true), CInt("Tipo_Nota", true),
        CInt("Cod_Clifor", true), CData("DT_ENTRADA", true),
    };
}

QStringList ChaveNota()
{
    return {QStringLiteral("Filial"), QStringLiteral("Num_Nota"), QStringLiteral("Tipo_Nota"),
            QStringLiteral("Cod_Clifor"), QStringLiteral("DT_ENTRADA")};
}

QList<Campo> CamposChaveItem() { return CamposChaveNota() << CInt("Num_Item", true); }
QStringList ChaveItem() { return ChaveNota() << QStringLiteral("Num_Item"); }

// A satellite table of an invoice or item: its key and nothing the program reads.
DeclaracaoTabela Satelite(const QString& nome, QList<Campo> campos, QStringList chave)
{
    return DeclaracaoTabela{nome, std::move(campos), std::move(chave), {}};
}
}  // namespace

XEVA_DECLARA_TABELA(Notas)
{
    QList<Campo> campos = CamposChaveNota();
    campos += {
        CData("DT_EMISSAO"), CInt("Cod_Vend1"), CNum("VLR_NOTA"), CInt("EST_HIST"), CInt("Nat_Oper"),
        CInt("DadirPagto"), CBool("IpiSuspenso"), CText("OC_DoClie", 20),
    };
    return DeclaracaoTabela{QStringLiteral("Notas.DB"), campos, ChaveNota(), {}};
}

XEVA_DECLARA_TABELA(Notai)
{
    QList<Campo> campos = CamposChaveItem();
    campos += {
        CInt("Cod_Reduz"), CText("DESCR_PROD", 60), CText("TAMANHO", 4), CNum("QUANTIDADE"),
        CNum("PRECO_UNIT"), CNum("BT_ICMS"), CNum("BI_ICMS"), CNum("BO_ICMS"), CNum("Vlr_Ipi"),
        CNum("Vlr_IcmSub"), CNum("AliquotaIPI"), CText("COD_VENDA", 1), CText("Ord_Compra", 20),
    };
    return DeclaracaoTabela{QStringLiteral("Notai.DB"), campos, ChaveItem(), {}};
}

XEVA_DECLARA_TABELA(Obserfat)
{
    // Lines below 1000 are the invoice's observation; above 1000 its complement.
    return DeclaracaoTabela{
        QStringLiteral("Obserfat.DB"),
        {CInt("Filial", true), CInt("Cod_Clifor", true), CInt("Num_Nota", true), CData("DT_Entrada", true),
         CInt("Seq_Obs", true), CText("OBSERFAT", 100)},
        {QStringLiteral("Filial"), QStringLiteral("Cod_Clifor"), QStringLiteral("Num_Nota"),
         QStringLiteral("DT_Entrada"), QStringLiteral("Seq_Obs")},
        {},
    };
}

XEVA_DECLARA_TABELA(Notas3) { return Satelite(QStringLiteral("NOTAS3.DB"), CamposChaveNota(), ChaveNota()); }

XEVA_DECLARA_TABELA(NotasDataSoft)
{
    return Satelite(QStringLiteral("NotasDataSoft.DB"), CamposChaveNota(), ChaveNota());
}

XEVA_DECLARA_TABELA(NotasCarimbos)
{
    return Satelite(QStringLiteral("NOTAS_Carimbos.DB"), CamposChaveNota() << CInt("Car_Codigo", true),
                    ChaveNota() << QStringLiteral("Car_Codigo"));
}

XEVA_DECLARA_TABELA(Notai3) { return Satelite(QStringLiteral("NOTAI3.DB"), CamposChaveItem(), ChaveItem()); }

XEVA_DECLARA_TABELA(NfeNotaiVeic)
{
    return Satelite(QStringLiteral("nfe_notai_veic.DB"),
                    CamposChaveItem() << CText("Parametro", 20, true) << CInt("Cod_Reduz", true),
                    ChaveItem() << QStringLiteral("Parametro") << QStringLiteral("Cod_Reduz"));
}

XEVA_DECLARA_TABELA(NfeNotaiMedicamentos)
{
    return Satelite(QStringLiteral("nfe_notai_medicamentos.DB"),
                    CamposChaveItem() << CText("Parametro", 20, true) << CInt("Cod_Reduz", true),
                    ChaveItem() << QStringLiteral("Parametro") << QStringLiteral("Cod_Reduz"));
}

XEVA_DECLARA_TABELA(NfeNotaiImp)
{
    return Satelite(QStringLiteral("Nfe_notai_imp.DB"), CamposChaveItem() << CInt("Cod_Reduz", true),
                    ChaveItem() << QStringLiteral("Cod_Reduz"));
}

XEVA_DECLARA_TABELA(Estproma)
{
    return DeclaracaoTabela{
        QStringLiteral("Estproma.DB"),
        {
            CInt("Filial", true), CInt("Cod_Reduz", true), CText("Nome1", 60), CText("NOME2", 60),
            CText("Unid_Pad", 3), CText("Marca", 20), CText("Referencia", 20), CText("RefFornec", 16),
            CText("Situacao", 1), CText("LOCALIZA", 20), CText("Nivel1", 2), CText("Nivel2", 3),
            CText("Nivel3", 4), CText("Nivel4", 3), CText("Nivel5", 6), CText("Nivel6", 6),
        },
        {QStringLiteral("Filial"), QStringLiteral("Cod_Reduz")},
        {},
    };
}

XEVA_DECLARA_TABELA(Sldpr)
{
    // Monthly stock balances; Ano_Mes is "YYYYMM".
    return DeclaracaoTabela{
        QStringLiteral("sldpr.DB"),
        {CInt("Filial", true), CText("Ano_Mes", 6, true), CInt("Cod_Reduz", true), CNum("Fisico")},
        {QStringLiteral("Filial"), QStringLiteral("Ano_Mes"), QStringLiteral("Cod_Reduz")},
        {},
    };
}

XEVA_DECLARA_TABELA(Histest)
{
    return DeclaracaoTabela{
        QStringLiteral("HISTEST.DB"),
        {CInt("Est_Hist", true), CText("DESCR_HIST", 30)},
        {QStringLiteral("Est_Hist")},
        {},
    };
}

XEVA_DECLARA_TABELA(ModelosNotasFiscais)
{
    return DeclaracaoTabela{
        QStringLiteral("ModelosNotasFiscais.DB"),
        {CText("Codigo", 3, true), CText("Descricao", 100), CText("Modelo", 3), CText("CodigoTabSpedPisCofins", 3)},
        {QStringLiteral("Codigo")},
        {Indice{QStringLiteral("ModeloNF"), {QStringLiteral("Modelo")}, false}},
    };
}

XEVA_DECLARA_TABELA(Pdcps)
{
    // Purchase orders; the tenth term is spelled without the c.
    QList<Campo> campos{
        CInt("Filial", true), CText("SISTEMA", 1, true), CInt("Num_PdCp", true), CInt("Cod_Clifor", true),
        CText("Situacao", 1), CText("Tipo", 3), CData("Dt_Emissao"),
    };
    for (int i = 1; i <= 9; ++i)
        campos << CText(QStringLiteral("Prz_Venc%1").arg(i), 3);
    campos << CText("Prz_Ven10", 3);
    return DeclaracaoTabela{
        QStringLiteral("Pdcps.DB"),
        campos,
        {QStringLiteral("Filial"), QStringLiteral("SISTEMA"), QStringLiteral("Num_PdCp"), QStringLiteral("Cod_Clifor")},
        {Indice{QStringLiteral("Clifor/Pedido"),
                {QStringLiteral("Filial"), QStringLiteral("SISTEMA"), QStringLiteral("Cod_Clifor"), QStringLiteral("Num_PdCp")},
                false}},
    };
}

XEVA_DECLARA_TABELA(Pdcpi)
{
    // Order items, on the order's key and their item number.
    return DeclaracaoTabela{
        QStringLiteral("Pdcpi.DB"),
        {CInt("Filial", true), CText("SISTEMA", 1, true), CInt("Num_PdCp", true), CInt("Cod_Clifor", true),
         CInt("Num_Item", true), CNum("Quantidade"), CNum("Qt_Entrege"), CNum("Qt_Cancela"), CNum("Preco_Unit")},
        {QStringLiteral("Filial"), QStringLiteral("SISTEMA"), QStringLiteral("Num_PdCp"), QStringLiteral("Cod_Clifor"),
         QStringLiteral("Num_Item")},
        {},
    };
}

XEVA_DECLARA_TABELA(Natuoper)
{
    return DeclaracaoTabela{
        QStringLiteral("Natuoper.DB"),
        {CInt("Cod_NatOpe", true), CText("ICMS_SIMPLES", 1), CText("ICMS", 1), CText("Issqn", 1)},
        {QStringLiteral("Cod_NatOpe")},
        {},
    };
}

XEVA_DECLARA_TABELA(AliqBase)
{
    return DeclaracaoTabela{QStringLiteral("ALIQBASE.DB"), {CText("Base_IsentaOutras", 1)}, {}, {}};
}
