/*
 * Appends activity lines to a monthly table whose name comes from the moment's month and year, and
 * records each window, action name and table name once in a catalogue table shared by every month.
 * The public calls narrow down to one. GravaLogSistema supplies the current time,
 * GravaLogSistemaEm turns a failure into an error dialog, and the short GravaLinhaLogSistema picks
 * the Norvel database. The overload taking a BaseDados does the work: it writes the month row
 * first and catalogues afterwards. A catalogue failure therefore returns false after the month
 * row's grava has already succeeded.
 */
#include "core/LogSistema.h"

#include "core/BaseDados.h"
#include "core/Declaracao.h"
#include "core/Interacao.h"
#include "core/Tabela.h"

namespace {

// Catalogue of names used by every month table; its Campo values are cut to kTamanhoCampoCatalogo
// characters before lookup and insertion.
const QString kCatalogo = QStringLiteral("LogSys_Tipos.db");
constexpr int kTamanhoCampoCatalogo = 60;

// Catalogues `nome` under `tipo` unless some row already has that Campo (whatever its Tipo).
bool catalogaNome(Tabela& catalogo, const QString& tipo, const QString& nome, QString* erro)
{
    // Compared as stored: a longer name is kept cut to the field's size.
    const QString campo = nome.left(kTamanhoCampoCatalogo);
    // The lookup is on Campo alone, so a window and a table with the same name share one row,
    // under whichever Tipo was catalogued first.
    if (catalogo.localiza({QStringLiteral("Campo")}, {campo}))
        return true;
    catalogo.insere();
    catalogo.defineValor(QStringLiteral("Tipo"), tipo);
    catalogo.defineValor(QStringLiteral("Campo"), campo);
    // On a failed grava the pending insert is cancelled before the failure is reported, with the
    // message left in erro.
    if (!catalogo.grava(erro)) {
        catalogo.cancela();
        return false;
    }
    return true;
}

}  // namespace

QString NomeTabelaLogSistema(const QDate& data)
{
    // The month is padded to two digits and the year to four, so month 7 becomes "07" in the name.
    return QStringLiteral("LogSys_%1_%2.db")
        .arg(data.month(), 2, 10, QLatin1Char('0'))
        .arg(data.year(), 4, 10, QLatin1Char('0'));
}

DeclaracaoTabela DeclaracaoLogSistema(const QString& nomeTabela)
{
    // The key is the first seven fields, ending with AutoInc; Tabela and Log stay outside it. The
    // text sizes 60, 1 and 6 match the cuts GravaLinhaLogSistema applies before writing.
    return DeclaracaoTabela{
        nomeTabela,
        {
            CInt("Filial", true),
            CData("Data", true),
            CHora("Hora", true),
            CText("Janela", 60, true),
            CText("Acao", 1, true),
            CText("Usuario", 6, true),
            CAutoInc("AutoInc"),
            CText("Tabela", 30),
            CText("Log", 250),
        },
        {QStringLiteral("Filial"), QStringLiteral("Data"), QStringLiteral("Hora"),
         QStringLiteral("Janela"), QStringLiteral("Acao"), QStringLiteral("Usuario"),
         QStringLiteral("AutoInc")},
        {},
    };
}

QString NomeAcaoLogSistema(const QString& letra)
{
    // Built once, on the first call. The lookup is case-sensitive, so "i" gives an empty name just
    // as an unknown letter does.
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("L"), QStringLiteral("Login")},
        {QStringLiteral("A"), QStringLiteral("Acesso")},
        {QStringLiteral("C"), QStringLiteral("Consulta")},
        {QStringLiteral("E"), QStringLiteral("Editar")},
        {QStringLiteral("X"), QStringLiteral("Excluir")},
        {QStringLiteral("I"), QStringLiteral("Inserir")},
        {QStringLiteral("S"), QStringLiteral("Autentica Senha")},
        {QStringLiteral("R"), QStringLiteral("Relatorio")},
    };
    return nomes.value(letra);
}

void GravaLogSistema(int filial, const QString& janela, const QString& acao,
                     const QString& usuario, const QString& tabela, const QString& log)
{
    GravaLogSistemaEm(QDateTime::currentDateTime(), filial, janela, acao, usuario, tabela, log);
}

void GravaLogSistemaEm(const QDateTime& momento, int filial, const QString& janela,
                       const QString& acao, const QString& usuario, const QString& tabela,
                       const QString& log)
{
    QString erro;
    // The failure is only shown in a dialog; the caller gets no result.
    if (!GravaLinhaLogSistema(momento, filial, janela, acao, usuario, tabela, log, &erro))
        Dialogo().erro(QStringLiteral("Erro ao gravar log de sistema : \n") + erro + QStringLiteral("\n"));
}

bool GravaLinhaLogSistema(const QDateTime& momento, int filial, const QString& janela, const QString& acao,
                          const QString& usuario, const QString& tabela, const QString& log, QString* erro)
{
    return GravaLinhaLogSistema(BaseDados::Norvel(), momento, filial, janela, acao, usuario, tabela, log, erro);
}

bool GravaLinhaLogSistema(BaseDados& base, const QDateTime& momento, int filial, const QString& janela, const QString& acao,
                          const QString& usuario, const QString& tabela, const QString& log, QString* erro)
{
    // No pause before or after the line: each post is its own committed transaction and the
    // AutoInc field keeps equal lines of several workstations apart.
    const QString nomeAcao = NomeAcaoLogSistema(acao);
    // An empty user is written as "Nenhum", which fits the six-character Usuario field exactly.
    const QString quem = usuario.isEmpty() ? QStringLiteral("Nenhum") : usuario;
    // The table comes from `momento`, not from the clock, so a line with an earlier moment lands
    // in its own month's table.
    const QString nomeMes = NomeTabelaLogSistema(momento.date());

    // The catalogue and the month's table are created when missing.
    Tabela catalogo(base, kCatalogo);
    if (!catalogo.abre(erro))
        return false;

    {
        // Opened with the log declaration, so a month's first line gets a table with the log's
        // structure.
        Tabela mes(base, nomeMes, DeclaracaoLogSistema(nomeMes));
        if (!mes.abre(erro))
            return false;
        mes.insere();
        mes.defineValor(QStringLiteral("Filial"), filial);
        mes.defineValor(QStringLiteral("Data"), momento.date());
        mes.defineValor(QStringLiteral("Hora"), momento.time());
        // Longer texts are cut by their fields, key fields too, as the log always did.
        mes.defineValor(QStringLiteral("Janela"), janela.left(60));
        mes.defineValor(QStringLiteral("Acao"), acao.left(1));
        mes.defineValor(QStringLiteral("Usuario"), quem.left(6));
        mes.defineValor(QStringLiteral("Tabela"), tabela);
        mes.defineValor(QStringLiteral("Log"), log);
        if (!mes.grava(erro)) {
            mes.cancela();
            return false;
        }
        mes.fecha();
    }

    // Short-circuits: the first catalogue failure skips the rest and leaves its message in erro.
    // The letters J, A and T tag window, action and table names.
    if (!catalogaNome(catalogo, QStringLiteral("J"), janela, erro)
        || !catalogaNome(catalogo, QStringLiteral("A"), nomeAcao, erro)
        || !catalogaNome(catalogo, QStringLiteral("T"), tabela, erro))
        return false;
    catalogo.fecha();
    return true;
}
