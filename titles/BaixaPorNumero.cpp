/*
 * Settles titles of one ledger that are found by number or register. It lists the branch's titles
 * by register number, finds one title by its number and totals the branch. It can also start, post
 * or delete a settlement. A new settlement recalculates the title and fills the form from its
 * balance and the last posting's remembered values, while an edit reads the stored settlement row.
 * Posting locks the title until the shared routine has committed, builds the settlement row and an
 * optional interest row with their entries, and only after success updates the remembered values
 * and shows the strip, negative-balance and SPC messages.
 */
#include "titles/BaixaPorNumero.h"

#include "core/Acesso.h"
#include "core/BaseDados.h"
#include "core/Configuracao.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/LogSistema.h"
#include "core/Permissoes.h"
#include "core/Registro.h"
#include "core/Rotinas.h"
#include "core/Tabela.h"
#include "titles/AutenticacaoBaixa.h"
#include "titles/BaixaVariantes.h"
#include "titles/Duplicatas.h"
#include "titles/GravaBaixa.h"
#include "titles/LoteContabil.h"
#include "titles/SpcRecibos.h"

namespace {
const QString kDuplicat = QStringLiteral("Duplicat.DB");
const QString kBaixas = QStringLiteral("BAIXADPL.DB");
const QString kChave = ChaveDuplicata::condicao();

// Permission is checked only when both ModoOsExec and UsuarioOsExec are set in the session;
// otherwise every action is allowed.
bool permite(const QString& nome)
{
    const DadosSessao& s = Sessao();
    if (!(s.ModoOsExec && s.UsuarioOsExec))
        return true;
    return TemPermissao(nome);
}

// The title fields this file needs; existe stays false when the key finds no row, so saldo, dias
// and tdocCod keep their zero defaults.
struct Titulo {
    bool existe = false;
    Dinheiro saldo;
    qint64 dias = 0;
    int tdocCod = 0;
};

Titulo leTitulo(BaseDados& base, const ChaveDuplicata& t)
{
    Titulo r;
    Consulta q(base, QStringLiteral("SELECT Saldo, Dias, TDoc_Cod FROM Duplicat WHERE ") + kChave, t.valores());
    if (q.executa() && q.proximo()) {
        r.existe = true;
        r.saldo = q.dinheiro(QStringLiteral("Saldo"));
        // Dias is read as a number and rounded, so 12.5 becomes 13.
        r.dias = qRound64(q.numero(QStringLiteral("Dias")));
        r.tdocCod = int(q.inteiro(QStringLiteral("TDoc_Cod")));
    }
    return r;
}

// The title's settlement `sequencia`; a message when there is none.
bool temBaixa(BaseDados& base, const ChaveDuplicata& t, int sequencia)
{
    // The key values come first and sequencia last, matching the placeholders of kChave and then
    // Num_Seq.
    QVariantList v = t.valores();
    v << sequencia;
    // A sequence of zero or less counts as no settlement without any query, and the table is
    // declared before it is counted.
    const bool existe = sequencia > 0 && base.garanteDeclarada(kBaixas)
                        && Consulta::escalar(base, QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE ") + kChave
                                                       + QStringLiteral(" AND Num_Seq = ?"), v)
                                   .toInt() > 0;
    if (!existe)
        Dialogo().mensagem(QStringLiteral("Esta duplicata não tem baixa"));
    return existe;
}

}  // namespace

void AbreDuplicatasPorRegistro(BaseDados& base, Consulta& lista, int filial, const QString& sistema, bool soEmAberto)
{
    base.garanteDeclarada(kDuplicat);
    QString sql = QStringLiteral("SELECT Filial, Sistema, Cod_Clifor, Duplicata, Data_Ent, Num_Regist, Valor, Data_Emi, "
                                 "Data_Ven, Saldo, Dias FROM DUPLICAT WHERE FILIAL = ? AND SISTEMA = ?");
    // Only non-zero balances are kept, so titles with a negative balance still show as open.
    if (soEmAberto)
        sql += QStringLiteral(" AND SALDO <> 0");
    // Titles without a register number come first.
    sql += QStringLiteral(" ORDER BY NUM_REGIST NULLS FIRST");
    lista.defineSql(sql, {filial, sistema});
    QString erro;
    // A failed query only shows its error; the caller gets no result flag.
    if (!lista.executa(&erro))
        Dialogo().erro(erro);
}

// Returns the index of the first text that starts with the prefix, ignoring case, or -1 when none
// does.
int PosicaoPorPrefixo(const QStringList& valores, const QString& prefixo)
{
    for (int i = 0; i < valores.size(); ++i)
        if (valores[i].startsWith(prefixo, Qt::CaseInsensitive))
            return i;
    return -1;
}

TotaisFilial TotalizaDuplicatasFilial(BaseDados& base, int filial, const QString& sistema, const QDate& hoje)
{
    // The limit is the customer's of the branch and ledger's first title.
    Dinheiro limite;
    // The customer is the Cod_Clifor of the first title in the branch and ledger range; with no
    // titles it stays 0 and the limit stays zero.
    int cliente = 0;
    {
        Tabela t(base, kDuplicat);
        t.defineFaixa({filial, sistema}, {filial, sistema});
        if (t.abre() && !t.vazia()) {
            t.primeiro();
            cliente = int(t.inteiro(QStringLiteral("Cod_Clifor")));
            QString sql = QStringLiteral("SELECT LimitCred FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?");
            QVariantList v{filial, cliente};
            // The Sistema condition is added only when the edition does not keep customers per
            // branch alone.
            if (!EdicaoClienteSoFilial(Sessao().EdicaoFilial)) {
                sql += QStringLiteral(" AND Sistema = ?");
                v << sistema;
            }
            limite = Dinheiro::deVariant(Consulta::escalar(base, sql, v));
        }
    }
    // The scope covers every customer, and the edition list is handed to the shared totaling; only
    // total, limit and balance are returned.
    EscopoTotais escopo;
    escopo.todosClientes = true;
    escopo.edicoesZeram = {10, 78, 126, 212, 260};
    const TotaisDuplicatas t = TotalizaDuplicatas(base, filial, sistema, cliente, limite, hoje, escopo);
    return {t.total, t.limite, t.saldo};
}

ChaveDuplicata LocalizaDuplicataPorNumero(BaseDados& base, int filial, const QString& sistema, const QString& numero)
{
    base.garanteDeclarada(kDuplicat);
    // Among titles sharing the number, the lowest customer code and then the earliest entry date
    // wins.
    Consulta q(base, QStringLiteral("SELECT COD_CLIFOR, DUPLICATA FROM DUPLICAT WHERE FILIAL = ? AND SISTEMA = ? AND DUPLICATA = ? "
                                    "ORDER BY COD_CLIFOR, DATA_ENT"),
               {filial, sistema, numero});
    Tabela t(base, kDuplicat);
    if (q.executa() && q.proximo()) {
        const QVariantList k{filial, sistema, q.valor(0).toInt(), q.valor(1).toString()};
        t.defineFaixa(k, k);
    } else {
        // With no match, the range falls back to the whole branch and ledger, so the first title
        // there is returned; an empty key comes back only when the range is empty.
        t.defineFaixa({filial, sistema}, {filial, sistema});
    }
    if (!t.abre() || t.vazia())
        return {};
    t.primeiro();
    return ChaveDoTitulo(t);
}

bool IniciaBaixaPorNumero(BaseDados& base, const ChaveDuplicata& titulo, const LembrancaBaixa& l, DadosBaixa* dados)
{
    // The order is permission, then recalculation, then reading the title; each failure stops
    // without filling dados.
    if (!permite(QStringLiteral("IncBaixaDpl")))
        return false;
    if (!RecalculaParaBaixa(titulo, &base))
        return false;
    const Titulo t = leTitulo(base, titulo);
    if (!t.existe) {
        Dialogo().erro(QStringLiteral("Duplicata não encontrada: ") + titulo.duplicata);
        return false;
    }
    DadosBaixa d;
    d.titulo = titulo;
    d.modo = QStringLiteral("I");
    // The proposed value is the whole current balance, and bank, history, account and dates come
    // from the last posting.
    d.valor = t.saldo;
    d.codBanco = l.codBanco;
    d.codHisto = l.codHisto;
    d.codContab = l.codContab;
    d.dataPag = l.dataPag;
    d.dataCon = l.dataCon;
    // dados may be null, and then only the check result is returned.
    if (dados)
        *dados = d;
    return true;
}

bool IniciaAlteracaoPorNumero(BaseDados& base, const ChaveDuplicata& titulo, int sequencia, DadosBaixa* dados)
{
    if (!permite(QStringLiteral("EditarBaixaDpl")))
        return false;
    if (!temBaixa(base, titulo, sequencia))
        return false;
    Tabela b(base, kBaixas);
    QVariantList k = titulo.valores();
    k << sequencia;
    b.defineFaixa(k, k);
    if (!b.abre() || b.vazia())
        return false;
    // The values are read from the one row that matches the key plus sequencia.
    const DadosBaixa d = DadosDaBaixa(b, titulo, sequencia);
    if (dados)
        *dados = d;
    return true;
}

bool AbreJurosPorNumero(int edicao, const DadosBaixa& d, qint64 diasTitulo)
{
    // An interest row is offered only in editions that allow it, only for new settlements and only
    // for overdue titles; for example, a title with Dias 5 in mode "I" gets it, while mode "A"
    // never does.
    return EdicaoJurosPorNumero(edicao) && d.modo != QLatin1String("A") && diasTitulo > 0;
}

bool GravaBaixaPorNumero(BaseDados& base, const DadosBaixa& d, const std::optional<Dinheiro>& juros, const QString& janela,
                         LembrancaBaixa& lembranca, ResultadoBaixa* resultado)
{
    const DadosSessao& s = Sessao();
    const int edicao = s.EdicaoFilial;
    const ChaveDuplicata& chave = d.titulo;
    const bool nova = d.modo != QLatin1String("A");
    QString erro;

    // The title's lock first, kept to the commit.
    TituloTravado trava(base, chave);
    // An empty error after a failed lock means the message was already handled, so nothing more is
    // shown.
    if (!trava.trava(&erro)) {
        if (!erro.isEmpty())
            Dialogo().erro(erro);
        return false;
    }
    const Tabela& titulo = trava.titulo();
    // Dias and TDoc_Cod come from the locked row, so the interest decision uses the title as it
    // stands under the lock.
    const qint64 dias = qRound64(titulo.numero(QStringLiteral("Dias")));
    const int tdocCod = int(titulo.inteiro(QStringLiteral("TDoc_Cod")));

    if (!VerificaDataProcessamento(QStringLiteral("FINANCEIRO"), d.dataPag))
        return false;
    if (d.codHisto == 0) {
        Dialogo().mensagem(QStringLiteral("Historico em branco"));
        return false;
    }
    // The operator is required only in editions with interest rows.
    if (EdicaoJurosPorNumero(edicao) && d.codCaixa == 0) {
        Dialogo().mensagem(QStringLiteral("Operador em branco"));
        return false;
    }
    const bool linhaJuros = AbreJurosPorNumero(edicao, d, dias);
    // When an interest row is due but the caller computed no interest, the posting stops before
    // any row is built.
    if (linhaJuros && !juros) {
        Dialogo().mensagem(QStringLiteral("Juros não calculados para esta baixa"));
        return false;
    }

    // The rows: the settlement, then the interest row.
    LinhaVariante l;
    l.valor = d.valor;
    l.codHisto = d.codHisto;
    l.dataPag = d.dataPag;
    l.dataCon = d.dataCon;
    l.codCaixa = d.codCaixa;
    l.reduzido = d.reduzido;
    l.codHisBx1 = d.codHisBx1;
    l.codHisBx2 = d.codHisBx2;
    l.contrRedu = d.contrRedu;
    l.codContab = d.codContab;
    l.codBanco = d.codBanco;
    l.nrCheque = d.nrCheque;
    l.obs1 = d.obs1;
    l.tdocCod = tdocCod;
    // The settlement row is index 0, and historicos keeps the same index as linhas.
    QList<LinhaVariante> linhas{l};
    QList<HistoricoBaixa> historicos{LeHistoricoBaixa(base, d.codHisto)};
    // The interest row is added only for a positive amount; its bank is the remembered one, not
    // the typed one.
    if (linhaJuros && *juros > Dinheiro()) {
        LinhaVariante j;
        j.valor = *juros;
        j.codHisto = HistoricoJurosBaixa;
        j.dataPag = d.dataPag;
        j.dataCon = d.dataCon;
        j.codCaixa = d.codCaixa;
        j.codBanco = lembranca.codBanco;
        j.tdocCod = tdocCod;
        linhas << j;
        historicos << LeHistoricoBaixa(base, HistoricoJurosBaixa);
    }

    BaixaPreparada p;
    p.titulo = chave;
    p.base = &base;
    p.baseLote = &BaseLoteContabil(base);
    p.nova = nova;
    p.numSeq = nova ? 0 : d.numSeq;
    // The interest question on the current row, then the interest account of each booked row.
    const HistoricoBaixa& atual = historicos.last();
    if (atual.perguntaJuros())
        p.deveJuro = Dialogo().okCancela(atual.descricao + QStringLiteral(" => ") + QStringLiteral("DUPLICATA: ") + chave.duplicata,
                                         QStringLiteral("Historico com opcao de juros/Despesas em aberto"));
    const ConfiguracaoBaixa cfg = LeConfiguracaoBaixa(base, chave.filial);
    // Entries are booked only when the branch's Contabil is "S", the title is not document type 2
    // in cheque-without-entries editions, and the document type allows booking.
    const bool lanca = cfg.contabil == QLatin1String("S") && !(EdicaoChequeSemContabil(edicao) && tdocCod == 2)
                       && BaixaLancaContabil(base, cfg.contabil, 0, d.codHisto, tdocCod);  // the document type's LancaContabil
    for (int i = 0; i < linhas.size(); ++i) {
        LinhaBaixaPreparada lp = PreparaLinha(linhas[i]);
        if (lanca) {
            RegraLancamento regra = RegraLancamentoVariantes();
            regra.perguntaContaJuros = true;
            if (historicos[i].contaDeJuros()) {
                QString legenda = QStringLiteral("Conta de juros");
                // In JanelaBaixaMod3 the legend names the side: ledger "0" gets Crédito, any other
                // gets Débito.
                if (janela == JanelaBaixaMod3)
                    legenda += chave.sistema == QLatin1String("0") ? QStringLiteral(" (Crédito)") : QStringLiteral(" (Débito)");
                regra.contaJurosPerguntada = PerguntaContaJuros(legenda, chave.codClifor);
            }
            lp.lancamentos = LancamentosVariante(chave, linhas[i], historicos[i], regra, s.LojaEmpresa);
        }
        p.linhas << lp;
    }
    // Earlier entries are removed only when an edit books new ones.
    p.removeAnteriores = lanca && !nova;
    p.liberaSpc = EdicaoSpcPorNumero(edicao);
    p.janelaLog = janela;
    p.acaoLog = nova ? QStringLiteral("I") : QStringLiteral("E");
    p.textoLog = TextoLogBaixa(nova ? QStringLiteral("Inclusao de Baixa de Duplicata ") : QStringLiteral("Edição de Baixa de Duplicata "),
                               chave, d.dataPag);

    ResultadoBaixa r;
    const bool ok = GravaBaixaPreparada(p, &r, &erro);
    // The lock is released right after the shared routine, before any message waits for the user.
    trava.solta();
    MostraAvisosBaixa(r.avisos);
    if (!ok) {
        Dialogo().erro(QStringLiteral("Baixa não gravada: ") + erro);
        return false;
    }

    // The remembered values change only after a successful posting.
    lembranca.dataPag = d.dataPag;
    lembranca.dataCon = d.dataCon;
    lembranca.codBanco = d.codBanco;
    lembranca.codHisto = d.codHisto;
    lembranca.codContab = d.codContab;

    // After the commit: the strip, the negative balance and the SPC reminder.
    if (EdicaoJurosPorNumero(edicao))
        ImprimeAutenticacaoBaixa(base, chave, r.sequencia, linhaJuros && juros ? *juros : Dinheiro());
    // The balance is read again after the commit, so a payment above the balance shows here.
    r.saldoNegativo = leTitulo(base, chave).saldo < Dinheiro();
    if (r.saldoNegativo)
        Dialogo().mensagem(QStringLiteral("Saldo negativo"));
    if (r.lembreteSpc)
        Dialogo().mensagem(AvisoExcluirSpc);
    if (resultado)
        *resultado = r;
    return true;
}

bool ExcluiBaixaPorNumero(BaseDados& base, const ChaveDuplicata& titulo, int sequencia, const QString& janela)
{
    if (!temBaixa(base, titulo, sequencia))
        return false;
    // This window's deletion uses no access code 126 context, checks the code first, skips the
    // date check and removes the entries marked Contabil "S".
    RegraExclusaoBaixa regra;
    regra.janela = janela;
    regra.contexto126 = false;
    regra.codigoPrimeiro = true;
    regra.verificaData = false;
    regra.contabilRemove = {QStringLiteral("S")};
    ContextoBaixa ctx;
    ctx.base = &base;
    return ExcluiBaixaDuplicata(titulo, sequencia, ctx, regra);
}
