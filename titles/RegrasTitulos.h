#pragma once
// Rules the title listings share: a title's open value from its settlements (not the stored
// Saldo), the listing kinds, days late and interest. Titles come with their settlement sums
// from one statement (a join with the settlements summed per title), never a lookup per row.

#include "titles/EdicoesTitulos.h"
#include "core/Dinheiro.h"

#include <QDate>
#include <QHash>
#include <memory>
#include <optional>
#include <QList>
#include <QString>
#include <QVariantMap>

class BaseDados;

// Date a settlement counts by.
enum class BaseBaixa { Pagamento, Contabil };  // Data_Pag, Data_Con

// Which settlements count for the open value.
struct CorteBaixas {
    QDate ate;                    // "Baixadas ate": later settlements do not count (invalid: all)
    BaseBaixa base = BaseBaixa::Pagamento;
    QDate pagamentoDe, pagamentoAte;  // payment range of the paid kinds (invalid: none)
};

// A settlement dated `data` counts under `corte`.
bool BaixaConta(const QDate& data, const CorteBaixas& corte);

// What the settlements of one title amount to. Only settlements whose history has Tipo_Histo
// "1" reduce the title.
struct SomaBaixas {
    Dinheiro pago;               // reducing settlements counted
    QDate ultimoPagamento;       // latest reducing settlement counted
    bool atrasoReduzindo = false;  // a reducing settlement dated after the due date
    bool atrasoQualquer = false;   // any settlement counted dated after the due date
};

// A settlement row as the listings print it.
struct BaixaListada {
    int codHisto = 0;
    QString descHisto;
    QString tipoHisto;
    QDate data;       // by the chosen basis
    QDate dataPag;
    Dinheiro valor;
    QString obs1;
    QString nrCheque;
};
// Sums the settlements of one title by the rules above (the same sums the statement gives).
SomaBaixas SomaDasBaixas(const QList<BaixaListada>& baixas, const QDate& dataVen, const CorteBaixas& corte);

// Listing kinds as the combos list them.
enum class TipoListagem { Todas = 1, Aberto, Pagas, PagasEmAtrazo, PagasTotalParcial, Vencidas };
// The variants of each kind.
struct VarianteTipo {
    bool abertoAceitaNegativo = false;  // "ABERTO" leaves out only a zero balance
    bool atrazoQualquerSaldoZero = false;  // "PAGAS EM ATRAZO": every settled title, and open ones paid late
};
// True when the title is listed under `tipo`.
bool PassaTipo(TipoListagem tipo, Dinheiro valor, Dinheiro saldo, bool atrasada, const VarianteTipo& v = {});

// Days late at `base`: 0 when the title is paid (value not above the paid sum); the whole days
// from the due date otherwise, negative before it unless `semNegativo`.
int DiasAtraso(const QDate& base, const QDate& vencimento, Dinheiro valor, Dinheiro pago, bool semNegativo);

// Interest of the customer and due-date listings: value x days x monthly rate / 3000. Empty
// when the interest leaves the money range (the listing stops with MensagemValorForaDoLimite).
std::optional<Dinheiro> JurosListagem(Dinheiro valor, int dias, double taxaMensal);
// Interest on an open balance after the grace days: daily rate = monthly / 30 / 100 to four
// decimals, factor = days x daily rate to four decimals, interest rounded to cents. 0 when the
// days do not pass the grace days; empty when the interest leaves the money range.
std::optional<Dinheiro> CalculaJurosDocumento(Dinheiro saldo, int dias, double taxaMensal, int diasSemJuro);

// One title with its settlement sums.
struct TituloComBaixas {
    QVariantList valores;  // the title's columns, in the order asked for
    std::shared_ptr<const QHash<QString, int>> indice;  // column key -> position
    SomaBaixas soma;

    QVariant campo(const QString& nome) const { return valores.value(indice ? indice->value(nome, -1) : -1); }
    QVariantMap mapa() const;
    Dinheiro valor() const { return Dinheiro::deVariant(campo(QStringLiteral("VALOR"))); }
    Dinheiro saldo() const { return valor() - soma.pago; }
};

// The branch's titles of one system with their settlement sums, in one statement. `colunas`
// are the title's (alias D; a column with its own alias, "C.NOME", comes from `juncao`);
// `filtro` is extra SQL after the WHERE with its bound values; `ordem` the ORDER BY list.
// Row keys are the column names (or AS names) in upper case. False with a message in `erro`.
bool LeTitulosComBaixas(BaseDados& base, int filial, const QString& sistema, const QStringList& colunas,
                        const QString& filtro, const QVariantList& valores, const QString& ordem,
                        const CorteBaixas& corte, QList<TituloComBaixas>* titulos, QString* erro,
                        const QString& juncao = {});

// Billing address when the customer has one, else the main address (a Clifor.DB row, keys in
// upper case).
struct EnderecoCliente {
    QString endereco;  // street + "," + number
    QString cidade;
    QString estado;
    // The parts as stored; the number as its digits ("" when empty).
    QString rua, numero, complemento, bairro, cep;
    bool cobranca = false;  // the billing address was taken
};
EnderecoCliente EnderecoCobrancaOuPrincipal(const QVariantMap& clifor);
EnderecoCliente EnderecoPrincipal(const QVariantMap& clifor);

// Key of a title inside one branch and system (customer, number, entry date).
QString ChaveTitulo(const QVariant& cliente, const QVariant& duplicata, const QDate& entrada);

// The settlement rows of the titles that `filtro` (SQL on Duplicat D after its branch and
// system, with bound `valores`) selects, by title key, in key order; `data` of each row by `base`.
// `filtroBaixas` (SQL on BAIXADPL B, bound `valoresBaixas`) narrows the settlements; with an
// empty `filtro` the titles are not read at all (every title's settlements that pass).
bool LeBaixasDosTitulos(BaseDados& base, int filial, const QString& sistema, const QString& filtro,
                        const QVariantList& valores, BaseBaixa baseData,
                        QHash<QString, QList<BaixaListada>>* baixas, QString* erro,
                        const QString& filtroBaixas = {}, const QVariantList& valoresBaixas = {});

// TotaisPorHistorico: history codes in first-seen order with their totals.
struct TotaisPorHistorico {
    QList<int> codigos;
    QHash<int, Dinheiro> totais;
    QHash<int, QString> descricoes;
    void soma(int codigo, const QString& descricao, Dinheiro v);
};

// The rows of an executed statement, keyed by column name in upper case.
class Consulta;
QList<QVariantMap> LinhasComoMapas(Consulta& q);

// Code -> text of a two-column statement over `tabela` (empty when it cannot be read).
QHash<qint64, QString> LeCodigos(BaseDados& base, const char* tabela, const QString& sql, const QVariantList& valores = {});

// Values of one currency by date (VALORES.DB).
class CotacoesMoeda {
public:
    bool le(BaseDados& base, int moeda, QString* erro);
    int moeda() const { return m_moeda; }
    // The value at `data`; a missing row or a value of 0 shows "Valor da moeda nao cadastrado "
    // with the code and the date, and gives nothing (the title is left out).
    std::optional<double> valorOuAvisa(const QDate& data) const;

private:
    int m_moeda = 0;
    QHash<QDate, double> m_valores;
};

// Value origins of the branch's titles by title key: the service's description ("HONORARIOS"
// for service 0) and its value.
using OrigensTitulos = QHash<QString, QList<QPair<QString, Dinheiro>>>;
OrigensTitulos LeOrigensTitulos(BaseDados& base, int filial, const QString& sistema);
