#pragma once
// Hand-off files read by outside programs: an SQLite file holding one table of text fields and
// its rows, written whole under a temporary name in the destination folder and renamed over the
// file there, so the reader never meets a half-written file.

#include <QList>
#include <QString>
#include <QStringList>

struct CampoTransferencia {
    QString nome;
    int tamanho;  // texts longer than this are cut
};

// Writes `pasta`/`arquivo` with the table `tabela`. False with `erro` when the folder, the file
// or the rename fails; nothing is left behind then (an earlier file stays as it was).
bool GravaArquivoTransferencia(const QString& pasta, const QString& arquivo, const QString& tabela,
                               const QList<CampoTransferencia>& campos, const QList<QStringList>& linhas,
                               QString* erro = nullptr);
