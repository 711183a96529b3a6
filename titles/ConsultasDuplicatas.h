#pragma once
// The clerk's views of titles: a customer's account (recomputed and saved as it opens), titles by
// due or issue date with their totals and the bank change of a selection, ICMS transfers, titles
// by bank, by number and payments across the stores of the company list. Every typed value goes
// into the statements bound.

#include "core/Dinheiro.h"
#include "titles/ChaveDuplicata.h"
#include "titles/Duplicatas.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class BaseDados;
struct FonteLoja;

// Title filter of the queries, as the "Tipo" lists give it.
enum class FiltroSaldo { Aberto, Pagas, Todas };
FiltroSaldo FiltroSaldoDoTexto(const QString& texto);  // "ABERTO", "PAGAS", "TODAS"

// A typed code box: empty is 0; a non-number gives the conversion message and false.
bool InteiroDaCaixa(const QString& texto, qint64* valor, QString* mensagem);

// --- account of one customer or supplier

// Daily rate of the account: monthly / 30 / 100, four decimals, half to even.
Dinheiro TaxaDiariaConta(double taxaMes);
// Balance with interest of a listed title.
Dinheiro ComJuroConta(Dinheiro saldo, qint64 dias, int diasSemJuro, Dinheiro taxaDiaria);
// The account's own rule: days start from 0, its edition lists and its message text.
const RegraSaldo& RegraSaldoConta();

struct TotaisConta {
    Dinheiro total, pago, saldo, saldoComJuros;
    Dinheiro taxaDiaria;
    // Titles whose balance leaves the money range: not saved (named in a message), shown without a number.
    QList<ChaveDuplicata> saldoForaDoLimite;
};
// Recomputes and saves Saldo and Dias of every title of the person (branch, ledger), in one
// transaction, adding up the account's totals. A title another desk holds is asked about after
// the commit and tried again on its own; given up, only its value counts in Total. Messages of
// unknown histories come after the commit. False on a database failure (shown).
bool RecalculaDuplicatasCliente(BaseDados& base, int filial, const QString& sistema, qint64 codClifor,
                                double taxaMes, int diasSemJuro, int edicao, const QDate& hoje,
                                TotaisConta* totais);
// A row of the titles grid (SqlTitulosConta) after the recompute: its COMJURO; a title whose
// balance left the range shows neither SALDO nor COMJURO as a number (what is stored is not it).
void ValoresLinhaConta(QVariantMap& linha, const TotaisConta& totais, int diasSemJuro);

// The titles grid of the account: filter, "Desde" (invalid = none) and order
// ("DUPLICATA", "EMISSAO" by entry date, "VENCIMENTO").
struct SqlComValores {
    QString sql;
    QVariantList valores;
};
SqlComValores SqlTitulosConta(int filial, const QString& sistema, qint64 codClifor, FiltroSaldo filtro,
                              const QDate& desde, const QString& ordem);

// Undelivered "VAL" orders of the person (edition 176): those issued on days 1 to 15 and the rest.
struct PedidosPendentes {
    Dinheiro dia15, dia30;
};
bool LePedidosPendentes(BaseDados& base, int filial, qint64 codClifor, PedidosPendentes* p, QString* erro);

// --- titles by due or issue date

struct FiltroVencimento {
    QDate emissaoIni, emissaoFim, vencimentoIni, vencimentoFim;
    qint64 cliente = 0;      // 0 = all
    qint64 contratante = 0;  // 0 = all
    FiltroSaldo filtro = FiltroSaldo::Aberto;
    bool soAPrazo = false;
    bool porEmissao = false;  // the caption "Consulta Duplicatas por Emissão"
    int edicao = 0;
};
struct TotaisVencimento {
    Dinheiro total, pago, emAtraso;
    Dinheiro saldo() const { return total - pago; }
    // "%  Sobre Total": "0,00" when the total is not above zero.
    QString percentual() const;
};
// The columns of a listed row: the title's own, NOMECLI and PAGO (its type-"1" settlements).
extern const QStringList ColunasListaVencimento;
// Reads the list and its totals in one statement; with `atualizaSaldo` the listed titles are
// recomputed first (in `base`) and the list read again. False with the database's message.
bool ConsultaVencimento(BaseDados& base, int filial, const QString& sistema, const FiltroVencimento& f,
                        bool atualizaSaldo, const QDate& hoje, QList<QVariantMap>* linhas,
                        TotaisVencimento* totais, QString* erro);

enum class CorLinha { Normal, Liquidada, VencendoHoje, Vencida };
CorLinha CorDaLinha(Dinheiro saldo, const QDate& vencimento, const QDate& hoje);

// New collecting bank of the marked titles, one transaction with its log lines; a title no
// longer there is skipped. `resumo` is the first log line's period text. Returns how many titles
// changed; -1 on failure (nothing written, message in erro).
int AlteraBancoDuplicatas(BaseDados& base, const QList<ChaveDuplicata>& titulos, int novoBanco,
                          const QString& resumo, QString* erro);

// --- other queries

// Window 1: per customer, the receivable titles whose number holds "TI", entered in the period.
struct TotalCliente {
    qint64 codClifor = 0;
    QString nome;
    Dinheiro total;
};
bool ConsultaTransfIcms(BaseDados& base, int filial, const QDate& de, const QDate& ate, QList<TotalCliente>* linhas,
                        Dinheiro* total, QString* erro);

// Window 2: titles of a bank range and due range; totals from the type-"1" settlements.
bool ConsultaPorBanco(BaseDados& base, int filial, const QString& sistema, int bancoIni, int bancoFim,
                      const QDate& vencIni, const QDate& vencFim, FiltroSaldo filtro, qint64 cliente,
                      QList<QVariantMap>* linhas, Dinheiro* total, Dinheiro* pago, QString* erro);

// Window 3: every title of the number as typed, with the customer's name.
bool ConsultaPorNumero(BaseDados& base, int filial, const QString& sistema, const QString& numero,
                       QList<QVariantMap>* linhas, QString* erro);

// Window 4: the customer's settlements paid in the period in every store of the list; LOJA is the
// entry's position ("1", "2" ...). The total goes into Valor1 of `tmp`. Stores that cannot be
// read are named in `erro` (the rest listed).
bool ConsultaPagamentosLojas(const QList<FonteLoja>& fontes, int filial, const QString& sistema,
                             qint64 cliente, const QDate& de, const QDate& ate, QList<QVariantMap>* linhas,
                             TmpValores* tmp, QString* erro);

// The search buttons' multi-selection over the branch's customers or bank accounts (one code);
// empty when nothing was chosen.
QString EscolheCodigoClifor(BaseDados* base, int filial, const QString& janela);
QString EscolheCodigoBanco(BaseDados* base, int filial, const QString& janela);
