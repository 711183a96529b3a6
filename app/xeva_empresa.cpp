// Creates a company from nothing in an installation: the company list's row, the database (SQLite
// file or PostgreSQL schema, as xeva.ini says) with its tables, the first branch, the first user
// (level ADM) and access code 0, which guards the password and user registries with a user login.
// The two passwords are read from standard input, never from the command line.
//
//   xeva_empresa --instalacao PASTA --codigo 1 --nome "MINHA EMPRESA" --pasta 'NORVEL\MINHA' --nome-filial MATRIZ

#include "core/Empresas.h"
#include "core/Instalacao.h"
#include "core/NovaEmpresa.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

int falha(const QString& msg, int codigo = 1)
{
    std::fprintf(stderr, "xeva_empresa: %s\n", qPrintable(msg));
    return codigo;
}

// A line of standard input; on a terminal without echo. False at the end of the input.
bool leLinha(const QString& pergunta, QString* linha)
{
    const bool terminal = ::isatty(STDIN_FILENO);
    termios antes{};
    if (terminal) {
        std::fprintf(stderr, "%s", qPrintable(pergunta));
        std::fflush(stderr);
        ::tcgetattr(STDIN_FILENO, &antes);
        termios semEco = antes;
        semEco.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &semEco);
    }
    std::string s;
    const bool ok = bool(std::getline(std::cin, s));
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &antes);
        std::fprintf(stderr, "\n");
    }
    if (!s.empty() && s.back() == '\r')
        s.pop_back();
    *linha = QString::fromStdString(s);
    return ok;
}

// A password; typed twice on a terminal.
bool leSenha(const QString& pergunta, QString* senha, QString* erro)
{
    if (!leLinha(pergunta + QStringLiteral(": "), senha)) {
        *erro = QStringLiteral("faltou a %1 na entrada.").arg(pergunta.toLower());
        return false;
    }
    if (::isatty(STDIN_FILENO)) {
        QString confirmacao;
        if (!leLinha(QStringLiteral("Repita a ") + pergunta.toLower() + QStringLiteral(": "), &confirmacao)
            || confirmacao != *senha) {
            *erro = QStringLiteral("a confirmação da %1 não confere.").arg(pergunta.toLower());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Cria uma empresa na instalação: a linha da lista de empresas (Empresa.db), o banco da empresa "
        "(arquivo SQLite ou esquema PostgreSQL, conforme o xeva.ini) com as tabelas, a primeira filial, o "
        "primeiro usuário (nível ADM) e o código de acesso 0. As senhas do usuário e do código 0 são lidas da "
        "entrada padrão, uma por linha (no terminal, sem eco e repetidas)."));
    p.addHelpOption();
    const QCommandLineOption instalacao(QStringLiteral("instalacao"), QStringLiteral("Pasta da instalação (padrão: XEVA_INSTALACAO)."), QStringLiteral("PASTA"));
    const QCommandLineOption codigo(QStringLiteral("codigo"), QStringLiteral("Código da empresa na lista (1 a 999)."), QStringLiteral("N"));
    const QCommandLineOption nome(QStringLiteral("nome"), QStringLiteral("Nome da empresa (até 30 caracteres)."), QStringLiteral("NOME"));
    const QCommandLineOption pasta(QStringLiteral("pasta"), QStringLiteral("Pasta da empresa sem a unidade, como NORVEL\\EMPRESA (até 30 caracteres)."), QStringLiteral("PASTA"));
    const QCommandLineOption grupo(QStringLiteral("grupo"), QStringLiteral("Grupo da empresa (padrão 1)."), QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption loja(QStringLiteral("loja"), QStringLiteral("Número da loja (padrão: o código da empresa)."), QStringLiteral("N"));
    const QCommandLineOption filial(QStringLiteral("filial"), QStringLiteral("Código da primeira filial (padrão 1)."), QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption nomeFilial(QStringLiteral("nome-filial"), QStringLiteral("Nome da filial."), QStringLiteral("NOME"));
    const QCommandLineOption cidade(QStringLiteral("cidade"), QStringLiteral("Cidade da filial."), QStringLiteral("CIDADE"));
    const QCommandLineOption uf(QStringLiteral("uf"), QStringLiteral("Estado da filial (SP, RJ ...)."), QStringLiteral("UF"));
    const QCommandLineOption cnpj(QStringLiteral("cnpj"), QStringLiteral("CNPJ da filial, só os dígitos."), QStringLiteral("CNPJ"));
    const QCommandLineOption edicao(QStringLiteral("edicao"), QStringLiteral("Edição da filial (padrão 0)."), QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption usuario(QStringLiteral("usuario"), QStringLiteral("Código do primeiro usuário (até 6 caracteres; padrão ADMIN)."), QStringLiteral("CODIGO"), QStringLiteral("ADMIN"));
    const QCommandLineOption nomeUsuario(QStringLiteral("nome-usuario"), QStringLiteral("Nome do primeiro usuário (padrão ADMINISTRADOR)."), QStringLiteral("NOME"), QStringLiteral("ADMINISTRADOR"));
    p.addOptions({instalacao, codigo, nome, pasta, grupo, loja, filial, nomeFilial, cidade, uf, cnpj, edicao, usuario, nomeUsuario});
    p.process(app);
    if (!p.positionalArguments().isEmpty())
        return falha(QStringLiteral("argumento a mais: %1").arg(p.positionalArguments().first()), 2);

    for (const QCommandLineOption* o : {&codigo, &nome, &pasta, &nomeFilial})
        if (!p.isSet(*o))
            return falha(QStringLiteral("falta --%1 (veja --help).").arg(o->names().first()), 2);
    auto numero = [&p](const QCommandLineOption& o, int* valor) {
        bool ok = false;
        *valor = p.value(o).trimmed().toInt(&ok);
        return ok;
    };
    EmpresaNova e;
    int n = 0;
    if (!numero(codigo, &e.lista.codigo))
        return falha(QStringLiteral("--codigo não é um número."), 2);
    if (!numero(grupo, &e.lista.grupo))
        return falha(QStringLiteral("--grupo não é um número."), 2);
    e.lista.loja = e.lista.codigo;
    if (p.isSet(loja) && !numero(loja, &e.lista.loja))
        return falha(QStringLiteral("--loja não é um número."), 2);
    if (!numero(filial, &e.filial.filial))
        return falha(QStringLiteral("--filial não é um número."), 2);
    if (!numero(edicao, &n))
        return falha(QStringLiteral("--edicao não é um número."), 2);
    e.filial.edicao = n;
    e.lista.nome = p.value(nome).trimmed().toUpper();
    e.lista.diretorio = p.value(pasta).trimmed();
    e.filial.nome = p.value(nomeFilial).trimmed().toUpper();
    e.filial.cidade = p.value(cidade).trimmed().toUpper();
    e.filial.estado = p.value(uf).trimmed().toUpper();
    e.filial.cgc = p.value(cnpj).trimmed();
    e.usuario = p.value(usuario);
    e.nomeUsuario = p.value(nomeUsuario).trimmed().toUpper();

    const QString dir = p.isSet(instalacao) ? p.value(instalacao) : qEnvironmentVariable("XEVA_INSTALACAO");
    if (dir.isEmpty())
        return falha(QStringLiteral("informe a pasta da instalação: --instalacao PASTA ou a variável XEVA_INSTALACAO."), 2);
    if (!QDir().mkpath(dir))
        return falha(QStringLiteral("não foi possível criar a pasta %1").arg(dir));
    Instalacao::defineDiretorio(QFileInfo(dir).absoluteFilePath());

    QString erro;
    if (!leSenha(QStringLiteral("Senha do usuário %1").arg(e.usuario.trimmed().toUpper()), &e.senhaUsuario, &erro)
        || !leSenha(QStringLiteral("Senha do código de acesso 0"), &e.senhaAcesso, &erro))
        return falha(erro);
    if (!CriaEmpresaNova(e, &erro))
        return falha(erro);
    const QString onde = Instalacao::usaPostgres()
                             ? QStringLiteral("esquema %1").arg(BaseDados::NomeEsquema(DriveAlias(Instalacao::caminhoAlias()) + e.lista.diretorio))
                             : Instalacao::arquivoBase(DriveAlias(Instalacao::caminhoAlias()) + e.lista.diretorio);
    std::printf("Empresa %03d - %s criada (%s).\n", e.lista.codigo, qPrintable(e.lista.nome), qPrintable(onde));
    return 0;
}
