/*
 * Builds the receivables listing grouped by each title's first salesperson. prepara() checks the
 * dates, then reads once: the salespeople in the code range, every title of the branch and system
 * in the period grouped by salesperson code, the settlements of those same titles keyed per title,
 * and the bank abbreviations. corpo() then walks the salespeople in name order. For each one it
 * takes runs of titles of one customer and sets each title's open value from the settlements that
 * pass the cut. It filters by the listing type and prints customer, salesperson and grand totals.
 * prepara() must succeed before colunas() and corpo() run, since both read the data it leaves in
 * m_d.
 */
#include "reports/RelDupliPorVendedor.h"

#include "reports/EdicoesRelatorios.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/Regional.h"


namespace {
// Indexed by tipo minus one, so the order must follow ParametrosVendedor::tipo (1 to 5).
const char* const kTextosTipo[] = {"DUPLICATAS GERAL", "DUPLICATAS EM ABERTO", "DUPLICATAS VENCIDAS", "DUPLICATAS PAGAS",
                                   "DUPL. PAGAS C/ATRAZO"};
}  // namespace

struct RelDupliPorVendedor::Impl {
    struct Vendedor {
        qint64 codigo;
        QString nome;
    };
    QList<Vendedor> vendedores;
    // Each list keeps the query's order, so the titles of one customer sit next to each other, as
    // long as no other customer shares the name.
    QHash<qint64, QList<QVariantMap>> titulos;  // by salesperson, in customer name and due date order
    // Settlements keyed by ChaveTitulo(customer, duplicate, entry date). The same key is built in
    // corpo() to find a title's settlements.
    QHash<QString, QList<BaixaListada>> baixas;
    QHash<qint64, QString> bancos;
};

RelDupliPorVendedor::RelDupliPorVendedor(BaseDados& base, const ParametrosVendedor& p)
    : m_base(base), m_p(p), m_d(std::make_shared<Impl>())
{
    largura = 132;
}

bool RelDupliPorVendedor::prepara()
{
    const DadosSessao& s = Sessao();
    // Types 4 and 5 (paid, paid late) also need a payment period, which both the check below and
    // the settlement cut in corpo() use.
    const bool pagas = m_p.tipo == 4 || m_p.tipo == 5;
    for (const QDate& d : {m_p.hoje, m_p.emiInicial, m_p.emiFinal, m_p.vencInicial, m_p.vencFinal})
        if (!d.isValid()) {
            Dialogo().erro(QStringLiteral("Informe as datas do relatório."));
            return false;
        }
    if (pagas && (!m_p.pagInicial.isValid() || !m_p.pagFinal.isValid())) {
        Dialogo().erro(QStringLiteral("Informe o período de pagamento."));
        return false;
    }
    titulo = QStringLiteral("CONTAS A RECEBER POR VENDEDOR");
    // qBound keeps the index inside the table, so tipo 0 or 9 still gives a label, "DUPLICATAS
    // GERAL" or "DUPL. PAGAS C/ATRAZO".
    subtitulo = QStringLiteral("       ") + QString::fromLatin1(kTextosTipo[qBound(1, m_p.tipo, 5) - 1]) + QStringLiteral(" EMIS: ")
                + TextoData(m_p.emiInicial) + QStringLiteral(" A ") + TextoData(m_p.emiFinal) + QStringLiteral(" VENC.: ")
                + TextoData(m_p.vencInicial) + QStringLiteral(" A ") + TextoData(m_p.vencFinal) + QStringLiteral("       ");
    if (pagas)
        subtitulo += QStringLiteral(" PAG.: ") + TextoData(m_p.pagInicial) + QStringLiteral(" A ") + TextoData(m_p.pagFinal);
    subtitulo += QStringLiteral(" DATA BASE: ") + TextoData(m_p.hoje);
    QString erro;
    auto falha = [&] {
        Dialogo().erro(erro);
        return false;
    };
    // The three tables must be declared before the queries below can use them. On failure the
    // message goes to the user and the report stops.
    if (!m_base.garanteDeclaradas({QStringLiteral("VENDEDOR.DB"), QStringLiteral("Duplicat.DB"),
                                   QStringLiteral("Clifor.DB")}, &erro))
        return falha();
    {
        // Only salespeople of the current branch within the code range. This list alone decides
        // who is printed, so titles whose Cod_Vend1 falls outside it are read but never listed.
        Consulta v(m_base, QStringLiteral("SELECT Cod_Vende, NOME_VENDE FROM VENDEDOR WHERE Filial = ? AND Cod_Vende >= ? "
                                          "AND Cod_Vende <= ? ORDER BY NOME_VENDE, Cod_Vende"),
                   {s.CodigoFilial, m_p.codigoInicial, m_p.codigoFinal});
        if (!v.executa(&erro))
            return falha();
        while (v.proximo())
            m_d->vendedores.append({v.inteiro(QStringLiteral("Cod_Vende")), v.texto(QStringLiteral("NOME_VENDE"))});
    }
    // One filter and one value list serve both the titles query and LeBaixasDosTitulos. This keeps
    // the settlements read limited to the same titles, and the values bind in the order of the
    // placeholders.
    const QString filtro = QStringLiteral(" AND D.DATA_ENT >= ? AND D.DATA_ENT <= ? AND D.DATA_VEN >= ? AND D.DATA_VEN <= ? "
                                          "AND D.TDoc_Cod >= ? AND D.TDoc_Cod <= ?");
    const QVariantList v{m_p.emiInicial, m_p.emiFinal, m_p.vencInicial, m_p.vencFinal, m_p.docInicial, m_p.docFinal};
    // The ORDER BY puts each salesperson's titles in customer name, due date and customer code
    // order. COALESCE sorts a null name as an empty one.
    Consulta q(m_base,
               QStringLiteral("SELECT D.Cod_Vend1, D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT, D.DATA_VEN, D.DATA_EMI, D.VALOR, D.TDoc_Cod, "
                              "D.Cod_Banco, D.OBS1, D.OBS2, D.VALOR_IPI, D.Vlr_Frete, C.NOME, C.FANTASIA, C.ENDERECO, C.NUMERO, "
                              "C.CIDADE, C.ESTADO, C.END_COB, C.NUM_COB, C.CID_COB, C.EST_COB, C.TELEFONE1 FROM Duplicat D "
                              "JOIN Clifor C ON C.Filial = D.Filial AND C.Cod_Clifor = D.Cod_Clifor WHERE D.Filial = ? AND D.SISTEMA = ?")
                   + filtro + QStringLiteral(" ORDER BY D.Cod_Vend1, COALESCE(C.NOME, ''), D.DATA_VEN, D.Cod_Clifor, D.DUPLICATA"),
               QVariantList{s.CodigoFilial, s.SistemaAtual} + v);
    if (!q.executa(&erro))
        return falha();
    for (QVariantMap& m : LinhasComoMapas(q))
        m_d->titulos[m.value(QStringLiteral("COD_VEND1")).toLongLong()].append(std::move(m));
    // The settlement base follows the "Baixa por Data" option: payment date when dataPagamento is
    // set, else the accounting one.
    if (!LeBaixasDosTitulos(m_base, s.CodigoFilial, s.SistemaAtual, filtro, v,
                            m_p.dataPagamento ? BaseBaixa::Pagamento : BaseBaixa::Contabil, &m_d->baixas, &erro))
        return falha();
    // Bank codes absent from the table print as an empty abbreviation, since QHash::value returns
    // a default string.
    m_d->bancos = LeCodigos(m_base, "Banco.DB", QStringLiteral("SELECT Cod_Banco, ABREV FROM Banco WHERE Filial = ?"), {s.CodigoFilial});
    return true;
}

void RelDupliPorVendedor::colunas()
{
    proxima();
    texto(1, QStringLiteral("NOME"));
    texto(42, QStringLiteral("CODIGO"));
    if (m_p.endereco) {
        proxima();
        texto(1, QStringLiteral("ENDERECO COBRANCA"));
        texto(43, QStringLiteral("CIDADE"));
        texto(63, QStringLiteral("UF"));
        texto(74, QStringLiteral("TELEFONE"));
    }
    proxima();
    texto(1, QStringLiteral("VENCTO"));
    texto(12, QStringLiteral("DUPLICATA"));
    texto(22, QStringLiteral("TIP.DOC"));
    texto(30, QStringLiteral("EMISSAO"));
    texto(41, QStringLiteral("ATR."));
    texto(46, QStringLiteral("B A N C O"));
    texto(64, QStringLiteral("VALOR DPL"));
    texto(83, QStringLiteral("SALDO"));
    texto(93, QStringLiteral("ACUMULADO"));
    // The IPI and freight headers appear only with ipiFrete, which also gates the same columns in
    // the detail and total lines.
    if (m_p.ipiFrete) {
        texto(114, QStringLiteral("IPI"));
        texto(127, QStringLiteral("FRETE"));
    }
    if (m_p.observacao)
        colunasObservacao();
    if (m_p.baixas)
        colunasBaixas(54, 78);
}

void RelDupliPorVendedor::corpo()
{
    const int ed = Sessao().EdicaoFilial;
    const bool pagas = m_p.tipo == 4 || m_p.tipo == 5;
    // The payment period enters the cut only for the paid types. For the others both dates stay
    // invalid.
    const CorteBaixas corte{{}, m_p.dataPagamento ? BaseBaixa::Pagamento : BaseBaixa::Contabil, pagas ? m_p.pagInicial : QDate(),
                            pagas ? m_p.pagFinal : QDate()};
    const Dinheiro zero;
    struct Totais {
        Dinheiro valor, aberto, ipi, frete;
    } geral;
    // Total lines put the value, open, IPI and freight sums under the detail columns. Open is at
    // 74, the same as the SALDO column.
    auto linhaTotais = [&](const char* rotulo, const Totais& t) {
        texto(35, QString::fromLatin1(rotulo));
        campo(55, f.limpa().numero(t.valor, 18, 2));
        campo(74, f.limpa().numero(t.aberto, 14, 2));
        if (m_p.ipiFrete) {
            campo(103, f.limpa().numero(t.ipi, 14, 2));
            campo(118, f.limpa().numero(t.frete, 14, 2));
        }
    };
    // Progress counts salespeople. A cancel breaks out of the loop but still falls through to the
    // grand total of what was printed.
    iniciaProgresso(titulo, static_cast<int>(m_d->vendedores.size()));
    int n = 0;
    for (const Impl::Vendedor& vend : m_d->vendedores) {
        if (!progresso(++n))
            break;
        if (m_p.paginaPorVendedor)
            pedePagina();
        Totais tv;
        // A salesperson with no titles gets an empty list and prints nothing, not even a header.
        const QList<QVariantMap> titulos = m_d->titulos.value(vend.codigo);
        // The index advances in the inner loop, so each pass of this loop handles one run of
        // consecutive rows with the same customer code.
        for (int i = 0; i < titulos.size();) {
            const qint64 cli = titulos[i].value(QStringLiteral("COD_CLIFOR")).toLongLong();
            Totais tc;
            Dinheiro acumulado;
            for (; i < titulos.size() && titulos[i].value(QStringLiteral("COD_CLIFOR")).toLongLong() == cli; ++i) {
                const QVariantMap& t = titulos[i];
                const QDate venc = t.value(QStringLiteral("DATA_VEN")).toDate();
                const Dinheiro valor = Dinheiro::deVariant(t.value(QStringLiteral("VALOR")));
                Dinheiro aberto = valor, pago;
                bool atrasada = false;
                for (const BaixaListada& b : m_d->baixas.value(
                         ChaveTitulo(cli, t.value(QStringLiteral("DUPLICATA")), t.value(QStringLiteral("DATA_ENT")).toDate()))) {
                    if (!BaixaConta(b.data, corte))
                        continue;
                    // A title counts as paid late when any counted settlement has a payment date
                    // after the due date.
                    atrasada = atrasada || (b.dataPag.isValid() && b.dataPag > venc);
                    // Only history type "1" lowers the open value and adds to paid. Other counted
                    // settlements can still mark the title late.
                    if (b.tipoHisto == QLatin1String("1")) {
                        pago += b.valor;
                        aberto -= b.valor;
                    }
                }
                // Types 2 and 3 both drop fully settled titles. Type 4 drops titles still open,
                // and type 5 drops titles still open or never paid late.
                if (((m_p.tipo == 2 || m_p.tipo == 3) && aberto.zero()) || (m_p.tipo == 4 && !aberto.zero())
                    || (m_p.tipo == 5 && (!aberto.zero() || !atrasada)))
                    continue;
                // Only a positive open value feeds the totals and the running sum. For example,
                // value 100 with settlements of 120 gives -20, which is left out.
                if (aberto > zero) {
                    geral.aberto += aberto;
                    tc.aberto += aberto;
                    tv.aberto += aberto;
                    acumulado += aberto;
                }
                // Value sums are added only after a title prints, so a zero value sum means this
                // is the salesperson's first listed title: its header goes first.
                if (tv.valor.zero()) {
                    testa();
                    avanca();
                    texto(1, QStringLiteral("Vendedor.: ") + QString::number(vend.codigo) + QLatin1Char(' ') + vend.nome);
                    avanca();
                    regra();
                }
                // The same test per customer prints the customer header, and restarts the running
                // sum from this title's open value.
                if (tc.valor.zero()) {
                    testa();
                    acumulado = aberto;
                    avanca();
                    texto(1, t.value(QStringLiteral("NOME")).toString() + QLatin1Char(' ') + QString::number(cli));
                    texto(51, t.value(QStringLiteral("FANTASIA")).toString());
                    if (m_p.endereco) {
                        const EnderecoCliente e = EnderecoCobrancaOuPrincipal(t);
                        avanca();
                        texto(1, e.endereco);
                        texto(42, e.cidade);
                        texto(63, e.estado);
                        texto(66, t.value(QStringLiteral("TELEFONE1")).toString());
                        testa();
                    }
                }
                // Days late are worked out from the base date and the due date, with the value,
                // the amount paid and an edition flag of the branch.
                const int dias = DiasAtraso(m_p.hoje, venc, valor, pago, EdicaoVendedorSemDiasNegativos(ed));
                avanca();
                campo(1, f.limpa().data(venc));
                texto(12, t.value(QStringLiteral("DUPLICATA")).toString());
                texto(23, t.value(QStringLiteral("TDOC_COD")).toString());
                campo(30, f.limpa().data(t.value(QStringLiteral("DATA_EMI")).toDate()));
                campo(41, f.limpa().inteiro(dias, 4));
                texto(47, m_d->bancos.value(t.value(QStringLiteral("COD_BANCO")).toLongLong()));
                campo(59, f.limpa().numero(valor, 14, 2));
                // With settlements listed, SALDO shows the full value rather than the open one.
                campo(74, f.limpa().numero(m_p.baixas ? valor : aberto, 14, 2));
                campo(88, f.limpa().numero(acumulado, 14, 2));
                const Dinheiro ipi = Dinheiro::deVariant(t.value(QStringLiteral("VALOR_IPI")));
                const Dinheiro frete = Dinheiro::deVariant(t.value(QStringLiteral("VLR_FRETE")));
                if (m_p.ipiFrete) {
                    campo(103, f.limpa().numero(ipi, 14, 2));
                    campo(118, f.limpa().numero(frete, 14, 2));
                }
                testa();
                if (m_p.observacao) {
                    linhasObservacao(t.value(QStringLiteral("OBS1")).toString(), t.value(QStringLiteral("OBS2")).toString(), 10, 42);
                    testa();
                }
                // Value, IPI and freight are added to the customer, salesperson and grand sums
                // only for printed titles. The open value was added above.
                for (Totais* x : {&tc, &tv, &geral}) {
                    x->valor += valor;
                    x->frete += frete;
                    x->ipi += ipi;
                }
            }
            // The customer total prints only when some title of the run was listed.
            if (!tc.valor.zero()) {
                testa();
                avanca();
                linhaTotais("TOTAL CLIENTE.:", tc);
                proxima();
            }
        }
        // The same rule applies to the salesperson: no listed title, no total line or rule.
        if (!tv.valor.zero()) {
            testa();
            avanca();
            linhaTotais("TOTAL VENDEDOR:", tv);
            avanca();
            regra();
            proxima();
        }
    }
    // When nothing was listed at all, no grand total is printed.
    if ((geral.aberto + geral.valor).zero())
        return;
    // Tested against the page length itself; the frame still never writes past the page.
    testaEm(Impressao().TamanhoPagina);
    proxima();
    regra();
    proxima();
    linhaTotais("TOTAL GERAL....:", geral);
}

namespace {
// Registers the listing at static start-up. It runs with type 1, about ten years back to 1000 days
// ahead, and with address, notes and IPI/freight on.
const bool g_registrada = [] {
    RegistraListagem(QStringLiteral("TfoRelDupliPorVendedor"), [] {
        const QDate hoje = QDate::currentDate();
        ParametrosVendedor p;
        p.tipo = 1;
        p.hoje = hoje;
        p.emiInicial = p.vencInicial = p.pagInicial = hoje.addDays(-3600);
        p.emiFinal = p.vencFinal = p.pagFinal = hoje.addDays(1000);
        p.endereco = p.observacao = p.ipiFrete = true;
        RelDupliPorVendedor r(BaseDados::Norvel(), p);
        return r.executa();
    });
    return true;
}();
}  // namespace
