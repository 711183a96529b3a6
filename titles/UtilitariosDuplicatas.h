#pragma once
// The passes that write titles: commission percentages, contract instalments, the customer's
// name on every title, the repair of overpaid titles, and the moves of paid titles (to another
// folder, to the "\Eliminados\" archive) and the removable-drive exchange. Each asks its
// questions first and writes all or nothing per its unit.

#include "core/Dinheiro.h"
#include "titles/ChaveDuplicata.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

class BaseDados;

// --- commission percentages

enum class RespostaRegravacao { Sim, Nao, Todas };
struct TituloRegravacao {
    QString cliente;
    QString duplicata;
    QDate emissao;
    Dinheiro percentual;
};
// Salespeople of the branch from `nomeIni` to `nomeFim` (plain text order): their receivable
// titles entered in the period get Comissao, or Comis_Superior when the total passes the target.
// A title with a percentage is asked about first (`pergunta`); all answers and locks come before
// one transaction writes every chosen Comiss1. Returns how many titles were written; -1 on
// failure (nothing written, message shown).
int GravaComissaoDuplicatas(BaseDados& base, int filial, const QString& nomeIni, const QString& nomeFim,
                            const QDate& dataIni, const QDate& dataFim,
                            const std::function<RespostaRegravacao(const TituloRegravacao&)>& pergunta);

// --- contract instalments

struct CobrancaContrato {
    qint64 codClifor = 0;
    QString contrato;  // typed text
    QDate vencimento;  // first due date
    Dinheiro valor;
    int parcelas = 12;
    std::optional<int> banco;
    std::optional<int> fluxo;  // Reduzido
    QString obs;
};
// Number of an instalment: "YYYYMM" + "-" + contract (cut to the field).
QString NumeroParcelaContrato(const QDate& vencimento, const QString& contrato);
// Due dates: each one calendar month after the previous.
QList<QDate> VencimentosContrato(const QDate& primeiro, int parcelas);
// Checks, writes every instalment in one transaction, then prints the vouchers on the open
// text output. "Duplicata já cadastrada" when any exists (then or meanwhile): nothing written.
bool GeraCobrancaContrato(BaseDados& base, int filial, const QString& sistema, const CobrancaContrato& c,
                          QString* erro);
// One voucher page (two copies) into the page buffer.
void ImprimeReciboContrato(const QDate& vencimento, Dinheiro valor, const QString& numero,
                           const QString& contratoCadastro, const QString& nome);

// --- maintenance utilities

// Utility 1: the customer's name (and salesperson) on every title of the company, one transaction
// per customer; with `atualizaSaldo` each title's balance is recomputed in its own ledger.
// Returns the titles written; -1 on failure.
inline const QDate DataCorteVendedorEdicao90{2001, 6, 9};
int GravaNomeClienteDuplicatas(BaseDados& base, bool atualizaVendedores, bool atualizaSaldo, int edicao);

// Utility 3: per overpaid title, the first settlement equal to the overpaid amount without an
// accounting date (or number 2) goes, with its accounting entries, and the balance is
// recomputed, in one transaction per title. Returns the settlements deleted; -1 on failure.
int ExcluiBaixasSemDataContabil(BaseDados& base);

// --- moves

// Moves units (an invoice with its items, titles and settlements, or a title with its
// settlements) from `origem` to `destino`: per batch one transaction in the destination copying
// rows by field name (an identical row there is kept; a different one leaves the unit), then one
// in the origin deleting exactly the copied rows. Titles held by another desk leave their unit.
// Units left are named in `naoMovidas`. Returns the units moved; -1 on failure.
struct UnidadeMovida {
    std::optional<QVariantList> nota;  // Filial, Num_Nota, Tipo_Nota, Cod_Clifor, DT_ENTRADA
    QList<ChaveDuplicata> titulos;
    QString nome() const;
};
struct OpcoesMover {
    int unidadesPorLote = 500;
    // Between the destination's commit and the origin's (a stop there must leave a rerun work).
    std::function<bool(int lote)> entreAsGravacoes;
    bool* interrompido = nullptr;  // set when the user stopped the move ("Cancelar")
};
int MoveUnidades(BaseDados& origem, BaseDados& destino, const QList<UnidadeMovida>& unidades,
                 QStringList* naoMovidas, QString* erro, const OpcoesMover& opcoes = {});

// Utility 4: paid titles (value minus type-"1" settlements not above zero) entered before the date.
int GravaDuplicatasPagasOutraTabela(BaseDados& origem, BaseDados& destino, const QDate& antesDe,
                                    QStringList* naoMovidas, QString* erro, const OpcoesMover& opcoes = {});

// The purge of the branch's paid sales up to the date into the archive.
struct ResultadoEliminacao {
    int notas = 0;
    int duplicatas = 0;
    QStringList naoMovidas;
};
bool EliminaVendasBaixadas(BaseDados& origem, BaseDados& arquivo, int filial, const QDate& ate,
                           ResultadoEliminacao* r, QString* erro, const OpcoesMover& opcoes = {});
// The archive of a company folder ("\Eliminados\"), created on first use.
BaseDados* BaseEliminados(const QString& diretorioEmpresa, QString* erro);

// The removable-drive exchange. The computer's side keeps a fixed folder.
inline const QString PastaPenDriveComputador = QStringLiteral("F:\\norvel\\");
inline constexpr qint64 CodigoFornecedorInicial = 950000;
inline constexpr qint64 CodigoForaDoRetorno = 950765;
// The drive's database in `pasta` (one SQLite file), created when missing.
bool AbreBasePenDrive(BaseDados& drive, const QString& pasta, QString* erro);
// "Computador => Pen Drive", what "Atualizar" runs: the drive's titles brought up to date (one transaction),
// always followed by "Pen Drive => Computador". `status` gets each step's text.
bool CopiaDadosPenDrive(BaseDados& computador, BaseDados& drive, const std::function<void(const QString&)>& status,
                        QString* erro);
// "Pen Drive => Computador": the computer's titles replaced (one transaction), the drive's titles
// and settlements (but code 950765's) in place of the same rows of the computer.
bool PenDriveParaComputador(BaseDados& computador, BaseDados& drive, const std::function<void(const QString&)>& status,
                            QString* erro);
