#pragma once
// What the listings need of the demo: the dollar's values, titles with a cash-flow account and
// a cost centre, settlements of every history (one by a cashier who is
// no salesperson), and the chain stores of editions 51 and 167 under their chain folders.

#include "core/BaseDados.h"

#include <QList>
#include <QString>

// Chain folders of the demo (relative to the drive, as xeva.ini keeps them).
inline const char* const PastaRedeDemo51 = "NORVEL\\REDE51\\";
inline const char* const PastaRedeDemo167 = "NORVEL\\REDE167\\";

bool PreencheListagensDemo(BaseDados& empresa, const QList<int>& filiais, QString* erro);
// The seven stores of a chain under `pastaRede` ("C:\NORVEL\REDE51\"), each with the branch's
// titles.
bool CriaLojasRedeDemo(const QString& pastaRede, int filial, QString* erro);

// The store settlement and the other debits and credits: salespeople of another store in the
// chain's branch (`filialRede`), cost centres, and debit and credit documents with settlements.
bool PreencheBaixaLojasDemo(BaseDados& empresa, const QList<int>& filiais, int filialRede, QString* erro);
