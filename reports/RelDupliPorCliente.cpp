/*
 * Builds two customer-by-customer listings of titles from the same customer list: one for the
 * current branch, with settlement lines, invoice notes, pending-order values and interest, and one
 * that merges the titles of every store of the company. In each, prepara loads the customers
 * through iniciaCliente, then the titles ordered by customer, and turns them into per-customer row
 * ranges with faixasPorCliente plus bank and document-type lookups. corpo relies on those tables,
 * so it needs prepara to have succeeded first. It walks the customers in list order and each one's
 * row range, filters each title, derives its balance from the settlements, applies the listing
 * type, interest and optional currency conversion, then prints and accumulates. The block at the
 * end registers both listings under their names with default parameters.
 */
#include "reports/RelDupliPorCliente.h"

#include "reports/EdicoesRelatorios.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Regional.h"
#include "core/Rotinas.h"
#include "titles/TitulosLojas.h"

#include <QHash>
#include <QSet>

namespace {
// Caps only the settlement lines listed per title and kind; the running balance and the
// per-history totals still take every settlement past the cap.
const int kMaxLinhasBaixa = 200;

// One customer row; campos keeps the whole row, so the code, system and name stay readable under
// their upper-case keys as well.
struct Cliente {
    qint64 codigo = 0;
    QString sistema, nome;
    QVariantMap campos;  // observations, phones, addresses (upper-case keys)
};

// The branch's customers in code or name order.
bool leClientes(BaseDados& base, int filial, bool alfabetica, QList<Cliente>* r, QString* erro)
{
    // The table must be declared before querying; on failure erro carries the message and the
    // caller shows it.
    if (!base.garanteDeclarada(QStringLiteral("Clifor.DB"), erro))
        return false;
    // In name order a null name sorts as an empty one, and the code breaks ties so equal names
    // keep a fixed order.
    Consulta q(base,
               QStringLiteral("SELECT Cod_Clifor, Sistema, NOME, OBSERVACAO, Observa2, TELEFONE1, TELEFONE2, END_COB, NUM_COB, "
                              "CID_COB, EST_COB, ENDERECO, NUMERO, CIDADE, ESTADO FROM Clifor WHERE Filial = ? ORDER BY ")
                   + (alfabetica ? QStringLiteral("COALESCE(NOME, ''), Cod_Clifor") : QStringLiteral("Cod_Clifor")),
               {filial});
    if (!q.executa(erro))
        return false;
    for (QVariantMap& m : LinhasComoMapas(q)) {
        Cliente c;
        c.codigo = m.value(QStringLiteral("COD_CLIFOR")).toLongLong();
        c.sistema = m.value(QStringLiteral("SISTEMA")).toString();
        c.nome = m.value(QStringLiteral("NOME")).toString();
        // The map is moved only after the code, system and name have been read from it.
        c.campos = std::move(m);
        r->append(std::move(c));
    }
    return true;
}

// Customer -> [first, end) of its rows in `linhas` (ordered by customer).
QHash<qint64, QPair<int, int>> faixasPorCliente(const QList<QVariantMap>& linhas)
{
    // Needs the rows grouped by customer; otherwise one range would cover other customers' rows.
    // Example: customers 5, 5, 7 give 5 -> [0, 2) and 7 -> [2, 3).
    QHash<qint64, QPair<int, int>> r;
    for (int n = 0; n < linhas.size(); ++n) {
        const qint64 cli = linhas[n].value(QStringLiteral("COD_CLIFOR")).toLongLong();
        auto f = r.find(cli);
        if (f == r.end())
            r.insert(cli, {n, n + 1});
        else
            f->second = n + 1;
    }
    return r;
}

// Amounts in the listing's currency: each divided by the currency's value that day. False when
// one leaves the money range.
bool convertePorFator(double fator, std::initializer_list<Dinheiro*> valores)
{
    // Stops at the first amount that fails, leaving the earlier ones already divided; the callers
    // then end the whole report.
    for (Dinheiro* v : valores) {
        const std::optional<Dinheiro> r = v->divididoPor(fator);
        if (!r)
            return false;
        *v = *r;
    }
    return true;
}

// True for a customer of another system or one whose code or name falls outside the chosen bounds;
// names compare as QString order.
bool foraDoIntervalo(const Cliente& c, const ParametrosCliente& p, const QString& sistema)
{
    return c.sistema != sistema || c.codigo < p.codigoInicial || c.codigo > p.codigoFinal || c.nome < p.nomeInicial
           || c.nome > p.nomeFinal;
}

QString tituloComSistema(const ParametrosCliente& p, const QString& sistema)
{
    // System "0" gives CLIENTE; any other value gives FORNECEDOR.
    return TituloDupliCliente(p) + QStringLiteral(" POR ")
           + (sistema == QLatin1String("0") ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"));
}

QString subtituloCliente(const ParametrosCliente& p)
{
    return QStringLiteral("EMISSAO: ") + TextoData(p.emiInicial) + QStringLiteral(" A ") + TextoData(p.emiFinal)
           + QStringLiteral(" BAIXADAS ATE: ") + TextoData(p.baixadasAte);
}

bool datasValidas(const ParametrosCliente& p)
{
    // All six dates must be valid; the payment period is required only for the paid listing types.
    for (const QDate& d : {p.hoje, p.baixadasAte, p.emiInicial, p.emiFinal, p.vencInicial, p.vencFinal})
        if (!d.isValid()) {
            Dialogo().erro(QStringLiteral("Informe as datas do relatório."));
            return false;
        }
    if (p.tipoPago() && (!p.pagInicial.isValid() || !p.pagFinal.isValid())) {
        Dialogo().erro(QStringLiteral("Informe o período de pagamento."));
        return false;
    }
    return true;
}

// Both listings' start: the dates, the texts, the customers and the currency values; false
// after a message.
bool iniciaCliente(BaseDados& base, const ParametrosCliente& p, QString* titulo, QString* subtitulo, QList<Cliente>* clientes,
                   CotacoesMoeda* moeda)
{
    const DadosSessao& s = Sessao();
    if (!datasValidas(p))
        return false;
    *titulo = tituloComSistema(p, s.SistemaAtual);
    *subtitulo = subtituloCliente(p);
    QString erro;
    // Currency values are read only when a currency is chosen; either failure shows the same
    // message box.
    if (!leClientes(base, s.CodigoFilial, p.alfabetica, clientes, &erro) || (p.moeda != 0 && !moeda->le(base, p.moeda, &erro))) {
        Dialogo().erro(erro);
        return false;
    }
    return true;
}

CorteBaixas corteCliente(const ParametrosCliente& p)
{
    // The payment window is set only for paid types; otherwise both stay null dates.
    CorteBaixas c{p.baixadasAte, p.baseBaixa, {}, {}};
    if (p.tipoPago()) {
        c.pagamentoDe = p.pagInicial;
        c.pagamentoAte = p.pagFinal;
    }
    return c;
}
}  // namespace

ParametrosCliente ParametrosCliente::padrao(const QDate& hoje, int edicao)
{
    ParametrosCliente p;
    // Defaults take in everything from 3600 days back to 1000 days ahead, with settlements counted
    // up to today.
    p.hoje = p.baixadasAte = hoje;
    p.emiInicial = p.vencInicial = p.pagInicial = hoje.addDays(-3600);
    p.emiFinal = p.vencFinal = p.pagFinal = hoje.addDays(1000);
    p.endereco = EdicaoEnderecoCliente(edicao);
    return p;
}

QString TituloDupliCliente(const ParametrosCliente& p)
{
    static const char* const textos[] = {"DUPLICATAS GERAL", "DUPLICATAS EM ABERTO", "DUPLICATAS PAGAS",
                                         "DUPL. PAGAS C/ATRAZO", "DUPL.PAGAS TOT./PARCIAL"};
    const int k = static_cast<int>(p.tipo);
    // Types 1 to 5 pick their text; any other value falls back to the first. Example: tipo 3 gives
    // "DUPLICATAS PAGAS".
    QString t = QString::fromLatin1(k >= 1 && k <= 5 ? textos[k - 1] : textos[0]);
    t += QStringLiteral(" VENC.: ") + TextoData(p.vencInicial) + QStringLiteral(" A ") + TextoData(p.vencFinal);
    if (p.tipoPago())
        t += QStringLiteral("  PAG.: ") + TextoData(p.pagInicial) + QStringLiteral(" A ") + TextoData(p.pagFinal);
    return t + QStringLiteral(" DATA BASE: ") + TextoData(p.hoje);
}

// --- the current company

struct RelDupliPorCliente::Impl {
    QList<Cliente> clientes;
    // Customers with any title in this branch and system, whatever its dates; corpo skips every
    // other customer.
    QSet<qint64> comTitulos;
    QList<QVariantMap> titulos;              // by customer, due date, number
    QHash<qint64, QPair<int, int>> faixa;    // customer -> [first, end) in titulos
    // Settlements per title, keyed by the ChaveTitulo text of customer, number and entry date.
    QHash<QString, QList<BaixaListada>> baixas;
    QHash<qint64, QString> bancos, tipos;
    OrigensTitulos origens;
    QHash<QString, QStringList> obserfat;                    // customer, note, date -> lines
    // Filled only in editions with pending orders; corpo adds it to the customer's value.
    QHash<qint64, Dinheiro> pedidos;                         // customer -> open order value
    CotacoesMoeda moeda;
    TotaisPorHistorico totaisHist;
};

RelDupliPorCliente::RelDupliPorCliente(BaseDados& base, const ParametrosCliente& p)
    : m_base(base), m_p(p), m_d(std::make_shared<Impl>())
{
    largura = 132;
}

bool RelDupliPorCliente::prepara()
{
    const DadosSessao& s = Sessao();
    // iniciaCliente fills the title and subtitle and shows its own message when it fails.
    if (!iniciaCliente(m_base, m_p, &titulo, &subtitulo, &m_d->clientes, &m_d->moeda))
        return false;
    QString erro;
    // Shows whatever erro holds, so each failing step must have written its message there first.
    auto falha = [&] {
        Dialogo().erro(erro);
        return false;
    };
    if (!m_base.garanteDeclarada(QStringLiteral("Duplicat.DB"), &erro))
        return falha();
    {
        Consulta q(m_base, QStringLiteral("SELECT DISTINCT Cod_Clifor FROM Duplicat WHERE Filial = ? AND SISTEMA = ?"),
                   {s.CodigoFilial, s.SistemaAtual});
        if (!q.executa(&erro))
            return falha();
        while (q.proximo())
            m_d->comTitulos.insert(q.inteiro(QStringLiteral("Cod_Clifor")));
    }
    // The same date filter and parameters go to LeBaixasDosTitulos so settlements are read for the
    // same set of titles; the list order matches the placeholders.
    const QString filtro = QStringLiteral(" AND D.DATA_VEN >= ? AND D.DATA_VEN <= ? AND D.DATA_ENT >= ? AND D.DATA_ENT <= ?");
    const QVariantList faixa{m_p.vencInicial, m_p.vencFinal, m_p.emiInicial, m_p.emiFinal};
    // Ordering by customer first is what faixasPorCliente needs to build contiguous ranges.
    Consulta q(m_base,
               QStringLiteral("SELECT D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT, D.DATA_VEN, D.VALOR, D.TDoc_Cod, D.Cod_Banco, D.OBS1, "
                              "D.OBS2, D.Seq_Cartas, D.Nota FROM Duplicat D WHERE D.Filial = ? AND D.SISTEMA = ?")
                   + filtro + QStringLiteral(" ORDER BY D.Cod_Clifor, D.DATA_VEN, D.DUPLICATA"),
               QVariantList{s.CodigoFilial, s.SistemaAtual} + faixa);
    if (!q.executa(&erro))
        return falha();
    m_d->titulos = LinhasComoMapas(q);
    m_d->faixa = faixasPorCliente(m_d->titulos);
    if (!LeBaixasDosTitulos(m_base, s.CodigoFilial, s.SistemaAtual, filtro, faixa, m_p.baseBaixa, &m_d->baixas, &erro))
        return falha();
    m_d->bancos = LeCodigos(m_base, "Banco.DB", QStringLiteral("SELECT Cod_Banco, ABREV FROM Banco WHERE Filial = ?"), {s.CodigoFilial});
    m_d->tipos = LeCodigos(m_base, "TIPOD_CC.DB", QStringLiteral("SELECT TDoc_Cod, TDOC_NOME FROM TIPOD_CC"));
    const int ed = s.EdicaoFilial;
    if (m_p.origem)
        m_d->origens = LeOrigensTitulos(m_base, s.CodigoFilial, s.SistemaAtual);
    // Optional: if the table or query fails, no message is shown and the notes stay empty. Lines
    // come in sequence order per note.
    if (EdicaoObservacoesNota(ed) && m_base.garanteDeclarada(QStringLiteral("Obserfat.DB"))) {
        Consulta o(m_base, QStringLiteral("SELECT Cod_Clifor, Num_Nota, DT_Entrada, OBSERFAT FROM Obserfat "
                                          "WHERE Filial = ? AND Seq_Obs <= 1000 ORDER BY Cod_Clifor, Num_Nota, DT_Entrada, Seq_Obs"),
                   {s.CodigoFilial});
        if (o.executa())
            while (o.proximo())
                m_d->obserfat[ChaveTitulo(o.valor(0), o.valor(1), o.data(QStringLiteral("DT_Entrada")))]
                    << o.texto(QStringLiteral("OBSERFAT"));
    }
    // Optional like the notes; only items with units still pending count.
    if (EdicaoPedidosPendentes(ed) && m_base.garanteDeclarada(QStringLiteral("Pdcps.DB")) && m_base.garanteDeclarada(QStringLiteral("Pdcpi.DB"))) {
        Consulta o(m_base,
                   QStringLiteral("SELECT P.Cod_Clifor, I.Preco_Unit, I.Quantidade, I.Qt_Entrege, I.Qt_Cancela FROM Pdcps P "
                                  "JOIN Pdcpi I ON I.Filial = P.Filial AND I.SISTEMA = P.SISTEMA AND I.Num_PdCp = P.Num_PdCp "
                                  "WHERE P.Filial = ? AND P.SISTEMA = ? AND P.Situacao <= ? AND P.Tipo = ? "
                                  "AND P.Dt_Emissao >= ? AND P.Dt_Emissao <= ?"),
                   {s.CodigoFilial, QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("VAL"), m_p.emiInicial, m_p.emiFinal});
        if (o.executa())
            while (o.proximo()) {
                // Pending units are ordered minus delivered minus cancelled. Example: 10 ordered,
                // 4 delivered, 1 cancelled at 2.50 adds 5 × 2.50 = 12.50 to the customer.
                const double resta = o.numero(QStringLiteral("Quantidade")) - o.numero(QStringLiteral("Qt_Entrege"))
                                     - o.numero(QStringLiteral("Qt_Cancela"));
                if (resta > 0)
                    m_d->pedidos[o.inteiro(QStringLiteral("Cod_Clifor"))] +=
                        Dinheiro::deDouble(o.numero(QStringLiteral("Preco_Unit")) * resta);
            }
    }
    return true;
}

// The heading columns must match the positions corpo writes to, including the choice between the
// AV and interest columns.
void RelDupliPorCliente::colunas()
{
    const int ed = Sessao().EdicaoFilial;
    proxima();
    texto(1, QStringLiteral("CODIGO"));
    texto(8, QStringLiteral("NOME"));
    texto(53, QStringLiteral("OBSERVACAO"));
    proxima();
    texto(1, QStringLiteral("VENCTO"));
    texto(12, QStringLiteral("DUPLICATA"));
    texto(23, QStringLiteral("ENTRADA"));
    texto(34, QStringLiteral("ATR."));
    texto(39, QStringLiteral("B A N C O"));
    texto(55, QStringLiteral("VALOR DPL"));
    texto(72, QStringLiteral("SALDO"));
    texto(78, QStringLiteral("TIP.DOC"));
    if (EdicaoColunaCartas(ed))
        texto(93, QStringLiteral("AV"));
    else
        texto(91, QStringLiteral("VLR.JUROS"));
    if (m_p.tipo == TipoListagem::PagasTotalParcial)
        texto(100, QStringLiteral("VLR.PAGO"));
    if (m_p.juroMensal != 0) {
        texto(109, QStringLiteral("SDO.C/JUROS"));
        texto(123, QStringLiteral("ACUMULADO"));
    }
    if (m_p.observacao)
        colunasObservacao();
    if (m_p.baixasReduz || m_p.baixasNaoReduz)
        colunasBaixas(53, 75);
}

void RelDupliPorCliente::corpo()
{
    const DadosSessao& s = Sessao();
    const int ed = s.EdicaoFilial;
    const bool edEndereco = EdicaoEnderecoCliente(ed);
    const bool detalhe = !m_p.somenteTotais;
    // Settlement lines are gathered only when details are printed; totals-only mode skips them.
    const bool listaReduz = detalhe && m_p.baixasReduz, listaNaoReduz = detalhe && m_p.baixasNaoReduz;
    const VarianteTipo variante{EdicaoAbertoNegativoCliente(ed), true};
    const CorteBaixas corte = corteCliente(m_p);
    const bool semNegativo = DiasAtrasoSemNegativo(ed);
    const Dinheiro zero;
    Dinheiro acumValor, acumSaldo, totalComJuros, totalPago;
    // Progress counts customers; when progresso returns false the walk stops and the totals print
    // for what was done.
    iniciaProgresso(titulo, static_cast<int>(m_d->clientes.size()));
    int n = 0;
    for (const Cliente& c : m_d->clientes) {
        if (!progresso(++n))
            break;
        if (foraDoIntervalo(c, m_p, s.SistemaAtual) || !m_d->comTitulos.contains(c.codigo))
            continue;
        // In this edition names starting "FUNC " (any case) are listed only when vendaFuncionario
        // is set, and all other names only when it is not.
        if (EdicaoVendaFuncionario(ed) && (c.nome.left(5).toUpper() == QLatin1String("FUNC ")) != m_p.vendaFuncionario)
            continue;
        Dinheiro cValor, cSaldo, cComJuros, cPago;
        // Prints the customer header; called while cValor is still zero, that is before the first
        // listed title adds to it.
        auto linhasCliente = [&] {
            avanca();
            campo(1, f.limpa().inteiro(c.codigo, 6, 6));
            texto(8, c.nome);
            if (edEndereco) {
                const QString obs = c.campos.value(QStringLiteral("OBSERVACAO")).toString();
                if (!obs.trimmed().isEmpty())
                    texto(53, obs);
                avanca();
                texto(8, QStringLiteral("Fone(s): ") + c.campos.value(QStringLiteral("TELEFONE1")).toString() + QLatin1Char('/')
                             + c.campos.value(QStringLiteral("TELEFONE2")).toString());
                const QString obs2 = c.campos.value(QStringLiteral("OBSERVA2")).toString();
                if (!obs2.trimmed().isEmpty()) {
                    testa();
                    texto(53, obs2);
                }
            }
            if (m_p.endereco) {
                const EnderecoCliente e = EnderecoCobrancaOuPrincipal(c.campos);
                avanca();
                texto(1, e.endereco);
                texto(42, e.cidade);
                texto(63, e.estado);
                if (!edEndereco)
                    texto(66, c.campos.value(QStringLiteral("TELEFONE1")).toString());
            }
        };
        // A customer without rows gets the empty range [0, 0).
        const auto faixa = m_d->faixa.value(c.codigo, {0, 0});
        for (int i = faixa.first; i < faixa.second; ++i) {
            const QVariantMap& t = m_d->titulos[i];
            const qint64 doc = t.value(QStringLiteral("TDOC_COD")).toLongLong();
            const qint64 codBanco = t.value(QStringLiteral("COD_BANCO")).toLongLong();
            // A bank code absent from the table counts as 0 for the range test, while the bank
            // column still looks up the raw code.
            const qint64 banco = m_d->bancos.contains(codBanco) ? codBanco : 0;
            if (doc < m_p.docInicial || doc > m_p.docFinal || banco < m_p.bancoInicial || banco > m_p.bancoFinal)
                continue;
            const QDate venc = t.value(QStringLiteral("DATA_VEN")).toDate();
            const Dinheiro valor = Dinheiro::deVariant(t.value(QStringLiteral("VALOR")));
            // The settlements by the cut-off, with their lines.
            const QList<BaixaListada> baixas = m_d->baixas.value(
                ChaveTitulo(t.value(QStringLiteral("COD_CLIFOR")), t.value(QStringLiteral("DUPLICATA")), t.value(QStringLiteral("DATA_ENT")).toDate()));
            const SomaBaixas soma = SomaDasBaixas(baixas, venc, corte);
            QStringList reduz, naoReduz;
            Dinheiro corrente = valor;
            // Only history type "1" lowers the running balance and enters the per-history totals;
            // other types are only listed. Example: value 100 with settlements of 30 and 20 lists
            // balances 70 and 50.
            for (const BaixaListada& b : baixas) {
                if (!BaixaConta(b.data, corte))
                    continue;
                if (b.tipoHisto == QLatin1String("1")) {
                    corrente -= b.valor;
                    m_d->totaisHist.soma(b.codHisto, b.descHisto, b.valor);
                    if (listaReduz && reduz.size() < kMaxLinhasBaixa) {
                        f.limpa().inteiro(b.codHisto, 3, 3).texto(" ").texto(b.descHisto, -20).texto(" ").data(b.dataPag).texto(" ")
                            .numero(b.valor, 12, 2).texto(" ").numero(corrente, 12, 2);
                        if (m_p.obsBaixa)
                            f.texto(" ").texto(b.obs1);
                        reduz << f.emTexto();
                    }
                } else if (listaNaoReduz && naoReduz.size() < kMaxLinhasBaixa) {
                    f.limpa().inteiro(b.codHisto, 6, 6).texto(" ").texto(b.descHisto.left(20)).texto(" ").data(b.dataPag).texto(" ")
                        .numero(b.valor, 12, 2);
                    naoReduz << f.emTexto();
                }
            }
            // The balance uses the summed paid amount within the cut-off; PassaTipo then decides
            // whether the title belongs to the chosen type.
            Dinheiro saldo = valor - soma.pago;
            if (!PassaTipo(m_p.tipo, valor, saldo, soma.atrasoQualquer, variante))
                continue;
            Dinheiro pago = valor - saldo;
            Dinheiro juros, comJuros = saldo;
            // Interest is figured only for an open balance, on the full value, over the days from
            // the due date to dataComputador; the interest-inclusive amount changes only when that
            // interest is positive, rounded to cents.
            if (!saldo.zero()) {
                const std::optional<Dinheiro> j = JurosListagem(valor, static_cast<int>(venc.daysTo(dataComputador)), m_p.juroMensal);
                if (!j)
                    return paraForaDoLimite();
                juros = *j;
                if (juros > zero)
                    comJuros = Dinheiro::deDouble(Arredonda(juros.paraDouble(), 2)) + saldo;
            }
            Dinheiro valorConv = valor;
            // A title whose due date has no currency value is skipped after the warning; an amount
            // out of range ends the report.
            if (m_p.moeda != 0) {
                const std::optional<double> v = m_d->moeda.valorOuAvisa(venc);
                if (!v)
                    continue;
                if (!convertePorFator(*v, {&saldo, &comJuros, &pago, &valorConv}))
                    return paraForaDoLimite();
            }
            // Balance and interest totals take only titles with an open balance.
            if (!saldo.zero()) {
                cSaldo += saldo;
                acumSaldo += saldo;
                cComJuros += comJuros;
                totalComJuros += comJuros;
            }
            testa();
            if (cValor.zero())
                linhasCliente();
            if (detalhe) {
                avanca();
                campo(1, f.limpa().data(venc));
                texto(12, t.value(QStringLiteral("DUPLICATA")).toString());
                campo(23, f.limpa().data(t.value(QStringLiteral("DATA_ENT")).toDate()));
            }
            cValor += valorConv;
            if (m_p.tipo == TipoListagem::PagasTotalParcial)
                cPago += pago;
            // In totals-only mode the title still adds to the customer's value and paid sums but
            // prints nothing.
            if (!detalhe)
                continue;
            campo(34, f.limpa().inteiro(DiasAtraso(m_p.hoje, venc, valor, soma.pago, semNegativo), 4));
            texto(39, m_d->bancos.value(codBanco));
            campo(52, f.limpa().numero(valorConv, 12, 2));
            // When reducing settlements are listed this column shows the value, and the balance
            // follows on the settlement lines.
            campo(65, f.limpa().numero(m_p.baixasReduz ? valorConv : saldo, 12, 2));
            texto(78, m_d->tipos.value(doc).left(13));
            if (EdicaoColunaCartas(ed))
                texto(93, t.value(QStringLiteral("SEQ_CARTAS")).toString());
            else
                campo(91, f.limpa().numero(juros, 9, 2));
            if (m_p.tipo == TipoListagem::PagasTotalParcial)
                campo(97, f.limpa().numero(pago, 11, 2));
            if (m_p.juroMensal != 0) {
                campo(109, f.limpa().numero(comJuros, 11, 2));
                // ACUMULADO shows the customer's running balance up to this title.
                campo(121, f.limpa().numero(cSaldo, 11, 2));
            }
            if (m_p.observacao)
                linhasObservacao(t.value(QStringLiteral("OBS1")).toString(), t.value(QStringLiteral("OBS2")).toString(), 10, 42);
            if (EdicaoObservacoesNota(ed))
                for (const QString& o : m_d->obserfat.value(ChaveTitulo(c.codigo, t.value(QStringLiteral("NOTA")),
                                                                        t.value(QStringLiteral("DATA_ENT")).toDate()))) {
                    avanca();
                    texto(10, o);
                }
            if (m_p.origem)
                linhasOrigem(m_d->origens.value(ChaveTitulo(c.codigo, t.value(QStringLiteral("DUPLICATA")),
                                                            t.value(QStringLiteral("DATA_ENT")).toDate())));
            linhasBaixas(reduz, naoReduz, saldo, 65, 12);
        }
        // Pending orders join the customer's value after the titles, so a customer whose titles
        // were all filtered out can still reach the totals line.
        if (EdicaoPedidosPendentes(ed))
            cValor += m_d->pedidos.value(c.codigo);
        // A customer whose value sums to zero gets no totals line and adds nothing to the running
        // totals.
        if (cValor.zero())
            continue;
        acumValor += cValor;
        totalPago += cPago;
        avanca();
        // ACUM and SALDO ACUM are running totals over all customers printed so far.
        if (!EdicaoSemAcumulado(ed)) {
            texto(1, QStringLiteral("ACUM:"));
            campo(7, f.limpa().numero(acumValor, 14, 2));
            texto(25, QStringLiteral("SALDO ACUM:"));
            campo(36, f.limpa().numero(acumSaldo, 14, 2));
        }
        campo(52, f.limpa().numero(cValor, 12, 2));
        campo(65, f.limpa().numero(cSaldo, 12, 2));
        if (m_p.juroMensal != 0)
            campo(84, f.limpa().numero(cComJuros, 11, 2));
        if (m_p.tipo == TipoListagem::PagasTotalParcial)
            campo(97, f.limpa().numero(cPago, 11, 2));
        avanca();
        regra();
    }
    // The grand total is skipped only when value plus balance sums to zero.
    if (!(acumValor + acumSaldo).zero()) {
        avanca();
        texto(28, QStringLiteral("Total Geral/Saldo.:"));
        campo(48, f.limpa().numero(acumValor, 14, 2));
        campo(70, f.limpa().numero(acumSaldo, 14, 2));
        campo(84, f.limpa().numero(totalComJuros, 11, 2));
        campo(97, f.limpa().numero(totalPago, 11, 2));
        avanca();
        regra();
    }
    // The per-history summary appears only when reducing settlements were listed and a page was
    // started.
    if (detalhe && m_p.baixasReduz && paginaIniciada())
        resumoHistoricos(m_d->totaisHist);
}

// --- every company of the list

struct RelDupliPorClienteLojas::Impl {
    QList<Cliente> clientes;
    ResultadoUniao uniao;
    // One settlement sum per row of uniao.linhas, read by the same index in corpo.
    QList<SomaBaixas> somas;
    QHash<qint64, QPair<int, int>> faixa;
    QHash<qint64, QString> bancos, tipos;
    CotacoesMoeda moeda;
};

RelDupliPorClienteLojas::RelDupliPorClienteLojas(BaseDados& base, const ParametrosCliente& p)
    : m_base(base), m_p(p), m_d(std::make_shared<Impl>())
{
    largura = 132;
}

bool RelDupliPorClienteLojas::prepara()
{
    const DadosSessao& s = Sessao();
    if (!iniciaCliente(m_base, m_p, &titulo, &subtitulo, &m_d->clientes, &m_d->moeda))
        return false;
    // Titles come from every store of the company; stores that fail go into uniao.falhas and are
    // reported after the grand total.
    m_d->uniao = TitulosPorClienteLojas(LojasDaEmpresa(s), s.CodigoFilial, s.SistemaAtual, m_p.vencInicial, m_p.vencFinal,
                                        m_p.emiInicial, m_p.emiFinal);
    m_d->somas = SomasBaixasDasLinhas(m_base, m_d->uniao, s.CodigoFilial, s.SistemaAtual, corteCliente(m_p));
    m_d->faixa = faixasPorCliente(m_d->uniao.linhas);
    m_d->bancos = LeCodigos(m_base, "Banco.DB", QStringLiteral("SELECT Cod_Banco, ABREV FROM Banco WHERE Filial = ?"), {s.CodigoFilial});
    m_d->tipos = LeCodigos(m_base, "TIPOD_CC.DB", QStringLiteral("SELECT TDoc_Cod, TDOC_NOME FROM TIPOD_CC"));
    return true;
}

void RelDupliPorClienteLojas::colunas()
{
    proxima();
    texto(1, QStringLiteral("CODIGO"));
    texto(8, QStringLiteral("NOME"));
    texto(53, QStringLiteral("OBSERVACAO"));
    proxima();
    // One heading line whose positions line up with the columns corpo writes, from column 8 to
    // 117.
    texto(8, QStringLiteral("FL VENCTO     DUPLICATA  EMISSAO    ATR. BANCO        TIP.DOC            VALOR DPL        SALDO      "
                            "C/JUROS    ACUMULADO"));
}

void RelDupliPorClienteLojas::corpo()
{
    const DadosSessao& s = Sessao();
    const int ed = s.EdicaoFilial;
    const VarianteTipo variante{EdicaoAbertoNegativoClienteLojas(ed), true};
    const Dinheiro zero;
    Dinheiro gValor, gSaldo, gComJuros, acumulado;
    // Prints value, balance and interest-inclusive amount, plus the running acumulado as it stands
    // at the call.
    auto totais = [&](Dinheiro v, Dinheiro sd, Dinheiro cj) {
        campo(78, f.limpa().numero(v, 12, 2));
        campo(91, f.limpa().numero(sd, 12, 2));
        campo(104, f.limpa().numero(cj, 12, 2));
        campo(117, f.limpa().numero(acumulado, 12, 2));
    };
    iniciaProgresso(titulo, static_cast<int>(m_d->clientes.size()));
    int n = 0;
    for (const Cliente& c : m_d->clientes) {
        if (!progresso(++n))
            break;
        if (foraDoIntervalo(c, m_p, s.SistemaAtual))
            continue;
        int quantos = 0;
        bool nomeImpresso = false;
        Dinheiro cValor, cSaldo, cComJuros;
        const auto faixa = m_d->faixa.value(c.codigo, {0, 0});
        for (int i = faixa.first; i < faixa.second; ++i) {
            const QVariantMap& t = m_d->uniao.linhas[i];
            const qint64 doc = t.value(QStringLiteral("TDOC_COD")).toLongLong();
            const qint64 codBanco = t.value(QStringLiteral("COD_BANCO")).toLongLong();
            const qint64 banco = m_d->bancos.contains(codBanco) ? codBanco : 0;
            const QDate ent = t.value(QStringLiteral("DATA_ENT")).toDate();
            // The entry date is checked again here against the emission range.
            if (doc < m_p.docInicial || doc > m_p.docFinal || ent < m_p.emiInicial || ent > m_p.emiFinal || banco < m_p.bancoInicial
                || banco > m_p.bancoFinal)
                continue;
            const QDate venc = t.value(QStringLiteral("DATA_VEN")).toDate();
            Dinheiro valor = Dinheiro::deVariant(t.value(QStringLiteral("VALOR")));
            const SomaBaixas& soma = m_d->somas[i];
            Dinheiro saldo = valor - soma.pago;
            // Days late count from the due date to hoje only for a positive balance; otherwise 0.
            const qint64 dias = saldo > zero ? venc.daysTo(m_p.hoje) : 0;
            if (!PassaTipo(m_p.tipo, valor, saldo, soma.atrasoQualquer, variante))
                continue;
            ++quantos;
            if (!nomeImpresso) {
                avanca();
                campo(1, f.limpa().inteiro(c.codigo, 6, 6));
                texto(8, c.nome);
                nomeImpresso = true;
            }
            Dinheiro comJuros = saldo;
            if (!saldo.zero() && m_p.juroMensal > 0) {
                // Simple interest on the balance: days × monthly rate / 30 / 100. Example: balance
                // 1000, 15 days, 2% gives 1000 × 15 × 2 / 30 / 100 = 10.
                const std::optional<Dinheiro> juros = saldo.vezes(venc.daysTo(dataComputador) * m_p.juroMensal / 30.0 / 100.0);
                if (!juros)
                    return paraForaDoLimite();
                comJuros = saldo + *juros;
            }
            if (m_p.moeda != 0) {
                const std::optional<double> v = m_d->moeda.valorOuAvisa(venc);
                if (!v)
                    continue;
                if (!convertePorFator(*v, {&valor, &saldo, &comJuros}))
                    return paraForaDoLimite();
            }
            cValor += valor;
            cSaldo += saldo;
            cComJuros += comJuros;
            gValor += valor;
            gSaldo += saldo;
            gComJuros += comJuros;
            // The running total takes the interest-inclusive amount when a positive rate is set,
            // else the balance.
            acumulado += m_p.juroMensal > 0 ? comJuros : saldo;
            if (m_p.somenteTotais)
                continue;
            avanca();
            texto(8, t.value(QStringLiteral("LOJA")).toString());
            campo(11, f.limpa().data(venc));
            texto(22, t.value(QStringLiteral("DUPLICATA")).toString());
            campo(33, f.limpa().data(ent));
            campo(44, f.limpa().inteiro(dias, 4));
            texto(49, m_d->bancos.value(codBanco));
            texto(62, m_d->tipos.value(doc).left(15));
            totais(valor, saldo, comJuros);
        }
        // The customer total prints when its value is positive and either more than one title was
        // listed or only totals are wanted.
        if (cValor > zero && (quantos > 1 || m_p.somenteTotais)) {
            if (!m_p.somenteTotais) {
                proxima();
                texto(54, QStringLiteral("TOTAIS DO CLIENTE------"));
            }
            totais(cValor, cSaldo, cComJuros);
        }
    }
    // Without any page started neither the grand total nor the store-failure warning is shown.
    if (!paginaIniciada())
        return;
    avanca();
    texto(54, QStringLiteral("TOTAL GERAL------------"));
    totais(gValor, gSaldo, gComJuros);
    if (!m_d->uniao.falhas.isEmpty())
        Dialogo().aviso(m_d->uniao.mensagemFalhas());
}

namespace {
// Runs at static initialisation so both listings are registered before any is asked for; each call
// builds fresh defaults from today and the branch's edition.
const bool g_registradas = [] {
    RegistraListagem(QStringLiteral("TFoRelDuplicataporCliente"), [] {
        ParametrosCliente p = ParametrosCliente::padrao(QDate::currentDate(), Sessao().EdicaoFilial);
        // This entry turns on both kinds of settlement lines and the observations on top of the
        // defaults.
        p.baixasReduz = p.baixasNaoReduz = p.observacao = true;
        RelDupliPorCliente r(BaseDados::Norvel(), p);
        return r.executa();
    });
    RegistraListagem(QStringLiteral("TFoRelDupliPorCliente2"), [] {
        RelDupliPorClienteLojas r(BaseDados::Norvel(), ParametrosCliente::padrao(QDate::currentDate(), Sessao().EdicaoFilial));
        return r.executa();
    });
    return true;
}();
}  // namespace
