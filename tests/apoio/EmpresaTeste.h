#pragma once
// The usual start of a database test: one backend, a one-company installation with its database
// open, and small helpers to put rows in and read the audit log back.

#include "InstalacaoTeste.h"

#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>

// A fixture on one backend (the test's parameter) with empresaPadrao() open as `base`.
// A fixture that must do something before the company opens calls EmpresaTeste::SetUp() after it.
class EmpresaTeste : public ::testing::TestWithParam<TipoBase> {
protected:
    EmpresaTeste() : inst(GetParam()) {}
    void SetUp() override { base = &inst.empresaPadrao(); }

    InstalacaoTeste inst;
    BaseDados* base = nullptr;
};

// Inserts one row of a declared table ("HISTCC.DB") with these field values; a failure fails the test.
void GravaLinha(BaseDados& base, const QString& tabela, const QVariantMap& valores);

// The rows of this month's audit log, each the given fields joined by a space (none when the
// month's table does not exist yet).
QStringList LinhasLogSistema(BaseDados& base,
                             const QStringList& campos = {QStringLiteral("Acao"), QStringLiteral("Janela"),
                                                          QStringLiteral("Log")});
