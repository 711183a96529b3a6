#pragma once
// The demo's access codes, user passwords and the launcher's login database.

#include "core/BaseDados.h"

#include <QList>
#include <QString>
#include <QStringList>

// Access-code rows (some with passwords, some without, some for one branch only) and the
// passwords of the company's users, as hashes.
bool PreencheAcessoDemo(BaseDados& empresa, QString* erro);

// The launcher's login database in `pastaLogin` (groups, memberships, grants, the permission
// catalogue, the users' companies) and newlogin.ini pointing at it.
bool CriaBaseLoginDemo(const QString& pastaLogin, const QStringList& usuarios, const QList<int>& empresas,
                       const QString& arquivoNewlogin, QString* erro);
