// Tables of the core: the branch table, its complement, the per-module configuration tables,
// the company parameters, the user registry, the catalogue of the system activity log and the
// status of the database update scripts.
// The monthly log tables (LogSys_MM_YYYY) are declared at run time in LogSistema.cpp.

#include "core/Configuracao.h"
#include "core/Declaracao.h"
#include "core/Senhas.h"

// Nothing to do: calling it only keeps this file's registrations in any link.
void DeclaraTabelasCore() {}

XEVA_DECLARA_TABELA(Filial)
{
    // Fields of the sibling systems' modules that share this table are not carried here.
    return DeclaracaoTabela{
        QStringLiteral("Filial.DB"),
        {
            CInt("Filial", true),
            CInt("FATMODNF"),
            CText("NOME", 60),
            CText("FIL_ENDERE", 40),
            CInt("FIL_NUMERO"),
            CText("FIL_COMPLE", 20),
            CText("FIL_CIDADE", 20),
            CText("FIL_BAIRRO", 17),
            CText("FIL_ESTADO", 2),
            CText("FIL_CEP", 8),
            CText("FIL_FONE", 11),
            CText("FIL_FAX", 11),
            CNum("PERCENT_L2"),
            CNum("PERCENT_L3"),
            CNum("PERCENT_L4"),
            CNum("PERCENT_L5"),
            CNum("PERCENT_L6"),
            CText("COMIS_PVE", 1),
            CText("CGC", 18),
            CText("INSCEST", 16),
            CText("INSCMUN", 16),
            CNum("PERCL1SCDE"),
            CNum("PERCL2SCDE"),
            CNum("PERCL1SCFE"),
            CNum("PERCL2SCFE"),
            CText("TIPO_DUPL", 12),
            CInt("FATMODDPL"),
            CInt("FATMODBLOQ"),
            CInt("FATQTITNF"),
            CInt("FATTAM_OBS"),
            CText("FATLIMCRED", 1),
            CText("FATDESCPRO", 1),
            CText("FATPRECOCL", 1),
            CText("FATCODREFE", 1),
            CInt("FATHISTEST"),
            CText("FATNATOPER", 2),
            CText("FATVDACUST", 1),
            CText("FATDIASATR", 1),
            CInt("FATOBSCOMP"),
            CText("MAOOBRA", 1),
            CText("USATAMANHO", 1),
            CText("USAMETRCUB", 1),
            CText("BLOQSLDNEG", 1),
            CNum("PERC_ISSQN"),
            CText("USA3NOMENF", 1),
            CText("USAPETICAO", 1),
            CText("USAOS", 1),
            CText("DIRCOBOL", 40),
            CText("INSCSCI", 11),
            CText("DIREMP1", 30),
            CText("DIREMP2", 30),
            CText("DIREMP3", 30),
            CNum("PERTRIBFRE"),
            CInt("MODFICHTEC"),
            CInt("MODORDSERV"),
            CText("OBSERVPROD", 1),
            CText("DADOSPESSO", 1),
            CText("TIPODESCIT", 1),
            CText("TIPOTRIBUT", 2),
            CData("DATAPROCES"),
            CNum("VELPORTSER"),
            CInt("UltimaNota"),
            CInt("UltOrdComp"),
            CInt("UltOrdServ"),
            CInt("TDoc_Cod"),
            CInt("Cod_Histo"),
            CInt("Reduzido"),
            CInt("Cod_CCusto"),
            CInt("UltimCupom"),
            CInt("NumLotePcp"),
            CInt("UltPedido"),
            CInt("Est_Hist"),
            CText("PortaEcf", 5),
            CText("ModeloEcf", 10),
            CText("Fantasia1", 30),
            CText("Fantasia2", 15),
            CNum("PrecoAB"),
            CInt("Cod_Deposi"),
            CInt("Nro_Autent"),
            CText("Troca_Merc", 1),
            CText("Email", 50),
            CNum("Perc_MP135"),
            CBool("TermServ"),
            CText("Banco", 25),
            CText("Agencia", 25),
            CText("Conta", 10),
            CBool("Simples"),
            CInt("ModeloNF"),
            CBool("FechaCaixa"),
            CInt("Cod_Rural"),
            CText("CodMunicipio", 7),
            CNum("PercIcmsSimples"),
            CText("Cod_CNAE", 7),
            CBlob("Logomarca"),
            CText("Site_HomePage", 60),
            CNum("Per_Pis"),
            CNum("Per_Cofins"),
            CText("SerieNf", 3),
            CText("SerieNfScan", 3),
            CInt("UltimoNumeroNfScan"),
            CText("HabilitaNfScan", 1),
            CData("DhEmiNfeContingencia"),
            CText("HrEmiNfeContingencia", 8),
            CText("JustEmiNfeContingencia", 200),
            CText("IeSubstTributaria", 14),
            CText("Crt_CodRegTributario", 1),
            CNum("PERC_IRRF"),
        },
        {QStringLiteral("Filial")},
        {},
    };
}

XEVA_DECLARA_TABELA(Filial2)
{
    return DeclaracaoTabela{
        QStringLiteral("Filial2.DB"),
        {
            CInt("Filial", true),
            CText("SpedCTB_Sign_Nome", 60),
            CText("SpedCTB_Sign_Cpf", 11),
            CText("SpedCTB_NumLivro", 10),
            CText("SpedCTB_NatLivro", 20),
            CData("DataArqConstitutivos"),
            CText("Nire", 20),
            CText("Cod_municipal_servicos", 8),
            CText("SpedEFD_IndNatPessJur", 2),
            CText("SpedEFD_AtivPredom", 1),
            CText("DddFone1", 3),
        },
        {QStringLiteral("Filial")},
        {},
    };
}

XEVA_DECLARA_TABELA(CreCfg)
{
    return DeclaracaoTabela{
        QStringLiteral("CRECFG.DB"),
        {
            CInt("Filial", true),
            CData("Data"),
            CText("Contabil", 1),
            CNum("Taxa_Mes"),
            CInt("DiasSemJuro"),
            CInt("Nro_Autent"),
            CText("CRECOB", 1),
            CNum("Taxa_Cobr"),
            CNum("Taxa_Comis"),
            CNum("Taxa_CPMF"),
            CNum("Taxa_IOF"),
            CInt("HistDesc"),
            CText("Testemunha1", 40),
            CText("RG1", 15),
            CText("CPF1", 15),
            CText("Testemunha2", 40),
            CText("RG2", 15),
            CText("CPF2", 15),
            CInt("NumRecibo"),
        },
        {QStringLiteral("Filial")},
        {},
    };
}

XEVA_DECLARA_TABELA(EstoqCfg)
{
    return DeclaracaoTabela{
        QStringLiteral("Estoqcfg.DB"),
        {
            CInt("Filial", true),
            CText("CRECOB", 1),
            CText("CONTABIL", 1),
            CData("Data"),
            CInt("UltimaNota"),
            CNum("Perc_MP135"),
        },
        {QStringLiteral("Filial")},
        {},
    };
}

XEVA_DECLARA_TABELA(EscriCfg)
{
    return DeclaracaoTabela{
        QStringLiteral("Escricfg.DB"),
        {CInt("Filial", true), CData("Data"), CText("Contabil", 1)},
        {QStringLiteral("Filial")},
        {},
    };
}

XEVA_DECLARA_TABELA(FaturCfg)
{
    return DeclaracaoTabela{
        QStringLiteral("FATURCFG.DB"),
        {CInt("Filial", true), CData("Data"), CText("Contabil", 1), CText("CreCob", 1)},
        {QStringLiteral("Filial")},
        {},
    };
}

XEVA_DECLARA_TABELA(ContCfg)
{
    // Read through its first row, whatever the branch.
    return DeclaracaoTabela{
        QStringLiteral("CONTCFG.DB"),
        {CInt("Filial", true), CData("Data")},
        {QStringLiteral("Filial")},
        {},
    };
}

XEVA_DECLARA_TABELA(ParametrosEmpresa)
{
    // One row per branch and name.
    return DeclaracaoTabela{
        QStringLiteral("ParametrosEmpresa"),
        {
            CInt("Filial", true),
            CInt("CodParametro"),
            CText("DescParametro", 100),
            CText("NomeParametro", 60, true),
            CText("ValorStr", 255),
            CNum("ValorNumerico"),
            CMemo("ValorWide"),
            CBlob("ValorOleObject"),
            CBool("ValorBoolean"),
        },
        {QStringLiteral("Filial"), QStringLiteral("NomeParametro")},
        {},
    };
}

XEVA_DECLARA_TABELA(Usuarios)
{
    return DeclaracaoTabela{
        QStringLiteral("Usuarios.db"),
        {
            CText("Codigo", 6, true),
            CText("Nome", 35),
            CText("Senha", TamanhoCampoSenha),  // a password hash
            CText("Nivel", 3),
            CInt("Loja"),
            CText("AssinaturaEmail", 20),
            CText("Ativo", 1),
        },
        {QStringLiteral("Codigo")},
        {},
    };
}

XEVA_DECLARA_TABELA(LogSysTipos)
{
    // Catalogue of the names ever logged; looked up by Campo alone.
    return DeclaracaoTabela{
        QStringLiteral("LogSys_Tipos.db"),
        {CText("Tipo", 1), CText("Campo", 60)},
        {},
        {Indice{QStringLiteral("Campo"), {QStringLiteral("Campo")}, false}},
    };
}

XEVA_DECLARA_TABELA(ScriptsSql)
{
    // One row per update script ever attempted in the company folder.
    return DeclaracaoTabela{
        QStringLiteral("ScriptsSql.db"),
        {
            CInt("CodScript", true),
            CText("DescScriptRes", 240),
            CData("DataCadScript"),
            CData("DataTentativa"),
            CText("Status", 2),
            CMemo("SqlScript"),
            CMemo("SqlRetorno"),
        },
        {QStringLiteral("CodScript")},
        {},
    };
}
