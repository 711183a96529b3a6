#pragma once
// The expected cash date of a title, the open values of the branch's titles day by day, and
// the on-screen day walk of the synthetic cash flow.

#include "core/Dinheiro.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

class BaseDados;

// The date a title's money is expected: receivables ("0", "2") with a bank row earn its float
// days (`diaAcrec`, empty without a bank row), then a weekend shift; edition 8 adds the float
// days again when the due date or the shifted date fell on a weekend.
QDate DataPrevistaCaixa(const QString& sistema, const QDate& vencimento, std::optional<int> diaAcrec, int edicao);

// Inflow (receivables) and outflow (payables) of one day.
struct TotaisDia {
    Dinheiro entrada;
    Dinheiro saida;
};

// Open values (face value less principal settlements) of the branch's receivable and payable
// titles by due date, for due dates from `de` to `ate`, in one statement per system.
bool AbertoPorVencimento(BaseDados& base, int filial, const QDate& de, const QDate& ate, QMap<QDate, TotaisDia>* dias,
                         QString* erro);

// One row of the on-screen grid.
struct LinhaFluxoDia {
    QDate dia;
    Dinheiro entrada, saida, saldoDia, saldoAcumulado;
};

// The day walk of the on-screen synthetic cash flow: twelve days with movement a page, the
// accumulated balance carried from page to page. Between days it lets events run, so a stop
// asked meanwhile takes effect at once; no second walk starts while one runs.
class FluxoSinteticoTela {
public:
    explicit FluxoSinteticoTela(BaseDados& base) : m_base(&base) {}

    // "Iniciar": a new walk from `inicio` to `fim`, balances at zero.
    void inicia(const QDate& inicio, const QDate& fim);
    // "Parar": the walk (running or not) goes to the end date.
    void para()
    {
        m_dia = m_fim;
        m_parado = true;
    }
    // "Proxima": up to twelve days with movement after the last one shown. Empty while another
    // page is being walked.
    QList<LinhaFluxoDia> proxima();
    bool emAndamento() const { return m_andando; }
    // The open values of the current day's titles of one system ("0" inflow, "1" outflow).
    Dinheiro SomaAbertoDoDia(const QString& sistema) const;
    QDate diaAtual() const { return m_dia; }

    // Shown as each day is summed (the "Data" label).
    std::function<void(const QDate&)> aoSomarDia;

private:
    BaseDados* m_base;
    QDate m_inicio, m_fim, m_dia;
    QDate m_lidoAte;  // last due date of the totals read
    Dinheiro m_acumulado;
    QMap<QDate, TotaisDia> m_dias;
    bool m_andando = false;
    bool m_parado = false;
};
