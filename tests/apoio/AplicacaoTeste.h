#pragma once
// Window tests need a QApplication; the test programs start without one.

// Creates the program's QApplication the first time (offscreen under CTest); later calls do nothing.
void GaranteAplicacao();
