// The demo installation's stored passwords: every public demo password is hashed once and its
// hash reused wherever the same password is set (each hash costs 64 MB of Argon2id), and each
// stored hash still checks.

#include "AplicacaoTeste.h"
#include "InstalacaoDemo.h"
#include "core/BaseDados.h"
#include "core/Senhas.h"

#include <QDirIterator>
#include <QMap>
#include <QSet>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// Every stored hash of the installation by the table (or file) that keeps it.
QMap<QString, QSet<QString>> HashesGuardados(const QString& pasta)
{
    QMap<QString, QSet<QString>> hashes;
    QDirIterator it(pasta, {QStringLiteral("dados.db")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        BaseDados b;
        QString erro;
        EXPECT_TRUE(b.abreArquivo(it.next(), false, &erro)) << erro.toStdString();
        QSqlQuery tabelas(b.conexao());
        tabelas.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        while (tabelas.next()) {
            const QString tabela = tabelas.value(0).toString();
            QSqlQuery q(b.conexao());
            q.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(tabela));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    if (SenhaEhHash(q.value(i).toString()))
                        hashes[tabela.toLower()] << q.value(i).toString();
        }
    }
    QSettings ini(pasta + QStringLiteral("/xeva.ini"), QSettings::IniFormat);
    for (const QString& chave : ini.allKeys())
        if (SenhaEhHash(ini.value(chave).toString()))
            hashes[QStringLiteral("xeva.ini")] << ini.value(chave).toString();
    return hashes;
}

}  // namespace

TEST(SenhasDemo, CadaSenhaPublicaTemUmHashSoQueConfere)
{
    GaranteAplicacao();
    InstalacaoDemo demo;
    ASSERT_TRUE(demo.criada()) << demo.erro().toStdString();

    const struct {
        const char* onde;
        RegraSenha regra;
        QStringList senhas;  // the distinct public passwords kept there
    } casos[] = {
        {"acesso", RegraSenha::Acesso, {"ADMIN", "RECEBER", "PAGAR", "ENTRA", "BAIXA"}},
        {"usuarios", RegraSenha::Usuario, {"admin1", "suporte", "caixa1", "antigo"}},
        {"vendedor", RegraSenha::Exata, {"ana123", "carla"}},
        {"xeva.ini", RegraSenha::Exata, {"kuv482"}},
    };
    const auto hashes = HashesGuardados(demo.dir());
    int conferidos = 0;
    for (const auto& c : casos) {
        const QSet<QString> guardados = hashes.value(QString::fromLatin1(c.onde));
        // More distinct hashes than passwords: the same password was hashed again.
        ASSERT_EQ(guardados.size(), c.senhas.size()) << c.onde;
        QSet<QString> achadas;
        for (const QString& h : guardados)
            for (const QString& s : c.senhas)
                if (!achadas.contains(s) && ConfereSenha(s, h, c.regra)) {
                    achadas << s;
                    break;
                }
        EXPECT_EQ(achadas.size(), c.senhas.size()) << c.onde;
        conferidos += guardados.size();
    }
    int total = 0;
    for (const auto& h : hashes)
        total += h.size();
    EXPECT_EQ(total, conferidos) << "a stored hash outside the public demo passwords";
}
