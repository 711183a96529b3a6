#pragma once
// The simple receipt: a one-band report of a payment received, with the payer, the declarant,
// the document and its due date.

#include <QString>
#include <memory>

class RelatorioBandas;

// A one-band report, previewed modally.
void ImprimeRecibo(const QString& data, const QString& pagador, const QString& declarante,
                   const QString& documento, const QString& vencimento, const QString& valor);
// The same receipt, built but not shown (tests render it).
std::unique_ptr<RelatorioBandas> MontaRecibo(const QString& data, const QString& pagador,
                                             const QString& declarante, const QString& documento,
                                             const QString& vencimento, const QString& valor);
