/*
 * Gives one declared table a record-at-a-time cursor over a SQLite or PostgreSQL database. abre
 * checks the declaration and the base, then carrega runs one SELECT filtered by an optional index
 * range and free condition, and caches the rows in m_linhas in index order. On PostgreSQL the
 * driver's result is kept in m_resultado, and each row stays unread (origem >= 0) until linha or
 * campoDaLinha fetches it; on SQLite every row is read and normalized at load. Edits follow insere
 * or edita, then defineValor into m_buffer, then grava or cancela; edita locks the record through
 * BaseDados and reads it again, and grava writes, runs the hooks, and either places the row in the
 * cached order or marks the cache for reload. Values keep one in-memory form per field type
 * (normaliza), are converted by paraBanco for SQL, and are ordered by comparaValor for sorting,
 * key search and repositioning.
 */
#include "core/Tabela.h"

#include "core/ChaveRepetida.h"
#include "core/Consulta.h"
#include "core/GuardaOperacao.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

namespace {
// Name of the integer column added to a declaration that has no key. It serves as that table's key
// for ordering, locking and updates, and grava leaves it for the database to fill on insert.
const QString kIdOculto = QStringLiteral("xeva_id");

// Texto and Memo share the text rules: blank and NULL are one value, and range bounds, localiza
// and comparaValor treat both as strings.
bool ehTexto(TipoCampo t) { return t == TipoCampo::Texto || t == TipoCampo::Memo; }

// Empty means an invalid or null QVariant; an empty QString is not empty here, which is why
// normaliza turns '' into an invalid QVariant for text fields.
bool vazio(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// Values as the database holds them; dates and times as ISO text on SQLite, the same text
// Qt binds for a QDate or QTime, so Consulta parameters compare alike.
QVariant dataParaBanco(TipoCampo t, const QVariant& v)
{
    // Empty input gives NULL whatever the field type.
    if (vazio(v))
        return QVariant();
    switch (t) {
    case TipoCampo::Data: {
        // A QDateTime given for a date field keeps only its date part, and an invalid date binds
        // NULL rather than empty text.
        const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        return d.isValid() ? QVariant(DataIso(d)) : QVariant();
    }
    case TipoCampo::Hora: {
        const QTime h = v.typeId() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime();
        // Times go out as ISO text with milliseconds, the form normaliza tries first when reading
        // them back.
        return h.isValid() ? QVariant(h.toString(Qt::ISODateWithMs)) : QVariant();
    }
    case TipoCampo::DataHora: {
        const QDateTime dh = v.toDateTime();
        return dh.isValid() ? QVariant(dh.toString(Qt::ISODateWithMs)) : QVariant();
    }
    default:
        // Other types pass through unchanged; paraBanco converts Logico itself before calling
        // here.
        return v;
    }
}
}

// Looks the declaration up by file name. When there is none, the table keeps an empty field list
// and the message, and abre reports that message later.
Tabela::Tabela(BaseDados& base, const QString& nomeArquivo)
{
    const DeclaracaoTabela* d = Declaracao(nomeArquivo);
    if (d)
        m_decl = *d;
    else
        m_ultimoErro = QStringLiteral("Tabela não declarada: %1").arg(nomeArquivo);
    inicializa(base, nomeArquivo);
}

// Uses the given declaration instead of looking one up by name.
Tabela::Tabela(BaseDados& base, const QString& nomeArquivo, const DeclaracaoTabela& declaracao)
    : m_decl(declaracao)
{
    inicializa(base, nomeArquivo);
}

// Setup shared by both constructors. A keyless declaration gets the hidden integer column at its
// end, so every keyless table has a one-column key; an empty declaration gets none and abre
// refuses it.
void Tabela::inicializa(BaseDados& base, const QString& nomeArquivo)
{
    m_base = &base;
    m_nome = nomeArquivo;
    m_nomeSql = NomeTabelaSql(nomeArquivo);
    m_semChave = m_decl.chave.isEmpty();
    if (m_semChave && !m_decl.campos.isEmpty())
        m_decl.campos.append(CInt(kIdOculto));
}

// Closing gives back any lock an edit still holds before the object goes.
Tabela::~Tabela() { fecha(); }

// Closes first, so no cached rows, kept result or prepared insert from the old connection survive
// the switch.
void Tabela::defineBase(BaseDados& base)
{
    fecha();
    m_base = &base;
}

// --- ordering, range, filter

void Tabela::defineIndice(const QString& nomeIndice)
{
    // A range belongs to the index it was set on.
    if (nomeIndice != m_indice) {
        m_faixaIni.clear();
        m_faixaFim.clear();
    }
    // An open table reloads at once in the new order; a closed one only records the name, and abre
    // checks it.
    m_indice = nomeIndice;
    if (aberta())
        atualiza();
}

void Tabela::reordena(const QString& nomeIndice)
{
    // Sorting in memory needs a complete and current cache: Navegando state, no PostgreSQL result
    // still holding unread rows, no pending reload and no range (the database must select those
    // again). An unknown index name also goes to defineIndice, so abre or atualiza can report it.
    const bool emMemoria = m_estado == Estado::Navegando && !m_resultado && !m_recarregar && m_faixaIni.isEmpty()
        && m_faixaFim.isEmpty() && (nomeIndice.isEmpty() || m_decl.indice(nomeIndice));
    if (!emMemoria) {
        defineIndice(nomeIndice);
        return;
    }
    // The same index means the order already holds.
    if (nomeIndice == m_indice)
        return;
    // The current row's values are kept so the cursor can follow that record after sorting.
    const QVector<QVariant> atual = m_pos >= 0 && m_pos < m_linhas.size() ? m_linhas[m_pos].v : QVector<QVariant>();
    m_indice = nomeIndice;
    // Index columns come first, then any key column not already in them, so rows tie-break by key
    // just as carrega's ORDER BY does.
    QVector<int> cols = colunasIndice();
    for (int c : colunasChave())
        if (!cols.contains(c))
            cols << c;
    std::stable_sort(m_linhas.begin(), m_linhas.end(),
                     [&](const Linha& a, const Linha& b) { return compara(a.v, b.v, cols) < 0; });
    // The cursor goes to the first row, then to the row whose key matches the remembered one,
    // found by a linear search.
    m_pos = 0;
    if (!atual.isEmpty()) {
        const QVector<int> ch = colunasChave();
        for (int i = 0; i < m_linhas.size(); ++i)
            if (compara(m_linhas[i].v, atual, ch) == 0) {
                m_pos = i;
                break;
            }
    }
    m_bof = m_pos == 0;
    m_eof = m_linhas.isEmpty();
}

// An empty index name means key order: the declared key, or the hidden id for a keyless table. An
// unknown index gives no fields, so carrega then orders only by the key.
QStringList Tabela::camposIndice() const
{
    if (m_indice.isEmpty())
        return m_semChave ? QStringList{kIdOculto} : m_decl.chave;
    const Indice* ix = m_decl.indice(m_indice);
    return ix ? ix->campos : QStringList{};
}

QVector<int> Tabela::colunasIndice() const
{
    // The cache is rebuilt when the index name differs from the cached one, and on every call
    // while the list is empty (an unknown index). Entries can be negative for names posicao does
    // not find, and compara skips those.
    if (m_cacheIndice != m_indice || m_colsIndice.isEmpty()) {
        m_colsIndice.clear();
        for (const QString& c : camposIndice())
            m_colsIndice << m_decl.posicao(c);
        m_cacheIndice = m_indice;
    }
    return m_colsIndice;
}

QVector<int> Tabela::colunasChave() const
{
    // Built once, because the declaration and its key do not change after construction.
    if (m_colsChave.isEmpty()) {
        if (m_semChave)
            m_colsChave << m_decl.posicao(kIdOculto);
        else
            for (const QString& c : m_decl.chave)
                m_colsChave << m_decl.posicao(c);
    }
    return m_colsChave;
}

void Tabela::defineFaixa(const QVariantList& inicio, const QVariantList& fim)
{
    // Bounds are prefixes of the index fields, in index order. Equal bounds select an exact match
    // in carrega, and an empty list leaves that end open.
    m_faixaIni = inicio;
    m_faixaFim = fim;
    if (aberta())
        atualiza();
}

void Tabela::limpaFaixa()
{
    m_faixaIni.clear();
    m_faixaFim.clear();
    if (aberta())
        atualiza();
}

void Tabela::defineFiltro(const QString& condicao, const QVariantList& valores)
{
    // The condition is raw SQL placed in the WHERE clause, and its values bind after any range
    // values, in order.
    m_filtro = condicao;
    m_valoresFiltro = valores;
    if (aberta())
        atualiza();
}

void Tabela::limpaFiltro() { defineFiltro({}, {}); }

// --- open / load

bool Tabela::falha(const QString& msg, QString* erro, bool chaveDuplicada)
{
    // Each failure path records the message and its kind, copies the message to the caller's
    // string when one is given, and returns false so callers can return the result directly.
    m_ultimoErro = msg;
    m_chaveDuplicada = chaveDuplicada;
    m_falha = chaveDuplicada ? FalhaBanco::ChaveDuplicada : FalhaBanco::Outra;
    if (erro)
        *erro = msg;
    return false;
}

bool Tabela::abre(QString* erro)
{
    // Opening an open table does nothing and keeps the current rows and position.
    if (aberta())
        return true;
    if (m_decl.campos.isEmpty())
        return falha(m_ultimoErro.isEmpty() ? QStringLiteral("Tabela não declarada: %1").arg(m_nome) : m_ultimoErro, erro);
    // An index set before opening is checked here, since defineIndice does not check names.
    if (!m_indice.isEmpty() && !m_decl.indice(m_indice))
        return falha(QStringLiteral("Índice %1 não existe na tabela %2").arg(m_indice, m_nome), erro);
    if (!m_base->aberta())
        return falha(QStringLiteral("Banco de dados fechado: %1").arg(m_nome), erro);
    QString e;
    // The declaration must pass the base's garanteTabela before any read, and that call's message
    // becomes the table's error.
    if (!m_base->garanteTabela(m_decl, m_nomeSql, &e))
        return falha(e, erro);
    // Rows are read on first use, so a table opened only to append reads nothing.
    m_linhas.clear();
    m_recarregar = true;
    m_chaveReposicao.clear();
    m_pos = 0;
    m_bof = true;
    m_eof = true;
    // The state becomes Navegando before carrega, and a failed load puts it back to Fechada, so
    // aberta stays false after a failed open.
    m_estado = Estado::Navegando;
    if (!carrega(&e)) {
        m_estado = Estado::Fechada;
        return falha(e, erro);
    }
    return true;
}

void Tabela::fecha()
{
    // Closing a closed table does nothing.
    if (m_estado == Estado::Fechada)
        return;
    // A pending insert or edit is dropped without being written; an edit also gives back its lock.
    if (m_estado == Estado::Editando)
        liberaTrava();
    m_estado = Estado::Fechada;
    m_linhas.clear();
    m_resultado.reset();
    m_buffer.clear();
    m_original.clear();
    // The cached insert statement is dropped, so the next grava prepares it again on whatever base
    // is set by then.
    m_qInsere.reset();
}

bool Tabela::atualiza(QString* erro)
{
    if (!aberta())
        return falha(QStringLiteral("Tabela fechada: %1").arg(m_nome), erro);
    // A pending insert or edit is canceled, not written.
    if (m_estado != Estado::Navegando)
        cancela();
    // The current row is remembered so carrega can put the cursor back on it after the reload.
    if (!m_linhas.isEmpty() && m_pos >= 0 && m_pos < m_linhas.size()) {
        m_chaveReposicao = linha(m_pos);  // whole row: compared by column position
    }
    return carrega(erro);
}

// Builds one SELECT of every declared field, with range bounds and filter in WHERE and
// index-then-key order in ORDER BY, and loads the result into m_linhas. The cursor then sits on
// the remembered row if it is found, else on the first row, and the reload flag is cleared only on
// success, so garanteCarregada tries again after a failure.
bool Tabela::carrega(QString* erro)
{
    QStringList cols;
    for (const Campo& c : m_decl.campos)
        cols << c.nome;
    QStringList cond;
    QVariantList vals;
    const QStringList ixCampos = camposIndice();
    if (!m_faixaIni.isEmpty() || !m_faixaFim.isEmpty()) {
        // Adds one bound over the first n index fields, n being the shorter of the bound and the
        // index: for a bound {"A","B","C"} on a two-field index only "A" and "B" are used, and for
        // {"A"} on (Nome, Cidade) with Nome non-key text the condition is COALESCE(Nome, '') >= ?.
        auto faixa = [&](const QVariantList& lim, const QString& op) {
            const int n = std::min<int>(lim.size(), ixCampos.size());
            // An empty bound, or an index with no fields, adds no condition.
            if (n == 0)
                return;
            QStringList lados, ps;
            for (int i = 0; i < n; ++i) {
                const int col = m_decl.posicao(ixCampos[i]);
                // Bounds go through the same normalization and database form as stored values, so
                // a date bound compares as the ISO text SQLite holds.
                const QVariant v = paraBanco(col, normaliza(col, lim[i]));
                // NULL and '' are one value for text: compare blanks as ''. Primary key fields
                // hold '' (never NULL), so they are compared as they are and their index serves.
                if (ehTexto(m_decl.campos[col].tipo) && !m_decl.chave.contains(m_decl.campos[col].nome, Qt::CaseInsensitive))
                    lados << QStringLiteral("COALESCE(%1, '')").arg(ixCampos[i]);
                else
                    lados << ixCampos[i];
                ps << QStringLiteral("?");
                // A blank text bound binds '' to match the COALESCE side.
                vals << (ehTexto(m_decl.campos[col].tipo) && vazio(v) ? QVariant(QString(QLatin1String(""))) : v);
            }
            // One field compares as a scalar; more fields use a row value, which orders
            // lexicographically: (Nome, Cidade) >= ('B', 'X') holds for ('B', 'Y') and for ('C',
            // 'A').
            if (n == 1)
                cond << QStringLiteral("%1 %2 ?").arg(lados[0], op);
            else
                cond << QStringLiteral("(%1) %2 (%3)").arg(lados.join(QStringLiteral(", ")), op, ps.join(QStringLiteral(", ")));
        };
        // Equal bounds select the matching prefix with a single = condition instead of two
        // comparisons.
        if (m_faixaIni == m_faixaFim) {
            faixa(m_faixaIni, QStringLiteral("="));
        } else {
            faixa(m_faixaIni, QStringLiteral(">="));
            faixa(m_faixaFim, QStringLiteral("<="));
        }
    }
    if (!m_filtro.isEmpty()) {
        // Parentheses keep an OR inside the filter from escaping the AND with the range.
        cond << QStringLiteral("(") + m_filtro + QStringLiteral(")");
        vals << m_valoresFiltro;
    }
    QStringList ordem;
    // NULLS FIRST matches comparaValor, which puts empty values before any other.
    for (const QString& c : ixCampos)
        ordem << c + QStringLiteral(" NULLS FIRST");
    // Key columns not already in the index finish the order, so rows with equal index values still
    // come in one fixed order.
    for (int c : colunasChave())
        if (!ixCampos.contains(m_decl.campos[c].nome, Qt::CaseInsensitive))
            ordem << m_decl.campos[c].nome;
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), m_nomeSql);
    if (!cond.isEmpty())
        sql += QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND "));
    if (!ordem.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + ordem.join(QStringLiteral(", "));

    // PostgreSQL's whole result stays with the cursor (libpq holds it in a few blocks) and each
    // field is converted when asked for; SQLite's rows are read once into memory.
    const bool pg = m_base->tipo() == TipoBase::PostgreSQL;
    // Without values there is nothing to bind: on PostgreSQL a prepared statement costs two more
    // round trips (PREPARE, DEALLOCATE) for a read that runs once. SQLite reads with values
    // reuse the connection's statement (a record looked up per row of a walk).
    std::shared_ptr<QSqlQuery> resultado;
    // Starts true so the path that runs without values, and prepares nothing, does not fail.
    bool preparou = true;
    if (!vals.isEmpty() && !pg) {
        resultado = m_base->preparada(sql, &preparou);
    } else {
        resultado = std::make_shared<QSqlQuery>(m_base->conexao());
        // Forward-only on SQLite, whose rows are read once; PostgreSQL keeps a scrollable result
        // so lido can seek back to any row.
        resultado->setForwardOnly(!pg);
        if (!vals.isEmpty())
            preparou = resultado->prepare(sql);
    }
    QSqlQuery& q = *resultado;
    // With no values the SQL text runs directly through exec(sql).
    if (vals.isEmpty()) {
        if (!q.exec(sql))
            return falha(q.lastError().text(), erro);
    } else {
        if (!preparou)
            return falha(q.lastError().text(), erro);
        for (const QVariant& v : vals)
            q.addBindValue(v);
        if (!q.exec())
            return falha(q.lastError().text(), erro);
    }
    const int n = m_decl.campos.size();
    m_linhas.clear();
    m_resultado.reset();
    // When the driver reports a size, PostgreSQL rows stay unread: each Linha holds only its index
    // in the result (origem), and the query moves into m_resultado. A negative size means unknown,
    // and then rows are read in full, as on SQLite.
    if (pg && q.size() >= 0) {
        m_linhas.resize(q.size());
        for (int i = 0; i < m_linhas.size(); ++i)
            m_linhas[i].origem = i;
        m_resultado = std::move(resultado);
    }
    // The loop runs only when no result was kept.
    while (!m_resultado && q.next()) {
        Linha l;
        l.v.resize(n);
        for (int i = 0; i < n; ++i) {
            QVariant v = q.value(i);
            // Values already in their field's form are moved in; the rest are normalized once,
            // here.
            l.v[i] = jaNormalizado(m_decl.campos[i], v) ? std::move(v) : normaliza(i, v);
        }
        m_linhas.append(std::move(l));
    }
    m_recarregar = false;
    m_pos = 0;
    // The search for the remembered row is linear over the key columns; on PostgreSQL linha reads
    // each compared row in full, so the rows before the match are taken out of the driver's
    // result.
    if (!m_chaveReposicao.isEmpty()) {
        const QVector<int> ch = colunasChave();
        for (int i = 0; i < m_linhas.size(); ++i)
            if (compara(linha(i), m_chaveReposicao, ch) == 0) {
                m_pos = i;
                break;
            }
        m_chaveReposicao.clear();
    }
    m_bof = m_pos == 0;
    m_eof = m_linhas.isEmpty();
    return true;
}

// Read methods are const, and the reload they trigger changes only the cache. A failed reload only
// sets the last error, and m_recarregar stays set, so the next read tries again.
void Tabela::garanteCarregada() const
{
    if (m_recarregar && m_estado != Estado::Fechada)
        const_cast<Tabela*>(this)->carrega(nullptr);
}

// --- values

int Tabela::coluna(const QString& campo) const
{
    // A literal name (QStringLiteral) keeps its text at one address for the program's life, so
    // a loop reading fields by name finds them by that address instead of hashing the name.
    const bool literal = !campo.data_ptr().isMutable() && !campo.isEmpty();
    // The shortcut compares only pointer and length; a hit returns the cached column without
    // hashing.
    if (literal)
        for (const Atalho& a : m_atalhos)
            if (a.texto == campo.constData() && a.tamanho == campo.size())
                return a.coluna;
    // Other names go through a hash that also stores misses, so a misspelled name asks posicao
    // only once and then keeps returning its negative position.
    auto it = m_colunas.constFind(campo);
    const int c = it != m_colunas.constEnd() ? *it : m_decl.posicao(campo);
    if (it == m_colunas.constEnd())
        m_colunas.insert(campo, c);
    // Literal names fill the shortcut slots in turn, overwriting the oldest entry once every slot
    // has been used.
    if (literal)
        m_atalhos[m_proximoAtalho++ % m_atalhos.size()] = {campo.constData(), campo.size(), c};
    return c;
}

// A value read that already has its field's form is kept as it came (no copy, no conversion).
bool Tabela::jaNormalizado(const Campo& c, const QVariant& v)
{
    switch (c.tipo) {
    case TipoCampo::Texto:
    case TipoCampo::Memo: {
        if (v.typeId() != QMetaType::QString)
            return false;
        const QString& s = *static_cast<const QString*>(v.constData());
        // An empty string is not kept as read, since normaliza turns it into NULL, and text longer
        // than a sized Texto field still has to be truncated.
        return !s.isEmpty() && (c.tipo == TipoCampo::Memo || c.tamanho <= 0 || s.size() <= c.tamanho);
    }
    case TipoCampo::Inteiro:
    case TipoCampo::AutoInc:
        // Integers must already be 64-bit; a plain int from a driver still goes through normaliza.
        return v.typeId() == QMetaType::LongLong;
    case TipoCampo::Numero:
        return v.typeId() == QMetaType::Double;
    case TipoCampo::Logico:
        return v.typeId() == QMetaType::Bool;
    case TipoCampo::Data:
        return v.typeId() == QMetaType::QDate && v.toDate().isValid();
    // Hora, DataHora and Blob values always go through normaliza.
    default:
        return false;
    }
}

// Seeks the kept PostgreSQL result to the row's original index and reads one field; a failed seek
// gives NULL.
QVariant Tabela::lido(int origem, int col) const
{
    if (!m_resultado->seek(origem))
        return QVariant();
    QVariant v = m_resultado->value(col);
    return jaNormalizado(m_decl.campos[col], v) ? v : normaliza(col, v);
}

// Gives a row's whole value vector, for writing or comparing. An unread row first has every field
// read from the result and is then marked read (origem -1), so later calls use the vector.
QVector<QVariant>& Tabela::linha(int i) const
{
    Linha& l = m_linhas[i];
    if (l.origem >= 0) {
        const int n = m_decl.campos.size();
        l.v.resize(n);
        for (int c = 0; c < n; ++c)
            l.v[c] = lido(l.origem, c);
        l.origem = -1;
    }
    return l.v;
}

// For single reads: an unread row's field comes back through m_lido, so the reference is valid
// only until the next such read.
const QVariant& Tabela::campoDaLinha(int i, int col) const
{
    const Linha& l = m_linhas[i];
    if (l.origem < 0)
        return l.v[col];
    // Read again on each call, kept nowhere: a walk over many rows stores none of them.
    m_lido = lido(l.origem, col);
    return m_lido;
}

// Makes every row's vector complete. Code that compares l.v directly needs this, because an unread
// row's empty vector would compare equal to anything, since compara skips columns beyond a
// vector's size.
void Tabela::leTodas() const
{
    if (m_resultado)
        for (int i = 0; i < m_linhas.size(); ++i)
            linha(i);
}

// Returns a pointer into the edit buffer or into the current row. It is null when the field, the
// state or the position gives no value, and for an unread row it follows campoDaLinha's lifetime.
const QVariant* Tabela::valorAtual(const QString& campo) const
{
    const int col = coluna(campo);
    if (col < 0 || m_estado == Estado::Fechada)
        return nullptr;
    if (m_estado == Estado::Inserindo || m_estado == Estado::Editando)
        return col < m_buffer.size() ? &m_buffer.at(col) : nullptr;
    garanteCarregada();
    if (m_pos < 0 || m_pos >= m_linhas.size())
        return nullptr;
    return &campoDaLinha(m_pos, col);
}

// Puts a value into its field's single in-memory form: NULL for empty, text cut to the field size,
// qlonglong, double, bool, QDate, QTime, QDateTime or QByteArray. A negative column passes the
// value through.
QVariant Tabela::normaliza(int col, const QVariant& v) const
{
    if (col < 0)
        return v;
    const Campo& c = m_decl.campos[col];
    if (vazio(v))
        return QVariant();
    switch (c.tipo) {
    case TipoCampo::Texto: {
        QString s = v.toString();
        // Text over the field size is cut silently here; defineValor records over-long key text
        // before calling this, so grava can refuse it.
        if (c.tamanho > 0 && s.size() > c.tamanho)
            s.truncate(c.tamanho);
        // Empty text becomes NULL, which is what makes blank and NULL one value for text.
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case TipoCampo::Memo: {
        const QString s = v.toString();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case TipoCampo::Inteiro:
    case TipoCampo::AutoInc: {
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
            return QVariant();
        // Doubles round to the nearest integer, halves away from zero: 2.5 gives 3 and -2.5 gives
        // -3.
        if (v.typeId() == QMetaType::Double)
            return QVariant(static_cast<qlonglong>(std::llround(v.toDouble())));
        return QVariant(v.toLongLong());
    }
    case TipoCampo::Numero:
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
            return QVariant();
        return QVariant(v.toDouble());
    case TipoCampo::Logico:
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed().toUpper();
            // A string is true only for 1, TRUE or S after trimming and upper-casing, so 'yes' or
            // 'T' read as false.
            return QVariant(s == QLatin1String("1") || s == QLatin1String("TRUE") || s == QLatin1String("S"));
        }
        return QVariant(v.toBool());
    case TipoCampo::Data: {
        const QDate d = Consulta::dataDe(v);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case TipoCampo::Hora: {
        QTime h;
        if (v.typeId() == QMetaType::QTime)
            h = v.toTime();
        else if (v.typeId() == QMetaType::QDateTime)
            h = v.toDateTime().time();
        else {
            // ISO with milliseconds is tried first, as dataParaBanco writes it, then plain ISO.
            h = QTime::fromString(v.toString(), Qt::ISODateWithMs);
            if (!h.isValid())
                h = QTime::fromString(v.toString(), Qt::ISODate);
        }
        return h.isValid() ? QVariant(h) : QVariant();
    }
    case TipoCampo::DataHora: {
        QDateTime dh = v.typeId() == QMetaType::QDateTime ? v.toDateTime()
                                                          : QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
        if (!dh.isValid())
            dh = QDateTime::fromString(v.toString(), Qt::ISODate);
        return dh.isValid() ? QVariant(dh) : QVariant();
    }
    case TipoCampo::Blob:
        return QVariant(v.toByteArray());
    }
    return v;
}

// Converts a normalized value to what is bound in SQL: NULL or '' for empty, 1/0 or bool for
// Logico, ISO text for dates and times, and the value itself otherwise.
QVariant Tabela::paraBanco(int col, const QVariant& v) const
{
    const Campo& c = m_decl.campos[col];
    if (vazio(v)) {
        // Key text fields hold '' (never NULL), as blanks did.
        if (c.tipo == TipoCampo::Texto && !m_semChave && m_decl.chave.contains(c.nome, Qt::CaseInsensitive))
            return QVariant(QString(QLatin1String("")));
        return QVariant();
    }
    if (c.tipo == TipoCampo::Logico)
        return m_base->tipo() == TipoBase::SQLite ? QVariant(v.toBool() ? 1 : 0) : QVariant(v.toBool());
    return dataParaBanco(c.tipo, v);
}

// An unknown field name passes the value unchanged; a known one gets the same truncation and
// conversion a post applies.
QVariant Tabela::paraGravar(const QString& campo, const QVariant& v) const
{
    const int col = coluna(campo);
    return col < 0 ? v : paraBanco(col, normaliza(col, v));
}

// Makes the same choice as valorAtual but returns a copy, which stays valid after later reads.
QVariant Tabela::valor(const QString& campo) const
{
    const int col = coluna(campo);
    if (col < 0 || m_estado == Estado::Fechada)
        return QVariant();
    if (m_estado == Estado::Inserindo || m_estado == Estado::Editando)
        return m_buffer.value(col);
    garanteCarregada();
    if (m_pos < 0 || m_pos >= m_linhas.size())
        return QVariant();
    return campoDaLinha(m_pos, col);
}

QString Tabela::texto(const QString& campo) const
{
    const QVariant* v = valorAtual(campo);
    // Blank and NULL both read as a null QString.
    return !v || vazio(*v) ? QString() : v->toString();
}
qint64 Tabela::inteiro(const QString& campo) const
{
    const QVariant* v = valorAtual(campo);
    // A missing field, row or value reads as 0, the same as NULL.
    return v ? v->toLongLong() : 0;
}
double Tabela::numero(const QString& campo) const
{
    const QVariant* v = valorAtual(campo);
    return v ? v->toDouble() : 0.0;
}
Dinheiro Tabela::dinheiro(const QString& campo) const { return Dinheiro::deVariant(valor(campo)); }
QDate Tabela::data(const QString& campo) const { return valor(campo).toDate(); }
QTime Tabela::hora(const QString& campo) const { return valor(campo).toTime(); }
bool Tabela::logico(const QString& campo) const { return valor(campo).toBool(); }
bool Tabela::nulo(const QString& campo) const { return vazio(valor(campo)); }

// Writes into the edit buffer only during insere or edita; otherwise, and for an unknown field, it
// only warns and drops the value.
void Tabela::defineValor(const QString& campo, const QVariant& v)
{
    const int col = coluna(campo);
    if (col < 0) {
        qWarning("Campo %s não existe em %s", qPrintable(campo), qPrintable(m_nome));
        return;
    }
    if (m_estado != Estado::Inserindo && m_estado != Estado::Editando) {
        qWarning("%s não está em edição (campo %s)", qPrintable(m_nome), qPrintable(campo));
        return;
    }
    const Campo& c = m_decl.campos[col];
    // Key text longer than its field is put on a list before normaliza truncates it, and grava and
    // gravaSeAusente refuse to post while the list holds a name; a later shorter or empty value
    // for the same field takes it off.
    if (c.tipo == TipoCampo::Texto && c.tamanho > 0 && m_decl.chave.contains(c.nome, Qt::CaseInsensitive)) {
        m_chavesLongas.removeAll(c.nome);
        if (!vazio(v) && v.toString().size() > c.tamanho)
            m_chavesLongas << c.nome;
    }
    m_buffer[col] = normaliza(col, v);
}

// --- comparison in index order (NULLs and blanks first; text by code point)

namespace {

// Returns -1, 0 or 1 for x against y in index order: empty values first, text case-sensitive,
// numbers, dates and times by value.
int comparaValor(const QVariant& x, const QVariant& y, TipoCampo t)
{
    int r = 0;
    if (ehTexto(t)) {
        // Rows hold their text as QString: compared in place, without a copy.
        if (x.typeId() == QMetaType::QString && y.typeId() == QMetaType::QString)
            r = QtPrivate::compareStrings(*static_cast<const QString*>(x.constData()),
                                          *static_cast<const QString*>(y.constData()), Qt::CaseSensitive);
        else
            r = (vazio(x) ? QString() : x.toString()).compare(vazio(y) ? QString() : y.toString());
    } else if (x.typeId() == QMetaType::LongLong && y.typeId() == QMetaType::LongLong) {
        // Whole numbers as rows hold them: no conversion.
        const qlonglong i = *static_cast<const qlonglong*>(x.constData()), j = *static_cast<const qlonglong*>(y.constData());
        r = i < j ? -1 : (i > j ? 1 : 0);
    } else if (const bool vx = vazio(x), vy = vazio(y); vx || vy) {
        r = vx == vy ? 0 : (vx ? -1 : 1);
    } else {
        switch (t) {
        case TipoCampo::Inteiro:
        case TipoCampo::AutoInc:
        // Logico compares as 0 and 1, so false sorts before true.
        case TipoCampo::Logico: {
            const qlonglong i = x.toLongLong(), j = y.toLongLong();
            r = i < j ? -1 : (i > j ? 1 : 0);
            break;
        }
        case TipoCampo::Numero: {
            const double i = x.toDouble(), j = y.toDouble();
            r = i < j ? -1 : (i > j ? 1 : 0);
            break;
        }
        case TipoCampo::Data:
            r = x.toDate() < y.toDate() ? -1 : (y.toDate() < x.toDate() ? 1 : 0);
            break;
        case TipoCampo::Hora:
            r = x.toTime() < y.toTime() ? -1 : (y.toTime() < x.toTime() ? 1 : 0);
            break;
        case TipoCampo::DataHora:
            r = x.toDateTime() < y.toDateTime() ? -1 : (y.toDateTime() < x.toDateTime() ? 1 : 0);
            break;
        default:
            // Blob and any other type compare by their string form.
            r = x.toString().compare(y.toString());
        }
    }
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

}  // namespace

// Compares two rows on the listed columns in turn and returns the first difference. Negative or
// out-of-range columns are skipped, so an empty list makes any two rows equal.
int Tabela::compara(const QVector<QVariant>& a, const QVector<QVariant>& b, const QVector<int>& cols) const
{
    for (int k = 0; k < cols.size(); ++k) {
        const int c = cols[k];
        if (c < 0 || c >= a.size() || c >= b.size())
            continue;
        if (const int r = comparaValor(a[c], b[c], m_decl.campos[c].tipo))
            return r;
    }
    return 0;
}

// Joins the key fields in database form with the 0x1F unit separator, giving one string per record
// for the lock calls: a key (10, 'A') becomes "10", separator, "A".
QString Tabela::chaveTexto(const QVector<QVariant>& v) const
{
    QStringList partes;
    for (int c : colunasChave()) {
        const QVariant x = paraBanco(c, v.value(c));
        partes << (vazio(x) ? QString() : x.toString());
    }
    return partes.join(QChar(0x1f));
}

// Checks a row against the current range in memory, as carrega's WHERE would. Each bound is spread
// into a row-sized vector at the index positions and compared over as many index columns as it has
// values.
bool Tabela::dentroDaFaixa(const QVector<QVariant>& v) const
{
    if (m_faixaIni.isEmpty() && m_faixaFim.isEmpty())
        return true;
    const QVector<int> ix = colunasIndice();
    auto lim = [&](const QVariantList& l) {
        QVector<QVariant> r(v.size());
        for (int i = 0; i < l.size() && i < ix.size(); ++i)
            if (ix[i] >= 0)
                r[ix[i]] = normaliza(ix[i], l[i]);
        return r;
    };
    const QVector<QVariant> ini = lim(m_faixaIni), fim = lim(m_faixaFim);
    const QVector<int> cIni = ix.mid(0, m_faixaIni.size()), cFim = ix.mid(0, m_faixaFim.size());
    // Both ends are inclusive, like >= and <= in carrega; an empty bound compares over no columns,
    // gives 0 and so never limits.
    return compara(v, ini, cIni) >= 0 && compara(v, fim, cFim) <= 0;
}

// --- navigation

void Tabela::primeiro()
{
    // Moving away from an insert or edit posts it first. A failed post keeps the record in edit
    // and the cursor where it was.
    if (m_estado != Estado::Navegando && aberta() && !grava())
        return;
    garanteCarregada();
    m_pos = 0;
    m_bof = true;
    m_eof = m_linhas.isEmpty();
}

void Tabela::ultimo()
{
    if (m_estado != Estado::Navegando && aberta() && !grava())
        return;
    garanteCarregada();
    // On an empty table the position is 0 with both ends set.
    m_pos = std::max(0, int(m_linhas.size()) - 1);
    m_eof = true;
    m_bof = m_linhas.isEmpty();
}

void Tabela::proximo()
{
    if (m_estado != Estado::Navegando && aberta() && !grava())
        return;
    garanteCarregada();
    // Past the last row the position stays on it and only eof is raised.
    if (m_pos + 1 < m_linhas.size()) {
        ++m_pos;
        m_eof = false;
    } else {
        m_eof = true;
    }
    // Any forward move clears bof, even a step on a one-row table that cannot move.
    m_bof = false;
}

void Tabela::anterior()
{
    if (m_estado != Estado::Navegando && aberta() && !grava())
        return;
    garanteCarregada();
    if (m_pos > 0) {
        --m_pos;
        m_bof = false;
    } else {
        m_bof = true;
    }
    // eof is cleared unless the table is empty, so a step back from the end leaves it.
    m_eof = m_linhas.isEmpty();
}

bool Tabela::fim() const
{
    garanteCarregada();
    // An empty table is at both ends whatever the flags hold.
    return m_eof || m_linhas.isEmpty();
}

bool Tabela::inicio() const
{
    garanteCarregada();
    return m_bof || m_linhas.isEmpty();
}

bool Tabela::vazia() const
{
    garanteCarregada();
    return m_linhas.isEmpty();
}

int Tabela::quantidade() const
{
    garanteCarregada();
    return m_linhas.size();
}

void Tabela::vaiPara(int posicao)
{
    garanteCarregada();
    if (m_linhas.isEmpty())
        return;
    // Positions out of range clamp to the first or last row; an empty table ignores the call.
    m_pos = std::clamp(posicao, 0, int(m_linhas.size()) - 1);
    m_bof = m_eof = false;
}

// Linear search from the first row for the first row that matches every given field. Text can
// ignore case and match as a prefix; other types compare by value. An unknown field or no match
// returns false without moving the cursor, and missing values count as NULL.
bool Tabela::localiza(const QStringList& campos, const QVariantList& valores, bool semCaixa, bool parcial)
{
    if (m_estado != Estado::Navegando && aberta() && !grava())
        return false;
    garanteCarregada();
    QVector<int> cols;
    QVector<QVariant> alvo;
    for (int i = 0; i < campos.size(); ++i) {
        const int c = coluna(campos[i]);
        if (c < 0)
            return false;
        cols << c;
        // Targets get the field's normalization, so 5.0 matches integer 5 and "" matches a NULL
        // text field.
        alvo << normaliza(c, valores.value(i));
    }
    for (int r = 0; r < m_linhas.size(); ++r) {
        bool igual = true;
        for (int k = 0; k < cols.size() && igual; ++k) {
            const int c = cols[k];
            const QVariant& x = campoDaLinha(r, c);
            if (ehTexto(m_decl.campos[c].tipo)) {
                const QString sx = vazio(x) ? QString() : x.toString();
                const QString sy = vazio(alvo[k]) ? QString() : alvo[k].toString();
                const Qt::CaseSensitivity cs = semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive;
                igual = parcial ? sx.startsWith(sy, cs) : sx.compare(sy, cs) == 0;
            } else {
                igual = comparaValor(x, alvo[k], m_decl.campos[c].tipo) == 0;
            }
        }
        if (igual) {
            m_pos = r;
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

// Binary search on the current index for the first row equal on the first valores.size() index
// fields. It relies on m_linhas being in index order, which carrega, reordena, posicionaNovo and
// grava keep, and leaves the cursor in place when nothing matches.
bool Tabela::procuraChave(const QVariantList& valores)
{
    if (m_estado != Estado::Navegando && aberta() && !grava())
        return false;
    garanteCarregada();
    const QVector<int> ix = colunasIndice().mid(0, valores.size());
    QVector<QVariant> alvo(m_decl.campos.size());
    for (int i = 0; i < ix.size(); ++i)
        if (ix[i] >= 0)
            alvo[ix[i]] = normaliza(ix[i], valores[i]);
    // lower_bound compares l.v, so every row of a PostgreSQL result is read in first.
    leTodas();
    auto it = std::lower_bound(m_linhas.begin(), m_linhas.end(), alvo,
                               [&](const Linha& l, const QVector<QVariant>& a) { return compara(l.v, a, ix) < 0; });
    if (it == m_linhas.end() || compara(it->v, alvo, ix) != 0)
        return false;
    m_pos = int(it - m_linhas.begin());
    m_bof = m_eof = false;
    return true;
}

// Works like procuraChave but lands on the first row at or after the values. Past the end it goes
// to the last row with eof set, and it has no result to report.
void Tabela::procuraProxima(const QVariantList& valores)
{
    if (m_estado != Estado::Navegando && aberta() && !grava())
        return;
    garanteCarregada();
    const QVector<int> ix = colunasIndice().mid(0, valores.size());
    QVector<QVariant> alvo(m_decl.campos.size());
    for (int i = 0; i < ix.size(); ++i)
        if (ix[i] >= 0)
            alvo[ix[i]] = normaliza(ix[i], valores[i]);
    leTodas();
    auto it = std::lower_bound(m_linhas.begin(), m_linhas.end(), alvo,
                               [&](const Linha& l, const QVector<QVariant>& a) { return compara(l.v, a, ix) < 0; });
    if (it == m_linhas.end()) {
        m_pos = std::max(0, int(m_linhas.size()) - 1);
        m_eof = true;
        m_bof = m_linhas.isEmpty();
        return;
    }
    m_pos = int(it - m_linhas.begin());
    m_bof = m_eof = false;
}

// --- editing

void Tabela::insere()
{
    // Does nothing on a closed table.
    if (!aberta())
        return;
    if (m_estado != Estado::Navegando)
        cancela();
    // The buffer starts with every field NULL; grava fills AutoInc fields and the hidden id.
    m_buffer = QVector<QVariant>(m_decl.campos.size());
    m_original.clear();
    m_chavesLongas.clear();
    m_estado = Estado::Inserindo;
}

// Locks the current record by its key text, reads it again from the database under that lock, and
// starts the edit from those values. m_original keeps them for the UPDATE's WHERE and for deciding
// whether the row moves after the post.
bool Tabela::edita(QString* erro)
{
    if (m_estado == Estado::Editando || m_estado == Estado::Inserindo)
        return true;
    if (!aberta())
        return falha(QStringLiteral("Tabela fechada: %1").arg(m_nome), erro);
    garanteCarregada();
    if (m_linhas.isEmpty() || m_pos < 0 || m_pos >= m_linhas.size())
        return falha(QStringLiteral("Não há registro para alterar em %1").arg(m_nome), erro);
    // The antesDeEditar hook can refuse before any lock is taken.
    if (antesDeEditar && !antesDeEditar(*this))
        return falha(QStringLiteral("Alteração recusada"), erro);
    const QString chave = chaveTexto(linha(m_pos));
    QString e;
    if (!m_base->travaRegistro(m_nomeSql.toLower(), chave, &e)) {
        falha(e, erro);
        // The base's own failure kind replaces the generic one set by falha.
        m_falha = m_base->ultimaFalha();
        return false;
    }
    m_trava = chave;
    // Read the row again under the lock: the cache may be older than another desk's post.
    QStringList cols, cond;
    QVariantList vals;
    for (const Campo& c : m_decl.campos)
        cols << c.nome;
    for (int c : colunasChave()) {
        cond << m_decl.campos[c].nome + QStringLiteral(" = ?");
        // Key values come from the cached row, so the WHERE finds the record by the key it was
        // shown with.
        vals << paraBanco(c, linha(m_pos)[c]);
    }
    // The connection's statement: a run that locks a record per title parses it once.
    bool preparou = false;
    const std::shared_ptr<QSqlQuery> pq = m_base->preparada(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(cols.join(QStringLiteral(", ")), m_nomeSql, cond.join(QStringLiteral(" AND "))),
        &preparou);
    QSqlQuery& q = *pq;
    for (const QVariant& v : vals)
        q.addBindValue(v);
    // No row means the key is gone. The lock is given back and the cache is marked for reload.
    if (!preparou || !q.exec() || !q.next()) {
        const QString t = q.lastError().type() != QSqlError::NoError
                              ? q.lastError().text()
                              : QStringLiteral("O registro foi excluído por outro usuário");
        liberaTrava();
        m_recarregar = true;
        return falha(t, erro);
    }
    for (int i = 0; i < m_decl.campos.size(); ++i)
        linha(m_pos)[i] = normaliza(i, q.value(i));
    m_original = linha(m_pos);
    m_buffer = m_original;
    m_chavesLongas.clear();
    m_estado = Estado::Editando;
    return true;
}

// m_trava is null when no lock is held, and it is cleared after release, so a second call does
// nothing.
void Tabela::liberaTrava()
{
    if (!m_trava.isNull()) {
        m_base->liberaRegistro(m_nomeSql.toLower(), m_trava);
        m_trava = QString();
    }
}

// Puts a just-inserted row at its sorted place in the cache without reloading. When a filter, a
// range miss or a pending reload means the database must decide, it instead marks the cache for
// reload with this row as the one to return to.
void Tabela::posicionaNovo(const QVector<QVariant>& v)
{
    if (m_recarregar || !m_filtro.isEmpty() || !dentroDaFaixa(v)) {
        // Let the database decide where (or whether) the row shows.
        m_recarregar = true;
        m_chaveReposicao = v;
        return;
    }
    QVector<int> ordem = colunasIndice();
    for (int c : colunasChave())
        if (!ordem.contains(c))
            ordem << c;
    // Rows still in the driver's result are compared field by field where they lie: reading
    // them all after every insert made a run of inserts grow with the square of the rows.
    auto antes = [&](const QVector<QVariant>& a, const Linha& l) {
        if (l.origem < 0)
            return compara(a, l.v, ordem) < 0;
        for (int c : ordem) {
            if (c < 0 || c >= a.size())
                continue;
            if (const int r = comparaValor(a[c], lido(l.origem, c), m_decl.campos[c].tipo))
                return r < 0;
        }
        return false;
    };
    // upper_bound places the row after rows that compare equal; the key columns added to ordem
    // give the same tie-break as carrega's ORDER BY.
    auto it = std::upper_bound(m_linhas.begin(), m_linhas.end(), v, antes);
    it = m_linhas.insert(it, Linha{v});
    m_pos = int(it - m_linhas.begin());
    m_bof = m_eof = false;
}

// Posts the pending insert or edit. It checks required fields, over-long keys and
// ValoresGravaveis, writes with one statement, runs aoGravar, confirms the transaction if one was
// opened, then updates the cache and returns to Navegando. It returns true with nothing to do when
// no edit is pending.
bool Tabela::grava(QString* erro)
{
    // Cleared first, so the flag describes only this post.
    m_chaveDuplicada = false;
    if (m_estado == Estado::Navegando)
        return true;
    if (m_estado == Estado::Fechada)
        return falha(QStringLiteral("Tabela fechada: %1").arg(m_nome), erro);

    for (int i = 0; i < m_decl.campos.size(); ++i) {
        const Campo& c = m_decl.campos[i];
        // AutoInc fields may be empty, since the MAX + 1 query below or the database fills them.
        if (c.obrigatorio && c.tipo != TipoCampo::AutoInc && vazio(m_buffer[i]))
            return falha(QStringLiteral("Campo %1 deve ter um valor").arg(c.nome), erro);
    }
    if (!m_chavesLongas.isEmpty())
        return falhaChaveLonga(erro);
    if (QString e; !ValoresGravaveis(m_buffer, &e))
        return falha(e, erro);

    const bool inserindo = m_estado == Estado::Inserindo;
    // A plain insert is one statement: atomic on its own, no transaction of ours needed.
    // (On PostgreSQL, with ON CONFLICT DO NOTHING, even inside an operation.)
    const bool comandoUnico = inserindo && (!m_decl.temAutoInc() || m_base->tipo() == TipoBase::PostgreSQL);
    QString e;
    // Outside an operation the post commits on its own; inside one it can fail alone. Unconfirmed,
    // it is undone as it goes out of scope.
    std::optional<EscritaCurta> gravacao;
    // A hook gets a transaction even around one statement, so a hook failure undoes the insert
    // with it.
    if (!comandoUnico || aoGravar)
        gravacao.emplace(*m_base, &e);
    if (gravacao && !gravacao->ativa()) {
        falha(e, erro);
        m_falha = m_base->ultimaFalha();
        return false;
    }

    // Turns a driver error into a message, a duplicate-key flag and a failure kind.
    auto falhaSql = [&](const QSqlError& se) {
        falha(BaseDados::textoFalha(se), erro, BaseDados::erroChaveDuplicada(se));
        m_falha = BaseDados::tipoFalha(se);
        return false;
    };

    const bool pg = m_base->tipo() == TipoBase::PostgreSQL;
    QVector<QVariant> novo = m_buffer;
    if (inserindo) {
        // On SQLite an empty AutoInc field gets the column's MAX + 1: rows 1, 2 and 7 give 8, and
        // an empty table gives 1. PostgreSQL leaves it to the database.
        for (int i = 0; i < m_decl.campos.size() && !pg; ++i) {
            if (m_decl.campos[i].tipo != TipoCampo::AutoInc || !vazio(novo[i]))
                continue;
            // Kept prepared: a run numbers thousands of rows.
            bool preparou = false;
            const std::shared_ptr<QSqlQuery> pq = m_base->preparada(
                QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(m_decl.campos[i].nome, m_nomeSql), &preparou);
            QSqlQuery& q = *pq;
            if (!preparou || !q.exec() || !q.next())
                return falhaSql(q.lastError());
            novo[i] = q.value(0).toLongLong();
            // finish frees the kept statement's result for its next use.
            q.finish();
        }
        // Generated columns (the hidden row id, and on PostgreSQL an empty AutoInc) are left to
        // the database and read back.
        // SQLite leaves empty columns out (NULL all the same: no column it may omit has a
        // default), so a wide record binds only what it holds; its statement per shape is kept.
        QVector<int> gerados, colunas;
        QVector<QVariant> valores;
        for (int i = 0; i < m_decl.campos.size(); ++i) {
            // The hidden id, and on PostgreSQL an empty AutoInc, are never bound, so the database
            // generates them.
            const bool gerado = (m_semChave && m_decl.campos[i].nome == kIdOculto)
                                || (pg && m_decl.campos[i].tipo == TipoCampo::AutoInc && vazio(novo[i]));
            if (gerado) {
                gerados << i;
                continue;
            }
            QVariant v = paraBanco(i, novo[i]);
            if (!pg && vazio(v))
                continue;
            colunas << i;
            valores << std::move(v);
        }
        // A record holding nothing still names its columns.
        for (int i = 0; colunas.isEmpty() && i < m_decl.campos.size(); ++i)
            if (!gerados.contains(i)) {
                colunas << i;
                valores << QVariant();
            }
        // The prepared INSERT is reused while the bound and generated columns are the same as last
        // time; a record with other fields filled builds and prepares new text.
        if (!m_qInsere || m_geradosInsere != gerados || m_colunasInsere != colunas) {
            QStringList cols, ps, ret;
            for (int i : colunas) {
                cols << m_decl.campos[i].nome;
                ps << QStringLiteral("?");
            }
            for (int i : gerados)
                ret << m_decl.campos[i].nome;
            QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(m_nomeSql, cols.join(QStringLiteral(", ")), ps.join(QStringLiteral(", ")));
            // On PostgreSQL a duplicate key would abort the whole operation; skipping the row
            // reports it without one, so no savepoint is needed around the post.
            if (pg)
                sql += QStringLiteral(" ON CONFLICT DO NOTHING");
            // RETURNING hands back the generated values, which are read after exec.
            if (pg && !ret.isEmpty())
                sql += QStringLiteral(" RETURNING ") + ret.join(QStringLiteral(", "));
            m_qInsere.reset();
            bool preparou = false;
            m_qInsere = m_base->preparada(sql, &preparou);
            m_geradosInsere = gerados;
            m_colunasInsere = colunas;
            if (!preparou) {
                const QSqlError se = m_qInsere->lastError();
                m_qInsere.reset();
                return falhaSql(se);
            }
        }
        QSqlQuery& q = *m_qInsere;
        // Binding is positional, in colunas order, matching the placeholders.
        for (int p = 0; p < valores.size(); ++p)
            q.bindValue(p, valores[p]);
        bool gravou;
        {
            BaseDados::VezDeEscrever vez(*m_base);
            gravou = q.exec();
        }
        if (!gravou)
            return falhaSql(q.lastError());
        // On PostgreSQL a row skipped by ON CONFLICT shows as zero rows affected and is reported
        // with the duplicate-key flag set.
        if (pg && q.numRowsAffected() == 0) {
            q.finish();
            return falha(TextoChaveRepetida(m_nomeSql), erro, true);
        }
        if (pg && !gerados.isEmpty() && q.next()) {
            for (int k = 0; k < gerados.size(); ++k)
                novo[gerados[k]] = q.value(k).toLongLong();
        } else if (!pg && m_semChave) {
            // On SQLite the hidden id is read from lastInsertId, so the cached row carries the key
            // later updates and deletes need.
            novo[m_decl.posicao(kIdOculto)] = q.lastInsertId().toLongLong();
        }
        q.finish();
    } else {
        // The UPDATE sets every field, changed or not, except the hidden id, and finds the record
        // by its original key values, so a key change is written in place.
        QStringList sets, cond;
        QVariantList vals;
        for (int i = 0; i < m_decl.campos.size(); ++i) {
            if (m_semChave && m_decl.campos[i].nome == kIdOculto)
                continue;
            sets << m_decl.campos[i].nome + QStringLiteral(" = ?");
            vals << paraBanco(i, novo[i]);
        }
        for (int c : colunasChave()) {
            cond << m_decl.campos[c].nome + QStringLiteral(" = ?");
            vals << paraBanco(c, m_original[c]);
        }
        bool preparou = false;
        const std::shared_ptr<QSqlQuery> pq = m_base->preparada(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                .arg(m_nomeSql, sets.join(QStringLiteral(", ")), cond.join(QStringLiteral(" AND "))),
            &preparou);
        QSqlQuery& q = *pq;
        for (const QVariant& v : vals)
            q.addBindValue(v);
        if (!preparou || !q.exec())
            return falhaSql(q.lastError());
        if (q.numRowsAffected() == 0)
            return falha(QStringLiteral("O registro foi excluído por outro usuário"), erro);
        // The lock goes in the same transaction as the change.
        if (!m_trava.isNull() && m_base->travaTransacional())
            m_base->liberaRegistro(m_nomeSql.toLower(), m_trava);
    }
    if (aoGravar) {
        // The hook reads the record being posted.
        const QVector<QVariant> buffer = m_buffer;
        // The hook reads the posted values, generated ones included, through the normal readers;
        // the buffer is restored afterwards whatever the hook returns.
        m_buffer = novo;
        const bool ok = aoGravar(*this, &e);
        m_buffer = buffer;
        if (!ok)
            return falha(e, erro);
    }
    // A failed commit leaves the state, buffer and cache as they were, still in edit.
    if (gravacao && !gravacao->confirma(&e)) {
        falha(e, erro);
        m_falha = m_base->ultimaFalha();
        return false;
    }
    // A lock that is not transactional is released only after a successful commit; a transactional
    // one was released with the UPDATE.
    if (!inserindo && !m_trava.isNull() && !m_base->travaTransacional())
        m_base->liberaRegistro(m_nomeSql.toLower(), m_trava);

    if (inserindo) {
        posicionaNovo(novo);
    } else {
        m_trava = QString();
        QVector<int> ordem = colunasIndice();
        ordem << colunasChave();
        // The edited row reloads from the database when its index or key values changed, a filter
        // is set, it left the range, or a reload was already pending; carrega then returns to it.
        // Otherwise the cached row is replaced in place.
        if (m_recarregar || !m_filtro.isEmpty() || compara(novo, m_original, ordem) != 0 || !dentroDaFaixa(novo)) {
            m_recarregar = true;
            m_chaveReposicao = novo;
        } else if (m_pos >= 0 && m_pos < m_linhas.size()) {
            m_linhas[m_pos] = Linha{novo};
        }
    }
    m_estado = Estado::Navegando;
    m_buffer.clear();
    m_original.clear();
    // depoisDeGravar runs after the state is back to Navegando, with the cursor on the posted row
    // or with its reload pending.
    if (depoisDeGravar)
        depoisDeGravar(*this);
    return true;
}

// Inserts the buffered record unless a row with the same key exists, without raising a
// duplicate-key error; *inserida tells which happened. Tables with an AutoInc field or no declared
// key are refused.
bool Tabela::gravaSeAusente(bool* inserida, QString* erro)
{
    m_chaveDuplicada = false;
    if (inserida)
        *inserida = false;
    if (m_estado != Estado::Inserindo)
        return falha(QStringLiteral("Nenhum registro novo em %1").arg(m_nome), erro);
    if (m_decl.temAutoInc() || m_semChave)
        return falha(QStringLiteral("Tabela sem chave própria: %1").arg(m_nome), erro);
    for (int i = 0; i < m_decl.campos.size(); ++i) {
        const Campo& c = m_decl.campos[i];
        // Unlike in grava, no field is exempt here, since AutoInc tables were refused above.
        if (c.obrigatorio && vazio(m_buffer[i]))
            return falha(QStringLiteral("Campo %1 deve ter um valor").arg(c.nome), erro);
    }
    if (!m_chavesLongas.isEmpty())
        return falhaChaveLonga(erro);
    if (QString e; !ValoresGravaveis(m_buffer, &e))
        return falha(e, erro);
    QStringList cols, ps;
    for (const Campo& c : m_decl.campos) {
        cols << c.nome;
        ps << QStringLiteral("?");
    }
    // The same text on SQLite and PostgreSQL; a single statement needs no transaction of ours.
    QSqlQuery q(m_base->conexao());
    if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT DO NOTHING")
                       .arg(m_nomeSql, cols.join(QStringLiteral(", ")), ps.join(QStringLiteral(", ")))))
        return falha(q.lastError().text(), erro);
    for (int i = 0; i < m_decl.campos.size(); ++i)
        q.addBindValue(paraBanco(i, m_buffer[i]));
    bool gravou;
    {
        BaseDados::VezDeEscrever vez(*m_base);
        gravou = q.exec();
    }
    if (!gravou) {
        falha(BaseDados::textoFalha(q.lastError()), erro);
        m_falha = BaseDados::tipoFalha(q.lastError());
        return false;
    }
    // Zero rows affected means the existing row was kept and nothing was written.
    const bool nova = q.numRowsAffected() > 0;
    q.finish();
    if (inserida)
        *inserida = nova;
    // Show the row as the database holds it (ours, or the one already there).
    m_recarregar = true;
    m_chaveReposicao = m_buffer;  // whole row: compared by column position
    m_estado = Estado::Navegando;
    m_buffer.clear();
    m_original.clear();
    // depoisDeGravar runs only when a row was really added.
    if (nova && depoisDeGravar)
        depoisDeGravar(*this);
    return true;
}

// Reports the first over-long key field with its declared size.
bool Tabela::falhaChaveLonga(QString* erro)
{
    const Campo& c = m_decl.campos[coluna(m_chavesLongas.first())];
    return falha(TextoChaveLonga(c.nome, m_nome, c.tamanho), erro);
}

// Discards the buffer and returns to Navegando. antesDeCancelar runs first, while the pending
// values can still be read, and an edit gives back its lock. Cached rows stay as edita refreshed
// them.
void Tabela::cancela()
{
    m_chavesLongas.clear();
    if (antesDeCancelar && (m_estado == Estado::Inserindo || m_estado == Estado::Editando))
        antesDeCancelar(*this);
    if (m_estado == Estado::Editando)
        liberaTrava();
    if (m_estado == Estado::Inserindo || m_estado == Estado::Editando)
        m_estado = Estado::Navegando;
    m_buffer.clear();
    m_original.clear();
}

// Deletes the current record inside its own EscritaCurta, or drops a pending insert. It locks the
// record unless an edit already holds the lock, runs antesDeExcluir, deletes by key, commits, then
// removes the row from the cache.
bool Tabela::exclui(QString* erro)
{
    if (!aberta())
        return falha(QStringLiteral("Tabela fechada: %1").arg(m_nome), erro);
    if (m_estado == Estado::Inserindo) {
        cancela();
        return true;
    }
    garanteCarregada();
    if (m_linhas.isEmpty() || m_pos < 0 || m_pos >= m_linhas.size())
        return falha(QStringLiteral("Não há registro para excluir em %1").arg(m_nome), erro);
    // During an edit the record is found by the values read under the lock, not by the buffer, so
    // an unsaved key change does not redirect the delete.
    const QVector<QVariant> linha = m_estado == Estado::Editando ? m_original : this->linha(m_pos);
    const bool tinhaTrava = !m_trava.isNull();
    QString e;
    EscritaCurta exclusao(*m_base, &e);
    if (!exclusao.ativa())
        return falha(e, erro);
    const QString chave = chaveTexto(linha);
    if (!tinhaTrava && !m_base->travaRegistro(m_nomeSql.toLower(), chave, &e)) {
        exclusao.desfaz();
        return falha(e, erro);
    }
    // A refused delete leaves the record as free as it found it.
    auto desfaz = [&](const QString& msg) {
        exclusao.desfaz();
        if (!tinhaTrava)
            m_base->liberaRegistro(m_nomeSql.toLower(), chave);
        return falha(msg, erro);
    };
    if (antesDeExcluir && !antesDeExcluir(*this, &e))
        return desfaz(e);
    QStringList cond;
    QVariantList vals;
    for (int c : colunasChave()) {
        cond << m_decl.campos[c].nome + QStringLiteral(" = ?");
        vals << paraBanco(c, linha[c]);
    }
    QSqlQuery q(m_base->conexao());
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_nomeSql, cond.join(QStringLiteral(" AND "))));
    for (const QVariant& v : vals)
        q.addBindValue(v);
    if (!q.exec())
        return desfaz(q.lastError().text());
    // A transactional lock is released before the commit so both end together; otherwise it is
    // released only after a successful commit.
    if (m_base->travaTransacional())
        m_base->liberaRegistro(m_nomeSql.toLower(), chave);
    if (!exclusao.confirma(&e))
        return falha(e, erro);
    if (!m_base->travaTransacional())
        m_base->liberaRegistro(m_nomeSql.toLower(), chave);
    m_trava = QString();
    m_estado = Estado::Navegando;
    m_buffer.clear();
    m_original.clear();
    // The cursor keeps its index, which now holds the next row, or moves to the new last row; both
    // flags are set only for an empty table.
    m_linhas.removeAt(m_pos);
    if (m_pos >= m_linhas.size())
        m_pos = std::max(0, int(m_linhas.size()) - 1);
    m_eof = m_linhas.isEmpty();
    m_bof = m_linhas.isEmpty();
    return true;
}

// Text for an insert skipped by ON CONFLICT DO NOTHING, reported with the duplicate-key flag.
QString TextoChaveRepetida(const QString& nomeSql)
{
    return QStringLiteral("duplicate key value violates unique constraint (%1)").arg(nomeSql);
}

// Message for key text longer than its field, naming the field, the table's file name and the
// maximum size.
QString TextoChaveLonga(const QString& campo, const QString& nomeArquivo, int tamanho)
{
    return QStringLiteral("O campo %1 de %2 aceita no máximo %3 caracteres; o texto informado é maior e não foi gravado")
        .arg(campo, nomeArquivo)
        .arg(tamanho);
}
