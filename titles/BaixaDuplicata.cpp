/*
 * Holds the rules of the single-title settlement form: a customer's totals and list, the start of
 * a new settlement or of a change to one, writing it, and deleting it. A new settlement starts in
 * IniciaBaixa and a change in IniciaAlteracaoBaixa. Each fills a DadosBaixa (mode "I" or "A") that
 * the window edits and GravaBaixaDuplicata writes. LembrancaBaixa and the session's Ultimo* fields
 * carry the last settlement's values to the next one and are updated only after a successful
 * write. Deletion runs through exclui, in one or two transactions depending on whether the
 * company's data lives in another database.
 */
#include "titles/BaixaDuplicata.h"

#include "core/Etapas.h"
#include "core/Rotinas.h"
#include "core/Acesso.h"
#include "core/BaseDados.h"
#include "core/GuardaOperacao.h"
#include "core/Configuracao.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/LogSistema.h"
#include "core/Permissoes.h"
#include "core/Regional.h"
#include "core/Registro.h"
#include "core/Tabela.h"
#include "titles/AutenticacaoBaixa.h"
#include "titles/Duplicatas.h"
#include "titles/GravaBaixa.h"
#include "titles/LoteContabil.h"
#include "titles/SpcRecibos.h"
#include "titles/ChequeCartao.h"

#include <QTime>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Table file names declared before use, and the window name written to the system log.
const QString kDuplicat = QStringLiteral("Duplicat.DB");
const QString kBaixas = QStringLiteral("BAIXADPL.DB");
const QString kJanela = QStringLiteral("FoBaixaDupli");


// With no database in the context, the default one is used.
BaseDados& baseDe(const ContextoBaixa& ctx) { return ctx.base ? *ctx.base : BaseDados::Norvel(); }

// Opens the title's settlement `sequencia` in `b`; says so when it is not there.
bool abreBaixa(Tabela& b, const ChaveDuplicata& titulo, int sequencia)
{
    // The settlement key is the title's key followed by the sequence, used as both ends of the
    // range so only rows with that full key are opened.
    QVariantList chave = titulo.valores();
    chave << sequencia;
    b.defineFaixa(chave, chave);
    QString erro;
    if (!b.abre(&erro) || b.vazia()) {
        // Shows the driver's error when there is one, otherwise the fixed not-found text.
        Dialogo().erro(erro.isEmpty() ? QStringLiteral("Baixa não encontrada") : erro);
        return false;
    }
    return true;
}

using Historico = HistoricoBaixa;

// contabil is the branch's accounting mode (compared below with "S" and "A"); histDesc is the
// history of discount rows.
struct Configuracao {
    QString contabil;
    int histDesc = 0;
};

Configuracao leConfiguracao(BaseDados& base, int filial)
{
    // Gives an empty mode and history 0 when the table cannot be declared or the branch has no
    // row.
    Configuracao c;
    if (!base.garanteDeclarada(QStringLiteral("CRECFG.DB")))
        return c;
    Consulta q(base, QStringLiteral("SELECT Contabil, HistDesc FROM CRECFG WHERE Filial = ?"), {filial});
    if (q.executa() && q.proximo()) {
        c.contabil = q.valor(0).toString();
        c.histDesc = q.valor(1).toInt();
    }
    return c;
}

QVariant escalar(BaseDados& base, const QString& tabela, const QString& sql, const QVariantList& v)
{
    // Gives a null QVariant when the table cannot be declared, so callers get 0, false or an empty
    // text.
    if (!base.garanteDeclarada(tabela))
        return {};
    return Consulta::escalar(base, sql, v);
}

// existe stays false, with every other field zero or invalid, when the title is not found.
struct Titulo {
    bool existe = false;
    Dinheiro saldo;
    qint64 dias = 0;
    QDate vencimento;
    int tdocCod = 0;
    int nota = 0;
    int contratante = 0;
};

Titulo leTitulo(BaseDados& base, const ChaveDuplicata& t)
{
    Titulo r;
    if (!base.garanteDeclarada(kDuplicat))
        return r;
    Consulta q(base, QStringLiteral("SELECT Saldo, Dias, DATA_VEN, TDoc_Cod, Nota, Contratant FROM Duplicat WHERE ")
                     + ChaveDuplicata::condicao(),
               t.valores());
    // Columns are read by position, in the order of the SELECT above.
    if (q.executa() && q.proximo()) {
        r.existe = true;
        r.saldo = Dinheiro::deVariant(q.valor(0));
        r.dias = qRound64(q.valor(1).toDouble());
        r.vencimento = q.data(QStringLiteral("DATA_VEN"));
        // When the named read gives no valid date, the raw value is converted by Consulta::dataDe
        // instead.
        if (!r.vencimento.isValid())
            r.vencimento = Consulta::dataDe(q.valor(2));
        r.tdocCod = q.valor(3).toInt();
        r.nota = q.valor(4).toInt();
        r.contratante = q.valor(5).toInt();
    }
    return r;
}

QString nomeCliente(BaseDados& base, int filial, int codClifor)
{
    return escalar(base, QStringLiteral("Clifor.DB"), QStringLiteral("SELECT NOME FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                   {filial, codClifor})
        .toString();
}

// Launcher mode checks its named permissions.
bool permite(const QString& nome)
{
    const DadosSessao& s = Sessao();
    // Only a launcher session with a launcher user is checked; every other session is allowed
    // everything.
    if (!(s.ModoOsExec && s.UsuarioOsExec))
        return true;
    return TemPermissao(nome);
}

bool pedeCodigo126(const QString& operacao, const QString& tabela, const ChaveDuplicata& t)
{
    DadosSessao& s = Sessao();
    // The session keeps the operation, table and record text after the question, whatever the
    // answer.
    s.OperacaoAcesso = operacao;
    s.TabelaAcesso = tabela;
    s.RegistroAcesso = QStringLiteral("Cliente: ") + QString::number(t.codClifor) + QStringLiteral(" / Duplicata: ") + t.duplicata;
    return PedeSenhaAcesso(126);
}

// One settlement row as it will be written.
struct LinhaBaixa {
    // numSeq is 0 for every row built here.
    int numSeq = 0;
    Dinheiro valor;
    int codHisto = 0;
    Historico historico;
    int codContab = 0;
    // extra marks the discount and interest rows: they get only the common columns and no cheque
    // number in their entries.
    bool extra = false;
};

QVariantMap camposBaixa(const DadosBaixa& d, const LinhaBaixa& l, int tdocCod, const QDate& hoje, const QTime& agora,
                        bool completa)
{
    // completa false leaves out the columns that only the settlement row carries (see
    // CamposLinhaBaixa).
    return CamposLinhaBaixa(d, l.valor, l.codHisto, l.historico.tipoContabil, tdocCod, hoje, agora, completa).mapa();
}

// The form books one title at a time: each entry confirmed in its window.
RegraLancamento regraFormulario()
{
    RegraLancamento r;
    r.dialogo = true;
    return r;
}

}  // namespace

// --- totals and list

bool ClienteTemCartaoParaRetirar(BaseDados& base, int filial, int codClifor, int edicao)
{
    // Applies only in editions where EdicaoCartaoParaRetirar holds; then true when the customer's
    // ObservCred begins with '*'. A missing customer gives an empty text, so false.
    if (!EdicaoCartaoParaRetirar(edicao))
        return false;
    return Consulta::escalar(base, QStringLiteral("SELECT ObservCred FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                             {filial, codClifor})
        .toString()
        .startsWith(QLatin1Char('*'));
}

TotaisDuplicatas TotalizaDuplicatas(BaseDados& base, int filial, const QString& sistema, int codClifor,
                                    Dinheiro limiteCredito, const QDate& hoje, const EscopoTotais& escopo)
{
    TotaisDuplicatas r;
    r.limite = limiteCredito;
    // Editions in escopo.edicoesZeram count a title not yet due as 0 days late.
    const bool zera = escopo.edicoesZeram.contains(Sessao().EdicaoFilial);
    Tabela t(base, kDuplicat);
    // Covers all customers of the branch and ledger, or only the one given.
    if (escopo.todosClientes)
        t.defineFaixa({filial, sistema}, {filial, sistema});
    else
        t.defineFaixa({filial, sistema, codClifor}, {filial, sistema, codClifor});
    QString erro;
    if (!t.abre(&erro)) {
        Dialogo().erro(erro);
        return r;
    }
    for (t.primeiro(); !t.fim(); t.proximo()) {
        const Dinheiro saldo = t.dinheiro(QStringLiteral("Saldo"));
        // Zero and negative balances add to no total.
        if (saldo <= Dinheiro())
            continue;
        r.total += saldo;
        qint64 dias = t.inteiro(QStringLiteral("Dias"));
        // A title that can be edited gets its days late recomputed and stored: a due date 5 days
        // after today gives -5, or 0 in the zeroing editions. A title that cannot be edited keeps
        // its stored Dias.
        if (EditaRegistro(t)) {
            const QDate venc = t.data(QStringLiteral("DATA_VEN"));
            dias = venc.isValid() ? venc.daysTo(hoje) : 0;
            if (dias < 0 && zera)
                dias = 0;
            t.defineValor(QStringLiteral("Dias"), double(dias));
            // A failed write is cancelled and shown, and the title is still counted with the
            // recomputed days.
            if (!t.grava(&erro)) {
                t.cancela();
                Dialogo().erro(erro);
            }
        }
        // Only days above 0 count as overdue, so a title due today is counted as still to fall
        // due.
        if (dias > 0)
            r.vencido += saldo;
        else
            r.vencer += saldo;
    }
    // The room left under the credit limit. It is negative when the open total passes the limit: a
    // 1000.00 limit with 1200.00 open gives -200.00.
    r.saldo = limiteCredito - r.total;
    return r;
}

void AbreDuplicatasCliente(BaseDados& base, Consulta& lista, int filial, const QString& sistema, int codClifor,
                           bool soEmAberto, int edicao)
{
    base.garanteDeclarada(kDuplicat);
    // The values below are bound in the placeholders' order: ledger, customer, branch.
    QString sql = QStringLiteral("SELECT *\n  FROM DUPLICAT\n WHERE SISTEMA = ?\n   AND COD_CLIFOR = ?\n   AND FILIAL = ?");
    // SALDO <> 0 keeps negative balances too, unlike the > 0 used when counting earlier
    // instalments.
    if (soEmAberto)
        sql += QStringLiteral("\nAND SALDO <> 0");
    // Editions that settle by entry order list by entry date; the others list by due date.
    sql += EdicaoBaixaPorEntrada(edicao) ? QStringLiteral("\nORDER BY DATA_ENT") : QStringLiteral("\nORDER BY DATA_VEN");
    lista.defineSql(sql, {sistema, codClifor, filial});
    QString erro;
    if (!lista.executa(&erro))
        Dialogo().erro(erro);
}

// --- the settlement page

LembrancaBaixa LembrancaInicial(const QDate& hoje)
{
    const DadosSessao& s = Sessao();
    LembrancaBaixa l;
    l.dataPag = hoje;
    // Some editions book on the day after the payment.
    l.dataCon = EdicaoContabilDiaSeguinte(s.EdicaoFilial) ? hoje.addDays(1) : hoje;
    // Each remembered value is offered again only when its option is on and a value above 0 was
    // stored.
    if (s.RepeteHistoricoBaixa && s.UltimoHistoricoBaixa > 0)
        l.codHisto = s.UltimoHistoricoBaixa;
    if (s.RepeteContaContabilBaixa && s.UltimaContaContabilBaixa > 0)
        l.codContab = s.UltimaContaContabilBaixa;
    if (s.RepeteNegocioBaixa && s.UltimoNegocioBaixa > 0)
        l.codNegocio = s.UltimoNegocioBaixa;
    if (s.RepeteTipoPagtoBaixa && s.UltimoTipoPagtoBaixa > 0)
        l.dadirPagto = s.UltimoTipoPagtoBaixa;
    return l;
}

bool ReciboDisponivel(BaseDados& base, int edicao, int codHisto)
{
    // True only in receipt editions, and only for histories whose TIPO_HISTO is "1"; an unknown
    // history gives false.
    return EdicaoReciboBaixa(edicao)
        && escalar(base, QStringLiteral("HISTCC.DB"), QStringLiteral("SELECT TIPO_HISTO FROM HISTCC WHERE Cod_Histo = ?"), {codHisto}).toString()
               == QLatin1String("1");
}

PainelBaixa LePainelBaixa(BaseDados& base, const DadosBaixa& d, int edicao, const QDate& hoje)
{
    const Titulo t = leTitulo(base, d.titulo);
    PainelBaixa p;
    p.diasAtraso = t.dias;
    // The discount is offered only on ledger "0", outside change mode "A", in discount editions,
    // and only while today is strictly before a known due date.
    p.descontoVisivel = d.titulo.sistema == QLatin1String("0") && d.modo != QLatin1String("A") && EdicaoDescontoBaixa(edicao)
                        && t.vencimento.isValid() && hoje < t.vencimento;
    return p;
}

Dinheiro DescontoBaixa(const DadosBaixa& d, Dinheiro saldoTitulo)
{
    // Nothing for a typed value of 0 or less.
    if (d.descontoDigitado <= Dinheiro())
        return {};
    // A percentage takes precedence when both flags are set. It is applied to the title's balance
    // and cut, not rounded, to 4 places: 3 on 150.00 gives 4.50. A value gives itself; neither
    // flag gives nothing.
    if (d.descontoPercentual)
        return saldoTitulo.vezes(d.descontoDigitado, Dinheiro::deInteiro(100), 4, Dinheiro::Arredondamento::Corte);
    if (d.descontoValor)
        return d.descontoDigitado;
    return {};
}

bool IniciaBaixa(const ChaveDuplicata& titulo, const LembrancaBaixa& lembranca, DadosBaixa* dados,
                 LembrancaBaixa* novaLembranca, const ContextoBaixa& ctx)
{
    BaseDados& base = baseDe(ctx);
    DadosSessao& s = Sessao();
    const int edicao = s.EdicaoFilial;
    // The checks run in this order, each stopping the start with its own message or question:
    // permission, today's date against the lock, then access code 93 in the editions that require
    // it.
    if (!permite(QStringLiteral("IncBaixaDpl")))
        return false;
    if (!VerificaDataProcessamento(QStringLiteral("FINANCEIRO"), QDate::currentDate()))
        return false;
    if (EdicaoBaixaPedeSenha93(edicao) && !PedeSenhaAcesso(93))
        return false;
    LembrancaBaixa l = lembranca;
    // Editions with pending receipts start each settlement with none pending.
    if (EdicaoReciboPendente(edicao))
        l.reciboPendente = false;
    Titulo t = leTitulo(base, titulo);
    if (!t.existe) {
        Dialogo().erro(QStringLiteral("Duplicata não encontrada: ") + titulo.duplicata);
        return false;
    }
    if (EdicaoHistorico3(edicao) && t.vencimento.isValid()) {
        // Earlier instalments of this customer in this branch and ledger.
        const QVariant n = escalar(base, kDuplicat,
                                   QStringLiteral("SELECT COUNT(*) FROM DUPLICAT WHERE FILIAL = ? AND SISTEMA = ? "
                                                  "AND COD_CLIFOR = ? AND DATA_VEN < ? AND SALDO > 0"),
                                   {titulo.filial, titulo.sistema, titulo.codClifor, t.vencimento});
        // This is only a warning; the settlement still goes on.
        if (n.toLongLong() > 0)
            Dialogo().mensagem(QStringLiteral("Existem prestações em aberto, com vencimento anterior!"));
    }
    // The balance is recomputed before it is read again for the value to settle.
    if (!RecalculaParaBaixa(titulo, &base))
        return false;
    t = leTitulo(base, titulo);
    // A title already at 0 or below is refused, except in editions that allow settling it again.
    if (!EdicaoRebaixaQuitado(edicao) && t.saldo <= Dinheiro()) {
        Dialogo().mensagem(QStringLiteral("Este documento já está baixado!"));
        return false;
    }
    DadosBaixa d;
    d.titulo = titulo;
    d.modo = QStringLiteral("I");
    // A new settlement starts at the whole balance.
    d.valor = t.saldo;
    d.codBanco = l.codBanco;
    // Historico3 editions always start with their fixed history instead of the remembered one.
    d.codHisto = EdicaoHistorico3(edicao) ? HistoricoPadraoEdicoes3 : l.codHisto;
    d.codContab = l.codContab;
    d.reduzido = l.reduzido;
    d.codNegocio = l.codNegocio;
    d.dadirPagto = l.dadirPagto;
    d.dataPag = l.dataPag;
    d.dataCon = l.dataCon;
    // The outputs are written only when every check passed.
    if (dados)
        *dados = d;
    if (novaLembranca)
        *novaLembranca = l;
    return true;
}

DadosBaixa DadosDaBaixa(const Tabela& b, const ChaveDuplicata& titulo, int sequencia)
{
    DadosBaixa d;
    d.titulo = titulo;
    // Mode "A" marks a change of stored row numSeq. The discount and interest fields are not read
    // from the row, and GravaBaixaDuplicata writes discount and interest rows only for new
    // settlements.
    d.modo = QStringLiteral("A");
    d.numSeq = sequencia;
    d.dataPag = b.data(QStringLiteral("DATA_PAG"));
    d.dataCon = b.data(QStringLiteral("DATA_CON"));
    d.codHisto = int(b.inteiro(QStringLiteral("Cod_Histo")));
    d.valor = b.dinheiro(QStringLiteral("VALOR"));
    d.reduzido = int(b.inteiro(QStringLiteral("Reduzido")));
    d.codHisBx1 = int(b.inteiro(QStringLiteral("CodHisBx1")));
    d.codHisBx2 = int(b.inteiro(QStringLiteral("CodHisBx2")));
    d.contrRedu = int(b.inteiro(QStringLiteral("Contr_Redu")));
    d.codContab = int(b.inteiro(QStringLiteral("Cod_Contab")));
    d.codBanco = int(b.inteiro(QStringLiteral("Cod_Banco")));
    d.nrCheque = b.texto(QStringLiteral("NR_CHEQUE"));
    d.codCaixa = int(b.inteiro(QStringLiteral("Cod_Caixa")));
    d.dadirPagto = int(b.inteiro(QStringLiteral("DadirPagto")));
    d.codNegocio = int(b.inteiro(QStringLiteral("CodNegocio")));
    d.obs1 = b.texto(QStringLiteral("OBS1"));
    d.obs2 = b.texto(QStringLiteral("Obs2"));
    return d;
}

bool IniciaAlteracaoBaixa(const ChaveDuplicata& titulo, int sequencia, DadosBaixa* dados, const ContextoBaixa& ctx)
{
    BaseDados& base = baseDe(ctx);
    if (!permite(QStringLiteral("EditarBaixaDpl")))
        return false;
    Tabela b(base, kBaixas);
    if (!abreBaixa(b, titulo, sequencia))
        return false;
    // The lock date is checked against the stored payment date, before the access code is asked.
    if (!VerificaDataProcessamento(QStringLiteral("FINANCEIRO"), b.data(QStringLiteral("DATA_PAG"))))
        return false;
    if (!pedeCodigo126(QStringLiteral("A"), QStringLiteral("DUPLICAT"), titulo))
        return false;
    DadosBaixa d = DadosDaBaixa(b, titulo, sequencia);
    if (dados)
        *dados = d;
    return true;
}

bool GravaBaixaDuplicata(const DadosBaixa& d, LembrancaBaixa& lembranca, ResultadoBaixa* resultado, const ContextoBaixa& ctx)
{
    BaseDados& base = baseDe(ctx);
    DadosSessao& s = Sessao();
    const int edicao = s.EdicaoFilial;
    const ChaveDuplicata& chave = d.titulo;
    // Any mode other than "A" is a new settlement.
    const bool nova = d.modo != QLatin1String("A");
    // Ledger "0" alone asks for an operator, a payment method and interest.
    const bool receber = chave.sistema == QLatin1String("0");
    // The pending-receipt mark below is set before any check, so it stays in the memory even when
    // a later check returns false.
    QString erro;

    // Editions that print the receipt later mark a new settlement's receipt as pending.
    if (EdicaoReciboPendente(edicao) && nova)
        lembranca.reciboPendente = true;

    // The title's lock first, so no retry question can come once the writing has begun.
    TituloTravado trava(base, chave);
    // An empty error returns without a message.
    if (!trava.trava(&erro)) {
        if (!erro.isEmpty())
            Dialogo().erro(erro);
        return false;
    }
    const Tabela& titulo = trava.titulo();
    // These values are read from the locked row, not from the window's data.
    const Dinheiro saldoTitulo = titulo.dinheiro(QStringLiteral("Saldo"));
    const int tdocCod = int(titulo.inteiro(QStringLiteral("TDoc_Cod")));
    const int numNota = int(titulo.inteiro(QStringLiteral("Nota")));
    const int contratante = int(titulo.inteiro(QStringLiteral("Contratant")));

    // The accounting business unit, where the company requires one.
    if (s.ExigeNegocioContabil && d.codNegocio <= 0) {
        Dialogo().erro(QStringLiteral("Não selecionou negócio para contabilidade!"));
        return false;
    }
    // The payment date inside the open processing period.
    if (!VerificaDataProcessamento(QStringLiteral("FINANCEIRO"), d.dataPag))
        return false;
    // The history: given and registered.
    if (d.codHisto == 0) {
        Dialogo().mensagem(QStringLiteral("Historico em branco"));
        return false;
    }
    const Historico hist = LeHistoricoBaixa(base, d.codHisto);
    if (!hist.existe) {
        Dialogo().mensagem(QStringLiteral("Histórico não cadastrado: ") + QString::number(d.codHisto));
        return false;
    }
    // The operator, where the branch keeps a cash register.
    const bool fechaCaixa = escalar(base, QStringLiteral("Filial.DB"), QStringLiteral("SELECT FechaCaixa FROM Filial WHERE Filial = ?"),
                                    {s.CodigoFilial})
                                .toBool();
    // FechaCaixa is false when the branch table or row is missing, so no operator is asked then.
    if (fechaCaixa && receber && d.codCaixa == 0) {
        Dialogo().mensagem(QStringLiteral("Operador em branco"));
        return false;
    }
    // The payment method, where the edition requires one.
    if (EdicaoExigeDadir(edicao) && receber && d.dadirPagto == 0) {
        Dialogo().mensagem(QStringLiteral("Dadir de Pagamento em branco"));
        return false;
    }
    // The discount, computed from the typed values (never from an earlier attempt).
    Dinheiro desconto;
    // Only new settlements in discount editions take a discount, so a change never adds one.
    if (nova && EdicaoDescontoBaixa(edicao) && d.descontoDigitado > Dinheiro()) {
        if (!d.descontoPercentual && !d.descontoValor) {
            Dialogo().mensagem(QStringLiteral("Você deve escolher Percentual ou Valor para desconto!"));
            return false;
        }
        desconto = DescontoBaixa(d, saldoTitulo);
    }
    // The main row is the value less the discount: 150.00 with a 4.50 discount books 145.50, and
    // the discount goes in its own row.
    const Dinheiro valor = d.valor - desconto;
    // A discount or an interest past the money range is no amount to book.
    if (valor.foraDoLimite() || d.jurosBaixa.foraDoLimite()) {
        Dialogo().erro(MensagemValorForaDoLimite);
        return false;
    }
    // The cheque's number and bank, when the payment method goes through the card terminal.
    QString lancaFluxoCheque;
    int tipoTef = 0;
    // Without the payment-method table or row, the cheque checks and the cheque entry below are
    // skipped.
    if (d.dadirPagto != 0 && base.garanteDeclarada(QStringLiteral("DadirPgt.db"))) {
        Consulta q(base, QStringLiteral("SELECT LancaFluxoCheque, TipoTef FROM DadirPgt WHERE Codigo = ?"), {d.dadirPagto});
        if (q.executa() && q.proximo()) {
            lancaFluxoCheque = q.valor(0).toString();
            tipoTef = q.valor(1).toInt();
        }
    }
    // Terminal types 2 and 3, with integration on, need the cheque number, its bank and the bank's
    // number.
    if (s.IntegracaoTef && (tipoTef == 2 || tipoTef == 3)) {
        if (d.nrCheque.trimmed().isEmpty()) {
            Dialogo().mensagem(QStringLiteral("Numero do cheque não pode ser em branco!!!"));
            return false;
        }
        if (d.codBanco == 0) {
            Dialogo().mensagem(QStringLiteral("Banco do cheque não pode ser em branco!!!"));
            return false;
        }
        const QString numero = escalar(base, QStringLiteral("Banco.DB"),
                                       QStringLiteral("SELECT NUMERO FROM Banco WHERE Filial = ? AND Cod_Banco = ?"),
                                       {s.CodigoFilial, d.codBanco})
                                   .toString();
        if (numero.trimmed().isEmpty()) {
            Dialogo().mensagem(QStringLiteral("Numero do banco do cheque não pode ser em branco!!!"));
            return false;
        }
    }
    // The cheque or card entry: only for a new settlement (a change registered it already).
    std::optional<QVariantMap> cheque;
    if (nova && lancaFluxoCheque == QLatin1String("S")) {
        DadosChequeCartao c;
        c.filial = chave.filial;
        c.codBanco = d.codBanco;
        c.codClifor = chave.codClifor;
        c.numNota = numNota;
        c.numCheque = d.nrCheque;
        c.documento = chave.duplicata;
        c.sistema = chave.sistema;
        // The cheque or card entry is of the net value, after the discount.
        c.valor = valor;
        cheque = RegistraChequeCartao(c);
        if (!cheque) {
            Dialogo().mensagem(QStringLiteral("Lançamento de fluxo de caixa obrigatório para esta dadir de pagamento!!!"));
            return false;
        }
    }

    // The rows: the settlement, then the discount row, then the interest row.
    const Configuracao cfg = leConfiguracao(base, chave.filial);
    QList<LinhaBaixa> linhas;
    linhas << LinhaBaixa{0, valor, d.codHisto, hist, d.codContab, false};
    // The discount row takes the configured discount history and no counterpart account.
    if (!desconto.zero())
        linhas << LinhaBaixa{0, desconto, cfg.histDesc, LeHistoricoBaixa(base, cfg.histDesc), 0, true};
    // Interest is written only on ledger "0", for a new settlement, with a positive amount.
    const bool temJuros = receber && nova && d.jurosBaixa > Dinheiro();
    if (temJuros)
        linhas << LinhaBaixa{0, d.jurosBaixa, HistoricoJurosBaixa, LeHistoricoBaixa(base, HistoricoJurosBaixa), 0, true};

    // Interest or expenses still owed (when no interest row is written).
    bool deveJuro = false;
    if (!temJuros) {
        // The question is about the last row's history: the discount row's when there is one, the
        // settlement's otherwise. OK in okCancela means interest or expenses are still owed.
        const Historico& h = linhas.last().historico;
        if (h.deveHisto != QLatin1String("1"))
            deveJuro = Dialogo().okCancela(h.descricao + QStringLiteral(" => ") + QStringLiteral("DUPLICATA: ") + chave.duplicata,
                                           QStringLiteral("Historico com opcao de juros/Despesas em aberto"));
    }

    // The accounting entries of every row, main row first, each confirmed in turn.
    const QString nome = nomeCliente(base, chave.filial, chave.codClifor);
    const QDate hoje = QDate::currentDate();
    const QTime agora = QTime::currentTime();
    BaixaPreparada p;
    p.titulo = chave;
    p.base = &base;
    p.nova = nova;
    p.numSeq = d.numSeq;
    p.deveJuro = deveJuro;
    p.cheque = cheque;
    p.baseLote = &BaseLoteContabil(base, ctx.pastaEmpresaContabil);
    // removeAnteriores is set only for a change on a branch whose accounting mode is "S" or "A".
    p.removeAnteriores = !nova && (cfg.contabil == QLatin1String("S") || cfg.contabil == QLatin1String("A"));
    p.janelaLog = kJanela;
    p.acaoLog = nova ? QStringLiteral("I") : QStringLiteral("E");
    p.textoLog = TextoLogBaixa(nova ? QStringLiteral("Inclusao de Baixa de Duplicata ") : QStringLiteral("Edição de Baixa de Duplicata "),
                               chave, d.dataPag);
    for (const LinhaBaixa& l : linhas) {
        LinhaBaixaPreparada lp;
        lp.campos = camposBaixa(d, l, tdocCod, hoje, agora, !l.extra);
        // Each row is booked only when BaixaLancaContabil allows it for its history and document
        // type. Rows are prepared in order, so the main row's entries are confirmed first.
        if (BaixaLancaContabil(base, cfg.contabil, edicao, l.codHisto, tdocCod)) {
            BaixaContabil b = ContabilDaLinha(chave, l.valor, l.codHisto, l.historico);
            b.codContab = l.codContab;
            b.nrCheque = l.extra ? QString() : d.nrCheque;
            b.dataCon = d.dataCon;
            b.contratante = contratante;
            b.nomeCliente = nome;
            b.codNegocio = d.codNegocio;
            lp.lancamentos = MontaLancamentosBaixa(b, cfg.contabil, chave.sistema, s.LojaEmpresa, hoje, regraFormulario());
        }
        p.linhas << lp;
    }

    // The title's lock is kept through the transaction; nothing is shown until it ended.
    ResultadoBaixa r;
    // Warnings are shown before the error, on failure as on success; an empty error adds no
    // message.
    if (!GravaBaixaPreparada(p, &r, &erro)) {
        MostraAvisosBaixa(r.avisos);
        if (!erro.isEmpty())
            Dialogo().erro(QStringLiteral("Baixa não gravada: ") + erro);
        return false;
    }
    MostraAvisosBaixa(r.avisos);
    const bool lembreteSpc = r.lembreteSpc;

    // The values the window proposes next time: the settlement's own (never an extra row's).
    lembranca.dataPag = d.dataPag;
    lembranca.dataCon = d.dataCon;
    lembranca.codBanco = d.codBanco;
    lembranca.codHisto = d.codHisto;
    lembranca.codContab = d.codContab;
    lembranca.reduzido = d.reduzido;
    lembranca.codNegocio = d.codNegocio;
    lembranca.dadirPagto = d.dadirPagto;
    s.UltimoHistoricoBaixa = d.codHisto;
    s.UltimaContaContabilBaixa = d.codContab;
    s.UltimoNegocioBaixa = d.codNegocio;
    s.UltimoTipoPagtoBaixa = d.dadirPagto;

    // After the commit: the strip, the negative balance and the SPC reminder.
    if (EdicaoAutenticaBaixa(edicao) && receber)
        ImprimeAutenticacaoBaixa(base, chave, r.sequencia, temJuros ? d.jurosBaixa : Dinheiro());
    // The balance is read back after the commit, and after the strip, which carries the interest
    // only when an interest row was written.
    const Titulo depois = leTitulo(base, chave);
    r.saldoNegativo = depois.saldo < Dinheiro();
    if (r.saldoNegativo)
        Dialogo().mensagem(QStringLiteral("Saldo negativo"));
    r.lembreteSpc = lembreteSpc;
    if (lembreteSpc)
        Dialogo().mensagem(AvisoExcluirSpc);
    if (resultado)
        *resultado = r;
    return true;
}

ColunasBaixa CamposLinhaBaixa(const DadosBaixa& d, Dinheiro valor, int codHisto, const QString& tipoContabil, int tdocCod,
                             const QDate& hoje, const QTime& agora, bool completa)
{
    // Columns that every row carries: dates, time, value, history, cashier, the session user,
    // document type and bank.
    ColunasBaixa b;
    b.dataPag = d.dataPag;
    b.dataCon = d.dataCon;
    b.dataLanc = hoje;
    b.horaLanc = agora;
    b.valor = valor;
    b.codHisto = codHisto;
    b.codCaixa = d.codCaixa;
    b.pagoVend = Sessao().CodigoUsuario;
    b.tdocCod = tdocCod;
    // Extra rows carry this settlement's bank.
    b.codBanco = d.codBanco;
    if (!completa)
        return b;
    // Only the settlement itself takes its history's kind: a discount or interest row with "D"
    // would leave the instalment payments of the period closing.
    b.tipoBaixa = tipoContabil;
    b.codHisBx1 = d.codHisBx1;
    b.codHisBx2 = d.codHisBx2;
    b.reduzido = d.reduzido;
    b.contrRedu = d.contrRedu;
    b.codContab = d.codContab;
    b.nrCheque = d.nrCheque;
    b.dadirPagto = d.dadirPagto;
    // A business unit of 0 or less leaves the column at its default.
    if (d.codNegocio > 0)
        b.codNegocio = d.codNegocio;
    b.obs1 = d.obs1;
    b.obs2 = d.obs2;
    return b;
}

// --- deletion

namespace {
// Deletes one settlement row. comProblema selects the deletion of rows with a missing date. regra
// says where code 126 is asked, whether the lock date is checked, which accounting modes remove
// entries, and where the company's part is written.
bool exclui(const ChaveDuplicata& chave, int sequencia, const ContextoBaixa& ctx, bool comProblema,
            const RegraExclusaoBaixa& regra)
{
    BaseDados& base = baseDe(ctx);
    DadosSessao& s = Sessao();
    if (!permite(QStringLiteral("ExcluirBaixaDpl")))
        return false;
    Tabela b(base, kBaixas);
    if (!abreBaixa(b, chave, sequencia))
        return false;
    const QDate dataPag = b.data(QStringLiteral("DATA_PAG"));
    // The problem deletion refuses a row whose three dates are all valid.
    if (comProblema && dataPag.isValid() && b.data(QStringLiteral("DATA_CON")).isValid()
        && b.data(QStringLiteral("DATA_LANC")).isValid()) {
        Dialogo().mensagem(QStringLiteral("Esta baixa não tem problema de datas: use Excluir."));
        return false;
    }
    auto codigo126 = [&] {
        return regra.contexto126 ? pedeCodigo126(regra.operacao126, QStringLiteral("BAIXADPL"), chave) : PedeSenhaAcesso(126);
    };
    // With codigoPrimeiro, code 126 comes before the confirmation; otherwise it comes after the
    // reason and the date check.
    if (regra.codigoPrimeiro && !codigo126())
        return false;
    if (!Dialogo().confirma(QStringLiteral("Confirma exclusao da baixa ?\n\nNa tela a seguir, informe o motivo da exclusão com no mínimo 10 caracteres...")))
        return false;
    const std::optional<QString> motivo = Dialogo().pedeTexto(QStringLiteral("Informe o motivo da exclusão :"), QStringLiteral("Motivo :"));
    if (!motivo)
        return false;
    // The reason must have at least 10 characters after trimming: "  erro  " counts 4 and is
    // refused.
    if (motivo->trimmed().size() < 10) {
        Dialogo().erro(QStringLiteral("ATENÇÃO : Baixa de duplicata não excluida, você precisa informar o motivo da exclusão... tente novamente!"));
        return false;
    }
    // A row without payment date cannot be checked against the lock date (such rows are why
    // the problem deletion exists).
    if (regra.verificaData && !(comProblema && !dataPag.isValid())
        && !VerificaDataProcessamento(QStringLiteral("FINANCEIRO"), dataPag))
        return false;
    if (!regra.codigoPrimeiro && !codigo126())
        return false;
    // The configuration and the batch come from the company's database when the rule names one.
    BaseDados& baseConfig = regra.baseEmpresa ? *regra.baseEmpresa : base;
    const QString contabil = leConfiguracao(baseConfig, chave.filial).contabil;
    const QString nome = NomeBaixa(chave, sequencia) + (regra.loja.isEmpty() ? QString() : QStringLiteral(" da loja ") + regra.loja);
    MovimentoLote lote;
    lote.loja = regra.loja;
    // Entries are removed only when the branch's accounting mode is one of the rule's.
    if (regra.contabilRemove.contains(contabil))
        lote.remocoes.append({chave, sequencia});
    lote.descricao = QStringLiteral("exclusão da baixa ") + nome;
    lote.falha = QStringLiteral("A baixa ") + nome + QStringLiteral(" foi excluída, mas seus lançamentos contábeis não: ");
    BaseDados& baseLote = BaseLoteContabil(baseConfig, ctx.pastaEmpresaContabil);
    const QString log = TextoLogBaixa(comProblema ? QStringLiteral("Exclusão de Baixa de Duplicata (Error) ")
                                                  : QStringLiteral("Exclusão de Baixa de Duplicata "),
                                      chave, dataPag)
                        + QStringLiteral("|Motivo:") + *motivo;
    // The company's part: entries, what hangs on the settlement there, the audit line.
    auto parteEmpresa = [&](BaseDados& empresa, InteracaoAdiada& adiada, QString* e) {
        // Runs in whichever transaction holds it: the store's when the databases are one, its own
        // otherwise. Any deferred error fails it.
        if (!GravaMovimentoLote(empresa, baseLote, lote, e))
            return false;
        if (regra.removeDaEmpresa && !regra.removeDaEmpresa(empresa, dataPag, e))
            return false;
        GravaLogSistema(s.CodigoFilial, regra.janela, QStringLiteral("X"), s.CodigoUsuario, QString(), log);
        return !adiada.houveErro();
    };
    QString erro;
    InteracaoAdiada adiada;
    // A company database equal to the store's counts as one database.
    const bool separada = regra.baseEmpresa && regra.baseEmpresa != &base;
    bool ok;
    {
        GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
        // With one database, the company's part runs first, then the row is deleted and the
        // balance recomputed, all in one commit.
        ok = operacao.ativa() && (separada || parteEmpresa(base, adiada, &erro)) && b.exclui(&erro)
          && RecalculaSaldoDuplicata(chave, &base) && !adiada.houveErro() && operacao.confirma(&erro);
    }
    if (ok && separada) {
        // The settlement is gone from its store; the company's part follows in its own transaction.
        Etapa(QStringLiteral("baixa"), QStringLiteral("loja confirmada"));
        BaseDados& empresa = *regra.baseEmpresa;
        QString e;
        bool okEmpresa;
        {
            GuardaOperacao operacao(empresa, &e, GuardaOperacao::Propria);
            // The same deferred-message holder spans both transactions, and its messages are shown
            // after the second.
            okEmpresa = operacao.ativa() && parteEmpresa(empresa, adiada, &e) && operacao.confirma(&e);
        }
        adiada.mostra();
        // Once the store has committed, the deletion stands, so a failed company part is reported
        // and the call still returns true.
        if (!okEmpresa) {
            if (regra.falhaEmpresa)
                regra.falhaEmpresa(e);
            else
                Dialogo().erro(lote.falha + e);
            return true;
        }
        MostraLotesAplicados(AplicaLotesPendentes(empresa, lote.chave));
        return true;
    }
    // Deferred messages are shown before the error.
    adiada.mostra();
    if (!ok) {
        if (!erro.isEmpty())
            Dialogo().erro(QStringLiteral("Baixa não excluída: ") + erro);
        return false;
    }
    MostraLotesAplicados(AplicaLotesPendentes(base, lote.chave));
    return true;
}
}  // namespace

bool ExcluiBaixaDuplicata(const ChaveDuplicata& titulo, int sequencia, const ContextoBaixa& ctx,
                          const RegraExclusaoBaixa& regra)
{
    return exclui(titulo, sequencia, ctx, false, regra);
}

bool ExcluiBaixaComProblema(const ChaveDuplicata& titulo, int sequencia, const ContextoBaixa& ctx)
{
    // The problem deletion always uses a default-constructed rule.
    return exclui(titulo, sequencia, ctx, true, {});
}
