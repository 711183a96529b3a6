#pragma once
// The information summary of a customer before a sale on credit: payment statistics from its
// receivable titles and settlements in a date window, first purchase, largest invoice with
// titles, last payment. Everything is read for the customer's own branch.

#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class BaseDados;

struct ResumoInfCadastrais {
    bool aVista = true;           // no title in the window, or all of them cash
    int contados = 0;             // counted settlements
    int somaDias = 0;             // their days late
    int abertos = 0;
    int antecipados = 0;
    int emDia = 0;
    QList<QPair<int, int>> histograma;  // days late -> titles, in order of first appearance
    QDate ultimoPagamento;
    Dinheiro valorUltimoPagamento;
    QDate primeiraCompra;
    double valorPrimeiraCompra = 0;
    bool temPrimeiraCompra = false;
    QDate dataMaiorFatura;
    Dinheiro maiorFatura;
    int notasComTitulos = 0;

    // Sum over count, truncated towards zero; 0 when either is 0.
    int media() const;
    // "A VISTA", "Pontual" (average below 6) or "Média de N dias de atraso".
    QString pagamento() const;
    // "N dia(s) - M título(s)" per histogram entry.
    QStringList linhasAtraso() const;
};

// Computes the summary of (filial, cliente) over [inicio, fim]; `historicos` a comma list of
// invoice history codes or empty. A bad list is refused naming the text ("Lista de históricos
// inválida: ..."); nothing is computed then. `progresso` gets (done, total) over the invoices.
std::optional<ResumoInfCadastrais> CalculaInfCadastrais(BaseDados& base, int filial, int cliente, const QDate& inicio,
                                                        const QDate& fim, const QString& historicos, QString* erro = nullptr,
                                                        const std::function<void(int, int)>& progresso = {});
