#pragma once
#include <QDateTime>
#include <QString>

class BaseDados;
struct DeclaracaoTabela;

// Appends one line to the company's monthly system activity log (LogSys_MM_YYYY).
void GravaLogSistema(int filial, const QString& janela, const QString& acao,
                     const QString& usuario, const QString& tabela, const QString& log);

// The same at a given moment (the month table and the line's date and time come from it).
void GravaLogSistemaEm(const QDateTime& momento, int filial, const QString& janela,
                       const QString& acao, const QString& usuario, const QString& tabela,
                       const QString& log);

// The same without a message: false with the error in `erro`. Inside an operation the line
// belongs to its transaction, so a failure can undo the whole.
bool GravaLinhaLogSistema(const QDateTime& momento, int filial, const QString& janela, const QString& acao,
                          const QString& usuario, const QString& tabela, const QString& log, QString* erro);
// The same in the log of `base` (a company reached from a store's posting).
bool GravaLinhaLogSistema(BaseDados& base, const QDateTime& momento, int filial, const QString& janela, const QString& acao,
                          const QString& usuario, const QString& tabela, const QString& log, QString* erro);

// "LogSys_03_2011.db" for March 2011.
QString NomeTabelaLogSistema(const QDate& data);
// Declaration of a month table of the log.
DeclaracaoTabela DeclaracaoLogSistema(const QString& nomeTabela);
// Name of an action letter ("I" -> "Inserir"); "" for any other letter.
QString NomeAcaoLogSistema(const QString& letra);
