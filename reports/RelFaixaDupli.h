#pragma once
// "Posição de duplicatas por faixa": the receivables falling due in a period in eight bands of
// days late at a base date (open and paid, count, share, amount), and on request the customers
// with titles late by at least some days.

#include "core/Dinheiro.h"
#include "core/RelatorioTexto.h"

#include <QDate>

class BaseDados;

struct ParametrosFaixa {
    QDate vencInicial, vencFinal, dataBase;
    bool listarClientes = false;
    int diasAtraso = 5;
};

struct FaixaDias {
    int inferior = 0, superior = 0;
    int qtdAberto = 0, qtdPago = 0;
    Dinheiro aberto, pago;
    Dinheiro partAberto, partPago;  // percent, four decimals
};

class RelFaixaDupli : public RelatorioTexto {
public:
    RelFaixaDupli(BaseDados& base, const ParametrosFaixa& p);
    const QList<FaixaDias>& faixas() const { return m_faixas; }

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    struct Titulo;
    BaseDados& m_base;
    ParametrosFaixa m_p;
    QList<FaixaDias> m_faixas;
    std::shared_ptr<QList<Titulo>> m_titulos;
};
