#pragma once
// The history reports of the factoring relations: per contratante its first operation, the
// totals of every title it sold and its last negotiation; per sacado and contratante whose
// titles drawn on it were bought, the first operation and the totals. Work rows are kept in
// memory with the field names of TMP108.DB (contratantes) and TMP109.DB (sacados).

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

class BaseDados;
class RelatorioBandas;

// A list item: the name as "%-45.45s", " - " and the code as "%6.6d"; the first is "TODOS".
QString ItemHistorico(const QString& nome, int codigo);
// The code read back from characters 49 to 54 of an item (0: every one).
int CodigoItemHistorico(const QString& item);
// "TODOS" and the persons of the branch in the code range of the kind (the supplier range for
// contratantes, the customer range for sacados), by name. The range comes from the first row
// of LIMITCOD.DB, whatever the branch.
QStringList ItensHistorico(BaseDados& base, int filial, bool contratante);

// "Endereco, Numero Complemento", then " - Bairro" when there is a neighbourhood.
QString EnderecoHistorico(const QString& endereco, const QVariant& numero, const QString& complemento, const QString& bairro);

using ProgressoHistorico = std::function<void(int feitos, int total)>;

// One row per contratante of the chosen code (0: the whole supplier range, of every branch),
// by name or by city and name; the totals are those of the current branch `filial`.
QList<QVariantMap> HistoricoContratantes(BaseDados& base, int filial, int codigo, bool porMunicipio,
                                         const QDate& hoje = QDate::currentDate(), const ProgressoHistorico& progresso = {});
// One row per sacado and contratante that sold titles drawn on it in the current branch.
QList<QVariantMap> HistoricoSacados(BaseDados& base, int filial, int codigo, const QDate& hoje = QDate::currentDate(),
                                    const ProgressoHistorico& progresso = {});

// The report forms over those rows, with the registration data of each person.
std::unique_ptr<RelatorioBandas> MontaRelHistoricoContratantes(BaseDados& base, const QList<QVariantMap>& linhas,
                                                               const QDate& hoje = QDate::currentDate());
std::unique_ptr<RelatorioBandas> MontaRelHistoricoSacados(BaseDados& base, const QList<QVariantMap>& linhas,
                                                          const QDate& hoje = QDate::currentDate());
