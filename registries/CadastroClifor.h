#pragma once
// Rules of the customer and supplier registry: inclusion, change, cancel, deletion and save of a
// customer with its Clifor2.DB row, the tax-number and address checks, the code-class repair, the
// copies of a saved customer into other company folders and the search dialogs' queries. The
// windows call these; each routine talks to the user through Interacao and returns false when it
// stopped. A save checks every field first and then writes everything in one transaction.

#include "core/Acesso.h"  // LojaCadeia
#include "registries/EdicoesCadastros.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class BaseDados;
class Tabela;
class TDMClifor;
struct LimitesCodigo;

constexpr int LojaTressalSemCopia = 5;
constexpr int LojaTressalMatriz = 8;
constexpr int InicioCodigosSemCopiaTressal = 300000;
constexpr int FimCodigosSemCopiaTressal = 399999;
constexpr int FilialCopiaEdicao78 = 3;
// Codes from here on need access code 131 to be included or changed.
constexpr int CodigoCliforReservado = 950000;
// Edition 163: codes inside this band are saved without tax number, postcode and phones.
constexpr int InicioFaixaLivre163 = 940000;
constexpr int FimFaixaLivre163 = 949999;
// Codes above this one show the factoring box.
constexpr int CodigoMaximoSemWebFactoring = 899999;
constexpr double LimiteCreditoMaximo = 999999999.99;
constexpr double LimiteInclusaoEdicao51 = 1000.00;

inline const char* const JanelaCadastroClifor = "FoCadastroCliFor";

// Form state of the registry.
struct EstadoCadastroClifor {
    QChar ModoCadastro = QLatin1Char('I');  // 'I', 'A', 'C', 'E'
    int ClasseCodigo = 0;
    qint64 ConceitoAntesDaEdicao = 0;
    qint64 VendedorAntesDaEdicao = 0;
    double LimiteAntesDaEdicao = 0;
    bool limiteEntrou = false;     // the limit field was entered during this change
    int BancoPadraoCliente = 0;
    QString CodContaRefContabCliente;
    QString CodContaRefContabFornec;
    bool contaPendente = false;    // Contas.DB row of a new code, inserted by the save
    QVariantMap conta;             // its values (Filial, Cod_Reduz, Nivel9, ContaReferencialSped ...)
    int codigoIncluido = 0;        // code of the inclusion under way (given back on cancel)
    std::function<QDate()> Hoje = [] { return QDate::currentDate(); };
    std::function<QTime()> Agora = [] { return QTime::currentTime(); };
    // Run inside the save's transaction right before it commits (tests stop a process there).
    std::function<void()> antesDeConfirmar;
};

// Start of an inclusion or change ('I' / 'A'): no account pending, the limit box not yet entered.
void ComecaEdicaoClifor(EstadoCadastroClifor& e, QChar modo);
// After a save that kept everything: nothing pending, no inclusion under way.
void EncerraEdicaoClifor(EstadoCadastroClifor& e);
// Started by the access launcher with a user: that user's rights apply.
bool LancadorComUsuario();
// Inserting or editing.
bool CliforEmEdicao(const Tabela& t);
// Where the code ranges live: the head office's base once the ranges were opened there.
BaseDados& BaseLimitesClifor(TDMClifor& dm);

// The texts of the plain edit controls, by Clifor field name (Gravar copies them into the row).
struct TextosClifor {
    QMap<QString, QString> campos;
    bool semIcmsReduzido = false;   // "Não calcular icms com base reduzida"
    QString operator[](const QString& campo) const { return campos.value(campo); }
    QString& operator[](const QString& campo) { return campos[campo]; }
};
// Fields copied between the row and the plain edits.
const QStringList& CamposTextoClifor();
// The row into the edits: an empty registration date becomes `hoje`.
TextosClifor TextosDoClifor(const Tabela& clifor, const QDate& hoje);

// ---- checks

// Empty once every blank is removed.
bool TextoVazio(const QString& texto);
// Messages only: a number that is not a whole number, a street without number.
void ValidaNumeroEndereco(const QString& rua, const QString& numero);
// Leaving a CGC edit: the check digits (CPF up to 11 characters, CNPJ from 12) and the duplicate
// warning among the branch's rows of the same class. False when the focus must go back (a
// duplicate was found); the save is never blocked by it.
struct VerificacaoCgc {
    int filial = 0;
    int tipo = 0;
    int codigo = 0;
    int edicao = 0;
    QString nomeFilial;
    QString cnpjIsento;  // company parameter CnpjIsentoDuplicidade
};
bool VerificaCgcClifor(BaseDados& base, const VerificacaoCgc& v, const QString& texto);
// Codes of the branch's other rows of the class with this tax number.
QList<int> CodigosComCgc(BaseDados& base, int filial, int tipo, const QString& cgc, int exceto);
// "0" when the code lies in the customer range (or class 6 in the editions that treat it as
// customers), else "1".
QString SistemaPorFaixa(const LimitesCodigo& limites, int codigo, int edicao);
// Required fields of the edition: the first missing gives its message and false; the warnings of
// editions 73, 83, 221 and 304 only inform.
bool ConfereObrigatoriosClifor(int edicao, int codigo, const TextosClifor& t, qint64 codRegiao,
                               const LimitesCodigo& limites);
// Credit limit on leaving its field: clamps it; in a change a different limit asks access code 136
// (not in editions 78, 212, 260); refused puts the old limit back and returns false.
bool ConfereLimiteCredito(Tabela& clifor, EstadoCadastroClifor& e, int edicao);
// Leaving the ICMS transfer field with another text writes the audit line.
void RegistraTransfIcms(const Tabela& clifor, const TextosClifor& t, const QString& antes, const QString& depois);

// ---- commands

// Accounting integration of the module in use ("S"/"N") from the configuration tables.
QString IntegracaoContabil(BaseDados& base, int filial, const QString& nomeModulo);
// Incluir: permission, code (asked, chosen through `escolheCodigo`, checked, range), accounting
// account, the customer row inserting and its Clifor2.DB row saved and in edit.
using EscolheCodigo = std::function<QString(const QString& digitado)>;
// The reduced registry (CadastroCliforSimples) includes without access code 14, the session's
// and the editions' defaults and the account's reference; its account is written at level 6.
enum class RegistroClifor { Completo, Simples };
bool IncluiCadastroClifor(TDMClifor& dm, EstadoCadastroClifor& e, const EscolheCodigo& escolheCodigo,
                          RegistroClifor registro = RegistroClifor::Completo);
// The code of an inclusion: asked, chosen, checked (number, access code 131 from 950000, free in
// the branch), its class found and its counter raised. 0 after the message when it stopped.
int CodigoNovoClifor(TDMClifor& dm, const EscolheCodigo& escolheCodigo, int* classe);
// Alterar: permission, code 131 above 949999, the locked edit of both rows.
bool AlteraCadastroClifor(TDMClifor& dm, EstadoCadastroClifor& e);
// Cancelar: drops the edits; an inclusion deletes what was saved for it and gives the code back.
void CancelaCadastroClifor(TDMClifor& dm, EstadoCadastroClifor& e, const TextosClifor& t);
// Gravar: checks in order, then Clifor2, Clifor with its change log, the account, RenovCli,
// SERVCLIE and the audit line in one transaction; then the class repair and the copies. False
// leaves both rows in edit.
bool GravaCadastroClifor(TDMClifor& dm, EstadoCadastroClifor& e, const TextosClifor& t,
                         const std::function<void(int)>& aoCopiar = {});
// The writing step of a save, after its checks, shared by both registries: `preenche` puts the
// boxes into the customer row; then one transaction holds Clifor2, Clifor (with the change log
// when `logAlteracao`), the pending account, `naOperacao` and the audit line; then the class
// repair. On failure nothing is kept, both rows go back into edit with what they held before
// `preenche`, the error is shown and the result is false.
struct GravacaoClifor {
    bool inclusao = false;
    std::function<void()> preenche;
    QStringList tabelas;          // declared before the transaction, besides Contas.DB
    bool logAlteracao = false;
    QString nome;                 // the pending account's name
    QString textoLog;             // the audit line's text
    std::function<bool(BaseDados& base, QString* erro)> naOperacao;
};
bool GravaLinhasClifor(TDMClifor& dm, EstadoCadastroClifor& e, const GravacaoClifor& g, const LimitesCodigo& limites);
// The account row of a new code (Contas.DB), named after the customer, inside the caller's
// transaction.
bool GravaContaPendenteClifor(BaseDados& base, const QVariantMap& valores, const QString& nome, QString* erro);
// Satellite tables deleted with a customer: file, branch field ("" when none), code field.
struct SateliteClifor {
    QString arquivo;
    QString campoFilial;
    QString campoCodigo;
};
const QList<SateliteClifor>& SatelitesClifor();
// Deletes the satellite rows of a customer inside the caller's transaction.
bool ExcluiSatelitesClifor(BaseDados& base, int filial, int codigo, QString* erro);
// Titles or settlements of the branch that hold the code; -1 when they could not be read.
int TitulosDoClifor(BaseDados& base, int filial, int codigo);
// Excluir: permission, question, reason (10 characters), titles, then one transaction.
bool ExcluiCadastroClifor(TDMClifor& dm, EstadoCadastroClifor& e);
// The repair of rows without class: each gets the class of its range; false after the message
// when a code lies in no range.
bool ReparaClassesClifor(BaseDados& base, int filial, const LimitesCodigo& limites);
// "Trocar Sistema": the question, the value, "Sistema incorreto" for anything but "0" or "1".
bool TrocaSistemaClifor(Tabela& clifor);

// ---- copies into other folders

// One target with the tables it takes.
struct DestinoCopiaClifor {
    LojaCadeia loja;
    QStringList tabelas;   // "Clifor.DB", "Clifor2.DB", ...
};
// Targets of the edition copies and of the one-base companies, in order, for a saved code.
QList<DestinoCopiaClifor> DestinosCopiaClifor(int edicao, int codigo, const QString& diretorioEmpresa, int lojaEmpresa,
                                              bool clienteUnico);
// ReplicaClienteLojas: every other company of the session's company list.
QList<DestinoCopiaClifor> DestinosReplicaLojas();
// Copies the customer (branch, code) from `origem` to each target, one transaction per target;
// a change replaces, an inclusion leaves an existing customer alone and names it. One line per
// target that failed or was left alone; `aoCopiar` gets the running number of each target.
QStringList CopiaCliforDestinos(BaseDados& origem, int filial, int codigo, bool alteracao,
                                const QList<DestinoCopiaClifor>& destinos, const std::function<void(int)>& aoCopiar = {});
// CopiaClienteFilial3: edition 78, branch 1, the row into branch 3 of the same database.
bool CopiaClienteFilial3(BaseDados& base, int codigo, bool alteracao, QString* aviso);

// ---- search dialogs

// TfoPesquisaCliFor's orders: "CÓDIGO", "NOME", ... and their clauses.
QStringList OrdensPesquisaClifor();
QString SqlPesquisaClifor(int ordem);   // with "WHERE FILIAL = ?"
// Field located by each order.
QString CampoPesquisaClifor(int ordem);
// The advanced search: rows of the branch whose name contains the text, bound with % and _ escaped.
QString SqlPesquisaAvancadaClifor(const BaseDados& base);
QString PadraoContem(const QString& texto);

// ---- tabs

// 14 digits: 99.999.999/9999-99; 11: 999.999.999-99; other lengths: nothing.
QString FormataCgcClifor(const QString& cgc);
// The ten days of a payment term joined with "/".
QString DiasCondicaoPagamento(BaseDados& base, int filial, qint64 codigo);
// Next child number and next contact sequence: last + 1.
int ProximoNumeroFilho(BaseDados& base, int filial, int codigo);
int ProximaSequenciaContato(BaseDados& base, int filial, int codigo);
// Children (FILHOS.DB): a new child numbered last + 1, saved at once and put into edit; its cancel
// deletes what the inclusion saved; its save sets the sacrament flags.
bool IncluiFilho(Tabela& filhos, int filial, int codigo);
bool GravaFilho(Tabela& filhos);
void CancelaFilho(Tabela& filhos, bool inclusao);
// Entering a sacrament's date ("BT", "PC", "CR") of a child without it fills its place and church
// with the installation's defaults ([Clientes] LocalPadraoSacramento, ParoquiaPadraoSacramento).
void PadraoSacramento(Tabela& filhos, const QString& sacramento);
// Housing: own ("P") sets the rent to 0; rented ("A") leaves it.
void AplicaMoradia(Tabela& clifor2, bool propria);
// Contact people (CttCliFo.db): a new row numbered last + 1, not yet posted.
void IncluiContato(Tabela& contatos, int filial, int codigo);
// NF-e stamp codes chosen (up to 10), comma-joined.
constexpr int MaximoCarimbosClifor = 10;

// Order "Cgc" of the list: class digit + tax number.
QVariantList ChaveCgcDigitada(const QString& texto);

// The customer's Clifor2.DB row ready for editing: a missing row appended and saved at once,
// an empty Sexo or CASA filled, the row left in edit.
bool PreparaClifor2(TDMClifor& dm, int filial, int codigo);
