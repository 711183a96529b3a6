#pragma once
// Services the settlement form runs around a posting: the credit-bureau (SPC) release of a
// paid-off title, the payment receipts and the receipt number.

#include "titles/ChaveDuplicata.h"

#include <QString>
#include <functional>

class BaseDados;

inline const QString AvisoExcluirSpc = QStringLiteral("Não esqueça de excluir o registro do cliente no SPC!");

// Runs inside the caller's open transaction, after the title's balance was recomputed. Clears the
// title's flag and number, writes the RegSpc row when no other flagged title of the customer is
// left (serialised per customer). *lembrete = true when the caller must show, AFTER its commit,
// "Não esqueça de excluir o registro do cliente no SPC!". Edition and ledger checks inside.
bool LiberaSpc(BaseDados& base, const ChaveDuplicata& titulo, bool* lembrete, QString* erro);
// Where the withdrawal row comes from: by default only when the customer has no other flagged
// title left, named from `base`; a store's settlement writes one for every paid-off flagged
// title, with the customer's name read in `baseNome` (the company in use).
struct RegraSpc {
    bool porTitulo = false;
    BaseDados* baseNome = nullptr;
};
// The same release without the edition and ledger checks (the customer's chosen titles settle
// with it in every edition).
bool LiberaSpcTitulo(BaseDados& base, const ChaveDuplicata& titulo, bool* lembrete, QString* erro,
                     const RegraSpc& regra = {});

// The "Recibo" handler of the settlement form (title key + settlement sequence): the receipt
// window in edition 164, the character-cell receipt otherwise. True when a receipt was
// confirmed (the settlement's pending-receipt mark may be cleared); false when refused or failed.
bool ImprimeReciboBaixa(BaseDados& base, const ChaveDuplicata& titulo, int sequencia);

// The receipt number of a settlement: its NumRecibo when set, else the branch's CRECFG.NumRecibo
// + 1, stored in both in one transaction. 0 (with `erro`) on failure.
int NumeroReciboBaixa(BaseDados& base, const ChaveDuplicata& titulo, int sequencia, QString* erro);

// "Imprimir Recibo Genérico" of the settlement grid: the simple receipt of one settlement.
void ImprimeReciboGenerico(BaseDados& base, const ChaveDuplicata& titulo, int sequencia);

// The receipt window of edition 164 (document printing): customer code, value, title number.
// The window layer installs TfoEmiteRecibo, opened modally with these presets.
using JanelaEmiteRecibo = std::function<void(int codClifor, double valor, const QString& documento)>;
void DefineJanelaEmiteRecibo(JanelaEmiteRecibo janela);
// Shows the installed receipt window (nothing when none is installed).
void MostraJanelaEmiteRecibo(int codClifor, double valor, const QString& documento);
