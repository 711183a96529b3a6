/*
 * Lists titles by due date for the current branch, either in full or in a condensed form, and
 * lists them condensed across every store of the company. Per title, the full form shows the
 * balance, interest, settlements and day totals. RelSinteticoVencimento supplies the condensed
 * layout shared by both condensed paths, which call it in this order: iniciaSintetico resets it;
 * linhaSintetica starts each line and prints a day's total when the due date changes;
 * somaSintetica adds to the day and grand totals; fechaSintetico prints the last day and the grand
 * total. The current-branch listing reads titles one at a time through LeitorTitulosComBaixas,
 * whose settlement sums give the balance, while the printed settlement lines come from a separate
 * read keyed by title. The store listing works on a union of rows with settlement sums aligned by
 * row index.
 */
#include "reports/RelDupliPorVencimento.h"

#include "reports/EdicoesRelatorios.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/Regional.h"
#include "titles/TitulosLojas.h"
#include "titles/LeitorTitulosComBaixas.h"

#include <QHash>
#include <QSet>

namespace {
// Cap on the printed lines per title for each kind of settlement. Settlements beyond it still
// reduce the running balance and the history totals.
const int kMaxLinhasBaixa = 200;

// Positions of the columns read for the current company's listing.
enum Col {
    cCliente, cDuplicata, cEntrada, cVencimento, cEmissao, cValor, cTipoDoc, cBanco, cDeveJuro, cCentro, cReduzido,
    cObs1, cObs2, cCobrador, cNome, cSisCli
};
}  // namespace

// The last date starts one day before the first due date, so the first title, due on or after
// vencInicial, always opens a new day.
void RelSinteticoVencimento::iniciaSintetico(const QDate& primeiroVencimento)
{
    m_ultimaData = primeiroVencimento.addDays(-1);
    m_ultimoNome.clear();
    m_totalDia = m_totalGeral = Dinheiro();
    m_algum = false;
}

void RelSinteticoVencimento::linhaSintetica(const QDate& vencimento, const QString& nome, int colunaTotal)
{
    if (!m_algum || linha() > Impressao().TamanhoPagina - 5) {
        pedePagina();
        testa();
        proxima();
    }
    m_algum = true;
    // On a new due date, a non-zero day total is printed on the last title's line and the report
    // advances. The date and the name then go on the line where the print stands.
    if (vencimento != m_ultimaData) {
        if (!m_totalDia.zero()) {
            campo(colunaTotal, f.limpa().numero(m_totalDia, 13, 2));
            avanca();
            m_totalDia = Dinheiro();
        }
        campo(1, f.limpa().data(vencimento));
        texto(13, nome);
        m_ultimaData = vencimento;
        m_ultimoNome = nome;
    } else {
        avanca();
    }
    // Within a day, the name prints again only when it differs from the previous line's name.
    if (nome != m_ultimoNome) {
        texto(13, nome);
        m_ultimoNome = nome;
    }
}

// Every value goes to both the current day and the grand total. The day total is cleared only when
// linhaSintetica prints it.
void RelSinteticoVencimento::somaSintetica(Dinheiro valor)
{
    m_totalDia += valor;
    m_totalGeral += valor;
}

// Nothing is printed when no line was listed. Otherwise the last day's total goes on the last
// title's line, and TOTAL GERAL goes on the next line in the same column.
void RelSinteticoVencimento::fechaSintetico(int colunaTotal)
{
    if (!m_algum)
        return;
    campo(colunaTotal, f.limpa().numero(m_totalDia, 13, 2));
    avanca();
    texto(42, QStringLiteral("TOTAL GERAL"));
    campo(colunaTotal, f.limpa().numero(m_totalGeral, 13, 2));
}

namespace {
// Both layouts' title and subtitle; false (after a message) without the four dates.
bool textosVencimento(const ParametrosVencimento& p, const QString& tituloSistema, QString* titulo, QString* subtitulo)
{
    // Only the due and issue dates are required. hoje and baixadasAte are printed without being
    // checked.
    if (!p.vencInicial.isValid() || !p.vencFinal.isValid() || !p.emiInicial.isValid() || !p.emiFinal.isValid()) {
        Dialogo().erro(QStringLiteral("Informe as datas de vencimento e de emissão."));
        return false;
    }
    *titulo = tituloSistema + QStringLiteral(" POR VENCIMENTO - DE: ") + TextoData(p.vencInicial) + QStringLiteral(" A ")
              + TextoData(p.vencFinal) + QStringLiteral("  DATA BASE.: ") + TextoData(p.hoje);
    *subtitulo = QStringLiteral("EMISSAO: ") + TextoData(p.emiInicial) + QStringLiteral(" A ") + TextoData(p.emiFinal)
                 + QStringLiteral(" BAIXADAS ATE: ") + TextoData(p.baixadasAte);
    return true;
}
}  // namespace

// The cut-off for settlements is set 360 days after hoje; every other field keeps its default.
ParametrosVencimento ParametrosVencimento::padrao(const QDate& hoje)
{
    ParametrosVencimento p;
    p.hoje = hoje;
    p.baixadasAte = hoje.addDays(360);
    return p;
}

struct RelDupliPorVencimento::Impl {
    // The titles are read as the walk goes: a listing holds the title at hand, not the range.
    std::unique_ptr<LeitorTitulosComBaixas> titulos;
    // The title count from conta, used only for the progress bar.
    int total = 0;
    QHash<QString, QList<BaixaListada>> baixas;  // by title key, in key order
    QHash<qint64, QString> bancos, tipos, centros;
    // Sums of the reducing settlements up to the cut-off, by history code. analitico adds to it,
    // and it is printed by resumoHistoricos when settlements are listed.
    TotaisPorHistorico totaisHist;
};

RelDupliPorVencimento::RelDupliPorVencimento(BaseDados& base, const ParametrosVencimento& p)
    : m_base(base), m_p(p), m_d(std::make_shared<Impl>())
{
    largura = 132;
    paraNaRegra = true;
    ficaAberta = p.sintetico;
}

bool RelDupliPorVencimento::prepara()
{
    const DadosSessao& s = Sessao();
    if (!textosVencimento(m_p, s.TituloSistema, &titulo, &subtitulo))
        return false;

    QString erro;
    if (!m_base.garanteDeclaradas({QStringLiteral("Clifor.DB"), QStringLiteral("Banco.DB"),
                                   QStringLiteral("TIPOD_CC.DB"), QStringLiteral("Custocc.DB")}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // faixa holds the values in the same order as these four placeholders. Both are also passed to
    // LeBaixasDosTitulos when all settlements are read.
    const QString filtro = QStringLiteral(" AND D.DATA_VEN >= ? AND D.DATA_VEN <= ? AND D.DATA_ENT >= ? AND D.DATA_ENT <= ?");
    const QVariantList faixa{m_p.vencInicial, m_p.vencFinal, m_p.emiInicial, m_p.emiFinal};
    // The reader's settlement sums are cut at baixadasAte, with the payment date as the base.
    const CorteBaixas corte{m_p.baixadasAte, BaseBaixa::Pagamento, {}, {}};
    QStringList colunas{
        QStringLiteral("Cod_Clifor"), QStringLiteral("DUPLICATA"), QStringLiteral("DATA_ENT"), QStringLiteral("DATA_VEN"),
        QStringLiteral("DATA_EMI"), QStringLiteral("VALOR"), QStringLiteral("TDoc_Cod"), QStringLiteral("Cod_Banco"),
        QStringLiteral("DEVE_JURO"), QStringLiteral("Cod_CCusto"), QStringLiteral("Reduzido"), QStringLiteral("OBS1"),
        QStringLiteral("OBS2"), QStringLiteral("Cobrador"), QStringLiteral("C.NOME"), QStringLiteral("C.Sistema AS SIS_CLI")};
    // The address only when it is printed.
    if (m_p.endereco)
        colunas << QStringLiteral("C.ENDERECO") << QStringLiteral("C.NUMERO") << QStringLiteral("C.CIDADE") << QStringLiteral("C.ESTADO")
                << QStringLiteral("C.END_COB") << QStringLiteral("C.NUM_COB") << QStringLiteral("C.CID_COB") << QStringLiteral("C.EST_COB")
                << QStringLiteral("C.TELEFONE1");
    m_d->titulos = std::make_unique<LeitorTitulosComBaixas>(
        m_base, s.CodigoFilial, s.SistemaAtual, colunas, filtro, faixa, QStringLiteral("D.DATA_VEN, C.NOME, D.DUPLICATA"), corte,
        QStringLiteral(" JOIN Clifor C ON C.Filial = D.Filial AND C.Cod_Clifor = D.Cod_Clifor"));
    // conta runs only after executa succeeds. A negative count means failure, with the message in
    // erro.
    if (!m_d->titulos->executa(&erro) || (m_d->total = m_d->titulos->conta(&erro)) < 0) {
        Dialogo().erro(erro);
        return false;
    }
    // The settlement lines: all of them when they are printed, else only those past the cut-off.
    if (!m_p.sintetico) {
        // Without the lists only the few settlements past the cut-off: read alone, taken by title key.
        const bool ok = m_p.baixas ? LeBaixasDosTitulos(m_base, s.CodigoFilial, s.SistemaAtual, filtro, faixa, BaseBaixa::Pagamento,
                                                        &m_d->baixas, &erro)
                                   : LeBaixasDosTitulos(m_base, s.CodigoFilial, s.SistemaAtual, {}, {}, BaseBaixa::Pagamento, &m_d->baixas,
                                                        &erro, QStringLiteral(" AND B.DATA_PAG > ?"), {m_p.baixadasAte});
        if (!ok) {
            Dialogo().erro(erro);
            return false;
        }
    }
    // In the condensed form no settlements are read and baixas stays empty. These lookups are read
    // for both forms.
    m_d->bancos = LeCodigos(m_base, "Banco.DB", QStringLiteral("SELECT Cod_Banco, ABREV FROM Banco WHERE Filial = ?"), {s.CodigoFilial});
    m_d->tipos = LeCodigos(m_base, "TIPOD_CC.DB", QStringLiteral("SELECT TDoc_Cod, TDOC_NOME FROM TIPOD_CC"), {});
    m_d->centros = LeCodigos(m_base, "Custocc.DB", QStringLiteral("SELECT Cod_CCusto, NOME_CC FROM Custocc"), {});
    return true;
}

void RelDupliPorVencimento::colunas()
{
    const int ed = Sessao().EdicaoFilial;
    proxima();
    // The condensed header is a single line, and the function returns before the full form's
    // columns.
    if (m_p.sintetico) {
        texto(1, QStringLiteral("VENCIMENTO"));
        texto(13, QStringLiteral("CLIENTE"));
        texto(55, QStringLiteral("DUPLICATA"));
        texto(67, QStringLiteral("BANCO"));
        texto(88, QStringLiteral("VALOR"));
        texto(99, QStringLiteral("TOTAL DIA"));
        texto(110, QStringLiteral("CENTRO CUSTO"));
        return;
    }
    texto(1, QStringLiteral("CODIGO"));
    texto(8, QStringLiteral("NOME"));
    if (m_p.endereco) {
        texto(49, QStringLiteral("ENDERECO COBRANCA"));
        texto(89, QStringLiteral("CIDADE"));
        texto(110, QStringLiteral("UF"));
        texto(116, QStringLiteral("TELEFONE"));
        proxima();
    }
    texto(43, QStringLiteral("ATRS"));
    texto(49, QStringLiteral("DUPLICATA"));
    texto(61, QStringLiteral("EMISSAO"));
    texto(71, QStringLiteral("BANCO"));
    texto(85, QStringLiteral("VLR.DUPLIC   VLR.ABERTO TIPDOC"));
    // The collector and the cost centre both use column 116, each shown only where its edition
    // check holds.
    if (CobradorVisivel(ed))
        texto(116, QStringLiteral("COBRADOR"));
    if (EdicaoCentroCustoNaListagem(ed))
        texto(116, QStringLiteral("CENTRO CUSTO"));
    // The interest header line matches the second line that analitico prints for each title when a
    // monthly rate is set.
    if (m_p.juroMensal != 0) {
        proxima();
        texto(86, QStringLiteral("VLR.JUROS   VLR.CORRIG"));
    }
    if (m_p.observacao) {
        proxima();
        texto(54, QStringLiteral("OBSERVACAO"));
        texto(86, QStringLiteral("OBS. 2"));
    }
}

void RelDupliPorVencimento::corpo()
{
    // The count for the progress bar comes from prepara. The condensed and full forms read the
    // same stream of titles.
    iniciaProgresso(titulo, m_d->total);
    if (m_p.sintetico)
        sintetico();
    else
        analitico();
}

void RelDupliPorVencimento::analitico()
{
    const DadosSessao& s = Sessao();
    const int ed = s.EdicaoFilial;
    // In the paid-late listing, the day header leaves out days late. Instead, each title shows in
    // the ATRS column the days from its due date to its last payment.
    const bool atrazo = m_p.tipo == TipoListagem::PagasEmAtrazo;
    const Dinheiro zero;
    struct Totais {
        Dinheiro valor, saldo, juros, comJuros;
    } dia, geral;
    QDate diaAtual;
    bool linhaDia = false;
    qint64 ultimoCliente = -1;
    // A day whose value plus balance sums to zero prints nothing and adds nothing to geral. Short
    // editions advance one line, skip the rule, and also show at column 69 the grand value so far,
    // this day included.
    auto fechaDia = [&] {
        if ((dia.valor + dia.saldo).zero())
            return;
        testa();
        geral.valor += dia.valor;
        geral.saldo += dia.saldo;
        geral.juros += dia.juros;
        geral.comJuros += dia.comJuros;
        avanca(EdicaoVencimentoCurto(ed) ? 1 : 2);
        texto(49, QStringLiteral("TOTAL DO DIA"));
        if (EdicaoVencimentoCurto(ed))
            campo(69, f.limpa().numero(geral.valor, 12, 2));
        campo(83, f.limpa().numero(dia.valor, 12, 2));
        campo(96, f.limpa().numero(dia.saldo, 12, 2));
        if (!dia.juros.zero()) {
            avanca();
            campo(83, f.limpa().numero(dia.juros, 12, 2));
            campo(96, f.limpa().numero(dia.comJuros, 12, 2));
        }
        avanca();
        if (!EdicaoVencimentoCurto(ed))
            regra();
    };
    int n = 0;
    TituloComBaixas t;
    while (m_d->titulos->proximo(&t)) {
        if (!progresso(++n))
            break;
        const QVariantList& c = t.valores;
        const QDate venc = c[cVencimento].toDate();
        // diaAtual starts invalid, so the first title always opens a day. The fechaDia call then
        // returns at once, because the empty day sums to zero.
        if (venc != diaAtual) {
            fechaDia();
            dia = {};
            diaAtual = venc;
            linhaDia = false;
            ultimoCliente = -1;
        }
        const qint64 cli = c[cCliente].toLongLong();
        const qint64 doc = c[cTipoDoc].toLongLong();
        const qint64 banco = c[cBanco].toLongLong();
        const QString nome = c[cNome].toString();
        // The customer's own system must equal the current one. Names are compared as QString, by
        // Unicode value, so case matters in the name range.
        if (doc < m_p.docInicial || doc > m_p.docFinal || cli < m_p.codigoInicial || cli > m_p.codigoFinal
            || banco < m_p.bancoInicial || banco > m_p.bancoFinal || c[cSisCli].toString() != s.SistemaAtual
            || nome < m_p.nomeInicial || nome > m_p.nomeFinal)
            continue;

        // The lines of the settlements; the balance comes from the statement's sums.
        const Dinheiro valor = t.valor();
        QStringList reduz, naoReduz, naoConsid;
        Dinheiro corrente = valor;
        // A title without an entry gets an empty list either way; the isEmpty check only skips
        // building the key when nothing was read.
        const QList<BaixaListada> baixas =
            m_d->baixas.isEmpty() ? QList<BaixaListada>()
                                  : m_d->baixas.value(ChaveTitulo(c[cCliente], c[cDuplicata], c[cEntrada].toDate()));
        for (const BaixaListada& b : baixas) {
            f.limpa().inteiro(b.codHisto, 3, 3).texto(" ").texto(b.descHisto.left(20)).texto(" ").data(b.data).texto(" ").numero(b.valor, 14, 2);
            // Settlements dated after baixadasAte are listed apart as not considered and leave the
            // running balance alone. Undated ones are treated as falling within the cut-off.
            if (b.data.isValid() && b.data > m_p.baixadasAte) {
                if (naoConsid.size() < kMaxLinhasBaixa)
                    naoConsid << f.emTexto();
            } else if (b.tipoHisto == QLatin1String("1")) {
                // corrente only feeds the printed lines, and the balance column comes from the
                // reader's sums. For example, 300.00 with a reducing 100.00 shows 200.00 on that
                // settlement's line.
                corrente -= b.valor;
                m_d->totaisHist.soma(b.codHisto, b.descHisto, b.valor);
                f.texto(" ").numero(corrente, 14, 2).texto(" ").texto(b.obs1);
                if (reduz.size() < kMaxLinhasBaixa)
                    reduz << f.emTexto();
            } else if (naoReduz.size() < kMaxLinhasBaixa) {
                naoReduz << f.emTexto();
            }
        }
        const Dinheiro saldo = t.saldo();
        // Titles with no balance left and DEVE_JURO "S" are left out, unless deveJuros asks for
        // them.
        if (saldo <= zero && c[cDeveJuro].toString() == QLatin1String("S") && !m_p.deveJuros)
            continue;
        if (!PassaTipo(m_p.tipo, valor, saldo, t.soma.atrasoReduzindo))
            continue;
        // Interest days run from the due date to dataComputador and are negative for titles not
        // yet due. An empty result ends the whole listing through paraForaDoLimite, before the day
        // and grand totals are printed.
        const int diasJuro = static_cast<int>(venc.daysTo(dataComputador));
        const std::optional<Dinheiro> calculado = JurosListagem(valor, diasJuro, m_p.juroMensal);
        if (!calculado)
            return paraForaDoLimite();
        const Dinheiro juros = *calculado;
        // Interest is worked out on the full value but added to the balance. For example, value
        // 1000.00, balance 400.00 and interest 30.00 give 430.00.
        const Dinheiro comJuros = juros + saldo;
        dia.valor += valor;
        dia.saldo += saldo;
        dia.juros += juros;
        dia.comJuros += comJuros;

        // After a page break, the due-date header prints again on the new page.
        if (quebraPendente()) {
            testa();
            linhaDia = false;
        }
        if (!linhaDia) {
            avanca();
            texto(1, EdicaoVencimentoCurto(ed) ? QStringLiteral("VENCTO:") : QStringLiteral("DATA VENCIMENTO:"));
            campo(18, f.limpa().data(venc));
            if (!atrazo) {
                texto(34, QStringLiteral("DIAS ATRASO:"));
                campo(47, f.limpa().inteiro(venc.daysTo(m_p.hoje), 4, 4));
            }
            linhaDia = true;
        }
        avanca();
        // ultimoCliente resets to -1, so a customer with code 0 still gets its code and name
        // printed.
        if (cli != ultimoCliente) {
            campo(1, f.limpa().inteiro(cli, 6, 6));
            texto(8, nome.left(34));
            if (m_p.endereco) {
                const EnderecoCliente e = EnderecoCobrancaOuPrincipal(t.mapa());
                texto(49, e.endereco);
                texto(89, e.cidade);
                texto(110, e.estado);
                texto(114, t.campo(QStringLiteral("TELEFONE1")).toString());
                avanca();
            }
            ultimoCliente = cli;
        }
        if (atrazo)
            campo(43, f.limpa().inteiro(venc.daysTo(t.soma.ultimoPagamento), 4, 4));
        texto(49, c[cDuplicata].toString());
        campo(60, f.limpa().data(c[cEmissao].toDate()));
        texto(71, m_d->bancos.value(banco));
        campo(83, f.limpa().numero(valor, 12, 2));
        campo(96, f.limpa().numero(saldo, 12, 2));
        // The document type is cut to 24 or to 6 characters, depending on the edition.
        texto(109, m_d->tipos.value(doc).left(EdicaoTipoDocumentoLongo(ed) ? 24 : 6));
        if (CobradorVisivel(ed))
            texto(116, c[cCobrador].toString().left(17));
        if (EdicaoCentroCustoNaListagem(ed))
            texto(116, m_d->centros.value(c[cCentro].toLongLong()).left(17));
        if (m_p.juroMensal != 0) {
            avanca();
            campo(83, f.limpa().numero(juros, 12, 2));
            campo(96, f.limpa().numero(comJuros, 12, 2));
        }
        if (m_p.observacao) {
            const QString o1 = c[cObs1].toString(), o2 = c[cObs2].toString();
            if (!o1.trimmed().isEmpty()) {
                avanca();
                texto(53, o1);
            }
            if (!o2.trimmed().isEmpty()) {
                avanca();
                texto(85, o2);
            }
        }
        if (m_p.baixas)
            linhasBaixasRotuladas(reduz, naoReduz, saldo);
        // Settlements past the cut-off print even when the settlement lists are off, under a
        // heading that appears only before the first of them.
        for (int i = 0; i < naoConsid.size(); ++i) {
            if (i == 0) {
                avanca();
                texto(10, QStringLiteral("--------------- Baixa nao considerada --------------------"));
            }
            avanca();
            texto(10, naoConsid[i]);
            testa();
        }
    }
    fechaDia();
    // The interest line of the grand total prints only when the corrected total is not zero.
    if (!geral.valor.zero()) {
        testa();
        avanca();
        texto(65, QStringLiteral("TOTAL GERAL"));
        campo(83, f.limpa().numero(geral.valor, 12, 2));
        campo(96, f.limpa().numero(geral.saldo, 12, 2));
        if (!geral.comJuros.zero()) {
            testa();
            avanca();
            campo(83, f.limpa().numero(geral.juros, 12, 2));
            campo(96, f.limpa().numero(geral.comJuros, 12, 2));
        }
        avanca();
        regra();
    }
    if (m_p.baixas)
        resumoHistoricos(m_d->totaisHist);
}

void RelDupliPorVencimento::sintetico()
{
    const int ed = Sessao().EdicaoFilial;
    iniciaSintetico(m_p.vencInicial);
    int n = 0;
    TituloComBaixas t;
    while (m_d->titulos->proximo(&t)) {
        if (!progresso(++n))
            break;
        const QVariantList& c = t.valores;
        // Titles whose Reduzido is 0 are left out of the condensed form only.
        if (c[cReduzido].toLongLong() == 0)
            continue;
        const qint64 cli = c[cCliente].toLongLong();
        const qint64 doc = c[cTipoDoc].toLongLong();
        const qint64 banco = c[cBanco].toLongLong();
        const QString nome = c[cNome].toString();
        // These are the same bounds as the full form, without the check on the customer's system.
        if (doc < m_p.docInicial || doc > m_p.docFinal || cli < m_p.codigoInicial || cli > m_p.codigoFinal
            || banco < m_p.bancoInicial || banco > m_p.bancoFinal || nome < m_p.nomeInicial || nome > m_p.nomeFinal)
            continue;
        const Dinheiro valor = t.valor(), saldo = t.saldo();
        if (saldo <= Dinheiro() && c[cDeveJuro].toString() == QLatin1String("S") && !m_p.deveJuros)
            continue;
        if (!PassaTipo(m_p.tipo, valor, saldo, t.soma.atrasoReduzindo))
            continue;
        // The day total column is 95 here; the same number must go to fechaSintetico.
        linhaSintetica(c[cVencimento].toDate(), nome, 95);
        texto(55, c[cDuplicata].toString());
        texto(67, m_d->bancos.value(banco));
        campo(81, f.limpa().numero(valor, 12, 2));
        if (EdicaoCentroCustoNaListagem(ed))
            texto(110, m_d->centros.value(c[cCentro].toLongLong()).left(23));
        // The value is totalled, not the balance.
        somaSintetica(valor);
    }
    fechaSintetico(95);
}

// --- every store of the company list

struct RelDupliPorVencimentoLojas::Impl {
    // Rows from every store of the list. somas[i] belongs to uniao.linhas[i], and stores that
    // failed are listed in uniao.falhas.
    ResultadoUniao uniao;
    QList<SomaBaixas> somas;  // per row
    QHash<qint64, QString> bancos;
};

RelDupliPorVencimentoLojas::RelDupliPorVencimentoLojas(BaseDados& base, const ParametrosVencimento& p)
    : m_base(base), m_p(p), m_d(std::make_shared<Impl>())
{
    largura = 132;
    paraNaRegra = true;
}

bool RelDupliPorVencimentoLojas::prepara()
{
    const DadosSessao& s = Sessao();
    if (!textosVencimento(m_p, s.TituloSistema, &titulo, &subtitulo))
        return false;
    // A failing store does not stop the report. It is recorded in uniao.falhas and reported as a
    // warning after the body.
    m_d->uniao = TitulosPorVencimentoLojas(m_base, LojasDaEmpresa(s), s.CodigoFilial, s.SistemaAtual, m_p.vencInicial,
                                           m_p.vencFinal, m_p.emiInicial, m_p.emiFinal);
    m_d->somas = SomasBaixasDasLinhas(m_base, m_d->uniao, s.CodigoFilial, s.SistemaAtual,
                                      CorteBaixas{m_p.baixadasAte, BaseBaixa::Pagamento, {}, {}});
    // Only the current branch's bank names are read, and they are used for every store's rows.
    // When Banco.DB cannot be declared, the bank column stays empty.
    if (m_base.garanteDeclarada(QStringLiteral("Banco.DB")))
        m_d->bancos = LeCodigos(m_base, "Banco.DB", QStringLiteral("SELECT Cod_Banco, ABREV FROM Banco WHERE Filial = ?"), {s.CodigoFilial});
    return true;
}

void RelDupliPorVencimentoLojas::colunas()
{
    proxima();
    texto(1, QStringLiteral("VENCIMENTO  CLIENTE"));
    texto(55, QStringLiteral("FL. DUPLICATA   EMISSAO     ATR.  BANCO"));
    texto(110, QStringLiteral("VALOR      TOTAL DIA"));
}

void RelDupliPorVencimentoLojas::corpo()
{
    const int ed = Sessao().EdicaoFilial;
    const VarianteTipo variante{EdicaoAbertoNegativoVencimento(ed), false};
    iniciaSintetico(m_p.vencInicial);
    iniciaProgresso(titulo, static_cast<int>(m_d->uniao.linhas.size()));
    for (int i = 0; i < m_d->uniao.linhas.size(); ++i) {
        if (!progresso(i + 1))
            break;
        const QVariantMap& c = m_d->uniao.linhas[i];
        const qint64 cli = c.value(QStringLiteral("COD_CLIFOR")).toLongLong();
        const qint64 doc = c.value(QStringLiteral("TDOC_COD")).toLongLong();
        const QString nome = c.value(QStringLiteral("NOME")).toString();
        if (doc < m_p.docInicial || doc > m_p.docFinal || cli < m_p.codigoInicial || cli > m_p.codigoFinal
            || nome < m_p.nomeInicial || nome > m_p.nomeFinal)
            continue;
        const Dinheiro valor = Dinheiro::deVariant(c.value(QStringLiteral("VALOR")));
        // The balance is the row's value minus the paid sum at the same index. For example, 800.00
        // with 300.00 paid gives 500.00.
        const Dinheiro saldo = valor - m_d->somas[i].pago;
        const QDate venc = c.value(QStringLiteral("DATA_VEN")).toDate();
        // Days late are shown only for titles with a balance left; paid titles show 0. For
        // example, a title due 10 days before hoje with a balance shows 10.
        const qint64 dias = saldo > Dinheiro() ? venc.daysTo(m_p.hoje) : 0;
        if (!PassaTipo(m_p.tipo, valor, saldo, m_d->somas[i].atrasoReduzindo, variante))
            continue;
        // The day total column is 117 here, matching the value passed to fechaSintetico below.
        linhaSintetica(venc, nome, 117);
        texto(55, c.value(QStringLiteral("LOJA")).toString());
        texto(59, c.value(QStringLiteral("DUPLICATA")).toString());
        campo(71, f.limpa().data(c.value(QStringLiteral("DATA_ENT")).toDate()));
        campo(83, f.limpa().inteiro(dias, 4));
        texto(89, m_d->bancos.value(c.value(QStringLiteral("COD_BANCO")).toLongLong()));
        campo(103, f.limpa().numero(valor, 12, 2));
        somaSintetica(valor);
    }
    fechaSintetico(117);
    // The warning about failed stores comes after the listing is written.
    if (!m_d->uniao.falhas.isEmpty())
        Dialogo().aviso(m_d->uniao.mensagemFalhas());
}

namespace {
// Shared defaults for the registered listings: due and issue dates from 3600 days back to 1000
// days ahead, with every type of title.
ParametrosVencimento padraoDemo()
{
    const QDate hoje = QDate::currentDate();
    ParametrosVencimento p = ParametrosVencimento::padrao(hoje);
    p.vencInicial = p.emiInicial = hoje.addDays(-3600);
    p.vencFinal = p.emiFinal = hoje.addDays(1000);
    p.tipo = TipoListagem::Todas;
    return p;
}

// Registers three names. Two of them run the current-branch listing, one with settlements and one
// condensed; the third runs the listing over all stores.
const bool g_registradas = [] {
    RegistraListagem(QStringLiteral("TFoRelDuplicataPorVencimento"), [] {
        ParametrosVencimento p = padraoDemo();
        p.baixas = true;
        RelDupliPorVencimento r(BaseDados::Norvel(), p);
        return r.executa();
    });
    RegistraListagem(QStringLiteral("TFoRelDuplicataPorVencimento sintetico"), [] {
        ParametrosVencimento p = padraoDemo();
        p.sintetico = true;
        RelDupliPorVencimento r(BaseDados::Norvel(), p);
        return r.executa();
    });
    RegistraListagem(QStringLiteral("TFoRelDupliPorVencimento2"), [] {
        RelDupliPorVencimentoLojas r(BaseDados::Norvel(), padraoDemo());
        return r.executa();
    });
    return true;
}();
}  // namespace
