#pragma once
// CNAB 400 collection layouts of Meridional (008), Itaú (341), Unibanco (409), Bradesco (237),
// Mercantil (392), Banrisul (041), Real (356) and Castrovel (801).

#include "collection/remittance/ContextoRemessa.h"

class RemMeridional : public EscritorRemessa {
public:
    QString confereConta(const ContaBanco& conta, const FilialRemessa& filial) const override;
    QStringList GravaHeader(ContextoRemessa& ctx, const ValoresRegistro& v) override;
    QStringList GravaDetalhe(ContextoRemessa& ctx, const ValoresRegistro& v, QString* recusa) override;
    QStringList GravaTrailer(ContextoRemessa& ctx, const ValoresRegistro& v) override;
};

// "DESCONTO" in Rem_TipoServ picks the discount service; with a drawer a type 5 record follows
// the detail.
class RemItau : public EscritorRemessa {
public:
    QString confereConta(const ContaBanco& conta, const FilialRemessa& filial) const override;
    QStringList GravaHeader(ContextoRemessa& ctx, const ValoresRegistro& v) override;
    QStringList GravaDetalhe(ContextoRemessa& ctx, const ValoresRegistro& v, QString* recusa) override;
    QStringList GravaTrailer(ContextoRemessa& ctx, const ValoresRegistro& v) override;
};

class RemUnibanco : public EscritorRemessa {
public:
    QString confereConta(const ContaBanco& conta, const FilialRemessa& filial) const override;
    QStringList GravaHeader(ContextoRemessa& ctx, const ValoresRegistro& v) override;
    QStringList GravaDetalhe(ContextoRemessa& ctx, const ValoresRegistro& v, QString* recusa) override;
    QStringList GravaTrailer(ContextoRemessa& ctx, const ValoresRegistro& v) override;
};

class RemBradesco : public EscritorRemessa {
public:
    QString confereConta(const ContaBanco& conta, const FilialRemessa& filial) const override;
    QStringList GravaHeader(ContextoRemessa& ctx, const ValoresRegistro& v) override;
    QStringList GravaDetalhe(ContextoRemessa& ctx, const ValoresRegistro& v, QString* recusa) override;
    QStringList GravaTrailer(ContextoRemessa& ctx, const ValoresRegistro& v) override;
};

// Banco Mercantil de São Paulo (392).
class RemFinasa : public EscritorRemessa {
public:
    QString confereConta(const ContaBanco& conta, const FilialRemessa& filial) const override;
    QStringList GravaHeader(ContextoRemessa& ctx, const ValoresRegistro& v) override;
    QStringList GravaDetalhe(ContextoRemessa& ctx, const ValoresRegistro& v, QString* recusa) override;
    QStringList GravaTrailer(ContextoRemessa& ctx, const ValoresRegistro& v) override;
};

// Banrisul (041): Rem_TipOrg "08" sends the bank's number, "09" the drawer; edition 152 leaves
// the second instruction and the protest days blank.
class RemBanrisul : public EscritorRemessa {
public:
    QString confereConta(const ContaBanco& conta, const FilialRemessa& filial) const override;
    QStringList GravaHeader(ContextoRemessa& ctx, const ValoresRegistro& v) override;
    QStringList GravaDetalhe(ContextoRemessa& ctx, const ValoresRegistro& v, QString* recusa) override;
    QStringList GravaTrailer(ContextoRemessa& ctx, const ValoresRegistro& v) override;
};

// Banco Real (356).
class RemRealABN : public EscritorRemessa {
public:
    QString confereConta(const ContaBanco& conta, const FilialRemessa& filial) const override;
    QStringList GravaHeader(ContextoRemessa& ctx, const ValoresRegistro& v) override;
    QStringList GravaDetalhe(ContextoRemessa& ctx, const ValoresRegistro& v, QString* recusa) override;
    QStringList GravaTrailer(ContextoRemessa& ctx, const ValoresRegistro& v) override;
};

// The factoring company Castrovel (801): every record upper-cased; no wallet and no command.
class RemCastrovelFactoring : public EscritorRemessa {
public:
    QString confereConta(const ContaBanco& conta, const FilialRemessa& filial) const override;
    QStringList GravaHeader(ContextoRemessa& ctx, const ValoresRegistro& v) override;
    QStringList GravaDetalhe(ContextoRemessa& ctx, const ValoresRegistro& v, QString* recusa) override;
    QStringList GravaTrailer(ContextoRemessa& ctx, const ValoresRegistro& v) override;
};

// Shared by the CNAB 400 writers.
namespace cnab400 {
// A value written as it is stored must fit its columns; `digitos` also asks for digits only.
// Returns the refusal naming the field, or empty.
QString confereCampo(const QString& valor, int largura, bool digitos, const QString& campo);
// The branch CGC, digits or punctuated, of at most 14 digits.
QString confereCgcFilial(const FilialRemessa& filial);
// OcorrenciaInstrucao as 2 digits when set, else Rem_CodOco.
QString comando(const ContextoRemessa& ctx, const ContaBanco& c);
// The title's Instr_Banc as 2 digits when set, else Rem_Instr1.
QString primeiraInstrucao(const TituloRemessa& t, const ContaBanco& c);
// The title's Protest_DD when set, else DiasProtesto, as 2 digits.
QString diasProtesto(const ContextoRemessa& ctx, const TituloRemessa& t);
QString doisDigitos(qint64 n);
QString codigoCliente(const TituloRemessa& t);  // %06d
// The refusals before a detail: the branch without CGC (`semEmpresa`; not checked when empty)
// and the customer without CGC ("Cliente sem CGC Cadastrado " + code, + " - " + number when
// `comDuplicata`). False with `recusa` set; else the CGCs as digits.
bool confereCgcs(const ValoresRegistro& v, const QString& semEmpresa, bool comDuplicata, QString* recusa,
                 QString* cgcFilial, QString* cgcCliente);
// "9", 393 blanks and the next record number.
QStringList TrailerSimples(ContextoRemessa& ctx);
}  // namespace cnab400
