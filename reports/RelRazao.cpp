/*
 * Prints the general ledger. For each account in a chosen order and range it shows the opening
 * balance from the month before the period, each entry with a running balance, optional daily and
 * monthly subtotals, and a footer with the movement totals. prepara validates the parameters,
 * builds the title and loads three members: the selected accounts, the opening balances by code
 * and the entries grouped by account code. corpo hands each account to conta, which shares the
 * running totals with saldo, linhaSaldo and rodape. cabecalho numbers the pages, so that pages
 * before primeiraImpressa are built and then dropped, and it repeats the totals carried from the
 * previous page.
 */
#include "reports/RelRazao.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Declaracao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/Rotinas.h"
#include "titles/LoteContabil.h"

// Monthly account balances, kept by the accounting system: only what the ledger reads.
XEVA_DECLARA_TABELA(Slcon)
{
    // The third list names Filial, Ano_Mes and Cod_Reduz, the same fields flagged true in the
    // column list.
    return DeclaracaoTabela{
        QStringLiteral("Slcon.DB"),
        {CInt("Filial", true), CText("Ano_Mes", 6, true), CInt("Cod_Reduz", true), CInt("CodNegocio"), CNum("Sld_DebVlr"),
         CNum("Sld_CreVlr"), CNum("Sld_DebDol"), CNum("Sld_CreDol")},
        {QStringLiteral("Filial"), QStringLiteral("Ano_Mes"), QStringLiteral("Cod_Reduz")},
        {},
    };
}

// niveis holds Nivel1 to Nivel9 as text, used both for ordering and for the printed
// classification.
struct RelRazao::Conta {
    qint64 codigo = 0;
    QString nome;
    std::array<QString, 9> niveis;
};

struct RelRazao::Lancamento {
    QDate dia;
    QString anoMes, cheque, historico;
    qint64 lote = 0;
    int tipo = 0;
    // debito is true when D_C is "0".
    Dinheiro valor, contabil;  // the amount of the run (real or dollar) and Vlr_Contab
    bool debito = true;
};

namespace {
QString anoMes(int ano, int mes)
{
    // The year is zero-padded to four digits and the month to two, giving six characters as
    // Slcon's Ano_Mes expects. For four-digit years, text order then matches time order.
    return QStringLiteral("%1%2").arg(ano, 4, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0'));
}

QString junta(const std::array<QString, 9>& n, int ate = 9)
{
    // Concatenates the first ate levels with no separator, so levels "1","23" and "12","3" both
    // join to "123". That makes whole-string comparison differ from level-by-level comparison.
    QString r;
    for (int i = 0; i < ate; ++i)
        r += n[size_t(i)];
    return r;
}

// Level by level, as the chart's classification index compares.
int comparaNiveis(const std::array<QString, 9>& a, const std::array<QString, 9>& b, int ate)
{
    // Returns the first nonzero comparison. prepara passes 8, so the ninth level plays no part in
    // the start check.
    for (int i = 0; i < ate; ++i)
        if (const int c = a[size_t(i)].compare(b[size_t(i)]); c != 0)
            return c;
    return 0;
}
}  // namespace

// Returns 0 when the parameters pass, otherwise the code of the first failing check, after showing
// its error: 1 for a blank title, 2 for a starting page below 1, 3 for a first printed page below
// 1, 4 for a month outside 1..12 or a year below 1.
int ConfereRazao(const ParametrosRazao& p)
{
    if (p.titulo.trimmed().isEmpty()) {
        Dialogo().erro(QStringLiteral("Titulo do relatorio nao pode ser vazio"));
        return 1;
    }
    // A first number of 0 would drop every page and print nothing.
    if (p.paginaInicial < 1 || p.primeiraImpressa < 1) {
        Dialogo().erro(QStringLiteral("A página inicial deve ser 1 ou maior."));
        return p.paginaInicial < 1 ? 2 : 3;
    }
    if (p.mesIni < 1 || p.mesIni > 12 || p.mesFim < 1 || p.mesFim > 12 || p.anoIni < 1 || p.anoFim < 1) {
        Dialogo().erro(QStringLiteral("Mês/Ano inválido."));
        return 4;
    }
    return 0;
}

RelRazao::RelRazao(BaseDados& base, const ParametrosRazao& p)
    : m_base(base), m_p(p), m_contas(std::make_shared<QList<Conta>>()),
      m_lancamentos(std::make_shared<QHash<qint64, QList<Lancamento>>>())
{
    largura = 132;
    confirmaDepoisDoDialogo = true;
}

// A case-sensitive match of the title's first five characters. It switches the labels to entries
// and exits and hides the D/C letters.
bool RelRazao::caixa() const { return m_p.titulo.left(5) == QLatin1String("CAIXA"); }

bool RelRazao::prepara()
{
    if (ConfereRazao(m_p) != 0)
        return false;
    if (!m_base.garanteDeclaradas({"Contas.DB", "Loteictb.DB", "Slcon.DB"}, Dialogo()))
        return false;
    const DadosSessao& s = Sessao();
    const QString ini = anoMes(m_p.anoIni, m_p.mesIni), fim = anoMes(m_p.anoFim, m_p.mesFim);
    // The month before the start: a January start rolls back to December of the previous year.
    const QString mesSaldo = m_p.mesIni == 1 ? anoMes(m_p.anoIni - 1, 12) : anoMes(m_p.anoIni, m_p.mesIni - 1);
    auto mesAno = [](int m, int a) { return QStringLiteral("%1/%2").arg(m, 2, 10, QLatin1Char('0')).arg(a, 4, 10, QLatin1Char('0')); };
    QString t = m_p.titulo;
    // Months that differ give the "DE: mm/yyyy A mm/yyyy" form; a single month gives its name and
    // the year.
    if (ini != fim)
        t += QStringLiteral(" DE: ") + mesAno(m_p.mesIni, m_p.anoIni) + QStringLiteral(" A ") + mesAno(m_p.mesFim, m_p.anoFim);
    else
        t += QLatin1Char(' ') + NomeMes(m_p.mesIni, 12) + QLatin1Char('/') + QStringLiteral("%1").arg(m_p.anoIni, 4, 10, QLatin1Char('0'));
    if (m_p.dolar)
        t += QStringLiteral(" EM DOLAR");
    titulo = t;

    // The chart in the chosen order.
    QString ordem;
    switch (m_p.ordem) {
    case ParametrosRazao::Ordem::Nome: ordem = QStringLiteral("NOME, Cod_Reduz"); break;
    case ParametrosRazao::Ordem::Codigo: ordem = QStringLiteral("Cod_Reduz"); break;
    case ParametrosRazao::Ordem::Classificacao:
        ordem = QStringLiteral("Nivel1, Nivel2, Nivel3, Nivel4, Nivel5, Nivel6, Nivel7, Nivel8, Nivel9, Cod_Reduz");
        break;
    }
    Consulta c(m_base,
               QStringLiteral("SELECT Cod_Reduz, NOME, Nivel1, Nivel2, Nivel3, Nivel4, Nivel5, Nivel6, Nivel7, Nivel8, Nivel9 "
                              "FROM Contas WHERE Filial = ? ORDER BY ")
                   + ordem,
               {s.CodigoFilial});
    if (!executaConsulta(c))
        return false;
    const QString nivIni = junta(m_p.nivelInicial), nivFim = junta(m_p.nivelFinal);
    bool comecou = false, passou = false;
    // Accounts arrive in query order. Once comecou is set, the start test is skipped for the later
    // accounts. passou ends the walk at the first account past the end.
    while (!passou && c.proximo()) {
        Conta k;
        k.codigo = c.inteiro(QStringLiteral("Cod_Reduz"));
        k.nome = c.texto(QStringLiteral("NOME"));
        for (int i = 0; i < 9; ++i)
            k.niveis[size_t(i)] = c.texto(QStringLiteral("Nivel%1").arg(i + 1));
        // Start at the first account at or after the start key; stop at the first past the end.
        switch (m_p.ordem) {
        case ParametrosRazao::Ordem::Nome:
            if (!comecou && k.nome.compare(m_p.nomeInicial) < 0)
                continue;
            if (k.nome.compare(m_p.nomeFinal) > 0)
                passou = true;
            // In name order the joined classification must also fall between the two joined level
            // bounds; accounts outside are skipped without ending the walk.
            if (!passou && (junta(k.niveis) < nivIni || junta(k.niveis) > nivFim))
                continue;
            break;
        case ParametrosRazao::Ordem::Codigo:
            if (!comecou && k.codigo < m_p.codigoInicial)
                continue;
            if (k.codigo > m_p.codigoFinal)
                passou = true;
            break;
        case ParametrosRazao::Ordem::Classificacao:
            // The start compares eight levels one by one, while the end compares the joined
            // nine-level string with the joined nivelFinal.
            if (!comecou && comparaNiveis(k.niveis, m_p.nivelInicial, 8) < 0)
                continue;
            if (junta(k.niveis) > nivFim)
                passou = true;
            break;
        }
        if (passou)
            break;
        comecou = true;
        m_contas->append(std::move(k));
    }
    // Opening balances: the month before the period.
    Consulta sl(m_base,
                QStringLiteral("SELECT Cod_Reduz, CodNegocio, Sld_DebVlr, Sld_CreVlr, Sld_DebDol, Sld_CreDol FROM Slcon "
                               "WHERE Filial = ? AND Ano_Mes = ?"),
                {s.CodigoFilial, mesSaldo});
    if (!executaConsulta(sl))
        return false;
    while (sl.proximo()) {
        // A negocio of 0 takes every business code. Balances of several codes for one account add
        // into one (debit, credit) pair, taken from the dollar columns when dolar is set.
        if (m_p.negocio != 0 && sl.inteiro(QStringLiteral("CodNegocio")) != m_p.negocio)
            continue;
        auto& v = m_saldos[sl.inteiro(QStringLiteral("Cod_Reduz"))];
        v.first += sl.dinheiro(m_p.dolar ? QStringLiteral("Sld_DebDol") : QStringLiteral("Sld_DebVlr"));
        v.second += sl.dinheiro(m_p.dolar ? QStringLiteral("Sld_CreDol") : QStringLiteral("Sld_CreVlr"));
    }
    // The entries of the period, each account's in its walk order.
    Consulta q(m_base,
               QStringLiteral("SELECT Cod_Reduz, Dt_Movim, Ano_Mes, Num_Lote, Tipo_Lote, Cheque, Historico, Vlr_Contab, Vlr_Dolar, "
                              "D_C, CodNegocio FROM LoteiCtb WHERE Filial = ? AND Ano_Mes >= ? AND Ano_Mes <= ? "
                              "ORDER BY Cod_Reduz, Dt_Movim, Tipo_Lote, Cheque, Autoincremento"),
               {s.CodigoFilial, ini, fim});
    if (!executaConsulta(q))
        return false;
    // A final lot left at 99999999 is widened to 999999999, so nine-digit lot numbers still pass.
    const qint64 loteFim = m_p.loteFinal == 99999999 ? 999999999 : m_p.loteFinal;
    while (q.proximo()) {
        Lancamento l;
        l.lote = q.inteiro(QStringLiteral("Num_Lote"));
        l.tipo = int(q.inteiro(QStringLiteral("Tipo_Lote")));
        if (l.lote < m_p.loteInicial || l.lote > loteFim || (m_p.tipoLote != 0 && l.tipo != m_p.tipoLote)
            || (m_p.negocio != 0 && q.inteiro(QStringLiteral("CodNegocio")) != m_p.negocio))
            continue;
        l.dia = q.data(QStringLiteral("Dt_Movim"));
        l.anoMes = q.texto(QStringLiteral("Ano_Mes"));
        l.cheque = q.texto(QStringLiteral("Cheque"));
        l.historico = q.texto(QStringLiteral("Historico"));
        l.contabil = q.dinheiro(QStringLiteral("Vlr_Contab"));
        l.valor = m_p.dolar ? q.dinheiro(QStringLiteral("Vlr_Dolar")) : l.contabil;
        // "0" marks a debit; any other D_C is a credit.
        l.debito = q.texto(QStringLiteral("D_C")) == QLatin1String("0");
        (*m_lancamentos)[q.inteiro(QStringLiteral("Cod_Reduz"))].append(std::move(l));
    }
    return true;
}

// Prints the absolute difference, followed by D or C at column 132, or a blank when equal: debit
// 150 and credit 100 print 50 D. No letter is printed in CAIXA mode.
void RelRazao::saldo(int coluna, Dinheiro debito, Dinheiro credito)
{
    const Dinheiro d = debito > credito ? debito - credito : credito - debito;
    campo(coluna, f.limpa().numero(d, 17, 2));
    if (!caixa())
        texto(132, debito > credito ? QStringLiteral("D") : credito > debito ? QStringLiteral("C") : QStringLiteral(" "));
}

void RelRazao::cabecalho()
{
    DadosSessao& s = Sessao();
    EstadoImpressao& e = Impressao();
    // Pages before the first one to print are built and dropped.
    if (s.NumeroPagina == 0)
        s.NumeroPagina = m_p.paginaInicial;
    else if (s.NumeroPagina < m_p.primeiraImpressa)
        s.NumeroPagina += 1;
    else
        DescarregaPagina();
    LimpaPagina();
    // The right-hand block starts 17 columns before the page width.
    const int direita = e.ColunasPagina - 17;
    const QDateTime agora = AgoraImpressao();
    s.LinhaAtual = 1;
    texto(1, s.TituloSistema + QLatin1Char(':') + s.NomeFilial);
    campo(direita, f.limpa().texto("DATA.:").data(agora.date()));
    proxima();
    texto(1, QStringLiteral("SISTEMA: NORVEL INFORMATICA LTDA"));
    texto(direita, QStringLiteral("HORA.:") + agora.time().toString(QStringLiteral("HH:mm:ss")));
    proxima();
    texto(1, titulo);
    campo(direita, f.limpa().texto("FOLHA:").inteiro(s.NumeroPagina));
    proxima();
    regra();
    proxima();
    texto(1, QStringLiteral("CLASSIFICACAO"));
    texto(22, QStringLiteral("CODIGO"));
    texto(30, QStringLiteral("NOME DA CONTA"));
    proxima();
    texto(1, QStringLiteral("DIA"));
    texto(6, QStringLiteral("LOTE"));
    texto(16, QStringLiteral("HISTORICO"));
    if (caixa()) {
        texto(87, QStringLiteral("ENTRADA"));
        texto(108, QStringLiteral("SAIDA"));
    } else {
        texto(88, QStringLiteral("DEBITO"));
        texto(106, QStringLiteral("CREDITO"));
    }
    texto(128, QStringLiteral("SALDO"));
    proxima();
    regra();
    // Carried totals add a line, but the previous page's balance is printed only past the first
    // printed page.
    if (m_vaiDeb > Dinheiro() || m_vaiCre > Dinheiro()) {
        proxima();
        if (s.NumeroPagina > m_p.primeiraImpressa) {
            texto(12, QStringLiteral("SALDO DA PAGINA ANTERIOR: "));
            saldo(115, m_vaiDeb, m_vaiCre);
        }
    }
}

// Prints the first five levels joined by dots, then the code and the name in 40 columns. Only the
// first header of an account shows the opening balance and the letter that conta computed.
void RelRazao::cabecalhoConta(const Conta& c, bool primeiro)
{
    testa();
    proxima();
    QStringList n;
    for (int i = 0; i < 5; ++i)
        n << c.niveis[size_t(i)];
    texto(1, n.join(QLatin1Char('.')));
    campo(23, f.limpa().inteiro(c.codigo, 6, 6));
    campo(30, f.limpa().texto(c.nome, -40));
    if (primeiro) {
        texto(97, QStringLiteral("SALDO ANTERIOR:"));
        campo(115, f.limpa().numero(m_abertura, 17, 2));
        if (!caixa())
            texto(132, QString(m_letraAbertura));
    }
}

// The movement footer shows the debit and credit totals and their absolute difference. The
// direction words appear only outside CAIXA mode and when the totals differ.
void RelRazao::rodape(Dinheiro debito, Dinheiro credito)
{
    proxima();
    testa();
    proxima();
    const bool cx = caixa();
    texto(1, QStringLiteral("MOVIMENTO DO MES:"));
    campo(19, f.limpa().numero(debito, 17, 2));
    texto(37, cx ? QStringLiteral("ENTRADAS") : QStringLiteral("A DEBITO"));
    campo(51, f.limpa().numero(credito, 17, 2));
    texto(cx ? 71 : 69, cx ? QStringLiteral("SAIDAS") : QStringLiteral("A CREDITO"));
    texto(86, QStringLiteral("DIFERENCA"));
    campo(96, f.limpa().numero(debito > credito ? debito - credito : credito - debito, 17, 2));
    if (!cx && debito != credito)
        texto(114, debito > credito ? QStringLiteral("A DEBITO") : QStringLiteral("A CREDITO"));
    proxima();
    regra();
}

// The balance column always shows the running m_deb/m_cre, not the subtotals passed in. The day is
// printed only in summary mode and when the date is valid.
void RelRazao::linhaSaldo(const char* rotulo, Dinheiro debito, Dinheiro credito, const QDate& dia)
{
    proxima();
    if (dia.isValid() && m_p.somenteResumo)
        campo(1, f.limpa().inteiro(dia.day(), 2, 2).texto("/").inteiro(dia.month(), 2, 2));
    texto(16, QString::fromLatin1(rotulo));
    campo(77, f.limpa().numero(debito, 17, 2));
    campo(96, f.limpa().numero(credito, 17, 2));
    saldo(115, m_deb, m_cre);
}

void RelRazao::conta(const Conta& c)
{
    // The pairs of totals: m_deb/m_cre is the running balance from the opening, dia is the current
    // day, mes the current month, mov runs since the last footer, and vai is carried to the next
    // page header.
    m_deb = m_cre = m_diaDeb = m_diaCre = m_mesDeb = m_mesCre = m_movDeb = m_movCre = m_vaiDeb = m_vaiCre = Dinheiro();
    // The opening balance seeds both the running totals and the carried totals.
    if (auto s = m_saldos.constFind(c.codigo); s != m_saldos.cend()) {
        m_deb = m_vaiDeb = s->first;
        m_cre = m_vaiCre = s->second;
    }
    m_abertura = m_deb > m_cre ? m_deb - m_cre : m_cre - m_deb;
    m_letraAbertura = m_deb > m_cre ? QLatin1Char('D') : m_cre > m_deb ? QLatin1Char('C') : QLatin1Char(' ');
    bool cabecalhoFeito = false;
    QDate ultimoDia;
    QString ultimoMes;
    const QList<Lancamento>& ls = m_lancamentos->value(c.codigo);
    const qsizetype n = ls.size();
    auto fechaMes = [&](const char* rotulo) {
        linhaSaldo(rotulo, m_mesDeb, m_mesCre, {});
        rodape(m_movDeb, m_movCre);
        m_movDeb = m_movCre = m_vaiDeb = m_vaiCre = Dinheiro();
    };
    // i jumps past the last entry used, k + 1, because the history run and the document grouping
    // can each use several entries.
    for (qsizetype i = 0; i < n && continua();) {
        const Lancamento& e = ls[i];
        if (m_p.totalPorDia) {
            // A change of day prints the previous day's subtotal when it had movement, then resets
            // it.
            if (e.dia != ultimoDia) {
                if (m_diaDeb > Dinheiro() || m_diaCre > Dinheiro()) {
                    linhaSaldo("SALDO DIARIO:", m_diaDeb, m_diaCre, ultimoDia);
                    if (m_p.separaDia)
                        proxima();
                }
                ultimoDia = e.dia;
                m_diaDeb = m_diaCre = Dinheiro();
            }
            // A change of month closes the previous month with fechaMes, which also prints a
            // footer and resets mov and vai.
            if (e.anoMes != ultimoMes) {
                if (m_mesDeb > Dinheiro() || m_mesCre > Dinheiro())
                    fechaMes("SALDO MENSAL:");
                ultimoMes = e.anoMes;
                m_mesDeb = m_mesCre = Dinheiro();
            }
        }
        testa();
        // The account header is repeated, without the opening balance, when the current line is 7.
        if (!cabecalhoFeito || linha() == 7)
            cabecalhoConta(c, !cabecalhoFeito);
        qsizetype j = i;  // the entry whose amount goes on the line
        if (!m_p.somenteResumo) {
            proxima();
            campo(1, f.limpa().inteiro(e.dia.day(), 2, 2).texto("/").inteiro(e.dia.month(), 2, 2));
            campo(7, f.limpa().inteiro(e.lote, 6, 6).texto("-").inteiro(e.tipo, 1, 1));
            texto(16, e.cheque.isEmpty() ? e.historico : QStringLiteral("Movimento nessa data documento num. ") + e.cheque);
            // An entry without value carries only history: the next ones without value and the
            // first valued one each print theirs on a line, the amount on the last.
            if (e.contabil.zero()) {
                // If no valued entry follows, j stops at the last entry and its zero amount is
                // posted.
                while (j + 1 < n) {
                    ++j;
                    testa();
                    proxima();
                    texto(16, ls[j].historico);
                    if (!ls[j].contabil.zero())
                        break;
                }
            }
        }
        // In summary mode j stays at i.
        const Lancamento& v = ls[j];
        Dinheiro valor = v.valor;
        qsizetype k = j;
        // One document's entries of a day on one line, each side on its own.
        if (!v.cheque.isEmpty())
            while (k + 1 < n && ls[k + 1].dia == v.dia && ls[k + 1].cheque == v.cheque && ls[k + 1].debito == v.debito)
                valor += ls[++k].valor;
        // The amount goes in column 77 when it is a debit and in column 96 when it is a credit.
        if (!m_p.somenteResumo)
            campo(v.debito ? 77 : 96, f.limpa().numero(valor, 17, 2));
        // Each amount adds to all five debit pairs or all five credit pairs.
        if (v.debito) {
            m_deb += valor;
            m_diaDeb += valor;
            m_mesDeb += valor;
            m_movDeb += valor;
            m_vaiDeb += valor;
        } else {
            m_cre += valor;
            m_diaCre += valor;
            m_mesCre += valor;
            m_movCre += valor;
            m_vaiCre += valor;
        }
        if (!m_p.somenteResumo)
            saldo(115, m_deb, m_cre);
        cabecalhoFeito = true;
        i = k + 1;
    }
    // An account with no entries prints nothing, not even its opening balance.
    if (!cabecalhoFeito)
        return;
    // Closes the last day and month with labels that have no colon.
    if (m_p.totalPorDia) {
        if (m_diaDeb > Dinheiro() || m_diaCre > Dinheiro())
            linhaSaldo("SALDO DIARIO", m_diaDeb, m_diaCre, ultimoDia);
        // The account's last month closes with it.
        if (m_mesDeb > Dinheiro() || m_mesCre > Dinheiro())
            fechaMes("SALDO MENSAL");
    }
    // When totalPorDia is set, fechaMes has already reset mov, so no second footer is printed.
    if (m_movDeb > Dinheiro() || m_movCre > Dinheiro()) {
        rodape(m_movDeb, m_movCre);
        m_vaiDeb = m_vaiCre = Dinheiro();
    }
}

void RelRazao::corpo()
{
    for (const Conta& c : *m_contas) {
        if (!continua())
            break;
        conta(c);
    }
    // A last page before the first one to print is dropped too.
    DadosSessao& s = Sessao();
    // The page number goes back to 0, so the next first header takes paginaInicial again.
    if (s.NumeroPagina < m_p.primeiraImpressa) {
        LimpaPagina();
        s.NumeroPagina = 0;
    }
}

namespace {
const bool g_registrada = [] {
    RegistraListagem(QStringLiteral("TfoRelRazao"), [] {
        // Defaults: from last month to this month, with daily totals on.
        const QDate hoje = QDate::currentDate();
        ParametrosRazao p;
        p.mesIni = hoje.addMonths(-1).month();
        p.anoIni = hoje.addMonths(-1).year();
        p.mesFim = hoje.month();
        p.anoFim = hoje.year();
        for (int i = 0; i < 9; ++i)
            p.nivelFinal[size_t(i)] = QString(i < 1 ? 2 : i < 4 ? 3 : i < 5 ? 4 : 6, QLatin1Char('9'));
        p.totalPorDia = true;
        // The accounting folder when set and present, else the company's.
        RelRazao r(BaseLoteContabil(BaseDados::Norvel()), p);
        return r.executa();
    });
    return true;
}();
}  // namespace
