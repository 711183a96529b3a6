#pragma once
// The factoring company Fenlarivo's bordero (291): a header of 370 characters (longer with a
// branch name over 10), details and trailer of 400; no instruction records; written as built.

#include "collection/remittance/ContextoRemessa.h"

#include <QDate>
#include <functional>

// The text with the filler appended until it has at least `largura` characters; never cut.
QString CompletaAte(int largura, const QString& texto, const QString& enchimento);

class RemFenlarivo : public EscritorRemessa {
public:
    QString confereConta(const ContaBanco& conta, const FilialRemessa& filial) const override;
    QStringList GravaHeader(ContextoRemessa& ctx, const ValoresRegistro& v) override;
    QStringList GravaDetalhe(ContextoRemessa& ctx, const ValoresRegistro& v, QString* recusa) override;
    QStringList GravaTrailer(ContextoRemessa& ctx, const ValoresRegistro& v) override;

    // The day of writing in the header (tests fix it).
    std::function<QDate()> hoje = [] { return QDate::currentDate(); };
};
