#include "InstalacaoTeste.h"

#include "ServidorPgTeste.h"

#include "core/Configuracao.h"
#include "core/Instalacao.h"
#include "core/Tabela.h"

#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

namespace {
bool comandoPg(const QString& sql)
{
    ConexaoPgTeste pg;
    if (!pg.aberta()) {
        ADD_FAILURE() << "servidor PostgreSQL de teste inacessível: " << pg.erro().toStdString();
        return false;
    }
    QSqlQuery q(pg.db());
    if (q.exec(sql))
        return true;
    ADD_FAILURE() << q.lastError().text().toStdString();
    return false;
}
}

std::string NomeBase(const testing::TestParamInfo<TipoBase>& info)
{
    return info.param == TipoBase::SQLite ? "SQLite" : "PostgreSQL";
}

InstalacaoTeste::InstalacaoTeste(TipoBase tipo) : m_tipo(tipo)
{
    m_dirAnterior = Instalacao::diretorio();
    Instalacao::defineDiretorio(m_dir.path());
    DadosSessao::defineAtual(&sessao);
    if (tipo == TipoBase::PostgreSQL) {
        const auto p = ParametrosPgTeste();
        if (p.isEmpty()) {
            ADD_FAILURE() << "XEVA_PG_TESTE não definido: os testes em PostgreSQL rodam por scripts/testa.sh, "
                             "que inicia um servidor de teste";
            return;
        }
        m_bancoPg = QStringLiteral("xeva_") + QUuid::createUuid().toString(QUuid::Id128);
        comandoPg(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8'")
                      .arg(m_bancoPg));
        QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("PostgreSQL/Host"), p.value(QStringLiteral("host")));
        ini.setValue(QStringLiteral("PostgreSQL/Porta"), p.value(QStringLiteral("port")).toInt());
        ini.setValue(QStringLiteral("PostgreSQL/Banco"), m_bancoPg);
        ini.setValue(QStringLiteral("PostgreSQL/Usuario"), p.value(QStringLiteral("user")));
    }
}

InstalacaoTeste::~InstalacaoTeste()
{
    // The parameters are cached by folder, and the next installation reuses the folder names
    // (on PostgreSQL, in a database of its own): what this one read must not answer for it.
    LimpaCacheParametros();
    BaseDados::fechaPastas();
    BaseDados::Norvel().fecha();
    DadosSessao::defineAtual(nullptr);
    Instalacao::defineDiretorio(m_dirAnterior);
    if (!m_bancoPg.isEmpty())
        comandoPg(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_bancoPg));
}

void InstalacaoTeste::criaBase(const QString& diretorio)
{
    QString erro;
    ASSERT_TRUE(BaseDados::criaBasePasta(QStringLiteral("C:\\") + diretorio, &erro)) << erro.toStdString();
}

void InstalacaoTeste::criaEmpresas(const QList<Empresa>& empresas)
{
    BaseDados lista;
    QString erro;
    ASSERT_TRUE(lista.abreArquivo(arquivo(QStringLiteral("Empresa.db")), true, &erro)) << erro.toStdString();
    Tabela t(lista, QStringLiteral("Empresa.db"));
    ASSERT_TRUE(t.abre(&erro)) << erro.toStdString();
    for (const Empresa& e : empresas) {
        t.insere();
        t.defineValor(QStringLiteral("Codigo"), e.codigo);
        t.defineValor(QStringLiteral("Nome"), e.nome);
        t.defineValor(QStringLiteral("Diretorio"), e.diretorio);
        t.defineValor(QStringLiteral("Grupo"), e.grupo);
        t.defineValor(QStringLiteral("Loja"), e.loja ? QVariant(*e.loja) : QVariant());
        t.defineValor(QStringLiteral("MultiEmpresas"), e.multiEmpresas);
        t.defineValor(QStringLiteral("ClienteUnico"), e.clienteUnico);
        t.defineValor(QStringLiteral("ProdutoUnico"), e.produtoUnico);
        ASSERT_TRUE(t.grava(&erro)) << erro.toStdString();
        if (e.criaBase)
            criaBase(e.diretorio);
    }
}

bool InstalacaoTeste::abreEmpresa(const QString& diretorio)
{
    sessao.DiretorioEmpresa = QStringLiteral("C:\\") + diretorio;
    return BaseDados::Norvel().abrePasta(sessao.DiretorioEmpresa);
}

BaseDados& InstalacaoTeste::empresaPadrao()
{
    criaEmpresas({{1, QStringLiteral("EMPRESA TESTE"), QStringLiteral("NORVEL\\EMPRESA1")}});
    EXPECT_TRUE(abreEmpresa(QStringLiteral("NORVEL\\EMPRESA1")));
    sessao.CodigoFilial = 1;
    sessao.CodigoFilialTexto = QStringLiteral("1");
    return BaseDados::Norvel();
}
