#pragma once
// The boxes the printed-form windows share: a named text box, a date box (dd/MM/yyyy) and an
// amount box that keeps its value in the window's TmpValores (display "###,###,##0.00").

#include "core/Dinheiro.h"

#include <QString>

class QLineEdit;
class QWidget;

QLineEdit* CampoFormulario(QWidget* pai, const char* nome, int tamanho = 0);
QLineEdit* CampoDataFormulario(QWidget* pai, const char* nome);
// Right-aligned; reformatted when left ("1234,5" -> "1.234,50"); `decimais` shown.
QLineEdit* CampoValorFormulario(QWidget* pai, const char* nome, int decimais = 2);
// The amount typed (0 for an empty or unreadable box).
Dinheiro ValorFormulario(const QLineEdit* e);
void MostraValorFormulario(QLineEdit* e, Dinheiro v, int decimais = 2);
QString HojeFormulario();
