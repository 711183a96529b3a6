// The general ledger as a print file: pages dropped before the first one printed, one document's
// entries of a day on one line per side, the cash layout and the month lines of each account.

#include "ListagemTeste.h"
#include "reports/RelRazao.h"

#include <gtest/gtest.h>

namespace {

QString linha(std::initializer_list<std::pair<int, const char*>> t) { return LinhaColunas(t); }
QString regra() { return QString(132, QLatin1Char('-')); }

class Razao : public ListagemTeste {
protected:
    void SetUp() override
    {
        ListagemTeste::SetUp();
        conta(100, "CAIXA GERAL", {"1", "01", "001", "001"});
        conta(200, "BANCO DO BRASIL", {"1", "01", "001", "002"});
        conta(300, "DE OUTRA FILIAL", {"1", "01", "001", "003"}, 2);
        GravaLinha(*base, "Slcon.DB", {{"Filial", 1}, {"Ano_Mes", "200712"}, {"Cod_Reduz", 100}, {"Sld_DebVlr", 1000.0}, {"Sld_CreVlr", 400.0}});
        GravaLinha(*base, "Slcon.DB", {{"Filial", 1}, {"Ano_Mes", "200801"}, {"Cod_Reduz", 100}, {"Sld_DebVlr", 9999.0}});
        p.mesIni = p.mesFim = 1;
        p.anoIni = p.anoFim = 2008;
        for (int i = 0; i < 9; ++i)
            p.nivelFinal[size_t(i)] = QStringLiteral("999999");
    }
    void conta(int codigo, const char* nome, std::initializer_list<const char*> niveis, int filial = 1)
    {
        QVariantMap c{{"Filial", filial}, {"Cod_Reduz", codigo}, {"NOME", nome}};
        int i = 1;
        for (const char* n : niveis)
            c.insert(QStringLiteral("Nivel%1").arg(i++), n);
        GravaLinha(*base, "Contas.DB", c);
    }
    void lanca(int conta, QDate dia, double valor, const char* dc, const char* historico, const char* cheque = "", int lote = 1)
    {
        GravaLinha(*base, "Loteictb.DB", {{"Filial", 1}, {"Num_Lote", lote}, {"Tipo_Lote", 1}, {"Autoincremento", ++m_auto},
                                          {"Ano_Mes", dia.toString("yyyyMM")}, {"Cod_Reduz", conta}, {"Dt_Movim", dia},
                                          {"Vlr_Contab", valor}, {"D_C", dc}, {"Historico", historico}, {"Cheque", cheque}});
    }
    QStringList roda()
    {
        inst.dialogos.responde(true);
        RelRazao r(*base, p);
        EXPECT_EQ(r.executa(), RelatorioTexto::Resultado::Impresso);
        return paginas();
    }
    static QStringList cabecalho(const char* titulo, const char* folha, bool caixa = false)
    {
        return {linha({{1, "CONTAS A RECEBER:LOJA"}, {115, "DATA.:14/12/2026"}}),
                linha({{1, "SISTEMA: NORVEL INFORMATICA LTDA"}, {115, "HORA.:10:00:00"}}),
                linha({{1, titulo}, {115, folha}}),
                regra(),
                linha({{1, "CLASSIFICACAO"}, {22, "CODIGO"}, {30, "NOME DA CONTA"}}),
                caixa ? linha({{1, "DIA"}, {6, "LOTE"}, {16, "HISTORICO"}, {87, "ENTRADA"}, {108, "SAIDA"}, {128, "SALDO"}})
                      : linha({{1, "DIA"}, {6, "LOTE"}, {16, "HISTORICO"}, {88, "DEBITO"}, {106, "CREDITO"}, {128, "SALDO"}}),
                regra()};
    }
    static QString entrada(const char* dia, const char* texto, const char* debito, const char* credito, const char* saldo, const char* letra,
                           const char* lote = "000001-1")
    {
        return linha({{1, dia}, {7, lote}, {16, texto}, {77, debito}, {96, credito}, {115, saldo}, {132, letra}});
    }

    ParametrosRazao p;
    int m_auto = 0;
};

TEST_P(Razao, PaginasAntesDaPrimeiraImpressaSaoDescartadas)
{
    Impressao().LinhasPorPagina = 20;
    const QDate dia(2008, 1, 2);
    for (int i = 1; i <= 25; ++i)
        lanca(100, dia, 10, "0", QStringLiteral("VENDA %1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData());
    p.paginaInicial = 5;
    p.primeiraImpressa = 7;
    const QStringList l = roda();
    ASSERT_EQ(l.size(), 2 * 20);  // pages 7 and 8 only
    confere(l, 1, cabecalho("RAZAO JANEIRO  /2008", "FOLHA:7"));
    EXPECT_EQ(l[7], QString());  // the carry's line, printed only after the first page printed
    // Entries 18 to 25 on page 7, the balance running from the opening 600,00 D.
    EXPECT_EQ(l[8].toStdString(), entrada("02/01", "VENDA 18", "            10,00", "", "           780,00", "D").toStdString());
    EXPECT_EQ(l[15].toStdString(), entrada("02/01", "VENDA 25", "            10,00", "", "           850,00", "D").toStdString());
    confere(l, 21, cabecalho("RAZAO JANEIRO  /2008", "FOLHA:8"));
    confere(l, 28,
            {linha({{12, "SALDO DA PAGINA ANTERIOR: "}, {115, "           850,00"}, {132, "D"}}),
             linha({{1, "MOVIMENTO DO MES:"}, {19, "           250,00"}, {37, "A DEBITO"}, {51, "             0,00"}, {69, "A CREDITO"},
                    {86, "DIFERENCA"}, {96, "           250,00"}, {114, "A DEBITO"}}),
             regra()});
}

TEST_P(Razao, DocumentoDoDiaNumaLinhaPorLadoEHistoricoSemValor)
{
    const QDate dia(2008, 1, 3);
    lanca(100, dia, 100, "0", "NF 1", "123");
    lanca(100, dia, 50, "0", "NF 2", "123");
    lanca(100, dia, 25, "0", "NF 3", "123");
    lanca(100, dia, 30, "1", "DEVOLUCAO", "123");  // the other side starts its own line
    lanca(100, dia.addDays(1), 0, "0", "PAGAMENTO DE", "", 2);
    lanca(100, dia.addDays(1), 0, "0", "FORNECEDORES", "", 2);
    lanca(100, dia.addDays(1), 45, "1", "DIVERSOS", "", 2);
    lanca(200, dia, 0, "0", "SEM VALOR");  // an account with no valued entry still prints
    struct Caso {
        const char* titulo;
        bool caixa;
    };
    for (const Caso& c : {Caso{"RAZAO", false}, Caso{"CAIXA DA LOJA", true}}) {
        SCOPED_TRACE(c.titulo);
        ReiniciaImpressao();
        Impressao().LinhasPorPagina = 66;
        Impressao().TipoImpressao = 'T';
        QFile::remove(porta);
        p.titulo = QString::fromLatin1(c.titulo);
        p.mesFim = 2;
        const QStringList l = roda();
        const QByteArray titulo = (p.titulo + QStringLiteral(" DE: 01/2008 A 02/2008")).toLatin1();
        confere(l, 1, cabecalho(titulo.constData(), "FOLHA:1", c.caixa));
        const char* d = c.caixa ? "" : "D";
        confere(l, 8,
                {QString(),
                 linha({{1, "1.01.001.001."}, {23, "000100"}, {30, "CAIXA GERAL"}, {97, "SALDO ANTERIOR:"}, {115, "           600,00"},
                        {132, d}}),
                 entrada("03/01", "Movimento nessa data documento num. 123", "           175,00", "", "           775,00", d),
                 entrada("03/01", "Movimento nessa data documento num. 123", "", "            30,00", "           745,00", d),
                 entrada("04/01", "PAGAMENTO DE", "", "", "", "", "000002-1"),
                 linha({{16, "FORNECEDORES"}}),
                 linha({{16, "DIVERSOS"}, {96, "            45,00"}, {115, "           700,00"}, {132, d}}),
                 QString(),
                 c.caixa ? linha({{1, "MOVIMENTO DO MES:"}, {19, "           175,00"}, {37, "ENTRADAS"}, {51, "            75,00"}, {71, "SAIDAS"},
                                  {86, "DIFERENCA"}, {96, "           100,00"}})
                         : linha({{1, "MOVIMENTO DO MES:"}, {19, "           175,00"}, {37, "A DEBITO"}, {51, "            75,00"},
                                  {69, "A CREDITO"}, {86, "DIFERENCA"}, {96, "           100,00"}, {114, "A DEBITO"}}),
                 regra(),
                 linha({{1, "1.01.001.002."}, {23, "000200"}, {30, "BANCO DO BRASIL"}, {97, "SALDO ANTERIOR:"}, {115, "             0,00"}}),
                 entrada("03/01", "SEM VALOR", "             0,00", "", "             0,00", ""),
                 QString()});
        EXPECT_FALSE(l.join('\n').contains(QStringLiteral("OUTRA FILIAL")));
    }
}

TEST_P(Razao, SaldoMensalDeCadaConta)
{
    lanca(100, QDate(2008, 1, 10), 100, "0", "A");
    lanca(100, QDate(2008, 1, 11), 20, "1", "B");
    lanca(100, QDate(2008, 2, 5), 7, "0", "C");
    lanca(200, QDate(2008, 2, 5), 3, "1", "D");
    p.mesFim = 2;
    p.totalPorDia = true;
    p.somenteResumo = true;
    const QStringList l = roda();
    auto saldo = [](const char* rotulo, const char* dia, const char* deb, const char* cre, const char* sld, const char* letra) {
        return linha({{1, dia}, {16, rotulo}, {77, deb}, {96, cre}, {115, sld}, {132, letra}});
    };
    auto movimento = [](const char* deb, const char* cre, const char* dif, const char* lado) {
        return linha({{1, "MOVIMENTO DO MES:"}, {19, deb}, {37, "A DEBITO"}, {51, cre}, {69, "A CREDITO"}, {86, "DIFERENCA"}, {96, dif}, {114, lado}});
    };
    confere(l, 9,
            {linha({{1, "1.01.001.001."}, {23, "000100"}, {30, "CAIXA GERAL"}, {97, "SALDO ANTERIOR:"}, {115, "           600,00"}, {132, "D"}}),
             saldo("SALDO DIARIO:", "10/01", "           100,00", "             0,00", "           700,00", "D"),
             saldo("SALDO DIARIO:", "11/01", "             0,00", "            20,00", "           680,00", "D"),
             saldo("SALDO MENSAL:", "", "           100,00", "            20,00", "           680,00", "D"),
             QString(),
             movimento("           100,00", "            20,00", "            80,00", "A DEBITO"),
             regra(),
             saldo("SALDO DIARIO", "05/02", "             7,00", "             0,00", "           687,00", "D"),
             saldo("SALDO MENSAL", "", "             7,00", "             0,00", "           687,00", "D"),
             QString(),
             movimento("             7,00", "             0,00", "             7,00", "A DEBITO"),
             regra(),
             linha({{1, "1.01.001.002."}, {23, "000200"}, {30, "BANCO DO BRASIL"}, {97, "SALDO ANTERIOR:"}, {115, "             0,00"}}),
             saldo("SALDO DIARIO", "05/02", "             0,00", "             3,00", "             3,00", "C"),
             // Only this account's month: nothing of the other account's February.
             saldo("SALDO MENSAL", "", "             0,00", "             3,00", "             3,00", "C"),
             QString(),
             movimento("             0,00", "             3,00", "             3,00", "A CREDITO"),
             regra()});
}

TEST_P(Razao, LoteTipoENegocioFiltramLancamentosESaldos)
{
    const QDate dia(2008, 1, 2);
    auto lancaEm = [&](int lote, int tipo, int negocio, const char* historico) {
        GravaLinha(*base, "Loteictb.DB", {{"Filial", 1}, {"Num_Lote", lote}, {"Tipo_Lote", tipo}, {"Autoincremento", ++m_auto},
                                          {"Ano_Mes", "200801"}, {"Cod_Reduz", 200}, {"Dt_Movim", dia}, {"Vlr_Contab", 1.0},
                                          {"D_C", "0"}, {"Historico", historico}, {"CodNegocio", negocio}});
    };
    lancaEm(5, 1, 1, "LOTE 5");
    lancaEm(123456789, 1, 1, "LOTE ALTO");  // past 99999999: the end 99999999 takes it
    lancaEm(5, 2, 1, "TIPO 2");
    lancaEm(5, 1, 2, "NEGOCIO 2");
    lancaEm(4, 1, 1, "LOTE 4");
    GravaLinha(*base, "Slcon.DB", {{"Filial", 1}, {"Ano_Mes", "200712"}, {"Cod_Reduz", 200}, {"CodNegocio", 2}, {"Sld_CreVlr", 50.0}});
    p.codigoInicial = p.codigoFinal = 200;
    p.ordem = ParametrosRazao::Ordem::Codigo;
    p.loteInicial = 5;
    p.tipoLote = 1;
    p.negocio = 1;
    const QString texto = roda().join(QLatin1Char('\n'));
    for (const char* h : {"LOTE 5", "LOTE ALTO"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(h))) << h;
    for (const char* h : {"TIPO 2", "NEGOCIO 2", "LOTE 4", "CAIXA GERAL"})
        EXPECT_FALSE(texto.contains(QString::fromLatin1(h))) << h;
    // The balance of another business unit is left out too.
    EXPECT_TRUE(texto.contains(linha({{97, "SALDO ANTERIOR:"}, {115, "             0,00"}}).mid(96)));
}

TEST_P(Razao, ParametrosRecusadosComMensagem)
{
    lanca(100, QDate(2008, 1, 2), 10, "0", "X");
    struct Caso {
        const char* titulo;
        int pagina, aPartir;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{"", 1, 1, "Titulo do relatorio nao pode ser vazio"},
                          Caso{"RAZAO", 0, 1, "A página inicial deve ser 1 ou maior."},
                          Caso{"RAZAO", 1, 0, "A página inicial deve ser 1 ou maior."}}) {
        SCOPED_TRACE(c.mensagem);
        p.titulo = QString::fromLatin1(c.titulo);
        p.paginaInicial = c.pagina;
        p.primeiraImpressa = c.aPartir;
        inst.dialogos.registro.clear();
        RelRazao r(*base, p);
        EXPECT_EQ(r.executa(), RelatorioTexto::Resultado::Falhou);
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_FALSE(QFile::exists(porta));
    }
}

INSTANTIATE_TEST_SUITE_P(Bases, Razao, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
