#pragma once
// Titles by salesperson (the title's first salesperson), customer by customer, with days late,
// open value, a running open value per customer, optional IPI and freight, and totals.

#include "reports/RelTitulos.h"

#include <QDate>
#include <QString>

class BaseDados;

struct ParametrosVendedor {
    qint64 codigoInicial = 0, codigoFinal = 999999;
    qint64 docInicial = 0, docFinal = 999999;
    int tipo = 2;  // 1 "TODAS", 2 "ABERTO", 3 "VENCIDAS", 4 "PAGAS", 5 "PAGAS C/ ATRAZO"
    QDate hoje, emiInicial, emiFinal, vencInicial, vencFinal, pagInicial, pagFinal;
    bool dataPagamento = false;  // "Baixa por Data" "DE PAGAMENTO"; else Data_Con
    bool endereco = false, observacao = false, baixas = false, paginaPorVendedor = false, ipiFrete = false;
};

// "Relatorio de Duplicatas Por Vendedor" (TfoRelDupliPorVendedor).
class RelDupliPorVendedor : public RelTitulos {
public:
    RelDupliPorVendedor(BaseDados& base, const ParametrosVendedor& p);

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    struct Impl;
    BaseDados& m_base;
    ParametrosVendedor m_p;
    std::shared_ptr<Impl> m_d;
};
