// The files the clerks' group shares (bank files, bureau files, hand-off files) follow the
// databases' rule: owner and group as the umask allows, never other users.
#include "EmpresaTeste.h"
#include "collection/bureaus/ArquivosBureau.h"
#include "collection/remittance/RemessaCobranca.h"
#include "core/ArquivoEntrega.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class PermissoesArquivos : public EmpresaTeste {};

mode_t modo(const QString& caminho)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(caminho).constData(), &st), 0) << caminho.toStdString();
    return st.st_mode & 0777;
}

TEST_P(PermissoesArquivos, ArquivosCompartilhadosSeguemARegraDosBancos)
{
    const QString pasta = inst.dir() + QStringLiteral("/saida");
    ASSERT_TRUE(QDir().mkpath(pasta));
    const struct {
        mode_t umask;
        mode_t esperado;
    } casos[] = {{007, 0660}, {022, 0640}, {077, 0600}};
    for (const auto& c : casos) {
        const mode_t antes = ::umask(c.umask);
        const QString remessa = pasta + QStringLiteral("/CB%1.REM").arg(c.umask);
        bool gravada = false;
        const bool ok = GravaArquivoComOperacao(
            *base, ContaBanco{}, remessa, QString(),
            [](QStringList* linhas, QString*) {
                *linhas << QStringLiteral("0REMESSA");
                return true;
            },
            &gravada);
        const QString bureau = pasta + QStringLiteral("/SCI%1.TXT").arg(c.umask);
        const bool okBureau = GravaArquivoBureau(bureau, {QStringLiteral("LINHA")});
        const QString entrega = pasta + QStringLiteral("/TMP%1.db").arg(c.umask);
        QString erro;
        const bool okEntrega = GravaArquivoEntrega(entrega, QStringLiteral("TMP112"), {CText("Nome", 10)},
                                                   {{QStringLiteral("A")}}, &erro);
        ::umask(antes);
        ASSERT_TRUE(ok && gravada) << inst.dialogos.registro.join('|').toStdString();
        ASSERT_TRUE(okBureau);
        ASSERT_TRUE(okEntrega) << erro.toStdString();
        EXPECT_EQ(modo(remessa), c.esperado) << std::oct << c.umask;
        EXPECT_EQ(modo(bureau), c.esperado) << std::oct << c.umask;
        EXPECT_EQ(modo(entrega), c.esperado) << std::oct << c.umask;
    }
}

INSTANTIATE_TEST_SUITE_P(Bases, PermissoesArquivos, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
