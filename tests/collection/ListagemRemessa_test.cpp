// Reading remittance files back for the listing: CNAB 240 with Sicredi's segment Y, the
// 400-column family with Itaú's drawer records, and lines that cannot be read whole.
#include "InstalacaoTeste.h"
#include "collection/remittance/ListagemRemessa.h"
#include "core/Impressao.h"

#include <QFile>
#include <optional>
#include <gtest/gtest.h>

namespace {

// A record of `largura` blanks with texts at 1-based columns.
QByteArray registro(int largura, std::initializer_list<std::pair<int, const char*>> campos)
{
    // Texts overwrite blanks at 1-based columns and every record ends in CRLF, so records can be
    // concatenated into a file body.
    QByteArray l(largura, ' ');
    for (const auto& [coluna, texto] : campos)
        l.replace(coluna - 1, int(qstrlen(texto)), texto);
    return l + "\r\n";
}

// Account carrying only the bank number under test and the service type "COBRANCA".
ContaBanco conta(const char* numero)
{
    ContaBanco c;
    c.numero = QString::fromLatin1(numero);
    c.tipoServ = QStringLiteral("COBRANCA");
    return c;
}

// Segment P: type "3" at column 8, letter at 14, due date 20042009 and issue date 05032009 (read
// back as 20/04/09 and 05/03/09), client at 199 and title at 205; column 118 holds the "1" the 748
// case expects as the interest kind.
QByteArray segmentoP(const char* cliente, const char* dup, const char* valor)
{
    return registro(240, {{8, "3"}, {14, "P"}, {16, "01"}, {78, "20042009"}, {86, valor}, {110, "05032009"},
                          {118, "1"}, {127, "000000000000250"}, {151, "000000000000000"}, {199, cliente}, {205, dup}});
}

// The file written in the installation and listed to a print file: the page as printed, or
// nothing when the listing refused it.
std::optional<QString> listagem(InstalacaoTeste& inst, const QByteArray& conteudo, const ContaBanco& c)
{
    // Printing state is shared, so it is reset both before and after the run.
    ReiniciaImpressao();
    const QString arquivo = inst.arquivo(QStringLiteral("L.REM")), porta = inst.arquivo(QStringLiteral("porta.prn"));
    QFile a(arquivo);
    // A file that cannot be written also yields nullopt, the same result as a refused listing.
    if (!a.open(QIODevice::WriteOnly))
        return std::nullopt;
    a.write(conteudo);
    a.close();
    inst.sessao.PortaImpressao = porta;
    Impressao().DestinoImpressao = 'I';
    Impressao().PrefixoImpressao.clear();
    Impressao().LinhasPorPagina = 66;
    const bool ok = ImprimeListagemRemessa(arquivo, c);
    QFile p(porta);
    // A page only when the listing returned true and the port file can be opened.
    const std::optional<QString> pagina = ok && p.open(QIODevice::ReadOnly) ? std::optional(TextoVisualizacao(p.readAll())) : std::nullopt;
    ReiniciaImpressao();
    return pagina;
}

TEST(ListagemRemessa, Cnab240ComSegmentoYListaCadaTituloUmaVez)
{
    // File header with "000012" at column 158, then a batch header ("1" at column 8).
    QByteArray f = registro(240, {{8, "0"}, {158, "000012"}}) + registro(240, {{8, "1"}});
    // Each title is three records, P, Q (name at column 34) and Y, so two titles from six segments
    // shows Y adds none.
    f += segmentoP("000010", "M-1       ", "000000000010000") + registro(240, {{8, "3"}, {14, "Q"}, {34, "ANA SOUZA"}})
         + registro(240, {{8, "3"}, {14, "Y"}});
    f += segmentoP("000020", "M-2       ", "000000000005050") + registro(240, {{8, "3"}, {14, "Q"}, {34, "BRUNO"}})
         + registro(240, {{8, "3"}, {14, "Y"}});
    // Batch trailer "5" and file trailer "9" close the file.
    f += registro(240, {{8, "5"}}) + registro(240, {{8, "9"}});
    // The same bytes are read for two banks; only the summary number and the interest kind may
    // differ between them.
    for (const char* banco : {"748", "033"}) {
        const LeituraRemessa r = LeArquivoRemessa(f, conta(banco), 0);
        EXPECT_TRUE(r.cnab240);
        EXPECT_TRUE(r.avisos.isEmpty()) << r.avisos.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(r.titulos.size(), 2) << banco;
        EXPECT_EQ(r.titulos[0].nome.trimmed(), QStringLiteral("ANA SOUZA"));
        EXPECT_EQ(r.titulos[1].duplicata.trimmed(), QStringLiteral("M-2"));
        EXPECT_EQ(r.titulos[0].vencimento, QStringLiteral("20/04/09"));
        EXPECT_EQ(r.titulos[0].emissao, QStringLiteral("05/03/09"));
        ASSERT_EQ(r.resumos.size(), 1);
        EXPECT_EQ(r.resumos[0].quantidade, 2);
        // 15050 cents is the two P values, 10000 + 5050.
        EXPECT_EQ(r.resumos[0].total, Dinheiro::deCentavos(15050));
        // Banespa tells no number; Sicredi does, with its interest kind and rate.
        EXPECT_EQ(r.resumos[0].numero, QString::fromLatin1(qstrcmp(banco, "748") == 0 ? "000012" : ""));
        EXPECT_EQ(r.titulos[0].tipoJuros, QString::fromLatin1(qstrcmp(banco, "748") == 0 ? "1" : ""));
    }
}

TEST(ListagemRemessa, Cnab400ContaAsLinhasListadasEPulaRegistrosDeSacadorDoItau)
{
    QByteArray f = registro(400, {{1, "0"}});
    for (int i = 0; i < 10; ++i) {
        // Ten type "1" records, each valued 0000000010000 at column 127, i.e. 100,00, so the total
        // is 100000 cents.
        f += registro(400, {{1, "1"}, {41, "000010"}, {47, "N-1       "}, {109, "01"}, {121, "200409"},
                            {127, "0000000010000"}, {151, "050309"}, {161, "0000000000000"}, {180, "0000000001000"},
                            {235, "ANA SOUZA"}, {392, "02"}});
        // After odd i (1, 3, 5, 7, 9), a type "5" record follows: five records that must not be
        // counted as titles.
        if (i % 2)
            f += registro(400, {{1, "5"}, {2, "SACADOR"}});
    }
    // 000017 equals the file's record count: header, ten titles, five type "5" records and the
    // trailer.
    f += registro(400, {{1, "9"}, {395, "000017"}});
    const LeituraRemessa r = LeArquivoRemessa(f, conta("341"), 0);
    EXPECT_FALSE(r.cnab240);
    ASSERT_EQ(r.titulos.size(), 10);
    ASSERT_EQ(r.resumos.size(), 1);
    EXPECT_EQ(r.resumos[0].quantidade, 10);
    EXPECT_EQ(r.resumos[0].total, Dinheiro::deCentavos(100000));
    // The value "02" written at column 392.
    EXPECT_EQ(r.titulos[0].dp, QStringLiteral("02"));
    // The summary as printed: the count zero-filled to four places.
    {
        // Its own installation inside a block, gone before the readings below.
        InstalacaoTeste inst;
        const std::optional<QString> pagina = listagem(inst, f, conta("341"));
        ASSERT_TRUE(pagina);
        const qsizetype i = pagina->indexOf(QStringLiteral("TOTAL:"));
        ASSERT_GE(i, 0);
        EXPECT_EQ(pagina->mid(i, 25), QStringLiteral("TOTAL:  0010 DUPLICATA(S)"));
        EXPECT_FALSE(pagina->contains(QStringLiteral("REMESSA No:")));
    }
    // An empty line ends the file there.
    const LeituraRemessa curta = LeArquivoRemessa(registro(400, {{1, "0"}}) + "\r\n" + f, conta("341"), 0);
    EXPECT_TRUE(curta.titulos.isEmpty());
}

// A monthly rate's interest column is value x rate / 100 / 30 rounded once to the cent by the
// rule in use: 188,51496 is 188,51 and 0,00505 is 0,01 under both rules, never the four-decimal
// quotient rounded again.
TEST(ListagemRemessa, JurosDoDiaArredondadoUmaVezNasDuasRegras)
{
    // Worked case: 0002827724411 cents at 000000000002 (0,02 %) is 28.277.244,11 x 0,02 / 100 / 30
    // = 188,51496, which rounds to 188,51 under both rules.
    struct Caso {
        const char* valor;  // cents, 13 digits
        const char* taxa;   // hundredths of a percent, 12 digits
        const char* padrao;
        const char* abnt;
    } casos[] = {
        {"0002827724411", "000000000002", "188,51", "188,51"},  // 188,51496
        {"0002827723500", "000000000002", "188,51", "188,51"},  // 188,5149
        {"0002827725000", "000000000002", "188,52", "188,52"},  // 188,515: a tie to an even digit
        {"0002827726500", "000000000002", "188,52", "188,52"},  // 188,5151
        {"0000000001515", "000000000100", "0,01", "0,01"},      // 0,00505
        {"0000000001500", "000000000100", "0,01", "0,00"},      // 0,005: a tie, even under ABNT
        {"0000000001485", "000000000100", "0,00", "0,00"},      // 0,00495
        {"0000000004500", "000000000100", "0,02", "0,02"},      // 0,015
        {"0000000100000", "000000000200", "0,67", "0,67"},      // 0,6666...
    };
    QByteArray f = registro(400, {{1, "0"}});
    int n = 0;
    for (const Caso& c : casos) {
        // Numbered J-1 to J-9 and padded to ten, so each interest row starts with "J-" and rows
        // come out in case order.
        const QByteArray dup = "J-" + QByteArray::number(++n);
        // A "1" at column 161 marks the rate that follows at column 162.
        f += registro(400, {{1, "1"}, {41, "000010"}, {47, dup.leftJustified(10).constData()}, {109, "01"},
                            {121, "200409"}, {127, c.valor}, {151, "050309"}, {161, "1"}, {162, c.taxa},
                            {180, "0000000000000"}, {235, "ANA SOUZA"}});
    }
    // The trailer's count is n + 2 (details, header, trailer) padded to six digits: 000011 for
    // nine cases.
    f += registro(400, {{1, "9"}, {395, QByteArray::number(n + 2).rightJustified(6, '0').constData()}});
    for (const bool abnt : {false, true}) {
        InstalacaoTeste inst;
        // An empty mode selects the default rule; "ABNT 5891" selects the other.
        inst.sessao.ModoArredondamento = abnt ? QStringLiteral("ABNT 5891") : QString();
        const std::optional<QString> pagina = listagem(inst, f, conta("008"));
        ASSERT_TRUE(pagina);
        QStringList juros;
        for (const QString& l : pagina->split(QLatin1Char('\n')))
            if (l.startsWith(QStringLiteral("J-")))
                juros << l.mid(101, 10).trimmed();
        QStringList esperados;
        for (const Caso& c : casos)
            esperados << QString::fromLatin1(abnt ? c.abnt : c.padrao);
        // Comparing the joined rows puts every case into a single failure message.
        EXPECT_EQ(juros.join(QLatin1Char(' ')).toStdString(), esperados.join(QLatin1Char(' ')).toStdString()) << (abnt ? "ABNT" : "");
    }
}

TEST(ListagemRemessa, LinhaCurtaOuNumeroComLetrasEAvisadoComONumeroDaLinha)
{
    QByteArray f = registro(400, {{1, "0"}});
    f += QByteArray("1") + QByteArray(99, ' ') + "\r\n";  // stops at column 100
    f += registro(400, {{1, "1"}, {41, "000020"}, {47, "P-2"}, {127, "00000000A0000"}, {180, "0000000000500"}});
    f += registro(400, {{1, "9"}, {395, "000004"}});
    const LeituraRemessa r = LeArquivoRemessa(f, conta("237"), 0);
    ASSERT_EQ(r.titulos.size(), 2);
    EXPECT_TRUE(r.titulos[0].valor.zero());
    EXPECT_TRUE(r.titulos[1].valor.zero());
    EXPECT_EQ(r.titulos[1].desconto, Dinheiro::deCentavos(500));
    ASSERT_FALSE(r.avisos.isEmpty());
    EXPECT_TRUE(r.avisos.first().startsWith(QStringLiteral("Linha 2:")));
    EXPECT_TRUE(r.avisos.last().startsWith(QStringLiteral("Linha 3:")));
    // Printed with a "% DESC" of 0 for a value of 0, and the warnings after the listing.
    InstalacaoTeste inst;
    const std::optional<QString> pagina = listagem(inst, f, conta("237"));
    ASSERT_TRUE(pagina);
    const QStringList linhas = pagina->split(QLatin1Char('\n'));
    QStringList titulos;
    for (const QString& l : linhas)
        if (l.startsWith(QStringLiteral("P-2")))
            titulos << l;
    ASSERT_EQ(titulos.size(), 1);
    // % DESC, printed columns 123 to 128: 0,00 when the value is zero.
    EXPECT_EQ(titulos[0].mid(122, 6), QStringLiteral("  0,00"));
    // The warnings come after the listing as a single dialog.
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("aviso")).size(), 1);
    EXPECT_FALSE(ImprimeListagemRemessa(inst.arquivo(QStringLiteral("nao.REM")), conta("237")));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), QStringList{QStringLiteral("Arquivo De Remessa Nao Foi Encontrado")});
}

}  // namespace
