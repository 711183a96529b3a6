// Titles bought from a contratante's remittance file: the line readers at their positions, the
// house number, the fee, and the import that checks the whole file before asking anything and
// writes sacados, titles, mirrors and links in one transaction.
#include "AditivoTeste.h"

#include "core/Consulta.h"
#include "core/Formata.h"
#include "factoring/ImportaCnab.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Documents written into the remittance lines. kCpfValido is also stored as the existing sacado's
// CGC in SetUp, so titles carrying it are bought for kSacado instead of creating a new sacado.
const char* const kCnpjValido = "11222333000181";
const char* const kCpfValido = "52998224725";

// A line of `tamanho` blanks with fields put at their 1-based positions.
struct Linha {
    // The line starts as `tamanho` blanks, and each em() overwrites a field. A field that fits
    // leaves the width unchanged, so every unset column stays a space.
    explicit Linha(int tamanho) : texto(tamanho, QLatin1Char(' ')) {}
    Linha& em(int inicio, const QString& v)
    {
        // Converts the 1-based column to a 0-based index and replaces exactly v.size() characters.
        // For example, em(111, "D-1") overwrites indices 110 to 112.
        texto.replace(inicio - 1, v.size(), v);
        return *this;
    }
    // Decodes the literal as UTF-8, so "JOSÉ" takes four characters (and four columns), not five.
    Linha& em(int inicio, const char* v) { return em(inicio, QString::fromUtf8(v)); }
    QString texto;
};

// Raw field texts for one 400-column detail. The integer part has 11 digits and the centavos part
// 2, so "00000000012" with "34" is read as 1234 cents. The tipo goes in column 1; '1' and '7' are
// both read as titles in CamposNasPosicoes.
struct Titulo400 {
    const char* numero;
    const char* vencimento;  // DDMMYY
    const char* inteiro;     // 11 digits
    const char* centavos;
    const char* cnpj;
    const char* nome;
    const char* endereco;
    char tipo = '1';
};

// Places the fields at their columns: number at 111, due date at 121, value at 127 and 138, fixed
// emission "010324" at 151 (read back as 1 March 2024), document at 221, name at 235, address at
// 275. Bairro, CEP, city and UF are fixed, so every detail shares them.
QString Detalhe400(const Titulo400& t)
{
    return Linha(400)
        .em(1, QString(QLatin1Char(t.tipo)))
        .em(111, t.numero)
        .em(121, t.vencimento)
        .em(127, t.inteiro)
        .em(138, t.centavos)
        .em(151, "010324")
        .em(221, t.cnpj)
        .em(235, t.nome)
        .em(275, t.endereco)
        .em(315, "CENTRO")
        .em(327, "95000000")
        .em(335, "CAXIAS DO SUL")
        .em(350, "RS")
        .texto;
}

// CNAB 240 segment P: record type '3' at column 8 and segment letter at 14, with an eight-digit
// due date. The value has a 13-digit integer plus centavos, so "0000000000120" with "50" becomes
// 12050 cents.
QString SegmentoP(const char* numero, const char* vencimento, const char* inteiro, const char* centavos)
{
    return Linha(240).em(8, "3").em(14, "P").em(63, numero).em(78, vencimento).em(86, inteiro).em(99, centavos)
        .em(110, "01032024").texto;
}

// Segment Q carries the sacado. The CEP is split into 5 digits at 129 and 3 at 134, which the
// reader joins as "95010123"; the city is at 137 and the UF at 152.
QString SegmentoQ(const char* cnpj, const char* nome, const char* endereco)
{
    return Linha(240).em(8, "3").em(14, "Q").em(20, cnpj).em(34, nome).em(74, endereco).em(114, "BAIRRO Q")
        .em(129, "95010").em(134, "123").em(137, "FARROUPILHA").em(152, "RS").texto;
}

// Header and trailer as wide as the first detail (400 when none).
QStringList ComCabecalhoETrailer(const QStringList& detalhes)
{
    // The width comes from the first detail only. A 240 file puts header '0' and trailer '9' at
    // column 8, while a 400 file puts them at column 1. An empty list yields a 400 header and
    // trailer with no titles.
    const bool cnab240 = !detalhes.isEmpty() && detalhes.first().size() == 240;
    QStringList l{cnab240 ? Linha(240).em(8, "0").texto : Linha(400).em(1, "0").texto};
    l << detalhes << (cnab240 ? Linha(240).em(8, "9").texto : Linha(400).em(1, "9").texto);
    return l;
}

QByteArray Arquivo(const QStringList& detalhes, const char* fimLinha = "\r\n")
{
    // Ends every line, the last included. Windows-1252 is one byte per character, so a 400-column
    // line with CRLF is 402 bytes; the byte offsets used further down rely on this.
    return ParaWindows1252(ComCabecalhoETrailer(detalhes).join(QString::fromLatin1(fimLinha)) + QString::fromLatin1(fimLinha));
}

TEST(LeituraRemessa, CamposNasPosicoes)
{
    QList<TituloRemessaAditivo> t;
    QString erro;
    const QByteArray a = Arquivo({Detalhe400({"D-1", "150324", "00000000012", "34", kCnpjValido, "JOSÉ DA SILVA",
                                              "RUA A, 120 FUNDOS", '7'}),
                                  Linha(400).em(1, "5").texto,
                                  Detalhe400({"D-2", "311299", "00000001000", "00", kCpfValido, "MARIA", "RUA B", '1'})},
                                 "\n");
    ASSERT_TRUE(LeRemessaAditivo(a, &t, &erro)) << erro.toStdString();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0].linha, 2);
    EXPECT_EQ(t[0].duplicata, QStringLiteral("D-1"));
    EXPECT_EQ(t[0].vencimento, QDate(2024, 3, 15));
    EXPECT_EQ(t[0].vencimentoLido, QStringLiteral("15/03/2024"));
    EXPECT_EQ(t[0].valor, Dinheiro::deCentavos(1234));
    // The raw value text joins the 11 integer digits and the 2 centavos with a comma.
    EXPECT_EQ(t[0].valorLido, QStringLiteral("00000000012,34"));
    EXPECT_EQ(t[0].emissao, QDate(2024, 3, 1));
    EXPECT_EQ(t[0].nome, QStringLiteral("JOSÉ DA SILVA"));  // Windows-1252
    EXPECT_EQ(t[0].cidade, QStringLiteral("CAXIAS DO SUL"));
    EXPECT_EQ(t[0].cep, QStringLiteral("95000000"));
    EXPECT_EQ(t[1].linha, 4);
    // "311299" gives year 2099: the two-digit year is taken as 20YY.
    EXPECT_EQ(t[1].vencimento, QDate(2099, 12, 31));  // always 2000-2099

    const QByteArray b = Arquivo({SegmentoP("P-1", "10042024", "0000000000120", "50"), Linha(240).em(8, "3").em(14, "R").texto,
                                  SegmentoQ(kCnpjValido, "EMPRESA Q", "AV C, 55"), Linha(240).em(8, "5").texto});
    ASSERT_TRUE(LeRemessaAditivo(b, &t, &erro)) << erro.toStdString();
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0].linha, 4);
    EXPECT_EQ(t[0].duplicata, QStringLiteral("P-1"));
    EXPECT_EQ(t[0].valor, Dinheiro::deCentavos(12050));
    EXPECT_EQ(t[0].nome, QStringLiteral("EMPRESA Q"));
    EXPECT_EQ(t[0].cep, QStringLiteral("95010123"));
    EXPECT_EQ(t[0].bairro, QStringLiteral("BAIRRO Q"));
    EXPECT_EQ(t[0].uf, QStringLiteral("RS"));
}

// Another program wrote the name in UTF-8: the line is longer in bytes but of the right width in
// characters. Each line is taken by itself, Windows-1252 first.
TEST(LeituraRemessa, LinhaUtf8DaLarguraCertaEmCaracteres)
{
    // Two details. The first has Ã, Á and Ç, each two bytes in UTF-8, so its 400 characters become
    // 403 bytes. It is sent as UTF-8 while the other lines stay Windows-1252.
    const QStringList linhas = ComCabecalhoETrailer(
        {Detalhe400({"U-1", "150324", "00000000012", "34", kCnpjValido, "JOÃO ÁVILA", "RUA Ç", '1'}),
         Detalhe400({"W-1", "150324", "00000000012", "34", kCnpjValido, "JOSÉ", "RUA", '1'})});
    const QByteArray utf8 = linhas[1].toUtf8();
    ASSERT_EQ(utf8.size(), 403);
    const QByteArray a = ParaWindows1252(linhas[0]) + "\r\n" + utf8 + "\r\n" + ParaWindows1252(linhas[2]) + "\r\n"
                         + ParaWindows1252(linhas[3]) + "\r\n";
    QList<TituloRemessaAditivo> t;
    QString erro;
    ASSERT_TRUE(LeRemessaAditivo(a, &t, &erro)) << erro.toStdString();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0].nome, QStringLiteral("JOÃO ÁVILA"));
    EXPECT_EQ(t[0].endereco, QStringLiteral("RUA Ç"));
    // The CEP lies after the name, so it only reads right if the line is decoded as characters,
    // not cut at byte positions shifted by the three extra bytes.
    EXPECT_EQ(t[0].cep, QStringLiteral("95000000"));  // after the name: in its place
    EXPECT_EQ(t[1].nome, QStringLiteral("JOSÉ"));
}

TEST(LeituraRemessa, LinhaRuimDaNumeroETexto)
{
    struct Caso {
        const char* nome;
        QStringList detalhes;
        const char* esperado;
    };
    // The error must start with "Linha N: " and then the start of the offending line. A detail
    // starts with its tipo '1'; a 240 line starts with blanks. The title list must stay empty even
    // though earlier lines were good.
    const QString bom = Detalhe400({"D-1", "150324", "00000000012", "34", kCnpjValido, "A", "R"});
    for (const Caso& c : {
             Caso{"data", {bom, Detalhe400({"D-2", "3102X4", "00000000012", "34", kCnpjValido, "B", "R"}), bom},
                  "Linha 3: 1"},
             Caso{"diaInexistente", {bom, bom, Detalhe400({"D-3", "310224", "00000000012", "34", kCnpjValido, "B", "R"})},
                  "Linha 4: 1"},
             Caso{"valor", {bom, Detalhe400({"D-2", "150324", "0000000O012", "34", kCnpjValido, "B", "R"})}, "Linha 3: 1"},
             Caso{"qSemP", {SegmentoQ(kCnpjValido, "Q", "R")}, "Linha 2: "},
         }) {
        QList<TituloRemessaAditivo> t;
        QString erro;
        EXPECT_FALSE(LeRemessaAditivo(Arquivo(c.detalhes), &t, &erro)) << c.nome;
        EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.esperado))) << c.nome << " " << erro.toStdString();
        EXPECT_TRUE(t.isEmpty()) << c.nome;
    }
}

// Lines that would make the listing import less than it holds: refused whole, naming the line.
TEST(LeituraRemessa, ArquivoIncompletoOuDeLarguraErradaRecusado)
{
    const QString bom = Detalhe400({"D-1", "150324", "00000000012", "34", kCnpjValido, "A", "R"});
    // Four lines of 402 bytes each, 1608 bytes in all.
    const QByteArray valido = Arquivo({bom, bom});
    QByteArray soCR = valido;
    soCR.replace("\r\n", "\r");
    QByteArray inserido = valido;
    inserido.insert(402 + 249, '0');  // line 2, column 250
    // Index 234 is column 235, the name. Four É replace four blanks and a space is appended, so
    // the line is 401 characters wide, and wider still in UTF-8 bytes.
    const QString utf8Longo = QString(bom).replace(234, 4, QStringLiteral("ÉÉÉÉ")) + QLatin1Char(' ');
    struct Caso {
        const char* nome;
        QByteArray arquivo;
        const char* esperado;  // the start of the message, then a part of it
        const char* trecho;
    };
    // Last-line cut: 1608 - 100 = 1508 bytes leaves 302 of the trailer, which starts at 1206.
    // Cutting at 3 × 402 keeps whole lines but drops the trailer. Other cases check a blank inner
    // line (0 characters), a missing header and mixed 240/400 widths.
    const Caso casos[] = {
        {"linha de 399", Arquivo({bom, bom.left(399)}), "Linha 3: 1", "399 caracteres em vez de 400"},
        {"byte a mais na coluna 250", inserido, "Linha 2: 1", "401 caracteres em vez de 400"},
        {"última linha cortada", valido.left(valido.size() - 100), "Linha 4: 9", "302 caracteres em vez de 400"},
        {"cortado entre linhas", valido.left(3 * 402), "Linha 3: 1", "trailer"},
        {"fim de linha só com CR", soCR, "Linha 1: 0", "só com CR"},
        {"tipo de registro X", Arquivo({bom, Linha(400).em(1, "X").texto, bom}), "Linha 3: X", "tipo de registro"},
        {"240 de tipo X", Arquivo({SegmentoP("P-1", "10042024", "0000000000120", "50"), Linha(240).em(8, "X").texto}),
         "Linha 3: ", "tipo de registro"},
        {"240 e 400 no mesmo arquivo", Arquivo({bom, SegmentoP("P-1", "10042024", "0000000000120", "50")}), "Linha 3: ",
         "240 caracteres em vez de 400"},
        {"sem header", ParaWindows1252(QStringList{bom, Linha(400).em(1, "9").texto}.join(QStringLiteral("\r\n"))),
         "Linha 1: 1", "header"},
        {"UTF-8 de 401 caracteres", ParaWindows1252(Linha(400).em(1, "0").texto) + "\r\n" + utf8Longo.toUtf8() + "\r\n",
         "Linha 2: 1", "em vez de 400"},
        {"linha vazia antes do trailer", Arquivo({bom, QString(), bom}), "Linha 3: ", "0 caracteres em vez de 400"},
    };
    for (const Caso& c : casos) {
        QList<TituloRemessaAditivo> t;
        QString erro;
        EXPECT_FALSE(LeRemessaAditivo(c.arquivo, &t, &erro)) << c.nome;
        EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.esperado))) << c.nome << ": " << erro.toStdString();
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.trecho))) << c.nome << ": " << erro.toStdString();
        EXPECT_TRUE(t.isEmpty()) << c.nome;
    }
    // An empty file holds no title and nothing bad; the end-of-file byte and blank lines at the end neither.
    for (const QByteArray& nada : {QByteArray(), QByteArray("\r\n"), QByteArray("\x1a")}) {
        QList<TituloRemessaAditivo> t;
        QString erro;
        EXPECT_TRUE(LeRemessaAditivo(nada, &t, &erro)) << erro.toStdString();
        EXPECT_TRUE(t.isEmpty());
    }
    QList<TituloRemessaAditivo> t;
    QString erro;
    // A trailing blank line plus an end-of-file byte after a valid file still gives both titles.
    EXPECT_TRUE(LeRemessaAditivo(valido + "\r\n\x1a", &t, &erro)) << erro.toStdString();
    EXPECT_EQ(t.size(), 2);
}

TEST(LeituraRemessa, LinhasAleatoriasECortadasNaoQuebram)
{
    // Fixed seed, so any failing input can be reproduced. The result is never checked; the test
    // only requires that none of the 3000 files crashes or hangs the reader.
    QRandomGenerator r(4242);
    const QString base = Detalhe400({"D-1", "150324", "00000000012", "34", kCnpjValido, "A", "R"});
    const QString p = SegmentoP("P-1", "10042024", "0000000000120", "50");
    for (int i = 0; i < 3000; ++i) {
        QByteArray b;
        const int n = 1 + int(r.bounded(5));
        for (int l = 0; l < n; ++l) {
            QByteArray linha;
            switch (r.bounded(3)) {
            case 0:
                linha = ParaWindows1252(base.left(int(r.bounded(401))));
                break;
            case 1:
                linha = ParaWindows1252(p);
                // Any byte value may replace one column, including CR or LF, which splits the line
                // in two.
                linha[int(r.bounded(240))] = char(r.bounded(256));
                break;
            default:
                linha.resize(r.bounded(2) ? 240 : 400);
                for (char& c : linha)
                    c = char(r.bounded(256));
            }
            b += linha + (r.bounded(2) ? "\r\n" : "\n");
        }
        QList<TituloRemessaAditivo> t;
        QString erro;
        LeRemessaAditivo(b, &t, &erro);
    }
}

TEST(LeituraRemessa, NumeroDaCasaETaxa)
{
    // A single ", number" is taken out of the street and the rest is kept: "RUA DAS FLORES, 120
    // FUNDOS" gives 120 and "RUA DAS FLORES FUNDOS".
    const EnderecoSeparado um = SeparaNumeroEndereco(QStringLiteral("RUA DAS FLORES, 120 FUNDOS"));
    EXPECT_EQ(um.numero, 120);
    EXPECT_EQ(um.rua, QStringLiteral("RUA DAS FLORES FUNDOS"));
    // With two comma-separated parts after the street, the number stays 0 and the address is kept
    // as written.
    const EnderecoSeparado dois = SeparaNumeroEndereco(QStringLiteral("RUA X, 120, APTO 3"));
    EXPECT_EQ(dois.numero, 0);
    EXPECT_EQ(dois.rua, QStringLiteral("RUA X, 120, APTO 3"));
    // Blank, zero, negative and non-numeric fees are all refused. The decimal comma is read, so
    // "1,95" gives 195 cents.
    for (const char* t : {"", "0", "0,00", "-1", "abc"})
        EXPECT_FALSE(TaxaImportacao(QString::fromLatin1(t))) << t;
    EXPECT_EQ(TaxaImportacao(QStringLiteral("1,95")), Dinheiro::deCentavos(195));
}

class ImportaCnab : public AditivoTeste {
protected:
    // Registers document type 1, the only valid one, so "9" is refused. It gives kSacado the CPF
    // and the complement 'SALA 2', sets filial 1's client code range to 1 to 400, and creates the
    // aditivo `cod` that every import targets.
    void SetUp() override
    {
        AditivoTeste::SetUp();
        GravaLinha(*base, "TIPOD_CC.DB", {{"TDoc_Cod", 1}, {"TDOC_NOME", "DUPLICATA"}});
        Consulta(*base, QStringLiteral("UPDATE Clifor SET CGC = ?, COMPLEMENTO = 'SALA 2' WHERE Cod_Clifor = ?"),
                 {QString::fromLatin1(kCpfValido), kSacado})
            .executa();
        Consulta(*base, QStringLiteral("UPDATE Limitcod SET Cod_IniCli = 1, Cod_FimCli = 400 WHERE Filial = 1")).executa();
        cod = novoAditivo();
    }
    // Runs the import of `conteudo` on `hoje`, fee "1,95", the review declined.
    ResultadoImportacao importa(const QByteArray& conteudo, const QDate& hoje,
                                std::function<void(QList<RevisaoSacado>&, const QStringList&)> revisa = {})
    {
        // Writes the contents to a temporary file; escolheArquivo hands its path to the import
        // instead of asking.
        const QString caminho = dir.filePath(QStringLiteral("remessa.rem"));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        f.close();
        Tabela a(*base, QStringLiteral("Aditivo.DB"));
        // Limits the Aditivo table to key (1, cod), so the current aditivo is the one made in
        // SetUp.
        a.defineFaixa({1, cod}, {1, cod});
        EXPECT_TRUE(a.abre());
        ImportacaoRemessa p;
        p.hoje = hoje;
        // With the document type given here, the first queued dialog answer goes to the fee.
        // TipoETaxaInvalidosTerminamSemGravar leaves this empty and answers the type first.
        p.tipoDocParametro = QStringLiteral("1");
        p.escolheArquivo = [caminho] { return caminho; };
        // Records each title the import shows, prefixed INS or ALT by `alt`, so tests can check
        // order and kind.
        p.mostraTitulo = [this](bool alt, const QString& texto, int, int) {
            rotulos << (alt ? QStringLiteral("ALT : ") : QStringLiteral("INS : ")) + texto;
        };
        p.revisa = std::move(revisa);
        return ImportaTitulosCnab(*base, AditivoAtual::doAditivo(*base, a, 0), p);
    }
    QByteArray tres() const
    {
        // N-1 creates a sacado by CNPJ, with a house number in its address. N-2 is due on the
        // first test's import day. N-3 goes to the existing sacado by CPF.
        return Arquivo({Detalhe400({"N-1", "200324", "00000000012", "34", kCnpjValido, "NOVO SACADO", "RUA A, 120 FUNDOS"}),
                        Detalhe400({"N-2", "050324", "00000000100", "00", kCpfValido, "SACADO DEZ", "RUA B SALA 2"}),
                        Detalhe400({"N-3", "060324", "00000000200", "00", kCpfValido, "SACADO DEZ", "RUA B SALA 2"})});
    }
    QTemporaryDir dir;
    QString cod;
    QStringList rotulos;
};

TEST_P(ImportaCnab, CompraOsTitulosECriaOSacado)
{
    inst.dialogos.responde("1,95");
    inst.dialogos.responde(false);  // no review
    // N-2, due on the import day, is refused with a message before saving. So two are included,
    // and recusados, which holds refusals from the save, stays empty.
    const ResultadoImportacao r = importa(tres(), QDate(2024, 3, 5));
    EXPECT_TRUE(r.gravado);
    EXPECT_EQ(r.incluidos, 2);
    EXPECT_TRUE(r.recusados.isEmpty());
    const QStringList m = inst.dialogos.textos(QStringLiteral("mensagem"));
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Duplicata com data de vencto igual ou inferior a data atual :\r\rCliente : "
                                               "SACADO DEZ  |  Duplicata  : N-2  |  \r\rVencimento : 05/03/2024")));
    EXPECT_TRUE(m[0].endsWith(QStringLiteral("\r\rREGISTRO NÃO SERÁ IMPORTADO")));
    EXPECT_EQ(m[1], QStringLiteral("Ok, procedimento concluído!!!"));
    // The new sacado keeps number 0 until a review is applied; the old one is found by CGC.
    Consulta s(*base, QStringLiteral("SELECT Cod_Clifor, NUMERO, ENDERECO, Cod_Pais FROM Clifor WHERE CGC = ?"),
               {QString::fromLatin1(kCnpjValido)});
    ASSERT_TRUE(s.executa() && s.proximo());
    const int novo = int(s.inteiro(QStringLiteral("Cod_Clifor")));
    EXPECT_EQ(s.inteiro(QStringLiteral("NUMERO")), 0);
    EXPECT_EQ(s.texto(QStringLiteral("ENDERECO")), QStringLiteral("RUA A FUNDOS"));
    // Ordered by number, N-1 comes first with the new sacado and N-3 second with kSacado. DATA_ENT
    // is the import day and Contrato is the aditivo code.
    Consulta q(*base, QStringLiteral("SELECT Cod_Clifor, VALOR, Taxa_Cobr, DATA_ENT, TDoc_Cod, Contrato FROM Duplicat "
                                     "ORDER BY DUPLICATA"));
    ASSERT_TRUE(q.executa() && q.proximo());
    EXPECT_EQ(q.inteiro(QStringLiteral("Cod_Clifor")), novo);
    EXPECT_EQ(q.dinheiro(QStringLiteral("VALOR")), R("12,34"));
    EXPECT_EQ(q.dinheiro(QStringLiteral("Taxa_Cobr")), R("1,95"));
    EXPECT_EQ(q.data(QStringLiteral("DATA_ENT")), QDate(2024, 3, 5));
    EXPECT_EQ(q.texto(QStringLiteral("Contrato")), cod);
    ASSERT_TRUE(q.proximo());
    EXPECT_EQ(q.inteiro(QStringLiteral("Cod_Clifor")), kSacado);
    // Each bought title is linked in Aditdupl and mirrored in DUPLICA2.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Aditdupl WHERE Aditivo = ?", {cod}), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DUPLICA2"), 2);
    ASSERT_EQ(rotulos.size(), 2);
    EXPECT_TRUE(rotulos[0].startsWith(QStringLiteral("INS : Cliente : NOVO SACADO  |  Duplicata  : N-1")));
}

TEST_P(ImportaCnab, RepetidoPerguntaENaoCompraDeNovoOuAlteraOJaComprado)
{
    const QByteArray a = Arquivo({SegmentoP("P-1", "20032024", "0000000000100", "00"),
                                  SegmentoQ(kCpfValido, "SACADO DEZ", "RUA B"),
                                  SegmentoP("P-2", "21032024", "0000000000200", "00"),
                                  SegmentoQ(kCpfValido, "SACADO DEZ", "RUA B")});
    inst.dialogos.responde("1,95");
    inst.dialogos.responde(false);
    ASSERT_EQ(importa(a, QDate(2024, 3, 5)).incluidos, 2);
    // No to every question: nothing changes.
    inst.dialogos.responde("1,95");
    // Answers the fee, then No to each "already exists" question and to the revisa question.
    inst.dialogos.responde(false);
    inst.dialogos.responde(false);
    inst.dialogos.responde(false);
    const ResultadoImportacao n = importa(a, QDate(2024, 3, 6));
    EXPECT_EQ(n.incluidos + n.alterados, 0);
    // The dialog log is not cleared between imports, so confirmations from the first import come
    // first in this list.
    const QStringList c = inst.dialogos.textos(QStringLiteral("confirma"));
    ASSERT_GE(c.size(), 4);
    EXPECT_TRUE(c[2].startsWith(QStringLiteral("Duplicata já existe neste aditivo :\r\rCliente : SACADO DEZ")));
    EXPECT_TRUE(c[2].endsWith(QStringLiteral("\r\rDeseja alterar a já existente?")));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Duplicat"), 2);
    // Yes, another day: the titles bought on the 5th are changed, not skipped.
    const QByteArray b = Arquivo({SegmentoP("P-1", "20032024", "0000000000150", "00"),
                                  SegmentoQ(kCpfValido, "SACADO DEZ", "RUA B")});
    // Answers the fee 2,00, then Yes to change P-1, then No to revisa.
    inst.dialogos.responde("2,00");
    inst.dialogos.responde(true);
    inst.dialogos.responde(false);
    const ResultadoImportacao s = importa(b, QDate(2024, 3, 7));
    EXPECT_EQ(s.alterados, 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Duplicat"), 2);
    Consulta q(*base, QStringLiteral("SELECT VALOR, Taxa_Cobr, DATA_ENT FROM Duplicat WHERE DUPLICATA = 'P-1'"));
    ASSERT_TRUE(q.executa() && q.proximo());
    EXPECT_EQ(q.dinheiro(QStringLiteral("VALOR")), R("150"));
    EXPECT_EQ(q.dinheiro(QStringLiteral("Taxa_Cobr")), R("2"));
    // The change updates value and fee but keeps the first purchase date, the 5th, not the 7th.
    EXPECT_EQ(q.data(QStringLiteral("DATA_ENT")), QDate(2024, 3, 5));
    EXPECT_TRUE(rotulos.last().startsWith(QStringLiteral("ALT : ")));
}

TEST_P(ImportaCnab, LinhaRuimNoMeioNadaImporta)
{
    QByteArray letra = tres();
    letra.replace("00000000100", "000000001X0");
    QByteArray inserido = tres();
    inserido.insert(2 * 402 + 249, '0');  // line 3, column 250
    for (const QByteArray& a : {letra, inserido}) {
        inst.dialogos.registro.clear();
        inst.dialogos.responde("1,95");
        // Only the fee is answered. The file fails its check before any confirmation or message,
        // so nothing is written, not even N-1's new sacado.
        const ResultadoImportacao r = importa(a, QDate(2024, 3, 1));
        EXPECT_FALSE(r.gravado);
        const QStringList e = inst.dialogos.textos(QStringLiteral("erro"));
        ASSERT_EQ(e.size(), 1);
        EXPECT_TRUE(e[0].startsWith(QStringLiteral("Erro no procedimento : \r\rLinha 3: 1"))) << e[0].toStdString();
        EXPECT_EQ(conta("SELECT COUNT(*) FROM Duplicat"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM Clifor WHERE CGC = ?", {QString::fromLatin1(kCnpjValido)}), 0);
        EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("confirma")).isEmpty());
        EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("mensagem")).isEmpty());
    }
}

TEST_P(ImportaCnab, ArquivoSemTitulosEhUmaMensagem)
{
    // No bytes at all, or a header and trailer with no details, gives an information message and
    // not an error.
    for (const QByteArray& a : {QByteArray(), Arquivo({})}) {
        inst.dialogos.registro.clear();
        inst.dialogos.responde("1,95");
        EXPECT_FALSE(importa(a, QDate(2024, 3, 5)).gravado);
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
                  QStringList{QStringLiteral("O arquivo não traz nenhum título: nada foi importado.")});
        EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).isEmpty());
    }
}

TEST_P(ImportaCnab, TipoETaxaInvalidosTerminamSemGravar)
{
    struct Caso {
        const char* tipo;
        const char* taxa;
        const char* mensagem;
    };
    // The type is asked first because tipoDocParametro is empty. An invalid type stops before the
    // fee question, so only its answer is queued. A blank or zero fee stops after it.
    for (const Caso& c : {Caso{"", nullptr, "Codigo de documento invalido. Tente novamente!"},
                          Caso{"9", nullptr, "Codigo de documento invalido. Tente novamente!"},
                          Caso{"1", "0,00", "Taxa não informada!"}, Caso{"1", "", "Taxa não informada!"}}) {
        inst.dialogos.registro.clear();
        Tabela a(*base, QStringLiteral("Aditivo.DB"));
        a.defineFaixa({1, cod}, {1, cod});
        ASSERT_TRUE(a.abre());
        ImportacaoRemessa p;
        p.hoje = QDate(2024, 3, 5);
        inst.dialogos.responde(c.tipo);
        if (c.taxa)
            inst.dialogos.responde(c.taxa);
        bool pediuArquivo = false;
        // The file chooser must never be reached: type and fee are checked before the file is
        // asked for.
        p.escolheArquivo = [&] { return (pediuArquivo = true, QString()); };
        ImportaTitulosCnab(*base, AditivoAtual::doAditivo(*base, a, 0), p);
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_FALSE(pediuArquivo);
    }
}

TEST_P(ImportaCnab, RecusadoPeloGravarFicaDeForaERevisaoAplicada)
{
    // Due before the aditivo's date: the save refuses it, the others are bought.
    const QByteArray a = Arquivo({Detalhe400({"V-1", "250224", "00000000012", "34", kCnpjValido, "NOVO", "RUA A, 120 FUNDOS"}),
                                  Detalhe400({"V-2", "200324", "00000000050", "00", kCnpjValido, "NOVO", "RUA A, 120 FUNDOS"})});
    // Answers the fee, then Yes twice, so revisa runs and its changes are saved.
    inst.dialogos.responde("1,95");
    inst.dialogos.responde(true);
    inst.dialogos.responde(true);
    QStringList vistos;
    // Both titles share one CNPJ, so revisa sees one new sacado. The second argument lists
    // incorrect documents and stays empty here.
    const ResultadoImportacao r = importa(a, QDate(2024, 2, 20), [&](QList<RevisaoSacado>& l, const QStringList& inc) {
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l[0].numero, 120);
        EXPECT_EQ(l[0].rua, QStringLiteral("RUA A FUNDOS"));
        EXPECT_EQ(l[0].endArqTxt, QStringLiteral("RUA A, 120 FUNDOS"));
        l[0].nome = QStringLiteral("NOVO CORRIGIDO");
        vistos = inc;
    });
    EXPECT_EQ(r.incluidos, 1);
    ASSERT_EQ(r.recusados.size(), 1);
    // Refusals from the save are prefixed by the title number.
    EXPECT_TRUE(r.recusados[0].startsWith(QStringLiteral("V-1: Data de vencimento inferior")));
    EXPECT_TRUE(vistos.isEmpty());
    Consulta s(*base, QStringLiteral("SELECT NOME, NUMERO FROM Clifor WHERE CGC = ?"), {QString::fromLatin1(kCnpjValido)});
    ASSERT_TRUE(s.executa() && s.proximo());
    EXPECT_EQ(s.texto(QStringLiteral("NOME")), QStringLiteral("NOVO CORRIGIDO"));
    EXPECT_EQ(s.inteiro(QStringLiteral("NUMERO")), 120);
    // A single Clifor row: the renamed sacado with number 120, created once for both titles.
    EXPECT_FALSE(s.proximo());
}

TEST_P(ImportaCnab, CnpjIncorretoListadoETituloCompradoMesmoAssim)
{
    const QByteArray a = Arquivo({Detalhe400({"C-1", "200324", "00000000050", "00", "12345678000100", "ERRADO", "RUA"})});
    inst.dialogos.responde("1,95");
    inst.dialogos.responde(true);
    inst.dialogos.responde(false);
    QStringList vistos;
    EXPECT_EQ(importa(a, QDate(2024, 3, 5), [&](QList<RevisaoSacado>&, const QStringList& inc) { vistos = inc; }).incluidos,
              1);
    // The document is listed as "Cnpj Incorreto :document-name", yet the title is still bought.
    EXPECT_EQ(vistos, QStringList{QStringLiteral("Cnpj Incorreto :12345678000100-ERRADO")});
}

// Every ImportaCnab test runs once on SQLite and once on PostgreSQL, named by NomeBase.
INSTANTIATE_TEST_SUITE_P(Bases, ImportaCnab, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
