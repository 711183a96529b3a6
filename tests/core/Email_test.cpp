// The mail hand-off file and the start of the mail program: tags, attachments, the body wrapped at
// 600 pixels, CR LF and Windows-1252, the program's arguments, and the message when it is missing.

#include "AplicacaoTeste.h"
#include "InstalacaoTeste.h"
#include "core/Email.h"
#include "core/Impressao.h"
#include "core/Instalacao.h"

#include <QFile>
#include <QFontMetrics>
#include <QSettings>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

QFont fonteFixa()
{
    QFont f(QStringLiteral("Liberation Mono"));
    f.setPixelSize(10);
    return f;
}

QStringList com(const char* tag, const QStringList& valores)
{
    QStringList r;
    for (const QString& v : valores)
        r << QString::fromLatin1(tag) + v;
    return r;
}

const QStringList cabecalho{
    "@NorvelMail?00?C:\\NORVEL\\MATRIZ", "@NorvelMail?01?a@x.com.br;b@y.com.br", "@NorvelMail?02?",
    "@NorvelMail?03?Duplicatas em aberto", "@NorvelMail?04?MATRIZ", "@NorvelMail?05?", "@NorvelMail?06?",
};

TEST(Email, LinhasDoArquivoPorAnexoEPorLinhaDoCorpo)
{
    GaranteAplicacao();
    const QStringList tags{"C:\\NORVEL\\MATRIZ", "a@x.com.br;b@y.com.br", "", "Duplicatas em aberto", "MATRIZ", "", ""};
    const struct {
        const char* anexos;
        const char* corpo;
        QStringList anexosEsperados;
        QStringList corpoEsperado;
    } casos[] = {
        {"/tmp/a.pdf;/tmp/b b.pdf", "", {"/tmp/a.pdf", "/tmp/b b.pdf"}, {}},
        {"/tmp/a.pdf;", "Prezado,\r\n\r\nSegue.", {"/tmp/a.pdf"}, {"Prezado,", "", "Segue."}},
        {"", "um\ndois\r\ntrês\r\n", {}, {"um", "dois", "três"}},
    };
    for (const auto& c : casos) {
        const QStringList linhas =
            LinhasEmail(tags, QString::fromUtf8(c.corpo), QString::fromUtf8(c.anexos), fonteFixa());
        EXPECT_EQ(linhas, cabecalho + com("@NorvelMail?10?", c.anexosEsperados) + com("@NorvelMail?99?", c.corpoEsperado))
            << c.anexos << " / " << c.corpo;
    }

    // One long line: several lines, each within the 600 pixels, nothing lost between them.
    QStringList palavras;
    for (int i = 0; i < 60; ++i)
        palavras << QStringLiteral("palavra%1").arg(i);
    const QString longa = palavras.join(QLatin1Char(' '));
    const QStringList quebradas = QuebraCorpoEmail(longa, fonteFixa());
    ASSERT_GT(quebradas.size(), 1);
    const QFontMetrics m(fonteFixa());
    for (const QString& l : quebradas) {
        EXPECT_LE(m.horizontalAdvance(l.trimmed()), 600) << l.toStdString();
        EXPECT_FALSE(l.trimmed().isEmpty());
    }
    EXPECT_EQ(quebradas.join(QString()), longa);
    // A narrower font's line holds more: the wrap follows the font given.
    QFont menor = fonteFixa();
    menor.setPixelSize(5);
    EXPECT_LT(QuebraCorpoEmail(longa, menor).size(), quebradas.size());
}

class EmailPrograma : public ::testing::Test {
protected:
    void SetUp() override { GaranteAplicacao(); }
    void programa(const QString& p)
    {
        QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Email/Programa"), p);
    }
    QByteArray arquivo(const QString& caminho)
    {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        return f.readAll();
    }
    InstalacaoTeste inst;
};

TEST_F(EmailPrograma, ProgramaRecebeEnvArqEOArquivoSemShell)
{
    // A stand-in mail program that hands its arguments back through a pipe the test waits on.
    const QString fifo = inst.arquivo(QStringLiteral("argumentos"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString script = inst.arquivo(QStringLiteral("correio falso.sh"));
    {
        QFile s(script);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(fifo) + "'\n");
    }
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    programa(script);
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);

    const QString destino = inst.arquivo(QStringLiteral("mail; echo x $(id).txt"));
    EXPECT_TRUE(EnviaEmail(destino, QStringLiteral("C:\\NORVEL\\MATRIZ"), QStringLiteral("a@x.com.br;b@y.com.br"), {},
                           QStringLiteral("Duplicatas em aberto"), QStringLiteral("MATRIZ"), {}, {},
                           QStringLiteral("Cobrança de março"), QStringLiteral("/tmp/a.pdf;/tmp/b.pdf"), fonteFixa()));
    QByteArray recebido;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        ASSERT_GT(poll(&p, 1, 20000), 0) << "o programa de e-mail não respondeu";
        char buf[512];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            recebido.append(buf, n);
            continue;
        }
        if (n == 0 && !recebido.isEmpty())
            break;
    }
    ::close(fd);
    EXPECT_EQ(QString::fromLocal8Bit(recebido), QStringLiteral("Env_Arq\n") + destino + QLatin1Char('\n'));

    const QByteArray esperado =
        ParaWindows1252((cabecalho + QStringList{"@NorvelMail?10?/tmp/a.pdf", "@NorvelMail?10?/tmp/b.pdf",
                                                 QStringLiteral("@NorvelMail?99?Cobrança de março")})
                            .join(QStringLiteral("\r\n")) +
                        QStringLiteral("\r\n"));
    EXPECT_EQ(arquivo(destino), esperado);
    EXPECT_TRUE(esperado.contains("Cobran\xe7" "a de mar\xe7o"));
    EXPECT_TRUE(inst.dialogos.registro.isEmpty());
}

TEST_F(EmailPrograma, SemProgramaOuQueNaoIniciaAvisaEODeixaGravado)
{
    const QString padrao = inst.arquivo(QStringLiteral("Email_Comp.txt"));
    for (const QString& p : {QString(), inst.arquivo(QStringLiteral("nao-existe"))}) {
        programa(p);
        QFile::remove(padrao);
        inst.dialogos.registro.clear();
        EXPECT_FALSE(EnviaEmail({}, {}, QStringLiteral("a@x.com.br"), {}, QStringLiteral("Assunto"), {}, {}, {},
                                QStringLiteral("Texto"), {}, fonteFixa()));
        const QStringList avisos = inst.dialogos.textos(QStringLiteral("aviso"));
        ASSERT_EQ(avisos.size(), 1) << p.toStdString();
        EXPECT_TRUE(avisos.first().contains(QStringLiteral("o e-mail não foi enviado"))) << avisos.first().toStdString();
        EXPECT_TRUE(avisos.first().contains(padrao));
        EXPECT_TRUE(arquivo(padrao).startsWith("@NorvelMail?00?\r\n@NorvelMail?01?a@x.com.br\r\n"));
        EXPECT_TRUE(arquivo(padrao).endsWith("@NorvelMail?99?Texto\r\n"));
    }
}

}  // namespace
