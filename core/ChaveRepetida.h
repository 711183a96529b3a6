#pragma once
// The refusal of a row whose key another row already holds, worded alike for every writer of a
// table, whether it posts through Tabela or inserts by a statement of its own.

#include <QString>

QString TextoChaveRepetida(const QString& nomeSql);
