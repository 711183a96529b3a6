/*
 * Builds the duplicate register in two passes. prepara checks the first page number and the issue
 * period, then reads every title of the session's branch and system issued in that period. One
 * query also fetches each title's last settlement date and interest sum, and the rows are filtered
 * by customer range, document-type range and the cash-sale rule into m_linhas. corpo walks those
 * rows in issue-date order, printing a line per title unless only the summary is wanted, closing
 * each day with totalDia when the date changes and ending with the grand total. cabecalho writes
 * the six-line page header and carries the page number.
 */
#include "reports/RelRegistroDuplicatas.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Dinheiro.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/Regional.h"

// One title as kept by prepara, holding the values corpo prints in its columns.
struct RelRegistroDuplicatas::Linha {
    QString duplicata, nome, cidade, abrev;
    QDate entrada, vencimento, ultimoPagamento;
    Dinheiro valor, juros;
};

namespace {
// An invalid date, such as the last settlement of a title never settled, prints as blank; a valid
// one prints as two-digit day, month and year.
QString dataCurta(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(); }
// A total above zero is printed; one out of range too, as asterisks, never left out.
bool imprime(Dinheiro total)
{
    // A zero or negative total returns false, so a day or a run with nothing positive prints no
    // total line.
    const Dinheiro::Sinal s = total.sinal();
    return s == Dinheiro::Sinal::Positivo || s == Dinheiro::Sinal::ForaDoLimite;
}
}  // namespace

// m_linhas starts empty here, so corpo has a list to walk even when prepara stopped before adding
// rows.
RelRegistroDuplicatas::RelRegistroDuplicatas(BaseDados& base, const ParametrosRegistro& p)
    : m_base(base), m_p(p), m_linhas(std::make_shared<QList<Linha>>())
{
    largura = 132;
    linhaQuebraFixa = 60;
    paraNaRegra = true;  // its header ends on the rule of line 6
}

bool RelRegistroDuplicatas::prepara()
{
    // A first page of 0 would keep every page from being written.
    if (m_p.paginaInicial < 1) {
        Dialogo().erro(QStringLiteral("A página inicial deve ser 1 ou maior."));
        return false;
    }
    // Both ends of the period are required: they bound the query, and corpo uses them as the
    // progress range.
    if (!m_p.emissaoInicial.isValid() || !m_p.emissaoFinal.isValid()) {
        Dialogo().erro(QStringLiteral("Informe o período de emissão."));
        return false;
    }
    QString erro;
    // Every table the query touches must be declared before it runs; the first failure's message
    // is shown and the run stops.
    if (!m_base.garanteDeclaradas({QStringLiteral("Duplicat.DB"), QStringLiteral("BAIXADPL.DB"),
                                   QStringLiteral("HISTCC.DB"), QStringLiteral("Clifor.DB"),
                                   QStringLiteral("Banco.DB")}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    const DadosSessao& s = Sessao();
    // Each title with its last settlement's date and its interest, in one statement.
    const QString chave = QStringLiteral("X.Filial = D.Filial AND X.SISTEMA = D.SISTEMA AND X.Cod_Clifor = D.Cod_Clifor "
                                         "AND X.DUPLICATA = D.DUPLICATA AND X.DATA_ENT = D.DATA_ENT");
    // ULTPAG takes the settlement with the highest Num_Seq, so "last" means last recorded, not
    // latest date. JUROS sums only settlements whose history has TIPO_HISTO '2'. The LEFT JOINs
    // keep titles whose customer or bank row is missing. Rows are ordered by issue date first,
    // which corpo's day totals rely on, then by duplicate or by customer and duplicate as
    // porDuplicata chooses.
    Consulta q(m_base,
               QStringLiteral("SELECT D.DUPLICATA, D.DATA_ENT, D.DATA_VEN, D.TIPO_VCTO, D.VALOR, D.Cod_Clifor, D.TDoc_Cod, "
                              "C.NOME, C.CIDADE, K.ABREV, "
                              "(SELECT X.DATA_PAG FROM BAIXADPL X WHERE ")
                   + chave
                   + QStringLiteral(" ORDER BY X.Num_Seq DESC LIMIT 1) AS ULTPAG, "
                                    "(SELECT SUM(X.VALOR) FROM BAIXADPL X JOIN HISTCC H ON H.Cod_Histo = X.Cod_Histo "
                                    "AND H.TIPO_HISTO = '2' WHERE ")
                   + chave
                   + QStringLiteral(") AS JUROS FROM Duplicat D LEFT JOIN Clifor C ON C.Filial = D.Filial AND C.Cod_Clifor = D.Cod_Clifor "
                                    "LEFT JOIN Banco K ON K.Filial = D.Filial AND K.Cod_Banco = D.Cod_Banco "
                                    "WHERE D.Filial = ? AND D.SISTEMA = ? AND D.DATA_ENT >= ? AND D.DATA_ENT <= ? ORDER BY D.DATA_ENT, ")
                   + (m_p.porDuplicata ? QStringLiteral("D.DUPLICATA") : QStringLiteral("D.Cod_Clifor, D.DUPLICATA")),
               {s.CodigoFilial, s.SistemaAtual, m_p.emissaoInicial, m_p.emissaoFinal});
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    while (q.proximo()) {
        const qint64 cli = q.inteiro(QStringLiteral("Cod_Clifor")), doc = q.inteiro(QStringLiteral("TDoc_Cod"));
        // Customer and document ranges are applied here rather than in SQL, with inclusive bounds;
        // the defaults 0 to 999999 keep any code in that span.
        if (cli < m_p.cliforInicial || cli > m_p.cliforFinal || doc < m_p.docInicial || doc > m_p.docFinal)
            continue;
        const QDate ent = q.data(QStringLiteral("DATA_ENT")), ven = q.data(QStringLiteral("DATA_VEN"));
        // Unless aVista is set, a title is dropped only when all three hold: due on its issue
        // date, and with maturity type 'A'.
        if (!m_p.aVista && ven == ent && q.texto(QStringLiteral("TIPO_VCTO")) == QLatin1String("A"))
            continue;
        m_linhas->append({q.texto(QStringLiteral("DUPLICATA")), q.texto(QStringLiteral("NOME")), q.texto(QStringLiteral("CIDADE")),
                          q.texto(QStringLiteral("ABREV")), ent, ven, q.data(QStringLiteral("ULTPAG")),
                          q.dinheiro(QStringLiteral("VALOR")), q.dinheiro(QStringLiteral("JUROS"))});
    }
    return true;
}

void RelRegistroDuplicatas::cabecalho()
{
    DadosSessao& s = Sessao();
    const EstadoImpressao& e = Impressao();
    // The first call finds NumeroPagina at 0 and starts at paginaInicial, so with the default of 2
    // the first page shows PAG 2. Later calls first write out the finished page.
    if (s.NumeroPagina != 0)
        DescarregaPagina();
    else
        s.NumeroPagina = m_p.paginaInicial;
    LimpaPagina();
    // Date, time and page number line up 15 columns from the right edge of the page.
    const int direita = e.ColunasPagina - 15;
    const QDateTime agora = AgoraImpressao();
    s.LinhaAtual = 1;
    texto(1, s.TituloSistema + QLatin1Char(':') + s.NomeFilial);
    campo(direita, f.limpa().texto("DATA.: ").data(agora.date()));
    s.LinhaAtual = 2;
    texto(1, QStringLiteral("SISTEMA: NORVEL INFORMATICA LTDA"));
    texto(direita, QStringLiteral("HORA.:") + agora.time().toString(QStringLiteral("HH:mm:ss")));
    s.LinhaAtual = 3;
    campo(1, f.limpa().texto("REGISTRO DE DUPLICATAS  PERIODO ").data(m_p.emissaoInicial).texto(" A ").data(m_p.emissaoFinal));
    campo(direita, f.limpa().texto("PAG..:").inteiro(s.NumeroPagina));
    s.LinhaAtual = 4;
    regra();
    s.LinhaAtual = 5;
    texto(1, QStringLiteral("DUPLICATA"));
    texto(12, QStringLiteral("NOME"));
    texto(53, QStringLiteral("CIDADE"));
    texto(75, QStringLiteral("EMISSAO"));
    texto(91, QStringLiteral("VALOR"));
    texto(97, QStringLiteral("VENCTO"));
    texto(106, QStringLiteral("PAGAMENT"));
    texto(115, QStringLiteral("BANCO"));
    // The JUROS heading appears only when interest is asked for, matching the interest columns
    // printed in corpo and totalDia.
    if (m_p.juros)
        texto(128, QStringLiteral("JUROS"));
    s.LinhaAtual = 6;
    regra();
}

void RelRegistroDuplicatas::totalDia()
{
    // A day whose value sum is not positive prints nothing and returns before the reset at the
    // end.
    if (!imprime(m_valorDia))
        return;
    testaEm(63);
    proxima();
    // The line names the day being closed, m_dia, which corpo changes only after this call
    // returns.
    campo(53, f.limpa().texto("TOTAL DO DIA ").data(m_dia));
    campo(79, f.limpa().numero(m_valorDia, 17, 2));
    if (m_p.juros)
        campo(124, f.limpa().numero(m_jurosDia, 9, 2));
    m_valorDia = m_jurosDia = Dinheiro();
}

void RelRegistroDuplicatas::corpo()
{
    // The day state is cleared on each run, so the first row's date change calls totalDia with
    // zero sums, and that prints nothing.
    m_dia = QDate();
    m_valorDia = m_jurosDia = Dinheiro();
    Dinheiro valorGeral, jurosGeral;
    // Progress counts days of the period. A title issued 10 days after emissaoInicial reports 10.
    // A false return from progresso ends the loop, yet the day and grand totals gathered so far
    // still print.
    iniciaProgresso(QStringLiteral("Registro de Duplicatas"), static_cast<int>(m_p.emissaoInicial.daysTo(m_p.emissaoFinal)));
    for (const Linha& l : *m_linhas) {
        if (!progresso(static_cast<int>(m_p.emissaoInicial.daysTo(l.entrada))))
            break;
        testa();
        if (l.entrada != m_dia) {
            totalDia();
            m_dia = l.entrada;
        }
        // The sums are taken before the somenteResumo check, so a summary-only run still prints
        // the day totals and the grand total.
        m_valorDia += l.valor;
        m_jurosDia += l.juros;
        valorGeral += l.valor;
        jurosGeral += l.juros;
        if (m_p.somenteResumo)
            continue;
        proxima();
        texto(1, l.duplicata);
        texto(12, l.nome);
        texto(53, l.cidade);
        texto(75, dataCurta(l.entrada));
        campo(83, f.limpa().numero(l.valor, 13, 2));
        texto(97, dataCurta(l.vencimento));
        texto(106, dataCurta(l.ultimoPagamento));
        // The bank abbreviation is padded or cut to 10 characters by the negative width.
        campo(115, f.limpa().texto(l.abrev, -10));
        if (m_p.juros)
            campo(126, f.limpa().numero(l.juros, 7, 2));
    }
    // Closes the last day, which has no following date change to trigger it.
    totalDia();
    // The grand total follows the same positive-or-out-of-range rule as the day totals and sits
    // two lines below the last printed line.
    if (imprime(valorGeral)) {
        testaEm(63);
        Sessao().LinhaAtual += 2;
        texto(53, QStringLiteral("Total Geral .................."));
        campo(79, f.limpa().numero(valorGeral, 17, 2));
        if (m_p.juros)
            campo(124, f.limpa().numero(jurosGeral, 9, 2));
    }
}

namespace {
// Registers the listing at static initialization. Its run covers 400 days on each side of today,
// with interest and every other parameter at its default.
const bool g_registrada = [] {
    RegistraListagem(QStringLiteral("TfoRelRegistroDeDuplicatas"), [] {
        const QDate hoje = QDate::currentDate();
        ParametrosRegistro p;
        p.emissaoInicial = hoje.addDays(-400);
        p.emissaoFinal = hoje.addDays(400);
        p.juros = true;
        RelRegistroDuplicatas r(BaseDados::Norvel(), p);
        return r.executa();
    });
    return true;
}();
}  // namespace
