#pragma once
// The period-closing report of the store chains (editions 167 and 51): payments read from the
// settlements of every store of the chain and kept when their cashier works in the current
// store, gift cheques exchanged in it, and edition 167's hand-off of the movement to the
// remote-desktop client.

#include "cash/FechaPeriodo.h"

#include <QStringList>

struct DadosSessao;

// Chain stores 1 to 7 of the edition, each opened and with `tabela` declared; false naming the
// first store that cannot be read (the run stops there).
bool LeLojasFechaPeriodo(const DadosSessao& s, int edicao, const QString& tabela, const QString& colunas,
                         const QString& resto, const QVariantList& valores, QList<QVariantMap>* linhas,
                         QString* erro);

// Gift cheques (`CHEQPRES.DB` of each store) exchanged in the period in the current store.
bool LeChequesPresente(const DadosSessao& s, int edicao, const QDate& inicio, const QDate& fim, ChequesPresente* c,
                       QString* erro = nullptr);

// Sold ("V") and returned ("D") item values of a conditional invoice, matched exactly on the
// branch, number, type 1 and customer; no such invoice adds nothing. False when an item's
// amount (price x quantity) leaves the money range.
[[nodiscard]] bool ItensCondicional(BaseDados& base, const MovimentoCaixa& m, Dinheiro* vendido, Dinheiro* devolvido);

// Salespeople of the current company working in store `loja`.
QList<int> VendedoresDaLoja(BaseDados& base, int loja);

// Payments of the period in every chain store whose cashier is one of `caixas`: XA (entry date
// = payment date) or XP; `tabela` BAIXADPL.DB or BxDplFpg.DB. The method goes in formaPagto.
bool PagamentosLojas(const DadosSessao& s, int edicao, const ParametrosFechaPeriodo& p, bool parcela,
                     const QString& tabela, const QList<int>& caixas, QList<MovimentoCaixa>* linhas, QString* erro);

// Edition 167's rows: VA, VP, VX, VZ (unless payments only) and XA of the current company, XP
// from every store, with the names.
bool MontaMovimentoLojas(BaseDados& base, const DadosSessao& s, const ParametrosFechaPeriodo& p,
                         QList<MovimentoCaixa>* linhas, QString* erro = nullptr);

// The hand-off file's place: TMP021.DB in the client's drive C (under the engine's
// remote-desktop root); empty after a message when it cannot be used.
QString ArquivoMovimentoLojas();
// Writes the hand-off file: the header row (branch name, period, "RESUMO" under "Somente
// Resumo"), then the rows.
bool GravaMovimentoLojas(const QString& arquivo, const ParametrosFechaPeriodo& p, const QString& textoInicio,
                         const QString& textoFim, const QList<MovimentoCaixa>& linhas, QString* erro = nullptr);
