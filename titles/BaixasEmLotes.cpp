/*
 * Writes queued title settlements in batches, one transaction each. adiciona queues; segue writes
 * when the queue reaches m_limite or msPorLote has passed; termina writes the rest once. escreve
 * hands the queue to gravaFila, which takes the locks, runs each writer in its own savepoint and
 * commits; perguntaEmUso then retries held titles alone. The committed titles' outbox keys go to
 * m_lotes before each item's depois runs in queue order. DatasDeProcessamento caches the
 * processing-date check per date, its messages deferred.
 */
#include "titles/BaixasEmLotes.h"

#include "core/Etapas.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/GuardaOperacao.h"
#include "core/Configuracao.h"
#include "core/RelatorioExecucao.h"
#include "titles/Duplicatas.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace {
// The lock name every title key of a batch is taken and checked under.
const QString kTrava = QStringLiteral("duplicat");
}

BaixasEmLotes::BaixasEmLotes(BaseDados& base, RelatorioExecucao* rel, const OpcoesBaixasEmLotes& o)
    : m_base(base), m_rel(rel), m_o(o), m_lotes(base)
{
    // Keeps the clamp below valid, since its upper bound must not fall under 1.
    m_o.titulosPorLote = std::max(1, m_o.titulosPorLote);
    // PostgreSQL keeps a batch's locks in a lock table every session shares: a batch takes at
    // most half of what is free now.
    if (!m_base.travaTransacional()) {
        const qint64 vagas = m_base.vagasTravas();
        // With 300 free slots and the default 500, the cap becomes 150; with 1 free slot, 1/2 is 0
        // and the clamp raises it to 1. A count of 0 or less leaves the cap as it was.
        if (vagas > 0)
            m_o.titulosPorLote = int(std::clamp<qint64>(vagas / 2, 1, m_o.titulosPorLote));
    }
    // The first batch's time is measured from construction.
    m_relogio.start();
}

BaixasEmLotes::~BaixasEmLotes() = default;

void BaixasEmLotes::adiciona(const ChaveDuplicata& titulo, Grava grava, Depois depois)
{
    // After a stop, new items are dropped and their depois never runs.
    if (m_parou)
        return;
    m_fila.push_back({titulo, std::move(grava), std::move(depois)});
}

bool BaixasEmLotes::segue(int feitos)
{
    if (m_parou)
        return false;
    // m_limite starts at 1 and grows in escreve; below it, nothing is written until msPorLote has
    // passed since the last write.
    const bool cheio = int(m_fila.size()) >= m_limite;
    if (!cheio && m_relogio.elapsed() < m_o.msPorLote)
        return true;
    // False here means the batch was lost; gravaFila has already set m_perdeu and m_parou.
    if (!escreve())
        return false;
    // A "Cancelar" from the report stops the run only after this batch is written.
    if (m_rel && !m_rel->avanca(feitos))
        m_parou = true;
    return !m_parou;
}

bool BaixasEmLotes::termina(int feitos)
{
    // A second call writes nothing and repeats the first call's outcome.
    if (m_terminou)
        return !m_perdeu;
    m_terminou = true;
    // After a stop, what waits is dropped and its depois is never called.
    if (!m_parou)
        escreve();
    if (m_rel) {
        if (!m_perdeu)
            m_rel->avanca(feitos);
        // The outbox's messages are the run's, not the last title's.
        m_rel->item(QString());
    }
    // The outbox is applied even when a batch was lost.
    m_lotes.termina();
    return !m_perdeu;
}

bool BaixasEmLotes::escreve()
{
    // The queue is emptied first, so the next batch starts empty whatever becomes of this one.
    std::vector<Item> fila = std::exchange(m_fila, {});
    // The next batch doubles while this one took well under its time.
    if (m_relogio.elapsed() < m_o.msPorLote / 2)
        m_limite = std::min(m_o.titulosPorLote, m_limite * 2);
    m_relogio.restart();
    // An empty queue touches no database but still restarts the timer.
    if (fila.empty())
        return true;

    std::vector<Saida> saidas(fila.size());
    QString chaveFecho;
    // Held titles are asked about only after their batch committed.
    if (gravaFila(fila, saidas, &chaveFecho) && m_o.perguntaEmUso)
        perguntaEmUso(fila, saidas, &chaveFecho);
    // The batch's movements are the run's own before any is applied: applied halfway through
    // the notes, the rest would be reported as late.
    QStringList chaves;
    if (!chaveFecho.isEmpty())
        chaves << chaveFecho;
    for (const Saida& s : saidas)
        if (s.fim == FimBaixaLote::Gravada) {
            ++m_gravadas;
            chaves << s.chaveLote;
            Etapa(QStringLiteral("baixa"), QStringLiteral("confirmada"));
        }
    // The closing rows' key comes first, then each committed title's key in queue order.
    m_lotes.anota(chaves);
    for (size_t i = 0; i < fila.size(); ++i)
        if (fila[i].depois)
            fila[i].depois(saidas[i].fim, saidas[i].erro, saidas[i].avisos);
    return !m_perdeu;
}

bool BaixasEmLotes::gravaFila(const std::vector<Item>& fila, std::vector<Saida>& saidas, QString* chaveFecho)
{
    QString erro;
    bool ok = false;
    QList<AvisoBaixa> avisosLote;
    {
        // Gathers the messages of the batch outside the titles' own savepoints; they are shown
        // only after the transaction's scope closes.
        InteracaoAdiada doLote;
        GravacoesEmUso gravacoes(m_gravacoes);
        GuardaOperacao operacao(m_base, &erro, GuardaOperacao::Propria);
        // Dates are forgotten at each batch's start and end, so every batch reads them again
        // inside its own transaction.
        m_datasDoLote.esquece();
        if (operacao.ativa()) {
            ok = true;
            QStringList chaves;
            QSet<QString> vistas;
            // A title queued twice is locked once, in its first position.
            for (const Item& it : fila) {
                const QString k = ChaveTravaDuplicata(it.titulo);
                if (!vistas.contains(k)) {
                    vistas.insert(k);
                    chaves << k;
                }
            }
            // The batch's locks in one step. SQLite: while this transaction holds the write lock
            // no desk can take one, so only those already held count.
            QSet<QString> emUso;
            // In both branches, emUso receives the keys another session holds.
            if (m_base.travaTransacional())
                ok = m_base.travasDaTabela(kTrava, &emUso, &erro);
            else
                ok = m_base.travaNaTransacao(kTrava, chaves, &emUso, &erro);
            // Keys this session already holds are removed, so a title this desk holds itself is
            // written rather than marked EmUso.
            for (auto i = emUso.begin(); i != emUso.end();)
                i = m_base.possuiTrava(kTrava, *i) ? emUso.erase(i) : std::next(i);
            if (ok && m_o.datasNoLote)
                travaDataProcessamento(operacao);
            if (ok && m_abre)
                ok = m_abre(&erro);
            for (size_t i = 0; ok && i < fila.size(); ++i) {
                Saida& s = saidas[i];
                // Every item of a held title is skipped, without a savepoint.
                if (emUso.contains(ChaveTravaDuplicata(fila[i].titulo))) {
                    s.fim = FimBaixaLote::EmUso;
                    continue;
                }
                TravaDoLote travado(fila[i].titulo);
                InteracaoAdiada adiada;
                GuardaOperacao::Ponto ponto(operacao, &erro);
                // A savepoint that cannot be opened loses the whole batch.
                if (!ponto.ativo()) {
                    ok = false;
                    break;
                }
                s.fim = fila[i].grava(&s.chaveLote, &s.erro);
                // A writer that reports Gravada after a deferred error, such as a question, counts
                // as failed.
                if (s.fim == FimBaixaLote::Gravada && adiada.houveErro())
                    s.fim = FimBaixaLote::Falhou;
                if (s.fim == FimBaixaLote::Gravada) {
                    if (!ponto.confirma(&erro)) {
                        ok = false;
                        break;
                    }
                } else {
                    ponto.desfaz();
                    // Any other outcome a writer returns, such as EmUso or Perdida, becomes
                    // Falhou. Its key is cleared, so the outbox gets nothing from it.
                    if (s.fim != FimBaixaLote::Nada && s.fim != FimBaixaLote::Falhou)
                        s.fim = FimBaixaLote::Falhou;
                    s.chaveLote.clear();
                }
                // Each title keeps its own messages for its depois, whatever its outcome.
                s.avisos = adiada.retira();
            }
            if (ok && m_fecha) {
                std::vector<FimBaixaLote> fins;
                fins.reserve(saidas.size());
                for (const Saida& s : saidas)
                    fins.push_back(s.fim);
                ok = m_fecha(fins, chaveFecho, &erro);
            }
            // The commit runs only when every step succeeded and the batch-level messages hold no
            // error; desfaz follows in every case.
            ok = ok && !doLote.houveErro() && operacao.confirma(&erro);
            operacao.desfaz();
        }
        m_datasDoLote.esquece();
        avisosLote = doLote.retira();
    }
    // The batch's messages are shown after the transaction's scope has closed.
    MostraAvisosBaixa(avisosLote);
    if (!ok) {
        // A lost batch stops the run. Held titles stay EmUso and every other title becomes Perdida
        // with the batch's error.
        m_perdeu = m_parou = true;
        for (Saida& s : saidas) {
            if (s.fim != FimBaixaLote::EmUso)
                s.fim = FimBaixaLote::Perdida;
            s.erro = erro;
            s.chaveLote.clear();
        }
    }
    return ok;
}

void BaixasEmLotes::travaDataProcessamento(GuardaOperacao& operacao)
{
    // PostgreSQL: the branch's rows that hold the dates read shared, so a desk that moves a date
    // waits for the batch's commit (SQLite: the batch's write lock already keeps it waiting).
    if (m_base.tipo() != TipoBase::PostgreSQL)
        return;
    const int filial = Sessao().CodigoFilial;
    for (const char* tabela : {"Filial", "CRECFG"}) {
        // Each table is read in its own savepoint, so a failing read rolls back alone and the
        // transaction stays usable.
        GuardaOperacao::Ponto ponto(operacao);
        if (!ponto.ativo())
            return;
        bool lido = false;
        {
            Consulta q(m_base, QStringLiteral("SELECT 1 FROM %1 WHERE Filial = ? FOR SHARE").arg(QLatin1String(tabela)), {filial});
            lido = q.executa();
        }
        // A table missing here leaves the batch as it was.
        if (lido)
            ponto.confirma();
    }
}

void BaixasEmLotes::perguntaEmUso(const std::vector<Item>& fila, std::vector<Saida>& saidas, QString* chaveFecho)
{
    QSet<QString> perguntadas;
    // Asking ends once a retry has lost its batch.
    for (size_t i = 0; i < fila.size() && !m_perdeu; ++i) {
        const QString k = ChaveTravaDuplicata(fila[i].titulo);
        // Only held titles are asked about, each key once, even when several of its items are
        // queued.
        if (saidas[i].fim != FimBaixaLote::EmUso || perguntadas.contains(k))
            continue;
        perguntadas.insert(k);
        // Every item of the title goes again, in its order.
        std::vector<size_t> dele;
        // The scan starts at i because every earlier item of this key would already have been
        // asked about.
        for (size_t j = i; j < fila.size(); ++j)
            if (saidas[j].fim == FimBaixaLote::EmUso && ChaveTravaDuplicata(fila[j].titulo) == k)
                dele.push_back(j);
        // Once the clerk left the held titles to the other desk, or stopped the run, nothing
        // more is asked.
        if (!m_deixaEmUso && !m_parou)
            for (;;) {
                bool todas = false;
                const Interacao::Resposta r =
                    OkCancelaInterrompe(m_rel ? static_cast<Interacao&>(*m_rel) : Dialogo(),
                                        QStringLiteral("Existe outro usuário alterando este registro"),
                                        QStringLiteral("Registro bloqueado"), QStringLiteral("Deixar todas as bloqueadas"), &todas);
                // Choosing to leave all held titles wins over the answer itself and holds for the
                // rest of the run.
                if (todas) {
                    m_deixaEmUso = true;
                    break;
                }
                // Cancelar stops the run; any answer other than Sim leaves the title EmUso.
                if (r == Interacao::Resposta::Cancelar)
                    m_parou = true;
                if (r != Interacao::Resposta::Sim)
                    break;
                std::vector<Item> sozinho;
                for (size_t j : dele)
                    sozinho.push_back(fila[j]);
                std::vector<Saida> s(sozinho.size());
                QString fecho;
                // The retry is a batch of its own. Its closing key replaces the batch's, and its
                // outcomes are copied back in order.
                const bool ok = gravaFila(sozinho, s, &fecho);
                if (!fecho.isEmpty())
                    *chaveFecho = fecho;
                for (size_t n = 0; n < dele.size(); ++n)
                    saidas[dele[n]] = s[n];
                // dele always holds i, so front() exists.
                if (!ok || s.front().fim != FimBaixaLote::EmUso)
                    break;
            }
        // A title counts once, however many of its items this batch or a later one held.
        if (m_deixaEmUso && m_rel && !m_deixadas.contains(k)) {
            m_deixadas.insert(k);
            m_rel->conta(QStringLiteral("Duplicatas deixadas para a outra estação"));
        }
    }
}

const DatasDeProcessamento::Visto& BaixasEmLotes::dataNoLote(const QDate& data)
{
    return m_datasDoLote.verifica(data);
}

// A date's first check runs VerificaDataProcessamento with its messages deferred and caches both;
// later checks reuse them until esquece.
DatasDeProcessamento::Visto& DatasDeProcessamento::vista(const QDate& data)
{
    auto it = m_vistas.find(data);
    if (it == m_vistas.end()) {
        Visto v;
        {
            InteracaoAdiada adiada;
            v.aceita = VerificaDataProcessamento(QStringLiteral("FINANCEIRO"), data);
            v.avisos = adiada.retira();
        }
        it = m_vistas.insert(data, v);
    }
    return *it;
}

bool DatasDeProcessamento::aceita(const QDate& data)
{
    const Visto& v = verifica(data);
    // The cached messages are shown again at every call.
    MostraAvisosBaixa(v.avisos);
    return v.aceita;
}

bool DatasDeProcessamento::aceitaAvisandoUmaVez(const QDate& data)
{
    Visto& v = vista(data);
    // The flag lives in the cache entry, so after esquece the date's messages are shown once more.
    if (!v.mostrado) {
        v.mostrado = true;
        MostraAvisosBaixa(v.avisos);
    }
    return v.aceita;
}
