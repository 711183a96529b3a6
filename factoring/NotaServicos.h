#pragma once
// The service invoice of an aditivo (editions 78, 212, 260): the branch's next invoice number and
// the aditivo's Num_Nota set in one transaction, then the 33 x 80 pre-printed form.

#include "core/Dinheiro.h"

#include <QDate>
#include <QString>

class BaseDados;
class Tabela;

struct NotaServicos {
    QDate dataCad;
    QString codAditiv;
    QString nome, endereco, numero, complemento, cidade, cep, estado, cgc, inscEst;
    bool simples = false;
    Dinheiro total;    // T, the aditivo's ad valorem
    Dinheiro percIss;  // PERC_ISSQN
    Dinheiro iss() const;
    Dinheiro irrf() const;  // 1,5 % of T to cents; 0 below 10,00
};

// Places the form's texts in the cleared page buffer.
void MontaNotaServicos(const NotaServicos& n);

// ImprimeNotaServicos of the aditivo under `aditivo` (saved, not in editing): the questions, the
// number, then the page. False when nothing was numbered.
bool ImprimeNotaServicos(BaseDados& base, Tabela& aditivo);
