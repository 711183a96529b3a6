#pragma once
// The generic receipt (TfoEmiteRecibo): the branch's receipt to a customer in receivables, a
// supplier's receipt to the branch in payables, in any number of copies on the text engine
// (two to a page in graphic mode).

#include "core/Dinheiro.h"

#include <QString>

class BaseDados;

// What the window holds when "Imprimir" is pressed; texts as typed.
struct DadosRecibo {
    int codClifor = 0;
    Dinheiro valor;  // Valor1 of the window's TmpValores
    QString cheque, banco, agencia;
    QString referencia1, referencia2;
    QString vias = QStringLiteral("2");
    QString data;  // dd/MM/yyyy, or empty for the blank date line
};

// The window's texts.
inline const QString TituloEmiteRecibo = QStringLiteral("Norvel : Emissão de Recibo Genérico:");
inline const QString JanelaLogRecibo = QStringLiteral("foEmiteRecibo");

// "Imprimir": the words, the print-mode dialog (33 lines offered), "Confirma Emissao", then every
// copy with its activity-log line. False when refused, cancelled or when the output failed.
bool EmiteRecibo(BaseDados& base, const DadosRecibo& d);
