// The text report frame: page breaks, the header at any page length, no output without data,
// the confirmation, a failed output, the screen variant.

#include "InstalacaoTeste.h"
#include "core/Impressao.h"
#include "core/RelatorioTexto.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// One body line per record, "REG nnnn" at column 1; `porPagina` records start a page each.
class RelLinhas : public RelatorioTexto {
public:
    int registros = 0;
    int porPagina = 0;
    int totalNaLinha = 0;  // when set, a last line placed at this line, tested against nothing

protected:
    void colunas() override
    {
        proxima();
        texto(1, QStringLiteral("REGISTRO"));
    }
    void corpo() override
    {
        for (int i = 1; i <= registros && continua(); ++i) {
            if (porPagina > 0 && (i - 1) % porPagina == 0)
                pedePagina();
            testa();
            avanca();
            campo(1, f.limpa().texto("REG ").inteiro(i, 0, 4));
        }
        if (totalNaLinha > 0 && registros > 0) {
            Sessao().LinhaAtual = totalNaLinha;
            texto(1, QStringLiteral("TOTAL"));
        }
    }
};

class Frame : public ::testing::Test {
protected:
    void SetUp() override
    {
        inst.empresaPadrao();
        ReiniciaImpressao();
        porta = inst.arquivo(QStringLiteral("porta.prn"));
        inst.sessao.PortaImpressao = porta;
        inst.sessao.NomeFilial = QStringLiteral("LOJA");
        inst.sessao.TituloSistema = QStringLiteral("CONTAS A RECEBER");
        Impressao().DestinoImpressao = 'I';
        Impressao().TipoImpressao = 'T';
        Impressao().PrefixoImpressao.clear();
        DefineRelogioImpressao([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)); });
        r.titulo = QStringLiteral("TITULO");
        r.largura = 40;
    }
    void TearDown() override
    {
        DefineRelogioImpressao(nullptr);
        ReiniciaImpressao();
    }
    QStringList linhas()
    {
        QFile f(porta);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList l = TextoVisualizacao(f.readAll()).split(QLatin1Char('\n'));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
    // Lines of page `p` (1-based) of `tamanho` lines, trimmed on the right.
    static QStringList pagina(const QStringList& todas, int p, int tamanho)
    {
        QStringList r;
        for (int i = 0; i < tamanho; ++i) {
            QString l = todas.value((p - 1) * tamanho + i);
            while (l.endsWith(QLatin1Char(' ')) || l.endsWith(QLatin1Char('\r')))
                l.chop(1);
            r << l;
        }
        return r;
    }
    static int ultimaCheia(const QStringList& pag)
    {
        for (int i = pag.size() - 1; i >= 0; --i)
            if (!pag[i].isEmpty())
                return i + 1;
        return 0;
    }

    InstalacaoTeste inst;
    QString porta;
    RelLinhas r;
};

TEST_F(Frame, PaginaDe66TemCorpoAteALinha62EBrancoAntesDoPrimeiroRegistro)
{
    Impressao().LinhasPorPagina = 66;
    r.registros = 60;
    inst.dialogos.responde(true);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    const QStringList todas = linhas();
    ASSERT_EQ(todas.size(), 2 * 66);
    const QStringList p1 = pagina(todas, 1, 66), p2 = pagina(todas, 2, 66);
    EXPECT_TRUE(p1[2].startsWith(QStringLiteral("TITULO")));
    EXPECT_EQ(p1[3], QString(40, QLatin1Char('-')));
    EXPECT_EQ(p1[4], QStringLiteral("REGISTRO"));
    EXPECT_EQ(p1[5], QString(40, QLatin1Char('-')));
    EXPECT_EQ(p1[6], QString());                        // the blank line under the rule
    EXPECT_EQ(p1[7], QStringLiteral("REG 0001"));
    EXPECT_EQ(ultimaCheia(p1), 62);
    EXPECT_EQ(p1[61], QStringLiteral("REG 0055"));
    EXPECT_TRUE(p2[2].contains(QStringLiteral("PAG..:0000000002")));
    EXPECT_EQ(p2[6], QStringLiteral("REG 0056"));  // its own advance started the page: right under the rule
    EXPECT_EQ(p2[7], QStringLiteral("REG 0057"));
    EXPECT_EQ(Sessao().NumeroPagina, 3);
}

TEST_F(Frame, PaginaMaiorQue102TemCabecalhoTambemAoPedirPagina)
{
    Impressao().LinhasPorPagina = 110;
    r.registros = 5;
    r.porPagina = 3;  // as a page per bank
    inst.dialogos.responde(true);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    const QStringList todas = linhas();
    ASSERT_EQ(todas.size(), 2 * 110);
    const QStringList p1 = pagina(todas, 1, 110), p2 = pagina(todas, 2, 110);
    EXPECT_TRUE(p1[0].startsWith(QStringLiteral("CONTAS A RECEBER:LOJA")));
    EXPECT_TRUE(p1[2].contains(QStringLiteral("PAG..:0000000001")));
    EXPECT_EQ(p1[7], QStringLiteral("REG 0001"));
    EXPECT_EQ(ultimaCheia(p1), 10);
    EXPECT_TRUE(p2[2].contains(QStringLiteral("PAG..:0000000002")));
    EXPECT_EQ(p2[7], QStringLiteral("REG 0004"));
    EXPECT_EQ(ultimaCheia(p2), 9);
}

TEST_F(Frame, LinhaAlemDaPaginaVaiParaUmaPaginaNova)
{
    Impressao().LinhasPorPagina = 20;
    r.registros = 1;
    r.totalNaLinha = 21;  // a layout that places a total without the break test
    inst.dialogos.responde(true);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    const QStringList todas = linhas();
    ASSERT_EQ(todas.size(), 2 * 20);
    EXPECT_EQ(ultimaCheia(pagina(todas, 1, 20)), 8);
    const QStringList p2 = pagina(todas, 2, 20);
    EXPECT_TRUE(p2[2].contains(QStringLiteral("PAG..:0000000002")));
    EXPECT_EQ(p2[6], QStringLiteral("TOTAL"));
}

TEST_F(Frame, SemDadosNaoEscreveNadaENaoNaConfirmacaoNaoImprime)
{
    Impressao().LinhasPorPagina = 66;
    inst.dialogos.responde(true);
    EXPECT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    EXPECT_TRUE(QFile::exists(porta));
    EXPECT_EQ(QFile(porta).size(), 0);
    EXPECT_EQ(Sessao().NumeroPagina, 1);  // still 0 at the last page, which wrote nothing

    QFile::remove(porta);
    r.registros = 3;
    inst.dialogos.responde(false);
    EXPECT_EQ(r.executa(), RelatorioTexto::Resultado::Recusado);
    EXPECT_FALSE(QFile::exists(porta));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("confirma")),
              (QStringList{QStringLiteral("Confirma Emissao"), QStringLiteral("Confirma Emissao")}));
}

TEST_F(Frame, SaidaQueFalhaParaComUmaMensagem)
{
    Impressao().LinhasPorPagina = 20;
    inst.sessao.PortaImpressao = inst.arquivo(QStringLiteral("nao/existe/porta.prn"));
    r.registros = 100;
    inst.dialogos.responde(true);
    EXPECT_EQ(r.executa(), RelatorioTexto::Resultado::Falhou);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 1);
}

TEST_F(Frame, TelaGuardaAsMesmasLinhasDoArquivo)
{
    Impressao().LinhasPorPagina = 20;
    r.registros = 30;
    inst.dialogos.responde(true);
    ASSERT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
    const QStringList arquivo = linhas();

    QFile::remove(porta);
    inst.dialogos.responde(true);
    ASSERT_EQ(r.executaTela(), RelatorioTexto::Resultado::Impresso);
    EXPECT_FALSE(QFile::exists(porta));
    ASSERT_EQ(r.paginasTela(), 4);  // nine records a page
    QStringList tela = r.linhasTela();
    ASSERT_EQ(tela.size(), arquivo.size());
    for (int i = 0; i < tela.size(); ++i) {
        QString a = arquivo[i], t = tela[i];
        while (a.endsWith(QLatin1Char(' ')) || a.endsWith(QLatin1Char('\r')))
            a.chop(1);
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        EXPECT_EQ(t, a) << "linha " << i + 1;
    }
}

}  // namespace
