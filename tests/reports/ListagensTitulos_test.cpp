// The register book and the ageing bands as print files.

#include "ListagemTeste.h"
#include "reports/RelFaixaDupli.h"
#include "reports/RelRegistroDuplicatas.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Checks two listings of titles, the register of titles by issue day and the ageing bands, against
// expected lines built from pairs of column and text, with columns counted from 1. Listagens
// writes two clients, one bank and two histories, and gives titulo and baixa to each test.
// Registro adds a one-month issue range with interest shown, and Faixas a fixed ParametrosFaixa.
// Each test then writes its own titles, runs executa and compares paginas(), blank lines included.
QString linha(std::initializer_list<std::pair<int, const char*>> t) { return LinhaColunas(t); }

class Listagens : public ListagemTeste {
protected:
    void SetUp() override
    {
        ListagemTeste::SetUp();
        // Only client 10 has a concept, printed in the ageing client list as its first three
        // characters; the cities fill the register's CIDADE column.
        GravaLinha(*base, "Conceito.DB", {{"Cod_Conc", 1}, {"DESC_CONC", "BOM CLIENTE"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "ANA"}, {"CIDADE", "PELOTAS"}, {"Cod_Conc", 1}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 11}, {"NOME", "BRUNO"}, {"CIDADE", "RIO GRANDE"}});
        GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 1}, {"ABREV", "BCO1"}});
        // A type 1 history settles a title; the type 2 history is what the register adds as JUROS,
        // so D1 shows 5 and not its other 50.
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 1}, {"DESC_HISTO", "PAGAMENTO"}, {"TIPO_HISTO", "1"}});
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 2}, {"DESC_HISTO", "JUROS"}, {"TIPO_HISTO", "2"}});
    }
    // Every title goes to bank 1 with document type 1 and Saldo equal to VALOR. tipoVcto defaults
    // to one space, while "A" marks a cash sale, which the register leaves out.
    void titulo(int cli, const QString& dup, QDate ent, QDate venc, double valor, const char* tipoVcto = " ")
    {
        GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cli}, {"DUPLICATA", dup},
                                          {"DATA_ENT", ent}, {"DATA_EMI", ent}, {"VALOR", valor}, {"Saldo", valor},
                                          {"DATA_VEN", venc}, {"Cod_Banco", 1}, {"TDoc_Cod", 1}, {"TIPO_VCTO", tipoVcto},
                                          {"Nome", cli == 10 ? "ANA" : "BRUNO"}});
    }
    void baixa(int cli, const char* dup, QDate ent, int seq, double valor, QDate pag, int hist)
    {
        GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cli}, {"DUPLICATA", dup},
                                          {"DATA_ENT", ent}, {"Num_Seq", seq}, {"VALOR", valor}, {"DATA_PAG", pag},
                                          {"Cod_Histo", hist}});
    }
};

// --- register book

class Registro : public Listagens {
protected:
    void SetUp() override
    {
        Listagens::SetUp();
        p.emissaoInicial = QDate(2026, 3, 1);
        p.emissaoFinal = QDate(2026, 3, 31);
        // Adds the JUROS column and its day and grand totals.
        p.juros = true;
    }
    // Tests change p before running; gtest builds a fresh fixture for each test, so no change
    // carries over.
    ParametrosRegistro p;
};

TEST_P(Registro, PaginaInicialDoisComTotaisDoDiaEJuros)
{
    const QDate e1(2026, 3, 2), e2(2026, 3, 3);
    titulo(10, "D1", e1, QDate(2026, 4, 2), 100);
    baixa(10, "D1", e1, 1, 50, QDate(2026, 3, 10), 1);
    baixa(10, "D1", e1, 2, 5, QDate(2026, 3, 12), 2);
    titulo(10, "D2", e1, e1, 20, "A");  // a cash sale: left out
    titulo(11, "D3", e2, QDate(2026, 4, 3), 30);
    inst.dialogos.responde(true);
    RelRegistroDuplicatas r(*base, p);
    // D1 prints as PAGAMENT the date of its later settlement, the interest one, and JUROS 5,00; D3
    // has no payment date and 0,00. Day totals are 100 and 5, then 30 and 0, and the grand total
    // is 130 and 5. paginaInicial keeps its default, which prints PAG..:2.
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    const QStringList l = paginas();
    // One page of 66 lines; confere checks its first 13.
    ASSERT_EQ(l.size(), 66);
    const QString regra(132, QLatin1Char('-'));
    confere(l, 1,
            // "DATA.: " and the date start 15 columns from the right edge: its last digit falls off the page.
            {linha({{1, "CONTAS A RECEBER:LOJA"}, {117, "DATA.: 14/12/202"}}),
             linha({{1, "SISTEMA: NORVEL INFORMATICA LTDA"}, {117, "HORA.:10:00:00"}}),
             linha({{1, "REGISTRO DE DUPLICATAS  PERIODO 01/03/2026 A 31/03/2026"}, {117, "PAG..:2"}}), regra,
             linha({{1, "DUPLICATA"}, {12, "NOME"}, {53, "CIDADE"}, {75, "EMISSAO"}, {91, "VALOR"}, {97, "VENCTO"},
                    {106, "PAGAMENT"}, {115, "BANCO"}, {128, "JUROS"}}),
             regra,
             linha({{1, "D1"}, {12, "ANA"}, {53, "PELOTAS"}, {75, "02/03/26"}, {83, "       100,00"}, {97, "02/04/26"},
                    {106, "12/03/26"}, {115, "BCO1"}, {126, "   5,00"}}),
             linha({{53, "TOTAL DO DIA 02/03/2026"}, {79, "           100,00"}, {124, "     5,00"}}),
             linha({{1, "D3"}, {12, "BRUNO"}, {53, "RIO GRANDE"}, {75, "03/03/26"}, {83, "        30,00"}, {97, "03/04/26"},
                    {115, "BCO1"}, {126, "   0,00"}}),
             linha({{53, "TOTAL DO DIA 03/03/2026"}, {79, "            30,00"}, {124, "     0,00"}}), QString(),
             linha({{53, "Total Geral .................."}, {79, "           130,00"}, {124, "     5,00"}}), QString()});
}

TEST_P(Registro, PaginaZeroRecusadaEPaginaCurtaNaoPerdeLinhas)
{
    const QDate e(2026, 3, 2);
    // Sixty titles of 1 on one day, named T000 to T059 (width 3, base 10, padded with '0'); only
    // title lines start with T, which the count below relies on.
    for (int i = 0; i < 60; ++i)
        titulo(10, QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0')), e, e.addDays(30), 1);
    p.paginaInicial = 0;
    inst.dialogos.responde(true);
    {
        RelRegistroDuplicatas r(*base, p);
        // Page 0 fails before printing: executa returns Falhou, one error text is recorded and no
        // print file is made.
        EXPECT_EQ(r.executa(), RelatorioTexto::Resultado::Falhou);
    }
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")), QStringList{QStringLiteral("A página inicial deve ser 1 ou maior.")});
    EXPECT_FALSE(QFile::exists(porta));

    // A 58-line page: the lines the fixed breaks would put below it go to the next page.
    p.paginaInicial = 2;
    Impressao().LinhasPorPagina = 58;
    inst.dialogos.responde(true);
    RelRegistroDuplicatas r(*base, p);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    const QStringList l = paginas();
    ASSERT_EQ(l.size(), 2 * 58);
    int titulos = 0;
    for (const QString& x : l)
        titulos += x.startsWith(QLatin1Char('T')) ? 1 : 0;
    EXPECT_EQ(titulos, 60);
    EXPECT_TRUE(l[58 + 2].endsWith(QStringLiteral("PAG..:3")));
    EXPECT_EQ(l[57], linha({{1, "T051"}, {12, "ANA"}, {53, "PELOTAS"}, {75, "02/03/26"}, {83, "         1,00"}, {97, "01/04/26"},
                           {115, "BCO1"}, {126, "   0,00"}}));
    EXPECT_TRUE(l[58 + 6].startsWith(QStringLiteral("T052")));
}

// Two titles of one day whose sum passes what an amount holds: the day total and the grand
// total are printed as asterisks, never dropped nor summed around to a wrong figure.
TEST_P(Registro, TotalForaDoLimiteSaiComAsteriscos)
{
    const QDate e1(2026, 3, 2), e2(2026, 3, 3);
    // Two values of 5e14 make 1e15 on day e1; the asterisks fill the whole 17-character amount
    // field at column 79.
    titulo(10, "G1", e1, QDate(2026, 4, 2), 500000000000000.0);
    titulo(11, "G2", e1, QDate(2026, 4, 2), 500000000000000.0);
    titulo(10, "P1", e2, QDate(2026, 4, 3), 30);
    // Only summary lines are printed; the filter keeps the day and grand totals that start at
    // column 53, exactly 52 spaces in.
    p.somenteResumo = true;
    inst.dialogos.responde(true);
    RelRegistroDuplicatas r(*base, p);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    const QStringList l = paginas();
    const QStringList totais = l.filter(QRegularExpression(QStringLiteral("^ {52}(TOTAL DO DIA|Total Geral)")));
    // Day e2's 30 still prints normally, and JUROS stays 0,00 since no settlement exists.
    ASSERT_EQ(totais, (QStringList{linha({{53, "TOTAL DO DIA 02/03/2026"}, {79, "*****************"}, {124, "     0,00"}}),
                                   linha({{53, "TOTAL DO DIA 03/03/2026"}, {79, "            30,00"}, {124, "     0,00"}}),
                                   linha({{53, "Total Geral .................."}, {79, "*****************"}, {124, "     0,00"}})}));
}

// Registro also runs once per database type.
INSTANTIATE_TEST_SUITE_P(Bases, Registro, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

// --- ageing bands

class Faixas : public Listagens {
protected:
    // The first two dates are the period and the third is the base date, as the printed heading
    // shows.
    ParametrosFaixa p{QDate(2026, 1, 1), QDate(2026, 3, 31), QDate(2026, 3, 15), false, 5};
};

TEST_P(Faixas, FaixaPelaUltimaBaixaEListaDeClientes)
{
    const QDate ent(2025, 12, 1);
    titulo(10, "A", ent, QDate(2026, 3, 10), 100);                 // 5 days: band 1
    titulo(10, "B", ent, QDate(2026, 2, 1), 200);
    baixa(10, "B", ent, 1, 50, QDate(2026, 2, 1), 1);              // paid in part on the due date: band 1
    titulo(10, "C", ent, QDate(2026, 2, 1), 80);
    baixa(10, "C", ent, 1, 80, QDate(2026, 2, 20), 1);             // paid 19 days late: band 3
    titulo(11, "D", ent, QDate(2026, 1, 1), 60);
    baixa(11, "D", ent, 1, 60, QDate(2026, 3, 20), 1);             // after the base date: 73 days, band 8
    // Appends each client's open total after the bands.
    p.listarClientes = true;
    inst.dialogos.responde(true);
    RelFaixaDupli r(*base, p);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    const QStringList l = paginas();
    auto faixa = [](const char* de, const char* ate, const char* qa, const char* pa, const char* va, const char* qp,
                    const char* pp, const char* vp) {
        return linha({{1, de}, {6, ate}, {12, qa}, {22, pa}, {33, va}, {50, qp}, {59, pp}, {67, vp}});
    };
    confere(l, 3, {linha({{1, "POSICAO DE : 01/01/2026 A 31/03/2026 DATA BASE: 15/03/2026"}, {65, "PAG..:0000000001"}})});
    // Shares are of open plus settled, 310 + 130 = 440. Band 0–5 holds A's 100 and B's remaining
    // 150 open (250, 56,82%) and B's 50 settled (11,36%), with B not counted among settled titles.
    // C's 80 is 18,18%, and D's 60 counts as open at 13,64%. The totals are 70,45% and 29,55%.
    confere(l, 5,
            {linha({{4, "FAIXAS"}, {12, "N.DUP."}, {20, "(%) S/TOT."}, {38, "EM ABERTO"}, {50, "N.DUP."}, {57, "(%) S/TOT."},
                    {74, "BAIXADO"}}),
             QString(80, QLatin1Char('-')),
             faixa("   0", "   5", "    2", " 56,82", "        250,00", "    0", " 11,36", "         50,00"),
             faixa("   6", "  10", "    0", "  0,00", "          0,00", "    0", "  0,00", "          0,00"),
             faixa("  11", "  20", "    0", "  0,00", "          0,00", "    1", " 18,18", "         80,00"),
             faixa("  21", "  30", "    0", "  0,00", "          0,00", "    0", "  0,00", "          0,00"),
             faixa("  31", "  40", "    0", "  0,00", "          0,00", "    0", "  0,00", "          0,00"),
             faixa("  41", "  50", "    0", "  0,00", "          0,00", "    0", "  0,00", "          0,00"),
             faixa("  51", "  60", "    0", "  0,00", "          0,00", "    0", "  0,00", "          0,00"),
             faixa("  61", "9999", "    1", " 13,64", "         60,00", "    0", "  0,00", "          0,00"), QString(),
             linha({{22, " 70,45"}, {33, "        310,00"}, {59, " 29,55"}, {67, "        130,00"}}), QString(),
             linha({{67, "        440,00"}}), QString(),
             linha({{1, "000010"}, {8, "BOM"}, {12, "ANA"}, {60, "      250,00"}}),
             linha({{1, "000011"}, {12, "BRUNO"}, {60, "       60,00"}}),
             linha({{12, "TOTAL GERAL:"}, {60, "      310,00"}})});
}

TEST_P(Faixas, PeriodoSemTitulosDaParticipacaoZero)
{
    inst.dialogos.responde(true);
    RelFaixaDupli r(*base, p);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    // With no titles, each band's shares stay the default Dinheiro, printed 0,00, rather than a
    // ratio of a zero total.
    for (const FaixaDias& f : r.faixas()) {
        EXPECT_EQ(f.partAberto, Dinheiro());
        EXPECT_EQ(f.partPago, Dinheiro());
    }
    const QStringList l = paginas();
    EXPECT_EQ(l.value(6), linha({{1, "   0"}, {6, "   5"}, {12, "    0"}, {22, "  0,00"}, {33, "          0,00"}, {50, "    0"},
                                 {59, "  0,00"}, {67, "          0,00"}}));
}

// Faixas also runs once per database type.
INSTANTIATE_TEST_SUITE_P(Bases, Faixas, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
