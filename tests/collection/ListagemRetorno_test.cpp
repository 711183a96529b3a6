// The return listing: records with their titles and amounts, line 2 only when it says
// something, the totals with the return number, and pages that never lose a line.
#include "ArquivosRetornoTeste.h"
#include "EmpresaTeste.h"
#include "collection/returns/ListagemRetorno.h"
#include "core/Impressao.h"

#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {
using namespace retorno_teste;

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
        QFile::remove(porta);
        inst.sessao.PortaImpressao = porta;
        Impressao().DestinoImpressao = 'I';
        Impressao().PrefixoImpressao.clear();
        Impressao().LinhasPorPagina = linhasPagina;
        const bool ok = ImprimeListagemRetorno(arquivo, conta, nomes);
        QFile p(porta);
        std::optional<QStringList> r;
        if (ok && p.open(QIODevice::ReadOnly))
            r = TextoVisualizacao(p.readAll()).split(QLatin1Char('\n'));
        ReiniciaImpressao();
        return r;
    }
    QString detalhe(qint64 pago, qint64 tarifa = 0)
    {
        Linha d = detalhe400();
        d.em(254, zeros(pago, 13)).em(267, zeros(0, 13)).em(176, zeros(tarifa, 13)).em(71, "000000000777");
        return d.t;
    }
    InstalacaoTeste inst;
    BaseDados* base = nullptr;
    ContaBanco conta;
};

TEST_F(ListagemRetorno, RegistrosSegundaLinhaETotalComNumeroDoRetorno)
{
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
    EXPECT_EQ(primeira.mid(11, 17), QStringLiteral("000123 CLIENTE UM"));
    EXPECT_EQ(primeira.mid(50, 12), QStringLiteral("000000000777"));
    EXPECT_EQ(primeira.mid(64, 2), QStringLiteral("06"));
    EXPECT_EQ(primeira.mid(68, 8), QStringLiteral("20/03/09"));
    EXPECT_EQ(primeira.mid(77, 13).trimmed(), QStringLiteral("100,00"));
    // The fee makes the second record print its second line.
    EXPECT_EQ(linhaCom(QStringLiteral("1,50")).mid(91, 13).trimmed(), QStringLiteral("1,50"));
    const QString total = linhaCom(QStringLiteral("TOTAL:"));
    EXPECT_TRUE(total.startsWith(QStringLiteral("RETORNO No: 0001234")));
    EXPECT_EQ(total.mid(58, 4), QStringLiteral("0003"));
    EXPECT_EQ(total.mid(81, 16).trimmed(), QStringLiteral("175,00"));
    // Only the fee's record has a second line unless the names are asked for.
    EXPECT_EQ(texto.count(QStringLiteral("LIQUIDACAO NORMAL")), 0);
    const auto comNomes = lista(arquivo400("237", {detalhe(10000), detalhe(5000, 150), semChave.t}), 66, true);
    ASSERT_TRUE(comNomes);
    EXPECT_EQ(comNomes->join(QLatin1Char('\n')).count(QStringLiteral("LIQUIDACAO NORMAL")), 3);
}

TEST_F(ListagemRetorno, PaginaCurtaNaoPerdeLinhas)
{
    QStringList detalhes;
    for (int i = 0; i < 40; ++i)
        detalhes << detalhe(1000, 100);
    for (int pagina : {58, 30, 66}) {
        const auto l = lista(arquivo400("237", detalhes), pagina, false);
        ASSERT_TRUE(l) << pagina;
        // Every record's two lines and the totals are printed.
        const QString texto = l->join(QLatin1Char('\n'));
        EXPECT_EQ(texto.count(QStringLiteral("A-10")), 40) << pagina;
        EXPECT_EQ(texto.count(QStringLiteral("         1,00")), 40) << pagina;
        EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL:"))) << pagina;
    }
}

TEST_F(ListagemRetorno, ArquivoDanificadoNaoImprime)
{
    EXPECT_FALSE(lista(arquivo400("237", {detalhe(1000)}).left(600), 66));
    EXPECT_FALSE(lista(arquivo400("341", {detalhe(1000)}), 66));
}

}  // namespace
