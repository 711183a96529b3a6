#pragma once
// The typed fields of the printed forms read as the forms read them: a bad one stops the print
// with its message before anything is written.

#include "core/Dinheiro.h"

#include <QDate>
#include <QString>

// dd/MM/yyyy; false after "'<text>' não é uma data válida.".
bool DataDigitada(const QString& texto, QDate* d);
// A whole number; false after "'<text>' não é um número válido (<campo>).".
bool InteiroDigitado(const QString& texto, const QString& campo, qint64* v);
// An amount to print or spell: false after the words' own message when it is negative.
bool ValorNaoNegativo(Dinheiro v);
