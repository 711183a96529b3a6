#pragma once
// Many titles in one statement, a slice at a time.

#include "titles/ChaveDuplicata.h"

#include <QList>
#include <QStringList>

#include <algorithm>

// `n` key terms joined by OR (each column after `alias.` when given), and the values of the
// slice starting at `inicio`, the last key repeated up to `n` so one prepared statement serves
// every slice.
inline QString CondicaoChavesDuplicata(int n, const QString& alias = {})
{
    const QString termo = QLatin1Char('(') + ChaveDuplicata::condicao(alias) + QLatin1Char(')');
    return QStringList(n, termo).join(QStringLiteral(" OR "));
}
inline QVariantList ValoresFatiaDuplicatas(const QList<ChaveDuplicata>& chaves, qsizetype inicio, int n)
{
    QVariantList v;
    v.reserve(qsizetype(n) * 5);
    for (qsizetype i = 0; i < n; ++i)
        v += chaves[std::min(inicio + i, chaves.size() - 1)].valores();
    return v;
}
