#pragma once
// The shared record routines: locked edit, save with key-violation report, index switch,
// immediate write, and re-pointing a window's tables to another database.

#include <QList>
#include <QString>

class Tabela;

bool EditaRegistro(Tabela& t);
bool GravaRegistro(Tabela& t);
bool MudaChave(Tabela& t, const QString& nomeIndice);
void SalvaAlteracoes(Tabela& t);
