#include "core/Dinheiro.h"

#include "core/Formata.h"
#include "core/Rotinas.h"

#include <QRegularExpression>
#include <cmath>

namespace {
// Half away from zero; the small nudge absorbs binary noise such as 2.345 stored as 2.34499999.
// False when the result leaves the 64 bits.
bool arredondaMeioLonge(long double v, int64_t* r)
{
    if (!std::isfinite(v))
        return false;
    const long double m = std::floor(std::fabs(v) + 0.5L + 1e-9L);
    if (m > static_cast<long double>(Dinheiro::Limite))
        return false;
    *r = static_cast<int64_t>(v < 0 ? -m : m);
    return true;
}

int64_t arredondaOuAvisa(long double v)
{
    int64_t r = 0;
    if (!arredondaMeioLonge(v, &r))
        qWarning("%s", qPrintable(MensagemValorForaDoLimite));
    return r;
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
    return deDecimos4(r);
}

Dinheiro Dinheiro::deVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    return deDouble(v.toDouble());
}

Dinheiro Dinheiro::deTexto(const QString& texto, bool* ok)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char(' '));
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    if (ok)
        *ok = true;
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
        const bool sobe = fracao.size() > 4 && fracao.at(4) >= QLatin1Char('5');
        fracao = fracao.left(4).leftJustified(4, QLatin1Char('0'));
        bool okInteiro = true;
        const qulonglong i = inteiro.isEmpty() ? 0 : inteiro.toULongLong(&okInteiro);
        uint64_t a = 0;
        bom = okInteiro && !__builtin_mul_overflow(static_cast<uint64_t>(i), 10000ULL, &a)
              && !__builtin_add_overflow(a, static_cast<uint64_t>(fracao.toULongLong() + (sobe ? 1 : 0)), &a)
              && a <= static_cast<uint64_t>(Limite);
        if (bom)
            d4 = m.captured(1) == QLatin1String("-") ? -static_cast<int64_t>(a) : static_cast<int64_t>(a);
    } else {
        // Other spellings the number reader takes ("1e3"); never NaN or an overflow.
        bool numero = false;
        const double v = t.toDouble(&numero);
        if (numero)
            bom = arredondaMeioLonge(static_cast<long double>(v) * 10000.0L, &d4);
    }
    if (ok)
        *ok = bom;
    return bom ? deDecimos4(d4) : Dinheiro{};
}

Dinheiro Dinheiro::arredondado() const { return Arredonda(*this, 2); }

Dinheiro Dinheiro::operator*(double fator) const
{
    return deDecimos4(arredondaOuAvisa(static_cast<long double>(m_v) * fator));
}

Dinheiro Dinheiro::operator/(double divisor) const
{
    return deDecimos4(arredondaOuAvisa(static_cast<long double>(m_v) / divisor));
}

QString Dinheiro::formata() const
{
    Formata f;
    f.numero(*this, 0, 2);
    return f.emTexto();
}
