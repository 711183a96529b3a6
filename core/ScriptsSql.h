#pragma once
// The database update scripts: a fixed, numbered list of statements that bring a company's
// tables up to date, each run once per company folder, with its status in ScriptsSql.db.

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class BaseDados;

// A built-in script. `tabela` is the file it changes: when that table exists, its declared
// columns are added before the run; a missing table makes the script fail.
struct ScriptSql {
    int codigo = 0;
    QDate dataCad;
    QString descricao;
    QString sql;
    QString tabela;
};

// The built-in list, in script order. The statements are the same text on both backends.
const QList<ScriptSql>& ScriptsAtualizacao();

// One row of the window's list: the ScriptsSql.db fields.
struct LinhaScript {
    int CodScript = 0;
    QString DescScriptRes;
    QDate DataCadScript;
    QDate DataTentativa;
    QString Status;  // "" not run, "Ok", "Er"
    QString SqlScript;
    QString SqlRetorno;
};

class ListaScripts {
public:
    explicit ListaScripts(BaseDados& base);

    // Builds the list from the program, with date, status and message of each script's row
    // (ScriptsSql.db is created when the folder lacks it). False with the message when the
    // table cannot be read.
    bool carrega(QString* erro = nullptr);
    const QList<LinhaScript>& linhas() const { return m_linhas; }
    int total() const { return int(m_linhas.size()); }
    int rodados() const;    // "Ok"
    int pendentes() const;  // status empty ("Er" is neither)

    // Runs one script: its statement and its "Ok" row commit together; a failing statement is
    // rolled back and its "Er" row is written with the database's message. True when "Ok".
    bool RodaScriptSelecionado(int indice);
    // "Rodar Script's": every script not "Ok", in order; `avanca` after each script, run or not.
    void RodaScripts(const std::function<void(int feitos)>& avanca = {});
    // "Marcar Script como não RODADO": the list row only; the table keeps its row until the next run.
    void MarcaNaoRodado(int indice);

    std::function<QDate()> hoje = [] { return QDate::currentDate(); };

private:
    bool gravaLinha(const LinhaScript& l, QString* erro);

    BaseDados* m_base;
    QList<LinhaScript> m_linhas;
};

// "Existem N scripts a serem rodados em sua base." ... (the notice before the window).
QString AvisoScriptsPendentes(int pendentes);
