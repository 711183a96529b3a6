/*
 * Batch utilities over the titles table Duplicat and its settlements BAIXADPL: commission rewrite,
 * contract instalments with printed vouchers, customer name copy, removal of overpaying
 * settlements, moving paid titles or invoices to another database, and exchange with a
 * removable-drive database. Writers lock each title under kTrava with ChaveTravaDuplicata, and
 * either ask while another desk holds it or skip it. A move runs per batch: lock and read in one
 * origin transaction, copy and commit in the destination, then delete in the origin. Rows travel
 * as name/value lists (Linha) through statements cached in Preparadas.
 */
#include "titles/UtilitariosDuplicatas.h"

#include "titles/EdicoesTitulos.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/GuardaOperacao.h"
#include "core/Impressao.h"
#include "core/Instalacao.h"
#include "core/Interacao.h"
#include "titles/Duplicatas.h"
#include "titles/FatiasDuplicatas.h"
#include "titles/LoteContabil.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

// Hashes all five key fields, matching ChaveDuplicata equality, so titles can key the QHash and
// QSet used by the batch reads.
static size_t qHash(const ChaveDuplicata& k, size_t semente = 0)
{
    return qHashMulti(semente, k.filial, k.sistema, k.codClifor, k.duplicata, k.dataEnt);
}

namespace {

// The lock name shared by every title lock here; together with ChaveTravaDuplicata it identifies
// one title, the same pair used by release.
const QString kTrava = QStringLiteral("duplicat");
// The WHERE text for one title; every use binds ChaveDuplicata::valores() to it, in that order.
const QString kChave = ChaveDuplicata::condicao();

QString perguntaTrava() { return QStringLiteral("Existe outro usuário alterando este registro"); }

// Locks a title as EditaRegistro does: asks while another desk holds it; false when given up.
bool travaComPergunta(BaseDados& base, const QString& chave)
{
    // Loops until the lock is taken or the user cancels; each OK retries at once, with no wait
    // between attempts.
    for (;;) {
        if (base.travaRegistro(kTrava, chave))
            return true;
        if (!Dialogo().okCancela(perguntaTrava(), QStringLiteral("Registro bloqueado")))
            return false;
    }
}

// Releases every key in chaves when it leaves scope, on any return path. Code that releases the
// locks itself clears chaves so they are not released twice.
struct Travas {
    BaseDados& base;
    QStringList chaves;
    explicit Travas(BaseDados& b) : base(b) {}
    ~Travas()
    {
        for (const QString& k : std::as_const(chaves))
            base.liberaRegistro(kTrava, k);
    }
};

// Needs the five key columns under these names in the query. Filial and Cod_Clifor are narrowed to
// int to fit ChaveDuplicata.
ChaveDuplicata chaveDe(const Consulta& q)
{
    return {int(q.inteiro(QStringLiteral("Filial"))), q.texto(QStringLiteral("SISTEMA")),
            int(q.inteiro(QStringLiteral("Cod_Clifor"))), q.texto(QStringLiteral("DUPLICATA")),
            q.data(QStringLiteral("DATA_ENT"))};
}

// --- rows copied by field name

using Linha = QVector<QPair<QString, QVariant>>;

// Statements prepared once per run (a move prepares a handful, used for every row).
struct Preparadas {
    // Keyed by the database object's address, a 0x1f separator and the SQL text, so the same SQL
    // on origin and destination gets a separate statement on each connection.
    QHash<QString, std::shared_ptr<QSqlQuery>> q;
    // Whether a column name read from a row is a declared field: asked for every column of
    // every row copied, answered once per name.
    QHash<const DeclaracaoTabela*, QHash<QString, bool>> declarados;
    // The cache is keyed by the declaration's address, so declarations must stay alive while it is
    // used. For example, copying 1000 rows of 40 columns asks 40000 times but calls campo only 40
    // times.
    bool declarado(const DeclaracaoTabela& d, const QString& nome)
    {
        QHash<QString, bool>& m = declarados[&d];
        auto i = m.constFind(nome);
        if (i == m.cend())
            i = m.insert(nome, d.campo(nome) != nullptr);
        return *i;
    }
    // Prepares on first use, then binds by position and executes. A failed prepare is removed from
    // the cache so the next call prepares again; a failed exec keeps the prepared statement. The
    // pointer returned is owned by the cache and is reused by the next call with the same key.
    QSqlQuery* de(BaseDados& b, const QString& sql, const QVariantList& v, QString* erro)
    {
        const QString k = QString::number(quintptr(&b)) + QChar(0x1f) + sql;
        std::shared_ptr<QSqlQuery>& s = q[k];
        if (!s) {
            s = std::make_shared<QSqlQuery>(b.conexao());
            if (!s->prepare(sql)) {
                DefineErro(erro, s->lastError().text());
                s.reset();
                q.remove(k);
                return nullptr;
            }
        }
        for (int i = 0; i < v.size(); ++i)
            s->bindValue(i, v[i]);
        if (!s->exec()) {
            DefineErro(erro, BaseDados::textoFalha(s->lastError()));
            return nullptr;
        }
        return s.get();
    }
};

// Reads every row of tabela matching cond into name/value lists, dropping the xeva_id column
// whatever its case. Without p, a local cache is used and its statement is dropped on return.
bool leLinhas(BaseDados& base, const QString& tabela, const QString& cond, const QVariantList& v, QList<Linha>* linhas,
              QString* erro, Preparadas* p = nullptr)
{
    Preparadas local;
    QSqlQuery* q = (p ? p : &local)->de(base, QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE ") + cond, v, erro);
    if (!q)
        return false;
    // The names once per read: QSqlRecord builds a field for every fieldName call.
    const QSqlRecord r = q->record();
    QList<QPair<int, QString>> colunas;
    for (int i = 0; i < r.count(); ++i)
        if (const QString n = r.fieldName(i); n.compare(QLatin1String("xeva_id"), Qt::CaseInsensitive) != 0)
            colunas.append({i, n});
    while (q->next()) {
        Linha l;
        l.reserve(colunas.size());
        for (const auto& [i, n] : std::as_const(colunas))
            l.append({n, q->value(i)});
        linhas->append(std::move(l));
    }
    // Ends the result set so the cached statement is idle before the next call rebinds and runs it
    // again.
    q->finish();
    return true;
}

// A case-insensitive linear search; a missing field gives an invalid QVariant, which mesmoValor
// treats as empty.
QVariant campoDe(const Linha& l, const QString& nome)
{
    for (const auto& c : l)
        if (c.first.compare(nome, Qt::CaseInsensitive) == 0)
            return c.second;
    return {};
}

// Compared in steps: null or empty strings only match each other; then as dates when both read as
// dates; then as Dinheiro when both convert to numbers, so 1.5 and 1.50 match; otherwise as text.
bool mesmoValor(const QVariant& a, const QVariant& b)
{
    const bool va = a.isNull() || (a.typeId() == QMetaType::QString && a.toString().isEmpty());
    const bool vb = b.isNull() || (b.typeId() == QMetaType::QString && b.toString().isEmpty());
    if (va || vb)
        return va == vb;
    const QDate da = Consulta::dataDe(a), db = Consulta::dataDe(b);
    if (da.isValid() && db.isValid())
        return da == db;
    bool na = false, nb = false;
    const double x = a.toDouble(&na), y = b.toDouble(&nb);
    if (na && nb)
        return Dinheiro::deDouble(x) == Dinheiro::deDouble(y);
    return a.toString() == b.toString();
}

// Copies one row into `destino` when absent: true and *igual when an identical row is there;
// *conflito when a different row holds its key.
QStringList condicaoChave(const DeclaracaoTabela& d, const Linha& l, QVariantList* chave)
{
    // One "name = ?" per key field, in declaration key order, with the row's value for it appended
    // to chave; a key field missing from the row binds an invalid value.
    QStringList cond;
    for (const QString& k : d.chave) {
        cond << k + QStringLiteral(" = ?");
        *chave << campoDe(l, k);
    }
    return cond;
}

// Copies one row into `destino` when absent; an identical row there is kept; *conflito when a
// different row holds its key.
bool copiaLinha(BaseDados& destino, const DeclaracaoTabela& d, const Linha& l, bool* conflito, QString* erro,
                Preparadas* p)
{
    *conflito = false;
    // Only declared fields are written; a column read from the source that the declaration lacks
    // is left out of the insert.
    const QString t = NomeTabelaSql(d.nome);
    QStringList cols, marcas;
    QVariantList v;
    for (const auto& c : l) {
        if (!p->declarado(d, c.first))
            continue;
        cols << c.first;
        marcas << QStringLiteral("?");
        v << c.second;
    }
    // One statement on both backends: nothing is written when the key is taken.
    QSqlQuery* ins = p->de(destino, QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (") + cols.join(QStringLiteral(", "))
                                        + QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", "))
                                        + QStringLiteral(") ON CONFLICT DO NOTHING"),
                           v, erro);
    if (!ins)
        return false;
    // A row inserted means the key was free. Zero affected rows means some row already holds the
    // key, so it is read back and compared.
    if (ins->numRowsAffected() > 0)
        return true;
    QVariantList chave;
    const QStringList cond = condicaoChave(d, l, &chave);
    QList<Linha> existentes;
    if (!leLinhas(destino, t, cond.join(QStringLiteral(" AND ")), chave, &existentes, erro, p))
        return false;
    // Only declared fields are compared, against the first row read under the key. If that read
    // finds no row, no conflict is reported and the call still succeeds.
    for (const auto& c : l)
        if (p->declarado(d, c.first) && !existentes.isEmpty() && !mesmoValor(c.second, campoDe(existentes.first(), c.first))) {
            *conflito = true;
            break;
        }
    return true;
}

// Deletes by the declaration's key values taken from the row; a delete that matches no row still
// succeeds.
bool apagaLinha(BaseDados& origem, const DeclaracaoTabela& d, const Linha& l, QString* erro, Preparadas* p = nullptr)
{
    QVariantList chave;
    const QStringList cond = condicaoChave(d, l, &chave);
    Preparadas local;
    return (p ? p : &local)
               ->de(origem, QStringLiteral("DELETE FROM ") + NomeTabelaSql(d.nome) + QStringLiteral(" WHERE ")
                                + cond.join(QStringLiteral(" AND ")),
                    chave, erro)
           != nullptr;
}

// The number of titles per slice in batch reads and deletes, and also the upper limit on rows per
// multi-row INSERT in copiaEmLote.
constexpr int kFatia = 50;

// Each row is paired with its table's declaration, which drives both the copy into the destination
// and the delete from the origin.
struct LinhasUnidade {
    QList<QPair<const DeclaracaoTabela*, Linha>> linhas;  // settlements first, header last
};

// The rows of a table for many titles: one execution per slice of keys instead of one per title
// (the last slice repeats its last key). Rows come back grouped under their title's key.
bool leLinhasTitulos(BaseDados& origem, const QString& tabela, const QList<ChaveDuplicata>& chaves,
                     QHash<ChaveDuplicata, QList<Linha>>* r, QString* erro, Preparadas* p)
{
    // One condition text for kFatia titles, reused for every slice so the cached statement is
    // prepared only once.
    const QString cond = CondicaoChavesDuplicata(kFatia);
    for (qsizetype inicio = 0; inicio < chaves.size(); inicio += kFatia) {
        const QVariantList v = ValoresFatiaDuplicatas(chaves, inicio, kFatia);
        QList<Linha> linhas;
        if (!leLinhas(origem, tabela, cond, v, &linhas, erro, p))
            return false;
        // The positions of the five key columns, found from the first row only; every row of one
        // read shares the same column order.
        int c[5] = {-1, -1, -1, -1, -1};
        if (!linhas.isEmpty()) {
            const Linha& l = linhas.first();
            const char* nomes[5] = {"Filial", "SISTEMA", "Cod_Clifor", "DUPLICATA", "DATA_ENT"};
            for (int i = 0; i < l.size(); ++i)
                for (int j = 0; j < 5; ++j)
                    if (l[i].first.compare(QLatin1String(nomes[j]), Qt::CaseInsensitive) == 0)
                        c[j] = i;
        }
        const QList<ChaveDuplicata> fatia = chaves.mid(inicio, kFatia);
        const QSet<ChaveDuplicata> pedidas(fatia.cbegin(), fatia.cend());
        QList<QPair<ChaveDuplicata, Linha>> achadas;
        bool todas = true;
        for (Linha& l : linhas) {
            // A key column that was not found keeps index -1. l.value(-1) yields an empty pair, so
            // the key reads empty, fails pedidas, and the slice is read again title by title.
            const ChaveDuplicata k{l.value(c[0]).second.toInt(), l.value(c[1]).second.toString(),
                                   l.value(c[2]).second.toInt(), l.value(c[3]).second.toString(),
                                   Consulta::dataDe(l.value(c[4]).second)};
            todas = todas && pedidas.contains(k);
            achadas.append({k, std::move(l)});
        }
        if (todas) {
            for (auto& [k, l] : achadas)
                (*r)[k].append(std::move(l));
            continue;
        }
        // A row whose key reads back differently from the one asked: that slice title by title.
        for (const ChaveDuplicata& k : fatia) {
            QList<Linha>& destino = (*r)[k];
            // Cleared so rows already stored under this key by an earlier slice are replaced, not
            // doubled.
            destino.clear();
            if (!leLinhas(origem, tabela, kChave, k.valores(), &destino, erro, p))
                return false;
        }
    }
    return true;
}

// `baixas` and `titulos`: the rows of the unit's titles, read for the whole batch.
bool leUnidade(BaseDados& origem, const UnidadeMovida& u, const QHash<ChaveDuplicata, QList<Linha>>& baixas,
               const QHash<ChaveDuplicata, QList<Linha>>& titulos, LinhasUnidade* r, QString* erro, Preparadas* p)
{
    // Per title, its settlement rows come before its title row. With an invoice, the invoice's
    // items follow, then its header.
    const DeclaracaoTabela* dDup = Declaracao(QStringLiteral("Duplicat.DB"));
    const DeclaracaoTabela* dBx = Declaracao(QStringLiteral("BAIXADPL.DB"));
    for (const ChaveDuplicata& k : u.titulos) {
        for (const Linha& l : baixas.value(k))
            r->linhas.append({dBx, l});
        for (const Linha& l : titulos.value(k))
            r->linhas.append({dDup, l});
    }
    // u.nota holds the five values bound, in order, to this condition: Filial, Num_Nota,
    // Tipo_Nota, Cod_Clifor and DT_ENTRADA.
    if (u.nota) {
        const QString c = QStringLiteral("Filial = ? AND Num_Nota = ? AND Tipo_Nota = ? AND Cod_Clifor = ? AND DT_ENTRADA = ?");
        QList<Linha> itens, cab;
        if (!leLinhas(origem, QStringLiteral("Notai"), c, *u.nota, &itens, erro, p)
            || !leLinhas(origem, QStringLiteral("Notas"), c, *u.nota, &cab, erro, p))
            return false;
        for (const Linha& l : std::as_const(itens))
            r->linhas.append({Declaracao(QStringLiteral("NOTAI.DB")), l});
        for (const Linha& l : std::as_const(cab))
            r->linhas.append({Declaracao(QStringLiteral("NOTAS.DB")), l});
    }
    return true;
}

// The batch's rows copied set-based: per table in the order a unit-by-unit copy writes them,
// a slice of rows per INSERT. *inteiro when every row landed; when a key was taken (a rerun
// after a stop, a row already there) nothing of it stays: the caller copies unit by unit.
bool copiaEmLote(BaseDados& destino, const QList<LinhasUnidade>& lidas, bool* inteiro, QString* erro, Preparadas* p)
{
    *inteiro = false;
    // Tables are kept in the order they first appear across units, so settlements land before
    // titles whenever the first unit has settlements.
    QList<const DeclaracaoTabela*> ordem;
    QHash<const DeclaracaoTabela*, QList<const Linha*>> porTabela;
    for (const LinhasUnidade& u : lidas)
        for (const auto& [d, l] : u.linhas) {
            QList<const Linha*>& lista = porTabela[d];
            if (lista.isEmpty())
                ordem << d;
            lista << &l;
        }
    // A batch with no rows has nothing to write and counts as copied whole.
    if (ordem.isEmpty()) {
        *inteiro = true;
        return true;
    }
    EscritaCurta escrita(destino, erro);
    if (!escrita.ativa())
        return false;
    qint64 gravadas = 0, total = 0;
    bool mesmasColunas = true;
    for (const DeclaracaoTabela* d : std::as_const(ordem)) {
        const QList<const Linha*>& linhas = porTabela[d];
        total += linhas.size();
        // Every row of a table comes from the same columns read; one that does not goes unit by unit.
        const Linha& primeira = *linhas.first();
        // The columns come from the first row's declared fields. Later rows must match its length
        // and the names at those positions.
        QList<int> cols;
        QStringList nomes;
        for (int i = 0; i < primeira.size(); ++i)
            if (p->declarado(*d, primeira[i].first)) {
                cols << i;
                nomes << primeira[i].first;
            }
        // If no declared column is found in a table's rows, the whole batch goes to the
        // unit-by-unit path.
        if (cols.isEmpty()) {
            mesmasColunas = false;
            break;
        }
        // Caps the bound values per statement near 30000. For example, 40 columns give 750,
        // clamped to 50 rows; 1000 columns give 30 rows; more than 30000 columns still give 1.
        const int porInsert = std::clamp(30000 / int(cols.size()), 1, kFatia);
        const QString marcas = QLatin1Char('(') + QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", "))
                               + QLatin1Char(')');
        const QString inicio = QStringLiteral("INSERT INTO ") + NomeTabelaSql(d->nome) + QStringLiteral(" (")
                               + nomes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ");
        for (qsizetype i = 0; mesmasColunas && i < linhas.size(); i += porInsert) {
            const int n = int(std::min<qsizetype>(porInsert, linhas.size() - i));
            QVariantList v;
            v.reserve(qsizetype(n) * cols.size());
            for (int j = 0; mesmasColunas && j < n; ++j) {
                const Linha& l = *linhas[i + j];
                // A size or name mismatch in any row stops the batch before its statement runs and
                // sends the batch unit by unit.
                mesmasColunas = l.size() == primeira.size();
                for (int k = 0; mesmasColunas && k < cols.size(); ++k) {
                    const auto& c = l[cols[k]];
                    mesmasColunas = c.first == nomes[k];
                    v << c.second;
                }
            }
            if (!mesmasColunas)
                break;
            // With ON CONFLICT DO NOTHING, a taken key shows up as fewer affected rows instead of
            // an error that would end the batch.
            QSqlQuery* q = p->de(destino, inicio + QStringList(n, marcas).join(QStringLiteral(", ")) + QStringLiteral(" ON CONFLICT DO NOTHING"), v, erro);
            if (!q)
                return false;
            gravadas += q->numRowsAffected();
        }
        if (!mesmasColunas)
            break;
    }
    // Fewer rows written than read means some key was already taken. The function then returns
    // without confirma, with *inteiro still false.
    if (!mesmasColunas || gravadas != total)
        return true;
    if (!escrita.confirma(erro))
        return false;
    *inteiro = true;
    return true;
}

// The moved titles and their settlements deleted over the titles' keys, a slice per statement;
// the invoices' rows one by one. *inteiro when each table lost exactly the rows read; otherwise
// (a row written under a held title since the read) nothing of it stays: the caller deletes row by row.
bool apagaEmLote(BaseDados& origem, const QList<const LinhasUnidade*>& movidas, const QList<ChaveDuplicata>& titulos,
                 bool* inteiro, QString* erro, Preparadas* p)
{
    *inteiro = false;
    const DeclaracaoTabela* dDup = Declaracao(QStringLiteral("Duplicat.DB"));
    const DeclaracaoTabela* dBx = Declaracao(QStringLiteral("BAIXADPL.DB"));
    // esperadas[0] counts the settlement rows read and esperadas[1] the title rows, indexed by d
    // == dDup.
    qint64 esperadas[2] = {0, 0};
    for (const LinhasUnidade* u : movidas)
        for (const auto& [d, l] : u->linhas)
            if (d == dBx || d == dDup)
                ++esperadas[d == dDup];
    EscritaCurta escrita(origem, erro);
    if (!escrita.ativa())
        return false;
    bool ok = true, exatas = true;
    // Settlements are deleted before titles, one slice of title keys per statement, the same
    // slicing used for the reads.
    for (const DeclaracaoTabela* d : {dBx, dDup}) {
        qint64 apagadas = 0;
        const QString sql = QStringLiteral("DELETE FROM ") + NomeTabelaSql(d->nome) + QStringLiteral(" WHERE ")
                            + CondicaoChavesDuplicata(kFatia);
        for (qsizetype i = 0; ok && i < titulos.size(); i += kFatia) {
            QSqlQuery* q = p->de(origem, sql, ValoresFatiaDuplicatas(titulos, i, kFatia), erro);
            ok = q != nullptr;
            if (ok)
                apagadas += q->numRowsAffected();
        }
        // For example, 3 titles read with 5 settlements: if a sixth settlement was written since
        // the read, 6 rows are deleted and exatas turns false.
        exatas = exatas && apagadas == esperadas[d == dDup];
    }
    // Invoice items and headers are deleted one row at a time by their own keys, only after both
    // counts matched.
    for (const LinhasUnidade* u : movidas)
        for (const auto& [d, l] : u->linhas) {
            if (!ok || !exatas)
                break;
            if (d != dBx && d != dDup)
                ok = apagaLinha(origem, *d, l, erro, p);
        }
    // A count mismatch returns true without confirma, with *inteiro false; a statement failure
    // returns false.
    if (!ok || !exatas)
        return ok;
    if (!escrita.confirma(erro))
        return false;
    *inteiro = true;
    return true;
}

// Titles whose value less their settlements (all, or only type "1") is not above zero.
QString condicaoPaga(bool soTipo1)
{
    return QStringLiteral("D.VALOR - COALESCE((SELECT SUM(B.VALOR) FROM BAIXADPL B ")
           + (soTipo1 ? QStringLiteral("LEFT JOIN HISTCC H ON H.Cod_Histo = B.Cod_Histo ") : QString())
           + QStringLiteral("WHERE B.Filial = D.Filial AND B.SISTEMA = D.SISTEMA AND B.Cod_Clifor = D.Cod_Clifor "
                            "AND B.DUPLICATA = D.DUPLICATA AND B.DATA_ENT = D.DATA_ENT")
           + (soTipo1 ? QStringLiteral(" AND H.Tipo_Histo = '1'") : QString()) + QStringLiteral("), 0) <= 0");
}

}  // namespace

// --- commission percentages

int GravaComissaoDuplicatas(BaseDados& base, int filial, const QString& nomeIni, const QString& nomeFim,
                            const QDate& dataIni, const QDate& dataFim,
                            const std::function<RespostaRegravacao(const TituloRegravacao&)>& pergunta)
{
    QString erro;
    if (!base.garanteDeclaradas({"VENDEDOR.DB", "Duplicat.DB", "Clifor.DB"}, &erro)) {
        Dialogo().erro(erro);
        return -1;
    }
    // Every salesperson of the branch, in name order; the name range is checked in C++ below.
    Consulta v(base,
               QStringLiteral("SELECT Cod_Vende, NOME_VENDE, Valor_Venda, COMISSAO, Comis_Superior FROM VENDEDOR "
                              "WHERE Filial = ? ORDER BY NOME_VENDE, Cod_Vende"),
               {filial});
    if (!v.executa(&erro)) {
        Dialogo().erro(erro);
        return -1;
    }
    struct Escolhido {
        ChaveDuplicata chave;
        Dinheiro percentual;
    };
    QList<Escolhido> escolhidos;
    Travas travas(base);
    bool todas = false;
    while (v.proximo()) {
        const QString nome = v.texto(QStringLiteral("NOME_VENDE"));
        // The range is compared with QString ordering, which goes by UTF-16 code unit and ignores
        // the locale.
        if (nome < nomeIni || nome > nomeFim)
            continue;
        // Only system '0' titles whose first salesperson is this one and whose entry date is
        // within the range, with the customer's name for the prompt.
        Consulta t(base,
                   QStringLiteral("SELECT D.Filial, D.SISTEMA, D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT, D.VALOR, D.DATA_EMI, "
                                  "D.COMISS1, C.Nome AS NomeCli FROM Duplicat D LEFT JOIN Clifor C ON C.Filial = D.Filial "
                                  "AND C.Cod_Clifor = D.Cod_Clifor WHERE D.Filial = ? AND D.SISTEMA = '0' "
                                  "AND D.Cod_Vend1 = ? AND D.DATA_ENT >= ? AND D.DATA_ENT <= ? "
                                  "ORDER BY D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT"),
                   {filial, v.inteiro(QStringLiteral("Cod_Vende")), dataIni, dataFim});
        if (!t.executa(&erro)) {
            Dialogo().erro(erro);
            return -1;
        }
        struct Lido {
            ChaveDuplicata chave;
            TituloRegravacao info;
        };
        QList<Lido> lidos;
        Dinheiro total;
        // total adds up the VALOR of those titles, to compare against the salesperson's target.
        while (t.proximo()) {
            total += t.dinheiro(QStringLiteral("VALOR"));
            lidos.append({chaveDe(t), {t.texto(QStringLiteral("NomeCli")), t.texto(QStringLiteral("DUPLICATA")),
                                       t.data(QStringLiteral("DATA_EMI")), t.dinheiro(QStringLiteral("COMISS1"))}});
        }
        // A salesperson with no titles, or whose titles add up to zero, changes nothing.
        if (total.zero())
            continue;
        const Dinheiro meta = v.dinheiro(QStringLiteral("Valor_Venda"));
        // Comis_Superior applies only when the target is below the total. For example, target
        // 10000 with titles worth 12000 gives Comis_Superior; exactly 10000 gives COMISSAO, to
        // every title of that salesperson.
        const Dinheiro p = meta < total ? v.dinheiro(QStringLiteral("Comis_Superior")) : v.dinheiro(QStringLiteral("COMISSAO"));
        for (const Lido& l : std::as_const(lidos)) {
            // A title that already has a percentage asks first, unless an earlier answer was
            // Todas. Nao skips just this title.
            if (!l.info.percentual.zero() && !todas) {
                const RespostaRegravacao r = pergunta(l.info);
                if (r == RespostaRegravacao::Nao)
                    continue;
                if (r == RespostaRegravacao::Todas)
                    todas = true;
            }
            const QString k = ChaveTravaDuplicata(l.chave);
            // A title the user gives up on is skipped. Locks taken stay in travas until the
            // function returns, so they cover the updates below.
            if (!travaComPergunta(base, k))
                continue;
            travas.chaves << k;
            escolhidos.append({l.chave, p});
        }
    }
    if (escolhidos.isEmpty())
        return 0;
    // All the updates run in one GuardaOperacao, which is concluded with the combined result.
    GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
    bool ok = operacao.ativa();
    for (int i = 0; ok && i < escolhidos.size(); ++i) {
        Consulta u(base, QStringLiteral("UPDATE Duplicat SET COMISS1 = ? WHERE ") + kChave,
                   QVariantList{escolhidos[i].percentual.paraVariant()} + escolhidos[i].chave.valores());
        ok = u.executa(&erro);
    }
    ok = operacao.conclui(ok, &erro);
    if (!ok) {
        Dialogo().erro(erro);
        return -1;
    }
    // Returns the number of titles updated: 0 when none was chosen, -1 after showing the error.
    return int(escolhidos.size());
}

// --- contract instalments

QString NumeroParcelaContrato(const QDate& vencimento, const QString& contrato)
{
    // The due date as yyyyMM, plus '-' and the contract when there is one, cut to 10 characters.
    // With contract "ABC" that is 6+1+3 = 10 characters; a longer contract is truncated.
    QString n = vencimento.toString(QStringLiteral("yyyyMM"));
    if (!contrato.isEmpty())
        n += QLatin1Char('-') + contrato;
    return n.left(10);
}

QList<QDate> VencimentosContrato(const QDate& primeiro, int parcelas)
{
    // Each month is added to the previous result, so a first due date on the 31st clamps to a
    // shorter month's last day and stays there. Zero or negative parcelas gives an empty list.
    QList<QDate> r;
    QDate d = primeiro;
    for (int i = 0; i < parcelas; ++i) {
        r << d;
        d = d.addMonths(1);
    }
    return r;
}

void ImprimeReciboContrato(const QDate& vencimento, Dinheiro valor, const QString& numero,
                           const QString& contratoCadastro, const QString& nome)
{
    // Prints the same five fields twice on one page, at column offsets 8 and 43, from row 5 to row
    // 13.
    for (int b : {8, 43}) {
        ImprimeTexto(5, b + 1, vencimento.toString(QStringLiteral("dd/MM/yyyy")));
        ImprimeTexto(5, b + 20, FormataValorN(valor, 10));
        ImprimeTexto(7, b + 1, numero);
        ImprimeTexto(9, b + 1, contratoCadastro);
        ImprimeTexto(13, b + 1, nome.left(30));
    }
}

bool GeraCobrancaContrato(BaseDados& base, int filial, const QString& sistema, const CobrancaContrato& c, QString* erro)
{
    if (!base.garanteDeclaradas({"Duplicat.DB", "Clifor.DB"}, erro))
        return false;
    const QList<QDate> vencs = VencimentosContrato(c.vencimento, c.parcelas);
    // The title key per instalment: its number comes from NumeroParcelaContrato and its entry date
    // is the first day of the due month.
    auto chave = [&](const QDate& d) {
        return ChaveDuplicata{filial, sistema, int(c.codClifor), NumeroParcelaContrato(d, c.contrato),
                              QDate(d.year(), d.month(), 1)};
    };
    const QString jaExiste = QStringLiteral("Duplicata já cadastrada");
    // Any instalment that already exists stops the whole run before anything is written, with
    // jaExiste as the error.
    for (const QDate& d : vencs)
        if (Consulta::escalar(base, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE ") + kChave, chave(d).valores())
                .toInt() > 0) {
            DefineErro(erro, jaExiste);
            return false;
        }
    // With no instalments, nothing is written and nothing is printed.
    if (vencs.isEmpty())
        return true;
    GuardaOperacao operacao(base, erro, GuardaOperacao::Propria);
    bool ok = operacao.ativa();
    for (const QDate& d : vencs) {
        if (!ok)
            break;
        const ChaveDuplicata k = chave(d);
        QVariantList v = k.valores();
        // Bound in column order: the key, DATA_EMI as the entry date, DATA_VEN, TDoc_Cod 1, the
        // bank or 0, DEVE_JURO 'N', VALOR and Saldo both set to the value, OBS1 null when empty,
        // and Reduzido null without fluxo.
        v << k.dataEnt << d << 1 << c.banco.value_or(0) << QStringLiteral("N") << c.valor.paraVariant()
          << c.valor.paraVariant() << (c.obs.isEmpty() ? QVariant() : QVariant(c.obs))
          << (c.fluxo ? QVariant(*c.fluxo) : QVariant());
        Consulta ins(base,
                     QStringLiteral("INSERT INTO Duplicat (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, DATA_EMI, "
                                    "DATA_VEN, TDoc_Cod, Cod_Banco, DEVE_JURO, VALOR, Saldo, OBS1, Reduzido) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     v);
        ok = ins.executa(erro);
    }
    ok = operacao.conclui(ok, erro);
    if (!ok) {
        // A title saved meanwhile by another desk rolls every instalment back.
        for (const QDate& d : vencs)
            if (Consulta::escalar(base, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE ") + kChave,
                                  chave(d).valores())
                    .toInt()
                > 0) {
                DefineErro(erro, jaExiste);
                break;
            }
        return false;
    }
    // Vouchers.
    QString contratoCad, nome;
    // The contract and name printed on the vouchers; without a Clifor row, both print empty.
    Consulta p(base, QStringLiteral("SELECT Contrato, Nome FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
               {filial, c.codClifor});
    if (p.executa() && p.proximo()) {
        contratoCad = p.texto(QStringLiteral("Contrato"));
        nome = p.texto(QStringLiteral("Nome"));
    }
    // Pages of 18 lines by 75 columns in mode 'T', with the page counter reset before opening.
    EstadoImpressao& e = Impressao();
    e.TamanhoPagina = 18;
    e.ColunasPagina = 75;
    e.TipoImpressao = 'T';
    Sessao().NumeroPagina = 0;
    AbreImpressao();
    // The first call writes nothing (the counter is 0) and arms the next one.
    for (const QDate& d : vencs) {
        DescarregaPagina();
        LimpaPagina();
        ImprimeReciboContrato(d, c.valor, chave(d).duplicata, contratoCad, nome);
    }
    DescarregaPagina();
    FechaImpressao();
    return true;
}

// --- utility 1

int GravaNomeClienteDuplicatas(BaseDados& base, bool atualizaVendedores, bool atualizaSaldo, int edicao)
{
    QString erro;
    if (!base.garanteDeclaradas({"Duplicat.DB", "Clifor.DB", "BAIXADPL.DB", "HISTCC.DB"}, &erro)) {
        Dialogo().erro(erro);
        return -1;
    }
    // Every title with its customer's name and salesperson. Through the LEFT JOIN, a title whose
    // customer is missing reads a null name, and that null is written back.
    Consulta q(base,
               QStringLiteral("SELECT D.Filial, D.SISTEMA, D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT, D.Cod_Vend1 AS VendDup, "
                              "C.Nome AS NomeCli, C.Cod_Vend1 AS VendCli, C.Cod_Clifor AS Existe FROM Duplicat D "
                              "LEFT JOIN Clifor C ON C.Filial = D.Filial AND C.Cod_Clifor = D.Cod_Clifor "
                              "ORDER BY D.Filial, D.SISTEMA, D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT"));
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return -1;
    }
    // A title with the values to write back; an invalid vendedor means only the name is written.
    struct Titulo {
        ChaveDuplicata chave;
        QVariant nome;
        QVariant vendedor;  // invalid: kept
    };
    QList<QList<Titulo>> porCliente;
    int total = 0;
    while (q.proximo()) {
        Titulo t{chaveDe(q), q.valor(QStringLiteral("NomeCli")), {}};
        // Unless the edition keeps the title's salesperson, the customer's is copied. If it does,
        // only titles entered before DataCorteVendedorEdicao90 whose salesperson is 0 take the
        // customer's.
        if (atualizaVendedores) {
            const qint64 vendCli = q.inteiro(QStringLiteral("VendCli"));
            if (!EdicaoMantemVendedorTitulo(edicao))
                t.vendedor = vendCli;
            else if (t.chave.dataEnt < DataCorteVendedorEdicao90 && q.inteiro(QStringLiteral("VendDup")) == 0)
                t.vendedor = vendCli;
        }
        // Rows arrive in key order, so a new group starts whenever branch, system or customer
        // changes; each group holds one customer's titles.
        if (porCliente.isEmpty() || porCliente.last().first().chave.filial != t.chave.filial
            || porCliente.last().first().chave.sistema != t.chave.sistema
            || porCliente.last().first().chave.codClifor != t.chave.codClifor)
            porCliente.append(QList<Titulo>());
        porCliente.last().append(t);
        ++total;
    }
    // Each customer's titles commit together; customers go in batches so a large company does not
    // pay a durable commit per customer. A rerun writes the same values again.
    // The record locks are checked once per batch inside its write transaction (SQLite: the
    // table's lock rows, which nobody can add meanwhile; PostgreSQL: transaction locks on its keys).
    // `inteiros`: each customer of `titulos` comes with all its titles read.
    auto grava = [&](const QList<Titulo>& titulos, QList<Titulo>* presos, bool inteiros) {
        GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
        bool ok = operacao.ativa();
        QStringList chaves;
        chaves.reserve(titulos.size());
        for (const Titulo& t : titulos)
            chaves << ChaveTravaDuplicata(t.chave);
        QSet<QString> travadas;
        if (ok)
            ok = base.travaTransacional() ? base.travasDaTabela(kTrava, &travadas, &erro)
                                          : base.travaNaTransacao(kTrava, chaves, &travadas, &erro);
        QList<Titulo> livres;
        for (qsizetype i = 0; ok && i < titulos.size(); ++i) {
            if (travadas.contains(chaves[i]))
                *presos << titulos[i];
            else
                livres << titulos[i];
        }
        // SQLite: the lock rows read are every lock of the table, so a customer none of whose
        // titles is held takes one statement for all of them when they all get the same values.
        QSet<QString> clientesPresos;
        // The first three separator-delimited parts of a lock key give branch, system and
        // customer, so one held title marks its whole customer.
        for (const QString& t : std::as_const(travadas))
            clientesPresos.insert(t.section(QChar(0x1f), 0, 2));
        // Balances are recalculated for the free titles only, in the same transaction and before
        // the name updates.
        if (ok && atualizaSaldo && !livres.isEmpty()) {
            QList<ChaveDuplicata> recalcular;
            for (const Titulo& t : std::as_const(livres))
                recalcular << t.chave;
            ok = RecalculaSaldoTitulos(recalcular, &base) >= 0;
            if (!ok)
                erro = QStringLiteral("Falha ao recalcular o saldo.");
        }
        // Counted before writing, since on success every free title is written.
        const int gravados = int(livres.size());
        bool preparouU = false, preparouV = false;
        // Statements come from base.preparada; a prepare failure fails the whole batch with that
        // statement's error.
        const std::shared_ptr<QSqlQuery> pu = base.preparada(QStringLiteral("UPDATE Duplicat SET Nome = ?, Cod_Vend1 = ? WHERE ") + kChave, &preparouU);
        const std::shared_ptr<QSqlQuery> pv = base.preparada(QStringLiteral("UPDATE Duplicat SET Nome = ? WHERE ") + kChave, &preparouV);
        QSqlQuery& u = *pu;
        QSqlQuery& v = *pv;
        if (ok && (!preparouU || !preparouV)) {
            ok = false;
            erro = (preparouU ? v : u).lastError().text();
        }
        bool preparouC = false, preparouN = false;
        const std::shared_ptr<QSqlQuery> pc = base.preparada(
            QStringLiteral("UPDATE Duplicat SET Nome = ?, Cod_Vend1 = ? WHERE Filial = ? AND SISTEMA = ? AND Cod_Clifor = ?"),
            &preparouC);
        const std::shared_ptr<QSqlQuery> pn = base.preparada(
            QStringLiteral("UPDATE Duplicat SET Nome = ? WHERE Filial = ? AND SISTEMA = ? AND Cod_Clifor = ?"), &preparouN);
        if (ok && (!preparouC || !preparouN)) {
            ok = false;
            erro = (preparouC ? *pn : *pc).lastError().text();
        }
        const auto mesmoCliente = [](const Titulo& a, const Titulo& b) {
            return a.chave.filial == b.chave.filial && a.chave.sistema == b.chave.sistema && a.chave.codClifor == b.chave.codClifor;
        };
        QList<Titulo> porTitulo;
        for (qsizetype i = 0; ok && i < livres.size();) {
            const Titulo& p = livres[i];
            qsizetype fim = i + 1;
            bool iguais = true;
            for (; fim < livres.size() && mesmoCliente(p, livres[fim]); ++fim)
                iguais = iguais && livres[fim].vendedor == p.vendedor;
            // One UPDATE for the whole customer only when the customer has more than one title,
            // all free and with the same salesperson choice; the whole customer came in this
            // batch; locks are read table-wide; and none of its titles is held. For example, 12
            // such titles take one statement instead of 12.
            if (iguais && inteiros && fim - i > 1 && base.travaTransacional()
                && !clientesPresos.contains(QStringList{QString::number(p.chave.filial), p.chave.sistema,
                                                        QString::number(p.chave.codClifor)}
                                                .join(QChar(0x1f)))) {
                QSqlQuery& q = p.vendedor.isValid() ? *pc : *pn;
                int c = 0;
                q.bindValue(c++, p.nome);
                if (p.vendedor.isValid())
                    q.bindValue(c++, p.vendedor);
                q.bindValue(c++, p.chave.filial);
                q.bindValue(c++, p.chave.sistema);
                q.bindValue(c++, p.chave.codClifor);
                ok = q.exec();
                if (!ok)
                    erro = q.lastError().text();
            } else {
                // Otherwise the customer's titles are updated one by one, each by its full key.
                porTitulo.append(livres.mid(i, fim - i));
            }
            i = fim;
        }
        for (const Titulo& t : std::as_const(porTitulo)) {
            if (!ok)
                break;
            QSqlQuery& q = t.vendedor.isValid() ? u : v;
            int i = 0;
            q.bindValue(i++, t.nome);
            if (t.vendedor.isValid())
                q.bindValue(i++, t.vendedor);
            for (const QVariant& c : t.chave.valores())
                q.bindValue(i++, c);
            ok = q.exec();
            if (!ok)
                erro = q.lastError().text();
        }
        ok = operacao.conclui(ok, &erro);
        if (!ok)
            return -1;
        return gravados;
    };
    Dialogo().iniciaProgresso(QStringLiteral("Grava nome cliente na duplicata"), total);
    int feitos = 0, gravados = 0;
    for (int i = 0; i < porCliente.size();) {
        QList<Titulo> lote;
        // Batches are whole customers: at most 100 of them and, after the first, at most 1000
        // titles. A single customer with more than 1000 titles still forms a batch on its own.
        for (int n = 0; i < porCliente.size() && n < 100 && (lote.isEmpty() || lote.size() + porCliente[i].size() <= 1000); ++n)
            lote += porCliente[i++];
        QList<Titulo> presos;
        const int g = grava(lote, &presos, true);
        if (g < 0) {
            Dialogo().terminaProgresso();
            Dialogo().erro(erro);
            return -1;
        }
        gravados += g;
        // A title another desk holds is asked about after the commit, as EditaRegistro asks.
        for (const Titulo& t : std::as_const(presos)) {
            bool gravou = false;
            // A held title is retried alone for as long as the user answers OK; Cancel leaves it
            // unwritten, with a warning.
            while (!gravou && Dialogo().okCancela(perguntaTrava(), QStringLiteral("Registro bloqueado"))) {
                QList<Titulo> ainda;
                // With inteiros false and a single title, the per-customer statement is never used
                // on a retry.
                const int h = grava({t}, &ainda, false);
                if (h < 0) {
                    Dialogo().terminaProgresso();
                    Dialogo().erro(erro);
                    return -1;
                }
                gravados += h;
                gravou = ainda.isEmpty();
            }
            if (!gravou)
                Dialogo().aviso(QStringLiteral("Duplicata %1 (cliente %2) em uso em outra estação: não gravada")
                                    .arg(t.chave.duplicata.trimmed())
                                    .arg(t.chave.codClifor));
        }
        feitos += int(lote.size());
        // "Cancelar" stops between batches, each written whole.
        if (!Dialogo().avancaProgresso(feitos))
            break;
    }
    Dialogo().terminaProgresso();
    return gravados;
}

// --- utility 3

int ExcluiBaixasSemDataContabil(BaseDados& base)
{
    QString erro;
    if (!base.garanteDeclaradas({"Duplicat.DB", "BAIXADPL.DB", "HISTCC.DB"}, &erro)) {
        Dialogo().erro(erro);
        return -1;
    }
    // Only titles whose balance is below zero are read; the amount kept with each key is the
    // overpayment, the balance with its sign flipped.
    Consulta q(base, QStringLiteral("SELECT Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, Saldo FROM Duplicat "
                                    "WHERE Saldo < 0 ORDER BY Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT"));
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return -1;
    }
    QList<QPair<ChaveDuplicata, Dinheiro>> titulos;
    while (q.proximo())
        titulos.append({chaveDe(q), -q.dinheiro(QStringLiteral("Saldo"))});
    int apagadas = 0;
    for (const auto& [k, c] : std::as_const(titulos)) {
        // Declared inside the loop, so each title's lock is released when its iteration ends,
        // including on continue.
        Travas travas(base);
        const QString trava = ChaveTravaDuplicata(k);
        if (!travaComPergunta(base, trava))
            continue;
        travas.chaves << trava;
        Consulta b(base, QStringLiteral("SELECT Num_Seq, VALOR, DATA_CON FROM BAIXADPL WHERE ") + kChave
                             + QStringLiteral(" ORDER BY Num_Seq"),
                   k.valores());
        if (!b.executa(&erro)) {
            Dialogo().erro(erro);
            return -1;
        }
        int seq = 0;
        // Takes the first settlement, in Num_Seq order, whose value equals the overpayment and
        // that has no accounting date or has sequence 2. For example, a balance of -50 looks for a
        // settlement of exactly 50; if none is found, the title is left as it is.
        while (b.proximo())
            if (b.dinheiro(QStringLiteral("VALOR")) == c
                && (b.valor(QStringLiteral("DATA_CON")).isNull() || b.inteiro(QStringLiteral("Num_Seq")) == 2)) {
                seq = int(b.inteiro(QStringLiteral("Num_Seq")));
                break;
            }
        if (seq == 0)
            continue;
        TravaDoChamador minha(k);
        GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
        bool ok = operacao.ativa();
        if (ok) {
            Consulta d(base, QStringLiteral("DELETE FROM BAIXADPL WHERE ") + kChave + QStringLiteral(" AND Num_Seq = ?"),
                       k.valores() << seq);
            ok = d.executa(&erro);
        }
        // The row delete, the removal of its accounting entries and the balance recalculation run
        // in one GuardaOperacao, and they stop at the first failure.
        ok = ok && RemoveLancamentosBaixa(BaseLoteContabil(base), base, k, seq, &erro);
        ok = ok && RecalculaSaldoDuplicata(k, &base, k.sistema);
        ok = operacao.conclui(ok, &erro);
        if (!ok) {
            Dialogo().erro(erro.isEmpty() ? QStringLiteral("Falha ao excluir a baixa.") : erro);
            // Each title commits on its own, so titles handled before a failure stay changed when
            // -1 is returned.
            return -1;
        }
        ++apagadas;
    }
    return apagadas;
}

// --- moves

QString UnidadeMovida::nome() const
{
    // An invoice unit is named by positions 1, 3 and 4 of nota (number, customer, entry date); a
    // title unit by its first title; a unit with neither gets an empty name.
    if (nota)
        return QStringLiteral("Nota %1 (cliente %2, entrada %3)")
            .arg(nota->value(1).toString(), nota->value(3).toString(),
                 Consulta::dataDe(nota->value(4)).toString(QStringLiteral("dd/MM/yyyy")));
    if (titulos.isEmpty())
        return {};
    const ChaveDuplicata& k = titulos.first();
    return QStringLiteral("Duplicata %1 (cliente %2, entrada %3)")
        .arg(k.duplicata, QString::number(k.codClifor), k.dataEnt.toString(QStringLiteral("dd/MM/yyyy")));
}

int MoveUnidades(BaseDados& origem, BaseDados& destino, const QList<UnidadeMovida>& unidades, QStringList* naoMovidas,
                 QString* erro, const OpcoesMover& opcoes)
{
    for (BaseDados* b : {&origem, &destino})
        if (!b->garanteDeclaradas({"Duplicat.DB", "BAIXADPL.DB", "NOTAS.DB", "NOTAI.DB"}, erro))
            return -1;
    // A batch size below 1 is taken as 1.
    const int porLote = std::max(1, opcoes.unidadesPorLote);
    int movidas = 0, lote = 0;
    Preparadas prep;
    Dialogo().iniciaProgresso(QStringLiteral("Movendo"), int(unidades.size()));
    for (int ini = 0; ini < unidades.size(); ini += porLote) {
        ++lote;
        Travas travas(origem);
        QList<LinhasUnidade> lidas;
        QList<int> indices;
        // Locks and reads in one transaction of the origin: one durable commit for the batch.
        GuardaOperacao leOrigem(origem, erro, GuardaOperacao::Propria);
        bool ok = leOrigem.ativa();
        // A unit is taken only when every one of its titles locks. A partial set of locks is
        // released and the unit is reported as not moved.
        for (int i = ini; ok && i < std::min<int>(ini + porLote, int(unidades.size())); ++i) {
            const UnidadeMovida& u = unidades[i];
            bool livre = true;
            QStringList minhas;
            for (const ChaveDuplicata& k : u.titulos) {
                const QString t = ChaveTravaDuplicata(k);
                if (!origem.travaRegistro(kTrava, t)) {
                    livre = false;
                    break;
                }
                minhas << t;
            }
            if (!livre) {
                for (const QString& t : std::as_const(minhas))
                    origem.liberaRegistro(kTrava, t);
                *naoMovidas << u.nome() + QStringLiteral(": em uso em outra estação");
                continue;
            }
            travas.chaves += minhas;
            indices << i;
        }
        // The locked units' rows, read in the same transaction after their locks.
        QList<ChaveDuplicata> chaves;
        for (int i : std::as_const(indices))
            chaves += unidades[i].titulos;
        QHash<ChaveDuplicata, QList<Linha>> baixas, titulos;
        // Settlements and titles of all the locked units are read a slice at a time, then split
        // per unit by leUnidade.
        ok = ok && leLinhasTitulos(origem, QStringLiteral("BAIXADPL"), chaves, &baixas, erro, &prep)
             && leLinhasTitulos(origem, QStringLiteral("Duplicat"), chaves, &titulos, erro, &prep);
        for (int i : std::as_const(indices)) {
            if (!ok)
                break;
            LinhasUnidade l;
            ok = leUnidade(origem, unidades[i], baixas, titulos, &l, erro, &prep);
            lidas << l;
        }
        ok = leOrigem.conclui(ok, erro);
        if (!ok) {
            travas.chaves.clear();
            Dialogo().terminaProgresso();
            return -1;
        }
        // Destination first: a stop after its commit leaves copies that a rerun keeps.
        QList<int> copiadas;
        GuardaOperacao gravaDestino(destino, erro, GuardaOperacao::Propria);
        ok = gravaDestino.ativa();
        bool emLote = false;
        // The set-based copy is tried first; emLote true means every unit was copied.
        ok = ok && copiaEmLote(destino, lidas, &emLote, erro, &prep);
        for (int j = 0; emLote && j < lidas.size(); ++j)
            copiadas << j;
        // Otherwise each unit gets a savepoint: a conflicting row undoes just that unit, which is
        // reported and left in the origin.
        for (int j = 0; ok && !emLote && j < lidas.size(); ++j) {
            GuardaOperacao::Ponto unidade(gravaDestino, erro);
            ok = unidade.ativo();
            bool conflito = false;
            for (const auto& [d, linha] : std::as_const(lidas[j].linhas)) {
                if (!ok || conflito)
                    break;
                ok = copiaLinha(destino, *d, linha, &conflito, erro, &prep);
            }
            if (!ok)
                break;
            if (conflito) {
                unidade.desfaz();
                *naoMovidas << unidades[indices[j]].nome()
                                   + QStringLiteral(": registro diferente já existe no destino");
                continue;
            }
            ok = unidade.confirma(erro);
            copiadas << j;
        }
        ok = gravaDestino.conclui(ok, erro);
        if (!ok) {
            Dialogo().terminaProgresso();
            return -1;
        }
        // Runs after the destination commit and before the origin delete. A false result ends the
        // run with this batch copied but still in the origin, returning the count of earlier
        // batches.
        if (opcoes.entreAsGravacoes && !opcoes.entreAsGravacoes(lote)) {
            Dialogo().terminaProgresso();
            return movidas;
        }
        GuardaOperacao apagaOrigem(origem, erro, GuardaOperacao::Propria);
        ok = apagaOrigem.ativa();
        QList<const LinhasUnidade*> movidasLote;
        QList<ChaveDuplicata> titulosMovidos;
        // Only copied units are deleted; units that hit a conflict stay in the origin.
        for (int j : std::as_const(copiadas)) {
            movidasLote << &lidas[j];
            titulosMovidos += unidades[indices[j]].titulos;
        }
        bool apagouEmLote = false;
        // The set-based delete is tried first; when apagouEmLote is false, the loop below deletes
        // each row by its own key.
        ok = ok && apagaEmLote(origem, movidasLote, titulosMovidos, &apagouEmLote, erro, &prep);
        for (int j : std::as_const(copiadas))
            for (const auto& [d, linha] : std::as_const(lidas[j].linhas)) {
                if (!ok || apagouEmLote)
                    break;
                ok = apagaLinha(origem, *d, linha, erro, &prep);
            }
        // The locks are released before the delete transaction concludes, and chaves is cleared so
        // Travas does not release them again.
        for (const QString& t : std::as_const(travas.chaves))
            origem.liberaRegistro(kTrava, t);
        travas.chaves.clear();
        ok = apagaOrigem.conclui(ok, erro);
        if (!ok) {
            Dialogo().terminaProgresso();
            return -1;
        }
        movidas += int(copiadas.size());
        // "Cancelar" stops between batches: each batch is whole in one place or the other.
        const int feitas = std::min<int>(ini + porLote, int(unidades.size()));
        // With 250 units in batches of 100, feitas is 100, 200 and 250; the prompt is shown after
        // the first two only, so the last batch never reports an interruption.
        if (feitas < unidades.size() && !Dialogo().avancaProgresso(feitas)) {
            *naoMovidas << QStringLiteral("Processamento interrompido pelo usuário após %1 de %2; os demais ficaram onde estavam.")
                               .arg(feitas)
                               .arg(unidades.size());
            if (opcoes.interrompido)
                *opcoes.interrompido = true;
            break;
        }
    }
    Dialogo().terminaProgresso();
    return movidas;
}

int GravaDuplicatasPagasOutraTabela(BaseDados& origem, BaseDados& destino, const QDate& antesDe,
                                    QStringList* naoMovidas, QString* erro, const OpcoesMover& opcoes)
{
    if (!origem.garanteDeclaradas({"Duplicat.DB", "BAIXADPL.DB", "HISTCC.DB"}, erro))
        return -1;
    // Titles entered before antesDe that reducing-history settlements (Tipo_Histo '1') pay off;
    // each becomes its own unit, with no invoice.
    Consulta q(origem, QStringLiteral("SELECT D.Filial, D.SISTEMA, D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT FROM Duplicat D "
                                      "WHERE D.DATA_ENT < ? AND ")
                           + condicaoPaga(true)
                           + QStringLiteral(" ORDER BY D.Filial, D.SISTEMA, D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT"),
               {antesDe});
    if (!q.executa(erro))
        return -1;
    QList<UnidadeMovida> unidades;
    while (q.proximo())
        unidades.append({std::nullopt, {chaveDe(q)}});
    return MoveUnidades(origem, destino, unidades, naoMovidas, erro, opcoes);
}

bool EliminaVendasBaixadas(BaseDados& origem, BaseDados& arquivo, int filial, const QDate& ate, ResultadoEliminacao* r,
                           QString* erro, const OpcoesMover& opcoes)
{
    *r = {};
    if (!origem.garanteDeclaradas({"Duplicat.DB", "BAIXADPL.DB", "NOTAS.DB", "NOTAI.DB"}, erro))
        return false;
    // Invoices of the branch up to the date whose titles are all paid (or that have none).
    const QString sistemaNota = QStringLiteral("CASE WHEN N.Cod_Clifor >= 950000 THEN '1' ELSE '0' END");
    // condicaoPaga(false) counts every settlement, whatever its history, when deciding that an
    // invoice's titles are paid.
    Consulta n(origem,
               QStringLiteral("SELECT N.Filial, N.Num_Nota, N.Tipo_Nota, N.Cod_Clifor, N.DT_ENTRADA FROM Notas N "
                              "WHERE N.Filial = ? AND N.DT_ENTRADA <= ? AND NOT EXISTS (SELECT 1 FROM Duplicat D "
                              "WHERE D.Filial = N.Filial AND D.SISTEMA = ")
                   + sistemaNota
                   + QStringLiteral(" AND D.Cod_Clifor = N.Cod_Clifor AND D.DATA_ENT = N.DT_ENTRADA "
                                    "AND D.Nota = N.Num_Nota AND NOT (")
                   + condicaoPaga(false) + QStringLiteral(")) ORDER BY N.DT_ENTRADA, N.Num_Nota"),
               {filial, ate});
    if (!n.executa(erro))
        return false;
    QList<UnidadeMovida> notas;
    while (n.proximo()) {
        UnidadeMovida u;
        u.nota = QVariantList{n.inteiro(QStringLiteral("Filial")), n.inteiro(QStringLiteral("Num_Nota")),
                              n.inteiro(QStringLiteral("Tipo_Nota")), n.inteiro(QStringLiteral("Cod_Clifor")),
                              n.data(QStringLiteral("DT_ENTRADA"))};
        const qint64 cod = n.inteiro(QStringLiteral("Cod_Clifor"));
        // The invoice's titles, found with the same system rule, customer, entry date and invoice
        // number.
        Consulta t(origem,
                   QStringLiteral("SELECT Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT FROM Duplicat WHERE Filial = ? "
                                  "AND SISTEMA = ? AND Cod_Clifor = ? AND DATA_ENT = ? AND Nota = ?"),
                   {filial, cod >= 950000 ? QStringLiteral("1") : QStringLiteral("0"), cod,
                    n.data(QStringLiteral("DT_ENTRADA")), n.inteiro(QStringLiteral("Num_Nota"))});
        if (!t.executa(erro))
            return false;
        while (t.proximo())
            u.titulos << chaveDe(t);
        notas << u;
    }
    bool interrompido = false;
    // The interruption flag points at a local, so a stop during the invoice pass skips the title
    // pass and is then passed on to the caller's flag.
    OpcoesMover porNota = opcoes;
    porNota.interrompido = &interrompido;
    r->notas = MoveUnidades(origem, arquivo, notas, &r->naoMovidas, erro, porNota);
    if (r->notas < 0)
        return false;
    if (interrompido) {
        if (opcoes.interrompido)
            *opcoes.interrompido = true;
        return true;
    }
    // The second pass takes the branch's remaining paid titles, one per unit; titles moved along
    // with their invoices are no longer in the origin.
    Consulta d(origem, QStringLiteral("SELECT D.Filial, D.SISTEMA, D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT FROM Duplicat D "
                                      "WHERE D.Filial = ? AND D.DATA_ENT <= ? AND ")
                           + condicaoPaga(false)
                           + QStringLiteral(" ORDER BY D.SISTEMA, D.Cod_Clifor, D.DATA_ENT, D.Nota"),
               {filial, ate});
    if (!d.executa(erro))
        return false;
    QList<UnidadeMovida> titulos;
    while (d.proximo())
        titulos.append({std::nullopt, {chaveDe(d)}});
    // r->notas and r->duplicatas hold the units moved by each pass; the result is false only when
    // the title pass fails.
    r->duplicatas = MoveUnidades(origem, arquivo, titulos, &r->naoMovidas, erro, opcoes);
    return r->duplicatas >= 0;
}

BaseDados* BaseEliminados(const QString& diretorioEmpresa, QString* erro)
{
    // Trailing backslashes are dropped so the path gets exactly one before Eliminados. An existing
    // database for the folder is reused; otherwise one is created, then opened.
    QString pasta = diretorioEmpresa;
    while (pasta.endsWith(QLatin1Char('\\')))
        pasta.chop(1);
    pasta += QStringLiteral("\\Eliminados");
    if (BaseDados* b = BaseDados::daPasta(pasta))
        return b;
    if (!BaseDados::criaBasePasta(pasta, erro))
        return nullptr;
    return BaseDados::daPasta(pasta, erro);
}

// --- removable drive

bool AbreBasePenDrive(BaseDados& drive, const QString& pasta, QString* erro)
{
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) {
        DefineErro(erro, QStringLiteral("Pasta não encontrada: %1").arg(pasta));
        return false;
    }
    const QString arq = QDir(pasta).filePath(QStringLiteral("norvel.db"));
    // The second argument is true only when the file does not exist yet.
    if (!drive.abreArquivo(arq, !QFileInfo::exists(arq), erro))
        return false;
    return drive.garanteDeclaradas({"Clifor.DB", "Duplicat.DB", "BAIXADPL.DB"}, erro);
}

namespace {
// One plain INSERT per row, leaving out undeclared columns; unlike copiaLinha, a taken key fails
// the whole call.
bool insereLinhasPenDrive(BaseDados& b, const DeclaracaoTabela* d, const QList<Linha>& linhas, QString* erro)
{
    const QString t = NomeTabelaSql(d->nome);
    for (const Linha& l : linhas) {
        QStringList cols, marcas;
        QVariantList v;
        for (const auto& c : l)
            if (d->campo(c.first)) {
                cols << c.first;
                marcas << QStringLiteral("?");
                v << c.second;
            }
        Consulta ins(b, QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (") + cols.join(QStringLiteral(", "))
                            + QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")"),
                     v);
        if (!ins.executa(erro))
            return false;
    }
    return true;
}

bool garantePenDrive(BaseDados& computador, BaseDados& drive, QString* erro)
{
    return computador.garanteDeclaradas({"Clifor.DB", "Duplicat.DB", "BAIXADPL.DB"}, erro)
        && drive.garanteDeclaradas({"Clifor.DB", "Duplicat.DB", "BAIXADPL.DB"}, erro);
}
}  // namespace

bool CopiaDadosPenDrive(BaseDados& computador, BaseDados& drive, const std::function<void(const QString&)>& status,
                        QString* erro)
{
    if (!garantePenDrive(computador, drive, erro))
        return false;
    const DeclaracaoTabela* dCli = Declaracao(QStringLiteral("Clifor.DB"));
    const DeclaracaoTabela* dDup = Declaracao(QStringLiteral("Duplicat.DB"));
    const DeclaracaoTabela* dBx = Declaracao(QStringLiteral("BAIXADPL.DB"));
    // The drive's titles brought up to date.
    GuardaOperacao operacao(drive, erro, GuardaOperacao::Propria);
    // The client, title and settlement inserts into the drive commit together in one
    // GuardaOperacao.
    bool ok = operacao.ativa();
    QList<Linha> clientes, titulos, baixas;
    if (ok) {
        status(QStringLiteral("Clientes -> pen drive..."));
        ok = leLinhas(computador, QStringLiteral("Clifor"), QStringLiteral("1 = 1"), {}, &clientes, erro)
             && insereLinhasPenDrive(drive, dCli, clientes, erro);
    }
    if (ok) {
        status(QStringLiteral("Duplicatas -> pen drive..."));
        // Only titles whose Cod_Clifor is below CodigoFornecedorInicial are copied.
        ok = leLinhas(computador, QStringLiteral("Duplicat"), QStringLiteral("Cod_Clifor < ?"), {CodigoFornecedorInicial},
                      &titulos, erro)
             && insereLinhasPenDrive(drive, dDup, titulos, erro);
    }
    // Settlements are copied only when the drive has none yet.
    if (ok && Consulta::escalar(drive, QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")).toInt() == 0)
        ok = leLinhas(computador, QStringLiteral("BAIXADPL"), QStringLiteral("Cod_Clifor < ?"), {CodigoFornecedorInicial},
                      &baixas, erro)
             && insereLinhasPenDrive(drive, dBx, baixas, erro);
    ok = operacao.conclui(ok, erro);
    if (!ok)
        return false;
    // The drive's rows are then brought back to the computer, in a separate transaction.
    return PenDriveParaComputador(computador, drive, status, erro);
}

bool PenDriveParaComputador(BaseDados& computador, BaseDados& drive, const std::function<void(const QString&)>& status,
                            QString* erro)
{
    if (!garantePenDrive(computador, drive, erro))
        return false;
    const DeclaracaoTabela* dDup = Declaracao(QStringLiteral("Duplicat.DB"));
    const DeclaracaoTabela* dBx = Declaracao(QStringLiteral("BAIXADPL.DB"));
    // The computer's titles: only the rows that come back are replaced.
    QList<Linha> voltaT, voltaB;
    // Both reads happen before the computer's transaction, taking every drive row whose Cod_Clifor
    // differs from CodigoForaDoRetorno.
    if (!leLinhas(drive, QStringLiteral("Duplicat"), QStringLiteral("Cod_Clifor <> ?"), {CodigoForaDoRetorno}, &voltaT,
                  erro)
        || !leLinhas(drive, QStringLiteral("BAIXADPL"), QStringLiteral("Cod_Clifor <> ?"), {CodigoForaDoRetorno}, &voltaB,
                     erro))
        return false;
    GuardaOperacao operacao(computador, erro, GuardaOperacao::Propria);
    bool ok = operacao.ativa();
    // In one transaction, each returning row first deletes the computer's row with the same key,
    // titles before settlements, and then all the rows are inserted.
    if (ok) {
        status(QStringLiteral("Apagando duplicatas no pc..."));
        for (const Linha& l : std::as_const(voltaT))
            if (ok)
                ok = apagaLinha(computador, *dDup, l, erro);
    }
    if (ok) {
        status(QStringLiteral("Apagando baixas no pc..."));
        for (const Linha& l : std::as_const(voltaB))
            if (ok)
                ok = apagaLinha(computador, *dBx, l, erro);
    }
    if (ok) {
        status(QStringLiteral("duplicatas pen drive -> pc..."));
        ok = insereLinhasPenDrive(computador, dDup, voltaT, erro);
    }
    if (ok) {
        status(QStringLiteral("baixas pen drive -> pc..."));
        ok = insereLinhasPenDrive(computador, dBx, voltaB, erro);
    }
    return operacao.conclui(ok, erro);
}
