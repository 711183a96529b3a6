#pragma once
// The helper program (xeva_teste_filho) as a second workstation that stops at a named step.

#include <QList>
#include <QProcess>
#include <QStringList>
#include <string>

// The helper program, beside the running test program (a path known only at run time keeps the
// test objects the same in every clone, so the compiler cache serves them).
QString ProgramaFilho();

// Starts the helper with `args` and waits (30 s at most) until it says "pausa". False when it
// ended or never paused; `relato` then holds its error output.
bool IniciaAtePausa(QProcess& filho, const QStringList& args, std::string* relato = nullptr);
// Reads the helper's output until it says `marca`, it ends or `ms` pass; the output read.
QByteArray EsperaSaida(QProcess& filho, const char* marca, int ms = 30000);
// Kills a paused helper as a power cut would (SIGKILL) and waits for its end.
void MataFilho(QProcess& filho);
// The server processes of a running helper's connections to the PostgreSQL test cluster (none
// on SQLite).
QList<int> SessoesPgDoFilho(const QProcess& filho);
