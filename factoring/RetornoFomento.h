#pragma once
// The factoring edition's bank return: the records of the collection readers taken as the
// factoring run reads them (ItemRetorno), and the run itself: every line read and checked, the
// titles found and the questions asked first, then the titles settled in batches, each title's
// entries on its contratante with its settlement, and the file's one bank entry kept equal to
// what the file settled.

#include "collection/accounts/ContasBancarias.h"
#include "collection/returns/RetornoBanco.h"
#include "core/Dinheiro.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class BaseDados;

// One accepted detail of the file, handed from reading to settling.
struct ItemRetorno {
    int linha = 0;
    QString tipoRegistro;  // CNAB 400: "1" or "7"; CNAB 240: blank
    QString ocorrencia;
    QString nossoNumero;
    QString nossoNumeroAnterior;  // CNAB 240: the number as it was read before (RegistroRetorno)
    QString duplicata;
    int filial = 1;
    qint64 cliente = 0;
    QDate dataEnt;
    QDate dataVen;
    bool pelaChave = false;  // keyed CNAB 400: found by the key's branch and entry date, else by due date
    Dinheiro pago, juros, desconto, abatimento, outrasDespesas;
    QDate dataPag, dataCon;
    QDate dataPropria;  // the payment date the detail carries; null when it took the previous detail's
};

struct RetornoFomentoLido {
    LayoutRetorno layout = LayoutRetorno::Cnab400;
    int numeroLote = 0;     // the file's date as yyyymmdd
    QDate dataCabecalho;
    bool transito = false;  // CNAB 400 header "TRANSITO": settles, books nothing
    int linhas = 0;
    QList<ItemRetorno> itens;
    QStringList avisos;     // every detail left out, with its line, nosso número and why
    QDate creditoUltimo;    // credit date of the last detail read, found or not: the bank entry's month
};

// The file through the collection readers (refused whole on any bad line, a missing trailer or
// another bank's header), then the factoring rules: per-bank paid amount, type "7" keys and
// "a vista" markers, the T/U arming of CNAB 240 and bank 237's occurrences 24, 27 and 28. A CNAB
// 240 payment without its payment date, or with a zeroed credit date but for bank 001, is left
// out; a blank credit date is the payment date. A CNAB 400 payment without a date takes the
// previous dated detail's, and is left out when none came before it ("02" takes no date). Every
// detail left out has a line in `avisos`.
bool LeRetornoFomento(const QByteArray& bytes, const QString& banco, RetornoFomentoLido* lido, QString* erro);

// Accounting branch of the run's batch and account lists.
inline constexpr int FilialContabilRetornoFomento = 3;

struct OpcoesRetornoFomento {
    ContaBanco conta;        // the account chosen ("Banco")
    int tipoLoteCtb = 0;     // TipoLoteCtb of that account
    int contaBanco = 0;      // "Conta Banco"
    int contaJuros = 0;      // "Conta Juros"
    QString nomeBase;        // the proposed file name without ".RET": the bank entry's Cheque
    QString nomeArquivo;     // the file read
    QDate hoje = QDate::currentDate();
};

struct ResultadoRetornoFomento {
    int baixados = 0;        // details settled
    int registrados = 0;     // "02" numbers stored
    int jaBaixados = 0;      // details of titles found settled (or already in the register)
    int bloqueados = 0;      // titles left out whole: held by another workstation
    Dinheiro totalContabil;  // the file's bank entry
};

// "OK": false with its message when the accounts are not chosen, the file is refused, the
// account stays in use by another desk or the file is under way on another (nothing written),
// or a batch of titles was lost (the batches before it stand; reading the file again settles
// the rest). Titles are written in batches, each one commit with the file's bank entry.
bool BaixaRetornoFomento(BaseDados& base, const QByteArray& bytes, const OpcoesRetornoFomento& opcoes,
                         ResultadoRetornoFomento* resultado = nullptr);

// IniArqRem + day and month of "Data da Baixa" + the branch code + ".RET".
QString MontaNomeArquivoRetorno(const QString& iniArqRem, const QDate& dataBaixa, const QString& filialTexto);

// Stage "retornoFomento" (core/Etapas.h): inside the run's transaction after each title is
// written, with the count of titles written so far; "banco" once a batch wrote the file's bank
// entry, before its commit.
