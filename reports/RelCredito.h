#pragma once
// The credit data of the customers whose concept is among the chosen ones: open, overdue,
// interest and returned-cheque values against the credit limit, by concept validity date.

#include "core/RelatorioTexto.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

class BaseDados;

struct ParametrosCredito {
    QList<int> conceitos;  // the concepts checked, in the list's order
    QDate validadeInicial, validadeFinal, dataBase;
    QString nomeInicial, nomeFinal = QStringLiteral("zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz");
};

// Items of the concept list: "%3.3d" code + " - " + "%-20.20s" screen message, by description.
QList<QPair<int, QString>> ItensConceito(BaseDados& base);

// "Informações de Crédito dos Clientes" (TfoRelCredito).
class RelCredito : public RelatorioTexto {
public:
    RelCredito(BaseDados& base, const ParametrosCredito& p);

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    struct Impl;
    BaseDados& m_base;
    ParametrosCredito m_p;
    std::shared_ptr<Impl> m_d;
};
