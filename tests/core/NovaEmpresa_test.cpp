// The company-creation command (xeva_empresa) on both backends: the company it makes is chosen
// and entered as the program does it, every declared table is there, no update script is left,
// access code 0 logs its first user in; what it refuses leaves the installation as it was.

#include "AplicacaoTeste.h"
#include "InstalacaoTeste.h"
#include "core/Acesso.h"
#include "core/Declaracao.h"
#include "core/Empresas.h"
#include "core/EntradaFilial.h"
#include "core/TDMFilial.h"
#include "core/Tabela.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Execucao {
    int saida = -1;
    QString erros;
};

// Runs the command on the test's installation with `entrada` as its standard input.
Execucao criaEmpresa(const QString& instalacao, const QStringList& opcoes, const QByteArray& entrada)
{
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../xeva_empresa"),
            QStringList{QStringLiteral("--instalacao"), instalacao} + opcoes);
    Execucao r;
    if (!p.waitForStarted()) {
        r.erros = p.errorString();
        return r;
    }
    p.write(entrada);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    r.saida = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.erros = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QStringList opcoes(int codigo, const QString& pasta, const QString& usuario = QStringLiteral("gerent"))
{
    return {QStringLiteral("--codigo"), QString::number(codigo), QStringLiteral("--nome"), QStringLiteral("Comercio Novo"),
            QStringLiteral("--pasta"), pasta, QStringLiteral("--nome-filial"), QStringLiteral("Matriz"),
            QStringLiteral("--cidade"), QStringLiteral("Campinas"), QStringLiteral("--uf"), QStringLiteral("SP"),
            QStringLiteral("--usuario"), usuario};
}

const QByteArray kSenhas = "Segredo1\nchave zero\n";

class NovaEmpresa : public ::testing::TestWithParam<TipoBase> {
protected:
    NovaEmpresa() : inst(GetParam()) { GaranteAplicacao(); }

    // Companies of the list, "code name".
    QStringList lista()
    {
        QStringList r;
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
    const Execucao r = criaEmpresa(inst.dir(), opcoes(7, QStringLiteral("NORVEL\\NOVA")), kSenhas);
    ASSERT_EQ(r.saida, 0) << r.erros.toStdString();

    // The company is chosen as the program chooses the only one of its list.
    SelecaoEmpresa selecao({QStringLiteral("xeva")});
    selecao.preparaExibicao();
    ASSERT_EQ(selecao.linhas().size(), 1);
    EXPECT_EQ(selecao.linhas().first().codigo, 7);
    ASSERT_EQ(selecao.temporizador(), SelecaoEmpresa::Acao::Escolhida) << inst.dialogos.registro.join(" | ").toStdString();
    EXPECT_EQ(inst.sessao.NomeEmpresa, QStringLiteral("COMERCIO NOVO"));
    EXPECT_EQ(inst.sessao.DiretorioEmpresa, QStringLiteral("C:\\NORVEL\\NOVA"));
    BaseDados& base = BaseDados::Norvel();
    ASSERT_TRUE(base.aberta());
    EXPECT_EQ(base.tipo(), GetParam());

    for (const DeclaracaoTabela* d : TodasDeclaracoes())
        if (NomeTabelaSql(d->nome).compare(QStringLiteral("Empresa"), Qt::CaseInsensitive) != 0)
            EXPECT_TRUE(base.completa(*d, NomeTabelaSql(d->nome))) << d->nome.toStdString();

    // The branch is entered with the real steps: no access code 38 yet, no pending script.
    TDMFilial dm;
    EntradaFilial entrada(dm);
    QString menu;
    entrada.abreMenu = [&menu](const DecisaoMenu& d) { menu = d.janela; };
    entrada.escondeJanela = [] {};
    ASSERT_TRUE(entrada.aoExibir());
    EXPECT_EQ(entrada.entradas(), QStringList{QStringLiteral("001-MATRIZ")});
    EXPECT_EQ(entrada.confirma(), EntradaFilial::Resultado::MenuAberto);
    EXPECT_EQ(menu, QStringLiteral("TMenuSistema"));
    EXPECT_EQ(inst.sessao.CodigoFilial, 1);
    EXPECT_EQ(inst.sessao.NomeFilial, QStringLiteral("MATRIZ"));
    EXPECT_TRUE(inst.dialogos.registro.isEmpty()) << inst.dialogos.registro.join(" | ").toStdString();

    // Access code 0 asks the code's password, the user and the user's password: case does not matter.
    struct Caso {
        const char* senha;
        const char* usuario;
        const char* senhaUsuario;
        bool entra;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"CHAVE ZERO", "GERENT", "segredo1", true, nullptr},
        {"chave", "GERENT", "Segredo1", false, "erro: Senha invalida"},
        {"chave zero", "GERENT", "Segredo", false, "mensagem: A senha do usuário é inválida!"},
        {"chave zero", "ADMIN", "Segredo1", false, "mensagem: Usuário não cadastrado!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.senha) + " / " + c.usuario);
        inst.sessao.CodigoUsuario.clear();
        inst.sessao.NivelUsuario.clear();
        inst.dialogos.registro.clear();
        inst.dialogos.responde(c.senha);
        inst.dialogos.responde(c.usuario);
        inst.dialogos.responde(c.senhaUsuario);
        EXPECT_EQ(PedeSenhaAcesso(0), c.entra);
        EXPECT_EQ(inst.dialogos.registro.value(0), QStringLiteral("pedeSenha: Entre com a senha 0 / Senha"));
        if (c.entra) {
            EXPECT_EQ(inst.sessao.CodigoUsuario, QStringLiteral("GERENT"));
            EXPECT_EQ(inst.sessao.NivelUsuario, QStringLiteral("ADM"));
        } else {
            EXPECT_EQ(inst.dialogos.registro.value(inst.dialogos.registro.size() - 1), QString::fromUtf8(c.mensagem));
            EXPECT_TRUE(inst.sessao.CodigoUsuario.isEmpty());
        }
    }
    entrada.fecha();
}

TEST_P(NovaEmpresa, RecusaOQueNaoCabeENadaMuda)
{
    ASSERT_EQ(criaEmpresa(inst.dir(), opcoes(1, QStringLiteral("NORVEL\\PRIMEIRA")), kSenhas).saida, 0);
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
        const Execucao r = criaEmpresa(inst.dir(), c.opcoes, c.entrada);
        EXPECT_EQ(r.saida, 1);
        EXPECT_TRUE(r.erros.contains(QString::fromUtf8(c.mensagem))) << r.erros.toStdString();
    }
    EXPECT_EQ(lista(), QStringList{QStringLiteral("1 COMERCIO NOVO")});
    BaseDados sonda;
    EXPECT_FALSE(sonda.abrePasta(QStringLiteral("C:\\") + outra)) << "no database for a refused company";
}

INSTANTIATE_TEST_SUITE_P(Bases, NovaEmpresa, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
