/*
 * Builds, writes and removes the accounting entries of settlements: a batch header per branch, day
 * and batch type, the entries, and a record that ties each entry to its title, sequence, store and
 * origin. MontaLancamentosBaixa turns a settlement into a customer entry and a counterpart and
 * passes them through a replaceable confirmation hook. GravaMovimentoLote writes a whole movement
 * of removals, entries, sums, rows and log lines. The target is the title database, another schema
 * on PostgreSQL, or on SQLite a JSON queue row that AplicaLotesPendentes applies in order. A key
 * in LoteCtbAplicado keeps a queued movement from being written twice.
 */
#include "titles/LoteContabil.h"

#include "core/Etapas.h"
#include "core/ChaveRepetida.h"
#include "core/BaseDados.h"
#include "core/Declaracao.h"
#include "core/Empresas.h"
#include "core/GravacaoPreparada.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/GuardaOperacao.h"
#include "core/Interacao.h"
#include "core/LogSistema.h"
#include "core/Tabela.h"

#include <QJsonArray>
#include <QSqlError>
#include <QSqlQuery>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <QSet>
#include <memory>

namespace {
const QString kLote = QStringLiteral("LOTECTB.DB");
const QString kItens = QStringLiteral("Loteictb.DB");
const QString kRegistros = QStringLiteral("LctoCtbBaixa.DB");

// One process-wide confirmation hook. It stays empty until DefineJanelaLancaContabil or
// JanelaLancaContabilDaPostagem sets it, and while it is empty entries go through unconfirmed.
JanelaLancaContabil& janela()
{
    static JanelaLancaContabil j;
    return j;
}

// The four values that name one entry, both in Loteictb and in the records of LctoCtbBaixa.
struct ChaveItem {
    int filial, numLote, tipoLote;
    qint64 autoinc;
};
// Accounting batches a dead session left queued go in as soon as its company is opened again.
const bool aplicaNaAbertura = (RegistraAberturaBase([](BaseDados& base) { MostraLotesAplicados(AplicaLotesPendentes(base)); }), true);

}  // namespace

// The accounting date's year, month and day digits are read as one number, so every day gets a
// batch number of its own; an invalid date gives 0.
int NumeroLoteContabil(const QDate& dataCon)
{
    return dataCon.isValid() ? dataCon.toString(QStringLiteral("yyyyMMdd")).toInt() : 0;
}

bool BaixaLancaContabil(BaseDados& baseTitulos, const QString& contabil, int edicao, int codHisto, int tdocCod)
{
    // Only the accounting modes S and A book; after that, one edition's history and a document
    // type whose LancaContabil is N are left out.
    if (contabil != QLatin1String("S") && contabil != QLatin1String("A"))
        return false;
    if (edicao == EdicaoSemHistorico7 && codHisto == HistoricoNaoContabilEdicao8)
        return false;
    QString erro;
    // When TIPOD_CC cannot be declared or has no row for the type, the settlement books; the
    // declaration error is dropped.
    if (baseTitulos.garanteDeclarada(QStringLiteral("TIPOD_CC.DB"), &erro)) {
        const QVariant lanca = Consulta::escalar(baseTitulos, QStringLiteral("SELECT LancaContabil FROM TIPOD_CC WHERE TDoc_Cod = ?"),
                                                 {tdocCod});
        if (lanca.isValid() && lanca.toString() == QLatin1String("N"))
            return false;
    }
    return true;
}

QList<LancamentoContabil> MontaLancamentosBaixa(const BaixaContabil& b, const QString& contabil,
                                                const QString& sistema, int lojaEmpresa, const QDate& hoje,
                                                const RegraLancamento& regra)
{
    QList<LancamentoContabil> r;
    // Ledger 0 is taken as receivables: it picks the batch type and the debit and credit sides
    // below.
    const bool receber = sistema == QLatin1String("0");
    const bool s = contabil == QLatin1String("S");
    // Mode S books both entries; mode A books only the counterpart, and only when the rule allows
    // it.
    const bool a = regra.bookaContabilA && contabil == QLatin1String("A");
    LancamentoContabil base;
    base.titulo = b.titulo;
    base.filial = b.titulo.filial;
    base.numLote = NumeroLoteContabil(b.dataCon);
    base.tipoLote = receber ? TipoLoteReceber : TipoLotePagar;
    // A settlement without a positive business code takes lojaEmpresa.
    base.codNegocio = b.codNegocio > 0 ? b.codNegocio : lojaEmpresa;
    base.dtMovim = b.dataCon;
    base.dtLancam = hoje;
    // Ano_Mes is the accounting date's year and month; the launch date is the day given as hoje.
    base.anoMes = b.dataCon.toString(QStringLiteral("yyyyMM"));
    base.valor = b.valor;
    base.documento = b.titulo.duplicata;
    base.numBaixa = b.numSeq;
    base.codClifor = b.titulo.codClifor;
    // The history text is the description, a dash and the title number; comNome adds the
    // customer's name for the rules that ask for it.
    const QString texto = b.descHisto + QStringLiteral(" - ") + b.titulo.duplicata;
    const QString comNome = texto + QLatin1Char(' ') + b.nomeCliente;

    if (s) {
        LancamentoContabil c = base;
        c.historico = regra.nomeNoCliente ? comNome : texto;
        // The contracting party's account replaces the customer's only when the rule asks for it
        // and the settlement carries one (1 or more).
        c.codReduz = regra.contratante && b.contratante >= 1 ? b.contratante : b.titulo.codClifor;
        // Example: receivables without the swap credit the customer (1) and debit the counterpart
        // (0), and payables give 0 and 1; a D settlement under trocaD turns the customer side to 0
        // on receivables and to 1 on payables.
        const bool debito = regra.trocaD && b.tipoContabil == QLatin1String("D");
        // Receivables credit the customer, payables debit the supplier; a discount swaps them.
        c.dC = (receber != debito) ? QStringLiteral("1") : QStringLiteral("0");
        // A batch prefix replaces the history text, and an interest history (type 2) takes the
        // interest prefix and the asked interest account as it stands. Without a prefix, only a
        // type 2 history of kind J changes the account: the asked one if positive, else the
        // history's own interest account if positive.
        if (!regra.prefixoBaixa.isEmpty()) {
            const bool juros = b.tipoHisto == QLatin1String("2");
            c.historico = (juros ? regra.prefixoJuros : regra.prefixoBaixa) + b.titulo.duplicata + QLatin1Char(' ') + b.nomeCliente;
            if (juros)
                c.codReduz = regra.contaJurosPerguntada;
        } else if (b.tipoHisto == QLatin1String("2") && b.tipoContabil == QLatin1String("J")) {
            if (regra.perguntaContaJuros) {
                if (regra.contaJurosPerguntada > 0)
                    c.codReduz = regra.contaJurosPerguntada;
            } else if (b.ctaJuros > 0) {
                c.codReduz = b.ctaJuros;
            }
        }
        r << c;
    }
    // The counterpart needs an account: a zero codContab writes none, even in mode S.
    if ((s || a) && b.codContab != 0) {
        LancamentoContabil p = base;
        // The counterpart's own description, when present, replaces the history's in its text.
        const QString textoP = b.descContrapartida.isEmpty()
                                   ? texto
                                   : b.descContrapartida + QStringLiteral(" - ") + b.titulo.duplicata;
        p.historico = regra.nomeNaContrapartida ? textoP + QLatin1Char(' ') + b.nomeCliente : textoP;
        p.codReduz = b.codContab;
        // The cheque number goes on the counterpart only.
        if (regra.chequeNaContrapartida)
            p.cheque = b.nrCheque;
        p.dC = receber ? QStringLiteral("0") : QStringLiteral("1");
        p.contrapartida = true;
        r << p;
    }
    // Under a dialog rule, each entry passes through the confirmation hook in order, customer
    // entry first, and the hook may change it in place before it is returned.
    if (regra.dialogo)
        for (LancamentoContabil& l : r)
            ConfirmaLancamentoContabil(l);
    return r;
}

int PerguntaContaJuros(const QString& legenda, int codigoCliente)
{
    // Asks until a positive whole number is typed; text or zero shows a message and asks again,
    // while cancelling returns codigoCliente.
    for (;;) {
        const std::optional<QString> t =
            Dialogo().pedeTexto(legenda, QStringLiteral("Codigo"), QString::number(codigoCliente));
        if (!t)
            return codigoCliente;
        bool ok = false;
        const int conta = t->trimmed().toInt(&ok);
        if (ok && conta > 0)
            return conta;
        Dialogo().mensagem(QStringLiteral("Conta de juros inválida: informe um código numérico."));
    }
}

void DefineJanelaLancaContabil(JanelaLancaContabil j) { janela() = std::move(j); }

// Installs j for the posting's lifetime and keeps the hook it replaces; the destructor puts that
// hook back, so nested postings restore in reverse order.
JanelaLancaContabilDaPostagem::JanelaLancaContabilDaPostagem(JanelaLancaContabil j) : m_anterior(std::move(janela()))
{
    janela() = std::move(j);
}

JanelaLancaContabilDaPostagem::~JanelaLancaContabilDaPostagem() { janela() = std::move(m_anterior); }

void ConfirmaLancamentoContabil(LancamentoContabil& l)
{
    if (janela())
        janela()(l);
}

// The first folder that opens wins: the company folder given, then the session's accounting
// folder, then the title database itself.
BaseDados& BaseLoteContabil(BaseDados& baseTitulos, const QString& pastaEmpresaContabil)
{
    if (!pastaEmpresaContabil.isEmpty())
        if (BaseDados* b = BaseDados::daPasta(pastaEmpresaContabil))
            return *b;
    const QString pasta = Sessao().DiretorioContabilidade;
    if (!pasta.isEmpty())
        if (BaseDados* b = BaseDados::daPasta(pasta))
            return *b;
    return baseTitulos;
}

namespace {
const QString kNumeroItem = QStringLiteral("Autoincremento");
// The entry fields written, in the order of the statement; SQLite numbers the entry itself,
// after them.
const QStringList kCamposItem{QStringLiteral("Filial"),    QStringLiteral("Num_Lote"),   QStringLiteral("Tipo_Lote"),
                              QStringLiteral("CodNegocio"), QStringLiteral("Dt_Movim"),   QStringLiteral("Dt_Lancam"),
                              QStringLiteral("Ano_Mes"),    QStringLiteral("Cod_Reduz"),  QStringLiteral("Vlr_Contab"),
                              QStringLiteral("D_C"),        QStringLiteral("Documento"),  QStringLiteral("Num_Baixa"),
                              QStringLiteral("Cod_Clifor"), QStringLiteral("Historico"),  QStringLiteral("Cheque"),
                              QStringLiteral("Marcacao")};

// The writers of the batch header, the entries and our records of them: a run's, kept for all
// its titles, or prepared for this write. A schema view lives for one call: never a run's.
struct TabelasLancamento {
    // Each writer is the run's kept one when daExecucao holds; otherwise it is one built in the
    // matching optional for this write only.
    TabelasLancamento(BaseDados& base, bool daExecucao)
        : cabecalho(GravacaoDaVez(base, kLote, cabecalhoProprio, daExecucao)),
          itens(GravacaoDaVez(base, kItens, itensProprios, daExecucao)),
          registros(GravacaoDaVez(base, kRegistros, registrosProprios, daExecucao))
    {
    }
    // These optionals are declared before the references, so they are already constructed when the
    // initialisers hand them to GravacaoDaVez.
    std::optional<GravacaoPreparada> cabecalhoProprio, itensProprios, registrosProprios;
    GravacaoPreparada &cabecalho, &itens, &registros;
    // Headers written by this write; never kept for a run, since a title rolled back to its
    // savepoint takes its header with it.
    QSet<QString> cabecalhos;
};

// SQLite numbers the entry itself (the last column); PostgreSQL's sequence numbers it, and a
// clashing key is skipped and read back as none.
const QString& sqlInsereItem(bool pg)
{
    // Built once per kind. The 16 fields, plus Autoincremento on SQLite, give 17 placeholders
    // written as one ? and sixteen , ?; PostgreSQL adds the conflict clause and returns the
    // number.
    static const auto monta = [](bool postgres) {
        QStringList colunas = kCamposItem;
        if (!postgres)
            colunas << kNumeroItem;
        QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                          .arg(NomeTabelaSql(kItens), colunas.join(QStringLiteral(", ")),
                               QStringLiteral(", ?").repeated(colunas.size() - 1));
        if (postgres)
            sql += QStringLiteral(" ON CONFLICT DO NOTHING RETURNING ") + kNumeroItem;
        return sql;
    };
    static const QString sqlite = monta(false), postgres = monta(true);
    return pg ? postgres : sqlite;
}

// The entry (and its batch header, the first time in `cabecalhos`) written; sets autoincremento.
// As a post of the entry table: SQLite numbers it as the highest plus one, inside a transaction
// of its own unless the caller's operation already holds the write lock (the insert is one
// statement: a failure leaves nothing to undo); PostgreSQL's sequence numbers it, and a clashing
// key is refused without aborting.
bool insereLancamento(BaseDados& baseLote, LancamentoContabil& l, TabelasLancamento& tabelas, QString* erro)
{
    QSet<QString>& cabecalhos = tabelas.cabecalhos;
    // Headers are keyed by branch, batch number and batch type, so one write tries each header
    // once, however many entries share it.
    const QString chaveLote = QStringLiteral("%1/%2/%3").arg(l.filial).arg(l.numLote).arg(l.tipoLote);
    if (!cabecalhos.contains(chaveLote)) {
        // The first settlement of the day creates the header; another desk may be doing
        // the same right now, and whichever comes second leaves the header as it is.
        static const QStringList kCabecalho{QStringLiteral("Filial"), QStringLiteral("Num_Lote"), QStringLiteral("Tipo_Lote"),
                                            QStringLiteral("Dt_Movim")};
        QStringList campos = kCabecalho;
        QVariantList valores{l.filial, l.numLote, l.tipoLote, l.dtMovim};
        if (!l.sistemaLote.isEmpty()) {
            campos << QStringLiteral("Sistema");
            valores << l.sistemaLote;
        }
        // insereSeAusente leaves an existing header untouched, so a header written first by
        // another desk is no failure.
        if (!tabelas.cabecalho.insereSeAusente(campos, valores, nullptr, erro))
            return false;
        cabecalhos.insert(chaveLote);
    }

    const Tabela& itens = tabelas.itens.tabela();
    const bool pg = baseLote.tipo() == TipoBase::PostgreSQL;
    ComandoPreparado* insere = tabelas.itens.prepara(sqlInsereItem(pg), erro);
    if (!insere)
        return false;
    // A summary entry names no title.
    const bool resumo = l.documento.isEmpty();
    // A null QVariant leaves a summary entry's document, settlement number and customer empty in
    // the row.
    const QVariant nada;
    const QVariantList valores{l.filial, l.numLote, l.tipoLote, l.codNegocio, l.dtMovim, l.dtLancam, l.anoMes, l.codReduz,
                               l.valor.paraVariant(), l.dC, resumo ? nada : QVariant(l.documento),
                               resumo ? nada : QVariant(l.numBaixa), resumo ? nada : QVariant(l.codClifor), l.historico,
                               l.cheque, l.marcacao};
    ComandoPreparado& q = *insere;
    // Values are bound by position in kCamposItem order, each converted by paraGravar for its
    // column.
    for (int i = 0; i < valores.size(); ++i)
        q.liga(i, itens.paraGravar(kCamposItem[i], valores[i]));

    // SQLite numbers the entry by a read before the insert: both in one transaction, the caller's
    // or its own (undone when the guard goes unconfirmed).
    QString e;
    std::optional<GuardaOperacao> operacao;
    auto falhou = [&](const QSqlError& se) {
        DefineErro(erro, BaseDados::textoFalha(se));
        return false;
    };
    if (!pg) {
        if (!operacao.emplace(baseLote, &e).ativa()) {
            DefineErro(erro, e);
            return false;
        }
        // Highest number plus one; an empty table starts at 1.
        static const QString sqlNumero =
            QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(kNumeroItem, NomeTabelaSql(kItens));
        ComandoPreparado* numero = tabelas.itens.prepara(sqlNumero, erro);
        if (!numero)
            return false;
        ComandoPreparado& n = *numero;
        if (!n.executa() || !n.proximo())
            return falhou(n.erro());
        l.autoincremento = n.valor(0).toLongLong();
        n.termina();
        // The number fills the seventeenth placeholder, after the sixteen fields.
        q.liga(int(valores.size()), itens.paraGravar(kNumeroItem, l.autoincremento));
    }
    bool gravou;
    {
        // Only the insert itself runs under the database's writing turn.
        BaseDados::VezDeEscrever vez(baseLote);
        gravou = q.executa();
    }
    if (!gravou)
        return falhou(q.erro());
    if (pg) {
        // No affected row means ON CONFLICT skipped a clashing key; it is reported as a repeated
        // key, not as a database failure.
        if (q.afetadas() == 0) {
            q.termina();
            DefineErro(erro, TextoChaveRepetida(itens.nomeSql()));
            return false;
        }
        // RETURNING gives the number the sequence assigned; with no row back it stays 0 and fails
        // below.
        l.autoincremento = q.proximo() ? q.valor(0).toLongLong() : 0;
    }
    q.termina();
    if (operacao && !operacao->confirma(&e)) {
        DefineErro(erro, e);
        return false;
    }
    // A non-positive number fails the write, since the record and any sum are keyed on it.
    if (l.autoincremento <= 0) {
        DefineErro(erro, QStringLiteral("Lançamento contábil gravado sem número"));
        return false;
    }
    return true;
}

// Our record of the entry, by the statement kept for the write.
bool registraLancamento(BaseDados& baseLote, const LancamentoContabil& l, TabelasLancamento& tabelas, QString* erro)
{
    // Prepared through the records writer, so a run reuses one statement across its titles.
    ComandoPreparado* registro = tabelas.registros.prepara(
        QStringLiteral("INSERT INTO LctoCtbBaixa (Filial, Num_Lote, Tipo_Lote, Autoincremento, Fil_Titulo, SISTEMA, "
                       "Cod_Clifor, DUPLICATA, DATA_ENT, Num_Seq, Tipo, Loja, Origem) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        erro);
    if (!registro)
        return false;
    // Tipo marks the entry as a counterpart (P) or a customer entry (C); store and origin let
    // RemoveLancamentosBaixa and RemoveLancamentosOrigem find it again.
    const QVariantList valores{l.filial, l.numLote, l.tipoLote, l.autoincremento, l.titulo.filial, l.titulo.sistema,
                               l.titulo.codClifor, l.titulo.duplicata, l.titulo.dataEnt, l.numBaixa,
                               l.contrapartida ? QStringLiteral("P") : QStringLiteral("C"), l.loja, l.origem};
    ComandoPreparado& q = *registro;
    for (int i = 0; i < valores.size(); ++i)
        q.liga(i, baseLote.paraLigar(valores[i]));
    const bool ok = q.executa();
    if (!ok)
        DefineErro(erro, q.erro().text());
    q.termina();
    return ok;
}

// The entries and our records of them.
bool apagaItens(BaseDados& baseLote, const QList<ChaveItem>& apagar, QString* erro)
{
    // Each entry is deleted before its record; the first failure stops the loop and leaves earlier
    // deletions in place.
    for (const ChaveItem& c : apagar) {
        const QVariantList v{c.filial, c.numLote, c.tipoLote, c.autoinc};
        Consulta item(baseLote, QStringLiteral("DELETE FROM Loteictb WHERE Filial = ? AND Num_Lote = ? AND Tipo_Lote = ? "
                                               "AND Autoincremento = ?"), v);
        if (!item.executa(erro))
            return false;
        Consulta reg(baseLote, QStringLiteral("DELETE FROM LctoCtbBaixa WHERE Filial = ? AND Num_Lote = ? "
                                              "AND Tipo_Lote = ? AND Autoincremento = ?"), v);
        if (!reg.executa(erro))
            return false;
    }
    return true;
}
}  // namespace

namespace {
bool gravaLancamentos(BaseDados& baseLote, QList<LancamentoContabil>& lancamentos, QString* erro, bool daExecucao)
{
    // An empty list returns at once, without declaring the tables.
    if (lancamentos.isEmpty())
        return true;
    if (!baseLote.garanteDeclarada(kLote, erro) || !baseLote.garanteDeclarada(kItens, erro)
        || !baseLote.garanteDeclarada(kRegistros, erro))
        return false;
    TabelasLancamento tabelas(baseLote, daExecucao);
    // Each entry is inserted with its header and then recorded, since the record needs the number
    // the insert assigned; the first failure stops the rest.
    for (LancamentoContabil& l : lancamentos)
        if (!insereLancamento(baseLote, l, tabelas, erro) || !registraLancamento(baseLote, l, tabelas, erro))
            return false;
    return true;
}

bool somaLancamento(BaseDados& baseLote, const SomaLote& soma, QString* erro, bool daExecucao)
{
    // An amount out of range is refused before anything is read or written.
    if (soma.lancamento.valor.foraDoLimite()) {
        DefineErro(erro, MensagemValorForaDoLimite);
        return false;
    }
    if (!baseLote.garanteDeclarada(kLote, erro) || !baseLote.garanteDeclarada(kItens, erro)
        || !baseLote.garanteDeclarada(QStringLiteral("LctoCtbSoma.DB"), erro))
        return false;
    // The key's mapping is joined to its entry, so a mapping whose entry was deleted reads as
    // absent.
    Consulta q(baseLote, QStringLiteral("SELECT l.Vlr_Contab, l.Filial, l.Num_Lote, l.Tipo_Lote, l.Autoincremento "
                                        "FROM LctoCtbSoma s JOIN Loteictb l ON l.Filial = s.Filial AND l.Num_Lote = s.Num_Lote "
                                        "AND l.Tipo_Lote = s.Tipo_Lote AND l.Autoincremento = s.Autoincremento WHERE s.Chave = ?"),
               {soma.chave});
    if (!q.executa(erro))
        return false;
    if (q.proximo()) {
        // Example: the key's entry holds 100.00 and this sum adds 25.50, leaving 125.50; a total
        // past the money range fails.
        const std::optional<Dinheiro> total = q.dinheiro(QStringLiteral("Vlr_Contab")).mais(soma.lancamento.valor);
        if (!total) {
            DefineErro(erro, MensagemValorForaDoLimite);
            return false;
        }
        Consulta u(baseLote, QStringLiteral("UPDATE Loteictb SET Vlr_Contab = ? WHERE Filial = ? AND Num_Lote = ? AND Tipo_Lote = ? "
                                            "AND Autoincremento = ?"),
                   {total->paraVariant(), q.valor(1), q.valor(2), q.valor(3), q.valor(4)});
        return u.executa(erro);
    }
    // The first amount, or the entry was removed meanwhile: a new one from here on.
    LancamentoContabil l = soma.lancamento;
    // A fresh set of writers, so the header is checked again for this entry.
    TabelasLancamento tabelas(baseLote, daExecucao);
    if (!insereLancamento(baseLote, l, tabelas, erro))
        return false;
    // Any stale mapping of the key goes before the new one is stored.
    Consulta apaga(baseLote, QStringLiteral("DELETE FROM LctoCtbSoma WHERE Chave = ?"), {soma.chave});
    Consulta marca(baseLote, QStringLiteral("INSERT INTO LctoCtbSoma (Chave, Filial, Num_Lote, Tipo_Lote, Autoincremento) "
                                            "VALUES (?, ?, ?, ?, ?)"),
                   {soma.chave, l.filial, l.numLote, l.tipoLote, l.autoincremento});
    return apaga.executa(erro) && marca.executa(erro);
}
}  // namespace

bool GravaLancamentosBaixa(BaseDados& baseLote, QList<LancamentoContabil>& lancamentos, QString* erro)
{
    // Uses the run's kept writers, so a posting reuses them across its titles.
    return gravaLancamentos(baseLote, lancamentos, erro, true);
}

bool RemoveLancamentosBaixa(BaseDados& baseLote, BaseDados& baseTitulos, const ChaveDuplicata& t, int sequencia,
                            QString* erro, const QString& loja)
{
    if (!baseLote.garanteDeclarada(kItens, erro) || !baseLote.garanteDeclarada(kRegistros, erro))
        return false;
    QList<ChaveItem> apagar;
    {
        // Our records match on the full title key, the sequence and the store; COALESCE turns a
        // null store into empty, so an empty loja matches records with no store.
        Consulta q(baseLote,
                   QStringLiteral("SELECT Filial, Num_Lote, Tipo_Lote, Autoincremento FROM LctoCtbBaixa "
                                  "WHERE Fil_Titulo = ? AND SISTEMA = ? AND Cod_Clifor = ? AND DUPLICATA = ? "
                                  "AND DATA_ENT = ? AND Num_Seq = ? AND COALESCE(Loja, '') = ?"),
                   {t.filial, t.sistema, t.codClifor, t.duplicata, t.dataEnt, sequencia,
                    loja.isEmpty() ? QStringLiteral("") : loja});
        if (!q.executa(erro))
            return false;
        while (q.proximo())
            apagar << ChaveItem{int(q.valor(0).toInt()), int(q.valor(1).toInt()), int(q.valor(2).toInt()),
                                q.valor(3).toLongLong()};
    }
    // Entries booked before our records existed: the old match, only when it cannot reach
    // another title (same branch, customer and number, another entry date or ledger).
    QList<ChaveItem> antigos;
    // Entries without records are looked for only when no store is given.
    if (loja.isEmpty()) {
        Consulta q(baseLote,
                   QStringLiteral("SELECT l.Filial, l.Num_Lote, l.Tipo_Lote, l.Autoincremento FROM Loteictb l "
                                  "WHERE l.Filial = ? AND l.Cod_Clifor = ? AND l.Documento = ? AND l.Num_Baixa = ? "
                                  "AND NOT EXISTS (SELECT 1 FROM LctoCtbBaixa r WHERE r.Filial = l.Filial "
                                  "AND r.Num_Lote = l.Num_Lote AND r.Tipo_Lote = l.Tipo_Lote "
                                  "AND r.Autoincremento = l.Autoincremento)"),
                   {t.filial, t.codClifor, t.duplicata, sequencia});
        if (!q.executa(erro))
            return false;
        while (q.proximo())
            antigos << ChaveItem{int(q.valor(0).toInt()), int(q.valor(1).toInt()), int(q.valor(2).toInt()),
                                 q.valor(3).toLongLong()};
    }
    if (!antigos.isEmpty()) {
        if (!baseTitulos.garanteDeclarada(QStringLiteral("BAIXADPL.DB"), erro))
            return false;
        QString e;
        // Example: number N of customer C settled at sequence 1 in two titles with different entry
        // dates counts 1 here, so the old entries, which could belong to either title, stay.
        const QVariant outros = Consulta::escalar(
            baseTitulos,
            QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE Filial = ? AND Cod_Clifor = ? AND DUPLICATA = ? "
                           "AND Num_Seq = ? AND NOT (SISTEMA = ? AND DATA_ENT = ?)"),
            {t.filial, t.codClifor, t.duplicata, sequencia, t.sistema, t.dataEnt}, &e);
        // A failed count is an error, not a reason to delete.
        if (!outros.isValid()) {
            DefineErro(erro, e);
            return false;
        }
        if (outros.toLongLong() == 0)
            apagar << antigos;
    }
    return apagaItens(baseLote, apagar, erro);
}

namespace {
// The entries an origin booked, through the register's index on it.
bool itensDaOrigem(BaseDados& baseLote, const QString& origem, QList<ChaveItem>* itens, QString* erro)
{
    if (!baseLote.garanteDeclarada(kItens, erro) || !baseLote.garanteDeclarada(kRegistros, erro))
        return false;
    // Finds entries through their records' Origem, so an entry without a record is not reached.
    Consulta q(baseLote, QStringLiteral("SELECT Filial, Num_Lote, Tipo_Lote, Autoincremento FROM LctoCtbBaixa WHERE Origem = ?"),
               {origem});
    if (!q.executa(erro))
        return false;
    while (q.proximo())
        *itens << ChaveItem{int(q.valor(0).toInt()), int(q.valor(1).toInt()), int(q.valor(2).toInt()), q.valor(3).toLongLong()};
    return true;
}
}  // namespace

bool RemoveLancamentosOrigem(BaseDados& baseLote, const QString& origem, QString* erro)
{
    // An empty origin names no entries, so nothing is removed.
    if (origem.isEmpty())
        return true;
    QList<ChaveItem> apagar;
    // The origin's keys are gathered first and then deleted.
    return itensDaOrigem(baseLote, origem, &apagar, erro) && apagaItens(baseLote, apagar, erro);
}

// --- batch work that lands in another company's database

namespace {
// The queue lives in the title database; the applied keys live in the batch database and are
// written in the same transaction as the movement.
const QString kPendentes = QStringLiteral("LoteCtbPendente.DB");
const QString kAplicados = QStringLiteral("LoteCtbAplicado.DB");

void etapaLote(const QString& passo) { Etapa(QStringLiteral("lote"), passo); }

// The title key travels as an object with its entry date in ISO form, and tituloJson reads it
// back.
QJsonObject jsonTitulo(const ChaveDuplicata& t)
{
    return {{QStringLiteral("filial"), t.filial}, {QStringLiteral("sistema"), t.sistema},
            {QStringLiteral("cliente"), t.codClifor}, {QStringLiteral("duplicata"), t.duplicata},
            {QStringLiteral("entrada"), t.dataEnt.toString(Qt::ISODate)}};
}

ChaveDuplicata tituloJson(const QJsonObject& o)
{
    return {o.value(QStringLiteral("filial")).toInt(), o.value(QStringLiteral("sistema")).toString(),
            o.value(QStringLiteral("cliente")).toInt(), o.value(QStringLiteral("duplicata")).toString(),
            QDate::fromString(o.value(QStringLiteral("entrada")).toString(), Qt::ISODate)};
}

QString dataJson(const QDate& d) { return d.toString(Qt::ISODate); }
QDate jsonData(const QJsonValue& v) { return QDate::fromString(v.toString(), Qt::ISODate); }

QJsonObject jsonLancamento(const LancamentoContabil& l)
{
    return QJsonObject{
        {QStringLiteral("titulo"), jsonTitulo(l.titulo)},
        {QStringLiteral("filial"), l.filial},
        {QStringLiteral("lote"), l.numLote},
        {QStringLiteral("tipo"), l.tipoLote},
        {QStringLiteral("negocio"), l.codNegocio},
        {QStringLiteral("movim"), dataJson(l.dtMovim)},
        {QStringLiteral("lancam"), dataJson(l.dtLancam)},
        {QStringLiteral("anoMes"), l.anoMes},
        {QStringLiteral("conta"), l.codReduz},
        // Amounts as ten-thousandths in text: exact, whatever their size.
        {QStringLiteral("valor"), QString::number(l.valor.decimos4OuMarca())},
        {QStringLiteral("dc"), l.dC},
        {QStringLiteral("documento"), l.documento},
        {QStringLiteral("baixa"), l.numBaixa},
        {QStringLiteral("cliente"), l.codClifor},
        {QStringLiteral("historico"), l.historico},
        {QStringLiteral("cheque"), l.cheque},
        {QStringLiteral("contrapartida"), l.contrapartida},
        {QStringLiteral("loja"), l.loja},
        {QStringLiteral("origem"), l.origem},
        {QStringLiteral("marcacao"), l.marcacao},
        {QStringLiteral("sistemaLote"), l.sistemaLote},
    };
}

// Missing keys read as 0, empty text or false, and an unreadable date reads as invalid.
LancamentoContabil lancamentoJson(const QJsonObject& o)
{
    LancamentoContabil l;
    l.titulo = tituloJson(o.value(QStringLiteral("titulo")).toObject());
    l.filial = o.value(QStringLiteral("filial")).toInt();
    l.numLote = o.value(QStringLiteral("lote")).toInt();
    l.tipoLote = o.value(QStringLiteral("tipo")).toInt();
    l.codNegocio = o.value(QStringLiteral("negocio")).toInt();
    l.dtMovim = jsonData(o.value(QStringLiteral("movim")));
    l.dtLancam = jsonData(o.value(QStringLiteral("lancam")));
    l.anoMes = o.value(QStringLiteral("anoMes")).toString();
    l.codReduz = o.value(QStringLiteral("conta")).toInt();
    // Example: the text 1234500 gives 123.45.
    l.valor = Dinheiro::deDecimos4(o.value(QStringLiteral("valor")).toString().toLongLong());
    l.dC = o.value(QStringLiteral("dc")).toString();
    l.documento = o.value(QStringLiteral("documento")).toString();
    l.numBaixa = o.value(QStringLiteral("baixa")).toInt();
    l.codClifor = o.value(QStringLiteral("cliente")).toInt();
    l.historico = o.value(QStringLiteral("historico")).toString();
    l.cheque = o.value(QStringLiteral("cheque")).toString();
    l.contrapartida = o.value(QStringLiteral("contrapartida")).toBool();
    l.loja = o.value(QStringLiteral("loja")).toString();
    l.origem = o.value(QStringLiteral("origem")).toString();
    l.marcacao = o.value(QStringLiteral("marcacao")).toString();
    l.sistemaLote = o.value(QStringLiteral("sistemaLote")).toString();
    return l;
}

// A value with its type, so a date goes back as a date and an amount keeps every digit.
QJsonValue jsonValor(const QVariant& v)
{
    // Null and invalid become JSON null. The typed objects d, h, dh, i and n let valorJson restore
    // dates, times and numbers; other types travel as their text.
    if (!v.isValid() || v.isNull())
        return QJsonValue::Null;
    switch (v.typeId()) {
    case QMetaType::QDate:
        return QJsonObject{{QStringLiteral("d"), v.toDate().toString(Qt::ISODate)}};
    case QMetaType::QTime:
        return QJsonObject{{QStringLiteral("h"), v.toTime().toString(Qt::ISODateWithMs)}};
    case QMetaType::QDateTime:
        return QJsonObject{{QStringLiteral("dh"), v.toDateTime().toString(Qt::ISODateWithMs)}};
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Integers of any width go as the text of a long long and come back as long long.
        return QJsonObject{{QStringLiteral("i"), QString::number(v.toLongLong())}};
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits read back as the same double.
        return QJsonObject{{QStringLiteral("n"), QString::number(v.toDouble(), 'g', 17)}};
    default:
        return v.toString();
    }
}

QVariant valorJson(const QJsonValue& j)
{
    if (j.isNull() || j.isUndefined())
        return {};
    if (j.isBool())
        return j.toBool();
    // A plain string comes back as a string, so a value the default case sent as text stays text.
    if (j.isString())
        return j.toString();
    const QJsonObject o = j.toObject();
    if (o.contains(QStringLiteral("d")))
        return QDate::fromString(o.value(QStringLiteral("d")).toString(), Qt::ISODate);
    if (o.contains(QStringLiteral("h")))
        return QTime::fromString(o.value(QStringLiteral("h")).toString(), Qt::ISODateWithMs);
    if (o.contains(QStringLiteral("dh")))
        return QDateTime::fromString(o.value(QStringLiteral("dh")).toString(), Qt::ISODateWithMs);
    if (o.contains(QStringLiteral("i")))
        return o.value(QStringLiteral("i")).toString().toLongLong();
    if (o.contains(QStringLiteral("n")))
        return o.value(QStringLiteral("n")).toString().toDouble();
    // An object with none of the known keys reads as no value.
    return {};
}

QByteArray serializa(const MovimentoLote& m)
{
    // Everything goes in one compact JSON object of arrays: removals, entries, sums, store,
    // origins, origin values, rows and log lines.
    QJsonArray linhas, logs;
    for (const LinhaMovimento& l : m.linhas) {
        QJsonObject campos;
        for (auto c = l.campos.cbegin(); c != l.campos.cend(); ++c)
            campos.insert(c.key(), jsonValor(c.value()));
        linhas.append(QJsonObject{{QStringLiteral("tabela"), l.tabela}, {QStringLiteral("campos"), campos}});
    }
    for (const LogMovimento& g : m.logs)
        logs.append(QJsonObject{{QStringLiteral("momento"), g.momento.toString(Qt::ISODateWithMs)},
                                {QStringLiteral("filial"), g.filial},
                                {QStringLiteral("janela"), g.janela},
                                {QStringLiteral("acao"), g.acao},
                                {QStringLiteral("usuario"), g.usuario},
                                {QStringLiteral("tabela"), g.tabela},
                                {QStringLiteral("texto"), g.texto}});
    QJsonArray rem, lanc, somas, valores;
    for (const auto& r : m.remocoes)
        rem.append(QJsonObject{{QStringLiteral("titulo"), jsonTitulo(r.first)}, {QStringLiteral("seq"), r.second}});
    for (const ValorOrigem& v : m.valoresOrigem)
        valores.append(QJsonObject{{QStringLiteral("origem"), v.origem}, {QStringLiteral("valor"), QString::number(v.valor.decimos4OuMarca())}});
    for (const LancamentoContabil& l : m.lancamentos)
        lanc.append(jsonLancamento(l));
    for (const SomaLote& so : m.somas)
        somas.append(QJsonObject{{QStringLiteral("chave"), so.chave}, {QStringLiteral("lancamento"), jsonLancamento(so.lancamento)}});
    return QJsonDocument(QJsonObject{{QStringLiteral("remocoes"), rem}, {QStringLiteral("lancamentos"), lanc},
                                     {QStringLiteral("somas"), somas}, {QStringLiteral("loja"), m.loja},
                                     {QStringLiteral("origens"), QJsonArray::fromStringList(m.origens)},
                                     {QStringLiteral("valoresOrigem"), valores},
                                     {QStringLiteral("linhas"), linhas}, {QStringLiteral("logs"), logs}})
        .toJson(QJsonDocument::Compact);
}

bool desserializa(const QByteArray& texto, MovimentoLote& m)
{
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(texto, &e);
    // Only an unreadable text or a non-object fails; missing arrays leave the lists as they were,
    // and found items are appended to m.
    if (e.error != QJsonParseError::NoError || !d.isObject())
        return false;
    m.loja = d.object().value(QStringLiteral("loja")).toString();
    for (const QJsonValue& v : d.object().value(QStringLiteral("origens")).toArray())
        m.origens << v.toString();
    for (const QJsonValue& v : d.object().value(QStringLiteral("remocoes")).toArray()) {
        const QJsonObject o = v.toObject();
        m.remocoes.append({tituloJson(o.value(QStringLiteral("titulo")).toObject()), o.value(QStringLiteral("seq")).toInt()});
    }
    for (const QJsonValue& v : d.object().value(QStringLiteral("valoresOrigem")).toArray()) {
        const QJsonObject o = v.toObject();
        m.valoresOrigem.append({o.value(QStringLiteral("origem")).toString(),
                                Dinheiro::deDecimos4(o.value(QStringLiteral("valor")).toString().toLongLong())});
    }
    for (const QJsonValue& v : d.object().value(QStringLiteral("lancamentos")).toArray())
        m.lancamentos << lancamentoJson(v.toObject());
    for (const QJsonValue& v : d.object().value(QStringLiteral("somas")).toArray()) {
        const QJsonObject o = v.toObject();
        m.somas.append({o.value(QStringLiteral("chave")).toString(), lancamentoJson(o.value(QStringLiteral("lancamento")).toObject())});
    }
    for (const QJsonValue& v : d.object().value(QStringLiteral("linhas")).toArray()) {
        const QJsonObject o = v.toObject();
        LinhaMovimento l;
        l.tabela = o.value(QStringLiteral("tabela")).toString();
        const QJsonObject campos = o.value(QStringLiteral("campos")).toObject();
        for (auto c = campos.begin(); c != campos.end(); ++c)
            l.campos.insert(c.key(), valorJson(c.value()));
        m.linhas << l;
    }
    for (const QJsonValue& v : d.object().value(QStringLiteral("logs")).toArray()) {
        const QJsonObject o = v.toObject();
        m.logs << LogMovimento{QDateTime::fromString(o.value(QStringLiteral("momento")).toString(), Qt::ISODateWithMs),
                               o.value(QStringLiteral("filial")).toInt(), o.value(QStringLiteral("janela")).toString(),
                               o.value(QStringLiteral("acao")).toString(), o.value(QStringLiteral("usuario")).toString(),
                               o.value(QStringLiteral("tabela")).toString(), o.value(QStringLiteral("texto")).toString()};
    }
    return true;
}

// Whether a settlement may have entries to remove: our records of it, or an entry of its number
// booked before the records existed (RemoveLancamentosBaixa tells which are its own). One kept
// statement, so a run's new settlements, which mostly have none, skip the lookup.
bool temLancamentosDaBaixa(BaseDados& baseLote, const ChaveDuplicata& t, int sequencia, bool daExecucao, bool* tem,
                           QString* erro)
{
    if (!baseLote.garanteDeclarada(kItens, erro) || !baseLote.garanteDeclarada(kRegistros, erro))
        return false;
    // The run's records writer when daExecucao holds; otherwise one built here for this call.
    std::optional<GravacaoPreparada> propria;
    GravacaoPreparada& g = GravacaoDaVez(baseLote, kRegistros, propria, daExecucao);
    ComandoPreparado* q =
        g.prepara(QStringLiteral("SELECT 1 FROM LctoCtbBaixa WHERE Fil_Titulo = ? AND SISTEMA = ? AND Cod_Clifor = ? "
                                 "AND DUPLICATA = ? AND DATA_ENT = ? AND Num_Seq = ? UNION ALL "
                                 "SELECT 1 FROM Loteictb WHERE Filial = ? AND Cod_Clifor = ? AND Documento = ? AND Num_Baixa = ?"),
                  erro);
    if (!q)
        return false;
    // The title's date is converted by paraLigar for the records; the old-style half matches only
    // branch, customer, number and sequence.
    const QVariantList valores{t.filial,   t.sistema, t.codClifor, t.duplicata, baseLote.paraLigar(t.dataEnt),
                               sequencia,  t.filial,  t.codClifor, t.duplicata, sequencia};
    for (int i = 0; i < valores.size(); ++i)
        q->liga(i, valores[i]);
    if (!q->executa()) {
        DefineErro(erro, BaseDados::textoFalha(q->erro()));
        return false;
    }
    *tem = q->proximo();
    q->termina();
    return true;
}

// An origin's entries set to a new amount, after the removals of their settlements.
bool defineValorOrigem(BaseDados& baseLote, const ValorOrigem& v, QString* erro)
{
    // Every entry of the origin takes the same new amount; a zero or negative amount removes them
    // instead.
    switch (v.valor.sinal()) {
    case Dinheiro::Sinal::ForaDoLimite:
        // No amount: taken for nothing, it would remove the origin's entries.
        DefineErro(erro, MensagemValorForaDoLimite);
        return false;
    case Dinheiro::Sinal::Negativo:
    case Dinheiro::Sinal::Zero:
        return RemoveLancamentosOrigem(baseLote, v.origem, erro);
    case Dinheiro::Sinal::Positivo:
        break;
    }
    QList<ChaveItem> itens;
    if (!itensDaOrigem(baseLote, v.origem, &itens, erro))
        return false;
    for (const ChaveItem& c : std::as_const(itens)) {
        Consulta u(baseLote, QStringLiteral("UPDATE Loteictb SET Vlr_Contab = ? WHERE Filial = ? AND Num_Lote = ? AND Tipo_Lote = ? "
                                            "AND Autoincremento = ?"),
                   {v.valor.paraVariant(), c.filial, c.numLote, c.tipoLote, c.autoinc});
        if (!u.executa(erro))
            return false;
    }
    return true;
}

// The movement itself, inside an open operation on `baseLote`; `daExecucao` false for a database
// made for this call.
bool escreveMovimento(BaseDados& baseLote, BaseDados& baseTitulos, MovimentoLote& m, QString* erro, bool daExecucao = true)
{
    // Order matters. Origins and settlements are cleared before the new entries go in, so a
    // settlement's fresh entries are not the ones removed. Origin amounts are set after the
    // removals, then come sums, rows and log lines.
    for (const QString& o : m.origens)
        if (!RemoveLancamentosOrigem(baseLote, o, erro))
            return false;
    for (const auto& r : m.remocoes) {
        // When the lookup finds neither a record nor an old-style entry, RemoveLancamentosBaixa
        // and its queries are skipped.
        bool tem = true;
        if (!temLancamentosDaBaixa(baseLote, r.first, r.second, daExecucao, &tem, erro)
            || (tem && !RemoveLancamentosBaixa(baseLote, baseTitulos, r.first, r.second, erro, m.loja)))
            return false;
    }
    for (const ValorOrigem& v : m.valoresOrigem)
        if (!defineValorOrigem(baseLote, v, erro))
            return false;
    if (!gravaLancamentos(baseLote, m.lancamentos, erro, daExecucao))
        return false;
    // Sums come after the plain entries, each adding to its key's entry or creating it.
    for (const SomaLote& so : m.somas)
        if (!somaLancamento(baseLote, so, erro, daExecucao))
            return false;
    for (const LinhaMovimento& l : m.linhas) {
        if (!baseLote.garanteDeclarada(l.tabela, erro))
            return false;
        QStringList marcas;
        QVariantList valores;
        // Column names and values both follow the map's key order, so the placeholders line up
        // with the columns.
        for (auto c = l.campos.cbegin(); c != l.campos.cend(); ++c) {
            marcas << QStringLiteral("?");
            valores << c.value();
        }
        Consulta q(baseLote,
                   QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(NomeTabelaSql(l.tabela), l.campos.keys().join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                   valores);
        if (!q.executa(erro))
            return false;
    }
    // Log lines go to the batch database, inside the same operation as the movement.
    for (const LogMovimento& g : m.logs)
        if (!GravaLinhaLogSistema(baseLote, g.momento, g.filial, g.janela, g.acao, g.usuario, g.tabela, g.texto, erro))
            return false;
    return true;
}

// One queued row: its number, key, target folder, description, failure prefix and JSON content.
struct Pendente {
    qint64 numero = 0;
    QString chave, pasta, descricao, falha;
    QByteArray conteudo;
};

// Applies one queued movement; false with `erro` when it could not (it stays queued).
bool aplica(BaseDados& baseTitulos, const Pendente& p, bool* escreveu, QString* erro)
{
    *escreveu = false;
    // The batch database is opened from the folder recorded when the movement was queued.
    BaseDados* lote = BaseDados::daPasta(p.pasta, erro);
    if (!lote)
        return false;
    MovimentoLote m;
    if (!desserializa(p.conteudo, m)) {
        DefineErro(erro, QStringLiteral("Movimento contábil pendente ilegível"));
        return false;
    }
    if (!lote->garanteDeclarada(kAplicados, erro))
        return false;
    // Runs in its own transaction on the batch database, apart from any on the title database.
    GuardaOperacao operacao(*lote, erro, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return false;
    // A key already in LoteCtbAplicado means the movement went in earlier: nothing is written
    // again and escreveu stays false.
    const QVariant ja = Consulta::escalar(*lote, QStringLiteral("SELECT 1 FROM LoteCtbAplicado WHERE Chave = ?"), {p.chave}, erro);
    bool ok = true;
    if (!ja.isValid()) {
        *escreveu = true;
        ok = escreveMovimento(*lote, baseTitulos, m, erro);
        if (ok) {
            // The key is stored in the same transaction as the movement, so both commit or neither
            // does.
            Consulta marca(*lote, QStringLiteral("INSERT INTO LoteCtbAplicado (Chave, Aplicado) VALUES (?, ?)"),
                           {p.chave, QDateTime::currentDateTime()});
            ok = marca.executa(erro);
        }
    }
    if (!ok) {
        operacao.desfaz();
        return false;
    }
    if (!operacao.confirma(erro))
        return false;
    etapaLote(QStringLiteral("aplicado"));
    Consulta feito(baseTitulos, QStringLiteral("UPDATE LoteCtbPendente SET Aplicado = ? WHERE Numero = ?"),
                   {QDateTime::currentDateTime(), p.numero});
    // Unmarked, it is found applied by its key the next time.
    feito.executa();
    return true;
}
}  // namespace

bool MovimentoLote::vazio() const
{
    // Empty only when every list is empty, so even a lone log line is written.
    return origens.isEmpty() && remocoes.isEmpty() && valoresOrigem.isEmpty() && lancamentos.isEmpty() && somas.isEmpty()
        && linhas.isEmpty() && logs.isEmpty();
}

void LotesAplicados::junta(const LotesAplicados& outro)
{
    // Delayed descriptions accumulate and the message is rebuilt from all of them; the latest
    // non-empty failure replaces the earlier one, and a pending own movement stays flagged once
    // seen.
    atrasados << outro.atrasados;
    atraso = atrasados.isEmpty() ? QString()
                                 : QStringLiteral("Lançamentos contábeis aplicados com atraso: ") + atrasados.join(QStringLiteral("; "));
    if (!outro.falha.isEmpty())
        falha = outro.falha;
    propriaPendente = propriaPendente || outro.propriaPendente;
}

bool GravaMovimentoLote(BaseDados& baseTitulos, BaseDados& baseLote, MovimentoLote& m, QString* erro)
{
    // An empty movement opens no operation and writes nothing.
    if (m.vazio())
        return true;
    // Joins the caller's operation on the title database when one is open, else opens its own;
    // conclui closes it with the result.
    GuardaOperacao operacao(baseTitulos, erro);
    if (!operacao.ativa())
        return false;
    bool ok;
    // The same database means the same object, or on PostgreSQL the same schema.
    const bool mesmaBase = &baseLote == &baseTitulos
                        || (baseTitulos.tipo() == TipoBase::PostgreSQL && baseLote.esquema() == baseTitulos.esquema());
    if (mesmaBase) {
        ok = escreveMovimento(baseTitulos, baseTitulos, m, erro);
    } else if (baseTitulos.tipo() == TipoBase::PostgreSQL) {
        std::unique_ptr<BaseDados> vista = baseTitulos.vistaDoEsquema(baseLote, erro);
        // The schema view is made for this call, so daExecucao is false and no run's writers are
        // kept for it.
        ok = vista && escreveMovimento(*vista, baseTitulos, m, erro, false);
    } else {
        // On SQLite the movement waits as a queue row under a fresh key, written inside the title
        // database's operation; the key is left in m.chave for the caller to note.
        m.chave = QUuid::createUuid().toString(QUuid::WithoutBraces);
        ok = baseTitulos.garanteDeclarada(kPendentes, erro);
        if (ok) {
            Consulta q(baseTitulos,
                       QStringLiteral("INSERT INTO LoteCtbPendente (Chave, Pasta, Descricao, Falha, Conteudo, Criado) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                       {m.chave, baseLote.pasta(), m.descricao, m.falha, QString::fromUtf8(serializa(m)),
                        QDateTime::currentDateTime()});
            ok = q.executa(erro);
        }
        if (ok)
            etapaLote(QStringLiteral("pendente"));
    }
    return operacao.conclui(ok, erro);
}

LotesAplicados AplicaLotesPendentes(BaseDados& baseTitulos, const QString& propria)
{
    QSet<QString> proprias;
    // An empty key adds nothing, so no movement is taken as the caller's.
    if (!propria.isEmpty())
        proprias.insert(propria);
    return AplicaLotesPendentes(baseTitulos, proprias);
}

LotesAplicados AplicaLotesPendentes(BaseDados& baseTitulos, const QSet<QString>& proprias)
{
    LotesAplicados r;
    // Works only on an open SQLite database that has the queue table and no operation in progress;
    // otherwise the result is empty.
    if (baseTitulos.tipo() != TipoBase::SQLite || baseTitulos.emOperacao() || !baseTitulos.aberta()
        || !baseTitulos.existeTabela(QStringLiteral("LoteCtbPendente")))
        return r;
    QList<Pendente> fila;
    {
        // Unapplied rows, oldest number first.
        Consulta q(baseTitulos, QStringLiteral("SELECT Numero, Chave, Pasta, Descricao, Falha, Conteudo FROM LoteCtbPendente "
                                               "WHERE Aplicado IS NULL ORDER BY Numero"));
        QString erro;
        if (!q.executa(&erro)) {
            r.falha = QStringLiteral("Lançamentos contábeis pendentes não lidos: ") + erro;
            return r;
        }
        while (q.proximo())
            fila.append({q.valor(0).toLongLong(), q.valor(1).toString(), q.valor(2).toString(), q.valor(3).toString(),
                         q.valor(4).toString(), q.valor(5).toString().toUtf8()});
    }
    QStringList atrasados;
    for (qsizetype i = 0; i < fila.size(); ++i) {
        const Pendente& p = fila[i];
        QString erro;
        bool escreveu = false;
        // The first failure stops the walk. The failed row and those after it stay queued for the
        // next pass, and propriaPendente tells whether any of them is the caller's.
        if (!aplica(baseTitulos, p, &escreveu, &erro)) {
            // Kept in order: a later movement may remove what this one writes.
            r.falha = p.falha + erro;
            for (qsizetype j = i; j < fila.size(); ++j)
                r.propriaPendente = r.propriaPendente || proprias.contains(fila[j].chave);
            break;
        }
        // Only movements written now that are not the caller's are reported as delayed; ones
        // already applied are not.
        if (escreveu && !proprias.contains(p.chave))
            atrasados << p.descricao;
    }
    // The result is rebuilt through junta so the delay message is composed from the descriptions.
    LotesAplicados vazio;
    vazio.atrasados = atrasados;
    vazio.falha = r.falha;
    vazio.propriaPendente = r.propriaPendente;
    r = {};
    r.junta(vazio);
    return r;
}

void MostraLotesAplicados(const LotesAplicados& a)
{
    if (!a.atraso.isEmpty())
        Dialogo().mensagem(a.atraso);
    if (!a.falha.isEmpty())
        Dialogo().erro(a.falha);
}

void LotesDaExecucao::anota(const QString& chave)
{
    anota(QStringList{chave});
}

void LotesDaExecucao::anota(const QStringList& chaves)
{
    // Empty keys are skipped; after every m_porVez noted keys the queue is applied, so a long run
    // does not leave its movements waiting until the end.
    for (const QString& chave : chaves)
        if (!chave.isEmpty()) {
            m_proprias.insert(chave);
            ++m_desde;
        }
    if (m_desde >= m_porVez)
        aplica();
}

void LotesDaExecucao::aplica()
{
    // The counter restarts and this pass's outcome is merged into the run's.
    m_desde = 0;
    m_soma.junta(AplicaLotesPendentes(m_base, m_proprias));
}

void LotesDaExecucao::termina()
{
    // A last pass, then one message for the whole run, and the summary is cleared for reuse.
    aplica();
    MostraLotesAplicados(m_soma);
    m_soma = {};
}
