// The accounting closing of an aditivo, the service invoice page and its numbering, the check-list
// mark-alls, the key-table rebuild, and processes killed inside a factoring write.
#include "AditivoTeste.h"
#include "ProcessoTeste.h"

#include "core/Impressao.h"
#include "factoring/FechamentoAditivo.h"
#include "factoring/NotaServicos.h"
#include "titles/GeraChaveDois.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

class Fechamento : public AditivoTeste {
protected:
    // Reads the closing lines that the accounting generation wrote for branch 1 and this aditivo.
    QList<LinhaAditivo> linhas(const QString& cod)
    {
        return LinhasAditivo(*base, QStringLiteral("Aditivo_Fechamento"), 1, cod);
    }
    // Writes one other value for the aditivo; op is "-" or "+", and hist is the history code that
    // the closing text depends on.
    void outro(const QString& cod, int item, int hist, const char* texto, int conta, double valor, const char* op)
    {
        GravaLinha(*base, "Aditivo_Outros.DB", {{"Filial", 1}, {"Cod_Aditiv", cod}, {"Item", item}, {"CodHistorico", hist},
                                                {"DescHistorico", texto}, {"CodConta", conta}, {"Valor", valor},
                                                {"Operacao", op}});
    }
    // Printing the aditivo's note is refused by the out-of-range message, and the note takes no number.
    void notaRecusadaSemNumero(const QString& cod)
    {
        auto pa = abreAditivo(cod);
        Tabela& a = *pa;
        a.cancela();
        Impressao().DestinoImpressao = 'V';
        inst.dialogos.responde(true);
        // The print must fail here, before any number is assigned.
        EXPECT_FALSE(ImprimeNotaServicos(*base, a));
        a.atualiza();
        // Num_Nota stays null and UltimaNota stays at 100, so the refused print used up no note
        // number.
        EXPECT_TRUE(a.nulo(QStringLiteral("Num_Nota")));
        EXPECT_EQ(conta("SELECT UltimaNota FROM Filial WHERE Filial = 1"), 100);
        // At least one error must match the out-of-range message; on failure the whole dialog log
        // is printed.
        EXPECT_FALSE(inst.dialogos.textos(QStringLiteral("erro")).filter(MensagemValorForaDoLimite).isEmpty())
            << inst.dialogos.registro.join(QLatin1Char('\n')).toStdString();
    }
};

// An aditivo with no titles still gets all seven closing lines, numbered 1 to 7 and all zero. The
// first line's text carries the aditivo number padded to eight digits and the contratante's name.
TEST_P(Fechamento, AditivoVazioSeteLinhasDeZero)
{
    const QString cod = novoAditivo();
    inst.dialogos.responde(true);
    ASSERT_TRUE(GeraMovimentosContabeis(*base, 1, cod, 0));
    const QList<LinhaAditivo> l = linhas(cod);
    ASSERT_EQ(l.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(l[i].item, i + 1);
        EXPECT_TRUE(l[i].valor.zero());
    }
    EXPECT_EQ(l[0].descHistorico, QStringLiteral("Valor Operacao Desconto Titulos cfe Aditivo Nr. 00000001 CONTRATANTE UM"));
    EXPECT_EQ(l[0].codConta, 1101);
    EXPECT_EQ(l[2].codConta, 2101);
    EXPECT_EQ(l[6].codConta, 1001);
    const TotaisFechamento t = SomaTotais(l);
    // All zero, so debits, credits and their difference cancel out.
    EXPECT_TRUE(t.debitos.zero() && t.creditos.zero() && t.diferenca().zero());
}

TEST_P(Fechamento, OutrosValoresPeloSinalEDuasVezesAsMesmasLinhas)
{
    inst.sessao.ContaCtbDesagio = QStringLiteral("3001");
    inst.sessao.ContaCtbIof = QStringLiteral("x");  // not a number: account 0
    const QString cod = novoAditivo();
    comTitulos(cod, 2);
    // Items 1 and 3 are written out of order. In the closing the sign turns over: the "-"
    // PENDENCIA becomes a "+" line and the "+" CREDITO a "-" line.
    outro(cod, 1, 0, "PENDENCIA", 4001, 50.0, "-");
    outro(cod, 3, 0, "CREDITO", 4002, 20.0, "+");
    Consulta(*base, QStringLiteral("UPDATE Duplicat SET Vlr_MP135 = 0.23")).executa();
    // Running the generation twice gives the same nine lines: the second run replaces the closing
    // and does not append to it.
    for (int vez = 0; vez < 2; ++vez) {
        inst.dialogos.responde(true);
        ASSERT_TRUE(GeraMovimentosContabeis(*base, 1, cod, 0));
        const QList<LinhaAditivo> l = linhas(cod);
        // 7 fixed lines + 2 other values = 9.
        ASSERT_EQ(l.size(), 9);
        // Two titles of 1000 each.
        EXPECT_EQ(l[0].valor, R("2000"));
        EXPECT_EQ(l[1].codConta, 3001);
        EXPECT_EQ(l[1].valor, R("50"));  // 25,00 a title
        EXPECT_EQ(l[4].codConta, 0);
        EXPECT_EQ(l[6].operacao, QStringLiteral("+"));
        EXPECT_EQ(l[6].valor, R("50"));
        EXPECT_EQ(l[6].descHistorico, QStringLiteral("PENDENCIA cfe Aditivo Nr. 00000001 CONTRATANTE UM"));
        EXPECT_EQ(l[7].operacao, QStringLiteral("-"));
        EXPECT_EQ(l[7].valor, R("20"));
        // Net of the titles (2 x (1000 - 2,50 - 25 - 5 + 0,23)) - 50 + 20.
        EXPECT_EQ(l[8].item, 9);
        // 1000 - 2,50 - 25 - 5 + 0,23 = 967,73 a title; 2 x 967,73 = 1935,46; 1935,46 - 50 + 20 =
        // 1905,46.
        EXPECT_EQ(l[8].valor, R("1905,46"));
        // Debits and credits part only by the MP135 total.
        EXPECT_EQ(SomaTotais(l).diferenca(), -R("0,46"));
    }
}

// With edition 78, code 95 keeps the aditivo number without its leading zeros and code 94 drops
// it. Any other code, or edition 0, falls back to the "cfe Aditivo Nr." text with the full number.
TEST_P(Fechamento, Edicao78Codigos94E95)
{
    struct Caso {
        int codigo;
        int edicao;
        const char* texto;
    };
    for (const Caso& c : {Caso{95, 78, "TARIFA 123 CONTRATANTE UM"}, Caso{94, 78, "TARIFA CONTRATANTE UM"},
                          Caso{26, 78, "TARIFA cfe Aditivo Nr. 00000123 CONTRATANTE UM"},
                          Caso{95, 0, "TARIFA cfe Aditivo Nr. 00000123 CONTRATANTE UM"}})
        EXPECT_EQ(TextoFechamento(QStringLiteral("TARIFA"), c.codigo, QStringLiteral("00000123"),
                                  QStringLiteral("CONTRATANTE UM"), c.edicao),
                  QString::fromLatin1(c.texto))
            << c.codigo << " " << c.edicao;
}

TEST_P(Fechamento, SegundaContaQueNaoENumeroNadaMuda)
{
    const QString cod = novoAditivo();
    // A closing row written beforehand; a refused generation must leave it as the only row.
    GravaLinha(*base, "Aditivo_Fechamento.DB", {{"Filial", 1}, {"Cod_Aditiv", cod}, {"Item", 1}, {"Valor", 5.0}, {"Operacao", "-"}});
    for (const char* conta : {"", "21.01"}) {
        // An empty case is stored as null, and "21.01" is a value that is not a whole number; both
        // must be refused in the same way.
        Consulta(*base, QStringLiteral("UPDATE Clifor SET CODCONTABI = ? WHERE Cod_Clifor = 500"),
                 {*conta ? QVariant(QString::fromLatin1(conta)) : QVariant()})
            .executa();
        // The log is cleared so that the equality check sees only this attempt's messages.
        inst.dialogos.registro.clear();
        EXPECT_FALSE(GeraMovimentosContabeis(*base, 1, cod, 0));
        EXPECT_EQ(inst.dialogos.registro,
                  QStringList{QStringLiteral("erro: Favor associar o codigo contabil 2 no cadastro do contratante!")});
        EXPECT_EQ(linhas(cod).size(), 1);
    }
}

TEST_P(Fechamento, PaginaDaNotaDeServicos)
{
    struct Caso {
        const char* total;
        const char* irrf;
        const char* liquido;
    };
    for (const Caso& c : {Caso{"600", "      0,00", "      600,00"}, Caso{"700", "     10,50", "      689,50"}}) {
        // Print state and page are reset, so each case starts on an empty buffer.
        ReiniciaImpressao();
        Impressao().ColunasPagina = 80;
        LimpaPagina();
        NotaServicos n;
        n.codAditiv = QStringLiteral("00000001");
        n.dataCad = QDate(2024, 3, 1);
        n.nome = QStringLiteral("CONTRATANTE UM");
        n.total = R(c.total);
        n.percIss = R("5");
        MontaNotaServicos(n);
        const QString l29 = LinhaBuffer(29);
        EXPECT_EQ(l29.mid(12, 3), QStringLiteral("5,0"));
        EXPECT_EQ(l29.mid(17, 11), QStringLiteral("%1").arg(R(c.total).paraDouble() == 600 ? "      30,00" : "      35,00"));
        EXPECT_EQ(l29.mid(43, 3), QStringLiteral("1,5"));
        EXPECT_EQ(l29.mid(48, 11), QStringLiteral(" ") + QString::fromLatin1(c.irrf));
        EXPECT_EQ(l29.mid(68, 12), QString::fromLatin1(c.liquido));
        EXPECT_EQ(LinhaBuffer(16).left(58), QStringLiteral("PRESTACAO SERVICOS RELATIVO ADITIVO CONTRATUAL NR:00000001"));
        EXPECT_EQ(LinhaBuffer(26).left(51), QStringLiteral("DISPENSADO RETENCAO TRIBUTOS FEDERAIS LEI 10925/04."));
        EXPECT_EQ(LinhaBuffer(7).mid(51, 10), QStringLiteral("01/03/2024"));
    }
}

TEST_P(Fechamento, NotaNumeradaAntesDeImprimirESempreNova)
{
    const QString cod = novoAditivo();
    comTitulos(cod, 1);
    auto pa = abreAditivo(cod);
    Tabela& a = *pa;
    a.cancela();
    Impressao().DestinoImpressao = 'V';
    // One answer for the first print, which asks nothing about reissue.
    inst.dialogos.responde(true);
    ASSERT_TRUE(ImprimeNotaServicos(*base, a));
    // UltimaNota starts at 100, so the first note takes 101.
    EXPECT_EQ(a.inteiro(QStringLiteral("Num_Nota")), 101);
    // The second print asks two questions; confirming the reissue gives a new number, 102, rather
    // than reusing 101.
    inst.dialogos.responde(true);
    inst.dialogos.responde(true);  // "Nota Fiscal já emitida no formul.101, Reemitir ?"
    ASSERT_TRUE(ImprimeNotaServicos(*base, a));
    EXPECT_EQ(a.inteiro(QStringLiteral("Num_Nota")), 102);
    EXPECT_EQ(conta("SELECT UltimaNota FROM Filial WHERE Filial = 1"), 102);
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("confirma")).contains(
        QStringLiteral("Nota Fiscal já emitida no formul.101, Reemitir ?")));
}

// The note's total is the sum of its items' ad valorem: past what an amount holds, the note is
// refused before it takes a number, and its taxes are never computed from it.
TEST_P(Fechamento, NotaComTotalForaDoLimiteRecusadaSemNumero)
{
    const QString cod = novoAditivo();
    comTitulos(cod, 2);
    // Two titles of 500.000.000.000.000 sum to 10^15. In ten-thousandths that is 10^19, above
    // INT64_MAX (about 9,22 x 10^18).
    ASSERT_TRUE(Consulta(*base, QStringLiteral("UPDATE Duplicat SET Vlr_AdVal = 500000000000000")).executa());
    notaRecusadaSemNumero(cod);
    NotaServicos n;
    // One more than the largest amount; neither tax can be computed from it, and both carry the
    // mark.
    n.total = Dinheiro::deDecimos4(INT64_MAX) + R("1");
    n.percIss = R("5");
    EXPECT_TRUE(n.iss().foraDoLimite());
    EXPECT_TRUE(n.irrf().foraDoLimite());
}

// ISS and IRRF are products of amounts: exact where 64 bits wrapped, the mark past the range; a
// note whose ISS leaves the range is refused before it takes a number.
TEST_P(Fechamento, ImpostosDaNotaExatosEForaDoLimiteRecusadaSemNumero)
{
    struct Caso {
        const char* total;
        const char* perc;
        const char* iss;  // nullptr: the mark
        const char* irrf;
    } casos[] = {
        {"700,00", "5", "35,00", "10,50"},
        {"20.000.000.000,00", "5", "1.000.000.000,00", "300.000.000,00"},
        {"100.000.000.000.000,00", "5", "5.000.000.000.000,00", "1.500.000.000.000,00"},
        {"900.000.000.000.000,00", "200", nullptr, "13.500.000.000.000,00"},
    };
    // Row 4: 900 trillion at 200 % would be an ISS of 1,8 x 10^15, past the range, while 1,5 % of
    // it, 13,5 trillion, still fits.
    for (const Caso& c : casos) {
        NotaServicos n;
        n.total = R(c.total);
        n.percIss = R(c.perc);
        if (c.iss)
            EXPECT_EQ(n.iss(), R(c.iss)) << c.total;
        else
            EXPECT_TRUE(n.iss().foraDoLimite()) << c.total;
        EXPECT_EQ(n.irrf(), R(c.irrf)) << c.total;
    }

    const QString cod = novoAditivo();
    comTitulos(cod, 2);
    // The total is 2 x 10^9. A PERC_ISSQN of 10^8 % makes the ISS 2 x 10^9 x 10^6 = 2 x 10^15,
    // past the range, so the note is refused.
    ASSERT_TRUE(Consulta(*base, QStringLiteral("UPDATE Duplicat SET Vlr_AdVal = 1000000000")).executa());
    ASSERT_TRUE(Consulta(*base, QStringLiteral("UPDATE Filial SET PERC_ISSQN = 100000000 WHERE Filial = 1")).executa());
    notaRecusadaSemNumero(cod);
}

// The IRRF is 1,5 % of the total rounded once to the cent, by the rounding rule in use: never the
// four-decimal product rounded again (15,00495 is 15,00, not 15,0050 and then 15,01).
TEST(NotaServicos, IrrfArredondadoUmaVezNasDuasRegras)
{
    struct Caso {
        const char* total;
        const char* padrao;
        const char* abnt;
    } casos[] = {
        {"1.000,33", "15,00", "15,00"},  // 15,00495
        {"1.000,32", "15,00", "15,00"},  // 15,0048
        {"1.000,34", "15,01", "15,01"},  // 15,0051
        {"1.001,67", "15,03", "15,03"},  // 15,02505: above the tie, up under both rules
        {"1.002,33", "15,03", "15,03"},  // 15,03495
        {"1.001,00", "15,02", "15,02"},  // 15,015: a tie to an even digit
        {"1.003,00", "15,05", "15,04"},  // 15,045: a tie, even under ABNT
        {"666,33", "0,00", "0,00"},      // 9,99495: below 10,00, so none
        {"666,34", "10,00", "10,00"},    // 9,9951
        {"700,00", "10,50", "10,50"},
    };
    // The installation object holds the session whose rounding mode the IRRF reads; QString()
    // selects the default rule.
    InstalacaoTeste inst;
    for (const bool abnt : {false, true}) {
        inst.sessao.ModoArredondamento = abnt ? QStringLiteral("ABNT 5891") : QString();
        for (const Caso& c : casos) {
            NotaServicos n;
            n.total = Dinheiro::deTexto(QString::fromLatin1(c.total));
            // Raw ten-thousandths are compared, so a stray fourth-decimal digit fails the case
            // even where the printed cents would agree.
            EXPECT_EQ(n.irrf().decimos4(), Dinheiro::deTexto(QString::fromLatin1(abnt ? c.abnt : c.padrao)).decimos4()) << c.total << (abnt ? " ABNT" : "");
        }
    }
}

TEST_P(Fechamento, MarcarTodosDoCheckList)
{
    const QString cod = novoAditivo();
    comTitulos(cod, 2);
    // Only the named column is cleared; Confere_Dupl on both items keeps true.
    ASSERT_TRUE(MarcaItensAditivo(*base, 1, cod, QStringLiteral("Confere_Nota"), false));
    // The aditivo's two documents are unmarked as well.
    ASSERT_TRUE(MarcaDocumentosAditivo(*base, 1, cod, false));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Aditdupl WHERE Confere_Nota = ?", {false}), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Aditdupl WHERE Confere_Dupl = ?", {true}), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM AditivoDocs WHERE Ok = ?", {false}), 2);
}

// One item row and every DUPLICA2 row are deleted. The rebuild must restore both tables to two
// rows and keep the unchecked mark on the row that survived, with a single progress dialog.
TEST_P(Fechamento, ReconstrucaoDasTabelasAuxiliares)
{
    const QString cod = novoAditivo();
    comTitulos(cod, 2);
    MarcaItensAditivo(*base, 1, cod, QStringLiteral("Confere_Nota"), false);
    Consulta(*base, QStringLiteral("DELETE FROM Aditdupl WHERE DUPLICATA = 'T-2'")).executa();
    Consulta(*base, QStringLiteral("DELETE FROM DUPLICA2")).executa();
    ASSERT_TRUE(GeraChaveDois(*base, QStringLiteral("Gerando tabela auxiliar...")));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DUPLICA2"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Aditdupl"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Aditdupl WHERE Confere_Nota = ?", {false}), 1);  // kept
    EXPECT_EQ(inst.dialogos.progressos, 1);
}

// A desk killed inside each write leaves all of it or none of it.
TEST_P(Fechamento, ProcessoMortoNoMeioNaoDeixaMetade)
{
    const QString cod = novoAditivo();
    comTitulos(cod, 2);
    inst.dialogos.responde(true);
    ASSERT_TRUE(GeraMovimentosContabeis(*base, 1, cod, 0));
    // Everything is made durable before the children start, so a kill can only touch the write in
    // progress.
    garanteTudo();
    for (const char* etapa : {"titulo", "fechamento", "exclusao"}) {
        QProcess filho;
        std::string relato;
        // The child runs the named write and pauses inside it; relato holds its output when it
        // fails to reach the pause.
        ASSERT_TRUE(IniciaAtePausa(filho,
                                   {QStringLiteral("factoring"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1"),
                                    QString::fromLatin1(etapa)},
                                   &relato))
            << etapa << " " << relato;
        // After the kill every table must hold what it held before: two titles, two keys, two
        // items, seven closing lines and one aditivo.
        MataFilho(filho);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM Duplicat"), 2) << etapa;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM DUPLICA2"), 2) << etapa;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM Aditdupl"), 2) << etapa;
        EXPECT_EQ(linhas(cod).size(), 7) << etapa;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM Aditivo"), 1) << etapa;
    }
    // Nothing was left locked: the same writes go through here.
    inst.dialogos.responde(true);
    // The same generation and deletion then succeed in this process.
    EXPECT_TRUE(GeraMovimentosContabeis(*base, 1, cod, 0));
    EXPECT_TRUE(ExcluiAditivo(*base, 1, cod, 0));
}

INSTANTIATE_TEST_SUITE_P(Bases, Fechamento, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
