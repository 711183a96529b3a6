// The register listings as print files: the duplicate search, the maintenance report, the
// complete and simple register, customers by city, by trade name and by birthday.

#include "ListagemTeste.h"
#include "reports/RelClientes.h"
#include "reports/RelClientesVendedor.h"
#include "reports/RelManutencaoClientes.h"

#include <gtest/gtest.h>

namespace {

// Short alias that keeps the expected-page tables readable. Columns are 1-based and trailing
// blanks are dropped, as LinhaColunas does.
QString linha(std::initializer_list<std::pair<int, const char*>> t) { return LinhaColunas(t); }

// DivideNome splits at blanks. It returns the first word and the text between the first and second
// blank. A doubled blank makes the second part empty, one word gives an empty second part, and an
// empty name gives two empty parts.
TEST(DivisaoDoNome, PrimeiraESegundaPalavra)
{
    struct Caso {
        const char *nome, *primeira, *segunda;
    };
    const Caso casos[] = {
        {"JOSE CARLOS PEREIRA", "JOSE", "CARLOS"},
        {"JOSE CARLOS", "JOSE", "CARLOS"},
        {"JOSE", "JOSE", ""},
        {"JOSE  CARLOS", "JOSE", ""},  // two blanks in a row
        {"", "", ""},
    };
    for (const Caso& c : casos) {
        // Each failure message names the case that produced it.
        SCOPED_TRACE(c.nome);
        const auto [p, s] = DivideNome(QString::fromLatin1(c.nome));
        EXPECT_EQ(p.toStdString(), c.primeira);
        EXPECT_EQ(s.toStdString(), c.segunda);
    }
}

// cliente writes one Clifor.DB row. Filial defaults to 1, Sistema to "0" and Ativo to true unless
// `mais` sets them. Code, name and city always replace whatever `mais` holds.
class Clientes : public ListagemTeste {
protected:
    void cliente(int codigo, const char* nome, const char* cidade, QVariantMap mais = {})
    {
        // value() with a default keeps a Filial passed in `mais`; otherwise it stores 1.
        mais.insert(QStringLiteral("Filial"), mais.value(QStringLiteral("Filial"), 1));
        mais.insert(QStringLiteral("Cod_Clifor"), codigo);
        mais.insert(QStringLiteral("NOME"), QString::fromUtf8(nome));
        mais.insert(QStringLiteral("CIDADE"), QString::fromUtf8(cidade));
        if (!mais.contains(QStringLiteral("Sistema")))
            mais.insert(QStringLiteral("Sistema"), QStringLiteral("0"));
        if (!mais.contains(QStringLiteral("Ativo")))
            mais.insert(QStringLiteral("Ativo"), true);
        // `mais` is taken by value, so the defaults added here never reach the caller's map.
        GravaLinha(*base, "Clifor.DB", mais);
    }
};

TEST_P(Clientes, DuplicadosPorChaveEmOrdemDeSeq)
{
    cliente(10, "JOSE CARLOS PEREIRA", "PELOTAS");
    cliente(11, "JOSE CARLOS SILVA", "PELOTAS");
    cliente(12, "JOSE CARLOS", "PELOTAS");
    cliente(13, "JOSE CARLOS PEREIRA", "RIO GRANDE");  // another city
    cliente(14, "JOSE", "PELOTAS");
    cliente(15, "JOSE  CARLOS", "PELOTAS");            // empty second word: matches the one-word name
    cliente(16, "JOSE CARLOS SILVA", "PELOTAS", {{"Sistema", "1"}});  // a supplier
    cliente(5, "MARIA SOUZA", "PELOTAS", {{"Filial", 2}});
    cliente(6, "MARIA SOUZA LIMA", "PELOTAS");
    // Answers yes to the confirmation this report asks before printing. The birthday test below
    // shows a report that asks nothing.
    inst.dialogos.responde(true);
    RelCliDuplicados r(*base);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    QStringList seq;
    for (const LinhaDuplicado& l : r.linhas())
        seq << QStringLiteral("%1:%2:%3").arg(l.codigo).arg(l.seq).arg(l.duplo ? 'D' : '-');
    // The expected string shows the matching key. Codes 14 and 15 share an empty second word and
    // are numbered 1 and 2. Codes 10 to 12 share the same two words and city and are numbered 1 to
    // 3. Code 13 is alone in its city, so it gets 1 and no D. The supplier 16 (system "1") is left
    // out. Code 6 comes before 5 even though 5 is lower, because 5 belongs to branch 2; branch
    // does not split the key.
    EXPECT_EQ(seq.join(QLatin1Char(' ')).toStdString(), "14:1:D 15:2:D 10:1:D 11:2:D 12:3:D 13:1:- 6:1:D 5:2:D");
    const QStringList l = paginas();
    confere(l, 3, {linha({{1, "RELATORIO DE CLIENTES EM DUPLICIDADE"}, {65, "PAG..:0000000001"}}),
                   QString(80, QLatin1Char('-')),
                   linha({{1, "000014"}, {10, "JOSE"}}), linha({{1, "000015"}, {10, "JOSE  CARLOS"}}),
                   linha({{1, "000010"}, {10, "JOSE CARLOS PEREIRA"}}), linha({{1, "000011"}, {10, "JOSE CARLOS SILVA"}}),
                   linha({{1, "000012"}, {10, "JOSE CARLOS"}}), linha({{1, "000006"}, {10, "MARIA SOUZA LIMA"}}),
                   linha({{1, "000005"}, {10, "MARIA SOUZA"}}), QString()});
}

// The maintenance report lists inclusions by registration date and changes from RenovCli rows,
// both limited to the period. Each line shows the user code and that user's Loja from Usuarios.db.
TEST_P(Clientes, ManutencaoComInclusoesEAlteracoes)
{
    cliente(10, "ANA", "PELOTAS", {{"DATA_CAD", QDate(2026, 3, 2)}, {"UsuInclusao", "CAIXA1"}});
    cliente(11, "BETO", "PELOTAS", {{"DATA_CAD", QDate(2026, 2, 1)}, {"UsuInclusao", "CAIXA1"}});  // before the period
    cliente(12, "CARLA", "PELOTAS", {{"DATA_CAD", QDate(2026, 3, 5)}, {"UsuInclusao", "GERENT"}, {"Sistema", "1"}});
    GravaLinha(*base, "Usuarios.db", {{"Codigo", "CAIXA1"}, {"Nome", "CAIXA"}, {"Loja", 3}});
    GravaLinha(*base, "Usuarios.db", {{"Codigo", "GERENT"}, {"Nome", "GERENTE"}, {"Loja", 7}});
    const auto renov = [&](int cli, QDate d, QTime h, const char* usuario) {
        GravaLinha(*base, "RenovCli.db", {{"Filial", 1}, {"Cod_Clifor", cli}, {"Data_Renov", d}, {"Hora_Renov", h}, {"Usuario", usuario}});
    };
    renov(11, QDate(2026, 3, 4), QTime(16, 5, 30), "GERENT");
    renov(10, QDate(2026, 3, 3), QTime(9, 12), "CAIXA1");
    renov(10, QDate(2026, 4, 1), QTime(8, 0), "CAIXA1");  // after the period
    inst.dialogos.responde(true);
    // The period is passed twice: as dates that filter the rows and as texts copied into the
    // heading.
    RelManutencaoClientes r(*base, {QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("01.03.2026"), QStringLiteral("31.03.2026")});
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    // Only customer 10 is an inclusion: 11 was registered before the period, and 12 is system "1"
    // while the session runs system "0". The inclusion time prints 00:00 because DATA_CAD holds
    // only a date. The 16:05:30 change prints without seconds, and the April change of customer 10
    // is left out.
    confere(paginas(), 3, {linha({{1, "RELATORIO DE MANUTENCAO DE CLIENTES: 01.03.2026 A 31.03.2026"}, {75, "PAG..:0000000001"}}),
                           QString(90, QLatin1Char('-')),
                           linha({{6, "CODIGO NOME"}, {59, "DATA       HORA  USUARIO LOJA"}}),
                           QString(90, QLatin1Char('-')),
                           QStringLiteral("Inclusoes"),
                           linha({{6, "000010"}, {13, "ANA"}, {59, "02/03/2026"}, {70, "00:00"}, {76, "CAIXA1"}, {84, "3"}}),
                           QString(),
                           QStringLiteral("Alteracoes"),
                           linha({{6, "000010"}, {13, "ANA"}, {59, "03/03/2026"}, {70, "09:12"}, {76, "CAIXA1"}, {84, "3"}}),
                           linha({{6, "000011"}, {13, "BETO"}, {59, "04/03/2026"}, {70, "16:05"}, {76, "GERENT"}, {84, "7"}}),
                           QString()});
}

// The complete register ordered by code must print exactly codes 100 through 500. Codes 99 and 501
// stay out, and 250 falls between the bounds even though it is inactive.
TEST_P(Clientes, CompletoPorCodigoListaAFaixaExata)
{
    for (int c : {99, 100, 500, 501})
        cliente(c, "CLIENTE", "PELOTAS");
    cliente(250, "COMERCIAL ALFA LTDA", "PELOTAS",
            {{"FANTASIA", "ALFA"}, {"ENDERECO", "RUA XV "}, {"NUMERO", 120}, {"COD_CEPEND", "96010150"}, {"ESTADO", "RS"},
             {"DATA_CAD", QDate(2026, 1, 5)}, {"END_COB", "CAIXA POSTAL"}, {"NUM_COB", 9}, {"CID_COB", "PELOTAS"},
             {"COD_CEPCOB", "96001970"}, {"EST_COB", "RS"}, {"CGC", "12345678000195"}, {"INSC_EST", "0930001111"},
             {"END_ENT", "RUA DO PORTO"}, {"CID_ENT", "RIO GRANDE"}, {"COD_CEPENT", "96200000"}, {"EST_ENT", "RS"},
             {"FAX", "5332220000"}, {"DDDFone1", "053"}, {"TELEFONE1", "32221111"}, {"DATA_ULTC", QDate(2026, 3, 1)},
             {"VALOR_ULTC", 1234.5}, {"MAIOR_COM", 98765.43}, {"Cod_Vend1", 7}, {"NOM_CONTAT", "MARCOS"},
             {"OBSERVACAO", "ENTREGAR DE MANHA"}, {"Ativo", false}});
    inst.dialogos.responde(true);
    ParametrosCadastroCompleto p;
    p.ordem = ParametrosCadastroCompleto::Ordem::Codigo;
    p.codigoInicial = 100;
    p.codigoFinal = 500;
    RelCadCliFor r(*base, p);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    const QStringList l = paginas();
    EXPECT_EQ(l[2].left(21).toStdString(), "RELATORIO DE CLIENTES");
    // Empty number fields print as zero, as the layout's formats give them.
    const QString zeros = linha({{82, "          0,00"}, {103, "          0,00"}});
    // Each customer takes five lines: main address, billing address, delivery address with tax
    // ids, phones with purchase figures, and salesperson with contact and remark. A street with a
    // trailing blank loses it before the number, giving "RUA XV120". The phone prints as DDD
    // followed by number. A customer with nothing filled in still prints zero amounts and
    // salesperson 000000.
    confere(l, 11, {linha({{1, "000100"}, {8, "CLIENTE"}, {89, "PELOTAS"}}), QString(), QString(), zeros,
                    linha({{13, "000000"}}),
                    linha({{1, "000250"}, {8, "COMERCIAL ALFA LTDA"}, {49, "RUA XV120"}, {89, "PELOTAS"}, {111, "96010150"}, {120, "RS"}, {123, "05/01/2026"}}),
                    linha({{8, "ALFA"}, {49, "CAIXA POSTAL9"}, {90, "PELOTAS"}, {111, "96001970"}, {122, "RS"}}),
                    linha({{8, "12345678000195"}, {27, "0930001111"}, {49, "RUA DO PORTO"}, {90, "RIO GRANDE"}, {111, "96200000"}, {122, "RS"}}),
                    // The purchase value at 82 covers the date's last digit, as the columns lie.
                    linha({{28, "5332220000"}, {43, "05332221111"}, {73, "01/03/202"}, {82, "      1.234,50"}, {103, "     98.765,43"}}),
                    linha({{13, "000007"}, {43, "MARCOS"}, {64, "ENTREGAR DE MANHA"}}),
                    linha({{1, "000500"}, {8, "CLIENTE"}, {89, "PELOTAS"}}), QString(), QString(), zeros,
                    linha({{13, "000000"}}), QString()});
    // The run leaves an "R" line naming the report in the system log.
    EXPECT_TRUE(LinhasLogSistema(*base).contains(QStringLiteral("R FoRelCadCliFor Relatorio do Cadastro - Completo")));
}

// The simple register, ordered by salesperson then name and limited to active customers, numbers
// its sheets from 5. With the session on system "1" the heading reads FORNECEDORES.
TEST_P(Clientes, SimplesPorVendedorNumeraFolhasDaPaginaInicial)
{
    cliente(1, "ANA", "PELOTAS", {{"Cod_Vend1", 2}, {"ENDERECO", "RUA A"}, {"NUMERO", 10}, {"ESTADO", "RS"}, {"COD_CEPEND", "96010000"}});
    cliente(2, "BIA", "PELOTAS", {{"Cod_Vend1", 1}, {"ENDERECO", "RUA B"}, {"NUMERO", 20}, {"COMPLEMENTO", "SALA 3"}, {"E_Mail", "bia@x.com"}});
    cliente(3, "CAIO", "PELOTAS", {{"Cod_Vend1", 2}, {"Ativo", false}});
    inst.sessao.SistemaAtual = QStringLiteral("1");
    inst.dialogos.responde(true);
    ParametrosCadastroSimples p;
    p.ordem = 2;  // Vendedor/Nome
    p.situacao = SituacaoCadastro::Ativos;
    p.paginaInicial = 5;
    RelCadCliForSimples r(*base, p);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    const QStringList l = paginas();
    // Exactly two 66-line pages, because each salesperson starts a new page. Salesperson 1 is on
    // sheet 5 and salesperson 2 on sheet 6, and inactive customer 3 is absent.
    ASSERT_EQ(l.size(), 2 * 66);
    const QString regra(136, QLatin1Char('-'));
    // The address line joins street, number and complement as "street, number - complement". The
    // e-mail line appears only for a customer that has one.
    confere(l, 3, {linha({{1, "RELATORIO DE FORNECEDORES - SIMPLES"}, {121, "FOLHA:0000000005"}}), regra,
                   linha({{1, "CODIGO"}, {8, "NOME"}, {49, "FANTASIA"}, {90, "TELEFONE        CGC            INSC.EST."}}),
                   linha({{8, "ENDERECO"}, {65, "BAIRRO                   CIDADE                  UF     CEP"}}),
                   QStringLiteral("VENDEDOR : 1"), regra,
                   linha({{1, "000002"}, {8, "BIA"}}),
                   linha({{8, "RUA B, 20 - SALA 3"}, {90, "PELOTAS"}}),
                   linha({{8, "E-Mail: bia@x.com"}}), QString()});
    confere(l, 66 + 3, {linha({{1, "RELATORIO DE FORNECEDORES - SIMPLES"}, {121, "FOLHA:0000000006"}})});
    confere(l, 66 + 7, {QStringLiteral("VENDEDOR : 2"), regra, linha({{1, "000001"}, {8, "ANA"}}),
                        linha({{8, "RUA A, 10"}, {90, "PELOTAS"}, {114, "RS"}, {121, "96010000"}}), QString()});
    EXPECT_TRUE(LinhasLogSistema(*base).contains(QStringLiteral("R FoRelCadCliForSimples Relatorio do Cadastro - Simples")));
}

TEST_P(Clientes, PorCidadeComCidadesEscolhidasEEstados)
{
    cliente(1, "ANA", "SANT'ANA DO LIVRAMENTO", {{"ESTADO", "RS"}});
    cliente(2, "BIA", "PELOTAS", {{"ESTADO", "RS"}});
    cliente(3, "CAIO", "CURITIBA", {{"ESTADO", "PR"}});
    cliente(4, "DANI", "PELOTAS", {{"ESTADO", "RS"}, {"Ativo", false}});
    // Cities come back sorted and without repeats, and they include the city of an inactive
    // customer.
    EXPECT_EQ(CidadesDoCadastro(*base),
              (QStringList{QStringLiteral("CURITIBA"), QStringLiteral("PELOTAS"), QStringLiteral("SANT'ANA DO LIVRAMENTO")}));
    // Two cities chosen out of two gives an empty filter, and so does choosing none. Two chosen
    // out of three keeps both cities.
    EXPECT_TRUE(CidadesDoFiltro({QStringLiteral("A"), QStringLiteral("B")}, 2).isEmpty());
    EXPECT_TRUE(CidadesDoFiltro({}, 2).isEmpty());
    ParametrosClientesCidade p;
    p.cidades = CidadesDoFiltro({QStringLiteral("SANT'ANA DO LIVRAMENTO"), QStringLiteral("CURITIBA")}, 3);
    p.separaEstado = true;
    p.inativos = false;
    inst.dialogos.responde(true);
    RelClientesPorCidade r(*base, p);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    // With states separated, PR prints before RS, and each state heading is followed by a "CITY /
    // UF" heading at column 3. PELOTAS was not chosen, so neither of its customers prints. The ",
    // " at column 91 is the empty street and number joined.
    confere(paginas(), 8, {QStringLiteral("ESTADO: PR"), linha({{3, "CIDADE: CURITIBA / PR"}}), linha({{5, "000003"}, {12, "CAIO"}, {91, ", "}}),
                           QString(), QString(), QStringLiteral("ESTADO: RS"), linha({{3, "CIDADE: SANT'ANA DO LIVRAMENTO / RS"}}),
                           linha({{5, "000001"}, {12, "ANA"}, {91, ", "}}), QString(), QString()});
}

TEST_P(Clientes, AniversariantesSemPerguntaEForaOsAtrasados)
{
    // Writes the customer and a Clifor2 row. DATANASC is left out when the date is invalid, so
    // that customer has no birth date.
    const auto nasc = [&](int cli, const char* nome, QDate d) {
        cliente(cli, nome, "PELOTAS", {{"TELEFONE1", "32221111"}});
        QVariantMap m{{"Filial", 1}, {"Cod_Clifor", cli}};
        if (d.isValid())
            m.insert(QStringLiteral("DATANASC"), d);
        GravaLinha(*base, "Clifor2.DB", m);
    };
    nasc(1, "ANA", QDate(1980, 3, 15));
    nasc(2, "BIA", QDate(1990, 3, 2));
    nasc(3, "CAIO", QDate());
    nasc(4, "DANI", QDate(1975, 12, 20));
    nasc(5, "EDU", QDate(1985, 3, 9));
    // A title's Dias and Saldo feed the late-customer limit given as the third parameter.
    const auto titulo = [&](int cli, const char* dup, double dias, double saldo) {
        GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cli}, {"DUPLICATA", dup},
                                          {"DATA_ENT", QDate(2026, 1, 1)}, {"VALOR", 100.0}, {"Saldo", saldo}, {"Dias", dias}});
    };
    titulo(5, "A1", 0, 100);
    titulo(5, "A2", 45, 100);  // late beyond the limit with a balance
    titulo(1, "B1", 90, 0);    // paid
    ParametrosAniversariantes p{QStringLiteral("01/03"), QStringLiteral("31/03"), QStringLiteral("30")};
    RelAniversariantes r(*base, p);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);  // asks nothing
    // BIA (2 March) prints before ANA (15 March), because lines are ordered by day and month, not
    // by code. ANA stays even though her title is 90 days late, because its balance is zero. EDU
    // drops out because title A2 is 45 days late with a balance, past the limit of 30. CAIO has no
    // date and DANI falls outside the range.
    confere(paginas(), 3, {linha({{1, "RELATORIO DE ANIVERSARIANTES"}, {65, "PAG..:0000000001"}}), QString(80, QLatin1Char('-')),
                           linha({{1, "CODIGO"}, {8, "NOME"}, {39, "CIDADE"}, {60, "TELEFONE"}, {76, "DATA"}}),
                           QString(80, QLatin1Char('-')),
                           linha({{1, "000002"}, {8, "BIA"}, {39, "PELOTAS"}, {60, "32221111"}, {76, "02/03"}}),
                           linha({{1, "000001"}, {8, "ANA"}, {39, "PELOTAS"}, {60, "32221111"}, {76, "15/03"}}), QString()});
    // With limit 0 only the first title counts: EDU's first title is not late.
    ParametrosAniversariantes zero{QStringLiteral("09/03"), QStringLiteral("09/03"), QStringLiteral("0")};
    RelAniversariantes r0(*base, zero);
    ASSERT_EQ(r0.executa(), RelatorioTexto::Resultado::Impresso);
    EXPECT_EQ(paginas().value(6).left(10).toStdString(), QString(linha({{1, "000005"}, {8, "EDU"}})).left(10).toStdString());
}

// Fantasy-name order limited to inactive customers. The active customer 3 is absent, ALFA prints
// before ZETA, and DDD and phone print apart at columns 93 and 98.
TEST_P(Clientes, PorFantasiaSomenteInativos)
{
    cliente(1, "ANA LTDA", "PELOTAS", {{"FANTASIA", "ZETA"}, {"Ativo", false}, {"DDDFone1", "053"}, {"TELEFONE1", "32221111"}});
    cliente(2, "BIA LTDA", "PELOTAS", {{"FANTASIA", "ALFA"}, {"Ativo", false}});
    cliente(3, "CAIO LTDA", "PELOTAS", {{"FANTASIA", "BETA"}});
    inst.dialogos.responde(true);
    ParametrosFantasia p;
    p.situacao = SituacaoCadastro::Inativos;
    RelCliForPorFantasia r(*base, p);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    confere(paginas(), 3, {linha({{1, "RELATORIO DE CLIENTES POR NOME FANTASIA"}, {119, "PAG..:0000000001"}})});
    confere(paginas(), 7, {linha({{1, "000002"}, {9, "ALFA"}, {51, "BIA LTDA"}}),
                           linha({{1, "000001"}, {9, "ZETA"}, {51, "ANA LTDA"}, {93, "053"}, {98, "32221111"}}), QString()});
}

TEST(MarcasDeGrupo, CincoPosicoes)
{
    // The result is always five characters, and an empty list gives five blanks.
    EXPECT_EQ(MarcasGrupos({}).toStdString(), "     ");
    EXPECT_EQ(MarcasGrupos({100, 250}).toStdString(), "X  X ");
    EXPECT_EQ(MarcasGrupos({225, 150, 200, 999}).toStdString(), " XX X");
}

// Model 1 is the default: one page per salesperson, city headings inside each page, and a customer
// total. The concept shows only as many characters as fit before the name at column 12. The limit
// prints as 1.500,00, and the last purchase prints as month/year.
TEST_P(Clientes, PorVendedorModelo1UmaPaginaPorVendedor)
{
    GravaLinha(*base, "VENDEDOR.DB", {{"Filial", 1}, {"Cod_Vende", 1}, {"NOME_VENDE", "ANA"}});
    GravaLinha(*base, "VENDEDOR.DB", {{"Filial", 1}, {"Cod_Vende", 2}, {"NOME_VENDE", "BETO"}});
    GravaLinha(*base, "Conceito.DB", {{"Cod_Conc", 1}, {"DESC_CONC", "BOM PAGADOR"}});
    cliente(10, "CASA A", "PELOTAS", {{"Cod_Vend1", 1}, {"ESTADO", "RS"}, {"Cod_Conc", 1}, {"LIMITCRED", 1500.0},
                                      {"DATA_ULTC", QDate(2026, 2, 10)}, {"BAIRRO", "CENTRO"}});
    cliente(11, "CASA B", "RIO GRANDE", {{"Cod_Vend1", 1}, {"ESTADO", "RS"}});
    cliente(12, "CASA C", "RIO GRANDE", {{"Cod_Vend1", 2}, {"ESTADO", "RS"}});
    cliente(13, "CASA D", "SAO LOURENCO", {{"Cod_Vend1", 2}, {"ESTADO", "RS"}});
    inst.dialogos.responde(true);
    ParametrosClientesVendedor p;
    RelClientesPorVendedor r(*base, p);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    const QStringList l = paginas();
    // Two pages: salesperson 1 and salesperson 2 each fill one.
    ASSERT_EQ(l.size(), 2 * 66);
    confere(l, 3, {linha({{1, "RELATORIO DE CLIENTES POR VENDEDOR: ANA"}, {118, "PAG..:0000000001"}}), QString(133, QLatin1Char('-')),
                   linha({{1, "CODIGO CTO NOME"}, {48, "TELEFONE      ENDERECO"}, {100, "BAIRRO"}, {122, "LIMITE U.COM"}}),
                   QString(133, QLatin1Char('-')), QStringLiteral("CIDADE: PELOTAS / RS"),
                   linha({{1, "000010"}, {8, "BOM"}, {12, "CASA A"}, {62, ", "}, {100, "CENTRO"}, {118, "  1.500,00"}, {129, "02/26"}}),
                   QString(), QStringLiteral("CIDADE: RIO GRANDE / RS"),
                   linha({{1, "000011"}, {12, "CASA B"}, {62, ", "}, {118, "      0,00"}}), QString(),
                   linha({{12, "TOTAL DE CLIENTES: 2"}})});
    // The city key runs on: BETO's first customer is in the last city of ANA, so no heading.
    confere(l, 66 + 3, {linha({{1, "RELATORIO DE CLIENTES POR VENDEDOR: BETO"}, {118, "PAG..:0000000002"}})});
    confere(l, 66 + 7, {linha({{1, "000012"}, {12, "CASA C"}, {62, ", "}, {118, "      0,00"}}), QString(),
                        QStringLiteral("CIDADE: SAO LOURENCO / RS"), linha({{1, "000013"}, {12, "CASA D"}, {62, ", "}, {118, "      0,00"}}),
                        QString(), linha({{12, "TOTAL DE CLIENTES: 2"}})});
    // Only the ticked city.
    ReiniciaImpressao();
    // Page length is set again after the reset, and the earlier file is removed, so paginas()
    // reads only this run.
    Impressao().LinhasPorPagina = 66;
    QFile::remove(porta);
    // With only RIO GRANDE ticked, the CASA lines are customer 11 (salesperson 1) and customer 12
    // (salesperson 2). Customer 10 in PELOTAS drops out.
    p.cidades = QStringList{QStringLiteral("RIO GRANDE")};
    inst.dialogos.responde(true);
    RelClientesPorVendedor r2(*base, p);
    ASSERT_EQ(r2.executa(), RelatorioTexto::Resultado::Impresso);
    const QStringList l2 = paginas();
    EXPECT_EQ(l2.filter(QStringLiteral("CASA")).size(), 2);
    EXPECT_EQ(l2.filter(QStringLiteral("CASA A")).size(), 0);
}

// Model 3 starting at salesperson 1 lists customers through their CLPRVEND links. Customer 10 is
// linked to salesperson 1 for both groups and gets X marks at columns 45 and 51. Customer 11 is
// linked only to salesperson 0, below the start, and customer 12 has no links, so the total is 1.
TEST_P(Clientes, PorVendedorModelo3EProdutoComGrupos)
{
    GravaLinha(*base, "VENDEDOR.DB", {{"Filial", 1}, {"Cod_Vende", 0}, {"NOME_VENDE", "CASA"}});
    GravaLinha(*base, "VENDEDOR.DB", {{"Filial", 1}, {"Cod_Vende", 1}, {"NOME_VENDE", "ANA PAULA RIBEIRO DA SILVA"}});
    GravaLinha(*base, "Conceito.DB", {{"Cod_Conc", 1}, {"DESC_CONC", "BOM"}, {"MSG_TELA", "OTIMO CLIENTE"}});
    GravaLinha(*base, "Estniv2.DB", {{"Filial", 1}, {"Nivel2", 100}, {"DESCRIC2", "FERRAGENS"}});
    GravaLinha(*base, "Estniv2.DB", {{"Filial", 1}, {"Nivel2", 250}, {"DESCRIC2", "TINTAS"}});
    cliente(10, "CASA A", "PELOTAS", {{"ESTADO", "RS"}, {"Cod_Conc", 1}});
    cliente(11, "CASA B", "PELOTAS", {{"ESTADO", "RS"}, {"Cod_Conc", 1}});
    cliente(12, "CASA C", "PELOTAS", {{"ESTADO", "RS"}, {"Cod_Conc", 1}});  // no group
    const auto liga = [&](int cli, int grupo, int vend) {
        GravaLinha(*base, "CLPRVEND.DB", {{"Filial", 1}, {"Cod_Clifor", cli}, {"Nivel2", grupo}, {"Cod_Vende", vend}});
    };
    liga(10, 100, 1);
    liga(10, 250, 1);
    liga(11, 250, 0);
    inst.dialogos.responde(true);
    ParametrosClientesVendedor p3;
    p3.modelo = ParametrosClientesVendedor::Modelo::Modelo3;
    p3.vendedorInicial = 1;
    RelClientesPorVendedor r3(*base, p3);
    ASSERT_EQ(r3.executa(), RelatorioTexto::Resultado::Impresso);
    QStringList l = paginas();
    confere(l, 7, {QStringLiteral("CIDADE: PELOTAS / RS"),
                   linha({{1, "000010"}, {8, "BOM"}, {12, "CASA A"}, {45, "X"}, {51, "X"}, {76, ", "}, {169, "          0,00"}}),
                   linha({{12, "TOTAL DE CLIENTES: 1"}}), QString()});

    // The product report: salesperson "0" by default, the concept boxes, the group salespeople.
    ReiniciaImpressao();
    Impressao().LinhasPorPagina = 66;
    QFile::remove(porta);
    ParametrosCidadeProdutoVendedor pp;
    // Box 3 of the concept filter is set. "OTIM" then appears in the CONC column for each listed
    // customer.
    pp.conceitos[3] = QStringLiteral("OTIM");
    inst.dialogos.responde(true);
    RelClientesPorCidadeProdutoVendedor rp(*base, pp);
    ASSERT_EQ(rp.executa(), RelatorioTexto::Resultado::Impresso);
    l = paginas();
    // By default only salesperson "0" counts, so only customer 11 prints. That salesperson's name
    // appears under the TINTAS group column (93), and customer 10, linked to salesperson 1, is
    // absent.
    confere(l, 5, {linha({{1, "CODIGO"}, {8, "NOME"}, {49, "CONC"}, {55, "DDD"}, {60, "TELEFONE"}, {76, "FERRAGENS"}, {93, "TINTAS"}}),
                   QString(132, QLatin1Char('-')), QStringLiteral("CIDADE: PELOTAS / RS"),
                   linha({{1, "000011"}, {8, "CASA B"}, {49, "OTIM"}, {93, "CASA"}}), QStringLiteral("TOTAL: 1"),
                   QStringLiteral("TOTAL GERAL: 1"), QString()});
    ReiniciaImpressao();
    Impressao().LinhasPorPagina = 66;
    QFile::remove(porta);
    // With no salesperson set, every linked customer prints. Customer 12, with no group link,
    // still stays out.
    pp.vendedor.clear();
    inst.dialogos.responde(true);
    RelClientesPorCidadeProdutoVendedor rt(*base, pp);
    ASSERT_EQ(rt.executa(), RelatorioTexto::Resultado::Impresso);
    l = paginas();
    // The 26-character salesperson name is cut to 15 in each group column. A group column stays
    // blank where the customer has no link for that group.
    confere(l, 8, {linha({{1, "000010"}, {8, "CASA A"}, {49, "OTIM"}, {76, "ANA PAULA RIBEI"}, {93, "ANA PAULA RIBEI"}}),
                   linha({{1, "000011"}, {8, "CASA B"}, {49, "OTIM"}, {93, "CASA"}}), QStringLiteral("TOTAL: 2"),
                   QStringLiteral("TOTAL GERAL: 2"), QString()});
}

// Every Clientes test runs once on SQLite and once on PostgreSQL, and NomeBase names each
// instance.
INSTANTIATE_TEST_SUITE_P(Bases, Clientes, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
