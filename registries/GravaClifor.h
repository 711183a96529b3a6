#pragma once
// A customer created or updated from imported data (the factoring imports, the simple registry).

#include <QString>

class BaseDados;

// The imported data of GravaClifor, in the customer's own field names.
struct DadosGravaClifor {
    QString Nome, Fantasia, CGC, Insc_est, Endereco, Numero, Bairro, Cidade, Estado, Cod_CepEnd;
    QString CodPais;  // ignored: the country is always "1058"
    QString Telefone1, Fax, Telefone2, E_mail, DDDFone1, DDDFone2, DDDFax;
};
// Creates or updates the customer (branch, system "0"/"1", code). An empty code takes the next
// free code of the class's range; false with a message when none is left or a write fails.
// `codigoGravado` receives the code used.
bool GravaClifor(const QString& filial, const QString& sistema, const QString& codigo,
                 const DadosGravaClifor& dados, int* codigoGravado = nullptr);
// The same write inside the caller's operation (the caller commits or undoes it); false with
// the message in `erro`, nothing shown.
bool GravaCliforNaOperacao(BaseDados& base, const QString& filial, const QString& sistema, const QString& codigo,
                           const DadosGravaClifor& dados, int* codigoGravado, QString* erro);
