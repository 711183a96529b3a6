/*
 * Recomputes each title's balance (Saldo) and days (Dias) from its settlements whose history type
 * is "1", and writes back only figures that changed or were never written. One title or customer
 * goes through recalcula. Inside the caller's operation it asks and tells at once; otherwise it
 * runs in a transaction of its own and holds its messages and lock questions in an Adiado until
 * after the commit, when held titles are offered again one by one. Lists of customers or titles go
 * through Caminhada, which batches customer ranges, prepares its statements once and merges two
 * key-ordered reads. Thread-local key sets from TravaDoChamador and TravaDoLote mark titles
 * already held, so they are neither locked again nor released. DescontaBaixasDoSaldo applies only
 * new settlements to the stored figures of such a held title.
 */
#include "titles/Duplicatas.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/Declaracao.h"
#include "core/GravacaoPreparada.h"
#include "core/DadosSessao.h"
#include "core/GuardaOperacao.h"
#include "core/Interacao.h"
#include "core/Tabela.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

// Names of the titles, settlements, histories and mirror declarations; each is ensured before the
// statements that read or write it.
const QString kDuplicat = QStringLiteral("Duplicat.DB");
const QString kBaixas = QStringLiteral("BAIXADPL.DB");
const QString kHistoricos = QStringLiteral("HISTCC.DB");
const QString kEspelho = QStringLiteral("DUPLICA2.DB");

// An explicit ledger wins over the key's own, and the session's current ledger fills in when both
// are empty.
QString sistemaDe(const ChaveDuplicata& t, const QString& sistema)
{
    if (!sistema.isEmpty())
        return sistema;
    if (!t.sistema.isEmpty())
        return t.sistema;
    return Sessao().SistemaAtual;
}

// Keys the caller registered with TravaDoChamador on this thread; such a key counts as the
// caller's only while the database still reports its lock as held.
QSet<QString>& travasDoChamador()
{
    thread_local QSet<QString> s;
    return s;
}

// Keys of titles a batch holds through TravaDoLote on this thread; these count as own without
// asking the database.
QSet<QString>& travasDoLote()
{
    thread_local QSet<QString> s;
    return s;
}

// The lock of the title, asked about as EditaRegistro asks.
bool travaTitulo(BaseDados& base, const QString& chave)
{
    // Tries the lock again each time the user answers OK; Cancel returns false and the caller
    // skips the title.
    for (;;) {
        if (base.travaRegistro(QStringLiteral("duplicat"), chave))
            return true;
        if (!Dialogo().okCancela(QStringLiteral("Existe outro usuário alterando este registro"),
                                 QStringLiteral("Registro bloqueado")))
            return false;
    }
}

// A title as read for recompute; the null flags tell a stored zero apart from a column never
// written, and a never-written column always gets a write.
struct TituloLido {
    ChaveDuplicata chave;
    Dinheiro valor;
    QDate vencimento;
    qint64 dias = 0;
    Dinheiro saldoGravado;
    bool diasNulo = true;
    bool saldoNulo = true;
    QList<BaixaParaSaldo> baixas;
};

// What waits for the end of the recompute's own transaction: no dialog is open while it is.
struct Adiado {
    QStringList avisos;
    QList<ChaveDuplicata> travados;
    QString erro;
};

// A balance no write takes (past the range, or its last cents): the title's rows cannot give it.
bool semSaldo(Dinheiro saldo)
{
    // The second test also refuses a value inside the money range whose double form cannot be
    // stored back.
    return saldo.foraDoLimite() || !Dinheiro::cabe(saldo.paraDouble());
}

// Reads the titles (one, or all of a customer) with their settlements and histories and writes
// each balance back. Returns the count saved, -1 on a database failure. Without `adiado` (inside
// the caller's operation) it asks and tells at once. A balance past the range is not written:
// the title is named, or told in `fora` to a caller who names it.
int recalcula(BaseDados& base, int filial, int codClifor, const QString& sistema,
              const QString* duplicata, const QDate& dataEnt, Adiado* adiado, bool* fora = nullptr)
{
    QString erro;
    // With a deferral the message waits in adiado->erro for depoisDaTransacao; without one it is
    // shown now. Either way the caller gets -1.
    auto falha = [&](const QString& texto) {
        if (adiado)
            adiado->erro = texto;
        else
            Dialogo().erro(texto);
        return -1;
    };
    if (!base.garanteDeclarada(kDuplicat, &erro) || !base.garanteDeclarada(kBaixas, &erro)
        || !base.garanteDeclarada(kHistoricos, &erro))
        return falha(erro);
    // With a title given, both conditions narrow to its number and entry date, and the two extra
    // values are bound after the three common ones, in placeholder order.
    const bool umTitulo = duplicata != nullptr;
    QVariantList params{filial, sistema, codClifor};
    QString condTitulo = QStringLiteral("Filial = ? AND SISTEMA = ? AND Cod_Clifor = ?");
    QString condBaixa = QStringLiteral("b.Filial = ? AND b.SISTEMA = ? AND b.Cod_Clifor = ?");
    if (umTitulo) {
        condTitulo += QStringLiteral(" AND DUPLICATA = ? AND DATA_ENT = ?");
        condBaixa += QStringLiteral(" AND b.DUPLICATA = ? AND b.DATA_ENT = ?");
        params << *duplicata << dataEnt;
    }

    QList<TituloLido> titulos;
    QHash<QString, int> porChave;  // DUPLICATA + entry date -> index
    auto chaveLocal = [](const QString& dup, const QDate& ent) {
        // The 0x1f separator keeps number and date apart, so a number that ends in digits cannot
        // run into the date text.
        return dup + QChar(0x1f) + ent.toString(Qt::ISODate);
    };
    // Both reads go forward only, with the same values.
    auto le = [&](const QString& sql, bool* ok) {
        // Every value passes through paraLigar so that dates are bound the way this backend stores
        // them; *ok becomes false on a failed prepare or exec.
        std::shared_ptr<QSqlQuery> q = base.preparada(sql, ok, true);
        for (const QVariant& v : params)
            q->addBindValue(base.paraLigar(v));
        *ok = *ok && q->exec();
        return q;
    };
    bool ok = false;
    {
        const std::shared_ptr<QSqlQuery> pq = le(QStringLiteral("SELECT DUPLICATA, DATA_ENT, VALOR, DATA_VEN, Dias, Saldo "
                                                                "FROM Duplicat WHERE ")
                                                     + condTitulo + QStringLiteral(" ORDER BY DUPLICATA, DATA_ENT"),
                                                 &ok);
        QSqlQuery& q = *pq;
        if (!ok)
            return falha(q.lastError().text());
        while (q.next()) {
            TituloLido t;
            t.chave = {filial, sistema, codClifor, q.value(0).toString(), Consulta::dataDe(q.value(1))};
            t.valor = Dinheiro::deVariant(q.value(2));
            t.vencimento = Consulta::dataDe(q.value(3));
            t.diasNulo = q.value(4).isNull();
            // Stored days are held as a number and rounded to whole days.
            t.dias = q.value(4).isNull() ? 0 : qRound64(q.value(4).toDouble());
            t.saldoNulo = q.value(5).isNull();
            t.saldoGravado = Dinheiro::deVariant(q.value(5));
            // Titles are indexed in read order so that the settlement read can attach each row to
            // its title by key.
            porChave.insert(chaveLocal(t.chave.duplicata, t.chave.dataEnt), int(titulos.size()));
            titulos.append(t);
        }
    }
    // No title means nothing is saved and the settlement read is skipped.
    if (titulos.isEmpty())
        return umTitulo ? 0 : 0;
    {
        const std::shared_ptr<QSqlQuery> pq =
            le(QStringLiteral("SELECT b.DUPLICATA, b.DATA_ENT, b.VALOR, b.DATA_PAG, b.Cod_Histo, h.Cod_Histo, "
                              "h.TIPO_HISTO FROM BAIXADPL b LEFT JOIN HISTCC h ON h.Cod_Histo = b.Cod_Histo WHERE ")
                   + condBaixa + QStringLiteral(" ORDER BY b.DUPLICATA, b.DATA_ENT, b.Num_Seq"),
               &ok);
        QSqlQuery& q = *pq;
        if (!ok)
            return falha(q.lastError().text());
        while (q.next()) {
            // A settlement whose title was not read in this call is dropped; -1 is the lookup's
            // default for a missing key.
            const int i = porChave.value(chaveLocal(q.value(0).toString(), Consulta::dataDe(q.value(1))), -1);
            if (i < 0)
                continue;
            BaixaParaSaldo b;
            b.valor = Dinheiro::deVariant(q.value(2));
            b.dataPag = Consulta::dataDe(q.value(3));
            b.codHisto = q.value(4).toInt();
            // The LEFT JOIN leaves h.Cod_Histo null for a missing history, so
            // CalculaSaldoDuplicata can report it by code instead of the row vanishing from the
            // join.
            b.historicoExiste = !q.value(5).isNull();
            b.tipoHisto = q.value(6).toString();
            titulos[i].baixas.append(b);
        }
    }

    // Edition and date are taken once, so every title of the call is computed under the same rule
    // and the same day.
    const int edicao = Sessao().EdicaoFilial;
    const QDate hoje = QDate::currentDate();
    const std::shared_ptr<QSqlQuery> pgrava = base.preparada(
        QStringLiteral("UPDATE Duplicat SET Saldo = ?, Dias = ? WHERE ") + ChaveDuplicata::condicao(),
        &ok);
    QSqlQuery& grava = *pgrava;
    int gravados = 0;
    for (const TituloLido& t : titulos) {
        const QString trava = ChaveTravaDuplicata(t.chave);
        // A title is own when this thread's batch holds it, or when the caller registered it and
        // still holds its lock; own titles are neither locked here nor released below.
        const bool propria = travasDoLote().contains(trava)
                             || (travasDoChamador().contains(trava) && base.possuiTrava(QStringLiteral("duplicat"), trava));
        if (propria) {
        } else if (adiado) {
            if (!base.travaRegistro(QStringLiteral("duplicat"), trava)) {
                adiado->travados << t.chave;
                continue;
            }
        } else if (!travaTitulo(base, trava)) {
            continue;
        }
        const SaldoCalculado r = CalculaSaldoDuplicata(t.valor, t.vencimento, t.dias, t.baixas, edicao, hoje,
                                                       adiado ? &adiado->avisos : nullptr);
        bool ok = true;
        // A balance that cannot be stored is neither written nor counted; `fora`, a queued message
        // or a shown message names it instead, in that order of preference.
        const bool naoGrava = semSaldo(r.saldo);
        if (naoGrava) {
            if (fora)
                *fora = true;
            else if (adiado)
                adiado->avisos << DuplicataForaDoLimite(t.chave.duplicata);
            else
                Dialogo().mensagem(DuplicataForaDoLimite(t.chave.duplicata));
        } else if (t.saldoNulo || t.diasNulo || r.saldo != t.saldoGravado || r.dias != t.dias) {
            // A title already holding these figures needs no write.
            grava.bindValue(0, r.saldo.paraDouble());
            grava.bindValue(1, double(r.dias));
            // The key values follow in the order ChaveDuplicata::condicao() takes its
            // placeholders, after Saldo and Dias.
            grava.bindValue(2, filial);
            grava.bindValue(3, sistema);
            grava.bindValue(4, codClifor);
            grava.bindValue(5, t.chave.duplicata);
            grava.bindValue(6, t.chave.dataEnt);
            ok = grava.exec();
            if (!ok)
                erro = grava.lastError().text();
        }
        // The lock is released before a failed write returns, so an error leaves no lock of this
        // call behind.
        if (!propria)
            base.liberaRegistro(QStringLiteral("duplicat"), trava);
        if (!ok)
            return falha(erro);
        // The count includes titles whose stored figures were already right and needed no write.
        if (!naoGrava)
            ++gravados;
    }
    return gravados;
}

// One transaction of the recompute's own; its messages and lock questions come after the commit.
int recalculaTransacao(BaseDados& base, int filial, int codClifor, const QString& sistema,
                       const QString* duplicata, const QDate& dataEnt, Adiado* adiado, bool* fora = nullptr)
{
    // The guard reports into adiado->erro; when it is not active nothing has been read or written.
    GuardaOperacao operacao(base, &adiado->erro, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return -1;
    const int n = recalcula(base, filial, codClifor, sistema, duplicata, dataEnt, adiado, fora);
    if (n < 0) {
        // Any failure rolls back every write of the call, so no title of the customer stays
        // recomputed while the rest are not.
        operacao.desfaz();
        return -1;
    }
    // A failed commit also returns -1, with its message in adiado->erro.
    if (!operacao.confirma(&adiado->erro))
        return -1;
    return n;
}

// After a transaction of the recompute (n titles, -1 on failure): its messages, then each title
// another desk held, asked about as EditaRegistro asks and tried again on its own.
int depoisDaTransacao(BaseDados& base, const QString& sistema, int n, Adiado& a, bool* fora = nullptr)
{
    // Queued messages are shown even when the transaction failed, before its error.
    for (const QString& aviso : std::as_const(a.avisos))
        Dialogo().mensagem(aviso);
    if (n < 0) {
        Dialogo().erro(a.erro);
        return -1;
    }
    // Each held title is retried alone in a fresh transaction. The loop repeats while the title is
    // still held and the user keeps answering OK; Cancel drops it without counting it.
    for (const ChaveDuplicata& k : std::as_const(a.travados)) {
        for (;;) {
            if (!Dialogo().okCancela(QStringLiteral("Existe outro usuário alterando este registro"),
                                     QStringLiteral("Registro bloqueado")))
                break;
            // A fresh deferral for each try, so its messages and held titles belong to that try
            // alone.
            Adiado de;
            const int m = recalculaTransacao(base, k.filial, k.codClifor, sistema, &k.duplicata, k.dataEnt, &de, fora);
            for (const QString& aviso : std::as_const(de.avisos))
                Dialogo().mensagem(aviso);
            if (m < 0) {
                Dialogo().erro(de.erro);
                return -1;
            }
            // Only a try that got the lock adds its count and ends the loop; a title still held
            // leads to the question again.
            if (de.travados.isEmpty()) {
                n += m;
                break;
            }
        }
    }
    return n;
}

int recalculaEmOperacao(BaseDados& base, int filial, int codClifor, const QString& sistema,
                        const QString* duplicata, const QDate& dataEnt, bool* fora = nullptr)
{
    // A closed database gives -1 and shows nothing.
    if (!base.aberta())
        return -1;
    // Inside the caller's operation the recompute joins it: questions and messages come at once,
    // and the commit is the caller's.
    if (base.emOperacao())
        return recalcula(base, filial, codClifor, sistema, duplicata, dataEnt, nullptr, fora);
    Adiado a;
    const int n = recalculaTransacao(base, filial, codClifor, sistema, duplicata, dataEnt, &a, fora);
    return depoisDaTransacao(base, sistema, n, a, fora);
}

// --- the walk over many titles

// Code-point order, as SQLite's binary collation and PostgreSQL's "C" order the key text.
int comparaTexto(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const int p = x[i].unicode(), q = y[i].unicode();
        if (p != q) {
            // Surrogates stand for code points past U+FFFF.
            auto peso = [](int c) { return c >= 0xD800 ? (c >= 0xE000 ? c - 0x800 : c + 0x2000) : c; };
            // Surrogates are lifted above U+E000..U+FFFF: U+E000 weighs 0xD800 and a high
            // surrogate 0xD800 weighs 0xF800, so a character past U+FFFF sorts after U+FFFF, as
            // its code point does.
            return peso(p) < peso(q) ? -1 : 1;
        }
    }
    // Equal up to the shorter length: the shorter string sorts first, as a prefix does in both
    // collations.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Dates as the backend returns them: ISO text on SQLite (compared as text), dates on PostgreSQL.
int comparaData(const QVariant& a, const QVariant& b)
{
    // Two ISO texts compare as text, which is the order the SQLite read returned them in.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return comparaTexto(*static_cast<const QString*>(a.constData()), *static_cast<const QString*>(b.constData()));
    // Any other pair is compared as dates.
    const QDate x = Consulta::dataDe(a), y = Consulta::dataDe(b);
    return x == y ? 0 : (x < y ? -1 : 1);
}

// A date as read: SQLite's ISO text taken apart directly, anything else through Consulta.
QDate dataLida(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString& s = *static_cast<const QString*>(v.constData());
        // Only the NNNN-NN-NN shape is taken apart here: characters 0-3, 5-6 and 8-9 become year,
        // month and day, and anything after the tenth character is ignored.
        if (s.size() >= 10 && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-')) {
            auto n = [&](int de, int ate) {
                int r = 0;
                for (int i = de; i < ate; ++i) {
                    const int d = s[i].unicode() - '0';
                    // A non-digit makes that part -1, which sends the whole value through
                    // Consulta::dataDe instead.
                    if (d < 0 || d > 9)
                        return -1;
                    r = r * 10 + d;
                }
                return r;
            };
            const int a = n(0, 4), m = n(5, 7), d = n(8, 10);
            if (a >= 0 && m >= 0 && d >= 0)
                return QDate(a, m, d);
        }
    }
    return Consulta::dataDe(v);
}

// A title's key as the walk reads it; the entry date stays as read, so comparisons follow the
// backend's own order.
struct ChaveLida {
    qint64 cliente = 0;
    QString duplicata;
    QVariant dataEnt;  // as read
};

// Compares keys as ORDER BY Cod_Clifor, DUPLICATA, DATA_ENT returns them, which the merge in
// escreve needs in order to advance by comparison alone.
int compara(const ChaveLida& a, const ChaveLida& b)
{
    if (a.cliente != b.cliente)
        return a.cliente < b.cliente ? -1 : 1;
    if (const int c = comparaTexto(a.duplicata, b.duplicata))
        return c;
    return comparaData(a.dataEnt, b.dataEnt);
}

// On PostgreSQL id stays 0, because the read selects a constant there, and the write goes by the
// full key instead.
struct TituloDoLote {
    ChaveLida chave;
    qint64 id = 0;  // SQLite's rowid
    Dinheiro valor;
    QDate vencimento;
    qint64 dias = 0;
    bool diasNulo = true;
    Dinheiro saldoGravado;
    bool saldoNulo = true;
};

// Which titles of the range the walk wants (null: all of them).
using FiltroTitulos = std::function<bool(const ChaveLida&)>;

// The statements of one walk, prepared once and bound by position.
class Caminhada {
public:
    // Only a reference to opcoes is kept, so the options must outlive the walk.
    Caminhada(BaseDados& base, const OpcoesCaminhada& opcoes) : m_base(base), m_opcoes(opcoes) {}

    // One batch in its own durable transaction: the titles of the branch and ledger whose
    // customer is in [cIni, cFim] and that `quer` accepts. Returns the titles recomputed
    // (those held elsewhere go to a.travados), -1 on failure (rolled back, a.erro). *lidos
    // gets how many titles the range held.
    int lote(int filial, const QString& sistema, qint64 cIni, qint64 cFim, const FiltroTitulos& quer, Adiado& a,
             int* lidos)
    {
        // Statements are prepared on the first batch and reused by every later one.
        if (!m_preparada && !prepara(a.erro))
            return -1;
        GuardaOperacao operacao(m_base, &a.erro, GuardaOperacao::Propria);
        if (!operacao.ativa())
            return -1;
        const int n = escreve(filial, sistema, cIni, cFim, quer, a, lidos);
        if (n < 0) {
            operacao.desfaz();
            return -1;
        }
        // The hook receives the batch number and the count including this batch before the commit;
        // m_feitos itself grows only after the commit succeeds.
        ++m_lotes;
        if (m_opcoes.antesDeConfirmar)
            m_opcoes.antesDeConfirmar(m_lotes, m_feitos + n);
        if (!operacao.confirma(&a.erro))
            return -1;
        m_feitos += n;
        return n;
    }

private:
    bool prepara(QString& erro)
    {
        if (!m_base.garanteDeclarada(kDuplicat, &erro) || !m_base.garanteDeclarada(kBaixas, &erro)
            || !m_base.garanteDeclarada(kHistoricos, &erro))
            return false;
        // The backend decides the row id and the write: SQLite writes by rowid, PostgreSQL by the
        // full key.
        m_pg = m_base.tipo() == TipoBase::PostgreSQL;
        // Titles and settlements share this range and order, which the merge in escreve relies on.
        const QString faixa = QStringLiteral(" WHERE Filial = ? AND SISTEMA = ? AND Cod_Clifor >= ? AND Cod_Clifor <= ? "
                                             "ORDER BY Cod_Clifor, DUPLICATA, DATA_ENT");
        // The array binds references to the member queries so that one loop prepares all four.
        struct {
            QSqlQuery& q;
            QString sql;
        } comandos[] = {
            {m_titulos, (m_pg ? QStringLiteral("SELECT 0") : QStringLiteral("SELECT rowid"))
                            + QStringLiteral(", Cod_Clifor, DUPLICATA, DATA_ENT, VALOR, DATA_VEN, Dias, Saldo FROM Duplicat")
                            + faixa},
            {m_baixas, QStringLiteral("SELECT Cod_Clifor, DUPLICATA, DATA_ENT, VALOR, DATA_PAG, Cod_Histo FROM BAIXADPL")
                           + faixa + QStringLiteral(", Num_Seq")},
            {m_historicos, QStringLiteral("SELECT Cod_Histo, TIPO_HISTO FROM HISTCC")},
            {m_grava, m_pg ? QStringLiteral("UPDATE Duplicat SET Saldo = ?, Dias = ? WHERE ") + ChaveDuplicata::condicao()
                           : QStringLiteral("UPDATE Duplicat SET Saldo = ?, Dias = ? WHERE rowid = ?")},
        };
        for (auto& c : comandos) {
            // Each query is rebuilt on the database's connection and made forward-only before
            // prepare, since each result is read once.
            c.q = QSqlQuery(m_base.conexao());
            c.q.setForwardOnly(true);
            if (!c.q.prepare(c.sql)) {
                erro = c.q.lastError().text();
                return false;
            }
        }
        m_preparada = true;
        return true;
    }

    bool leTitulos(int filial, const QString& sistema, qint64 cIni, qint64 cFim, const FiltroTitulos& quer,
                   QList<TituloDoLote>& titulos, int* lidos, QString& erro)
    {
        titulos.clear();
        // Reserves room for as many titles as the previous range held.
        titulos.reserve(m_ultimaLeitura);
        QSqlQuery& q = m_titulos;
        q.bindValue(0, filial);
        q.bindValue(1, sistema);
        q.bindValue(2, cIni);
        q.bindValue(3, cFim);
        if (!q.exec()) {
            erro = q.lastError().text();
            return false;
        }
        int n = 0;
        while (q.next()) {
            // n counts every row of the range, including rows quer refuses, because the next batch
            // size is worked out from what the range read.
            ++n;
            TituloDoLote t;
            t.chave = {q.value(1).toLongLong(), q.value(2).toString(), q.value(3)};
            // Refused titles are skipped before their values are decoded.
            if (quer && !quer(t.chave))
                continue;
            t.id = q.value(0).toLongLong();
            t.valor = Dinheiro::deVariant(q.value(4));
            t.vencimento = dataLida(q.value(5));
            const QVariant dias = q.value(6), saldo = q.value(7);
            t.diasNulo = dias.isNull();
            t.dias = t.diasNulo ? 0 : qRound64(dias.toDouble());
            t.saldoNulo = saldo.isNull();
            t.saldoGravado = Dinheiro::deVariant(saldo);
            titulos.append(std::move(t));
        }
        // finish frees the result so the same statement can run again, as the second read on
        // PostgreSQL does.
        q.finish();
        m_ultimaLeitura = n;
        if (lidos)
            *lidos = n;
        return true;
    }

    ChaveDuplicata chaveDe(int filial, const QString& sistema, const ChaveLida& k) const
    {
        // The customer code is narrowed to int, as ChaveDuplicata holds it.
        return {filial, sistema, int(k.cliente), k.duplicata, Consulta::dataDe(k.dataEnt)};
    }

    int escreve(int filial, const QString& sistema, qint64 cIni, qint64 cFim, const FiltroTitulos& quer, Adiado& a,
                int* lidos)
    {
        QString& erro = a.erro;
        QList<TituloDoLote> titulos;
        if (!leTitulos(filial, sistema, cIni, cFim, quer, titulos, lidos, erro))
            return -1;
        // An empty range takes no locks and reads no settlements.
        if (titulos.isEmpty())
            return 0;

        // The record locks, once for the batch. The caller's own title (TravaDoChamador) is its.
        const QSet<QString>& doChamador = travasDoChamador();
        auto propria = [&](const QString& trava) {
            return doChamador.contains(trava) && m_base.possuiTrava(QStringLiteral("duplicat"), trava);
        };
        QSet<QString> travadas;
        QSet<QString> nossas;  // PostgreSQL: the keys this transaction locked
        // PostgreSQL locks every key of the batch in this transaction, and travadas comes back
        // with the keys it could not take; a key is ours when it was taken or is the caller's own.
        // SQLite instead gets the keys currently locked in the table.
        if (m_pg) {
            QStringList chaves;
            chaves.reserve(titulos.size());
            for (const TituloDoLote& t : std::as_const(titulos))
                chaves << ChaveTravaDuplicata(chaveDe(filial, sistema, t.chave));
            if (!m_base.travaNaTransacao(QStringLiteral("duplicat"), chaves, &travadas, &erro))
                return -1;
            for (const QString& c : std::as_const(chaves))
                if (!travadas.contains(c) || propria(c))
                    nossas.insert(c);
            // Read again under the locks: a desk may have saved the title since the first read.
            if (!leTitulos(filial, sistema, cIni, cFim, quer, titulos, nullptr, erro))
                return -1;
        } else if (!m_base.travasDaTabela(QStringLiteral("duplicat"), &travadas, &erro)) {
            return -1;
        }

        // Histories are loaded once per batch, so each settlement's type becomes a lookup instead
        // of a join.
        QHash<qint64, QString> historicos;
        {
            QSqlQuery& q = m_historicos;
            if (!q.exec()) {
                erro = q.lastError().text();
                return -1;
            }
            while (q.next())
                historicos.insert(q.value(0).toLongLong(), q.value(1).toString());
            q.finish();
        }
        // Writes wait until the merge ends, because the settlement read is still open while titles
        // are concluded.
        struct Resultado {
            qsizetype titulo;
            SaldoCalculado r;
        };
        QList<Resultado> gravar;
        gravar.reserve(titulos.size());
        const int edicao = Sessao().EdicaoFilial;
        const QDate hoje = QDate::currentDate();
        QList<BaixaParaSaldo> doTitulo;
        int feitos = 0;
        // i walks the titles in step with the settlement read; conclui always advances it by
        // exactly one.
        qsizetype i = 0;
        // Settles title i with the settlements gathered for it.
        auto conclui = [&] {
            const TituloDoLote& t = titulos[i];
            // On SQLite with no lock anywhere in the table, no lock key is built.
            if (m_pg || !travadas.isEmpty()) {
                const QString trava = ChaveTravaDuplicata(chaveDe(filial, sistema, t.chave));
                // PostgreSQL: a key not in nossas is not held by this transaction. SQLite: a key
                // locked by someone, unless it is the caller's own.
                if (m_pg ? !nossas.contains(trava) : (travadas.contains(trava) && !propria(trava))) {
                    // Held elsewhere; a title new since the first read is its writer's to recompute.
                    if (!m_pg || travadas.contains(trava))
                        a.travados << chaveDe(filial, sistema, t.chave);
                    doTitulo.clear();
                    ++i;
                    return;
                }
            }
            const SaldoCalculado r = CalculaSaldoDuplicata(t.valor, t.vencimento, t.dias, doTitulo, edicao, hoje,
                                                           &a.avisos);
            // An unstorable balance is named in the messages, not written and not counted in
            // feitos.
            if (semSaldo(r.saldo)) {
                a.avisos << DuplicataForaDoLimite(t.chave.duplicata);
                doTitulo.clear();
                ++i;
                return;
            }
            // Only changed or never-written figures are queued for writing; unchanged titles still
            // count as done.
            if (t.saldoNulo || t.diasNulo || r.saldo != t.saldoGravado || r.dias != t.dias)
                gravar.append({i, r});
            ++feitos;
            doTitulo.clear();
            ++i;
        };
        {
            // Both reads are in key order: merged as they come, no key built per row.
            QSqlQuery& q = m_baixas;
            q.bindValue(0, filial);
            q.bindValue(1, sistema);
            q.bindValue(2, cIni);
            q.bindValue(3, cFim);
            if (!q.exec()) {
                erro = q.lastError().text();
                return -1;
            }
            ChaveLida k;
            while (q.next()) {
                k.cliente = q.value(0).toLongLong();
                k.duplicata = q.value(1).toString();
                k.dataEnt = q.value(2);
                // c starts at 1 so that, when no title is left, the check below breaks instead of
                // treating the row as a match.
                int c = 1;
                // Titles whose key sorts before this settlement can receive no more rows and are
                // concluded now; with titles A and B and a first settlement of B, A is concluded
                // with nothing gathered.
                while (i < titulos.size() && (c = compara(k, titulos[i].chave)) > 0)
                    conclui();
                // Past the last title no remaining settlement can belong to the batch.
                if (i == titulos.size())
                    break;
                if (c < 0)
                    continue;  // a settlement of a title the batch does not take
                BaixaParaSaldo b;
                b.valor = Dinheiro::deVariant(q.value(3));
                b.dataPag = dataLida(q.value(4));
                const QVariant h = q.value(5);
                b.codHisto = h.toInt();
                // A null or unknown history code is marked missing, which CalculaSaldoDuplicata
                // then reports by code.
                const auto it = h.isNull() ? historicos.constEnd() : historicos.constFind(h.toLongLong());
                b.historicoExiste = it != historicos.constEnd();
                if (b.historicoExiste)
                    b.tipoHisto = *it;
                doTitulo.append(b);
            }
            q.finish();
            // Titles after the last settlement, or with none at all, are concluded with whatever
            // was gathered, which may be nothing.
            while (i < titulos.size())
                conclui();
        }

        QSqlQuery& g = m_grava;
        // The writes run after the settlement query has finished, each bound by rowid on SQLite or
        // by key on PostgreSQL.
        for (const Resultado& x : std::as_const(gravar)) {
            const TituloDoLote& t = titulos[x.titulo];
            g.bindValue(0, x.r.saldo.paraDouble());
            g.bindValue(1, double(x.r.dias));
            if (m_pg) {
                g.bindValue(2, filial);
                g.bindValue(3, sistema);
                g.bindValue(4, t.chave.cliente);
                g.bindValue(5, t.chave.duplicata);
                g.bindValue(6, t.chave.dataEnt);
            } else {
                g.bindValue(2, t.id);
            }
            if (!g.exec()) {
                erro = g.lastError().text();
                return -1;
            }
        }
        // Returns the titles recomputed, not the number of rows written.
        return feitos;
    }

    BaseDados& m_base;
    const OpcoesCaminhada& m_opcoes;
    bool m_preparada = false;
    bool m_pg = false;
    int m_lotes = 0;
    int m_feitos = 0;
    int m_ultimaLeitura = 0;  // titles the last range held: the next one is likely alike
    QSqlQuery m_titulos, m_baixas, m_historicos, m_grava;
};

}  // namespace

const RegraSaldo& RegraSaldoBaixa()
{
    // Built once on first use and shared by every caller of the two-argument
    // CalculaSaldoDuplicata.
    static const RegraSaldo r{{10, 78, 121, 126}, {10, 78, 121, 126, 212, 260}, false,
                              QStringLiteral("Histórico não cadastrado: ")};
    return r;
}

SaldoCalculado CalculaSaldoDuplicata(Dinheiro valor, const QDate& vencimento, qint64 diasAtuais,
                                     const QList<BaixaParaSaldo>& baixas, int edicao, const QDate& hoje,
                                     QStringList* avisos)
{
    // With avisos null each unknown history opens its own message.
    return CalculaSaldoDuplicata(valor, vencimento, diasAtuais, baixas, edicao, hoje, RegraSaldoBaixa(), avisos);
}

SaldoCalculado CalculaSaldoDuplicata(Dinheiro valor, const QDate& vencimento, qint64 diasAtuais,
                                     const QList<BaixaParaSaldo>& baixas, int edicao, const QDate& hoje,
                                     const RegraSaldo& regra, QStringList* avisos)
{
    SaldoCalculado r;
    r.saldo = valor;
    // When zeraAntes is false, the stored days carry over unless a paying settlement or an open
    // balance sets them.
    r.dias = regra.zeraAntes ? 0 : diasAtuais;
    for (const BaixaParaSaldo& b : baixas) {
        // A settlement with an unknown history is reported and ignored: balance and days stay as
        // they are.
        if (!b.historicoExiste) {
            const QString aviso = regra.avisoHistorico + QString::number(b.codHisto);
            if (avisos)
                *avisos << aviso;
            else
                Dialogo().mensagem(aviso);
            continue;
        }
        // Only type "1" histories pay the title; other types leave balance and days alone.
        if (b.tipoHisto != QLatin1String("1"))
            continue;
        r.saldo -= b.valor;
        r.pago += b.valor;
        // Each paying settlement sets days to its lateness, so the last one in list order decides:
        // due on day 10 and paid on day 13 gives 3, paid on day 7 gives -3, or 0 in an edition of
        // zeraDiasPago.
        if (vencimento.isValid() && b.dataPag.isValid()) {
            r.dias = vencimento.daysTo(b.dataPag);
            if (r.dias < 0 && regra.zeraDiasPago.contains(edicao))
                r.dias = 0;
        }
    }
    // Any non-zero balance, including one paid beyond its value, counts days to today instead and
    // overrides the days of every settlement.
    if (!r.saldo.zero() && vencimento.isValid()) {
        r.dias = vencimento.daysTo(hoje);
        if (r.dias < 0 && regra.zeraDiasAberto.contains(edicao))
            r.dias = 0;
    }
    return r;
}

TravaDoChamador::TravaDoChamador(const ChaveDuplicata& t) : m_chave(ChaveTravaDuplicata(t))
{
    // The key stays registered on this thread until destruction; recomputes in between treat the
    // title as the caller's own while its lock is still held.
    travasDoChamador().insert(m_chave);
}

TravaDoChamador::~TravaDoChamador() { travasDoChamador().remove(m_chave); }

// While this lives, recomputes and DescontaBaixasDoSaldo on this thread treat the title as held,
// with no lock check.
TravaDoLote::TravaDoLote(const ChaveDuplicata& t) : m_chave(ChaveTravaDuplicata(t)) { travasDoLote().insert(m_chave); }

TravaDoLote::~TravaDoLote() { travasDoLote().remove(m_chave); }

bool RecalculaSaldoDuplicata(const ChaveDuplicata& t, BaseDados* base, const QString& sistema, bool* foraDoLimite)
{
    // A null base falls back to BaseDados::Norvel().
    BaseDados& b = base ? *base : BaseDados::Norvel();
    if (foraDoLimite)
        *foraDoLimite = false;
    // True only when the one title was read, not skipped for a lock and left with storable
    // figures, written or already right; anything else gives false.
    return recalculaEmOperacao(b, t.filial, t.codClifor, sistemaDe(t, sistema), &t.duplicata, t.dataEnt, foraDoLimite)
           == 1;
}

Dinheiro ValorEmAberto(BaseDados& base, const ChaveDuplicata& k, Dinheiro valor, QString* erro)
{
    // When a table cannot be declared or the read fails, the full value comes back with erro set.
    if (!base.garanteDeclarada(kBaixas, erro) || !base.garanteDeclarada(kHistoricos, erro))
        return valor;
    Consulta q(base,
               QStringLiteral("SELECT b.VALOR FROM BAIXADPL b JOIN HISTCC h ON h.Cod_Histo = b.Cod_Histo "
                              "WHERE ") + ChaveDuplicata::condicao(QStringLiteral("b"))
                              + QStringLiteral(" AND h.TIPO_HISTO = '1' ORDER BY b.Num_Seq"),
               k.valores());
    if (!q.executa(erro))
        return valor;
    // Only settlements with a type "1" history, as the join filters them, are subtracted, in
    // sequence order.
    while (q.proximo())
        valor -= Dinheiro::deVariant(q.valor(0));
    // An unstorable result becomes Dinheiro::marca(), which DescontaBaixasDoSaldo tests with
    // foraDoLimite().
    return semSaldo(valor) ? Dinheiro::marca() : valor;
}

QString DuplicataForaDoLimite(const QString& duplicata)
{
    return QStringLiteral("Duplicata ") + duplicata + QStringLiteral(": ") + MensagemValorForaDoLimite;
}

QString NaoBaixadaForaDoLimite(const QString& duplicata)
{
    return QStringLiteral("Duplicata ") + duplicata + QStringLiteral(" não baixada: ") + MensagemValorForaDoLimite;
}

bool RecalculaParaBaixa(const ChaveDuplicata& t, BaseDados* base)
{
    // With `fora` given the recompute does not name the title itself, so the not-settled message
    // is the only one shown for that case; true lets the settlement go on.
    bool fora = false;
    RecalculaSaldoDuplicata(t, base, QString(), &fora);
    if (fora)
        Dialogo().mensagem(NaoBaixadaForaDoLimite(t.duplicata));
    return !fora;
}

int DescontaBaixasDoSaldo(BaseDados& base, const ChaveDuplicata& t, QList<BaixaParaSaldo> novas, QString* erro,
                          bool saldoConferido)
{
    const RegraSaldo& regra = RegraSaldoBaixa();
    // Works only inside an operation and under a rule that keeps stored days; otherwise 0 means
    // nothing was applied.
    if (!base.emOperacao() || regra.zeraAntes)
        return 0;
    const QString sistema = sistemaDe(t, QString());
    ChaveDuplicata k = t;
    k.sistema = sistema;
    const QString trava = ChaveTravaDuplicata(k);
    // The stored figures serve as the starting point only for a title held by this thread's batch,
    // or by the caller with its lock still on; otherwise 0.
    if (!travasDoLote().contains(trava)
        && !(travasDoChamador().contains(trava) && base.possuiTrava(QStringLiteral("duplicat"), trava)))
        return 0;
    if (!base.garanteDeclarada(kDuplicat, erro) || !base.garanteDeclarada(kHistoricos, erro))
        return -1;
    std::optional<GravacaoPreparada> propria;
    // Uses a run's kept statements, or ones that propria owns for this call only.
    GravacaoPreparada& g = GravacaoDaVez(base, kDuplicat, propria);
    const QVariantList chave{k.filial, sistema, k.codClifor, k.duplicata, base.paraLigar(k.dataEnt)};
    const auto executa = [&](ComandoPreparado* c, const QVariantList& valores) {
        for (int i = 0; i < valores.size(); ++i)
            c->liga(i, valores[i]);
        if (c->executa())
            return true;
        DefineErro(erro, BaseDados::textoFalha(c->erro()));
        return false;
    };
    const auto nulo = [](const QVariant& v) { return !v.isValid() || v.isNull(); };

    ComandoPreparado* titulo = g.prepara(QStringLiteral("SELECT DATA_VEN, Dias, Saldo, VALOR FROM Duplicat WHERE ")
                                         + ChaveDuplicata::condicao(),
                                         erro);
    if (!titulo || !executa(titulo, chave))
        return -1;
    // A title no longer there leaves nothing to apply.
    if (!titulo->proximo()) {
        titulo->termina();
        return 0;
    }
    const QDate vencimento = Consulta::dataDe(titulo->valor(0));
    const QVariant diasLidos = titulo->valor(1), saldoLido = titulo->valor(2);
    const Dinheiro valor = Dinheiro::deVariant(titulo->valor(3));
    titulo->termina();
    // A never-written balance gives no starting point, so the call returns 0 without writing.
    if (nulo(saldoLido))
        return 0;
    // Stored figures stand for the balance only when the rows give one: past the range they are
    // what an earlier write left, and the recompute refuses the title by name.
    if (!saldoConferido) {
        QString falhaLeitura;
        if (ValorEmAberto(base, k, valor, &falhaLeitura).foraDoLimite())
            return 0;
        if (!falhaLeitura.isEmpty()) {
            DefineErro(erro, falhaLeitura);
            return -1;
        }
    }
    const bool semDias = nulo(diasLidos);

    ComandoPreparado* historico = g.prepara(QStringLiteral("SELECT TIPO_HISTO FROM HISTCC WHERE Cod_Histo = ?"), erro);
    if (!historico)
        return -1;
    // Each new settlement's history is looked up. An unknown history, or a paying row without a
    // payment date on a title with a due date, returns 0 before anything is written.
    for (BaixaParaSaldo& b : novas) {
        if (!executa(historico, {b.codHisto}))
            return -1;
        // The recompute tells of an unknown history: it does the telling.
        b.historicoExiste = historico->proximo();
        b.tipoHisto = b.historicoExiste ? historico->valor(0).toString() : QString();
        historico->termina();
        if (!b.historicoExiste || (b.tipoHisto == QLatin1String("1") && vencimento.isValid() && !b.dataPag.isValid()))
            return 0;
    }
    // The stored days stand for the settlements before these (or for the open title counted
    // to the day it was written, which a balance still open counts again to today).
    const Dinheiro antes = Dinheiro::deVariant(saldoLido);
    // Days never written start from 0.
    const qint64 diasAntes = semDias ? 0 : qRound64(diasLidos.toDouble());
    // Only the new rows are applied to the stored figures: a stored 100,00 with a new type "1"
    // settlement of 40,00 gives 60,00, with days counted to today because it stays open.
    const SaldoCalculado r = CalculaSaldoDuplicata(antes, vencimento, diasAntes, novas, Sessao().EdicaoFilial,
                                                   QDate::currentDate(), regra, nullptr);
    // Days never written stand for nothing: only figures the new rows or an open balance set.
    const bool diasDasNovas = std::any_of(novas.cbegin(), novas.cend(),
                                          [](const BaixaParaSaldo& b) { return b.tipoHisto == QLatin1String("1"); });
    // No stored days, a title with a due date now paid off, and no new paying row: its days would
    // be a 0 that means nothing, so 0 is returned.
    if (semDias && vencimento.isValid() && r.saldo.zero() && !diasDasNovas)
        return 0;
    // Figures already right count as applied, with no write.
    if (!semDias && r.saldo == antes && r.dias == diasAntes)
        return 1;
    ComandoPreparado* grava = g.prepara(QStringLiteral("UPDATE Duplicat SET Saldo = ?, Dias = ? WHERE ")
                                        + ChaveDuplicata::condicao(),
                                        erro);
    if (!grava)
        return -1;
    bool ok;
    {
        BaseDados::VezDeEscrever vez(base);
        ok = executa(grava, QVariantList{r.saldo.paraDouble(), double(r.dias)} + chave);
    }
    grava->termina();
    return ok ? 1 : -1;
}

int RecalculaSaldoCliente(int filial, int codClifor, BaseDados* base, const QString& sistema)
{
    return RecalculaSaldoClientes(filial, {codClifor}, base, sistema);
}

int RecalculaSaldoClientes(int filial, QList<int> clientes, BaseDados* base, const QString& sistema,
                           const OpcoesCaminhada& opcoes)
{
    BaseDados& b = base ? *base : BaseDados::Norvel();
    const QString s = sistema.isEmpty() ? Sessao().SistemaAtual : sistema;
    if (!b.aberta())
        return -1;
    // Sorted and without repeats, so each batch is a contiguous customer range and no customer is
    // recomputed twice.
    std::sort(clientes.begin(), clientes.end());
    clientes.erase(std::unique(clientes.begin(), clientes.end()), clientes.end());
    int total = 0;
    // Inside the caller's operation each customer is recomputed in it, one after another, with
    // questions at once; the first failure returns -1.
    if (b.emOperacao()) {
        for (int c : std::as_const(clientes)) {
            const int n = recalcula(b, filial, c, s, nullptr, QDate(), nullptr);
            if (n < 0)
                return -1;
            total += n;
        }
        return total;
    }
    Caminhada caminhada(b, opcoes);
    // At least one customer per batch.
    const int maximo = std::max(1, opcoes.clientesPorLote);
    int porLote = maximo;
    for (qsizetype i = 0; i < clientes.size();) {
        const qsizetype fim = std::min(clientes.size(), i + porLote);
        const int cIni = clientes[i], cFim = clientes[fim - 1];
        FiltroTitulos quer;
        QSet<qint64> doLote;
        // A range with gaps reads the customers between too; they are left alone.
        if (qint64(cFim) - cIni != fim - i - 1) {
            for (qsizetype k = i; k < fim; ++k)
                doLote.insert(clientes[k]);
            // Captures doLote by reference; it lives until this batch has returned.
            quer = [&doLote](const ChaveLida& k) { return doLote.contains(k.cliente); };
        }
        Adiado a;
        int lidos = 0;
        // depoisDaTransacao shows the batch's messages and offers its held titles again before the
        // next batch starts.
        const int n = depoisDaTransacao(b, s, caminhada.lote(filial, s, cIni, cFim, quer, a, &lidos), a);
        if (n < 0)
            return -1;
        total += n;
        // Customers with many titles make smaller batches.
        const qint64 titulos = std::max(1, lidos);
        // The next batch size scales titulosPorLote by customers per title read, clamped between 1
        // and the maximum: 10 customers with 500 titles and titulosPorLote 200 give 4.
        porLote = int(std::clamp<qint64>(qint64(fim - i) * std::max(1, opcoes.titulosPorLote) / titulos, 1, maximo));
        i = fim;
    }
    return total;
}

int RecalculaSaldoTitulos(QList<ChaveDuplicata> titulos, BaseDados* base, const OpcoesCaminhada& opcoes)
{
    BaseDados& b = base ? *base : BaseDados::Norvel();
    if (!b.aberta())
        return -1;
    // Each key gets its ledger before sorting, so duplicates are found on the full key.
    for (ChaveDuplicata& k : titulos)
        k.sistema = sistemaDe(k, QString());
    // Orders titles by branch and ledger, then as the walk's reads do: customer, number in
    // code-point order, entry date.
    auto antes = [](const ChaveDuplicata& x, const ChaveDuplicata& y) {
        if (x.filial != y.filial)
            return x.filial < y.filial;
        if (const int c = comparaTexto(x.sistema, y.sistema))
            return c < 0;
        if (x.codClifor != y.codClifor)
            return x.codClifor < y.codClifor;
        if (const int c = comparaTexto(x.duplicata, y.duplicata))
            return c < 0;
        return x.dataEnt < y.dataEnt;
    };
    std::sort(titulos.begin(), titulos.end(), antes);
    titulos.erase(std::unique(titulos.begin(), titulos.end()), titulos.end());
    int total = 0;
    if (b.emOperacao()) {
        for (const ChaveDuplicata& k : std::as_const(titulos)) {
            const int n = recalcula(b, k.filial, k.codClifor, k.sistema, &k.duplicata, k.dataEnt, nullptr);
            if (n < 0)
                return -1;
            total += n;
        }
        return total;
    }
    Caminhada caminhada(b, opcoes);
    // A batch holds at most titulosPorLote titles, and at least one.
    const qsizetype porLote = std::max(1, opcoes.titulosPorLote);
    for (qsizetype i = 0; i < titulos.size();) {
        // A batch stays in one branch and ledger.
        qsizetype fim = i + 1;
        while (fim < titulos.size() && fim - i < porLote && titulos[fim].filial == titulos[i].filial
               && titulos[fim].sistema == titulos[i].sistema)
            ++fim;
        QSet<QString> doLote;
        for (qsizetype k = i; k < fim; ++k)
            doLote.insert(ChaveTravaDuplicata(titulos[k]));
        const int filial = titulos[i].filial;
        const QString sistema = titulos[i].sistema;
        // The walk reads every title of the customers between the batch's first and last title,
        // and quer keeps only the listed keys, compared as lock-key text.
        const FiltroTitulos quer = [&](const ChaveLida& k) {
            return doLote.contains(ChaveTravaDuplicata({filial, sistema, int(k.cliente), k.duplicata,
                                                        Consulta::dataDe(k.dataEnt)}));
        };
        Adiado a;
        const int n = depoisDaTransacao(
            b, sistema, caminhada.lote(filial, sistema, titulos[i].codClifor, titulos[fim - 1].codClifor, quer, a, nullptr),
            a);
        if (n < 0)
            return -1;
        total += n;
        i = fim;
    }
    return total;
}

int ProximaSequenciaBaixa(BaseDados& base, const ChaveDuplicata& t, QString* erro)
{
    if (!base.garanteDeclarada(kDuplicat, erro) || !base.garanteDeclarada(kBaixas, erro))
        return 0;
    QVariantList chave = t.valores();
    for (QVariant& v : chave)
        v = base.paraLigar(v);
    // A run's kept statements, or ones for this call.
    std::optional<GravacaoPreparada> propria;
    GravacaoPreparada& g = GravacaoDaVez(base, kBaixas, propria);
    const auto executa = [&](ComandoPreparado* q) {
        if (!q)
            return false;
        for (int i = 0; i < chave.size(); ++i)
            q->liga(i, chave[i]);
        if (q->executa())
            return true;
        DefineErro(erro, q->erro().text());
        return false;
    };
    // Only on PostgreSQL and only inside an operation, where the row lock lasts until the
    // operation ends.
    if (base.tipo() == TipoBase::PostgreSQL && base.emOperacao()) {
        // Serialises the desks adding a settlement to this title until the operation ends.
        ComandoPreparado* q = g.prepara(QStringLiteral("SELECT 1 FROM Duplicat WHERE ") + ChaveDuplicata::condicao()
                                        + QStringLiteral(" FOR UPDATE"),
                                        erro);
        if (!executa(q))
            return 0;
        q->termina();
    }
    ComandoPreparado* q = g.prepara(QStringLiteral("SELECT MAX(Num_Seq) FROM BAIXADPL WHERE ") + ChaveDuplicata::condicao(),
                                    erro);
    if (!executa(q))
        return 0;
    if (!q->proximo()) {
        DefineErro(erro, q->erro().text());
        q->termina();
        return 0;
    }
    const QVariant maior = q->valor(0);
    q->termina();
    // With no settlement yet the next sequence is 1, otherwise one above the highest (3 after 1
    // and 2); 0 means the read failed.
    return maior.isNull() ? 1 : maior.toInt() + 1;
}

namespace {
// Mirror key order: branch, ledger, due date, number, customer, entry date; GravaChaveDois binds
// these against the declaration's key fields by position.
QVariantList chaveEspelho(const ChaveDuplicata& t, const QDate& vencimento)
{
    return {t.filial, t.sistema, vencimento, t.duplicata, t.codClifor, t.dataEnt};
}

// The mirror row of the title under this due date, if any.
bool abreEspelho(Tabela& espelho, const QVariantList& chave, QString* erro)
{
    // A range with the same start and end selects only the mirror row of this key.
    espelho.defineFaixa(chave, chave);
    return espelho.abre(erro);
}
}  // namespace

bool GravaChaveDois(BaseDados& base, const ChaveDuplicata& t, const QDate& vencimento, QString* erro)
{
    // A title without a due date has no mirror row, and doing nothing counts as success.
    if (!vencimento.isValid())
        return true;
    if (!base.garanteDeclarada(kEspelho, erro))
        return false;
    // Written once per title saved: one statement, and a row already there (or written by
    // another desk meanwhile) is all that is asked.
    const DeclaracaoTabela& d = *Declaracao(kEspelho);
    const QVariantList chave = chaveEspelho(t, vencimento);
    QVariantList valores;
    // Values follow d.chave's order, which chaveEspelho's order must match.
    for (int i = 0; i < d.chave.size(); ++i) {
        const Campo& c = d.campos[d.posicao(d.chave.at(i))];
        QVariant v = chave.at(i);
        if (c.tipo == TipoCampo::Texto) {
            const QString texto = v.toString();
            // An over-long text fails with a message naming field and table; it is never cut.
            if (c.tamanho > 0 && texto.size() > c.tamanho) {
                DefineErro(erro, QStringLiteral("O campo %1 de %2 aceita no máximo %3 caracteres; o texto informado é maior "
                                                "e não foi gravado")
                                     .arg(c.nome, d.nome)
                                     .arg(c.tamanho));
                return false;
            }
            // A null text is bound as an empty text.
            v = texto.isNull() ? QString(QLatin1String("")) : texto;
        }
        valores << v;
    }
    BaseDados::VezDeEscrever vez(base);
    // Built once: the column list comes from the declaration, and its six placeholders take
    // chaveEspelho's six values.
    static const QString sql = QStringLiteral("INSERT INTO DUPLICA2 (%1) VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING")
                                   .arg(d.chave.join(QStringLiteral(", ")));
    return base.executa(sql, valores, erro);
}

bool ExcluiChaveDois(BaseDados& base, const ChaveDuplicata& t, const QDate& vencimento, QString* erro)
{
    if (!vencimento.isValid())
        return true;
    Tabela espelho(base, kEspelho);
    if (!abreEspelho(espelho, chaveEspelho(t, vencimento), erro))
        return false;
    // A missing mirror row is not an error.
    return espelho.vazia() || espelho.exclui(erro);
}

ChaveDuplicata ChaveDoTitulo(const Tabela& titulos)
{
    return {int(titulos.inteiro(QStringLiteral("Filial"))), titulos.texto(QStringLiteral("SISTEMA")),
            int(titulos.inteiro(QStringLiteral("Cod_Clifor"))), titulos.texto(QStringLiteral("DUPLICATA")),
            titulos.data(QStringLiteral("DATA_ENT"))};
}

bool GravaChaveDois(const Tabela& titulos, QString* erro)
{
    return GravaChaveDois(titulos.base(), ChaveDoTitulo(titulos), titulos.data(QStringLiteral("DATA_VEN")), erro);
}

bool ExcluiChaveDois(const Tabela& titulos, QString* erro)
{
    return ExcluiChaveDois(titulos.base(), ChaveDoTitulo(titulos), titulos.data(QStringLiteral("DATA_VEN")), erro);
}

QString ChaveTravaDuplicata(const ChaveDuplicata& t)
{
    // As a Duplicat cursor writes its key: the key fields as the database holds them.
    return QStringList{QString::number(t.filial), t.sistema, QString::number(t.codClifor), t.duplicata,
                       t.dataEnt.toString(Qt::ISODate)}
        .join(QChar(0x1f));
}
