#pragma once
// The title readers over every store of the company (see core/UniaoLojas.h): titles by customer
// and by due date, a customer's open titles, the payment simulation, and the settlement sums of
// the rows read.

#include "core/UniaoLojas.h"

#include <QDate>

struct CorteBaixas;
struct SomaBaixas;

// Titles by customer across companies: filial, system, due and issue ranges.
ResultadoUniao TitulosPorClienteLojas(const QList<FonteLoja>& fontes, int filial, const QString& sistema,
                                      const QDate& vencIni, const QDate& vencFim, const QDate& emiIni,
                                      const QDate& emiFim);
// Titles by due date across companies, with the customer name of the current company
// (`atual`); titles whose customer it lacks are left out.
ResultadoUniao TitulosPorVencimentoLojas(BaseDados& atual, const QList<FonteLoja>& fontes, int filial,
                                         const QString& sistema, const QDate& vencIni, const QDate& vencFim,
                                         const QDate& emiIni, const QDate& emiFim);
// Open titles of one customer with the document type name of the current company; titles
// whose type it lacks are left out. Ordered by due date and store.
ResultadoUniao TitulosAbertosClienteLojas(BaseDados& atual, const QList<FonteLoja>& fontes, int filial,
                                          const QString& sistema, qint64 cliente);
// Open titles of one customer for the payment simulation, ordered by due date and store.
ResultadoUniao TitulosSimulacaoLojas(const QList<FonteLoja>& fontes, int filial, const QString& sistema,
                                     qint64 cliente);

// The settlement sums of each row (COD_CLIFOR, DUPLICATA, DATA_ENT, DATA_VEN), read from the
// row's own store with the histories of the current company (`atual`), in the rows' order.
QList<SomaBaixas> SomasBaixasDasLinhas(BaseDados& atual, const ResultadoUniao& u, int filial, const QString& sistema,
                                       const CorteBaixas& corte);
