#pragma once
// Customers of the current branch by salesperson: model 1 (one page per salesperson, by city,
// with a city filter), its edition-82 form (grouped by salesperson name), model 2 (two lines per
// customer), model 3 (product-group marks of the customer-salesperson links) and the report by
// city with the salespeople of two product groups.

#include "reports/RelClientes.h"
#include "core/RelatorioTexto.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>

class BaseDados;

struct ParametrosClientesVendedor {
    enum class Modelo { Modelo1, Modelo1Ed82, Modelo2, Modelo3 } modelo = Modelo::Modelo1;
    qint64 vendedorInicial = 0, vendedorFinal = 999999;
    qint64 clienteInicial = 0, clienteFinal = 999999;  // model 2
    bool inativos = true;
    QStringList cidades;  // model 1: the ticked cities (none: every city)
};

// The five marks "R S L C T" of a customer's product groups for one salesperson.
QString MarcasGrupos(const QList<int>& grupos);

// TfoRelCliforporVendedor, TfoRelClientesPorVendedor, TfoRelCliforPorVendedor2 and
// TfoRelCliforporVendedor3.
class RelClientesPorVendedor : public RelatorioTexto {
public:
    RelClientesPorVendedor(BaseDados& base, const ParametrosClientesVendedor& p);

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    using M = ParametrosClientesVendedor::Modelo;
    void cidade(const QVariantMap& c);
    void linhaModelo1(const QVariantMap& c);
    void linhaModelo2(const QVariantMap& c);
    BaseDados& m_base;
    ParametrosClientesVendedor m_p;
    QList<QVariantMap> m_vendedores, m_clientes;
    QHash<qint64, QList<QPair<int, qint64>>> m_grupos;  // customer -> (group, salesperson)
    QHash<qint64, QList<int>> m_ligados;                // model 3: salesperson -> its customers
    QHash<qint64, QString> m_conceitos;                 // code -> description
    QHash<qint64, QString> m_bancos;                    // code -> short name
    QString m_nomeVendedor, m_ultimaCidade;
    bool m_colunasBanco = false;
};

struct ParametrosCidadeProdutoVendedor : FaixasCadastro {
    bool somenteComGrupo = true, inativos = true;
    std::array<QString, 8> conceitos;
    QString vendedor = QStringLiteral("0");  // empty: any salesperson
};

// "Clientes por Cidade/Produto/Vendedor" (TfoRelClientesPorCidadeProdutoVendedor).
class RelClientesPorCidadeProdutoVendedor : public RelatorioTexto {
public:
    RelClientesPorCidadeProdutoVendedor(BaseDados& base, const ParametrosCidadeProdutoVendedor& p);

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    BaseDados& m_base;
    ParametrosCidadeProdutoVendedor m_p;
    QList<QVariantMap> m_clientes;
    QHash<qint64, QList<QPair<int, qint64>>> m_grupos;
    QHash<qint64, QString> m_mensagens, m_vendedores;
    QString m_grupo100, m_grupo250;
    qint64 m_vendedor = -1;
};
