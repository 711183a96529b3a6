#pragma once
// The refusals of a row whose key another row already holds, or whose key text is too long,
// worded alike for every writer of a table, whether it posts through Tabela or inserts by a
// statement of its own.

#include <QString>

QString TextoChaveRepetida(const QString& nomeSql);
QString TextoChaveLonga(const QString& campo, const QString& nomeArquivo, int tamanho);
