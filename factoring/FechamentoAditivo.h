#pragma once
// The accounting closing of an aditivo (its lines in Aditivo_Fechamento) and the other debits and
// credits it reads (Aditivo_Outros): the closing texts, the totals and the generation of the lines.

#include "core/Dinheiro.h"

#include <QList>
#include <QString>

class BaseDados;

struct LinhaAditivo {
    int item = 0;
    int codHistorico = 0;
    QString descHistorico;
    int codConta = 0;
    Dinheiro valor;
    QString operacao;  // "-" debit, "+" credit
};

// The lines of Aditivo_Outros or Aditivo_Fechamento of one aditivo, in Item order.
QList<LinhaAditivo> LinhasAditivo(BaseDados& base, const QString& tabela, int filial, const QString& codAditiv);
// Item of the aditivo's last row + 1 (1 for the first): deleted items are never reused.
int ProximoItemAditivo(BaseDados& base, const QString& tabela, int filial, const QString& codAditiv);

// Closing text of a history text: T + " cfe Aditivo Nr. " + number + " " + name; in edition 78
// code 94 gives T + " " + name and code 95 T + " " + the number without leading zeros + " " + name.
QString TextoFechamento(const QString& texto, int codHistorico, const QString& codAditiv, const QString& nome, int edicao);

struct TotaisFechamento {
    Dinheiro debitos;   // "-" lines
    Dinheiro creditos;  // "+" lines
    Dinheiro diferenca() const { return debitos - creditos; }
};
TotaisFechamento SomaTotais(const QList<LinhaAditivo>& linhas);

// What the generation reads besides the titles and the other values.
struct ContasFechamento {
    int contratante = 0;   // Cod_Contab of the contratante
    int contratante2 = 0;  // CODCONTABI read as a number
    int desagio = 0, reembolsoCobranca = 0, iof = 0, cpmf = 0;
    int banco = 0;         // Contabil of the aditivo's bank account
};
struct SomasTitulos {
    Dinheiro valor, desagio, adValorem, taxaCobr, iof, cpmf, mp135, liquido;
};
// The sums over the aditivo's titles, and their net.
SomasTitulos SomaTitulosAditivo(BaseDados& base, int filial, const QString& codAditiv);
// The lines in their order: the six fixed lines, one per other value, the bank line with the net.
QList<LinhaAditivo> MontaFechamento(const SomasTitulos& s, const QList<LinhaAditivo>& outros, const ContasFechamento& c,
                                    const QString& codAditiv, const QString& nome, int edicao);

// "Gerar Movimentos": the contratante's second account checked, the question asked, then every line
// of the aditivo replaced in one transaction. False when nothing changed.
bool GeraMovimentosContabeis(BaseDados& base, int filial, const QString& codAditiv, int edicao);

// An account setting of [Sessao] as a number; 0 when empty or not a whole number.
int ContaConfigurada(const QString& texto);
