#pragma once
// The contract of an aditivo on the text printer: the default contract (bordero pages, then the
// calculation page), the "TERMO DE ADITIVO" and the contract with its paying cheques, each page
// output in its copies and counted once.

#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

class BaseDados;

// One other debit typed for this print: a value without a text is ignored.
struct DebitoContrato {
    QString texto;
    Dinheiro valor;
};

struct PedidoContrato {
    int filial = 0;
    QString codAditiv;
    int edicao = 0;
    int copias = 1;
    QList<DebitoContrato> debitos;  // up to ten, in their order
    // Typed for the "TERMO DE ADITIVO".
    QString dataCredito, banco, agencia, conta, cheques;
};

// "dd de <mês> de yyyy" from the contract's own month names (March is "Marco").
QString DataPorExtensoContrato(const QDate& d);

// BtnOKClick: the print mode asked, then the layout of the edition printed. False, after a
// message, when the aditivo or its contratante is not found (nothing printed).
bool ImprimeContrato(BaseDados& base, const PedidoContrato& p);
