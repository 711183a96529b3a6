/*
 * Places the branch's title values on days and walks those days for the screen. DataPrevistaCaixa
 * moves a due date to the day its money is expected. AbertoPorVencimento sums open values per due
 * date. FluxoSinteticoTela pages through the days using those sums. Between calls the walk keeps
 * its current day, the accumulated balance and the window of due dates already read, so inicia
 * must run before the first proxima. para may be called from event handling while a page is being
 * walked.
 */
#include "cash/FluxoCaixa.h"

#include "cash/EdicoesCaixa.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"

namespace {
bool entrada(const QString& sistema) { return sistema == QLatin1String("0") || sistema == QLatin1String("2"); }
bool fimDeSemana(const QDate& d) { return d.dayOfWeek() >= 6; }
}  // namespace

QDate DataPrevistaCaixa(const QString& sistema, const QDate& vencimento, std::optional<int> diaAcrec, int edicao)
{
    QDate d = vencimento;
    if (!d.isValid())
        return d;
    const bool acresce = diaAcrec.has_value() && entrada(sistema);
    // Outside EdicaoAcrescimoDuplo the float days come first and a weekend landing then moves to
    // Monday: a Thursday due date with 2 float days lands on Saturday and becomes the next Monday.
    if (edicao != EdicaoAcrescimoDuplo) {
        if (acresce)
            d = d.addDays(*diaAcrec);
        if (d.dayOfWeek() == Qt::Sunday)
            d = d.addDays(1);
        if (d.dayOfWeek() == Qt::Saturday)
            d = d.addDays(2);
        return d;
    }
    bool semana = false;
    if (acresce) {
        semana = fimDeSemana(vencimento);
        d = d.addDays(*diaAcrec);
    }
    if (d.dayOfWeek() == Qt::Sunday) {
        d = d.addDays(1);
        semana = true;
    }
    if (d.dayOfWeek() == Qt::Saturday)
        d = d.addDays(2);
    // The float days are added a second time, with no further weekend shift. A Saturday due date
    // with 2 float days goes to Monday, then Wednesday. A Friday one goes to Sunday, then Monday,
    // then Wednesday.
    if (semana && acresce)
        d = d.addDays(*diaAcrec);
    return d;
}

bool AbertoPorVencimento(BaseDados& base, int filial, const QDate& de, const QDate& ate, QMap<QDate, TotaisDia>* dias,
                         QString* erro)
{
    dias->clear();
    // An invalid or reversed range leaves `dias` empty and still succeeds.
    if (!de.isValid() || !ate.isValid() || ate < de)
        return true;
    if (!base.garanteDeclaradas({QStringLiteral("Duplicat.DB"), QStringLiteral("BAIXADPL.DB"),
                                 QStringLiteral("HISTCC.DB")}, erro))
        return false;
    // The titles of the due dates through the due-date index, each with its principal
    // settlements summed through the settlements' key: a short range reads only its own titles.
    for (const char* sistema : {"0", "1"}) {
        // System "2" is not read here, so only inflow ("0") and outflow ("1") are filled.
        Consulta q(base,
                   QStringLiteral("SELECT D.DATA_VEN, D.VALOR, (SELECT SUM(B.VALOR) FROM BAIXADPL B JOIN HISTCC H ON H.Cod_Histo = B.Cod_Histo "
                                  "WHERE B.Filial = D.Filial AND B.SISTEMA = D.SISTEMA AND B.Cod_Clifor = D.Cod_Clifor "
                                  "AND B.DUPLICATA = D.DUPLICATA AND B.DATA_ENT = D.DATA_ENT AND H.TIPO_HISTO = '1') AS PAGO "
                                  "FROM Duplicat D WHERE D.Filial = ? AND D.SISTEMA = ? AND D.DATA_VEN >= ? AND D.DATA_VEN <= ?"),
                   {filial, QString::fromLatin1(sistema), de, ate});
        if (!q.executa(erro))
            return false;
        const bool receber = *sistema == '0';
        while (q.proximo()) {
            // Every title read creates its day's entry, even one with nothing open, and titles
            // with the same due date add up: 100 open on a receivable and 30 on a payable give
            // entrada 100 and saida 30.
            TotaisDia& dia = (*dias)[q.data(QStringLiteral("DATA_VEN"))];
            (receber ? dia.entrada : dia.saida) += q.dinheiro(QStringLiteral("VALOR")) - q.dinheiro(QStringLiteral("PAGO"));
        }
    }
    return true;
}

Dinheiro FluxoSinteticoTela::SomaAbertoDoDia(const QString& sistema) const
{
    const auto i = m_dias.constFind(m_dia);
    if (i == m_dias.cend())
        return {};
    return sistema == QLatin1String("1") ? i->saida : i->entrada;
}

void FluxoSinteticoTela::inicia(const QDate& inicio, const QDate& fim)
{
    m_inicio = inicio;
    m_fim = fim;
    m_acumulado = {};
    // One day before the start, because proxima steps forward before it reads a day.
    m_dia = inicio.addDays(-1);
    m_dias.clear();
    m_parado = false;
}

QList<LinhaFluxoDia> FluxoSinteticoTela::proxima()
{
    QList<LinhaFluxoDia> linhas;
    // Empty while a walk is under way, so a call made from the event handling inside the loop
    // returns at once instead of walking the same days again.
    if (m_andando || !m_dia.isValid() || !m_fim.isValid())
        return linhas;
    m_andando = true;
    m_parado = false;
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fimAndamento{m_andando};
    // The open values are read fresh for each page, two weeks of due dates at a time (a page holds twelve days with movement).
    m_lidoAte = QDate();
    for (int n = 0; n < 12; ++n) {
        if (m_dia > m_fim)
            break;
        LinhaFluxoDia l;
        for (;;) {
            m_dia = m_dia.addDays(1);
            if (m_dia > m_fim)
                break;
            if (!m_lidoAte.isValid() || m_dia > m_lidoAte) {
                // The window runs from the day itself to 14 days later, or to the end date if that
                // comes first. AbertoPorVencimento clears m_dias, so only this window is held.
                m_lidoAte = std::min(m_dia.addDays(14), m_fim);
                QString erro;
                if (!AbertoPorVencimento(*m_base, Sessao().CodigoFilial, m_dia, m_lidoAte, &m_dias, &erro)) {
                    Dialogo().erro(erro);
                    m_parado = true;
                    break;
                }
            }
            if (aoSomarDia)
                aoSomarDia(m_dia);
            Dialogo().processaEventos();
            if (m_parado)  // "Parar" meanwhile: the walk ends at the end date
                break;
            l.entrada = SomaAbertoDoDia(QStringLiteral("0"));
            l.saida = SomaAbertoDoDia(QStringLiteral("1"));
            l.saldoDia = l.entrada - l.saida;
            m_acumulado += l.saldoDia;
            // A day whose inflow plus outflow is zero is not shown, and the next day is tried; its
            // zero balance has already gone into the running total.
            if (!(l.entrada + l.saida).zero())
                break;
        }
        if (m_parado)
            break;
        if (m_dia <= m_fim) {
            l.dia = m_dia;
            l.saldoAcumulado = m_acumulado;
            linhas << l;
        }
    }
    return linhas;
}
