#pragma once
// Titles by cost centre, by due date, with every reducing payment date, optional day totals,
// a total per centre and a grand total.

#include "reports/RelTitulos.h"

#include <QDate>
#include <QString>

class BaseDados;

struct ParametrosCentroCusto {
    QString nomeInicial, nomeFinal = QStringLiteral("ZZZZZZZZZZZZZZZZZZZZZZZZZZZ");
    qint64 codigoInicial = 0, codigoFinal = 999999;
    qint64 docInicial = 0, docFinal = 999999;
    int tipo = 0;  // 1 "TODAS" .. 4 "PAGAS EM ATRAZO"; 0 when none chosen (everything)
    QDate vencInicial, vencFinal, emiInicial, emiFinal, pagInicial, pagFinal;
    bool totalPorDia = false;
    qint64 centro = -1;  // -1: every centre
};

// "Relação de Duplicatas por Centro de Custo" (TfoRelDupliporCentrodeCusto).
class RelDupliCentroCusto : public RelTitulos {
public:
    RelDupliCentroCusto(BaseDados& base, const ParametrosCentroCusto& p);

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    struct Impl;
    BaseDados& m_base;
    ParametrosCentroCusto m_p;
    std::shared_ptr<Impl> m_d;
};
