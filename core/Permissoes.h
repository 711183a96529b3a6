#pragma once
// Named permissions of launcher mode, granted per user group in the launcher's login database
// (folder DiretorioBaseLogin, opened on its own connection).

#include <QString>

// Whether the current user (session company, branch, user and level) holds the permission
// `nome`. Names beginning "Bloqueia(o)" are blocks: true means the user is blocked. With
// `mostraMensagem` the refusal or the block is explained to the user.
bool TemPermissao(const QString& nome, bool mostraMensagem = true);

// The same with everything given: the login database folder, the branch as decimal text, the
// user code and level.
bool TemPermissao(const QString& baseLogin, const QString& filial, const QString& usuario,
                  const QString& nome, const QString& nivel, bool mostraMensagem = true);

// True for a block name ("Bloqueia(o)AltVendedorCliFor").
bool NomeBloqueio(const QString& nome);

// Drops the cached answers of the permission checks (at each company choice).
void LimpaCachePermissoes();

// GruposIgualUsuario: the user's own group in the login database. Adds the group (code = user
// code, description = name, active) and the membership in `filial` when missing.
bool CriaGrupoIgualUsuario(const QString& codigo, const QString& nome, int filial,
                           QString* erro = nullptr);
// Deletes that group, the membership in `filial` and every UsuariosPorEmpresa row of the user.
bool ExcluiGrupoIgualUsuario(const QString& codigo, int filial, QString* erro = nullptr);
