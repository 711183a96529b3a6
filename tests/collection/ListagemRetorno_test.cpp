// The return listing: records with their titles and amounts, line 2 only when it says
// something, the totals with the return number, and pages that never lose a line.
#include "ArquivosRetornoTeste.h"
#include "EmpresaTeste.h"
#include "collection/returns/ListagemRetorno.h"
#include "collection/returns/RetornoBanco.h"
#include "core/Impressao.h"

#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {
using namespace retorno_teste;

// Receivables setup: branch 1, system "0", client 123 with title A-10 of 100,00 due 30/03/2009,
// occurrence 6 of bank 237 named LIQUIDACAO NORMAL, and a Bradesco account 237.
class ListagemRetorno : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = &inst.empresaPadrao();
        inst.sessao.CodigoFilial = 1;
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.TituloSistema = QStringLiteral("CONTAS A RECEBER");
        GravaLinha(*base, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 123}, {"NOME", "CLIENTE UM"}});
        GravaLinha(*base, QStringLiteral("Duplicat.DB"),
                   {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 123}, {"DUPLICATA", "A-10"}, {"DATA_ENT", QDate(2009, 3, 15)},
                    {"VALOR", 100.0}, {"DATA_VEN", QDate(2009, 3, 30)}});
        GravaLinha(*base, QStringLiteral("Ocorrenc.DB"), {{"Cod_Banco", 237}, {"Cod_Ocorr", 6}, {"NOME_OCOR", "LIQUIDACAO NORMAL"}});
        conta.numero = QStringLiteral("237");
        conta.abrev = QStringLiteral("BRADESCO");
    }
    // The listing printed to a file: its pages' lines, or nothing when refused.
    std::optional<QStringList> lista(const QByteArray& conteudo, int linhasPagina, bool nomes = false)
    {
        ReiniciaImpressao();
        const QString arquivo = inst.arquivo(QStringLiteral("CB.RET")), porta = inst.arquivo(QStringLiteral("porta.prn"));
        QFile a(arquivo);
        EXPECT_TRUE(a.open(QIODevice::WriteOnly));
        a.write(conteudo);
        a.close();
        // Removing the previous port file keeps a stale listing from being read as this run's
        // output.
        QFile::remove(porta);
        inst.sessao.PortaImpressao = porta;
        Impressao().DestinoImpressao = 'I';
        Impressao().PrefixoImpressao.clear();
        Impressao().LinhasPorPagina = linhasPagina;
        const bool ok = ImprimeListagemRetorno(arquivo, conta, nomes);
        QFile p(porta);
        std::optional<QStringList> r;
        // A listing is kept only when it returned true and its port file exists.
        if (ok && p.open(QIODevice::ReadOnly))
            r = TextoVisualizacao(p.readAll()).split(QLatin1Char('\n'));
        ReiniciaImpressao();
        return r;
    }
    // A 400-column detail paying `pago` cents with `tarifa` cents of fee at column 176 and
    // 000000000777 at column 71; detalhe(10000) prints as 100,00.
    QString detalhe(qint64 pago, qint64 tarifa = 0)
    {
        Linha d = detalhe400();
        d.em(254, zeros(pago, 13)).em(267, zeros(0, 13)).em(176, zeros(tarifa, 13)).em(71, "000000000777");
        return d.t;
    }
    InstalacaoTeste inst;
    BaseDados* base = nullptr;
    // SetUp rebuilds the account for each test; tests that set numero for a case rely on that.
    ContaBanco conta;
};

TEST_F(ListagemRetorno, RegistrosSegundaLinhaETotalComNumeroDoRetorno)
{
    // All zeros except the type "1", 25 blanks at column 38 (so no title is found), occurrence 06
    // and 2500 cents paid.
    Linha semChave(400, QLatin1Char('0'));
    semChave.em(1, "1").em(38, "                         ").em(109, "06").em(254, zeros(2500, 13));
    const auto paginas = lista(arquivo400("237", {detalhe(10000), detalhe(5000, 150), semChave.t}), 66);
    ASSERT_TRUE(paginas);
    const QString texto = paginas->join(QLatin1Char('\n'));
    const QStringList l = *paginas;
    auto linhaCom = [&](const QString& t) {
        for (const QString& x : l)
            if (x.contains(t))
                return x;
        return QString();
    };
    const QString primeira = linhaCom(QStringLiteral("A-10"));
    // Client code and name follow the title number at printed columns 12 to 28.
    EXPECT_EQ(primeira.mid(11, 17), QStringLiteral("000123 CLIENTE UM"));
    EXPECT_EQ(primeira.mid(50, 12), QStringLiteral("000000000777"));
    EXPECT_EQ(primeira.mid(64, 2), QStringLiteral("06"));
    EXPECT_EQ(primeira.mid(68, 8), QStringLiteral("20/03/09"));
    EXPECT_EQ(primeira.mid(77, 13).trimmed(), QStringLiteral("100,00"));
    // The fee makes the second record print its second line.
    EXPECT_EQ(linhaCom(QStringLiteral("1,50")).mid(91, 13).trimmed(), QStringLiteral("1,50"));
    const QString total = linhaCom(QStringLiteral("TOTAL:"));
    EXPECT_TRUE(total.startsWith(QStringLiteral("RETORNO No: 0001234")));
    // Three records counted; 175,00 is 100,00 + 50,00 + 25,00.
    EXPECT_EQ(total.mid(58, 4), QStringLiteral("0003"));
    EXPECT_EQ(total.mid(81, 16).trimmed(), QStringLiteral("175,00"));
    // Only the fee's record has a second line unless the names are asked for.
    EXPECT_EQ(texto.count(QStringLiteral("LIQUIDACAO NORMAL")), 0);
    const auto comNomes = lista(arquivo400("237", {detalhe(10000), detalhe(5000, 150), semChave.t}), 66, true);
    ASSERT_TRUE(comNomes);
    // With names, each of the three records prints its occurrence name once.
    EXPECT_EQ(comNomes->join(QLatin1Char('\n')).count(QStringLiteral("LIQUIDACAO NORMAL")), 3);
}

TEST_F(ListagemRetorno, PaginaCurtaNaoPerdeLinhas)
{
    QStringList detalhes;
    // Forty records with a fee of 1,00, so each prints two lines: eighty detail lines across pages
    // of 58, 30 and 66 lines.
    for (int i = 0; i < 40; ++i)
        detalhes << detalhe(1000, 100);
    for (int pagina : {58, 30, 66}) {
        const auto l = lista(arquivo400("237", detalhes), pagina, false);
        ASSERT_TRUE(l) << pagina;
        // Every record's two lines and the totals are printed.
        const QString texto = l->join(QLatin1Char('\n'));
        EXPECT_EQ(texto.count(QStringLiteral("A-10")), 40) << pagina;
        // Exactly forty fee lines at each page size means no line is lost or repeated at a page
        // break.
        EXPECT_EQ(texto.count(QStringLiteral("         1,00")), 40) << pagina;
        EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL:"))) << pagina;
    }
}

TEST_F(ListagemRetorno, OutrosTiposDeRegistroESegmentoTSemChave)
{
    // A bank's own record type is listed as a type "1" detail; one that cannot be read refuses
    // the listing, while the settlement's reading takes the file and leaves the record aside.
    Linha outro(400);
    // A detalhe(3000) record retyped as "4".
    outro.t = detalhe(3000);
    outro.em(1, "4");
    const auto l = lista(arquivo400("237", {detalhe(10000), outro.t}), 66);
    ASSERT_TRUE(l);
    const QString texto = l->join(QLatin1Char('\n'));
    EXPECT_EQ(texto.count(QStringLiteral("A-10")), 2);
    // Two records counted and 130,00 = 100,00 + 30,00.
    EXPECT_TRUE(texto.contains(QStringLiteral("0002")));
    EXPECT_TRUE(texto.contains(QStringLiteral("130,00")));
    // Column 259 falls inside the amount field that starts at 254, so the record can no longer be
    // read.
    outro.em(259, "X");
    const QByteArray ruim = arquivo400("237", {detalhe(10000), outro.t});
    EXPECT_FALSE(lista(ruim, 66));
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).last().contains(QStringLiteral("linha 3")));
    ArquivoRetorno a;
    QString erro;
    // The settlement reader still accepts the file and marks only the unreadable record in its
    // `falha`.
    ASSERT_TRUE(RetornoCnab400(ruim, QStringLiteral("237"), &a, &erro)) << erro.toStdString();
    ASSERT_EQ(a.registros.size(), 2);
    EXPECT_TRUE(a.registros[0].falha.isEmpty());
    EXPECT_FALSE(a.registros[1].falha.isEmpty());

    // CNAB 240: the U after a T without key shows its own amounts and date, no title or occurrence.
    const auto c = lista(arquivo240("237", {QString(segmentoT()).replace(105, 1, QLatin1Char(' ')), segmentoU()}), 66);
    ASSERT_TRUE(c);
    QString linha1, linha2;
    // The U line with 20/03/09 and the line printed after it.
    for (int i = 0; i + 1 < c->size(); ++i)
        if ((*c)[i].contains(QStringLiteral("20/03/09"))) {
            linha1 = (*c)[i];
            linha2 = (*c)[i + 1];
        }
    // Nothing before printed column 65: no title and no client.
    EXPECT_TRUE(linha1.left(64).trimmed().isEmpty()) << linha1.toStdString();
    // No occurrence code either.
    EXPECT_TRUE(linha1.mid(64, 2).trimmed().isEmpty());
    EXPECT_EQ(linha1.mid(91, 13).trimmed(), QStringLiteral("100,00"));
    EXPECT_EQ(linha1.mid(105, 13).trimmed(), QStringLiteral("2,50"));
    EXPECT_EQ(linha2.mid(77, 13).trimmed(), QStringLiteral("15,00"));
    EXPECT_FALSE(inst.dialogos.textos(QStringLiteral("mensagem")).join(QLatin1Char('|')).contains(QStringLiteral("Ocorrencia")));
}

// CNAB 240: the fee column shows the bank's fee of segment T, the other expenses column
// segment U's; Santander's segment T is read by its own positions.
TEST_F(ListagemRetorno, Cnab240TarifaDoSegmentoT)
{
    // Segment U with 4 cents at column 108, printed as 0,04 in the other-expenses column.
    const QString u = de(segmentoU()).em(108, zeros(4, 15)).t;
    const struct {
        const char* banco;
        QString t;
        const char* nossoNumero;
    } casos[] = {
        {"237", de(segmentoT()).em(199, zeros(103, 15)).t, "12345678901234"},  // the occurrence covers the rest
        {"033", segmentoTSantander(103), "1234567890123"},
    };
    for (const auto& c : casos) {
        conta.numero = QString::fromLatin1(c.banco);
        const auto l = lista(arquivo240(c.banco, {c.t, u}), 66);
        ASSERT_TRUE(l) << c.banco;
        QString linha1, linha2;
        // The title's first line and the line after it, its second line.
        for (int i = 0; i + 1 < l->size(); ++i)
            if ((*l)[i].startsWith(QStringLiteral("A-10"))) {
                linha1 = (*l)[i];
                linha2 = (*l)[i + 1];
            }
        EXPECT_EQ(linha1.mid(11, 17), QStringLiteral("000123 CLIENTE UM")) << c.banco;
        EXPECT_EQ(linha1.mid(50, 14).trimmed(), QString::fromLatin1(c.nossoNumero)) << c.banco;
        EXPECT_EQ(linha1.mid(91, 13).trimmed(), QStringLiteral("100,00")) << c.banco;
        EXPECT_EQ(linha2.mid(77, 13).trimmed(), QStringLiteral("15,00")) << c.banco;
        EXPECT_EQ(linha2.mid(91, 13).trimmed(), QStringLiteral("1,03")) << c.banco;
        EXPECT_EQ(linha2.mid(105, 13).trimmed(), QStringLiteral("0,04")) << c.banco;
    }
}

// Remittances that upper-case the title number get it back so: the listing finds a title stored
// in lower case as the settlement does, and lists every record.
TEST_F(ListagemRetorno, TitulosEmMinusculasListadosComoABaixaOsAcha)
{
    // Stored in lower case, while the files below carry them in upper case.
    for (const char* dup : {"b-11", "c-12x"})
        GravaLinha(*base, QStringLiteral("Duplicat.DB"),
                   {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 123}, {"DUPLICATA", dup}, {"DATA_ENT", QDate(2009, 3, 15)},
                    {"VALOR", 100.0}, {"DATA_VEN", QDate(2009, 3, 30)}});
    const QStringList numeros{QStringLiteral("A-10"), QStringLiteral("B-11"), QStringLiteral("C-12X")};
    // Writes each number padded to ten at column chave + 9 (115 for 106) of segment T, each T
    // followed by a segment U.
    const auto t240 = [&](const QString& t, int chave) {
        QStringList l;
        for (const QString& n : numeros)
            l << de(t).em(chave + 9, n.leftJustified(10)).t << segmentoU();
        return l;
    };
    QStringList d400;
    for (const QString& n : numeros)
        d400 << de(detalhe(1000)).em(47, n.leftJustified(10)).em(117, n.leftJustified(10)).t;
    const struct {
        const char* banco;
        QByteArray arquivo;
    } casos[] = {
        {"001", arquivo240("001", t240(segmentoT(), 106))},
        {"104", arquivo240("104", t240(segmentoTCaixa(), 106))},
        {"001", arquivo400("001", d400)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco);
        conta.numero = QString::fromLatin1(c.banco);
        // The dialog log is cleared per case, so a stray "Duplicata" message is charged to the
        // right file.
        inst.dialogos.registro.clear();
        const auto l = lista(c.arquivo, 66);
        ASSERT_TRUE(l);
        for (const QString& n : numeros) {
            int linhas = 0;
            for (const QString& x : *l)
                linhas += x.startsWith(n + QLatin1Char(' ')) && x.mid(11, 17) == QLatin1String("000123 CLIENTE UM");
            EXPECT_EQ(linhas, 1) << n.toStdString();
        }
        EXPECT_FALSE(inst.dialogos.textos(QStringLiteral("mensagem")).join(QLatin1Char('|')).contains(QStringLiteral("Duplicata")))
            << inst.dialogos.textos(QStringLiteral("mensagem")).join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(ListagemRetorno, ArquivoDanificadoNaoImprime)
{
    // Cut at 600 bytes, the file ends in the middle of its detail and is refused.
    EXPECT_FALSE(lista(arquivo400("237", {detalhe(1000)}).left(600), 66));
    // A file built for bank 341 against the 237 account is refused as well.
    EXPECT_FALSE(lista(arquivo400("341", {detalhe(1000)}), 66));
}

}  // namespace
