#pragma once
// Branch configuration: the branch data module, company parameters, the plain ini reader and
// the processing-date lock.

#include <QDate>
#include <QString>

class BaseDados;

// Reads ini files other programs write: the raw text after the first "=", trimmed; section and
// key matched without regard to case; "" when the file, section or key is missing.
// Read as Windows-1252 unless the file is valid UTF-8.
QString LeIni(const QString& arquivo, const QString& secao, const QString& chave);

// Company parameters (ParametrosEmpresa), cached per database and branch.
// `base` "Norvel" (or empty) is the alias; any other text is a folder.
// Branch "-ZERO-" loads the rows of every branch.
// False / "" when the name is missing (no message) or on an error (after its message).
bool ParametroLogico(const QString& base, const QString& filial, const QString& nome);
QString ParametroTexto(const QString& base, const QString& filial, const QString& nome);
void LimpaCacheParametros();

// True when `data` may be posted in `modulo` ("FINANCEIRO", "ESTOQUE", ...). Refusals show
// their message; both the branch date and the module's lock date are checked.
bool VerificaDataProcessamento(const QString& modulo, const QDate& data);

// The core table declarations (Filial.DB, the configuration tables, ParametrosEmpresa,
// Usuarios.db, LogSys_Tipos.db) are registered when the library loads; calling this only
// makes sure a link keeps them.
void DeclaraTabelasCore();
