/*
 * Settles titles kept in the stores' own databases, with the company database holding
 * configuration, history, accounting batches, payment splits and the audit log. It lists and
 * totals a customer's titles across the store databases. FormasPagtoBaixa splits a settlement
 * amount over payment methods through a window callback kept in one function-local static.
 * GravaBaixaLoja locks the title in its store and runs every check and question. It then writes
 * the store's rows together with the company's batch, split rows and log line in one store
 * operation, and afterwards applies what the store's outbox still holds to the company. A hook
 * registered at start-up repeats that outbox step for every store folder each time a company is
 * entered.
 */
#include "titles/BaixaLojas.h"

#include "core/Etapas.h"
#include "core/Acesso.h"
#include "core/BaseDados.h"
#include "core/GuardaOperacao.h"
#include "core/Configuracao.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Empresas.h"
#include "core/Interacao.h"
#include "core/RelatorioExecucao.h"
#include "core/LogSistema.h"
#include "core/Permissoes.h"
#include "core/Registro.h"
#include "core/Rotinas.h"
#include "core/Tabela.h"
#include "titles/AutenticacaoBaixa.h"
#include "titles/Duplicatas.h"
#include "titles/GravaBaixa.h"
#include "titles/LoteContabil.h"
#include "titles/SpcRecibos.h"

#include <QRegularExpression>
#include <QTime>
#include <optional>

namespace {

// Table names given to garanteDeclarada, Tabela and LinhaMovimento; kFormas is the split table,
// whose rows are only ever sent to or deleted from the company side here.
const QString kDuplicat = QStringLiteral("Duplicat.DB");
const QString kBaixas = QStringLiteral("BAIXADPL.DB");
const QString kFormas = QStringLiteral("BxDplFpg.DB");
// Shown by abreLoja when the chosen store no longer matches any entry of the current list.
const QString kLojaNaoEncontrada = QStringLiteral("Loja não encontrada para obter diretorio de atualização de saldos!");

// Empty until DefineJanelaFormasPagto sets it. While empty, GravaBaixaLoja opens no split dialog,
// so a chain settlement keeps its whole amount as unsplit balance and the "saldo sem dadir" notice
// appears.
JanelaFormasPagto& janelaFormas()
{
    static JanelaFormasPagto j;
    return j;
}

// Permissions are looked up only when both ModoOsExec and UsuarioOsExec are set; in every other
// session each action is allowed.
bool permite(const QString& nome)
{
    const DadosSessao& s = Sessao();
    if (!(s.ModoOsExec && s.UsuarioOsExec))
        return true;
    return TemPermissao(nome);
}

// Label for messages: code "03" with an empty name gives "Loja 03", with a name gives "Loja 03 - "
// followed by the name.
QString nomeLoja(const FonteLoja& f)
{
    return QStringLiteral("Loja ") + f.loja + (f.nome.isEmpty() ? QString() : QStringLiteral(" - ") + f.nome);
}

// Empty when CRECFG cannot be declared or the branch has no row; GravaBaixaLoja then treats the
// branch as not booking entries.
QString contabilDe(BaseDados& empresa, int filial)
{
    if (!empresa.garanteDeclarada(QStringLiteral("CRECFG.DB")))
        return {};
    return Consulta::escalar(empresa, QStringLiteral("SELECT Contabil FROM CRECFG WHERE Filial = ?"), {filial}).toString();
}

// The store's database, when it is still in the list and opens; its message shown otherwise.
BaseDados* abreLoja(const QList<FonteLoja>& lojas, const FonteLoja& loja)
{
    // LojaNaLista matches both code and folder, so a store whose folder changed since the list was
    // built is refused here.
    if (!LojaNaLista(lojas, loja)) {
        Dialogo().erro(kLojaNaoEncontrada);
        return nullptr;
    }
    QString erro;
    BaseDados* b = BaseDados::daPasta(loja.pasta, &erro);
    if (!b)
        Dialogo().erro(nomeLoja(loja) + QStringLiteral(": ") + erro);
    return b;
}

// The store's rows: the interest row also carries the settlement's payment method.
QVariantMap campos(const DadosBaixa& d, Dinheiro valor, int codHisto, const HistoricoBaixa& h, int tdocCod, bool principal,
                   const QDate& hoje, const QTime& agora)
{
    // The principal row is built complete; the interest row passes false and gets the reduced
    // field set of an extra row.
    ColunasBaixa c = CamposLinhaBaixa(d, valor, codHisto, h.tipoContabil, tdocCod, hoje, agora, principal);
    // Set after the build, so the principal and the interest row both carry the settlement's
    // payment method.
    c.dadirPagto = d.dadirPagto;
    return c.mapa();
}

// The store's booking: Contabil "S" or "A", no edition-8 or document-type test, CodNegocio =
// LojaEmpresa, the customer's code, history + " - " + number, the "D" swap, the interest
// account, the cheque on the counterpart; each entry shown in the dialog.
RegraLancamento regraLoja()
{
    // Only these four flags are set here; every other field of the rule keeps RegraLancamento's
    // own defaults.
    RegraLancamento r;
    r.contratante = false;
    r.nomeNoCliente = false;
    r.nomeNaContrapartida = false;
    r.dialogo = true;
    return r;
}

// The split rows of a settlement, as the company's database gets them.
QList<LinhaMovimento> linhasFormas(const QString& loja, const ChaveDuplicata& t, const QDate& dataPag, int seq, int codCaixa,
                                   const QList<FormaPagtoBaixa>& formas)
{
    QList<LinhaMovimento> r;
    for (const FormaPagtoBaixa& f : formas)
        r.append({kFormas,
                  {{QStringLiteral("Loja"), loja},
                   {QStringLiteral("Filial"), t.filial},
                   {QStringLiteral("SISTEMA"), t.sistema},
                   {QStringLiteral("Cod_Clifor"), t.codClifor},
                   {QStringLiteral("DUPLICATA"), t.duplicata},
                   {QStringLiteral("DATA_ENT"), t.dataEnt},
                   {QStringLiteral("DATA_PAG"), dataPag},
                   {QStringLiteral("Num_Seq"), seq},
                   {QStringLiteral("Seq_Fpg"), f.seqFpg},
                   {QStringLiteral("VALOR"), f.valor.paraVariant()},
                   {QStringLiteral("DadirPagto"), f.dadirPagto},
                   {QStringLiteral("Cod_Caixa"), codCaixa}}});
    return r;
}

// The title's balance as stored now.
Dinheiro saldoAtual(BaseDados& b, const ChaveDuplicata& t, QString* erro)
{
    return Dinheiro::deVariant(Consulta::escalar(
        b, QStringLiteral("SELECT Saldo FROM Duplicat WHERE ") + ChaveDuplicata::condicao(),
        t.valores(), erro));
}

}  // namespace

// --- stores and list

void AplicaPendentesDasLojas(const DadosSessao& s)
{
    // The hook does nothing unless the company database is open and SQLite; only then can batches
    // wait in a store's outbox.
    BaseDados& empresa = BaseDados::Norvel();
    if (!empresa.aberta() || empresa.tipo() != TipoBase::SQLite)
        return;
    // The stores a settlement window may have written to: a multi-store company's list, and the
    // chain's folders (the edition is known only once a branch is chosen).
    QList<FonteLoja> lojas;
    if (s.EmpresaMultiEmpresas)
        lojas = LojasDaEmpresa(s);
    // The seven chain folders are always added, whatever the edition of the company in use.
    for (int n = 1; n <= 7; ++n)
        lojas.append({QString(), PastaLojaRede(s, EdicaoRedeBaixaLojas, n), QString()});
    // Folders are compared upper-cased, so a store listed both as a company store and as a chain
    // folder is applied once.
    QSet<QString> vistas;
    LotesAplicados soma;
    for (const FonteLoja& f : lojas) {
        if (f.pasta.isEmpty() || vistas.contains(f.pasta.toUpper()))
            continue;
        vistas.insert(f.pasta.toUpper());
        // A store that does not open has nothing to give now; its turn comes at the next entry.
        BaseDados* b = BaseDados::daPasta(f.pasta);
        // A folder that resolves to the company database itself is skipped, since its batches need
        // no transfer.
        if (b && b != &empresa)
            soma.junta(AplicaLotesPendentes(*b));
    }
    // One summary for all stores together, shown after the whole walk.
    MostraLotesAplicados(soma);
}

namespace {
// Runs during static initialisation of this file: the comma expression registers the hook and
// yields true, and the bool exists only to force that call.
const bool registrada = (RegistraEntradaEmpresa([] { AplicaPendentesDasLojas(Sessao()); }), true);
}

// Outside the chain edition the company's own store list is returned. In the chain there are
// always seven stores, coded with two digits ("01" to "07"), each with its folder from
// PastaLojaRede.
QList<FonteLoja> LojasBaixa(const DadosSessao& s)
{
    if (s.EdicaoFilial != EdicaoRedeBaixaLojas)
        return LojasDaEmpresa(s);
    QList<FonteLoja> r;
    for (int n = 1; n <= 7; ++n)
        r.append({QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), PastaLojaRede(s, EdicaoRedeBaixaLojas, n), QString()});
    return r;
}

// Returns a pointer into `lojas`, valid only while that list is neither changed nor destroyed;
// nullptr when no entry has both the same code and the same folder.
const FonteLoja* LojaNaLista(const QList<FonteLoja>& lojas, const FonteLoja& loja)
{
    for (const FonteLoja& f : lojas)
        if (f.loja == loja.loja && f.pasta == loja.pasta)
            return &f;
    return nullptr;
}

FonteLoja LojaDaLinha(const ResultadoUniao& r, const QVariantMap& linha)
{
    // ENTRADA holds the index of the source store in the union; a row without it reads -1, and
    // value() then returns a default FonteLoja with an empty code and folder.
    return r.fontes.value(linha.value(QStringLiteral("ENTRADA"), -1).toInt());
}

ResultadoUniao DuplicatasClienteLojas(const QList<FonteLoja>& lojas, int filial, const QString& sistema, int codClifor,
                                      bool soEmAberto)
{
    // A fixed column list, so the rows of every store line up in the union whatever extra columns
    // a store's table has.
    static const QStringList colunas{
        QStringLiteral("FILIAL"),     QStringLiteral("SISTEMA"),   QStringLiteral("COD_CLIFOR"), QStringLiteral("DUPLICATA"),
        QStringLiteral("DATA_ENT"),   QStringLiteral("VALOR"),     QStringLiteral("DATA_EMI"),   QStringLiteral("DATA_VEN"),
        QStringLiteral("SALDO"),      QStringLiteral("DIAS"),      QStringLiteral("NOTA"),       QStringLiteral("TDOC_COD"),
        QStringLiteral("DIAS_PRORR"), QStringLiteral("VLR_DESAG"), QStringLiteral("VLR_ADVAL"),  QStringLiteral("TAXA_COBR"),
        QStringLiteral("VLR_IOF"),    QStringLiteral("VLR_CPMF"),  QStringLiteral("REGSPC")};
    QString resto = QStringLiteral("FROM Duplicat WHERE FILIAL = ? AND SISTEMA = ? AND COD_CLIFOR = ?");
    if (soEmAberto)
        resto += QStringLiteral(" AND SALDO <> 0");
    return UniaoLojas(lojas, colunas, resto, {filial, sistema, codClifor}, {QStringLiteral("DATA_VEN")});
}

QString TotaisLojas::mensagemFalhas() const
{
    // Empty when every store was summed, so the caller can show the message only when it has text.
    if (falhas.isEmpty())
        return {};
    return QStringLiteral("Lojas não atualizadas (fora do total em aberto):\n") + falhas.join(QLatin1Char('\n'));
}

// Only `total` of each store is used: overdue and due amounts are not summed. Each store is read
// in its own operation with its messages deferred. A store that does not open, lacks Duplicat, or
// ends with a deferred error goes to `falhas` and stays out of the sum. Example: limit 1000,
// stores with 300 and 200 open, a third failing, gives saldoLimite 500 and one failure line.
TotaisLojas TotalizaDuplicatasLojas(const QList<FonteLoja>& lojas, int filial, const QString& sistema, int codClifor,
                                    Dinheiro limiteCredito, const QDate& hoje)
{
    TotaisLojas r;
    EscopoTotais escopo;
    // No edition zeroes negative days across stores.
    escopo.edicoesZeram.clear();
    for (const FonteLoja& f : lojas) {
        QString erro;
        BaseDados* b = BaseDados::daPasta(f.pasta, &erro);
        bool ok = b && b->garanteDeclarada(kDuplicat, &erro);
        std::optional<GuardaOperacao> operacao;
        if (ok) {
            operacao.emplace(*b, &erro, GuardaOperacao::Propria);
            ok = operacao->ativa();
        }
        TotaisDuplicatas t;
        if (ok) {
            InteracaoAdiada adiada;
            // The limit is passed as zero because only the store's total is kept here; the limit
            // is applied once to the sum below.
            t = TotalizaDuplicatas(*b, filial, sistema, codClifor, Dinheiro(), hoje, escopo);
            const QList<AvisoBaixa> avisos = adiada.retira();
            ok = !adiada.houveErro();
            // The last deferred message becomes the store's failure text, but only when the walk
            // raised an error.
            if (!ok && !avisos.isEmpty())
                erro = avisos.last().texto;
            // The outcome of closing the operation decides, so a store whose operation does not
            // close is counted as failed even after a good walk.
            ok = operacao->conclui(ok, &erro);
        }
        if (!ok) {
            r.falhas << nomeLoja(f) + QStringLiteral(": ") + erro;
            continue;
        }
        r.total += t.total;
    }
    r.saldoLimite = limiteCredito - r.total;
    return r;
}

bool OperadoresTodasLojas(const DadosSessao& s)
{
    // Only ADM and SUP users can see every store's operators.
    const bool nivel = s.NivelUsuario == QLatin1String("ADM") || s.NivelUsuario == QLatin1String("SUP");
    if (!nivel)
        return false;
    if (s.EdicaoFilial != EdicaoRedeBaixaLojas)
        return true;
    // In the chain the user code must also appear in UsuariosTodasLojas, split on commas,
    // semicolons or whitespace and compared case-insensitively: "U1; u2" admits user "U2".
    const QStringList todos =
        s.UsuariosTodasLojas.split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts);
    return todos.contains(s.CodigoUsuario.trimmed(), Qt::CaseInsensitive);
}

ConsultaOperadores SqlOperadoresBaixaLojas(const DadosSessao& s)
{
    ConsultaOperadores c;
    c.sql = QStringLiteral("SELECT Cod_Vende, NOME_VENDE FROM VENDEDOR");
    // Other users see only the operators of their session's store.
    if (!OperadoresTodasLojas(s)) {
        c.sql += QStringLiteral(" WHERE LOJA = ?");
        c.valores << s.LojaEmpresa;
    }
    c.sql += QStringLiteral(" ORDER BY NOME_VENDE");
    return c;
}

// --- split

void DefineJanelaFormasPagto(JanelaFormasPagto j) { janelaFormas() = std::move(j); }

void FormasPagtoBaixa::abre(Dinheiro valor5, int codCaixa)
{
    // The balance left to split is the amount minus the lines already held. Example: principal 100
    // plus interest 10 with a 60 line kept gives 50.
    m_saldo = valor5;
    m_codCaixa = codCaixa;
    for (const FormaPagtoBaixa& f : m_linhas)
        m_saldo -= f.valor;
    // Mode 0 means no line is being edited.
    m_modo = 0;
    m_indice = -1;
}

void FormasPagtoBaixa::inclui()
{
    m_modo = 'I';
    m_indice = -1;
    // The next Seq_Fpg follows the last line's (1 for an empty list), and the new line is
    // pre-filled with the whole remaining balance.
    m_atual = FormaPagtoBaixa{m_linhas.isEmpty() ? 1 : m_linhas.last().seqFpg + 1, m_saldo, 0};
}

bool FormasPagtoBaixa::altera(int i)
{
    if (i < 0 || i >= m_linhas.size())
        return false;
    m_modo = 'A';
    m_indice = i;
    // The line's value is returned to the balance while it is edited, so grava accepts up to its
    // old value plus what was left. m_antes keeps the old line for cancela.
    m_antes = m_atual = m_linhas[i];
    m_saldo += m_antes.valor;
    return true;
}

bool FormasPagtoBaixa::exclui(int i)
{
    if (i < 0 || i >= m_linhas.size())
        return false;
    if (!Dialogo().confirma(QStringLiteral("Confirma exclusão deste registro ?")))
        return false;
    // The deleted line's value goes back to the balance, but only after the user confirms.
    m_saldo += m_linhas[i].valor;
    m_linhas.removeAt(i);
    return true;
}

bool FormasPagtoBaixa::grava()
{
    if (m_atual.dadirPagto == 0) {
        Dialogo().mensagem(QStringLiteral("Dadir de Pagamento em branco !"));
        return false;
    }
    if (m_atual.valor.zero()) {
        Dialogo().mensagem(QStringLiteral("Valor zerado !"));
        return false;
    }
    // Example: with 50 left, a 60 line is refused and nothing changes.
    if (m_atual.valor > m_saldo) {
        Dialogo().mensagem(QStringLiteral("Valor maior que Saldo !"));
        return false;
    }
    m_saldo -= m_atual.valor;
    // Only an "A" edit replaces in place; any other mode, including 0 when inclui was not called,
    // appends a new line.
    if (m_modo == 'A')
        m_linhas[m_indice] = m_atual;
    else
        m_linhas.append(m_atual);
    m_modo = 0;
    m_indice = -1;
    return true;
}

void FormasPagtoBaixa::cancela()
{
    // Takes back the value altera returned to the balance; the stored line was never touched
    // because edits live in m_atual.
    if (m_modo == 'A')
        m_saldo -= m_antes.valor;
    m_modo = 0;
    m_indice = -1;
}

// --- posting

bool IniciaBaixaLoja(const QList<FonteLoja>& lojas, const FonteLoja& loja, const ChaveDuplicata& titulo,
                     const LembrancaBaixa& lembranca, DadosBaixa* dados)
{
    // Each step that stops shows its own message and leaves `dados` unchanged.
    if (!permite(QStringLiteral("IncBaixaDpl")))
        return false;
    BaseDados* s = abreLoja(lojas, loja);
    if (!s || !s->garanteDeclarada(kDuplicat))
        return false;
    const QVariantList chave = titulo.valores();
    Consulta q(*s, QStringLiteral("SELECT DATA_VEN FROM Duplicat WHERE ") + ChaveDuplicata::condicao(),
               chave);
    QString erro;
    if (!q.executa(&erro) || !q.proximo()) {
        Dialogo().erro(erro.isEmpty() ? QStringLiteral("Duplicata não encontrada: ") + titulo.duplicata : erro);
        return false;
    }
    const QDate venc = q.data(QStringLiteral("DATA_VEN"));
    q = Consulta(*s);
    // Earlier instalments of the same customer, in the title's store, branch and ledger.
    if (venc.isValid()) {
        // Counts the customer's earlier instalments with a positive balance in the same store,
        // branch and ledger. It only warns; the settlement goes on.
        const QVariant n = Consulta::escalar(*s,
                                             QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE FILIAL = ? AND SISTEMA = ? "
                                                            "AND COD_CLIFOR = ? AND DATA_VEN < ? AND SALDO > 0"),
                                             {titulo.filial, titulo.sistema, titulo.codClifor, venc});
        if (n.toLongLong() > 0)
            Dialogo().mensagem(QStringLiteral("Existem prestações em aberto, com vencimento anterior!"));
    }
    // The title is recalculated in the store's database first, and the balance is read only
    // afterwards so it includes that recalculation.
    if (!RecalculaParaBaixa(titulo, s))
        return false;
    const Dinheiro saldo = Dinheiro::deVariant(Consulta::escalar(
        *s, QStringLiteral("SELECT Saldo FROM Duplicat WHERE ") + ChaveDuplicata::condicao(),
        chave));
    // Zero or negative balance: the title counts as already settled.
    if (saldo <= Dinheiro()) {
        Dialogo().mensagem(QStringLiteral("Este documento já está baixado!"));
        return false;
    }
    DadosBaixa d;
    d.titulo = titulo;
    d.modo = QStringLiteral("I");
    // A new settlement starts at the whole balance, always with history 3. Only bank, accounting
    // code and dates come from the remembered values.
    d.valor = saldo;
    d.codBanco = lembranca.codBanco;
    d.codHisto = HistoricoPadraoEdicoes3;
    d.codContab = lembranca.codContab;
    d.dataPag = lembranca.dataPag;
    d.dataCon = lembranca.dataCon;
    if (dados)
        *dados = d;
    return true;
}

bool IniciaAlteracaoBaixaLoja(const QList<FonteLoja>& lojas, const FonteLoja& loja, const ChaveDuplicata& titulo,
                              int sequencia, DadosBaixa* dados)
{
    if (!permite(QStringLiteral("EditarBaixaDpl")))
        return false;
    BaseDados* s = abreLoja(lojas, loja);
    if (!s || !s->garanteDeclarada(kBaixas))
        return false;
    // The range on the title key plus the sequence selects exactly the one settlement being
    // changed.
    Tabela b(*s, kBaixas);
    QVariantList k = titulo.valores();
    k << sequencia;
    b.defineFaixa(k, k);
    QString erro;
    if (!b.abre(&erro) || b.vazia()) {
        Dialogo().erro(erro.isEmpty() ? QStringLiteral("Baixa não encontrada") : erro);
        return false;
    }
    // Access code 126 is asked only once the settlement is known to exist.
    if (!PedeSenhaAcesso(126))
        return false;
    if (dados)
        *dados = DadosDaBaixa(b, titulo, sequencia);
    return true;
}

bool GravaBaixaLoja(const QList<FonteLoja>& lojas, const BaixaLoja& bl, LembrancaBaixa& lembranca,
                    ResultadoBaixaLoja* resultado)
{
    DadosSessao& sess = Sessao();
    const DadosBaixa& d = bl.dados;
    const ChaveDuplicata& chave = d.titulo;
    // Any mode other than "A" is treated as a new settlement.
    const bool nova = d.modo != QLatin1String("A");
    // Ledger "0" is the receivable side, which alone needs operator and payment method and gets
    // interest and authentication.
    const bool receber = chave.sistema == QLatin1String("0");
    BaseDados& empresa = BaseDados::Norvel();
    QString erro;

    BaseDados* ps = abreLoja(lojas, bl.loja);
    if (!ps)
        return false;
    BaseDados& s = *ps;
    // The title stays locked until after the store's commit, so no other desk can settle it
    // between the checks and the write.
    TituloTravado trava(s, chave);
    if (!trava.trava(&erro)) {
        if (!erro.isEmpty())
            Dialogo().erro(erro);
        return false;
    }
    // The document type is taken from the locked row, not from the values the page holds.
    const int tdocCod = int(trava.titulo().inteiro(QStringLiteral("TDoc_Cod")));
    // Read again under the lock: the balance seen when the title was chosen may be gone.
    if (nova && saldoAtual(s, chave, &erro) <= Dinheiro()) {
        if (erro.isEmpty())
            Dialogo().mensagem(QStringLiteral("Este documento já está baixado!"));
        else
            Dialogo().erro(erro);
        return false;
    }

    // The payment date in the open period, the history, and on the receivable side the operator and
    // the payment method: all given, the history registered.
    if (!VerificaDataProcessamento(QStringLiteral("FINANCEIRO"), d.dataPag))
        return false;
    if (d.codHisto == 0) {
        Dialogo().mensagem(QStringLiteral("Historico em branco"));
        return false;
    }
    if (receber && d.codCaixa == 0) {
        Dialogo().mensagem(QStringLiteral("Operador em branco"));
        return false;
    }
    if (receber && d.dadirPagto == 0) {
        Dialogo().mensagem(QStringLiteral("Dadir de Pagamento em branco"));
        return false;
    }
    // Histories live in the company database, even for a store's title.
    const HistoricoBaixa hist = LeHistoricoBaixa(empresa, d.codHisto);
    if (!hist.existe) {
        Dialogo().mensagem(QStringLiteral("Histórico não cadastrado: ") + QString::number(d.codHisto));
        return false;
    }

    // The split of a new settlement in the chain: principal plus interest over payment methods.
    FormasPagtoBaixa formas;
    // Only a new settlement in the chain edition is split, over principal plus interest; the
    // warning does not stop the posting.
    if (nova && sess.EdicaoFilial == EdicaoRedeBaixaLojas) {
        formas.abre(d.valor + d.jurosBaixa, d.codCaixa);
        if (janelaFormas())
            janelaFormas()(formas);
        if (formas.saldo() > Dinheiro())
            Dialogo().mensagem(QStringLiteral("Existe saldo sem dadir de pagamento vinculada."));
    }

    // Interest row, or the question of interest still owed.
    const bool temJuros = receber && nova && d.jurosBaixa > Dinheiro();
    const HistoricoBaixa histJuros = temJuros ? LeHistoricoBaixa(empresa, HistoricoJurosBaixa) : HistoricoBaixa{};
    bool deveJuro = false;
    // Without an interest row, a history that asks about interest gets its question; Sim marks the
    // title as still owing interest.
    if (!temJuros && hist.perguntaJuros()) {
        const Interacao::Resposta resposta = PerguntaDeveJuro(hist, chave.duplicata);
        // Stopped: nothing of this settlement is written, and the summary says so.
        if (resposta == Interacao::Resposta::Cancelar) {
            RelatorioExecucao rel(QStringLiteral("Baixa de Duplicatas"), -1);
            rel.interrompidoSemGravar(1);
            rel.termina({});
            return false;
        }
        deveJuro = resposta == Interacao::Resposta::Sim;
    }

    // Entries: the settlement, then the interest row, each shown before it is kept.
    const QString contabil = contabilDe(empresa, chave.filial);
    // Only Contabil "S" or "A" books entries. Otherwise every entry list is empty, no removal is
    // queued, and the batch carries only the split rows and log line.
    const bool lanca = contabil == QLatin1String("S") || contabil == QLatin1String("A");
    const QDate hoje = QDate::currentDate();
    const QTime agora = QTime::currentTime();
    // Every entry is tagged with the store's code. The interest row passes account 0 and no
    // cheque.
    auto lancamentos = [&](Dinheiro valor, int codHisto, const HistoricoBaixa& h, int codContab, const QString& cheque) {
        QList<LancamentoContabil> r;
        if (!lanca)
            return r;
        BaixaContabil b = ContabilDaLinha(chave, valor, codHisto, h);
        b.codContab = codContab;
        b.nrCheque = cheque;
        b.dataCon = d.dataCon;
        r = MontaLancamentosBaixa(b, contabil, sess.SistemaAtual, sess.LojaEmpresa, hoje, regraLoja());
        for (LancamentoContabil& l : r)
            l.loja = bl.loja.loja;
        return r;
    };
    BaixaPreparada p;
    p.titulo = chave;
    p.base = &s;
    p.nova = nova;
    p.numSeq = d.numSeq;
    p.deveJuro = deveJuro;
    p.baseLote = &BaseLoteContabil(empresa);
    p.loja = bl.loja.loja;
    // On a change with booking, the old entries of this sequence are queued for removal before the
    // new ones.
    p.removeAnteriores = !nova && lanca;
    // `p` keeps only the rule's address; both live to the end of this function.
    const RegraSpc regraSpc{true, &empresa};
    p.regraSpc = &regraSpc;
    LinhaBaixaPreparada principal;
    principal.campos = campos(d, d.valor, d.codHisto, hist, tdocCod, true, hoje, agora);
    principal.lancamentos = lancamentos(d.valor, d.codHisto, hist, d.codContab, d.nrCheque);
    p.linhas << principal;
    if (temJuros) {
        LinhaBaixaPreparada juros;
        juros.campos = campos(d, d.jurosBaixa, HistoricoJurosBaixa, histJuros, tdocCod, false, hoje, agora);
        juros.lancamentos = lancamentos(d.jurosBaixa, HistoricoJurosBaixa, histJuros, 0, QString());
        p.linhas << juros;
    }

    // One transaction of the store: its rows, and the company's (batch, split rows, audit line)
    // through the outbox of the store's database, or in the same transaction on PostgreSQL.
    ResultadoBaixa r;
    MovimentoLote lote, daEmpresa;
    QString resto;
    bool jaBaixado = false;
    // Records a stage and always returns true, so it can sit inside the chain of && below without
    // changing its outcome.
    const auto passoLoja = [](const QString& e) {
        Etapa(QStringLiteral("baixa"), e);
        return true;
    };
    {
        InteracaoAdiada adiada;
        GuardaOperacao operacao(s, &erro, GuardaOperacao::Propria);
        bool ok = operacao.ativa();
        if (ok) {
            // The balance as it is now, under the title's lock: another desk may have settled it.
            jaBaixado = nova && saldoAtual(s, chave, &erro) <= Dinheiro();
            ok = !jaBaixado && erro.isEmpty() && GravaBaixaTitulo(p, &r, &erro);
            if (ok) {
                const QString nome = QStringLiteral("da duplicata ") + chave.duplicata + QStringLiteral(" (cliente ")
                                   + QString::number(chave.codClifor) + QStringLiteral(", sequência ")
                                   + QString::number(r.sequencia) + QStringLiteral(") da loja ") + bl.loja.loja;
                QStringList faltam;
                lote.loja = bl.loja.loja;
                if (p.removeAnteriores)
                    lote.remocoes.append({chave, r.sequencia});
                for (const LinhaBaixaPreparada& l : p.linhas)
                    lote.lancamentos << l.lancamentos;
                if (!lote.remocoes.isEmpty() || !lote.lancamentos.isEmpty())
                    faltam << QStringLiteral("lançamentos contábeis");
                daEmpresa.linhas = linhasFormas(bl.loja.loja, chave, d.dataPag, r.sequencia, d.codCaixa, formas.linhas());
                if (!daEmpresa.linhas.isEmpty())
                    faltam << QStringLiteral("formas de pagamento");
                daEmpresa.logs << LogMovimento{QDateTime(hoje, agora), sess.CodigoFilial, JanelaBaixaLojas,
                                               nova ? QStringLiteral("I") : QStringLiteral("E"), sess.CodigoUsuario, QString(),
                                               TextoLogBaixa(nova ? QStringLiteral("Inclusao de Baixa de Duplicata ")
                                                                  : QStringLiteral("Edição de Baixa de Duplicata "),
                                                             chave, d.dataPag)};
                // The log line is always listed, so `resto` is never empty once the settlement has
                // been written.
                faltam << QStringLiteral("log do sistema");
                const QString falha = QStringLiteral("A baixa ") + nome + QStringLiteral(" foi gravada, mas o lote contábil não: ");
                resto = QStringLiteral("\nNão gravados: ") + faltam.join(QStringLiteral(", "))
                                    + QStringLiteral(". Ficam pendentes na loja e são gravados na próxima baixa desta loja "
                                                     "ou na entrada da empresa.");
                lote.descricao = daEmpresa.descricao = QStringLiteral("baixa ") + nome;
                lote.falha = daEmpresa.falha = falha;
                // `nome` goes into both descriptions, and `falha` into both failure texts, so a
                // pending movement names its settlement later.
                BaseDados& baseLote = *p.baseLote;
                // One movement when the batch lives in the company itself.
                const bool juntos = &baseLote == &empresa || baseLote.pasta().compare(empresa.pasta(), Qt::CaseInsensitive) == 0;
                if (juntos) {
                    lote.linhas = daEmpresa.linhas;
                    lote.logs = daEmpresa.logs;
                    daEmpresa = {};
                }
                // Order: the batch movement first, then the company's own movement unless it was
                // merged. Any failure leaves ok false.
                ok = GravaMovimentoLote(s, baseLote, lote, &erro) && passoLoja(QStringLiteral("lote"))
                  && (juntos || GravaMovimentoLote(s, empresa, daEmpresa, &erro)) && passoLoja(QStringLiteral("log"));
            }
            // Commits only if nothing failed and no deferred message was an error.
            ok = ok && !adiada.houveErro() && operacao.confirma(&erro);
            operacao.desfaz();
        }
        const QList<AvisoBaixa> avisos = adiada.retira();
        // Deferred messages are shown before the error. "Já baixado" is shown only when no error
        // text exists.
        if (!ok) {
            MostraAvisosBaixa(avisos);
            if (!erro.isEmpty())
                Dialogo().erro(QStringLiteral("Baixa não gravada: ") + erro);
            else if (jaBaixado)
                Dialogo().mensagem(QStringLiteral("Este documento já está baixado!"));
            return false;
        }
        r.avisos = avisos;
    }
    trava.solta();
    Etapa(QStringLiteral("baixa"), QStringLiteral("loja confirmada"));
    ResultadoBaixaLoja rl;
    rl.sequencia = r.sequencia;
    // 0 when no interest row was written, since value() returns the default for an empty list.
    rl.sequenciaJuros = r.sequenciasExtras.value(0);
    rl.lembreteSpc = r.lembreteSpc;

    // What waits in the store's outbox goes to the company now (SQLite).
    {
        QSet<QString> proprias;
        // The keys of this settlement's own movements; an empty key, such as the merged-away
        // company movement, is left out.
        for (const QString& c : {lote.chave, daEmpresa.chave})
            if (!c.isEmpty())
                proprias.insert(c);
        LotesAplicados a = AplicaLotesPendentes(s, proprias);
        MostraAvisosBaixa(r.avisos);
        // If this settlement's own movements are still pending, the list of what was not written
        // is added to the failure text.
        if (a.propriaPendente) {
            rl.empresaPendente = true;
            a.falha += resto;
        }
        MostraLotesAplicados(a);
    }

    // Remembered for the next new settlement: the settlement's own values.
    lembranca.dataPag = d.dataPag;
    lembranca.dataCon = d.dataCon;
    lembranca.codBanco = d.codBanco;
    lembranca.codHisto = d.codHisto;
    lembranca.codContab = d.codContab;

    // Printed only for receivables, after the commit, with the interest amount.
    if (receber)
        ImprimeAutenticacaoBaixaLoja(s, chave, r.sequencia, bl.loja.loja, d.jurosBaixa, false);
    // The balance as stored after the commit; a negative one is reported but not undone.
    const QVariant saldo = Consulta::escalar(
        s, QStringLiteral("SELECT Saldo FROM Duplicat WHERE ") + ChaveDuplicata::condicao(),
        chave.valores());
    rl.saldoNegativo = Dinheiro::deVariant(saldo) < Dinheiro();
    if (rl.saldoNegativo)
        Dialogo().mensagem(QStringLiteral("Saldo negativo"));
    if (rl.lembreteSpc)
        Dialogo().mensagem(AvisoExcluirSpc);
    if (resultado)
        *resultado = rl;
    return true;
}

bool ExcluiBaixaLoja(const QList<FonteLoja>& lojas, const FonteLoja& loja, const ChaveDuplicata& titulo, int sequencia)
{
    BaseDados* s = abreLoja(lojas, loja);
    if (!s)
        return false;
    // The store's deletion rule: the chain's audit window, operation "EXCLUSAO", access code
    // before confirmation, and no processing-date check. Configuration, entries and audit line go
    // to the company database.
    RegraExclusaoBaixa regra;
    regra.janela = JanelaBaixaLojas;
    regra.operacao126 = QStringLiteral("EXCLUSAO");
    regra.codigoPrimeiro = true;
    regra.verificaData = false;
    regra.baseEmpresa = &BaseDados::Norvel();
    regra.loja = loja.loja;
    // Both lambdas capture this function's parameters by reference and are called only inside
    // ExcluiBaixaDuplicata below, while those parameters exist. This one deletes the split rows by
    // store, title key, payment date and sequence.
    regra.removeDaEmpresa = [&](BaseDados& empresa, const QDate& dataPag, QString* erro) {
        if (!empresa.garanteDeclarada(kFormas, erro))
            return false;
        Consulta q(empresa,
                   QStringLiteral("DELETE FROM BxDplFpg WHERE Loja = ? AND ") + ChaveDuplicata::condicao()
                   + QStringLiteral(" AND DATA_PAG = ? AND Num_Seq = ?"),
                   {loja.loja, titulo.filial, titulo.sistema, titulo.codClifor, titulo.duplicata, titulo.dataEnt, dataPag,
                    sequencia});
        return q.executa(erro);
    };
    regra.falhaEmpresa = [&](const QString& e) {
        Dialogo().erro(QStringLiteral("A baixa da duplicata ") + titulo.duplicata + QStringLiteral(" (sequência ")
                       + QString::number(sequencia) + QStringLiteral(") da loja ") + loja.loja
                       + QStringLiteral(" foi excluída, mas seus lançamentos contábeis não: ") + e
                       + QStringLiteral("\nNão excluídos: lançamentos contábeis, formas de pagamento, log do sistema."));
    };
    ContextoBaixa ctx;
    // The store's database receives the settlement row and the balance.
    ctx.base = s;
    return ExcluiBaixaDuplicata(titulo, sequencia, ctx, regra);
}
