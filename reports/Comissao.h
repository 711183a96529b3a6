#pragma once
// Salespeople's commissions on receivable titles, for the first or the second salesperson of a
// title: by the title's issue or due date (title kinds) or by its settlements that fall in the
// period (settlement kinds). One engine; what differs between the two reports is the data of
// their definitions below, and what differs between branches is read from the edition.

#include "core/Dinheiro.h"
#include "core/RelatorioTexto.h"

#include <QDate>
#include <QList>
#include <QString>

class BaseDados;

enum class TipoComissao { Emissao, Vencimento, Lancamento, Pagamento, Contabil };
// "EMISSAO", "VENCIMENTO", "LANCAMENTO", "PAGAMENTO", "DATA CONTABIL"; false for other texts.
bool TipoComissaoDeTexto(const QString& t, TipoComissao* tipo);
QString TextoTipoComissao(TipoComissao t);
inline bool TipoDeBaixas(TipoComissao t) { return t != TipoComissao::Emissao && t != TipoComissao::Vencimento; }

// One report of commissions: which salesperson of the title it follows and how it differs.
struct DefinicaoComissao {
    QString campoVendedor, campoPercentual, campoFixo;  // the title's fields of that salesperson
    QString campoOutroVendedor;                         // the other salesperson (base halved in edition 8)
    bool fatorDoVendedor = true;       // settlements multiplied by the salesperson's FatorComis
    bool freteNoLiquido = true;        // title kinds: the net value takes the freight off
    bool fixoNasEmissoes = true;       // title kinds: the fixed amount when there is no rate
    bool pedidoDoTitulo = false;       // column 43: the title's Pedido, not the invoice's order
    bool faixasEmissaoCliente = true;  // settlement kinds: issue range and customer range apply
    bool preencheFaixaVendedor = true; // empty salesperson bounds mean the whole list
    bool ordemPorNome = true;          // titles by customer name (false: key order)
    bool linhaAposRegraVendedor = true;  // title kinds: a blank line between heading rule and titles
    int linhasAntesVendedorBaixas = 0;   // settlement kinds: lines down before the heading
    int colunaValorTotais = 97, colunaComissaoTotais = 122;
    bool vendasNoTotal = true;         // edition 103: the title count on the total line
    bool edicao7 = false;              // the second salesperson's share of the first's rate
    bool tituloFaturamentoSo10 = false;  // "FATURAMENTO" header only in edition 10 (not 126)
    bool metadeSoComPercentual = false;  // edition 126, title kinds: halved only with a rate
    bool pagina66 = true;              // the print-mode dialog starts at 66 lines
    QString titulo, sufixoTitulo;
};
const DefinicaoComissao& ComissaoPrimeiroVendedor();
const DefinicaoComissao& ComissaoSegundoVendedor();

struct BaixaComissao {
    Dinheiro valor;
    QDate lanc, pag, con;
    QString baseComis;  // BaseComis of the settlement's history
};

struct TituloComissao {
    qint64 cliente = 0;
    QString nome, fantasia, duplicata, pedido;
    qint64 nota = 0;
    int tdoc = 0;
    QDate ent, emi, ven;
    Dinheiro valor, inss, ipi, frete;
    double percentual = 0;       // rate of this salesperson
    Dinheiro fixo;               // fixed amount of this salesperson
    double percentual1 = 0;      // the first salesperson's rate (edition 7)
    qint64 outroVendedor = 0;
    qint64 segundoVendedor = 0;  // edition 7 factor
    QList<BaixaComissao> baixas; // in key order
};

struct VendedorComissao {
    qint64 codigo = 0;
    QString nome;
    double comissao = 0;  // default rate
    double fator = 0;     // FatorComis
    bool irpf = false;
};

// Title kinds: the value printed and totalled, the commission and the rate printed.
struct CalculoEmissao {
    Dinheiro valor, comissao;
    double taxa = 0;
};
CalculoEmissao ComissaoPorEmissao(const DefinicaoComissao& d, int edicao, const TituloComissao& t,
                                  const VendedorComissao& v, int fator = 100);

// Settlement kinds: what the settlements in the period make of one title.
struct CalculoBaixas {
    bool listado = false;
    double base = 0, devolucoes = 0, trocas = 0, comissaoTroca = 0;
    Dinheiro valorImpresso, comissao;
    double taxa = 0;
    bool marca = false;  // only returns or exchanges
    QDate ultima;        // latest date of the kind's column
};
CalculoBaixas ComissaoPorBaixas(const DefinicaoComissao& d, int edicao, TipoComissao tipo, const QDate& inicio,
                                const QDate& fim, const TituloComissao& t, const VendedorComissao& v);

// Income tax withheld: commission x percentage / 100 cut (not rounded) to whole cents.
Dinheiro ImpostoComissao(Dinheiro comissao, double percentual);

enum class OrdemVendedores { Nenhuma, Alfabetica, Codigo };

struct ParametrosComissao {
    TipoComissao tipo = TipoComissao::Emissao;
    OrdemVendedores ordem = OrdemVendedores::Alfabetica;
    qint64 codigoInicial = 0, codigoFinal = 999999;
    QString nomeInicial, nomeFinal;
    int docInicial = 0, docFinal = 999999;
    QDate inicio, fim;
    QDate emissaoInicial{1900, 1, 1}, emissaoFinal{2999, 12, 31};
    qint64 clienteInicial = 0, clienteFinal = 999999;
    bool detalhe = false;          // "Somente Resumo" = "N"
    bool paginaPorVendedor = false;
    bool totalGeral = false;
    bool fantasia = false;
    int fator = 100;
    QString percentualTexto;       // "Percentual IRRF" as displayed
    double percentual = 0;
};

class RelComissao : public RelatorioTexto {
public:
    RelComissao(BaseDados& base, const DefinicaoComissao& d, const ParametrosComissao& p);

protected:
    bool prepara() override;
    void cabecalho() override;
    void colunas() override;
    void corpo() override;

private:
    struct Dados;
    void porEmissao(const VendedorComissao& v, const QList<TituloComissao>& titulos);
    void porBaixas(const VendedorComissao& v, const QList<TituloComissao>& titulos);
    void linhaTotal(const char* rotulo, double valor, const Dinheiro* comissao);
    bool filtroComum(const TituloComissao& t) const;

    BaseDados& m_base;
    const DefinicaoComissao& m_d;
    ParametrosComissao m_p;
    int m_edicao = 0;
    std::shared_ptr<Dados> m_dados;
    double m_gBase = 0, m_gDev = 0, m_gTroca = 0, m_gComTroca = 0;
    Dinheiro m_gBruto, m_gComissao, m_gImposto;
};
