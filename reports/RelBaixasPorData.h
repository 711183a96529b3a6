#pragma once
// Two settlement listings of a period. "Baixas por Data de Pagamento": every settlement by
// payment, posting or accounting date with the opening balance, inflow and outflow columns,
// the running balance, day totals, grand totals and, on request, totals per cash-flow account.
// "Valor total de baixa por historico": the sum per history code, per day on request, with the
// settlements under each total on request (both ledgers together).

#include "core/Dinheiro.h"
#include "core/RelatorioTexto.h"
#include "titles/Duplicatas.h"
#include "reports/EdicoesRelatorios.h"

#include <QDate>
#include <memory>

class BaseDados;

// The history kept out of the balance, and the consumer customer given apart, in their editions.
inline constexpr int kHistoricoForaDoSaldo = 21;
inline constexpr int kClienteConsumidor = 30000;

struct ParametrosBaixasPorData {
    enum class Base { Pagamento, Lancamento, Contabil };
    enum class Sistema { Pagar, Receber, Ambos };
    QDate inicio, fim;
    TmpValores valores;           // Valor1: the opening balance
    qint64 historico = -1;        // -1: every history
    qint64 tipoDocumento = -1;    // -1: every document type
    Base base = Base::Pagamento;
    Sistema sistema = Sistema::Receber;
    bool totalizaFluxo = false;
};

class RelBaixasPorDataPgto : public RelatorioTexto {
public:
    RelBaixasPorDataPgto(BaseDados& base, const ParametrosBaixasPorData& p);

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    struct Baixa;
    void linhaDia(Dinheiro entradas, Dinheiro saidas, const char* rotulo);

    BaseDados& m_base;
    ParametrosBaixasPorData m_p;
    std::shared_ptr<QList<Baixa>> m_baixas;
    Dinheiro m_saldo;
};

struct ParametrosTotBaixaHistorico {
    QDate inicio, fim;
    qint64 historico = 0;  // 0: "TODOS"
    bool mostraBaixas = false, totalPorDia = false;
};

class RelTotBaixaPorHistorico : public RelatorioTexto {
public:
    RelTotBaixaPorHistorico(BaseDados& base, const ParametrosTotBaixaHistorico& p);

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    struct Total;
    struct Baixa;
    void baixas(const QDate& dia, qint64 historico);

    BaseDados& m_base;
    ParametrosTotBaixaHistorico m_p;
    std::shared_ptr<QList<Total>> m_porDia, m_porHistorico;
    std::shared_ptr<QList<Baixa>> m_baixas;
    Dinheiro m_consumidor;
};
