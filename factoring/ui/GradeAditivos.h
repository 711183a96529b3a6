#pragma once
// What the print windows of an aditivo share: the grid of the branch's aditivos with their
// contratantes and the "Quant.Cópias" box.

#include <QString>

class QLineEdit;
class QTableWidget;
class QWidget;

QTableWidget* CriaGradeAditivos(QWidget* pai);
// The aditivos of `filial` in key order; the row of `cod` selected, else the current row kept.
void CarregaGradeAditivos(QTableWidget* grade, int filial, const QString& cod = {});
// The aditivo of the grid's current row ("" with none).
QString AditivoDaGrade(const QTableWidget* grade);
QLineEdit* CriaCampoCopias(QWidget* pai);
