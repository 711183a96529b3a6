#pragma once
// The collection remittance run of one account: the checks of the boxes, the file name, the
// instruction records queued by the re-issue window, the selection and per-title filters, and
// the writing. All or nothing: every question is asked and every record built and checked
// first; then one transaction draws the number, stamps the titles and writes the file under a
// temporary name, and only after the commit does the file take its chosen name.

#include "collection/remittance/ContextoRemessa.h"

#include <QSet>
#include <functional>
#include <unordered_map>
#include <vector>

class BaseDados;
class Tabela;

struct ParametrosRemessa {
    int codBanco = 0;
    // As typed (dd/MM/yyyy).
    QString dataGravacao, emissaoInicial, emissaoFinal, vencimentoInicial, vencimentoFinal;
    QString ordem;  // "Alfabetica" or "Codigo"
    QString nomeInicial, nomeFinal = QStringLiteral("ZZZZZZZZZZZZZZZZZZZZZZ");
    QString codigoInicial = QStringLiteral("0"), codigoFinal = QStringLiteral("999999");
    QString docInicial = QStringLiteral("0"), docFinal = QStringLiteral("999999");
};

// What "Grava" of the re-issue window reads, as typed.
struct CamposInstrucao {
    QString cliente;     // "000000"
    QString duplicata;   // exactly as typed
    QString dataEntrada; // dd/MM/yyyy
    QString ocorrencia;  // "04"
    int tipo = -1;       // -1 none, 0 "Desconto", 1 "Abatimento"
    QString valor;       // "1.234,56"
    QString data;        // dd/MM/yyyy, Desconto only
};

struct InstrucaoRemessa {
    ChaveDuplicata chave;
    int ocorrencia = 0;
    TipoInstrucao tipo = TipoInstrucao::Nenhuma;
    Dinheiro valor;
    QString data;  // DDMMYY
};

struct ResultadoRemessa {
    bool gravada = false;          // the file took its name
    qint64 numero = 0;             // the header's number
    bool numeroGravado = false;    // NR_REMESSA took it
    Dinheiro total;
    int registros = 0;             // details written (instructions included)
    QList<ChaveDuplicata> enviados;
    QStringList deixados;          // titles left out because their lock was given up
    QStringList recusados;         // titles a writer refused
};

class RemessaCobranca {
public:
    explicit RemessaCobranca(BaseDados& base);

    // Reads the boxes, the account, its writer and the values its records need; shows the
    // error and returns false when the run cannot start.
    bool prepara(const ParametrosRemessa& p);
    const ContaBanco& conta() const { return m_conta; }
    QString nomeProposto() const;
    // The replace question for an existing file; false ends the run with nothing changed.
    bool confirmaArquivo(const QString& caminho);
    // "Grava": checks and queues an instruction record; false (with its message) when refused.
    bool gravaInstrucao(const CamposInstrucao& c);
    const QList<InstrucaoRemessa>& instrucoes() const { return m_instrucoes; }
    // The run; its messages through Interacao. False when nothing was written.
    bool executa();

    const ResultadoRemessa& resultado() const { return m_resultado; }
    const ContextoRemessa& contexto() const { return m_ctx; }

private:
    struct Registro;
    bool leTitulo(const ChaveDuplicata& k, TituloRemessa* t, PessoaRemessa* cli, PessoaRemessa* sac, QString* erro);
    const PessoaRemessa* guardaPessoa(PessoaRemessa p);
    bool lePessoas(std::vector<qint64> codigos, QString* erro);
    const PessoaRemessa* pessoa(qint64 codigo) const;
    Dinheiro valorLiquido(const ChaveDuplicata& k, Dinheiro valor, QString* erro);
    // False (with `erro`) when a field of the header or the trailer does not fit: no file.
    bool monta(QList<Registro>& regs, QStringList* linhas, bool avisa, QString* erro);
    bool trava(QList<Registro>& regs);
    bool confereTravas(QList<Registro>& regs, bool* deixou, QString* erro);
    void libera(const QList<Registro>& regs);
    bool grava(QList<Registro>& regs, QStringList& linhas);

    BaseDados* m_base;
    ParametrosRemessa m_p;
    QDate m_dataGravacao, m_emiIni, m_emiFim, m_vctoIni, m_vctoFim;
    ContaBanco m_conta;
    FilialRemessa m_filial;
    const EntradaEscritor* m_entrada = nullptr;
    std::unique_ptr<EscritorRemessa> m_escritor;
    QString m_arquivo;
    QString m_assinatura;  // what stood under the name when the replace question was answered
    QList<InstrucaoRemessa> m_instrucoes;
    ContextoRemessa m_ctx;
    ResultadoRemessa m_resultado;
    std::unordered_map<qint64, PessoaRemessa> m_pessoas;  // node-based: records point into it
};

// NR_REMESSA + 1, drawn and stored in one step (inside the caller's operation when there is
// one); Unibanco (409) goes from 999 to 1. -1 on failure.
qint64 ProximoNumeroRemessa(BaseDados& base, const ContaBanco& conta, QString* erro = nullptr);

// "Total da Remessa " and the total, %12.2n.
QString TextoTotalRemessa(Dinheiro total);
// A remittance refused whole for a field of `registro` ("trailer") that did not fit (CamposRecusados).
QString TextoRemessaRecusada(const QString& registro, const QString& campo);

// The boxes of a remittance window: dates (dd/MM/yyyy) and whole numbers, each named by its
// caption in the message; false after the first that does not convert.
struct CampoDataRemessa {
    const QString& texto;
    QDate* data;
    const char* rotulo;
};
struct CampoNumeroRemessa {
    const QString& texto;
    const char* rotulo;
};
bool ValidaCamposRemessa(std::initializer_list<CampoDataRemessa> datas, std::initializer_list<CampoNumeroRemessa> numeros);

// The replace question of a remittance file: "ARQUIVO ... Ja existe. Regravar ?" when it exists;
// false on Cancel. `assinatura` gets what stood under the name then (empty: nothing), so the
// rename can tell a file that appeared or changed meanwhile.
bool ConfirmaArquivoRemessa(const QString& caminho, QString* assinatura);
// Identity of the file under `caminho` (device, inode, size, modification time); empty when
// there is none.
QString AssinaturaArquivo(const QString& caminho);

// Opens `banco` on the account's row and takes its lock for the whole run: one remittance per
// account at a time. Another desk holding it is named; OK waits (the wait can be cancelled),
// Cancel gives up. Then finishes what an earlier run of the account on this desk left half done
// (ConcluiRemessasPendentes). False when the run must not go on (its message shown).
bool TravaContaRemessa(Tabela& banco, const ContaBanco& conta);

// Locks the titles' rows in one fixed order (their keys), so two runs never hold each other's
// titles; one another desk holds is asked about ("Existe outro usuário alterando este registro")
// until it comes free or the user gives up: then its lock text in `travas` is empty and it is
// named in `deixados`. False when the locks could not be written at all.
bool TravaTitulosRemessa(BaseDados& base, const QList<ChaveDuplicata>& titulos, QStringList* travas, QStringList* deixados);
void LiberaTitulosRemessa(BaseDados& base, const QStringList& travas);

// Writes a bank file as one with the database: `dentro` runs inside an open operation (draws the
// number, stamps the titles) and gives the records. They go whole to a named temporary beside
// `caminho` ("<name>.<token>.tmp"), flushed to disk before the commit, and the file takes its
// name after the commit. A row of RemessaPendente, written before and marked committed inside
// the operation, says where the bytes are and whether they count, so a run killed at any point
// is finished (or cleared) by ConcluiRemessasPendentes. When a file appeared (or changed) under
// the name since `assinatura` was taken, the replace question is asked again; Cancel keeps the
// remittance under the temporary name, which the message gives. False (after its message) on a
// failure before the commit, with nothing of `dentro` kept and no file under `caminho`. The
// caller holds the account's lock (TravaContaRemessa).
bool GravaArquivoComOperacao(BaseDados& base, const ContaBanco& conta, const QString& caminho, const QString& assinatura,
                             const std::function<bool(QStringList* linhas, QString* erro)>& dentro, bool* gravada);

// The remittance files of this desk that a run left between the two names: a committed one takes
// its name (asking first when a file stands there), one whose run never committed is deleted.
// Rows of an account whose lock another session holds (a run alive) are left alone. With an
// account (its lock held by the caller), only that account's. Company entry runs it for all.
void ConcluiRemessasPendentes(BaseDados& base, int filial = 0, int codBanco = 0);

// The writing's steps, stage "remessa" (core/Etapas.h): "conta", "travado", "antesCommit", "commit",
// "renomeado".
