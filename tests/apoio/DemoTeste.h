#pragma once
// Builds the demo installation in a folder with the demo program, as a user would.

#include <QString>

// Runs xeva_demo into `dir`; false with its error output in `erro` when it failed.
bool CriaInstalacaoDemo(const QString& dir, QString* erro);
