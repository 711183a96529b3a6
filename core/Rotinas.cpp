#include "core/Rotinas.h"

#include "core/DadosSessao.h"
#include "core/Interacao.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Digits of the first n characters, or false when one is not a digit or the text is short.
bool digitos(const QString& t, int n, int* d)
{
    if (t.size() < n)
        return false;
    for (int i = 0; i < n; ++i) {
        const QChar c = t.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        d[i] = c.unicode() - '0';
    }
    return true;
}

int digitoModulo11(const int* d, const int* pesos, int n)
{
    int soma = 0;
    for (int i = 0; i < n; ++i)
        soma += d[i] * pesos[i];
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

QString montaDigitos(const int* d, int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar('0' + d[i]);
    return s;
}

}  // namespace

bool ValidaCGC(const QString& texto, bool mostraMensagem)
{
    int d[14];
    if (!digitos(texto, 12, d))
        return false;
    static const int p1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    d[12] = digitoModulo11(d, p1, 12);
    d[13] = digitoModulo11(d, p2, 13);
    const bool ok = texto == montaDigitos(d, 14);
    if (!ok && mostraMensagem)
        Dialogo().erro(QStringLiteral("C.G.C. Invalido"), QStringLiteral("Atenção"));
    return ok;
}

bool ValidaCPF(const QString& texto, bool mostraMensagem)
{
    int d[11];
    if (!digitos(texto, 9, d))
        return false;
    static const int p1[9] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[10] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    d[9] = digitoModulo11(d, p1, 9);
    d[10] = digitoModulo11(d, p2, 10);
    const bool ok = texto == montaDigitos(d, 11);
    if (!ok && mostraMensagem)
        Dialogo().erro(QStringLiteral("CPF Invalido"), QStringLiteral("Atenção"));
    return ok;
}

bool ValidaCgcCpf(const QString& texto)
{
    if (texto.size() == 14)
        return ValidaCGC(texto, false);
    if (texto.size() == 11)
        return ValidaCPF(texto, false);
    return false;
}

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
    while (zeros.size() + d.digitos.size() < corte + 1)
        zeros += '0';
    d.digitos.insert(0, zeros);
    const size_t n = d.digitos.size() - corte;
    const char primeiro = d.digitos[n];
    const bool restoNaoZero = d.digitos.find_first_not_of('0', n + 1) != std::string::npos;
    const bool impar = (d.digitos[n - 1] - '0') % 2 == 1;
    const bool sobe = primeiro > '5' || (primeiro == '5' && (restoNaoZero || !meioParaPar || impar));
    d.digitos.erase(n);
    d.escala = casas;
    if (!sobe)
        return;
    size_t i = n;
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
    arredondaEm(d, decimais + 4, true);
    arredondaEm(d, decimais, ArredondamentoAbnt());
}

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
    if (ehZero(d))
        return 0.0;
    std::string t = (d.negativo ? "-" : "") + d.digitos + "e-" + std::to_string(d.escala);
    double r = 0;
    std::from_chars(t.data(), t.data() + t.size(), r);
    return r;
}

int64_t ArredondaEscalado(int64_t unidades, int escala, int decimais)
{
    escala = std::clamp(escala, 0, 18);
    decimais = std::clamp(decimais, 0, escala);
    const bool negativo = unidades < 0;
    uint64_t a = negativo ? 0 - static_cast<uint64_t>(unidades) : static_cast<uint64_t>(unidades);
    // Four digits past the kept one first, ties to even; then the rule on that tail.
    if (escala > decimais + 4) {
        const uint64_t div = kPot10[escala - decimais - 4];
        const uint64_t q = a / div, r = a % div;
        a = q + ((2 * r > div || (2 * r == div && q % 2 == 1)) ? 1 : 0);
        escala = decimais + 4;
    }
    const uint64_t div = kPot10[escala - decimais];
    const uint64_t q = a / div, r = a % div;
    const bool sobe = 2 * r > div || (2 * r == div && r != 0 && (!ArredondamentoAbnt() || q % 2 == 1));
    const uint64_t m = q + (sobe ? 1 : 0);
    return negativo ? -static_cast<int64_t>(m) : static_cast<int64_t>(m);
}

Dinheiro Arredonda(Dinheiro valor, int decimais)
{
    const int n = casasDe(decimais);
    if (n >= 4)
        return valor;
    const int64_t passo = static_cast<int64_t>(kPot10[4 - n]);
    int64_t r = 0;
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
    if (d.escala < casas)
        d.digitos.append(static_cast<size_t>(casas - d.escala), '0');
    uint64_t m = 0;
    for (char c : d.digitos)
        if (__builtin_mul_overflow(m, 10ULL, &m) || __builtin_add_overflow(m, static_cast<uint64_t>(c - '0'), &m))
            return false;
    if (m > static_cast<uint64_t>(INT64_MAX))
        return false;
    *unidades = d.negativo ? -static_cast<int64_t>(m) : static_cast<int64_t>(m);
    return true;
}

bool ValidaData(const QString& texto)
{
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("d/M/yyyy"));
    if (!d.isValid()) {
        Dialogo().erro(QStringLiteral("Data Invalida:") + texto);
        return false;
    }
    return true;
}

int DiaData(const QDate& data) { return data.day(); }
int MesData(const QDate& data) { return data.month(); }
int AnoData(const QDate& data) { return data.year(); }

QString NomeMes(int mes, int tamanho)
{
    static const char* const nomes[12] = {"JANEIRO  ", "FEVEREIRO", "MARCO    ", "ABRIL    ",
                                          "MAIO     ", "JUNHO    ", "JULHO    ", "AGOSTO   ",
                                          "SETEMBRO ", "OUTUBRO  ", "NOVEMBRO ", "DEZEMBRO "};
    if (mes < 1 || mes > 12 || tamanho <= 0)
        return {};
    return QString::fromLatin1(nomes[mes - 1]).left(tamanho);
}

QString RetiraCaracter(const QString& texto, QChar caracter)
{
    QString r = texto;
    r.remove(caracter);
    return r;
}

QString SoNumeros(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

QString SoDigitos(const QString& texto) { return SoNumeros(texto); }

QString Direita(const QString& texto, int quantidade)
{
    if (texto.isEmpty())
        return {};
    if (quantidade >= texto.size())
        return texto;
    if (quantidade <= 0)
        return {};
    return texto.right(quantidade);
}

int PosicaoTexto(const QString& texto, const QString& parte)
{
    for (int i = 0; i <= texto.size() - parte.size(); ++i)
        if (QStringView(texto).mid(i, parte.size()) == parte)
            return i + 1;
    return 0;
}

int ContaOcorrencias(const QString& caracter, const QString& texto)
{
    int& primeira = Sessao().PrimeiraOcorrencia;
    primeira = 0;
    int n = 0;
    for (int i = 0; i < texto.size(); ++i)
        if (QStringView(texto).mid(i, 1) == caracter) {
            ++n;
            if (primeira == 0)
                primeira = i + 1;
        }
    return n;
}

int NumeroInicial(const QString& texto)
{
    QString t = texto;
    if (t.startsWith(QLatin1Char(',')))
        t.remove(0, 1);
    t = t.left(40);
    if (t.startsWith(QLatin1Char(' ')))
        t.remove(0, 1);
    int n = 0;
    while (n < t.size() && t.at(n) >= QLatin1Char('0') && t.at(n) <= QLatin1Char('9'))
        ++n;
    bool ok = false;
    const int v = t.left(n).toInt(&ok);
    return ok ? v : 0;  // none, or too large for an integer
}

QStringList SeparaTexto(const QString& texto, const QString& separador, bool mantemVazioFinal)
{
    QStringList r;
    QString resto = texto;
    if (!separador.isEmpty()) {
        qsizetype p;
        while ((p = resto.indexOf(separador)) >= 0) {
            r << resto.left(p);
            resto.remove(0, p + separador.size());
        }
    }
    if (!resto.isEmpty() || mantemVazioFinal)
        r << resto;
    return r;
}

QString TrocaBarraPorPonto(const QString& texto)
{
    QString r = texto;
    r.replace(QLatin1Char('/'), QLatin1Char('.'));
    return r;
}
