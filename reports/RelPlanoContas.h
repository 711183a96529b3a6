#pragma once
// "Relatorio do Plano de Contas": the branch's cash-flow chart in classification or code
// order within a range, one line per account, its description indented by level.

#include "core/RelatorioTexto.h"

#include <QVariantMap>
#include <memory>

class BaseDados;

struct ParametrosPlanoContas {
    bool porCodigo = false;  // else by classification
    QString inicial, final_ = QStringLiteral("zzzzzzzzzzzzzzzzz");
};

class RelPlanoContas : public RelatorioTexto {
public:
    RelPlanoContas(BaseDados& base, const ParametrosPlanoContas& p);

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    BaseDados& m_base;
    ParametrosPlanoContas m_p;
    std::shared_ptr<QList<QVariantMap>> m_contas;
};
