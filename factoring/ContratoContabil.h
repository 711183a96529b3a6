#pragma once
// The accounting of an aditivo's contract: the calculation lines of the contract, the entries
// prepared from them and from the other values, the split of the net paid (Aditivo_Ctb) and
// the confirmation that replaces, in one transaction, exactly the entries an earlier
// confirmation of the same aditivo wrote, whatever their date.

#include "core/Dinheiro.h"
#include "factoring/FechamentoAditivo.h"
#include "titles/LoteContabil.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class BaseDados;

// One calculation line of the contract.
struct LinhaCalculoContrato {
    QString descHistorico;
    QString operacao;  // "+" or "-"
    Dinheiro valor;
    int codContaCTB = 0;
    QString descHistoricoCTB;
};

// InsereHistPadrao: the seven lines in their order (A = the number without leading zeros).
QList<LinhaCalculoContrato> InsereHistPadrao(const SomasTitulos& s, const ContasFechamento& c, const QString& codAditiv,
                                             const QString& nome, const QDate& dataCad);

// What the contract and its accounting read of one aditivo.
struct ContratoAditivo {
    int filial = 0;
    QString codAditiv;
    QDate dataCad;
    int contratante = 0;
    QString nome;
    int titulos = 0;
    SomasTitulos somas;
    QList<LinhaAditivo> outros;  // Aditivo_Outros, in Item order
    QList<LinhaCalculoContrato> linhas;
    int contaBanco = 0;  // Contabil of the aditivo's bank account
    // Net value paid: the titles' net minus every other value, whatever its sign.
    Dinheiro liquidoPago() const;
};
// SelAditivo's reading. A missing contratante: "Erro ao localizar contratante. Saia da tela e tente novamente!".
std::optional<ContratoAditivo> LeContratoAditivo(BaseDados& base, int filial, const QString& codAditiv, QString* erro);

// The accounting branch: branch 3 in edition 78, else the current one.
int FilialContabilFactoring(int filial, int edicao);
// The four account settings are registered (none 0).
bool ContasContratoConfiguradas();

// The origin recorded with each entry an aditivo's contract writes.
QString OrigemContratoAditivo(int filial, const QString& codAditiv);

// LancaContabilAditivo: the operation entry ("LX", the net paid on the bank's account) first,
// then one per calculation line and one per other value ("Ax"). Accounts not in Contas of the
// accounting branch become 0.
QList<LancamentoContabil> LancaContabilAditivo(BaseDados& base, const ContratoAditivo& c, int filialCtb, int lojaEmpresa,
                                               const QDate& hoje);

// A row of the split of the net paid.
struct DesdobramentoLiquido {
    int item = 0;
    QString descHistorico;
    int codConta = 0;
    Dinheiro valor;
};
// The aditivo's split rows; the first preparation writes Item 1 from the operation entry.
QList<DesdobramentoLiquido> DesdobramentoAditivo(BaseDados& base, int filial, const QString& codAditiv,
                                                 const LancamentoContabil& operacao);
// The split editor: a row saved (Item 0 takes the last + 1) or removed. False after the message.
bool GravaDesdobramento(BaseDados& base, int filial, const QString& codAditiv, DesdobramentoLiquido& d);
bool ExcluiDesdobramento(BaseDados& base, int filial, const QString& codAditiv, int item);

// BotaoConfirmaCtbClick: the account and split checks with their messages, then the aditivo's
// earlier entries removed and the new ones written in one transaction. False after the message.
bool BotaoConfirmaCtbClick(BaseDados& base, BaseDados& baseLote, const ContratoAditivo& c, int filialCtb,
                           const QList<LancamentoContabil>& lista, const QList<DesdobramentoLiquido>& desdobramento);
