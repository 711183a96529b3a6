/*
 * Produces the branch's text cash-flow listings: a synthetic and an analytic flow by expected day,
 * a sheet per cash-flow account, forecast against realised, and card receipts. Each report's
 * prepara reads and sums its data into the report's own containers; its heading methods and corpo
 * then print only from those containers. The synthetic and analytic flows share titulosDoFluxo,
 * passaStatus and DataPrevistaCaixa to put each title's value on the day its money is expected.
 * The sheet rolls account values up the branch's chart. A static initialiser registers the five
 * listings by name, with default periods around the current date.
 */
#include "cash/RelFluxoCaixa.h"

#include "cash/EdicoesCaixa.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"

namespace {

QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The title's bank row and its float days, as DataPrevistaCaixa takes them.
std::optional<int> diasDoBanco(const TituloComBaixas& t)
{
    // A title with no matching bank row (the LEFT JOIN gives a null code) gets no float days. A
    // bank row whose DIA_ACREC is null counts as zero days.
    if (t.campo(QStringLiteral("K_BANCO")).isNull())
        return std::nullopt;
    return int(t.campo(QStringLiteral("DIA_ACREC")).toLongLong());
}

// The branch's titles of one system with their principal settlements and their bank row
// (DIA_ACREC, K_BANCO), inside the customer and document ranges, in one statement; false after
// the message.
bool titulosDoFluxo(BaseDados& base, const QString& sistema, const ParametrosFluxoTitulos& p, QStringList colunas, QString filtro,
                    QVariantList valores, const QString& juncao, QList<TituloComBaixas>* titulos)
{
    // Columns, filter and values are taken by value, so the bank columns and range conditions
    // added here never reach the caller's lists.
    colunas << QStringLiteral("K.DIA_ACREC AS DIA_ACREC") << QStringLiteral("K.Cod_Banco AS K_BANCO");
    // A title with no document type is compared as type 0.
    filtro += QStringLiteral(" AND D.Cod_Clifor >= ? AND D.Cod_Clifor <= ? AND COALESCE(D.TDoc_Cod, 0) >= ? AND COALESCE(D.TDoc_Cod, 0) <= ?");
    valores << p.codIni << p.codFim << p.docIni << p.docFim;
    QString erro;
    if (LeTitulosComBaixas(base, Sessao().CodigoFilial, sistema, colunas, filtro, valores, {}, {}, titulos, &erro,
                           QStringLiteral(" LEFT JOIN Banco K ON K.Filial = D.Filial AND K.Cod_Banco = D.Cod_Banco") + juncao))
        return true;
    Dialogo().erro(erro);
    return false;
}

// Status of the cash-flow reports: open, paid off, paid off with a late principal settlement.
bool passaStatus(TipoListagem tipo, const TituloComBaixas& t)
{
    const Dinheiro valor = t.valor(), pago = t.soma.pago;
    switch (tipo) {
    case TipoListagem::Aberto: return pago < valor;
    case TipoListagem::Pagas: return pago >= valor;
    case TipoListagem::PagasEmAtrazo: return pago >= valor && t.soma.atrasoReduzindo;
    // Any other listing type lets every title through, whatever has been paid.
    default: return true;
    }
}

}  // namespace

// ---- synthetic

RelFluxoSintetico::RelFluxoSintetico(BaseDados& base, const ParametrosFluxoSintetico& p) : m_base(base), m_p(p)
{
    largura = 80;
    confirmaDepoisDoDialogo = true;
    confirmaNaTela = false;
}

bool RelFluxoSintetico::prepara()
{
    // On screen the page length is set to 66 lines.
    if (emTela())
        Impressao().LinhasPorPagina = 66;
    titulo = QStringLiteral("FLUXO DE CAIXA SINTETICO DE: ") + data(m_p.inicio) + QStringLiteral(" A ") + data(m_p.fim);
    if (!m_base.garanteDeclaradas({"Duplicat.DB", "BAIXADPL.DB", "HISTCC.DB", "Banco.DB", "SLDAPLIC.DB"}, Dialogo()))
        return false;
    const DadosSessao& s = Sessao();
    // In the EdicaoFluxoPorVencimento edition a title sits on its due date; in any other edition
    // it sits on the expected date from DataPrevistaCaixa.
    const bool porVencimento = s.EdicaoFilial == EdicaoFluxoPorVencimento;
    m_dias.clear();
    // Only receivables ("0") and payables ("1") are read; system "2" takes no part in this report.
    for (const char* sistema : {"0", "1"}) {
        QList<TituloComBaixas> titulos;
        // Float days reach back nine days at most: a title due ten days before is not read.
        if (!titulosDoFluxo(m_base, QString::fromLatin1(sistema), m_p, {QStringLiteral("DATA_VEN"), QStringLiteral("VALOR")},
                            QStringLiteral(" AND D.DATA_VEN > ? AND D.DATA_VEN <= ? AND D.DATA_ENT >= ? AND D.DATA_ENT <= ?"),
                            {m_p.inicio.addDays(-10), m_p.fim, m_p.emissaoIni, m_p.emissaoFim}, {}, &titulos))
            return false;
        // Days outside the range can be filled here. For example, a title due 5 days before the
        // start with no bank row keeps that day. The body prints only the range's days.
        for (const TituloComBaixas& t : titulos) {
            if (!passaStatus(m_p.tipo, t))
                continue;
            const QDate ven = Consulta::dataDe(t.campo(QStringLiteral("DATA_VEN")));
            const QDate dia = porVencimento ? ven : DataPrevistaCaixa(QString::fromLatin1(sistema), ven, diasDoBanco(t), s.EdicaoFilial);
            // Titles landing on the same day add up, t.saldo() going to entrada for "0" and to
            // saida for "1".
            TotaisDia& d = m_dias[dia];
            (*sistema == '0' ? d.entrada : d.saida) += t.saldo();
        }
    }
    m_aplicacao.clear();
    m_caixa.clear();
    // The range's balances by bank. A row of the cash-balance bank sets that day's cash balance,
    // and a later row for the same day replaces it. Every other bank's row adds into the day's
    // investment column.
    Consulta a(m_base, QStringLiteral("SELECT Data, Cod_Banco, Valor FROM SLDAPLIC WHERE Filial = ? AND Data >= ? AND Data <= ?"),
               {s.CodigoFilial, m_p.inicio, m_p.fim});
    QString erro;
    if (!a.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    while (a.proximo()) {
        const QDate d = a.data(QStringLiteral("Data"));
        if (a.inteiro(QStringLiteral("Cod_Banco")) == BancoSaldoCaixa)
            m_caixa[d] = a.dinheiro(QStringLiteral("Valor"));
        else
            m_aplicacao[d] += a.dinheiro(QStringLiteral("Valor"));
    }
    return true;
}

void RelFluxoSintetico::colunas()
{
    proxima();
    texto(1, QStringLiteral("VENCTO"));
    texto(17, QStringLiteral("ENTRADA"));
    texto(34, QStringLiteral("SAIDA"));
    texto(45, QStringLiteral("SALDO DIA"));
    texto(64, QStringLiteral("SALDO"));
    texto(72, QStringLiteral("APLICACAO"));
}

void RelFluxoSintetico::corpo()
{
    bool algum = false;
    // Any summed day counts here, whether inside the printed range or not.
    for (const TotaisDia& d : std::as_const(m_dias))
        if (!d.entrada.zero() || !d.saida.zero())
            algum = true;
    if (!algum) {
        // A printer gets no page; the screen gets the header and a line, not a blank window.
        if (emTela()) {
            avanca(1);
            texto(1, QStringLiteral("NAO HOUVE MOVIMENTO NO PERIODO"));
        }
        return;
    }
    const bool porVencimento = Sessao().EdicaoFilial == EdicaoFluxoPorVencimento;
    // The running balance starts from the given previous balance and carries through every printed
    // day.
    Dinheiro saldo = m_p.saldoAnterior, entradas, saidas;
    // lowerBound skips the days before the start; the loop also ends as soon as continua() returns
    // false.
    for (auto i = m_dias.lowerBound(m_p.inicio); i != m_dias.cend() && i.key() <= m_p.fim && continua(); ++i) {
        avanca(1);
        const Dinheiro dia = i->entrada - i->saida;
        saldo += dia;
        entradas += i->entrada;
        saidas += i->saida;
        // In the due-date edition a cash-balance row replaces the running balance, and later days
        // go on from it. With 100 carried and a day of +30, the line prints 500 when that day's
        // cash balance is 500, and the next day starts from 500.
        if (porVencimento && m_caixa.contains(i.key()))
            saldo = m_caixa.value(i.key());
        campo(1, f.limpa().texto(i.key().toString(QStringLiteral("dd/MM/yy"))));
        campo(10, f.limpa().numero(i->entrada, 14, 2));
        campo(25, f.limpa().numero(i->saida, 14, 2));
        campo(40, f.limpa().numero(dia, 14, 2));
        campo(55, f.limpa().numero(saldo, 14, 2));
        // A day with no investment row prints the default Dinheiro.
        campo(71, f.limpa().numero(m_aplicacao.value(i.key()), 10, 2));
    }
    proxima();
    regra();
    avanca(1);
    // The total line leaves the day column empty and shows the final running balance.
    texto(1, QStringLiteral("TOTAL..:"));
    campo(10, f.limpa().numero(entradas, 14, 2));
    campo(25, f.limpa().numero(saidas, 14, 2));
    campo(55, f.limpa().numero(saldo, 14, 2));
    proxima();
    regra();
    proxima();
}

// ---- analytic

RelFluxoAnalitico::RelFluxoAnalitico(BaseDados& base, const ParametrosFluxoAnalitico& p) : m_base(base), m_p(p)
{
    largura = 132;
    confirmaDepoisDoDialogo = true;
    confirmaNaTela = false;
}

bool RelFluxoAnalitico::prepara()
{
    if (emTela())
        Impressao().LinhasPorPagina = 66;
    titulo = QStringLiteral("FLUXO DE CAIXA ANALITICO DE ") + data(m_p.inicio) + QStringLiteral(" A ") + data(m_p.fim);
    if (!m_base.garanteDeclaradas({"Duplicat.DB", "BAIXADPL.DB", "HISTCC.DB", "Banco.DB", "Clifor.DB"}, Dialogo()))
        return false;
    const DadosSessao& s = Sessao();
    m_linhas.clear();
    // All three systems are read; "0" and "2" print as inflow, "1" as outflow.
    for (const char* sistema : {"0", "1", "2"}) {
        QList<TituloComBaixas> titulos;
        if (!titulosDoFluxo(m_base, QString::fromLatin1(sistema), m_p,
                            {QStringLiteral("DUPLICATA"), QStringLiteral("Cod_Clifor"), QStringLiteral("DATA_ENT"), QStringLiteral("DATA_VEN"),
                             QStringLiteral("VALOR"), QStringLiteral("TDoc_Cod"), QStringLiteral("OBS1"), QStringLiteral("K.ABREV AS ABREV"),
                             QStringLiteral("C.NOME AS NOME")},
                            QStringLiteral(" AND D.DATA_VEN >= ? AND D.DATA_VEN <= ?"), {m_p.inicio.addDays(-10), m_p.fim.addDays(10)},
                            QStringLiteral(" LEFT JOIN Clifor C ON C.Filial = D.Filial AND C.Cod_Clifor = D.Cod_Clifor"), &titulos))
            return false;
        for (const TituloComBaixas& t : titulos) {
            if (!passaStatus(m_p.tipo, t))
                continue;
            const QDate dia = DataPrevistaCaixa(QString::fromLatin1(sistema), Consulta::dataDe(t.campo(QStringLiteral("DATA_VEN"))),
                                                diasDoBanco(t), s.EdicaoFilial);
            if (dia < m_p.inicio || dia > m_p.fim)
                continue;
            // A title is identified by expected day, system, document, customer and entry date; a
            // second title under the same key does not replace the first one's line.
            Chave k{dia, QString::fromLatin1(sistema), t.campo(QStringLiteral("DUPLICATA")).toString(),
                    t.campo(QStringLiteral("COD_CLIFOR")).toLongLong(), Consulta::dataDe(t.campo(QStringLiteral("DATA_ENT")))};
            // The Todas type lists the face value; any status filter lists t.saldo().
            m_linhas.try_emplace(k, Linha{k.sistema, k.duplicata, t.campo(QStringLiteral("NOME")).toString(),
                                          t.campo(QStringLiteral("ABREV")).toString(), t.campo(QStringLiteral("OBS1")).toString(),
                                          k.cliente, t.campo(QStringLiteral("TDOC_COD")).toLongLong(),
                                          m_p.tipo == TipoListagem::Todas ? t.valor() : t.saldo()});
        }
    }
    return true;
}

void RelFluxoAnalitico::colunas()
{
    proxima();
    texto(1, QStringLiteral("VENCIMENTO"));
    texto(12, QStringLiteral("NOME"));
    texto(49, QStringLiteral("CODIGO"));
    texto(56, QStringLiteral("DUPLICATA"));
    texto(67, QStringLiteral("BANCO"));
    texto(80, QStringLiteral("TIPDOC"));
    texto(94, QStringLiteral("ENTRADA"));
    texto(111, QStringLiteral("SAIDA"));
    texto(126, QStringLiteral("SALDO"));
}

void RelFluxoAnalitico::totalDia(Dinheiro entrada, Dinheiro saida)
{
    texto(58, QStringLiteral("Total Dia :"));
    campo(87, f.limpa().numero(entrada, 14, 2));
    campo(103, f.limpa().numero(saida, 14, 2));
}

void RelFluxoAnalitico::corpo()
{
    // saldoEntrada holds the previous balance plus every inflow so far, and totalSaida holds every
    // outflow; their difference is the running balance printed on each line.
    Dinheiro diaEntrada, diaSaida, saldoEntrada = m_p.saldoAnterior, totalSaida;
    // Whether the opening balance was printed and whether the date already has a title line:
    // amounts that add to zero decide neither.
    bool saldoImpresso = false, tituloNaData = false;
    QDate anterior;
    for (auto i = m_linhas.cbegin(); i != m_linhas.cend() && continua(); ++i) {
        const Chave& k = i->first;
        const Linha& l = i->second;
        if (k.data != anterior) {
            // The previous date's total prints only when its inflow plus outflow is not zero.
            if (!(diaEntrada + diaSaida).zero()) {
                avanca(1);
                totalDia(diaEntrada, diaSaida);
            }
            // The previous balance prints once, before the first date, and only when it is not
            // zero. The flag is set on the first date either way.
            if (!saldoImpresso && !m_p.saldoAnterior.zero()) {
                avanca(1);
                texto(58, QStringLiteral("Saldo anterior :"));
                campo(117, f.limpa().numero(m_p.saldoAnterior, 14, 2));
            }
            saldoImpresso = true;
            avanca(2);
            texto(1, data(k.data));
            diaEntrada = diaSaida = Dinheiro();
            tituloNaData = false;
            anterior = k.data;
        }
        // The first title of a date shares the date's line; later titles go one line down.
        if (tituloNaData)
            avanca(1);
        tituloNaData = true;
        texto(12, l.nome.left(35));
        campo(49, f.limpa().inteiro(l.cliente, 6, 6));
        texto(56, l.duplicata);
        texto(67, l.banco);
        campo(80, f.limpa().inteiro(l.tipoDoc, 6, 6));
        if (l.sistema == QLatin1String("0") || l.sistema == QLatin1String("2")) {
            campo(87, f.limpa().numero(l.valor, 14, 2));
            diaEntrada += l.valor;
            saldoEntrada += l.valor;
        } else {
            campo(103, f.limpa().numero(l.valor, 14, 2));
            diaSaida += l.valor;
            totalSaida += l.valor;
        }
        // C when inflows lead, D when outflows lead, and nothing when they are equal. A previous
        // balance of 100 and an inflow of 50 print 150 C; an outflow of 200 after that prints 50
        // D.
        if (saldoEntrada > totalSaida) {
            campo(117, f.limpa().numero(saldoEntrada - totalSaida, 14, 2));
            texto(132, QStringLiteral("C"));
        } else if (totalSaida > saldoEntrada) {
            campo(117, f.limpa().numero(totalSaida - saldoEntrada, 14, 2));
            texto(132, QStringLiteral("D"));
        }
        // An observation takes its own indented line under its title.
        if (!l.observacao.isEmpty()) {
            avanca(1);
            texto(16, l.observacao);
        }
    }
    // With no titles nothing more prints, not even totals.
    if (m_linhas.empty())
        return;
    // The last date's total prints here, since no later date closes it.
    if (!diaEntrada.zero() || !diaSaida.zero()) {
        avanca(1);
        totalDia(diaEntrada, diaSaida);
    }
    proxima();
    regra();
    proxima();
    // When a page break is pending, it is taken here before the total line.
    if (quebraPendente()) {
        testa();
        proxima();
    }
    texto(74, QStringLiteral("Total..:"));
    // The inflow total leaves out the previous balance, since saldoEntrada started from it.
    campo(87, f.limpa().numero(saldoEntrada - m_p.saldoAnterior, 14, 2));
    campo(103, f.limpa().numero(totalSaida, 14, 2));
    proxima();
    regra();
    proxima();
}

// ---- sheet per cash-flow account

RelFluxoPlanilhado::RelFluxoPlanilhado(BaseDados& base, const ParametrosFluxoPlanilhado& p) : m_base(base), m_p(p)
{
    largura = 123;
    confirmaDepoisDoDialogo = true;
}

// Values add up per account, day and kind ('P' forecast, 'R' realised).
void RelFluxoPlanilhado::soma(qint64 reduzido, const QDate& dia, char tipo, Dinheiro v)
{
    if (!m_plano.contains(reduzido)) {
        // An account missing from the branch's chart: its code alone, as a detail account.
        Conta c;
        c.reduzido = reduzido;
        c.nivel = QStringLiteral("5");
        m_plano.insert(reduzido, c);
    }
    m_valores[{reduzido, dia, tipo}] += v;
}

// No entry for the key gives nullopt; the body reads that as a day with no column.
std::optional<Dinheiro> RelFluxoPlanilhado::valor(qint64 reduzido, const QDate& dia, char tipo) const
{
    const auto i = m_valores.find({reduzido, dia, tipo});
    if (i == m_valores.end())
        return std::nullopt;
    return i->second;
}

bool RelFluxoPlanilhado::prepara()
{
    if (!m_base.garanteDeclaradas({"Duplicat.DB", "BAIXADPL.DB", "PLNCTAFC.DB"}, Dialogo()))
        return false;
    const int filial = Sessao().CodigoFilial;
    titulo = QStringLiteral("FLUXO DE CAIXA PLANILHADO DE ") + data(m_p.inicio) + QStringLiteral(" A ") + data(m_p.fim);
    m_plano.clear();
    m_valores.clear();
    QString erro;
    Consulta plano(m_base, QStringLiteral("SELECT Reduzido, CLASSIFICA, DESCRICAO, Superior, NIVEL, SOMA_DIMI FROM PLNCTAFC "
                                          "WHERE Filial = ? ORDER BY Reduzido"),
                   {filial});
    if (!plano.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    while (plano.proximo()) {
        Conta c{plano.inteiro(QStringLiteral("Reduzido")), plano.texto(QStringLiteral("CLASSIFICA")),
                plano.texto(QStringLiteral("DESCRICAO")), plano.texto(QStringLiteral("NIVEL")),
                plano.inteiro(QStringLiteral("Superior")), plano.texto(QStringLiteral("SOMA_DIMI"))};
        m_plano.insert(c.reduzido, c);
    }
    iniciaProgresso(QStringLiteral("Previsto"), 0);
    Consulta t(m_base, QStringLiteral("SELECT DATA_VEN, Reduzido, VALOR FROM Duplicat WHERE Filial = ? AND DATA_VEN >= ? AND DATA_VEN <= ? "
                                      "AND COALESCE(TDoc_Cod, 0) >= ? AND COALESCE(TDoc_Cod, 0) <= ?"),
               {filial, m_p.inicio, m_p.fim, m_p.docIni, m_p.docFim});
    if (!t.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // Titles of every system and status are summed by due date. With somenteTotais every value
    // goes on the start day, so the first column holds the whole period.
    while (t.proximo())
        soma(t.inteiro(QStringLiteral("Reduzido")), m_p.somenteTotais ? m_p.inicio : t.data(QStringLiteral("DATA_VEN")), 'P',
             t.dinheiro(QStringLiteral("VALOR")));
    if (!progresso(0))
        return false;
    iniciaProgresso(QStringLiteral("Relizado"), 0);
    Consulta b(m_base,
               QStringLiteral("SELECT B.DATA_PAG, D.Reduzido, B.VALOR FROM BAIXADPL B JOIN Duplicat D ON D.Filial = B.Filial "
                              "AND D.SISTEMA = B.SISTEMA AND D.Cod_Clifor = B.Cod_Clifor AND D.DUPLICATA = B.DUPLICATA "
                              "AND D.DATA_ENT = B.DATA_ENT WHERE B.Filial = ? AND B.DATA_PAG >= ? AND B.DATA_PAG <= ? "
                              "AND COALESCE(D.TDoc_Cod, 0) >= ? AND COALESCE(D.TDoc_Cod, 0) <= ?"),
               {filial, m_p.inicio, m_p.fim, m_p.docIni, m_p.docFim});
    if (!b.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // Settlements are placed by payment date and take the account and document type of their
    // title.
    while (b.proximo())
        soma(b.inteiro(QStringLiteral("Reduzido")), m_p.somenteTotais ? m_p.inicio : b.data(QStringLiteral("DATA_PAG")), 'R',
             b.dinheiro(QStringLiteral("VALOR")));
    // Every account of the branch has both rows on every day of the range.
    for (QDate d = m_p.inicio; d <= m_p.fim; d = d.addDays(1))
        for (const Conta& c : std::as_const(m_plano))
            for (char tipo : {'P', 'R'})
                m_valores.try_emplace({c.reduzido, d, tipo}, Dinheiro());
    if (!progresso(0))
        return false;
    // Roll-up, lower levels first, so each total holds the signed sum of its whole subtree.
    iniciaProgresso(QStringLiteral("Totalizando"), 5);
    // Level 5 rolls into level 4 before level 4 is read, so the totals cascade upward. Two level-5
    // accounts under one level-4 parent, one "+" with 30 and the other with another sign and 10,
    // give the parent 20; the parent then passes its 20 to its own parent by the parent's sign.
    for (int nivel = 5; nivel >= 1; --nivel) {
        const QString n = QString::number(nivel);
        for (auto& [chave, v] : m_valores) {
            // Every key in m_valores comes from an account in m_plano, because soma adds unknown
            // accounts there.
            const Conta& c = m_plano[std::get<0>(chave)];
            if (c.nivel != n)
                continue;
            const auto pai = m_valores.find({c.superior, std::get<1>(chave), std::get<2>(chave)});
            // An account adds nothing when its parent has no entry for that day and kind, or when
            // its parent is itself.
            if (pai == m_valores.end() || pai->first == chave)
                continue;
            // Only "+" adds; any other SOMA_DIMI subtracts.
            pai->second += c.somaDimi == QLatin1String("+") ? v : -v;
        }
        // Each level is one progress step; a false return stops the preparation.
        if (!progresso(6 - nivel))
            return false;
    }
    return true;
}

void RelFluxoPlanilhado::colunasPlanilha()
{
    // Five separators, 22 columns apart, frame the four day columns.
    for (int c : {35, 57, 79, 101, 123})
        texto(c, QStringLiteral("|"));
}

void RelFluxoPlanilhado::cabecalho()
{
    ImprimeCabecalho(titulo, subtitulo);
    proxima();
    texto(1, QStringLiteral("CODIGO"));
    texto(9, QStringLiteral("CONTA"));
    // The dates follow m_bloco, so corpo must set m_bloco before it asks for each page.
    for (int i = 0; i < 4; ++i)
        texto(41 + 22 * i, data(m_bloco.addDays(i)));
    colunasPlanilha();
    proxima();
    regra();
    proxima();
}

void RelFluxoPlanilhado::corpo()
{
    // Accounts in the order of their classification.
    QList<const Conta*> contas;
    for (const Conta& c : std::as_const(m_plano))
        contas << &c;
    // Ordered by classification, then by code when classifications are equal.
    std::stable_sort(contas.begin(), contas.end(), [](const Conta* a, const Conta* b) {
        return a->classificacao != b->classificacao ? a->classificacao < b->classificacao : a->reduzido < b->reduzido;
    });
    QString anterior;
    const int dias = int(m_p.inicio.daysTo(m_p.fim)) + 1;
    iniciaProgresso(QStringLiteral("Imprimindo"), dias);
    // Four days per block, and each block starts on a new page.
    for (m_bloco = m_p.inicio; m_bloco <= m_p.fim && continua(); m_bloco = m_bloco.addDays(4)) {
        pedePagina();
        for (const Conta* c : std::as_const(contas)) {
            bool temLinha = false;
            // An account prints in a block only with a forecast entry on one of its four days. The
            // filling in prepara gives each account one for every day of the range, and each block
            // starts inside the range.
            for (int i = 0; i < 4 && !temLinha; ++i)
                temLinha = m_valores.count({c->reduzido, m_bloco.addDays(i), 'P'}) > 0;
            if (!temLinha)
                continue;
            // A blank line comes before the first account of the listing and after any total
            // account; consecutive level-5 accounts follow without one.
            if (anterior != QLatin1String("5"))
                proxima();
            avanca(1);
            if (c->nivel != QLatin1String("5")) {
                // A total account needs two lines; with fewer left before the break limit, it goes
                // to a new page.
                if (linha() + 2 > limiteQuebra()) {
                    pedePagina();
                    testa();
                }
                // After detail accounts, a rule on the current line closes them and the total
                // moves to the next line. In both branches a rule is drawn one line below the
                // total by raising LinhaAtual for that call only, so the cursor stays on the
                // total's line.
                if (anterior == QLatin1String("5")) {
                    regra();
                    proxima();
                    Sessao().LinhaAtual += 1;
                    regra();
                    Sessao().LinhaAtual -= 1;
                } else {
                    Sessao().LinhaAtual += 1;
                    regra();
                    Sessao().LinhaAtual -= 1;
                }
            }
            anterior = c->nivel;
            colunasPlanilha();
            campo(1, f.limpa().inteiro(c->reduzido, 6, 6));
            texto(9, c->descricao);
            for (int i = 0; i < 4; ++i) {
                const QDate d = m_bloco.addDays(i);
                const auto p = valor(c->reduzido, d, 'P'), r = valor(c->reduzido, d, 'R');
                // Past the range's end a day has no forecast entry and the row stops there: a
                // six-day range prints four columns, then two.
                if (!p)
                    break;
                campo(36 + 22 * i, f.limpa().numero(*p, 10, 2));
                // A missing realised value prints as zero.
                campo(47 + 22 * i, f.limpa().numero(r.value_or(Dinheiro()), 10, 2));
            }
        }
        // Progress counts the days from the start through the block's first day.
        progresso(int(m_p.inicio.daysTo(m_bloco)) + 1);
    }
}

// ---- forecast against realised

RelFluxoPrevReal::RelFluxoPrevReal(BaseDados& base, const ParametrosFluxoPrevReal& p) : m_base(base), m_p(p)
{
    largura = 102;
    confirmaDepoisDoDialogo = true;
    paraNaRegra = true;
}

bool RelFluxoPrevReal::prepara()
{
    if (!m_base.garanteDeclaradas({"Duplicat.DB", "BAIXADPL.DB"}, Dialogo()))
        return false;
    titulo = QStringLiteral("FLUXO DE CAIXA - PREVISTO / REALIZADO DE ") + data(m_p.inicio) + QStringLiteral(" A ") + data(m_p.fim);
    m_saldoAnterior = Dinheiro();
    // The previous balance is the sum of all the given values.
    for (const Dinheiro& v : m_p.valor)
        m_saldoAnterior += v;
    m_linhas.clear();
    const int filial = Sessao().CodigoFilial;
    // Titles by due date and settlements (every history) by payment date, summed per row.
    const struct {
        const char* sql;
        bool previsto;
    } fontes[] = {
        {"SELECT DATA_VEN AS DIA, SISTEMA, DUPLICATA, Cod_Clifor, SUM(VALOR) AS TOTAL FROM Duplicat WHERE Filial = ? "
         "AND DATA_VEN >= ? AND DATA_VEN <= ? GROUP BY DATA_VEN, SISTEMA, DUPLICATA, Cod_Clifor",
         true},
        {"SELECT DATA_PAG AS DIA, SISTEMA, DUPLICATA, Cod_Clifor, SUM(VALOR) AS TOTAL FROM BAIXADPL WHERE Filial = ? "
         "AND DATA_PAG >= ? AND DATA_PAG <= ? GROUP BY DATA_PAG, SISTEMA, DUPLICATA, Cod_Clifor",
         false},
    };
    for (const auto& fonte : fontes) {
        Consulta q(m_base, QString::fromLatin1(fonte.sql), {filial, m_p.inicio, m_p.fim});
        QString erro;
        if (!q.executa(&erro)) {
            Dialogo().erro(erro);
            return false;
        }
        while (q.proximo()) {
            // Rows that share day, system, document and customer merge, so a title due and paid on
            // the same day shows both values on one line.
            Valores& v = m_linhas[{q.data(QStringLiteral("DIA")), q.texto(QStringLiteral("SISTEMA")), q.texto(QStringLiteral("DUPLICATA")),
                                   q.inteiro(QStringLiteral("Cod_Clifor"))}];
            (fonte.previsto ? v.previsto : v.realizado) += q.dinheiro(QStringLiteral("TOTAL"));
        }
    }
    return true;
}

void RelFluxoPrevReal::cabecalho()
{
    ImprimeCabecalho(titulo, subtitulo);
    // Only the first page carries the previous-balance block, and only when its sum is not zero.
    if (Sessao().NumeroPagina == 1 && !m_saldoAnterior.zero()) {
        proxima();
        texto(1, QStringLiteral("SALDO ANTERIOR:  ") + m_p.descricao[0]);
        campo(40, f.limpa().numero(m_p.valor[0], 11, 2));
        // The first description always prints; the other four print only when their value is not
        // zero.
        for (int i = 1; i < 5; ++i)
            if (!m_p.valor[i].zero()) {
                proxima();
                texto(18, m_p.descricao[i]);
                campo(40, f.limpa().numero(m_p.valor[i], 11, 2));
            }
        proxima();
        texto(18, QStringLiteral("---------------------------------"));
        proxima();
        texto(18, QStringLiteral("TOTAL"));
        campo(39, f.limpa().numero(m_saldoAnterior, 12, 2));
        proxima();
        regra();
    }
    proxima();
    texto(1, QStringLiteral("DATA        DOCUMENTO    CRED.PREV.   CRED.REAL.    DEB.PREV.    DEB.REAL.   SALDO PREV.   SALDO REAL."));
    proxima();
    regra();
}

// `v` is in the order credit forecast, credit realised, debit forecast, debit realised. The
// balances printed are the running ones at the moment of the call.
void RelFluxoPrevReal::linhaDia(const char* rotulo, const Dinheiro (&v)[4])
{
    texto(10, QString::fromLatin1(rotulo));
    for (int i = 0; i < 4; ++i)
        campo(25 + 13 * i, f.limpa().numero(v[i], 11, 2));
    campo(77, f.limpa().numero(m_saldoPrev, 12, 2));
    campo(91, f.limpa().numero(m_saldoReal, 12, 2));
}

void RelFluxoPrevReal::corpo()
{
    if (m_linhas.empty())
        return;
    m_saldoPrev = m_saldoReal = m_saldoAnterior;
    Dinheiro dia[4], total[4];  // credit forecast, credit realised, debit forecast, debit realised
    // A sentinel date, so the first row opens a date; `primeira` keeps that first date from
    // printing an empty total.
    QDate ultima(1900, 1, 1);
    bool primeira = true;
    for (auto i = m_linhas.cbegin(); i != m_linhas.cend() && continua(); ++i) {
        const Chave& k = i->first;
        avanca(1);
        // A date change prints the previous date's totals with the balances as they stood at that
        // date's end.
        if (k.data != ultima) {
            if (!primeira) {
                linhaDia("TOTAL DA DATA:", dia);
                for (Dinheiro& d : dia)
                    d = Dinheiro();
                proxima();
            }
            primeira = false;
            ultima = k.data;
            avanca(1);
            texto(1, data(k.data));
        }
        texto(13, k.documento);
        const Valores& v = i->second;
        // System "0" is credit; any other system is debit and lowers both balances. A previous
        // balance of 1000 and a credit row of 200 forecast and 150 realised give 1200 and 1150. A
        // debit of 300 forecast then gives 900 and 1150.
        const int base = k.sistema == QLatin1String("0") ? 0 : 2;
        campo(base == 0 ? 25 : 51, f.limpa().numero(v.previsto, 11, 2));
        campo(base == 0 ? 38 : 64, f.limpa().numero(v.realizado, 11, 2));
        dia[base] += v.previsto;
        dia[base + 1] += v.realizado;
        total[base] += v.previsto;
        total[base + 1] += v.realizado;
        if (base == 0) {
            m_saldoPrev += v.previsto;
            m_saldoReal += v.realizado;
        } else {
            m_saldoPrev -= v.previsto;
            m_saldoReal -= v.realizado;
        }
        campo(77, f.limpa().numero(m_saldoPrev, 12, 2));
        campo(91, f.limpa().numero(m_saldoReal, 12, 2));
    }
    avanca(1);
    // The last date's totals, then the period's totals two lines further down.
    linhaDia("TOTAL DA DATA:", dia);
    avanca(2);
    linhaDia("  TOTAL GERAL:", total);
}

// ---- card receipts

struct RelPrevisaoCartoes::Linha {
    QString bandeira, nome, parcela;
    QDate entrada, vencimento;
    qint64 nota = 0;
    Dinheiro valor;
};

bool BandeirasCartoes(BaseDados& base, int filial, QStringList* bandeiras, QString* erro)
{
    // The list is emptied first, so a failure leaves it empty.
    bandeiras->clear();
    if (!base.garanteDeclarada(QStringLiteral("PREVCARTAOCREDITO.DB"), erro))
        return false;
    Consulta q(base, QStringLiteral("SELECT DISTINCT Bandeira FROM PREVCARTAOCREDITO WHERE Filial = ? ORDER BY Bandeira"), {filial});
    if (!q.executa(erro))
        return false;
    while (q.proximo())
        *bandeiras << q.texto(QStringLiteral("Bandeira"));
    return true;
}

RelPrevisaoCartoes::RelPrevisaoCartoes(BaseDados& base, const ParametrosPrevisaoCartoes& p)
    : m_base(base), m_p(p), m_linhas(std::make_shared<QList<Linha>>())
{
    largura = 80;
    tipoImpressao = 'T';
    prefixo = ImpDC2;
}

bool RelPrevisaoCartoes::prepara()
{
    if (!m_base.garanteDeclaradas({"PREVCARTAOCREDITO.DB", "Clifor.DB"}, Dialogo()))
        return false;
    titulo = QStringLiteral("PREVISOES DE CARTOES DE CREDITO - ") + data(m_p.vencimentoIni) + QStringLiteral(" A ") + data(m_p.vencimentoFim);
    QString sql = QStringLiteral("SELECT P.Bandeira, P.Dt_Entrada, P.Vencimento, P.Num_Nota, P.Parcela, P.Valor, C.NOME "
                                 "FROM PREVCARTAOCREDITO P LEFT JOIN Clifor C ON C.Filial = P.Filial AND C.Cod_Clifor = P.Cod_Clifor "
                                 "WHERE P.Filial = ? AND P.Dt_Entrada >= ? AND P.Dt_Entrada <= ? AND P.Vencimento >= ? AND P.Vencimento <= ?");
    QVariantList v{Sessao().CodigoFilial, m_p.emissaoIni, m_p.emissaoFim, m_p.vencimentoIni, m_p.vencimentoFim};
    // "TODAS" reads every brand; any other value reads only that brand.
    if (m_p.bandeira != QLatin1String("TODAS")) {
        sql += QStringLiteral(" AND P.Bandeira = ?");
        v << m_p.bandeira;
    }
    // Ordered by due date, then brand, because the body's grouping depends on this order.
    sql += QStringLiteral(" ORDER BY P.Vencimento, P.Bandeira");
    Consulta q(m_base, sql, v);
    QString erro;
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // The rows are replaced only after the query has run.
    m_linhas->clear();
    while (q.proximo())
        m_linhas->append({q.texto(QStringLiteral("Bandeira")), q.texto(QStringLiteral("NOME")), q.texto(QStringLiteral("Parcela")),
                          q.data(QStringLiteral("Dt_Entrada")), q.data(QStringLiteral("Vencimento")), q.inteiro(QStringLiteral("Num_Nota")),
                          q.dinheiro(QStringLiteral("Valor"))});
    return true;
}

void RelPrevisaoCartoes::colunas()
{
    proxima();
    texto(6, QStringLiteral("NOTA    EMISSAO    CLIENTE"));
    texto(65, QStringLiteral("PARC.  VLR.PARC."));
}

// A subtotal prints only above zero but is cleared at every change, so a group summing to zero
// or less never flows into the next one.
void RelPrevisaoCartoes::fechaBandeira()
{
    if (m_subBandeira > Dinheiro()) {
        // In mode 0 the subtotal gets its own labelled line. In other modes it goes on the current
        // line, which there is the brand's heading line.
        if (m_p.modo == 0) {
            avanca(1);
            texto(49, QStringLiteral("TOTAL BANDEIRA:"));
        }
        campo(70, f.limpa().numero(m_subBandeira, 11, 2));
    }
    m_subBandeira = Dinheiro();
}

void RelPrevisaoCartoes::fechaData()
{
    if (m_subData > Dinheiro()) {
        avanca(1);
        texto(47, QStringLiteral("TOTAL VENCIMENTO:"));
        campo(70, f.limpa().numero(m_subData, 11, 2));
    }
    m_subData = Dinheiro();
}

void RelPrevisaoCartoes::corpo()
{
    if (m_linhas->isEmpty())
        return;
    m_subBandeira = m_subData = Dinheiro();
    Dinheiro geral;
    QMap<QString, Dinheiro> porBandeira;
    QDate ultimaData(1900, 1, 1);
    QString ultimaBandeira;
    for (const Linha& l : std::as_const(*m_linhas)) {
        if (!continua())
            break;
        // Mode 2 skips the groups and feeds only the general totals.
        if (m_p.modo != 2) {
            // A new due date closes the open brand and date, then opens both headings.
            if (l.vencimento != ultimaData) {
                fechaBandeira();
                fechaData();
                avanca(1);
                texto(1, QStringLiteral("VENCIMENTO: ") + data(l.vencimento));
                avanca(1);
                texto(3, QStringLiteral("BANDEIRA: ") + l.bandeira);
                ultimaData = l.vencimento;
                ultimaBandeira = l.bandeira;
            }
            // A brand change within the same due date closes only the brand.
            if (l.bandeira != ultimaBandeira) {
                fechaBandeira();
                avanca(1);
                texto(3, QStringLiteral("BANDEIRA: ") + l.bandeira);
                ultimaBandeira = l.bandeira;
            }
            // Only mode 0 prints a line per receipt.
            if (m_p.modo == 0) {
                avanca(1);
                campo(6, f.limpa().inteiro(l.nota, 7, 7));
                texto(14, data(l.entrada));
                texto(25, l.nome.left(39));
                texto(67, l.parcela);
                campo(71, f.limpa().numero(l.valor, 10, 2));
            }
            m_subBandeira += l.valor;
            m_subData += l.valor;
        }
        geral += l.valor;
        porBandeira[l.bandeira] += l.valor;
    }
    if (m_p.modo != 2) {
        fechaBandeira();
        fechaData();
    }
    // The general block prints only when the total is above zero. It lists the brands in
    // m_p.bandeiras: a brand missing from that list still counts in the total but gets no line,
    // and a listed brand with no rows shows the default value.
    if (geral > Dinheiro()) {
        avanca(2);
        texto(1, QStringLiteral("TOTAL GERAL ----------------------------------"));
        for (const QString& b : std::as_const(m_p.bandeiras)) {
            if (b.isEmpty())
                continue;
            avanca(1);
            texto(3, QStringLiteral("BANDEIRA: ") + b);
            campo(35, f.limpa().numero(porBandeira.value(b), 12, 2));
        }
        avanca(1);
        texto(34, QStringLiteral("-------------"));
        avanca(1);
        campo(35, f.limpa().numero(geral, 12, 2));
    }
}

namespace {
// Runs once during static initialisation. Each entry builds its default parameters only when the
// listing runs, since hoje is called then, and reads BaseDados::Norvel().
const bool g_registradas = [] {
    const auto hoje = [] { return QDate::currentDate(); };
    RegistraListagem(QStringLiteral("TfoRelFluxoSintetico"), [hoje] {
        ParametrosFluxoSintetico p;
        p.inicio = hoje().addDays(-30);
        p.fim = hoje().addDays(30);
        p.emissaoIni = hoje().addYears(-2);
        p.emissaoFim = hoje();
        RelFluxoSintetico r(BaseDados::Norvel(), p);
        return r.executa();
    });
    RegistraListagem(QStringLiteral("TFoRelFluxoAnalitico"), [hoje] {
        ParametrosFluxoAnalitico p;
        p.inicio = hoje().addDays(-30);
        p.fim = hoje().addDays(30);
        p.tipo = TipoListagem::Todas;
        RelFluxoAnalitico r(BaseDados::Norvel(), p);
        return r.executa();
    });
    RegistraListagem(QStringLiteral("TfoRelFluxoCaixaPlanilhado"), [hoje] {
        ParametrosFluxoPlanilhado p;
        p.inicio = hoje().addDays(-5);
        p.fim = hoje().addDays(2);
        RelFluxoPlanilhado r(BaseDados::Norvel(), p);
        return r.executa();
    });
    RegistraListagem(QStringLiteral("TfoRelFluxoCaixaPrevReal"), [hoje] {
        ParametrosFluxoPrevReal p;
        p.inicio = hoje().addDays(-15);
        p.fim = hoje().addDays(15);
        RelFluxoPrevReal r(BaseDados::Norvel(), p);
        return r.executa();
    });
    RegistraListagem(QStringLiteral("TfoRelPrevisaoCartoes"), [hoje] {
        ParametrosPrevisaoCartoes p;
        p.emissaoIni = hoje().addDays(-60);
        p.emissaoFim = hoje();
        p.vencimentoIni = hoje();
        p.vencimentoFim = hoje().addDays(30);
        p.modo = 0;
        // The brand list for the general totals; a failure is not reported and leaves the list
        // empty.
        BandeirasCartoes(BaseDados::Norvel(), Sessao().CodigoFilial, &p.bandeiras, nullptr);
        RelPrevisaoCartoes r(BaseDados::Norvel(), p);
        return r.executa();
    });
    return true;
}();
}  // namespace
