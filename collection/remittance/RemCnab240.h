#pragma once
// CNAB 240 collection layouts: Banco do Brasil (001 with CNAB "240"), Banespa (033), Caixa (104)
// and Sicredi (748, with a segment Y for a title with a drawer). One batch per file: file and
// batch headers, P and Q per title, batch and file trailers. Banco do Brasil and Caixa records
// are upper-cased (a-z only).

#include "collection/remittance/ContextoRemessa.h"

#include <QTime>
#include <functional>
#include <optional>

class RemCnab240 : public EscritorRemessa {
public:
    explicit RemCnab240(int banco);
    QString confereConta(const ContaBanco& conta, const FilialRemessa& filial) const override;
    QStringList GravaHeader(ContextoRemessa& ctx, const ValoresRegistro& v) override;
    QStringList GravaDetalhe(ContextoRemessa& ctx, const ValoresRegistro& v, QString* recusa) override;
    QStringList GravaTrailer(ContextoRemessa& ctx, const ValoresRegistro& v) override;

    // The time of writing in the file header (tests fix it).
    std::function<QTime()> relogio = [] { return QTime::currentTime(); };
    // The branch's edition for the account check; the session's when not set.
    std::optional<int> edicao;

    // The drawer block of Banco do Brasil and Caixa, built from the drawer's row.
    static QString BlocoSacador(const PessoaRemessa* sacador);

private:
    QString convenio(const ContaBanco& c, int edicao) const;
    QString contaCabecalho(const ContaBanco& c) const;
    QString contaSegmento(const ContaBanco& c) const;
    QString nossoNumero(const ContaBanco& c, const TituloRemessa& t) const;
    QString inicio(const ContextoRemessa& ctx, qint64 seq) const;
    QString fecha(QString linha) const;

    int m_banco;
    QString m_numero;
    std::optional<bool> m_convenioLongo;
};
