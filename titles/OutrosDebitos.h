#pragma once
// Other debits and credits (ODBCR) and their settlements (BXODBCR): the registry's inclusion,
// saving and deletion. A new document is written only at "Gravar", whole.

#include <QDate>
#include <QString>

class BaseDados;
class Tabela;

inline constexpr const char* CentroCustoNovoOutroDebito = "0100000000";
inline const QString DocumentoJaExiste = QStringLiteral("Documento ja existe");

// "Incluir": a new row (insert mode) of the branch and ledger with today's three dates and the
// default cost centre; nothing is written yet.
void IncluiOutroDebito(Tabela& odbcr, int filial, const QString& sistema, const QDate& hoje = QDate::currentDate());
// After the inclusion dialog's "OK": false with "Documento ja existe" when the number and name
// are taken in the branch and ledger.
bool ConfereNovoOutroDebito(BaseDados& base, const Tabela& odbcr);
// "Gravar": the whole document; a key taken meanwhile gives "Documento ja existe" and the row
// stays in edit. Other failures show their message.
bool GravaOutroDebito(Tabela& odbcr);
// "Excluir": after "Confirma exclusao do registro", the document only (its settlements stay).
bool ExcluiOutroDebito(Tabela& odbcr);
