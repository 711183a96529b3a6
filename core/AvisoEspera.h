#pragma once
// What a desk is told while a write of its own waits for the database longer than a few seconds
// (another desk is writing): the text once, then an empty text when the wait ends. The wait goes
// on meanwhile; nothing asks. The window layer shows it (InstalaAvisoEspera); by default the text
// only goes to the log.

#include <QString>
#include <functional>

void DefineAvisoEspera(std::function<void(const QString& texto)> aviso);
void AvisaEspera(const QString& texto);
