#pragma once
// The demo's customer satellites on the reduced-registry branch: e-mail contacts, extra
// addresses with their phones, garment orders with colours; and the two ticket pictures of the
// installation folder.

#include "core/BaseDados.h"

#include <QString>

bool PreencheSatelitesDemo(BaseDados& empresa, int filial, QString* erro);
// ImgJqt_Med_Clifor.jpg and ImgCalca_Med_Clifor.jpg: plain outlines of a jacket and trousers.
bool CriaFigurasMedidasDemo(const QString& dirInstalacao, QString* erro);
