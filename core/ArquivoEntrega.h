#pragma once
// Files handed to a program outside the system (the store chain's movement, the envelope
// data): an SQLite file holding one table. It is written under a temporary name in the target
// folder and renamed over the old file only once complete, so the outside reader never meets
// half a file and a failed or killed run leaves the earlier one whole.

#include "core/Declaracao.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

// Writes `linhas` (values in the order of `campos`) as table `tabela` of the file `caminho`.
// False with `erro` when the folder or the file cannot be written (nothing replaced then).
bool GravaArquivoEntrega(const QString& caminho, const QString& tabela, const QList<Campo>& campos,
                         const QList<QVariantList>& linhas, QString* erro = nullptr);

// Stage "arquivoEntrega" (core/Etapas.h): the temporary file's path once its rows are written,
// before the rename.
