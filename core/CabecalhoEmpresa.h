#pragma once
// The issuer block of printed documents: a branch's identification from Filial.DB, or a
// customer's when a contract party issues them. Texts of data never carry control bytes to the
// printer: only a layout's own codes may.

#include <QString>
#include <QVariantMap>

class BaseDados;

struct DadosEmitente {
    QString nome;
    QString endereco;         // street + ", " + number
    QString bairro;
    QString cepCidadeEstado;  // postcode + " - " + trimmed city + " - " + state
    QString cidade;
    QString cnpj;
    QString inscricao;
    QString fone;
    QString fax;
    // The parts as stored (documents that compose their own lines).
    QString rua, numero, complemento, cep, estado;
};

// The branch's identification; empty fields when the branch has no row. False with `erro`
// only when the read fails.
bool CabecalhoEmpresa(BaseDados& base, int filial, DadosEmitente* e, QString* erro = nullptr);
// A customer row (Clifor.DB, keys in upper case) as issuer.
DadosEmitente EmitenteDoCliente(const QVariantMap& clifor);

// A data text without control characters (below 32 and 127): a name holding ESC or a form feed
// must not drive the printer.
QString SemControles(const QString& t);
