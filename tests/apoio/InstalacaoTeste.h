#pragma once
// A throwaway installation for one test: a temporary folder with xeva.ini, Empresa.db and the
// company databases, a fresh session and scripted dialogs. Nothing is shared between tests.

#include "InteracaoRoteiro.h"
#include "core/BaseDados.h"
#include "core/DadosSessao.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

// Name of a backend for parametrised test names.
std::string NomeBase(const testing::TestParamInfo<TipoBase>& info);

class InstalacaoTeste {
public:
    struct Empresa {
        int codigo = 1;
        QString nome;
        QString diretorio;          // as Empresa.db holds it: "NORVEL\EMPRESA1"
        int grupo = 1;
        std::optional<int> loja;    // empty = NULL (the upgrade fills it from Codigo)
        bool multiEmpresas = false;
        bool clienteUnico = false;
        bool produtoUnico = false;
        bool criaBase = true;       // false: the company's database is missing
    };

    // On PostgreSQL the installation points at a database of its own on the test cluster
    // (XEVA_PG_TESTE, started by scripts/testa.sh); without it the test fails.
    explicit InstalacaoTeste(TipoBase tipo = TipoBase::SQLite);
    ~InstalacaoTeste();
    TipoBase tipo() const { return m_tipo; }

    QString dir() const { return m_dir.path(); }
    // Real path of a file of the installation folder.
    QString arquivo(const QString& nome) const { return dir() + QLatin1Char('/') + nome; }

    // Writes Empresa.db with these rows and creates each company's database.
    void criaEmpresas(const QList<Empresa>& empresas);
    // Creates the database of a folder ("NORVEL\LOJA01") on the alias drive.
    void criaBase(const QString& diretorio);
    // Opens the alias "Norvel" on a company folder, as the company choice does.
    bool abreEmpresa(const QString& diretorio);
    // A one-company installation with its database open on the alias: the usual start of a test.
    BaseDados& empresaPadrao();

    DadosSessao sessao;
    InteracaoRoteiro dialogos;

private:
    TipoBase m_tipo;
    QString m_bancoPg;
    QTemporaryDir m_dir;
    QString m_dirAnterior;
};
