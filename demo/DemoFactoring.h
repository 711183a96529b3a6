#pragma once
// The demo's factoring: two factoring branches (editions 78 and 155) with their defaults, banks and
// code ranges, contratantes and sacados, the check-list templates and standard accounting texts,
// and aditivos with titles, other values and a closing.

#include "core/BaseDados.h"

bool PreencheFactoringDemo(BaseDados& empresa, QString* erro);
