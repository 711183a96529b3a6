/*
 * Shared validators and text helpers. The CNPJ and CPF checks recompute both check digits from the
 * leading digits and compare the rebuilt number with the whole text. The date check always shows
 * its message through Dialogo(), while the two number checks show theirs only when asked. The text
 * helpers count positions from 1 and return 0 when nothing is found. ContaOcorrencias also leaves
 * the first position it found in the session's PrimeiraOcorrencia.
 */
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
    // Only the first n characters are checked here; later characters are left to the caller's
    // comparison.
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
    // A remainder of 0 or 1 gives digit 0. A sum of 105 gives remainder 6 and digit 5.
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
    // A text whose first twelve characters are not all digits returns false before the message is
    // considered.
    if (!digitos(texto, 12, d))
        return false;
    static const int p1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    d[12] = digitoModulo11(d, p1, 12);
    d[13] = digitoModulo11(d, p2, 13);
    // Any extra or missing character, or a wrong check digit, makes the texts differ, so only
    // exactly 14 digits with both check digits right pass.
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
    // As for the CNPJ, the text must be exactly the nine digits followed by the two digits
    // computed from them.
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

bool ValidaData(const QString& texto)
{
    // The format also takes one-digit days and months ("5/3/2020"). The message quotes the text as
    // given, before trimming.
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
    // The names are padded to nine characters. Month 3 with tamanho 3 gives "MAR", and tamanho 12
    // gives the whole padded "MARCO    ".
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
    // Searching for "bc" in "abc" gives 2. A part longer than the text gives 0, and an empty part
    // gives 1.
    for (int i = 0; i <= texto.size() - parte.size(); ++i)
        if (QStringView(texto).mid(i, parte.size()) == parte)
            return i + 1;
    return 0;
}

int ContaOcorrencias(const QString& caracter, const QString& texto)
{
    // Reset on every call, so it is 0 when nothing matches. A `caracter` that is not one character
    // long never equals a one-character slice.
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
    // Only one leading comma and then one leading space are dropped. For ",12ab" the result is 12,
    // and for ", 7x" it is 7.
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
    // For "a;b;" with ";", the empty last piece is kept only with mantemVazioFinal. An empty
    // separator returns the whole text as one piece.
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
