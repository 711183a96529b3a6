#pragma once
// The rules of the settlement windows that find the title by its bank registration number
// (TFoBaixaDuplMod2) or by its number (TFoBaixaDuplMod3): the list, the totals, the search and
// the posting, a shorter variant of the standard settlement.

#include "titles/EdicoesTitulos.h"
#include "titles/BaixaDuplicata.h"

#include <QStringList>
#include <optional>

inline const QString JanelaBaixaMod2 = QStringLiteral("FoBaixaDuplMod2");
inline const QString JanelaBaixaMod3 = QStringLiteral("FoBaixaDuplMod3");


// Every title of the branch and ledger (only the open ones when `soEmAberto`) by registration
// number; titles without a number first.
void AbreDuplicatasPorRegistro(BaseDados& base, Consulta& lista, int filial, const QString& sistema, bool soEmAberto);
// The first of `valores` beginning with `prefixo`; -1 when none does.
int PosicaoPorPrefixo(const QStringList& valores, const QString& prefixo);

// The branch's totals at opening: open balance of every title of the branch and ledger, each
// title's Dias recomputed through its lock; the limit of the customer of the first title.
struct TotaisFilial {
    Dinheiro total, limite, saldo;
};
TotaisFilial TotalizaDuplicatasFilial(BaseDados& base, int filial, const QString& sistema,
                                      const QDate& hoje = QDate::currentDate());

// Leaving "Duplicata": the title of that exact number (the first customer's, its first entry
// date); the branch and ledger's first title when none has it. Empty key when the branch has none.
ChaveDuplicata LocalizaDuplicataPorNumero(BaseDados& base, int filial, const QString& sistema, const QString& numero);

// "Baixar": permission, balance recomputed, the new settlement's values (no processing-date
// check, no test for a settled title). False when refused.
bool IniciaBaixaPorNumero(BaseDados& base, const ChaveDuplicata& titulo, const LembrancaBaixa& lembranca, DadosBaixa* dados);
// "Alterar": permission; refused (with a message) when the title has no such settlement.
bool IniciaAlteracaoPorNumero(BaseDados& base, const ChaveDuplicata& titulo, int sequencia, DadosBaixa* dados);

// True when entering "Valor" of this settlement opens the interest dialog (every late title).
bool AbreJurosPorNumero(int edicao, const DadosBaixa& d, qint64 diasTitulo);

// "OK": lock, checks, questions ("Historico com opcao de juros/Despesas em aberto", the
// "Conta de juros" box) first, then one transaction; the strip, "Saldo negativo" and the SPC
// reminder after the commit. `juros` is the interest dialog's result for this settlement;
// a settlement that needs it and has none is refused. `janela` names the audit lines.
bool GravaBaixaPorNumero(BaseDados& base, const DadosBaixa& d, const std::optional<Dinheiro>& juros,
                         const QString& janela, LembrancaBaixa& lembranca, ResultadoBaixa* resultado = nullptr);

// "Excluir": permission, access code 126, confirmation and reason; no processing-date check.
bool ExcluiBaixaPorNumero(BaseDados& base, const ChaveDuplicata& titulo, int sequencia, const QString& janela);
