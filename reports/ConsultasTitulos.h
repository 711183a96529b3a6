#pragma once
// The screen queries of a customer's open titles across the stores and the payment
// simulations: days late, interest, totals. Nothing is written back.

#include "core/Dinheiro.h"
#include "core/UniaoLojas.h"

#include <QDate>
#include <QList>
#include <QVariantMap>

class BaseDados;
struct DadosSessao;

// The stores a customer's open titles are read from: the chain of editions 51 and 167, else
// every entry of the company list.
QList<FonteLoja> LojasConsultaCliente(const DadosSessao& s, qint64 cliente);
QList<FonteLoja> LojasSimulacao(const DadosSessao& s);

struct ConsultaAbertos {
    ResultadoUniao uniao;  // rows with DIAS and COMJURO filled
    Dinheiro total;         // sum of SALDO
    Dinheiro totalComJuros;
};
// Open titles of one customer in every store, with days late at `hoje` and interest after the
// grace days (CalculaJurosDocumento). Empty when an amount leaves the money range.
std::optional<ConsultaAbertos> ConsultaDocumentosAbertos(BaseDados& atual, const DadosSessao& s, qint64 cliente,
                                                         const QString& sistema, double taxaMes, int diasSemJuro,
                                                         const QDate& hoje);

// One simulated title: days to the payment date and the balance with interest, the factor
// being 1 + days x daily rate (four decimals) once the days pass the grace days.
struct Simulacao {
    int dias = 0;
    Dinheiro comJuros;
    Dinheiro juro;
};
std::optional<Simulacao> SimulaTitulo(Dinheiro saldo, const QDate& vencimento, const QDate& pagamento, double taxaMes,
                                      int diasSemJuro);
// Fills DIAS, COMJUROS and VLRJURO of each row (SALDO, DATA_VEN). False when an amount leaves
// the money range (the rows are then not to be shown).
bool SimulaTitulos(QList<QVariantMap>& linhas, const QDate& pagamento, double taxaMes, int diasSemJuro);

struct TotaisSimulacao {
    Dinheiro saldo, comJuros, juros;
};
// "Calcular": the sums of the selected rows.
TotaisSimulacao TotalizaSimulacao(const QList<QVariantMap>& linhas, const QList<int>& selecionadas);

// Open titles of the current company for the simulation, ordered by due date.
bool TitulosSimulacao(BaseDados& base, int filial, const QString& sistema, qint64 cliente, QList<QVariantMap>* linhas,
                      QString* erro);
