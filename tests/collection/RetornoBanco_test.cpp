// Reading the bank return files: positions per bank, dates, amounts, and files refused whole.
#include "ArquivosRetornoTeste.h"
#include "collection/returns/RetornoBanco.h"

#include <gtest/gtest.h>

namespace {
using namespace retorno_teste;

// Runs one detail per bank of the table through RetornoCnab400. It checks that the nosso número
// and the credit date come from that bank's columns. The title fields (duplicate, customer,
// branch, entry date, paid, interest) must read the same for every bank, since all come from the
// common detail built by detalhe400.
TEST(RetornoCnab400, NossoNumeroEDataDeCreditoPorBanco)
{
    // Columns are 1-based and inclusive, so the field width is nnFim - nnIni + 1. credito is the
    // first column of a six-character ddmmaa date; 0 marks a bank whose credit date is expected to
    // fall back to the occurrence date, 20/03/2009.
    const struct {
        const char* banco;
        int nnIni, nnFim;  // settlement
        int credito;       // 0: the occurrence date
    } casos[] = {
        {"001", 63, 74, 176}, {"008", 76, 82, 293}, {"033", 63, 73, 296}, {"041", 63, 72, 296},
        {"215", 63, 70, 386}, {"237", 71, 82, 296}, {"261", 75, 82, 293}, {"291", 139, 146, 293},
        {"341", 63, 70, 296}, {"347", 127, 135, 0}, {"392", 127, 138, 0}, {"409", 63, 73, 386},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco);
        Linha d = detalhe400();
        // The planted number is cut to the bank's width: for "001" that is 74 - 63 + 1 = 12
        // characters, "987654321098"; for "291" it is 146 - 139 + 1 = 8, "98765432". Reading back
        // exactly this string shows the parser takes neither more nor fewer columns.
        const QString nn = QStringLiteral("987654321098765").left(c.nnFim - c.nnIni + 1);
        d.em(c.nnIni, nn);
        // Only banks with a credit column get "250309", expected back as 25/03/2009; the others
        // keep detalhe400's content there.
        if (c.credito)
            d.em(c.credito, "250309");
        ArquivoRetorno a;
        QString erro;
        // An ASSERT inside the loop ends the whole test, so a failing bank hides every bank after
        // it; SCOPED_TRACE names the one that failed.
        ASSERT_TRUE(RetornoCnab400(arquivo400(c.banco, {d.t}), QString::fromLatin1(c.banco), &a, &erro))
            << erro.toStdString();
        ASSERT_EQ(a.registros.size(), 1);
        const RegistroRetorno& r = a.registros.first();
        EXPECT_EQ(r.nossoNumero, nn);
        EXPECT_EQ(r.dataCredito, c.credito ? QDate(2009, 3, 25) : QDate(2009, 3, 20));
        EXPECT_EQ(r.duplicata, QStringLiteral("A-10"));
        EXPECT_EQ(r.cliente, 123);
        EXPECT_EQ(r.filial, 1);
        EXPECT_EQ(r.dataEnt, QDate(2009, 3, 15));
        EXPECT_EQ(r.pago, Dinheiro::deCentavos(10500));
        EXPECT_EQ(r.juros, Dinheiro::deCentavos(500));
    }
    // A bank outside the table gives neither.
    ArquivoRetorno a;
    // The unknown bank still yields its record, and a null error pointer is accepted when the file
    // is good.
    ASSERT_TRUE(RetornoCnab400(arquivo400("999", {detalhe400().t}), QStringLiteral("999"), &a, nullptr));
    EXPECT_TRUE(a.registros.first().nossoNumero.isEmpty());
    EXPECT_FALSE(a.registros.first().dataCredito.isValid());
}

// Checks the two shapes of a type 7 detail in one file. The bank is given as "1" for a header that
// says "001" and still matches.
TEST(RetornoCnab400, TipoSeteComESemChave)
{
    Linha comChave = detalhe400();
    // The "*" at column 39 marks the keyed layout. After it the test expects branch 2, customer
    // 456 and the entry date 15/03/1971, since year 71 reads as 1971 under the century rule.
    // Column 64 carries the 17-digit nosso número and column 176 the credit date, 22/03/2009.
    comChave.em(1, "7").em(38, " *02000456A-10      150371").em(64, "12345670000000042").em(176, "220309");
    Linha semChave = detalhe400();
    // Without the "*", columns 39-44 hold the customer code, here 789, and column 147 the due
    // date, 10/04/2009.
    semChave.em(1, "7").em(38, " 000789                   ").em(147, "100409");
    // Copies the keyless line so that only the due date differs, isolating the presentation mark.
    Linha aVista = semChave;
    aVista.em(147, "888888");
    ArquivoRetorno a;
    QString erro;
    ASSERT_TRUE(RetornoCnab400(arquivo400("001", {comChave.t, semChave.t, aVista.t}), QStringLiteral("1"), &a, &erro))
        << erro.toStdString();
    // Three details give three records: the presentation mark drops neither a record nor the file.
    ASSERT_EQ(a.registros.size(), 3);
    const RegistroRetorno& c = a.registros[0];
    EXPECT_TRUE(c.comChave);
    EXPECT_EQ(c.filial, 2);
    EXPECT_EQ(c.cliente, 456);
    EXPECT_EQ(c.dataEnt, QDate(1971, 3, 15));
    // A 7-digit agreement and a 10-digit sequence.
    EXPECT_EQ(c.nossoNumero, QStringLiteral("12345670000000042"));
    EXPECT_EQ(c.dataCredito, QDate(2009, 3, 22));
    const RegistroRetorno& s = a.registros[1];
    EXPECT_FALSE(s.comChave);
    EXPECT_EQ(s.cliente, 789);
    EXPECT_EQ(s.dataVencimento, QDate(2009, 4, 10));
    EXPECT_FALSE(s.vencimentoAVista);
    EXPECT_EQ(s.pago, Dinheiro::deCentavos(10500));
    // The presentation marks are no dates and do not refuse the file.
    EXPECT_TRUE(a.registros[2].vencimentoAVista);
    EXPECT_FALSE(a.registros[2].dataVencimento.isValid());
}

// Without key, the due date compared as it reads by the century rule: only "88/88/1988",
// "99/99/1999" and "11/11/1911" mark payment on presentation; "111111" is 11/11/2011.
TEST(RetornoCnab400, TipoSeteVencimentoAVistaComoADataSeLe)
{
    // When aVista is true an invalid date is expected; otherwise data is the due date expected
    // from the six digits, where year 70 reads as 2070.
    const struct {
        const char* venc;
        bool aVista;
        QDate data;
    } casos[] = {{"888888", true, {}}, {"999999", true, {}}, {"111111", false, QDate(2011, 11, 11)},
                 {"111170", false, QDate(2070, 11, 11)}, {"100409", false, QDate(2009, 4, 10)}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.venc);
        Linha d = detalhe400();
        // Column 38 holds "7" and column 39 no "*", so this is the keyless layout with customer
        // 789 in columns 39-44.
        d.em(1, "7").em(38, "7000789                   ").em(147, c.venc);
        ArquivoRetorno a;
        QString erro;
        ASSERT_TRUE(RetornoCnab400(arquivo400("001", {d.t}), QStringLiteral("001"), &a, &erro)) << erro.toStdString();
        EXPECT_EQ(a.registros.first().vencimentoAVista, c.aVista);
        EXPECT_EQ(a.registros.first().dataVencimento, c.data);
    }
}

// A type 7 detail with neither key nor customer code is a title of another system: the file is
// read; a customer code that cannot be read still refuses it.
TEST(RetornoCnab400, TipoSeteSemChaveNemCliente)
{
    // Nothing from column 39 on: no key and no customer code, only a 17-digit nosso número at
    // column 64.
    Linha alheio = detalhe400();
    alheio.em(1, "7").em(38, "7                         ").em(64, "98765430000000007");
    Linha nosso = detalhe400();
    nosso.em(1, "7").em(38, "7000789                   ");
    ArquivoRetorno a;
    QString erro;
    ASSERT_TRUE(RetornoCnab400(arquivo400("001", {nosso.t, alheio.t}), QStringLiteral("001"), &a, &erro)) << erro.toStdString();
    ASSERT_EQ(a.registros.size(), 2);
    EXPECT_FALSE(a.registros[0].semCliente);
    EXPECT_EQ(a.registros[0].cliente, 789);
    EXPECT_TRUE(a.registros[1].semCliente);
    EXPECT_EQ(a.registros[1].nossoNumero, QStringLiteral("98765430000000007"));
    // Each bad code fills columns 39-44 with something neither blank nor all digits: " 12A45" has
    // a letter, "12 456" an inner blank.
    for (const char* cliente : {"7 12A45", "712 456"}) {
        SCOPED_TRACE(cliente);
        Linha ruim = alheio;
        ruim.em(38, cliente);
        // Reuses a and erro from the good read, so the refusal must write erro afresh for the
        // check below to pass.
        EXPECT_FALSE(RetornoCnab400(arquivo400("001", {nosso.t, ruim.t}), QStringLiteral("001"), &a, &erro));
        EXPECT_TRUE(erro.contains(QStringLiteral("linha 3, cliente (colunas 39-44)"))) << erro.toStdString();
    }
}

// Amount columns a bank leaves blank are zero; anything else that is not digits refuses the file
// naming its line and field.
TEST(RetornoCnab400, ValoresEmBrancoSaoZero)
{
    // Blanks columns 176 to 214 and 280 to 292 the way the bank leaves them. Tariff, other
    // expenses and other credits are expected as zero, while paid and interest keep 105.00 and
    // 5.00 from their own columns.
    Linha itau = detalhe400();
    itau.em(176, QString(39, QLatin1Char(' ')));  // fee, other expenses and Itaú's blanks up to 214
    itau.em(280, QString(13, QLatin1Char(' ')));
    ArquivoRetorno a;
    QString erro;
    ASSERT_TRUE(RetornoCnab400(arquivo400("341", {itau.t}), QStringLiteral("341"), &a, &erro)) << erro.toStdString();
    const RegistroRetorno& r = a.registros.first();
    EXPECT_EQ(r.outrasDespesas, Dinheiro());
    EXPECT_EQ(r.tarifa, Dinheiro());
    EXPECT_EQ(r.outrosCreditos, Dinheiro());
    EXPECT_EQ(r.pago, Dinheiro::deCentavos(10500));
    EXPECT_EQ(r.juros, Dinheiro::deCentavos(500));
    // Each value fills the 13 columns 189-201: leading blanks before digits, a minus sign, a
    // letter O among digits. Only a wholly blank field counts as zero; a partly blank one refuses.
    for (const char* campo : {"        12345", "00000000012-5", "0000000000O12"}) {
        SCOPED_TRACE(campo);
        Linha ruim = itau;
        ruim.em(189, campo);
        EXPECT_FALSE(RetornoCnab400(arquivo400("341", {itau.t, ruim.t}), QStringLiteral("341"), &a, &erro));
        EXPECT_TRUE(erro.contains(QStringLiteral("linha 3, outras despesas (colunas 189-201)"))) << erro.toStdString();
    }
}

// Exercises DataRetornoAA on its own. "70" lands in 2070 and "71" in 1971. All zeros or all blanks
// are an absent date that still reads true, while 31/02 and a blank among digits read false.
TEST(RetornoCnab400, SeculoDasDatasEDatasAusentes)
{
    const struct {
        const char* ddmmaa;
        QDate data;
        bool ok;
    } casos[] = {
        {"151270", QDate(2070, 12, 15), true}, {"150371", QDate(1971, 3, 15), true},
        {"000000", QDate(), true},             {"      ", QDate(), true},
        {"310209", QDate(), false},            {"15 309", QDate(), false},
    };
    for (const auto& c : casos) {
        // Starts from a valid date, so an absent date must actively clear it to an invalid QDate;
        // when the read fails, d is not checked.
        QDate d(2000, 1, 1);
        EXPECT_EQ(DataRetornoAA(QString::fromLatin1(c.ddmmaa), &d), c.ok) << c.ddmmaa;
        if (c.ok)
            EXPECT_EQ(d, c.data) << c.ddmmaa;
    }
}

// For bank 748 the test writes nine digits from column 48 and still expects the due date
// 30/03/2009 from this detail. It also expects the credit date to fall back to the occurrence
// date, and numeroRetorno to read "0001234".
TEST(RetornoCnab400, Sicredi748LeVencimentoEmTodoDetalhe)
{
    Linha d = detalhe400();
    d.em(48, "123456789");
    ArquivoRetorno a;
    ASSERT_TRUE(RetornoCnab400(arquivo400("748", {d.t}), QStringLiteral("748"), &a, nullptr));
    EXPECT_EQ(a.registros.first().dataVencimento, QDate(2009, 3, 30));
    EXPECT_EQ(a.registros.first().dataCredito, QDate(2009, 3, 20));
    EXPECT_EQ(a.numeroRetorno, QStringLiteral("0001234"));
}

// One record per segment U: the segment "Y" (record type 3 at column 8, segment letter at 14)
// gives none, so five detail lines make three records.
TEST(RetornoCnab240, SegmentosTeU)
{
    ArquivoRetorno a;
    QString erro;
    const QString outro = Linha(240).em(8, "3").em(14, "Y").t;
    ASSERT_TRUE(RetornoCnab240(arquivo240("001", {segmentoU(), segmentoT(), outro, segmentoU(), segmentoU()}),
                               QStringLiteral("001"), &a, &erro))
        << erro.toStdString();
    ASSERT_EQ(a.registros.size(), 3);
    // A U before any T brings no title.
    EXPECT_FALSE(a.registros[0].temSegmentoT);
    EXPECT_TRUE(a.registros[0].duplicata.isEmpty());
    const RegistroRetorno& r = a.registros[1];
    EXPECT_TRUE(r.temSegmentoT);
    EXPECT_EQ(r.ocorrencia, QStringLiteral("06"));
    EXPECT_EQ(r.nossoNumero, QStringLiteral("123456789012345678"));
    EXPECT_EQ(r.nossoNumeroListagem, QStringLiteral("12345678901234567890"));
    EXPECT_EQ(r.dataVencimento, QDate(2009, 3, 30));
    EXPECT_EQ(r.dataEnt, QDate(2009, 3, 15));
    EXPECT_EQ(r.duplicata, QStringLiteral("A-10"));
    EXPECT_EQ(r.abatimento, Dinheiro::deCentavos(1500));
    EXPECT_EQ(r.abatimento.paraDouble(), 15.0);
    EXPECT_EQ(r.pago, Dinheiro::deCentavos(10000));
    EXPECT_EQ(r.juros, Dinheiro::deCentavos(250));
    EXPECT_EQ(r.dataOcorrencia, QDate(2009, 3, 20));
    EXPECT_EQ(r.dataCredito, QDate(2009, 3, 21));
    // The T stays with every U until the next T.
    EXPECT_TRUE(a.registros[2].temSegmentoT);
    EXPECT_EQ(a.registros[2].duplicata, QStringLiteral("A-10"));
    EXPECT_EQ(a.registros[2].linha, 6);
}

// Segment T by the bank's own positions (Santander, Caixa), by FEBRABAN's for the others; the fee
// is segment T's, the other expenses segment U's. Caixa's number is its seventeen digits, modality
// first, without the check digit.
TEST(RetornoCnab240, SegmentoTPorBancoComATarifa)
{
    // The expected amounts show zeros(v, 15) writing v as a 15-column amount in cents: 4 at column
    // 108 of the U is 0.04 of other expenses.
    const QString comOutras = de(segmentoU()).em(108, zeros(4, 15)).t;
    const struct {
        const char* banco;
        QString t;
        const char* nossoNumero;
        const char* nossoNumeroListagem;
    } casos[] = {
        {"033", segmentoTSantander(), "1234567890123", "1234567890123"},
        {"001", de(segmentoT()).em(199, zeros(103, 15)).t, "123456789012345678", "12345678901234567890"},
        {"104", segmentoTCaixa(), "24000000011136997", "24000000011136997"},
        {"237", de(segmentoT()).em(199, zeros(103, 15)).t, "123456789012345678", "12345678901234567890"},
    };
    for (const auto& c : casos) {
        ArquivoRetorno a;
        QString erro;
        // Column 8 carries the record type: 1 opens the lot and 5 closes it. Neither makes a
        // record, so the T and U pair gives exactly one.
        const QString lote = Linha(240).em(1, c.banco).em(4, "00011").t;
        const QString fimLote = Linha(240).em(1, c.banco).em(4, "00015").t;
        // Goes through LeRegistrosRetorno, which reads either layout, as the refusal test below
        // feeds it both.
        ASSERT_TRUE(LeRegistrosRetorno(arquivo240(c.banco, {lote, c.t, comOutras, fimLote}), QString::fromLatin1(c.banco), &a, &erro))
            << c.banco << ": " << erro.toStdString();
        ASSERT_EQ(a.registros.size(), 1) << c.banco;
        const RegistroRetorno& r = a.registros[0];
        EXPECT_TRUE(r.comChave) << c.banco;
        EXPECT_EQ(r.ocorrencia, QStringLiteral("06")) << c.banco;
        EXPECT_EQ(r.nossoNumero, QString::fromLatin1(c.nossoNumero)) << c.banco;
        EXPECT_EQ(r.nossoNumeroListagem, QString::fromLatin1(c.nossoNumeroListagem)) << c.banco;
        EXPECT_EQ(r.dataVencimento, QDate(2009, 3, 30)) << c.banco;
        EXPECT_EQ(r.filial, 1) << c.banco;
        EXPECT_EQ(r.cliente, 123) << c.banco;
        EXPECT_EQ(r.duplicata, QStringLiteral("A-10")) << c.banco;
        EXPECT_EQ(r.dataEnt, QDate(2009, 3, 15)) << c.banco;
        // The fee of 1.03 comes from the T and the 0.04 of other expenses from the U, so swapping
        // the two segments' fields fails here.
        EXPECT_EQ(r.tarifa, Dinheiro::deCentavos(103)) << c.banco;
        EXPECT_EQ(r.outrasDespesas, Dinheiro::deCentavos(4)) << c.banco;
        EXPECT_EQ(r.pago, Dinheiro::deCentavos(10000)) << c.banco;
        EXPECT_EQ(r.dataOcorrencia, QDate(2009, 3, 20)) << c.banco;
    }
    // A Santander T without the key's "*" at 101 brings no title; a fee with a letter refuses the file.
    ArquivoRetorno a;
    QString erro;
    // Blanking column 101 removes Santander's "*": the U still gives a record, but without key or
    // title.
    ASSERT_TRUE(RetornoCnab240(arquivo240("033", {de(segmentoTSantander()).em(101, " ").t, segmentoU()}),
                               QStringLiteral("033"), &a, &erro))
        << erro.toStdString();
    ASSERT_EQ(a.registros.size(), 1);
    EXPECT_FALSE(a.registros[0].comChave);
    EXPECT_TRUE(a.registros[0].duplicata.isEmpty());
    EXPECT_FALSE(RetornoCnab240(arquivo240("033", {de(segmentoTSantander()).em(200, "X").t, segmentoU()}),
                                QStringLiteral("033"), &a, &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("linha 2, tarifa de cobrança (colunas 194-208)"))) << erro.toStdString();
}

// Each case must make LeRegistrosRetorno return false, with a message containing the given text;
// no case is read in part.
TEST(RetornoBanco, ArquivosRecusadosPorInteiro)
{
    const QString detalhe = detalhe400().t;
    Linha letra = detalhe400();
    letra.em(260, "X");
    Linha data = detalhe400();
    data.em(111, "310209");
    // One byte slipped in at column 250: the amount paid and the credit date would read shifted.
    const QString longa = QString(detalhe).insert(249, QLatin1Char('0'));
    const QString longa240 = segmentoU() + QLatin1Char(' ');
    const struct {
        const char* nome;
        QByteArray bytes;
        const char* banco;
        const char* trecho;  // in the message
    } casos[] = {
        {"valor com letra no meio", arquivo400("341", {detalhe, letra.t, detalhe}), "341", "linha 3"},
        {"data impossível", arquivo400("341", {data.t}), "341", "linha 2"},
        {"linha curta", arquivo400("341", {detalhe.left(300)}), "341", "linha 2"},
        {"byte a mais na coluna 250", arquivo400("341", {detalhe, longa}), "341", "linha 3 com 401 caracteres"},
        {"trailer longo", arquivo400("341", {detalhe}).replace("\r\n9", "\r\n9 "), "341", "linha 3 com 401"},
        {"CR a mais no fim da linha", arquivo400("341", {detalhe}).replace("\r\n9", "\r\r\n9"), "341", "linha 2 com 401"},
        {"240 com byte a mais", arquivo240("001", {segmentoT(), longa240}), "001", "linha 3 com 241 caracteres"},
        {"sem trailer", arquivo({cabecalho400("341"), detalhe}), "341", "trailer"},
        {"trailer fora da sequência", arquivo({cabecalho400("341"), detalhe, trailer400(4)}), "341", "trailer"},
        {"outro banco", arquivo400("237", {detalhe}), "341", "237"},
        {"primeira linha de 399", arquivo({cabecalho400("341").left(399), detalhe, trailer400(3)}), "341", "399"},
        {"240 sem trailer", arquivo({cabecalho240("001"), segmentoT(), segmentoU()}), "001", "trailer"},
        {"240 com contagem errada", arquivo({cabecalho240("001"), segmentoU(), trailer240(5)}), "001", "trailer"},
        {"240 de outro banco", arquivo240("104", {segmentoT(), segmentoU()}), "001", "104"},
        {"linha vazia antes do fim", arquivo400("341", {detalhe}).replace("\r\n9", "\r\n\r\n9"), "341",
         "linha 3 em branco"},
        // Nothing after an empty line is left unread: two returns in one file are refused.
        {"dois retornos 400", arquivo400("341", {detalhe}) + "\r\n" + arquivo400("341", {detalhe}), "341",
         "linha 4 em branco no meio do arquivo, que continua na linha 5"},
        {"dois retornos 240", arquivo240("001", {segmentoT(), segmentoU()}) + "\n\r\n" + arquivo240("001", {segmentoT(), segmentoU()}),
         "001", "linha 5 em branco no meio do arquivo, que continua na linha 7"},
        {"linha após o fim do arquivo", arquivo400("341", {detalhe}) + "\r\n" + detalhe.toLatin1(), "341", "continua na linha 5"},
    };
    for (const auto& c : casos) {
        ArquivoRetorno a;
        QString erro;
        EXPECT_FALSE(LeRegistrosRetorno(c.bytes, QString::fromLatin1(c.banco), &a, &erro)) << c.nome;
        EXPECT_TRUE(erro.contains(QString::fromLatin1(c.trecho))) << c.nome << ": " << erro.toStdString();
    }
    // The end-of-file byte after the trailer, and the bank given as a number; blank lines at the end.
    for (const QByteArray& fim : {QByteArray("\x1a"), QByteArray("\r\n\r\n"), QByteArray("\r\n  \r\n\x1a")}) {
        ArquivoRetorno a;
        QString erro;
        // The bank "41" matches "041" in the header. An end-of-file byte, blank lines or a line of
        // blanks after the trailer are all accepted, and the single detail is still read.
        EXPECT_TRUE(LeRegistrosRetorno(arquivo400("041", {detalhe}) + fim, QStringLiteral("41"), &a, &erro))
            << erro.toStdString();
        EXPECT_EQ(a.registros.size(), 1);
    }
}

// Every truncation and every one-byte change of a small valid file gives records or a refusal
// naming a line, never a crash.
TEST(RetornoBanco, ArquivosDanificadosNaoDerrubam)
{
    // One small valid file per layout, so that every prefix and every single-byte change can be
    // tried.
    const QByteArray arquivos[] = {arquivo400("341", {detalhe400().t}),
                                   arquivo240("001", {segmentoT(), segmentoU()})};
    const char trocas[] = {'\0', '\n', 'X', '9', ' ', '*', '\x1a'};
    for (const QByteArray& valido : arquivos) {
        auto le = [](const QByteArray& b) {
            ArquivoRetorno a;
            QString erro;
            // The file is tried as bank 341 and then as 001, so each valid file meets its own
            // bank. Only when both refuse must the last message be non-empty; a crash or hang
            // fails the test outright.
            if (!LeRegistrosRetorno(b, QStringLiteral("341"), &a, &erro) && !LeRegistrosRetorno(b, QStringLiteral("001"), &a, &erro))
                EXPECT_FALSE(erro.isEmpty());
        };
        // Prefixes run from the empty file up to one byte short of the whole.
        for (qsizetype n = 0; n < valido.size(); ++n)
            le(valido.left(n));
        // Each position gets each of the seven bytes in turn: NUL, line feed, a letter, a digit, a
        // blank, "*" and the end-of-file byte 0x1a.
        for (qsizetype i = 0; i < valido.size(); ++i)
            for (char c : trocas) {
                QByteArray b = valido;
                b[i] = c;
                le(b);
            }
    }
}

}  // namespace
