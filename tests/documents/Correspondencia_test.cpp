// Letters, address labels, envelopes and souvenir cards: the text pages written against pages
// built from their positions, the notice level and observations of a letter, the label
// selections, the envelope hand-off file and the cards' lines.

#include "DocumentosTeste.h"
#include "AplicacaoTeste.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Instalacao.h"
#include "core/Regional.h"
#include "core/RelatorioBandas.h"
#include "core/Tabela.h"
#include "documents/letters/Cartas.h"
#include "documents/mailing/Envelopes.h"
#include "documents/mailing/Etiquetas.h"
#include "documents/mailing/EtiquetasFolha.h"
#include "documents/mailing/Lembrancas.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Tests the correspondence documents: customer letters printed as text pages, the notice stamp on
// titles, address labels on several stocks, envelopes with their hand-off file, and souvenir
// cards. The Correspondencia fixture runs once per database type and seeds branch 1 with a full
// address and branch 2 with only a name. It also offers helpers that write customers and titles
// and build a letter from branch 1's header. Printing tests print into the capture and compare its
// text lines with a PaginaEsperada grid of (line, column, text) entries, then search the raw bytes
// for control sequences. Plain TEST cases cover pure functions: letter wrapping, the label sheet
// layout, envelope lines, card building and card drawing.
const QString SI = QString(QChar(ImpSI));
// The two-byte ESC "2" sequence that the letter and the overdue label are expected to emit,
// searched for in bytes().
const QByteArray Esc2("\x1b" "2");

// Fixture over DocumentoTeste; each test gets the base and session prepared here and, through
// INSTANTIATE_TEST_SUITE_P at the end, runs on both SQLite and PostgreSQL.
class Correspondencia : public DocumentoTeste {
protected:
    void SetUp() override
    {
        // The base fixture must run first so that base and inst exist before the session fields
        // and rows below are written.
        DocumentoTeste::SetUp();
        inst.sessao.EdicaoFilial = 10;
        inst.sessao.CodigoFilial = 1;
        inst.sessao.SistemaAtual = QStringLiteral("0");
        // Branch 1 carries every address field, so the letter header, the date line's city and the
        // envelope sender can all be checked against it.
        GravaLinha(*base, "Filial.DB", {{"Filial", 1}, {"NOME", "EMPRESA EMISSORA LTDA"}, {"FIL_ENDERE", "AV BRASIL"},
                                        {"FIL_NUMERO", 100}, {"FIL_COMPLE", "SALA 2"}, {"FIL_BAIRRO", "CENTRO"},
                                        {"FIL_CEP", "95000123"}, {"FIL_CIDADE", "CAXIAS"}, {"FIL_ESTADO", "RS"},
                                        {"FIL_FONE", "5432221111"}});
        // Branch 2 holds only a name; it exists so that customers and titles written to branch 2
        // are filtered out by the branch-1 queries.
        GravaLinha(*base, "Filial.DB", {{"Filial", 2}, {"NOME", "FILIAL DOIS"}});
    }
    // Writes a Clifor row with a main address; keys in extra replace the defaults because
    // QVariantMap::insert overwrites, e.g. {"ENDERECO", "RUA DAS FLORES  "} replaces the trimmed
    // street.
    void cliente(int filial, int codigo, const char* nome, QVariantMap extra = {})
    {
        QVariantMap m{{"Filial", filial}, {"Cod_Clifor", codigo}, {"Sistema", "0"}, {"NOME", nome},
                      {"ENDERECO", "RUA DAS FLORES"}, {"NUMERO", 12}, {"BAIRRO", "CENTRO"}, {"COD_CEPEND", "95020450"},
                      {"CIDADE", "CAXIAS DO SUL"}, {"ESTADO", "RS"}};
        for (auto i = extra.cbegin(); i != extra.cend(); ++i)
            m.insert(i.key(), i.value());
        GravaLinha(*base, "Clifor.DB", m);
    }
    // Writes a title worth 100 with the given balance; a balance of 0 stands for a paid title, and
    // the fixed entry date becomes part of the TituloCarta key.
    void titulo(int filial, int cli, const char* dup, const QDate& venc, double saldo)
    {
        GravaLinha(*base, "Duplicat.DB", {{"Filial", filial}, {"SISTEMA", "0"}, {"Cod_Clifor", cli}, {"DUPLICATA", dup},
                                          {"DATA_ENT", QDate(2026, 1, 2)}, {"DATA_EMI", QDate(2026, 1, 2)},
                                          {"DATA_VEN", venc}, {"VALOR", 100.0}, {"Saldo", saldo}});
    }
    // Builds a letter for customer code 10 using branch 1's header; the code shows on the
    // salutation zero-padded to six digits, as "000010".
    CartaCliente carta(const QString& conteudo)
    {
        CartaCliente c;
        EXPECT_TRUE(CabecalhoEmpresa(*base, 1, &c.filial));
        c.nome = QStringLiteral("MARIA COBRANCA");
        c.codigo = 10;
        c.conteudo = conteudo;
        return c;
    }
    // Strips characters 0x00 to 0x1f from every line, so label text can be compared without its SI
    // and ESC bytes.
    static QStringList semControles(QStringList l)
    {
        for (QString& s : l)
            s.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")));
        return l;
    }
};

TEST_P(Correspondencia, CartasNumeradasDoUltimoMaisUm)
{
    // An empty letter table yields 1; otherwise the highest code plus one, so the stored 7 gives
    // 8.
    EXPECT_EQ(ProximoCodigoCarta(*base), 1);
    GravaLinha(*base, "Cartas.db", {{"Codigo", 7}, {"Descricao", "AVISO"}, {"Conteudo", "X"}});
    EXPECT_EQ(ProximoCodigoCarta(*base), 8);
}

TEST(LinhasTextoCarta, QuebraEmPalavrasNaLarguraDoEditor)
{
    // The long line has 70 letters a, then a 10-letter word and "cc", 84 characters in all; the
    // 10-letter word would end at column 81, past the wrap width.
    const QString longa = QString(70, QLatin1Char('a')) + QStringLiteral(" bbbbbbbbbb cc");
    // CRLF splits like LF, and the ESC before "dois" is dropped; the final 80 x's have no blank,
    // so they are cut into 75 and 5, which shows the width is 75.
    const QStringList l = LinhasTextoCarta(QStringLiteral("um\r\n") + longa + QStringLiteral("\n\x1b" "dois\n")
                                           + QString(80, QLatin1Char('x')));
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[0], QStringLiteral("um"));
    EXPECT_EQ(l[1], QString(70, QLatin1Char('a')) + QLatin1Char(' '));  // the blank stays on the first line
    EXPECT_EQ(l[2], QStringLiteral("bbbbbbbbbb cc"));
    EXPECT_EQ(l[3], QStringLiteral("dois"));  // control characters never reach the printer
    EXPECT_EQ(l[4], QString(75, QLatin1Char('x')));
    EXPECT_EQ(l[5], QString(5, QLatin1Char('x')));
}

TEST_P(Correspondencia, CartaTextoTresLinhasAssinaturaNa22NomeNa23)
{
    const QDate hoje(2026, 3, 5);
    ImprimeCartaTexto(carta(QStringLiteral("PRIMEIRA LINHA\nSEGUNDA\nTERCEIRA")), 10, hoje);
    // The column-80 entries are the copies the letter writes after a carriage return, so the
    // company name and salutation are printed twice on the same line.
    PaginaEsperada p(66, 200);
    p.em(5, 1, QStringLiteral("EMPRESA EMISSORA LTDA")).em(5, 80, QStringLiteral("EMPRESA EMISSORA LTDA"))
        .em(7, 1, QStringLiteral("AV BRASIL, 100 SALA 2")).em(8, 1, QStringLiteral("CENTRO"))
        .em(9, 1, QStringLiteral("95000-123 - CAXIAS - RS")).em(10, 1, QStringLiteral("Fone: 5432221111"))
        .em(13, 1, QStringLiteral("PREZADO(A) MARIA COBRANCA - 000010"))
        .em(13, 80, QStringLiteral("PREZADO(A) MARIA COBRANCA - 000010"))
        .em(16, 1, QStringLiteral("PRIMEIRA LINHA")).em(17, 1, QStringLiteral("SEGUNDA")).em(18, 1, QStringLiteral("TERCEIRA"))
        .em(22, 51, QString(30, QLatin1Char('_'))).em(23, 51, QStringLiteral("EMPRESA EMISSORA LTDA"));
    EXPECT_EQ(linhas(), p.linhas());
    const QByteArray b = bytes();
    EXPECT_TRUE(b.contains(Esc2 + QByteArray(79, ' ') + "\r\n"));  // ESC "2" alone in line 1's first cell
    EXPECT_TRUE(b.contains(QByteArray(58, ' ') + "\rEMPRESA EMISSORA LTDA\r\n"));  // struck twice
    EXPECT_EQ(linhasImpressas(), 66);
}

TEST_P(Correspondencia, CartaEdicao167ComDataEReforcoSoForaDoArquivo)
{
    const QDate hoje(2026, 3, 5);
    const CartaCliente c = carta(QStringLiteral("A\nB\nC"));
    ImprimeCartaTexto(c, EdicaoCartaData, hoje);
    const QStringList l = linhas();
    ASSERT_GE(l.size(), 26);
    // Indented 40 columns, with the branch city and the long Portuguese date; 2026-03-05 prints as
    // "05 de março de 2026".
    EXPECT_EQ(l[21], QString(40, QLatin1Char(' ')) + QStringLiteral("CAXIAS, 05 de março de 2026"));
    EXPECT_EQ(l[24], QString(50, QLatin1Char(' ')) + QString(30, QLatin1Char('_')));
    EXPECT_EQ(l[25], QString(50, QLatin1Char(' ')) + QStringLiteral("EMPRESA EMISSORA LTDA"));
    // The remote-desktop file ('T') gets the name and the salutation once.
    for (const char destino : {'T', 'I', 'V'}) {
        int reforcos = 0;
        for (const ItemCarta& i : ItensCartaTexto(c, 10, destino, hoje))
            reforcos += i.coluna == 80 && i.texto.startsWith(QLatin1Char('\r'));
        EXPECT_EQ(reforcos, destino == 'T' ? 0 : 2) << destino;
    }
}

TEST_P(Correspondencia, CartaMaiorQueAPaginaContinuaNaSeguinte)
{
    Impressao().LinhasPorPagina = 20;
    ImprimeCartaTexto(carta(QStringLiteral("A\nB\nC\nD\nE\nF")), 10, QDate(2026, 3, 5));
    // Template on 16-21, rule on 25, name on 26: lines 5 and 6 of the second page.
    const QStringList l = linhas();
    ASSERT_EQ(linhasImpressas(), 40);
    EXPECT_EQ(l[15], QStringLiteral("A"));
    EXPECT_EQ(l[20], QStringLiteral("F"));
    EXPECT_EQ(l[24], QString(50, QLatin1Char(' ')) + QString(30, QLatin1Char('_')));
    EXPECT_EQ(l[25], QString(50, QLatin1Char(' ')) + QStringLiteral("EMPRESA EMISSORA LTDA"));
}

TEST_P(Correspondencia, AvisoGravaSeqCartasEObservacoesJuntos)
{
    cliente(1, 10, "MARIA COBRANCA");
    titulo(1, 10, "A1", QDate(2026, 3, 1), 100);
    titulo(1, 10, "A2", QDate(2026, 3, 10), 0);   // paid: stamped too
    titulo(1, 10, "A3", QDate(2026, 5, 1), 100);  // out of the range
    QList<QVariantMap> linhas;
    // Customer 10's titles due in March, whatever their balance: A1 and A2 come back and A3 (due
    // in May) does not.
    ASSERT_TRUE(TitulosCarta(*base, 1, QStringLiteral("0"), 10, QDate(2026, 3, 1), QDate(2026, 3, 31), &linhas, nullptr));
    ASSERT_EQ(linhas.size(), 2);
    QList<TituloCarta> titulos;
    for (const QVariantMap& l : linhas)
        titulos << TituloCarta{10, l.value(QStringLiteral("DUPLICATA")).toString(), l.value(QStringLiteral("DATA_ENT")).toDate()};
    // Reads the notice level stamped on one title; null means no stamp has been written.
    auto seq = [&](const char* dup) {
        return Consulta::escalar(*base, QStringLiteral("SELECT Seq_Cartas FROM Duplicat WHERE DUPLICATA = ?"), {dup});
    };
    Tabela clifor(*base, QStringLiteral("Clifor.DB"));
    ASSERT_TRUE(clifor.abre());
    ASSERT_TRUE(clifor.procuraChave({1, 10}));
    ASSERT_TRUE(clifor.edita());
    // Both observations are set on the open edit; GravaAvisoCarta must post them along with the
    // title stamps.
    clifor.defineValor(QStringLiteral("OBSERVACAO"), QStringLiteral("LIGAR"));
    clifor.defineValor(QStringLiteral("Observa2"), QStringLiteral("SEGUNDA"));
    // A customer post that fails leaves the titles as they were.
    clifor.aoGravar = [](Tabela&, QString* e) {
        *e = QStringLiteral("recusado");
        return false;
    };
    QString erro;
    // The hook refuses the customer post; the call then returns false, stamps no title, and leaves
    // Clifor in edit so the user can retry.
    EXPECT_FALSE(GravaAvisoCarta(clifor, 1, QStringLiteral("0"), titulos, 3, &erro));
    EXPECT_TRUE(seq("A1").isNull());
    EXPECT_EQ(clifor.estado(), Tabela::Estado::Editando);
    clifor.aoGravar = nullptr;
    // Without the hook, the same call stamps level 3 on every title in the list, paid A2 included,
    // and leaves A3 untouched.
    ASSERT_TRUE(GravaAvisoCarta(clifor, 1, QStringLiteral("0"), titulos, 3, &erro)) << erro.toStdString();
    EXPECT_EQ(seq("A1").toInt(), 3);
    EXPECT_EQ(seq("A2").toInt(), 3);
    EXPECT_TRUE(seq("A3").isNull());
    // Observa2 in the database proves the customer row was posted by the same call.
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Observa2 FROM Clifor WHERE Cod_Clifor = 10")).toString(),
              QStringLiteral("SEGUNDA"));
}

TEST_P(Correspondencia, ObservacoesCopiadasParaAMatrizDaRede)
{
    inst.sessao.PastaRedeLojas51 = QStringLiteral("REDE51");
    inst.criaBase(QStringLiteral("REDE51\\MATRIZ"));
    // For network 51 the folder is the first three characters of DiretorioEmpresa (the drive part)
    // followed by PastaRedeLojas51 and "\\MATRIZ".
    EXPECT_EQ(PastaMatrizCarta(inst.sessao, 51), inst.sessao.DiretorioEmpresa.left(3) + QStringLiteral("REDE51\\MATRIZ"));
    BaseDados* matriz = BaseDados::daPasta(PastaMatrizCarta(inst.sessao, 51));
    ASSERT_TRUE(matriz);
    GravaLinha(*matriz, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "MARIA"}, {"OBSERVACAO", "VELHA"}});
    QString erro;
    // Overwrites both observation fields on the matching head-office customer (branch 1, code 10).
    ASSERT_TRUE(CopiaObservacoesMatriz(inst.sessao, 51, 1, 10, QStringLiteral("NOVA"), QStringLiteral("DOIS"), &erro))
        << erro.toStdString();
    // A customer missing from the head office is not an error; the call succeeds and writes
    // nothing, as the single row read below shows.
    EXPECT_TRUE(CopiaObservacoesMatriz(inst.sessao, 51, 1, 99, QStringLiteral("X"), QStringLiteral("Y"), &erro));  // no row
    Consulta q(*matriz, QStringLiteral("SELECT OBSERVACAO, OBSERVA2 FROM Clifor"));
    ASSERT_TRUE(q.executa());
    ASSERT_TRUE(q.proximo());
    EXPECT_EQ(q.texto(QStringLiteral("OBSERVACAO")), QStringLiteral("NOVA"));
    EXPECT_EQ(q.texto(QStringLiteral("OBSERVA2")), QStringLiteral("DOIS"));
    EXPECT_FALSE(q.proximo());
}

// ---- Labels ----

TEST_P(Correspondencia, EtiquetaPadraoE3Linhas)
{
    // Ana's street has trailing blanks and a complement and contact; Beto has a full billing
    // address, which f.cobranca makes the label use instead of the main one.
    cliente(1, 10, "ANA COMPLETA", {{"COMPLEMENTO", "AP 3"}, {"NOM_CONTAT", "JOSE"}, {"ENDERECO", "RUA DAS FLORES  "}});
    cliente(1, 11, "BETO COBRANCA", {{"END_COB", "AV COBRANCA"}, {"NUM_COB", 9}, {"BAICOB", "BOA VISTA"}, {"COD_CEPCOB", "88000111"},
                                     {"CID_COB", "JOINVILLE"}, {"EST_COB", "SC"}, {"NOM_CONTAT", "LIA"}});
    FiltroEtiquetas f;
    f.filial = 1;
    f.nomeFim = QStringLiteral("zzz");
    f.cobranca = true;
    QList<DadosEtiqueta> e;
    ASSERT_TRUE(EtiquetasClientes(*base, f, &e, nullptr));
    ASSERT_EQ(e.size(), 2);
    // One print run: the model, the care-of text passed in OpcoesEtiqueta, the edition and the
    // captured lines expected.
    struct Caso {
        const ModeloEtiqueta& modelo;
        const char* ac;
        int edicao;
        QStringList esperadas;
    };
    const QString sp = QStringLiteral(" ");
    // linhas() stops at the last line with text, so the second label's trailing blank lines are
    // missing from each list while linhasImpressas still counts them.
    const Caso casos[] = {
        {ModeloEtiquetaPadrao(), "", 10,
         {"ANA COMPLETA", "RUA DAS FLORES, 12 - AP 3", "CENTRO", "95020-450 - CAXIAS DO SUL - RS", "JOSE", "",
          "BETO COBRANCA", "AV COBRANCA, 9", "BOA VISTA", "88000-111 - JOINVILLE - SC", "LIA"}},
        // Edition 7: line 5 stays empty without care-of text.
        {ModeloEtiquetaPadrao(), "", EdicaoEtiquetaSemContato,
         {"ANA COMPLETA", "RUA DAS FLORES, 12 - AP 3", "CENTRO", "95020-450 - CAXIAS DO SUL - RS", "", "",
          "BETO COBRANCA", "AV COBRANCA, 9", "BOA VISTA", "88000-111 - JOINVILLE - SC"}},
        {ModeloEtiquetaPadrao(), "DIRETORIA", 7,
         {"ANA COMPLETA", "RUA DAS FLORES, 12 - AP 3", "CENTRO", "95020-450 - CAXIAS DO SUL - RS", "A/C: DIRETORIA", "",
          "BETO COBRANCA", "AV COBRANCA, 9", "BOA VISTA", "88000-111 - JOINVILLE - SC", "A/C: DIRETORIA"}},
        // "3 Linhas": no trimming; with the billing address the care-of text goes alone.
        {ModeloEtiqueta3Linhas(), "DIRETORIA", 7,
         {QStringLiteral("ANA COMPLETA") + QString(37, QLatin1Char(' ')) + QStringLiteral("RUA DAS FLORES  ,12, AP 3"),
          QStringLiteral("CENTRO") + QString(23, QLatin1Char(' ')) + QStringLiteral("95020450") + QString(12, QLatin1Char(' '))
              + QStringLiteral("CAXIAS DO SUL") + QString(12, QLatin1Char(' ')) + QStringLiteral("RS"),
          "A/C: DIRETORIA", "",
          QStringLiteral("BETO COBRANCA") + QString(36, QLatin1Char(' ')) + QStringLiteral("AV COBRANCA,9,"),
          QStringLiteral("BOA VISTA") + QString(20, QLatin1Char(' ')) + QStringLiteral("88000111") + QString(12, QLatin1Char(' '))
              + QStringLiteral("JOINVILLE") + QString(16, QLatin1Char(' ')) + QStringLiteral("SC"),
          "DIRETORIA"}},
        {ModeloEtiqueta3Linhas(), "", 7,
         {QStringLiteral("ANA COMPLETA") + QString(37, QLatin1Char(' ')) + QStringLiteral("RUA DAS FLORES  ,12, AP 3"),
          QStringLiteral("CENTRO") + QString(23, QLatin1Char(' ')) + QStringLiteral("95020450") + QString(12, QLatin1Char(' '))
              + QStringLiteral("CAXIAS DO SUL") + QString(12, QLatin1Char(' ')) + QStringLiteral("RS"),
          "JOSE", "",
          QStringLiteral("BETO COBRANCA") + QString(36, QLatin1Char(' ')) + QStringLiteral("AV COBRANCA,9,"),
          QStringLiteral("BOA VISTA") + QString(20, QLatin1Char(' ')) + QStringLiteral("88000111") + QString(12, QLatin1Char(' '))
              + QStringLiteral("JOINVILLE") + QString(16, QLatin1Char(' ')) + QStringLiteral("SC"),
          "LIA"}},
    };
    // Each case clears the capture, applies the model's page size and restarts the page count
    // before opening, so no case inherits the previous one's output.
    for (const Caso& c : casos) {
        apaga();
        PaginaDoModelo(c.modelo);
        Sessao().NumeroPagina = 1;
        AbreImpressao();
        ImprimeEtiquetas(c.modelo, e, OpcoesEtiqueta{QString::fromUtf8(c.ac), c.edicao});
        FechaImpressao();
        EXPECT_EQ(linhas(), c.esperadas) << c.modelo.nome.toStdString() << " " << c.edicao << " " << c.ac;
        // Every label takes the model's full line count, so two labels print exactly twice that
        // many lines.
        EXPECT_EQ(linhasImpressas(), 2 * c.modelo.linhas);
    }
}

TEST_P(Correspondencia, EtiquetasClientesAtivaVaziosPulaInativosEParaNoNomeFinal)
{
    // A null Ativo counts as active; the check at the end shows the selection writes it back as
    // true.
    cliente(1, 10, "ANA", {{"Ativo", QVariant()}});
    cliente(1, 11, "BRUNO", {{"Ativo", false}});
    cliente(1, 12, "CARLA", {{"Ativo", true}, {"ESTADO", "SC"}});
    cliente(1, 13, "DORA", {{"Ativo", true}});
    cliente(1, 14, "ELZA", {{"Ativo", true}});
    cliente(2, 15, "CELIA", {{"Ativo", true}});  // another branch
    FiltroEtiquetas f;
    f.filial = 1;
    // Names are compared between nomeIni and nomeFim with both ends included: B to DORA keeps
    // CARLA and DORA, skips BRUNO (inactive), ELZA (past the end) and CELIA (branch 2).
    f.nomeIni = QStringLiteral("B");
    f.nomeFim = QStringLiteral("DORA");
    auto nomes = [&] {
        QList<DadosEtiqueta> e;
        EXPECT_TRUE(EtiquetasClientes(*base, f, &e, nullptr));
        QStringList r;
        for (const DadosEtiqueta& x : e)
            r << x.nome;
        return r;
    };
    EXPECT_EQ(nomes(), (QStringList{"CARLA", "DORA"}));
    // The state filter then drops CARLA, whose state is SC.
    f.estado = QStringLiteral("RS");
    EXPECT_EQ(nomes(), (QStringList{"DORA"}));
    f = {};
    f.filial = 1;
    f.nomeFim = QStringLiteral("zz");
    // Codes 10 to 12 with an open name range: ANA (null Ativo) and CARLA; BRUNO (11) stays out as
    // inactive.
    f.codigoIni = 10;
    f.codigoFim = 12;
    EXPECT_EQ(nomes(), (QStringList{"ANA", "CARLA"}));
    EXPECT_TRUE(Consulta::escalar(*base, QStringLiteral("SELECT Ativo FROM Clifor WHERE Cod_Clifor = 10")).toBool());
}

TEST_P(Correspondencia, EtiquetaAtrasoSoComTitulosDaFilial)
{
    cliente(1, 10, "ANA ATRASADA", {{"COMPLEMENTO", "AP 3"}});
    cliente(1, 11, "BIA OUTRA FILIAL");
    cliente(1, 12, "CAIO EM DIA");
    titulo(1, 10, "X1", QDate(2026, 2, 10), 50);
    titulo(2, 11, "X2", QDate(2026, 2, 10), 50);  // another branch's debt
    titulo(1, 12, "X3", QDate(2026, 2, 10), 0);
    QList<QVariantMap> c;
    // Customers of branch 1 with a positive balance due in February: only ANA, since X2 belongs to
    // branch 2 and X3 is paid.
    ASSERT_TRUE(ClientesEmAtraso(*base, 1, QDate(2026, 2, 1), QDate(2026, 2, 28), &c, nullptr));
    ASSERT_EQ(c.size(), 1);
    Sessao().NumeroPagina = 1;
    PaginaDoModelo(ModeloEtiquetaAtraso());
    AbreImpressao();
    ImprimeEtiquetas(ModeloEtiquetaAtraso(), {EtiquetaDoCliente(c[0])});
    FechaImpressao();
    PaginaEsperada p(6, 60);
    // The name is padded to 42 columns and followed by the code, six digits after two blanks; the
    // complement moves to the district line as "AP 3 - CENTRO".
    p.em(2, 1, QStringLiteral("ANA ATRASADA") + QString(30, QLatin1Char(' ')) + QStringLiteral("  000010"))
        .em(3, 1, QStringLiteral("RUA DAS FLORES, 12"))
        .em(4, 1, QStringLiteral("AP 3 - CENTRO"))
        .em(5, 1, QStringLiteral("95020-450 - CAXIAS DO SUL - RS"));
    EXPECT_EQ(semControles(linhas()), p.linhas());
    // SI in column 1 and ESC "2" in column 5 of line 1.
    EXPECT_TRUE(bytes().contains(QByteArray(1, ImpSI) + "   " + Esc2 + QByteArray(55, ' ') + "\r\n"));
}

// Builds one label per name, with street "RUA " plus the name, number 7 and a shared district,
// CEP, city and state.
QList<DadosEtiqueta> etiquetas(const QStringList& nomes)
{
    QList<DadosEtiqueta> r;
    for (const QString& n : nomes) {
        DadosEtiqueta e;
        e.nome = n;
        e.rua = QStringLiteral("RUA ") + n;
        e.numero = 7;
        e.bairro = QStringLiteral("BAIRRO");
        e.cep = QStringLiteral("95020450");
        e.cidade = QStringLiteral("CAXIAS");
        e.estado = QStringLiteral("RS");
        r << e;
    }
    return r;
}

TEST_P(Correspondencia, EtiquetasDuasColunas63E50)
{
    struct Caso {
        const ModeloEtiqueta& modelo;
        int linhasEsperadas;  // rows (pages of 6)
    };
    const QList<DadosEtiqueta> cinco = etiquetas({"A", "B", "C", "D", "E"});
    // Five labels fill three rows on either two-column stock and five rows on the one-column
    // stock; each row is a page of 6 lines.
    for (const Caso& c : {Caso{ModeloEtiqueta2Colunas63(), 3}, Caso{ModeloEtiqueta2Colunas50(), 3}, Caso{ModeloEtiqueta1Coluna50(), 5}}) {
        apaga();
        Sessao().NumeroPagina = 1;
        PaginaDoModelo(c.modelo);
        AbreImpressao();
        ImprimeEtiquetas(c.modelo, cinco);
        FechaImpressao();
        EXPECT_EQ(linhasImpressas(), 6 * c.linhasEsperadas) << c.modelo.colunas;
    }
    // One row of the 63-column stock byte for byte, the right label cut at the page's 118 columns.
    DadosEtiqueta cheia = cinco[1];
    // 51 letters R plus ", 7 Z" make 56 characters starting at column 64, so the address would end
    // at column 119.
    cheia.rua = QString(51, QLatin1Char('R'));
    cheia.complemento = QStringLiteral("Z");
    apaga();
    Sessao().NumeroPagina = 1;
    PaginaDoModelo(ModeloEtiqueta2Colunas63());
    AbreImpressao();
    ImprimeEtiquetas(ModeloEtiqueta2Colunas63(), {cinco[0], cheia});
    FechaImpressao();
    PaginaEsperada p(6, 118);
    // On the 63-column stock the address line keeps a trailing blank when there is no complement
    // ("RUA A, 7 ").
    p.em(2, 1, QStringLiteral("A")).em(2, 64, QStringLiteral("B"))
        .em(3, 1, QStringLiteral("RUA A, 7 ")).em(3, 64, QString(51, QLatin1Char('R')) + QStringLiteral(", 7 Z"))
        .em(4, 1, QStringLiteral("BAIRRO")).em(4, 64, QStringLiteral("BAIRRO"))
        .em(5, 1, QStringLiteral("95020-450 - CAXIAS - RS")).em(5, 64, QStringLiteral("95020-450 - CAXIAS - RS"));
    EXPECT_EQ(semControles(linhas()), p.linhas());
    // 63 + 56 > 118: the right address loses its last position.
    EXPECT_FALSE(linhas()[2].contains(QLatin1Char('Z')));

    // The small stock: right label at column 51; a lone left label flushed alone.
    apaga();
    Sessao().NumeroPagina = 1;
    PaginaDoModelo(ModeloEtiqueta2Colunas50());
    AbreImpressao();
    // Three labels give two rows, 12 lines: A and B side by side, then C alone on the left with an
    // empty right half.
    ImprimeEtiquetas(ModeloEtiqueta2Colunas50(), etiquetas({"A", "B", "C"}));
    FechaImpressao();
    PaginaEsperada q(12, 120);
    for (int pagina = 0; pagina < 2; ++pagina) {
        const int l = pagina * 6;
        const QString esq = pagina ? QStringLiteral("C") : QStringLiteral("A");
        // Both pages share the same left-column layout, offset by 6 lines per page.
        q.em(l + 2, 1, esq).em(l + 3, 1, QStringLiteral("RUA ") + esq + QStringLiteral(", 7")).em(l + 4, 1, QStringLiteral("BAIRRO"))
            .em(l + 5, 1, QStringLiteral("95020-450 - CAXIAS - RS"));
    }
    q.em(2, 51, QStringLiteral("B")).em(3, 51, QStringLiteral("RUA B, 7")).em(4, 51, QStringLiteral("BAIRRO"))
        .em(5, 51, QStringLiteral("95020-450 - CAXIAS - RS"));
    EXPECT_EQ(semControles(linhas()), q.linhas());
}

TEST_P(Correspondencia, SelecaoDuasColunasPorVendedorEData)
{
    // BIA is in branch 2; DINO is in system "1", so he is never selected here.
    cliente(1, 10, "ANA", {{"Cod_Vend1", 5}, {"DATA_ULTC", QDate(2026, 1, 10)}});
    cliente(2, 11, "BIA", {{"Cod_Vend1", 5}, {"DATA_ULTC", QDate(2025, 1, 10)}});
    cliente(1, 12, "CAIO");  // no salesperson
    cliente(1, 13, "DINO", {{"Sistema", "1"}, {"Cod_Vend1", 5}});  // a supplier
    auto nomes = [&](const FiltroEtiquetas2Colunas& f) {
        QList<DadosEtiqueta> e;
        QString erro;
        EXPECT_TRUE(Etiquetas2Colunas(*base, f, &e, &erro)) << erro.toStdString();
        QStringList r;
        for (const DadosEtiqueta& x : e)
            r << x.nome;
        return r;
    };
    FiltroEtiquetas2Colunas f;
    f.nomeFim = QStringLiteral("zz");
    // Every branch is searched; with vendedorNaConsulta left at its default, CAIO (no salesperson)
    // and DINO (system "1") are left out.
    EXPECT_EQ(nomes(f), (QStringList{"ANA", "BIA"}));  // every branch; no salesperson: not selected
    // Keeps customers whose last purchase is on or after the date: ANA (2026-01-10) stays, BIA
    // (2025-01-10) goes.
    f.ultimaCompra = QDate(2026, 1, 1);
    EXPECT_EQ(nomes(f), (QStringList{"ANA"}));
    f.ultimaCompra = {};
    f.vendedorNaConsulta = false;  // the small stock: an empty salesperson counts as 0
    EXPECT_EQ(nomes(f), (QStringList{"ANA", "BIA", "CAIO"}));
    // Raising the start of the salesperson range to 1 excludes the 0 that CAIO's empty salesperson
    // counts as.
    f.vendedorIni = 1;
    EXPECT_EQ(nomes(f), (QStringList{"ANA", "BIA"}));
}

TEST(FolhaEtiquetas, LinhasEmBrancoEPosicoes)
{
    FolhaEtiquetas f;
    // Starting on row 3 leaves rows 1 and 2 empty before A; labels fill the left then the right
    // half of each row.
    f.iniciaNaLinha(3);
    for (const DadosEtiqueta& e : etiquetas({"A", "B", "C"}))
        f.adiciona(e);
    f.iniciaNaLinha(5);  // only at the first selection
    for (const DadosEtiqueta& e : etiquetas({"D", "E"}))
        f.adiciona(e);
    // A and B share row 3, C and D row 4, and E opens row 5.
    ASSERT_EQ(f.linhas().size(), 5);
    EXPECT_FALSE(f.linhas()[0].esquerda);
    EXPECT_FALSE(f.linhas()[1].direita);
    EXPECT_EQ(f.linhas()[2].esquerda->nome, QStringLiteral("A"));
    EXPECT_EQ(f.linhas()[3].esquerda->nome, QStringLiteral("C"));
    EXPECT_EQ(f.linhas()[3].direita->nome, QStringLiteral("D"));  // the second selection goes on in the same row
    EXPECT_FALSE(f.linhas()[4].direita);
    // A starting row of 1 or below adds no empty rows.
    for (int n : {1, 0, -2}) {
        FolhaEtiquetas g;
        g.iniciaNaLinha(n);
        EXPECT_TRUE(g.linhas().isEmpty()) << n;
    }
    DadosEtiqueta semNumero = etiquetas({"Z"})[0];
    semNumero.numero = 0;
    semNumero.complemento = QStringLiteral("FUNDOS");
    // Unlike the envelope line, the sheet line keeps a zero number: "RUA Z, 0 FUNDOS".
    EXPECT_EQ(LinhaEnderecoFolha(semNumero), QStringLiteral("RUA Z, 0 FUNDOS"));
    EXPECT_EQ(LinhaCepFolha(semNumero), QStringLiteral("95020-450 - CAXIAS - RS"));
}

// ---- Envelopes ----

TEST_P(Correspondencia, EnvelopeMalaDiretaUmPorOk)
{
    // NUMERO 0 and a null COMPLEMENTO show how the direct-mail line prints them: "RUA A,0, ".
    QVariantMap c{{"NOME", "ANA"}, {"ENDERECO", "RUA A"}, {"NUMERO", 0}, {"COMPLEMENTO", QVariant()}, {"BAIRRO", "CENTRO"},
                  {"COD_CEPEND", "95020450"}, {"CIDADE", "CAXIAS"}, {"ESTADO", "RS"}, {"NOM_CONTAT", "JOSE"}};
    bool escolhido = false;
    // Set to 'G' beforehand to show that printing the envelope switches the print type to 'T'.
    Impressao().TipoImpressao = 'G';
    ImprimeEnvelopeMalaDireta(c, &escolhido);
    EXPECT_TRUE(escolhido);
    EXPECT_EQ(Impressao().TipoImpressao, 'T');
    PaginaEsperada p(26, 100);
    p.em(15, 10, QStringLiteral("ANA")).em(16, 10, QStringLiteral("RUA A,0, ")).em(17, 10, QStringLiteral("CENTRO"))
        .em(17, 59, QStringLiteral("95020450")).em(18, 10, QStringLiteral("CAXIAS")).em(18, 65, QStringLiteral("RS"))
        .em(19, 10, QStringLiteral("A/C JOSE"));
    EXPECT_EQ(linhas(), p.linhas());
    EXPECT_EQ(linhasImpressas(), 26);
    // The output begins with the DC2 control byte.
    EXPECT_TRUE(bytes().startsWith(QByteArray(1, ImpDC2)));
    // Without a contact line 19 stays blank.
    apaga();
    c.remove(QStringLiteral("NOM_CONTAT"));
    ImprimeEnvelopeMalaDireta(c, &escolhido);
    EXPECT_EQ(linhas().size(), 18);
}

TEST(LinhasEnvelope, NumeroZeroForaECepComPonto)
{
    // A number of 0 or below is omitted, leaving street and complement joined by a single blank.
    EXPECT_EQ(LinhaEnderecoEnvelope(QStringLiteral("RUA A"), 0, QStringLiteral("AP 1")), QStringLiteral("RUA A AP 1"));
    EXPECT_EQ(LinhaEnderecoEnvelope(QStringLiteral("RUA A"), -3, QString()), QStringLiteral("RUA A "));
    // A positive number is written after a comma and always followed by a blank, even with an
    // empty complement.
    EXPECT_EQ(LinhaEnderecoEnvelope(QStringLiteral("RUA A"), 15, QString()), QStringLiteral("RUA A, 15 "));
    EXPECT_EQ(LinhaCepEnvelope(QStringLiteral("95020450"), QStringLiteral("CAXIAS"), QStringLiteral("RS")),
              QStringLiteral("95.020-450 - CAXIAS - RS"));
}

// Reads every row of TMP112 in the SQLite file as six strings, sender then recipient; returns an
// empty list if the file will not open.
QStringList linhaTransferencia(const QString& arquivo)
{
    QStringList r;
    {
        // The inner block destroys the connection handle before removeDatabase below, as Qt
        // requires, so the named connection can be dropped without warnings.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("leitura112"));
        db.setDatabaseName(arquivo);
        if (db.open()) {
            QSqlQuery q(QStringLiteral("SELECT NomeRemet, EndRemet, CepRemet, NomeDest, EndDest, CepDest FROM TMP112"), db);
            while (q.next())
                for (int i = 0; i < 6; ++i)
                    r << q.value(i).toString();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("leitura112"));
    return r;
}

TEST_P(Correspondencia, TransferenciaDoEnvelopeComEnderecoDeCobranca)
{
    cliente(1, 20, "ZECA COBRANCA", {{"END_COB", "AV COB"}, {"NUM_COB", 5}, {"COMPLCOB", "SL 1"}, {"BAICOB", "BOA VISTA"},
                                     {"COD_CEPCOB", "88000111"}, {"CID_COB", "JOINVILLE"}, {"EST_COB", "SC"}});
    cliente(1, 30, "ALDO PRINCIPAL");
    DadosEmitente f;
    ASSERT_TRUE(CabecalhoEmpresa(*base, 1, &f));
    const QStringList remetente = LinhasRemetenteEnvelope(f);
    // Sender lines: name, street and number with complement and district, then CEP with city and
    // state joined by a slash.
    EXPECT_EQ(remetente, (QStringList{"EMPRESA EMISSORA LTDA", "AV BRASIL, 100 SALA 2 - CENTRO", "95000-123 - CAXIAS/RS"}));
    QStringList dest;
    // The lowest chosen code of the branch; a code the branch lacks is not found.
    ASSERT_TRUE(DestinatarioEnvelope(*base, 1, {30, 20, 999}, &dest, nullptr));
    // ZECA has billing fields, so his billing address is used, in the same three-line format as
    // the sender.
    EXPECT_EQ(dest, (QStringList{"ZECA COBRANCA", "AV COB, 5 SL 1 - BOA VISTA", "88000-111 - JOINVILLE/SC"}));
    ASSERT_TRUE(DestinatarioEnvelope(*base, 1, {30}, &dest, nullptr));
    EXPECT_EQ(dest, (QStringList{"ALDO PRINCIPAL", "RUA DAS FLORES, 12 - CENTRO", "95020-450 - CAXIAS DO SUL/RS"}));
    ASSERT_TRUE(DestinatarioEnvelope(*base, 1, {999}, &dest, nullptr));
    // A code the branch lacks still succeeds, with three empty lines.
    EXPECT_EQ(dest, (QStringList{"", "", ""}));

    const QString pasta = inst.arquivo(QStringLiteral("envelopes"));
    // The hand-off file is written to DiretorioImpressao as TMP112.db.
    inst.sessao.DiretorioImpressao = pasta;
    ASSERT_TRUE(GravaEnvelopeTransferencia(remetente, {"ZECA", "AV COB", "88000-111"}));
    EXPECT_EQ(linhaTransferencia(pasta + QStringLiteral("/TMP112.db")),
              (QStringList{"EMPRESA EMISSORA LTDA", "AV BRASIL, 100 SALA 2 - CENTRO", "95000-123 - CAXIAS/RS", "ZECA", "AV COB",
                           "88000-111"}));
    // A second envelope replaces the first; nothing else is left in the folder.
    ASSERT_TRUE(GravaEnvelopeTransferencia(remetente, dest));
    // The second call's recipient lines are the three empty strings, proving the row was replaced
    // rather than appended.
    EXPECT_EQ(linhaTransferencia(pasta + QStringLiteral("/TMP112.db")).mid(3), (QStringList{"", "", ""}));
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("TMP112.db")});
}

TEST_P(Correspondencia, TransferenciaQueFalhaAvisaENaoDeixaArquivo)
{
    // The folder is a file: nothing can be created there.
    const QString ocupado = inst.arquivo(QStringLiteral("ocupado"));
    QFile f(ocupado);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The target folder lies under a plain file, so neither the folder nor TMP112.db can be
    // created.
    inst.sessao.DiretorioImpressao = ocupado + QStringLiteral("/sub");
    EXPECT_FALSE(GravaEnvelopeTransferencia({"A", "B", "C"}, {"D", "E", "F"}));
    // The failure is reported through the error dialog, and the call returns false.
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")), QStringList{QStringLiteral("Erro na criação do arquivo temporário")});
    // No remote-desktop folder configured and no DiretorioImpressao: the same message.
    inst.dialogos.registro.clear();
    inst.sessao.DiretorioImpressao.clear();
    EXPECT_FALSE(GravaEnvelopeTransferencia({"A", "B", "C"}, {"D", "E", "F"}));
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).contains(QStringLiteral("Erro na criação do arquivo temporário")));
    // No partial file is left behind after a failed write.
    EXPECT_FALSE(QFile::exists(ocupado + QStringLiteral("/sub/TMP112.db")));
}

// ---- Souvenir cards ----

TEST(CartaoLembranca, ModelosELinhas)
{
    // Each card model has a fixed number of labels and value positions per card type.
    EXPECT_EQ(ModeloLembranca(TipoLembranca::Batismo).rotulos.size(), 7);
    EXPECT_EQ(ModeloLembranca(TipoLembranca::Crisma).rotulos.size(), 9);
    EXPECT_EQ(ModeloLembranca(TipoLembranca::PrimeiraComunhao).valores.size(), 10);
    QVariantMap f{{"NOME", "ana maria"}, {"SEXO", "X"}, {"LOCALNASC", "CAXIAS"}, {"DATA_NASC", QDate(2020, 5, 3)},
                  {"BT_IGREJA", "MATRIZ"}, {"BT_DATA", QDate(2021, 1, 9)}, {"BT_PADRIN1", "P1"}, {"BT_PADRIN2", "P2"},
                  {"BT_CELEBRA", "PE JOAO"}, {"PC_IGREJA", "SAO PEDRO"}, {"PC_CELEBRA", "PE LUIZ"}};
    // A Baptism card built from one child's row has 14 value lines; the name is converted to upper
    // case.
    const CartaoLembranca b = CartaoDoFilho(TipoLembranca::Batismo, f);
    ASSERT_EQ(b.valores.size(), 14);
    EXPECT_EQ(b.valores[0], QStringLiteral("ANA MARIA"));
    // The sex field is inserted as written into the gendered labels: "X" gives "FilhX", an empty
    // field gives "Filh", and "F" gives "Filha" and "Nascida".
    EXPECT_EQ(b.rotulos[1], QStringLiteral("FilhX de "));  // neither M nor F: the raw text
    EXPECT_EQ(b.valores[1], QString());                     // no parents' row
    EXPECT_EQ(b.rotulos[3], QStringLiteral("NascidX em"));
    // The birthplace and the long-form birth date are joined by "  no dia  ".
    EXPECT_EQ(b.valores[3], QStringLiteral("CAXIAS  no dia  03 de maio de 2020"));
    EXPECT_EQ(b.valores[5], QStringLiteral("09 de janeiro de 2021"));
    // The two godparents are joined by two blanks.
    EXPECT_EQ(b.valores[6], QStringLiteral("P1  P2"));
    // The signature rule and the celebrant's name are both indented 30 columns.
    EXPECT_EQ(b.valores[12], QString(30, QLatin1Char(' ')) + QString(30, QLatin1Char('-')));
    EXPECT_EQ(b.valores[13], QString(30, QLatin1Char(' ')) + QStringLiteral("PE JOAO"));
    f.insert(QStringLiteral("SEXO"), QString());
    EXPECT_EQ(CartaoDoFilho(TipoLembranca::Batismo, f).rotulos[1], QStringLiteral("Filh de "));
    f.insert(QStringLiteral("SEXO"), QStringLiteral("F"));
    EXPECT_EQ(CartaoDoFilho(TipoLembranca::Batismo, f).rotulos[3], QStringLiteral("Nascida em"));
    // The First Communion card ends with the celebrant line, which has no label, so it holds one
    // more value than labels.
    const CartaoLembranca pc = CartaoDoFilho(TipoLembranca::PrimeiraComunhao, f);
    ASSERT_EQ(pc.valores.size(), 11);  // the last line has no label
    EXPECT_EQ(pc.rotulos.size(), 10);
    EXPECT_EQ(pc.valores[10], QString(30, QLatin1Char(' ')) + QStringLiteral("PE LUIZ"));
    EXPECT_EQ(CartaoDoFilho(TipoLembranca::Crisma, f).valores.size(), 9);
}

TEST_P(Correspondencia, FilhosDaDataECelebranteSoQuandoVazio)
{
    cliente(2, 5, "PAI DOIS");
    cliente(1, 9, "PAI UM");
    GravaLinha(*base, "Clifor2.DB", {{"Filial", 1}, {"Cod_Clifor", 9}, {"CONJUGE", "MAE UM"}});
    const QDate d(2026, 4, 12);
    // ZE belongs to branch 2; the query below still returns him.
    GravaLinha(*base, "FILHOS.DB", {{"Filial", 2}, {"Cod_Clifor", 5}, {"Numero", 1}, {"NOME", "ZE"}, {"BT_DATA", d}});
    GravaLinha(*base, "FILHOS.DB", {{"Filial", 1}, {"Cod_Clifor", 9}, {"Numero", 2}, {"NOME", "BIA"}, {"BT_DATA", d},
                                    {"BT_CELEBRA", "PE ANTIGO"}});
    GravaLinha(*base, "FILHOS.DB", {{"Filial", 1}, {"Cod_Clifor", 9}, {"Numero", 1}, {"NOME", "ANA"}, {"BT_DATA", d}});
    // OUTRO has only a confirmation date, so a Baptism search for d skips him.
    GravaLinha(*base, "FILHOS.DB", {{"Filial", 1}, {"Cod_Clifor", 9}, {"Numero", 3}, {"NOME", "OUTRO"}, {"CR_DATA", d}});
    QList<QVariantMap> filhos;
    // Every child baptised on d, across branches, ordered by branch, customer and number; the
    // spouse comes from Clifor2.
    ASSERT_TRUE(FilhosDaData(*base, TipoLembranca::Batismo, d, &filhos, nullptr));
    QStringList nomes;
    for (const QVariantMap& f : filhos)
        nomes << f.value(QStringLiteral("NOME")).toString();
    EXPECT_EQ(nomes, (QStringList{"ANA", "BIA", "ZE"}));
    EXPECT_EQ(filhos[0].value(QStringLiteral("CONJUGE")).toString(), QStringLiteral("MAE UM"));
    // The parent's name fills the value next to "Filh… de ".
    EXPECT_EQ(CartaoDoFilho(TipoLembranca::Batismo, filhos[0]).valores[1], QStringLiteral("PAI UM"));
    Tabela t(*base, QStringLiteral("FILHOS.DB"));
    for (const QVariantMap& f : filhos) {
        // Puts the table in edit on the child's row and writes the celebrant only when the field
        // is empty; the caller posts afterwards.
        ASSERT_TRUE(EditaFilhoLembranca(t, f, TipoLembranca::Batismo, QStringLiteral("PE NOVO"), nullptr));
        ASSERT_TRUE(t.grava());
    }
    Consulta q(*base, QStringLiteral("SELECT BT_CELEBRA FROM FILHOS ORDER BY Filial, Cod_Clifor, Numero"));
    ASSERT_TRUE(q.executa());
    QStringList celebrantes;
    while (q.proximo())
        celebrantes << q.texto(QStringLiteral("BT_CELEBRA"));
    // Ordered by branch, customer and number: ANA gets the new celebrant, BIA keeps hers, OUTRO
    // was never edited, and ZE gets the new one.
    EXPECT_EQ(celebrantes, (QStringList{"PE NOVO", "PE ANTIGO", "", "PE NOVO"}));
}

TEST(DesenhoLembranca, LinhasNasUnidadesDoDispositivo)
{
    GaranteAplicacao();
    // A page of 100 dots per inch: the first value's baseline sits at 800 + its ascent.
    QImage img(850, 1300, QImage::Format_RGB32);
    // 3937 dots per metre is about 100 dots per inch, the scale the positions below are checked
    // against.
    img.setDotsPerMeterX(3937);
    img.setDotsPerMeterY(3937);
    img.fill(Qt::white);
    CartaoLembranca c;
    c.rotulos = {QStringLiteral("De")};
    c.valores = {QStringLiteral("ANA"), QStringLiteral("LINHA 2")};
    {
        QPainter p(&img);
        DesenhaLembranca(p, TipoLembranca::Batismo, c);
    }
    auto tinta = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (qGray(img.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    // Nothing is drawn above the first line, whose text starts at 800 dots.
    EXPECT_FALSE(tinta(0, 850, 0, 795));
    // Labels occupy x 100 to 245 and values begin at 250; each line is 35 dots high.
    EXPECT_TRUE(tinta(100, 245, 800, 835));   // label of line 1
    EXPECT_TRUE(tinta(250, 400, 800, 835));   // value of line 1
    EXPECT_TRUE(tinta(250, 400, 835, 870));   // line 2, 35 dots below
    EXPECT_FALSE(tinta(100, 245, 838, 900));  // no label on line 2
    // The image is saved only when a capture folder is configured, for visual inspection.
    if (!PastaCaptura().isEmpty())
        img.save(PastaCaptura() + QStringLiteral("/lembranca-linhas.png"));
}

// Every Correspondencia test runs once on SQLite and once on PostgreSQL, and NomeBase names each
// instance after its database.
INSTANTIATE_TEST_SUITE_P(Bases, Correspondencia, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
