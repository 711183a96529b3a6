#pragma once
// The mail hand-off: a tagged text file ("@NorvelMail?NN?" + value per line, CR LF, Windows-1252)
// that the suite's external mail program reads and sends. This program sends no mail itself.
// The mail program is the installation setting [Email] Programa of xeva.ini; it is started with
// the arguments "Env_Arq" and the file, never through a shell.

#include <QFont>
#include <QString>
#include <QStringList>

// The body as a 600-pixel text box with word wrap shows it in `fonte`: its own line breaks kept,
// each long line broken where the box would break it.
QStringList QuebraCorpoEmail(const QString& corpo, const QFont& fonte, int largura = 600);

// The lines of the hand-off file: tags 00 to 06 always, one "?10?" line per attachment of the
// ";"-separated list (a last empty piece dropped), one "?99?" line per wrapped body line.
QStringList LinhasEmail(const QStringList& tags, const QString& corpo, const QString& anexos, const QFont& fonte);

// Writes the file (`arquivo`, a local path; empty: "Email_Comp.txt" in the installation folder,
// replaced when it exists) and starts the mail program on it without waiting. A file that cannot
// be written, no program configured or one that cannot start is said to the user (the file stays
// written). `fonte` defaults to the application's font. True when the program was started.
bool EnviaEmail(const QString& arquivo, const QString& tag00, const QString& tag01, const QString& tag02,
                const QString& tag03, const QString& tag04, const QString& tag05, const QString& tag06,
                const QString& corpo, const QString& anexos, const QFont& fonte = QFont());

// The hand-off file EnviaEmail writes for `arquivo`.
QString ArquivoEmail(const QString& arquivo);
