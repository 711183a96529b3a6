#pragma once
// The SPC registration routines behind the three inclusion forms, the withdrawal bulletin, the
// deletion of a withdrawal row and the register of old titles. The forms' printing is the
// windows' business; these read and change the rows.

#include "core/Dinheiro.h"
#include "titles/ChaveDuplicata.h"

#include <QDate>
#include <QList>
#include <QString>

class BaseDados;

// Model 1: the customer's receivable titles in the ranges with an open amount above 0.
struct FiltroSpc1 {
    int docInicial = 0, docFinal = 999999;
    QDate emissaoInicial, emissaoFinal, vencimentoInicial, vencimentoFinal;
};
struct TitulosSpc1 {
    QDate dataVenda;       // entry date of the first open title
    QString documentos;    // "A-1/B-2/"
    Dinheiro total;
};
// False after the message: "O cliente não possui títulos em aberto no período!" or a database error.
bool TitulosAbertosSpc(BaseDados& base, int codClifor, const FiltroSpc1& f, TitulosSpc1* r);

// Model 2: the customer's balances recomputed, then its receivable titles with Saldo > 0 and
// Dias > 29 (edition 51 also those whose number begins with "RN").
struct TituloSpc {
    ChaveDuplicata chave;
    int vendedor = 0;
    QDate emissao, vencimento;
    Dinheiro valor, saldo;
    qint64 dias = 0;
    bool regSpc = false;
};
bool TitulosSpc2(BaseDados& base, int codClifor, QList<TituloSpc>* titulos);
// "Imprimir" of model 2: RegSpc true, NumRegSpc the title number, guarantor and remarks.
bool MarcaTituloSpc(BaseDados& base, const ChaveDuplicata& t, const QString& afiancado, const QString& observacoes);
// "Reenviar" (access code 188): RegSpc false and NumRegSpc empty, so it can be sent again.
bool ReenviaTituloSpc(BaseDados& base, const ChaveDuplicata& t);
// The "Reg.SPC" column of the old titles' register: ticking also numbers the title (as model 2
// does), so a later withdrawal row has its document; clearing empties the number.
bool DefineRegSpc(BaseDados& base, const ChaveDuplicata& t, bool registrado);

// Model 3: a returned cheque kept in Cheque.DB with Conta "SPC" until the form is printed.
struct ChequeSpc {
    int banco = 0;
    QString agencia, cheque, motivo, afiancado, observacoes;
    Dinheiro valor;
    QDate emissao;
    int cliente = 0;
};
// Refused (with the message) when the cheque is already kept.
bool GuardaChequeSpc(BaseDados& base, const ChequeSpc& c);
// The branch's kept cheques, in key order.
bool ChequesSpc(BaseDados& base, QList<ChequeSpc>* cheques);
// "Concluir": the branch's kept cheques are deleted only when the preview printed.
bool ConcluiChequesSpc(BaseDados& base, bool impresso);

// A row of RegSpc.DB.
struct RegistroSpc {
    int filial = 0;
    qint64 cliente = 0;
    QString documento, tipo, nome;
    QDate emissao;
    bool imprimiu = false;
};
bool RegistrosSpc(BaseDados& base, QList<RegistroSpc>* r);
// The bulletin's "Os Registros foram impressos?" answered Yes: every selected row marked, in one
// transaction (a row selected twice is marked once).
bool MarcaImpressosSpc(BaseDados& base, const QList<RegistroSpc>& selecao);
// "Excluir": printed rows only, after access code 121 and the confirmation.
bool ExcluiRegistroSpc(BaseDados& base, const RegistroSpc& r);

// The register of old titles: customers with titles of document type 99, Saldo > 0 and
// Dias > 29, and those titles of one customer.
struct ClienteSpc {
    qint64 codigo = 0;
    QString nome, cidade;
};
bool ClientesRegistraSpc(BaseDados& base, QList<ClienteSpc>* clientes);
// The customer picker of the inclusion forms: the current branch's customers, by code.
bool ClientesFilialSpc(BaseDados& base, QList<ClienteSpc>* clientes);
bool TitulosRegistraSpc(BaseDados& base, qint64 cliente, QList<TituloSpc>* titulos);
