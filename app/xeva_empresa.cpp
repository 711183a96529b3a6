// Creates a company from nothing in an installation: the company list's row, the database (SQLite
// file or PostgreSQL schema, as xeva.ini says) with its tables, the first branch with its code
// ranges, the reference lists (countries, states, municipalities), the first user (level ADM) and
// access code 0, which guards the password and user registries with a user login.
// The two passwords are read from standard input, never from the command line.
//
//   xeva_empresa --instalacao PASTA --codigo 1 --nome "MINHA EMPRESA" --pasta 'NORVEL\MINHA' \
//       --razao-social "MINHA EMPRESA LTDA" --uf SP --cnpj 11222333000181

#include "core/Empresas.h"
#include "core/Instalacao.h"
#include "core/NovaEmpresa.h"
#include "documents/duplicata/EmissaoDuplicata.h"
#include "documents/duplicata/RelatoriosDuplicata.h"
#include "registries/CodigosClifor.h"
#include "registries/TabelasReferencia.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// Prints the message with the program's name on stderr and returns the code, so a caller ends with
// `return falha(...)`. Bad or missing options use 2; failures while creating use the default 1.
int falha(const QString& msg, int codigo = 1)
{
    std::fprintf(stderr, "xeva_empresa: %s\n", qPrintable(msg));
    return codigo;
}

// A line of standard input; on a terminal without echo. False at the end of the input.
bool leLinha(const QString& pergunta, QString* linha)
{
    // The prompt is written only on a terminal, and to stderr, so stdout keeps only the result
    // lines. With piped input there is no prompt and no change to echo, and the passwords come one
    // per line.
    const bool terminal = ::isatty(STDIN_FILENO);
    // Zeroed here and filled by tcgetattr; these are the settings put back after the read.
    termios antes{};
    if (terminal) {
        std::fprintf(stderr, "%s", qPrintable(pergunta));
        std::fflush(stderr);
        ::tcgetattr(STDIN_FILENO, &antes);
        // Only ECHO is cleared and the other flags are kept, so Enter and line editing still work
        // while the password stays hidden.
        termios semEco = antes;
        semEco.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &semEco);
    }
    std::string s;
    // std::getline fails only when no character was read before the end of input, so a last line
    // without a newline still counts.
    const bool ok = bool(std::getline(std::cin, s));
    // The settings are restored and a newline is printed, because the user's Enter was not echoed.
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &antes);
        std::fprintf(stderr, "\n");
    }
    // A trailing CR is dropped, so input with CRLF line ends gives the same password as input with
    // LF line ends.
    if (!s.empty() && s.back() == '\r')
        s.pop_back();
    *linha = QString::fromStdString(s);
    return ok;
}

// A password; typed twice on a terminal.
bool leSenha(const QString& pergunta, QString* senha, QString* erro)
{
    // ": " is appended to the prompt. At the end of input the error names the field in lower case,
    // e.g. "faltou a senha do código de acesso 0 na entrada."
    if (!leLinha(pergunta + QStringLiteral(": "), senha)) {
        *erro = QStringLiteral("faltou a %1 na entrada.").arg(pergunta.toLower());
        return false;
    }
    if (::isatty(STDIN_FILENO)) {
        QString confirmacao;
        // A missing confirmation line short-circuits the comparison and gives the same "não
        // confere" error as a mismatch.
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
    // Needed before p.process(app), which reads the arguments through it. No GUI is created.
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Cria uma empresa na instalação: a linha da lista de empresas (Empresa.db), o banco da empresa "
        "(arquivo SQLite ou esquema PostgreSQL, conforme o xeva.ini) com as tabelas, a primeira filial com as "
        "faixas de códigos do cadastro, as tabelas de países, estados e municípios, o primeiro usuário (nível "
        "ADM) e o código de acesso 0. A razão social é o nome da filial: é ela que os bancos veem, como "
        "beneficiário (cedente) nos boletos e no cabeçalho da remessa. As senhas do usuário e do código 0 são "
        "lidas da entrada padrão, uma por linha (no terminal, sem eco e repetidas)."));
    p.addHelpOption();
    // Builds an option with one long name and a value name. When absent, an option with a default
    // gives that default from p.value(); one without gives an empty string, which toInt rejects.
    auto opcao = [](const char* nome, const QString& descricao, const char* valor, const char* padrao = nullptr) {
        return QCommandLineOption(QString::fromLatin1(nome), descricao, QString::fromLatin1(valor),
                                  padrao ? QString::fromLatin1(padrao) : QString());
    };
    const QCommandLineOption instalacao = opcao("instalacao", QStringLiteral("Pasta da instalação (padrão: XEVA_INSTALACAO)."), "PASTA");
    const QCommandLineOption codigo = opcao("codigo", QStringLiteral("Código da empresa na lista (1 a 999)."), "N");
    const QCommandLineOption nome = opcao("nome", QStringLiteral("Nome da empresa na lista de empresas (até 30 caracteres)."), "NOME");
    const QCommandLineOption pasta = opcao("pasta", QStringLiteral("Pasta da empresa sem a unidade, como NORVEL\\EMPRESA (até 30 caracteres)."), "PASTA");
    const QCommandLineOption grupo = opcao("grupo", QStringLiteral("Grupo da empresa (padrão 1)."), "N", "1");
    const QCommandLineOption loja = opcao("loja", QStringLiteral("Número da loja (padrão: o código da empresa)."), "N");
    const QCommandLineOption filial = opcao("filial", QStringLiteral("Código da primeira filial (padrão 1)."), "N", "1");
    // --nome-filial is the older name of the same field.
    const QCommandLineOption razaoSocial(
        {QStringLiteral("razao-social"), QStringLiteral("nome-filial")},
        QStringLiteral("Razão social da empresa (até 60 caracteres), gravada como nome da filial: sai como "
                       "beneficiário (cedente) nos boletos, no cabeçalho da remessa e no timbre das duplicatas."),
        QStringLiteral("NOME"));
    const QCommandLineOption cidade = opcao("cidade", QStringLiteral("Cidade da filial."), "CIDADE");
    const QCommandLineOption uf = opcao("uf", QStringLiteral("Estado da filial (SP, RJ ...)."), "UF");
    const QCommandLineOption cnpj = opcao("cnpj", QStringLiteral("CNPJ da filial (14 dígitos; pontos, barra e traço são ignorados)."), "CNPJ");
    const QCommandLineOption edicao = opcao("edicao", QStringLiteral("Edição da filial (padrão 0)."), "N", "0");
    const QCommandLineOption modelo = opcao(
        "modelo-duplicata",
        QStringLiteral("Formulário da duplicata da filial (padrão 0: o da edição; 65: folha A4 comum com o timbre e a "
                       "logomarca da filial)."),
        "N", "0");
    const QCommandLineOption usuario = opcao("usuario", QStringLiteral("Código do primeiro usuário (até 6 caracteres; padrão ADMIN)."), "CODIGO", "ADMIN");
    const QCommandLineOption nomeUsuario = opcao("nome-usuario", QStringLiteral("Nome do primeiro usuário (padrão ADMINISTRADOR)."), "NOME", "ADMINISTRADOR");
    p.addOptions({instalacao, codigo, nome, pasta, grupo, loja, filial, razaoSocial, cidade, uf, cnpj, edicao, modelo,
                  usuario, nomeUsuario});
    // The code ranges of the customer registry, one per class.
    const LimitesCodigo padrao = FaixasIniciaisCodigo(1);
    struct OpcaoFaixa {
        int classe;
        QCommandLineOption opcao;
    };
    QList<OpcaoFaixa> faixas;
    for (const auto& [classe, nomeOpcao] : {std::pair{int(ClasseClientes), "faixa-clientes"}, {int(ClasseVendedores), "faixa-vendedores"},
                                           {int(ClasseFornecedores), "faixa-fornecedores"},
                                           {int(ClasseTransportadoras), "faixa-transportadoras"},
                                           {int(ClasseBancos), "faixa-bancos"}, {int(ClasseDiversos), "faixa-diversos"}}) {
        const FaixaCodigo& f = padrao.faixa(classe);
        faixas << OpcaoFaixa{classe, QCommandLineOption(QString::fromLatin1(nomeOpcao),
                                                        QStringLiteral("Faixa de códigos de %1 (padrão %2-%3).")
                                                            .arg(RotuloClasseCodigo(classe, 0).toLower())
                                                            .arg(f.inicio)
                                                            .arg(f.fim),
                                                        QStringLiteral("INICIO-FIM"))};
        p.addOption(faixas.last().opcao);
    }
    // process() prints the help, or the error for an unknown option or a missing value, and ends
    // the process, so the code below only sees parsed options.
    p.process(app);
    // For example, an unquoted --nome MINHA EMPRESA leaves EMPRESA as a positional argument and is
    // refused here.
    if (!p.positionalArguments().isEmpty())
        return falha(QStringLiteral("argumento a mais: %1").arg(p.positionalArguments().first()), 2);

    // The four required options. The error uses each option's first name, so a missing razão
    // social is reported as --razao-social even though --nome-filial is accepted.
    for (const QCommandLineOption* o : {&codigo, &nome, &pasta, &razaoSocial})
        if (!p.isSet(*o))
            return falha(QStringLiteral("falta --%1 (veja --help).").arg(o->names().first()), 2);
    // The value is trimmed and then converted with toInt: " 12 " gives 12, while "12a" or an empty
    // value returns false.
    auto numero = [&p](const QCommandLineOption& o, int* valor) {
        bool ok = false;
        *valor = p.value(o).trimmed().toInt(&ok);
        return ok;
    };
    // Filled field by field from the options, then handed whole to CriaEmpresaNova.
    EmpresaNova e;
    int n = 0;
    if (!numero(codigo, &e.lista.codigo))
        return falha(QStringLiteral("--codigo não é um número."), 2);
    if (!numero(grupo, &e.lista.grupo))
        return falha(QStringLiteral("--grupo não é um número."), 2);
    // The store number is the company code unless --loja is given.
    e.lista.loja = e.lista.codigo;
    if (p.isSet(loja) && !numero(loja, &e.lista.loja))
        return falha(QStringLiteral("--loja não é um número."), 2);
    if (!numero(filial, &e.filial.filial))
        return falha(QStringLiteral("--filial não é um número."), 2);
    if (!numero(edicao, &n))
        return falha(QStringLiteral("--edicao não é um número."), 2);
    e.filial.edicao = n;
    if (!numero(modelo, &e.filial.modeloDuplicata))
        return falha(QStringLiteral("--modelo-duplicata não é um número."), 2);
    const int m = e.filial.modeloDuplicata;
    // A model is accepted when it is 0 (the edition's own), a text model, or one listed in
    // ModelosRelatorioDuplicata; any other number stops the program with 2.
    if (m != 0 && !TemModeloTexto(m) && std::ranges::find(ModelosRelatorioDuplicata, m) == std::end(ModelosRelatorioDuplicata))
        return falha(QStringLiteral("não há formulário de duplicata com o código %1.").arg(m), 2);
    // The names are stored in upper case. The folder is only trimmed, since it becomes part of a
    // path.
    e.lista.nome = p.value(nome).trimmed().toUpper();
    e.lista.diretorio = p.value(pasta).trimmed();
    e.filial.nome = p.value(razaoSocial).trimmed().toUpper();
    e.filial.cidade = p.value(cidade).trimmed().toUpper();
    e.filial.estado = p.value(uf).trimmed().toUpper();
    // The state is optional. When given it is upper-cased first, so "sp" passes as "SP".
    if (!e.filial.estado.isEmpty() && !EstadoValido(e.filial.estado))
        return falha(QStringLiteral("--uf %1 não é um dos 27 estados.").arg(e.filial.estado), 2);
    e.filial.cgc = p.value(cnpj).trimmed();
    // "11.222.333/0001-81" becomes "11222333000181". Length and digits are not checked here.
    for (const QChar c : {QLatin1Char('.'), QLatin1Char('/'), QLatin1Char('-'), QLatin1Char(' ')})
        e.filial.cgc.remove(c);
    e.filial.codigoPais = QStringLiteral("1058");  // Brasil in the central bank's list
    // Starts from the chosen branch's default ranges. Each range option that is given replaces its
    // class's range.
    LimitesCodigo limites = FaixasIniciaisCodigo(e.filial.filial);
    for (const OpcaoFaixa& o : faixas)
        if (p.isSet(o.opcao) && !LeFaixaCodigo(p.value(o.opcao), &limites.faixa(o.classe)))
            return falha(QStringLiteral("--%1 vai como INICIO-FIM, por exemplo 100000-999999.").arg(o.opcao.names().first()), 2);
    QString erroFaixas;
    // Checks the whole set once every override is in and fills erroFaixas when the set is refused.
    if (!ConfereFaixasIniciais(limites, &erroFaixas))
        return falha(erroFaixas, 2);
    // Captures a copy of limites and runs later inside CriaEmpresaNova on the new company's
    // database: the code ranges first, then the reference tables. && stops at the first failure.
    e.cadastros = [limites](BaseDados& base, QString* erro) {
        return IncluiLimitesCodigo(base, limites, erro) && CarregaTabelasReferencia(base, erro);
    };
    e.usuario = p.value(usuario);
    e.nomeUsuario = p.value(nomeUsuario).trimmed().toUpper();

    // --instalacao wins over XEVA_INSTALACAO.
    const QString dir = p.isSet(instalacao) ? p.value(instalacao) : qEnvironmentVariable("XEVA_INSTALACAO");
    if (dir.isEmpty())
        return falha(QStringLiteral("informe a pasta da instalação: --instalacao PASTA ou a variável XEVA_INSTALACAO."), 2);
    // mkpath creates missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(dir))
        return falha(QStringLiteral("não foi possível criar a pasta %1").arg(dir));
    // Made absolute, so the installation's later paths do not depend on the working directory.
    Instalacao::defineDiretorio(QFileInfo(dir).absoluteFilePath());

    QString erro;
    // The passwords are read only after every option has passed, so a bad option never consumes
    // input. The user's password comes first and code 0's second.
    if (!leSenha(QStringLiteral("Senha do usuário %1").arg(e.usuario.trimmed().toUpper()), &e.senhaUsuario, &erro)
        || !leSenha(QStringLiteral("Senha do código de acesso 0"), &e.senhaAcesso, &erro))
        return falha(erro);
    if (!CriaEmpresaNova(e, &erro))
        return falha(erro);
    // Reports where the data went: the schema name, or the SQLite file, each built from the
    // alias's drive plus the company folder.
    const QString onde = Instalacao::usaPostgres()
                             ? QStringLiteral("esquema %1").arg(BaseDados::NomeEsquema(DriveAlias(Instalacao::caminhoAlias()) + e.lista.diretorio))
                             : Instalacao::arquivoBase(DriveAlias(Instalacao::caminhoAlias()) + e.lista.diretorio);
    // %03d pads the code, e.g. company 7 prints as "Empresa 007".
    std::printf("Empresa %03d - %s criada (%s).\n", e.lista.codigo, qPrintable(e.lista.nome), qPrintable(onde));
    std::printf("Faixas de códigos da filial %d:", e.filial.filial);
    // Classes run from 1 to QuantidadeClassesCodigo, with a comma before all but the first. The
    // labels use the branch's edition, so they can differ from the help texts, which use edition
    // 0.
    for (int c = 1; c <= QuantidadeClassesCodigo; ++c)
        std::printf("%s %s %d-%d", c == 1 ? "" : ",", qPrintable(RotuloClasseCodigo(c, e.filial.edicao).toLower()),
                    limites.faixa(c).inicio, limites.faixa(c).fim);
    std::printf(".\n");
    return 0;
}
