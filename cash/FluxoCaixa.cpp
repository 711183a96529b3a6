#include "cash/FluxoCaixa.h"

#include "cash/EdicoesCaixa.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "reports/RegrasTitulos.h"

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
    if (semana && acresce)
        d = d.addDays(*diaAcrec);
    return d;
}

bool AbertoPorVencimento(BaseDados& base, int filial, const QDate& de, const QDate& ate, QMap<QDate, TotaisDia>* dias,
                         QString* erro)
{
    dias->clear();
    if (!de.isValid() || !ate.isValid() || ate < de)
        return true;
    for (const char* sistema : {"0", "1"}) {
        QList<TituloComBaixas> titulos;
        if (!LeTitulosComBaixas(base, filial, QString::fromLatin1(sistema), {QStringLiteral("DATA_VEN"), QStringLiteral("VALOR")},
                                QStringLiteral(" AND D.DATA_VEN >= ? AND D.DATA_VEN <= ?"), {de, ate}, {}, {}, &titulos, erro))
            return false;
        const bool receber = *sistema == '0';
        for (const TituloComBaixas& t : titulos) {
            TotaisDia& dia = (*dias)[Consulta::dataDe(t.campo(QStringLiteral("DATA_VEN")))];
            (receber ? dia.entrada : dia.saida) += t.saldo();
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
    m_dia = inicio.addDays(-1);
    m_dias.clear();
    m_parado = false;
}

QList<LinhaFluxoDia> FluxoSinteticoTela::proxima()
{
    QList<LinhaFluxoDia> linhas;
    if (m_andando || !m_dia.isValid() || !m_fim.isValid())
        return linhas;
    m_andando = true;
    m_parado = false;
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fimAndamento{m_andando};
    // The open values of every day still ahead, read once for the page.
    QString erro;
    if (m_dia < m_fim && !AbertoPorVencimento(*m_base, Sessao().CodigoFilial, m_dia.addDays(1), m_fim, &m_dias, &erro)) {
        Dialogo().erro(erro);
        return linhas;
    }
    for (int n = 0; n < 12; ++n) {
        if (m_dia > m_fim)
            break;
        LinhaFluxoDia l;
        for (;;) {
            m_dia = m_dia.addDays(1);
            if (m_dia > m_fim)
                break;
            if (aoSomarDia)
                aoSomarDia(m_dia);
            Dialogo().processaEventos();
            if (m_parado)  // "Parar" meanwhile: the walk ends at the end date
                break;
            l.entrada = SomaAbertoDoDia(QStringLiteral("0"));
            l.saida = SomaAbertoDoDia(QStringLiteral("1"));
            l.saldoDia = l.entrada - l.saida;
            m_acumulado += l.saldoDia;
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
