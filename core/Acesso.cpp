#include "core/Acesso.h"

#include "core/BaseDados.h"
#include "core/Configuracao.h"
#include "core/Edicoes.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/GuardaOperacao.h"
#include "core/Interacao.h"
#include "core/LogSistema.h"
#include "core/Permissoes.h"
#include "core/Registro.h"
#include "core/Tabela.h"

#include <QDateTime>
#include <QSysInfo>
#include <limits>
#include <memory>

namespace {

const QString kAcesso = QStringLiteral("Acesso.db");
const QString kUsuarios = QStringLiteral("Usuarios.db");
const QString kJanelaCadSenha = QStringLiteral("foCadSenha");

JanelaSenhaAcesso& janelaSenha()
{
    static JanelaSenhaAcesso j;
    return j;
}

// The prompt through the dialogs interface, when no window is installed.
std::optional<RespostaSenhaAcesso> pedeSenhaPorDialogo(const PedidoSenhaAcesso& p)
{
    RespostaSenhaAcesso r;
    const auto senha = Dialogo().pedeSenha(p.titulo, QStringLiteral("Senha"));
    if (!senha)
        return std::nullopt;
    r.senha = *senha;
    if (p.pedeUsuario) {
        const auto usuario = Dialogo().pedeTexto(p.titulo, QStringLiteral("Usuário"));
        if (!usuario)
            return std::nullopt;
        const auto senhaUsuario = Dialogo().pedeSenha(p.titulo, QStringLiteral("Senha"));
        if (!senhaUsuario)
            return std::nullopt;
        r.usuario = *usuario;
        r.senhaUsuario = *senhaUsuario;
    }
    return r;
}

// Replaces a clear-text (or outdated) password by its hash after a successful check. Nothing
// is said when the row is busy: the next success tries again.
void trocaPorHash(Tabela& t, const QString& campo, const QString& digitada, RegraSenha regra)
{
    bool ok = false;
    const QString hash = HashSenha(digitada, regra, &ok);
    if (!ok || hash.isEmpty() || !t.edita())
        return;
    t.defineValor(campo, hash);
    if (!t.grava())
        t.cancela();
}

struct LimpaContextoAcesso {
    ~LimpaContextoAcesso()
    {
        DadosSessao& s = Sessao();
        s.OperacaoAcesso.clear();
        s.TabelaAcesso.clear();
        s.RegistroAcesso.clear();
    }
};

bool permitidoNoLauncher(const QString& permissao)
{
    return !Sessao().ModoOsExec || TemPermissao(permissao, true);
}

QString textoLogSenha(const QString& inicio, const Tabela& acesso)
{
    return inicio + QStringLiteral(" |Codigo:") + QString::number(acesso.inteiro(QStringLiteral("CODIGO")))
        + QStringLiteral("|Descrição:") + acesso.texto(QStringLiteral("DESCRICAO"))
        + QStringLiteral("|Inf. Usuario:") + acesso.texto(QStringLiteral("Inf_Usuario"));
}

// A failed password leaves a line in the system log: who, which code, which workstation (the
// line's date and time say when); never the text typed.
void registraSenhaInvalida(const QString& usuario, const QString& tabela, const QString& texto)
{
    GravaLogSistema(Sessao().CodigoFilial, QStringLiteral("FormSenha"), QStringLiteral("S"), usuario, tabela,
                    texto + QStringLiteral("|Estacao:") + QSysInfo::machineHostName());
}

bool emEdicao(const Tabela& t)
{
    return t.estado() == Tabela::Estado::Inserindo || t.estado() == Tabela::Estado::Editando;
}

}  // namespace

void DefineJanelaSenhaAcesso(JanelaSenhaAcesso janela) { janelaSenha() = std::move(janela); }

QString NomeTabelaLogAcesso(const QDate& data)
{
    return QStringLiteral("Log") + data.toString(QStringLiteral("yyMM"));
}

DeclaracaoTabela DeclaracaoLogAcesso(const QString& nomeTabela)
{
    return DeclaracaoTabela{
        nomeTabela,
        {
            CDataHora("DataHora"),
            CText("Tabela", 20),
            CText("Acesso", 30),
            CText("Registro", 100),
            CText("Operacao", 1),
            CText("Usuario", 6),
        },
        {},
        {},
    };
}

bool PedeSenhaAcesso(int codigo, int filial)
{
    LimpaContextoAcesso limpa;
    DadosSessao& s = Sessao();
    if (filial < 0)
        filial = s.CodigoFilial;
    BaseDados& base = BaseDados::Norvel();

    // Read afresh, so other workstations' changes count. The branch's own row; without one,
    // the first row of the code.
    QString erro;
    Tabela acesso(base, kAcesso);
    acesso.defineFiltro(QStringLiteral("CODIGO = ?"), {codigo});
    if (!acesso.abre(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    if (acesso.vazia())
        return true;
    if (!acesso.localiza({QStringLiteral("FILIAL")}, {filial}))
        acesso.primeiro();
    const QString conteudo = acesso.texto(QStringLiteral("CONTEUDO"));
    if (conteudo.trimmed().isEmpty())
        return true;

    const QString infUsuario = acesso.texto(QStringLiteral("Inf_Usuario"));
    PedidoSenhaAcesso pedido;
    pedido.codigo = codigo;
    pedido.titulo = QStringLiteral("Entre com a senha ") + QString::number(codigo);
    pedido.pedeUsuario = infUsuario.toUpper() == QLatin1String("S");
    if (EdicaoMostraInfUsuario(s.EdicaoFilial))
        Dialogo().mensagem(infUsuario);

    // The month's access log is made ready when the prompt asks for a user.
    std::unique_ptr<Tabela> log;
    if (pedido.pedeUsuario) {
        const QString nomeLog = NomeTabelaLogAcesso(QDate::currentDate());
        log = std::make_unique<Tabela>(base, nomeLog, DeclaracaoLogAcesso(nomeLog));
        if (!log->abre(&erro)) {
            Dialogo().erro(erro);
            return false;
        }
    }

    const JanelaSenhaAcesso& janela = janelaSenha();
    const std::optional<RespostaSenhaAcesso> resposta = janela ? janela(pedido) : pedeSenhaPorDialogo(pedido);
    if (!resposta)
        return false;

    if (!ConfereSenha(resposta->senha, conteudo, RegraSenha::Acesso)) {
        Dialogo().erro(QStringLiteral("Senha invalida"));
        registraSenhaInvalida(s.CodigoUsuario, kAcesso,
                              QStringLiteral("Senha de acesso invalida |Codigo:%1").arg(codigo));
        return false;
    }
    if (SenhaPrecisaNovoHash(conteudo))
        trocaPorHash(acesso, QStringLiteral("CONTEUDO"), resposta->senha, RegraSenha::Acesso);
    if (!pedido.pedeUsuario)
        return true;

    Tabela usuarios(base, kUsuarios);
    if (!usuarios.abre(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    if (!usuarios.procuraChave({resposta->usuario})
        || usuarios.texto(QStringLiteral("Codigo")) != resposta->usuario) {
        Dialogo().mensagem(QStringLiteral("Usuário não cadastrado!"));
        return false;
    }
    const QString senhaUsuario = usuarios.texto(QStringLiteral("Senha"));
    if (!ConfereSenha(resposta->senhaUsuario, senhaUsuario, RegraSenha::Usuario)) {
        Dialogo().mensagem(QStringLiteral("A senha do usuário é inválida!"));
        registraSenhaInvalida(usuarios.texto(QStringLiteral("Codigo")), kUsuarios,
                              QStringLiteral("Senha de usuario invalida |Usuario:%1|Codigo:%2")
                                  .arg(usuarios.texto(QStringLiteral("Codigo")))
                                  .arg(codigo));
        return false;
    }

    log->insere();
    log->defineValor(QStringLiteral("DataHora"), QDateTime::currentDateTime());
    log->defineValor(QStringLiteral("Tabela"), s.TabelaAcesso);
    log->defineValor(QStringLiteral("Acesso"), acesso.texto(QStringLiteral("DESCRICAO")));
    log->defineValor(QStringLiteral("Registro"), s.RegistroAcesso);
    log->defineValor(QStringLiteral("Operacao"), s.OperacaoAcesso);
    log->defineValor(QStringLiteral("Usuario"), usuarios.texto(QStringLiteral("Codigo")));
    if (!log->grava(&erro)) {
        log->cancela();
        Dialogo().erro(erro);
        return false;
    }
    log->fecha();

    s.CodigoUsuario = usuarios.texto(QStringLiteral("Codigo"));
    s.NivelUsuario = usuarios.texto(QStringLiteral("Nivel"));
    if (SenhaPrecisaNovoHash(senhaUsuario))
        trocaPorHash(usuarios, QStringLiteral("Senha"), resposta->senhaUsuario, RegraSenha::Usuario);
    return true;
}

// --- password registry

std::optional<int> CodigoAcessoDigitado(const QString& texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (!ok || v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return v;
}

bool IncluiSenhaAcesso(Tabela& acesso)
{
    if (!permitidoNoLauncher(QStringLiteral("IncSenha")))
        return false;
    const auto texto = Dialogo().pedeTexto(QStringLiteral("Incluir Novo"), QStringLiteral("Codigo"));
    if (!texto || texto->trimmed().isEmpty())
        return false;
    const auto codigo = CodigoAcessoDigitado(*texto);
    if (!codigo) {
        Dialogo().mensagem(QStringLiteral("Codigo invalido"));
        return false;
    }
    const int filial = Sessao().CodigoFilial;
    QString erro;
    const QVariant existe = Consulta::escalar(acesso.base(),
                                              QStringLiteral("SELECT 1 FROM Acesso WHERE FILIAL = ? AND CODIGO = ?"),
                                              {filial, *codigo}, &erro);
    if (!erro.isEmpty()) {
        Dialogo().erro(erro);
        return false;
    }
    if (existe.isValid()) {
        Dialogo().mensagem(QStringLiteral("Senha já cadastrada"));
        return false;
    }
    acesso.insere();
    acesso.defineValor(QStringLiteral("FILIAL"), filial);
    acesso.defineValor(QStringLiteral("CODIGO"), *codigo);
    return true;
}

bool AlteraSenhaAcesso(Tabela& acesso)
{
    if (!permitidoNoLauncher(QStringLiteral("EditarSenha")))
        return false;
    if (!acesso.aberta() || acesso.vazia())
        return false;
    return EditaRegistro(acesso);
}

bool GravaSenhaAcesso(Tabela& acesso, ModoCadastro modo, const QString& senha,
                      const QString& confirmacao, const QString& descricao, bool informaUsuario)
{
    if (!emEdicao(acesso))
        return false;
    if (confirmacao != senha) {
        Dialogo().mensagem(QStringLiteral("Senha inválida!"));
        return false;
    }
    // The stored password is never shown: an empty field keeps it when changing.
    if (modo == ModoCadastro::Inclusao || !senha.trimmed().isEmpty()) {
        bool ok = false;
        const QString hash = HashSenha(senha, RegraSenha::Acesso, &ok);
        if (!ok) {
            Dialogo().erro(QStringLiteral("Não foi possível gravar a senha."));
            return false;
        }
        acesso.defineValor(QStringLiteral("CONTEUDO"), hash);
    }
    acesso.defineValor(QStringLiteral("DESCRICAO"), descricao);
    acesso.defineValor(QStringLiteral("Inf_Usuario"), informaUsuario ? QStringLiteral("S") : QStringLiteral("N"));
    if (!GravaRegistro(acesso))
        return false;
    const bool inclusao = modo == ModoCadastro::Inclusao;
    GravaLogSistema(Sessao().CodigoFilial, kJanelaCadSenha, inclusao ? QStringLiteral("I") : QStringLiteral("E"),
                    Sessao().CodigoUsuario, QString(),
                    textoLogSenha(inclusao ? QStringLiteral("Inclusão de senha") : QStringLiteral("Edição de senha"),
                                  acesso));
    return true;
}

bool ExcluiSenhaAcesso(Tabela& acesso)
{
    if (!permitidoNoLauncher(QStringLiteral("ExcluirSenha")))
        return false;
    if (!acesso.aberta() || acesso.vazia())
        return false;
    if (!Dialogo().confirma(QStringLiteral("Confirma eliminação deste codigo ?")))
        return false;
    const QString texto = textoLogSenha(QStringLiteral("Exclusao de senha"), acesso);
    QString erro;
    if (!acesso.exclui(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    GravaLogSistema(Sessao().CodigoFilial, kJanelaCadSenha, QStringLiteral("X"), Sessao().CodigoUsuario, QString(),
                    texto);
    return true;
}

// --- user registry

QString NormalizaCodigoUsuario(const QString& codigo)
{
    QString r;
    for (QChar c : codigo)
        if (!c.isSpace())
            r += c;
    return r.toUpper();
}

bool UsuarioExiste(const QString& codigo)
{
    Tabela usuarios(BaseDados::Norvel(), kUsuarios);
    if (!usuarios.abre())
        return false;
    return usuarios.localiza({QStringLiteral("Codigo")}, {codigo}, true);
}

bool ConfereCodigoUsuarioNovo(const QString& codigo)
{
    if (!UsuarioExiste(codigo))
        return true;
    Dialogo().mensagem(QStringLiteral("Usuário já existente!"));
    return false;
}

bool ConfirmacaoSenhaUsuarioConfere(const QString& senha, const QString& confirmacao)
{
    return senha.toUpper() == confirmacao.toUpper();
}

bool IncluiUsuario(Tabela& usuarios)
{
    if (!permitidoNoLauncher(QStringLiteral("IncUsu")) || !usuarios.aberta())
        return false;
    usuarios.insere();
    return true;
}

bool AlteraUsuario(Tabela& usuarios)
{
    if (!permitidoNoLauncher(QStringLiteral("EditarUsu")))
        return false;
    if (!usuarios.aberta() || usuarios.vazia())
        return false;
    return EditaRegistro(usuarios);
}

QList<LojaCadeia> LojasCopiaUsuarios(int edicao, const QString& diretorioEmpresa, int lojaEmpresa)
{
    QString prefixo;
    if (edicao == EdicaoRede51)
        prefixo = QString::fromLatin1(PastaLojasEdicao51);
    else if (edicao == EdicaoRede167)
        prefixo = QString::fromLatin1(PastaLojasEdicao167);
    else
        return {};
    const QString drive = diretorioEmpresa.left(3);
    QList<LojaCadeia> r;
    for (int i = 1; i <= QuantidadeLojasCadeia; ++i)
        if (i != lojaEmpresa)
            r.append({i, drive + prefixo + QString::number(i)});
    return r;
}

namespace {

struct ValoresUsuario {
    QStringList campos;
    QVariantList valores;
};

// Rewrites one store inside one transaction of its own connection: removes the user's rows
// and, when `linha` is given, inserts it.
bool reescreveLoja(const LojaCadeia& loja, const QString& codigo, const ValoresUsuario* linha, QString* erro)
{
    BaseDados* base = BaseDados::daPasta(loja.pasta, erro);
    if (!base)
        return false;
    GuardaOperacao operacao(*base, erro, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return false;
    bool ok = true;
    {
        Tabela t(*base, kUsuarios);
        ok = t.abre(erro);
        while (ok && t.localiza({QStringLiteral("Codigo")}, {codigo}, true))
            ok = t.exclui(erro);
        if (ok && linha) {
            t.insere();
            for (int i = 0; i < linha->campos.size(); ++i)
                t.defineValor(linha->campos.at(i), linha->valores.at(i));
            ok = t.grava(erro);
            if (!ok)
                t.cancela();
        }
    }
    if (!ok) {
        operacao.desfaz();
        return false;
    }
    return operacao.confirma(erro);
}

QString descricaoLoja(const LojaCadeia& loja)
{
    return QStringLiteral("Loja %1 (%2)").arg(loja.loja, 2, 10, QLatin1Char('0')).arg(loja.pasta);
}

QStringList reescreveLojas(const QString& codigo, const QList<LojaCadeia>& lojas, bool copia)
{
    QStringList falhas;
    ValoresUsuario linha;
    if (copia) {
        Tabela origem(BaseDados::Norvel(), kUsuarios);
        QString erro;
        if (!origem.abre(&erro) || !origem.localiza({QStringLiteral("Codigo")}, {codigo}, true)) {
            for (const LojaCadeia& l : lojas)
                falhas << descricaoLoja(l) + QStringLiteral(": ")
                        + (erro.isEmpty() ? QStringLiteral("usuário não encontrado") : erro);
            return falhas;
        }
        for (const Campo& c : origem.declaracao().campos) {
            linha.campos << c.nome;
            linha.valores << origem.valor(c.nome);
        }
    }
    for (const LojaCadeia& l : lojas) {
        QString erro;
        if (!reescreveLoja(l, codigo, copia ? &linha : nullptr, &erro))
            falhas << descricaoLoja(l) + QStringLiteral(": ") + erro;
    }
    return falhas;
}

bool gruposIgualUsuario()
{
    return Sessao().ModoOsExec
        && ParametroLogico(QStringLiteral("Norvel"), QString::number(Sessao().CodigoFilial),
                           QStringLiteral("GruposIgualUsuario"));
}

}  // namespace

QStringList CopiaUsuarioLojas(const QString& codigo, const QList<LojaCadeia>& lojas)
{
    return reescreveLojas(codigo, lojas, true);
}

QStringList ExcluiUsuarioLojas(const QString& codigo, const QList<LojaCadeia>& lojas)
{
    return reescreveLojas(codigo, lojas, false);
}

bool GravaUsuario(Tabela& usuarios, ModoCadastro modo, const DadosUsuario& d)
{
    if (!emEdicao(usuarios))
        return false;
    const QString codigo = modo == ModoCadastro::Inclusao ? NormalizaCodigoUsuario(d.codigo)
                                                          : usuarios.texto(QStringLiteral("Codigo"));
    if (codigo.isEmpty()) {
        Dialogo().erro(QStringLiteral("Favor informar o CODIGO..."));
        return false;
    }
    if (d.nome.trimmed().isEmpty()) {
        Dialogo().erro(QStringLiteral("Favor informar o NOME..."));
        return false;
    }
    if (!ConfirmacaoSenhaUsuarioConfere(d.senha, d.confirmacao)) {
        Dialogo().erro(QStringLiteral("Confirmação diferente da senha!"));
        return false;
    }
    if (modo == ModoCadastro::Inclusao || !d.senha.trimmed().isEmpty()) {
        bool ok = false;
        const QString hash = HashSenha(d.senha, RegraSenha::Usuario, &ok);
        if (!ok) {
            Dialogo().erro(QStringLiteral("Não foi possível gravar a senha."));
            return false;
        }
        usuarios.defineValor(QStringLiteral("Senha"), hash);
    }
    if (modo == ModoCadastro::Inclusao)
        usuarios.defineValor(QStringLiteral("Codigo"), codigo);
    usuarios.defineValor(QStringLiteral("Nome"), d.nome);
    usuarios.defineValor(QStringLiteral("Nivel"), d.nivel);
    usuarios.defineValor(QStringLiteral("Loja"), d.loja);
    usuarios.defineValor(QStringLiteral("AssinaturaEmail"), d.assinaturaEmail);
    usuarios.defineValor(QStringLiteral("Ativo"), d.ativo ? QStringLiteral("S") : QStringLiteral("N"));
    if (!GravaRegistro(usuarios))
        return false;

    const DadosSessao& s = Sessao();
    if (gruposIgualUsuario()) {
        QString erro;
        if (!CriaGrupoIgualUsuario(codigo, d.nome, s.CodigoFilial, &erro))
            Dialogo().erro(QStringLiteral("Erro ao gravar o grupo do usuário na base de login : ") + erro);
    }
    const QStringList falhas =
        CopiaUsuarioLojas(codigo, LojasCopiaUsuarios(s.EdicaoFilial, s.DiretorioEmpresa, s.LojaEmpresa));
    if (!falhas.isEmpty())
        Dialogo().aviso(QStringLiteral("O usuário ") + codigo + QStringLiteral(" não foi copiado para:\n")
                        + falhas.join(QLatin1Char('\n')));
    return true;
}

bool ExcluiUsuario(Tabela& usuarios)
{
    if (!permitidoNoLauncher(QStringLiteral("ExcluirUsu")))
        return false;
    if (!usuarios.aberta() || usuarios.vazia())
        return false;
    if (!Dialogo().confirma(QStringLiteral("Confirma exclusão deste usuário ?")))
        return false;
    const QString codigo = usuarios.texto(QStringLiteral("Codigo"));
    // The company's own row first: when it cannot go, nothing else is touched.
    QString erro;
    if (!usuarios.exclui(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    const DadosSessao& s = Sessao();
    const QStringList falhas =
        ExcluiUsuarioLojas(codigo, LojasCopiaUsuarios(s.EdicaoFilial, s.DiretorioEmpresa, s.LojaEmpresa));
    if (!falhas.isEmpty())
        Dialogo().aviso(QStringLiteral("O usuário ") + codigo + QStringLiteral(" não foi excluído de:\n")
                        + falhas.join(QLatin1Char('\n')));
    if (gruposIgualUsuario() && !ExcluiGrupoIgualUsuario(codigo, s.CodigoFilial, &erro))
        Dialogo().erro(QStringLiteral("Erro ao excluir o grupo do usuário na base de login : ") + erro);
    return true;
}

// --- user checks

std::optional<QString> UsuarioOsExec(BaseDados& base, const QString& codigo, const QString& nivel)
{
    const QString cod = NormalizaCodigoUsuario(codigo);
    if (cod.isEmpty() || !base.aberta())
        return std::nullopt;
    DeclaraTabelasCore();
    Tabela t(base, QStringLiteral("Usuarios.db"));
    if (!t.abre())
        return std::nullopt;
    for (t.primeiro(); !t.fim(); t.proximo()) {
        if (NormalizaCodigoUsuario(t.texto(QStringLiteral("Codigo"))) == cod
            && t.texto(QStringLiteral("Ativo")) != QStringLiteral("N")
            && t.texto(QStringLiteral("Nivel")) == nivel)
            return t.texto(QStringLiteral("Codigo"));
    }
    return std::nullopt;
}

namespace {
QString comQuem(const QString& quem)
{
    return quem.isEmpty() ? QString() : QLatin1Char(' ') + quem;
}
}  // namespace

BaseDados* BaseUsuariosCaixa(OrigemUsuariosCaixa origem, QString* erro)
{
    const DadosSessao& s = Sessao();
    if (origem == OrigemUsuariosCaixa::BaseLogin && s.ModoOsExec && !s.DiretorioBaseLogin.trimmed().isEmpty())
        return BaseDados::daPasta(s.DiretorioBaseLogin, erro);
    return &BaseDados::Norvel();
}

bool ConfereUsuarioCaixa(BaseDados& usuarios, const QString& codigo, const QString& senha, const QString& quem)
{
    Tabela t(usuarios, kUsuarios);
    t.defineFiltro(QStringLiteral("Codigo = ?"), {codigo});
    QString erro;
    if (!t.abre(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // The filter may fold case on some backends: the code must be the one typed.
    if (!t.localiza({QStringLiteral("Codigo")}, {codigo}) || t.texto(QStringLiteral("Codigo")) != codigo
        || codigo.isEmpty()) {
        Dialogo().mensagem(QStringLiteral("Usuário") + comQuem(quem) + QStringLiteral(" não cadastrado!"));
        return false;
    }
    if (!ConfereSenha(senha, t.texto(QStringLiteral("Senha")), RegraSenha::Usuario)) {
        Dialogo().mensagem(QStringLiteral("Senha do Usuário") + comQuem(quem) + QStringLiteral(" é inválida!"));
        return false;
    }
    return true;
}
