#pragma once
// The routines every title and settlement form shares: the open-balance recompute, the next
// settlement sequence of a title and the key mirror DUPLICA2 by due date.

#include "core/Dinheiro.h"
#include "titles/ChaveDuplicata.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class BaseDados;
class Tabela;

// Recomputes Saldo and Dias of one title from its settlements. `base` defaults to the company
// database (BaseDados::Norvel()); the ledger is `sistema` when given, else the key's own
// `sistema`, else Sessao().SistemaAtual. Opens its own cursors on every call, so it sees what
// the caller has just written: inside the caller's open operation when there is one (asking and
// telling at once), otherwise in one transaction of its own whose messages and lock questions
// come after its commit. A title another workstation holds is asked about like EditaRegistro
// and tried again; a caller holding the title's record lock says so with TravaDoChamador.
// False when the title is missing, was left locked or could not be written.
// A title whose settlements leave its balance past the money range keeps its stored figures
// (they are not its balance) and is named (DuplicataForaDoLimite), or, with `foraDoLimite`, told
// to the caller there instead, who names it: false.
bool RecalculaSaldoDuplicata(const ChaveDuplicata& t, BaseDados* base = nullptr,
                             const QString& sistema = QString(), bool* foraDoLimite = nullptr);

// How the recompute names a title whose balance it cannot work out: "Duplicata A-10: O valor
// está fora do limite aceito (...)".
QString DuplicataForaDoLimite(const QString& duplicata);
// How a settlement run names such a title, which it leaves out: "Duplicata A-10 não baixada: ...".
QString NaoBaixadaForaDoLimite(const QString& duplicata);

// The recompute for a settlement about to take the title's balance: false, the title named
// (NaoBaixadaForaDoLimite), when its balance cannot be worked out; its stored balance is then
// no amount to book. Any other outcome is the recompute's own, as before.
bool RecalculaParaBaixa(const ChaveDuplicata& t, BaseDados* base = nullptr);

// The title's value less its settlements whose history has Tipo_Histo "1", in sequence order:
// the balance the recompute gives, read without writing; the mark when the recompute could not
// write it (past the range, or its last cents). With a failed read, `valor` and `erro`.
Dinheiro ValorEmAberto(BaseDados& base, const ChaveDuplicata& k, Dinheiro valor, QString* erro = nullptr);

struct BaixaParaSaldo;
// The balance of a title after new settlement rows (each after every row it had), inside the
// caller's operation with the title's lock held (TravaDoChamador, TravaDoLote): Saldo and Dias
// as stored, read now, less the new rows give the figures RecalculaSaldoDuplicata gives from
// all its settlements, without reading them. Each row's history is read here. 1 when written;
// 0 when it cannot tell (no figures stored yet, a history missing, a counting row without its
// payment date, the lock not the caller's, settlements that leave no balance in the range), so the
// caller recomputes; -1 with `erro` on a failure. With `saldoConferido` the caller has just weighed
// the settlements in this operation (ValorEmAberto) and they are not weighed again.
int DescontaBaixasDoSaldo(BaseDados& base, const ChaveDuplicata& t, QList<BaixaParaSaldo> novas, QString* erro,
                          bool saldoConferido = false);

// While alive, the recompute takes the title's lock as held by its caller: a settlement locks its
// title before asking its questions and keeps the lock through its writes. Without it, a lock of
// this same session (another window editing the title) counts as another user's.
class TravaDoChamador {
public:
    explicit TravaDoChamador(const ChaveDuplicata& t);
    ~TravaDoChamador();
    TravaDoChamador(const TravaDoChamador&) = delete;
    TravaDoChamador& operator=(const TravaDoChamador&) = delete;

private:
    QString m_chave;
};

// While alive: the title's lock is held by the caller's transaction for a batch (taken in one
// step with the batch's others), so the recompute takes it as the caller's too.
class TravaDoLote {
public:
    explicit TravaDoLote(const ChaveDuplicata& t);
    ~TravaDoLote();
    TravaDoLote(const TravaDoLote&) = delete;
    TravaDoLote& operator=(const TravaDoLote&) = delete;

private:
    QString m_chave;
};

// Every title of a customer in the ledger (an empty title number), in key order, in
// one transaction (or the caller's operation). Returns how many titles were saved; -1 on a
// database failure. A title whose balance cannot be worked out is named and left as it was; the
// others are recomputed (here and in the walks below).
int RecalculaSaldoCliente(int filial, int codClifor, BaseDados* base = nullptr,
                          const QString& sistema = QString());

// A walk that recomputes many titles: each batch (about `clientesPorLote` customers, fewer when
// they hold more than `titulosPorLote` titles; or `titulosPorLote` titles of a list) is one
// durable commit, read with two range queries in key order, with the record locks checked once
// for the batch. The recompute is idempotent, so a walk cut short loses at most the batch in
// flight and a rerun finishes it. Messages and lock questions come after each batch's commit;
// a title another desk holds is skipped, asked about like EditaRegistro and tried again on its
// own. Inside the caller's operation it works title by title in that operation.
struct OpcoesCaminhada {
    int clientesPorLote = 100;
    int titulosPorLote = 1000;
    // Inside each batch's transaction, after its writes and before its commit, with the number
    // of the batch (from 1) and the titles recomputed so far (progress).
    std::function<void(int lote, int feitos)> antesDeConfirmar;
};
// Every title of the customers (any order, repeats ignored) in the ledger. Returns how many
// titles were saved; -1 on a database failure (the batches before it stay written).
int RecalculaSaldoClientes(int filial, QList<int> clientes, BaseDados* base = nullptr,
                           const QString& sistema = QString(), const OpcoesCaminhada& opcoes = {});
// The titles of a list (a bank return, a utility run), each in its key's ledger.
int RecalculaSaldoTitulos(QList<ChaveDuplicata> titulos, BaseDados* base = nullptr,
                          const OpcoesCaminhada& opcoes = {});

// The balance rule itself, for the recompute and whoever must show the same figures.
struct BaixaParaSaldo {
    Dinheiro valor;
    QDate dataPag;
    int codHisto = 0;
    bool historicoExiste = true;
    QString tipoHisto;  // "1" reduces the balance
};
struct SaldoCalculado {
    Dinheiro saldo;
    qint64 dias = 0;
    Dinheiro pago;  // the settlements that reduced the balance
};
// What differs between the windows that recompute a title: the editions whose negative days
// become 0 after a payment and while the title is open, whether the days start from 0 (else the
// stored days stay when nothing sets them) and the text told for a settlement of an unknown
// history.
struct RegraSaldo {
    QList<int> zeraDiasPago;
    QList<int> zeraDiasAberto;
    bool zeraAntes = false;
    QString avisoHistorico;
};
// The settlement recompute's own rule.
const RegraSaldo& RegraSaldoBaixa();
// `diasAtuais` is kept when nothing sets the days (value 0 and no counting settlement). A
// settlement of an unknown history is told ("Histórico não cadastrado: " + code) and not counted;
// with `avisos` the texts are collected there instead of shown.
SaldoCalculado CalculaSaldoDuplicata(Dinheiro valor, const QDate& vencimento, qint64 diasAtuais,
                                     const QList<BaixaParaSaldo>& baixas, int edicao,
                                     const QDate& hoje, QStringList* avisos = nullptr);
SaldoCalculado CalculaSaldoDuplicata(Dinheiro valor, const QDate& vencimento, qint64 diasAtuais,
                                     const QList<BaixaParaSaldo>& baixas, int edicao, const QDate& hoje,
                                     const RegraSaldo& regra, QStringList* avisos = nullptr);

// max(Num_Seq) + 1 of the title's settlements (1 when it has none). Call it inside the
// operation that inserts the settlement: on SQLite that operation holds the write lock, on
// PostgreSQL the title row is locked (FOR UPDATE) until it ends, so two desks never draw the
// same sequence. 0 on a database failure.
int ProximaSequenciaBaixa(BaseDados& base, const ChaveDuplicata& t, QString* erro = nullptr);

// The mirror row (Filial, SISTEMA, Data_Ven, DUPLICATA, Cod_Clifor, Data_Ent) of a title.
// GravaChaveDois adds it when missing; ExcluiChaveDois removes it when present. A title without
// a due date has no mirror row. Inside an open operation they take part in it.
bool GravaChaveDois(BaseDados& base, const ChaveDuplicata& t, const QDate& vencimento,
                    QString* erro = nullptr);
bool ExcluiChaveDois(BaseDados& base, const ChaveDuplicata& t, const QDate& vencimento,
                     QString* erro = nullptr);
// The same for the title under the cursor of a Duplicat table (its edit buffer when editing).
bool GravaChaveDois(const Tabela& titulos, QString* erro = nullptr);
bool ExcluiChaveDois(const Tabela& titulos, QString* erro = nullptr);

// The key of the title under the cursor of a Duplicat table.
ChaveDuplicata ChaveDoTitulo(const Tabela& titulos);

// The lock key text of a title, as a Duplicat cursor takes it when it edits the title.
QString ChaveTravaDuplicata(const ChaveDuplicata& t);

// The scratch amounts of a dialog (the original's one-row TMPVALORES table shared by every
// workstation): plain values of the dialog's own session, never a row of the company database.
struct TmpValores {
    std::array<Dinheiro, 11> valores{};
    // Valor1 .. Valor11
    Dinheiro& valor(int n) { return valores.at(static_cast<size_t>(n - 1)); }
    Dinheiro valor(int n) const { return valores.at(static_cast<size_t>(n - 1)); }
};
