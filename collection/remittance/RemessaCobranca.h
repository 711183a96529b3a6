#pragma once
// The collection remittance run of one account: the checks of the boxes, the file name, the
// instruction records queued by the re-issue window, the selection and per-title filters, and
// the writing. All or nothing: every question is asked and every record built and checked
// first; then one transaction draws the number, stamps the titles and writes the file under a
// temporary name, and only after the commit does the file take its chosen name.

#include "collection/remittance/ContextoRemessa.h"

#include <QSet>
#include <functional>

class BaseDados;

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
    Dinheiro valorLiquido(const ChaveDuplicata& k, Dinheiro valor, QString* erro);
    bool monta(QList<Registro>& regs, QStringList* linhas, bool avisa);
    bool trava(QList<Registro>& regs);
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
    QList<InstrucaoRemessa> m_instrucoes;
    ContextoRemessa m_ctx;
    ResultadoRemessa m_resultado;
};

// NR_REMESSA + 1, drawn and stored in one step (inside the caller's operation when there is
// one); Unibanco (409) goes from 999 to 1. -1 on failure.
qint64 ProximoNumeroRemessa(BaseDados& base, const ContaBanco& conta, QString* erro = nullptr);

// "Total da Remessa " and the total, %12.2n.
QString TextoTotalRemessa(Dinheiro total);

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

// Locks the titles' rows; one another desk holds is asked about ("Existe outro usuário alterando
// este registro") until it comes free or the user gives up: then its lock text in `travas` is
// empty and it is named in `deixados`. False when the locks could not be written at all.
bool TravaTitulosRemessa(BaseDados& base, const QList<ChaveDuplicata>& titulos, QStringList* travas, QStringList* deixados);
void LiberaTitulosRemessa(BaseDados& base, const QStringList& travas);

// Writes a bank file as one with the database: `dentro` runs inside an open operation (draws the
// number, stamps the titles) and gives the records; they go to a temporary file beside `caminho`,
// flushed, before the commit, and the file takes its name only after the commit. False (after its
// message) on any failure, with nothing of `dentro` kept and no file under `caminho`.
bool GravaArquivoComOperacao(BaseDados& base, const QString& caminho,
                             const std::function<bool(QStringList* linhas, QString* erro)>& dentro, bool* gravada);

// Observes the steps of the writing ("travado", "antesCommit", "commit", "renomeado"); tests.
void DefineEtapaRemessa(std::function<void(const QString& etapa)> observador);
void NotificaEtapaRemessa(const char* etapa);
