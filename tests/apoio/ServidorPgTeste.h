#pragma once
// The PostgreSQL test cluster (XEVA_PG_TESTE, started by scripts/testa.sh) seen by the test itself,
// on a connection of its own to the "postgres" database, apart from any installation.

#include <QHash>
#include <QSqlDatabase>
#include <QString>

// "host=127.0.0.1 port=5433 user=xeva" -> its parts; empty without the variable.
QHash<QString, QString> ParametrosPgTeste();

// A connection to the cluster while it lives; not open (erro() says why) when the server is not reached.
class ConexaoPgTeste {
public:
    ConexaoPgTeste();
    ~ConexaoPgTeste();
    ConexaoPgTeste(const ConexaoPgTeste&) = delete;
    ConexaoPgTeste& operator=(const ConexaoPgTeste&) = delete;
    bool aberta() const { return m_db.isOpen(); }
    QString erro() const;
    QSqlDatabase& db() { return m_db; }

private:
    QString m_nome;
    QSqlDatabase m_db;
};
