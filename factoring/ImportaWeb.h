#pragma once
// Titles a contratante publishes in the remote web database (Firebird: DUPL_CT and CLIFOR_CT),
// listed, corrected, bought into an aditivo and marked there as contracted.

#include "factoring/ImportaCnab.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

// The six key fields of a DUPL_CT row.
struct ChaveTituloWeb {
    int empresa = 0, filial = 0, contratante = 0, cliente = 0;
    QString duplicata;
    QDate dtEntrada;
};

// A row of the listing (DUPL_CT joined to CLIFOR_CT); `dtContrato` only when read by LeTituloWeb.
struct TituloWeb {
    ChaveTituloWeb chave;
    std::optional<double> valor;
    QDate vencimento, emissao, dtContrato;
    QString obs1, obs2, cnpj, contrato;
    QString nome, fone1, fone2, endereco, numeroEnd, cidade, bairro, uf, cep, compEndereco, dddFone1, dddFone2, ie;
};

struct FiltroWeb {
    int contratante = 0;  // 0: every contratante
    bool listarContratados = false;
    QDate vencimentoInicial, vencimentoFinal;  // a filter only when both are valid
    int colunaOrdem = -1;                      // a listing column; -1: the due date
};

// Listing columns: alias, grid title, the field the list may be ordered by.
struct ColunaListagemWeb {
    const char* alias;
    const char* titulo;
    const char* campo;
};
const QList<ColunaListagemWeb>& ColunasListagemWeb();

// The listing's statement; the contratante and the dates go into `parametros`.
QString SqlListagemWeb(const FiltroWeb& f, QVariantList* parametros);

// The branch's three settings are filled.
bool ConfiguracaoWebCompleta();
// The message when they are not.
QString MensagemSemConfiguracaoWeb();

// A connection of its own to the web database (SQL dialect 3, UTF8). Every error text it gives
// has the password taken out, the driver's included.
class ConexaoWeb {
public:
    ConexaoWeb();
    ~ConexaoWeb();
    ConexaoWeb(const ConexaoWeb&) = delete;
    ConexaoWeb& operator=(const ConexaoWeb&) = delete;

    // With the session's settings, or the given ones; a transaction is started.
    bool abre(QString* erro);
    bool abre(const QString& nome, const QString& usuario, const QString& senha, QString* erro);
    void fecha();
    bool aberta() const;
    // Commit, then a new transaction, as the remote side expects of a "commit retaining".
    bool confirma(QString* erro);
    void desfaz();
    // One statement with bound values, run into `q` (forward only); the error without the password.
    bool consulta(QSqlQuery& q, const QString& sql, const QVariantList& valores, QString* erro);
    // The same for a change; `linhas` receives the rows it changed.
    bool executa(const QString& sql, const QVariantList& valores, QString* erro, int* linhas = nullptr);
    QSqlDatabase banco() const;
    QString semSenha(QString texto) const;

private:
    QString m_nome, m_senha;
};

// A web value (stored as a float) to the cent.
Dinheiro DinheiroWeb(double valor);

bool ListaTitulosWeb(ConexaoWeb& c, const FiltroWeb& f, QList<TituloWeb>* titulos, QString* erro);
// The DUPL_CT row of a key, for editing; false when gone.
bool LeTituloWeb(ConexaoWeb& c, const ChaveTituloWeb& chave, TituloWeb* t, QString* erro);
// The edited row saved over the row of `chave` (its entry date may change) and committed. An
// empty contract frees the title.
bool GravaTituloWeb(ConexaoWeb& c, const ChaveTituloWeb& chave, const TituloWeb& novo, QString* erro);
bool ExcluiTituloWeb(ConexaoWeb& c, const ChaveTituloWeb& chave, QString* erro);

// Marks the titles as bought by the aditivo, in one remote transaction; `naoMarcados` receives
// those left free ("duplicata - vencimento"), all of them when the transaction fails.
bool MarcaTitulosWeb(ConexaoWeb& c, const QList<TituloWeb>& titulos, const QString& codAditiv, const QDate& hoje,
                     QStringList* naoMarcados, QString* erro);

// Frees, on a connection of its own, the contratante's rows the aditivo bought.
bool LimpaContratoDuplicatasWeb(int empresa, int filial, int contratante, const QString& codAditiv, QString* erro);

// The listing's titles still free, checked whole before anything is asked: a row without number,
// due date, issue date or value stops with its row number and nothing is bought.
bool TitulosWebParaCompra(const QList<TituloWeb>& lista, QList<TituloRemessaAditivo>* titulos,
                          QList<TituloWeb>* origem, QString* erro);

// The import into aditivo `a`: `lista` is the window (nothing: closed by "Fechar"). `TitulosWeb`
// is set in the titles' transaction; the remote marks follow its commit.
ResultadoImportacao ImportaTitulosWeb(BaseDados& base, const AditivoAtual& a, const ImportacaoRemessa& p,
                                      const std::function<std::optional<QList<TituloWeb>>()>& lista);
