#pragma once
// "Relatorio Diario Auxiliar": day by day, the settlements booked and the titles issued, each in
// a debit or a credit column, with cash, term and day totals and running totals carried from
// page to page. In receivables issued titles are debits and settlements credits; in payables
// the reverse.

#include "core/Dinheiro.h"
#include "core/RelatorioTexto.h"

#include <QDate>

class BaseDados;

struct ParametrosDiario {
    QDate inicio, fim;
    Dinheiro saldoCredito, saldoDebito;  // opening amounts of each running total
    qint64 clienteInicial = 0, clienteFinal = 0;
    bool aVista = false;
};

class RelDiarioAuxiliar : public RelatorioTexto {
public:
    RelDiarioAuxiliar(BaseDados& base, const ParametrosDiario& p);

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    struct Lancamento;
    void lancamento(const Lancamento& l);
    void totais(int tipo, int dia);
    void linhaAcumulados(const char* rotulo);

    BaseDados& m_base;
    ParametrosDiario m_p;
    std::shared_ptr<QList<Lancamento>> m_lancamentos;
    Dinheiro m_debito, m_credito;
    Dinheiro m_vistaDeb, m_prazoDeb, m_vistaCred, m_prazoCred;
};
