#pragma once
// The cash-flow listings: synthetic (a line per expected cash date), analytic (title by title
// under its expected cash date), the sheet per cash-flow account, forecast against realised,
// and the expected card receipts. Each run reads the titles with their principal settlements in
// one statement per system and keeps its day rows in memory, so two workstations never share
// them.

#include "cash/FluxoCaixa.h"
#include "titles/RegrasTitulos.h"
#include "core/RelatorioTexto.h"

#include <QMap>
#include <compare>
#include <map>
#include <QStringList>
#include <memory>

class BaseDados;

// The parameters of the synthetic and analytic reports.
struct ParametrosFluxoTitulos {
    qint64 codIni = 0, codFim = 999999;
    qint64 docIni = 0, docFim = 999999;
    QDate inicio, fim;              // expected cash dates printed
    QDate emissaoIni, emissaoFim;   // synthetic only (both required there)
    TipoListagem tipo = TipoListagem::Aberto;
    Dinheiro saldoAnterior;
};
using ParametrosFluxoSintetico = ParametrosFluxoTitulos;
using ParametrosFluxoAnalitico = ParametrosFluxoTitulos;

class RelFluxoSintetico : public RelatorioTexto {
public:
    RelFluxoSintetico(BaseDados& base, const ParametrosFluxoSintetico& p);
    // The run's day rows (expected date -> inflow, outflow), every collected date.
    const QMap<QDate, TotaisDia>& dias() const { return m_dias; }

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    BaseDados& m_base;
    ParametrosFluxoSintetico m_p;
    QMap<QDate, TotaisDia> m_dias;
    QMap<QDate, Dinheiro> m_aplicacao;  // investments of the date, the pseudo-bank left out
    QMap<QDate, Dinheiro> m_caixa;      // the pseudo-bank's row of the date
};

class RelFluxoAnalitico : public RelatorioTexto {
public:
    RelFluxoAnalitico(BaseDados& base, const ParametrosFluxoAnalitico& p);

    struct Linha {
        QString sistema, duplicata, nome, banco, observacao;
        qint64 cliente = 0, tipoDoc = 0;
        Dinheiro valor;
    };
    struct Chave {
        QDate data;
        QString sistema, duplicata;
        qint64 cliente = 0;
        QDate entrada;
        std::weak_ordering operator<=>(const Chave&) const = default;
    };

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    void totalDia(Dinheiro entrada, Dinheiro saida);

    BaseDados& m_base;
    ParametrosFluxoAnalitico m_p;
    std::map<Chave, Linha> m_linhas;
};

struct ParametrosFluxoPlanilhado {
    QDate inicio, fim;
    qint64 docIni = 0, docFim = 999999;
    bool somenteTotais = false;
};

class RelFluxoPlanilhado : public RelatorioTexto {
public:
    RelFluxoPlanilhado(BaseDados& base, const ParametrosFluxoPlanilhado& p);

    struct Conta {
        qint64 reduzido = 0;
        QString classificacao, descricao, nivel;
        qint64 superior = 0;
        QString somaDimi;
    };
    // Amount of an account on a day ('P' forecast, 'R' realised) after the roll-up; empty
    // when the sheet has no such row.
    std::optional<Dinheiro> valor(qint64 reduzido, const QDate& dia, char tipo) const;

protected:
    bool prepara() override;
    void cabecalho() override;
    void corpo() override;

private:
    using ChaveLinha = std::tuple<qint64, QDate, char>;
    void soma(qint64 reduzido, const QDate& dia, char tipo, Dinheiro v);
    void colunasPlanilha();

    BaseDados& m_base;
    ParametrosFluxoPlanilhado m_p;
    QMap<qint64, Conta> m_plano;  // the branch's chart and the accounts met without a row in it
    std::map<ChaveLinha, Dinheiro> m_valores;
    QDate m_bloco;
};

struct ParametrosFluxoPrevReal {
    QDate inicio, fim;
    QString descricao[5];
    Dinheiro valor[5];
};

class RelFluxoPrevReal : public RelatorioTexto {
public:
    RelFluxoPrevReal(BaseDados& base, const ParametrosFluxoPrevReal& p);

protected:
    bool prepara() override;
    void cabecalho() override;
    void corpo() override;

private:
    struct Chave {
        QDate data;
        QString sistema, documento;
        qint64 cliente = 0;
        std::weak_ordering operator<=>(const Chave&) const = default;
    };
    struct Valores {
        Dinheiro previsto, realizado;
    };
    void linhaDia(const char* rotulo, const Dinheiro (&v)[4]);

    BaseDados& m_base;
    ParametrosFluxoPrevReal m_p;
    Dinheiro m_saldoAnterior, m_saldoPrev, m_saldoReal;
    std::map<Chave, Valores> m_linhas;
};

// The branch's card brands, alphabetically.
bool BandeirasCartoes(BaseDados& base, int filial, QStringList* bandeiras, QString* erro);

struct ParametrosPrevisaoCartoes {
    QString bandeira = QStringLiteral("TODAS");
    QDate emissaoIni, emissaoFim, vencimentoIni, vencimentoFim;
    int modo = 2;               // 0 complete, 1 totals by date, 2 grand total
    QStringList bandeiras;      // every brand of the branch (the "TOTAL GERAL" block)
};

class RelPrevisaoCartoes : public RelatorioTexto {
public:
    RelPrevisaoCartoes(BaseDados& base, const ParametrosPrevisaoCartoes& p);

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    struct Linha;
    void fechaBandeira();
    void fechaData();

    BaseDados& m_base;
    ParametrosPrevisaoCartoes m_p;
    std::shared_ptr<QList<Linha>> m_linhas;
    Dinheiro m_subBandeira, m_subData;
};
