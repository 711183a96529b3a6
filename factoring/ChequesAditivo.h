#pragma once
// The cheques that pay an aditivo (CheqAdit): the list of the branch, the save with its checks
// and the removal.

#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

class BaseDados;

struct ChequeAditivo {
    int filial = 0;
    QString sistema = QStringLiteral("1");
    int codBanco = 0;
    QString numCheque;
    QDate emissao;
    QString aditivo;
    int contratante = 0;
    Dinheiro valor;
    QString nome;  // the contratante's, in the list
};

// The branch's cheques whose contratante is registered in the branch, by name and aditivo (desc).
QList<ChequeAditivo> ListaChequesAditivo(BaseDados& base, int filial);

// "Gravar": the number and the date checked, then the new cheque written (a repeated key gives
// the key-violation message) or, when changing, only its value. False after the message.
bool GravaChequeAditivo(BaseDados& base, const ChequeAditivo& c, bool inclusao);

// "Excluir": "Registro não existe" when gone; removed only on Yes to "Confirma exclusao".
bool ExcluiChequeAditivo(BaseDados& base, const ChequeAditivo& c);
