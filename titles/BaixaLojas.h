#pragma once
// Settlement of a customer's titles kept in the databases of several stores (a store chain, or a
// multi-store company): the stores, the merged title list, the totals per store, the operator
// list, the payment-method split, and the posting and deletion through the shared settlement
// routine. The title's store S holds the settlement, interest row and balance; the company in
// use C holds the batch, the split rows and the audit line. C's rows are written in S's
// transaction: queued in S's outbox and applied to C right after (SQLite), or on C's schema
// through the same connection (PostgreSQL).

#include "core/Dinheiro.h"
#include "core/UniaoLojas.h"
#include "titles/BaixaDuplicata.h"
#include "titles/ChaveDuplicata.h"
#include "titles/EdicoesTitulos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

class BaseDados;
struct DadosSessao;

inline const QString JanelaBaixaLojas = QStringLiteral("FoBaixaDupliLojas");

// The stores of the window: edition 51 the seven of its chain folder, else the company list's.
QList<FonteLoja> LojasBaixa(const DadosSessao& s);
// A row's store as it is now in the list (its code and folder); nullptr when it is gone.
const FonteLoja* LojaNaLista(const QList<FonteLoja>& lojas, const FonteLoja& loja);
// The store of a title-list row (LOJA and ENTRADA of UniaoLojas).
FonteLoja LojaDaLinha(const ResultadoUniao& r, const QVariantMap& linha);

// The customer's titles of every store, ordered by due date; only the open ones when asked.
ResultadoUniao DuplicatasClienteLojas(const QList<FonteLoja>& lojas, int filial, const QString& sistema, int codClifor,
                                      bool soEmAberto);

// Dias of the customer's open titles, store by store (one transaction each, no clamp), and the
// open total. Stores that could not be read or written are named and left out of the total.
struct TotaisLojas {
    Dinheiro total, saldoLimite;
    QStringList falhas;  // "Loja 02 - NOME: erro"
    QString mensagemFalhas() const;
};
TotaisLojas TotalizaDuplicatasLojas(const QList<FonteLoja>& lojas, int filial, const QString& sistema, int codClifor,
                                    Dinheiro limiteCredito, const QDate& hoje = QDate::currentDate());

// The salespeople offered as operators: the store's own (LojaEmpresa) unless the level is
// "ADM"/"SUP" and, in edition 51, the user is one of UsuariosTodasLojas.
bool OperadoresTodasLojas(const DadosSessao& s);
struct ConsultaOperadores {
    QString sql;
    QVariantList valores;
};
ConsultaOperadores SqlOperadoresBaixaLojas(const DadosSessao& s);

// --- the payment-method split (BxDplFpg), held in memory until the posting writes it

struct FormaPagtoBaixa {
    int seqFpg = 0;
    Dinheiro valor;
    int dadirPagto = 0;
};

// The split dialog's rules: "Saldo" (Valor5) is what is still without a method.
class FormasPagtoBaixa {
public:
    void abre(Dinheiro valor5, int codCaixa);
    Dinheiro saldo() const { return m_saldo; }
    const QList<FormaPagtoBaixa>& linhas() const { return m_linhas; }
    int codCaixa() const { return m_codCaixa; }
    bool editando() const { return m_modo != 0; }
    // The row being entered (panel), valid while editando().
    FormaPagtoBaixa& atual() { return m_atual; }

    // "Incluir": a new row after the last, offering the balance.
    void inclui();
    // "Alterar" on row i: its value goes back to the balance while it is edited.
    bool altera(int i);
    // "Excluir" on row i, after its question.
    bool exclui(int i);
    // "Gravar": false with its message shown ("Dadir de Pagamento em branco !", "Valor zerado !",
    // "Valor maior que Saldo !"), the row kept in the panel.
    bool grava();
    // "Cancelar": the row as it was, the balance as before the change.
    void cancela();

private:
    QList<FormaPagtoBaixa> m_linhas;
    Dinheiro m_saldo;
    int m_codCaixa = 0;
    int m_modo = 0;  // 0 browsing, 'I', 'A'
    int m_indice = -1;
    FormaPagtoBaixa m_atual;
    FormaPagtoBaixa m_antes;
};

// TfoRecebeFormasPagto, installed by the window layer (tests install their own); without it no
// split row is taken.
using JanelaFormasPagto = std::function<void(FormasPagtoBaixa&)>;
void DefineJanelaFormasPagto(JanelaFormasPagto janela);

// --- posting

// What "Baixar" found for a new settlement: false when stopped (its message shown).
bool IniciaBaixaLoja(const QList<FonteLoja>& lojas, const FonteLoja& loja, const ChaveDuplicata& titulo,
                     const LembrancaBaixa& lembranca, DadosBaixa* dados);

// "Alterar": permission, access code 126 (no log context, no date check) and the settlement's values.
bool IniciaAlteracaoBaixaLoja(const QList<FonteLoja>& lojas, const FonteLoja& loja, const ChaveDuplicata& titulo,
                              int sequencia, DadosBaixa* dados);

// The window's settlement: the typed values, the row's store and the interest of the dialog.
struct BaixaLoja {
    FonteLoja loja;
    DadosBaixa dados;
};

struct ResultadoBaixaLoja {
    int sequencia = 0;
    int sequenciaJuros = 0;
    bool empresaPendente = false;  // the store part stands, the company's failed
    bool saldoNegativo = false;
    bool lembreteSpc = false;
};

// "OK" of page "Baixa": the checks (the balance read again under the title's lock), the split,
// the questions and the entries first; then the store's one transaction. False when nothing
// was written.
bool GravaBaixaLoja(const QList<FonteLoja>& lojas, const BaixaLoja& b, LembrancaBaixa& lembranca,
                    ResultadoBaixaLoja* resultado = nullptr);

// "Excluir" of the settlements panel: the row and balance in the store, then entries (Contabil
// "S" and "A"), split rows and audit line in the company.
bool ExcluiBaixaLoja(const QList<FonteLoja>& lojas, const FonteLoja& loja, const ChaveDuplicata& titulo, int sequencia);

// At company entry (SQLite): what store postings left in their stores' outboxes for the company
// (a desk that stopped between its store's commit and the company's rows) is applied, and
// reported once. Runs by itself at each company entry.
void AplicaPendentesDasLojas(const DadosSessao& s);
