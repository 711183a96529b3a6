#pragma once
// Pieces the letter, label, envelope and card windows share (dates and grids over rows come from
// reports/ui/CamposRelatorio.h).

#include <QString>

class QLineEdit;
class QWidget;

QLineEdit* CampoJanela(QWidget* pai, const char* nome, const QString& padrao, const char* regra = nullptr,
                       int largura = 90);
// A typed integer; false after the conversion message, with the focus on the edit.
bool LeInteiroCampo(QLineEdit* e, qint64* v);
