#pragma once
// The product movement query: the invoice items of a branch joined with their invoice, customer,
// product and stock history, filtered and summed. Every value is bound; a long code list goes
// through a temporary table of the session; the sort column is one of the grid's own fields.

#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class BaseDados;

struct FiltroMovProduto {
    int filial = 0;
    QDate inicio, fim;          // both, or no date condition
    QString historicos, produtos, clientes;  // comma lists of codes
    QString referencia, refFornecedor, marca;
    QStringList niveis;         // the five level boxes
    QString ordem = QStringLiteral("DT_ENTRADA");
};

// The grid's fields in order (the sort column is one of them).
const QStringList& CamposMovProduto();
// Level boxes' defaults: "00", "000", "0000", "000", "000000".
const QStringList& NiveisPadraoMovProduto();
// A list of whole numbers separated by commas (blanks allowed around them); empty is valid.
bool ListaCodigosValida(const QString& lista);

// One row, its values in the order of CamposMovProduto.
struct LinhaMovProduto {
    QVariantList valores;
    // By field name, as a map would answer (invalid for a name that is no field).
    QVariant value(const QString& campo) const;
};

struct ResultadoMovProduto {
    QList<LinhaMovProduto> linhas;
    Dinheiro quantidade;
    Dinheiro valor;
};
// Refuses a bad code list ("Lista de códigos inválida em <box>: <text>") before any query runs.
std::optional<ResultadoMovProduto> ConsultaMovProduto(BaseDados& base, const FiltroMovProduto& f, QString* erro = nullptr);
// "Quantidade : 3,75" / "Valor : R$ 1.234,50".
QString TextoQuantidadeMovProduto(const Dinheiro& d);
QString TextoValorMovProduto(const Dinheiro& d);
