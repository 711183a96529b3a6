#pragma once
// Utilities over many customer records at once.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class BaseDados;
struct DadosSessao;

// The credit limit of the branch's customers whose last purchase is before `dataBase` becomes 0;
// customers without a last purchase and suppliers are left alone. False after the message.
bool ZeraLimiteCredito(BaseDados& base, int filial, const QDate& dataBase);

// --- Customers registered twice (CLIDUPLO, filled outside) ---

struct RegistroDuplo {
    int filial = 0;
    int codigo = 0;
    QString nome;
    QString endereco;
    QString cidade;
    QString telefone;
    QDate ultimaCompra;
};

// The names still pending (CONTRATO 0), each once, in name order.
QStringList NomesDuplosPendentes(BaseDados& base, QString* erro = nullptr);
// The registrations listed under a name.
QList<RegistroDuplo> RegistrosDuplos(BaseDados& base, const QString& nome, QString* erro = nullptr);

// Folders whose titles follow a merge: the chain's seven stores (drive + "NORVEL\LOJA01" to
// "07", or the chain folder set for edition 51) and the company's own folder, each once.
QStringList PastasUniaoDuplos(const DadosSessao& s);

// Merges the registrations listed under `nome` in branch `filial` into the kept code: in each
// folder of `pastas`, one transaction moves the titles, settlements and their key rows of the
// other listed codes to `codigo`; then one transaction of `atual` deletes their Clifor and
// Clifor2 rows and marks the branch's rows of the name done. Only customers (Sistema "0") are
// touched, and only the listed codes. A failing folder is named and nothing is deleted or
// marked; a second run finishes the work. `antesDeConfirmar` is called inside each folder's
// transaction (and with "" inside the last one) before its commit. False after the message.
bool UneClientesDuplos(BaseDados& atual, const QString& nome, int filial, int codigo, const QStringList& pastas,
                       const std::function<void(const QString& pasta)>& antesDeConfirmar = {});

// --- Customer list as a text file ---

// The export file as the installation sets it ([Clientes] ArquivoCadastroTexto of xeva.ini,
// default "C:\CLIENTES.TXT"), as a real path; empty when it would leave its root. The data
// root is made when the file goes straight into it.
QString ArquivoCadastroClientesTexto();
// The lines of one customer: name, address and number, city and state, the phones only when
// Telefone1 is filled, a line with one blank.
QStringList LinhasClienteTexto(const QString& nome, const QString& endereco, const QVariant& numero,
                               const QString& cidade, const QString& estado, const QString& telefone1,
                               const QString& telefone2);
// Writes the branch's active customers whose name sorts at or after "A" (Windows-1252 bytes),
// in name order, CR LF; the file is replaced only when it was written whole. False after
// "Erro na abertura do Arquivo " or the write error.
bool GeraCadastroClientesTexto(BaseDados& base, int filial, const QString& arquivo);
