#include "core/Empresas.h"

#include <QHash>

#include "core/Acesso.h"
#include "core/Configuracao.h"
#include "core/DadosSessao.h"
#include "core/Declaracao.h"
#include "core/Instalacao.h"
#include "core/Interacao.h"
#include "core/LogSistema.h"
#include "core/Permissoes.h"
#include "core/Regional.h"
#include "core/Tabela.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <limits>

XEVA_DECLARA_TABELA(Empresa)
{
    return DeclaracaoTabela{
        QStringLiteral("Empresa.db"),
        {
            CInt("Codigo", true),
            CText("Nome", 30),
            CText("Diretorio", 30),
            CNum("Grupo"),
            CInt("Loja"),
            CBool("MultiEmpresas"),
            CBool("ClienteUnico"),
            CBool("ProdutoUnico"),
        },
        {QStringLiteral("Codigo")},
        {},
    };
}

void DeclaraTabelaEmpresas() {}

namespace {
const QString kOsExec = QStringLiteral("Os_Exec");
const QString kAcessoNegado = QStringLiteral("Acesso negado");
const QString kTabela = QStringLiteral("Empresa.db");

// The company part of the session as one choice computes it; written to the session only
// once the company's database is known to open.
struct ParteEmpresa {
    QString DiretorioEmpresa;
    bool BaseMatriz = false;
    int LojaEmpresa = 0;
    QString NomeEmpresa;
    int QuantidadeEmpresas = 0;
    std::array<EntradaLoja, DadosSessao::MaxLojas> TabelaLojas{};
    QString DiretorioLojaZero;
    bool MultiEmpresas = false;
    bool ClienteUnico = false;
    bool ProdutoUnico = false;
};

bool contemMatriz(const QString& diretorio)
{
    return diretorio.toUpper().contains(QStringLiteral("MATRIZ"));
}

// The alias's path now: the open company, else the installation's setting.
QString caminhoAliasAtual()
{
    BaseDados& n = BaseDados::Norvel();
    if (n.aberta() && !n.pasta().isEmpty())
        return n.pasta();
    return Instalacao::caminhoAlias();
}

bool aliasConfigurado()
{
    QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
    return !ini.value(QStringLiteral("Norvel/Path")).toString().trimmed().isEmpty();
}

QList<std::function<void(BaseDados&)>>& acoesAbertura()
{
    static QList<std::function<void(BaseDados&)>> a;
    return a;
}

// Points the alias "Norvel" at `pasta`. The database is tried on a connection of its own
// first, so a missing one leaves the alias and the session as they were.
bool trocaAlias(const QString& pasta, QString* erro)
{
    {
        BaseDados sonda;
        if (!sonda.abrePasta(pasta, erro))
            return false;
    }
    const QString anterior = BaseDados::Norvel().aberta() ? BaseDados::Norvel().pasta() : QString();
    BaseDados::fechaPastas();
    BaseDados::Norvel().fecha();
    if (!BaseDados::Norvel().abrePasta(pasta, erro)) {
        if (!anterior.isEmpty())
            BaseDados::Norvel().abrePasta(anterior);
        return false;
    }
    // Record locks left by sessions that died (judged by their operating-system lock).
    BaseDados::Norvel().limpaTravasOrfas();
    for (const auto& a : acoesAbertura())
        a(BaseDados::Norvel());
    return true;
}

QList<std::function<void()>>& acoesEntrada()
{
    static QList<std::function<void()>> a;
    return a;
}

void entrouNaEmpresa()
{
    for (const auto& a : acoesEntrada())
        a();
}

QString mensagemBaseAusente(const QString& nome, const QString& pasta, const QString& erro)
{
    QString m = QStringLiteral("Não foi possível abrir a base de dados da empresa %1 (%2).").arg(nome, pasta);
    if (!erro.isEmpty())
        m += QLatin1Char('\n') + erro;
    return m;
}
}  // namespace

void RegistraEntradaEmpresa(std::function<void()> acao) { acoesEntrada().append(std::move(acao)); }

void RegistraAberturaBase(std::function<void(BaseDados& base)> acao) { acoesAbertura().append(std::move(acao)); }

QString ArquivoEmpresas()
{
    return Instalacao::arquivoAoLado(QStringLiteral("Empresa.db"));
}

void AtualizaTabelaEmpresas(BaseDados& lista)
{
    const DeclaracaoTabela* d = Declaracao(kTabela);
    if (!d || !lista.aberta())
        return;
    const QString nomeSql = NomeTabelaSql(kTabela);
    // Adds the missing columns; a failure (file busy) is ignored as the next start retries.
    lista.garanteTabela(*d, nomeSql);
    lista.executa(QStringLiteral("UPDATE %1 SET Loja = Codigo WHERE Loja IS NULL").arg(nomeSql));
}

std::optional<int> CodigoNumerico(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok || v > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(v);
}

QString DriveAlias(const QString& caminhoAlias)
{
    return caminhoAlias.left(3);
}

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

// --- SelecaoEmpresa

QString VerificaEsquemasEmpresas(Tabela& lista, const QString& drive)
{
    QHash<QString, QString> donos;  // schema -> company that has it
    for (lista.primeiro(); !lista.fim(); lista.proximo()) {
        const QString nome = lista.texto(QStringLiteral("Nome"));
        const QString pasta = drive + lista.texto(QStringLiteral("Diretorio"));
        const QString esquema = BaseDados::NomeEsquema(pasta);
        if (esquema.isEmpty())
            return QStringLiteral("A pasta \"%1\" da empresa %2 não dá nome a um esquema do banco de dados.")
                .arg(pasta, nome);
        if (donos.contains(esquema))
            return QStringLiteral("As empresas %1 e %2 ficariam no mesmo esquema \"%3\" do banco de dados.\n"
                                  "Corrija as pastas em Empresa.db.")
                .arg(donos.value(esquema), nome, esquema);
        donos.insert(esquema, nome);
    }
    lista.primeiro();
    return {};
}

SelecaoEmpresa::SelecaoEmpresa(const QStringList& argumentos)
    : m_args(argumentos)
{
}

SelecaoEmpresa::~SelecaoEmpresa()
{
    fecha();
}

bool SelecaoEmpresa::abreLista()
{
    if (m_lista && m_lista->aberta())
        return true;
    if (!m_base.aberta())
        return false;
    if (!m_lista) {
        m_lista = std::make_unique<Tabela>(m_base, kTabela);
        // Back from the branch window the list stays restricted to the group typed before.
        if (m_grupo)
            m_lista->defineFiltro(QStringLiteral("Grupo = ?"), {*m_grupo});
    }
    return m_lista->abre();
}

bool SelecaoEmpresa::listaAberta() const
{
    return m_lista && m_lista->aberta();
}

void SelecaoEmpresa::fecha()
{
    m_lista.reset();
    m_base.fecha();
    Sessao().EmpresaAberta = false;
}

void SelecaoEmpresa::preparaExibicao()
{
    DadosSessao& s = Sessao();
    const QString arquivo = ArquivoEmpresas();
    const bool existe = QFileInfo::exists(arquivo);

    m_lista.reset();
    m_base.fecha();
    m_erroLista.clear();
    // Only a missing list means "no list": one that is there but unreadable stops the program.
    if (existe) {
        QString erro;
        if (!m_base.abreArquivo(arquivo, false, &erro, NomeTabelaSql(kTabela)))
            m_erroLista = erro;
        if (!m_erroLista.isEmpty()) {
            m_base.fecha();
            m_erroLista = QStringLiteral("Não foi possível ler a lista de empresas %1.\n%2")
                              .arg(QDir::toNativeSeparators(arquivo), m_erroLista);
        } else {
            AtualizaTabelaEmpresas(m_base);
        }
    }

    AjustaConfiguracaoRegional();

    s.DiretorioImpressao.clear();
    s.EmpresaAberta = false;
    m_quantidade = 0;
    m_erroEsquemas.clear();
    if (existe && m_erroLista.isEmpty() && abreLista()) {
        s.EmpresaAberta = true;
        m_quantidade = m_lista->quantidade();
        if (Instalacao::usaPostgres()) {
            // Every company of the list, whatever group is shown.
            Tabela todas(m_base, kTabela);
            if (todas.abre())
                m_erroEsquemas = VerificaEsquemasEmpresas(todas, DriveAlias(Instalacao::caminhoAlias()));
        }
    }
}

bool SelecaoEmpresa::modoOsExec() const
{
    return m_args.size() > 1 && !m_args.at(1).trimmed().isEmpty() && m_args.at(1) == kOsExec;
}

SelecaoEmpresa::Acao SelecaoEmpresa::recusa(const QString& motivo)
{
    Dialogo().processaEventos();
    if (!motivo.isEmpty())
        Dialogo().mensagem(motivo);
    Dialogo().mensagem(kAcessoNegado);
    return Acao::Encerra;
}

SelecaoEmpresa::Acao SelecaoEmpresa::executaOsExec()
{
    if (!m_erroLista.isEmpty()) {
        Dialogo().erro(m_erroLista);
        return Acao::Encerra;
    }
    if (!m_erroEsquemas.isEmpty()) {
        Dialogo().erro(m_erroEsquemas);
        return Acao::Encerra;
    }
    // The company must be in the list before anything of the session changes.
    const std::optional<int> codigo = CodigoNumerico(m_args.value(2));
    if (!codigo || !abreLista())
        return recusa();
    if (!m_lista->localiza({QStringLiteral("Codigo")}, {*codigo}))
        return recusa();

    DadosSessao& s = Sessao();
    s.ModoOsExec = true;
    QString base = LeIni(Instalacao::arquivoAoLado(QStringLiteral("newlogin.ini")),
                         QStringLiteral("BaseLogin"), QStringLiteral("Base"));
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('\\')))
        base += QLatin1Char('\\');
    s.DiretorioBaseLogin = base;
    // One form of the user code from here on: the registry's, which the permission tables use.
    s.CodigoUsuario = NormalizaCodigoUsuario(m_args.value(4));
    s.NivelUsuario = m_args.value(5).trimmed();
    s.UsuarioOsExec = true;
    LimpaCachePermissoes();
    LimpaCacheParametros();
    const Acao a = escolhe();
    // In launcher mode there is no list to go back to.
    return a == Acao::Escolhida ? a : Acao::Encerra;
}

SelecaoEmpresa::Acao SelecaoEmpresa::temporizador()
{
    if (!m_erroLista.isEmpty()) {
        Dialogo().erro(m_erroLista);
        return Acao::Encerra;
    }
    if (!m_erroEsquemas.isEmpty()) {
        Dialogo().erro(m_erroEsquemas);
        return Acao::Encerra;
    }
    if (m_empresaUnica) {
        if (m_quantidade >= 2)
            return Acao::MostraLista;
        return Acao::Encerra;
    }

    Acao acao = Acao::MostraLista;
    if (m_quantidade < 2) {
        acao = escolhe();
    } else if (abreLista()) {
        m_lista->primeiro();
        const QString grupo = m_lista->texto(QStringLiteral("Grupo"));
        bool varios = false;
        for (m_lista->proximo(); !m_lista->fim(); m_lista->proximo())
            if (m_lista->texto(QStringLiteral("Grupo")) != grupo) {
                varios = true;
                break;
            }
        m_lista->primeiro();
        if (varios) {
            const std::optional<QString> resposta =
                Dialogo().pedeTexto(QStringLiteral("Grupo"), QStringLiteral("Codigo"), QString());
            m_grupo = resposta ? CodigoNumerico(*resposta) : std::nullopt;
            if (!m_grupo)
                return recusa();
            m_lista->fecha();
            m_lista->defineFiltro(QStringLiteral("Grupo = ?"), {*m_grupo});
            if (!m_lista->abre())
                return recusa();
            m_quantidade = m_lista->quantidade();
            if (m_quantidade == 0)
                return recusa(QStringLiteral("Grupo não cadastrado"));
            if (m_quantidade < 2)
                acao = escolhe();
        }
    }
    if (acao == Acao::Encerra)
        return acao;
    preSelecionaUltima();
    return acao;
}

void SelecaoEmpresa::preSelecionaUltima()
{
    if (!listaAberta())
        return;
    const QString ultima = LeIni(Instalacao::arquivoAoLado(QStringLiteral("Login.ini")),
                                 QStringLiteral("BaseDadosUltLogin"), QStringLiteral("Base"));
    if (!ultima.isEmpty())
        m_lista->localiza({QStringLiteral("Nome")}, {ultima});
}

void SelecaoEmpresa::localizaEmpresa()
{
    const std::optional<QString> nome =
        Dialogo().pedeTexto(QStringLiteral("Nome Empresa"), QStringLiteral("Nome"), QString());
    if (nome && !nome->isEmpty() && listaAberta())
        m_lista->localiza({QStringLiteral("Nome")}, {*nome});
}

SelecaoEmpresa::Acao SelecaoEmpresa::escolhe()
{
    DadosSessao& s = Sessao();
    if (m_quantidade < 2)
        m_empresaUnica = true;
    if (!s.EmpresaAberta || m_quantidade <= 0 || !listaAberta())
        return escolheSemLista();

    ParteEmpresa p;
    const QString drive = DriveAlias(caminhoAliasAtual());
    p.LojaEmpresa = int(m_lista->inteiro(QStringLiteral("Loja")));
    p.NomeEmpresa = m_lista->texto(QStringLiteral("Nome")).toUpper();
    p.QuantidadeEmpresas = m_quantidade;
    p.MultiEmpresas = m_lista->logico(QStringLiteral("MultiEmpresas"));
    p.ClienteUnico = m_lista->logico(QStringLiteral("ClienteUnico"));
    p.ProdutoUnico = m_lista->logico(QStringLiteral("ProdutoUnico"));
    p.DiretorioEmpresa = drive + m_lista->texto(QStringLiteral("Diretorio"));
    p.BaseMatriz = contemMatriz(p.DiretorioEmpresa);

    const int atual = m_lista->posicao();
    int n = 0;
    for (m_lista->primeiro(); !m_lista->fim(); m_lista->proximo()) {
        const int loja = int(m_lista->inteiro(QStringLiteral("Loja")));
        if (!m_lista->nulo(QStringLiteral("Loja")) && loja == 0)
            p.DiretorioLojaZero = m_lista->texto(QStringLiteral("Diretorio"));
        // Rows beyond the 50th find no free entry.
        if (n < DadosSessao::MaxLojas) {
            EntradaLoja& e = p.TabelaLojas[n++];
            e.Loja = QString::asprintf("%2.2d", loja);
            e.Diretorio = m_lista->texto(QStringLiteral("Diretorio"));
            e.Nome = m_lista->texto(QStringLiteral("Nome"));
        }
    }
    m_lista->vaiPara(atual);

    QString erro;
    if (!trocaAlias(p.DiretorioEmpresa, &erro)) {
        Dialogo().erro(mensagemBaseAusente(p.NomeEmpresa, p.DiretorioEmpresa, erro));
        // Without a list to choose another one from, the program ends.
        return (m_quantidade < 2 || s.ModoOsExec) ? Acao::Encerra : Acao::Nada;
    }

    s.GrupoEmpresa = m_grupo.value_or(0);
    s.DiretorioEmpresa = p.DiretorioEmpresa;
    s.BaseMatriz = p.BaseMatriz;
    s.LojaEmpresa = p.LojaEmpresa;
    s.NomeEmpresa = p.NomeEmpresa;
    s.QuantidadeEmpresas = p.QuantidadeEmpresas;
    s.TabelaLojas = p.TabelaLojas;
    s.DiretorioLojaZero = p.DiretorioLojaZero;
    s.EmpresaMultiEmpresas = p.MultiEmpresas;
    s.EmpresaClienteUnico = p.ClienteUnico;
    s.EmpresaProdutoUnico = p.ProdutoUnico;
    LimpaCacheParametros();
    LimpaCachePermissoes();

    if (s.ModoOsExec) {
        const std::optional<QString> usuario = UsuarioOsExec(BaseDados::Norvel(), s.CodigoUsuario, s.NivelUsuario);
        if (!usuario)
            return recusa();
        s.CodigoUsuario = *usuario;
        GravaLogSistema(s.CodigoFilial, QStringLiteral("foMenuEmpresa"), QStringLiteral("L"), s.CodigoUsuario, QString(),
                        QStringLiteral("Entrada pelo lançador |Usuario:%1|Nivel:%2|Empresa:%3 - %4")
                            .arg(s.CodigoUsuario, s.NivelUsuario)
                            .arg(int(m_lista->inteiro(QStringLiteral("Codigo"))), 3, 10, QLatin1Char('0'))
                            .arg(s.NomeEmpresa));
    }
    entrouNaEmpresa();
    return Acao::Escolhida;
}

// No company list (Empresa.db missing or empty): the alias stays as the installation
// configures it, which must name a company folder.
SelecaoEmpresa::Acao SelecaoEmpresa::escolheSemLista()
{
    DadosSessao& s = Sessao();
    if (s.ModoOsExec)
        return recusa();
    if (!aliasConfigurado()) {
        Dialogo().erro(QStringLiteral("Lista de empresas não encontrada: %1\n"
                                      "Configure a pasta da empresa em %2 ([Norvel] Path).")
                           .arg(QDir::toNativeSeparators(ArquivoEmpresas()),
                                QDir::toNativeSeparators(Instalacao::arquivoConfiguracao())));
        return Acao::Encerra;
    }
    const QString pasta = Instalacao::caminhoAlias();
    QString erro;
    if (!BaseDados::Norvel().aberta() || BaseDados::Norvel().pasta().compare(pasta, Qt::CaseInsensitive) != 0) {
        if (!trocaAlias(pasta, &erro)) {
            Dialogo().erro(QStringLiteral("Não foi possível abrir a base de dados %1.%2")
                               .arg(pasta, erro.isEmpty() ? QString() : QLatin1Char('\n') + erro));
            return Acao::Encerra;
        }
    }
    s.GrupoEmpresa = 0;
    s.DiretorioEmpresa = pasta;
    s.BaseMatriz = contemMatriz(pasta);
    s.LojaEmpresa = 0;
    s.NomeEmpresa.clear();
    s.QuantidadeEmpresas = 0;
    s.TabelaLojas = {};
    s.DiretorioLojaZero.clear();
    s.EmpresaMultiEmpresas = s.EmpresaClienteUnico = s.EmpresaProdutoUnico = false;
    LimpaCacheParametros();
    LimpaCachePermissoes();
    entrouNaEmpresa();
    return Acao::Escolhida;
}

QList<SelecaoEmpresa::Linha> SelecaoEmpresa::linhas() const
{
    QList<Linha> r;
    if (!listaAberta())
        return r;
    const int atual = m_lista->posicao();
    for (m_lista->primeiro(); !m_lista->fim(); m_lista->proximo())
        r.append({int(m_lista->inteiro(QStringLiteral("Codigo"))), m_lista->texto(QStringLiteral("Nome"))});
    m_lista->vaiPara(atual);
    return r;
}

int SelecaoEmpresa::atual() const
{
    return listaAberta() && !m_lista->vazia() ? m_lista->posicao() : -1;
}

void SelecaoEmpresa::vaiPara(int posicao)
{
    if (listaAberta())
        m_lista->vaiPara(posicao);
}
