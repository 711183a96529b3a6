#pragma once
// Boxes, grids and pages that fit what they show: amount and number boxes that take only what
// belongs in them, code boxes as wide as their digits, column titles whole, tall pages that
// scroll on a 1366x768 screen.

class QLineEdit;
class QScrollArea;
class QTableView;
class QWidget;

// An amount box ("-1.234,56") and a whole-number box: a character that cannot belong there is
// not taken as it is typed.
void AceitaValor(QLineEdit* e, int decimais = 6);
void AceitaInteiro(QLineEdit* e, int digitos = 9);

// A short box (codes of a few digits) at least as wide as its `caracteres` digits.
void LarguraParaDigitos(QLineEdit* e, int caracteres);

// Widens each column of the grid to at least its title, so no title is cut by its column.
void LarguraDosTitulos(QTableView* grade);

// `conteudo` inside a scroll area that asks for the content's whole size but lets the window
// shrink below it, so a page taller than a 1366x768 screen scrolls instead of leaving it.
QScrollArea* Rolavel(QWidget* conteudo);
