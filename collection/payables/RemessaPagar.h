#pragma once
// The payables remittance: the supplier titles of one account and due period sent to the bank
// to be paid, in Unibanco's 320-column layout (409) or Itau's CNAB 240 with segment J (341).
// Same rule as the collection remittance: questions and checks first, the titles locked, every
// record built; then one transaction draws the number, stamps the titles and writes the file
// under a temporary name, which takes its chosen name only after the commit.

#include "collection/accounts/ContasBancarias.h"
#include "core/Dinheiro.h"
#include "titles/ChaveDuplicata.h"

#include <QDateTime>
#include <QStringList>

class BaseDados;

// "*" + title number (10, cut) + supplier code (last 6, zero-filled) + entry date yyyymmdd.
QString UsoDaEmpresaPagar(const QString& duplicata, qint64 fornecedor, const QDate& entrada);

// A typeable line (dots and blanks allowed) checked and cleaned to its 47 digits: three field
// check digits (Modulo10) and the general one. Empty with `*erro` when it is not one.
QString LinhaDigitavelValida(const QString& texto, QString* erro = nullptr);
// The 44-digit barcode of a valid 47-digit typeable line.
QString CodigoBarrasDaLinha(const QString& linha47);

struct FilialPagar {
    QString nome, cgc, endereco, complemento, cidade, cep, estado;
    qint64 numero = 0;
};

struct TituloPagar {
    ChaveDuplicata chave;
    QString nome, tipoCobranca, tipoMovimento, linhaDigitavel, agFav, contaFav, nossoNumeroFav, usoDoBanco, numRegist;
    QDate dataVen;
    Dinheiro valor, liquido;
    QString numeroBancoFav;  // Numero of the payee's account; empty without one
    QString cgcFornecedor, nomeFornecedor;
};

// The writers: each call gives the records to append.
class EscritorPagar {
public:
    virtual ~EscritorPagar() = default;
    virtual QStringList cabecalho() = 0;
    virtual QStringList detalhe(const TituloPagar& t) = 0;
    virtual QStringList trailer() = 0;
    // The sum of the amounts as the details carry them (cents, the fraction dropped): what the
    // trailer says and the bank checks.
    Dinheiro total() const { return m_total; }

protected:
    // A title's amount as its detail carries it.
    static Dinheiro escrito(Dinheiro v);
    Dinheiro m_total;
};

class RemPagUnibanco : public EscritorPagar {
public:
    RemPagUnibanco(const ContaBanco& conta, const FilialPagar& filial, const QDate& gravacao, const QDate& hoje)
        : m_conta(conta), m_filial(filial), m_gravacao(gravacao), m_hoje(hoje) {}
    QString GravaHeaderRemPagUnibanco();
    QString GravaDetalheRemPagUnibanco(const TituloPagar& t);
    QString GravaTrailerRemPagUnibanco();
    QStringList cabecalho() override { return {GravaHeaderRemPagUnibanco()}; }
    QStringList detalhe(const TituloPagar& t) override { return {GravaDetalheRemPagUnibanco(t)}; }
    QStringList trailer() override { return {GravaTrailerRemPagUnibanco()}; }

private:
    ContaBanco m_conta;
    FilialPagar m_filial;
    QDate m_gravacao, m_hoje;
    int m_sequencia = 1;
};

// (base + net cents) x 5, its last 18 digits.
QString NumeroControleUnibanco(quint64 base, qint64 centavos);

class RemPagItau : public EscritorPagar {
public:
    RemPagItau(const ContaBanco& conta, const FilialPagar& filial, const QDateTime& agora)
        : m_conta(conta), m_filial(filial), m_agora(agora) {}
    QString GravaHeaderArquivoRemPagItau();
    QString GravaHeaderLoteRemPagItau(const QString& tipo);
    // Opens and closes the batches itself.
    QStringList GravaSegmentoJRemPagItau(const TituloPagar& t);
    QString GravaTrailerLoteRemPagItau();
    // Closes an open batch first.
    QStringList GravaTrailerArquivoRemPagItau();
    QStringList cabecalho() override { return {GravaHeaderArquivoRemPagItau()}; }
    QStringList detalhe(const TituloPagar& t) override { return GravaSegmentoJRemPagItau(t); }
    QStringList trailer() override { return GravaTrailerArquivoRemPagItau(); }

private:
    QString comum(int tipoRegistro);
    ContaBanco m_conta;
    FilialPagar m_filial;
    QDateTime m_agora;
    QString m_tipoAtual;
    int m_lote = 0, m_registrosLote = 0, m_registrosArquivo = 1;
    Dinheiro m_totalLote, m_escritoLote;
    bool m_loteAberto = false;
};

struct ParametrosPagar {
    int codBanco = 0;
    QString dataGravacao, vencimentoInicial, vencimentoFinal;  // dd/MM/yyyy as typed
    QString ordem;  // "Alfabetica", "Codigo" or empty
    QString nomeInicial, nomeFinal = QStringLiteral("ZZZZZZZZZZZZZZZZZZZZZZ");
    QString codigoInicial = QStringLiteral("0"), codigoFinal = QStringLiteral("999999");
    QString docInicial = QStringLiteral("0"), docFinal = QStringLiteral("999999");
    QDateTime agora;  // the Itau header's time; now when empty
};

struct ResultadoPagar {
    bool gravada = false;
    qint64 numero = 0;
    Dinheiro total;
    QList<ChaveDuplicata> enviados;
    QStringList deixados, recusados;
};

class RemessaPagar {
public:
    explicit RemessaPagar(BaseDados& base) : m_base(&base) {}
    // Dates, bounds, the account and its layout; false after the message.
    bool prepara(const ParametrosPagar& p);
    // MontaNomeArquivoRemessa: NomeArquivoBanco with ".PGE".
    QString MontaNomeArquivoRemessa() const;
    bool confirmaArquivo(const QString& caminho);
    bool executa();
    const ResultadoPagar& resultado() const { return m_resultado; }

private:
    BaseDados* m_base;
    ParametrosPagar m_p;
    QDate m_gravacao, m_vctoIni, m_vctoFim;
    ContaBanco m_conta;
    FilialPagar m_filial;
    QString m_arquivo;
    QString m_assinatura;
    ResultadoPagar m_resultado;
};
