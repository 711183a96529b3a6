#pragma once
// Copy of the current record of a registry into the same table of another company's database
// ("Clonar Registro P/ Outra Empresa"). The destination is reached on its own connection; the
// key values are bound, never written into SQL text.

#include <QString>
#include <QVariantList>
#include <optional>

struct DeclaracaoTabela;

// Key values typed as the table's fields: "|"-separated `valores` in the order of the
// "|"-separated `campos`. nullopt (with the reason in `erro`) when a value does not fit its field.
std::optional<QVariantList> ValoresChaveClone(const DeclaracaoTabela& d, const QStringList& campos,
                                              const QStringList& valores, QString* erro = nullptr);

// Asks the destination company (remembered in EmpresaDestinoClone unless `esqueceDestino`, asked
// again with `perguntaDeNovo`), then inserts the record there, or updates it after
// "O registro ja existe na base de destino. Deseja atualizar?". True when the record was copied.
bool ClonaRegistroOutraEmpresa(const QString& campos, const QString& valores, const QString& tabela,
                               bool esqueceDestino = false, bool perguntaDeNovo = false);
