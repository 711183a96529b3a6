/*
 * Computes late-payment interest and holds the interest dialog's values without a window.
 * CalculaJurosMora turns the monthly rate into a daily rate and a factor, both in ten-thousandths.
 * BaixaJuros::abre clears all state and computes once; field events then change the days, the date
 * or the amount and recompute. confirma or semJuros leaves the split into principal and interest
 * in m_resultado for the settlement.
 */
#include "titles/JurosMora.h"

#include "core/Rotinas.h"
#include "core/Acesso.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"

#include <algorithm>
#include <cmath>

JurosMora CalculaJurosMora(Dinheiro valor, int dias, double taxaMensal)
{
    JurosMora j;
    // The rate in ten-thousandths (four decimals kept), half up.
    j.taxaDia4 = static_cast<int64_t>(std::floor(std::fabs(taxaMensal) * 10000.0 / 3000.0 + 0.5 + 1e-9));
    // The magnitude is rounded and the sign restored afterwards, so halves round away from zero on
    // both sides; the tiny addend stops a half that floating point lands just below from rounding
    // down. Example: 2.50 % gives 8.33, rounded to 8.
    if (taxaMensal < 0)
        j.taxaDia4 = -j.taxaDia4;
    // Example: 3.00 % a month over 45 days gives 10 x 45 = 450, a factor of 10450 (1.0450); 200.00
    // becomes 209.00 and the interest 9.00.
    j.fator4 = 10000 + static_cast<int64_t>(dias) * j.taxaDia4;
    // Past the money range (or of an amount out of it) the total and the interest are the mark.
    j.valorComJuros = valor.vezes(Dinheiro::deDecimos4(j.fator4), Dinheiro::deInteiro(1), 2);
    j.juros = j.valorComJuros - valor;
    return j;
}

bool AbreJurosNaBaixa(int edicao, const QString& sistema, bool novaBaixa, int diasTitulo, int diasSemJuro)
{
    return EdicaoComJuros(edicao) && sistema == QLatin1String("0") && novaBaixa && diasTitulo > diasSemJuro;
}

bool BaixaJuros::paraPagamentoHabilitado() const { return EdicaoJurosParaPagamento(m_a.edicao); }
bool BaixaJuros::semJurosVisivel() const { return !EdicaoSemJurosOculto(m_a.edicao); }
bool BaixaJuros::diasDigitados() const { return EdicaoDiasAtrasoDigitados(m_a.edicao); }

void BaixaJuros::abre(const Abertura& a)
{
    // Nothing of a previous open survives.
    *this = BaixaJuros();
    m_a = a;
    if (!m_a.hoje.isValid())
        m_a.hoje = QDate::currentDate();
    m_paraPgto = m_a.hoje;
    m_diasAtraso = m_a.diasTitulo;
    calcula();
}

void BaixaJuros::calcula()
{
    // Typed days are cut toward zero (12.9 gives 12); otherwise the title's own days count,
    // whatever was typed or derived.
    const int dias = diasDigitados() ? static_cast<int>(std::trunc(m_diasAtraso)) : m_a.diasTitulo;
    m_calc = CalculaJurosMora(m_a.valorPrestacao, dias, m_a.taxaMensal);
    m_total = m_calc.valorComJuros;
    m_juros = m_total - m_a.valorPrestacao;
    // Each recompute resets the amount to pay to the full total, dropping any amount typed before.
    m_aPagar = m_total;
}

void BaixaJuros::saiParaPagamento(const QDate& data)
{
    if (!paraPagamentoHabilitado() || !data.isValid() || data < m_a.hoje)
        return;
    m_paraPgto = data;
    // Example: a title 10 days late and a date 5 days ahead give 15 days.
    m_diasAtraso = m_a.diasTitulo + m_a.hoje.daysTo(data);
    calcula();
}

void BaixaJuros::defineDiasAtraso(double dias)
{
    m_diasAtraso = dias;
    if (diasDigitados())
        calcula();
}

void BaixaJuros::entraValorAPagar()
{
    m_baixaTotal = false;
    m_baixaTotalVisivel = false;
}

void BaixaJuros::defineValorAPagar(Dinheiro v) { m_aPagar = v; }

void BaixaJuros::saiValorAPagar()
{
    // Offered only for an amount strictly between the installment and the total: with installment
    // 200.00 and total 209.00, 205.00 shows it, while 200.00 or 209.00 does not.
    if (m_aPagar < m_total && m_aPagar > m_a.valorPrestacao) {
        m_baixaTotalVisivel = true;
        m_baixaTotal = false;
    }
}

bool BaixaJuros::pedeCodigo144()
{
    DadosSessao& s = Sessao();
    s.OperacaoAcesso.clear();
    s.TabelaAcesso = QStringLiteral("BAIXADPL");
    s.RegistroAcesso = QStringLiteral("Cli.: ") + QString::number(m_a.codClifor) + QStringLiteral("  Dup.: ") + m_a.duplicata;
    return PedeSenhaAcesso(144);
}

bool BaixaJuros::marcaBaixaTotal(bool marcar)
{
    if (!marcar || !m_baixaTotalVisivel) {
        m_baixaTotal = false;
        return false;
    }
    m_baixaTotal = pedeCodigo144();
    return m_baixaTotal;
}

bool BaixaJuros::saiValorRecebido(Dinheiro recebido)
{
    m_recebido = recebido;
    if (recebido.zero())
        return false;
    m_troco = m_recebido - m_aPagar;
    return true;
}

bool BaixaJuros::confirma()
{
    if (m_a.taxaMensal == 0) {
        Dialogo().mensagem(QStringLiteral("A Taxa Mensal deve ser informada!"));
        return false;
    }
    if (m_aPagar.zero()) {
        Dialogo().mensagem(QStringLiteral("O Valor Recebido deve ser informado!"));
        return false;
    }
    // An interest past the money range is no amount to settle: only "Sem Juros" or closing is left.
    if (m_total.foraDoLimite() || m_juros.foraDoLimite()) {
        Dialogo().erro(MensagemValorForaDoLimite);
        return false;
    }
    const Dinheiro valor = m_a.valorPrestacao;
    RecebimentoJuros r;
    // With Baixa Total the installment is all principal and only what was paid above it is
    // interest: 205.00 against 209.00 books 5.00.
    if (m_baixaTotalVisivel && m_baixaTotal) {
        r.juros = m_aPagar - valor;
        r.principal = valor;
    } else if (m_aPagar >= m_total) {
        // Payment above the total is not counted: the change covers it.
        r.juros = m_total - valor;
        r.principal = valor;
    } else {
        // Partial payment: interest := paid x (f - 1) / f, rounded to cents.
        const Dinheiro f = Dinheiro::deDecimos4(m_calc.fator4);
        // Example: factor 1.0450 and 100.00 paid give 100.00 x 0.0450 / 1.0450 = 4.31 of interest
        // and 95.69 of principal; a zero factor books no interest instead of dividing by it.
        r.juros = f.zero() ? Dinheiro() : m_aPagar.vezes(f - Dinheiro::deInteiro(1), f, 2);
        r.principal = m_aPagar - r.juros;
    }
    if (r.juros.foraDoLimite() || r.principal.foraDoLimite()) {
        Dialogo().erro(MensagemValorForaDoLimite);
        return false;
    }
    m_resultado = r;
    return true;
}

bool BaixaJuros::semJuros()
{
    if (!semJurosVisivel() || !pedeCodigo144())
        return false;
    // 150.00 to pay against a 200.00 installment books 150.00 of principal and no interest.
    m_resultado = RecebimentoJuros{std::min(m_a.valorPrestacao, m_aPagar), Dinheiro()};
    return true;
}
