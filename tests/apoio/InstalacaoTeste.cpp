#include "InstalacaoTeste.h"

#include "core/Instalacao.h"
#include "core/Tabela.h"

#include <QHash>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QDeadlineTimer>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

namespace {
// "host=127.0.0.1 port=5433 user=xeva" -> its parts.
QHash<QString, QString> parametrosPg()
{
    QHash<QString, QString> r;
    for (const QString& par : qEnvironmentVariable("XEVA_PG_TESTE").split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int i = par.indexOf(QLatin1Char('='));
        if (i > 0)
            r.insert(par.left(i), par.mid(i + 1));
    }
    return r;
}

bool comandoPg(const QString& sql)
{
    const auto p = parametrosPg();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("xeva_teste_admin"));
        db.setHostName(p.value(QStringLiteral("host")));
        db.setPort(p.value(QStringLiteral("port")).toInt());
        db.setUserName(p.value(QStringLiteral("user")));
        db.setDatabaseName(QStringLiteral("postgres"));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok)
                ADD_FAILURE() << q.lastError().text().toStdString();
            db.close();
        } else {
            ADD_FAILURE() << "servidor PostgreSQL de teste inacessível: " << db.lastError().text().toStdString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("xeva_teste_admin"));
    return ok;
}

// Advisory locks other sessions hold in `banco`; -1 when the server cannot be asked.
int travasPg(const QString& banco)
{
    const auto p = parametrosPg();
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("xeva_teste_travas"));
        db.setHostName(p.value(QStringLiteral("host")));
        db.setPort(p.value(QStringLiteral("port")).toInt());
        db.setUserName(p.value(QStringLiteral("user")));
        db.setDatabaseName(QStringLiteral("postgres"));
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT count(*) FROM pg_locks l JOIN pg_database d ON d.oid = l.database "
                                     "WHERE l.locktype = 'advisory' AND d.datname = ?"));
            q.addBindValue(banco);
            if (q.exec() && q.next())
                n = q.value(0).toInt();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("xeva_teste_travas"));
    return n;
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
        const auto p = parametrosPg();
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
    BaseDados::fechaPastas();
    BaseDados::Norvel().fecha();
    DadosSessao::defineAtual(nullptr);
    Instalacao::defineDiretorio(m_dirAnterior);
    if (!m_bancoPg.isEmpty())
        comandoPg(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_bancoPg));
}

bool InstalacaoTeste::esperaTravasLiberadas()
{
    if (m_bancoPg.isEmpty())
        return true;
    // A killed client's backend ends, and frees its locks, only once the server sees the socket close.
    QDeadlineTimer prazo(10000);
    while (true) {
        const int n = travasPg(m_bancoPg);
        if (n == 0)
            return true;
        if (n < 0 || prazo.hasExpired())
            return false;
        QThread::msleep(5);
    }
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
