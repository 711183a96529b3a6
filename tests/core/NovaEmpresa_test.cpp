// The company-creation command (xeva_empresa) on both backends: the company it makes is chosen
// and entered as the program does it, every declared table is there, no update script is left,
// access code 0 logs its first user in; what it refuses leaves the installation as it was.

#include "AplicacaoTeste.h"
#include "ComandoEmpresa.h"
#include "InstalacaoTeste.h"
#include "core/Acesso.h"
#include "core/Consulta.h"
#include "core/Declaracao.h"
#include "core/Empresas.h"
#include "core/EntradaFilial.h"
#include "core/RotinasClifor.h"
#include "core/TDMFilial.h"
#include "core/Tabela.h"
#include "registries/CodigosClifor.h"

#include <gtest/gtest.h>

namespace {

QStringList opcoes(int codigo, const QString& pasta, const QString& usuario = QStringLiteral("gerent"))
{
    // Builds the xeva_empresa command line with a fixed name, branch, city and state, so only the
    // code, folder and user vary. The default user "gerent" has six characters, the most the
    // command takes: the "gerente" case in RecusaOQueNaoCabeENadaMuda fails at seven.
    return {QStringLiteral("--codigo"), QString::number(codigo), QStringLiteral("--nome"), QStringLiteral("Comercio Novo"),
            QStringLiteral("--pasta"), pasta, QStringLiteral("--nome-filial"), QStringLiteral("Matriz"),
            QStringLiteral("--cidade"), QStringLiteral("Campinas"), QStringLiteral("--uf"), QStringLiteral("SP"),
            QStringLiteral("--usuario"), usuario};
}

// Standard input for the command, one answer per line. The first line is the user's password
// "Segredo1", eight characters and so at the limit. The second is the password of access code 0.
// The refusal cases show this order by cutting or changing each line.
const QByteArray kSenhas = "Segredo1\nchave zero\n";

class NovaEmpresa : public ::testing::TestWithParam<TipoBase> {
protected:
    // Each test gets its own installation on the backend of the parameter, so companies made by
    // one test are not seen by the next. GaranteAplicacao runs first so the Qt application object
    // exists before any window or dialog is made.
    NovaEmpresa() : inst(GetParam()) { GaranteAplicacao(); }

    // Companies of the list, "code name".
    QStringList lista()
    {
        QStringList r;
        // Uses the same argument list as the program, so the rows read here are the ones the
        // selection window would show after preparaExibicao.
        SelecaoEmpresa s({QStringLiteral("xeva")});
        s.preparaExibicao();
        for (const auto& l : s.linhas())
            r << QStringLiteral("%1 %2").arg(l.codigo).arg(l.nome);
        return r;
    }

    InstalacaoTeste inst;
};

TEST_P(NovaEmpresa, AEmpresaCriadaEEscolhidaEntradaELogaOPrimeiroUsuario)
{
    // The folder goes without a drive, and the session later reports it as C:\NORVEL\NOVA. The
    // name given in mixed case comes back upper case.
    const ExecucaoComando r = CriaEmpresaPeloComando(inst.dir(), opcoes(7, QStringLiteral("NORVEL\\NOVA")), kSenhas);
    ASSERT_EQ(r.saida, 0) << r.erros.toStdString();

    // The company is chosen as the program chooses the only one of its list.
    SelecaoEmpresa selecao({QStringLiteral("xeva")});
    selecao.preparaExibicao();
    ASSERT_EQ(selecao.linhas().size(), 1);
    EXPECT_EQ(selecao.linhas().first().codigo, 7);
    // With exactly one company in the list, the timer step chooses it without asking. On failure
    // the dialog log is printed to show what was asked instead.
    ASSERT_EQ(selecao.temporizador(), SelecaoEmpresa::Acao::Escolhida) << inst.dialogos.registro.join(" | ").toStdString();
    EXPECT_EQ(inst.sessao.NomeEmpresa, QStringLiteral("COMERCIO NOVO"));
    EXPECT_EQ(inst.sessao.DiretorioEmpresa, QStringLiteral("C:\\NORVEL\\NOVA"));
    // The choice opened the company database, which must be of the backend this instance runs on.
    BaseDados& base = BaseDados::Norvel();
    ASSERT_TRUE(base.aberta());
    EXPECT_EQ(base.tipo(), GetParam());

    // Every declared table except Empresa, compared without regard to case, must be complete in
    // the new database under its SQL name.
    for (const DeclaracaoTabela* d : TodasDeclaracoes())
        if (NomeTabelaSql(d->nome).compare(QStringLiteral("Empresa"), Qt::CaseInsensitive) != 0)
            EXPECT_TRUE(base.completa(*d, NomeTabelaSql(d->nome))) << d->nome.toStdString();

    // The branch is entered with the real steps: no access code 38 yet, no pending script.
    TDMFilial dm;
    EntradaFilial entrada(dm);
    QString menu;
    // The menu callback only records the window name and hiding the window does nothing, so the
    // entry runs without opening real windows.
    entrada.abreMenu = [&menu](const DecisaoMenu& d) { menu = d.janela; };
    entrada.escondeJanela = [] {};
    ASSERT_TRUE(entrada.aoExibir());
    // Branch code 1 is padded to three digits, and the name "Matriz" given to the command is shown
    // upper case.
    EXPECT_EQ(entrada.entradas(), QStringList{QStringLiteral("001-MATRIZ")});
    EXPECT_EQ(entrada.confirma(), EntradaFilial::Resultado::MenuAberto);
    EXPECT_EQ(menu, QStringLiteral("TMenuSistema"));
    EXPECT_EQ(inst.sessao.CodigoFilial, 1);
    EXPECT_EQ(inst.sessao.NomeFilial, QStringLiteral("MATRIZ"));
    // An empty dialog log is how the test sees that no access code 38 prompt and no pending-script
    // warning came up.
    EXPECT_TRUE(inst.dialogos.registro.isEmpty()) << inst.dialogos.registro.join(" | ").toStdString();

    // Access code 0 asks the code's password, the user and the user's password: case does not matter.
    struct Caso {
        const char* senha;
        const char* usuario;
        const char* senhaUsuario;
        bool entra;
        const char* mensagem;
    };
    // The first case passes with the code password, the user and the user's password all typed in
    // a case other than the stored one. Each failing case changes one answer and expects its own
    // last message: a wrong code-0 password, a short user password, an unknown user.
    const Caso casos[] = {
        {"CHAVE ZERO", "GERENT", "segredo1", true, nullptr},
        {"chave", "GERENT", "Segredo1", false, "erro: Senha invalida"},
        {"chave zero", "GERENT", "Segredo", false, "mensagem: A senha do usuário é inválida!"},
        {"chave zero", "ADMIN", "Segredo1", false, "mensagem: Usuário não cadastrado!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.senha) + " / " + c.usuario);
        // Session and log are cleared for each case, so a user logged in by the first case cannot
        // make a later failing case look as if it entered.
        inst.sessao.CodigoUsuario.clear();
        inst.sessao.NivelUsuario.clear();
        inst.dialogos.registro.clear();
        // Answers are queued in the order PedeSenhaAcesso asks for them: code password, user code,
        // user password.
        inst.dialogos.responde(c.senha);
        inst.dialogos.responde(c.usuario);
        inst.dialogos.responde(c.senhaUsuario);
        EXPECT_EQ(PedeSenhaAcesso(0), c.entra);
        EXPECT_EQ(inst.dialogos.registro.value(0), QStringLiteral("pedeSenha: Entre com a senha 0 / Senha"));
        if (c.entra) {
            EXPECT_EQ(inst.sessao.CodigoUsuario, QStringLiteral("GERENT"));
            EXPECT_EQ(inst.sessao.NivelUsuario, QStringLiteral("ADM"));
        } else {
            // The refusal is the last entry of the log, whatever was asked before it.
            EXPECT_EQ(inst.dialogos.registro.value(inst.dialogos.registro.size() - 1), QString::fromUtf8(c.mensagem));
            EXPECT_TRUE(inst.sessao.CodigoUsuario.isEmpty());
        }
    }
    // Closes the entry that aoExibir opened and confirma took to the menu.
    entrada.fecha();
}

TEST_P(NovaEmpresa, AFilialJaTemFaixasDeCodigosPaisesEstadosEMunicipios)
{
    // Unlike opcoes, this list gives a legal name, the state in lower case, a punctuated CNPJ,
    // duplicate form 65 and a supplier range. It gives no branch name, city or user.
    const QStringList op{QStringLiteral("--codigo"), QStringLiteral("3"), QStringLiteral("--nome"), QStringLiteral("Comercio Novo"),
                         QStringLiteral("--pasta"), QStringLiteral("NORVEL\\NOVA"), QStringLiteral("--razao-social"),
                         QStringLiteral("Comercio Novo Ltda"), QStringLiteral("--uf"), QStringLiteral("sp"),
                         QStringLiteral("--cnpj"), QStringLiteral("11.222.333/0001-81"), QStringLiteral("--modelo-duplicata"),
                         QStringLiteral("65"), QStringLiteral("--faixa-fornecedores"), QStringLiteral("40000-49999")};
    const ExecucaoComando r = CriaEmpresaPeloComando(inst.dir(), op, kSenhas);
    ASSERT_EQ(r.saida, 0) << r.erros.toStdString();
    // The company is opened directly by its folder, without going through the selection window.
    ASSERT_TRUE(inst.abreEmpresa(QStringLiteral("NORVEL\\NOVA")));
    BaseDados& base = BaseDados::Norvel();
    auto valor = [&base](const QString& sql) { return Consulta::escalar(base, sql).toString(); };

    // The legal name is the branch's name, which the banks print.
    EXPECT_EQ(valor(QStringLiteral("SELECT NOME FROM Filial WHERE Filial = 1")), QStringLiteral("COMERCIO NOVO LTDA"));
    // Only the digits of 11.222.333/0001-81 are stored.
    EXPECT_EQ(valor(QStringLiteral("SELECT CGC FROM Filial WHERE Filial = 1")), QStringLiteral("11222333000181"));
    // The "sp" given on the command line is stored upper case.
    EXPECT_EQ(valor(QStringLiteral("SELECT FIL_ESTADO FROM Filial WHERE Filial = 1")), QStringLiteral("SP"));
    EXPECT_EQ(valor(QStringLiteral("SELECT ModeloNF FROM Filial WHERE Filial = 1")), QStringLiteral("65"));
    // Code 1058 is the default country for new customers and suppliers; the PAISES check below
    // finds it named BRASIL.
    EXPECT_EQ(valor(QStringLiteral("SELECT ValorStr FROM ParametrosEmpresa WHERE Filial = 1 AND NomeParametro = 'CodPaisPadraoCadClifor'")),
              QStringLiteral("1058"));

    // Every class has its range; the first customer is proposed and accepted.
    LimitesCodigo l;
    // Reads the code ranges of branch 1 into l.
    ASSERT_TRUE(LeLimitesCodigo(base, 1, &l));
    // The supplier range is the 40000-49999 given on the command line; the other classes keep the
    // ranges the command set. None of these ranges overlap, and none holds code 30000.
    const struct {
        int classe, inicio, fim;
    } faixas[] = {{ClasseClientes, 100000, 899999}, {ClasseVendedores, 1, 999},       {ClasseFornecedores, 40000, 49999},
                  {ClasseTransportadoras, 2000, 4999}, {ClasseBancos, 1000, 1999}, {ClasseDiversos, 5000, 9999}};
    for (const auto& f : faixas) {
        SCOPED_TRACE(f.classe);
        EXPECT_EQ(l.faixa(f.classe).inicio, f.inicio);
        EXPECT_EQ(l.faixa(f.classe).fim, f.fim);
        // With no record of any class yet, the proposed code of each class is the start of its
        // range, for example 40000 for suppliers.
        EXPECT_EQ(PropoeCodigo(base, 1, f.classe), f.inicio);
        int classe = 0;
        // Checking that start code must find the class that owns it, so every range is registered
        // under its own class.
        EXPECT_TRUE(VerificaIntervaloCodigo(base, 1, f.inicio, 'L', &classe));
        EXPECT_EQ(classe, f.classe);
    }
    EXPECT_TRUE(inst.dialogos.registro.isEmpty()) << inst.dialogos.registro.join(" | ").toStdString();

    // The public lists, whole, names as the registry compares them; the update scripts ran over them.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PAISES")), QStringLiteral("254"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM UF")), QStringLiteral("27"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MUNIC")), QStringLiteral("5571"));
    EXPECT_EQ(valor(QStringLiteral("SELECT NOME FROM PAISES WHERE CODIGO = '1058'")), QStringLiteral("BRASIL"));
    // CodGiaRS is a column the update scripts fill, so a value here shows they ran over the loaded
    // list.
    EXPECT_EQ(valor(QStringLiteral("SELECT CodGiaRS FROM PAISES WHERE CODIGO = '2496'")), QStringLiteral("201"));
    EXPECT_EQ(valor(QStringLiteral("SELECT coUF FROM UF WHERE SgUF = 'DF'")), QStringLiteral("53"));
    const struct {
        const char* cidade;
        const char* uf;
        const char* codigo;
    } municipios[] = {{"São Paulo", "SP", "3550308"}, {"RIO DE JANEIRO", "RJ", "3304557"}, {"Brasília", "df", "5300108"},
                      {"Porto Alegre", "RS", "4314902"}};
    // The lookup accepts mixed case, all caps, accented names and a lower-case state, in the forms
    // these four rows give them.
    for (const auto& m : municipios)
        EXPECT_EQ(CodigoMunicipio(QString::fromUtf8(m.cidade), QString::fromLatin1(m.uf)), QString::fromLatin1(m.codigo)) << m.cidade;
}

TEST_P(NovaEmpresa, RecusaOQueNaoCabeENadaMuda)
{
    // Company 1 in NORVEL\PRIMEIRA is made first, so that its code and folder are taken for the
    // cases below.
    ASSERT_EQ(CriaEmpresaPeloComando(inst.dir(), opcoes(1, QStringLiteral("NORVEL\\PRIMEIRA")), kSenhas).saida, 0);
    // A database already there without a company in the list.
    inst.criaBase(QStringLiteral("NORVEL\\SOLTA"));

    struct Caso {
        const char* descricao;
        QStringList opcoes;
        QByteArray entrada;
        const char* mensagem;
    };
    const QString outra = QStringLiteral("NORVEL\\OUTRA");
    const Caso casos[] = {
        {"código já usado", opcoes(1, outra), kSenhas, "O código 1 já é da empresa COMERCIO NOVO"},
        {"pasta já usada, noutra caixa", opcoes(2, QStringLiteral("norvel\\primeira")), kSenhas,
         "A pasta norvel\\primeira já é da empresa COMERCIO NOVO"},
        {"banco já existente", opcoes(2, QStringLiteral("NORVEL\\SOLTA")), kSenhas, "Já existe a base de dados da pasta"},
        {"pasta longa demais", opcoes(2, QStringLiteral("NORVEL\\") + QString(24, QLatin1Char('X'))), kSenhas,
         "Pasta da empresa em branco ou maior que 30 caracteres"},
        {"pasta com a unidade", opcoes(2, QStringLiteral("C:\\NORVEL\\OUTRA")), kSenhas, "sem a unidade"},
        {"código do usuário longo demais", opcoes(2, outra, QStringLiteral("gerente")), kSenhas,
         "Código do usuário em branco ou maior que 6 caracteres"},
        {"senha do usuário longa demais", opcoes(2, outra), "123456789\nchave\n",
         "Senha do usuário em branco ou maior que 8 caracteres"},
        {"sem a senha do código 0", opcoes(2, outra), "Segredo1\n", "faltou a senha do código de acesso 0"},
        {"senha do código 0 em branco", opcoes(2, outra), "Segredo1\n  \n", "Senha do código de acesso 0 em branco"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        const ExecucaoComando r = CriaEmpresaPeloComando(inst.dir(), c.opcoes, c.entrada);
        EXPECT_EQ(r.saida, 1);
        EXPECT_TRUE(r.erros.contains(QString::fromUtf8(c.mensagem))) << r.erros.toStdString();
    }
    // Refused from what was typed, before anything is made.
    const struct {
        const char* descricao;
        QStringList opcoes;
        // Exit 2 marks a refused argument; the CNPJ case exits 1, like the refusals above.
        int saida;
        const char* mensagem;
    } argumentos[] = {
        {"CNPJ com os verificadores errados", opcoes(2, outra) << QStringLiteral("--cnpj") << QStringLiteral("11222333000180"), 1,
         "CNPJ inválido: 11222333000180"},
        {"estado que não existe", opcoes(2, outra) << QStringLiteral("--uf") << QStringLiteral("XX"), 2, "--uf XX não é um dos 27 estados"},
        {"faixas que se sobrepõem", opcoes(2, outra) << QStringLiteral("--faixa-fornecedores") << QStringLiteral("500-20000"), 2,
         "se sobrepõem"},
        {"faixa com o código 30000", opcoes(2, outra) << QStringLiteral("--faixa-fornecedores") << QStringLiteral("10000-39999"), 2,
         "contém o código 30000"},
        {"faixa além de seis dígitos", opcoes(2, outra) << QStringLiteral("--faixa-clientes") << QStringLiteral("100000-1000000"), 2,
         "os códigos vão de 1 a 999999"},
        {"faixa sem o fim", opcoes(2, outra) << QStringLiteral("--faixa-clientes") << QStringLiteral("100000"), 2,
         "--faixa-clientes vai como INICIO-FIM"},
        {"formulário de duplicata que não existe", opcoes(2, outra) << QStringLiteral("--modelo-duplicata") << QStringLiteral("9999"), 2,
         "não há formulário de duplicata com o código 9999"},
    };
    // The CNPJ differs from the accepted 11222333000181 only in its last check digit. The range
    // 500-20000 meets the seller, bank, carrier and other ranges. The range 10000-39999 holds
    // 30000, and 1000000 has seven digits.
    for (const auto& c : argumentos) {
        SCOPED_TRACE(c.descricao);
        const ExecucaoComando r = CriaEmpresaPeloComando(inst.dir(), c.opcoes, kSenhas);
        EXPECT_EQ(r.saida, c.saida);
        EXPECT_TRUE(r.erros.contains(QString::fromUtf8(c.mensagem))) << r.erros.toStdString();
    }
    // After every refusal the list still holds only company 1.
    EXPECT_EQ(lista(), QStringList{QStringLiteral("1 COMERCIO NOVO")});
    BaseDados sonda;
    // A fresh handle must fail to open C:\NORVEL\OUTRA, the folder most refused cases named.
    EXPECT_FALSE(sonda.abrePasta(QStringLiteral("C:\\") + outra)) << "no database for a refused company";
}

// Every test runs once on SQLite and once on PostgreSQL; NomeBase names each instance.
INSTANTIATE_TEST_SUITE_P(Bases, NovaEmpresa, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
