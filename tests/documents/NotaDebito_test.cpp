// The debit note: interest and expenses of fully paid late titles, one note per customer on a
// 140-column page, and the "-ND" titles it raises: balance set, charged titles no longer owing,
// all in one transaction after the output, a taken number refused before printing.

#include "DocumentosTeste.h"
#include "ProcessoTeste.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "documents/forms/NotaDebito.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {
// Entry and issue date of every seeded title and settlement row. The raised "-ND" titles are
// looked up with the emission date, 10/04/2026, as their entry date instead.
const QDate Entrada(2026, 2, 1);

// Seeds branch 1, the histories, bank 1 and customers 10, 20 and 15. It sets parameters that bill
// titles due in March at 3,00 with 5,00 of expenses, numbering notes from 100; each test then adds
// its titles and settlements before calling emite.
class NotaDebitoTeste : public DocumentoTeste {
protected:
    void SetUp() override
    {
        DocumentoTeste::SetUp();
        // Matches the Sistema "0" given to the seeded customers, titles and settlement rows.
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.CodigoUsuario = QStringLiteral("ADMIN");
        GravaLinha(*base, "Filial.DB", {{"Filial", 1}, {"NOME", "LOJA CENTRO"}});
        // History codes for settlement rows: baixa uses 1 unless told otherwise, and
        // ValoresDoArquivoNotaLongaECopias posts 12,34 under 2 and 7,00 under 5, which the note
        // then shows as interest and as expenses.
        auto hist = [&](int c, const char* tipo, const char* deve) {
            GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", c}, {"DESC_HISTO", "H"}, {"TIPO_HISTO", tipo}, {"DEVE_HISTO", deve}});
        };
        hist(1, "1", "1");
        hist(2, "2", "2");
        hist(5, "2", "5");
        GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 1}, {"ABREV", "BANRISUL"}});
        // Customer 10 has a collection address, and it is the one printed; the trailing space of
        // END_COB is dropped before ", 55". Customer 20 has only the main address and an ISENTO
        // I.E., and customer 15 only a name.
        GravaLinha(*base, "Clifor.DB",
                   {{"Filial", 1}, {"Cod_Clifor", 10}, {"Sistema", "0"}, {"NOME", "ANA PAGADORA"}, {"ENDERECO", "RUA PRINCIPAL"},
                    {"END_COB", "RUA COBRANCA "}, {"NUM_COB", 55}, {"COMPLCOB", "SALA 2"}, {"CID_COB", "CANOAS"},
                    {"COD_CEPCOB", "92000000"}, {"ESTADO", "RS"}, {"CGC", "11222333000144"}, {"INSC_EST", "0960001234"}});
        GravaLinha(*base, "Clifor.DB",
                   {{"Filial", 1}, {"Cod_Clifor", 20}, {"Sistema", "0"}, {"NOME", "BETO"}, {"ENDERECO", "AV BRASIL"},
                    {"NUMERO", 100}, {"CIDADE", "GRAVATAI"}, {"COD_CEPEND", "94000000"}, {"ESTADO", "RS"}, {"INSC_EST", "ISENTO"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 15}, {"Sistema", "0"}, {"NOME", "CARLOS"}});
        // Worked interest at 3 % a month prorated by days over 30: A-1, 1000,00 paid 10 days late,
        // gives 1000 x 3 % x 10 / 30 = 10,00, and B-1, 500,00 paid 5 days late, gives 2,50. Each
        // note adds the 5,00 of expenses.
        p.dataHoje = p.dataEmissao = QStringLiteral("10/04/2026");
        p.dataVencimento = QStringLiteral("30/04/2026");
        p.vencimentoInicial = QStringLiteral("01/03/2026");
        p.vencimentoFinal = QStringLiteral("31/03/2026");
        p.numeroInicial = QStringLiteral("100");
        p.taxaJuros = Dinheiro::deCentavos(300);
        p.valorDespesas = Dinheiro::deCentavos(500);
    }
    // A title of branch 1 stored with Saldo 0 and DEVE_JURO "S", the flag that the emission clears
    // once the title is charged. When obs is given it goes into OBS1 and prints in the OBSERVACAO
    // column.
    void titulo(int cli, const char* dup, double valor, const QDate& venc, const char* obs = nullptr)
    {
        QVariantMap v{{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cli}, {"DUPLICATA", dup}, {"DATA_ENT", Entrada},
                      {"DATA_EMI", Entrada}, {"DATA_VEN", venc}, {"VALOR", valor}, {"Saldo", 0.0}, {"TDoc_Cod", 1},
                      {"Cod_Banco", 1}, {"DEVE_JURO", "S"}};
        if (obs)
            v["OBS1"] = obs;
        GravaLinha(*base, "Duplicat.DB", v);
    }
    // One settlement row, matched to its title by branch, system, customer, number and entry date.
    // seq tells apart the rows of one title, and DATA_PAG against the title's DATA_VEN gives the
    // days late.
    void baixa(int cli, const char* dup, int seq, double valor, const QDate& pag, int hist = 1)
    {
        GravaLinha(*base, "BAIXADPL.DB",
                   {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cli}, {"DUPLICATA", dup}, {"DATA_ENT", Entrada},
                    {"Num_Seq", seq}, {"VALOR", valor}, {"DATA_PAG", pag}, {"Cod_Histo", hist}});
    }
    // A (1.000,00 due 01/03, paid in full on 11/03) and B (500,00 due 05/03, paid on 10/03).
    void doisClientes()
    {
        titulo(10, "A-1", 1000, QDate(2026, 3, 1), "PEDIDO 7");
        baixa(10, "A-1", 1, 1000, QDate(2026, 3, 11));
        titulo(20, "B-1", 500, QDate(2026, 3, 5));
        baixa(20, "B-1", 1, 500, QDate(2026, 3, 10));
    }
    // Single value of a query, used here to count titles and to read flags.
    QVariant campo(const char* sql, const QVariantList& v = {})
    {
        return Consulta::escalar(*base, QString::fromLatin1(sql), v);
    }
    // Sets the test dialogs to answer yes, then runs the emission with p and returns whether it
    // finished.
    bool emite()
    {
        inst.dialogos.responde(true);
        return EmissaoNotaDebito(*base).executa(p);
    }
    // 138 columns: a bar or corner at columns 1 and 138 with 136 dashes between them, the frame
    // the note draws inside its 140-column page.
    static QString regua() { return QLatin1Char('|') + QString(136, QLatin1Char('-')) + QLatin1Char('|'); }
    static QString borda() { return QLatin1Char('+') + QString(136, QLatin1Char('-')) + QLatin1Char('+'); }

    ParametrosNotaDebito p;
};

TEST_P(NotaDebitoTeste, NotaDoClienteComoImpressaEDuasNotasNumeradas)
{
    doisClientes();
    ASSERT_TRUE(emite()) << inst.dialogos.registro.join(QStringLiteral(" | ")).toStdString();
    PaginaEsperada e(66, 140);
    // Fills one framed line: the left text from column 1, the closing bar at column 138 and, when
    // given, the right-hand block from column 100.
    auto lado = [&](int l, const QString& esquerda, const QString& meio) {
        e.em(l, 1, esquerda).em(l, 138, QStringLiteral("|"));
        if (!meio.isEmpty())
            e.em(l, 100, meio);
    };
    e.em(1, 1, borda());
    lado(2, QStringLiteral("|LOJA CENTRO"), QStringLiteral("NOTA DE DEBITO NRO: 000100"));
    lado(3, QStringLiteral("|LOJA CENTRO"), QStringLiteral("DATA EMISSAO......: 10/04/2026"));
    lado(4, QStringLiteral("|"), QStringLiteral("DATA VENCIMENTO...: 30/04/2026"));
    e.em(5, 1, regua());
    lado(6, QStringLiteral("|CLIENTE.: ANA PAGADORA"), QStringLiteral("CODIGO.: 000010"));
    lado(7, QStringLiteral("|ENDERECO: RUA COBRANCA, 55  SALA 2"), QStringLiteral("CGC....: 11222333000144"));
    lado(8, QStringLiteral("|CIDADE..: CANOAS - RS - 92000000"), QStringLiteral("I.E. ..: 0960001234"));
    e.em(9, 1, regua());
    e.em(10, 1,
         QStringLiteral("|DUPLICATA  |  EMISSAO |   VENCTO |    PAGTO | BANCO        |  VLR DUPLICATA |  VLR JUROS | VLR DESPESAS "
                        "|OBSERVACAO                     |"));
    e.em(11, 1, regua());
    // Title row: number, then issue, due and payment dates as dd/MM/yy, bank abbreviation, value,
    // interest 10,00 and expenses 5,00 right-aligned, then the OBS1 text.
    e.em(12, 1, QStringLiteral("|A-1")).em(12, 13, QStringLiteral("|")).em(12, 15, QStringLiteral("01/02/26"));
    e.em(12, 24, QStringLiteral("|")).em(12, 26, QStringLiteral("01/03/26")).em(12, 35, QStringLiteral("|"));
    e.em(12, 37, QStringLiteral("11/03/26")).em(12, 46, QStringLiteral("|")).em(12, 48, QStringLiteral("BANRISUL"));
    e.em(12, 61, QStringLiteral("|")).em(12, 63, QStringLiteral("   1000,00")).em(12, 78, QStringLiteral("|"));
    e.em(12, 80, QStringLiteral("   10,00")).em(12, 91, QStringLiteral("|")).em(12, 95, QStringLiteral("    5,00"));
    e.em(12, 106, QStringLiteral("|PEDIDO 7")).em(12, 138, QStringLiteral("|"));
    e.em(13, 1, regua());
    e.em(14, 1,
         QStringLiteral("|     O ATRASO NO PAGAMENTO DA(S) DUPLICATA(S) ACIMA RESULTOU EM DESPESAS DE COBRANCA NO VALOR DEMOSTRADO "
                        "ABAIXO, QUE PEDIMOS EFETUAR O  |"));
    lado(15, QStringLiteral("| PAGAMENTO ATRAVES DO BOLETO A SER APRESENTADO PELO BANCO."), {});
    e.em(16, 1, borda());
    e.em(18, 1, QStringLiteral("TOTAL DOS JUROS.....:       10,00"));
    e.em(19, 1, QStringLiteral("TOTAL DAS DESPESAS..:        5,00"));
    e.em(20, 1, QStringLiteral("TOTAL NOTA DE DEBITO:       15,00"));
    // The amount in words is filled with asterisks and cut to 137 characters, so it stops just
    // before the frame's column 138.
    e.em(22, 1, (QStringLiteral("VALOR POR EXTENSO...: QUINZE REAIS") + QString(250, QLatin1Char('*'))).left(137));
    e.em(23, 1, QString(138, QLatin1Char('-')));
    QStringList esperada = e.linhas();
    while (esperada.size() < 66)
        esperada << QString();
    const QStringList l = linhas();
    // The first note as a full page, followed by the second note's 23 lines without the blank
    // tail.
    ASSERT_EQ(l.size(), 66 + 23);
    EXPECT_EQ(l.mid(0, 66), esperada);
    // The second note's totals start at 0; the main address gives the other I.E. label.
    EXPECT_TRUE(l[66 + 1].contains(QStringLiteral("NOTA DE DEBITO NRO: 000101")));
    EXPECT_EQ(l[66 + 7].mid(99), QStringLiteral("|I.E. .: ISENTO").leftJustified(38) + QLatin1Char('|'));
    EXPECT_EQ(l[66 + 6].left(27), QStringLiteral("|ENDERECO: AV BRASIL, 100  "));
    // B-1's 2,50 of interest plus 5,00 of expenses gives 7,50.
    EXPECT_EQ(l[66 + 17], QStringLiteral("TOTAL DOS JUROS.....:        2,50"));
    EXPECT_EQ(l[66 + 19], QStringLiteral("TOTAL NOTA DE DEBITO:        7,50"));
    // Without "Cria Duplicata" nothing is written.
    EXPECT_EQ(campo("SELECT COUNT(*) FROM Duplicat WHERE DEVE_JURO = 'S'").toInt(), 2);
    EXPECT_EQ(campo("SELECT COUNT(*) FROM Duplicat").toInt(), 2);
}

TEST_P(NotaDebitoTeste, CriaDuplicataComSaldoEMarcaOsCobradosUmaVezSo)
{
    doisClientes();
    // Each printed note now raises a title named after its own number.
    p.criaDuplicata = true;
    ASSERT_TRUE(emite()) << inst.dialogos.registro.join(QStringLiteral(" | ")).toStdString();
    struct Caso {
        const char* dup;
        int cli, nota;
        double valor;
    };
    // Note 100 for customer 10 totals 10,00 + 5,00, and note 101 for customer 20 totals 2,50 +
    // 5,00.
    for (const Caso& c : {Caso{"100-ND", 10, 100, 15.0}, Caso{"101-ND", 20, 101, 7.5}}) {
        SCOPED_TRACE(c.dup);
        Consulta q(*base,
                   QStringLiteral("SELECT TDoc_Cod, VALOR, Saldo, Nota, DATA_EMI, DATA_VEN, TIPO_VCTO, OBS1, DEVE_JURO FROM Duplicat "
                                  "WHERE Filial = 1 AND SISTEMA = '0' AND Cod_Clifor = ? AND DUPLICATA = ? AND DATA_ENT = ?"),
                   {c.cli, QString::fromLatin1(c.dup), QDate(2026, 4, 10)});
        ASSERT_TRUE(q.executa());
        ASSERT_TRUE(q.proximo());
        EXPECT_EQ(q.inteiro(QStringLiteral("TDoc_Cod")), TDocNotaDebito);
        EXPECT_DOUBLE_EQ(q.numero(QStringLiteral("VALOR")), c.valor);
        EXPECT_DOUBLE_EQ(q.numero(QStringLiteral("Saldo")), c.valor);  // open at once, not "paid"
        EXPECT_EQ(q.inteiro(QStringLiteral("Nota")), c.nota);
        EXPECT_EQ(q.data(QStringLiteral("DATA_EMI")), QDate(2026, 4, 10));
        EXPECT_EQ(q.data(QStringLiteral("DATA_VEN")), QDate(2026, 4, 30));
        EXPECT_EQ(q.texto(QStringLiteral("TIPO_VCTO")), QStringLiteral("P"));
        EXPECT_EQ(q.texto(QStringLiteral("OBS1")), QStringLiteral("Duplicata Ref. Nota Debito"));
        // "N" keeps the raised title itself out of later notes.
        EXPECT_EQ(q.texto(QStringLiteral("DEVE_JURO")), QStringLiteral("N"));
    }
    // Both charged titles lost their "S", so nothing stays billable.
    EXPECT_EQ(campo("SELECT COUNT(*) FROM Duplicat WHERE DEVE_JURO = 'S'").toInt(), 0);

    // The next run finds nothing left to bill: no note, no title.
    apaga();
    p.numeroInicial = QStringLiteral("200");
    ASSERT_TRUE(emite());
    EXPECT_EQ(linhas(), QStringList());
    // Two originals plus the two "-ND" titles of the first run; number 200 raised nothing.
    EXPECT_EQ(campo("SELECT COUNT(*) FROM Duplicat").toInt(), 4);
}

TEST_P(NotaDebitoTeste, NumeroJaUsadoRecusadoAntesDeImprimir)
{
    doisClientes();
    // A row already holding the key that the second note's title would take: customer 20,
    // "101-ND", entered on the emission date.
    GravaLinha(*base, "Duplicat.DB",
               {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 20}, {"DUPLICATA", "101-ND"}, {"DATA_ENT", QDate(2026, 4, 10)},
                {"VALOR", 1.0}});
    p.criaDuplicata = true;
    EXPECT_FALSE(emite());
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
              QStringList{QStringLiteral("Registro ja existe - Key violation. Duplicata 101-ND\nTabela : Duplicat.DB")});
    // The run is refused before any output. Customer 10's "100-ND" is not saved either, so three
    // rows and both "S" flags remain.
    EXPECT_TRUE(bytes().isEmpty());
    EXPECT_EQ(campo("SELECT COUNT(*) FROM Duplicat").toInt(), 3);
    EXPECT_EQ(campo("SELECT COUNT(*) FROM Duplicat WHERE DEVE_JURO = 'S'").toInt(), 2);
}

// Interest that leaves what an amount holds (600 % a month, ten days, on 900 trillion) refuses
// the run before anything is printed or written, naming the customer; it never prints 0,00.
TEST_P(NotaDebitoTeste, JurosForaDoLimiteRecusadosAntesDeImprimir)
{
    doisClientes();
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Duplicat SET VALOR = 900000000000000 WHERE DUPLICATA = 'A-1'")));
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE BAIXADPL SET VALOR = 900000000000000 WHERE DUPLICATA = 'A-1'")));
    // 60000 cents is the 600 % of the comment above; with criaDuplicata set, the refusal must also
    // keep anything from being written.
    p.taxaJuros = Dinheiro::deCentavos(60000);
    p.criaDuplicata = true;
    EXPECT_FALSE(emite());
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")),
              QStringList{QStringLiteral("Nota de débito do cliente 10: ") + MensagemValorForaDoLimite});
    EXPECT_TRUE(bytes().isEmpty());
    // Only the two seeded titles remain, both still flagged, so no "-ND" title was written.
    EXPECT_EQ(campo("SELECT COUNT(*) FROM Duplicat").toInt(), 2);
    EXPECT_EQ(campo("SELECT COUNT(*) FROM Duplicat WHERE DEVE_JURO = 'S'").toInt(), 2);
}

TEST_P(NotaDebitoTeste, PassadosPorCimaNumeroConsumidoEJurosNuncaNegativos)
{
    titulo(10, "A-1", 1000, QDate(2026, 3, 1));
    baixa(10, "A-1", 1, 1000, QDate(2026, 3, 11));
    // Carlos: one title partly paid, one never paid: his number is spent, nothing printed.
    titulo(15, "C-1", 300, QDate(2026, 3, 2));
    baixa(15, "C-1", 1, 100, QDate(2026, 3, 20));
    titulo(15, "C-2", 300, QDate(2026, 3, 3));
    // Beto paid five days before the due date: no interest, the expenses alone.
    titulo(20, "B-1", 500, QDate(2026, 3, 15));
    baixa(20, "B-1", 1, 500, QDate(2026, 3, 10));
    ASSERT_TRUE(emite());
    const QStringList l = linhas();
    ASSERT_EQ(l.size(), 66 + 23);
    // Notes 100 and 102 print, with 101 skipped: Carlos's number was spent though he got no page,
    // so there are two notes and 66 + 23 lines.
    EXPECT_TRUE(l[1].contains(QStringLiteral("NRO: 000100")));
    EXPECT_TRUE(l[66 + 1].contains(QStringLiteral("NRO: 000102")));
    // B-1's interest column shows 0,00, not a negative amount for paying early.
    EXPECT_EQ(l[66 + 11].mid(79, 8), QStringLiteral("    0,00"));
    EXPECT_EQ(l[66 + 17], QStringLiteral("TOTAL DOS JUROS.....:        0,00"));
    EXPECT_EQ(l[66 + 19], QStringLiteral("TOTAL NOTA DE DEBITO:        5,00"));
}

TEST_P(NotaDebitoTeste, ValoresDoArquivoNotaLongaECopias)
{
    // Interest and expenses from the settlement rows.
    titulo(10, "A-1", 1000, QDate(2026, 3, 1));
    baixa(10, "A-1", 1, 1000, QDate(2026, 3, 11));
    // Beside its payment row, A-1 also carries a 12,34 row under history 2 and a 7,00 row under
    // history 5.
    baixa(10, "A-1", 2, 12.34, QDate(2026, 3, 11), 2);
    baixa(10, "A-1", 3, 7.0, QDate(2026, 3, 11), 5);
    // A-2 to A-8, 100,00 each, due 03/03 to 09/03 and paid 20/03, have no such rows, so with
    // values taken from the file they add nothing. Eight titles are enough to overrun a short
    // page.
    for (int i = 2; i <= 8; ++i) {
        const QByteArray dup = "A-" + QByteArray::number(i);
        titulo(10, dup.constData(), 100, QDate(2026, 3, 1 + i));
        baixa(10, dup.constData(), 1, 100, QDate(2026, 3, 20));
    }
    // Interest and expenses come from the settlement rows instead of the rate and the fixed
    // expenses, so the note totals 12,34 + 7,00 = 19,34.
    p.jurosDoArquivo = p.despesasDoArquivo = true;
    p.copias = QStringLiteral("2");
    p.criaDuplicata = true;
    // With 26 lines per page, eight title rows no longer fit on one page.
    Impressao().LinhasPorPagina = 26;
    ASSERT_TRUE(emite());
    const QStringList l = linhas();
    // Seven titles fill the first page; the eighth and the footer go on under the header.
    ASSERT_EQ(l.size(), 26 * 3 + 23);
    // A-1's row shows the file's 12,34 in the interest column and 7,00 in the expenses column.
    EXPECT_EQ(l[11].mid(79, 8), QStringLiteral("   12,34"));
    EXPECT_EQ(l[11].mid(94, 8), QStringLiteral("    7,00"));
    EXPECT_TRUE(l[26 + 1].contains(QStringLiteral("NRO: 000100")));
    EXPECT_TRUE(l[26 + 11].startsWith(QStringLiteral("|A-8")));
    EXPECT_EQ(l[26 + 17], QStringLiteral("TOTAL DOS JUROS.....:       12,34"));
    // The second copy prints the same note again and raises nothing of its own.
    EXPECT_TRUE(l[52 + 1].contains(QStringLiteral("NRO: 000100")));
    EXPECT_EQ(l.mid(52), l.mid(0, 49));
    // Only one "-ND" title exists, worth 19,34.
    EXPECT_EQ(campo("SELECT COUNT(*) FROM Duplicat WHERE DUPLICATA LIKE '%-ND'").toInt(), 1);
    EXPECT_DOUBLE_EQ(campo("SELECT VALOR FROM Duplicat WHERE DUPLICATA = '100-ND'").toDouble(), 19.34);
}

TEST_P(NotaDebitoTeste, EstacaoMortaNaGravacaoDeixaTudoOuNada)
{
    titulo(10, "A-1", 1000, QDate(2026, 3, 1));
    baixa(10, "A-1", 1, 1000, QDate(2026, 3, 11));
    titulo(20, "B-1", 500, QDate(2026, 3, 5));
    baixa(20, "B-1", 1, 500, QDate(2026, 3, 10));
    // The child process prints into this file.
    const QString porta = inst.arquivo(QStringLiteral("filho.prn"));
    // The child's arguments are the job name, the test's data directory, the company folder, the
    // output file and the stage to pause at, with "-" meaning none.
    auto args = [&](const char* etapa) {
        return QStringList{QStringLiteral("notadebito"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1"), porta,
                           QString::fromLatin1(etapa)};
    };
    for (const char* etapa : {"duplicata", "marcas"}) {
        QProcess filho;
        std::string relato;
        // The child is killed while stopped at the stage. No "-ND" title exists afterwards and
        // both titles keep "S", so the raised titles and the cleared flags are rolled back
        // together.
        ASSERT_TRUE(IniciaAtePausa(filho, args(etapa), &relato)) << etapa << " " << relato;
        MataFilho(filho);
        EXPECT_EQ(campo("SELECT COUNT(*) FROM Duplicat WHERE DUPLICATA LIKE '%-ND'").toInt(), 0) << etapa;
        EXPECT_EQ(campo("SELECT COUNT(*) FROM Duplicat WHERE DEVE_JURO = 'S'").toInt(), 2) << etapa;
    }
    QProcess filho;
    // A run with no pause: both notes raise open titles and both flags are cleared.
    filho.start(ProgramaFilho(), args("-"));
    ASSERT_TRUE(filho.waitForFinished(60000));
    EXPECT_EQ(filho.exitCode(), 0) << filho.readAllStandardError().toStdString();
    EXPECT_EQ(campo("SELECT COUNT(*) FROM Duplicat WHERE DUPLICATA LIKE '%-ND' AND Saldo > 0").toInt(), 2);
    EXPECT_EQ(campo("SELECT COUNT(*) FROM Duplicat WHERE DEVE_JURO = 'S'").toInt(), 0);
}

// Every test runs once on SQLite and once on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Bases, NotaDebitoTeste, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
}  // namespace
