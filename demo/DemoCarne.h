#pragma once
// The demo's edition-46 store: a sales invoice in five instalments whose "2ª Via Carnê" prints
// the booklet, and a customer who paid late, with interest still to bill on a debit note.

#include "core/BaseDados.h"

inline constexpr int FilialDemoCarne = 23;
inline constexpr int NotaDemoCarne = 5001;

bool PreencheCarneDemo(BaseDados& empresa, QString* erro);
