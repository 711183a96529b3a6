#include "core/Instalacao.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
QString g_dir;

QString normalizaWindows(QString p)
{
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (p.contains(QStringLiteral("\\\\")))
        p.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return p;
}

// Walks `partes` below `raiz`, matching each existing entry without regard to case;
// parts that do not exist yet keep their spelling.
QString resolveSemCaixa(const QString& raiz, const QStringList& partes)
{
    QString atual = raiz;
    bool existe = true;
    for (const QString& parte : partes) {
        QString escolhido = parte;
        if (existe) {
            QDir d(atual);
            const QStringList entradas = d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            bool achou = false;
            for (const QString& e : entradas)
                if (e == parte) { escolhido = e; achou = true; break; }
            if (!achou)
                for (const QString& e : entradas)
                    if (e.compare(parte, Qt::CaseInsensitive) == 0) { escolhido = e; achou = true; break; }
            existe = achou;
        }
        atual += QLatin1Char('/') + escolhido;
    }
    return atual;
}
}

namespace Instalacao {

QString diretorio()
{
    if (g_dir.isEmpty())
        g_dir = qEnvironmentVariable("XEVA_INSTALACAO");
    return g_dir;
}

void defineDiretorio(const QString& dir)
{
    g_dir = dir.isEmpty() ? QString() : QFileInfo(dir).absoluteFilePath();
}

QString caminhoWindows() { return QStringLiteral("C:\\Arquivos de programas\\Norvel"); }

QString arquivoConfiguracao() { return diretorio() + QStringLiteral("/xeva.ini"); }

QString raizDados()
{
    QSettings ini(arquivoConfiguracao(), QSettings::IniFormat);
    const QString r = ini.value(QStringLiteral("Instalacao/DiretorioDados")).toString();
    if (r.isEmpty())
        return diretorio() + QStringLiteral("/dados");
    return QDir::isAbsolutePath(r) ? r : diretorio() + QLatin1Char('/') + r;
}

QString caminhoAlias()
{
    QSettings ini(arquivoConfiguracao(), QSettings::IniFormat);
    return ini.value(QStringLiteral("Norvel/Path"), QStringLiteral("C:\\")).toString();
}

QString caminhoReal(const QString& caminho)
{
    QString p = normalizaWindows(caminho.trimmed());
    if (p.isEmpty())
        return {};
    QStringList partes;
    QString raiz;
    const QString inst = normalizaWindows(caminhoWindows());
    if (p.compare(inst, Qt::CaseInsensitive) == 0
        || p.startsWith(inst + QLatin1Char('\\'), Qt::CaseInsensitive)) {
        raiz = diretorio();
        partes = p.mid(inst.size()).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    } else if (p.size() >= 2 && p[1] == QLatin1Char(':') && p[0].isLetter()) {
        raiz = raizDados();
        partes = p.mid(2).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
        // Drives other than C: keep their letter as a folder of the data root.
        if (p[0].toUpper() != QLatin1Char('C'))
            partes.prepend(QString(p[0].toUpper()));
    } else {
        raiz = raizDados();
        partes = p.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    }
    for (const QString& parte : partes)
        if (parte == QStringLiteral("..") || parte == QStringLiteral("."))
            return {};
    if (raiz.isEmpty())
        return {};
    return resolveSemCaixa(raiz, partes);
}

QString arquivoBase(const QString& pastaWindows)
{
    const QString r = caminhoReal(pastaWindows);
    return r.isEmpty() ? QString() : r + QStringLiteral("/dados.db");
}

bool usaPostgres()
{
    QSettings ini(arquivoConfiguracao(), QSettings::IniFormat);
    return ini.childGroups().contains(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive);
}

bool configuracaoPostgres(ConfiguracaoPostgres& cfg, QString* erro)
{
    QSettings ini(arquivoConfiguracao(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("PostgreSQL"));
    cfg.host = ini.value(QStringLiteral("Host")).toString();
    cfg.porta = ini.value(QStringLiteral("Porta"), 5432).toInt();
    cfg.banco = ini.value(QStringLiteral("Banco")).toString();
    cfg.usuario = ini.value(QStringLiteral("Usuario")).toString();
    const QString arqSenha = ini.value(QStringLiteral("ArquivoSenha")).toString();
    QString invalido;
    auto segundos = [&](const char* chave, int padrao, int minimo) {
        const QVariant v = ini.value(QLatin1String(chave));
        if (!v.isValid() || v.toString().trimmed().isEmpty())
            return padrao;
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        if (!ok || n < minimo || n > 86400) {
            invalido = QLatin1String(chave);
            return padrao;
        }
        return n;
    };
    cfg.esperaBloqueio = segundos("TempoEsperaBloqueio", 5, 1);
    cfg.transacaoOciosa = segundos("TempoTransacaoOciosa", 60, 1);
    cfg.keepaliveOcioso = segundos("KeepaliveOcioso", 20, 1);
    cfg.keepaliveIntervalo = segundos("KeepaliveIntervalo", 5, 1);
    cfg.keepaliveContagem = segundos("KeepaliveContagem", 4, 1);
    cfg.sslModo = ini.value(QStringLiteral("SslModo")).toString().trimmed().toLower();
    ini.endGroup();
    if (cfg.host.isEmpty() || cfg.banco.isEmpty() || cfg.usuario.isEmpty()) {
        if (erro)
            *erro = QStringLiteral("Configuração do servidor PostgreSQL incompleta em %1 (Host, Banco e Usuario)")
                        .arg(arquivoConfiguracao());
        return false;
    }
    if (!invalido.isEmpty()) {
        if (erro)
            *erro = QStringLiteral("Valor inválido para %1 na seção [PostgreSQL] de %2 (um número de segundos)")
                        .arg(invalido, arquivoConfiguracao());
        return false;
    }
    static const QStringList modosSsl = {QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"),
                                         QStringLiteral("require"), QStringLiteral("verify-ca"),
                                         QStringLiteral("verify-full")};
    if (!cfg.sslModo.isEmpty() && !modosSsl.contains(cfg.sslModo)) {
        if (erro)
            *erro = QStringLiteral("SslModo inválido na seção [PostgreSQL] de %1: use disable, allow, prefer, require, "
                                   "verify-ca ou verify-full")
                        .arg(arquivoConfiguracao());
        return false;
    }
    cfg.senha = qEnvironmentVariable("XEVA_PG_SENHA");
    if (cfg.senha.isEmpty() && !arqSenha.isEmpty()) {
        const QString caminho = QDir::isAbsolutePath(arqSenha) ? arqSenha : diretorio() + QLatin1Char('/') + arqSenha;
        QFile f(caminho);
        const QFileDevice::Permissions alheias = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                 | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        if (f.permissions() & alheias) {
            if (erro)
                *erro = QStringLiteral("O arquivo de senha %1 não pode ser legível por outros usuários (use chmod 600)")
                            .arg(caminho);
            return false;
        }
        if (!f.open(QIODevice::ReadOnly)) {
            if (erro)
                *erro = QStringLiteral("Não foi possível ler o arquivo de senha %1").arg(caminho);
            return false;
        }
        cfg.senha = QString::fromUtf8(f.readLine()).trimmed();
    }
    return true;
}

QString arquivoAoLado(const QString& nome)
{
    return resolveSemCaixa(diretorio(), {nome});
}

}  // namespace Instalacao
