#pragma once
// The wait notice of core/AvisoEspera.h on screen: a small window over the active one.

void InstalaAvisoEspera();
