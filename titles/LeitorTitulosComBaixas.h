#pragma once
// LeTitulosComBaixas's statement read a row at a time, for a walk that keeps only the title at hand.

#include "titles/RegrasTitulos.h"

#include <memory>

class Consulta;

class LeitorTitulosComBaixas {
public:
    LeitorTitulosComBaixas(BaseDados& base, int filial, const QString& sistema, const QStringList& colunas,
                           const QString& filtro, const QVariantList& valores, const QString& ordem,
                           const CorteBaixas& corte, const QString& juncao = {});
    ~LeitorTitulosComBaixas();
    bool executa(QString* erro);
    // How many rows the statement gives, counted apart (-1 on a failure).
    int conta(QString* erro) const;
    // The next title, or false at the end.
    bool proximo(TituloComBaixas* t);

private:
    BaseDados& m_base;
    QString m_sql, m_sqlConta;
    QVariantList m_valores, m_valoresConta;
    std::shared_ptr<QHash<QString, int>> m_indice;
    int m_n = 0;
    std::unique_ptr<Consulta> m_q;
};
