// A new company from the creation command to its first settled return, on both backends, by the
// program's own steps in the order the README gives them: the company made by xeva_empresa and
// entered, the first customer with the municipality of his city, the collection account, a
// title, its boleto number, the remittance, the bank's return of that remittance settling the
// title (once, however often the file is read) and the due-date listing.

#include "AplicacaoTeste.h"
#include "ArquivosRetornoTeste.h"
#include "ComandoEmpresa.h"
#include "InstalacaoTeste.h"
#include "../reports/ListagemTeste.h"
#include "collection/accounts/ContasBancarias.h"
#include "collection/boleto/GeraBoletos.h"
#include "collection/remittance/Convencoes.h"
#include "collection/remittance/RemessaCobranca.h"
#include "collection/returns/BaixaRetorno.h"
#include "core/Configuracao.h"
#include "core/Consulta.h"
#include "core/Empresas.h"
#include "core/EntradaFilial.h"
#include "core/Formata.h"
#include "core/Impressao.h"
#include "core/ImpressaoTela.h"
#include "core/RelatorioBandas.h"
#include "core/RotinasClifor.h"
#include "core/TDMFilial.h"
#include "core/Tabela.h"
#include "registries/CadastroClifor.h"
#include "registries/CodigosClifor.h"
#include "registries/TDMClifor.h"
#include "reports/RelDupliPorVencimento.h"
#include "titles/CadastroDuplicatas.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
using namespace retorno_teste;

// The print dialog of the boleto run: the graphic mode, drawn on a page kept in memory.
class TelaGrafica : public TelaImpressao {
public:
    QImage imagem{800, 1100, QImage::Format_RGB32};
    int paginas = 0;
    void escolheImpressora() override { Impressao().TipoImpressao = 'G'; }
    QPaintDevice* iniciaPaginaGrafica(const QString&, bool) override
    {
        ++paginas;
        return &imagem;
    }
    bool terminaPaginaGrafica() override { return true; }
};

class CaminhoEmpresaNova : public ::testing::TestWithParam<TipoBase> {
protected:
    CaminhoEmpresaNova() : inst(GetParam()) { GaranteAplicacao(); }
    void TearDown() override
    {
        TelaImpressao::define(nullptr);
        DefineVisualizadorRelatorio(nullptr);
        DefineImpressoraRelatorio(nullptr);
        EncerraImpressaoTeste();
    }
    QString valor(const QString& sql, const QVariantList& v = {})
    {
        return Consulta::escalar(BaseDados::Norvel(), sql, v).toString().trimmed();
    }
    std::string dialogos() const { return inst.dialogos.registro.join(QStringLiteral(" | ")).toStdString(); }

    InstalacaoTeste inst;
    const QDate hoje = QDate::currentDate();
    const QDate vencimento = QDate::currentDate().addDays(30);
};

TEST_P(CaminhoEmpresaNova, DoXevaEmpresaAoRetornoLiquidadoEAListagemPorVencimento)
{
    // The company, as "Criar uma empresa de verdade" shows it.
    const ExecucaoComando criada = CriaEmpresaPeloComando(
        inst.dir(),
        {QStringLiteral("--codigo"), QStringLiteral("1"), QStringLiteral("--nome"), QStringLiteral("COMERCIO EXEMPLO"),
         QStringLiteral("--pasta"), QStringLiteral("NORVEL\\EXEMPLO"), QStringLiteral("--razao-social"),
         QStringLiteral("COMERCIO EXEMPLO LTDA"), QStringLiteral("--cidade"), QStringLiteral("CAMPINAS"), QStringLiteral("--uf"),
         QStringLiteral("SP"), QStringLiteral("--cnpj"), QStringLiteral("11222333000181"), QStringLiteral("--modelo-duplicata"),
         QStringLiteral("65")},
        "Segredo1\nchave zero\n");
    ASSERT_EQ(criada.saida, 0) << criada.erros.toStdString();
    EXPECT_TRUE(criada.saidaPadrao.contains(QStringLiteral("clientes 100000-899999"))) << criada.saidaPadrao.toStdString();

    SelecaoEmpresa selecao({QStringLiteral("xeva")});
    selecao.preparaExibicao();
    ASSERT_EQ(selecao.temporizador(), SelecaoEmpresa::Acao::Escolhida) << dialogos();
    TDMFilial filial;
    EntradaFilial entrada(filial);
    entrada.abreMenu = [](const DecisaoMenu&) {};
    entrada.escondeJanela = [] {};
    ASSERT_TRUE(entrada.aoExibir());
    ASSERT_EQ(entrada.confirma(), EntradaFilial::Resultado::MenuAberto) << dialogos();
    BaseDados& base = BaseDados::Norvel();
    EXPECT_EQ(inst.sessao.CodModeloDuplicata, 65);
    inst.sessao.SistemaAtual = QStringLiteral("0");
    inst.sessao.CodigoUsuario = QStringLiteral("ADMIN");

    // The first customer: no code typed, "Clientes" chosen in the code dialog, the city's code by "!".
    TDMClifor clientes(base);
    clientes.TClifor.defineFiltro(QStringLiteral("Filial = ?"), {1});
    ASSERT_TRUE(clientes.TClifor.abre());
    ASSERT_TRUE(clientes.abreLimitCod(1));
    EstadoCadastroClifor estado;
    inst.dialogos.responde(QString());
    ASSERT_TRUE(IncluiCadastroClifor(clientes, estado, [&base](const QString& digitado) {
        return digitado.isEmpty() ? QString::number(PropoeCodigo(base, 1, ClasseClientes)) : digitado;
    })) << dialogos();
    const int cliente = clientes.TClifor.inteiro(QStringLiteral("Cod_Clifor"));
    EXPECT_EQ(cliente, 100000);
    TextosClifor t = TextosDoClifor(clientes.TClifor, hoje);
    t["NOME"] = QStringLiteral("MARIA DA SILVA");
    t["ENDERECO"] = QStringLiteral("RUA DIREITA");
    t["NUMERO"] = QStringLiteral("100");
    t["BAIRRO"] = QStringLiteral("CENTRO");
    t["CIDADE"] = QStringLiteral("São Paulo");
    t["ESTADO"] = QStringLiteral("SP");
    t["COD_CEPEND"] = QStringLiteral("01001000");
    t["CGC"] = QStringLiteral("52998224725");
    t["TELEFONE1"] = QStringLiteral("32221111");
    t["INSC_EST"] = QStringLiteral("ISENTO");
    // The window shows the branch's default country in an inclusion.
    t["Cod_Pais"] = ParametroTexto(QStringLiteral("Norvel"), QStringLiteral("1"), QStringLiteral("CodPaisPadraoCadClifor"));
    EXPECT_EQ(t["Cod_Pais"], QStringLiteral("1058"));
    clientes.TClifor.defineValor(QStringLiteral("CodMunicipio"), CodigoMunicipio(t["CIDADE"], t["ESTADO"]));
    ASSERT_TRUE(GravaCadastroClifor(clientes, estado, t)) << dialogos();
    EXPECT_EQ(valor(QStringLiteral("SELECT CodMunicipio FROM Clifor WHERE Filial = 1 AND Cod_Clifor = ?"), {cliente}),
              QStringLiteral("3550308"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Sistema FROM Clifor WHERE Filial = 1 AND Cod_Clifor = ?"), {cliente}), QStringLiteral("0"));

    // What the bank files need ("Antes do primeiro arquivo bancário"): histories, document type,
    // the occurrences 02 and 06 of the bank, and the collection account with its remittance and boleto fields.
    GravaLinha(base, QStringLiteral("HISTCC.DB"), {{"Cod_Histo", 1}, {"DESC_HISTO", "PAGAMENTO"}, {"TIPO_HISTO", "1"}, {"DEVE_HISTO", "1"}});
    GravaLinha(base, QStringLiteral("HISTCC.DB"), {{"Cod_Histo", 2}, {"DESC_HISTO", "JUROS"}, {"TIPO_HISTO", "2"}, {"DEVE_HISTO", "1"}});
    GravaLinha(base, QStringLiteral("HISTCC.DB"), {{"Cod_Histo", 3}, {"DESC_HISTO", "DESCONTO"}, {"TIPO_HISTO", "1"}, {"DEVE_HISTO", "1"}});
    GravaLinha(base, QStringLiteral("TIPOD_CC.DB"), {{"TDoc_Cod", 1}, {"TDOC_NOME", "DUPLICATA"}});
    for (int oc : {2, 6})
        GravaLinha(base, QStringLiteral("Ocorrenc.DB"),
                   {{"Cod_Banco", 341}, {"Cod_Ocorr", oc}, {"NOME_OCOR", oc == 2 ? "ENTRADA CONFIRMADA" : "LIQUIDACAO"},
                    {"LIQ_AUTOM", oc == 6 ? "S" : "N"}, {"Hist_Ocor", 1}, {"Hist_Juros", 2}, {"Hist_Desc", 3}, {"Hist_Abat", 3}});
    Tabela banco(base, QStringLiteral("Banco.DB"));
    banco.defineFiltro(QStringLiteral("Filial = ?"), {1});
    ASSERT_TRUE(banco.abre());
    inst.dialogos.responde(QStringLiteral("1"));
    ASSERT_TRUE(IncluiBanco(banco, 1)) << dialogos();
    const QVariantMap conta{{"NUMERO", "341"}, {"NOME", "BANCO ITAU S.A."}, {"ABREV", "ITAU"}, {"AGENCIA", "1234"},
                            {"BCO_CONTA", "12345"}, {"REM_CONTBC", "123456789012"}, {"INIARQREM", "IT"},
                            {"Rem_TipoServ", "COBRANCA"}, {"NR_REMESSA", 0}, {"REM_CODCAR", "109"}, {"REM_CODOCO", "01"},
                            {"REM_TIPORG", "01"}, {"REM_INSTR1", "00"}, {"REM_INSTR2", "00"}, {"REM_TPJURO", "0"},
                            {"Tdoc_Cod", 1}, {"BoletoCarteira", "109"}, {"BoletoAgencia", "1234"}, {"BoletoConta", "12345"},
                            {"UltimoNossoNumero", 0}};
    for (auto it = conta.begin(); it != conta.end(); ++it)
        banco.defineValor(it.key(), it.value());
    ASSERT_TRUE(GravaBanco(banco, ModoCadastro::Inclusao, QStringLiteral("400"), QString())) << dialogos();

    // A title in Movimentos > Duplicatas, charged through the account.
    CadastroDuplicatas cadastro(base);
    InclusaoDuplicata nova;
    nova.codClifor = cliente;
    nova.nome = QStringLiteral("MARIA DA SILVA");
    nova.dataEnt = hoje;
    nova.duplicata = QStringLiteral("1001");
    ASSERT_TRUE(cadastro.incluir(nova)) << dialogos();
    cadastro.titulos().defineValor(QStringLiteral("VALOR"), 150.0);
    cadastro.titulos().defineValor(QStringLiteral("DATA_VEN"), vencimento);
    cadastro.titulos().defineValor(QStringLiteral("TDoc_Cod"), 1);
    cadastro.titulos().defineValor(QStringLiteral("Cod_Banco"), 1);
    cadastro.titulos().defineValor(QStringLiteral("Cod_Histo"), 1);
    cadastro.saiVencimento();
    ASSERT_TRUE(cadastro.gravar()) << dialogos();
    const QString chave = QStringLiteral(" FROM Duplicat WHERE Filial = 1 AND SISTEMA = '0' AND DUPLICATA = '1001'");

    // Its boleto (Relatórios > Movimento > "Emissão de Boleto", "ITAU"), printed from the preview.
    TelaGrafica tela;
    TelaImpressao::define(&tela);
    DefineVisualizadorRelatorio([](RelatorioBandas&) {});
    inst.dialogos.responde(true);  // "Desejas Imprimir?"
    FaixasBoleto faixas;
    faixas.layout = 8;
    faixas.emissaoInicial = faixas.vencimentoInicial = QDate(1900, 1, 1);
    faixas.emissaoFinal = faixas.vencimentoFinal = QDate(2999, 12, 31);
    GeraBoletos boletos(base);
    ASSERT_TRUE(boletos.executa(faixas, TmpValores())) << dialogos();
    EXPECT_EQ(tela.paginas, 1);  // on the printer of the run
    const QString nossoNumero = valor(QStringLiteral("SELECT Num_Regist") + chave);
    EXPECT_TRUE(nossoNumero.startsWith(QStringLiteral("00000001"))) << nossoNumero.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT UltimoNossoNumero FROM Banco WHERE Filial = 1 AND Cod_Banco = 1")), QStringLiteral("1"));
    TelaImpressao::define(nullptr);

    // The remittance of the account.
    ParametrosRemessa p;
    p.codBanco = 1;
    p.dataGravacao = hoje.toString(QStringLiteral("dd/MM/yyyy"));
    p.emissaoInicial = p.vencimentoInicial = QStringLiteral("01/01/2000");
    p.emissaoFinal = p.vencimentoFinal = QStringLiteral("31/12/2099");
    p.ordem = QStringLiteral("Codigo");
    const QString pasta = inst.dir() + QStringLiteral("/remessas");
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString arquivoRemessa = pasta + QStringLiteral("/IT.REM");
    RemessaCobranca remessa(base);
    ASSERT_TRUE(remessa.prepara(p) && remessa.confirmaArquivo(arquivoRemessa) && remessa.executa()) << dialogos();
    QFile f(arquivoRemessa);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = DeWindows1252(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 3) << linhas.join(QLatin1Char('\n')).toStdString();
    // The banks see the legal name and the CNPJ given to xeva_empresa.
    EXPECT_TRUE(linhas[0].contains(QStringLiteral("COMERCIO EXEMPLO LTDA"))) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("11222333000181"))) << linhas[1].toStdString();
    EXPECT_EQ(linhas[1].mid(62, 8), nossoNumero.left(8));
    EXPECT_EQ(valor(QStringLiteral("SELECT DTA_REMESS") + chave), hoje.toString(Qt::ISODate));

    // The bank's return of that remittance: the title paid in full.
    const QString detalhe = linhas[1];
    Linha pago(400, QLatin1Char('0'));
    pago.em(1, "1").em(38, detalhe.mid(37, 25)).em(63, detalhe.mid(62, 8)).em(109, "06");
    pago.em(111, hoje.toString(QStringLiteral("ddMMyy"))).em(117, detalhe.mid(110, 10));
    pago.em(147, vencimento.toString(QStringLiteral("ddMMyy"))).em(254, zeros(15000, 13)).em(267, zeros(0, 13));
    pago.em(296, hoje.toString(QStringLiteral("ddMMyy")));
    const QByteArray retorno = arquivo400("341", {pago.t});
    OpcoesBaixaRetorno o;
    ASSERT_TRUE(LeContaBanco(base, 1, 1, &o.conta));
    o.nomeBase = QStringLiteral("IT");
    o.hoje = hoje;
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        ResultadoBaixaRetorno r;
        ASSERT_TRUE(BaixaRetornoBanco(base, retorno, o, &r)) << dialogos();
        EXPECT_EQ(r.baixados, vez == 1 ? 1 : 0);
        EXPECT_EQ(r.jaProcessados, vez == 1 ? 0 : 1);
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE Filial = 1 AND DUPLICATA = '1001'")), QStringLiteral("1"));
    EXPECT_EQ(Consulta::escalar(base, QStringLiteral("SELECT Saldo") + chave).toDouble(), 0.0);

    // The due-date listing shows the title settled.
    ImprimeEmArquivoTeste(inst, QStringLiteral("COMERCIO EXEMPLO LTDA"));
    ParametrosVencimento v = ParametrosVencimento::padrao(hoje);
    v.tipo = TipoListagem::Todas;
    v.vencInicial = v.vencFinal = vencimento;
    v.emiInicial = v.emiFinal = hoje;
    v.baixas = true;
    inst.dialogos.responde(true);
    RelDupliPorVencimento listagem(base, v);
    ASSERT_EQ(listagem.executa(), RelatorioTexto::Resultado::Impresso) << dialogos();
    const QStringList impressas = LinhasImpressas(inst.arquivo(QStringLiteral("porta.prn")));
    const QString texto = impressas.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("100000 MARIA DA SILVA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("001 PAGAMENTO ") + hoje.toString(QStringLiteral("dd/MM/yyyy")))) << texto.toStdString();
    entrada.fecha();
}

INSTANTIATE_TEST_SUITE_P(Bases, CaminhoEmpresaNova, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
