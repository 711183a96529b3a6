/*
 * Lists the current branch's titles grouped by issue date, showing each title's open balance after
 * its reducing settlements, with optional day totals, a grand total and a cash/cheque split. It
 * also builds two summary listings that sum title values by issue day and by customer, each with a
 * running total. In each report, prepara checks the dates, runs the queries, stores the rows and
 * builds the title; colunas writes the header lines; corpo walks only what prepara stored. The
 * three listings are registered by name during static initialisation, using wide default date
 * ranges.
 */
#include "reports/RelDupliPorEmissao.h"

#include "reports/EdicoesRelatorios.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Regional.h"


namespace {
// Cap on the lines kept per title for each kind of settlement. Settlements beyond it still reduce
// the balance and still count in the cash/cheque totals; they are only left out of the printed
// list.
const int kMaxLinhasBaixa = 200;
}

// Everything corpo needs: the title rows as column-name maps in query order, their settlements
// under ChaveTitulo keys, code-to-name maps for banks and document types, and origins, which are
// filled only when m_p.origem is set.
struct RelDupliPorEmissao::Impl {
    QList<QVariantMap> titulos;
    QHash<QString, QList<BaixaListada>> baixas;
    QHash<qint64, QString> bancos, tipos;
    OrigensTitulos origens;
};

RelDupliPorEmissao::RelDupliPorEmissao(BaseDados& base, const ParametrosEmissao& p)
    : m_base(base), m_p(p), m_d(std::make_shared<Impl>())
{
    // 132 columns fit the widest field: the document type starts at column 117 and is cut to 15
    // characters.
    largura = 132;
    paraNaRegra = true;
}

bool RelDupliPorEmissao::prepara()
{
    const DadosSessao& s = Sessao();
    // Every date is required: four are bound in the query, and hoje is printed in the title and
    // used for days late. One invalid date stops the report before anything is read.
    for (const QDate& d : {m_p.hoje, m_p.emiInicial, m_p.emiFinal, m_p.vencInicial, m_p.vencFinal})
        if (!d.isValid()) {
            Dialogo().erro(QStringLiteral("Informe as datas de emissão, de vencimento e a data de hoje."));
            return false;
        }
    titulo = s.TituloSistema + QStringLiteral(" POR EMISSAO - DE: ") + TextoData(m_p.emiInicial) + QStringLiteral(" A ")
             + TextoData(m_p.emiFinal) + QStringLiteral("  DATA BASE.: ") + TextoData(m_p.hoje);
    QString erro;
    if (!m_base.garanteDeclaradas({QStringLiteral("Duplicat.DB"), QStringLiteral("Clifor.DB")}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // The same filter text and values are also handed to LeBaixasDosTitulos below, so the
    // placeholders and values must stay in the same order.
    QString filtro = QStringLiteral(" AND D.DATA_ENT >= ? AND D.DATA_ENT <= ? AND D.DATA_VEN >= ? AND D.DATA_VEN <= ?");
    QVariantList v{m_p.emiInicial, m_p.emiFinal, m_p.vencInicial, m_p.vencFinal};
    // An empty last number drops the number range entirely, even when a first number is given. For
    // example, dupInicial "100" with dupFinal "" adds no DUPLICATA condition.
    if (!m_p.dupFinal.isEmpty()) {
        // An empty first number is no bound (an empty text is bound as NULL).
        if (!m_p.dupInicial.isEmpty()) {
            filtro += QStringLiteral(" AND D.DUPLICATA >= ?");
            v << m_p.dupInicial;
        }
        filtro += QStringLiteral(" AND D.DUPLICATA <= ?");
        v << m_p.dupFinal;
    }
    // Indexed by m_p.ordem, clamped to 0..3. Every order starts with the issue date, and corpo
    // relies on this to group the titles by day. Order 3 sorts by trade name, and colunas and
    // corpo then show FANTASIA instead of NOME.
    static const char* const ordens[] = {"D.DATA_ENT, D.Cod_Clifor, D.DUPLICATA", "D.DATA_ENT, COALESCE(C.NOME, ''), D.Cod_Clifor, D.DUPLICATA",
                                         "D.DATA_ENT, D.DUPLICATA", "D.DATA_ENT, COALESCE(C.FANTASIA, ''), D.Cod_Clifor, D.DUPLICATA"};
    // Filial and system are bound first, then v in the filter's order, so each placeholder meets
    // its value.
    Consulta q(m_base,
               QStringLiteral("SELECT D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT, D.DATA_VEN, D.VALOR, D.TDoc_Cod, D.Cod_Banco, D.OBS1, "
                              "D.OBS2, C.NOME, C.FANTASIA, C.ENDERECO, C.NUMERO, C.CIDADE, C.ESTADO, C.END_COB, C.NUM_COB, "
                              "C.CID_COB, C.EST_COB, C.TELEFONE1 FROM Duplicat D JOIN Clifor C ON C.Filial = D.Filial "
                              "AND C.Cod_Clifor = D.Cod_Clifor WHERE D.Filial = ? AND D.SISTEMA = ?")
                   + filtro + QStringLiteral(" ORDER BY ") + QString::fromLatin1(ordens[qBound(0, m_p.ordem, 3)]),
               QVariantList{s.CodigoFilial, s.SistemaAtual} + v);
    // Either failure shows the message in erro and aborts the report. The settlements are read
    // with the payment date as the base.
    if (!q.executa(&erro)
        || !LeBaixasDosTitulos(m_base, s.CodigoFilial, s.SistemaAtual, filtro, v, BaseBaixa::Pagamento, &m_d->baixas, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // Kept as maps so corpo can look columns up by name.
    m_d->titulos = LinhasComoMapas(q);
    // corpo prints bancos.value(code) and tipos.value(code); a code not in the map prints an empty
    // name.
    m_d->bancos = LeCodigos(m_base, "Banco.DB", QStringLiteral("SELECT Cod_Banco, ABREV FROM Banco WHERE Filial = ?"), {s.CodigoFilial});
    m_d->tipos = LeCodigos(m_base, "TIPOD_CC.DB", QStringLiteral("SELECT TDoc_Cod, TDOC_NOME FROM TIPOD_CC"));
    if (m_p.origem)
        m_d->origens = LeOrigensTitulos(m_base, s.CodigoFilial, s.SistemaAtual);
    return true;
}

void RelDupliPorEmissao::colunas()
{
    proxima();
    texto(1, QStringLiteral("CODIGO"));
    // The name header follows the same ordem 3 switch that corpo uses for the name column.
    texto(8, m_p.ordem == 3 ? QStringLiteral("FANTASIA") : QStringLiteral("NOME"));
    // With the address on, the customer line gets a line of its own. In corpo, the code, name and
    // address are printed, then it advances before the title columns; without the address, the
    // title shares the customer's line.
    if (m_p.endereco) {
        texto(49, QStringLiteral("ENDERECO COBRANCA"));
        texto(89, QStringLiteral("CIDADE"));
        texto(110, QStringLiteral("UF"));
        texto(116, QStringLiteral("TELEFONE"));
        proxima();
    }
    texto(49, QStringLiteral("DUPLICATA"));
    texto(62, QStringLiteral("VENCTO"));
    texto(71, QStringLiteral("BANCO"));
    texto(84, QStringLiteral("VALOR DUPLICATA"));
    texto(100, QStringLiteral("VALOR EM ABERTO"));
    texto(117, QStringLiteral("TIPDOC"));
    if (m_p.observacao) {
        proxima();
        texto(54, QStringLiteral("OBSERVACAO"));
        texto(86, QStringLiteral("OBS. 2"));
    }
}

void RelDupliPorEmissao::corpo()
{
    const int ed = Sessao().EdicaoFilial;
    const VarianteTipo variante{true, true};
    // gValor and gAberto grow only from days that fechaDia prints. With totalPorDia off, fechaDia
    // returns before adding, so no grand total appears. cheques and dinheiro split the reducing
    // settlements by whether they carry a cheque number.
    Dinheiro gValor, gAberto, cheques, dinheiro;
    Dinheiro dValor, dAberto;
    bool cabecalhoDia = false;
    qint64 ultimoCliente = 0;
    QDate dia;
    iniciaProgresso(titulo, static_cast<int>(m_d->titulos.size()));
    // A day is skipped when the value plus the open amount sum to zero. A day whose only title was
    // 100.00 and fully paid still prints: value 100.00, open 0.00.
    auto fechaDia = [&] {
        if (!m_p.totalPorDia || (dValor + dAberto).zero())
            return;
        testa();
        gValor += dValor;
        gAberto += dAberto;
        avanca(2);
        texto(65, QStringLiteral("TOTAL DO DIA"));
        campo(85, f.limpa().numero(dValor, 15, 2));
        campo(101, f.limpa().numero(dAberto, 15, 2));
        avanca();
        regra();
    };
    int n = 0;
    for (const QVariantMap& t : m_d->titulos) {
        if (!progresso(++n))
            break;
        const QDate ent = t.value(QStringLiteral("DATA_ENT")).toDate();
        // Query order keeps each issue date together. On a new date, the previous day is closed
        // first. Then the day sums, the header flag and the last customer are reset, so the date
        // header and the customer code print again. The first row skips closing because dia starts
        // invalid.
        if (ent != dia) {
            if (dia.isValid())
                fechaDia();
            dia = ent;
            dValor = dAberto = Dinheiro();
            cabecalhoDia = false;
            ultimoCliente = 0;
        }
        const qint64 cli = t.value(QStringLiteral("COD_CLIFOR")).toLongLong();
        const qint64 doc = t.value(QStringLiteral("TDOC_COD")).toLongLong();
        const qint64 banco = t.value(QStringLiteral("COD_BANCO")).toLongLong();
        // These bounds are applied here, not in SQL; bank 0 means any bank. A skipped title still
        // counts toward progress, and it may already have closed the previous day above.
        if (doc < m_p.docInicial || doc > m_p.docFinal || cli < m_p.codigoInicial || cli > m_p.codigoFinal
            || (m_p.banco != 0 && banco != m_p.banco))
            continue;
        const QString nome = t.value(m_p.ordem == 3 ? QStringLiteral("FANTASIA") : QStringLiteral("NOME")).toString();
        const Dinheiro valor = Dinheiro::deVariant(t.value(QStringLiteral("VALOR")));
        const QDate venc = t.value(QStringLiteral("DATA_VEN")).toDate();
        // The open amount starts at the title value and loses each settlement whose tipoHisto is
        // "1". For example, 500.00 with settlements of 200.00 and 100.00 leaves 200.00, and each
        // listed line shows the balance after that settlement.
        Dinheiro aberto = valor;
        bool atrasada = false;
        QStringList reduz, outras;
        for (const BaixaListada& b : m_d->baixas.value(ChaveTitulo(cli, t.value(QStringLiteral("DUPLICATA")), ent))) {
            // f is rebuilt for each settlement: history code, description cut to 20 characters,
            // payment date and value. Reducing settlements also get the running balance appended.
            f.limpa().inteiro(b.codHisto, 3, 3).texto(" ").texto(b.descHisto.left(20)).texto(" ").data(b.dataPag).texto(" ").numero(b.valor, 14, 2);
            if (b.tipoHisto == QLatin1String("1")) {
                aberto -= b.valor;
                // A title counts as late when any reducing settlement was paid after its due date.
                // This flag is passed to PassaTipo.
                atrasada = atrasada || (b.dataPag.isValid() && venc < b.dataPag);
                f.texto(" ").numero(aberto, 14, 2);
                if (reduz.size() < kMaxLinhasBaixa)
                    reduz << f.emTexto();
                (b.nrCheque.trimmed().isEmpty() ? dinheiro : cheques) += b.valor;
            } else if (outras.size() < kMaxLinhasBaixa) {
                outras << f.emTexto();
            }
        }
        // When the listing type rejects a title, its settlements have already been added to
        // cheques and dinheiro above.
        if (!PassaTipo(m_p.tipo, valor, aberto, atrasada, variante))
            continue;
        dValor += valor;
        dAberto += aberto;
        // After a page break, the day header prints again at the top of the new page.
        if (quebraPendente()) {
            testa();
            cabecalhoDia = false;
        }
        if (!cabecalhoDia) {
            avanca();
            texto(1, QStringLiteral("DATA EMISSAO:"));
            campo(18, f.limpa().data(ent));
            texto(34, QStringLiteral("DIAS ATRASO:"));
            // Days are counted from the issue date to m_p.hoje. For example, issued on the 1st
            // with hoje on the 31st gives 30.
            campo(47, f.limpa().inteiro(ent.daysTo(m_p.hoje), 4, 4));
            cabecalhoDia = true;
        }
        avanca();
        // The code and name print only on the first title of a run for the same customer within a
        // day; ultimoCliente is reset to 0 for each day.
        if (cli != ultimoCliente) {
            campo(1, f.limpa().inteiro(cli, 6, 6));
            texto(8, nome);
            ultimoCliente = cli;
            if (m_p.endereco) {
                const EnderecoCliente e = EnderecoCobrancaOuPrincipal(t);
                texto(49, e.endereco);
                texto(89, e.cidade);
                texto(110, e.estado);
                texto(114, t.value(QStringLiteral("TELEFONE1")).toString());
                avanca();
            }
        }
        texto(49, t.value(QStringLiteral("DUPLICATA")).toString());
        campo(60, f.limpa().data(venc));
        texto(71, m_d->bancos.value(banco));
        campo(85, f.limpa().numero(valor, 15, 2));
        campo(101, f.limpa().numero(aberto, 15, 2));
        texto(117, m_d->tipos.value(doc).left(15));
        if (m_p.observacao)
            linhasObservacao(t.value(QStringLiteral("OBS1")).toString(), t.value(QStringLiteral("OBS2")).toString(), 53, 85);
        if (m_p.origem)
            linhasOrigem(m_d->origens.value(ChaveTitulo(cli, t.value(QStringLiteral("DUPLICATA")), ent)));
        if (m_p.baixas)
            linhasBaixasRotuladas(reduz, outras, aberto);
    }
    if (dia.isValid())
        fechaDia();
    // The grand total prints only when some day was closed with a non-zero value.
    if (!gValor.zero()) {
        testa();
        avanca();
        texto(65, QStringLiteral("TOTAL GERAL"));
        campo(85, f.limpa().numero(gValor, 15, 2));
        campo(101, f.limpa().numero(gAberto, 15, 2));
    }
    // Nothing listed: nothing written.
    if (!paginaIniciada())
        return;
    avanca();
    regra();
    // The cash/cheque split prints only in editions where EdicaoTotalCheques holds.
    if (EdicaoTotalCheques(ed)) {
        avanca();
        campo(1, f.limpa().texto("TOTAL CHEQUES: ").numero(cheques, 10, 2));
        campo(30, f.limpa().texto("DINHEIRO: ").numero(dinheiro, 10, 2));
        avanca();
        regra();
    }
}

// --- accumulated by issue day

RelAcumuladoPorEmissao::RelAcumuladoPorEmissao(BaseDados& base, const QDate& emiInicial, const QDate& emiFinal)
    : m_base(base), m_ini(emiInicial), m_fim(emiFinal)
{
    largura = 80;
    confirmaDepoisDoDialogo = true;
    paraNaRegra = true;
}

bool RelAcumuladoPorEmissao::prepara()
{
    if (!m_ini.isValid() || !m_fim.isValid()) {
        Dialogo().erro(QStringLiteral("Informe o período de emissão."));
        return false;
    }
    titulo = QStringLiteral("VENDA ACUMULADA DE: ") + TextoData(m_ini) + QStringLiteral(" A ") + TextoData(m_fim);
    const DadosSessao& s = Sessao();
    QString erro;
    if (!m_base.garanteDeclarada(QStringLiteral("Duplicat.DB"), &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // Grouped in SQL into one row per issue day with the sum of its titles, in date order, so
    // corpo only accumulates.
    Consulta q(m_base, QStringLiteral("SELECT DATA_ENT, SUM(VALOR) AS VALOR FROM Duplicat WHERE Filial = ? AND SISTEMA = ? "
                                      "AND DATA_ENT >= ? AND DATA_ENT <= ? GROUP BY DATA_ENT ORDER BY DATA_ENT"),
               {s.CodigoFilial, s.SistemaAtual, m_ini, m_fim});
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    while (q.proximo())
        m_dias.append({q.data(QStringLiteral("DATA_ENT")), q.dinheiro(QStringLiteral("VALOR"))});
    return true;
}

void RelAcumuladoPorEmissao::colunas()
{
    proxima();
    texto(1, QStringLiteral("DATA"));
    texto(22, QStringLiteral("VALOR DO DIA"));
    texto(40, QStringLiteral("VLR. ACUMULADO"));
}

void RelAcumuladoPorEmissao::corpo()
{
    Dinheiro acumulado;
    // Running total: days of 10.00 and 25.50 print accumulated values of 10.00 and 35.50.
    for (const auto& [dia, valor] : m_dias) {
        testa();
        acumulado += valor;
        avanca();
        campo(1, f.limpa().data(dia));
        campo(20, f.limpa().numero(valor, 14, 2));
        campo(40, f.limpa().numero(acumulado, 14, 2));
    }
}

// --- accumulated by customer

RelAcumuladoPorCliente::RelAcumuladoPorCliente(BaseDados& base, qint64 cliIni, qint64 cliFim, const QDate& emiInicial,
                                               const QDate& emiFinal, const QDate& vencInicial, const QDate& vencFinal)
    : m_base(base), m_cliIni(cliIni), m_cliFim(cliFim), m_emiIni(emiInicial), m_emiFim(emiFinal), m_vencIni(vencInicial),
      m_vencFim(vencFinal)
{
    largura = 80;
    confirmaDepoisDoDialogo = true;
    paraNaRegra = true;
}

bool RelAcumuladoPorCliente::prepara()
{
    for (const QDate& d : {m_emiIni, m_emiFim, m_vencIni, m_vencFim})
        if (!d.isValid()) {
            Dialogo().erro(QStringLiteral("Informe os períodos de emissão e de vencimento."));
            return false;
        }
    titulo = QStringLiteral("ACUMULADO DE DUPLICATAS POR CLIENTE DE: ") + TextoData(m_emiIni) + QStringLiteral(" A ") + TextoData(m_emiFim);
    QString erro;
    if (!m_base.garanteDeclaradas({QStringLiteral("Duplicat.DB"), QStringLiteral("Clifor.DB")}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // Every branch of the company: one line per branch and customer.
    Consulta q(m_base,
               QStringLiteral("SELECT A.Filial, A.Cod_Clifor, A.NOME, SUM(B.VALOR) AS VALOR FROM Clifor A JOIN Duplicat B "
                              "ON B.Filial = A.Filial AND B.SISTEMA = A.Sistema AND B.Cod_Clifor = A.Cod_Clifor "
                              "WHERE A.Sistema = ? AND A.Cod_Clifor BETWEEN ? AND ? AND B.DATA_ENT BETWEEN ? AND ? "
                              "AND B.DATA_VEN BETWEEN ? AND ? GROUP BY A.Filial, A.Cod_Clifor, A.NOME ORDER BY A.Cod_Clifor, A.Filial"),
               {Sessao().SistemaAtual, m_cliIni, m_cliFim, m_emiIni, m_emiFim, m_vencIni, m_vencFim});
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // The branch is read but not kept. A customer with titles in two branches therefore prints two
    // lines with the same code, one after the other, because rows are ordered by code and then
    // branch.
    while (q.proximo())
        m_linhas.append({q.inteiro(QStringLiteral("Cod_Clifor")), q.texto(QStringLiteral("NOME")), q.dinheiro(QStringLiteral("VALOR"))});
    return true;
}

void RelAcumuladoPorCliente::colunas()
{
    proxima();
    texto(1, QStringLiteral("CLIENTE"));
    texto(45, QStringLiteral("VLR.CLIENTE   VLR.ACUMULADO"));
}

void RelAcumuladoPorCliente::corpo()
{
    Dinheiro acumulado;
    // The accumulated column follows the query order, which is by customer code.
    for (const Linha& l : m_linhas) {
        testa();
        acumulado += l.valor;
        avanca();
        campo(1, f.limpa().inteiro(l.codigo, 6, 6));
        texto(8, QStringLiteral("- ") + l.nome);
        campo(42, f.limpa().numero(l.valor, 14, 2));
        campo(58, f.limpa().numero(acumulado, 14, 2));
        testa();
    }
}

namespace {
// Registers the three listings by name when this static is initialised. Each entry runs its report
// over 3600 days back to 1000 days ahead of today.
const bool g_registradas = [] {
    RegistraListagem(QStringLiteral("TFoRelDuplicataporEmissao"), [] {
        const QDate hoje = QDate::currentDate();
        ParametrosEmissao p;
        p.hoje = hoje;
        p.emiInicial = p.vencInicial = hoje.addDays(-3600);
        p.emiFinal = p.vencFinal = hoje.addDays(1000);
        // The registered issue-date listing turns on settlements, day totals and observations.
        p.baixas = p.totalPorDia = p.observacao = true;
        RelDupliPorEmissao r(BaseDados::Norvel(), p);
        return r.executa();
    });
    RegistraListagem(QStringLiteral("TfoRelAcumuladoPorEmissao"), [] {
        const QDate hoje = QDate::currentDate();
        RelAcumuladoPorEmissao r(BaseDados::Norvel(), hoje.addDays(-3600), hoje.addDays(1000));
        return r.executa();
    });
    RegistraListagem(QStringLiteral("TfoRelAcumuladoPorCliente"), [] {
        const QDate hoje = QDate::currentDate();
        RelAcumuladoPorCliente r(BaseDados::Norvel(), 0, 999999, hoje.addDays(-3600), hoje.addDays(1000), hoje.addDays(-3600),
                                 hoje.addDays(1000));
        return r.executa();
    });
    return true;
}();
}  // namespace
