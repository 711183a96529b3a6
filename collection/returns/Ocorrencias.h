#pragma once
// The bank return occurrences (Ocorrenc.DB): what each bank's code means and how the automatic
// settlement books it. Cod_Banco is stored as a number, so "041" and 41 are the same bank.

#include "core/Dinheiro.h"

#include <QList>
#include <QString>

class BaseDados;
class Tabela;

inline const char* const JanelaOcorrencias = "FoCadastroOcorrencia";

struct Ocorrencia {
    QString nome;
    bool liquida = false;  // LIQ_AUTOM "S"
    int histOcor = 0, fluxOcor = 0;
    int histJuros = 0, fluxJuros = 0;
    int histDesc = 0, fluxDesc = 0;
    int histAbat = 0, fluxAbat = 0;
};

// One settlement row of a return detail: amount, history and cash-flow account.
struct ParteRetorno {
    Dinheiro valor;
    int hist = 0, fluxo = 0;
};

// The rows a detail settles against `saldo`: the payment; the interest, even when the payment
// cleared the balance; the discount and then the abatement only while a balance remains.
QList<ParteRetorno> PartesRetorno(const Ocorrencia& oc, Dinheiro saldo, Dinheiro pago, Dinheiro juros, Dinheiro desconto,
                                  Dinheiro abatimento);

// The bank number of an account ("041") or the code of a file ("06") as the key's number;
// nullopt-like false when it is no whole number.
bool NumeroOcorrencia(const QString& texto, int* numero);

// The row of (bank, code); false when absent or unreadable (`erro` then says why).
bool LeOcorrencia(BaseDados& base, const QString& numeroBanco, const QString& codigo, Ocorrencia* o,
                  QString* erro = nullptr);

// "OK" of the inclusion panel: the typed code as a number, then the key alone posted. A code
// that is no number keeps the insert open (false, the error shown); a key already there shows
// "Codigo ja existe" and cancels the insert; on success the row is left in edit mode.
bool GravaChaveOcorrencia(Tabela& ocorrenc, const QString& numeroBanco, const QString& codigoDigitado);

// "Gravar": the audit line ("I" inclusion, "A" change) then the post.
bool GravaOcorrencia(Tabela& ocorrenc, const QString& modo);
// "Excluir": question, audit line "X", delete.
bool ExcluiOcorrencia(Tabela& ocorrenc);
QString TextoLogOcorrencia(const QString& inicio, const Tabela& ocorrenc);
