// The payables listings as text pages: the return file's three layouts, the remittance read
// back, an empty first line, a missing file and a garbled record.
#include "EmpresaTeste.h"
#include "InteracaoRoteiro.h"
#include "collection/payables/ListagemPagar.h"
#include "core/Impressao.h"
#include "core/ImpressaoTela.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A record of `largura` blanks with fields put at 1-based columns.
struct Registro {
    // The record text; it stays `largura` characters long only while every field ends inside it,
    // since QString::replace past the end extends the string.
    QString t;
    explicit Registro(int largura) : t(largura, QLatin1Char(' ')) {}
    Registro& em(int coluna, const QString& v)
    {
        // Column 1 maps to index 0 and the field overwrites exactly v.size() blanks, so em(42,
        // "*A-1") covers indices 41 to 44; a later call wins where two fields overlap.
        t.replace(coluna - 1, v.size(), v);
        return *this;
    }
    // Latin-1 gives one character per byte, so these column positions still hold after lista()
    // writes the text with toLatin1().
    Registro& em(int coluna, const char* v) { return em(coluna, QString::fromLatin1(v)); }
};

class ListagemPagar : public ::testing::Test {
protected:
    // Two suppliers, 1234 and 950123, each with one title of branch 1 and system "1": A-1 for
    // 100,00 and C-1 for 50,00, both due 15/03/2012.
    void SetUp() override
    {
        base = &inst.empresaPadrao();
        inst.sessao.CodigoFilial = 1;
        inst.sessao.SistemaAtual = QStringLiteral("1");
        GravaLinha(*base, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 1234}, {"NOME", "FORNECEDOR SUL"}});
        GravaLinha(*base, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 950123}, {"NOME", "FORNECEDOR C"}});
        GravaLinha(*base, QStringLiteral("Duplicat.DB"),
                   {{"Filial", 1}, {"SISTEMA", "1"}, {"Cod_Clifor", 1234}, {"DUPLICATA", "A-1"}, {"DATA_ENT", QDate(2012, 2, 1)},
                    {"VALOR", 100.0}, {"DATA_VEN", QDate(2012, 3, 15)}});
        GravaLinha(*base, QStringLiteral("Duplicat.DB"),
                   {{"Filial", 1}, {"SISTEMA", "1"}, {"Cod_Clifor", 950123}, {"DUPLICATA", "C-1"}, {"DATA_ENT", QDate(2012, 2, 1)},
                    {"VALOR", 50.0}, {"DATA_VEN", QDate(2012, 3, 15)}});
    }
    // Writes the lines as a CRLF-terminated Latin-1 file, sends printing to a port file at 66
    // lines a page and runs the given listing; returns nullopt when the listing returns false, and
    // an empty list when it returns true but wrote no port file.
    std::optional<QStringList> lista(const QStringList& linhas, bool (*imprime)(const QString&))
    {
        // Impressao() is shared state, so it is reset before and after each run; otherwise one
        // test's destination and page length would carry into the next.
        ReiniciaImpressao();
        const QString arquivo = inst.arquivo(QStringLiteral("PAGAR.RET")), porta = inst.arquivo(QStringLiteral("porta.prn"));
        QFile a(arquivo);
        EXPECT_TRUE(a.open(QIODevice::WriteOnly));
        a.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        a.close();
        // Removing the previous port file means whatever is read below was written by this run
        // alone.
        QFile::remove(porta);
        inst.sessao.PortaImpressao = porta;
        Impressao().DestinoImpressao = 'I';
        Impressao().PrefixoImpressao.clear();
        Impressao().LinhasPorPagina = 66;
        const bool ok = imprime(arquivo);
        QFile p(porta);
        std::optional<QStringList> r;
        if (ok)
            r = p.open(QIODevice::ReadOnly) ? TextoVisualizacao(p.readAll()).split(QLatin1Char('\n')) : QStringList();
        ReiniciaImpressao();
        return r;
    }
    // Returns the first line containing t, or an empty string; mid() on an empty string is empty,
    // so a missing row fails the EXPECT_EQ checks instead of crashing.
    QString linhaCom(const QStringList& l, const QString& t)
    {
        for (const QString& x : l)
            if (x.contains(t))
                return x;
        return QString();
    }
    // SQLite-backed installation; `base` points into it and is valid only while `inst` lives.
    InstalacaoTeste inst{TipoBase::SQLite};
    BaseDados* base = nullptr;
};

TEST_F(ListagemPagar, RetornoDosTresLeiautes)
{
    // Record a is 500 characters wide, with fields at columns 376, 388, 424 and 488, past column
    // 400; its printed row is found by the text 00000000777 at column 388.
    const Registro a = Registro(500).em(1, "1").em(42, "*A-1       00123420120201").em(376, "00150312").em(388, "00000000777")
                           .em(424, "0000000000250").em(488, "0000000009750");
    // Records b and c are 400 wide, type "2", and differ at column 65 ("0" against "9") and in the
    // key text they carry.
    const Registro b = Registro(400).em(1, "2").em(65, "0").em(24, "*A-1       00123420120201").em(13, "00000000888")
                           .em(376, "00").em(100, "160312").em(66, "0000000001000");
    const Registro c = Registro(400).em(1, "2").em(65, "9").em(231, "*C-1       0123").em(13, "00000000999").em(376, "00")
                           .em(100, "170312").em(66, "0000000005000");
    // The script records every dialog shown from here on; a clean file must show no "mensagem".
    InteracaoRoteiro roteiro;
    const auto l = lista({QStringLiteral("0HEADER"), a.t, b.t, c.t, QStringLiteral("9")}, &ImprimeListagemRetornoPagar);
    ASSERT_TRUE(l);
    EXPECT_TRUE(roteiro.textos(QStringLiteral("mensagem")).isEmpty()) << roteiro.registro.join(QLatin1Char('|')).toStdString();
    const QString la = linhaCom(*l, QStringLiteral("00000000777"));
    // mid() is 0-based, so mid(11, 6) is printed columns 12 to 17.
    EXPECT_EQ(la.mid(11, 6), QStringLiteral("001234"));
    EXPECT_EQ(la.mid(71, 8), QStringLiteral("15/03/12"));
    EXPECT_EQ(la.mid(80, 10), QStringLiteral("     97,50"));
    EXPECT_EQ(la.mid(91, 10), QStringLiteral("      2,50"));
    EXPECT_EQ(linhaCom(*l, QStringLiteral("00000000888")).mid(91, 10), QStringLiteral("      0,00"));
    const QString lc = linhaCom(*l, QStringLiteral("00000000999"));
    EXPECT_EQ(lc.mid(11, 6), QStringLiteral("950123"));
    EXPECT_EQ(lc.mid(18, 12), QStringLiteral("FORNECEDOR C"));
    EXPECT_EQ(lc.mid(91, 10), QStringLiteral("      0,00"));
    const QString t = linhaCom(*l, QStringLiteral("TOTAL:"));
    // The count is zero-filled to four places, and 157,50 is 97,50 + 10,00 + 50,00: the amounts at
    // column 488 of a and at column 66 of b and c, read as cents.
    EXPECT_EQ(t.mid(50, 24), QStringLiteral("TOTAL:  0003 DUPLICATA(S"));
    EXPECT_EQ(t.mid(78, 12), QStringLiteral("      157,50"));
}

TEST_F(ListagemPagar, RemessaLidaDeVoltaComVencimento)
{
    // Detail of a 240-column file: "3" at column 8, date 15032012 printed as 15/03/12, and value
    // 000000000010000 (cents) printed as 100,00.
    const QString j = Registro(240).em(8, "3").em(92, "15032012").em(100, "000000000010000").em(183, "A-1       ").em(193, "000000").t;
    // A header starting "34100000" and a trailer with "9" at column 8 surround the single detail.
    const auto l = lista({QStringLiteral("34100000"), j, Registro(240).em(8, "9").t}, &ImprimeListagemRemessaPagar);
    ASSERT_TRUE(l);
    const QString d = linhaCom(*l, QStringLiteral("A-1"));
    // Code 0: the supplier of the title of that number, value and due date.
    EXPECT_EQ(d.mid(11, 6), QStringLiteral("001234"));
    EXPECT_EQ(d.mid(54, 8), QStringLiteral("15/03/12"));
    EXPECT_EQ(d.mid(70, 10), QStringLiteral("    100,00"));
    EXPECT_TRUE(linhaCom(*l, QStringLiteral("TOTAL:")).contains(QStringLiteral("DUPLICATA(S)")));
}

TEST_F(ListagemPagar, ArquivoAusenteVazioOuComCampoRuim)
{
    InteracaoRoteiro roteiro;
    // The listing is called directly because lista() would create the file; a missing file returns
    // false after one message.
    EXPECT_FALSE(ImprimeListagemRemessaPagar(inst.arquivo(QStringLiteral("nao-existe.PGE"))));
    EXPECT_EQ(roteiro.textos(QStringLiteral("mensagem")), QStringList{QStringLiteral("Arquivo De Remessa Nao Foi Encontrado")});
    // An empty first line: no page at all.
    const auto vazio = lista({QString(), QStringLiteral("9")}, &ImprimeListagemRetornoPagar);
    ASSERT_TRUE(vazio);
    // The listing returned true yet printed nothing but blanks.
    EXPECT_TRUE(vazio->join(QString()).trimmed().isEmpty());
    // Same layout as the detail above, but the value field holds a letter.
    const QString ruim = Registro(240).em(8, "3").em(92, "15032012").em(100, "00000000001X000").em(183, "A-1").em(193, "001234").t;
    EXPECT_FALSE(lista({ruim}, &ImprimeListagemRemessaPagar));
    // The script has been recording since the missing-file call, so a single "erro" means only the
    // garbled record raised one.
    ASSERT_EQ(roteiro.textos(QStringLiteral("erro")).size(), 1);
    EXPECT_TRUE(roteiro.textos(QStringLiteral("erro"))[0].startsWith(QStringLiteral("Linha 1 ")));
}

}  // namespace
