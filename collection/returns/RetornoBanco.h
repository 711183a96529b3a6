#pragma once
// The bank return files (CNAB 400 with per-bank positions, FEBRABAN CNAB 240 segments T and U,
// segment T with per-bank positions) read into records. Pure functions over the file's bytes: every line is checked before any
// record is handed back, so a garbled or truncated file is refused whole.

#include "core/Dinheiro.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

enum class LayoutRetorno { Cnab400, Cnab240 };

// One title event of the file (CNAB 240: a segment T with its segment U).
struct RegistroRetorno {
    int linha = 0;            // 1-based line of the record (CNAB 240: the segment U's)
    QChar tipo;               // CNAB 400: the record type ('1', '7', or another the listing reads as '1'); CNAB 240: 'U'
    QString falha;            // CNAB 400, a type other than '1' and '7': what could not be read (the file stands)
    bool comChave = false;    // the title key UsoDaEmpresa ("*") is there
    bool colunasChaveVazias = false;  // CNAB 400: columns 38-56 all blank
    bool temSegmentoT = false;        // CNAB 240: a segment T came before this U
    int filial = 0;
    qint64 cliente = 0;       // from the key; type 7 without key: columns 39-44
    QString duplicata;        // trimmed
    QDate dataEnt;            // from the key
    QString ocorrencia;       // two digits, as written
    QDate dataOcorrencia;     // the payment date
    QDate dataVencimento;     // records without key; CNAB 240 segment T; bank 748 always
    bool vencimentoAVista = false;  // type 7 without key: a due date marking payment on presentation
    bool semCliente = false;  // type 7 with neither key nor customer code (39-44 blank): not ours
    QDate dataCredito;        // the bank's credit date; null when absent or not given by the bank
    QString nossoNumero;          // as the settlement keeps it
    // CNAB 240, a bank whose number was once read at FEBRABAN's columns: that reading, which the
    // register of processed records may hold for the record. Empty for the other banks.
    QString nossoNumeroAnterior;
    QString nossoNumeroListagem;  // as the listing prints it
    Dinheiro pago, juros, outrosCreditos, desconto, abatimento;
    Dinheiro tarifa;          // the bank's fee (CNAB 240: segment T's)
    Dinheiro outrasDespesas;
};

// What the readers show for a record with `semCliente`: its line and nosso número.
QString AvisoRegistroAlheio(const RegistroRetorno& r);
// Why a CNAB 240 record of bank `banco` ("033") is skipped when its segment T has no key: the
// column where that bank's key is read.
QString AvisoSegmentoTSemChave(const QString& banco);

// The lines the readers read, without their line ends, the empty line that ends them, what
// follows it or a final end-of-file byte, joined by "\n": a file's contents as the readers see them.
QByteArray LinhasLidasRetorno(const QByteArray& bytes);

struct ArquivoRetorno {
    LayoutRetorno layout = LayoutRetorno::Cnab400;
    QString bancoCabecalho;  // the bank number of the file header
    QString numeroRetorno;   // CNAB 400 header's return number, for the banks that have one
    int linhas = 0;          // lines read, header and trailer included
    QList<RegistroRetorno> registros;
};

// The layout by the first line: exactly 240 characters is CNAB 240, exactly 400 CNAB 400.
bool LayoutDoRetorno(const QByteArray& bytes, LayoutRetorno* layout, QString* erro);

// The file of the account whose bank number is `banco` ("001"). False with a message naming the
// line and the field when any line is not of the layout's width (its line end aside) or holds
// what cannot be read, when the header or trailer is missing or disagrees with the lines, when
// the header is of another bank, or when anything but blank lines follows an empty line.
// CNAB 400 details of a type other than "1" and "7" (banks' own records the settlement skips)
// come read as type "1", with what cannot be read in their `falha` instead of refusing the file.
bool RetornoCnab400(const QByteArray& bytes, const QString& banco, ArquivoRetorno* arquivo, QString* erro);
bool RetornoCnab240(const QByteArray& bytes, const QString& banco, ArquivoRetorno* arquivo, QString* erro);
// Layout decided by LayoutDoRetorno, then the reader of that layout.
bool LeRegistrosRetorno(const QByteArray& bytes, const QString& banco, ArquivoRetorno* arquivo, QString* erro);

// DDMMYY with the century "19" above "70" and "20" otherwise; blank or zeros is absent (null
// date, true). False for anything else that is no date.
bool DataRetornoAA(const QString& ddmmaa, QDate* data);

// The custody-cheque return file: a header (columns 1-47 all "0", file date YYYYMMDD at 70-77),
// details (cheque number 25-30, value 34-50 in cents) and a trailer (columns 1-47 all "9").
struct ChequeCustodia {
    int linha = 0;
    QString cheque;  // trimmed digits
    Dinheiro valor;
};
struct ArquivoCustodia {
    QDate data;
    QList<ChequeCustodia> cheques;
};
// False with a message naming the line when a line is short or unreadable, or the header or
// trailer is missing.
bool RetornoChequeCustodia(const QByteArray& bytes, ArquivoCustodia* arquivo, QString* erro);
