#include "registries/Registros.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/GuardaOperacao.h"
#include "core/Interacao.h"
#include "core/LogSistema.h"
#include "core/Permissoes.h"
#include "core/Registro.h"
#include "core/Senhas.h"
#include "core/Tabela.h"

#include <limits>

namespace {

const QString kCodigoJaExiste = QStringLiteral("Codigo ja existe");

bool emEdicao(const Tabela& t)
{
    return t.estado() == Tabela::Estado::Inserindo || t.estado() == Tabela::Estado::Editando;
}

QString acaoLog(ModoCadastro modo)
{
    return modo == ModoCadastro::Inclusao ? QStringLiteral("I") : QStringLiteral("E");
}

void gravaLog(const QString& janela, const QString& acao, const QString& texto)
{
    GravaLogSistema(Sessao().CodigoFilial, janela, acao, Sessao().CodigoUsuario, QString(), texto);
}

// "WHERE a = ? AND b = ?" over field names written in code.
QString condicaoChave(const QStringList& campos)
{
    QStringList partes;
    for (const QString& c : campos)
        partes << c + QStringLiteral(" = ?");
    return partes.join(QStringLiteral(" AND "));
}

// True when a row with that key exists; nullopt (message shown) when the table could not be read.
std::optional<bool> existeChave(BaseDados& base, const QString& nomeSql, const QStringList& campos,
                                const QVariantList& valores)
{
    QString erro;
    const QVariant v = Consulta::escalar(
        base, QStringLiteral("SELECT 1 FROM ") + nomeSql + QStringLiteral(" WHERE ") + condicaoChave(campos), valores,
        &erro);
    if (!erro.isEmpty()) {
        Dialogo().erro(erro);
        return std::nullopt;
    }
    return v.isValid();
}

bool avisaFalhasLojas(const QString& inicio, const QStringList& falhas)
{
    if (falhas.isEmpty())
        return true;
    Dialogo().aviso(inicio + QStringLiteral("\n") + falhas.join(QLatin1Char('\n')));
    return false;
}

}  // namespace

// ---- shared steps

std::optional<qint64> CodigoDigitado(const QString& texto, qint64 minimo, qint64 maximo)
{
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    if (!ok || v < minimo || v > maximo)
        return std::nullopt;
    return v;
}

bool IncluiCodigoPrimeiro(Tabela& t, const QVariantList& prefixo, const QString& msgInvalido, qint64 maximo)
{
    const auto texto = Dialogo().pedeTexto(QStringLiteral("Incluir Novo"), QStringLiteral("Codigo"));
    if (!texto)
        return false;
    const auto codigo = CodigoDigitado(*texto, std::numeric_limits<qint32>::min(), maximo);
    if (!codigo) {
        Dialogo().erro(msgInvalido);
        return false;
    }
    const QStringList chave = t.declaracao().chave;
    QVariantList valores = prefixo;
    valores << *codigo;
    const auto existe = existeChave(t.base(), t.nomeSql(), chave.mid(0, valores.size()), valores);
    if (!existe)
        return false;
    if (*existe) {
        Dialogo().mensagem(kCodigoJaExiste);
        return false;
    }
    t.insere();
    for (int i = 0; i < valores.size(); ++i)
        t.defineValor(chave.at(i), valores.at(i));
    return true;
}

bool GravaComLog(Tabela& t, const QString& janela, ModoCadastro modo, const QString& texto)
{
    if (!emEdicao(t) || !GravaRegistro(t))
        return false;
    if (!texto.isEmpty())
        gravaLog(janela, acaoLog(modo), texto);
    return true;
}

bool ExcluiComLog(Tabela& t, const QString& pergunta, const QString& janela, const QString& texto)
{
    if (!t.aberta() || t.vazia() || emEdicao(t))
        return false;
    if (!Dialogo().confirma(pergunta))
        return false;
    QString erro;
    if (!t.exclui(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    if (!texto.isEmpty())
        gravaLog(janela, QStringLiteral("X"), texto);
    return true;
}

bool PermitidoNoLauncher(const QString& permissao)
{
    const DadosSessao& s = Sessao();
    if (!(s.ModoOsExec && s.UsuarioOsExec))
        return true;
    return TemPermissao(permissao, true);
}

QString NumeroLog(double v)
{
    QString s = QString::number(v, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// ---- copies into other stores' folders

QVariantMap LinhaAtual(const Tabela& t)
{
    QVariantMap r;
    for (const Campo& c : t.declaracao().campos)
        r.insert(c.nome, t.valor(c.nome));
    return r;
}

QString DescricaoLoja(const LojaCadeia& loja)
{
    return QStringLiteral("Loja %1 (%2)").arg(loja.loja, 2, 10, QLatin1Char('0')).arg(loja.pasta);
}

namespace {

// One store: one transaction on its own connection for every table. `deixada` is set when an
// inclusion found the key there and left the store alone.
bool copiaUmaLoja(const LojaCadeia& loja, const QList<CopiaTabelaLoja>& tabelas, CopiaLoja modo, bool* deixada,
                  QString* erro)
{
    BaseDados* base = BaseDados::daPasta(loja.pasta, erro);
    if (!base)
        return false;
    GuardaOperacao operacao(*base, erro, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return false;
    bool ok = true;
    for (int k = 0; ok && k < tabelas.size() && !*deixada; ++k) {
        const CopiaTabelaLoja& ct = tabelas.at(k);
        Tabela t(*base, ct.tabela);
        t.defineFiltro(condicaoChave(ct.camposChave), ct.chave);
        ok = t.abre(erro);
        if (ok && k == 0 && modo == CopiaLoja::InsereSeAusente && !t.vazia()) {
            *deixada = true;
            break;
        }
        for (t.primeiro(); ok && !t.vazia();)
            ok = t.exclui(erro);
        if (modo == CopiaLoja::Exclui)
            continue;
        for (const QVariantMap& linha : ct.linhas) {
            if (!ok)
                break;
            t.insere();
            for (const Campo& c : t.declaracao().campos)
                if (c.tipo != TipoCampo::AutoInc && linha.contains(c.nome))
                    t.defineValor(c.nome, linha.value(c.nome));
            ok = t.grava(erro);
            if (!ok)
                t.cancela();
        }
    }
    if (!ok || *deixada) {
        operacao.desfaz();
        return ok;
    }
    return operacao.confirma(erro);
}

}  // namespace

QStringList CopiaRegistrosLojas(const QList<CopiaTabelaLoja>& tabelas, CopiaLoja modo, const QList<LojaCadeia>& lojas)
{
    QStringList falhas;
    for (const LojaCadeia& loja : lojas) {
        QString erro;
        bool deixada = false;
        if (!copiaUmaLoja(loja, tabelas, modo, &deixada, &erro))
            falhas << DescricaoLoja(loja) + QStringLiteral(": ") + erro;
        else if (deixada)
            falhas << DescricaoLoja(loja) + QStringLiteral(": o registro já existe nesta loja e não foi alterado");
    }
    return falhas;
}

QStringList CopiaRegistroLojas(const QString& tabela, const QStringList& camposChave, const QVariantList& chave,
                               const QVariantMap& linha, CopiaLoja modo, const QList<LojaCadeia>& lojas)
{
    return CopiaRegistrosLojas({CopiaTabelaLoja{tabela, camposChave, chave, {linha}}}, modo, lojas);
}

// ---- history codes

QStringList ItensTipoHistorico()
{
    return {QStringLiteral("1 - Abate do Saldo"), QStringLiteral("2 - Não Abate do Saldo")};
}
QStringList ItensBaseComissao()
{
    return {QStringLiteral("Soma"), QStringLiteral("Desconta"), QStringLiteral("Nulo")};
}
QStringList ItensDeveHistorico()
{
    return {QStringLiteral("1 - Nao"), QStringLiteral("2 - Juros"), QStringLiteral("3 - Correcao"),
            QStringLiteral("4 - Despesas Bancarias"), QStringLiteral("5 - Despesas Cartorio")};
}
QStringList ItensTipoContabil()
{
    return {QStringLiteral("Baixa"), QStringLiteral("Desconto"), QStringLiteral("Juros")};
}
QStringList ItensSimNao()
{
    return {QStringLiteral("Sim"), QStringLiteral("Não")};
}

bool MostraContaJuros(const QString& tipoContabil)
{
    return tipoContabil == QLatin1String("J");
}

QString TextoLogHistorico(const QString& inicio, const Tabela& h)
{
    // No blank between "|Descricao" and the description: the readers of the log expect it so.
    return inicio + QString::number(h.inteiro(QStringLiteral("Cod_Histo"))) + QStringLiteral(" |Descricao")
        + h.texto(QStringLiteral("DESC_HISTO")) + QStringLiteral(" |Tipo ") + h.texto(QStringLiteral("TIPO_HISTO"))
        + QStringLiteral(" |Comissão ") + h.texto(QStringLiteral("BASECOMIS"));
}

bool IncluiHistorico(Tabela& histcc)
{
    if (!IncluiCodigoPrimeiro(histcc))
        return false;
    histcc.defineValor(QStringLiteral("DEVE_HISTO"), QStringLiteral("1"));
    return true;
}

bool GravaHistorico(Tabela& histcc, ModoCadastro modo)
{
    if (!emEdicao(histcc))
        return false;
    // A history without a name or a kind is no history: the settlements could not use it.
    if (histcc.texto(QStringLiteral("DESC_HISTO")).trimmed().isEmpty()) {
        Dialogo().erro(QStringLiteral("Descrição em branco."));
        return false;
    }
    if (histcc.texto(QStringLiteral("TIPO_HISTO")).trimmed().isEmpty()) {
        Dialogo().erro(QStringLiteral("Tipo em branco."));
        return false;
    }
    // Blank would read as "charges due": every settlement with it would ask about them.
    if (histcc.texto(QStringLiteral("DEVE_HISTO")).trimmed().isEmpty())
        histcc.defineValor(QStringLiteral("DEVE_HISTO"), QStringLiteral("1"));
    if (!MostraContaJuros(histcc.texto(QStringLiteral("TipoContabil"))))
        histcc.defineValor(QStringLiteral("Cta_Juros"), QVariant(0));
    const QString inicio = modo == ModoCadastro::Inclusao ? QStringLiteral("Inclusao de Historico Crediario ")
                                                          : QStringLiteral("Edicao de Historico Crediario ");
    const QString texto = TextoLogHistorico(inicio, histcc);
    return GravaComLog(histcc, QString::fromLatin1(JanelaHistoricos), modo, texto);
}

int BaixasComHistorico(BaseDados& base, qint64 codigo)
{
    const QString nomeArquivo = QStringLiteral("BAIXADPL.DB");
    const DeclaracaoTabela* d = Declaracao(nomeArquivo);
    QString erro;
    if (d) {
        if (!base.garanteTabela(*d, NomeTabelaSql(nomeArquivo), &erro))
            return -1;
    } else if (!base.existeTabela(NomeTabelaSql(nomeArquivo))) {
        return 0;
    }
    const QVariant n = Consulta::escalar(base, QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE Cod_Histo = ?"),
                                         {codigo}, &erro);
    if (!erro.isEmpty())
        return -1;
    return n.toInt();
}

bool ExcluiHistorico(Tabela& histcc)
{
    if (!histcc.aberta() || histcc.vazia() || emEdicao(histcc))
        return false;
    const qint64 codigo = histcc.inteiro(QStringLiteral("Cod_Histo"));
    const int usos = BaixasComHistorico(histcc.base(), codigo);
    if (usos < 0) {
        Dialogo().erro(QStringLiteral("Não foi possível verificar as baixas que usam o histórico."));
        return false;
    }
    if (usos > 0) {
        Dialogo().erro(QStringLiteral("Histórico usado em ") + QString::number(usos)
                       + QStringLiteral(" baixa(s). Exclusão não permitida."));
        return false;
    }
    const QString texto = TextoLogHistorico(QStringLiteral("Exclusao de Historico Crediario "), histcc);
    return ExcluiComLog(histcc, QStringLiteral("Confirma eliminação deste historico ?"),
                        QString::fromLatin1(JanelaHistoricos), texto);
}

// ---- salespeople

qint64 ProximoCodigoVendedor(BaseDados& base, int filial)
{
    const QVariant v = Consulta::escalar(base, QStringLiteral("SELECT MAX(Cod_Vende) FROM VENDEDOR WHERE Filial = ?"),
                                         {filial});
    return (v.isNull() ? 0 : v.toLongLong()) + 1;
}

bool IncluiVendedor(Tabela& vendedor, int filial)
{
    const qint64 proposta = ProximoCodigoVendedor(vendedor.base(), filial);
    const auto texto =
        Dialogo().pedeTexto(QStringLiteral("Incluir Novo"), QStringLiteral("Codigo"), QString::number(proposta));
    if (!texto)
        return false;
    const auto codigo =
        CodigoDigitado(*texto, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    if (!codigo) {
        Dialogo().erro(QStringLiteral("Codigo invalido:") + *texto);
        return false;
    }
    const auto existe = existeChave(vendedor.base(), QStringLiteral("VENDEDOR"),
                                    {QStringLiteral("Filial"), QStringLiteral("Cod_Vende")}, {filial, *codigo});
    if (!existe)
        return false;
    if (*existe) {
        Dialogo().mensagem(kCodigoJaExiste);
        return false;
    }
    vendedor.insere();
    vendedor.defineValor(QStringLiteral("Filial"), filial);
    vendedor.defineValor(QStringLiteral("Cod_Vende"), *codigo);
    return true;
}

namespace {
bool localizaVendedor(Tabela& vendedor, int filial, qint64 codigo)
{
    vendedor.atualiza();
    if (!vendedor.localiza({QStringLiteral("Filial"), QStringLiteral("Cod_Vende")}, {filial, codigo})) {
        Dialogo().erro(QStringLiteral("Erro no cadastro de vendedores"));
        return false;
    }
    return true;
}
}  // namespace

bool AlteraVendedor(Tabela& vendedor, int filial, qint64 codigo)
{
    return localizaVendedor(vendedor, filial, codigo) && EditaRegistro(vendedor);
}

QString TextoLogVendedor(const QString& inicio, const Tabela& v)
{
    return inicio + QString::number(v.inteiro(QStringLiteral("Filial"))) + QStringLiteral(" |Nome ")
        + v.texto(QStringLiteral("NOME_VENDE")) + QStringLiteral(" |Com ") + NumeroLog(v.numero(QStringLiteral("COMISSAO")))
        + QStringLiteral(" |Banco ") + QString::number(v.inteiro(QStringLiteral("Cod_Banco")));
}

QList<LojaCadeia> LojasCopiaVendedores(int edicao, const QString& diretorioEmpresa, int lojaEmpresa,
                                       const QString& nomeFilial, bool exclusao)
{
    if (EdicaoRedeDeLojas(edicao))
        return LojasCopiaUsuarios(edicao, diretorioEmpresa, lojaEmpresa);
    if (!exclusao)
        return PastaFilialEdicao7Copia(edicao, diretorioEmpresa, nomeFilial);
    return {};
}

bool GravaVendedor(Tabela& vendedor, ModoCadastro modo, const QString& senhaDigitada)
{
    if (!emEdicao(vendedor))
        return false;
    // Blank counts as nothing typed: the stored password stays.
    if (!senhaDigitada.trimmed().isEmpty()) {
        bool ok = false;
        const QString hash = HashSenha(senhaDigitada, RegraSenha::Exata, &ok);
        if (!ok) {
            Dialogo().erro(QStringLiteral("Não foi possível gravar a senha."));
            return false;
        }
        vendedor.defineValor(QStringLiteral("Senha"), hash);
    }
    const QString inicio = modo == ModoCadastro::Inclusao ? QStringLiteral("Inclusão de Vendedor |Filial ")
                                                          : QStringLiteral("Edição de Vendedor |Filial ");
    if (!GravaComLog(vendedor, QString::fromLatin1(JanelaVendedores), modo, TextoLogVendedor(inicio, vendedor)))
        return false;
    // The saved row's own key, whatever branch the session is in.
    const QVariantList chave{vendedor.valor(QStringLiteral("Filial")), vendedor.valor(QStringLiteral("Cod_Vende"))};
    const DadosSessao& s = Sessao();
    const QStringList falhas = CopiaRegistroLojas(
        QStringLiteral("VENDEDOR.DB"), {QStringLiteral("Filial"), QStringLiteral("Cod_Vende")}, chave,
        LinhaAtual(vendedor), CopiaLoja::Substitui,
        LojasCopiaVendedores(s.EdicaoFilial, s.DiretorioEmpresa, s.LojaEmpresa, s.NomeFilial, false));
    avisaFalhasLojas(QStringLiteral("O vendedor ") + chave.at(1).toString() + QStringLiteral(" não foi copiado para:"),
                     falhas);
    return true;
}

bool ExcluiVendedor(Tabela& vendedor, int filial, qint64 codigo)
{
    if (!localizaVendedor(vendedor, filial, codigo) || !EditaRegistro(vendedor))
        return false;
    // The lock taken above is released before the deletion question; the row stays current.
    vendedor.cancela();
    const QVariantList chave{vendedor.valor(QStringLiteral("Filial")), vendedor.valor(QStringLiteral("Cod_Vende"))};
    const QString texto = TextoLogVendedor(QStringLiteral("Exclusão de Vendedor |Filial "), vendedor);
    if (!ExcluiComLog(vendedor, QStringLiteral("Confirma eliminação deste vendedor ?"),
                      QString::fromLatin1(JanelaVendedores), texto))
        return false;
    const DadosSessao& s = Sessao();
    const QStringList falhas = CopiaRegistroLojas(
        QStringLiteral("VENDEDOR.DB"), {QStringLiteral("Filial"), QStringLiteral("Cod_Vende")}, chave, {},
        CopiaLoja::Exclui, LojasCopiaVendedores(s.EdicaoFilial, s.DiretorioEmpresa, s.LojaEmpresa, s.NomeFilial, true));
    avisaFalhasLojas(QStringLiteral("O vendedor ") + chave.at(1).toString() + QStringLiteral(" não foi excluído de:"),
                     falhas);
    return true;
}

// ---- cash-flow chart

bool AdotaContasFilialZero(BaseDados& base, int filial, QString* erro)
{
    Tabela t(base, QStringLiteral("PLNCTAFC.DB"));
    t.defineFiltro(QStringLiteral("Filial = 0"));
    if (!t.abre(erro))
        return false;
    for (t.primeiro(); !t.vazia(); t.primeiro()) {
        if (!t.edita(erro))
            return false;
        t.defineValor(QStringLiteral("Filial"), filial);
        if (!t.grava(erro)) {
            t.cancela();
            return false;
        }
    }
    return true;
}

bool IncluiConta(Tabela& plano, int filial)
{
    return IncluiCodigoPrimeiro(plano, {filial});
}

bool AlteraConta(Tabela& plano)
{
    if (!plano.aberta() || plano.vazia() || emEdicao(plano))
        return false;
    return EditaRegistro(plano);
}

QString TextoLogConta(const QString& inicio, const Tabela& p)
{
    return inicio + p.texto(QStringLiteral("CLASSIFICA")) + QStringLiteral(" |Descrição ")
        + p.texto(QStringLiteral("DESCRICAO")) + QStringLiteral(" |Superior ")
        + QString::number(p.inteiro(QStringLiteral("Superior"))) + QStringLiteral(" |Nivel ")
        + p.texto(QStringLiteral("NIVEL")) + QStringLiteral(" |") + QStringLiteral(" |Soma Diminui ")
        + p.texto(QStringLiteral("SOMA_DIMI"));
}

QList<LojaCadeia> LojasPlanoContas(int edicao, const QString& diretorioEmpresa, int lojaEmpresa)
{
    if (edicao != EdicaoLojasHodrin)
        return {};
    QList<LojaCadeia> r;
    for (int i = PrimeiraLojaHodrin; i <= UltimaLojaHodrin; ++i)
        if (i != lojaEmpresa)
            r.append({i, diretorioEmpresa.left(3) + QString::fromLatin1(PastaLojasHodrin) + QString::number(i)});
    return r;
}

bool GravaConta(Tabela& plano, ModoCadastro modo)
{
    const QString inicio = modo == ModoCadastro::Inclusao ? QStringLiteral("Inclusão de Plano de Contas ")
                                                          : QStringLiteral("Edição de Plano de Contas ");
    if (!emEdicao(plano) || !GravaComLog(plano, QString::fromLatin1(JanelaPlanoContas), modo, TextoLogConta(inicio, plano)))
        return false;
    const DadosSessao& s = Sessao();
    const QVariantList chave{plano.valor(QStringLiteral("Filial")), plano.valor(QStringLiteral("Reduzido"))};
    const QStringList falhas = CopiaRegistroLojas(
        QStringLiteral("PLNCTAFC.DB"), {QStringLiteral("Filial"), QStringLiteral("Reduzido")}, chave, LinhaAtual(plano),
        modo == ModoCadastro::Inclusao ? CopiaLoja::InsereSeAusente : CopiaLoja::Substitui,
        LojasPlanoContas(s.EdicaoFilial, s.DiretorioEmpresa, s.LojaEmpresa));
    avisaFalhasLojas(QStringLiteral("A conta ") + chave.at(1).toString() + QStringLiteral(" não foi copiada para:"),
                     falhas);
    return true;
}

bool ExcluiConta(Tabela& plano)
{
    if (!plano.aberta() || plano.vazia() || emEdicao(plano))
        return false;
    const QVariantList chave{plano.valor(QStringLiteral("Filial")), plano.valor(QStringLiteral("Reduzido"))};
    const QString texto = TextoLogConta(QStringLiteral("Exclusão de Plano de Contas "), plano);
    if (!ExcluiComLog(plano, QStringLiteral("Confirma eliminação desta conta ?"), QString::fromLatin1(JanelaPlanoContas),
                      texto))
        return false;
    const DadosSessao& s = Sessao();
    const QStringList falhas = CopiaRegistroLojas(
        QStringLiteral("PLNCTAFC.DB"), {QStringLiteral("Filial"), QStringLiteral("Reduzido")}, chave, {},
        CopiaLoja::Exclui, LojasPlanoContas(s.EdicaoFilial, s.DiretorioEmpresa, s.LojaEmpresa));
    avisaFalhasLojas(QStringLiteral("A conta ") + chave.at(1).toString() + QStringLiteral(" não foi excluída de:"),
                     falhas);
    return true;
}

// ---- credit concepts

QList<LojaCadeia> PastaFilialEdicao7Copia(int edicao, const QString& diretorioEmpresa, const QString& nomeFilial)
{
    if (edicao != EdicaoFilialPelzaro || nomeFilial.contains(QString::fromLatin1(FilialSemCopia), Qt::CaseInsensitive))
        return {};
    return {{0, diretorioEmpresa.left(3) + QString::fromLatin1(PastaFilialEdicao7)}};
}

QString TextoLogConceito(const QString& inicio, const Tabela& c)
{
    return inicio + c.texto(QStringLiteral("DESC_CONC")) + QStringLiteral(" |") + c.texto(QStringLiteral("MSG_TELA"))
        + QStringLiteral(" |Descontar Nf ") + NumeroLog(c.numero(QStringLiteral("DESC_NF")))
        + QStringLiteral(" |Descontar Dupl ") + NumeroLog(c.numero(QStringLiteral("DESC_DUPL")));
}

bool IncluiConceito(Tabela& conceito)
{
    return PermitidoNoLauncher(QStringLiteral("IncConceitoClifor")) && IncluiCodigoPrimeiro(conceito);
}

bool AlteraConceito(Tabela& conceito)
{
    if (!PermitidoNoLauncher(QStringLiteral("EditarConceitoClifor")))
        return false;
    if (!conceito.aberta() || conceito.vazia() || emEdicao(conceito))
        return false;
    return EditaRegistro(conceito);
}

bool GravaConceito(Tabela& conceito, ModoCadastro modo)
{
    const QString inicio = modo == ModoCadastro::Inclusao ? QStringLiteral("Inclusão de Conceito  |")
                                                          : QStringLiteral("Edição de Conceito  |");
    if (!emEdicao(conceito)
        || !GravaComLog(conceito, QString::fromLatin1(JanelaConceitos), modo, TextoLogConceito(inicio, conceito)))
        return false;
    const DadosSessao& s = Sessao();
    const QStringList falhas = CopiaRegistroLojas(
        QStringLiteral("Conceito.DB"), {QStringLiteral("Cod_Conc")}, {conceito.valor(QStringLiteral("Cod_Conc"))},
        LinhaAtual(conceito), CopiaLoja::Substitui, PastaFilialEdicao7Copia(s.EdicaoFilial, s.DiretorioEmpresa, s.NomeFilial));
    avisaFalhasLojas(QStringLiteral("O conceito não foi copiado para:"), falhas);
    return true;
}

bool ExcluiConceito(Tabela& conceito)
{
    if (!conceito.aberta() || conceito.vazia())
        return false;
    if (!PermitidoNoLauncher(QStringLiteral("ExcluirConceitoClifor")))
        return false;
    return ExcluiComLog(conceito, QStringLiteral("Confirma eliminação deste conceito ?"),
                        QString::fromLatin1(JanelaConceitos), TextoLogConceito(QStringLiteral("Exclusão de Conceito  |"), conceito));
}

// ---- document types and payment methods

QStringList ItensTipoDocSped()
{
    return {QStringLiteral("00 - Duplicata"), QStringLiteral("01 - Cheque"), QStringLiteral("02 - Promissoria"),
            QStringLiteral("03 - Recibo"), QStringLiteral("99 - Outros")};
}

bool IncluiTipoDoc(Tabela& tipoDoc)
{
    if (!IncluiCodigoPrimeiro(tipoDoc, {}, QStringLiteral("Codigo invalido"), std::numeric_limits<qint32>::max()))
        return false;
    tipoDoc.defineValor(QStringLiteral("LancaContabil"), QStringLiteral("S"));
    return true;
}

bool GravaTipoDoc(Tabela& tipoDoc)
{
    if (!emEdicao(tipoDoc))
        return false;
    const QString sped = tipoDoc.texto(QStringLiteral("TipoTituloCreditoSped"));
    bool conhecido = false;
    for (const QString& item : ItensTipoDocSped())
        conhecido = conhecido || (!sped.isEmpty() && item.startsWith(sped + QStringLiteral(" ")));
    if (!conhecido) {
        Dialogo().erro(QStringLiteral("Tipo de doc. do sped deve ser preenchido!"));
        return false;
    }
    return GravaRegistro(tipoDoc);
}

bool ExcluiTipoDoc(Tabela& tipoDoc)
{
    return ExcluiComLog(tipoDoc, QStringLiteral("Confirma eliminação desta tipo de documento ?"), QString(), QString());
}

QStringList ItensTipoTef()
{
    return {QStringLiteral("1 - Dinheiro"), QStringLiteral("2 - Cheque a Vista"), QStringLiteral("3 - Cheque a Prazo"),
            QStringLiteral("4 - Duplicata"), QStringLiteral("5 - Cartão Generico"), QString()};
}

qint64 ProximoCodigoDadirPagamento(BaseDados& base)
{
    const QVariant v = Consulta::escalar(base, QStringLiteral("SELECT MAX(Codigo) FROM DadirPgt"));
    return (v.isNull() ? 0 : v.toLongLong()) + 1;
}

bool IncluiDadirPagamento(Tabela& dadir)
{
    if (!dadir.aberta() || emEdicao(dadir))
        return false;
    const qint64 codigo = ProximoCodigoDadirPagamento(dadir.base());
    dadir.insere();
    dadir.defineValor(QStringLiteral("Codigo"), codigo);
    for (const char* f : {"PgtoCrediario", "PgtoNaoCrediario", "VendaCrediario", "VendaNaoCrediario"})
        dadir.defineValor(QString::fromLatin1(f), false);
    return true;
}

bool GravaDadirPagamento(Tabela& dadir)
{
    if (!emEdicao(dadir))
        return false;
    if (dadir.logico(QStringLiteral("VendaCrediario")) && dadir.logico(QStringLiteral("VendaNaoCrediario"))) {
        Dialogo().erro(QStringLiteral("A dadir de pagamento não pode ser (Venda Crediário) e (Venda Não Crediário) "
                                      "ao mesmo tempo."));
        return false;
    }
    return GravaRegistro(dadir);
}

bool ExcluiDadirPagamento(Tabela& dadir)
{
    return ExcluiComLog(dadir, QStringLiteral("Confirma exclusão do registro ?"), QString(), QString());
}

// ---- small registries

bool IncluiRegiao(Tabela& regiao)
{
    return IncluiCodigoPrimeiro(regiao);
}

bool ExcluiRegiao(Tabela& regiao)
{
    return ExcluiComLog(regiao, QStringLiteral("Confirma eliminação desta regiao ?"), QString(), QString());
}

namespace {
QString textoLogCusto(const QString& inicio, const Tabela& c)
{
    return inicio + QString::number(c.inteiro(QStringLiteral("Cod_CCusto"))) + QStringLiteral(" |Descrição ")
        + c.texto(QStringLiteral("NOME_CC"));
}
}  // namespace

bool IncluiCustoCC(Tabela& custo)
{
    return IncluiCodigoPrimeiro(custo, {}, QStringLiteral("Codigo invalido"), std::numeric_limits<qint32>::max());
}

bool GravaCustoCC(Tabela& custo, ModoCadastro modo)
{
    const QString inicio = modo == ModoCadastro::Inclusao ? QStringLiteral("Inclusão de Centro de Custo ")
                                                          : QStringLiteral("Edição de Centro de Custo ");
    return emEdicao(custo) && GravaComLog(custo, QString::fromLatin1(JanelaCustoCC), modo, textoLogCusto(inicio, custo));
}

bool ExcluiCustoCC(Tabela& custo)
{
    if (!custo.aberta() || custo.vazia())
        return false;
    return ExcluiComLog(custo, QStringLiteral("Confirma eliminação desta centro de custo ?"),
                        QString::fromLatin1(JanelaCustoCC), textoLogCusto(QStringLiteral("Exclusão de Centro de Custo "), custo));
}

bool IncluiMoeda(Tabela& moeda)
{
    if (!IncluiCodigoPrimeiro(moeda))
        return false;
    // Posted at once: cancelling afterwards keeps the code-only currency.
    if (!GravaRegistro(moeda)) {
        moeda.cancela();
        return false;
    }
    return EditaRegistro(moeda);
}

bool ExcluiMoeda(Tabela& moeda)
{
    return ExcluiComLog(moeda, QStringLiteral("Confirma eliminação desta moeda ?"), QString(), QString());
}

bool GravaValor(Tabela& valores)
{
    if (!emEdicao(valores))
        return false;
    QString erro;
    if (valores.grava(&erro))
        return true;
    if (valores.ultimoErroChaveDuplicada())
        Dialogo().mensagem(QStringLiteral("Data ja existe"));
    else
        Dialogo().erro(erro);
    valores.cancela();
    return false;
}

bool ExcluiValor(Tabela& valores)
{
    return ExcluiComLog(valores, QStringLiteral("Confirma exclusao do registro"), QString(), QString());
}

namespace {
QString textoLogContrato(const QString& inicio, const Tabela& c, const QString& cliente)
{
    return inicio + c.texto(QStringLiteral("CONTRATO")) + cliente + QStringLiteral(" |Metragem ")
        + NumeroLog(c.numero(QStringLiteral("METRAGEM"))) + QStringLiteral(" |Espaço ") + c.texto(QStringLiteral("ESPACO"))
        + QStringLiteral(" |Marca ") + c.texto(QStringLiteral("MARCA"));
}
}  // namespace

bool GravaContrato(Tabela& contrato, ModoCadastro modo, const QString& nomeCliente)
{
    if (!emEdicao(contrato))
        return false;
    if (contrato.texto(QStringLiteral("CONTRATO")).trimmed().isEmpty()) {
        Dialogo().erro(QStringLiteral("Informe o número do contrato."));
        return false;
    }
    const QString inicio = modo == ModoCadastro::Inclusao ? QStringLiteral("Inclusão de Contrato  |Contrato ")
                                                          : QStringLiteral("Edição de Contrato  |Contrato ");
    const QString texto = textoLogContrato(inicio, contrato, QStringLiteral(" |Cliente ") + nomeCliente);
    QString erro;
    if (!contrato.grava(&erro)) {
        if (contrato.ultimoErroChaveDuplicada())
            Dialogo().mensagem(QStringLiteral("Contrato ja existe"));
        else
            Dialogo().erro(erro);
        contrato.cancela();
        return false;
    }
    gravaLog(QString::fromLatin1(JanelaContratos), acaoLog(modo), texto);
    return true;
}

bool ExcluiContrato(Tabela& contrato, const QString& nomeCliente)
{
    if (!contrato.aberta() || contrato.vazia())
        return false;
    const QString texto = textoLogContrato(QStringLiteral("Exclusão de Contrato  |Contrato "), contrato,
                                           QStringLiteral(" |Cliente - ") + nomeCliente);
    return ExcluiComLog(contrato, QStringLiteral("Confirma exclusao do registro"), QString::fromLatin1(JanelaContratos),
                        texto);
}

namespace {
QString textoLogRamo(const QString& inicio, const Tabela& r)
{
    return inicio + QString::number(r.inteiro(QStringLiteral("Codigo"))) + QStringLiteral("|Descrição: ")
        + r.texto(QStringLiteral("Descricao"));
}
}  // namespace

bool IncluiRamoAtividade(Tabela& ramo)
{
    return PermitidoNoLauncher(QStringLiteral("IncRamoAtiv"))
        && IncluiCodigoPrimeiro(ramo, {}, QStringLiteral("Codigo inválido"));
}

bool AlteraRamoAtividade(Tabela& ramo)
{
    if (!PermitidoNoLauncher(QStringLiteral("EditarRamoAtiv")))
        return false;
    if (!ramo.aberta() || ramo.vazia() || emEdicao(ramo))
        return false;
    return EditaRegistro(ramo);
}

bool GravaRamoAtividade(Tabela& ramo, ModoCadastro modo)
{
    const QString inicio = modo == ModoCadastro::Inclusao
        ? QStringLiteral("Inclusão de cadastro de ramo de atividade |Codigo: ")
        : QStringLiteral("Edição de cadastro de ramo de atividade |Codigo: ");
    return emEdicao(ramo) && GravaComLog(ramo, QString::fromLatin1(JanelaRamoAtividade), modo, textoLogRamo(inicio, ramo));
}

bool PodeExcluirRamoAtividade(qint64 codigo)
{
    BaseDados& base = BaseDados::Norvel();
    const QString nome = QStringLiteral("Clifor.DB");
    QString erro;
    if (const DeclaracaoTabela* d = Declaracao(nome))
        base.garanteTabela(*d, NomeTabelaSql(nome), &erro);
    const QVariant n = Consulta::escalar(
        base,
        QStringLiteral("SELECT COUNT(*) FROM Clifor WHERE Cod_RamoAtiv = ? OR Cod_RamoAtiv2 = ? OR Cod_RamoAtiv3 = ?"),
        {codigo, codigo, codigo}, &erro);
    if (!erro.isEmpty()) {
        Dialogo().erro(erro);
        return false;
    }
    const int quantos = n.toInt();
    if (quantos > 0) {
        Dialogo().mensagem(QStringLiteral("Uma ou mais ocorrências impedem que o Ramo de Atividade seja excluido : \n\n")
                           + QStringLiteral("Encontrada(s) ") + QString::number(quantos)
                           + QStringLiteral(" ocorrencia(s) do RAMO DE ATIVIDADE selecionado clientes e fornecedores..."));
        return false;
    }
    return true;
}

bool ExcluiRamoAtividade(Tabela& ramo)
{
    if (!PermitidoNoLauncher(QStringLiteral("ExcluirRamoAtiv")))
        return false;
    if (!ramo.aberta() || ramo.vazia() || emEdicao(ramo))
        return false;
    if (!Dialogo().confirma(QStringLiteral("Confirma a exclusão deste ramo de atividade ?")))
        return false;
    const qint64 codigo = ramo.inteiro(QStringLiteral("Codigo"));
    if (!PodeExcluirRamoAtividade(codigo))
        return false;
    const QString texto = textoLogRamo(QStringLiteral("Exclusão de cadastro de ramo de atividade |Codigo: "), ramo);
    QString erro;
    if (!ramo.exclui(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    gravaLog(QString::fromLatin1(JanelaRamoAtividade), QStringLiteral("X"), texto);
    return true;
}

bool IncluiVisita(Tabela& visitas, int filial, qint64 vendedor, qint64 clifor, const QDate& data)
{
    if (!data.isValid()) {
        Dialogo().erro(QStringLiteral("Data em branco"));
        return false;
    }
    const QStringList chave{QStringLiteral("Filial"), QStringLiteral("Cod_Vende"), QStringLiteral("Cod_Clifor"),
                            QStringLiteral("Data_Visit")};
    const QVariantList valores{filial, vendedor, clifor, data};
    const auto existe = existeChave(visitas.base(), QStringLiteral("Visitas"), chave, valores);
    if (!existe)
        return false;
    if (*existe) {
        Dialogo().erro(QStringLiteral("Visita ja existe"));
        return false;
    }
    visitas.insere();
    for (int i = 0; i < chave.size(); ++i)
        visitas.defineValor(chave.at(i), valores.at(i));
    return true;
}

bool ExcluiVisita(Tabela& visitas)
{
    return ExcluiComLog(visitas, QStringLiteral("Confirma eliminação desta visita ?"), QString(), QString());
}
