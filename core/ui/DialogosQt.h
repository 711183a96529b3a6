#pragma once
// Qt's own dialogs (files, printing, colours): their texts in Brazilian Portuguese and the
// folder a file dialog starts in.

#include <QString>

// Loads Qt's Portuguese texts (qt6-translations-l10n) into the application, with the types of a
// file dialog's list they lack; false when the package is missing, and Qt's dialogs then stay
// in English.
bool InstalaTraducoesQt();

// Once per application: Qt's own file dialog writes a file's date in the program's format (not
// the system's, which may be English) and sizes its date column for it.
void InstalaColunasDialogoArquivo();

// The root folder of the program's drive ("\" of a file dialog), under the data root; created
// when missing, so the dialog opens there and not in the current folder.
QString PastaRaizDialogo();
// `proposto` (a file name, or a path in the stored Windows form) placed where a dialog that starts
// at the root shows it: a name alone goes into that root.
QString NaPastaRaizDialogo(const QString& proposto);
