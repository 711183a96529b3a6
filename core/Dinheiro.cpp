/*
 * Converts text, doubles and variants into the four-decimal fixed point, multiplies and divides
 * it, and holds the money rounding rule for doubles, fixed point and scaled integers. Doubles are
 * rounded on their shortest decimal text in two passes: ties to even four digits past the kept
 * one, then the session's rule. Fixed-point products are computed exactly in 128 bits and go
 * through the same two passes in regraEscalada. Failures come back as ok=false, nullopt or the
 * out-of-range mark, never as a wrapped number. ArredondamentoAbnt reads the session on every
 * call.
 */
#include "core/Dinheiro.h"

#include "core/DadosSessao.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {
// Half away from zero; the small nudge absorbs binary noise such as 2.345 stored as 2.34499999.
// False when the result leaves the 64 bits.
bool arredondaMeioLonge(long double v, int64_t* r)
{
    if (!std::isfinite(v))
        return false;
    // v is already in ten-thousandths. A product that lands at k + 0.4999999999 through binary
    // noise rounds to k + 1, as the exact half would.
    const long double m = std::floor(std::fabs(v) + 0.5L + 1e-9L);
    // Keeping m within Limite lets the cast and the negation fit, and -Limite never equals the
    // INT64_MIN mark.
    if (m > static_cast<long double>(Dinheiro::Limite))
        return false;
    *r = static_cast<int64_t>(v < 0 ? -m : m);
    return true;
}

std::optional<Dinheiro> arredondaOuNada(long double v)
{
    int64_t r = 0;
    if (!arredondaMeioLonge(v, &r))
        return std::nullopt;
    return Dinheiro::deDecimos4(r);
}
}

bool Dinheiro::cabe(double v)
{
    int64_t r = 0;
    return arredondaMeioLonge(static_cast<long double>(v) * 10000.0L, &r);
}

Dinheiro Dinheiro::deDouble(double v, bool* ok)
{
    int64_t r = 0;
    const bool bom = arredondaMeioLonge(static_cast<long double>(v) * 10000.0L, &r);
    if (ok)
        *ok = bom;
    else if (!bom)
        qWarning("%s", qPrintable(MensagemValorForaDoLimite));
    // On failure r is still 0, so the result is zero and not the mark.
    return deDecimos4(r);
}

Dinheiro Dinheiro::deVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    return deDouble(v.toDouble());
}

Dinheiro Dinheiro::deVariantOuMarca(const QVariant& v) { return NumeroNaoGravavel(v) ? marca() : deVariant(v); }

Dinheiro Dinheiro::deTexto(const QString& texto, bool* ok)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char(' '));
    // A comma marks the Brazilian spelling: dots are grouping and "1.234,56" becomes "1234.56".
    // Without a comma, "1.234" reads as one point two three four.
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    if (ok)
        *ok = true;
    // Blank text is zero with ok=true.
    if (t.isEmpty())
        return {};
    // Sign, digits, point, digits: read exactly, so the whole range is reachable.
    static const QRegularExpression decimal(QStringLiteral("^([-+]?)([0-9]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch m = decimal.match(t);
    bool bom = false;
    int64_t d4 = 0;
    if (m.hasMatch() && !(m.capturedLength(2) == 0 && m.capturedLength(3) == 0)) {
        const QString inteiro = m.captured(2);
        QString fracao = m.captured(3);
        // Only the fifth decimal decides, on the magnitude, so ties go away from zero: "0,00005"
        // gives fracao "0000" plus 1, which is 0,0001.
        const bool sobe = fracao.size() > 4 && fracao.at(4) >= QLatin1Char('5');
        fracao = fracao.left(4).leftJustified(4, QLatin1Char('0'));
        bool okInteiro = true;
        // toULongLong fails on an integer part too long for 64 bits, which makes okInteiro false.
        const qulonglong i = inteiro.isEmpty() ? 0 : inteiro.toULongLong(&okInteiro);
        uint64_t a = 0;
        // Both steps are overflow-checked, and a ≤ Limite keeps the negation in range and off the
        // mark.
        bom = okInteiro && !__builtin_mul_overflow(static_cast<uint64_t>(i), 10000ULL, &a)
              && !__builtin_add_overflow(a, static_cast<uint64_t>(fracao.toULongLong() + (sobe ? 1 : 0)), &a)
              && a <= static_cast<uint64_t>(Limite);
        if (bom)
            d4 = m.captured(1) == QLatin1String("-") ? -static_cast<int64_t>(a) : static_cast<int64_t>(a);
    } else {
        // Other spellings the number reader takes ("1e3"); never NaN or an overflow.
        bool numero = false;
        // "1e3" reads 1000, which is 10 000 000 ten-thousandths. NaN and infinities are rejected
        // by isfinite in arredondaMeioLonge.
        const double v = t.toDouble(&numero);
        if (numero)
            bom = arredondaMeioLonge(static_cast<long double>(v) * 10000.0L, &d4);
    }
    if (ok)
        *ok = bom;
    return bom ? deDecimos4(d4) : Dinheiro{};
}

void ValorForaDoLimiteComoNumero()
{
    qFatal("Valor fora do limite lido como número: %s", qPrintable(MensagemValorForaDoLimite));
    std::abort();
}

Dinheiro Dinheiro::arredondado() const { return Arredonda(*this, 2); }

double Dinheiro::paraDouble() const
{
    // NaN is what NumeroNaoGravavel detects and deVariantOuMarca turns back into the mark.
    return foraDoLimite() ? std::nan("") : static_cast<double>(m_v) / 10000.0;
}

std::optional<Dinheiro> Dinheiro::vezes(double fator) const
{
    if (foraDoLimite())
        return std::nullopt;
    // m_v is in ten-thousandths, so the product is too: 123456 (12,3456) times 0.5 gives 61728
    // (6,1728).
    return arredondaOuNada(static_cast<long double>(m_v) * fator);
}

std::optional<Dinheiro> Dinheiro::divididoPor(double divisor) const
{
    if (foraDoLimite())
        return std::nullopt;
    // A zero divisor gives an infinity or NaN, which arredondaMeioLonge rejects, so the result is
    // nullopt.
    return arredondaOuNada(static_cast<long double>(m_v) / divisor);
}

// --- rounding

bool ArredondamentoAbnt() { return Sessao().ModoArredondamento == QLatin1String("ABNT 5891"); }

namespace {

// A decimal number: digitos x 10^-escala, the digits most significant first.
struct Decimal {
    bool negativo = false;
    std::string digitos;
    int escala = 0;
};

// The shortest decimal text that reads back as `v` (finite).
Decimal decimalDe(double v)
{
    char buf[48];
    // Scientific format without a precision gives the shortest round-trip digits: 1.005 gives
    // "1.005e+00", so digitos is "1005", the exponent 0 and escala 3.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    Decimal d;
    const char* p = buf;
    d.negativo = *p == '-';
    if (d.negativo)
        ++p;
    while (p < r.ptr && *p != 'e') {
        if (*p != '.')
            d.digitos += *p;
        ++p;
    }
    int expoente = 0;
    if (p < r.ptr) {
        const char* e = p + 1;
        if (e < r.ptr && *e == '+')
            ++e;
        std::from_chars(e, r.ptr, expoente);
    }
    // For 1.5e+20, digitos "15" gives escala -19, so 19 zeros are appended and escala becomes 0.
    // For 1.23e-05, escala is 7.
    d.escala = static_cast<int>(d.digitos.size()) - 1 - expoente;
    if (d.escala < 0) {
        d.digitos.append(static_cast<size_t>(-d.escala), '0');
        d.escala = 0;
    }
    return d;
}

// Drops the digits past `casas` decimals by the whole tail; exactly half goes away from zero,
// or to the even digit with `meioParaPar`.
void arredondaEm(Decimal& d, int casas, bool meioParaPar)
{
    if (d.escala <= casas)
        return;
    const size_t corte = static_cast<size_t>(d.escala - casas);
    std::string zeros;
    // Leading zeros leave at least one kept digit before the cut: 0.005 ("5", escala 3) rounded to
    // 2 decimals becomes "05", with n = 1.
    while (zeros.size() + d.digitos.size() < corte + 1)
        zeros += '0';
    d.digitos.insert(0, zeros);
    const size_t n = d.digitos.size() - corte;
    const char primeiro = d.digitos[n];
    const bool restoNaoZero = d.digitos.find_first_not_of('0', n + 1) != std::string::npos;
    const bool impar = (d.digitos[n - 1] - '0') % 2 == 1;
    // The tail rounds up above half. At exactly half it rounds up unless meioParaPar is set and
    // the kept digit is even.
    const bool sobe = primeiro > '5' || (primeiro == '5' && (restoNaoZero || !meioParaPar || impar));
    d.digitos.erase(n);
    d.escala = casas;
    if (!sobe)
        return;
    size_t i = n;
    // The carry runs left through nines: 0.999 to 2 decimals goes "99", then "00", then gains a
    // leading '1', giving 1.00.
    while (i > 0 && d.digitos[i - 1] == '9')
        d.digitos[--i] = '0';
    if (i == 0)
        d.digitos.insert(0, 1, '1');
    else
        ++d.digitos[i - 1];
}

bool ehZero(const Decimal& d) { return d.digitos.find_first_not_of('0') == std::string::npos; }

void arredondaPelaRegra(Decimal& d, int decimais)
{
    // With 2.34499999 to 2 decimals, the first pass gives 2.345000. The second then gives 2.35, or
    // 2.34 under ABNT because 4 is even.
    arredondaEm(d, decimais + 4, true);
    arredondaEm(d, decimais, ArredondamentoAbnt());
}

// Counts outside 1 to 6 round to a whole number.
int casasDe(int decimais) { return decimais >= 1 && decimais <= 6 ? decimais : 0; }

constexpr uint64_t kPot10[19] = {1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL,
                                 100000000ULL, 1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL,
                                 10000000000000ULL, 100000000000000ULL, 1000000000000000ULL,
                                 10000000000000000ULL, 100000000000000000ULL, 1000000000000000000ULL};

}  // namespace

double Arredonda(double valor, int decimais)
{
    if (!std::isfinite(valor))
        return valor;
    Decimal d = decimalDe(valor);
    arredondaPelaRegra(d, casasDe(decimais));
    // Returning 0.0 avoids the negative zero that "-0e-2" would parse to.
    if (ehZero(d))
        return 0.0;
    // The rounded decimal is rebuilt as text and parsed back, giving the nearest double.
    std::string t = (d.negativo ? "-" : "") + d.digitos + "e-" + std::to_string(d.escala);
    double r = 0;
    std::from_chars(t.data(), t.data() + t.size(), r);
    return r;
}

namespace {
using u128 = unsigned __int128;

// Subtracting in unsigned arithmetic takes INT64_MIN to 2^63 without signed overflow.
uint64_t modulo(int64_t v) { return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

// The rule on the magnitude `a` x 10^-escala (0 to 18), giving units of 10^-decimais.
u128 regraEscalada(u128 a, int escala, int decimais)
{
    // The clamps keep every index inside kPot10's 19 entries.
    escala = std::clamp(escala, 0, 18);
    decimais = std::clamp(decimais, 0, escala);
    // Four digits past the kept one first, ties to even; then the rule on that tail.
    if (escala > decimais + 4) {
        const uint64_t div = kPot10[escala - decimais - 4];
        const u128 q = a / div, r = a % div;
        a = q + ((2 * r > div || (2 * r == div && q % 2 == 1)) ? 1 : 0);
        escala = decimais + 4;
    }
    const uint64_t div = kPot10[escala - decimais];
    const u128 q = a / div, r = a % div;
    // With escala 4 and decimais 2: 12345 gives 123. 12250 gives 123, or 122 under ABNT because q
    // is even.
    const bool sobe = 2 * r > div || (2 * r == div && r != 0 && (!ArredondamentoAbnt() || q % 2 == 1));
    return q + (sobe ? 1 : 0);
}
}  // namespace

int64_t ArredondaEscalado(int64_t unidades, int escala, int decimais)
{
    const uint64_t m = static_cast<uint64_t>(regraEscalada(modulo(unidades), escala, decimais));
    // The rule works on the magnitude and the sign is restored afterwards, so negatives round like
    // positives.
    return unidades < 0 ? -static_cast<int64_t>(m) : static_cast<int64_t>(m);
}

Dinheiro Dinheiro::vezes(Dinheiro fator, Dinheiro divisor, int decimais, Arredondamento modo) const
{
    const Dinheiro fora = marca();
    // A zero divisor gives the mark, like a result out of range.
    if (foraDoLimite() || fator.foraDoLimite() || divisor.foraDoLimite() || divisor.zero())
        return fora;
    decimais = std::clamp(decimais, 0, 4);
    // The result is negative when an odd number of the three operands is negative.
    const bool negativo = ((m_v < 0) != (fator.m_v < 0)) != (divisor.m_v < 0);
    // Ten-thousandths x ten-thousandths / ten-thousandths: the quotient is in ten-thousandths.
    const u128 n = u128(modulo(m_v)) * modulo(fator.m_v);
    const uint64_t d = modulo(divisor.m_v);
    const u128 q = n / d;
    // Past 2^64 ten-thousandths no rounding brings it back into the range.
    if (q > u128(UINT64_MAX))
        return fora;
    // Units of 10^-(decimais + 4), and what the division leaves below them (resto / d).
    const uint64_t p = kPot10[decimais];
    // Example: 1,0000 × 1,0000 / 3,0000 to 2 decimals gives n = 10^8, d = 30000, q = 3333, u =
    // 333333, resto = 10000. regraEscalada then gives 33, which is 3300 ten-thousandths (0,33).
    const u128 rp = u128(n % d) * p;
    u128 u = q * p + rp / d;
    const u128 resto = rp % d;
    u128 m = 0;  // units of 10^-decimais
    switch (modo) {
    case Arredondamento::Regra:
        // The division's remainder goes into u with ties to even, matching the first pass of the
        // double rule.
        if (2 * resto > d || (2 * resto == d && u % 2 == 1))
            ++u;
        m = regraEscalada(u, decimais + 4, decimais);
        break;
    case Arredondamento::Corte:
        m = u / 10000;
        break;
    case Arredondamento::ParNoEmpate: {
        const u128 cauda = u % 10000;
        m = u / 10000;
        // A tail of exactly 5000 is a true half only when the division left nothing (resto zero).
        if (cauda > 5000 || (cauda == 5000 && (resto != 0 || m % 2 == 1)))
            ++m;
        break;
    }
    }
    // m is scaled back to ten-thousandths. Checking d4 against Limite keeps the negation in range.
    const u128 d4 = m * kPot10[4 - decimais];
    if (d4 > u128(Limite))
        return fora;
    return deDecimos4(negativo ? -static_cast<int64_t>(d4) : static_cast<int64_t>(d4));
}

Dinheiro Arredonda(Dinheiro valor, int decimais)
{
    const int n = casasDe(decimais);
    // Out of range stays so: rounded, it would pass for an amount of minus 922 trillion.
    if (n >= 4 || valor.foraDoLimite())
        return valor;
    const int64_t passo = static_cast<int64_t>(kPot10[4 - n]);
    int64_t r = 0;
    // ArredondaEscalado gives units of 10^-n, and passo scales them back. If an amount near the
    // limit overflows when it rounds up, it is cut toward zero instead.
    if (__builtin_mul_overflow(ArredondaEscalado(valor.decimos4(), 4, n), passo, &r))
        r = valor.decimos4() / passo * passo;
    return Dinheiro::deDecimos4(r);
}

bool ArredondaInteiro(double valor, int decimais, int64_t* unidades)
{
    if (!std::isfinite(valor))
        return false;
    Decimal d = decimalDe(valor);
    const int casas = casasDe(decimais);
    arredondaPelaRegra(d, casas);
    // Zeros are appended so the digits count units of 10^-casas: 1.5 with 2 decimals gives "150",
    // which is 150.
    if (d.escala < casas)
        d.digitos.append(static_cast<size_t>(casas - d.escala), '0');
    uint64_t m = 0;
    for (char c : d.digitos)
        if (__builtin_mul_overflow(m, 10ULL, &m) || __builtin_add_overflow(m, static_cast<uint64_t>(c - '0'), &m))
            return false;
    // A magnitude above INT64_MAX is refused so the negation fits.
    if (m > static_cast<uint64_t>(INT64_MAX))
        return false;
    *unidades = d.negativo ? -static_cast<int64_t>(m) : static_cast<int64_t>(m);
    return true;
}
