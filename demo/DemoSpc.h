#pragma once
// The demo's SPC forms: personal data of the person customers, late titles to register (the
// edition-51 store also an "RN" title only days late), a title paid in part inside model 1's
// default period, a returned cheque kept for model 3, withdrawal rows printed and not, and the
// bureau's and the chamber's towns as branch settings.

#include "core/BaseDados.h"

#include <QList>

bool PreencheSpcDemo(BaseDados& empresa, const QList<int>& filiais, int filialEdicao51, QString* erro);
