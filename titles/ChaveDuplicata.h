#pragma once
// The key of a title (Duplicat): one number may repeat on other entry dates, in the other ledger
// or for another customer.

#include <QDate>
#include <QString>
#include <QVariantList>

struct ChaveDuplicata {
    int filial = 0;
    QString sistema;  // "0" receivable, "1" payable
    int codClifor = 0;
    QString duplicata;
    QDate dataEnt;

    // In key order: Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT.
    QVariantList valores() const { return {filial, sistema, codClifor, duplicata, dataEnt}; }
    bool operator==(const ChaveDuplicata&) const = default;
};
