#pragma once
// Banco do Brasil, CNAB 400 (uRemBrasil400): header type 0, details type 1 (agreement of six
// digits) or 7 (seven digits), trailer type 9; every record upper-cased (a-z only).

#include "collection/remittance/ContextoRemessa.h"

#include <optional>

class RemBrasil400 : public EscritorRemessa {
public:
    QString confereConta(const ContaBanco& conta, const FilialRemessa& filial) const override;
    QStringList GravaHeader(ContextoRemessa& ctx, const ValoresRegistro& v) override;
    QStringList GravaDetalhe(ContextoRemessa& ctx, const ValoresRegistro& v, QString* recusa) override;
    QStringList GravaTrailer(ContextoRemessa& ctx, const ValoresRegistro& v) override;

    // "AI " for 11, 13, 15, 17; "AIU" for 12; "SD " for 31, 51; blanks otherwise.
    static QString PrefixoTitulo(const QString& carteira);

private:
    std::optional<bool> m_convenioSeteDigitos;
};
