#pragma once
// A read query (and, where a routine runs local SQL, an update) with bound values only.
// Table names are written without extension ("Duplicat" for Duplicat.DB).

#include "core/BaseDados.h"
#include "core/Dinheiro.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <memory>

class Consulta {
public:
    explicit Consulta(BaseDados& base);
    Consulta(BaseDados& base, const QString& sql, const QVariantList& valores = {});

    void defineSql(const QString& sql, const QVariantList& valores = {});
    bool executa(QString* erro = nullptr);  // SELECT: positions before the first row
    bool proximo();
    QVariant valor(int coluna) const;
    QVariant valor(const QString& campo) const;
    QString texto(const QString& campo) const;
    qint64 inteiro(const QString& campo) const;
    double numero(const QString& campo) const;
    Dinheiro dinheiro(const QString& campo) const;
    QDate data(const QString& campo) const;
    bool logico(const QString& campo) const;
    int linhasAfetadas() const;
    // The result's columns (names and types) after executa.
    QSqlRecord registro() const { return m_q->record(); }
    QString erro() const { return m_erro; }

    // A column value as a date: QDate, QDateTime or ISO text; invalid when null.
    static QDate dataDe(const QVariant& v);
    // Runs a SELECT whose first column of the first row is the answer (invalid when no row).
    static QVariant escalar(BaseDados& base, const QString& sql, const QVariantList& valores = {},
                            QString* erro = nullptr);

private:
    BaseDados* m_base;
    QString m_sql;
    QVariantList m_valores;
    std::shared_ptr<QSqlQuery> m_q;  // may be the connection's kept statement
    QSqlRecord m_colunas;  // the result's columns, for reads by name
    QString m_erro;
};
