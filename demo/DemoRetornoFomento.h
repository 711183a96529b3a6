#pragma once
// The demo's factoring return: in the edition-78 branch, a collection account of bank 341 for the
// bought titles, the accounting branch's bank and interest accounts, its occurrence rows, and in
// <pasta>/retornos a CNAB 400 and a CNAB 240 return paying some of those titles.

#include "core/BaseDados.h"

#include <QString>

bool PreencheRetornoFomentoDemo(BaseDados& empresa, const QString& pasta, QString* erro);
