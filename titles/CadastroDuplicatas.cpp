/*
 * Implements the rules of the title registry: free functions build the list filter, check the
 * inclusion dialog, map the due-date kind, colour a title and vet the lookup address, and
 * CadastroDuplicatas drives one cursor on Duplicat.DB. Its mode (Navegando, Inclusao, Alteracao)
 * gates every action: incluir and alterar put the cursor in insert or edit and take snapshots of
 * the earlier value, due date and user. gravar then checks fields, asks the access code and writes
 * the observation, the ChaveDois entries, the audit lines and the title inside one GuardaOperacao,
 * undoing all of it on any failure. excluir and trocaAditivo follow the same pattern, and they
 * share session fields (OperacaoAcesso, TabelaAcesso, RegistroAcesso) that are filled just before
 * PedeSenhaAcesso.
 */
#include "titles/CadastroDuplicatas.h"

#include "core/Rotinas.h"
#include "core/Acesso.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/GuardaOperacao.h"
#include "core/Interacao.h"
#include "core/LogSistema.h"
#include "core/Permissoes.h"
#include "core/Regional.h"
#include "titles/Duplicatas.h"

#include <algorithm>

namespace {

// One audit line of the title registry, inside the operation that saves what it tells.
bool linhaAuditoria(const QString& acao, const QString& log, QString* erro)
{
    const DadosSessao& s = Sessao();
    QString e;
    // Stamps the current time, the session's branch and user and the window name; on failure the
    // message says nothing was saved, which holds only because every caller undoes its
    // GuardaOperacao when this returns false.
    if (GravaLinhaLogSistema(QDateTime::currentDateTime(), s.CodigoFilial, QString::fromLatin1(TextosDuplicatas::JanelaLog),
                             acao, s.CodigoUsuario, QString(), log, &e))
        return true;
    DefineErro(erro, QStringLiteral("Erro ao gravar log de sistema : \n") + e + QStringLiteral("\nNada foi gravado."));
    return false;
}

const QString kDuplicat = QStringLiteral("Duplicat.DB");
const QString kObservacoes = QStringLiteral("ObserDupli.DB");
// Width of the user trail in the Usuario field and the prefix cut off when it is exactly full;
// both are used only by TrilhaUsuario.
constexpr int kTamanhoUsuario = 60;
constexpr int kCorteTrilha = 6;
// A deletion reason shorter than this after trimming is refused.
constexpr int kMotivoMinimo = 10;
constexpr int kLimiteImpressao = 500;
// Access codes handed to PedeSenhaAcesso for change, inclusion and deletion.
constexpr int kCodigoAlteracao = 70;
constexpr int kCodigoInclusao = 182;
constexpr int kCodigoExclusao = 69;

// The table name is appended after this prefix.
const QString kMsgJaExiste = QStringLiteral("Registro ja existe - Key violation.\nTabela : ");


// The session branch's edition; its value picks the rule variants below.
int edicao()
{
    return Sessao().EdicaoFilial;
}

bool permitido(const QString& permissao)
{
    // Outside launcher mode every named permission passes; only in launcher mode is TemPermissao
    // asked.
    return !ModoLancador() || TemPermissao(permissao, true);
}

}  // namespace

bool OrdenaPorFantasia(int ed) { return ed == EdicaoDuplicatas::OrdemFantasia; }
bool NumeroEmMaiusculas(int ed) { return ed == EdicaoDuplicatas::MaiusculasTravaVendedor; }

bool VendedorAlteravel(int ed, int codClifor)
{
    // False only in edition 78 for customer codes below CodigoVendedorLivre: code 1200 is locked,
    // while 950000 and above stay free.
    return !(ed == EdicaoDuplicatas::MaiusculasTravaVendedor && codClifor < EdicaoDuplicatas::CodigoVendedorLivre);
}

bool ModoLancador()
{
    return Sessao().ModoOsExec && Sessao().UsuarioOsExec;
}

QString TrilhaUsuario(const QString& atual, const QString& codigo)
{
    QString trilha = atual;
    // Example: a full 60-char trail loses 6 → 54, and a 3-char code then gives 57. A 58-char trail
    // with a 4-char code has no first cut; the excess is 2, so 56 + 4 = 60.
    if (trilha.size() == kTamanhoUsuario)
        trilha.remove(0, kCorteTrilha);
    const int excesso = int(trilha.size() + codigo.size()) - kTamanhoUsuario;
    if (excesso > 0)
        trilha.remove(0, excesso);
    // right() still caps the result when the code alone is longer than 60, because the second
    // removal has then emptied the trail.
    return (trilha + codigo).right(kTamanhoUsuario);
}

void CondicaoFiltroDuplicatas(const FiltroDuplicatas& f, int filial, const QString& sistema,
                              QString* condicao, QVariantList* valores)
{
    // Branch and ledger always come first, so the values list follows the placeholders in the same
    // order.
    QString c = QStringLiteral("Filial = ? AND SISTEMA = ?");
    QVariantList v{filial, sistema};
    // Todas adds no saldo condition.
    if (f.situacao == SituacaoFiltro::EmAberto)
        c += QStringLiteral(" AND Saldo > 0");
    else if (f.situacao == SituacaoFiltro::Liquidadas)
        c += QStringLiteral(" AND Saldo = 0");
    // A range with only one date filled is ignored entirely, not half applied.
    if (f.vencimentoInicial.isValid() && f.vencimentoFinal.isValid()) {
        c += QStringLiteral(" AND DATA_VEN >= ? AND DATA_VEN <= ?");
        v << f.vencimentoInicial << f.vencimentoFinal;
    }
    if (f.entradaInicial.isValid() && f.entradaFinal.isValid()) {
        c += QStringLiteral(" AND DATA_ENT >= ? AND DATA_ENT <= ?");
        v << f.entradaInicial << f.entradaFinal;
    }
    *condicao = c;
    *valores = v;
}

// Checks run in order (inactive, unreadable date, blank date, blank document); the first failure
// shows its message, sets the focus name and stops.
bool ConfereInclusaoDuplicata(const InclusaoDuplicata& d, QString* foco)
{
    if (foco)
        foco->clear();
    if (!d.ativo) {
        Dialogo().mensagem(QStringLiteral("Cliente/Fornecedor inativo"));
        return false;
    }
    // A typed box with any digit but no valid date is unreadable; a box with only separators
    // counts as blank and falls to the next check.
    if (!d.dataEnt.isValid() && std::any_of(d.dataDigitada.cbegin(), d.dataDigitada.cend(), [](QChar c) { return c.isDigit(); })) {
        Dialogo().erro(QStringLiteral("Data inválida: ") + d.dataDigitada);
        if (foco)
            *foco = QStringLiteral("data");
        return false;
    }
    if (!d.dataEnt.isValid()) {
        Dialogo().mensagem(QStringLiteral("Data em branco."));
        if (foco)
            *foco = QStringLiteral("data");
        return false;
    }
    if (d.duplicata.trimmed().isEmpty()) {
        Dialogo().mensagem(QStringLiteral("Documento em branco."));
        if (foco)
            *foco = QStringLiteral("documento");
        return false;
    }
    return true;
}

QString TipoVencimentoGravado(const QDate& vencimento, const QDate& emissao, TipoVencimento escolha)
{
    // Only when the due date equals the issue date; Nenhum and AVista both save "A", Apresentacao
    // saves "P".
    if (vencimento.isValid() && vencimento == emissao)
        return escolha == TipoVencimento::Apresentacao ? QStringLiteral("P") : QStringLiteral("A");
    return QStringLiteral(" ");
}

TipoVencimento TipoVencimentoDoCampo(const QString& tipoVcto)
{
    const QString t = tipoVcto.trimmed();
    if (t.isEmpty())
        return TipoVencimento::Nenhum;
    // Any non-blank text other than "A" is shown as Apresentacao.
    return t == QLatin1String("A") ? TipoVencimento::AVista : TipoVencimento::Apresentacao;
}

CorDuplicata CorDaDuplicata(Dinheiro saldo, const QDate& vencimento, const QDate& hoje)
{
    // Zero balance wins over any date. A negative balance or an invalid due date stays Normal.
    if (saldo.zero())
        return CorDuplicata::Liquidada;
    if (saldo > Dinheiro() && vencimento.isValid()) {
        if (vencimento == hoje)
            return CorDuplicata::VencendoHoje;
        if (vencimento < hoje)
            return CorDuplicata::Vencida;
    }
    return CorDuplicata::Normal;
}

bool ConfirmaImpressaoDuplicatas(int quantidade)
{
    // Exactly 500 prints without asking; 501 asks.
    if (quantidade <= kLimiteImpressao)
        return true;
    return Dialogo().confirma(
        QStringLiteral("A listagem de duplicatas desta consulta tem mais de 500 registros, deseja mesmo listar?\n\n"
                       "Estabeleça filtros para reduzir a consulta clicando no botão + Mais Opções..."));
}

QUrl UrlConsultaCadastral(const QString& link)
{
    // StrictMode on the trimmed text; an empty QUrl comes back for an invalid address, a missing
    // host or any scheme but http/https (compared case-insensitively).
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    const QString esquema = url.scheme().toLower();
    if (esquema != QLatin1String("http") && esquema != QLatin1String("https"))
        return {};
    return url;
}

// ---------------------------------------------------------------- the registry

CadastroDuplicatas::CadastroDuplicatas(BaseDados& base)
    : m_base(&base)
    , m_titulos(std::make_unique<Tabela>(base, kDuplicat))
{
}

CadastroDuplicatas::~CadastroDuplicatas()
{
    // An unsaved insert or edit is dropped rather than left pending on the cursor.
    if (editando())
        m_titulos->cancela();
}

bool CadastroDuplicatas::abreTitulos(int codClifor, QString* erro)
{
    // Reopening would discard the buffer being edited.
    if (editando())
        return false;
    // Stored even if opening fails, so filtra retries the same customer.
    m_cliente = codClifor;
    const DadosSessao& s = Sessao();
    QString condicao;
    QVariantList valores;
    CondicaoFiltroDuplicatas(filtro, s.CodigoFilial, s.SistemaAtual, &condicao, &valores);
    Tabela& t = *m_titulos;
    t.fecha();
    t.defineIndice(QString());
    const QVariantList faixa{s.CodigoFilial, s.SistemaAtual, codClifor};
    // Same start and end of range: only the rows of this branch, ledger and customer.
    t.defineFaixa(faixa, faixa);
    t.defineFiltro(condicao, valores);
    return t.abre(erro);
}

bool CadastroDuplicatas::podeIncluir()
{
    return !editando() && permitido(QStringLiteral("IncDuplicata"));
}

bool CadastroDuplicatas::incluir(const InclusaoDuplicata& d)
{
    // The duplicate check below runs before the cursor is reopened, so a taken key leaves the
    // current list untouched.
    if (editando())
        return false;
    const DadosSessao& s = Sessao();
    const ChaveDuplicata k{s.CodigoFilial, s.SistemaAtual, d.codClifor, d.duplicata, d.dataEnt};
    // Declares the table before the raw SQL count names it.
    m_base->garanteDeclarada(kDuplicat);
    const QVariant n = Consulta::escalar(*m_base,
                                         QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE ") + ChaveDuplicata::condicao(),
                                         k.valores());
    // A taken key means its row already exists; nothing is inserted and the list stays as it was.
    if (n.toInt() > 0) {
        Dialogo().mensagem(kMsgJaExiste + kDuplicat);
        return false;
    }
    QString erro;
    // Shows the chosen customer's titles, which may differ from the one shown before.
    if (!abreTitulos(d.codClifor, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    Tabela& t = *m_titulos;
    t.insere();
    t.defineValor(QStringLiteral("Filial"), k.filial);
    t.defineValor(QStringLiteral("SISTEMA"), k.sistema);
    t.defineValor(QStringLiteral("Cod_Clifor"), k.codClifor);
    t.defineValor(QStringLiteral("DUPLICATA"), k.duplicata);
    t.defineValor(QStringLiteral("DATA_ENT"), k.dataEnt);
    // Issue date defaults to the entry date; later edits may change it.
    t.defineValor(QStringLiteral("DATA_EMI"), k.dataEnt);
    t.defineValor(QStringLiteral("Nome"), d.nome);
    // Zero means no salesperson was chosen, so the field is left as the insert buffer has it.
    if (d.codVend1 != 0)
        t.defineValor(QStringLiteral("Cod_Vend1"), d.codVend1);
    // Clears the change snapshots: gravar's trail starts from an empty user and no old due date is
    // removed from ChaveDois.
    tipoVencimento = TipoVencimento::Nenhum;
    observacao.clear();
    m_valorAnterior = Dinheiro();
    m_vencimentoAnterior = QDate();
    m_usuarioAnterior.clear();
    m_logAditivo.clear();
    // Recorded at once, even if the title is never saved.
    m_ultimaInclusao = d;
    m_modo = Modo::Inclusao;
    return true;
}

bool CadastroDuplicatas::tituloDisponivel(const QString& permissao) const
{
    const Tabela& t = *m_titulos;
    // An empty or closed cursor has no current title to act on.
    return !editando() && t.aberta() && !t.vazia() && permitido(permissao);
}

bool CadastroDuplicatas::alterar()
{
    Tabela& t = *m_titulos;
    if (!tituloDisponivel(QStringLiteral("EditarDuplicata")))
        return false;
    QString erro;
    // One attempt to lock; a failure is reported as another user's edit.
    if (!t.edita(&erro)) {
        Dialogo().mensagem(QStringLiteral("Existe outro usuário alterando este registro"));
        return false;
    }
    // Snapshots that gravar compares against, puts in the audit line and uses to find the old
    // ChaveDois entry.
    m_valorAnterior = t.dinheiro(QStringLiteral("VALOR"));
    m_vencimentoAnterior = t.data(QStringLiteral("DATA_VEN"));
    m_usuarioAnterior = t.texto(QStringLiteral("Usuario"));
    tipoVencimento = TipoVencimentoDoCampo(t.texto(QStringLiteral("TIPO_VCTO")));
    // Loaded from ObserDupli.DB for the title's key; empty when there is none.
    observacao = observacaoAtual();
    m_logAditivo.clear();
    m_modo = Modo::Alteracao;
    return true;
}

void CadastroDuplicatas::saiVencimento()
{
    if (!editando())
        return;
    Tabela& t = *m_titulos;
    const QDate venc = t.data(QStringLiteral("DATA_VEN"));
    if (!venc.isValid())
        return;
    // During an inclusion the original due date simply follows the due date.
    if (m_modo == Modo::Inclusao) {
        t.defineValor(QStringLiteral("Data_VcOri"), venc);
        return;
    }
    QDate original = t.data(QStringLiteral("Data_VcOri"));
    if (!original.isValid()) {
        // Titles written by other programs may lack it: the due date before this change.
        original = m_vencimentoAnterior;
        if (!original.isValid())
            return;
        t.defineValor(QStringLiteral("Data_VcOri"), original);
    }
    // Example: original day 10, new due day 25 → Dias_Prorr 15. A due date before the original
    // moves Data_VcOri instead and leaves Dias_Prorr as it was; an equal date gives 0 days.
    if (venc < original)
        t.defineValor(QStringLiteral("Data_VcOri"), venc);
    else
        t.defineValor(QStringLiteral("Dias_Prorr"), double(original.daysTo(venc)));
}

bool CadastroDuplicatas::listaTipoVencimentoHabilitada() const
{
    const QDate venc = m_titulos->data(QStringLiteral("DATA_VEN"));
    // Same condition as TipoVencimentoGravado, so the list is usable only when the choice would be
    // saved.
    return venc.isValid() && venc == m_titulos->data(QStringLiteral("DATA_EMI"));
}

bool CadastroDuplicatas::vencimentoSomenteLeitura() const
{
    // Only changes in edition 177 lock the due date; inclusions can always set it.
    return m_modo == Modo::Alteracao && edicao() == EdicaoDuplicatas::VencimentoSoNaInclusao;
}

QString CadastroDuplicatas::textoLookup(const QString& sql, const QVariantList& valores)
{
    return Consulta::escalar(*m_base, sql, valores).toString();
}

QString CadastroDuplicatas::textosAuditoria(bool espacoAntes)
{
    // The texts the lists show for the history, the bank and the first salesperson.
    Tabela& t = *m_titulos;
    const int filial = int(t.inteiro(QStringLiteral("Filial")));
    // The three lookup tables must be declared before raw SQL names them.
    for (const char* tabela : {"HISTCC.DB", "Banco.DB", "VENDEDOR.DB"})
        m_base->garanteDeclarada(QString::fromLatin1(tabela));
    // The history lookup ignores the branch, while the bank and salesperson are matched within the
    // title's branch.
    const QString historico = textoLookup(QStringLiteral("SELECT DESC_HISTO FROM HISTCC WHERE Cod_Histo = ?"),
                                          {t.inteiro(QStringLiteral("Cod_Histo"))});
    const QString banco = textoLookup(QStringLiteral("SELECT NOME FROM Banco WHERE Filial = ? AND Cod_Banco = ?"),
                                      {filial, t.inteiro(QStringLiteral("Cod_Banco"))});
    const QString vendedor = textoLookup(
        QStringLiteral("SELECT NOME_VENDE FROM VENDEDOR WHERE Filial = ? AND Cod_Vende = ?"),
        {filial, t.inteiro(QStringLiteral("Cod_Vend1"))});
    // espacoAntes changes only the separator before "Historico".
    return (espacoAntes ? QStringLiteral(" |Historico ") : QStringLiteral("|Historico ")) + historico + QStringLiteral(" |Banco ") + banco
        + QStringLiteral(" |Vendedor ") + vendedor + QStringLiteral("|Obs ") + t.texto(QStringLiteral("OBS1"));
}

QString CadastroDuplicatas::observacaoAtual()
{
    // Reads the key from the cursor's current row or buffer, then opens a separate cursor ranged
    // on that one key.
    const ChaveDuplicata k = ChaveDoTitulo(*m_titulos);
    Tabela obs(*m_base, kObservacoes);
    const QVariantList v = k.valores();
    obs.defineFaixa(v, v);
    // An open failure also yields an empty text, since no error is passed.
    if (!obs.abre() || obs.vazia())
        return {};
    return obs.texto(QStringLiteral("Observacao"));
}

bool CadastroDuplicatas::gravaObservacao(const ChaveDuplicata& k, QString* erro)
{
    Tabela obs(*m_base, kObservacoes);
    const QVariantList v = k.valores();
    obs.defineFaixa(v, v);
    if (!obs.abre(erro))
        return false;
    if (obs.vazia()) {
        obs.insere();
        // Key fields are filled by position from k.valores(), so the table's declared key must
        // list them in the same order and count.
        const QStringList campos = obs.declaracao().chave;
        for (int i = 0; i < campos.size(); ++i)
            obs.defineValor(campos.at(i), v.at(i));
    } else if (!obs.edita(erro)) {
        return false;
    }
    // Written even when empty, so a cleared memo replaces the stored one.
    obs.defineValor(QStringLiteral("Observacao"), observacao);
    if (obs.grava(erro))
        return true;
    // Drops the pending insert or edit of the temporary cursor.
    obs.cancela();
    return false;
}

bool CadastroDuplicatas::temBaixas(const ChaveDuplicata& k)
{
    m_base->garanteDeclarada(QStringLiteral("BAIXADPL.DB"));
    // Same key condition as the duplicate check in incluir, applied to settlements.
    return Consulta::escalar(*m_base,
                             QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE ") + ChaveDuplicata::condicao(),
                             k.valores())
               .toInt()
        > 0;
}

bool CadastroDuplicatas::gravar()
{
    if (!editando())
        return false;
    Tabela& t = *m_titulos;
    DadosSessao& s = Sessao();
    const int ed = edicao();
    const bool inclusao = m_modo == Modo::Inclusao;
    const QDate venc = t.data(QStringLiteral("DATA_VEN"));
    const Dinheiro valor = t.dinheiro(QStringLiteral("VALOR"));
    if (!venc.isValid()) {
        Dialogo().erro(QStringLiteral("Você precisa selecionar o vencimento...!"));
        return false;
    }
    if (valor.zero()) {
        Dialogo().erro(QStringLiteral("Você precisa selecionar o valor...!"));
        return false;
    }
    // Ledger "0" also requires a document type and a bank.
    if (t.texto(QStringLiteral("SISTEMA")) == QLatin1String("0")) {
        if (t.inteiro(QStringLiteral("TDoc_Cod")) == 0) {
            Dialogo().mensagem(QStringLiteral("Tipo documento em branco"));
            return false;
        }
        if (t.inteiro(QStringLiteral("Cod_Banco")) == 0) {
            Dialogo().mensagem(QStringLiteral("Banco em branco"));
            return false;
        }
    }
    const QString codigo = t.texto(QStringLiteral("Cod_Clifor"));
    const QString numero = t.texto(QStringLiteral("DUPLICATA"));
    if (!inclusao) {
        const bool mudouValor = valor != m_valorAnterior;
        const bool mudouVenc = venc != m_vencimentoAnterior;
        // Session access fields are filled only when the edition records changes and value or due
        // date really changed. Example: only the value changed → "Cli:123 / Dup:A1 - vlr." in the
        // detailed edition.
        if (EdicaoRegistraAlteracaoTitulo(ed) && (mudouValor || mudouVenc)) {
            QString registro = QStringLiteral("Cli:") + codigo + QStringLiteral(" / Dup:") + numero;
            if (EdicaoDetalhaAlteracaoTitulo(ed)) {
                if (mudouValor && mudouVenc)
                    registro += QStringLiteral(" - vlr./venc");
                else if (mudouValor)
                    registro += QStringLiteral(" - vlr.");
                else
                    registro += QStringLiteral(" - venc");
            }
            s.OperacaoAcesso.clear();
            s.TabelaAcesso = QStringLiteral("DUPLICAT");
            s.RegistroAcesso = registro;
        }
        // The code is asked on every change, recorded or not.
        if (!PedeSenhaAcesso(kCodigoAlteracao))
            return false;
    } else {
        if (ed == EdicaoDuplicatas::ContextoInclusao) {
            s.OperacaoAcesso = QStringLiteral("INCLUSAO");
            s.TabelaAcesso = QStringLiteral("DUPLICAT");
            s.RegistroAcesso = QStringLiteral("Cliente: ") + codigo + QStringLiteral(" / Duplicata: ") + numero;
        }
        if (!PedeSenhaAcesso(kCodigoInclusao))
            return false;
        // When the trail is also active it overwrites this value below.
        if (IncluidoPorVisivel(ed))
            t.defineValor(QStringLiteral("Usuario"), s.CodigoUsuario);
    }

    // Recomputed on each save, so a due date moved away from the issue date clears the kind to "
    // ".
    t.defineValor(QStringLiteral("TIPO_VCTO"),
                  TipoVencimentoGravado(venc, t.data(QStringLiteral("DATA_EMI")), tipoVencimento));
    if (inclusao) {
        // A new title starts fully open; later saves never touch Saldo here.
        t.defineValor(QStringLiteral("Saldo"), valor);
        if (t.nulo(QStringLiteral("Data_VcOri")))
            t.defineValor(QStringLiteral("Data_VcOri"), venc);
    }
    // From the value held before this save, so a refused save tried again adds the code once.
    if (TrilhaUsuarioAtiva(ed))
        t.defineValor(QStringLiteral("Usuario"), TrilhaUsuario(m_usuarioAnterior, s.CodigoUsuario));

    const ChaveDuplicata k = ChaveDoTitulo(t);
    // Built before the transaction opens, so the lookups in textosAuditoria run outside it.
    const QString inicio = QStringLiteral(" |CodClifor ") + codigo + QStringLiteral(" |Vencimento") + TextoData(venc)
        + QStringLiteral("|Valor: ") + valor.formata();
    const QString log = inclusao
        ? QStringLiteral("Inclusão de Duplicata ") + numero + inicio + textosAuditoria(true)
        : QStringLiteral("Edição de Duplicata ") + numero + inicio + QStringLiteral("|Vencto Anterior:")
            + TextoData(m_vencimentoAnterior) + QStringLiteral("|Valor Anterior: ") + m_valorAnterior.formata()
            + textosAuditoria(false);

    QString erro;
    GuardaOperacao operacao(*m_base, &erro, GuardaOperacao::Propria);
    if (!operacao.ativa()) {
        Dialogo().erro(erro);
        return false;
    }
    bool ok = gravaObservacao(k, &erro);
    if (ok && !inclusao)
        ok = ExcluiChaveDois(*m_base, k, m_vencimentoAnterior, &erro);
    if (ok)
        ok = GravaChaveDois(*m_base, k, venc, &erro);
    // The audit lines belong to the save: one that fails undoes it.
    if (ok)
        ok = linhaAuditoria(inclusao ? QStringLiteral("I") : QStringLiteral("E"), log, &erro);
    // Addendum lines queued by trocaAditivo during this edit, each a separate audit line.
    for (int i = 0; ok && i < m_logAditivo.size(); ++i)
        ok = linhaAuditoria(QStringLiteral("E"), m_logAditivo.at(i), &erro);
    // The title last: a refusal up to here leaves its cursor in edit, its lock held.
    bool chaveTomada = false;
    if (ok) {
        ok = t.grava(&erro);
        // A write refused for a duplicate key gets the key message instead of the raw error.
        chaveTomada = !ok && t.ultimoErroChaveDuplicada();
    }
    if (ok && duranteGravacao)
        duranteGravacao();
    // Runs inside the same transaction, after the title row exists.
    if (ok)
        RecalculaSaldoDuplicata(k, m_base, k.sistema);
    // Mode stays Inclusao or Alteracao and m_logAditivo is kept, so a retry resends the same
    // lines.
    if (!ok) {
        operacao.desfaz();
        if (chaveTomada)
            Dialogo().mensagem(kMsgJaExiste + kDuplicat);
        else
            Dialogo().erro(erro);
        return false;
    }
    // After a failed commit the edit is not kept: the mode returns to browsing and the cursor is
    // reread.
    if (!operacao.confirma(&erro)) {
        m_modo = Modo::Navegando;
        t.atualiza();
        Dialogo().erro(erro);
        return false;
    }
    m_modo = Modo::Navegando;
    m_logAditivo.clear();
    t.atualiza();
    return true;
}

void CadastroDuplicatas::cancelar()
{
    if (!editando())
        return;
    m_titulos->cancela();
    m_modo = Modo::Navegando;
    m_logAditivo.clear();
    observacao.clear();
}

bool CadastroDuplicatas::excluir()
{
    Tabela& t = *m_titulos;
    if (!tituloDisponivel(QStringLiteral("ExcluirDuplicata")))
        return false;
    // Access context is set only in editions that ask for it; the code is asked in all.
    DadosSessao& s = Sessao();
    const int ed = edicao();
    const ChaveDuplicata k = ChaveDoTitulo(t);
    const QString codigo = QString::number(k.codClifor);
    if (EdicaoAcessoNaExclusao(ed)) {
        s.OperacaoAcesso = QStringLiteral("EXCLUSAO");
        s.TabelaAcesso = QStringLiteral("DUPLICAT");
        s.RegistroAcesso = QStringLiteral("Cliente: ") + codigo + QStringLiteral(" / Duplicata: ") + k.duplicata;
    }
    if (!PedeSenhaAcesso(kCodigoExclusao))
        return false;
    if (temBaixas(k)) {
        Dialogo().mensagem(QStringLiteral("Duplicata com baixa"));
        return false;
    }
    if (!Dialogo().confirma(QStringLiteral("Confirma exclusao do registro\n\nNa tela a seguir, informe o motivo da "
                                           "exclusão com no mínimo 10 caracteres...")))
        return false;
    const std::optional<QString> motivo =
        Dialogo().pedeTexto(QStringLiteral("Informe o motivo da exclusão :"), QStringLiteral("Motivo :"));
    // Cancel or a short reason refuses; "  errado  " trims to 6 characters and is refused.
    if (!motivo || motivo->trimmed().size() < kMotivoMinimo) {
        Dialogo().erro(QStringLiteral("ATENÇÃO : Duplicata não excluida, você precisa informar o motivo da exclusão... "
                                      "tente novamente!"));
        return false;
    }
    const QDate venc = t.data(QStringLiteral("DATA_VEN"));
    // Built before the transaction; the reason is appended as typed, untrimmed.
    const QString log = QStringLiteral("Exclusão de Duplicata ") + k.duplicata + QStringLiteral(" |CodClifor ") + codigo
        + QStringLiteral(" |Vencimento") + TextoData(venc) + QStringLiteral("|Valor ")
        + t.dinheiro(QStringLiteral("VALOR")).formata() + textosAuditoria(true) + QStringLiteral("|Motivo:") + *motivo;

    QString erro;
    GuardaOperacao operacao(*m_base, &erro, GuardaOperacao::Propria);
    if (!operacao.ativa()) {
        Dialogo().erro(erro);
        return false;
    }
    // A settlement posted while the questions were open still stops the deletion.
    if (temBaixas(k)) {
        operacao.desfaz();
        Dialogo().mensagem(QStringLiteral("Duplicata com baixa"));
        return false;
    }
    bool ok = true;
    // Edition 152 unlinks service orders: the title number is blanked in the order tables that
    // exist, and the OrigDupl rows are deleted.
    if (ed == EdicaoDuplicatas::ApagaOrdemServico) {
        const QVariantList p{k.filial, k.codClifor, k.duplicata};
        // Once a statement fails, ok stops the remaining ones.
        for (const char* tabela : {"OS_ESCR", "OST_ESCR"})
            if (ok && m_base->existeTabela(QString::fromLatin1(tabela)))
                ok = m_base->executa(QStringLiteral("UPDATE %1 SET DUPLICATA = '' WHERE Filial = ? AND Cod_Clifor = ? "
                                                    "AND DUPLICATA = ?")
                                         .arg(QString::fromLatin1(tabela)),
                                     p, &erro);
        if (ok && m_base->garanteDeclarada(QStringLiteral("OrigDupl.db")))
            ok = m_base->executa(QStringLiteral("DELETE FROM OrigDupl WHERE Filial = ? AND Cod_Clifor = ? AND Duplicata = ?"),
                                 p, &erro);
    }
    if (ok)
        ok = linhaAuditoria(QStringLiteral("X"), log, &erro);
    if (ok) {
        Tabela obs(*m_base, kObservacoes);
        const QVariantList v = k.valores();
        obs.defineFaixa(v, v);
        // A missing observation is not an error; an existing one must be deleted.
        ok = obs.abre(&erro) && (obs.vazia() || obs.exclui(&erro));
    }
    // Uses the current due date, the one the ChaveDois entry was last written with.
    if (ok)
        ok = ExcluiChaveDois(*m_base, k, venc, &erro);
    if (ok)
        ok = t.exclui(&erro);
    // After the undo the cursor is reread so it shows the title again.
    if (!ok) {
        operacao.desfaz();
        t.atualiza();
        Dialogo().erro(erro);
        return false;
    }
    if (!operacao.confirma(&erro)) {
        t.atualiza();
        Dialogo().erro(erro);
        return false;
    }
    return true;
}

bool CadastroDuplicatas::trocaAditivo()
{
    Tabela& t = *m_titulos;
    // Receivables ledger only, with a current title or an insert in progress.
    if (Sessao().SistemaAtual != QLatin1String("0") || !t.aberta() || (t.vazia() && !editando()))
        return false;
    if (!permitido(QStringLiteral("EditarNumAditivoDuplicata")))
        return false;
    const QString anterior = t.texto(QStringLiteral("Contrato"));
    const std::optional<QString> novo =
        Dialogo().pedeTexto(QStringLiteral("Informe aditivo:"), QStringLiteral("Numero: "), anterior);
    // Cancel or an empty number changes nothing.
    if (!novo || novo->isEmpty())
        return false;
    if (!Dialogo().confirma(QStringLiteral("Deseja associar o numero de aditivo \"") + *novo
                            + QStringLiteral("\" a este lançamento?")))
        return false;
    const QString numero = t.texto(QStringLiteral("DUPLICATA"));
    const QString log = QStringLiteral("Edição de movimento a receber: Documento: ") + numero
        + QStringLiteral("|Vencimento: ") + TextoData(t.data(QStringLiteral("DATA_VEN"))) + QStringLiteral("|Clifor: ")
        + t.texto(QStringLiteral("Cod_Clifor")) + QStringLiteral("|Data Ent: ") + TextoData(t.data(QStringLiteral("DATA_ENT")))
        + QStringLiteral(" Trocado numero de aditivo de ") + anterior + QStringLiteral(" para: ") + *novo;
    auto falha = [&](const QString& e) {
        Dialogo().erro(QStringLiteral("Erro ao associar numero de aditivo a este documento : ") + numero
                       + QStringLiteral("\n\n") + e);
        return false;
    };
    // In edit the number stays in the buffer and its line waits for gravar; cancelar drops both.
    if (editando()) {
        // Saved with the title: its audit line goes into the title's own save.
        t.defineValor(QStringLiteral("Contrato"), *novo);
        m_logAditivo << log;
        return true;
    }
    QString erro;
    if (!t.edita(&erro))
        return falha(erro);
    t.defineValor(QStringLiteral("Contrato"), *novo);
    GuardaOperacao operacao(*m_base, &erro, GuardaOperacao::Propria);
    if (!operacao.ativa()) {
        t.cancela();
        return falha(erro);
    }
    // The audit line is written before the title, so a failure of either undoes both and drops the
    // cursor's edit.
    if (!linhaAuditoria(QStringLiteral("E"), log, &erro) || !t.grava(&erro)) {
        operacao.desfaz();
        t.cancela();
        return falha(erro);
    }
    // The title was written but not committed; rereading shows what the table really holds.
    if (!operacao.confirma(&erro)) {
        t.atualiza();
        return falha(erro);
    }
    return true;
}
