#pragma once
// Fixed-point amount with four decimals in a 64-bit integer (the original's currency type).
// Amounts are stored in floating-point fields; reading one rounds it to four decimals first.

#include <QString>
#include <QVariant>
#include <cmath>
#include <cstdint>
#include <compare>
#include <optional>

// Stops the program: an amount out of range was asked for as a number (MensagemValorForaDoLimite
// in the log). Reached only through a caller's fault.
[[noreturn]] void ValorForaDoLimiteComoNumero();

class Dinheiro {
public:
    constexpr Dinheiro() = default;
    static constexpr Dinheiro deDecimos4(int64_t v) { Dinheiro d; d.m_v = v; return d; }
    static constexpr Dinheiro deCentavos(int64_t c) { return deDecimos4(c * 100); }
    // A whole number as a factor or divisor of the product below (days, 100 for a percentage).
    static constexpr Dinheiro deInteiro(int32_t n) { return deDecimos4(int64_t(n) * 10000); }
    // Largest amount held, either sign: 922 337 203 685 477,5807.
    static constexpr int64_t Limite = INT64_MAX;
    // Finite and within the limit once rounded to four decimals.
    static bool cabe(double v);
    // Rounds half away from zero to four decimals. Not a number or beyond the limit: zero,
    // ok=false (a warning in the log when nobody asks).
    static Dinheiro deDouble(double v, bool* ok = nullptr);
    // An amount worked out in floating point (an amount times a rate): not a number or beyond the
    // limit, the out-of-range mark, which takes the caller's refusal road instead of a zero.
    static Dinheiro deDoubleOuMarca(double v)
    {
        bool ok = false;
        const Dinheiro d = deDouble(v, &ok);
        return ok ? d : marca();
    }
    static Dinheiro deVariant(const QVariant& v); // NULL reads as zero
    // An amount a report's or a grid's row carries as a number: one that is not a number (how an
    // amount out of range travels, see NumeroNaoGravavel) is the mark, shown as asterisks, not zero.
    static Dinheiro deVariantOuMarca(const QVariant& v);
    // Parses "1.234,56", "1234,56" or "1234.56" exactly (more than four decimals round half away
    // from zero); ok=false on bad text or beyond the limit.
    static Dinheiro deTexto(const QString& t, bool* ok = nullptr);

    // The amount in ten-thousandths. Out of range there is no such number: asking for it stops the
    // program rather than hand minus 922 trillion to a sum, a file or a decision; whoever may hold
    // an amount out of range asks foraDoLimite() or sinal() first.
    constexpr int64_t decimos4() const
    {
        if (foraDoLimite())
            ValorForaDoLimiteComoNumero();
        return m_v;
    }
    // The ten-thousandths as kept, out of range the mark's own code: what stores an amount exactly
    // (deDecimos4 gives it back, out of range included), never a number to compute or write with.
    constexpr int64_t decimos4OuMarca() const { return m_v; }
    // Out of range: not a number, which no write takes.
    double paraDouble() const;
    QVariant paraVariant() const { return QVariant(paraDouble()); }

    // Rounded to cents by the rule of Arredonda (below): half away from zero
    // (-1.235 gives -1.24), or NBR 5891 with "ABNT 5891" in ModoArredondamento.
    Dinheiro arredondado() const;
    // Integer cents of the amount rounded to cents; out of range, as decimos4().
    int64_t centavos() const { return arredondado().decimos4() / 100; }

    // "1.234,56" (Brazilian grouping, two decimals, rounded to cents; exact at any size).
    QString formata() const;

    // Sum and difference never wrap: a result beyond the limit is out of range (foraDoLimite), and
    // stays so through every sum, difference and sign change that takes it in.
    constexpr Dinheiro operator+(Dinheiro o) const { return somado(o.m_v, false); }
    constexpr Dinheiro operator-(Dinheiro o) const { return somado(o.m_v, true); }
    constexpr Dinheiro operator-() const { return Dinheiro().somado(m_v, true); }
    constexpr Dinheiro& operator+=(Dinheiro o) { return *this = *this + o; }
    constexpr Dinheiro& operator-=(Dinheiro o) { return *this = *this - o; }
    constexpr bool foraDoLimite() const { return m_v == kForaDoLimite; }
    // The out-of-range mark itself, for a result known to leave the range.
    static constexpr Dinheiro marca() { return deDecimos4(kForaDoLimite); }
    // Product and quotient by a factor, rounded half away from zero to four decimals; sum and
    // difference. Empty when the result is not a number or leaves the range (or an operand is out
    // of it): the caller refuses what it was doing (MensagemValorForaDoLimite, nothing written),
    // never goes on with a made-up amount.
    [[nodiscard]] std::optional<Dinheiro> vezes(double fator) const;
    [[nodiscard]] std::optional<Dinheiro> divididoPor(double divisor) const;
    // Product and quotient of amounts (a rate or a percentage held as an amount among them):
    // this x fator / divisor, exact in 128 bits, rounded to `decimais` (0 to 4) by the rule of
    // Arredonda, or by a calculation's own rule: Corte toward zero, ParNoEmpate to the nearest with
    // exactly half to the even digit. Out of range, as a sum, when an operand is, the divisor is
    // zero or the result leaves the range: the caller takes its refusal road.
    enum class Arredondamento { Regra, Corte, ParNoEmpate };
    [[nodiscard]] Dinheiro vezes(Dinheiro fator, Dinheiro divisor = deInteiro(1), int decimais = 4,
                                 Arredondamento modo = Arredondamento::Regra) const;
    [[nodiscard]] Dinheiro divididoPor(Dinheiro divisor, int decimais = 4, Arredondamento modo = Arredondamento::Regra) const
    {
        return vezes(deInteiro(1), divisor, decimais, modo);
    }
    [[nodiscard]] constexpr std::optional<Dinheiro> mais(Dinheiro o) const { return noLimite(*this + o); }
    [[nodiscard]] constexpr std::optional<Dinheiro> menos(Dinheiro o) const { return noLimite(*this - o); }
    // Out of range has no place in the order: every <, <=, > and >= with it is false (it equals
    // itself only), so a test such as "valor <= 0" never takes it for nothing.
    constexpr std::partial_ordering operator<=>(const Dinheiro& o) const
    {
        if (foraDoLimite() || o.foraDoLimite())
            return m_v == o.m_v ? std::partial_ordering::equivalent : std::partial_ordering::unordered;
        return m_v <=> o.m_v;
    }
    constexpr bool operator==(const Dinheiro&) const = default;
    constexpr bool zero() const { return m_v == 0; }
    // Zero or below, and a number: what a balance is once paid. Out of range it is neither.
    constexpr bool zeroOuNegativo() const { return !foraDoLimite() && m_v <= 0; }
    // What a decision by sign reads: out of range is a sign of its own, which the decision names
    // (a switch without it draws the compiler's warning) instead of taking it for a negative or nothing.
    enum class Sinal { Negativo, Zero, Positivo, ForaDoLimite };
    constexpr Sinal sinal() const
    {
        return foraDoLimite() ? Sinal::ForaDoLimite : m_v < 0 ? Sinal::Negativo : m_v == 0 ? Sinal::Zero : Sinal::Positivo;
    }

private:
    // Below -Limite, so no amount in range is ever taken for it.
    static constexpr int64_t kForaDoLimite = INT64_MIN;
    constexpr Dinheiro somado(int64_t v, bool subtrai) const
    {
        int64_t r = 0;
        if (foraDoLimite() || v == kForaDoLimite
            || (subtrai ? __builtin_sub_overflow(m_v, v, &r) : __builtin_add_overflow(m_v, v, &r)))
            r = kForaDoLimite;
        return deDecimos4(r);
    }
    static constexpr std::optional<Dinheiro> noLimite(Dinheiro d)
    {
        return d.foraDoLimite() ? std::nullopt : std::optional<Dinheiro>(d);
    }
    int64_t m_v = 0;
};

// Why an amount was refused: not a number, or beyond what Dinheiro holds.
inline const QString MensagemValorForaDoLimite =
    QStringLiteral("O valor está fora do limite aceito (de -922.337.203.685.477,58 a 922.337.203.685.477,58).");
// A value no write takes (MensagemValorForaDoLimite): a number that is not finite, as an
// out-of-range amount gives.
inline bool NumeroNaoGravavel(const QVariant& v)
{
    return v.typeId() == QMetaType::Double && !std::isfinite(*static_cast<const double*>(v.constData()));
}

// The money rounding rule, shared by Arredonda and Dinheiro::arredondado: a tail above half
// rounds away from zero, below half toward it; exactly half rounds away from zero, or, with
// "ABNT 5891" in ModoArredondamento, to the even digit (NBR 5891: a 5 followed by any non-zero
// digit rounds up, a 5 followed only by zeros rounds to even). Negatives round like positives.
bool ArredondamentoAbnt();

// `valor` rounded to `decimais` (1 to 6; any other count rounds to a whole number). Exact: it
// works on the value's shortest decimal text, never on a double product. The text is first
// brought to four digits past the last kept one (ties to even), which absorbs binary noise
// (1.005 gives 1.01; 2.34499999 gives 2.35); the rule above then reads that whole tail.
// Not a number and infinities come back unchanged.
double Arredonda(double valor, int decimais);
// The same rule on the four-decimal fixed point (0 to 3 decimals round; 4 or more keep it).
// An amount so close to the limit that its rounding would leave the range is cut instead.
Dinheiro Arredonda(Dinheiro valor, int decimais);
// The same rule on an exact decimal `unidades` x 10^-escala (0 to 18), giving units of
// 10^-decimais (decimais from 0 to escala): products and quotients of fixed-point amounts.
int64_t ArredondaEscalado(int64_t unidades, int escala, int decimais);
// Arredonda of a double to `decimais` (0 to 4) as units of 10^-decimais; false when the value
// is not a number or the result does not fit in 64 bits.
bool ArredondaInteiro(double valor, int decimais, int64_t* unidades);
