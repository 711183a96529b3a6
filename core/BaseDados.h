#pragma once
// A database connection: the alias "Norvel" (the chosen company), another store's folder,
// or the installation's company list. On SQLite a company folder holds one file, dados.db.

#include "core/Declaracao.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>

class Interacao;

enum class TipoBase { SQLite, PostgreSQL };

// What kind of failure a statement met, for the message the user gets.
enum class FalhaBanco {
    Nenhuma,
    ChaveDuplicada,
    Bloqueio,  // a record held by another workstation (PostgreSQL: its lock wait ran out)
    Ocupado,   // SQLite: the database stayed busy past the busy timeout
    Outra,
};

// The message for a database that stayed busy; never the record-lock one.
inline const char* const TextoBancoOcupado = "Banco de dados ocupado por outra estação; tente novamente";

// A database file that cannot be a company's database (empty, not SQLite, a damaged or cut
// header): the message naming it; empty when the file looks sound. Reads only.
QString ConfereArquivoSqlite(const QString& caminho);

// Creates an empty file without access for other users (group access as the umask allows),
// so a database or settings file made here is never readable by every local user.
bool CriaArquivoPrivado(const QString& caminho, QString* erro = nullptr);
// Gives an open file (a temporary one, made for its owner only) the databases' rule: owner and
// group as the umask allows, never other users. For the files the clerks' group shares (bank
// files, hand-off files) before they take their name.
bool PermissoesDeBanco(int fd);

// The column type of a field in an SQLite table.
QString TipoColunaSqlite(const Campo& c);

// Sets *erro when the caller asked for the message (erro may be null).
void DefineErro(QString* erro, const QString& texto);

// What every write checks before it runs (Tabela, ComandoPreparado, Consulta, executa, a query of
// its own): false, with MensagemValorForaDoLimite, when a value is a number no write takes: an
// amount out of range (SQLite would store NULL for it, PostgreSQL NaN), or a number the column
// would give back past the limit (the range's last cents), which reads back as 0,00.
bool ValoresGravaveis(const QVariantList& valores, QString* erro);

// "yyyy-MM-dd", as QDate::toString(Qt::ISODate) writes it, without its cost per call (dates are
// stored and bound as this text on SQLite).
QString DataIso(const QDate& d);

class BaseDados {
public:
    explicit BaseDados(const QString& nomeConexao = {});
    ~BaseDados();
    BaseDados(const BaseDados&) = delete;
    BaseDados& operator=(const BaseDados&) = delete;

    // The alias "Norvel": every table named without a folder is the chosen company's table.
    static BaseDados& Norvel();
    // A connection kept open per folder for the other stores' and companies' databases
    // ("Norvel" or the chosen company's folder gives the alias itself); nullptr on failure.
    static BaseDados* daPasta(const QString& pasta, QString* erro = nullptr);
    // Closes the connections kept by daPasta (company switch, end of tests).
    static void fechaPastas();

    // Opens a company or store folder given as the stored settings write it ("C:\NORVEL\EMPRESA1").
    // Never creates a database: a missing one is an error.
    bool abrePasta(const QString& pasta, QString* erro = nullptr);
    // Opens a database file by its real path (the company list); `cria` only for demo/ and tests.
    // With `tabelaExigida`, a file without that table is refused before anything is written.
    bool abreArquivo(const QString& caminho, bool cria = false, QString* erro = nullptr,
                     const QString& tabelaExigida = {});
    // Creates the database of a folder (demo/ and tests only).
    static bool criaBasePasta(const QString& pasta, QString* erro = nullptr);
    void fecha();
    bool aberta() const;

    QString pasta() const { return m_pasta; }  // the folder text it was opened with
    QString arquivo() const { return m_arquivo; }
    TipoBase tipo() const { return m_tipo; }
    QSqlDatabase conexao() const;
    QString sessao() const { return m_sessao; }

    // Runs a statement with bound values (DDL and maintenance; business code uses Tabela/Consulta).
    bool executa(const QString& sql, const QVariantList& valores = {}, QString* erro = nullptr);

    // A statement ready to bind and run. SQLite: prepared once per connection and handed out
    // again whenever nobody holds it (a save repeated per record parses its SQL once); the
    // statement is reset when the last holder lets go. PostgreSQL, or when it is held: a new
    // query, prepared here. A failed prepare gives `ok` false and the query with its error.
    // `soAdiante` sets a PostgreSQL query forward-only too (SQLite's always are).
    std::shared_ptr<QSqlQuery> preparada(const QString& sql, bool* ok, bool soAdiante = false);
    // A value as this backend binds it: SQLite's dates as the ISO text it stores, written here
    // (as the driver would, only faster).
    QVariant paraLigar(const QVariant& v) const;

    // One business operation: one transaction; posts inside it are savepoints. It is opened,
    // committed and rolled back only through GuardaOperacao.
    bool emOperacao() const { return m_operacao; }

    // While alive, a write of this connection outside a transaction (one statement that commits
    // on its own) waits its turn with the other writers, as a transaction does (SQLite).
    class VezDeEscrever {
    public:
        explicit VezDeEscrever(BaseDados& base);
        ~VezDeEscrever();
        VezDeEscrever(const VezDeEscrever&) = delete;
        VezDeEscrever& operator=(const VezDeEscrever&) = delete;

    private:
        int m_fd = -1;
        BaseDados* m_base = nullptr;
        int m_esperaRestaurada = -1;  // the busy wait to put back after the statement
    };

    // Creates the table when missing and adds missing columns (once per connection).
    bool garanteTabela(const DeclaracaoTabela& d, const QString& nomeSql, QString* erro = nullptr);
    // The same for a declared file ("Duplicat.DB"); "Tabela não declarada: ..." when none is.
    bool garanteDeclarada(const QString& arquivo, QString* erro = nullptr);
    // Each declared file of the list, in order; stops at the first that fails. The failure is
    // returned in `erro`, or shown as an error box through `avisa`.
    bool garanteDeclaradas(const QStringList& arquivos, QString* erro = nullptr);
    bool garanteDeclaradas(const QStringList& arquivos, Interacao& avisa);
    bool existeTabela(const QString& nomeSql);
    // The table exists with every declared column and index.
    bool completa(const DeclaracaoTabela& d, const QString& nomeSql);
    QStringList colunas(const QString& nomeSql);

    // Record locks between workstations; false when another live session holds the key.
    bool travaRegistro(const QString& tabela, const QString& chave, QString* erro = nullptr);
    void liberaRegistro(const QString& tabela, const QString& chave);
    // This session already holds the record's lock (an operation that locked it before writing).
    bool possuiTrava(const QString& tabela, const QString& chave) const
    {
        return m_travasProprias.contains(tabela + QChar(0x1e) + chave);
    }
    // Clears locks whose owning session has died (judged by its operating-system lock), and
    // the dead sessions' files. Every SQLite open does it.
    void limpaTravasOrfas();
    // For a walk over many records inside its own write transaction, one step per batch instead
    // of a lock row per record. SQLite: the keys of `tabela` locked by live sessions, this one
    // included, read once (while the transaction holds the write lock nobody can take one).
    bool travasDaTabela(const QString& tabela, QSet<QString>* chaves, QString* erro = nullptr);
    // PostgreSQL: takes transaction-scoped locks on the keys (they end with the transaction);
    // *recusadas gets the keys another session holds and those this session holds elsewhere.
    bool travaNaTransacao(const QString& tabela, const QStringList& chaves, QSet<QString>* recusadas,
                          QString* erro = nullptr);
    // Inside this connection's open operation: waits for the key's lock, held until the operation
    // ends, so writers that read then write one thing take turns. PostgreSQL: a transaction-scoped
    // lock (the wait bounded by lock_timeout); SQLite: nothing, the open write transaction already
    // has the database alone.
    bool esperaTravaNaTransacao(const QString& tabela, const QString& chave, QString* erro = nullptr);
    // How many more record locks one transaction may take now: PostgreSQL keeps them in its
    // shared lock table (max_locks_per_transaction x (max_connections + max_prepared_transactions)
    // slots for every session), so a run locking thousands of records checks first. SQLite: no limit.
    qint64 vagasTravas(QString* erro = nullptr);

    // Shared counter: next value of `campo` in the row of `tabela` whose key fields equal
    // `valoresChave`, read and incremented in one transaction; -1 on failure.
    qint64 proximoNumero(const QString& tabela, const QStringList& camposChave,
                         const QVariantList& valoresChave, const QString& campo,
                         QString* erro = nullptr);

    // True when the error of the last failed statement was a duplicate key.
    static bool erroChaveDuplicada(const QSqlError& e);
    static FalhaBanco tipoFalha(const QSqlError& e);
    // The error's text, in plain words for a busy database or an expired lock wait.
    static QString textoFalha(const QSqlError& e);
    // Kind of the last failure of executa() or travaRegistro().
    FalhaBanco ultimaFalha() const { return m_ultimaFalha; }

    // The PostgreSQL schema that holds a folder: the folder without its drive (other drives
    // keep their letter), lower case, every character outside a-z, 0-9 and _ turned into _;
    // empty when nothing is left or the folder would leave its root.
    static QString NomeEsquema(const QString& pasta);
    QString esquema() const { return m_esquema; }
    // An identifier quoted for SQL.
    static QString aspas(const QString& identificador);
    // An expression in upper case by one rule on both backends (accented letters too); for
    // filters without regard to case: maiusculas("Nome") + " LIKE ?" with an upper-case value.
    QString maiusculas(const QString& expressao) const;
    // SQLite keeps record locks in a table that takes part in transactions; PostgreSQL's are
    // session locks, released only after the change they guard has committed.
    bool travaTransacional() const { return m_tipo == TipoBase::SQLite; }

    // Rows that must land in two companies' databases at once (a settlement here, its
    // accounting batch in another company) are written by one routine, GravaMovimentoLote in
    // titles/LoteContabil.h, which every such writer uses: on PostgreSQL through the view
    // below, in one transaction; on SQLite, where a transaction over attached WAL files is not
    // atomic, through an outbox table written in the first database's transaction and applied
    // to the second idempotently until it is done.
    // PostgreSQL, inside this connection's open operation: `outra`'s schema on this same
    // connection, so both schemas' rows commit or roll back together. While the view lives the
    // connection resolves tables in `outra`'s schema; ending it (before the commit) turns it back.
    std::unique_ptr<BaseDados> vistaDoEsquema(const BaseDados& outra, QString* erro = nullptr);

private:
    friend class GuardaOperacao;
    bool iniciaOperacao(QString* erro = nullptr);
    bool confirmaOperacao(QString* erro = nullptr);
    void desfazOperacao();
    // Savepoints inside the open operation (GuardaOperacao::Ponto); refused with none open.
    bool iniciaEscrita(QString* erro = nullptr);
    bool confirmaEscrita(QString* erro = nullptr);
    void desfazEscrita();
    void soltaDesbloqueiosPendentes();

    bool abrePostgres(const QString& pasta, bool cria, QString* erro);
    qint64 chaveTrava(const QString& tabela, const QString& chave) const;
    bool abreSqlite(const QString& caminho, bool cria, QString* erro, const QString& tabelaExigida = {});
    bool criaTravaSessao(QString* erro);
    void liberaTravaSessao();
    bool sessaoViva(const QString& sessao);
    bool iniciaTransacao(QString* erro);

    QString m_nomeConexao;
    BaseDados* m_dona = nullptr;  // a schema view: the connection's owner
    QString m_esquema;
    QString m_pasta;
    QString m_arquivo;
    QString m_sessao;
    TipoBase m_tipo = TipoBase::SQLite;
    bool m_operacao = false;
    int m_escritas = 0;  // nesting of savepoints, only inside an operation
    int m_fdSessao = -1;
    FalhaBanco m_ultimaFalha = FalhaBanco::Nenhuma;
    int m_fdFila = -1;  // SQLite writers queue here for BEGIN IMMEDIATE
    QString m_arqSessao;
    QSet<QString> m_garantidas;
    QSet<QString> m_travasProprias;
    QList<QPair<QString, QString>> m_liberadasNaOperacao;  // SQLite lock rows released inside the operation
    QList<qint64> m_desbloqueiosPendentes;  // PostgreSQL locks released inside an aborted operation
    // Lock statements prepared once per connection: a walk over many records locks each one.
    std::unique_ptr<QSqlQuery> m_insereTrava;
    std::unique_ptr<QSqlQuery> m_apagaTrava;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_preparadas;
};
