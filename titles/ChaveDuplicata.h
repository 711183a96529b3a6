#pragma once
// The key of a title (Duplicat): one number may repeat on other entry dates, in the other ledger
// or for another customer.

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

struct ChaveDuplicata {
    int filial = 0;
    QString sistema;  // "0" receivable, "1" payable
    int codClifor = 0;
    QString duplicata;
    QDate dataEnt;

    // In key order: Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT.
    QVariantList valores() const { return {filial, sistema, codClifor, duplicata, dataEnt}; }
    // The title a row of a listing names by its columns FILIAL, SISTEMA, COD_CLIFOR, DUPLICATA, DATA_ENT.
    static ChaveDuplicata daLinha(const QVariantMap& l)
    {
        return {l.value(QStringLiteral("FILIAL")).toInt(), l.value(QStringLiteral("SISTEMA")).toString(),
                l.value(QStringLiteral("COD_CLIFOR")).toInt(), l.value(QStringLiteral("DUPLICATA")).toString(),
                l.value(QStringLiteral("DATA_ENT")).toDate()};
    }
    // The condition valores() binds, in the same order; each column as `alias.column` when the
    // statement names the table by an alias.
    static QString condicao(const QString& alias = {})
    {
        static const QString semAlias =
            QStringLiteral("Filial = ? AND SISTEMA = ? AND Cod_Clifor = ? AND DUPLICATA = ? AND DATA_ENT = ?");
        if (alias.isEmpty())
            return semAlias;
        return QStringLiteral("%1.Filial = ? AND %1.SISTEMA = ? AND %1.Cod_Clifor = ? AND %1.DUPLICATA = ? AND %1.DATA_ENT = ?")
            .arg(alias);
    }
    bool operator==(const ChaveDuplicata&) const = default;
};
