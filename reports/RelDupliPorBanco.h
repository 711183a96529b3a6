#pragma once
// Titles bank account by bank account, by due day, with day, bank and report totals, optional
// notes and settlements.

#include "reports/RelTitulos.h"

#include <QDate>
#include <QString>

class BaseDados;

struct ParametrosBanco {
    bool alfabetica = false;  // walk the banks by name, else by code
    qint64 codigoInicial = 0, codigoFinal = 999999;
    QString nomeInicial = QStringLiteral(" "), nomeFinal = QStringLiteral("ZZZZZZZZZZZZZZZZZZZZZZ");
    qint64 docInicial = 0, docFinal = 999999;
    QString clienteInicial, clienteFinal = QStringLiteral("ZZZZZZZZZZZZZZZZZZZZZZZ");
    int tipo = 0;  // 1 "TODAS" .. 4 "PAGAS EM ATRAZO"; 0 when none chosen (everything)
    QDate hoje, vencInicial, vencFinal, pagInicial, pagFinal;
    bool observacao = false, baixas = false, paginaPorBanco = false;
};

// "Duplicatas Por Banco" (TFoRelDupliPorBanco).
class RelDupliPorBanco : public RelTitulos {
public:
    RelDupliPorBanco(BaseDados& base, const ParametrosBanco& p);

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    struct Impl;
    BaseDados& m_base;
    ParametrosBanco m_p;
    std::shared_ptr<Impl> m_d;
};
