#pragma once
// Titles by customer: the current company's listing with balances at a cut-off, days late,
// interest, an optional currency and the settlements; and the same over every company of the
// list, with the store of each title and an accumulated column.

#include "reports/EdicoesRelatorios.h"
#include "reports/RelTitulos.h"

#include <QDate>
#include <QString>

class BaseDados;

struct ParametrosCliente {
    bool alfabetica = true;
    QString nomeInicial, nomeFinal = QStringLiteral("zzzzzzzzzzzzzzzzzzzzz");
    qint64 codigoInicial = 0, codigoFinal = 999999;
    qint64 bancoInicial = 0, bancoFinal = 999999999;
    qint64 docInicial = 0, docFinal = 999999;
    TipoListagem tipo = TipoListagem::Todas;
    BaseBaixa baseBaixa = BaseBaixa::Pagamento;
    int moeda = 0;  // 0: amounts as they are
    double juroMensal = 0;
    QDate hoje, baixadasAte, emiInicial, emiFinal, vencInicial, vencFinal, pagInicial, pagFinal;
    bool endereco = false, observacao = false, baixasReduz = false, baixasNaoReduz = false, obsBaixa = false;
    bool somenteTotais = false, origem = false, vendaFuncionario = false;

    // The window's defaults: dates around today, the address in the editions that print it.
    static ParametrosCliente padrao(const QDate& hoje, int edicao);
    bool tipoPago() const { return tipo == TipoListagem::Pagas || tipo == TipoListagem::PagasEmAtrazo || tipo == TipoListagem::PagasTotalParcial; }
};

// "DUPLICATAS GERAL VENC.: ... DATA BASE: ..." of both listings.
QString TituloDupliCliente(const ParametrosCliente& p);

// "Duplicatas por Cliente" of the current company (TFoRelDuplicataporCliente).
class RelDupliPorCliente : public RelTitulos {
public:
    RelDupliPorCliente(BaseDados& base, const ParametrosCliente& p);
    QDate dataComputador = QDate::currentDate();  // today of the interest

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    struct Impl;
    BaseDados& m_base;
    ParametrosCliente m_p;
    std::shared_ptr<Impl> m_d;
};

// The same over every company of the list (TFoRelDupliPorCliente2).
class RelDupliPorClienteLojas : public RelatorioTexto {
public:
    RelDupliPorClienteLojas(BaseDados& base, const ParametrosCliente& p);
    QDate dataComputador = QDate::currentDate();

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    struct Impl;
    BaseDados& m_base;
    ParametrosCliente m_p;
    std::shared_ptr<Impl> m_d;
};
