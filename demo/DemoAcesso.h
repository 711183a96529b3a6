#pragma once
// The demo's access codes, user passwords and the launcher's login database.

#include "core/BaseDados.h"
#include "core/Senhas.h"

#include <QList>
#include <QString>
#include <QStringList>

// The stored form of a public demo password, hashed once for the whole installation: the hash
// carries its own salt and parameters, so every row that sets the same password keeps the same
// one. A null string when the hash could not be made (`erro` says so).
QString HashSenhaDemo(const QString& senha, RegraSenha regra, QString* erro);

// Access-code rows (some with passwords, some without, some for one branch only) and the
// passwords of the company's users, as hashes.
bool PreencheAcessoDemo(BaseDados& empresa, QString* erro);

// The launcher's login database in `pastaLogin` (groups, memberships, grants, the permission
// catalogue, the users' companies) and newlogin.ini pointing at it.
bool CriaBaseLoginDemo(const QString& pastaLogin, const QStringList& usuarios, const QList<int>& empresas,
                       const QString& arquivoNewlogin, QString* erro);
