/*
 * Reads the cluster's address from XEVA_PG_TESTE and gives each ConexaoPgTeste a private
 * connection to its postgres database.
 */
#include "ServidorPgTeste.h"

#include <QSqlError>
#include <QUuid>

QHash<QString, QString> ParametrosPgTeste()
{
    QHash<QString, QString> r;
    for (const QString& par : qEnvironmentVariable("XEVA_PG_TESTE").split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int i = par.indexOf(QLatin1Char('='));
        // Pairs with no '=' or an empty name are skipped; a repeated name keeps its last value.
        if (i > 0)
            r.insert(par.left(i), par.mid(i + 1));
    }
    return r;
}

// The UUID makes each connection name unique in Qt's registry, so several instances can be open at
// once.
ConexaoPgTeste::ConexaoPgTeste() : m_nome(QStringLiteral("xeva_teste_pg_") + QUuid::createUuid().toString(QUuid::Id128))
{
    const auto p = ParametrosPgTeste();
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_nome);
    m_db.setHostName(p.value(QStringLiteral("host")));
    m_db.setPort(p.value(QStringLiteral("port")).toInt());
    m_db.setUserName(p.value(QStringLiteral("user")));
    m_db.setDatabaseName(QStringLiteral("postgres"));
    m_db.open();
}

ConexaoPgTeste::~ConexaoPgTeste()
{
    m_db.close();
    // The handle is released before removeDatabase, so that no copy of the connection is still
    // held when it is removed.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_nome);
}

QString ConexaoPgTeste::erro() const
{
    return m_db.lastError().text();
}
