// Tables of the customer/supplier record: Clifor, its 1:1 complement Clifor2, the satellites
// that hang off the same key, the change log of registration data, the code ranges, and the
// reference tables the customer record points to.

#include "core/Declaracao.h"

namespace {

// Builds columns prefixo+i for i from de to ate inclusive, all of one type and size. For example,
// ("BT_PADRIN", 1, 8) gives BT_PADRIN1 to BT_PADRIN8; de greater than ate gives no columns.
QList<Campo> Sequencia(const QString& prefixo, int de, int ate, TipoCampo tipo, int tamanho = 0)
{
    QList<Campo> r;
    // The size defaults to 0, which is what integer sequences such as Vct_Venc pass.
    for (int i = de; i <= ate; ++i)
        r << Campo{prefixo + QString::number(i), tipo, tamanho, false};
    return r;
}

} // namespace

// The customer/supplier master, keyed by branch and code. CGC holds either a 14-character CNPJ or
// a shorter CPF, which is how TDMClifor splits it. NUMERO is an integer column, while
// CadastroDoClifor reads it through texto, so the change log compares it as text.
XEVA_DECLARA_TABELA(Clifor)
{
    // Every named index starts with Filial, so ordering and lookups stay inside one branch.
    return DeclaracaoTabela{
        QStringLiteral("Clifor.DB"),
        {
            CInt("Filial", true),
            CInt("Cod_Clifor", true),
            CText("Sistema", 1),
            CText("NOME", 40),
            CText("FANTASIA", 40),
            CText("CIDADE", 40),
            CText("CID_COB", 40),
            CText("CID_ENT", 40),
            CText("ESTADO", 2),
            CText("EST_COB", 2),
            CText("EST_ENT", 2),
            CText("COD_CEPEND", 8),
            CText("COD_CEPCOB", 8),
            CText("COD_CEPENT", 8),
            CText("ENDERECO", 40),
            CText("END_COB", 40),
            CText("END_ENT", 40),
            CText("COMPLEMENTO", 20),
            CText("COMPLCOB", 20),
            CText("COMPLENT", 20),
            CText("BAIRRO", 20),
            CText("BAICOB", 20),
            CText("BAIENT", 20),
            CInt("NUMERO"),
            CInt("NUM_COB"),
            CInt("NUM_ENT"),
            CText("TELEX", 11),
            CText("FAX", 15),
            CText("TELEFONE1", 15),
            CText("TELEFONE2", 15),
            CText("CGC", 14),
            CText("INSC_EST", 16),
            CData("DATA_ULTC"),
            CNum("VALOR_ULTC"),
            CData("DTMAIORCOM"),
            CNum("MAIOR_COM"),
            CNum("ICM"),
            CText("NOM_CONTAT", 20),
            CNum("LIMITCRED"),
            CInt("MAXDIASATR"),
            CData("DTINILIMAT"),
            CData("DT_VALCONC"),
            CText("OBSERVACAO", 80),
            CData("DATA_CAD"),
            CText("CODCONTABI", 15),
            CInt("QTD_VISITA"),
            CText("CIFFOB", 1),
            CText("OBSERVCRED", 50),
            CNum("DESP_FINAN"),
            CInt("Cod_Vend1"),
            CInt("Cod_Vend2"),
            CInt("Cod_Regiao"),
            CInt("Cod_Banco"),
            CInt("Cod_Conc"),
            CInt("Vct_Codigo"),
            CInt("Cod_Transp"),
            CInt("Cod_Moeda"),
            CInt("Tipo"),
            CInt("MaxDiasPrz"),
            CText("DDDFone1", 4),
            CText("DDDFone2", 4),
            CText("DDDFax", 4),
            CText("E_Mail", 60),
            CNum("CaixaPostal"),
            CNum("COMISSAO"),
            CText("Placa", 7),
            CText("Veiculo", 20),
            CText("HomePage", 40),
            CText("Agencia", 10),
            CText("Banco", 4),
            CText("Conta", 15),
            CBool("Ativo"),
            CText("Observa2", 80),
            CData("Data_Renov"),
            CNum("Per_Entr"),
            CBool("IpiSuspenso"),
            CBool("SCI"),
            CNum("Transf_ICMS"),
            CText("Cod_Sintel", 8),
            CText("Sigla_AVEB", 3),
            CInt("Contrato"),
            CText("TipoContrato", 20),
            CText("Cod_Pais", 4),
            CBool("Simples"),
            CBool("Revenda"),
            CText("Praca_Banc", 6),
            CText("Cod_Sacado", 5),
            CInt("Ult_Aditivo"),
            CNum("VlrMinPed"),
            CInt("Cod_RamoAtiv"),
            CText("NumRadio", 10),
            CText("NumOnLine", 10),
            CInt("CodEnquadra"),
            CText("CodMunicipio", 7),
            CText("CodMuniEnt", 7),
            CText("EmailCompr", 60),
            CText("UsuInclusao", 6),
            CText("InscSuframa", 9),
            CInt("Cod_Contab"),
            CText("CodCarimbosAdiNFE", 100),
            CData("DataAberturaEmp"),
            CInt("Cod_RamoAtiv2"),
            CInt("Cod_RamoAtiv3"),
            CText("Web_Factoring", 1),
            CInt("ListaPrecoPref"),
        },
        {"Filial", "Cod_Clifor"},
        {
            {QStringLiteral("Tipo/Cgc"), {"Filial", "Tipo", "CGC"}},
            // The name is cut at 25 characters, and code that switches indexes uses it so.
            {QStringLiteral("Nome do Cliente/Fornecedo"), {"Filial", "NOME"}},
            {QStringLiteral("Fantasia/Cidade"), {"Filial", "FANTASIA", "CIDADE"}},
            {QStringLiteral("Vendedor/Cidade/Nome"), {"Filial", "Cod_Vend1", "CIDADE", "NOME"}},
            {QStringLiteral("Vendedor/Nome"), {"Filial", "Cod_Vend1", "NOME"}},
        },
    };
}

// Same key as Clifor, so there is at most one complement row per customer; acompanhaClifor ranges
// it on that key.
XEVA_DECLARA_TABELA(Clifor2)
{
    return DeclaracaoTabela{
        QStringLiteral("Clifor2.DB"),
        {
            CInt("Filial", true),
            CInt("Cod_Clifor", true),
            CText("NOMEPAI", 35),
            CText("NOMEMAE", 35),
            CText("CONJUGE", 35),
            CText("LOCALTRAB", 35),
            CText("ENDERTRAB", 35),
            CText("CARGO", 20),
            CData("DATAADMIS"),
            CText("PROFISSAO", 20),
            CText("CASA", 1),
            CText("LOCALNASC", 20),
            CData("DATANASC"),
            CText("ESTCIVIL", 20),
            CData("DTNASCONJ"),
            CText("LTRABCONJ", 35),
            CText("ETRABCONJ", 35),
            CData("DTADMCONJ"),
            CText("CARGOCONJ", 20),
            CNum("SALARCONJ"),
            CText("PARENTE", 35),
            CText("ENDPARENT", 35),
            CText("INFORMACO", 70),
            CText("SPC", 70),
            CNum("SALARIO"),
            CNum("CART_IDEN"),
            CNum("CPROF_NR"),
            CNum("CPROF_SERI"),
            CText("CPROF_UF", 2),
            CText("CAS_CIVIL", 1),
            CText("CAS_RELIG", 1),
            CData("DTAULTPAG"),
            CNum("VLRULTPAG"),
            CText("ENDERANT", 42),
            CText("ENDERANTT", 15),
            CText("EMPREANT", 42),
            CText("EMPREANTT", 15),
            CText("OUTRAREND", 70),
            CText("BANCOS", 65),
            CText("TempoResid", 10),
            CText("TempoTrab", 10),
            CNum("VlrAluga"),
            CText("Org_EmisRg", 4),
            CText("Sexo", 1),
            CText("CIDADETRA", 20),
            CText("UFTRAB", 2),
            CText("CEPTRAB", 8),
            CText("FONETRAB", 15),
            CText("CIDTRCONJ", 20),
            CText("UFTRACONJ", 2),
            CText("CEPTRCONJ", 8),
            CText("FONTRCONJ", 15),
            CText("REFCOMERC", 65),
            CInt("Cod_Conven"),
            CText("Matricula", 20),
            CText("Tempo_Cons", 5),
            CText("Ini_AtendM", 5),
            CText("Fim_AtendM", 5),
            CText("Ini_AtendT", 5),
            CText("Fim_AtendT", 5),
            CInt("Cod_GrInst"),
            CInt("Cod_RendaF"),
            CInt("Cod_Freq"),
            CInt("Cod_Divulg"),
            CInt("Cod_Profissao"),
            CText("BairroEmprego", 20),
            CText("CpfConjuge", 14),
            CData("DataConcedeSuspIPI"),
        },
        {"Filial", "Cod_Clifor"},
        {},
    };
}

// Numero extends the customer key, so a customer can have several children rows.
XEVA_DECLARA_TABELA(Filhos)
{
    QList<Campo> c{
        CInt("Filial", true),
        CInt("Cod_Clifor", true),
        CInt("Numero", true),
        CText("NOME", 40),
        CData("DATA_NASC"),
        CText("LOCALNASC", 20),
        CText("Sexo", 1),
        CText("BATISMO", 1),
        CData("BT_DATA"),
        CText("BT_LOCAL", 20),
        CText("BT_IGREJA", 20),
    };
    // Baptism has eight godparent columns; confirmation declares a single CR_PADRIN1 below.
    c << Sequencia(QStringLiteral("BT_PADRIN"), 1, 8, TipoCampo::Texto, 40);
    // Each sacrament has a flag (PRIM_COMUN, CRISMA, and BATISMO above), a date, a place and a
    // church; TFilhosBeforePost keeps the flag and the place and church in line with the date.
    c << CText("BT_CELEBRA", 40)
      << CText("PRIM_COMUN", 1) << CInt("PC_ANO") << CData("PC_DATA") << CText("PC_LOCAL", 20)
      << CText("PC_IGREJA", 20) << CText("PC_CELEBRA", 40) << CText("PC_CATEQUI", 40)
      << CText("CRISMA", 1) << CData("CR_DATA") << CText("CR_LOCAL", 20) << CText("CR_IGREJA", 20)
      << CText("CR_CELEBRA", 40) << CText("CR_CATEQUI", 40) << CText("CR_PADRIN1", 40);
    // The key lists the three key columns in the same order as they were declared.
    return DeclaracaoTabela{QStringLiteral("FILHOS.DB"), c, {"Filial", "Cod_Clifor", "Numero"}, {}};
}

// Contacts of a customer. The code column is spelled Cod_CliFor here and must be used so.
// Sequencia in the key allows several contacts per customer.
XEVA_DECLARA_TABELA(CttCliFo)
{
    return DeclaracaoTabela{
        QStringLiteral("CttCliFo.db"),
        {
            CInt("Filial", true),
            CInt("Cod_CliFor", true),
            CInt("Sequencia", true),
            CText("Nome", 40),
            CText("Cargo", 20),
            CText("Telefone", 15),
            CText("Celular", 15),
            CText("Email", 50),
            CText("Aniversario", 4),
        },
        {"Filial", "Cod_CliFor", "Sequencia"},
        {},
    };
}

// One memo of free text per customer, under the same two-column key.
XEVA_DECLARA_TABELA(ObserCli)
{
    return DeclaracaoTabela{
        QStringLiteral("ObserCli.db"),
        {CInt("Filial", true), CInt("Cod_CliFor", true), CMemo("Observacao")},
        {"Filial", "Cod_CliFor"},
        {},
    };
}

// The Cliente index groups rows by customer and date; rows of the same day differ only by
// Hora_Renov and Usuario.
XEVA_DECLARA_TABELA(RenovCli)
{
    // One row per change of a customer: no key of its own.
    return DeclaracaoTabela{
        QStringLiteral("RenovCli.db"),
        {CInt("Filial"), CInt("Cod_Clifor"), CData("Data_Renov"), CHora("Hora_Renov"), CText("Usuario", 6)},
        {},
        {{QStringLiteral("Cliente"), {"Filial", "Cod_Clifor", "Data_Renov"}}},
    };
}

// One salesperson per customer and product group (Nivel2). QClprvend joins it with Estniv2 for the
// group name and VENDEDOR for the salesperson name.
XEVA_DECLARA_TABELA(Clprvend)
{
    return DeclaracaoTabela{
        QStringLiteral("CLPRVEND.DB"),
        {CInt("Filial", true), CInt("Cod_Clifor", true), CInt("Nivel2", true), CInt("Cod_Vende")},
        {"Filial", "Cod_Clifor", "Nivel2"},
        {},
    };
}

// Has no Filial: a customer's services are keyed by customer code and service code only.
XEVA_DECLARA_TABELA(ServClie)
{
    return DeclaracaoTabela{
        QStringLiteral("SERVCLIE.DB"),
        {CInt("Cod_Clifor", true), CInt("Cod_Serv", true), CNum("Quantidade"), CInt("Enquadra")},
        {"Cod_Clifor", "Cod_Serv"},
        {},
    };
}

// The key matches the lookup in gravaLogAlteracao (branch, customer, day). AnoMes is 7 wide for
// yyyy_MM. Cnpj and Cpf are separate columns, so a switch of kind can log both. The Cliente index
// is what acompanhaClifor's range on branch and customer relies on.
XEVA_DECLARA_TABELA(SpedAlteraClifor)
{
    // One row per customer and day.
    return DeclaracaoTabela{
        QStringLiteral("Sped_AlteraClifor.DB"),
        {
            CInt("Filial", true),
            CInt("Cod_Clifor", true),
            CData("Dt_Altera", true),
            CText("AnoMes", 7),
            CText("Nome", 100),
            CText("Cod_Pais", 4),
            CText("Cnpj", 14),
            CText("Ie", 14),
            CText("CodMunic", 10),
            CText("Suframa", 10),
            CText("Endereco", 60),
            CText("Numero", 20),
            CText("Complemento", 40),
            CText("Bairro", 60),
            CText("Cpf", 14),
        },
        {"Filial", "Cod_Clifor", "Dt_Altera"},
        {{QStringLiteral("Cliente"), {"Filial", "Cod_Clifor"}}},
    };
}

// One row per branch, ranged on the branch by abreLimitCod.
XEVA_DECLARA_TABELA(Limitcod)
{
    QList<Campo> c{CInt("Filial", true)};
    // Seven code classes, each with three integer columns. For example, "Cli" gives Cod_IniCli,
    // Cod_FimCli and UltCod_Cli, so the table has 1 + 7 × 3 = 22 columns.
    for (const char* classe : {"Cli", "Ven", "For", "Ban", "Tra", "Out", "Div"}) {
        const QString s = QString::fromLatin1(classe);
        c << CInt(QStringLiteral("Cod_Ini") + s) << CInt(QStringLiteral("Cod_Fim") + s)
          << CInt(QStringLiteral("UltCod_") + s);
    }
    return DeclaracaoTabela{QStringLiteral("Limitcod.DB"), c, {"Filial"}, {}};
}

// Reference tables.

// The bank accounts (Banco.DB): the registries and the titles read them, the bank files of
// collection/accounts write them.
XEVA_DECLARA_TABELA(Banco)
{
    // Keyed by branch and bank code, with a second ordering by name inside the branch.
    return DeclaracaoTabela{
        QStringLiteral("Banco.DB"),
        {
            CInt("Filial", true),
            CInt("Cod_Banco", true),
            CText("NUMERO", 3),
            CText("AGENCIA", 10),
            CText("NOME", 35),
            CText("NOMEAGENCI", 35),
            CText("ENDERECO", 40),
            CText("CIDADE", 20),
            CText("ESTADO", 2),
            CText("CEP", 8),
            CText("ABREV", 12),
            CInt("DIA_ACREC"),
            CInt("Tdoc_Cod"),
            CInt("N_S_A"),  // CampoNsa: "N.S.A" is no column name on either backend
            CText("REM_CODCAR", 2),
            CText("REM_CODOCO", 2),
            CText("REM_TIPORG", 2),
            CText("REM_INSTR1", 2),
            CText("REM_INSTR2", 2),
            CInt("NR_REMESSA"),
            CInt("REM_DDPROT"),
            CText("REM_TPJURO", 1),
            CNum("REM_TXJURO"),
            CText("REM_TIPCAR", 1),
            CInt("Contabil"),
            CInt("FILIAL1"),
            CText("CNAB", 5),
            CText("Rem_Variacao", 3),
            CText("Rem_CodProduto", 4),
            CNum("Multa"),
            CInt("DiasMulta"),
            CText("CodProduto", 4),
            CText("BoletoAgencia", 10),
            CText("BoletoCodigoCedente", 20),
            CText("BoletoCarteira", 2),
            CText("BoletoVariacao", 3),
            CText("BoletoEspecie", 3),
            CText("BoletoConvenio", 7),
            CInt("UltimoNossoNumero"),
            CText("BoletoConta", 10),
            CText("DgVerificadorAg", 1),
            CText("DgVerificadorCC", 1),
            CText("DgVerificadorAg_CC", 1),
            CText("BCO_CONTA", 8),
            CInt("TipoLoteCtb"),
            CText("INIARQREM", 5),
            CText("REM_CONTBC", 13),
            CText("Rem_TipoServ", 15),
        },
        {"Filial", "Cod_Banco"},
        {{QStringLiteral("Nome do Banco"), {"Filial", "NOME"}}},
    };
}

// The chart of accounts, keyed by branch and reduced code.
XEVA_DECLARA_TABELA(Contas)
{
    QList<Campo> c{CInt("Filial", true), CInt("Cod_Reduz", true), CText("NOME", 40)};
    // Nine text columns, Nivel1 to Nivel9, each 10 wide.
    c << Sequencia(QStringLiteral("Nivel"), 1, 9, TipoCampo::Texto, 10);
    // Appended after the level columns, so they follow them in declared order.
    c << CInt("BALANCETE") << CInt("SAIBALANCO") << CInt("SAIDEMO") << CInt("ContraP")
      << CInt("Cod_Icm") << CInt("Cod_Ipi") << CText("ContaReferencialSped", 30);
    return DeclaracaoTabela{
        QStringLiteral("Contas.DB"), c, {"Filial", "Cod_Reduz"},
        {{QStringLiteral("Descricao"), {"Filial", "NOME"}}},
    };
}

// Pastes n into the table name and the two level columns. For example, XEVA_CONNIV(3) declares
// Conniv3.DB with Filial, Nivel3 and Descric3, the names QueryNivelContabil builds.
#define XEVA_CONNIV(n)                                                                     \
    XEVA_DECLARA_TABELA(Conniv##n)                                                         \
    {                                                                                      \
        return DeclaracaoTabela{                                                           \
            QStringLiteral("Conniv" #n ".DB"),                                             \
            {CInt("Filial", true), CText("Nivel" #n, 10, true), CText("Descric" #n, 40)}, \
            {"Filial", "Nivel" #n},                                                        \
            {},                                                                            \
        };                                                                                 \
    }
// Expands levels 1 to 8, the same range QueryNivelContabil accepts; the macro is undefined right
// after.
XEVA_CONNIV(1)
XEVA_CONNIV(2)
XEVA_CONNIV(3)
XEVA_CONNIV(4)
XEVA_CONNIV(5)
XEVA_CONNIV(6)
XEVA_CONNIV(7)
XEVA_CONNIV(8)
#undef XEVA_CONNIV

XEVA_DECLARA_TABELA(Estniv2)
{
    // Product groups per branch, the names QNivel2 lists and QClprvend joins by Nivel2.
    return DeclaracaoTabela{
        QStringLiteral("Estniv2.DB"),
        {CInt("Filial", true), CInt("Nivel2", true), CText("DESCRIC2", 40)},
        {"Filial", "Nivel2"},
        {},
    };
}

XEVA_DECLARA_TABELA(Transpor)
{
    // Has no Filial: carriers are shared by all branches and keyed by Tr_Codigo alone.
    return DeclaracaoTabela{
        QStringLiteral("Transpor.DB"),
        {CInt("Tr_Codigo", true), CText("TR_NOME", 40)},
        {"Tr_Codigo"},
        {{QStringLiteral("Nome"), {"TR_NOME"}}},
    };
}

XEVA_DECLARA_TABELA(Vencto)
{
    QList<Campo> c{CInt("Filial", true), CInt("Vct_Codigo", true), CText("Descricao", 30)};
    // Ten integer columns, Vct_Venc1 to Vct_Venc10, declared with the default size 0.
    c << Sequencia(QStringLiteral("Vct_Venc"), 1, 10, TipoCampo::Inteiro);
    return DeclaracaoTabela{QStringLiteral("Vencto.DB"), c, {"Filial", "Vct_Codigo"}, {}};
}

XEVA_DECLARA_TABELA(Praca)
{
    // Has no Filial; the key is a 6-character text code, the same width as Clifor.Praca_Banc.
    return DeclaracaoTabela{
        QStringLiteral("Praca.db"),
        {CText("Cod_Praca", 6, true), CText("Praca_Nome", 40)},
        {"Cod_Praca"},
        {{QStringLiteral("Nome"), {"Praca_Nome"}}},
    };
}

XEVA_DECLARA_TABELA(Paises)
{
    // CODIGO is 4 characters wide, the same width as Clifor.Cod_Pais.
    return DeclaracaoTabela{
        QStringLiteral("PAISES.DB"),
        {CText("CODIGO", 4, true), CText("NOME", 60), CText("CodGiaRS", 3)},
        {"CODIGO"},
        {},
    };
}

XEVA_DECLARA_TABELA(Enquadra)
{
    // The Alfa index orders the rows by Descricao.
    return DeclaracaoTabela{
        QStringLiteral("Enquadra.db"),
        {CInt("Codigo", true), CText("Descricao", 40)},
        {"Codigo"},
        {{QStringLiteral("Alfa"), {"Descricao"}}},
    };
}

XEVA_DECLARA_TABELA(ServEnq)
{
    // A pure link table: each row pairs one code with one service, and the pair is the whole key.
    return DeclaracaoTabela{
        QStringLiteral("SERVENQ.DB"),
        {CInt("Cod_Enq", true), CInt("Cod_Serv", true)},
        {"Cod_Enq", "Cod_Serv"},
        {},
    };
}

XEVA_DECLARA_TABELA(Carimbo)
{
    QList<Campo> c{CInt("Car_Codigo", true)};
    // Six description columns, CAR_DESC1 to CAR_DESC6, each 100 wide.
    c << Sequencia(QStringLiteral("CAR_DESC"), 1, 6, TipoCampo::Texto, 100);
    return DeclaracaoTabela{QStringLiteral("Carimbo.DB"), c, {"Car_Codigo"}, {}};
}

XEVA_DECLARA_TABELA(Munic)
{
    // CoMunicipio is the 7-character key that abreMunicipiosDoEstado filters by its state-code
    // prefix. CoCep (5) and InFaixa (1) are what CalcCep joins into a postcode.
    return DeclaracaoTabela{
        QStringLiteral("MUNIC.DB"),
        {
            CText("NoMunicipio", 40),
            CText("CoMunicipio", 7, true),
            CText("InFaixa", 1),
            CText("CoCep", 5),
            CText("CodMunRsGiaB", 7),
        },
        {"CoMunicipio"},
        {{QStringLiteral("Nome"), {"NoMunicipio"}}},
    };
}

XEVA_DECLARA_TABELA(UF)
{
    // Keyed by the 2-letter SgUF that abreMunicipiosDoEstado looks up after upper-casing; coUF is
    // the prefix it then uses.
    return DeclaracaoTabela{
        QStringLiteral("UF.DB"),
        {CText("SgUF", 2, true), CText("coUF", 2)},
        {"SgUF"},
        {},
    };
}
