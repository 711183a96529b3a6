#pragma once
// The edition-51 period-closing report: one day at a time for ordinary users, each day's
// closing printed once, payments of the store's salespeople from every store of the chain,
// totals per payment method and the closing block twice with a signature line.

#include "cash/FechaPeriodo.h"

#include <QStringList>

struct DadosSessao;

// The period rules and access codes, in order; false after the rule's message (a denied code
// shows its own).
bool AcessoFechaPeriodoQuesna(BaseDados& base, const ParametrosFechaPeriodo& p, const QString& textoInicio,
                              const QString& textoFim, const QString& nivel, const QDate& hoje,
                              const std::function<bool(int codigo)>& pedeSenha);

// The rows, ordered by salesperson and movement. A sale whose invoice is missing or has no items
// is left out and named in `avisos` ("Venda sem Nota: ", "Venda sem Itens: ").
bool MovimentoQuesna(BaseDados& base, const DadosSessao& s, const ParametrosFechaPeriodo& p,
                     QList<MovimentoCaixa>* linhas, QStringList* avisos, QString* erro = nullptr);

// Marks a day's closing printed, when the day has a row.
bool MarcaImpressoQuesna(BaseDados& base, const QDate& dia, QString* erro = nullptr);

// The strip; `parcelasFormas`: the stores' payment-method split of the instalments (the
// store's summary with a cash register). False when a conditional invoice's amount leaves the
// money range: the strip stops there.
bool ImprimeFechaPeriodoQuesna(BaseDados& base, const FitaFechaPeriodo& f, const QList<MovimentoCaixa>& movimento,
                               const QList<PecaCaixa>& pecas, const QList<MovimentoCaixa>& parcelasFormas);

// "Imprimir" with "Impressão Texto" in edition 51: the rules, the rows, the strip, then the
// day's mark once the output closed without failure. `avisos` as MovimentoQuesna.
bool ImprimeTextoFechaPeriodoQuesna(BaseDados& base, const FitaFechaPeriodo& f,
                                    const std::function<bool(int)>& pedeSenha, QStringList* avisos);
