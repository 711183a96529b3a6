#include "core/Dinheiro.h"

#include <QLocale>
#include <cmath>

namespace {
int64_t arredondaMeioLonge(long double v)
{
    // Half away from zero; the small nudge absorbs binary noise such as 2.345 stored as 2.34499999.
    const long double a = std::fabs(v);
    const long double r = std::floor(a + 0.5L + 1e-9L);
    return static_cast<int64_t>(v < 0 ? -r : r);
}
}

Dinheiro Dinheiro::deDouble(double v)
{
    return deDecimos4(arredondaMeioLonge(static_cast<long double>(v) * 10000.0L));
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
    bool bom = false;
    const double v = t.isEmpty() ? 0.0 : t.toDouble(&bom);
    if (t.isEmpty())
        bom = true;
    if (ok)
        *ok = bom;
    return bom ? deDouble(v) : Dinheiro{};
}

Dinheiro Dinheiro::arredondado() const
{
    const int64_t a = m_v < 0 ? -m_v : m_v;
    const int64_t r = (a + 50) / 100 * 100;
    return deDecimos4(m_v < 0 ? -r : r);
}

Dinheiro Dinheiro::operator*(double fator) const
{
    return deDecimos4(arredondaMeioLonge(static_cast<long double>(m_v) * fator));
}

Dinheiro Dinheiro::operator/(double divisor) const
{
    return deDecimos4(arredondaMeioLonge(static_cast<long double>(m_v) / divisor));
}

QString Dinheiro::formata() const
{
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(static_cast<double>(arredondado().m_v / 100) / 100.0, 'f', 2);
}
