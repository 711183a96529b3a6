#include "core/ValorPorExtenso.h"

#include "core/Dinheiro.h"
#include "core/Rotinas.h"

#include <QLocale>
#include <cmath>
#include <QStringList>

namespace {

const char* const kUnidades[20] = {"", "UM", "DOIS", "TRÊS", "QUATRO", "CINCO", "SEIS", "SETE", "OITO", "NOVE", "DEZ",
                                   "ONZE", "DOZE", "TREZE", "CATORZE", "QUINZE", "DEZESSEIS", "DEZESSETE", "DEZOITO",
                                   "DEZENOVE"};
const char* const kDezenas[10] = {"", "DEZ", "VINTE", "TRINTA", "QUARENTA", "CINQUENTA", "SESSENTA", "SETENTA",
                                  "OITENTA", "NOVENTA"};
const char* const kCentenas[10] = {"", "CENTO", "DUZENTOS", "TREZENTOS", "QUATROCENTOS", "QUINHENTOS", "SEISCENTOS",
                                   "SETECENTOS", "OITOCENTOS", "NOVECENTOS"};

QString u8(const char* s) { return QString::fromUtf8(s); }

QString abaixoDeCem(int n)
{
    if (n <= 0)
        return {};
    if (n < 20)
        return u8(kUnidades[n]);
    QString r = u8(kDezenas[n / 10]);
    if (n % 10 != 0)
        r += QStringLiteral(" E ") + u8(kUnidades[n % 10]);
    return r;
}

QString grupo(int n)
{
    if (n < 100)
        return abaixoDeCem(n);
    if (n == 100)
        return QStringLiteral("CEM");
    QString r = u8(kCentenas[n / 100]);
    if (n % 100 != 0)
        r += QStringLiteral(" E ") + abaixoDeCem(n % 100);
    return r;
}

// Up to 999 999 (the thousands and the units group), as the amount's own groups read.
QString ateMilhoes(int64_t n)
{
    QString r;
    const int mil = static_cast<int>(n / 1000);
    const int unid = static_cast<int>(n % 1000);
    if (mil > 0)
        r = grupo(mil) + QStringLiteral(" MIL");
    if (unid > 0) {
        if (!r.isEmpty())
            r += QStringLiteral(" E ");
        r += grupo(unid);
    }
    return r;
}

}  // namespace

namespace {
constexpr int64_t kMaximoCentavos = Dinheiro::Limite / 100;

// Cents of the amount, rounded once; false when it cannot be spelt.
bool centavosDe(double valor, int64_t* centavos)
{
    return valor >= 0 && ArredondaInteiro(valor, 2, centavos) && *centavos <= kMaximoCentavos;
}
}  // namespace

QString MotivoRecusaExtenso(double valor)
{
    if (std::isnan(valor))
        return MensagemValorForaDoLimite;
    if (valor < 0)
        return MensagemValorNegativo;
    int64_t c = 0;
    return centavosDe(valor, &c) ? QString() : MensagemValorForaDoLimite;
}

QString ValorPorExtensoCentavos(int64_t centavos, const QString& singular, const QString& plural, TTipoTexto tipo)
{
    if (centavos < 0 || centavos > kMaximoCentavos)
        return {};
    QString r;
    if (centavos <= 0) {
        r = QStringLiteral("ZERO ") + plural;
    } else {
        const int64_t w = centavos / 100;
        const int cents = static_cast<int>(centavos % 100);
        const int64_t bilhoes = w / 1000000000;
        const int milhoes = static_cast<int>(w / 1000000 % 1000);
        const int milhares = static_cast<int>(w / 1000 % 1000);
        const int unidades = static_cast<int>(w % 1000);
        if (bilhoes > 0)
            r = (bilhoes < 1000 ? grupo(static_cast<int>(bilhoes)) : ateMilhoes(bilhoes))
                + (bilhoes == 1 ? QStringLiteral(" BILHÃO") : QStringLiteral(" BILHÕES"));
        if (milhoes > 0) {
            if (!r.isEmpty())
                r += QStringLiteral(", ");
            r += grupo(milhoes) + (milhoes == 1 ? QStringLiteral(" MILHÃO") : QStringLiteral(" MILHÕES"));
        }
        if (milhares > 0) {
            if (!r.isEmpty())
                r += QStringLiteral(", ");
            r += grupo(milhares) + QStringLiteral(" MIL");
        }
        if (unidades > 0) {
            if (!r.isEmpty())
                r += QStringLiteral(" E ");
            r += grupo(unidades);
        }
        // Whole millions and billions take "DE" before the currency ("DOIS MILHÕES DE REAIS").
        if (w == 1)
            r += QLatin1Char(' ') + singular;
        else if (w > 0 && w % 1000000 == 0)
            r += QStringLiteral(" DE ") + plural;
        else if (w > 0)
            r += QLatin1Char(' ') + plural;
        if (cents != 0) {
            if (w > 0)
                r += QStringLiteral(", ");
            r += grupo(cents) + (cents == 1 ? QStringLiteral(" CENTAVO") : QStringLiteral(" CENTAVOS"));
            if (w == 0)
                r += QStringLiteral(" DE ") + singular;
        }
    }
    const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    return tipo == TTipoTexto::ttMaiuscula ? pt.toUpper(r) : pt.toLower(r);
}

QString ValorPorExtenso(double valor, const QString& singular, const QString& plural, TTipoTexto tipo)
{
    // One rounding to cents, so 1.999 reads DOIS REAIS in every part of the text.
    int64_t centavos = 0;
    if (!centavosDe(valor, &centavos))
        return {};
    return ValorPorExtensoCentavos(centavos, singular, plural, tipo);
}

QString ValorPorExtenso(Dinheiro valor, const QString& singular, const QString& plural, TTipoTexto tipo)
{
    if (valor.foraDoLimite() || valor < Dinheiro())
        return {};
    return ValorPorExtensoCentavos(valor.centavos(), singular, plural, tipo);
}

QString QuebraExtenso(const QString& palavras)
{
    QString r = palavras;
    r.reserve(palavras.size() + 400);
    for (int i = 0; i < 200; ++i)
        r += QStringLiteral(" *");
    return r;
}

QString FatiaExtenso(const QString& texto, int de, int ate, QChar preenche)
{
    const int n = ate - de + 1;
    if (n <= 0 || de < 1)
        return {};
    QString r = texto.mid(de - 1, n);
    if (!preenche.isNull() && r.size() < n)
        r += QString(n - r.size(), preenche);
    return r;
}
