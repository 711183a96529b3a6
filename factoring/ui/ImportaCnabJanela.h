#pragma once
// The remittance import as the aditivo registry runs it: the file dialog, the panel
// "Aguarde processamento..." over the registry, and the review window of the sacados read.

#include "factoring/ImportaCnab.h"

#include <QDialog>
#include <functional>

class QPlainTextEdit;
class QTableWidget;

// "Lista de clientes lidos / importados :": the rows edited in place, the "Cnpj Incorreto :" lines below.
class TfoClientesImportados : public QDialog {
    Q_OBJECT
public:
    // `web`: the web import's columns (phones and registration instead of the file's address).
    TfoClientesImportados(QList<RevisaoSacado>& linhas, const QStringList& incorretos, QWidget* pai = nullptr,
                          bool web = false);
    QTableWidget* grade;
    QPlainTextEdit* memoCnpj;

protected:
    void done(int r) override;

private:
    QList<RevisaoSacado>& m_linhas;
    bool m_web = false;
};

// Runs the import into the registry's aditivo `a`, `registro` covered by the panel meanwhile.
ResultadoImportacao ImportaCnabAditivo(QWidget* registro, const AditivoAtual& a);
// The web import into the registry's aditivo, through the window of the web titles.
ResultadoImportacao ImportaWebAditivo(QWidget* registro, const AditivoAtual& a);
// The file dialog (tests answer it themselves).
void DefineEscolhaArquivoRemessa(std::function<QString(QWidget*)> f);
