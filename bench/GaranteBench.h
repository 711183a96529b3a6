#pragma once
// The benchmarks' tables: a declared table made sure of on a connection, its error on stderr.

#include "core/BaseDados.h"
#include "core/Declaracao.h"

#include <cstdio>

inline bool garante(BaseDados& b, const char* arquivo)
{
    const DeclaracaoTabela* d = Declaracao(QString::fromLatin1(arquivo));
    QString erro;
    if (!d || !b.garanteTabela(*d, NomeTabelaSql(d->nome), &erro)) {
        std::fprintf(stderr, "%s: %s\n", arquivo, qPrintable(erro));
        return false;
    }
    return true;
}
