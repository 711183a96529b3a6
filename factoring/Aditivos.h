#pragma once
// The aditivo registry's routines: numbering and inclusion with the check-list, the titles list,
// the balances of contratante and sacado, the save of one bought title, the recalculation of an
// aditivo, the save of its header against its payments, the invoice number typed by hand, and the
// removal of titles and of a whole aditivo. Each write is one transaction: its record locks and
// questions first, its messages after the commit or the rollback.

#include "core/Dinheiro.h"
#include "factoring/CalculoFactoring.h"
#include "titles/ChaveDuplicata.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class BaseDados;
class GuardaOperacao;
class Tabela;

// Window name of the registry in the system log.
inline const QString JanelaLogAditivo = QStringLiteral("FormCadAdit");

// "%8.8d".
QString NumeroAditivoTexto(qint64 numero);
// MAX(Cod_Aditiv) + 1 of the branch (1 for the first); what the typed-number caption proposes.
qint64 ProximoNumeroAditivo(BaseDados& base, int filial);
// A typed aditivo number: empty shows "Não informou numero do aditivo!", anything but a whole
// number from 1 to 99999999 shows "Numero invalido: " + text + "!".
std::optional<qint64> NumeroAditivoDigitado(const QString& texto);

// The contratante code range of the branch (LIMITCOD supplier range).
struct FaixaContratantes {
    int inicio = 0;
    int fim = 0;
    bool contem(int codigo) const { return codigo >= inicio && codigo <= fim; }
};
FaixaContratantes FaixaContratantesFilial(BaseDados& base, int filial);

// A new aditivo of `contratante` with the branch's defaults and its check-list, in one
// transaction that also draws the number (0 = the next one) so two desks never share one. A
// number already used shows the key-violation message. The number as stored, or empty.
QString IncluiAditivo(BaseDados& base, int filial, int contratante, const QDate& hoje, qint64 numero = 0);

// One title of the aditivo's titles list.
struct ItemAditivo {
    ChaveDuplicata chave;
    int tdocCod = 0;
    Dinheiro valor;
    QDate dataEmi;
    QDate dataVcOri;
    int diasProrr = 0;
    Dinheiro desagio, adValorem, taxaCobr, iof, cpmf, mp135;
    Dinheiro liquido() const { return valor - taxaCobr - desagio - adValorem - iof - cpmf + mp135; }
};
// The aditivo's titles (its link rows joined with their titles), optionally one title number.
QList<ItemAditivo> AbreItensAditivo(BaseDados& base, int filial, const QString& codAditiv,
                                    const QString& duplicata = QString(), QString* erro = nullptr);

struct SaldoCredito {
    Dinheiro operacao;  // open balance of the titles
    Dinheiro saldo;     // LIMITCRED - operacao
};
// The contratante's bought titles (from due date 01/01/2005 in editions 78, 212 and 260).
SaldoCredito SaldoContratante(BaseDados& base, int filial, int contratante, int edicao);
// The sacado's receivable titles.
SaldoCredito SaldoSacado(BaseDados& base, int filial, int sacado);
// Open balance of the aditivo's titles, counted as SaldoContratante walks them.
Dinheiro TotalBrutoAditivo(BaseDados& base, int filial, int contratante, const QString& codAditiv, int edicao);

// What a title save needs of its aditivo.
struct AditivoAtual {
    int filial = 0;
    int edicao = 0;
    QString codAditiv;
    int contratante = 0;
    QDate dataCad;
    int bcoCobr = 0;
    TaxasAditivo taxas;
    bool simples = false;  // the contratante's Simples
    static AditivoAtual doAditivo(BaseDados& base, const Tabela& aditivo, int edicao);
};

// A new title of the aditivo in `titulo` (a Duplicat cursor), put into insert mode.
void IniciaTituloAditivo(Tabela& titulo, const AditivoAtual& a);

// BtnGraItemClick: the checks in their order, then the title, its key mirror, its link row and
// its five values in one transaction. On a failure the title stays open; the answer names the
// field to correct ("Vencimento", "Tx.Cobr.", "Valor", "Nº Docum.", "Sacado", "Tipo Documento"),
// empty when the failure is not a field's. An import skips the repeated-number check.
struct ResultadoTitulo {
    bool gravado = false;
    QString campo;
};
ResultadoTitulo GravaTituloAditivo(BaseDados& base, const AditivoAtual& a, Tabela& titulo, bool inclusao,
                                   bool importacao = false);

// Every title of the aditivo recomputed and rewritten in one transaction; the sum of their nets,
// or nothing with `erro`.
std::optional<Dinheiro> RecalculaItensAditivo(BaseDados& base, const AditivoAtual& a, QString* erro = nullptr);

// Removes one title and its link row (its settlements and mirror row stay), in one transaction
// after its lock. False after the message.
bool ExcluiTituloAditivo(BaseDados& base, const QString& codAditiv, const ChaveDuplicata& titulo);
// Every title of the aditivo and its link rows, after locking them all, in one transaction.
bool ExcluiTodosTitulosAditivo(BaseDados& base, int filial, const QString& codAditiv);

// LiberaTitulosWeb: when TitulosWeb is "S", the web rows the aditivo bought are freed (the web
// listing is always company 1, branch 1, whatever branch holds the aditivo); "Aditivos web
// liberados..." only when that worked. A failure is told and the removal goes on.
void LiberaTitulosWeb(int contratante, const QString& codAditiv, const QString& titulosWeb);

// Deleting an aditivo (or cancelling a new one, which keeps Ult_Aditivo): the web release first,
// then its titles, links, check-list, other values, closing lines, the edition-155 step-back and
// the aditivo itself in one transaction. False after the message; nothing removed then.
bool ExcluiAditivo(BaseDados& base, int filial, const QString& codAditiv, int edicao, bool estornaNumero = true);

// "!": the typed invoice number checked and set into the aditivo being edited; the log line is
// returned to be written with the header's save. Nothing on an empty answer or a refusal.
std::optional<QString> TrocaNumeroNota(Tabela& aditivo, const QString& texto);

// "Gravar" of the header (`aditivo` in edit mode).
enum class ResultadoGravaAditivo {
    Falhou,      // message shown, still editing
    Diferente,   // "Valor Liquido: " shown; saved, back into editing
    Fechado,     // saved and balanced: back to the list
};
struct GravacaoAditivo {
    bool inclusao = false;              // ModoAditivo "I"
    QStringList logs;                   // lines of "!" to write with this save
    // Run after the header is saved (the service invoice in editions 78, 212, 260).
    std::function<void()> aposGravar;
    Dinheiro valorLiquido;              // ValorLiquidoTitulos, after the save
};
ResultadoGravaAditivo GravaAditivo(BaseDados& base, Tabela& aditivo, int edicao, GravacaoAditivo& g);

// The check-list: every document or every title flag of the aditivo set at once.
bool MarcaDocumentosAditivo(BaseDados& base, int filial, const QString& codAditiv, bool ok);
// `campo`: Confere_Dupl, Confere_Nota, Confere_Conhecimento or Confere_Canhoto.
bool MarcaItensAditivo(BaseDados& base, int filial, const QString& codAditiv, const QString& campo, bool ok);

// The end of a write: commits the guard's operation when `ok`; a failed one (or a failed
// commit) rolled back and its message shown after.
bool ConcluiOperacao(GuardaOperacao& operacao, bool ok, QString& erro);

// The writes' steps, stage "factoring" (core/Etapas.h): "titulo", "exclusao", "fechamento",
// "contrato".
