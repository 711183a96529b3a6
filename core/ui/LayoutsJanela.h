#pragma once
// Window placement and grid columns kept in the installation's "ini" folder, and the
// configurable column report of any grid.

#include <QList>
#include <QString>

class QLineEdit;
class QWidget;
class QTableView;

// Restores the window's placement from DiretorioIni + name + ".ini" and saves it there
// whenever the window closes.
// With `campos`, the texts of those edits (by objectName) come back too and are kept at close.
void RestauraPosicaoForm(const QString& nomeJanela, QWidget* janela, const QList<QLineEdit*>& campos = {});
// Grid files are named after the grid's objectName.
void RestauraColunasGrid(QTableView* grid);
void SalvaColunasGrid(bool salva, QTableView* grid);
void ApagaColunasGrid(QTableView* grid);
// Lets the user arrange the columns (kept in RelCfg\<layout>.cfg), then prints the grid's rows.
void RelatorioConfiguravel(const QString& titulo, QTableView* grid, const QString& nomeLayout);
