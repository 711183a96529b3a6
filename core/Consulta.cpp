#include "core/Consulta.h"

#include <QSqlError>
#include <QSqlRecord>

namespace {
bool vazio(const QVariant& v) { return !v.isValid() || v.isNull(); }
}

Consulta::Consulta(BaseDados& base) : m_base(&base), m_q(std::make_shared<QSqlQuery>(base.conexao())) {}

Consulta::Consulta(BaseDados& base, const QString& sql, const QVariantList& valores)
    : m_base(&base), m_sql(sql), m_valores(valores), m_q(std::make_shared<QSqlQuery>(base.conexao()))
{
}

void Consulta::defineSql(const QString& sql, const QVariantList& valores)
{
    m_sql = sql;
    m_valores = valores;
}

bool Consulta::executa(QString* erro)
{
    m_erro.clear();
    // Let go of the previous run first, so a query run again gets the same kept statement.
    m_q.reset();
    if (!ValoresGravaveis(m_valores, &m_erro)) {
        m_colunas = QSqlRecord();
        DefineErro(erro, m_erro);
        return false;
    }
    // PostgreSQL reads a forward-only result row by row, and the next statement on the connection
    // cuts it short: a loop that queries inside another query would stop early (preparada gives
    // SQLite forward-only statements and PostgreSQL scrollable ones).
    bool ok = false;
    m_q = m_base->preparada(m_sql, &ok);
    if (ok) {
        for (const QVariant& v : m_valores)
            m_q->addBindValue(m_base->paraLigar(v));
        ok = m_q->exec();
    }
    // Read once: a field read by name otherwise builds the record on every call.
    m_colunas = ok ? m_q->record() : QSqlRecord();
    if (!ok) {
        m_erro = m_q->lastError().text();
        if (erro)
            *erro = m_erro;
    }
    return ok;
}

bool Consulta::proximo() { return m_q->next(); }

QVariant Consulta::valor(int coluna) const { return m_q->value(coluna); }

QVariant Consulta::valor(const QString& campo) const
{
    const int i = m_colunas.indexOf(campo);
    return i < 0 ? QVariant() : m_q->value(i);
}

QString Consulta::texto(const QString& campo) const
{
    const QVariant v = valor(campo);
    return vazio(v) ? QString() : v.toString();
}

qint64 Consulta::inteiro(const QString& campo) const { return valor(campo).toLongLong(); }
double Consulta::numero(const QString& campo) const { return valor(campo).toDouble(); }
Dinheiro Consulta::dinheiro(const QString& campo) const { return Dinheiro::deVariant(valor(campo)); }

QDate Consulta::data(const QString& campo) const { return dataDe(valor(campo)); }

QDate Consulta::dataDe(const QVariant& v)
{
    if (vazio(v))
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

bool Consulta::logico(const QString& campo) const { return valor(campo).toBool(); }

int Consulta::linhasAfetadas() const { return m_q->numRowsAffected(); }

QVariant Consulta::escalar(BaseDados& base, const QString& sql, const QVariantList& valores, QString* erro)
{
    Consulta c(base, sql, valores);
    if (!c.executa(erro) || !c.proximo())
        return QVariant();
    return c.valor(0);
}
