/*
 * Settles titles from a bank's return file and from a custody-cheque file, and writes one
 * RetornoBaixado row per settled record so that reading a file again settles nothing twice.
 * BaixaRetornoBanco parses the records and filters each one through itemDe. It resolves the
 * occurrence code through a per-run cache and finds the title with AchaTituloRetorno. It then
 * either queues the bank's number on the title (occurrence 2) or hands the record to liquida.
 * liquida checks the register, the balance and the date before the batch, builds the rows and
 * queues them in BaixasEmLotes; inside the batch, gravaItem reads everything again and writes.
 * FilaDeSaldos carries the balances of queued but unwritten records from one record to the next
 * until each batch's callback removes them. BaixaRetornoCustodia follows the same path with
 * achaCheque and a single history.
 */
#include "collection/returns/BaixaRetorno.h"

#include "core/Etapas.h"
#include "collection/EdicoesCobranca.h"
#include "collection/remittance/Convencoes.h"
#include "collection/returns/Ocorrencias.h"
#include "collection/returns/RetornoBanco.h"
#include "core/BaseDados.h"
#include "core/Configuracao.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Declaracao.h"
#include "core/Interacao.h"
#include "core/RelatorioExecucao.h"
#include "core/Tabela.h"
#include "titles/Baixa.h"
#include "titles/BaixaVariantes.h"
#include "titles/BaixasEmLotes.h"
#include "titles/Duplicatas.h"
#include "titles/LinhaRetorno.h"
#include "titles/LoteContabil.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <algorithm>
#include <memory>
#include <optional>

// The ten key columns are, in order, the values chaveRegistro builds. RetornoRegistrado's lookup
// and the INSERT's ON CONFLICT in gravaItem both depend on that order. Data_Proc, the run's date,
// stays outside the key.
XEVA_DECLARA_TABELA(RetornoBaixado)
{
    // One row per record settled from a return: written with the settlement, so a record is
    // never settled twice whoever reads the file again.
    return DeclaracaoTabela{
        QStringLiteral("RetornoBaixado.DB"),
        {
            CInt("Cod_Banco", true),
            CInt("Filial", true),
            CText("Sistema", 1, true),
            CInt("Cod_Clifor", true),
            CText("Duplicata", 10, true),
            CData("Data_Ent", true),
            CText("Nosso_Num", 20, true),
            CInt("Cod_Ocorr", true),
            CData("Data_Ocorr", true),
            CNum("Vlr_Pago", true),
            CData("Data_Proc"),
            // A factoring return's file ("RETORNO:<digest of its bytes>:<date>") and the
            // settlement rows the record wrote: the file's bank entry sums them.
            CText("Origem", 80),
            CInt("Seq_Ini"),
            CInt("Seq_Fim"),
        },
        {"Cod_Banco", "Filial", "Sistema", "Cod_Clifor", "Duplicata", "Data_Ent", "Nosso_Num", "Cod_Ocorr",
         "Data_Ocorr", "Vlr_Pago"},
        // A file's records, and those of them a re-settlement left without rows, each found
        // without reading the rest.
        {Indice{QStringLiteral("OrigemFaixa"), {QStringLiteral("Origem"), QStringLiteral("Seq_Ini")}}},
    };
}

namespace {


// A record as the settlement takes it.
struct ItemRetorno {
    // A copy of the parsed record, kept whole: the register key and the settlement parts read its
    // raw amounts, desconto and abatimento from here.
    RegistroRetorno r;
    // The amounts after itemDe's per-bank rules: pago may have juros taken out or other expenses
    // added, and juros may include other credits.
    Dinheiro pago, juros;
    // dataPag is always the occurrence date. dataCon, the accounting date, is the credit date or
    // the occurrence date, depending on layout, bank and edition.
    QDate dataPag, dataCon;
    // Stays empty on paths that do not copy it, such as a CNAB400 type-7 record of any bank but
    // 001; the register then keys it as "-".
    QString nossoNumero;
};

// Membership in a fixed set of thirteen codes. It is used only by CNAB400 type-1 records, to
// decide whether juros is taken out of pago.
bool bancoDaTabela(const QString& b)
{
    // Built once, on the first call, as a function-local static.
    static const QStringList bancos = {QStringLiteral("001"), QStringLiteral("008"), QStringLiteral("033"), QStringLiteral("041"),
                                       QStringLiteral("215"), QStringLiteral("237"), QStringLiteral("261"), QStringLiteral("291"),
                                       QStringLiteral("341"), QStringLiteral("347"), QStringLiteral("392"), QStringLiteral("409"),
                                       QStringLiteral("748")};
    return bancos.contains(b);
}

// The report's lines of records whose title is not there: one line says so when no record matched.
constexpr int MarcaNaoCadastrada = 1;

// The layouts' rules of what a record brings; false: skipped, with why in `motivo`.
bool itemDe(const RegistroRetorno& r, LayoutRetorno layout, const QString& banco, ItemRetorno* it, QString* motivo)
{
    // Stores the reason and returns false, so each rejection reads as one report line. The checks
    // run in order and the first one failing gives the reason.
    const auto pula = [motivo](const QString& m) {
        *motivo = m;
        return false;
    };
    // Copied before any check so the caller's item always holds the record. The caller reports a
    // skipped record with the record's own amount, not with these fields.
    it->r = r;
    it->pago = r.pago;
    it->juros = r.juros;
    it->dataPag = r.dataOcorrencia;
    // CNAB240: the T segment must precede the U segment and must carry the key, the due date, the
    // emission date and the occurrence date.
    if (layout == LayoutRetorno::Cnab240) {
        if (!r.temSegmentoT)
            return pula(QStringLiteral("segmento U sem segmento T antes dele"));
        if (!r.comChave)
            return pula(AvisoSegmentoTSemChave(banco));
        if (!r.dataVencimento.isValid())
            return pula(QStringLiteral("segmento T sem data de vencimento"));
        if (!r.dataEnt.isValid())
            return pula(QStringLiteral("chave sem data de emissão"));
        if (!r.dataOcorrencia.isValid())
            return pula(QStringLiteral("sem data da ocorrência"));
        // Only bank 001 may omit the credit date; its dataCon then falls back to the occurrence
        // date.
        if (!r.dataCredito.isValid() && banco != QLatin1String("001"))
            return pula(QStringLiteral("sem data de crédito"));
        // The credit date is used when the record has one and EdicaoBaixaPelaOcorrencia is false
        // for the session's edition; otherwise the occurrence date is used.
        it->dataCon = r.dataCredito.isValid() && !EdicaoBaixaPelaOcorrencia(Sessao().EdicaoFilial) ? r.dataCredito : r.dataOcorrencia;
        // For 001 and 748 the paid amount includes the interest, which is taken out. For example,
        // pago 105.00 with juros 5.00 leaves pago 100.00.
        if (banco == QLatin1String("001") || banco == QLatin1String("748"))
            it->pago -= it->juros;
        it->nossoNumero = r.nossoNumero;
        return true;
    }
    // Any other layout reads only types '1' and '7'; every other type is skipped with its letter
    // in the reason.
    if (r.tipo != QLatin1Char('1') && r.tipo != QLatin1Char('7'))
        return pula(QStringLiteral("registro do tipo \"%1\", que a baixa não lê").arg(r.tipo));
    if (r.colunasChaveVazias && banco != QLatin1String("748"))
        return pula(QStringLiteral("colunas 38 a 56 em branco: sem a chave da duplicata"));
    // Both accepted types count other credits as interest. For example, juros 2.00 plus other
    // credits 1.00 gives juros 3.00.
    it->juros = r.juros + r.outrosCreditos;
    if (r.tipo == QLatin1Char('1')) {
        if (!r.comChave)
            return pula(QStringLiteral("sem a chave da duplicata (coluna 38 sem \"*\")"));
        if (!r.dataOcorrencia.isValid())
            return pula(QStringLiteral("sem data da ocorrência"));
        it->nossoNumero = r.nossoNumero;
        it->dataCon = r.dataCredito.isValid() ? r.dataCredito : r.dataOcorrencia;
        // Bank 041 adds other expenses to pago. Banks in the table other than 347 take out the
        // combined interest: pago 110.00 with juros 3.00 and other credits 2.00 gives 105.00.
        if (banco == QLatin1String("041"))
            it->pago += r.outrasDespesas;
        else if (bancoDaTabela(banco) && banco != QLatin1String("347"))
            it->pago -= it->juros;
        return true;
    }
    // Type '7' refuses records without a customer and cash-on-presentation titles before it checks
    // the occurrence date.
    if (r.semCliente)
        return pula(AvisoRegistroAlheio(r));
    if (r.vencimentoAVista)
        return pula(QStringLiteral("duplicata apresentacao/a vista: ") + r.duplicata);
    if (!r.dataOcorrencia.isValid())
        return pula(QStringLiteral("sem data da ocorrência"));
    // For type '7' the accounting date is the payment date. Only bank 001 takes out the interest,
    // keeps the nosso número and moves dataCon to the credit date when there is one.
    it->dataCon = it->dataPag;
    if (banco == QLatin1String("001")) {
        it->pago -= it->juros;
        it->nossoNumero = r.nossoNumero;
        if (r.dataCredito.isValid())
            it->dataCon = r.dataCredito;
    }
    return true;
}

// Balance (Valor minus the rows whose history reduces it), inside the operation.
bool saldoAberto(BaseDados& base, const TituloAchado& t, Dinheiro* saldo, QString* erro)
{
    // ValorEmAberto reports failure only through a non-empty message. The balance is assigned even
    // then, but the caller must ignore it when false is returned.
    QString e;
    *saldo = ValorEmAberto(base, t.chave, t.valor, &e);
    if (e.isEmpty())
        return true;
    DefineErro(erro, e);
    return false;
}

// The register's key has no empty column: a record without the bank's number keeps "-".
QString semNossoNumero(const QString& n)
{
    // For example, "" becomes "-" while "000123" stays "000123"; the same value must be used on
    // the write and on every later lookup.
    return n.isEmpty() ? QStringLiteral("-") : n;
}

// The order matches RetornoBaixado's key. Cod_Banco is the account's number, Data_Ocorr is the
// payment date and Vlr_Pago is the file's raw r.pago, not the adjusted amount. The same record
// read again therefore yields the same key.
QVariantList chaveRegistro(int banco, const TituloAchado& t, const ItemRetorno& it, int ocorr)
{
    return {banco, t.chave.filial, t.chave.sistema, t.chave.codClifor, t.chave.duplicata, t.chave.dataEnt,
            semNossoNumero(it.nossoNumero), ocorr, it.dataPag, it.r.pago.paraVariant()};
}

// gravaItem's outcomes. fimDoLote folds JaFeito, Quitado and ForaDaData into FimBaixaLote::Nada,
// so the batch callbacks keep the FimItem in a shared_ptr to tell those three apart.
enum class FimItem { Gravou, JaFeito, Quitado, ForaDaData, Falhou };

FimBaixaLote fimDoLote(FimItem f)
{
    switch (f) {
    case FimItem::Gravou:
        return FimBaixaLote::Gravada;
    case FimItem::Falhou:
        return FimBaixaLote::Falhou;
    default:
        return FimBaixaLote::Nada;
    }
}

// One title's settlement with its register row, inside its batch and savepoint: the register, the
// balance and the processing date are read again there, so a record another desk (or an earlier
// record of the same file) settled meanwhile, or whose date another desk closed, writes nothing
// (`avisosData` gets the date check's messages). `monta` builds the rows from the balance read there.
FimItem gravaItem(BaseDados& base, BaixasEmLotes& lotes, const TituloAchado& t, const QVariantList& chaveReg,
                  const QStringList& outrosNumeros, const QDate& dataPag, const QDate& hoje, bool deveJuro,
                  const std::function<void(Dinheiro, BaixaPreparada&, bool*)>& monta, QList<AvisoBaixa>* avisosData,
                  QString* chaveLote, QString* erro)
{
    // existe is read only after RetornoRegistrado succeeds. A failed read of the register or of
    // the balance fails this title alone, and the batch reports it.
    bool existe = false;
    Dinheiro saldo;
    if (!RetornoRegistrado(base, chaveReg, outrosNumeros, &existe, erro) || !saldoAberto(base, t, &saldo, erro))
        return FimItem::Falhou;
    // The register is checked before the balance, so a record already written is reported as
    // already processed even when the title now shows as paid.
    if (existe)
        return FimItem::JaFeito;
    // A zero or negative balance means the title was paid meanwhile and nothing is written. A
    // balance outside Dinheiro's range fails with its message.
    switch (saldo.sinal()) {
    case Dinheiro::Sinal::Negativo:
    case Dinheiro::Sinal::Zero:
        return FimItem::Quitado;
    case Dinheiro::Sinal::ForaDoLimite:
        DefineErro(erro, MensagemValorForaDoLimite);
        return FimItem::Falhou;
    case Dinheiro::Sinal::Positivo:
        break;
    }
    // The payment date is checked against the processing dates inside the batch, so a date another
    // desk closed after the pre-check is still refused. The check's messages go back to the
    // caller.
    if (const DatasDeProcessamento::Visto& v = lotes.dataNoLote(dataPag); !v.aceita) {
        *avisosData = v.avisos;
        return FimItem::ForaDaData;
    }
    BaixaPreparada p;
    p.titulo = t.chave;
    p.base = &base;
    p.liberaSpc = false;
    p.deveJuro = deveJuro;
    p.baseLote = &BaseLoteContabil(base);
    p.saldoConferido = true;
    // Passing null for deveJuro keeps monta from asking the interest question inside the batch;
    // the answer was taken before and arrives as the deveJuro argument.
    monta(saldo, p, nullptr);
    // removeAnteriores becomes true as soon as any prepared line carries accounting entries, and
    // once set it stays set.
    for (const LinhaBaixaPreparada& l : p.linhas)
        p.removeAnteriores = p.removeAnteriores || !l.lancamentos.isEmpty();
    // The title's rows are written first and the batch's entries second. Either one failing makes
    // the item Falhou, and chaveLote is then left untouched.
    if (!GravaBaixaTitulo(p, nullptr, erro) || !GravaBaixaLote(p, erro))
        return FimItem::Falhou;
    *chaveLote = p.chaveLote;
    // A row another desk wrote meanwhile is left alone: nothing is settled twice.
    QVariantList valores = chaveReg;
    // Data_Proc is appended after the ten key values, as the eleventh placeholder.
    valores << hoje;
    Consulta ins(base,
                 QStringLiteral("INSERT INTO RetornoBaixado (Cod_Banco, Filial, Sistema, Cod_Clifor, Duplicata, Data_Ent, Nosso_Num, "
                                "Cod_Ocorr, Data_Ocorr, Vlr_Pago, Data_Proc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                "ON CONFLICT DO NOTHING"),
                 valores);
    if (!ins.executa(erro))
        return FimItem::Falhou;
    // One affected row means this run wrote the register row. Zero means the conflict clause kept
    // a row another desk wrote between the check and the insert.
    return ins.linhasAfetadas() == 1 ? FimItem::Gravou : FimItem::JaFeito;
}

// The returns' batches: a held title is asked about, the processing date read in each batch.
OpcoesBaixasEmLotes opcoesLotes()
{
    // perguntaEmUso asks about a title another station holds, and datasNoLote enables the
    // dataNoLote check that gravaItem relies on. Both the bank run and the custody run use these
    // options.
    OpcoesBaixasEmLotes o;
    o.perguntaEmUso = true;
    o.datasNoLote = true;
    return o;
}

// What the records already queued leave of their titles, until their batch is written: a record
// of the same title is judged on that, not on what the database held before the batch.
struct FilaDeSaldos {
    // Keyed by ChaveTravaDuplicata, so one entry per title: a second queued record of the same
    // title replaces the first's balance with its own.
    QHash<QString, Dinheiro> saldos;
    // The joined register keys of the queued records, so a repeated record in the file is caught
    // before the database has its row.
    QSet<QString> registros;
    // Joins the values with the 0x1f control character, which keeps two keys from meeting by
    // chance. For example, [1, "A"] becomes "1", 0x1f, "A".
    static QString chave(const QVariantList& v)
    {
        QStringList l;
        for (const QVariant& x : v)
            l << x.toString();
        return l.join(QChar(0x1f));
    }
    // The balance to judge a record on: the queued records', else the database's.
    bool saldo(BaseDados& base, const TituloAchado& t, Dinheiro* s, QString* erro) const
    {
        // For example, a title with 100.00 open whose first record pays 60.00 is queued at 40.00.
        // A second record of that title is then judged on 40.00, not on the stored 100.00.
        const auto i = saldos.constFind(ChaveTravaDuplicata(t.chave));
        if (i == saldos.cend())
            return saldoAberto(base, t, s, erro);
        *s = *i;
        return true;
    }
    bool naFila(const QVariantList& chaveReg) const { return registros.contains(chave(chaveReg)); }
    void entra(const TituloAchado& t, const QVariantList& chaveReg, Dinheiro saldoDepois)
    {
        // Called only after the record passed every pre-batch check, with the balance its own
        // parts leave.
        saldos.insert(ChaveTravaDuplicata(t.chave), saldoDepois);
        registros.insert(chave(chaveReg));
    }
    // Its batch written: the database tells from now on.
    void sai(const TituloAchado& t, const QVariantList& chaveReg)
    {
        // Called from the batch callback once the batch ends, whatever its outcome.
        saldos.remove(ChaveTravaDuplicata(t.chave));
        registros.remove(chave(chaveReg));
    }
};

// The line of a title another desk holds, by its number: a record's nosso número is all zeros
// for a title sent without a boleto, and a cheque may name a longer title number.
QString emOutraEstacao(const QString& numero)
{
    // The number is trimmed so padded title numbers read cleanly in the report.
    return QStringLiteral("Duplicata %1 em uso em outra estação, deixada sem baixa").arg(numero.trimmed());
}

// A record whose payment date the processing date refuses: the check's messages, then the title.
void recusaPelaData(RelatorioExecucao& rel, const QList<AvisoBaixa>& avisos, const QString& numero, Dinheiro valor)
{
    // Callers pass an empty list from the pre-batch check and the batch's messages when the
    // refusal came from inside the batch. The report line carries no text, only the amount.
    MostraAvisosBaixa(avisos);
    Dialogo().mensagem(QStringLiteral("Duplicata: ") + numero);
    rel.recusado({}, valor);
}

// The run's shared state. liquida and gravaRegistro queue lambdas holding a pointer to it, so it
// must live until lotes.termina has run every batch; it is a local of BaixaRetornoBanco.
struct Execucao {
    BaseDados& base;
    const OpcoesBaixaRetorno& o;
    // The bank's code as three zero-padded digits, compared against literal codes throughout.
    QString banco;
    LayoutRetorno layout;
    // The branch's configured accounting mode. Only "S" makes liquida and lancaContabilRetorno
    // build entries.
    QString contabil;
    // Counters handed to the caller's ResultadoBaixaRetorno at the end of the run.
    ResultadoBaixaRetorno r;
    RelatorioExecucao& rel;
    QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);  // names the run's summary entries
    // Initialised from base and rel, which are declared above it. Members initialise in
    // declaration order, so moving this line above them would hand BaixasEmLotes unset references.
    BaixasEmLotes lotes{base, &rel, opcoesLotes()};
    DatasDeProcessamento datas{};
    FilaDeSaldos fila{};
    // Read once per run: a file brings a few codes thousands of times.
    QHash<int, HistoricoBaixa> historicos{};
    // Each code is read from the database once; an unknown code is cached too, with whatever
    // LeHistoricoBaixa returns for it.
    const HistoricoBaixa& historico(int cod)
    {
        auto it = historicos.find(cod);
        if (it == historicos.end())
            it = historicos.insert(cod, LeHistoricoBaixa(base, cod));
        return *it;
    }
};

// The run's counterparts summed per accounting date instead of written per row.
void somaContrapartidas(const Execucao& e, LinhaBaixaPreparada& lp, BaixaPreparada& p)
{
    // Walks backwards so that takeAt does not shift the indexes still to visit. Only counterpart
    // entries leave the line.
    for (qsizetype i = lp.lancamentos.size() - 1; i >= 0; --i) {
        if (!lp.lancamentos[i].contrapartida)
            continue;
        LancamentoContabil l = lp.lancamentos.takeAt(i);
        // The key joins the run's id with the entry's branch, batch number and batch type. Entries
        // from different runs never share a key.
        const QString chave = QStringLiteral("%1/%2/%3/%4").arg(e.id).arg(l.filial).arg(l.numLote).arg(l.tipoLote);
        auto it = std::find_if(p.somas.begin(), p.somas.end(), [&](const SomaLote& so) { return so.chave == chave; });
        // Within p.somas, for example, two counterparts of 50.00 and 30.00 under the same key
        // become one entry of 80.00.
        if (it != p.somas.end()) {
            it->lancamento.valor += l.valor;
            continue;
        }
        // The summed entry carries no title, document, settlement number or customer, and uses the
        // run's total history, because it stands for many rows.
        l.titulo = {};
        l.documento.clear();
        l.numBaixa = 0;
        l.codClifor = 0;
        l.historico = e.o.historicoTotal;
        l.contrapartida = false;
        p.somas.append({chave, l});
    }
}

// Edition 8, a title already settled: every settlement row's entries removed and written again
// (customer entry without the name, a counterpart per row), in one transaction.
bool lancaContabilRetorno(Execucao& e, const TituloAchado& t, const QString& nome)
{
    const DadosSessao& s = Sessao();
    QString erro;
    // Every settlement row of the title, in sequence order, with the amount, history, account and
    // accounting date it was stored with.
    Consulta q(e.base,
               QStringLiteral("SELECT Num_Seq, VALOR, Cod_Histo, Cod_Contab, DATA_CON FROM BAIXADPL WHERE ")
               + ChaveDuplicata::condicao() + QStringLiteral(" ORDER BY Num_Seq"),
               t.chave.valores());
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // All four flags are off, so the customer entry carries no name, unlike the entries liquida
    // builds.
    RegraLancamento regra;
    regra.bookaContabilA = false;
    regra.contratante = false;
    regra.nomeNoCliente = false;
    regra.nomeNaContrapartida = false;
    MovimentoLote m;
    while (q.proximo()) {
        const int seq = int(q.inteiro(QStringLiteral("Num_Seq")));
        const int hist = int(q.inteiro(QStringLiteral("Cod_Histo")));
        // Every row's existing entries are queued for removal whether or not new ones are built
        // for it.
        m.remocoes.append({t.chave, seq});
        // Every row is booked again: no document type or history is left out here.
        if (e.contabil != QLatin1String("S"))
            continue;
        const HistoricoBaixa& h = e.historico(hist);
        // The entries are rebuilt from the stored row's amount and date, not from the return
        // record; the record only supplies the customer's name through the caller.
        BaixaContabil b = ContabilDaLinha(t.chave, q.dinheiro(QStringLiteral("VALOR")), hist, h);
        b.numSeq = seq;
        b.descHisto = e.o.conta.abrev;
        b.codContab = int(q.inteiro(QStringLiteral("Cod_Contab")));
        b.nrCheque = e.o.nomeBase;
        b.dataCon = q.data(QStringLiteral("DATA_CON"));
        b.nomeCliente = nome;
        m.lancamentos << MontaLancamentosBaixa(b, QStringLiteral("S"), t.chave.sistema, s.LojaEmpresa, e.o.hoje, regra);
    }
    m.descricao = QStringLiteral("lançamentos da duplicata ") + t.chave.duplicata;
    m.falha = QStringLiteral("Os lançamentos da duplicata ") + t.chave.duplicata + QStringLiteral(" não foram gravados: ");
    // The removals and the new entries go in one GravaMovimentoLote call. On failure the dialog
    // shows the prepared failure text and false stops the run.
    if (!GravaMovimentoLote(e.base, BaseLoteContabil(e.base), m, &erro)) {
        Dialogo().erro(m.falha + erro);
        return false;
    }
    // The movement's key is noted on the run's batches.
    e.lotes.lotes().anota(m.chave);
    ++e.r.relancados;
    return true;
}

// "02": the bank's number on the title, in the batch under its lock.
void gravaRegistro(Execucao& e, const TituloAchado& t, const ItemRetorno& it, const QString& referencia)
{
    BaseDados& base = e.base;
    // The nosso número comes first because it fills the SET placeholder; the title's key values
    // follow for the WHERE clause.
    const QVariantList valores = QVariantList{it.nossoNumero} + t.chave.valores();
    const auto grava = [&base, valores](QString*, QString* erro) {
        Consulta u(base,
                   QStringLiteral("UPDATE Duplicat SET NUM_REGIST = ? WHERE ") + ChaveDuplicata::condicao(),
                   valores);
        if (!u.executa(erro))
            return FimBaixaLote::Falhou;
        // Zero affected rows, for example when the title no longer matches its key, is reported as
        // not written but is not a failure.
        return u.linhasAfetadas() == 1 ? FimBaixaLote::Gravada : FimBaixaLote::Nada;
    };
    Execucao* pe = &e;
    const QString numero = t.chave.duplicata;
    // Runs when the batch ends, and counts or refuses under this record's reference. It holds a
    // pointer to the run, which outlives the batches.
    const auto depois = [pe, numero, referencia](FimBaixaLote fim, const QString& erro, const QList<AvisoBaixa>& avisos) {
        pe->rel.item(referencia);
        MostraAvisosBaixa(avisos);
        if (fim == FimBaixaLote::Gravada) {
            ++pe->r.registrados;
            pe->rel.conta(QStringLiteral("Números do banco gravados (02)"));
        } else if (fim == FimBaixaLote::Falhou || fim == FimBaixaLote::Perdida) {
            pe->rel.recusado(QStringLiteral("Nao Gravou o Numero do registro no banco nesta duplicata ") + numero + QStringLiteral(": ") + erro);
        } else {
            pe->rel.recusado(QStringLiteral("Nao Gravou o Numero do registro no banco nesta duplicata ") + numero);
        }
    };
    // Queued under the title's key, so the update runs under that title's lock like a settlement
    // does.
    e.lotes.adiciona(t.chave, grava, depois);
}

// One title's rows, its register row and its entries, queued for the run's next batch.
bool liquida(Execucao& e, const TituloAchado& t, ItemRetorno it, const Ocorrencia& oc, int codOcorr, const QString& referencia)
{
    const DadosSessao& s = Sessao();
    const QString numero = t.chave.duplicata;
    // Bank 748 with no interest and a payment above the title's value has the excess moved into
    // interest. For example, value 100.00 and pago 103.00 become pago 100.00 and juros 3.00.
    if (e.banco == QLatin1String("748") && it.juros == Dinheiro() && it.pago > t.valor) {
        it.juros = it.pago - t.valor;
        it.pago = t.valor;
    }
    // An occurrence without automatic settlement, or a zero payment, is ignored and the run goes
    // on: true here means "not a failure", not "settled".
    if (!oc.liquida) {
        e.rel.ignorado(QStringLiteral("ocorrência %1 sem baixa automática").arg(it.r.ocorrencia));
        return true;
    }
    if (it.pago == Dinheiro()) {
        e.rel.ignorado(QStringLiteral("valor pago zero"));
        return true;
    }
    // Payment plus interest: the amount every report line of this record carries.
    const Dinheiro recebido = it.pago + it.juros;
    QString erro;
    const QVariantList chaveReg = chaveRegistro(e.o.conta.numeroInteiro(), t, it, codOcorr);
    // Read once per record, outside the lambdas, so rebuilding the rows inside the batch needs no
    // second query.
    const QString nome = Consulta::escalar(e.base, QStringLiteral("SELECT NOME FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                                           {t.chave.filial, t.chave.codClifor})
                             .toString();
    RegraLancamento regra;
    regra.bookaContabilA = false;
    regra.contratante = false;
    // In EdicaoPartidaRetorno the customer's name goes on the counterpart, the bank's abbreviation
    // is left off the history, and non-counterpart entries may be moved to codPartida.
    const bool partida = s.EdicaoFilial == EdicaoPartidaRetorno;
    regra.nomeNaContrapartida = partida;

    Execucao* pe = &e;
    // The rows as the balance before the batch allows; rebuilt inside it from what is stored.
    auto monta = [pe, t, it, oc, nome, regra, partida, numero](Dinheiro saldo, BaixaPreparada& p, bool* deveJuro) {
        Execucao& e = *pe;
        const DadosSessao& s = Sessao();
        const QList<ParteRetorno> partes = PartesRetorno(oc, saldo, it.pago, it.juros, it.r.desconto, it.r.abatimento);
        LinhaVariante comum;
        comum.dataPag = it.dataPag;
        comum.dataCon = it.dataCon;
        comum.dataLanc = e.o.hoje;
        comum.tdocCod = t.tdocCod;
        comum.codBanco = e.o.conta.codigo;
        comum.codContab = e.o.codContab;
        for (const ParteRetorno& pt : partes) {
            LinhaBaixaPreparada lp = LinhaParteRetorno(comum, pt.valor, pt.hist, pt.fluxo);
            const HistoricoBaixa& h = e.historico(pt.hist);
            // The question is asked only on the pre-batch call (non-null flag), only for a history
            // that asks it, and not after "Cancelar". One "Sim" on any part makes the whole title
            // owe interest.
            if (deveJuro && h.existe && h.perguntaJuros() && !e.rel.interrompido())
                *deveJuro = *deveJuro || PerguntaDeveJuro(h, numero) == Interacao::Resposta::Sim;
            // Only Contabil "S" books a return ("A" books nothing here), and it has one exception
            // of its own: the document type's and the history's rules of the settlement form do
            // not apply.
            if (e.contabil == QLatin1String("S") && !(s.EdicaoFilial == EdicaoClienteMais10000 && t.tdocCod == 2)) {
                BaixaContabil b = ContabilDaLinha(t.chave, pt.valor, pt.hist, h);
                if (!partida)
                    b.descHisto = e.o.conta.abrev;
                b.descContrapartida = e.o.conta.abrev;
                b.codContab = e.o.codContab;
                b.nrCheque = e.o.nomeBase;
                b.dataCon = it.dataCon;
                b.nomeCliente = nome;
                lp.lancamentos = MontaLancamentosBaixa(b, QStringLiteral("S"), t.chave.sistema, s.LojaEmpresa, e.o.hoje, regra);
                // The entries stay on their own accounts when the history has an interest account
                // above zero; otherwise, in the partida edition, every non-counterpart entry moves
                // to codPartida.
                const bool contaJuros = h.contaDeJuros() && h.ctaJuros > 0;
                if (partida && !contaJuros)
                    for (LancamentoContabil& lc : lp.lancamentos)
                        if (!lc.contrapartida)
                            lc.codReduz = e.o.codPartida;
                // With contrapartidaTotal the counterparts leave the line and are summed into
                // p.somas instead.
                if (e.o.contrapartidaTotal)
                    somaContrapartidas(e, lp, p);
            }
            p.linhas << lp;
        }
    };

    // Edition 8 writes a settled title's entries again, where the branch books its settlements.
    const bool relanca = s.EdicaoFilial == EdicaoRelancaRetorno && e.contabil == QLatin1String("S");
    // Returns false only when rebooking fails, and that false stops the run.
    const auto jaFeito = [pe, recebido, relanca, t, nome] {
        ++pe->r.jaProcessados;
        pe->rel.ignorado(QStringLiteral("registro já processado antes"), recebido);
        return !relanca || lancaContabilRetorno(*pe, t, nome);
    };
    // Outside the rebooking edition a paid title shows a message, is refused with its amount, and
    // the run goes on.
    const auto quitado = [pe, recebido, relanca, t, nome, numero] {
        if (relanca) {
            pe->rel.ignorado(QStringLiteral("duplicata já baixada: lançamentos contábeis refeitos"), recebido);
            return lancaContabilRetorno(*pe, t, nome);
        }
        Dialogo().mensagem(QStringLiteral(" Duplicata ja Baixada ") + numero);
        pe->rel.recusado({}, recebido);
        return true;
    };
    // The questions come before the batch.
    Dinheiro saldo;
    // An earlier record of this title still in an unwritten batch supplies the balance; otherwise
    // the database does.
    if (!e.fila.saldo(e.base, t, &saldo, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // The record's previous nosso número is also searched; RetornoRegistrado drops it when empty.
    const QStringList outrosNumeros{it.r.nossoNumeroAnterior};
    // A record identical to one already queued is reported as already processed without querying
    // the database.
    bool existe = e.fila.naFila(chaveReg);
    if (!existe && !RetornoRegistrado(e.base, chaveReg, outrosNumeros, &existe, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    if (existe)
        return jaFeito();
    switch (saldo.sinal()) {
    case Dinheiro::Sinal::Negativo:
    case Dinheiro::Sinal::Zero:
        return quitado();
    case Dinheiro::Sinal::ForaDoLimite:
        e.rel.recusado(NaoBaixadaForaDoLimite(numero), recebido);
        return true;
    case Dinheiro::Sinal::Positivo:
        break;
    }
    // A paid title is reported as such above, whatever its payment date.
    if (!e.datas.aceita(it.dataPag)) {
        recusaPelaData(e.rel, {}, numero, recebido);
        return true;
    }
    bool deveJuro = false;
    auto previa = std::make_shared<BaixaPreparada>();
    // The rows are built once before the batch, asking the interest question, so no question is
    // asked while a batch holds locks.
    monta(saldo, *previa, &deveJuro);
    // Stopped from the question: this title is left as it was.
    if (e.rel.interrompido())
        return true;
    // Only parts whose history has tipoHisto "1" lower the queued balance. For example, 100.00
    // open with a part of 90.00 under such a history and 5.00 of interest under another leaves
    // 10.00.
    Dinheiro saldoDepois = saldo;
    for (const ParteRetorno& pt : PartesRetorno(oc, saldo, it.pago, it.juros, it.r.desconto, it.r.abatimento))
        if (e.historico(pt.hist).tipoHisto == QLatin1String("1"))
            saldoDepois -= pt.valor;
    e.fila.entra(t, chaveReg, saldoDepois);
    // Inside the batch the rows are built again only when the balance moved meanwhile.
    const auto montaDeNovo = [monta, saldo, previa](Dinheiro saldoAgora, BaixaPreparada& p, bool*) {
        if (saldoAgora != saldo) {
            monta(saldoAgora, p, nullptr);
            return;
        }
        p.linhas = previa->linhas;
        p.somas = previa->somas;
    };
    BaseDados& base = e.base;
    const QDate hoje = e.o.hoje, dataPag = it.dataPag;
    // Shared between grava and depois: the batch's Nada says only that nothing was written, so
    // depois reads why from here.
    auto dentro = std::make_shared<FimItem>(FimItem::Falhou);
    auto avisosData = std::make_shared<QList<AvisoBaixa>>();
    // base is taken by reference; it is the run's database, which outlives every batch.
    const auto grava = [&base, pe, t, chaveReg, outrosNumeros, dataPag, hoje, deveJuro, montaDeNovo, dentro,
                        avisosData](QString* chaveLote, QString* erro) {
        *dentro = gravaItem(base, pe->lotes, t, chaveReg, outrosNumeros, dataPag, hoje, deveJuro, montaDeNovo,
                            avisosData.get(), chaveLote, erro);
        return fimDoLote(*dentro);
    };
    const auto depois = [pe, t, chaveReg, referencia, recebido, numero, jaFeito, quitado, dentro, avisosData](
                            FimBaixaLote fim, const QString& erro, const QList<AvisoBaixa>& avisos) {
        Execucao& e = *pe;
        // The title leaves the queue first, so later records read the stored balance even when
        // this batch failed.
        e.fila.sai(t, chaveReg);
        e.rel.item(referencia);
        MostraAvisosBaixa(avisos);
        switch (fim) {
        case FimBaixaLote::Gravada:
            ++e.r.baixados;
            e.rel.feito(recebido);
            Etapa(QStringLiteral("retorno"), QStringLiteral("titulo"));
            return;
        // The three causes are the ones gravaItem returns without writing, and each gets the
        // report line the pre-batch checks would have given.
        case FimBaixaLote::Nada:
            // Settled meanwhile (by another desk or an earlier record of this file), or its date
            // closed by another desk.
            if (*dentro == FimItem::JaFeito)
                jaFeito();
            else if (*dentro == FimItem::Quitado)
                quitado();
            else
                recusaPelaData(e.rel, *avisosData, numero, recebido);
            return;
        // Another station held the title and the batch skipped it.
        case FimBaixaLote::EmUso:
            e.rel.recusado(emOutraEstacao(numero), recebido);
            return;
        case FimBaixaLote::Falhou:
        case FimBaixaLote::Perdida:
            e.rel.recusado(QStringLiteral("Duplicata ") + numero + QStringLiteral(" não baixada: ") + erro, recebido);
            return;
        }
    };
    e.lotes.adiciona(t.chave, grava, depois);
    return true;
}

}  // namespace

bool RetornoRegistrado(BaseDados& base, const QVariantList& chave, const QStringList& outrosNumeros, bool* existe, QString* erro)
{
    // The first seven key values run from Cod_Banco to Nosso_Num; non-empty extra numbers follow.
    // numeros counts every nosso número searched, and the last three key values go after them.
    QVariantList valores = chave.mid(0, 7);
    for (const QString& n : outrosNumeros)
        if (!n.isEmpty())
            valores << n;
    const qsizetype numeros = valores.size() - 6;
    valores << chave.mid(7, 3);
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM RetornoBaixado WHERE Cod_Banco = ? AND ") + ChaveDuplicata::condicao()
                        + QStringLiteral(" AND Nosso_Num IN (?%1) AND Cod_Ocorr = ? AND Data_Ocorr = ? AND Vlr_Pago = ?")
                              .arg(QStringLiteral(", ?").repeated(numeros - 1));
    const QVariant n = Consulta::escalar(base, sql, valores, erro);
    // An invalid result means the query failed and erro holds why; existe is then left as the
    // caller set it.
    if (!n.isValid())
        return false;
    *existe = n.toLongLong() > 0;
    return true;
}

QString ReferenciaRetorno(int linha, const QString& nossoNumero)
{
    return QStringLiteral("Linha %1 - nosso número %2").arg(linha).arg(nossoNumero.isEmpty() ? QStringLiteral("-") : nossoNumero);
}

bool PorVencimentoRetorno(const RegistroRetorno& r, LayoutRetorno layout, const QString& banco)
{
    // CNAB240 always matches by due date. A CNAB400 type-7 record matches by due date only without
    // its key, and other CNAB400 records only for bank 748.
    if (layout == LayoutRetorno::Cnab240)
        return true;
    if (r.tipo == QLatin1Char('7'))
        return !r.comChave;
    // Sicredi's key holds its own number: its titles are found by number and due date.
    return banco == QLatin1String("748");
}

bool AchaTituloRetorno(BaseDados& base, const RegistroRetorno& r, LayoutRetorno layout, const QString& banco,
                       int codBanco, bool soPeloNumero, TituloAchado* achado, QString* naoAchado, QString* erro)
{
    const DadosSessao& s = Sessao();
    const bool porVencimento = PorVencimentoRetorno(r, layout, banco);
    QString sql = QStringLiteral("SELECT Filial, Sistema, Cod_Clifor, DUPLICATA, Data_Ent, DATA_VEN, VALOR, TDoc_Cod "
                                 "FROM Duplicat WHERE Filial = ? AND Sistema = ?");
    // Only the session's branch and system are searched, whatever branch the record names.
    QVariantList par{s.CodigoFilial, s.SistemaAtual};
    qint64 cliente = r.cliente;
    // soPeloNumero: any customer's title with the number.
    if (!soPeloNumero && banco == QLatin1String("748")) {
        sql += QStringLiteral(" AND Cod_Banco = ?");
        par << codBanco;
    } else if (!soPeloNumero) {
        // For CNAB400 records with an emission date up to each edition's fixed cutoff, the
        // customer code is shifted. For example, 532 becomes 10532 in EdicaoClienteMais10000; the
        // second shift applies only to codes below 100000.
        if (layout == LayoutRetorno::Cnab400 && r.dataEnt.isValid()) {
            if (s.EdicaoFilial == EdicaoClienteMais10000 && r.dataEnt <= QDate(2007, 4, 1))
                cliente += 10000;
            else if (s.EdicaoFilial == EdicaoClienteMais100000 && r.dataEnt <= QDate(2008, 3, 1) && cliente < 100000)
                cliente += 100000;
        }
        sql += QStringLiteral(" AND Cod_Clifor = ?");
        par << cliente;
    }
    QList<TituloAchado> exatos, semCaixa;
    const QString numero = MaiusculasAZ(r.duplicata);
    auto le = [&](const QString& condicao, const QVariantList& valores) {
        Consulta q(base, condicao, valores);
        if (!q.executa(erro))
            return false;
        while (q.proximo()) {
            const QString dup = q.texto(QStringLiteral("DUPLICATA")).trimmed();
            // A stored number, trimmed, equal to the record's is exact. One equal only after
            // MaiusculasAZ on both sides is kept apart as a weaker match.
            const bool exato = dup == r.duplicata;
            if (!exato && MaiusculasAZ(dup) != numero)
                continue;
            const QDate ent = q.data(QStringLiteral("Data_Ent"));
            // Without soPeloNumero the row must also match: by due date when PorVencimentoRetorno
            // says so, otherwise by the record's branch, system "0" and emission date.
            const bool confere = soPeloNumero
                                 || (porVencimento ? q.data(QStringLiteral("DATA_VEN")) == r.dataVencimento
                                                   : int(q.inteiro(QStringLiteral("Filial"))) == r.filial
                                                         && q.texto(QStringLiteral("Sistema")) == QLatin1String("0")
                                                         && ent == r.dataEnt);
            if (!confere)
                continue;
            TituloAchado t{{int(q.inteiro(QStringLiteral("Filial"))), q.texto(QStringLiteral("Sistema")),
                            int(q.inteiro(QStringLiteral("Cod_Clifor"))), q.texto(QStringLiteral("DUPLICATA")), ent},
                           q.dinheiro(QStringLiteral("VALOR")), int(q.inteiro(QStringLiteral("TDoc_Cod")))};
            (exato ? exatos : semCaixa) << t;
        }
        return true;
    };
    // The number as written, through the key's index; every title of the customer (or the
    // account) is read only when none bears it so.
    if (!le(sql + QStringLiteral(" AND DUPLICATA = ?"), par + QVariantList{r.duplicata}))
        return false;
    if (exatos.isEmpty()) {
        // The first query may have put weaker matches in semCaixa, and the full read returns them
        // again, so they are dropped to avoid counting a title twice.
        semCaixa.clear();
        if (!le(sql, par))
            return false;
    }
    // An exact match wins even if several exist, the first read taken. A single weaker match is
    // accepted. Two or more weaker matches, or none, are reported as not registered.
    if (!exatos.isEmpty())
        *achado = exatos.first();
    else if (semCaixa.size() == 1)
        *achado = semCaixa.first();
    else {
        *naoAchado = soPeloNumero ? QStringLiteral("Duplicata nao cadastrada ") + r.duplicata
                     : banco == QLatin1String("748")
                         ? QStringLiteral("Duplicata não cadastrada ") + r.duplicata
                         : QStringLiteral("Duplicata nao cadastrada %1 - %2").arg(cliente).arg(r.duplicata);
        return false;
    }
    return true;
}

QString SugereNomeRetorno(const ContaBanco& conta, const QDate& data, const QString& filialTexto)
{
    return NomeArquivoBanco(ArquivoBanco::Retorno, conta.iniArqRem, conta.numero, data, filialTexto);
}

bool BaixaRetornoBanco(BaseDados& base, const QByteArray& bytes, const OpcoesBaixaRetorno& o, ResultadoBaixaRetorno* resultado)
{
    // The result is cleared first so a caller sees zero counts even when the run stops before any
    // record.
    if (resultado)
        *resultado = {};
    const DadosSessao& s = Sessao();
    // For example, account number 1 gives "001".
    const QString banco = QStringLiteral("%1").arg(o.conta.numeroInteiro(), 3, 10, QLatin1Char('0'));
    ArquivoRetorno arq;
    QString erro;
    if (!LeRegistrosRetorno(bytes, banco, &arq, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // All six tables are ensured before any record is read; a failure here stops before the report
    // opens.
    for (const char* t : {"Duplicat.DB", "BAIXADPL.DB", "HISTCC.DB", "Clifor.DB", "Ocorrenc.DB", "RetornoBaixado.DB"})
        if (!base.garanteDeclarada(QString::fromLatin1(t), &erro)) {
            Dialogo().erro(erro);
            return false;
        }
    // Every record the run does not settle gets a line of the report; "Cancelar" is honoured
    // between records, each of which is whole when the next begins.
    RelatorioExecucao rel(QStringLiteral("Baixa Automatica Retorno Banco"), int(arq.registros.size()));
    Execucao e{base, o, banco, arq.layout, LeConfiguracaoBaixa(base, s.CodigoFilial).contabil, {}, rel};
    int procurados = 0, achados = 0;
    bool ok = true;
    // A code missing from Ocorrenc is cached as nullopt, so every later record with it is refused
    // without another query.
    QHash<QString, std::optional<Ocorrencia>> ocorrencias;  // read once per code
    // Each title is written in a batch of the run (BaixasEmLotes); "Cancelar" is honoured
    // between batches.
    int i = 0;
    // The loop also stops when ok turns false or segue refuses. At the end i is the first record
    // not tried, which termina and naoTentados both use.
    for (; ok && i < arq.registros.size() && e.lotes.segue(i); ++i) {
        const QString referencia = ReferenciaRetorno(arq.registros[i].linha, arq.registros[i].nossoNumero);
        rel.item(referencia);
        ItemRetorno it;
        QString motivo;
        if (!itemDe(arq.registros[i], arq.layout, banco, &it, &motivo)) {
            // A skipped record is reported with the file's own paid amount, before any adjustment.
            rel.ignorado(motivo, arq.registros[i].pago);
            continue;
        }
        int codOcorr = 0;
        NumeroOcorrencia(it.r.ocorrencia, &codOcorr);
        // Occurrences 24, 27 and 28 of bank 237 are skipped before the occurrence table is read.
        if (banco == QLatin1String("237") && (codOcorr == 24 || codOcorr == 27 || codOcorr == 28)) {
            rel.ignorado(QStringLiteral("ocorrência %1 do banco 237, que a baixa não lê").arg(it.r.ocorrencia), it.r.pago);
            continue;
        }
        auto io = ocorrencias.find(it.r.ocorrencia);
        if (io == ocorrencias.end()) {
            Ocorrencia lida;
            const bool achou = LeOcorrencia(base, banco, it.r.ocorrencia, &lida, &erro);
            // LeOcorrencia returning false with an empty message means the code is not registered;
            // with a message the read failed and the run stops.
            if (!achou && !erro.isEmpty()) {
                Dialogo().erro(erro);
                ok = false;
                break;
            }
            io = ocorrencias.insert(it.r.ocorrencia, achou ? std::optional<Ocorrencia>(lida) : std::nullopt);
        }
        if (!*io) {
            rel.recusado(QStringLiteral("Ocorrencia nao cadastrada ") + it.r.ocorrencia, it.r.pago);
            continue;
        }
        const Ocorrencia& oc = **io;
        TituloAchado t;
        // Cleared so a message from an earlier record is not taken for this search's failure.
        erro.clear();
        ++procurados;
        if (!AchaTituloRetorno(base, it.r, arq.layout, banco, o.conta.codigo, false, &t, &motivo, &erro)) {
            if (!erro.isEmpty()) {
                Dialogo().erro(erro);
                ok = false;
            } else
                rel.recusado(motivo, it.r.pago, MarcaNaoCadastrada);
            continue;
        }
        ++achados;
        // Occurrence 2 only records the bank's number. Every other occurrence goes to liquida,
        // whose false (a failed read or rebooking) stops the run.
        if (codOcorr == 2)
            gravaRegistro(e, t, it, referencia);
        else
            ok = liquida(e, t, it, oc, codOcorr, referencia);
        if (rel.interrompido())
            break;
    }
    // A failure while reading stops the run; what was queued before it still goes in. A title
    // that failed alone is one not settled: the run went on.
    if (!e.lotes.termina(i))
        ok = false;
    rel.item(QString());
    // The records after the stop, each counted as not tried.
    rel.naoTentados(int(arq.registros.size()) - i);
    if (resultado)
        *resultado = e.r;
    // The summary appears only when some record reached the search and none of those searched
    // matched.
    if (procurados > 0 && achados == 0)
        rel.resume(MarcaNaoCadastrada,
                   QStringLiteral("Nenhum dos %1 registros procurados no arquivo corresponde a uma duplicata cadastrada.").arg(procurados));
    if (e.r.jaProcessados > 0)
        rel.nota(QStringLiteral("%1 registro(s) já processado(s) antes").arg(e.r.jaProcessados));
    rel.termina(ok ? QStringLiteral("FIM DO PROCESSAMENTO") : QStringLiteral("Processamento interrompido por erro."));
    return ok;
}

bool HistoricoCustodiaValido(BaseDados& base, int codHisto)
{
    // A history exists or the run is refused with a message; BaixaRetornoCustodia checks it before
    // reading the file.
    if (LeHistoricoBaixa(base, codHisto).existe)
        return true;
    Dialogo().mensagem(QStringLiteral("Historico não cadastrado"));
    return false;
}

namespace {

// The cheque's title: the exact number first; else the one title whose number begins with the
// cheque's (two or more are refused: cheque 123 must not settle 1234 by chance).
bool achaCheque(BaseDados& base, const QString& cheque, TituloAchado* achado, QString* naoAchado, QString* erro)
{
    const DadosSessao& s = Sessao();
    // The LIKE prefix finds the exact number and every longer number starting with it, sorted so
    // the choice among exact matches is the first in number order.
    Consulta q(base,
               QStringLiteral("SELECT Filial, Sistema, Cod_Clifor, DUPLICATA, Data_Ent, VALOR, TDoc_Cod FROM Duplicat "
                              "WHERE Filial = ? AND Sistema = ? AND DUPLICATA LIKE ? ORDER BY DUPLICATA"),
               {s.CodigoFilial, s.SistemaAtual, cheque + QLatin1Char('%')});
    if (!q.executa(erro))
        return false;
    QList<TituloAchado> exatos, prefixos;
    while (q.proximo()) {
        const QString dup = q.texto(QStringLiteral("DUPLICATA"));
        TituloAchado t{{int(q.inteiro(QStringLiteral("Filial"))), q.texto(QStringLiteral("Sistema")),
                        int(q.inteiro(QStringLiteral("Cod_Clifor"))), dup, q.data(QStringLiteral("Data_Ent"))},
                       q.dinheiro(QStringLiteral("VALOR")), int(q.inteiro(QStringLiteral("TDoc_Cod")))};
        (dup.trimmed() == cheque ? exatos : prefixos) << t;
    }
    if (!exatos.isEmpty())
        *achado = exatos.first();
    else if (prefixos.size() == 1)
        *achado = prefixos.first();
    else {
        *naoAchado = prefixos.isEmpty() ? QStringLiteral("Cheque nao cadastrado ") + cheque
                                        : QStringLiteral("Cheque %1: mais de uma duplicata começa com este número; linha ignorada").arg(cheque);
        return false;
    }
    return true;
}

}  // namespace

bool BaixaRetornoCustodia(BaseDados& base, const QByteArray& bytes, const OpcoesBaixaCustodia& o, ResultadoBaixaRetorno* resultado)
{
    if (resultado)
        *resultado = {};
    QString erro;
    for (const char* t : {"Duplicat.DB", "BAIXADPL.DB", "HISTCC.DB", "RetornoBaixado.DB"})
        if (!base.garanteDeclarada(QString::fromLatin1(t), &erro)) {
            Dialogo().erro(erro);
            return false;
        }
    // The history is checked before the file is parsed, so a wrong code stops before any report
    // opens.
    if (!HistoricoCustodiaValido(base, o.codHisto))
        return false;
    ArquivoCustodia arq;
    if (!RetornoChequeCustodia(bytes, &arq, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // Read once: every cheque of the file settles under this one history.
    const HistoricoBaixa h = LeHistoricoBaixa(base, o.codHisto);
    ResultadoBaixaRetorno r;
    RelatorioExecucao rel(QStringLiteral("Baixa automatica cheque custodia"), int(arq.cheques.size()));
    // The batches, processing dates and queue are locals here. The lambdas below hold references
    // to them, and termina runs before they go out of scope.
    BaixasEmLotes lotes(base, &rel, opcoesLotes());
    DatasDeProcessamento datas{};
    FilaDeSaldos fila;
    bool ok = true;
    int achados = 0;
    int i = 0;
    for (; ok && i < arq.cheques.size() && lotes.segue(i); ++i) {
        const ChequeCustodia& c = arq.cheques[i];
        const QString referencia = QStringLiteral("Linha %1 - cheque %2").arg(c.linha).arg(c.cheque);
        rel.item(referencia);
        TituloAchado t;
        erro.clear();
        QString naoAchado;
        if (!achaCheque(base, c.cheque, &t, &naoAchado, &erro)) {
            if (!erro.isEmpty()) {
                Dialogo().erro(erro);
                ok = false;
            } else
                rel.recusado(naoAchado, c.valor, MarcaNaoCadastrada);
            continue;
        }
        ++achados;
        const QString numero = t.chave.duplicata;
        // Cod_Banco 0, no nosso número and occurrence 0: a custody cheque in the register.
        const QVariantList chaveReg{0, t.chave.filial, t.chave.sistema, t.chave.codClifor, t.chave.duplicata, t.chave.dataEnt,
                                    semNossoNumero(QString()), 0, arq.data, c.valor.paraVariant()};
        bool existe = fila.naFila(chaveReg);
        Dinheiro saldo;
        // Unless the cheque is already queued, the register is read first, then the balance. Any
        // read failure stops the run rather than skipping the cheque.
        if ((!existe && !RetornoRegistrado(base, chaveReg, {}, &existe, &erro)) || !fila.saldo(base, t, &saldo, &erro)) {
            Dialogo().erro(erro);
            ok = false;
            break;
        }
        if (existe) {
            ++r.jaProcessados;
            rel.ignorado(QStringLiteral("registro já processado antes"), c.valor);
            continue;
        }
        // A zero or negative balance means already settled; a balance outside Dinheiro's range
        // gets its own message. Both are refused and the run goes on.
        if (const Dinheiro::Sinal sinal = saldo.sinal(); sinal != Dinheiro::Sinal::Positivo) {
            rel.recusado(sinal == Dinheiro::Sinal::ForaDoLimite ? NaoBaixadaForaDoLimite(numero)
                                                                 : QStringLiteral("Cheque ja baixado ") + c.cheque,
                         c.valor);
            continue;
        }
        if (!datas.aceita(arq.data)) {
            recusaPelaData(rel, {}, numero, c.valor);
            continue;
        }
        // Asked before the batch, as in the bank run, and only when the history asks about
        // interest.
        const bool deveJuro = h.perguntaJuros() && PerguntaDeveJuro(h, numero) == Interacao::Resposta::Sim;
        if (rel.interrompido())
            break;
        const QDate data = arq.data, hoje = o.hoje;
        const int codHisto = o.codHisto, codContab = o.codContab;
        const Dinheiro valor = c.valor;
        // The balance is ignored: every cheque writes one line of its own value, under the chosen
        // history and account, dated with the file's date.
        const auto monta = [valor, codHisto, codContab, data, hoje, t](Dinheiro, BaixaPreparada& p, bool*) {
            LinhaVariante l;
            l.valor = valor;
            l.codHisto = codHisto;
            l.codHisBx1 = codHisto;
            l.dataPag = data;
            l.dataCon = data;
            l.dataLanc = hoje;
            l.tdocCod = t.tdocCod;
            l.codContab = codContab;
            p.linhas << PreparaLinha(l);
        };
        // For example, 100.00 open and a 40.00 cheque under a history with tipoHisto "1" queue
        // 60.00; under any other history the balance stays 100.00.
        fila.entra(t, chaveReg, h.tipoHisto == QLatin1String("1") ? saldo - valor : saldo);
        auto dentro = std::make_shared<FimItem>(FimItem::Falhou);
        auto avisosData = std::make_shared<QList<AvisoBaixa>>();
        const auto grava = [&base, &lotes, t, chaveReg, data, hoje, deveJuro, monta, dentro, avisosData](QString* chaveLote,
                                                                                                        QString* erro) {
            *dentro = gravaItem(base, lotes, t, chaveReg, {}, data, hoje, deveJuro, monta, avisosData.get(), chaveLote, erro);
            return fimDoLote(*dentro);
        };
        const QString cheque = c.cheque;
        // The counters, the report and the queue are captured by reference, so the callback must
        // run before this function returns; termina below makes sure it does.
        const auto depois = [&r, &rel, &fila, t, chaveReg, referencia, valor, cheque, numero, dentro, avisosData](
                                FimBaixaLote fim, const QString& erro, const QList<AvisoBaixa>& avisos) {
            fila.sai(t, chaveReg);
            rel.item(referencia);
            MostraAvisosBaixa(avisos);
            switch (fim) {
            case FimBaixaLote::Gravada:
                ++r.baixados;
                rel.feito(valor);
                break;
            case FimBaixaLote::Nada:
                // The same three causes as in the bank run, told apart through the shared outcome;
                // here already paid reads as a cheque already settled.
                if (*dentro == FimItem::JaFeito) {
                    ++r.jaProcessados;
                    rel.ignorado(QStringLiteral("registro já processado antes"), valor);
                } else if (*dentro == FimItem::Quitado) {
                    rel.recusado(QStringLiteral("Cheque ja baixado ") + cheque, valor);
                } else {
                    recusaPelaData(rel, *avisosData, numero, valor);
                }
                break;
            case FimBaixaLote::EmUso:
                rel.recusado(emOutraEstacao(numero), valor);
                break;
            case FimBaixaLote::Falhou:
            case FimBaixaLote::Perdida:
                rel.recusado(QStringLiteral("Duplicata ") + numero + QStringLiteral(" não baixada: ") + erro, valor);
                break;
            }
        };
        lotes.adiciona(t.chave, grava, depois);
    }
    // Writes the cheques still queued. A failure here turns the result false even when every
    // cheque was read.
    if (!lotes.termina(i))
        ok = false;
    rel.item(QString());
    rel.naoTentados(int(arq.cheques.size()) - i);
    if (resultado)
        *resultado = r;
    // The summary needs a non-empty file and no cheque found. Unlike the bank run, every cheque is
    // counted, not only those searched.
    if (!arq.cheques.isEmpty() && achados == 0)
        rel.resume(MarcaNaoCadastrada, QStringLiteral("Nenhum dos %1 cheques do arquivo corresponde a uma duplicata cadastrada.")
                                           .arg(arq.cheques.size()));
    if (r.jaProcessados > 0)
        rel.nota(QStringLiteral("%1 registro(s) já processado(s) antes").arg(r.jaProcessados));
    rel.termina(ok ? QStringLiteral("FIM DO PROCESSAMENTO") : QStringLiteral("Processamento interrompido por erro."));
    return ok;
}
