/*
 * Builds the numbers printed on and encoded in a boleto from an account row and a title.
 * NossoNumeroBanco turns a sequence number into the bank's title number. MontaCodigoBarras packs
 * bank, "9", due-date factor, a ten-digit amount and a 25-character bank-specific free field into
 * 43 digits, then inserts the general check digit. MontaLinhaDigitavel rearranges those 44 digits
 * into five groups, each of the first three with its own mod-10 digit. MontaNumerosBoleto chains
 * the three and stops at the first empty result, and GeraNossoNumero first draws the sequence from
 * the account's UltimoNossoNumero counter in the database.
 */
#include "collection/boleto/NossoNumero.h"

#include "core/BaseDados.h"
#include "core/Tabela.h"

namespace {

// Day zero of the due-date factor.
const QDate BaseFator(1997, 10, 7);

// Pads with zeros but never truncates: zeros(123, 5) is "00123" and zeros(100000, 5) is "100000",
// so callers detect overflow by comparing the size with the width.
QString zeros(qint64 n, int largura)
{
    return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0'));
}

// Accepts only ASCII '0'..'9', which is narrower than QChar::isDigit, so the assembled barcode
// cannot carry other Unicode digits. An empty text passes.
bool soDigitos(const QString& t)
{
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A whole number written "%W.Wd"; empty when the text is not one or does not fit.
QString inteiroLargura(const QString& t, int largura)
{
    bool ok = false;
    const qint64 v = t.trimmed().toLongLong(&ok);
    if (!ok || v < 0)
        return {};
    const QString s = zeros(v, largura);
    // " 42" with width 4 gives "0042"; "12345" comes out five characters long and so gives an
    // empty result.
    return s.size() == largura ? s : QString();
}

// Weights 2..limite from the last digit leftwards; -1 for a character that is no digit.
int somaPesos(const QString& t, int limite)
{
    // The weights cycle 2..limite, so with limite 7 the seventh digit from the right gets 2 again.
    // Bradesco and Banrisul use 7, and the barcode uses 9.
    int soma = 0, peso = 2;
    for (qsizetype i = t.size() - 1; i >= 0; --i) {
        const QChar c = t.at(i);
        if (!c.isDigit())
            return -1;
        soma += c.digitValue() * peso;
        peso = peso == limite ? 2 : peso + 1;
    }
    return soma;
}

// A check digit that came out empty (sum 0) is 0 wherever it is a position of the barcode or
// of the line.
QString digitoOuZero(const QString& d)
{
    return d.isEmpty() ? QStringLiteral("0") : d;
}

// Itaú's wallet as the barcode carries it: "1" and the account's two characters.
QString carteiraItau(const CamposBoleto& conta)
{
    // Cuts or pads with a blank, so the result is always three characters whatever the length of
    // the account's wallet.
    return QStringLiteral("1") + conta.carteira.leftJustified(2, QLatin1Char(' '), true);
}

// Modulo10 followed by Modulo11Banrisul: the two check digits of Banrisul.
QString duploDigitoBanrisul(const QString& digitos)
{
    QString t = digitos + digitoOuZero(Modulo10(digitos));
    const QString d11 = Modulo11Banrisul(t);
    if (d11.isEmpty())
        return {};
    // Modulo11Banrisul may have raised the mod-10 digit at the end of t. The digit returned is
    // read from t after that call, not from the first Modulo10 result.
    return t.right(1) + d11;
}

}  // namespace

// Only NUMERO and BoletoConvenio are trimmed: the bank number is compared with "001" and the like,
// and the agreement's length picks the Banco do Brasil layout.
CamposBoleto CamposBoletoDaLinha(const Tabela& b)
{
    CamposBoleto c;
    c.filial = int(b.inteiro(QStringLiteral("Filial")));
    c.codigo = int(b.inteiro(QStringLiteral("Cod_Banco")));
    c.numero = b.texto(QStringLiteral("NUMERO")).trimmed();
    c.convenio = b.texto(QStringLiteral("BoletoConvenio")).trimmed();
    c.carteira = b.texto(QStringLiteral("BoletoCarteira"));
    c.agenciaBoleto = b.texto(QStringLiteral("BoletoAgencia"));
    c.contaBoleto = b.texto(QStringLiteral("BoletoConta"));
    c.codigoCedente = b.texto(QStringLiteral("BoletoCodigoCedente"));
    c.especie = b.texto(QStringLiteral("BoletoEspecie"));
    c.agencia = b.texto(QStringLiteral("AGENCIA"));
    c.bcoConta = b.texto(QStringLiteral("BCO_CONTA"));
    c.ultimoNossoNumero = b.inteiro(QStringLiteral("UltimoNossoNumero"));
    return c;
}

QString FatorVencimento(const QDate& vencimento)
{
    if (!vencimento.isValid())
        return {};
    qint64 dias = BaseFator.daysTo(vencimento);
    if (dias < 0)
        return {};
    // The factor started again at 1000 on 22/02/2025, the day after 9999.
    if (dias >= 1000)
        dias = 1000 + (dias - 1000) % 9000;
    return zeros(dias, 4);
}

QString Modulo10(const QString& texto)
{
    // Weights alternate 2, 1 from the right, and a product above 9 has 9 subtracted. Example "5":
    // 5 × 2 = 10 becomes 1, remainder 1, digit 9. Dots and blanks are skipped so the grouped line
    // text can be passed as it stands.
    int soma = 0, peso = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('.') || c == QLatin1Char(' '))
            continue;
        if (!c.isDigit())
            return {};
        int p = c.digitValue() * peso;
        if (p > 9)
            p -= 9;
        soma += p;
        peso = peso == 2 ? 1 : 2;
    }
    if (soma == 0)
        return {};
    const int r = soma % 10;
    return QString::number(r == 0 ? 0 : 10 - r);
}

QString Modulo11BB(const QString& texto)
{
    // 9, 8, ... 2 from the right: the same remainder as 2..9 read the other way round.
    int soma = 0, peso = 9;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        const QChar c = texto.at(i);
        if (!c.isDigit())
            return {};
        soma += c.digitValue() * peso;
        peso = peso == 2 ? 9 : peso - 1;
    }
    if (soma == 0)
        return {};
    const int r = soma % 11;
    // Example "1": 1 × 9 = 9, remainder 9, digit "9". A remainder of 10 is written "X".
    return r == 10 ? QStringLiteral("X") : QString::number(r);
}

QString Modulo11Bradesco(const QString& texto)
{
    const int soma = somaPesos(texto, 7);
    // A non-digit (sum −1) and an all-zero text (sum 0) both give empty.
    if (soma <= 0)
        return {};
    const int r = soma % 11;
    if (r == 0)
        return QStringLiteral("0");
    // Remainder 1 would give 10, which is no single digit, so "P" is returned.
    if (r == 1)
        return QStringLiteral("P");
    return QString::number(11 - r);
}

void AjustaDVBanrisul(QString& texto)
{
    if (texto.isEmpty() || !texto.back().isDigit())
        return;
    // Works on the character code: '7' becomes '8' and '9' becomes '0'. A non-digit last character
    // leaves the text unchanged.
    texto.back() = QChar(QLatin1Char('0' + (texto.back().digitValue() + 1) % 10));
}

QString Modulo11Banrisul(QString& texto)
{
    // Ten tries reach every mod-10 digit once; one of them always gives a digit.
    for (int tentativa = 0; tentativa < 10; ++tentativa) {
        const int soma = somaPesos(texto, 7);
        if (soma <= 0)
            return {};
        const int r = soma % 11;
        if (r == 0)
            return QStringLiteral("0");
        if (r != 1)
            return QString::number(11 - r);
        // A remainder of 1 has no valid digit, so the mod-10 digit at the end is raised by one and
        // the sum is taken again. The caller's text keeps the raised digit.
        AjustaDVBanrisul(texto);
    }
    return {};
}

QString DacNossoNumeroItau(const CamposBoleto& conta, const QString& sequencia)
{
    static const QStringList semConta{QStringLiteral("112"), QStringLiteral("126"), QStringLiteral("131"),
                                      QStringLiteral("146"), QStringLiteral("150"), QStringLiteral("168")};
    const QString carteira = carteiraItau(conta);
    const QString base = semConta.contains(carteira)
                             ? carteira + sequencia
                             : conta.agenciaBoleto.left(4) + conta.contaBoleto.left(5) + carteira + sequencia;
    return digitoOuZero(Modulo10(base));
}

QString DVCodigoBarras(const QString& digitos43)
{
    if (digitos43.size() != 43)
        return {};
    const int soma = somaPesos(digitos43, 9);
    if (soma < 0)
        return {};
    // The weights 2..9 run over the 43 digits. Remainders 0 and 1 give 11 and 10, and both are
    // written as 1: a sum of 100 leaves remainder 1, so d = 10 becomes 1.
    int d = 11 - soma % 11;
    if (d == 10 || d == 11)
        d = 1;
    // The digit goes to position 5, right after the bank (3 characters) and the "9".
    return digitos43.left(4) + QString::number(d) + digitos43.mid(4);
}

QString NossoNumeroBanco(const CamposBoleto& conta, qint64 n)
{
    // A negative n gives an empty text, which then fails every width check below.
    const auto seq = [n](int largura) { return n >= 0 ? zeros(n, largura) : QString(); };
    const auto cabe = [](const QString& s, int largura) { return s.size() == largura; };
    if (conta.numero == QLatin1String("001")) {
        // A six-character agreement gives agreement + 5-digit sequence + Modulo11BB digit, 12
        // characters. A seven-character one gives agreement + 10-digit sequence, 17 characters
        // with no check digit.
        if (conta.convenio.size() == 6) {
            const QString s = seq(5);
            if (!cabe(s, 5))
                return {};
            const QString base = conta.convenio + s;
            const QString dv = Modulo11BB(base);
            return dv.isEmpty() ? QString() : base + dv;
        }
        if (conta.convenio.size() == 7) {
            const QString s = seq(10);
            return cabe(s, 10) ? conta.convenio + s : QString();
        }
        return {};
    }
    if (conta.numero == QLatin1String("041")) {
        // Banrisul uses the 8-digit sequence plus two check digits, 10 characters in all.
        const QString s = seq(8);
        if (!cabe(s, 8))
            return {};
        const QString dd = duploDigitoBanrisul(s);
        return dd.isEmpty() ? QString() : s + dd;
    }
    if (conta.numero == QLatin1String("237")) {
        const QString s = seq(11);
        if (!cabe(s, 11))
            return {};
        // The wallet enters Bradesco's digit, but the 12 characters returned leave it out.
        const QString dv = Modulo11Bradesco(conta.carteira + s);
        return dv.isEmpty() ? QString() : s + dv;
    }
    if (conta.numero == QLatin1String("341")) {
        const QString s = seq(8);
        if (!cabe(s, 8))
            return {};
        // Itaú keeps the DAC after a hyphen; MontaCodigoBarras takes only the first eight
        // characters back.
        return s + QLatin1Char('-') + DacNossoNumeroItau(conta, s);
    }
    return {};
}

QString MontaCodigoBarras(const CamposBoleto& conta, const QString& nossoNumero, const QDate& vencimento,
                          Dinheiro valor, QString* erro)
{
    const QString& banco = conta.numero;
    // Fractions of a cent are dropped.
    const qint64 centavos = valor.decimos4() / 100;
    // Each branch must come to 25 characters for the total of 43, taking the wallet as two
    // characters. 001/6: 11 + 4 + 8 + 2. 001/7: 6 + 17 + 2. 041: 23 + 2 check digits. 237: 4 + 2 +
    // 11 + 7 + 1. 341: 3 + 8 + 1 + 4 + 5 + 1 + 3. An unknown bank leaves the field empty.
    QString livre;
    if (banco == QLatin1String("001")) {
        if (conta.convenio.size() == 6)
            livre = nossoNumero.left(11) + conta.agenciaBoleto.left(4) + conta.contaBoleto.left(8) + conta.carteira;
        else
            livre = QStringLiteral("000000") + nossoNumero + conta.carteira;
    } else if (banco == QLatin1String("041")) {
        // A field of other than 23 characters, or empty check digits, leaves livre short, and the
        // size check below rejects it.
        const QString campo = QStringLiteral("21") + conta.agenciaBoleto.left(4) + conta.codigoCedente.left(7)
                              + nossoNumero.left(8) + QStringLiteral("40");
        // On a copy: an adjustment touches only the barcode.
        livre = campo.size() == 23 ? campo + duploDigitoBanrisul(campo) : campo;
    } else if (banco == QLatin1String("237")) {
        // inteiroLargura gives empty for a text that is no number or does not fit its width, which
        // shortens livre.
        livre = inteiroLargura(conta.agencia, 4) + inteiroLargura(conta.carteira, 2) + nossoNumero.left(11)
                + inteiroLargura(conta.bcoConta, 7) + QStringLiteral("0");
    } else if (banco == QLatin1String("341")) {
        const QString ag = conta.agenciaBoleto.left(4), cc = conta.contaBoleto.left(5);
        const QString seq = nossoNumero.left(8);
        livre = carteiraItau(conta) + seq + DacNossoNumeroItau(conta, seq) + ag + cc + digitoOuZero(Modulo10(ag + cc))
                + QStringLiteral("000");
    }
    // 3 + 1 + 4 + 10 + 25 = 43. An empty factor (invalid date or one before the base) or a
    // negative amount shortens the text, and an amount above ten digits lengthens it.
    const QString texto = banco + QStringLiteral("9") + FatorVencimento(vencimento)
                          + (centavos >= 0 ? zeros(centavos, 10) : QString()) + livre;
    const bool valido = texto.size() == 43 && soDigitos(texto) && !livre.isEmpty();
    if (!valido) {
        if (erro)
            *erro = QStringLiteral("Código de barras inválido: ") + texto;
        return {};
    }
    return DVCodigoBarras(texto);
}

QString MontaLinhaDigitavel(const QString& banco, const QString& cb)
{
    QString separador;
    if (banco == QLatin1String("001"))
        separador = QStringLiteral(" ");
    else if (banco == QLatin1String("041") || banco == QLatin1String("237") || banco == QLatin1String("341"))
        separador = QStringLiteral("  ");
    // Any other bank, or a text that is not 44 characters, gives empty.
    if (separador.isEmpty() || cb.size() != 44)
        return {};
    // Takes 1-based, inclusive positions.
    const auto pos = [&cb](int ini, int fim) { return cb.mid(ini - 1, fim - ini + 1); };
    // A group whose digits sum to 0 has the digit 0: the line keeps its 47 digits.
    const QString g1 = pos(1, 4) + pos(20, 20) + QLatin1Char('.') + pos(21, 24);
    const QString g2 = pos(25, 29) + QLatin1Char('.') + pos(30, 34);
    const QString g3 = pos(35, 39) + QLatin1Char('.') + pos(40, 44);
    return QStringList{g1 + digitoOuZero(Modulo10(g1)), g2 + digitoOuZero(Modulo10(g2)),
                       g3 + digitoOuZero(Modulo10(g3)), pos(5, 5), pos(6, 9) + pos(10, 19)}
        .join(separador);
}

bool MontaNumerosBoleto(const CamposBoleto& conta, qint64 n, const QDate& vencimento, Dinheiro valor,
                        NumerosBoleto* numeros, QString* erro)
{
    NumerosBoleto r;
    r.nossoNumero = NossoNumeroBanco(conta, n);
    if (r.nossoNumero.isEmpty()) {
        if (erro)
            *erro = MensagemErroNossoNumero;
        return false;
    }
    r.codigoBarras = MontaCodigoBarras(conta, r.nossoNumero, vencimento, valor, erro);
    if (r.codigoBarras.isEmpty())
        return false;
    r.linhaDigitavel = MontaLinhaDigitavel(conta.numero, r.codigoBarras);
    if (numeros)
        *numeros = r;
    return true;
}

QString GeraNossoNumero(BaseDados& base, const CamposBoleto& conta, qint64* n, QString* erro)
{
    // erro is handed on, so a failure message comes from the database layer.
    const qint64 proximo = base.proximoNumero(QStringLiteral("Banco"), {QStringLiteral("Filial"), QStringLiteral("Cod_Banco")},
                                              {conta.filial, conta.codigo}, QStringLiteral("UltimoNossoNumero"), erro);
    if (proximo < 0)
        return {};
    // *n receives the drawn value even when the nosso número then comes out empty.
    if (n)
        *n = proximo;
    const QString nosso = NossoNumeroBanco(conta, proximo);
    if (nosso.isEmpty() && erro)
        *erro = MensagemErroNossoNumero;
    return nosso;
}
