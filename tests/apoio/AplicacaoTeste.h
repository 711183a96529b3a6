#pragma once

#include <QString>
// Window tests need a QApplication; the test programs start without one.

// Creates the program's QApplication the first time (offscreen under CTest); later calls do nothing.
void GaranteAplicacao();

class QWidget;
// With XEVA_CAPTURA naming a folder, keeps a picture of the window there as <nome>.png, for a
// look at what a test drove; without it, nothing is written.
void GuardaCaptura(QWidget* janela, const QString& nome);
// The folder of XEVA_CAPTURA (created), or empty when pictures are not wanted.
QString PastaCaptura();
