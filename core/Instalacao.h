#pragma once
// The installation folder (one per workstation) and the one routine that turns the paths the
// program keeps as the original wrote them (drive, backslashes) into real places.

#include <QString>

namespace Instalacao {

// The installation folder: --instalacao DIR, else XEVA_INSTALACAO.
QString diretorio();
void defineDiretorio(const QString& dir);

// The installation's own Windows path ("C:\Arquivos de programas\Norvel").
QString caminhoWindows();

// xeva.ini of the installation (the program's own settings).
QString arquivoConfiguracao();
// Root under which other drives' folders live: [Instalacao] DiretorioDados, default <inst>/dados.
QString raizDados();
// Path of the alias "Norvel" as configured: [Norvel] Path, default "C:\".
QString caminhoAlias();

// A path as the stored settings write it (a Windows path) -> a real local path; empty when it would leave its root.
// The installation's own Windows path maps to the installation folder; any other drive and
// its folders to the same folders under the data root, matched without regard to case.
QString caminhoReal(const QString& caminhoWindows);
// The SQLite file of a company or store folder.
QString arquivoBase(const QString& pastaWindows);

// Where the companies' databases live. Without a [PostgreSQL] section in xeva.ini, SQLite files.
struct ConfiguracaoPostgres {
    QString host;
    int porta = 5432;
    QString banco;
    QString usuario;
    QString senha;  // from XEVA_PG_SENHA or the owner-only file named by ArquivoSenha
    // Seconds: a lock wait, an idle transaction before the server ends it, and the keepalives.
    int esperaBloqueio = 5;
    int transacaoOciosa = 60;
    int keepaliveOcioso = 20;
    int keepaliveIntervalo = 5;
    int keepaliveContagem = 4;
    QString sslModo;  // libpq's sslmode; empty: libpq's default
};
bool usaPostgres();
// The server settings; false with a message in `erro` when they are incomplete or the
// password file may be read by others.
bool configuracaoPostgres(ConfiguracaoPostgres& cfg, QString* erro = nullptr);

// Full path of a file "beside the program" (Login.ini, Servidor.txt ...).
QString arquivoAoLado(const QString& nome);

}  // namespace Instalacao
