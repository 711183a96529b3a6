#pragma once
// The credit-bureau files: the SCI/SERASA payment history, the SCI factoring file and Serasa's
// Relato of factoring titles with the conciliation the bureau sends back. Each run reads the
// titles, their debtors and their paid totals in one joined query and writes the file whole.

#include "core/Dinheiro.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class BaseDados;

// Titles of this customer are never sent to SCI.
inline constexpr qint64 ClienteForaDoSCI = 30000;
// Serasa takes at most this many relationship and title records in one file.
inline constexpr int LimiteRegistrosSerasa = 5000;

struct PessoaBureau {
    qint64 codigo = 0;
    QString cgc, nome, fantasia, email, ddd, telefone;
    QString endereco, bairro, cidade, estado, cep;
    QString endCob, baiCob, cidCob, estCob, cepCob;
    QDate dataCad;
    bool ativo = true;
    qint64 cartIden = 0;
    QString orgEmis, nomePai, nomeMae;
    QDate dataNasc;
};

struct TituloBureau {
    qint64 codClifor = 0;
    QString duplicata, tipoVcto, contrato;
    QDate dataEnt, dataEmi, dataVen;
    Dinheiro valor;
    int tdocCod = 0;
    // Settlements whose history has Tipo_Histo "1".
    bool temBaixa = false;
    Dinheiro totalPago;
    QDate ultimoPagamento;
    QString cgcContratante;  // trimmed; empty without one
};

// Lines (without CR LF). `tipo`: 1 = F (person), 2 = J (company). An amount that does not fit its
// field gives an empty line (LinhaFixa: CamposRecusados hears which columns).
QString GravaRegistroSCI(int tipo, const TituloBureau& t, const PessoaBureau& c);
QString GravaRegistroSCIFactoring(int tipo, const TituloBureau& t, const PessoaBureau& c);
QString CabecalhoSCIFactoring(const QDateTime& agora, const QString& codigoEmpresa);
QString TrailerSCIFactoring(int linhas);

// Serasa's records; `campo37`/`campo45` are the header's two dates or their texts.
QString CabecalhoSerasa(const QString& cgcFilial, const QString& campo37, const QString& campo45);
QString RelacionamentoSerasa(const PessoaBureau& c, const QDate& hoje);
QString TituloSerasa(int filial, const TituloBureau& t, const PessoaBureau& c, bool pago, const QDate& pagamento);
struct ContadoresSerasa {
    int relacEmpresas = 0, titulosEmpresas = 0, relacPessoas = 0, titulosPessoas = 0, total = 0;
};
QString TrailerSerasa(const ContadoresSerasa& n);
// A CGC of exactly 14 characters is a company.
inline bool EmpresaSerasa(const QString& cgc) { return cgc.trimmed().size() == 14; }

// ---- runs

struct ParametrosSCI {
    QString emissaoInicial, emissaoFinal, pagamentoInicial, pagamentoFinal;  // dd/MM/yyyy as typed
    bool gravaApresentacao = false;
    bool serasa = false;       // the receivables file: SCI (false) or SERASA
    QString codigoEmpresa;     // the factoring file's header code, as typed
};

struct ResultadoBureau {
    QStringList linhas;
    int titulos = 0;
    QString semCgc;  // the status line's last " Cgc Invalido " text
};

// Checks the four dates; false after a message naming the one that is not a date.
bool ValidaDatasSCI(const ParametrosSCI& p);
// The runs build every line first; false after its message when the database failed. A title
// whose record has a field that does not fit is left out and not counted, and one warning names
// each such title with its field; in the Serasa file its debtor's relationship record goes only
// with a title that is written.
bool MontaArquivoSCI(BaseDados& base, const ParametrosSCI& p, ResultadoBureau* r);
bool MontaArquivoSCIFactoring(BaseDados& base, const ParametrosSCI& p, const QDateTime& agora, ResultadoBureau* r);

enum class OperacaoSerasa { Remessa, Correcao, Conciliacao };
struct ParametrosSerasa {
    QString dataInicial, dataFinal;  // dd/MM/yyyy as typed
    OperacaoSerasa operacao = OperacaoSerasa::Remessa;
};
bool ValidaDatasSerasa(const ParametrosSerasa& p);
struct ResultadoSerasa {
    QStringList linhas;
    ContadoresSerasa contadores;
    bool limite = false;
};
// REMESSA and CORREÇÂO.
bool MontaArquivoSerasa(BaseDados& base, const ParametrosSerasa& p, const QDate& hoje, ResultadoSerasa* r);
// CONCILIAÇÂO: the bureau's returned file, line by line (CR LF or LF). A line too short for its
// fields or with a code that is not a number stops the reading with a message naming it.
bool ProcessaConciliacaoSerasa(BaseDados& base, const QByteArray& retorno, const QDate& hoje, ResultadoSerasa* r);

// Writes the lines (Windows-1252, CR LF) under `caminho` whole or not at all; the bureau
// files' own warning on failure.
bool GravaArquivoBureau(const QString& caminho, const QStringList& linhas);
