#pragma once
// Rules of the cheque registries and reports: received cheques (customers' window), issued
// cheques (payables window, "Em aberto" total, the addendum number), the graphic cheque report
// and the text list of issued cheques by issue date.

#include "core/Dinheiro.h"
#include "core/Formata.h"  // FormataValorN

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

class BaseDados;
class RelatorioBandas;

// Issued cheques are the rows with Sistema empty or "1" and Conta not "SPC" (both NULL-safe):
// received cheques and the SPC sheet's scratch rows are not the firm's cheques.
QString CondicaoChequeEmitido();
// "Em aberto" of the issued-cheque window: Valor of the branch's issued cheques not cleared.
// False with `erro` on a read failure.
bool ChequesEmitidosEmAberto(BaseDados& base, int filial, Dinheiro* total, QString* erro = nullptr);

// Checks of "Gravar" in both registries, in order; empty when the cheque may be saved.
QString ValidaCheque(int codBanco, const QString& numCheque, const QDate& emissao);

// "Confirma" of the cheque/card entry (TfoInformaPrevCaixa): the first failed check in order
// (bank, cheque number, document, account, agency, due date, value), empty when all pass.
QString ConfereChequeCartao(const QVariantMap& linha);

// Cheques of the branch with this bank, number and issue date, whatever their customer (the
// issued-cheque window seeks by these four fields, so a second one is refused); -1 on failure.
int ContaChequesMesmoNumero(BaseDados& base, int filial, int codBanco, const QString& numCheque, const QDate& emissao);

// An addendum number typed into the issued cheque: empty stays empty; digits become eight
// digits with leading zeros ("123" -> "00000123"). Anything else is refused: false with the
// message in `mensagem`.
bool NormalizaAditivo(const QString& texto, QString* normalizado, QString* mensagem);

// Customers' cheques: the list query of a branch and ledger in the order of a sort column
// ("Nº Cheque", "Banco", "Cliente", "Sacado", "Doc.Orig."); an unknown column sorts by bank.
QString SqlChequesClientes(const QString& colunaOrdem);
// The field a sort column locates by in the list.
QString CampoOrdemChequesClientes(const QString& colunaOrdem);
QStringList ColunasOrdemChequesClientes();

// The cheque report ("Relatório de Cheques"), over every branch and both ledgers.
struct FiltroRelatorioCheques {
    QDate emissaoInicial, emissaoFinal, vencimentoInicial, vencimentoFinal;
    bool porCliente = true;  // order "Cliente" (name, due date), else "Vencimento" (due date, name)
};
// The report ready to preview; nullptr with `erro` when the query fails.
std::unique_ptr<RelatorioBandas> MontaRelatorioCheques(BaseDados& base, const FiltroRelatorioCheques& filtro,
                                                       const QString& nomeFilial, QString* erro = nullptr);

// The text list of the branch's cheques of one account by issue date, on the text-print
// engine (print-mode dialog, "Confirma Emissao"). False when refused or when nothing was printed.
bool ImprimeChequesPorEmissao(BaseDados& base, int filial, const QString& conta, const QDate& inicio,
                              const QDate& fim);

// The cheque printer of the document-printing subsystem (amount, payee, issue date): the window
// layer installs TfoEmiteCheque, shown filled without blocking.
using ImpressoraCheque = std::function<void(Dinheiro valor, const QString& beneficiado, const QDate& emissao)>;
void DefineImpressoraCheque(ImpressoraCheque impressora);
// True when a printer is installed and was called.
bool ImprimeCheque(Dinheiro valor, const QString& beneficiado, const QDate& emissao);
