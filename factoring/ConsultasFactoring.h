#pragma once
// The factoring screen queries: a contratante's or a sacado's values against its credit limit,
// and the documents of aditivos by due date.

#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <optional>

class BaseDados;

// The persons of one kind by name: sacados in the branch's customer range, contratantes in its
// supplier range (LIMITCOD.DB).
QList<QPair<int, QString>> PessoasFactoring(BaseDados& base, int filial, bool contratante);

struct ValoresPessoa {
    Dinheiro limite;
    std::optional<Dinheiro> aberto, vencido, aVencer;  // empty: no title to sum
    Dinheiro disponivel;                               // limit minus the open value
};
ValoresPessoa ValoresContratanteSacado(BaseDados& base, int filial, int codigo, bool contratante,
                                       const QDate& hoje = QDate::currentDate());

struct FiltroDocumentos {
    QDate inicio, fim;
    enum Ordem { Contratante, Sacado, Vencimento } ordem = Vencimento;
    enum Posicao { EmAberto, Pagos, Todos } posicao = EmAberto;
    int pessoa = 0;  // with Contratante or Sacado: the one chosen; 0 = every one
    int filial = 0;
};
// The query of the grid, every result column named once; `valores` gets its bound values.
QString SqlDocumentosAditivo(const FiltroDocumentos& f, QVariantList* valores);
