// Branch configuration: the processing-date lock, company parameters, the ini reader of other
// programs' files and the branch data module.

#include "EmpresaTeste.h"
#include "core/Configuracao.h"
#include "core/DadosSessao.h"
#include "core/TDMFilial.h"
#include "core/Tabela.h"

#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

namespace {

void gravaParametro(BaseDados& base, int filial, const QString& nome, const QVariant& texto,
                    bool logico)
{
    GravaLinha(base, QStringLiteral("ParametrosEmpresa"),
               {{QStringLiteral("Filial"), filial},
                {QStringLiteral("NomeParametro"), nome},
                {QStringLiteral("ValorStr"), texto},
                {QStringLiteral("ValorBoolean"), logico}});
}

// Every case runs on SQLite and on PostgreSQL.
class Configuracao : public EmpresaTeste {
protected:
    void SetUp() override
    {
        LimpaCacheParametros();
        EmpresaTeste::SetUp();
    }
    void TearDown() override { LimpaCacheParametros(); }
};

// ---------------------------------------------------------------- processing-date lock

const QString kBranchMsg = QStringLiteral("Lancamento menor que a data de processamento");
const QString kFinanceiroMsg = QStringLiteral("Lançamento no financeiro menor que a data de processamento");
const QString kEstoqueMsg = QStringLiteral("Lançamento no estoque menor que a data de processamento");
const QString kContabilMsg = QStringLiteral("Lançamento na contabilidade menor que a data de processamento");

TEST_P(Configuracao, DataDeProcessamentoRecusaAntesDasDatasDaFilialEDoModulo)
{
    // Branch 1 closed up to 10/03; its receivables up to 05/03 and its stock up to 12/03.
    // Branch 2's later dates must not count for branch 1; the accounting row is read
    // whatever the branch.
    GravaLinha(*base, "Filial.DB", {{"Filial", 1}, {"NOME", "MATRIZ"}, {"DATAPROCES", QDate(2011, 3, 10)}});
    GravaLinha(*base, "Filial.DB", {{"Filial", 2}, {"NOME", "LOJA"}, {"DATAPROCES", QDate(2011, 6, 1)}});
    GravaLinha(*base, "CRECFG.DB", {{"Filial", 1}, {"Data", QDate(2011, 3, 5)}});
    GravaLinha(*base, "CRECFG.DB", {{"Filial", 2}, {"Data", QDate(2011, 6, 1)}});
    GravaLinha(*base, "Estoqcfg.DB", {{"Filial", 1}, {"Data", QDate(2011, 3, 12)}});
    GravaLinha(*base, "CONTCFG.DB", {{"Filial", 7}, {"Data", QDate(2011, 2, 1)}});
    inst.sessao.CodigoFilial = 1;

    struct Caso {
        const char* modulo;
        QDate data;
        bool aceita;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"FINANCEIRO", QDate(2011, 3, 10), true, {}},
        {"FINANCEIRO", QDate(2011, 3, 9), false, {kBranchMsg}},
        {"FINANCEIRO", QDate(2011, 3, 5), false, {kBranchMsg}},
        {"FINANCEIRO", QDate(2011, 3, 4), false, {kBranchMsg, kFinanceiroMsg}},
        {"ESTOQUE", QDate(2011, 3, 12), true, {}},
        {"ESTOQUE", QDate(2011, 3, 11), false, {kEstoqueMsg}},
        // No row for the branch in FATURCFG.DB: only the branch date counts.
        {"FATURAMENTO", QDate(2011, 3, 10), true, {}},
        // Accounting skips the branch date and checks its own row.
        {"CONTABILIDADE", QDate(2011, 2, 1), true, {}},
        {"CONTABILIDADE", QDate(2011, 1, 31), false, {kContabilMsg}},
        // An empty date is earlier than any lock.
        {"FINANCEIRO", QDate(), false, {kBranchMsg, kFinanceiroMsg}},
    };
    for (const Caso& c : casos) {
        inst.dialogos.registro.clear();
        EXPECT_EQ(VerificaDataProcessamento(QString::fromUtf8(c.modulo), c.data), c.aceita)
            << c.modulo << " " << c.data.toString(Qt::ISODate).toStdString();
        QStringList esperado;
        for (const QString& m : c.mensagens)
            esperado << QStringLiteral("mensagem: ") + m;
        EXPECT_EQ(inst.dialogos.registro, esperado)
            << c.modulo << " " << c.data.toString(Qt::ISODate).toStdString();
    }
}

TEST_P(Configuracao, DataDeProcessamentoReleALinhaDoModuloACadaChamada)
{
    GravaLinha(*base, "CRECFG.DB", {{"Filial", 1}, {"Data", QDate(2011, 3, 5)}});
    EXPECT_TRUE(VerificaDataProcessamento(QStringLiteral("FINANCEIRO"), QDate(2011, 3, 7)));

    // Another workstation closes the month.
    Tabela cfg(*base, QStringLiteral("CRECFG.DB"));
    ASSERT_TRUE(cfg.abre());
    ASSERT_TRUE(cfg.procuraChave({1}));
    ASSERT_TRUE(cfg.edita());
    cfg.defineValor(QStringLiteral("Data"), QDate(2011, 3, 31));
    ASSERT_TRUE(cfg.grava());

    EXPECT_FALSE(VerificaDataProcessamento(QStringLiteral("FINANCEIRO"), QDate(2011, 3, 7)));
    EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("mensagem: ") + kFinanceiroMsg});
}

// ---------------------------------------------------------------- company parameters

TEST_P(Configuracao, ParametrosSeparadosPorFilial)
{
    gravaParametro(*base, 1, "GruposIgualUsuario", "C:\\TMP1", true);
    gravaParametro(*base, 2, "GruposIgualUsuario", "C:\\TMP2", false);
    gravaParametro(*base, 2, "DirImpTmp", "D:\\IMP\\", false);

    EXPECT_TRUE(ParametroLogico("Norvel", "1", "GruposIgualUsuario"));
    EXPECT_EQ(ParametroTexto("Norvel", "1", "GruposIgualUsuario"), "C:\\TMP1");
    // Branch 2 answers with its own rows, not with the rows cached for branch 1.
    EXPECT_FALSE(ParametroLogico("Norvel", "2", "GruposIgualUsuario"));
    EXPECT_EQ(ParametroTexto("Norvel", "2", "GruposIgualUsuario"), "C:\\TMP2");
    EXPECT_EQ(ParametroTexto("Norvel", "2", "DirImpTmp"), "D:\\IMP\\");
    EXPECT_EQ(ParametroTexto("Norvel", "1", "DirImpTmp"), "");
    // "-ZERO-" reads every branch; the first row in key order answers.
    EXPECT_TRUE(ParametroLogico("Norvel", "-ZERO-", "GruposIgualUsuario"));
    EXPECT_EQ(ParametroTexto("Norvel", "-ZERO-", "DirImpTmp"), "D:\\IMP\\");
    EXPECT_TRUE(inst.dialogos.registro.isEmpty()) << inst.dialogos.registro.join('\n').toStdString();
}

TEST_P(Configuracao, ParametrosGuardadosAteLimparOCache)
{
    gravaParametro(*base, 1, "DirImpTmp", "C:\\A", false);
    EXPECT_EQ(ParametroTexto("Norvel", "1", "DirImpTmp"), "C:\\A");
    gravaParametro(*base, 1, "CodPaisPadraoCadClifor", "1058", false);
    EXPECT_EQ(ParametroTexto("Norvel", "1", "CodPaisPadraoCadClifor"), "") << "read from the cache";
    LimpaCacheParametros();
    EXPECT_EQ(ParametroTexto("Norvel", "1", "CodPaisPadraoCadClifor"), "1058");
}

TEST_P(Configuracao, ParametrosSeparadosPorEmpresa)
{
    inst.criaEmpresas({{2, "SEGUNDA", "NORVEL\\EMPRESA2"}});
    gravaParametro(*base, 1, "DirImpTmp", "C:\\EMPRESA1", true);
    EXPECT_EQ(ParametroTexto("Norvel", "1", "DirImpTmp"), "C:\\EMPRESA1");

    ASSERT_TRUE(inst.abreEmpresa("NORVEL\\EMPRESA2"));
    gravaParametro(BaseDados::Norvel(), 1, "DirImpTmp", "C:\\EMPRESA2", false);
    EXPECT_EQ(ParametroTexto("Norvel", "1", "DirImpTmp"), "C:\\EMPRESA2");
    EXPECT_FALSE(ParametroLogico("", "1", "DirImpTmp"));
    // Another company's folder, named while the alias stays on this one.
    EXPECT_EQ(ParametroTexto("C:\\NORVEL\\EMPRESA1", "1", "DirImpTmp"), "C:\\EMPRESA1");
    EXPECT_TRUE(ParametroLogico("C:\\NORVEL\\EMPRESA1", "1", "DirImpTmp"));
    EXPECT_TRUE(inst.dialogos.registro.isEmpty()) << inst.dialogos.registro.join('\n').toStdString();
}

TEST_P(Configuracao, ParametroAusenteDaFalsoEVazioSemMensagem)
{
    // The table does not exist yet in this company: it is created, and nothing is found.
    EXPECT_FALSE(ParametroLogico("Norvel", "1", "CAPSAutomaticoCadClifor"));
    EXPECT_EQ(ParametroTexto("Norvel", "1", "CodContaRefContabCliente"), "");
    // Names are exact, letter case included.
    gravaParametro(*base, 1, "MostrarClientesAtivosCadCli", "x", true);
    LimpaCacheParametros();
    EXPECT_FALSE(ParametroLogico("Norvel", "1", "mostrarclientesativoscadcli"));
    EXPECT_TRUE(ParametroLogico("Norvel", "1", "MostrarClientesAtivosCadCli"));
    EXPECT_TRUE(inst.dialogos.registro.isEmpty()) << inst.dialogos.registro.join('\n').toStdString();
}

TEST_P(Configuracao, ErroNosParametrosMostraMensagemERespondeVazio)
{
    gravaParametro(*base, 1, "DirImpTmp", "C:\\A", true);
    const QString prefixo = QStringLiteral("erro: Erro na abertura da sessão de parametros : ");

    // A company folder without a database.
    EXPECT_EQ(ParametroTexto("C:\\NORVEL\\NAOEXISTE", "1", "DirImpTmp"), "");
    ASSERT_EQ(inst.dialogos.registro.size(), 1);
    EXPECT_TRUE(inst.dialogos.registro[0].startsWith(prefixo)) << inst.dialogos.registro[0].toStdString();

    // A branch that is not a number never reaches the query; the failure is not cached.
    inst.dialogos.registro.clear();
    EXPECT_FALSE(ParametroLogico("Norvel", "1 OR 1=1", "DirImpTmp"));
    ASSERT_EQ(inst.dialogos.registro.size(), 1);
    EXPECT_TRUE(inst.dialogos.registro[0].startsWith(prefixo)) << inst.dialogos.registro[0].toStdString();

    // With the alias closed, and again after it is open: the next call tries again.
    inst.dialogos.registro.clear();
    BaseDados::Norvel().fecha();
    EXPECT_EQ(ParametroTexto("Norvel", "1", "DirImpTmp"), "");
    EXPECT_EQ(inst.dialogos.registro.size(), 1);
    ASSERT_TRUE(inst.abreEmpresa("NORVEL\\EMPRESA1"));
    EXPECT_EQ(ParametroTexto("Norvel", "1", "DirImpTmp"), "C:\\A");
}

// ---------------------------------------------------------------- LeIni

class LeIniTeste : public ::testing::Test {
protected:
    QString escreve(const QByteArray& conteudo)
    {
        const QString caminho = dir.filePath(QStringLiteral("teste.ini"));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        return caminho;
    }
    QTemporaryDir dir;
};

TEST_F(LeIniTeste, ArquivoAusenteDaVazio)
{
    EXPECT_EQ(LeIni(dir.filePath("newlogin.ini"), "BaseLogin", "Base"), "");
    EXPECT_EQ(LeIni("", "BaseLogin", "Base"), "");
}

TEST_F(LeIniTeste, TextoCruDepoisDoPrimeiroIgual)
{
    const QString ini = escreve(
        "; comentario\r\n"
        "[Outra]\r\n"
        "Base=errada\r\n"
        "[BaseLogin]\r\n"
        "  Base   =  C:\\Arquivos de programas\\NORVEL\\LOGIN\\  \r\n"
        "Conexao=Server=srv;Database=x=y\r\n"
        "Lista=a, b,c\r\n"
        "Aspas=\"entre aspas\"\r\n"
        "Vazia=\r\n"
        "[BaseDadosUltLogin]\n"
        "Base=EMPRESA TESTE\n");

    struct Caso {
        const char* secao;
        const char* chave;
        const char* esperado;
    };
    const Caso casos[] = {
        {"BaseLogin", "Base", "C:\\Arquivos de programas\\NORVEL\\LOGIN\\"},
        {"baselogin", "BASE", "C:\\Arquivos de programas\\NORVEL\\LOGIN\\"},
        {"BaseLogin", "Conexao", "Server=srv;Database=x=y"},
        {"BaseLogin", "Lista", "a, b,c"},
        {"BaseLogin", "Aspas", "\"entre aspas\""},
        {"BaseLogin", "Vazia", ""},
        {"BaseLogin", "NaoExiste", ""},
        {"NaoExiste", "Base", ""},
        {"Outra", "Base", "errada"},
        {"BASEDADOSULTLOGIN", "base", "EMPRESA TESTE"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(LeIni(ini, c.secao, c.chave), QString::fromUtf8(c.esperado)) << c.secao << "/" << c.chave;
}

TEST_F(LeIniTeste, Windows1252SalvoQuandoForUtf8Valido)
{
    // "São Paulo – €" in Windows-1252 (0x96 en dash, 0x80 euro).
    const QString cp1252 = escreve("[Empresa]\r\nNome=S\xe3o Paulo \x96 \x80\r\n");
    EXPECT_EQ(LeIni(cp1252, "Empresa", "Nome"), QString::fromUtf8("São Paulo – €"));

    const QString utf8 = escreve("\xef\xbb\xbf[Empresa]\nNome=S\xc3\xa3o Paulo\n");
    EXPECT_EQ(LeIni(utf8, "empresa", "nome"), QString::fromUtf8("São Paulo"));
}

// ---------------------------------------------------------------- branch data module

TEST_P(Configuracao, ModuloDaFilialSegueAFilialAtual)
{
    GravaLinha(*base, "Filial.DB", {{"Filial", 1}, {"NOME", "MATRIZ"}});
    GravaLinha(*base, "Filial.DB", {{"Filial", 2}, {"NOME", "LOJA"}});
    GravaLinha(*base, "CRECFG.DB", {{"Filial", 1}, {"Taxa_Mes", 2.5}});
    GravaLinha(*base, "CRECFG.DB", {{"Filial", 2}, {"Taxa_Mes", 4.0}});
    GravaLinha(*base, "Escricfg.DB", {{"Filial", 2}, {"Contabil", "S"}});

    TDMFilial dm;
    QString erro;
    ASSERT_TRUE(dm.abreTabelasFilial(&erro)) << erro.toStdString();
    EXPECT_EQ(dm.Filial.texto("NOME"), "MATRIZ");
    EXPECT_DOUBLE_EQ(dm.CreCfg.numero("Taxa_Mes"), 2.5);
    EXPECT_TRUE(dm.EscriCfg.vazia());

    inst.sessao.CodigoFilial = 2;
    EXPECT_TRUE(dm.posicionaFilialAtual());
    EXPECT_EQ(dm.Filial.texto("NOME"), "LOJA");
    EXPECT_DOUBLE_EQ(dm.CreCfg.numero("Taxa_Mes"), 4.0);
    EXPECT_EQ(dm.CreCfg.quantidade(), 1);
    EXPECT_EQ(dm.EscriCfg.texto("Contabil"), "S");
    // Tables opened later by their users show the same branch.
    ASSERT_TRUE(dm.abre(dm.FaturCfg, &erro)) << erro.toStdString();
    EXPECT_TRUE(dm.FaturCfg.vazia());

    // Navigating Filial.DB by hand and asking the module to follow.
    dm.Filial.primeiro();
    dm.acompanhaFilial();
    EXPECT_EQ(dm.filialPosicionada(), 1);
    EXPECT_DOUBLE_EQ(dm.CreCfg.numero("Taxa_Mes"), 2.5);

    EXPECT_FALSE(dm.posicionaFilial(9));
    EXPECT_TRUE(dm.CreCfg.vazia());
    dm.fechaTabelas();
    EXPECT_FALSE(dm.Filial.aberta());
    EXPECT_FALSE(dm.CreCfg.aberta());
}

TEST_P(Configuracao, ListaDeEmpresasPorNomeComCodigoENome)
{
    inst.criaEmpresas({{7, "BETA COMERCIO", "NORVEL\\BETA"},
                       {12, "ALFA INDUSTRIA E COMERCIO DE PECAS", "NORVEL\\ALFA", 1, 0, true}});
    TDMFilial dm;
    QString erro;
    ASSERT_TRUE(dm.abreListaEmpresas(&erro)) << erro.toStdString();
    QStringList nomes;
    for (const EmpresaLista& e : dm.QListaEmpresasDb)
        nomes << e.CalcCodNome;
    // The calculated text keeps 30 characters.
    EXPECT_EQ(nomes, (QStringList{"012 - ALFA INDUSTRIA E COMERCI", "007 - BETA COMERCIO",
                                  "001 - EMPRESA TESTE"}))
        << nomes.join('|').toStdString();
    ASSERT_EQ(dm.QListaEmpresasDb.size(), 3);
    EXPECT_EQ(dm.QListaEmpresasDb[0].Diretorio, "NORVEL\\ALFA");
    EXPECT_EQ(dm.QListaEmpresasDb[0].Loja, 0);
    EXPECT_TRUE(dm.QListaEmpresasDb[0].MultiEmpresas);
    dm.fechaListaEmpresas();
    EXPECT_TRUE(dm.QListaEmpresasDb.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Bases, Configuracao, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace

// The yes/no settings of xeva.ini: every usual spelling of yes and no, in any case; anything else
// keeps the default and is named with its file.
TEST(AjustesSimNao, UmaLeituraParaSimENao)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("xeva.ini"));
    const struct {
        const char* valor;
        int esperado;  // 1 yes, 0 no, -1 refused
    } casos[] = {{"S", 1},   {"s", 1},     {"Sim", 1},  {"SIM", 1},   {"yes", 1},  {"True", 1},  {"1", 1},   {"on", 1},
                 {" ON ", 1}, {"N", 0},    {"n", 0},    {"nao", 0},   {"não", 0},  {"NÃO", 0},   {"no", 0},  {"off", 0},
                 {"false", 0}, {"0", 0},   {"talvez", -1}, {"2", -1}, {"sim não", -1}};
    for (const auto& c : casos) {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("[Sessao]\nContrapartidaTotalRetorno=") + c.valor + "\n");
        f.close();
        DadosSessao s;
        s.ContrapartidaTotalRetorno = false;
        const QString problemas = s.carregaConfiguracao(ini);
        if (c.esperado < 0) {
            EXPECT_FALSE(s.ContrapartidaTotalRetorno) << c.valor;
            EXPECT_TRUE(problemas.contains(QStringLiteral("ContrapartidaTotalRetorno")) && problemas.contains(ini))
                << c.valor << " " << problemas.toStdString();
        } else {
            EXPECT_EQ(s.ContrapartidaTotalRetorno, c.esperado == 1) << c.valor;
            EXPECT_TRUE(problemas.isEmpty()) << c.valor << " " << problemas.toStdString();
        }
    }
}
