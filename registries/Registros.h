#pragma once
// Rules of the registries behind titles: history codes, salespeople, document types, payment
// methods, the cash-flow chart, credit concepts and the small code tables. The windows call
// these; each routine talks to the user through Interacao and returns false when it stopped.
// Audit lines, store copies and the return to browsing follow only a successful save; the "X"
// line and the store deletions only a successful local deletion.

#include "core/Acesso.h"  // ModoCadastro, LojaCadeia
#include "registries/EdicoesCadastros.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class BaseDados;
class Tabela;

inline const char* const PastaFilialEdicao7 = "Norvel\\Filial";
inline const char* const PastaLojasHodrin = "Norvel\\Hodrin0";
constexpr int PrimeiraLojaHodrin = 0;
constexpr int UltimaLojaHodrin = 2;
inline const char* const FilialSemCopia = "PELZARO";
// Customer copies of the registry by edition (on the drive of the company folder).
inline const char* const PastaCliforTressalMatriz = "Norvel\\Tressal\\Matriz";
inline const char* const PastaCliforVukram = "Norvel\\Vukram";
inline const char* const PastaCliforBrelco = "Norvel\\Brelco";
inline const char* const PastaCliforTolbe = "Norvel\\Tolbe0";

// Window names written in the audit lines.
inline const char* const JanelaHistoricos = "FoCadastroHistoricos";
inline const char* const JanelaVendedores = "FoCadastroVendedores";
inline const char* const JanelaPlanoContas = "FoCadastroPlanoContas";
inline const char* const JanelaConceitos = "FoCadastroConceitos";
inline const char* const JanelaCustoCC = "FoCadastroCustoCC";
inline const char* const JanelaContratos = "FoCadastroContratos";
inline const char* const JanelaRamoAtividade = "foCadRamoAtividade";

// ---- shared steps

// A number typed in "Incluir Novo" that fits [minimo, maximo]; nothing otherwise.
std::optional<qint64> CodigoDigitado(const QString& texto, qint64 minimo = 0, qint64 maximo = 32767);
// Code-first inclusion: asks "Incluir Novo" / "Codigo", refuses a non-number (`msgInvalido`) and
// a key that exists ("Codigo ja existe"), then leaves `t` inserting a row with the key
// `prefixo` + code (the key fields in table order).
bool IncluiCodigoPrimeiro(Tabela& t, const QVariantList& prefixo = {},
                          const QString& msgInvalido = QStringLiteral("Codigo invalido"),
                          qint64 maximo = 32767);
// Post (GravaRegistro), then, when it worked and `texto` is given, the audit line.
bool GravaComLog(Tabela& t, const QString& janela, ModoCadastro modo, const QString& texto);
// Confirmation (nothing on an empty table), deletion, then the "X" line when `texto` is given.
bool ExcluiComLog(Tabela& t, const QString& pergunta, const QString& janela, const QString& texto);
// Launcher mode asks the named permission; outside it everything is allowed.
bool PermitidoNoLauncher(const QString& permissao);
// A float as the audit lines write it ("2,5", "10").
QString NumeroLog(double v);

// ---- copies into other stores' folders

// Every value of the current row of `t` (declared fields), by field name.
QVariantMap LinhaAtual(const Tabela& t);

enum class CopiaLoja {
    Substitui,        // the store's row with that key is replaced by `linha`
    InsereSeAusente,  // `linha` is inserted; a store that has the key keeps its row and is reported
    Exclui,           // the store's row with that key is deleted
};
// Each store on its own connection, in one transaction; a failing store does not stop the
// others. One line per store that failed or was left alone: "Loja 02 (F:\Norvel\Loja02): ...".
QStringList CopiaRegistroLojas(const QString& tabela, const QStringList& camposChave, const QVariantList& chave,
                               const QVariantMap& linha, CopiaLoja modo, const QList<LojaCadeia>& lojas);
// The rows of several tables under one key (a record with its satellites): each store gets all of
// them in one transaction. An inclusion leaves a store alone when the first table holds the key.
struct CopiaTabelaLoja {
    QString tabela;
    QStringList camposChave;
    QVariantList chave;
    QList<QVariantMap> linhas;
};
QStringList CopiaRegistrosLojas(const QList<CopiaTabelaLoja>& tabelas, CopiaLoja modo, const QList<LojaCadeia>& lojas);
QString DescricaoLoja(const LojaCadeia& loja);

// ---- history codes (HISTCC.DB)

// Drop-down items; the field keeps the first character.
QStringList ItensTipoHistorico();      // "1 - Abate do Saldo", "2 - Não Abate do Saldo"
QStringList ItensBaseComissao();       // "Soma", "Desconta", "Nulo"
QStringList ItensDeveHistorico();      // "1 - Nao" .. "5 - Despesas Cartorio"
QStringList ItensTipoContabil();       // "Baixa", "Desconto", "Juros"
QStringList ItensSimNao();             // "Sim", "Não"
// The account of an interest settlement only applies to "J".
bool MostraContaJuros(const QString& tipoContabil);

// The new row owes nothing ("1 - Nao") until the user says otherwise.
bool IncluiHistorico(Tabela& histcc);
// `DEVE_HISTO` "1" when blank, `Cta_Juros` = 0 unless "J"; post; then the audit line.
bool GravaHistorico(Tabela& histcc, ModoCadastro modo);
// Settlements (every branch, both ledgers) that use the code; -1 when they could not be read.
int BaixasComHistorico(BaseDados& base, qint64 codigo);
// Refused while settlements use the code; then the question, the deletion and the "X" line.
bool ExcluiHistorico(Tabela& histcc);
QString TextoLogHistorico(const QString& inicio, const Tabela& histcc);

// ---- salespeople (VENDEDOR.DB)

// MAX(Cod_Vende) + 1 of the branch (1 for an empty branch).
qint64 ProximoCodigoVendedor(BaseDados& base, int filial);
// Proposal, "Incluir Novo" / "Codigo", "Codigo invalido:" + text, "Codigo ja existe".
bool IncluiVendedor(Tabela& vendedor, int filial);
// The row (filial, codigo) locked for editing; "Erro no cadastro de vendedores" when gone.
bool AlteraVendedor(Tabela& vendedor, int filial, qint64 codigo);
// `senhaDigitada` as typed: a new one is stored hashed; empty (or blank) keeps the stored one
// (none on a new salesperson). Post, audit line, then the copies by the saved row's Filial and Cod_Vende.
bool GravaVendedor(Tabela& vendedor, ModoCadastro modo, const QString& senhaDigitada);
bool ExcluiVendedor(Tabela& vendedor, int filial, qint64 codigo);
QString TextoLogVendedor(const QString& inicio, const Tabela& vendedor);
// Stores that a save (or a deletion) of a salesperson reaches, by edition.
QList<LojaCadeia> LojasCopiaVendedores(int edicao, const QString& diretorioEmpresa, int lojaEmpresa,
                                       const QString& nomeFilial, bool exclusao);

// ---- cash-flow chart (PLNCTAFC.DB)

// Rows delivered with Filial 0 become the branch's; stops at a key the branch already uses
// (false, with the database's message in `erro`).
bool AdotaContasFilialZero(BaseDados& base, int filial, QString* erro = nullptr);
bool IncluiConta(Tabela& plano, int filial);
bool AlteraConta(Tabela& plano);
// Post, audit line, then (edition 123) the stores: a change replaces their row, an inclusion
// is inserted where the account is missing and reported where it exists.
bool GravaConta(Tabela& plano, ModoCadastro modo);
bool ExcluiConta(Tabela& plano);
QString TextoLogConta(const QString& inicio, const Tabela& plano);
QList<LojaCadeia> LojasPlanoContas(int edicao, const QString& diretorioEmpresa, int lojaEmpresa);

// ---- credit concepts (Conceito.DB)

bool IncluiConceito(Tabela& conceito);
bool AlteraConceito(Tabela& conceito);
bool GravaConceito(Tabela& conceito, ModoCadastro modo);
bool ExcluiConceito(Tabela& conceito);
QString TextoLogConceito(const QString& inicio, const Tabela& conceito);
// Edition 7 copies concepts and salespeople into "Norvel\Filial" unless the branch is PELZARO's.
QList<LojaCadeia> PastaFilialEdicao7Copia(int edicao, const QString& diretorioEmpresa, const QString& nomeFilial);

// ---- document types (TIPOD_CC.DB) and payment methods (DadirPgt.db)

QStringList ItensTipoDocSped();  // "00 - Duplicata" .. "99 - Outros"
bool IncluiTipoDoc(Tabela& tipoDoc);
// Refused ("Tipo de doc. do sped deve ser preenchido!") without one of the five kinds.
bool GravaTipoDoc(Tabela& tipoDoc);
bool ExcluiTipoDoc(Tabela& tipoDoc);

QStringList ItensTipoTef();  // "1 - Dinheiro" .. "5 - Cartão Generico", then blank
qint64 ProximoCodigoDadirPagamento(BaseDados& base);
bool IncluiDadirPagamento(Tabela& dadir);
bool GravaDadirPagamento(Tabela& dadir);
bool ExcluiDadirPagamento(Tabela& dadir);

// ---- small registries

bool IncluiRegiao(Tabela& regiao);
bool ExcluiRegiao(Tabela& regiao);

bool IncluiCustoCC(Tabela& custo);
bool GravaCustoCC(Tabela& custo, ModoCadastro modo);
bool ExcluiCustoCC(Tabela& custo);

// Code first, the code-only row posted at once and put back into edit.
bool IncluiMoeda(Tabela& moeda);
bool ExcluiMoeda(Tabela& moeda);

// "Data ja existe" for a second value of one currency on one date; a failure cancels the row.
bool GravaValor(Tabela& valores);
bool ExcluiValor(Tabela& valores);

// "Contrato ja existe"; a failure cancels the row and writes no line.
bool GravaContrato(Tabela& contrato, ModoCadastro modo, const QString& nomeCliente);
bool ExcluiContrato(Tabela& contrato, const QString& nomeCliente);

bool IncluiRamoAtividade(Tabela& ramo);
bool AlteraRamoAtividade(Tabela& ramo);
bool GravaRamoAtividade(Tabela& ramo, ModoCadastro modo);
bool ExcluiRamoAtividade(Tabela& ramo);
// Refuses (with its message) while customers or suppliers of any branch use the line.
bool PodeExcluirRamoAtividade(qint64 codigo);

// "Data em branco", "Visita ja existe"; otherwise `visitas` inserting the new key.
bool IncluiVisita(Tabela& visitas, int filial, qint64 vendedor, qint64 clifor, const QDate& data);
bool ExcluiVisita(Tabela& visitas);
