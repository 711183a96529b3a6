#pragma once
// A small table shared by the data-layer tests and the second-workstation program.

#include "core/Declaracao.h"

inline DeclaracaoTabela DeclaracaoTeste()
{
    DeclaracaoTabela d;
    d.nome = QStringLiteral("Movto.DB");
    d.campos = {CInt(QStringLiteral("Filial")), CText(QStringLiteral("Codigo"), 10), CText(QStringLiteral("Nome"), 20),
                CNum(QStringLiteral("Valor")), CData(QStringLiteral("Data")), CText(QStringLiteral("Obs"), 30),
                CBool(QStringLiteral("Ativo"))};
    d.chave = {QStringLiteral("Filial"), QStringLiteral("Codigo")};
    d.indices = {Indice{QStringLiteral("Por Nome"), {QStringLiteral("Nome")}},
                 Indice{QStringLiteral("Por Data"), {QStringLiteral("Filial"), QStringLiteral("Data")}}};
    return d;
}

inline DeclaracaoTabela DeclaracaoContador()
{
    DeclaracaoTabela d;
    d.nome = QStringLiteral("Contador.DB");
    d.campos = {CInt(QStringLiteral("Filial")), CInt(QStringLiteral("Numero"))};
    d.chave = {QStringLiteral("Filial")};
    return d;
}
