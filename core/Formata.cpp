/*
 * Converts text to and from Windows-1252 bytes and implements Formata's appenders. Each appender
 * notes where the buffer ended, appends its field's bytes there, then calls alinha to pad only
 * that stretch to the width, so fields already in the buffer stay untouched. Numbers go through
 * digitos, which builds the digits in reverse in a small stack buffer. Money is first rounded with
 * Arredonda and then split into a whole part and a ten-thousandths part. The conforme overloads
 * read a Format-style pattern with LePadrao and pass the parsed width, precision and kind to those
 * same appenders.
 */
#include "core/Formata.h"

#include "core/Rotinas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// ---------------------------------------------------------------------------------------------
// Windows-1252

namespace {
// 0x80..0x9F; the five holes keep the C1 code of the same number, as Windows decodes them.
constexpr char16_t k1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Bytes 0x80 to 0x9F go through the table; every other byte keeps its own value as its code point.
QChar char1252(unsigned char b)
{
    if (b >= 0x80 && b < 0xA0)
        return QChar(k1252[b - 0x80]);
    return QChar(b);
}
}  // namespace

// The reverse of char1252: code points that are the same byte in both sets pass straight through,
// the 32 table entries are found by a linear search, and anything else becomes '?'.
char ByteWindows1252(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (int i = 0; i < 32; ++i)
        if (k1252[i] == u)
            return static_cast<char>(0x80 + i);
    return '?';
}

QByteArray ParaWindows1252(QStringView texto)
{
    // Written in place: a remittance of many thousand records comes through here.
    QByteArray r(texto.size(), Qt::Uninitialized);
    char* d = r.data();
    const char16_t* p = texto.utf16();
    const char16_t* const fim = p + texto.size();
    while (p < fim) {
        const char16_t c = *p++;
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            *d++ = static_cast<char>(c);
        } else if (QChar::isHighSurrogate(c) && p < fim && QChar::isLowSurrogate(*p)) {
            *d++ = '?';  // a surrogate pair is one character, outside the code page
            ++p;
        } else {
            *d++ = ByteWindows1252(c);
        }
    }
    // A surrogate pair takes two UTF-16 units but gives one byte, so the buffer sized to the unit
    // count is cut back to what was written; a pair followed by "A" is three units and two bytes.
    r.truncate(d - r.data());
    return r;
}

QString DeWindows1252(QByteArrayView bytes)
{
    // Written in place: files of thousands of lines come through here.
    QString r(bytes.size(), Qt::Uninitialized);
    QChar* d = r.data();
    // Every byte decodes to exactly one QChar, so the string sized to the byte count is filled
    // completely and needs no cut.
    for (char b : bytes)
        *d++ = char1252(static_cast<unsigned char>(b));
    return r;
}

// ---------------------------------------------------------------------------------------------
// Fields

void Formata::alinha(qsizetype inicio, int largura)
{
    // Only the bytes after inicio are measured. For "abc" and a width of 5, falta is 2: a positive
    // width moves the field right and blanks its start to give "  abc", and a negative width gives
    // "abc  ". A field already at least as wide is left whole.
    const qsizetype tamanho = m_b.size() - inicio;
    const qsizetype w = std::abs(largura);
    if (tamanho >= w)
        return;
    const qsizetype falta = w - tamanho;
    m_b.resize(m_b.size() + falta);
    char* p = m_b.data() + inicio;
    if (largura > 0) {
        std::memmove(p + falta, p, static_cast<size_t>(tamanho));
        std::memset(p, ' ', static_cast<size_t>(falta));
    } else {
        std::memset(p + tamanho, ' ', static_cast<size_t>(falta));
    }
}

void Formata::digitos(uint64_t v, int minimo, bool agrupa)
{
    // Forty bytes hold the 20 digits of the largest uint64_t plus its six group dots, or up to 32
    // digits of zero padding. Digits come out lowest first, so 1234567 grouped builds "765.432.1",
    // and the copy below reverses it to "1.234.567".
    char tmp[40];
    int n = 0;
    int nesteGrupo = 0;
    do {
        if (agrupa && nesteGrupo == 3) {
            tmp[n++] = '.';
            nesteGrupo = 0;
        }
        tmp[n++] = static_cast<char>('0' + v % 10);
        ++nesteGrupo;
        v /= 10;
    } while (v != 0);
    // Zero padding applies only without grouping, and the minimum is capped at 32 so the padding
    // stays inside tmp.
    while (!agrupa && n < std::min(minimo, 32))
        tmp[n++] = '0';
    const qsizetype base = m_b.size();
    m_b.resize(base + n);
    char* p = m_b.data() + base;
    for (int i = 0; i < n; ++i)
        p[i] = tmp[n - 1 - i];
}

Formata& Formata::inteiro(int64_t v, int largura, int minimo)
{
    const qsizetype inicio = m_b.size();
    if (v < 0)
        m_b.append("-", 1);
    // The magnitude is taken in unsigned arithmetic so that the most negative int64_t still
    // converts. For -5 with a minimum of 3 the result is "-005": the sign comes before the zeros.
    digitos(v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v), minimo, false);
    alinha(inicio, largura);
    return *this;
}

Formata& Formata::numero(int64_t v, int largura)
{
    const qsizetype inicio = m_b.size();
    if (v < 0)
        m_b.append("-", 1);
    digitos(v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v), 1, true);
    alinha(inicio, largura);
    return *this;
}

namespace {
constexpr uint64_t kDivisor[5] = {10000, 1000, 100, 10, 1};
}

void Formata::dinheiro(Dinheiro v, int largura, int decimais, bool agrupa)
{
    // Decimals are clamped to 0..4, so they always index kDivisor.
    decimais = std::clamp(decimais, 0, 4);
    if (v.foraDoLimite()) {
        // Never a number: asterisks filling the field, or as wide as the largest amount.
        const qsizetype inicio = m_b.size();
        // With no width, the largest amount is formatted first only to measure its width, and
        // those bytes are then overwritten with asterisks.
        if (largura == 0)
            dinheiro(Dinheiro::deDecimos4(Dinheiro::Limite), 0, decimais, agrupa);
        const qsizetype n = largura != 0 ? std::abs(largura) : m_b.size() - inicio;
        m_b.resize(inicio + n);
        std::memset(m_b.data() + inicio, '*', static_cast<size_t>(n));
        return;
    }
    // For 1234.567 at two decimals, rounding gives 12345700 ten-thousandths. The whole part 1234
    // is written as "1.234" when grouped, and 5700 / 100 = 57 goes after the comma, giving
    // "1.234,57". For 0.05 the fraction is 500 / 100 = 5, padded to "05".
    const int64_t r = Arredonda(v, decimais).decimos4();
    const uint64_t a = r < 0 ? 0 - static_cast<uint64_t>(r) : static_cast<uint64_t>(r);
    const qsizetype inicio = m_b.size();
    if (r < 0)
        m_b.append("-", 1);
    digitos(a / 10000, 1, agrupa);
    if (decimais > 0) {
        m_b.append(",", 1);
        digitos(a % 10000 / kDivisor[decimais], decimais, false);
    }
    alinha(inicio, largura);
}

Formata& Formata::numero(Dinheiro v, int largura, int decimais)
{
    dinheiro(v, largura, decimais, true);
    return *this;
}

Formata& Formata::decimal(Dinheiro v, int largura, int decimais)
{
    dinheiro(v, largura, decimais, false);
    return *this;
}

Formata& Formata::data(const QDate& d, int largura)
{
    const qsizetype inicio = m_b.size();
    // An invalid date appends nothing, so alinha below turns the field into blanks of the width.
    if (d.isValid()) {
        int ano = 0, mes = 0, dia = 0;
        d.getDate(&ano, &mes, &dia);
        const qsizetype base = m_b.size();
        m_b.resize(base + 6);
        char* p = m_b.data() + base;
        p[0] = static_cast<char>('0' + dia / 10);
        p[1] = static_cast<char>('0' + dia % 10);
        p[2] = '/';
        p[3] = static_cast<char>('0' + mes / 10);
        p[4] = static_cast<char>('0' + mes % 10);
        p[5] = '/';
        // The year goes through inteiro with a minimum of four digits, so year 987 prints as
        // "0987".
        inteiro(ano, 0, 4);
    }
    alinha(inicio, largura);
    return *this;
}

Formata& Formata::texto(QStringView t, int largura)
{
    const qsizetype inicio = m_b.size();
    const qsizetype w = std::abs(largura);
    // Each UTF-16 unit yields at most one byte, so at most maximo bytes are reserved; a width of 0
    // takes the whole text.
    const qsizetype maximo = w == 0 ? t.size() : std::min<qsizetype>(w, t.size());
    m_b.resize(inicio + maximo);
    char* p = m_b.data() + inicio;
    qsizetype n = 0;
    for (qsizetype i = 0; i < t.size() && n < maximo; ++i) {
        const char16_t c = t[i].unicode();
        if (c < 0x80) {
            p[n++] = static_cast<char>(c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
            p[n++] = '?';  // one character outside the code page
            ++i;
        } else {
            p[n++] = ByteWindows1252(c);
        }
    }
    // A surrogate pair gives one byte for two units, so fewer than maximo bytes may have been
    // written.
    m_b.truncate(inicio + n);
    alinha(inicio, largura);
    return *this;
}

Formata& Formata::texto(std::string_view ascii, int largura)
{
    const qsizetype inicio = m_b.size();
    const size_t w = static_cast<size_t>(std::abs(largura));
    const size_t n = w == 0 ? ascii.size() : std::min(w, ascii.size());
    m_b.resize(inicio + static_cast<qsizetype>(n));
    // The bytes are copied as they are, with no conversion to Windows-1252.
    std::memcpy(m_b.data() + inicio, ascii.data(), n);
    alinha(inicio, largura);
    return *this;
}

Formata& Formata::repete(char c, int n)
{
    // A zero or negative count appends nothing.
    if (n > 0)
        m_b.append(n, c);
    return *this;
}

namespace {
struct Padrao {
    bool esquerda = false;
    int largura = 0;
    int precisao = -1;
    char16_t tipo = 0;
};

// "%-10.3s" gives esquerda, width 10, precision 3 and kind 's'. "%014.2F" gives width 14 and kind
// 'f', because the kind is lowered. Text before the '%' is ignored. Without a '%' every field
// keeps its default, so the kind is 0, and the money and integer conforme overloads reach their
// last case.
Padrao LePadrao(QStringView p)
{
    Padrao r;
    qsizetype i = p.indexOf(QLatin1Char('%'));
    if (i < 0)
        return r;
    ++i;
    if (i < p.size() && p[i] == QLatin1Char('-')) {
        r.esquerda = true;
        ++i;
    }
    while (i < p.size() && p[i].isDigit())
        r.largura = r.largura * 10 + (p[i++].unicode() - '0');  // a leading 0 is part of the width
    if (i < p.size() && p[i] == QLatin1Char('.')) {
        r.precisao = 0;
        for (++i; i < p.size() && p[i].isDigit(); ++i)
            r.precisao = r.precisao * 10 + (p[i].unicode() - '0');
    }
    if (i < p.size())
        r.tipo = QChar::toLower(p[i].unicode());
    return r;
}
}  // namespace

Formata& Formata::conforme(QStringView padrao, Dinheiro v)
{
    const Padrao p = LePadrao(padrao);
    const int w = p.esquerda ? -p.largura : p.largura;
    // Without a precision, money gets two decimals, so "%12n" acts as "%12.2n".
    const int decimais = p.precisao < 0 ? 2 : p.precisao;
    if (p.tipo == u'n')
        return numero(v, w, decimais);
    // An amount out of limits skips the integer path and reaches decimal, which writes asterisks
    // instead of digits.
    if (p.tipo == u'd' && !v.foraDoLimite())
        return inteiro(Arredonda(v, 0).decimos4() / 10000, w, std::max(p.precisao, 0));
    return decimal(v, w, decimais);
}

Formata& Formata::conforme(QStringView padrao, int64_t v)
{
    const Padrao p = LePadrao(padrao);
    const int w = p.esquerda ? -p.largura : p.largura;
    // 'n' and 'f' treat the integer as a whole amount of money: 12 becomes 120000 ten-thousandths
    // and prints "12,00" with the default two decimals.
    if (p.tipo == u'n' || p.tipo == u'f')
        return conforme(padrao, Dinheiro::deDecimos4(v * 10000));
    if (p.tipo == u's')
        return conforme(padrao, QString::number(v));
    return inteiro(v, w, std::max(p.precisao, 0));
}

Formata& Formata::conforme(QStringView padrao, QStringView t)
{
    const Padrao p = LePadrao(padrao);
    const qsizetype inicio = m_b.size();
    // Only the precision cuts. texto gets a width of 0, and the width is applied afterwards by
    // alinha, which pads but never cuts, so "%3s" of "abcdef" stays "abcdef".
    texto(p.precisao >= 0 ? t.left(p.precisao) : t, 0);
    alinha(inicio, p.esquerda ? -p.largura : p.largura);
    return *this;
}

// Each call builds a fresh Formata and its 256-byte reserve, unlike a Formata reused with limpa.
QString FormataPadrao(QStringView padrao, Dinheiro v) { return Formata().conforme(padrao, v).emTexto(); }
QString FormataPadrao(QStringView padrao, int64_t v) { return Formata().conforme(padrao, v).emTexto(); }
QString FormataPadrao(QStringView padrao, QStringView t) { return Formata().conforme(padrao, t).emTexto(); }

// Decoding is byte for byte, so the string has one character per buffered byte.
QString Formata::emTexto() const { return DeWindows1252(bytes()); }

QString FormataValorN(Dinheiro valor, int largura)
{
    Formata f;
    return f.numero(valor, largura, 2).emTexto();
}

// Here, not beside the money type, so that the type does not depend on its formatter.
QString Dinheiro::formata() const
{
    Formata f;
    f.numero(*this, 0, 2);
    return f.emTexto();
}
