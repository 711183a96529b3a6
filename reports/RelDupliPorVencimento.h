#pragma once
// Titles by due date: the current company's analytic (day by day, with settlements) and
// synthetic layouts, and the synthetic layout over every store of the company list.

#include "titles/RegrasTitulos.h"
#include "reports/RelTitulos.h"

#include <QDate>
#include <QString>

class BaseDados;

struct ParametrosVencimento {
    QString nomeInicial, nomeFinal = QStringLiteral("zzz");
    qint64 codigoInicial = 0, codigoFinal = 999999;
    qint64 docInicial = 0, docFinal = 999999;
    qint64 bancoInicial = 0, bancoFinal = 999999999;
    TipoListagem tipo = TipoListagem::Aberto;
    QDate hoje;          // "Data de Hoje": base of the days late
    QDate baixadasAte;   // settlements after it are not considered
    QDate vencInicial, vencFinal, emiInicial, emiFinal;
    double juroMensal = 0;
    bool endereco = false, observacao = false, baixas = false, deveJuros = false, sintetico = false;

    // The window's defaults: "ABERTO", base today, settlements up to today + 360 days.
    static ParametrosVencimento padrao(const QDate& hoje);
};

// The synthetic layouts' line: one line per title, the date and name when they change, the
// day's total at the end of the day's last line.
class RelSinteticoVencimento : public RelTitulos {
protected:
    void iniciaSintetico(const QDate& primeiroVencimento);
    // Places the start of a title's line (page, day total, date, name); the caller adds its fields.
    void linhaSintetica(const QDate& vencimento, const QString& nome, int colunaTotal);
    void somaSintetica(Dinheiro valor);
    // The last day's total and "TOTAL GERAL", when any title was listed.
    void fechaSintetico(int colunaTotal);

private:
    QDate m_ultimaData;
    QString m_ultimoNome;
    Dinheiro m_totalDia, m_totalGeral;
    bool m_algum = false;
};

// "Duplicatas por Vencimento" of the current company (TFoRelDuplicataPorVencimento).
class RelDupliPorVencimento : public RelSinteticoVencimento {
public:
    RelDupliPorVencimento(BaseDados& base, const ParametrosVencimento& p);
    // Today of the interest (the computer's date; tests fix it).
    QDate dataComputador = QDate::currentDate();

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    struct Impl;
    void analitico();
    void sintetico();

    BaseDados& m_base;
    ParametrosVencimento m_p;
    std::shared_ptr<Impl> m_d;
};

// The same over every store of the company list (TFoRelDupliPorVencimento2): store code,
// entry date and days late per title; stores that cannot be read are named after the run.
class RelDupliPorVencimentoLojas : public RelSinteticoVencimento {
public:
    RelDupliPorVencimentoLojas(BaseDados& base, const ParametrosVencimento& p);

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    struct Impl;
    BaseDados& m_base;
    ParametrosVencimento m_p;
    std::shared_ptr<Impl> m_d;
};
