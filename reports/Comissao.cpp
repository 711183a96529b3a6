#include "reports/Comissao.h"

#include "reports/EdicoesRelatorios.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/Rotinas.h"

#include <QHash>
#include <cmath>

namespace {
Dinheiro centavos(double v) { return Dinheiro::deDouble(Arredonda(v, 2)); }

// Edition 7: the second salesperson's share of the first salesperson's rate. A share below 1,
// so the commission times it never leaves the money range.
double fatorEdicao7(const TituloComissao& t, bool porBaixas)
{
    if (t.segundoVendedor == 490030)
        return 0.4;
    if (!porBaixas)
        return 0.5;
    const QDate ultimo = t.baixas.isEmpty() ? QDate() : t.baixas.last().pag;
    return (ultimo.isValid() && ultimo > QDate(2007, 1, 15)) ? 0.5 : 0.1;
}

QDate dataDoTipo(const BaixaComissao& b, TipoComissao tipo)
{
    switch (tipo) {
    case TipoComissao::Lancamento: return b.lanc;
    case TipoComissao::Contabil: return b.con;
    default: return b.pag;
    }
}
}  // namespace

bool TipoComissaoDeTexto(const QString& t, TipoComissao* tipo)
{
    static const QList<QPair<QString, TipoComissao>> tipos = {
        {QStringLiteral("EMISSAO"), TipoComissao::Emissao},       {QStringLiteral("VENCIMENTO"), TipoComissao::Vencimento},
        {QStringLiteral("LANCAMENTO"), TipoComissao::Lancamento}, {QStringLiteral("PAGAMENTO"), TipoComissao::Pagamento},
        {QStringLiteral("DATA CONTABIL"), TipoComissao::Contabil},
    };
    for (const auto& [texto, valor] : tipos)
        if (texto == t) {
            *tipo = valor;
            return true;
        }
    return false;
}

QString TextoTipoComissao(TipoComissao t)
{
    switch (t) {
    case TipoComissao::Emissao: return QStringLiteral("EMISSAO");
    case TipoComissao::Vencimento: return QStringLiteral("VENCIMENTO");
    case TipoComissao::Lancamento: return QStringLiteral("LANCAMENTO");
    case TipoComissao::Pagamento: return QStringLiteral("PAGAMENTO");
    case TipoComissao::Contabil: return QStringLiteral("DATA CONTABIL");
    }
    return {};
}

const DefinicaoComissao& ComissaoPrimeiroVendedor()
{
    static const DefinicaoComissao d = [] {
        DefinicaoComissao x;
        x.campoVendedor = QStringLiteral("Cod_Vend1");
        x.campoPercentual = QStringLiteral("COMISS1");
        x.campoFixo = QStringLiteral("VLRCOMISS1");
        x.campoOutroVendedor = QStringLiteral("Cod_Vend2");
        x.titulo = QStringLiteral("COMISSOES POR VENDEDOR DE ");
        return x;
    }();
    return d;
}

const DefinicaoComissao& ComissaoSegundoVendedor()
{
    static const DefinicaoComissao d = [] {
        DefinicaoComissao x;
        x.campoVendedor = QStringLiteral("Cod_Vend2");
        x.campoPercentual = QStringLiteral("COMISS2");
        x.campoFixo = QStringLiteral("VLRCOMISS2");
        x.campoOutroVendedor = QStringLiteral("Cod_Vend1");
        x.fatorDoVendedor = false;
        x.freteNoLiquido = false;
        x.fixoNasEmissoes = false;
        x.pedidoDoTitulo = true;
        x.faixasEmissaoCliente = false;
        x.preencheFaixaVendedor = false;
        x.ordemPorNome = false;
        x.linhaAposRegraVendedor = false;
        x.linhasAntesVendedorBaixas = 2;
        x.colunaValorTotais = 105;
        x.colunaComissaoTotais = 123;
        x.vendasNoTotal = false;
        x.edicao7 = true;
        x.tituloFaturamentoSo10 = true;
        x.metadeSoComPercentual = true;
        x.pagina66 = false;
        x.titulo = QStringLiteral("COMISSOES DE:");
        x.sufixoTitulo = QStringLiteral("VENDEDOR 2");
        return x;
    }();
    return d;
}

CalculoEmissao ComissaoPorEmissao(const DefinicaoComissao& d, int edicao, const TituloComissao& t,
                                  const VendedorComissao& v, int fator)
{
    CalculoEmissao r;
    Dinheiro liquido = t.valor + t.inss - t.ipi;
    if (d.freteNoLiquido)
        liquido -= t.frete;
    r.valor = EdicaoComissaoSobreValor(edicao) ? t.valor : liquido;
    if (d.edicao7 && EdicaoComissaoParteDoPrimeiro(edicao)) {
        const double f = fatorEdicao7(t, false);
        r.comissao = centavos(t.percentual1 * liquido.paraDouble() / 100.0).vezes(f).value();
        r.taxa = t.percentual1 * f;
        return r;
    }
    if (t.percentual != 0) {
        r.comissao = centavos(t.percentual * r.valor.paraDouble() / 100.0);
        r.taxa = t.percentual;
        if (EdicaoComissaoMetade(edicao) && d.metadeSoComPercentual)
            r.comissao = centavos(r.comissao.paraDouble() / 2.0);
    } else if (d.fixoNasEmissoes && !t.fixo.zero()) {
        r.comissao = t.fixo;
        r.taxa = v.comissao;
        if (EdicaoTaxaDoFixo(edicao)) {
            // A title without a value net of IPI shows no rate rather than dividing by zero.
            const Dinheiro divisor = t.valor - t.ipi;
            r.taxa = divisor.zero() ? 0 : t.fixo.paraDouble() / divisor.paraDouble() * 100.0;
        }
    } else {
        r.comissao = centavos(v.comissao * liquido.paraDouble() / 100.0);
        r.taxa = v.comissao;
    }
    if (EdicaoComissaoComFator(edicao) && fator < 100) {
        r.comissao = centavos(r.comissao.paraDouble() * fator / 100.0);
        r.taxa = Arredonda(r.taxa * fator / 100.0, 2);
    }
    return r;
}

CalculoBaixas ComissaoPorBaixas(const DefinicaoComissao& d, int edicao, TipoComissao tipo, const QDate& inicio,
                                const QDate& fim, const TituloComissao& t, const VendedorComissao& v)
{
    CalculoBaixas r;
    QDate lanc(1900, 1, 1), pag(1900, 1, 1), con(1900, 1, 1);
    for (const BaixaComissao& b : t.baixas) {
        const QDate data = dataDoTipo(b, tipo);
        if (!data.isValid() || data < inicio || data > fim || b.baseComis == QLatin1String("N"))
            continue;
        double valor = b.valor.paraDouble();
        if (d.fatorDoVendedor && v.fator != 0)
            valor *= v.fator;
        lanc = std::max(lanc, b.lanc);
        pag = std::max(pag, b.pag);
        con = std::max(con, b.con);
        const QString base = b.baseComis.toUpper();
        if (base == QLatin1String("S")) {
            r.base += valor;
        } else if (base == QLatin1String("D")) {
            r.devolucoes += valor;
        } else if (base == QLatin1String("T")) {
            r.trocas += valor;
            r.comissaoTroca += t.percentual * t.valor.paraDouble() / 100.0;
        }
    }
    r.ultima = tipo == TipoComissao::Lancamento ? lanc : tipo == TipoComissao::Contabil ? con : pag;
    r.listado = r.base != 0 || r.devolucoes != 0 || r.trocas != 0;
    const bool edicao7 = d.edicao7 && EdicaoComissaoParteDoPrimeiro(edicao);
    const double f7 = edicao7 ? fatorEdicao7(t, true) : 1.0;
    r.taxa = t.percentual != 0 ? t.percentual : edicao7 ? t.percentual1 * f7 : v.comissao;
    if (r.base == 0) {
        r.valorImpresso = t.valor + t.inss;
        r.marca = true;
        return r;
    }
    // The shares are proportions of the title's value; a title of value 0 has none.
    if (!EdicaoComissaoSobreValor(edicao) && !t.valor.zero()) {
        const double valor = t.valor.paraDouble();
        const double ipi = t.ipi.paraDouble() / valor * r.base;
        const double frete = t.frete.paraDouble() / valor * r.base;
        const double inss = t.inss.paraDouble() / valor * r.base;
        r.base = r.base - ipi - frete + inss;
    }
    if (EdicaoBaseDivididaOutroVendedor(edicao) && t.outroVendedor > 0)
        r.base = Arredonda(r.base / 2.0, 2);
    if (!t.fixo.zero())
        r.comissao = t.fixo;
    else if (edicao7)
        r.comissao = centavos(t.percentual1 * r.base / 100.0).vezes(f7).value();
    else if (t.percentual != 0)
        r.comissao = centavos(t.percentual * r.base / 100.0);
    else
        r.comissao = centavos(v.comissao * r.base / 100.0);
    if (EdicaoComissaoMetade(edicao))
        r.comissao = centavos(r.comissao.paraDouble() / 2.0);
    r.valorImpresso = Dinheiro::deDouble(r.base);
    return r;
}

Dinheiro ImpostoComissao(Dinheiro comissao, double percentual)
{
    // A total past the range has no tax either: the listing prints it as asterisks.
    if (comissao.foraDoLimite())
        return comissao;
    // The percentage to hundredths, as a factor: hundredths of a percent are ten-thousandths.
    const qint64 centesimos = std::llround(percentual * 100.0);
    return comissao.vezes(Dinheiro::deDecimos4(centesimos), Dinheiro::deInteiro(1), 2, Dinheiro::Arredondamento::Corte);
}

// ---------------------------------------------------------------------------------------------

struct RelComissao::Dados {
    QList<VendedorComissao> vendedores;
    QHash<qint64, QList<TituloComissao>> titulos;  // by salesperson, in the listing's order
};

RelComissao::RelComissao(BaseDados& base, const DefinicaoComissao& d, const ParametrosComissao& p)
    : m_base(base), m_d(d), m_p(p), m_dados(std::make_shared<Dados>())
{
    largura = 132;
    margemQuebra = 4;
}

bool RelComissao::prepara()
{
    const DadosSessao& s = Sessao();
    m_edicao = s.EdicaoFilial;
    if (m_d.pagina66 || emTela())
        Impressao().LinhasPorPagina = 66;
    QString t = m_d.titulo;
    if (EdicaoVendaPorCidade(m_edicao))
        t = QStringLiteral("VENDA POR CIDADE DE ");
    else if (m_p.tipo == TipoComissao::Emissao && EdicaoTituloFaturamento(m_edicao, m_d.tituloFaturamentoSo10))
        t = QStringLiteral("FATURAMENTO POR VENDEDOR DE ");
    else if (EdicaoComissaoPorRegiao(m_edicao))
        t = QStringLiteral("VENDA POR REGIAO DE ");
    titulo = t + m_p.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" A ")
             + m_p.fim.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" POR ") + TextoTipoComissao(m_p.tipo)
             + m_d.sufixoTitulo;

    QString erro;
    QStringList tabelas{QStringLiteral("VENDEDOR.DB"), QStringLiteral("Duplicat.DB"), QStringLiteral("Clifor.DB"),
                        QStringLiteral("BAIXADPL.DB"), QStringLiteral("HISTCC.DB")};
    if (!m_d.pedidoDoTitulo)
        tabelas << QStringLiteral("Notas.DB") << QStringLiteral("Notai.DB");
    for (const QString& tb : tabelas)
        if (!m_base.garanteDeclarada(tb, &erro)) {
            Dialogo().erro(erro);
            return false;
        }

    // Salespeople of the branch, in the order the range reads.
    Consulta v(m_base,
               QStringLiteral("SELECT Cod_Vende, NOME_VENDE, COMISSAO, FatorComis, CALC_IRPF FROM VENDEDOR WHERE Filial = ? ORDER BY ")
                   + (m_p.ordem == OrdemVendedores::Codigo ? QStringLiteral("Cod_Vende") : QStringLiteral("NOME_VENDE, Cod_Vende")),
               {s.CodigoFilial});
    if (!v.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    while (v.proximo())
        m_dados->vendedores.append({v.inteiro(QStringLiteral("Cod_Vende")), v.texto(QStringLiteral("NOME_VENDE")),
                                    v.numero(QStringLiteral("COMISSAO")), v.numero(QStringLiteral("FatorComis")),
                                    v.texto(QStringLiteral("CALC_IRPF")) == QLatin1String("S")});
    if (m_p.ordem == OrdemVendedores::Alfabetica && m_d.preencheFaixaVendedor && !m_dados->vendedores.isEmpty()) {
        if (m_p.nomeInicial.isEmpty())
            m_p.nomeInicial = m_dados->vendedores.first().nome;
        if (m_p.nomeFinal.isEmpty())
            m_p.nomeFinal = m_dados->vendedores.last().nome;
    }

    // The titles of every salesperson at once, each with its customer and its invoice's order.
    const QString vend = QStringLiteral("D.") + m_d.campoVendedor;
    QString sql = QStringLiteral("SELECT D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT, D.DATA_EMI, D.DATA_VEN, D.Nota, D.PEDIDO, "
                                 "D.TDoc_Cod, D.VALOR, D.Vlr_Inss, D.VALOR_IPI, D.Vlr_Frete, D.COMISS1, D.Cod_Vend2, ")
                  + QStringLiteral("D.") + m_d.campoPercentual + QStringLiteral(" AS PERC, D.") + m_d.campoFixo
                  + QStringLiteral(" AS FIXO, D.") + m_d.campoOutroVendedor + QStringLiteral(" AS OUTRO, ") + vend
                  + QStringLiteral(" AS VEND, C.NOME, C.FANTASIA");
    sql += m_d.pedidoDoTitulo ? QStringLiteral(", D.PEDIDO AS ORDEM") : QStringLiteral(", I.Ord_Compra AS ORDEM");
    sql += QStringLiteral(" FROM Duplicat D ") + (m_d.ordemPorNome ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN"))
           + QStringLiteral(" Clifor C ON C.Filial = D.Filial AND C.Cod_Clifor = D.Cod_Clifor");
    if (!m_d.pedidoDoTitulo)
        // The invoice of exactly this title (none leaves the order empty) and its first item.
        sql += QStringLiteral(
            " LEFT JOIN Notas N ON N.Filial = D.Filial AND N.Num_Nota = D.Nota AND N.Tipo_Nota = 1"
            " AND N.Cod_Clifor = D.Cod_Clifor AND N.DT_ENTRADA = D.DATA_ENT"
            " LEFT JOIN Notai I ON I.Filial = N.Filial AND I.Num_Nota = N.Num_Nota AND I.Tipo_Nota = N.Tipo_Nota"
            " AND I.Cod_Clifor = N.Cod_Clifor AND I.DT_ENTRADA = N.DT_ENTRADA AND I.Num_Item = (SELECT MIN(X.Num_Item)"
            " FROM Notai X WHERE X.Filial = N.Filial AND X.Num_Nota = N.Num_Nota AND X.Tipo_Nota = N.Tipo_Nota"
            " AND X.Cod_Clifor = N.Cod_Clifor AND X.DT_ENTRADA = N.DT_ENTRADA)");
    sql += QStringLiteral(" WHERE D.Filial = ? AND D.SISTEMA = '0' AND ") + vend + QStringLiteral(" IS NOT NULL ORDER BY ");
    if (EdicaoComissaoComFator(m_edicao))
        sql += QStringLiteral("D.DATA_ENT, D.DUPLICATA, D.Cod_Clifor");
    else if (m_d.ordemPorNome)
        sql += QStringLiteral("C.NOME, D.DUPLICATA, D.Cod_Clifor, D.DATA_ENT");
    else
        sql += QStringLiteral("D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT");
    Consulta q(m_base, sql, {s.CodigoFilial});
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    auto chave = [](qint64 cli, const QString& dup, const QDate& ent) {
        return QString::number(cli) + QLatin1Char('|') + dup + QLatin1Char('|') + ent.toString(Qt::ISODate);
    };
    QHash<QString, QPair<qint64, int>> posicao;
    while (q.proximo()) {
        TituloComissao t;
        t.cliente = q.inteiro(QStringLiteral("Cod_Clifor"));
        t.duplicata = q.texto(QStringLiteral("DUPLICATA"));
        t.ent = q.data(QStringLiteral("DATA_ENT"));
        t.emi = q.data(QStringLiteral("DATA_EMI"));
        t.ven = q.data(QStringLiteral("DATA_VEN"));
        t.nota = q.inteiro(QStringLiteral("Nota"));
        t.pedido = q.texto(QStringLiteral("ORDEM"));
        t.tdoc = static_cast<int>(q.inteiro(QStringLiteral("TDoc_Cod")));
        t.valor = q.dinheiro(QStringLiteral("VALOR"));
        t.inss = q.dinheiro(QStringLiteral("Vlr_Inss"));
        t.ipi = q.dinheiro(QStringLiteral("VALOR_IPI"));
        t.frete = q.dinheiro(QStringLiteral("Vlr_Frete"));
        t.percentual = q.numero(QStringLiteral("PERC"));
        t.fixo = q.dinheiro(QStringLiteral("FIXO"));
        t.percentual1 = q.numero(QStringLiteral("COMISS1"));
        t.outroVendedor = q.inteiro(QStringLiteral("OUTRO"));
        t.segundoVendedor = q.inteiro(QStringLiteral("Cod_Vend2"));
        t.nome = q.texto(QStringLiteral("NOME"));
        t.fantasia = q.texto(QStringLiteral("FANTASIA"));
        const qint64 vendedor = q.inteiro(QStringLiteral("VEND"));
        QList<TituloComissao>& lista = m_dados->titulos[vendedor];
        posicao.insert(chave(t.cliente, t.duplicata, t.ent), {vendedor, static_cast<int>(lista.size())});
        lista.append(std::move(t));
    }
    if (!TipoDeBaixas(m_p.tipo) && !(m_d.edicao7 && EdicaoComissaoParteDoPrimeiro(m_edicao)))
        return true;
    // Their settlements in key order, each with its history's commission base.
    Consulta b(m_base,
               QStringLiteral("SELECT B.Cod_Clifor, B.DUPLICATA, B.DATA_ENT, B.VALOR, B.DATA_LANC, B.DATA_PAG, B.DATA_CON, "
                              "H.BASECOMIS FROM BAIXADPL B JOIN Duplicat D ON D.Filial = B.Filial AND D.SISTEMA = B.SISTEMA "
                              "AND D.Cod_Clifor = B.Cod_Clifor AND D.DUPLICATA = B.DUPLICATA AND D.DATA_ENT = B.DATA_ENT "
                              "LEFT JOIN HISTCC H ON H.Cod_Histo = B.Cod_Histo WHERE B.Filial = ? AND B.SISTEMA = '0' AND ")
                   + vend + QStringLiteral(" IS NOT NULL ORDER BY B.Cod_Clifor, B.DUPLICATA, B.DATA_ENT, B.Num_Seq"),
               {s.CodigoFilial});
    if (!b.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    while (b.proximo()) {
        const auto p = posicao.value(chave(b.inteiro(QStringLiteral("Cod_Clifor")), b.texto(QStringLiteral("DUPLICATA")),
                                           b.data(QStringLiteral("DATA_ENT"))),
                                     {-1, -1});
        if (p.second < 0)
            continue;
        m_dados->titulos[p.first][p.second].baixas.append(
            {b.dinheiro(QStringLiteral("VALOR")), b.data(QStringLiteral("DATA_LANC")), b.data(QStringLiteral("DATA_PAG")),
             b.data(QStringLiteral("DATA_CON")), b.texto(QStringLiteral("BASECOMIS"))});
    }
    return true;
}

void RelComissao::cabecalho()
{
    // On the screen every page is page 1.
    if (emTela())
        Impressao().PaginaInicial = 1;
    RelatorioTexto::cabecalho();
}

void RelComissao::colunas()
{
    proxima();
    texto(1, QStringLiteral("CODIGO"));
    texto(8, m_p.fantasia ? QStringLiteral("FANTASIA") : QStringLiteral("NOME"));
    texto(43, QStringLiteral("PEDIDO"));
    texto(54, QStringLiteral("N.NOTA"));
    texto(61, QStringLiteral("DUPLICATA"));
    texto(75, QStringLiteral("EMISSAO"));
    texto(87, QStringLiteral("VENCTO"));
    texto(96, m_p.tipo == TipoComissao::Lancamento ? QStringLiteral("ULT.LANC") : QStringLiteral("ULT.PAG."));
    if (EdicaoComissaoPorRegiao(m_edicao)) {
        texto(105, QStringLiteral("VALOR"));
        return;
    }
    texto(105, QStringLiteral("VALOR BASE"));
    texto(117, QStringLiteral("PERC."));
    texto(125, QStringLiteral("COMISSAO"));
}

bool RelComissao::filtroComum(const TituloComissao& t) const
{
    if (t.tdoc < m_p.docInicial || t.tdoc > m_p.docFinal)
        return false;
    if (!m_d.faixasEmissaoCliente)
        return true;
    return t.cliente >= m_p.clienteInicial && t.cliente <= m_p.clienteFinal;
}

void RelComissao::corpo()
{
    m_gBase = m_gDev = m_gTroca = m_gComTroca = 0;
    m_gBruto = m_gComissao = m_gImposto = Dinheiro();
    for (const VendedorComissao& v : m_dados->vendedores) {
        if (!continua())
            return;
        if (m_p.ordem == OrdemVendedores::Codigo && (v.codigo < m_p.codigoInicial || v.codigo > m_p.codigoFinal))
            continue;
        if (m_p.ordem == OrdemVendedores::Alfabetica && (v.nome < m_p.nomeInicial || v.nome > m_p.nomeFinal))
            continue;
        if (m_p.paginaPorVendedor)
            pedePagina();
        const QList<TituloComissao> titulos = m_dados->titulos.value(v.codigo);
        if (TipoDeBaixas(m_p.tipo))
            porBaixas(v, titulos);
        else
            porEmissao(v, titulos);
    }
    if (!m_p.totalGeral)
        return;
    if (!TipoDeBaixas(m_p.tipo)) {
        if (m_gBruto.zero())
            return;
        pedePagina();
        testa();
        avanca();
        regra();
        avanca();
        f.limpa().texto("TOTAL GERAL:").numero(m_gBruto, 12, 2);
        if (!EdicaoComissaoPorRegiao(m_edicao))
            f.texto("   TOTAL COMISSAO : ").numero(m_gComissao, 12, 2);
        campo(34, f);
        return;
    }
    if (m_gBase == 0 || EdicaoSemResumoBases(m_edicao))
        return;
    // A page of its own, numbered from 1 again.
    Impressao().PaginaInicial = 1;
    pedePagina();
    testa();
    texto(1, QStringLiteral("Total Geral............."));
    Dinheiro comissao = m_gComissao;
    texto(76, QStringLiteral("Total Bruto........"));
    campo(m_d.colunaValorTotais, f.limpa().numero(Dinheiro::deDouble(m_gBase + m_gDev), 10, 2));
    linhaTotal("Total Devolucao....", m_gDev, nullptr);
    linhaTotal("Total Bruto-Devol..", m_gBase, &comissao);
    if (m_gTroca != 0) {
        const Dinheiro troca = Dinheiro::deDouble(m_gComTroca);
        linhaTotal("Total Das Trocas....", m_gTroca, &troca);
        comissao -= troca;
    }
    avanca();
    texto(76, QStringLiteral("I.R.P.F.") + m_p.percentualTexto + QStringLiteral(" %....."));
    campo(m_d.colunaComissaoTotais, f.limpa().numero(m_gImposto, 10, 2));
    comissao -= m_gImposto;
    linhaTotal("Total Das Comissoes.", NAN, &comissao);
    avanca();
    regra();
}

void RelComissao::linhaTotal(const char* rotulo, double valor, const Dinheiro* comissao)
{
    avanca();
    texto(76, QString::fromLatin1(rotulo));
    if (!std::isnan(valor))
        campo(m_d.colunaValorTotais, f.limpa().numero(Dinheiro::deDouble(valor), 10, 2));
    if (comissao)
        campo(m_d.colunaComissaoTotais, f.limpa().numero(*comissao, 10, 2));
}

void RelComissao::porEmissao(const VendedorComissao& v, const QList<TituloComissao>& titulos)
{
    Dinheiro bruto, comissao;
    int vendas = 0;
    bool iniciado = false;
    const bool regiao = EdicaoComissaoPorRegiao(m_edicao);
    for (const TituloComissao& t : titulos) {
        if (!filtroComum(t))
            continue;
        const QDate data = m_p.tipo == TipoComissao::Vencimento ? t.ven : t.emi;
        if (!data.isValid() || data < m_p.inicio || data > m_p.fim)
            continue;
        const CalculoEmissao c = ComissaoPorEmissao(m_d, m_edicao, t, v, m_p.fator);
        testa();
        if (!iniciado) {
            iniciado = true;
            avanca();
            campo(1, f.limpa().texto(regiao ? "Regiao: " : "Vendedor.: ").inteiro(v.codigo).texto(" ").texto(v.nome.left(30)));
            proxima();
            regra();
            if (m_d.linhaAposRegraVendedor)
                proxima();
        }
        if (m_p.detalhe) {
            avanca();
            campo(1, f.limpa().inteiro(t.cliente, 6, 6));
            campo(8, f.limpa().texto((m_p.fantasia ? t.fantasia : t.nome).left(34)));
            campo(43, f.limpa().texto(t.pedido));
            campo(54, f.limpa().inteiro(t.nota));
            campo(61, f.limpa().texto(t.duplicata));
            campo(72, f.limpa().data(t.emi));
            campo(83, f.limpa().data(t.ven));
            campo(99, f.limpa().numero(c.valor, 12, 2));
            if (!regiao) {
                campo(116, f.limpa().decimal(Dinheiro::deDouble(c.taxa), 5, 2));
                campo(122, f.limpa().numero(c.comissao, 10, 2));
            }
        }
        bruto += c.valor;
        comissao += c.comissao;
        ++vendas;
    }
    if (bruto.zero())
        return;
    avanca();
    if (regiao) {
        // Sales by region: the gross total alone.
        texto(76, QStringLiteral("Total.............."));
        campo(99, f.limpa().numero(bruto, 12, 2));
        avanca();
        regra();
        m_gBruto += bruto;
        return;
    }
    if (EdicaoVendasNoTotal(m_edicao) && m_d.vendasNoTotal)
        campo(55, f.limpa().inteiro(vendas).texto(" Vendas"));
    texto(76, QStringLiteral("Total Bruto........"));
    campo(99, f.limpa().numero(bruto, 12, 2));
    campo(122, f.limpa().numero(comissao, 10, 2));
    if (v.irpf) {
        const Dinheiro imposto = ImpostoComissao(comissao, m_p.percentual);
        avanca();
        texto(76, QStringLiteral("I.R.P.F.") + m_p.percentualTexto + QStringLiteral(" %....."));
        campo(122, f.limpa().numero(imposto, 10, 2));
        comissao -= imposto;
    }
    avanca();
    texto(76, QStringLiteral("Total liquido......"));
    campo(122, f.limpa().numero(comissao, 10, 2));
    avanca();
    regra();
    m_gBruto += bruto;
    m_gComissao += comissao;
}

void RelComissao::porBaixas(const VendedorComissao& v, const QList<TituloComissao>& titulos)
{
    double base = 0, dev = 0, troca = 0, comTroca = 0;
    Dinheiro comissao;
    bool iniciado = false;
    const bool regiao = EdicaoComissaoPorRegiao(m_edicao);
    for (const TituloComissao& t : titulos) {
        if (!filtroComum(t))
            continue;
        if (m_d.faixasEmissaoCliente && (!t.emi.isValid() || t.emi < m_p.emissaoInicial || t.emi > m_p.emissaoFinal))
            continue;
        if (EdicaoPagamentosEmitidosDesde2000(m_edicao) && m_p.tipo == TipoComissao::Pagamento && t.emi < QDate(2000, 10, 1))
            continue;
        const CalculoBaixas c = ComissaoPorBaixas(m_d, m_edicao, m_p.tipo, m_p.inicio, m_p.fim, t, v);
        if (!c.listado)
            continue;
        dev += c.devolucoes;
        troca += c.trocas;
        comTroca += c.comissaoTroca;
        testa();
        if (!iniciado) {
            iniciado = true;
            if (m_d.linhasAntesVendedorBaixas)
                avanca(m_d.linhasAntesVendedorBaixas);
            if (regiao)
                campo(1, f.limpa().texto("REGIAO: ").texto(v.nome.left(30)));
            else
                campo(1, f.limpa().texto("VENDEDOR.: ").inteiro(v.codigo).texto(" ").texto(v.nome.left(30)));
            proxima();
            regra();
        }
        if (m_p.detalhe) {
            avanca();
            campo(1, f.limpa().inteiro(t.cliente, 6, 6));
            campo(8, f.limpa().texto((m_p.fantasia ? t.fantasia : t.nome).left(34)));
            campo(43, f.limpa().texto(t.pedido));
            campo(54, f.limpa().inteiro(t.nota, 6, 6));
            campo(61, f.limpa().texto(t.duplicata));
            campo(72, f.limpa().data(t.emi));
            campo(83, f.limpa().data(t.ven));
            campo(94, f.limpa().data(c.ultima));
            campo(105, f.limpa().numero(c.valorImpresso, 10, 2));
            texto(115, c.marca ? QStringLiteral("*") : QStringLiteral(" "));
            if (!regiao) {
                campo(117, f.limpa().numero(Dinheiro::deDouble(c.taxa), 5, 2));
                campo(123, f.limpa().numero(c.comissao, 10, 2));
            }
            if (c.devolucoes != 0 && !regiao) {
                avanca();
                texto(72, QStringLiteral("DEVOLUCAO SEM COMISSAO :"));
                campo(99, f.limpa().numero(Dinheiro::deDouble(c.devolucoes), 10, 2));
            }
            if (c.trocas != 0 && !regiao) {
                avanca();
                texto(72, QStringLiteral("TROCA SEM COMISSAO :"));
                campo(99, f.limpa().numero(Dinheiro::deDouble(c.trocas), 10, 2));
                texto(117, QStringLiteral("0,00"));
                texto(123, QStringLiteral("0,00"));
            }
        }
        base += c.base;
        comissao += c.comissao;
    }
    if (regiao) {
        if (base == 0)
            return;
        testaEm(Impressao().TamanhoPagina - 11);
        linhaTotal("Total .............", base, nullptr);
        avanca();
        regra();
        proxima();
        return;
    }
    if (base + dev == 0)
        return;
    testaEm(Impressao().TamanhoPagina - 11);
    linhaTotal("Total Bruto........", base + dev, nullptr);
    linhaTotal("Total Devolucao....", dev, nullptr);
    linhaTotal("Total Bruto-Devol..", base, &comissao);
    m_gBase += base;
    m_gDev += dev;
    m_gTroca += troca;
    m_gComTroca += comTroca;
    m_gComissao += comissao;
    if (troca != 0) {
        const Dinheiro ct = Dinheiro::deDouble(comTroca);
        linhaTotal("Total Das Trocas....", troca, &ct);
        comissao -= ct;
    }
    if (v.irpf && m_p.percentual != 0) {
        const Dinheiro imposto = ImpostoComissao(comissao, m_p.percentual);
        avanca();
        texto(76, QStringLiteral("I.R.P.F.") + m_p.percentualTexto + QStringLiteral(" %....."));
        campo(m_d.colunaComissaoTotais, f.limpa().numero(imposto, 10, 2));
        comissao -= imposto;
        m_gImposto += imposto;
    }
    linhaTotal("Total Das Comissoes.", NAN, &comissao);
    avanca();
    regra();
    proxima();
}

namespace {
const bool g_registrada = [] {
    auto padrao = [] {
        ParametrosComissao p;
        const QDate hoje = QDate::currentDate();
        p.inicio = hoje.addDays(-90);
        p.fim = hoje.addDays(30);
        p.detalhe = true;
        p.totalGeral = true;
        return p;
    };
    RegistraListagem(QStringLiteral("TFoComissao"), [padrao] {
        ParametrosComissao p = padrao();
        p.tipo = TipoComissao::Pagamento;
        RelComissao r(BaseDados::Norvel(), ComissaoPrimeiroVendedor(), p);
        return r.executa();
    });
    RegistraListagem(QStringLiteral("TfoRelComissao2"), [padrao] {
        ParametrosComissao p = padrao();
        p.ordem = OrdemVendedores::Nenhuma;
        RelComissao r(BaseDados::Norvel(), ComissaoSegundoVendedor(), p);
        return r.executa();
    });
    return true;
}();
}  // namespace
