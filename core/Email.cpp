/*
 * Builds a text file of tagged lines describing an e-mail and hands its path to an external mail
 * program named in the installation's ini file. The file holds seven header tags, the attachment
 * paths and the body lines wrapped to a width in a given font. EnviaEmail writes the file in
 * Windows-1252 with CRLF line ends before anything else, so the file is kept even when no program
 * is configured or the launch fails, and each message tells the user where it is. true means only
 * that the program was started.
 */
#include "core/Email.h"

#include "core/BaseDados.h"

#include "core/Impressao.h"
#include "core/Instalacao.h"
#include "core/Interacao.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QTextLayout>

QStringList QuebraCorpoEmail(const QString& corpo, const QFont& fonte, int largura)
{
    // "\r\n" is listed first so that it counts as one break, not two.
    QStringList paragrafos = corpo.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!paragrafos.isEmpty() && paragrafos.last().isEmpty())
        paragrafos.removeLast();  // a final line break opens no line
    QStringList linhas;
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& p : paragrafos) {
        if (p.isEmpty()) {
            // An empty paragraph stays as an empty body line.
            linhas << QString();
            continue;
        }
        QTextLayout layout(p, fonte);
        layout.setTextOption(opcao);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            // Each line is given the width before the next one is created, so text breaks at word
            // boundaries, or inside a word wider than largura.
            l.setLineWidth(largura);
            linhas << p.mid(l.textStart(), l.textLength());
        }
        layout.endLayout();
    }
    return linhas;
}

QStringList LinhasEmail(const QStringList& tags, const QString& corpo, const QString& anexos, const QFont& fonte)
{
    QStringList linhas;
    // There are always seven tag lines, 00 to 06. tags.value gives an empty string for any missing
    // tag.
    for (int i = 0; i <= 6; ++i)
        linhas << QStringLiteral("@NorvelMail?0%1?").arg(i) + tags.value(i);
    QStringList arquivos = anexos.split(QLatin1Char(';'));
    // An empty anexos, or a trailing ';', adds no empty attachment line.
    if (!arquivos.isEmpty() && arquivos.last().isEmpty())
        arquivos.removeLast();
    for (const QString& a : arquivos)
        linhas << QStringLiteral("@NorvelMail?10?") + a;
    for (const QString& l : QuebraCorpoEmail(corpo, fonte))
        linhas << QStringLiteral("@NorvelMail?99?") + l;
    return linhas;
}

QString ArquivoEmail(const QString& arquivo)
{
    // An empty name means Email_Comp.txt in the installation folder.
    return arquivo.isEmpty() ? QDir(Instalacao::diretorio()).filePath(QStringLiteral("Email_Comp.txt")) : arquivo;
}

bool EnviaEmail(const QString& arquivo, const QString& tag00, const QString& tag01, const QString& tag02,
                const QString& tag03, const QString& tag04, const QString& tag05, const QString& tag06,
                const QString& corpo, const QString& anexos, const QFont& fonte)
{
    const QString caminho = ArquivoEmail(arquivo);
    const QStringList linhas = LinhasEmail({tag00, tag01, tag02, tag03, tag04, tag05, tag06}, corpo, anexos, fonte);
    // QSaveFile replaces the target only on commit, so a failed write leaves no partial file.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || !PermissoesDeBanco(f.handle()) || f.write(ParaWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))) < 0
        || !f.commit()) {
        Dialogo().erro(QStringLiteral("Não foi possível gravar o arquivo do e-mail %1: %2").arg(caminho, f.errorString()));
        return false;
    }
    QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
    const QString programa = ini.value(QStringLiteral("Email/Programa")).toString().trimmed();
    if (programa.isEmpty()) {
        Dialogo().aviso(QStringLiteral("Nenhum programa de e-mail está configurado ([Email] Programa no xeva.ini): "
                                       "o e-mail não foi enviado.\nO arquivo ficou gravado em %1")
                            .arg(caminho));
        return false;
    }
    // The program runs detached, with "Env_Arq" and the file path as its arguments.
    if (!QProcess::startDetached(programa, {QStringLiteral("Env_Arq"), caminho})) {
        Dialogo().aviso(QStringLiteral("Não foi possível iniciar o programa de e-mail %1: o e-mail não foi enviado.\n"
                                       "O arquivo ficou gravado em %2")
                            .arg(programa, caminho));
        return false;
    }
    return true;
}
