#pragma once
// Titles by issue date, day by day with settlements and totals; and the accumulated value of
// the titles by issue day and by customer.

#include "reports/RelTitulos.h"

#include <QDate>
#include <QString>

class BaseDados;

struct ParametrosEmissao {
    qint64 codigoInicial = 0, codigoFinal = 999999;
    qint64 docInicial = 0, docFinal = 999999;
    TipoListagem tipo = TipoListagem::Todas;
    QDate hoje, emiInicial, emiFinal, vencInicial, vencFinal;
    QString dupInicial, dupFinal = QStringLiteral("zzzzzzzzzz");
    qint64 banco = 0;  // 0: every bank
    int ordem = 0;     // 0 code, 1 name, 2 number, 3 trade name (all after the issue date)
    bool endereco = false, observacao = false, baixas = false, totalPorDia = false, origem = false;
};

// "Duplicatas por Emissão" (TFoRelDuplicataporEmissao).
class RelDupliPorEmissao : public RelTitulos {
public:
    RelDupliPorEmissao(BaseDados& base, const ParametrosEmissao& p);

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    struct Impl;
    BaseDados& m_base;
    ParametrosEmissao m_p;
    std::shared_ptr<Impl> m_d;
};

// "Acumulado Por Emissão": one line per issue day with its value and the running total.
class RelAcumuladoPorEmissao : public RelatorioTexto {
public:
    RelAcumuladoPorEmissao(BaseDados& base, const QDate& emiInicial, const QDate& emiFinal);

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    BaseDados& m_base;
    QDate m_ini, m_fim;
    QList<QPair<QDate, Dinheiro>> m_dias;
};

// "Acumulado Por Cliente": one line per customer (and branch) with its titles' value.
class RelAcumuladoPorCliente : public RelatorioTexto {
public:
    RelAcumuladoPorCliente(BaseDados& base, qint64 cliIni, qint64 cliFim, const QDate& emiInicial, const QDate& emiFinal,
                           const QDate& vencInicial, const QDate& vencFinal);

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    struct Linha {
        qint64 codigo;
        QString nome;
        Dinheiro valor;
    };
    BaseDados& m_base;
    qint64 m_cliIni, m_cliFim;
    QDate m_emiIni, m_emiFim, m_vencIni, m_vencFim;
    QList<Linha> m_linhas;
};
