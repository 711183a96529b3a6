// Duplicata emission: the filter chain and the values of each title, the text forms written
// against pages built from their positions, the full draft's pages, and the "emitted" mark.

#include "DocumentosTeste.h"
#include "ProcessoTeste.h"
#include "RelatorioTeste.h"
#include "core/Consulta.h"
#include "AplicacaoTeste.h"
#include "core/DadosSessao.h"
#include "core/RelatorioBandas.h"
#include "core/ValorPorExtenso.h"
#include "documents/duplicata/EmissaoDuplicata.h"
#include "documents/duplicata/ModelosDuplicata.h"
#include "documents/duplicata/RelatoriosDuplicata.h"
#include "core/ui/VisualizaRelatorioQt.h"
#include "titles/Duplicatas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QPrinter>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// Entry date of every title unless a test overrides DATA_ENT. entradas() uses it for both ends of
// the range and for the interest date.
const QDate kEnt(2026, 2, 3);

class Emissao : public DocumentoTeste {
protected:
    // Branch 1 at edition 10 with layout 10. The fixture provides an issuer, customer 10 with a
    // billing address, customer 11 with only a main address, contractor 50, history types 1 and 2,
    // and payment town FARROUPILHA.
    void SetUp() override
    {
        DocumentoTeste::SetUp();
        inst.sessao.EdicaoFilial = 10;
        inst.sessao.CodModeloDuplicata = 10;
        // The issuer's record. The letterhead test overwrites these fields per case and restores
        // them to these values.
        GravaLinha(*base, "Filial.DB", {{"Filial", 1}, {"NOME", "EMPRESA EMISSORA LTDA"}, {"FIL_ENDERE", "AV BRASIL"},
                                        {"FIL_NUMERO", 100}, {"FIL_BAIRRO", "CENTRO"}, {"FIL_CEP", "95000000"},
                                        {"FIL_CIDADE", "CAXIAS  "}, {"FIL_ESTADO", "RS"}, {"CGC", "11222333000181"},
                                        {"INSCEST", "0290001"}, {"FIL_FONE", "5432221111"}});
        // Customer 10's billing fields keep trailing blanks, so each page shows whether its layout
        // trims them; layout 10 keeps "RUA COBRANCA  , 77".
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "MARIA COBRANCA"},
                                        {"ENDERECO", "RUA PRINCIPAL"}, {"NUMERO", 5}, {"CIDADE", "GRAMADO"},
                                        {"END_COB", "RUA COBRANCA  "}, {"NUM_COB", 77}, {"CID_COB", "CANELA  "},
                                        {"EST_COB", "SC"}, {"COD_CEPCOB", "88000000"}, {"CGC", "12345678000199"},
                                        {"INSC_EST", "ISENTO"}});
        // Customer 11's street is padded on both sides. Layout 10 prints "RUA UM, 12", while the
        // full draft keeps "  RUA UM  , 12".
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 11}, {"NOME", "JOAO PRINCIPAL"},
                                        {"ENDERECO", "  RUA UM  "}, {"NUMERO", 12}, {"BAIRRO", "FLORESTA"},
                                        {"CIDADE", "NOVA PETROPOLIS"}, {"ESTADO", "RS"}, {"COD_CEPEND", "95150000"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 50}, {"NOME", "CONTRATANTE SA"}, {"CIDADE", "BENTO"}});
        // Histories 1 and 2 are of types 1 and 2. Settlements under type 1 pay a title off; type
        // 2, interest only, leaves it open.
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 1}, {"TIPO_HISTO", "1"}});
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 2}, {"TIPO_HISTO", "2"}});
        // The branch's payment town, printed after "OU" on the customer forms.
        parametro(1, "CidadePraca", QStringLiteral("FARROUPILHA"));
    }
    // Writes a title with defaults: due 01/03/2026, issued 01/02/2026, invoice 4321. VALOR_NOTA is
    // three times the value, so a 1000 title prints an invoice of 3000,00. Any key in extra
    // replaces its default.
    void titulo(const QString& dup, int cli, double valor, QVariantMap extra = {})
    {
        QVariantMap m{{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cli}, {"DUPLICATA", dup}, {"DATA_ENT", kEnt},
                      {"DATA_EMI", QDate(2026, 2, 1)}, {"DATA_VEN", QDate(2026, 3, 1)}, {"VALOR", valor},
                      {"VALOR_NOTA", valor * 3}, {"Nota", 4321}, {"TIPO_VCTO", "N"}};
        for (auto i = extra.cbegin(); i != extra.cend(); ++i)
            m.insert(i.key(), i.value());
        GravaLinha(*base, "Duplicat.DB", m);
    }
    // Writes one settlement row. seq numbers the row, and hist picks the history and with it the
    // type.
    void baixa(const QString& dup, int cli, int seq, double valor, int hist)
    {
        GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cli}, {"DUPLICATA", dup},
                                          {"DATA_ENT", kEnt}, {"Num_Seq", seq}, {"VALOR", valor}, {"Cod_Histo", hist}});
    }
    EntradasEmissao entradas() const
    {
        EntradasEmissao e;
        e.emissaoIni = e.emissaoFim = e.dataJur = kEnt.toString(QStringLiteral("dd/MM/yyyy"));
        return e;
    }
    // Numbers of the titles marked as emitted, in order. The list is empty when the query fails.
    QStringList emitidas()
    {
        Consulta c(*base, QStringLiteral("SELECT DUPLICATA FROM Duplicat WHERE EmitiuDuplicata = ? ORDER BY DUPLICATA"), {true});
        QStringList r;
        if (c.executa())
            while (c.proximo())
                r << c.texto(QStringLiteral("DUPLICATA"));
        return r;
    }
    // Runs an emission that must succeed and returns the numbers it marked, in the result's order.
    // A caller-supplied r receives the full result.
    QStringList gerados(const EntradasEmissao& e, ResultadoEmissao* r = nullptr)
    {
        ResultadoEmissao local;
        ResultadoEmissao& x = r ? *r : local;
        EmissaoDuplicata emissao(*base);
        QStringList andamento;
        emissao.andamento = [&](const QString& n) { andamento << n; };
        EXPECT_TRUE(emissao.gera(e, &x));
        QStringList l;
        for (const ChaveDuplicata& k : x.marcados)
            l << k.duplicata;
        return l;
    }
    // The amount in words as QuebraExtenso breaks it. The layouts print it in 58-character slices
    // over three lines.
    static QString palavras(double v) { return QuebraExtenso(ValorPorExtenso(Dinheiro::deDouble(v))); }
};

TEST(JurosDiaDuplicata, CortaEmCentavosSemArredondar)
{
    // The daily interest is value × monthly rate / 30, cut to centavos. For example, 1000 × 2% /
    // 30 = 0,6667 gives 66 centavos, and 3000 × 1% / 30 = 1,00.
    const struct { int64_t valor, taxa, esperado; } casos[] = {
        {100000, 200, 66},  // 1000 × 2% / 30 = 0,6667
        {100000, 0, 0},
        {4500, 300, 4},     // 45 × 3% / 30 = 0,045
        {300000, 100, 100},
    };
    for (const auto& c : casos)
        EXPECT_EQ(JurosDiaDuplicata(Dinheiro::deCentavos(c.valor), Dinheiro::deCentavos(c.taxa)), Dinheiro::deCentavos(c.esperado))
            << c.valor << " " << c.taxa;
    // Past the range, or of a value out of it, no interest is an amount: the page prints asterisks.
    const Dinheiro maximo = Dinheiro::deDecimos4(Dinheiro::Limite);
    // maximo × 30% / 30 is 1% of maximo. Limite / 10000 * 100 is that 1% with its digits below a
    // centavo dropped by the integer division.
    EXPECT_EQ(JurosDiaDuplicata(maximo, Dinheiro::deCentavos(3000)), Dinheiro::deDecimos4(Dinheiro::Limite / 10000 * 100));
    // A rate of 100000% on maximo, or any rate on twice maximo, leaves the range, and the result
    // is the mark.
    EXPECT_TRUE(JurosDiaDuplicata(maximo, Dinheiro::deCentavos(10000000)).foraDoLimite());
    EXPECT_TRUE(JurosDiaDuplicata(maximo + maximo, Dinheiro::deCentavos(300)).foraDoLimite());
}

// The graphic page's discount is the text layouts' product: exact, and past the range the mark,
// which the page prints as asterisks, never 0,00.
TEST(RegistroDuplicata, DescontoComoNosLeiautesDeTexto)
{
    const struct {
        double valor, perDesc;
        double esperado;  // NaN: the mark
    } casos[] = {
        {1250.0, 2.0, 25.0},
        {20000000000.0, 5.0, 1000000000.0},
        {900000000000000.0, 200.0, std::nan("")},
    };
    for (const auto& k : casos) {
        ContextoDuplicata c;
        c.titulo = {{QStringLiteral("VALOR"), k.valor}, {QStringLiteral("PER_DESC"), k.perDesc}};
        // The record for layout 65. Vlr_Desc is VALOR × PER_DESC / 100: 1250 × 2% = 25,00. 200% of
        // 9×10^14 is past the range, so it gives the unrecordable mark.
        const QVariant v = RegistroDuplicata(c, 65).value(QStringLiteral("Vlr_Desc"));
        if (std::isnan(k.esperado))
            EXPECT_TRUE(NumeroNaoGravavel(v)) << v.toDouble();
        else
            EXPECT_DOUBLE_EQ(v.toDouble(), k.esperado) << k.valor;
    }
}

TEST(FormataPadrao, PadroesDosDocumentos)
{
    // 123456 centavos is 1234,56. "f" prints no grouping and "n" puts in thousands dots. A number
    // wider than its field prints whole.
    const Dinheiro v = Dinheiro::deCentavos(123456);
    EXPECT_EQ(FormataPadrao(u"%12.2f", v), QStringLiteral("     1234,56"));
    EXPECT_EQ(FormataPadrao(u"%13.2n", v), QStringLiteral("     1.234,56"));
    EXPECT_EQ(FormataPadrao(u"%09.2f", v), QStringLiteral("  1234,56"));  // the 0 fills with blanks
    EXPECT_EQ(FormataPadrao(u"%5.2f", v), QStringLiteral("1234,56"));     // wider: whole
    // For integers a precision pads with zeros, while a bare width pads with blanks.
    EXPECT_EQ(FormataPadrao(u"%6.6d", int64_t(42)), QStringLiteral("000042"));
    EXPECT_EQ(FormataPadrao(u"%6d", int64_t(42)), QStringLiteral("    42"));
    // Strings are right-aligned and never cut without a precision; "-" left-aligns, and ".6" cuts
    // to six characters.
    EXPECT_EQ(FormataPadrao(u"%6s", QStringLiteral("ABC")), QStringLiteral("   ABC"));
    EXPECT_EQ(FormataPadrao(u"%6s", QStringLiteral("ABCDEFGH")), QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(FormataPadrao(u"%-6.6s", QStringLiteral("ABCDEFGH")), QStringLiteral("ABCDEF"));
    EXPECT_EQ(FormataPadrao(u"%-6.6s", QStringLiteral("AB")), QStringLiteral("AB    "));
}

TEST_P(Emissao, CadeiaDeFiltrosNaOrdem)
{
    // Each title isolates one filter. A01 passes them all.
    titulo("A01", 10, 100);
    titulo("A02", 10, 100, {{"TIPO_VCTO", "A"}, {"DATA_VEN", kEnt}});  // cash on its entry date
    titulo("A03", 10, 100, {{"TIPO_VCTO", "A"}});                      // cash due later
    titulo("A04", 10, 100, {{"EmitiuDuplicata", true}});
    // A05 is document type 9, the only one set. A06 is bank 3, the only one with a bank.
    titulo("A05", 11, 100, {{"TDoc_Cod", 9}});
    titulo("A06", 11, 100, {{"Cod_Banco", 3}});
    titulo("A07", 11, 100);  // paid off by a history of type 1
    baixa("A07", 11, 1, 60, 1);
    baixa("A07", 11, 2, 40, 1);
    titulo("A08", 11, 100);  // overpaid: a negative balance passes
    baixa("A08", 11, 1, 150, 1);
    titulo("A09", 11, 100);  // settled by interest only: still open
    baixa("A09", 11, 1, 100, 2);
    // Customer 12 has no record in this fixture.
    titulo("B01", 12, 100);  // no customer row: printed with blank customer fields
    titulo("A10", 10, 100, {{"DATA_ENT", kEnt.addDays(1)}});  // outside the entry dates

    const struct {
        const char* nome;
        std::function<void(EntradasEmissao&)> ajusta;
        QStringList esperadas;
    } casos[] = {
        {"padrao", [](EntradasEmissao&) {}, {"A01", "A03", "A05", "A06", "A07", "A08", "A09", "B01"}},
        {"a vista", [](EntradasEmissao& e) { e.aVista = true; }, {"A01", "A02", "A03", "A05", "A06", "A07", "A08", "A09", "B01"}},
        {"reemissao", [](EntradasEmissao& e) { e.reemissao = true; }, {"A01", "A03", "A04", "A05", "A06", "A07", "A08", "A09", "B01"}},
        {"clientes", [](EntradasEmissao& e) { e.codigoInicial = "11"; e.codigoFinal = "11"; }, {"A05", "A06", "A07", "A08", "A09"}},
        {"numeros", [](EntradasEmissao& e) { e.dupliInicial = "A03"; e.dupliFinal = "A05"; }, {"A03", "A05"}},
        {"documentos", [](EntradasEmissao& e) { e.docInicial = "9"; }, {"A05"}},
        {"bancos", [](EntradasEmissao& e) { e.bancoIni = "1"; e.bancoFim = "5"; }, {"A06"}},
        {"em aberto", [](EntradasEmissao& e) { e.soEmAberto = true; }, {"A01", "A03", "A05", "A06", "A08", "A09", "B01"}},
    };
    for (const auto& c : casos) {
        // Every case marks what it printed. Clearing the marks except A04's gives each case the
        // same starting point.
        ASSERT_TRUE(Consulta(*base, QStringLiteral("UPDATE Duplicat SET EmitiuDuplicata = ? WHERE DUPLICATA <> 'A04'"), {false}).executa());
        EntradasEmissao e = entradas();
        c.ajusta(e);
        EXPECT_EQ(gerados(e), c.esperadas) << c.nome;
    }
}

TEST_P(Emissao, EntradaQueNaoConverteParaAntesDeLer)
{
    // A title is present, so a false result comes from the input and not from an empty selection.
    titulo("A01", 10, 100);
    EntradasEmissao e = entradas();
    // An empty copy count and a blank date mask each stop gera before it reads titles. Hence two
    // error dialogs, no marks and no port file.
    e.numCopias.clear();
    EmissaoDuplicata emissao(*base);
    EXPECT_FALSE(emissao.gera(e));
    e = entradas();
    e.dataJur = QStringLiteral("  /  /    ");
    EXPECT_FALSE(emissao.gera(e));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 2);
    EXPECT_TRUE(emitidas().isEmpty());
    EXPECT_FALSE(QFile::exists(porta));
}

// Layout 10 against a page built from its positions.
TEST_P(Emissao, Modelo10NasPosicoesDoFormulario)
{
    // A01 has 2,5% off up to 5 days before its 01/03/2026 due date: 25,00, until 24/02/2026. At 2%
    // a month its daily interest is 1000 × 2% / 30 = 0,66.
    titulo("A01", 10, 1000, {{"PER_DESC", 2.5}, {"DESCATEVCT", 5}});  // billing, discount, interest
    titulo("A02", 11, 250);                                             // main address, none of them
    EntradasEmissao e = entradas();
    e.juroMensal = QStringLiteral("2,00");
    // dupliFinal keeps A02 out of this first run.
    e.dupliFinal = QStringLiteral("A01");
    ASSERT_EQ(gerados(e), QStringList{"A01"});
    // Layout 10 is a 36 × 132 page. Its first line holds only the control character.
    PaginaEsperada p(36, 132);
    p.em(1, 1, QString(QChar(18)));
    p.em(6, 50, "01/02/2026").em(11, 6, "     3000,00").em(11, 21, "4321").em(11, 28, "     1000,00");
    p.em(11, 42, "A01").em(11, 53, "01/03/2026");
    p.em(13, 21, " 2,50%").em(13, 30, "       25,00").em(13, 52, "24/02/2026");
    p.em(14, 24, "R$:").em(14, 30, "        0,66");
    // The customer code is zero-padded to six digits.
    p.em(16, 23, "MARIA COBRANCA").em(16, 72, "000010");
    p.em(17, 23, "RUA COBRANCA  , 77");
    p.em(18, 23, "CANELA  ").em(18, 61, "SC").em(18, 67, "CEP : 88000000");
    p.em(19, 23, "CANELA OU FARROUPILHA").em(20, 23, "12345678000199").em(20, 63, "ISENTO");
    const QString w = palavras(1000);
    p.em(22, 24, w.mid(0, 58)).em(23, 24, w.mid(58, 58)).em(24, 24, w.mid(116, 58));
    QStringList esperado = p.linhas();
    esperado[0].clear();  // the control byte takes no column in the reading
    EXPECT_EQ(linhas(), esperado);
    EXPECT_TRUE(bytes().contains(QByteArray("\x12\x1b" "2") + '\x12'));  // prefix, then the layout's DC2

    // The port file is deleted so the second run's page is read alone.
    apaga();
    e.dupliInicial = e.dupliFinal = QStringLiteral("A02");
    e.juroMensal = QStringLiteral("0");
    ASSERT_EQ(gerados(e), QStringList{"A02"});
    const QStringList l = linhas();
    EXPECT_TRUE(l.value(12).isEmpty());  // no discount
    EXPECT_TRUE(l.value(13).isEmpty());  // no interest
    EXPECT_EQ(l.value(16).mid(22), QStringLiteral("RUA UM, 12"));  // main street trimmed (S1)
    EXPECT_EQ(l.value(17).mid(60, 2), QStringLiteral("RS"));
    // With no billing address, the customer's own city leads the payment town.
    EXPECT_EQ(l.value(18).mid(22), QStringLiteral("NOVA PETROPOLIS OU FARROUPILHA"));
}

TEST_P(Emissao, TextosDosDadosNaoLevamControlesAImpressora)
{
    // A name holding ESC and a form feed: only the page's own codes reach the printer.
    ASSERT_TRUE(Consulta(*base, QStringLiteral("UPDATE Clifor SET NOME = ? WHERE Cod_Clifor = 10"),
                         {QStringLiteral("MARIA\x1b" "E\x0c" "COBRANCA")})
                    .executa());
    titulo("A01", 10, 100);
    // The name's ESC and form feed are not in the output. Only the first 13 columns of the name's
    // field are compared.
    ASSERT_EQ(gerados(entradas()), QStringList{"A01"});
    const QByteArray b = bytes();
    EXPECT_EQ(b.count('\x1b'), 1);  // the engine's prefix
    EXPECT_EQ(b.count('\x0c'), 0);
    EXPECT_EQ(linhas().value(15).mid(22, 13), QStringLiteral("MARIAECOBRANCA").left(13));
}

TEST_P(Emissao, RascunhoSimplesNasPosicoes)
{
    // TIPO_VCTO "P" prints "APRES." where the due date would be. With no DESCATEVCT the discount
    // runs to the due date itself: 10% of 1000 = 100,00 until 01/03/2026.
    titulo("A01", 11, 1000, {{"PER_DESC", 10.0}, {"TIPO_VCTO", "P"}});
    EntradasEmissao e = entradas();
    e.rascunho = true;
    e.juroMensal = QStringLiteral("2");
    ASSERT_EQ(gerados(e), QStringList{"A01"});
    // The draft is a 33 × 80 page whose captions come with the values. The invoice number is
    // padded to seven digits.
    PaginaEsperada p(33, 80);
    p.em(6, 40, "Data de Emissao: 01/02/2026");
    p.em(10, 6, "   Vlr. Nota     Nota        Valor      Duplicata     Vencimento ");
    p.em(11, 6, "     3000,00").em(11, 21, "0004321").em(11, 28, "     1000,00").em(11, 46, "A01").em(11, 60, "APRES.");
    p.em(13, 8, "Desconto de: 10,00%").em(13, 30, "      100,00").em(13, 52, "01/03/2026");
    p.em(14, 8, "Cond. Especiais: R$:").em(14, 30, "        0,66");
    p.em(16, 8, "Nome Sacado:    JOAO PRINCIPAL").em(16, 72, "000011");
    p.em(17, 8, "Endereco   :    RUA UM, 12");
    p.em(18, 8, "Cidade     :    NOVA PETROPOLIS").em(18, 57, "UF: RS").em(18, 67, "CEP: 95150000");
    // Customer 11 has no billing town, so the draft's payment town pairs its city with the
    // issuer's city, blanks kept, and not with the FARROUPILHA parameter.
    p.em(19, 8, "End. Cobr  :    NOVA PETROPOLIS OU CAXIAS  ");
    // Customer 11 has no CNPJ or state registration, so only the captions print.
    p.em(20, 8, "C.G.C.     :    ").em(20, 51, "Insc.Est.  : ");
    const QString w = palavras(1000);
    p.em(22, 24, w.mid(0, 58)).em(23, 24, w.mid(58, 58)).em(24, 24, w.mid(116, 58));
    EXPECT_EQ(linhas(), p.linhas());
}

TEST_P(Emissao, RascunhoCompletoDuasPorPaginaCopiasEObservacao)
{
    titulo("A01", 10, 100, {{"OBS1", "OBSERVACAO DO TITULO EM SEIS POR LINHA"}});
    titulo("A02", 11, 200);
    titulo("A03", 11, 300);
    // The pages' count: two duplicatas per 66-line page, so three titles take two pages.
    inst.sessao.TerminalServer = true;  // one output: every page in the port
    EntradasEmissao e = entradas();
    e.rascunho = e.completa = true;
    ASSERT_EQ(gerados(e), (QStringList{"A01", "A02", "A03"}));
    QStringList l = linhas();
    ASSERT_EQ(linhasImpressas(), 2 * 66);
    const QString regua = QLatin1Char('+') + QString(78, QLatin1Char('-')) + QLatin1Char('+');
    for (int inicio : {1, 34, 67}) {
        EXPECT_EQ(l.value(inicio - 1), regua) << inicio;
        EXPECT_EQ(l.value(inicio + 30), regua) << inicio;
        EXPECT_TRUE(l.value(inicio).startsWith(QStringLiteral("| EMPRESA EMISSORA LTDA"))) << inicio;
    }
    EXPECT_EQ(l.value(32), QString());  // the blank line between the two
    EXPECT_TRUE(l.value(11).mid(12).startsWith(QStringLiteral("|    4321   |         100,00 |        A01 |01/03/2026|")));
    EXPECT_EQ(l.value(4).left(43).trimmed(), QStringLiteral("| 95000000 - CAXIAS - RS"));
    EXPECT_EQ(l.value(5).left(18), QStringLiteral("| Fone: 5432221111"));
    // Customer 10's billing street and number, untrimmed. Customer 11's main address adds its
    // district after a dash.
    EXPECT_TRUE(l.value(17).startsWith(QStringLiteral("|      |    |Endereco.......: RUA COBRANCA  , 77  ")));
    EXPECT_TRUE(l.value(66 + 17).mid(13).startsWith(QStringLiteral("Endereco.......:   RUA UM  , 12 - FLORESTA  ")));

    // Edition 73, two copies: both on one page, the second with Obs1 in its left column.
    apaga();
    // A01 is marked by now, so the run needs reemissao.
    inst.sessao.EdicaoFilial = 73;
    e.numCopias = QStringLiteral("2");
    e.reemissao = true;
    e.dupliFinal = QStringLiteral("A01");
    ASSERT_EQ(gerados(e), QStringList{"A01"});
    l = linhas();
    ASSERT_EQ(linhasImpressas(), 66);
    EXPECT_EQ(l.value(7).left(13), QStringLiteral("|           |"));   // first copy: the frame
    EXPECT_EQ(l.value(33 + 7).left(8), QStringLiteral("| OBSERV"));
    EXPECT_EQ(l.value(33 + 11).left(13), QStringLiteral("| SEIS P    |"));
    EXPECT_TRUE(l.value(33 + 13).startsWith(QStringLiteral("| HA    |Desconto de R$")));
    EXPECT_EQ(l.value(11).left(13), QStringLiteral("|      |    |"));
    EXPECT_TRUE(bytes().contains("\x0c"));  // the edition's form feed at line 66

    // Edition 123 has no closing rule: the third duplicata starts a new page, none is lost.
    apaga();
    inst.sessao.EdicaoFilial = 123;
    e.numCopias = QStringLiteral("1");
    e.dupliFinal = QStringLiteral("A03");
    // All three titles are still emitted, two on page one and the third on page two.
    ASSERT_EQ(gerados(e).size(), 3);
    l = linhas();
    ASSERT_EQ(linhasImpressas(), 2 * 66);
    EXPECT_TRUE(l.value(33).startsWith(QStringLiteral("| EMPRESA")));     // second at line 33
    EXPECT_TRUE(l.value(67).startsWith(QStringLiteral("| EMPRESA")));     // third on page two
    EXPECT_TRUE(l.value(66 + 11).contains(QStringLiteral("A03")));
}

TEST_P(Emissao, AditivoFiltraEPoeOContratanteComoEmitente)
{
    // Both titles belong to contractor 50 but to different addenda. Only the chosen one is
    // emitted, and the contractor's name heads the letterhead in place of the issuer's.
    titulo("A01", 10, 100, {{"Contrato", "AD77"}, {"Contratant", 50}});
    titulo("A02", 10, 100, {{"Contrato", "AD78"}, {"Contratant", 50}});
    inst.sessao.TerminalServer = true;
    EntradasEmissao e = entradas();
    e.aditivo = QStringLiteral("AD77");
    e.rascunho = e.completa = true;
    ASSERT_EQ(gerados(e), QStringList{"A01"});
    EXPECT_TRUE(linhas().value(1).startsWith(QStringLiteral("| CONTRATANTE SA")));
}

TEST_P(Emissao, SaidaUnicaComTerminalServerOuUmaPorTitulo)
{
    titulo("A01", 10, 100);
    titulo("A02", 10, 100);
    titulo("A03", 11, 100);
    // With TerminalServer on, the three titles of 36 lines each go to one port. The engine's
    // prefix and control character appear once per title.
    inst.sessao.TerminalServer = true;
    ASSERT_EQ(gerados(entradas()).size(), 3);
    EXPECT_EQ(linhasImpressas(), 3 * 36);
    EXPECT_EQ(bytes().count("\x12\x1b" "2"), 3);

    // Off: one output per title, each a preview file of its own.
    inst.sessao.TerminalServer = false;
    // Destination 'V' writes preview files to ImpTmp. The injected clock advances one second per
    // read, so the three outputs are not stamped with the same time.
    Impressao().DestinoImpressao = 'V';
    int segundo = 0;
    DefineRelogioImpressao([&] { return QDateTime(kEnt, QTime(10, 0, segundo++)); });
    EntradasEmissao e = entradas();
    // The first run marked all three, so this one must re-emit them. The clock is restored
    // afterwards.
    e.reemissao = true;
    ASSERT_EQ(gerados(e).size(), 3);
    DefineRelogioImpressao(nullptr);
    EXPECT_EQ(QDir(inst.arquivo(QStringLiteral("ImpTmp"))).entryList({QStringLiteral("*.IMP")}, QDir::Files).size(), 3);
}

TEST_P(Emissao, SoMarcaOQueSaiu)
{
    titulo("A01", 10, 100);
    titulo("A02", 10, 100);
    // A failed output marks nothing.
    inst.sessao.PortaImpressao = inst.arquivo(QStringLiteral("nao/existe/porta.prn"));
    ResultadoEmissao r;
    gerados(entradas(), &r);
    EXPECT_EQ(r.impressos, 2);
    EXPECT_TRUE(emitidas().isEmpty());

    // A code without a layout prints and marks nothing, and says so once.
    inst.sessao.PortaImpressao = porta;
    // Code 200 selects no layout. Nothing is printed and one message is shown.
    inst.sessao.CodModeloDuplicata = 200;
    inst.dialogos.registro.clear();
    gerados(entradas(), &r);
    EXPECT_EQ(r.impressos, 0);
    EXPECT_TRUE(emitidas().isEmpty());
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).size(), 1);
    EXPECT_FALSE(QFile::exists(porta));

    // A title another workstation holds is printed, stays unmarked and is named once.
    inst.sessao.CodModeloDuplicata = 10;
    // A second base on another company folder locks A02's record under the same key the emission
    // uses.
    BaseDados outra;
    ASSERT_TRUE(outra.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    const ChaveDuplicata a02{1, QStringLiteral("0"), 10, QStringLiteral("A02"), kEnt};
    ASSERT_TRUE(outra.travaRegistro(QStringLiteral("duplicat"), ChaveTravaDuplicata(a02)));
    inst.dialogos.registro.clear();
    EntradasEmissao e = entradas();
    // The rate given for the run is stored as PERC_JURO on the title it marks.
    e.juroMensal = QStringLiteral("3");
    gerados(e, &r);
    EXPECT_EQ(r.impressos, 2);
    EXPECT_EQ(emitidas(), QStringList{"A01"});
    EXPECT_EQ(r.naoMarcados, QStringList{"A02"});
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("aviso")).size(), 1);
    EXPECT_DOUBLE_EQ(Consulta::escalar(*base, QStringLiteral("SELECT PERC_JURO FROM Duplicat WHERE DUPLICATA = 'A01'")).toDouble(), 3.0);
    // The lock is released so the other parameter run starts unlocked.
    outra.liberaRegistro(QStringLiteral("duplicat"), ChaveTravaDuplicata(a02));
}

// A workstation killed inside the marks' transaction leaves none marked; the next run marks all.
TEST_P(Emissao, MortaDuranteAsMarcasNaoDeixaNenhuma)
{
    // Three titles with an entry date of their own, which the child process's run selects.
    for (const char* d : {"K01", "K02", "K03"})
        titulo(QString::fromLatin1(d), 10, 100, {{"DATA_ENT", QDate(2024, 3, 1)}});
    // Arguments for the child: the mode, the installation folder, the company folder and its own
    // port file.
    const QStringList args{QStringLiteral("emissao"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1"),
                           inst.arquivo(QStringLiteral("filho.prn"))};
    {
        QProcess filho;
        std::string relato;
        // The child runs until it pauses inside the marking transaction. Killing it there must
        // roll all three marks back.
        ASSERT_TRUE(IniciaAtePausa(filho, args, &relato)) << relato;
        MataFilho(filho);
    }
    EXPECT_TRUE(emitidas().isEmpty());
    QProcess filho;
    std::string relato;
    ASSERT_TRUE(IniciaAtePausa(filho, args, &relato)) << relato;
    // A newline lets the second child go on. It reports "marcados 3" and commits all three.
    filho.write("\n");
    EXPECT_TRUE(EsperaSaida(filho, "marcados").contains("marcados 3"));
    filho.waitForFinished(30000);
    EXPECT_EQ(emitidas(), (QStringList{"K01", "K02", "K03"}));
}

TEST_P(Emissao, Codigo83FechaAJanela)
{
    titulo("A01", 10, 100);
    inst.sessao.CodModeloDuplicata = 83;
    // r is reused, and the second run's false shows that each run resets fechaJanela.
    ResultadoEmissao r;
    gerados(entradas(), &r);
    EXPECT_TRUE(r.fechaJanela);
    inst.sessao.CodModeloDuplicata = 10;
    gerados(entradas(), &r);
    EXPECT_FALSE(r.fechaJanela);
}

// Every Emissao test runs once on SQLite and once on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Bases, Emissao, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
}  // namespace

namespace {
// Every customer form of the dispatch on one sample title (billing address, discount, interest):
// its page length, control character, prompt, and the fields where the forms differ.
class ModelosCliente : public Emissao {};

TEST_P(ModelosCliente, CadaFormularioNasSuasPosicoes)
{
    // A phone and an invoice with a customer order number give layout 83 its extra fields.
    ASSERT_TRUE(Consulta(*base, QStringLiteral("UPDATE Clifor SET DDDFone1 = '54', TELEFONE1 = '99998888' WHERE Cod_Clifor = 10")).executa());
    GravaLinha(*base, "Notas.DB", {{"Filial", 1}, {"Num_Nota", 4321}, {"Tipo_Nota", 1}, {"Cod_Clifor", 10},
                                   {"DT_ENTRADA", kEnt}, {"OC_DoClie", "OC-999"}});
    // A ten-character number shows each layout's width; layout 75 prints "2345678". Due 05/03/2026
    // with a 5-day discount window gives 28/02/2026, which layout 54 prints. Salesperson 7 appears
    // on layout 66.
    titulo("1234567890", 10, 1000, {{"PER_DESC", 2.5}, {"DESCATEVCT", 5}, {"DATA_VEN", QDate(2026, 3, 5)}, {"Cod_Vend1", 7}});
    const QString w = palavras(1000);
    struct Campo { int linha, coluna; QString texto; };
    const struct {
        int codigo, linhas;
        char controle;
        const char* aviso;
        QList<Campo> campos;
    } casos[] = {
        {10, 36, 18, nullptr, {{18, 67, "CEP : 88000000"}, {19, 23, "CANELA OU FARROUPILHA"}, {13, 21, " 2,50%"}}},
        {13, 36, 18, nullptr, {{14, 1, "    3.000,00"}, {20, 23, "RUA COBRANCA  , 77"}, {17, 27, "        0,66"}}},
        {48, 36, 18, nullptr, {{13, 57, "05/03/26"}, {21, 70, "88000000"}}},
        {53, 36, 15, nullptr, {{20, 90, "CANELA"}, {20, 115, "SC"}, {20, 120, "88000000"}, {21, 35, "CANELA  E OU FARROUPILHA"},
                               {16, 35, "JUROS DE R$:"}, {24, 40, w.left(80)}}},
        {54, 37, 0, "Tecle enter para imprimir a proxima",
         {{21, 38, "RUA PRINCIPAL"}, {21, 72, "5"}, {22, 38, "GRAMADO"}, {16, 49, "28/02/2026"}, {27, 35, w.left(45)}}},
        {56, 36, 15, nullptr, {{17, 40, "RUA COBRANCA"}, {17, 90, "77"}, {19, 65, "OU FARROUPILHA"}, {19, 105, "12345678000199"}}},
        {66, 36, 18, nullptr, {{9, 28, "7"}, {16, 22, " 2,50"}, {23, 24, "A MESMA OU FARROUPILHA"}, {26, 26, w.left(50)}}},
        {75, 36, 18, "Coloque a duplicata na impressora", {{12, 45, "2345678"}, {12, 16, "  3000,00"}, {22, 30, "CANELA"}}},
        {83, 36, 18, nullptr, {{14, 42, "O.C.: OC-999"}, {17, 65, "5499998888"}, {19, 35, "FARROUPILHA E/OU CANELA"},
                               {28, 3, "4321"}, {28, 10, "   1000,00"}, {17, 18, "RUA COBRANCA, 77"}}},
        {86, 30, 18, "Coloque a duplicata na impressora",
         {{6, 56, "01"}, {6, 61, "FEVEREIRO"}, {6, 75, "6"}, {11, 4, "     1000,00"}, {13, 23, "    25,00"}, {20, 22, "A MESMA OU FARROUPILHA"}}},
        {90, 36, 18, "Coloque a duplicata na impressora", {{19, 18, "CANELA"}, {18, 55, "88000000"}}},
        {95, 36, 18, nullptr, {{21, 23, "CANELA OU FARROUPILHA"}, {15, 30, "        0,66"}, {12, 2, "    3.000,00"}}},
        {102, 36, 18, "Coloque a duplicata na impressora", {{22, 55, "88000000"}, {22, 18, "CANELA"}}},
        {115, 36, 18, nullptr, {{13, 2, "  3.000,00"}, {22, 22, "CANELA OU FARROUPILHA"}}},
        {130, 36, 15, nullptr, {{19, 50, "RUA COBRANCA  , 77"}, {21, 50, "CANELA OU FARROUPILHA"}, {24, 48, w.left(85)}}},
        {153, 36, 18, "Coloque a duplicata na impressora", {{15, 31, "  1000,00"}, {21, 25, "CANELA"}, {13, 28, "    1000,00"}}},
        {156, 36, 18, nullptr, {{20, 18, "CANELA OU FARROUPILHA"}, {15, 22, "        0,66"}}},
        {168, 36, 18, nullptr, {{18, 22, "RUA COBRANCA  , 77"}, {14, 22, "        0,66"}}},
        {173, 36, 18, nullptr, {{26, 25, w.left(51)}, {23, 62, "88000000"}}},
        {176, 36, 18, nullptr, {{14, 28, "R$:         0,66"}, {19, 27, "CANELA   - 88000000"}, {20, 27, "CANELA OU FARROUPILHA"}}},
    };
    // Codes that share a form print the same page.
    const QList<int> codigos = CodigosModeloTexto();
    for (int c : {135, 67, 131, 147})
        EXPECT_TRUE(codigos.contains(c)) << c;
    // The list also holds codes the table does not exercise, 24 codes in all.
    EXPECT_EQ(codigos.size(), 24);
    for (const auto& c : casos) {
        apaga();
        inst.dialogos.registro.clear();
        inst.sessao.CodModeloDuplicata = c.codigo;
        EntradasEmissao e = entradas();
        e.juroMensal = QStringLiteral("2");
        // Each case emits the same title again, after its port file is deleted and the dialog log
        // cleared.
        e.reemissao = true;
        EXPECT_EQ(gerados(e).size(), 1) << c.codigo;
        EXPECT_EQ(linhasImpressas(), c.linhas) << c.codigo;
        const QByteArray b = bytes();
        // Byte 3 follows the engine's 3-byte prefix. For layout 54, which has no control
        // character, only that this byte is not zero is checked.
        EXPECT_EQ(b.size() > 3 && b[3] == c.controle, c.controle != 0) << c.codigo;  // after the engine's prefix
        const QStringList l = linhas();
        for (const Campo& f : c.campos) {
            QString esperado = f.texto;  // the reading drops a line's trailing blanks
            while (esperado.endsWith(QLatin1Char(' ')))
                esperado.chop(1);
            EXPECT_EQ(l.value(f.linha - 1).mid(f.coluna - 1, esperado.size()), esperado) << c.codigo << " " << f.linha << "," << f.coluna;
        }
        // Some layouts prompt once before printing; the rest show no message.
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList())
            << c.codigo;
    }
    // Layout 176 prints the city alone when it is the payment town.
    ASSERT_TRUE(Consulta(*base, QStringLiteral("UPDATE ParametrosEmpresa SET ValorStr = 'CANELA' WHERE NomeParametro = 'CidadePraca'")).executa());
    LimpaCacheParametros();
    apaga();
    inst.sessao.CodModeloDuplicata = 176;
    EntradasEmissao e = entradas();
    e.reemissao = true;
    gerados(e);
    EXPECT_EQ(linhas().value(19).mid(26), QStringLiteral("CANELA"));
}

// The customer forms run on SQLite only.
INSTANTIATE_TEST_SUITE_P(Bases, ModelosCliente, ::testing::Values(TipoBase::SQLite), NomeBase);
}  // namespace

namespace {
// The report forms: the run's rows in memory, one page per copy, marked only once printed.
class RelatoriosDuplicata : public Emissao {
protected:
    // The report as the clerk gets it on paper: its own PDF export and a high-resolution PDF
    // printer, each file also kept in the capture folder when one is set. Empty on a failure.
    QStringList emPdf(RelatorioBandas& r, const QString& exportado, const QString& impresso)
    {
        const QString e = inst.arquivo(exportado), i = inst.arquivo(impresso);
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(i);
        // Either failure, export or printing, gives the empty list that the callers' size check
        // catches.
        if (!r.gravaPdf(e) || !ImprimeRelatorioNaImpressora(r, impressora))
            return {};
        if (!PastaCaptura().isEmpty())
            for (const QString& a : {e, i})
                QFile::copy(a, PastaCaptura() + QLatin1Char('/') + QFileInfo(a).fileName());
        return {e, i};
    }
    void SetUp() override
    {
        // The application must exist before the fixture builds reports.
        GaranteAplicacao();
        Emissao::SetUp();
    }
    void TearDown() override
    {
        // Removing the viewer keeps this test's callback from serving a later one.
        DefineVisualizadorRelatorio(nullptr);
        Emissao::TearDown();
    }
};

TEST_P(RelatoriosDuplicata, CopiasDaoPaginasEMarcaSoDepoisDeImpresso)
{
    titulo("A01", 10, 1000, {{"PER_DESC", 2.5}, {"DESCATEVCT", 5}});
    titulo("A02", 11, 250);
    GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 12}, {"NOME", "SEM COBRANCA"}});
    inst.sessao.NomeFilial = QStringLiteral("QUAVI MATRIZ");
    const struct {
        int codigo;
        bool imprime;
    } casos[] = {{172, false}, {198, true}, {65, true}, {111, false}};
    for (const auto& c : casos) {
        inst.sessao.CodModeloDuplicata = c.codigo;
        QList<QVariantMap> registros;
        int paginas = 0;
        DefineVisualizadorRelatorio(VisualizadorRelatorio([&](RelatorioBandas& r) {
            registros = r.registros();
            paginas = r.quantidadePaginas();
            // No caption under its value, no value under the next caption.
            for (const QVariantMap& m : r.registros())
                EXPECT_EQ(TextosSobrepostos(r.bandas().front(), m), QStringList()) << c.codigo;
            if (!PastaCaptura().isEmpty())
                r.imagemPagina(1).save(PastaCaptura() + QStringLiteral("/Duplicata%1.png").arg(c.codigo));
            return c.imprime;
        }));
        ASSERT_TRUE(Consulta(*base, QStringLiteral("UPDATE Duplicat SET EmitiuDuplicata = ?"), {false}).executa());
        EntradasEmissao e = entradas();
        e.numCopias = QStringLiteral("3");
        const QStringList marcadas = gerados(e);
        // Three copies of two titles give six pages and six records. Records 0–2 are A01, and 3–5
        // are A02 from customer 11.
        EXPECT_EQ(paginas, 6) << c.codigo;
        ASSERT_EQ(registros.size(), 6) << c.codigo;
        EXPECT_EQ(marcadas, (c.imprime ? QStringList{"A01", "A02"} : QStringList())) << c.codigo;
        EXPECT_EQ(emitidas(), marcadas) << c.codigo;
        // Billing street, city and postcode, but the main district.
        const QVariantMap& a = registros[0];
        // Customer 10 has no district of its own, so C_BAIRRO is empty. Customer 11's main
        // district shows at record 3.
        EXPECT_EQ(a.value("C_ENDERECO").toString(), QStringLiteral("RUA COBRANCA  , 77 "));
        EXPECT_EQ(a.value("C_CIDADE").toString(), QStringLiteral("CANELA  "));
        EXPECT_EQ(a.value("C_BAIRRO").toString(), QString());
        EXPECT_EQ(registros[3].value("C_BAIRRO").toString(), QStringLiteral("FLORESTA"));
        EXPECT_DOUBLE_EQ(a.value("Vlr_Desc").toDouble(), 25.0);
        EXPECT_EQ(a.value("Data_Desc").toDate(), QDate(2026, 2, 24));
        // Only layout 172 leaves the invoice value out.
        EXPECT_EQ(a.value("ValorNota").isNull(), c.codigo == 172) << c.codigo;
    }
    EXPECT_FALSE(QFile::exists(porta));  // no text output
}

// The amount in words at its 10 points on every device a clerk meets: a page at printer
// resolution, the report's PDF export and a printer (a PDF one at its high resolution).
TEST_P(RelatoriosDuplicata, ExtensoNoTamanhoDaFonteEmQualquerDispositivo)
{
    // One title of 1200,00, whose words are "UM MIL E DUZENTOS REAIS" followed by the " *" fill.
    const QList<QVariantMap> linhas{{{"Filial", 1}, {"Cod_Clifor", 10}, {"Valor", 1200.0}, {"Duplicata", "A01"}}};
    // The words' box on the page, in millimetres (the band's position plus the margins).
    const struct {
        int codigo;
        QRectF caixa;
    } casos[] = {{65, {61.1, 106.8, 128.3, 9.5}}, {111, {61.1, 106.8, 128.3, 9.5}},
                 {172, {61.1, 100.5, 139.9, 12.1}}, {198, {61.1, 106.8, 128.3, 9.5}}};
    const double pontos = 10;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        auto r = RelatorioDuplicata(*base, c.codigo, linhas);
        ASSERT_TRUE(r);
        // The screen's picture and a page at printer resolution.
        for (const double dpi : {96.0, 600.0}) {
            SCOPED_TRACE(dpi);
            const double pxMm = dpi / 25.4;
            const QImage pagina = r->imagemPagina(1, int(dpi));
            // The box in millimetres is turned to pixels at dpi / 25.4 per millimetre, about 3.78
            // at 96 dpi.
            const QRectF caixa(c.caixa.x() * pxMm, c.caixa.y() * pxMm, c.caixa.width() * pxMm, c.caixa.height() * pxMm);
            // Capitals stand about 0.72 of the font's size (the words and the " *" fill hang
            // nothing below the line); a pixel either way at the screen's resolution.
            const double em = pontos / 72 * dpi;
            // 10 points is 13.3 px at 96 dpi, so the expected capital height is 9.6 ± 2.1 px. At
            // 600 dpi it is 60 ± 7.7 px.
            EXPECT_NEAR(AlturaPrimeiraLinha(pagina, caixa), 0.72 * em, 0.08 * em + 1);
        }

        const QStringList arquivos = emPdf(*r, QStringLiteral("duplicata%1.pdf").arg(c.codigo),
                                           QStringLiteral("impressa%1.pdf").arg(c.codigo));
        ASSERT_EQ(arquivos.size(), 2);
        for (const QString& arquivo : arquivos) {
            SCOPED_TRACE(arquivo.toStdString());
            QStringList palavras;
            double altura = 0;
            // The height is taken from the word "REAIS", in points, and must lie between 10 and
            // 12.5.
            for (const PalavraPdf& w : PalavrasPdf(arquivo)) {
                palavras << w.texto;
                if (w.texto == QLatin1String("REAIS"))
                    altura = w.altura;
            }
            EXPECT_TRUE(palavras.join(QLatin1Char(' ')).contains(QStringLiteral("UM MIL E DUZENTOS REAIS * * *")))
                << palavras.join(QLatin1Char(' ')).toStdString();
            // The box of a word is its font's ascent and descent: a little above its size.
            EXPECT_GE(altura, pontos);
            EXPECT_LE(altura, 1.25 * pontos);
        }
    }
}

// The discount on the page of every device, its text read back at its 10 points: an amount, or
// asterisks past the range, never 0,00; a run of several titles prints every page into one file.
TEST_P(RelatoriosDuplicata, DescontoOuAsteriscosEmTodasAsPaginas)
{
    // One row per case: a 25,00 discount; an amount whose discount is past the range and carries
    // the mark; and a title with no discount.
    const QList<QVariantMap> linhas{
        {{"Filial", 1}, {"Cod_Clifor", 10}, {"Valor", 1000.0}, {"Duplicata", "A01"}, {"Per_Desc", 2.5}, {"Vlr_Desc", 25.0}},
        {{"Filial", 1}, {"Cod_Clifor", 10}, {"Valor", 900000000000000.0}, {"Duplicata", "A02"}, {"Per_Desc", 200.0},
         {"Vlr_Desc", Dinheiro::marca().paraDouble()}},
        {{"Filial", 1}, {"Cod_Clifor", 11}, {"Valor", 250.0}, {"Duplicata", "A03"}}};
    for (const int codigo : {65, 198}) {
        SCOPED_TRACE(codigo);
        auto r = RelatorioDuplicata(*base, codigo, linhas);
        ASSERT_TRUE(r);
        // One page per row, all in one report.
        ASSERT_EQ(r->quantidadePaginas(), 3);
        for (const double dpi : {96.0, 600.0})
            for (int p = 1; p <= 3; ++p)
                EXPECT_FALSE(r->imagemPagina(p, int(dpi)).isNull()) << dpi << " " << p;
        const QStringList arquivos = emPdf(*r, QStringLiteral("desconto%1.pdf").arg(codigo),
                                           QStringLiteral("descontoImpresso%1.pdf").arg(codigo));
        ASSERT_EQ(arquivos.size(), 2);
        for (const QString& arquivo : arquivos) {
            SCOPED_TRACE(arquivo.toStdString());
            QMap<int, QStringList> porPagina;
            QMap<int, double> altura;
            for (const PalavraPdf& w : PalavrasPdf(arquivo)) {
                porPagina[w.pagina] << w.texto;
                // The height is recorded from the discount's text on each page: "25,00" on page 1
                // and the asterisks on page 2.
                if (w.texto == QLatin1String("25,00") || w.texto.startsWith(QLatin1String("***")))
                    altura[w.pagina] = w.altura;
            }
            ASSERT_EQ(porPagina.keys(), (QList<int>{1, 2, 3}));
            EXPECT_TRUE(porPagina[1].contains(QStringLiteral("25,00"))) << porPagina[1].join(QLatin1Char(' ')).toStdString();
            EXPECT_FALSE(porPagina[2].filter(QRegularExpression(QStringLiteral("^\\*{3,}$"))).isEmpty())
                << porPagina[2].join(QLatin1Char(' ')).toStdString();
            for (const int p : {1, 2}) {
                EXPECT_GE(altura.value(p), 10) << p;
                EXPECT_LE(altura.value(p), 12.5) << p;
            }
        }
    }
}

// "Praça de Pagto": the customer's town, "OU" and the report's town only when there is one.
TEST_P(RelatoriosDuplicata, PracaDePagamentoSemOuSolto)
{
    const QList<QVariantMap> linhas{{{"Filial", 1}, {"Cod_Clifor", 10}, {"Valor", 10.0}}};
    const struct {
        const char* praca;
        const char* impressa;
    } casos[] = {{"", "CANELA"}, {"FARROUPILHA", "CANELA   OU FARROUPILHA"}};
    for (const auto& c : casos) {
        // The parameter is deleted before each write, so only the case's value exists.
        ASSERT_TRUE(Consulta(*base, QStringLiteral("DELETE FROM ParametrosEmpresa WHERE NomeParametro = 'CidadePracaRelatorio'")).executa());
        parametro(1, "CidadePracaRelatorio", QString::fromLatin1(c.praca));
        // Every report layout is checked on the case's town.
        for (int codigo : ModelosRelatorioDuplicata) {
            auto r = RelatorioDuplicata(*base, codigo, linhas);
            ASSERT_TRUE(r);
            const QStringList textos = r->textosPagina(1);
            const QString linha = textos.filter(QStringLiteral("CANELA")).join(QLatin1Char('|'));
            EXPECT_TRUE(linha.contains(QString::fromLatin1(c.impressa))) << codigo << " " << linha.toStdString();
            // An "OU" at the end of the text, or before a tab or a separator, would be a dangling
            // "OU".
            EXPECT_FALSE(linha.contains(QRegularExpression(QStringLiteral("OU\\s*($|\\t|\\|)")))) << codigo << " " << linha.toStdString();
        }
    }
}

// The A4 forms' letterhead prints what the company's record holds, each part apart: a company
// whose address, phone or registration is not filled in yet prints no caption, comma or dash
// left alone. And "Insc. CNPJ" stands apart from the customer's CNPJ.
TEST_P(RelatoriosDuplicata, TimbreSoComOQueEstaPreenchido)
{
    const QList<QVariantMap> linhas{{{"Filial", 1}, {"Cod_Clifor", 10}, {"Valor", 10.0}}};
    // The letterhead's lines: 65 (and 111) put the phone first and have a line for the town;
    // 198 has no town line.
    const struct {
        const char* caso;
        QVariantMap filial;
        QStringList linhas65, linhas198;
    } casos[] = {
        {"completa",
         {{"FIL_FAX", "5432229999"}},
         {"EMPRESA EMISSORA LTDA", "Fone: 5432221111  Fax: 5432229999", "AV BRASIL, 100 - CENTRO", "95000000 - CAXIAS - RS",
          "CNPJ: 11222333000181  Insc. Est.: 0290001"},
         {"EMPRESA EMISSORA LTDA", "AV BRASIL, 100 - CENTRO", "Fone: 5432221111  Fax: 5432229999",
          "CNPJ: 11222333000181  Insc. Est.: 0290001"}},
        {"sem endereço",
         {{"FIL_ENDERE", ""}, {"FIL_NUMERO", QVariant()}, {"FIL_BAIRRO", ""}, {"FIL_CEP", ""}, {"FIL_CIDADE", "CAMPINAS"},
          {"FIL_ESTADO", "SP"}, {"INSCEST", ""}, {"CGC", "11444777000161"}},
         {"EMPRESA EMISSORA LTDA", "Fone: 5432221111", "CAMPINAS - SP", "CNPJ: 11444777000161"},
         {"EMPRESA EMISSORA LTDA", "Fone: 5432221111", "CNPJ: 11444777000161"}},
        {"sem telefone",
         {{"FIL_FONE", ""}},
         {"EMPRESA EMISSORA LTDA", "AV BRASIL, 100 - CENTRO", "95000000 - CAXIAS - RS", "CNPJ: 11222333000181  Insc. Est.: 0290001"},
         {"EMPRESA EMISSORA LTDA", "AV BRASIL, 100 - CENTRO", "CNPJ: 11222333000181  Insc. Est.: 0290001"}},
        {"só o nome",
         {{"FIL_ENDERE", ""}, {"FIL_NUMERO", QVariant()}, {"FIL_BAIRRO", ""}, {"FIL_CEP", ""}, {"FIL_CIDADE", ""},
          {"FIL_ESTADO", ""}, {"INSCEST", ""}, {"CGC", ""}, {"FIL_FONE", ""}},
         {"EMPRESA EMISSORA LTDA"},
         {"EMPRESA EMISSORA LTDA"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The case's fields are joined into one UPDATE. The values are appended in the same key
        // order as the SET list.
        QString sets;
        QVariantList valores;
        for (auto i = c.filial.cbegin(); i != c.filial.cend(); ++i) {
            sets += (sets.isEmpty() ? QString() : QStringLiteral(", ")) + i.key() + QStringLiteral(" = ?");
            valores << i.value();
        }
        if (!sets.isEmpty())
            ASSERT_TRUE(Consulta(*base, QStringLiteral("UPDATE Filial SET %1 WHERE Filial = 1").arg(sets), valores).executa());
        for (const int codigo : {65, 198}) {
            SCOPED_TRACE(codigo);
            auto r = RelatorioDuplicata(*base, codigo, linhas);
            ASSERT_TRUE(r);
            const QStringList textos = r->textosPagina(1);
            QStringList timbre;
            // The letterhead is every text before the "EMISSÃO:" caption.
            for (const QString& l : textos) {
                if (l.startsWith(QStringLiteral("EMISSÃO:")))
                    break;
                timbre << l;
            }
            EXPECT_EQ(timbre.join(QLatin1Char('|')).toStdString(),
                      (codigo == 65 ? c.linhas65 : c.linhas198).join(QLatin1Char('|')).toStdString());
            if (!PastaCaptura().isEmpty())
                r->imagemPagina(1).save(PastaCaptura() + QStringLiteral("/Timbre%1-%2.png").arg(codigo).arg(&c - casos));

            const QString pdf = inst.arquivo(QStringLiteral("timbre%1.pdf").arg(codigo));
            ASSERT_TRUE(r->gravaPdf(pdf));
            // At least a space of its 8 points (2.2) between the caption and the customer's CNPJ.
            const QList<PalavraPdf> palavras = PalavrasPdf(pdf);
            // The customer's CNPJ is found among the PDF's words. The word just before it must be
            // the caption "CNPJ", at least 2.2 points to its left.
            qsizetype i = 0;
            while (i < palavras.size() && palavras[i].texto != QLatin1String("12345678000199"))
                ++i;
            ASSERT_TRUE(i > 0 && i < palavras.size());
            EXPECT_EQ(palavras[i - 1].texto, QStringLiteral("CNPJ"));
            EXPECT_GE(palavras[i].esquerda - palavras[i - 1].direita, 2.2);
        }
        // Each case starts from the full record.
        ASSERT_TRUE(Consulta(*base, QStringLiteral("UPDATE Filial SET FIL_ENDERE = 'AV BRASIL', FIL_NUMERO = 100, FIL_BAIRRO = 'CENTRO', "
                                                   "FIL_CEP = '95000000', FIL_CIDADE = 'CAXIAS  ', FIL_ESTADO = 'RS', "
                                                   "CGC = '11222333000181', INSCEST = '0290001', FIL_FONE = '5432221111', "
                                                   "FIL_FAX = NULL WHERE Filial = 1"))
                        .executa());
    }
}

// The report forms run on SQLite only.
INSTANTIATE_TEST_SUITE_P(Bases, RelatoriosDuplicata, ::testing::Values(TipoBase::SQLite), NomeBase);
}  // namespace
