// Company choice: the group filter, the store table, the company part of the session, the
// alias switch, launcher mode, the upgrade of Empresa.db and a missing company database.

#include "EmpresaTeste.h"
#include "ProcessoTeste.h"
#include "InstalacaoTeste.h"
#include "core/Configuracao.h"
#include "core/Consulta.h"
#include "core/Empresas.h"
#include "core/Instalacao.h"
#include "core/Permissoes.h"
#include "core/Tabela.h"

#include "TabelaTeste.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>


namespace {
using Acao = SelecaoEmpresa::Acao;
using Empresa = InstalacaoTeste::Empresa;

Empresa empresa(int codigo, const QString& diretorio, int grupo = 1, std::optional<int> loja = {},
                bool criaBase = true)
{
    Empresa e;
    e.codigo = codigo;
    e.nome = QStringLiteral("EMPRESA %1").arg(codigo);
    e.diretorio = diretorio;
    e.grupo = grupo;
    e.loja = loja ? loja : std::optional<int>(codigo);
    e.criaBase = criaBase;
    return e;
}

QList<int> codigos(const SelecaoEmpresa& s)
{
    QList<int> r;
    for (const auto& l : s.linhas())
        r << l.codigo;
    return r;
}

void escreve(const QString& arquivo, const QString& texto)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
}

// Adds a user to a company's Usuarios.db.
void criaUsuario(const QString& diretorio, const QString& codigo, const QString& nivel, const QString& ativo)
{
    BaseDados b;
    QString erro;
    ASSERT_TRUE(b.abrePasta(QStringLiteral("C:\\") + diretorio, &erro)) << erro.toStdString();
    DeclaraTabelasCore();
    Tabela t(b, QStringLiteral("Usuarios.db"));
    ASSERT_TRUE(t.abre(&erro)) << erro.toStdString();
    t.insere();
    t.defineValor(QStringLiteral("Codigo"), codigo);
    t.defineValor(QStringLiteral("Nome"), QStringLiteral("USUARIO ") + codigo);
    t.defineValor(QStringLiteral("Nivel"), nivel);
    t.defineValor(QStringLiteral("Ativo"), ativo);
    ASSERT_TRUE(t.grava(&erro)) << erro.toStdString();
}

QStringList usuariosDoAlias()
{
    QStringList r;
    Tabela t(BaseDados::Norvel(), QStringLiteral("Usuarios.db"));
    if (!t.abre())
        return {QStringLiteral("<não abriu>")};
    for (t.primeiro(); !t.fim(); t.proximo())
        r << t.texto(QStringLiteral("Codigo"));
    return r;
}
}  // namespace

// These run on SQLite and on PostgreSQL.
class FiltroGrupo : public ::testing::TestWithParam<TipoBase> {};
class EscolhaEmpresa : public ::testing::TestWithParam<TipoBase> {};
class OsExec : public ::testing::TestWithParam<TipoBase> {};

TEST(CodigoNumerico, SoDigitosViramNumero)
{
    const struct { const char* texto; std::optional<int> esperado; } casos[] = {
        {"1", 1}, {" 95 ", 95}, {"900", 900}, {"007", 7}, {"0", 0},
        {"x", std::nullopt}, {"", std::nullopt}, {"   ", std::nullopt},
        {"1 or Grupo<>1", std::nullopt}, {"-1", std::nullopt}, {"1.5", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CodigoNumerico(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
}

TEST(DriveAlias, TresPrimeirosCaracteres)
{
    EXPECT_EQ(DriveAlias(QStringLiteral("C:\\")), QStringLiteral("C:\\"));
    EXPECT_EQ(DriveAlias(QStringLiteral("D:\\NORVEL\\MATRIZ")), QStringLiteral("D:\\"));
}

// Companies of three groups: 1 (codes 1, 2), 95 (3, 4, 5) and 2 (6).
TEST_P(FiltroGrupo, CodigoDigitadoRestringeOuRecusa)
{
    const QString kPergunta = QStringLiteral("pedeTexto: Grupo / Codigo");
    const QString kNegado = QStringLiteral("mensagem: Acesso negado");
    struct Caso {
        std::optional<QString> digitado;  // nullopt: the box is cancelled
        Acao acao;
        QList<int> lista;
        QStringList registro;
    };
    const QList<Caso> casos = {
        {QStringLiteral("1"), Acao::MostraLista, {1, 2}, {kPergunta}},
        {QStringLiteral(" 95 "), Acao::MostraLista, {3, 4, 5}, {kPergunta}},
        {QStringLiteral("2"), Acao::Escolhida, {6}, {kPergunta}},
        {QStringLiteral("x"), Acao::Encerra, {}, {kPergunta, kNegado}},
        {QString(), Acao::Encerra, {}, {kPergunta, kNegado}},
        {QStringLiteral("1 or Grupo<>1"), Acao::Encerra, {}, {kPergunta, kNegado}},
        {QStringLiteral("7"), Acao::Encerra, {},
         {kPergunta, QStringLiteral("mensagem: Grupo não cadastrado"), kNegado}},
        {std::nullopt, Acao::Encerra, {}, {kPergunta, kNegado}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado ? c.digitado->toStdString() : std::string("<cancelado>"));
        InstalacaoTeste inst(GetParam());
        inst.criaEmpresas({empresa(1, QStringLiteral("NORVEL\\G1A")), empresa(2, QStringLiteral("NORVEL\\G1B")),
                           empresa(3, QStringLiteral("NORVEL\\G95A"), 95), empresa(4, QStringLiteral("NORVEL\\G95B"), 95),
                           empresa(5, QStringLiteral("NORVEL\\G95C"), 95), empresa(6, QStringLiteral("NORVEL\\G2"), 2)});
        if (c.digitado)
            inst.dialogos.responde(*c.digitado);
        else
            inst.dialogos.cancela();
        SelecaoEmpresa s;
        s.preparaExibicao();
        EXPECT_EQ(s.quantidade(), 6);
        EXPECT_EQ(s.temporizador(), c.acao);
        EXPECT_EQ(inst.dialogos.registro, c.registro);
        if (c.acao == Acao::Encerra) {
            EXPECT_FALSE(BaseDados::Norvel().aberta());
            EXPECT_TRUE(inst.sessao.DiretorioEmpresa.isEmpty());
            continue;
        }
        EXPECT_EQ(codigos(s), c.lista);
        if (c.acao == Acao::MostraLista)
            EXPECT_EQ(s.escolhe(), Acao::Escolhida);
        // Shown again (back from the branch window): still the same group, asked once.
        s.preparaExibicao();
        EXPECT_EQ(codigos(s), c.lista);
        EXPECT_EQ(s.temporizador(), c.lista.size() > 1 ? Acao::MostraLista : Acao::Encerra);
        EXPECT_EQ(inst.dialogos.registro, c.registro);
        EXPECT_EQ(inst.sessao.GrupoEmpresa, c.digitado->trimmed().toInt());
        EXPECT_EQ(inst.sessao.QuantidadeEmpresas, c.lista.size());
        EXPECT_EQ(inst.sessao.TabelaLojas[c.lista.size() - 1].Loja, QString::asprintf("%02d", c.lista.last()));
        EXPECT_TRUE(inst.sessao.TabelaLojas[c.lista.size()].Loja.isEmpty());
    }
}

TEST_P(FiltroGrupo, UmSoGrupoNaoPerguntaEPreSelecionaUltimaEmpresa)
{
    InstalacaoTeste inst(GetParam());
    inst.criaEmpresas({empresa(1, QStringLiteral("NORVEL\\A")), empresa(2, QStringLiteral("NORVEL\\B")),
                       empresa(3, QStringLiteral("NORVEL\\C"))});
    escreve(inst.arquivo(QStringLiteral("Login.ini")), QStringLiteral("[BaseDadosUltLogin]\r\nBase=EMPRESA 2\r\n"));
    SelecaoEmpresa s;
    s.preparaExibicao();
    EXPECT_EQ(s.temporizador(), Acao::MostraLista);
    EXPECT_TRUE(inst.dialogos.registro.isEmpty());
    EXPECT_EQ(s.atual(), 1);
    EXPECT_EQ(inst.sessao.GrupoEmpresa, 0);
    EXPECT_FALSE(BaseDados::Norvel().aberta());  // nothing is chosen before OK
}

TEST_P(EscolhaEmpresa, UmaEmpresaEscolheSozinhaEDepoisEncerra)
{
    InstalacaoTeste inst(GetParam());
    inst.criaEmpresas({empresa(1, QStringLiteral("NORVEL\\UNICA"))});
    SelecaoEmpresa s;
    s.preparaExibicao();
    EXPECT_EQ(s.temporizador(), Acao::Escolhida);
    EXPECT_TRUE(s.empresaUnica());
    EXPECT_EQ(inst.sessao.DiretorioEmpresa, QStringLiteral("C:\\NORVEL\\UNICA"));
    EXPECT_EQ(inst.sessao.NomeEmpresa, QStringLiteral("EMPRESA 1"));
    EXPECT_EQ(BaseDados::Norvel().pasta(), QStringLiteral("C:\\NORVEL\\UNICA"));
    // Back from the branch window with a single company: the program ends.
    s.preparaExibicao();
    EXPECT_EQ(s.temporizador(), Acao::Encerra);
    EXPECT_TRUE(inst.dialogos.registro.isEmpty());
}

TEST_P(EscolhaEmpresa, SessentaEmpresasDeixamCinquentaLojas)
{
    InstalacaoTeste inst(GetParam());
    QList<Empresa> lista;
    for (int i = 1; i <= 60; ++i)
        lista << empresa(i, QStringLiteral("NORVEL\\LOJA%1").arg(i), 1, i, i == 55);
    inst.criaEmpresas(lista);
    SelecaoEmpresa s;
    s.preparaExibicao();
    ASSERT_EQ(s.temporizador(), Acao::MostraLista);
    s.vaiPara(54);
    ASSERT_EQ(s.escolhe(), Acao::Escolhida);
    const DadosSessao& d = inst.sessao;
    EXPECT_EQ(d.QuantidadeEmpresas, 60);
    EXPECT_EQ(d.LojaEmpresa, 55);
    EXPECT_EQ(d.NomeEmpresa, QStringLiteral("EMPRESA 55"));
    EXPECT_EQ(d.TabelaLojas[0].Loja, QStringLiteral("01"));
    EXPECT_EQ(d.TabelaLojas[0].Diretorio, QStringLiteral("NORVEL\\LOJA1"));
    EXPECT_EQ(d.TabelaLojas[0].Nome, QStringLiteral("EMPRESA 1"));
    EXPECT_EQ(d.TabelaLojas[49].Loja, QStringLiteral("50"));
    EXPECT_EQ(d.TabelaLojas[49].Diretorio, QStringLiteral("NORVEL\\LOJA50"));
    EXPECT_EQ(s.atual(), 54);  // the walk returns to the chosen row
}

TEST_P(EscolhaEmpresa, LojaZeroEMatrizRefeitosACadaEscolha)
{
    InstalacaoTeste inst(GetParam());
    inst.criaEmpresas({empresa(1, QStringLiteral("NORVEL\\Matriz"), 1, 0), empresa(2, QStringLiteral("NORVEL\\LOJA01"), 1, 1)});
    SelecaoEmpresa s;
    s.preparaExibicao();
    ASSERT_EQ(s.temporizador(), Acao::MostraLista);
    s.vaiPara(0);
    ASSERT_EQ(s.escolhe(), Acao::Escolhida);
    EXPECT_TRUE(inst.sessao.BaseMatriz);
    EXPECT_EQ(inst.sessao.DiretorioLojaZero, QStringLiteral("NORVEL\\Matriz"));
    EXPECT_EQ(inst.sessao.TabelaLojas[0].Loja, QStringLiteral("00"));

    s.vaiPara(1);
    ASSERT_EQ(s.escolhe(), Acao::Escolhida);
    EXPECT_FALSE(inst.sessao.BaseMatriz);  // leaving the head office
    EXPECT_EQ(inst.sessao.DiretorioEmpresa, QStringLiteral("C:\\NORVEL\\LOJA01"));
    EXPECT_EQ(inst.sessao.LojaEmpresa, 1);
    EXPECT_EQ(inst.sessao.DiretorioLojaZero, QStringLiteral("NORVEL\\Matriz"));
}

TEST_P(EscolhaEmpresa, SemLojaZeroLimpaOQueSobrouDaEscolhaAnterior)
{
    InstalacaoTeste inst(GetParam());
    inst.criaEmpresas({empresa(1, QStringLiteral("NORVEL\\LOJA01"), 1, 1), empresa(2, QStringLiteral("NORVEL\\LOJA02"), 1, 2)});
    inst.sessao.DiretorioLojaZero = QStringLiteral("NORVEL\\MATRIZ");
    inst.sessao.BaseMatriz = true;
    inst.sessao.EmpresaMultiEmpresas = true;
    inst.sessao.TabelaLojas[2].Loja = QStringLiteral("09");
    SelecaoEmpresa s;
    s.preparaExibicao();
    ASSERT_EQ(s.temporizador(), Acao::MostraLista);
    ASSERT_EQ(s.escolhe(), Acao::Escolhida);
    EXPECT_TRUE(inst.sessao.DiretorioLojaZero.isEmpty());
    EXPECT_FALSE(inst.sessao.BaseMatriz);
    EXPECT_FALSE(inst.sessao.EmpresaMultiEmpresas);
    EXPECT_TRUE(inst.sessao.TabelaLojas[2].Loja.isEmpty());
}

TEST_P(EscolhaEmpresa, TrocaDeEmpresaApontaAsTabelasParaANova)
{
    InstalacaoTeste inst(GetParam());
    Empresa a = empresa(1, QStringLiteral("NORVEL\\EMPA"));
    Empresa b = empresa(2, QStringLiteral("NORVEL\\EMPB"));
    b.multiEmpresas = b.clienteUnico = b.produtoUnico = true;
    inst.criaEmpresas({a, b});
    criaUsuario(QStringLiteral("NORVEL\\EMPA"), QStringLiteral("AAA"), QStringLiteral("USU"), QStringLiteral("S"));
    criaUsuario(QStringLiteral("NORVEL\\EMPB"), QStringLiteral("BBB"), QStringLiteral("USU"), QStringLiteral("S"));
    SelecaoEmpresa s;
    s.preparaExibicao();
    ASSERT_EQ(s.temporizador(), Acao::MostraLista);
    s.vaiPara(0);
    ASSERT_EQ(s.escolhe(), Acao::Escolhida);
    EXPECT_EQ(usuariosDoAlias(), QStringList{QStringLiteral("AAA")});
    EXPECT_FALSE(inst.sessao.EmpresaMultiEmpresas);

    // A store connection kept open for the old company is closed by the switch.
    ASSERT_NE(BaseDados::daPasta(QStringLiteral("C:\\NORVEL\\EMPB")), nullptr);
    s.vaiPara(1);
    ASSERT_EQ(s.escolhe(), Acao::Escolhida);
    EXPECT_EQ(usuariosDoAlias(), QStringList{QStringLiteral("BBB")});
    EXPECT_EQ(BaseDados::daPasta(QStringLiteral("Norvel")), &BaseDados::Norvel());
    EXPECT_TRUE(inst.sessao.EmpresaMultiEmpresas);
    EXPECT_TRUE(inst.sessao.EmpresaClienteUnico);
    EXPECT_TRUE(inst.sessao.EmpresaProdutoUnico);
    EXPECT_EQ(inst.sessao.NomeEmpresa, QStringLiteral("EMPRESA 2"));
}

TEST_P(EscolhaEmpresa, ParametrosLidosDaEmpresaEscolhida)
{
    InstalacaoTeste inst(GetParam());
    inst.criaEmpresas({empresa(1, QStringLiteral("NORVEL\\EMPA")), empresa(2, QStringLiteral("NORVEL\\EMPB"))});
    for (const char* pasta : {"EMPA", "EMPB"}) {
        BaseDados b;
        ASSERT_TRUE(b.abrePasta(QStringLiteral("C:\\NORVEL\\") + QLatin1String(pasta)));
        DeclaraTabelasCore();
        Tabela t(b, QStringLiteral("ParametrosEmpresa"));
        ASSERT_TRUE(t.abre());
        t.insere();
        t.defineValor(QStringLiteral("Filial"), 1);
        t.defineValor(QStringLiteral("NomeParametro"), QStringLiteral("Origem"));
        t.defineValor(QStringLiteral("ValorStr"), QLatin1String(pasta));
        ASSERT_TRUE(t.grava());
    }
    SelecaoEmpresa s;
    s.preparaExibicao();
    ASSERT_EQ(s.temporizador(), Acao::MostraLista);
    s.vaiPara(0);
    ASSERT_EQ(s.escolhe(), Acao::Escolhida);
    EXPECT_EQ(ParametroTexto(QStringLiteral("Norvel"), QStringLiteral("1"), QStringLiteral("Origem")), QStringLiteral("EMPA"));
    s.vaiPara(1);
    ASSERT_EQ(s.escolhe(), Acao::Escolhida);
    EXPECT_EQ(ParametroTexto(QStringLiteral("Norvel"), QStringLiteral("1"), QStringLiteral("Origem")), QStringLiteral("EMPB"));
}

TEST_P(EscolhaEmpresa, BaseAusenteAvisaComONomeENaoAbre)
{
    InstalacaoTeste inst(GetParam());
    inst.criaEmpresas({empresa(1, QStringLiteral("NORVEL\\EMPA")),
                       empresa(2, QStringLiteral("NORVEL\\SUMIDA"), 1, {}, false)});
    SelecaoEmpresa s;
    s.preparaExibicao();
    ASSERT_EQ(s.temporizador(), Acao::MostraLista);
    s.vaiPara(1);
    EXPECT_EQ(s.escolhe(), Acao::Nada);
    ASSERT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 1);
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro"))[0].contains(QStringLiteral("EMPRESA 2")));
    EXPECT_FALSE(BaseDados::Norvel().aberta());
    EXPECT_TRUE(inst.sessao.DiretorioEmpresa.isEmpty());
    EXPECT_TRUE(inst.sessao.NomeEmpresa.isEmpty());
    EXPECT_FALSE(QFile::exists(Instalacao::arquivoBase(QStringLiteral("C:\\NORVEL\\SUMIDA"))));

    // After a good choice, the missing one leaves the open company as it was.
    s.vaiPara(0);
    ASSERT_EQ(s.escolhe(), Acao::Escolhida);
    s.vaiPara(1);
    EXPECT_EQ(s.escolhe(), Acao::Nada);
    EXPECT_EQ(BaseDados::Norvel().pasta(), QStringLiteral("C:\\NORVEL\\EMPA"));
    EXPECT_EQ(inst.sessao.DiretorioEmpresa, QStringLiteral("C:\\NORVEL\\EMPA"));
    EXPECT_EQ(inst.sessao.NomeEmpresa, QStringLiteral("EMPRESA 1"));
}

TEST_P(EscolhaEmpresa, UnicaEmpresaSemBaseEncerra)
{
    InstalacaoTeste inst(GetParam());
    inst.criaEmpresas({empresa(1, QStringLiteral("NORVEL\\SUMIDA"), 1, {}, false)});
    SelecaoEmpresa s;
    s.preparaExibicao();
    EXPECT_EQ(s.temporizador(), Acao::Encerra);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 1);
    EXPECT_FALSE(BaseDados::Norvel().aberta());
}

TEST_P(EscolhaEmpresa, SemListaUsaOAliasConfigurado)
{
    {
        InstalacaoTeste inst(GetParam());
        inst.criaBase(QStringLiteral("NORVEL\\MATRIZ"));
        QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Norvel/Path"), QStringLiteral("C:\\NORVEL\\MATRIZ"));
        ini.sync();
        SelecaoEmpresa s;
        s.preparaExibicao();
        EXPECT_FALSE(inst.sessao.EmpresaAberta);
        EXPECT_EQ(s.temporizador(), Acao::Escolhida);
        EXPECT_EQ(BaseDados::Norvel().pasta(), QStringLiteral("C:\\NORVEL\\MATRIZ"));
        EXPECT_EQ(inst.sessao.DiretorioEmpresa, QStringLiteral("C:\\NORVEL\\MATRIZ"));
        EXPECT_TRUE(inst.sessao.BaseMatriz);
        EXPECT_FALSE(QFile::exists(inst.arquivo(QStringLiteral("Empresa.db"))));
    }
    {
        InstalacaoTeste inst(GetParam());
        SelecaoEmpresa s;
        s.preparaExibicao();
        EXPECT_EQ(s.temporizador(), Acao::Encerra);
        ASSERT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 1);
        EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro"))[0].contains(QStringLiteral("Empresa.db")));
        EXPECT_FALSE(BaseDados::Norvel().aberta());
        EXPECT_FALSE(QFile::exists(inst.arquivo(QStringLiteral("Empresa.db"))));
    }
}

// Record locks in the company database, read beside the data layer.
int travasNaBase(const QString& pasta)
{
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("conta_travas"));
        db.setDatabaseName(Instalacao::arquivoBase(pasta));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM XevaTravas")) && q.next())
                n = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("conta_travas"));
    return n;
}

TEST(EscolhaEmpresaSQLite, TravasDeSessoesMortasSaemQuandoAEmpresaAbre)
{
    InstalacaoTeste inst;
    inst.criaEmpresas({empresa(1, QStringLiteral("NORVEL\\EMPRESA1")), empresa(2, QStringLiteral("NORVEL\\EMPB"))});
    const QString pasta = QStringLiteral("C:\\NORVEL\\EMPRESA1");
    {
        BaseDados b;
        ASSERT_TRUE(b.abrePasta(pasta));
        Tabela t(b, QStringLiteral("Movto.DB"), DeclaracaoTeste());
        ASSERT_TRUE(t.abre());
        t.insere();
        t.defineValor(QStringLiteral("Filial"), 1);
        t.defineValor(QStringLiteral("Codigo"), QStringLiteral("travado"));
        ASSERT_TRUE(t.grava());
    }
    // A desk that dies holding a record lock.
    QProcess editor;
    editor.start(ProgramaFilho(), {QStringLiteral("edita"), inst.dir(), pasta, QStringLiteral("travado")});
    ASSERT_TRUE(editor.waitForReadyRead(10000));
    ASSERT_EQ(editor.readLine().trimmed(), QByteArray("travado"));
    MataFilho(editor);
    ASSERT_EQ(travasNaBase(pasta), 1);

    SelecaoEmpresa s;
    s.preparaExibicao();
    ASSERT_EQ(s.temporizador(), Acao::MostraLista);
    s.vaiPara(0);
    ASSERT_EQ(s.escolhe(), Acao::Escolhida);
    EXPECT_EQ(travasNaBase(pasta), 0);
}

TEST(AtualizaEmpresas, AcrescentaColunasEPreencheLojaDuasVezesSemDano)
{
    InstalacaoTeste inst;
    {
        // A list as the sibling systems left it, before the store columns.
        BaseDados b;
        ASSERT_TRUE(b.abreArquivo(inst.arquivo(QStringLiteral("Empresa.db")), true));
        ASSERT_TRUE(b.executa(QStringLiteral("CREATE TABLE Empresa (Codigo INTEGER NOT NULL PRIMARY KEY, "
                                             "Nome TEXT, Diretorio TEXT, Grupo REAL)")));
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO Empresa VALUES (1, 'EMPRESA 1', 'NORVEL\\A', 1), "
                                             "(7, 'EMPRESA 7', 'NORVEL\\B', 1)")));
    }
    BaseDados lista;
    ASSERT_TRUE(lista.abreArquivo(inst.arquivo(QStringLiteral("Empresa.db"))));
    AtualizaTabelaEmpresas(lista);
    for (const char* c : {"Loja", "MultiEmpresas", "ClienteUnico", "ProdutoUnico"})
        EXPECT_TRUE(lista.colunas(QStringLiteral("Empresa")).contains(QLatin1String(c), Qt::CaseInsensitive)) << c;
    // A store number set by hand survives the next upgrade.
    ASSERT_TRUE(lista.executa(QStringLiteral("UPDATE Empresa SET Loja = 0 WHERE Codigo = 1")));
    lista.fecha();

    SelecaoEmpresa s;
    s.preparaExibicao();
    s.preparaExibicao();
    EXPECT_TRUE(inst.dialogos.registro.isEmpty());
    EXPECT_EQ(s.quantidade(), 2);
    ASSERT_TRUE(lista.abreArquivo(inst.arquivo(QStringLiteral("Empresa.db"))));
    Consulta q(lista, QStringLiteral("SELECT Codigo, Loja FROM Empresa ORDER BY Codigo"));
    ASSERT_TRUE(q.executa());
    ASSERT_TRUE(q.proximo());
    EXPECT_EQ(q.valor(1).toInt(), 0);
    ASSERT_TRUE(q.proximo());
    EXPECT_EQ(q.valor(1).toInt(), 7);
    EXPECT_FALSE(q.proximo());
}

TEST_P(OsExec, UsuarioAtivoComONivelEntraSemLista)
{
    InstalacaoTeste inst(GetParam());
    inst.criaEmpresas({empresa(1, QStringLiteral("NORVEL\\EMPA")), empresa(2, QStringLiteral("NORVEL\\EMPB"), 5)});
    criaUsuario(QStringLiteral("NORVEL\\EMPB"), QStringLiteral("JOAO"), QStringLiteral("ADM"), QStringLiteral("S"));
    escreve(inst.arquivo(QStringLiteral("newlogin.ini")), QStringLiteral("[BaseLogin]\r\nBase=C:\\LOGIN\r\n"));
    SelecaoEmpresa s({QStringLiteral("xeva"), QStringLiteral("Os_Exec"), QStringLiteral(" 2 "),
                      QStringLiteral("ignorado"), QStringLiteral("joao"), QStringLiteral("ADM")});
    s.preparaExibicao();
    ASSERT_TRUE(s.modoOsExec());
    EXPECT_EQ(s.executaOsExec(), Acao::Escolhida);
    EXPECT_TRUE(inst.dialogos.registro.isEmpty());
    EXPECT_TRUE(inst.sessao.ModoOsExec);
    EXPECT_TRUE(inst.sessao.UsuarioOsExec);
    EXPECT_EQ(inst.sessao.CodigoUsuario, QStringLiteral("JOAO"));
    EXPECT_EQ(inst.sessao.NivelUsuario, QStringLiteral("ADM"));
    EXPECT_EQ(inst.sessao.DiretorioBaseLogin, QStringLiteral("C:\\LOGIN\\"));
    EXPECT_EQ(inst.sessao.NomeEmpresa, QStringLiteral("EMPRESA 2"));
    EXPECT_EQ(BaseDados::Norvel().pasta(), QStringLiteral("C:\\NORVEL\\EMPB"));
}

TEST_P(OsExec, RecusadoComAcessoNegado)
{
    struct Caso {
        const char* descricao;
        QStringList args;
        bool trocaAlias;  // the refusal comes after the company opened (user check)
    };
    const QString x = QStringLiteral("xeva"), os = QStringLiteral("Os_Exec"), ig = QStringLiteral("-");
    const QList<Caso> casos = {
        {"empresa inexistente", {x, os, QStringLiteral("9"), ig, QStringLiteral("JOAO"), QStringLiteral("ADM")}, false},
        {"empresa nao numerica", {x, os, QStringLiteral("2 or 1=1"), ig, QStringLiteral("JOAO"), QStringLiteral("ADM")}, false},
        {"empresa vazia", {x, os}, false},
        {"usuario inativo", {x, os, QStringLiteral("2"), ig, QStringLiteral("INATIV"), QStringLiteral("USU")}, true},
        {"outro nivel", {x, os, QStringLiteral("2"), ig, QStringLiteral("JOAO"), QStringLiteral("SUP")}, true},
        {"usuario desconhecido", {x, os, QStringLiteral("2"), ig, QStringLiteral("PEDRO"), QStringLiteral("ADM")}, true},
        {"sem usuario", {x, os, QStringLiteral("2")}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        InstalacaoTeste inst(GetParam());
        inst.criaEmpresas({empresa(1, QStringLiteral("NORVEL\\EMPA")), empresa(2, QStringLiteral("NORVEL\\EMPB"))});
        criaUsuario(QStringLiteral("NORVEL\\EMPB"), QStringLiteral("JOAO"), QStringLiteral("ADM"), QStringLiteral("S"));
        criaUsuario(QStringLiteral("NORVEL\\EMPB"), QStringLiteral("INATIV"), QStringLiteral("USU"), QStringLiteral("N"));
        SelecaoEmpresa s(c.args);
        s.preparaExibicao();
        ASSERT_TRUE(s.modoOsExec());
        EXPECT_EQ(s.executaOsExec(), Acao::Encerra);
        EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("mensagem: Acesso negado")});
        if (!c.trocaAlias) {
            EXPECT_FALSE(BaseDados::Norvel().aberta());
            EXPECT_FALSE(inst.sessao.ModoOsExec);
            EXPECT_TRUE(inst.sessao.DiretorioEmpresa.isEmpty());
            EXPECT_TRUE(inst.sessao.CodigoUsuario.isEmpty());
        }
    }
}

// A damaged list or company database: a message naming the file (and the company), nothing
// written to it, no silent fallback to [Norvel] Path and no company entered.
TEST(EscolhaEmpresaSQLite, ArquivosDanificadosRecusadosSemGravarNada)
{
    // The content that replaces the file; `valido` builds a sound database first (to be cut).
    enum class Dano { Vazio, Truncado, Lixo, NaoSqlite, SemTabela };
    struct Caso {
        const char* descricao;
        Dano dano;
        const char* trecho;  // what the message says of it
    };
    const QList<Caso> casos = {
        {"0 bytes", Dano::Vazio, "vazio"},
        {"truncado", Dano::Truncado, "truncado"},
        {"lixo", Dano::Lixo, "não é um banco de dados SQLite"},
        {"texto", Dano::NaoSqlite, "não é um banco de dados SQLite"},
        {"sem tabela", Dano::SemTabela, ""},
    };
    auto estraga = [](const QString& arquivo, Dano dano, const QString& tabelaQueFica) {
        if (dano == Dano::SemTabela || dano == Dano::Truncado) {
            QFile::remove(arquivo);
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("estraga"));
                db.setDatabaseName(arquivo);
                ASSERT_TRUE(db.open());
                QSqlQuery q(db);
                if (dano == Dano::SemTabela) {
                    ASSERT_TRUE(tabelaQueFica.isEmpty() ? q.exec(QStringLiteral("PRAGMA user_version = 7"))
                                                        : q.exec(QStringLiteral("CREATE TABLE %1 (x)").arg(tabelaQueFica)));
                } else {
                    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE Empresa (Codigo INTEGER, Nome TEXT)")));
                    for (int i = 0; i < 300; ++i)
                        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Empresa VALUES (%1, '%2')").arg(i).arg(QString(80, QLatin1Char('x')))));
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("estraga"));
            if (dano == Dano::SemTabela)
                return;
            QFile f(arquivo);
            ASSERT_GT(f.size(), 4 * 4096);
            ASSERT_TRUE(f.resize(f.size() / 4096 / 2 * 4096));
            return;
        }
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (dano == Dano::Lixo)
            for (int i = 0; i < 8192; ++i)
                f.putChar(char((i * 131 + 7) % 251));
        else if (dano == Dano::NaoSqlite)
            f.write("Codigo;Nome;Diretorio\r\n1;EMPRESA 1;NORVEL\\EMPA\r\n");
    };
    auto impressao = [](const QString& arquivo) {
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
    };

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        for (const bool lista : {true, false}) {
            SCOPED_TRACE(lista ? "Empresa.db" : "base da empresa");
            InstalacaoTeste inst;
            inst.criaEmpresas({empresa(1, QStringLiteral("NORVEL\\EMPA"))});
            // Without a list the fallback would open this company: a damaged list must not.
            QSettings(Instalacao::arquivoConfiguracao(), QSettings::IniFormat)
                .setValue(QStringLiteral("Norvel/Path"), QStringLiteral("C:\\NORVEL\\EMPA"));
            const QString arquivo = lista ? inst.arquivo(QStringLiteral("Empresa.db"))
                                          : Instalacao::arquivoBase(QStringLiteral("C:\\NORVEL\\EMPA"));
            estraga(arquivo, c.dano, lista ? QStringLiteral("Outra") : QString());
            const QByteArray antes = impressao(arquivo);
            SelecaoEmpresa s;
            s.preparaExibicao();
            EXPECT_EQ(s.temporizador(), Acao::Encerra);
            const QStringList erros = inst.dialogos.textos(QStringLiteral("erro"));
            ASSERT_EQ(erros.size(), 1);
            const char* semTabela = lista ? "tabela Empresa" : "sem tabelas";
            EXPECT_TRUE(erros[0].contains(QString::fromUtf8(c.dano == Dano::SemTabela ? semTabela : c.trecho)))
                << erros[0].toStdString();
            EXPECT_TRUE(erros[0].contains(QDir::toNativeSeparators(arquivo))) << erros[0].toStdString();
            EXPECT_TRUE(lista || erros[0].contains(QStringLiteral("EMPRESA 1"))) << erros[0].toStdString();
            EXPECT_FALSE(BaseDados::Norvel().aberta());
            EXPECT_TRUE(inst.sessao.DiretorioEmpresa.isEmpty());
            EXPECT_EQ(impressao(arquivo), antes);
            EXPECT_FALSE(QFileInfo::exists(arquivo + QStringLiteral("-wal")));
        }
    }
}

// Only a missing list takes the alias as configured.
TEST(EscolhaEmpresaSQLite, SemEmpresaDbEntraPeloCaminhoDoAlias)
{
    InstalacaoTeste inst;
    inst.criaBase(QStringLiteral("NORVEL\\EMPA"));
    QSettings(Instalacao::arquivoConfiguracao(), QSettings::IniFormat)
        .setValue(QStringLiteral("Norvel/Path"), QStringLiteral("C:\\NORVEL\\EMPA"));
    SelecaoEmpresa s;
    s.preparaExibicao();
    EXPECT_EQ(s.temporizador(), Acao::Escolhida);
    EXPECT_TRUE(inst.dialogos.registro.isEmpty());
    EXPECT_EQ(BaseDados::Norvel().pasta(), QStringLiteral("C:\\NORVEL\\EMPA"));
}

// However the launcher spells the user, he is the registry's user: his blocks bind him, and his
// entry is in the system log.
TEST_P(OsExec, CodigoDoUsuarioNaFormaDoCadastroEBloqueioValendo)
{
    const QString bloqueio = QStringLiteral("Bloqueia(o)AltVendedorCliFor");
    struct Caso {
        const char* digitado;
        bool entra;
    };
    const QList<Caso> casos = {{"caixa1", true}, {" CAIXA1 ", true}, {"Caixa1", true}, {"CAIXA1 USU", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        InstalacaoTeste inst(GetParam());
        inst.criaEmpresas({empresa(1, QStringLiteral("NORVEL\\EMPA")), empresa(2, QStringLiteral("NORVEL\\EMPB"))});
        criaUsuario(QStringLiteral("NORVEL\\EMPB"), QStringLiteral("CAIXA1"), QStringLiteral("USU"), QStringLiteral("S"));
        inst.criaBase(QStringLiteral("NORVEL\\LOGIN"));
        {
            BaseDados login;
            ASSERT_TRUE(login.abrePasta(QStringLiteral("C:\\NORVEL\\LOGIN")));
            GravaLinha(login, QStringLiteral("GruposUsuarios.db"),
                       {{QStringLiteral("CodigoGrupo"), QStringLiteral("CX")}, {QStringLiteral("DescGrupo"), QStringLiteral("CX")},
                        {QStringLiteral("Ativo"), QStringLiteral("S")}});
            GravaLinha(login, QStringLiteral("GruposPorUsuario.DB"),
                       {{QStringLiteral("CodFilGrupo"), 1}, {QStringLiteral("CodGrupo"), QStringLiteral("CX")},
                        {QStringLiteral("CodUsuario"), QStringLiteral("CAIXA1")}});
            GravaLinha(login, QStringLiteral("PermissoesPorGrupo.DB"),
                       {{QStringLiteral("CodGrupoUsuario"), QStringLiteral("CX")}, {QStringLiteral("NomePermissao"), bloqueio}});
            GravaLinha(login, QStringLiteral("permissoes"),
                       {{QStringLiteral("NomePermissao"), bloqueio}, {QStringLiteral("DescPermissao"), QStringLiteral("Alterar vendedor")}});
        }
        escreve(inst.arquivo(QStringLiteral("newlogin.ini")), QStringLiteral("[BaseLogin]\r\nBase=C:\\NORVEL\\LOGIN\r\n"));
        SelecaoEmpresa s({QStringLiteral("xeva"), QStringLiteral("Os_Exec"), QStringLiteral("2"), QStringLiteral("-"),
                          QString::fromLatin1(c.digitado), QStringLiteral("USU")});
        s.preparaExibicao();
        const Acao a = s.executaOsExec();
        if (!c.entra) {
            EXPECT_EQ(a, Acao::Encerra);
            EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("mensagem: Acesso negado")});
            continue;
        }
        ASSERT_EQ(a, Acao::Escolhida);
        EXPECT_EQ(inst.sessao.CodigoUsuario, QStringLiteral("CAIXA1"));
        inst.sessao.CodigoFilial = 1;
        EXPECT_TRUE(TemPermissao(bloqueio, true)) << "the block applies";
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("aviso")).size(), 1);
        EXPECT_EQ(LinhasLogSistema(BaseDados::Norvel(), {QStringLiteral("Acao"), QStringLiteral("Usuario"), QStringLiteral("Log")}),
                  QStringList{QStringLiteral("L CAIXA1 Entrada pelo lançador |Usuario:CAIXA1|Nivel:USU|Empresa:002 - EMPRESA 2")});
    }
}

TEST(OsExecSQLite, SoComOsExecExato)
{
    for (const char* primeiro : {"os_exec", "Os_Exec2", " ", "qualquer"}) {
        SelecaoEmpresa s({QStringLiteral("xeva"), QLatin1String(primeiro), QStringLiteral("1")});
        EXPECT_FALSE(s.modoOsExec()) << primeiro;
    }
    EXPECT_FALSE(SelecaoEmpresa({QStringLiteral("xeva")}).modoOsExec());
}

TEST_P(EscolhaEmpresa, EsquemasRepetidosOuVaziosRecusadosNoServidor)
{
    InstalacaoTeste inst(GetParam());
    // "NORVEL\Loja-1" and "norvel\loja 1" are one schema on a server.
    inst.criaEmpresas({empresa(1, QStringLiteral("NORVEL\\Loja-1")), empresa(2, QStringLiteral("norvel\\loja 1"), 1, {}, false)});
    SelecaoEmpresa s;
    s.preparaExibicao();
    const Acao a = s.temporizador();
    if (inst.tipo() == TipoBase::SQLite) {
        EXPECT_NE(a, Acao::Encerra) << "separate files: nothing to refuse";
        return;
    }
    EXPECT_EQ(a, Acao::Encerra);
    ASSERT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 1);
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro"))[0].contains(QStringLiteral("norvel_loja_1")));
    EXPECT_FALSE(BaseDados::Norvel().aberta());
}

INSTANTIATE_TEST_SUITE_P(Bases, FiltroGrupo, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
INSTANTIATE_TEST_SUITE_P(Bases, EscolhaEmpresa, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
INSTANTIATE_TEST_SUITE_P(Bases, OsExec, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
