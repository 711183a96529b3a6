#include "collection/remittance/Convencoes.h"

#include "core/Impressao.h"

QString MaiusculasAZ(QString texto)
{
    for (QChar& c : texto)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return texto;
}

QString SoDigitosArquivo(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

bool SoDigitosOuVazio(const QString& texto)
{
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

namespace {
// Two digits of a number, zero-filled.
void doisDigitos(QChar*& p, int v)
{
    *p++ = QChar(u'0' + (v / 10) % 10);
    *p++ = QChar(u'0' + v % 10);
}
}  // namespace

QString DataDDMMAA(const QDate& d)
{
    if (!d.isValid())
        return QStringLiteral("000000");
    QString r(6, Qt::Uninitialized);
    QChar* p = r.data();
    doisDigitos(p, d.day());
    doisDigitos(p, d.month());
    doisDigitos(p, d.year() % 100);
    return r;
}

QString DataDDMMAAAA(const QDate& d)
{
    if (!d.isValid())
        return QStringLiteral("00000000");
    QString r(8, Qt::Uninitialized);
    QChar* p = r.data();
    doisDigitos(p, d.day());
    doisDigitos(p, d.month());
    doisDigitos(p, d.year() / 100);
    doisDigitos(p, d.year() % 100);
    return r;
}

qint64 CentavosArquivo(Dinheiro valor)
{
    // Integer division truncates toward zero.
    return valor.decimos4() / 100;
}

QString CodigoMesSicredi(int mes)
{
    if (mes >= 1 && mes <= 9)
        return QString::number(mes);
    switch (mes) {
    case 10: return QStringLiteral("O");
    case 11: return QStringLiteral("N");
    case 12: return QStringLiteral("D");
    default: return QString();
    }
}

QString NomeArquivoBanco(ArquivoBanco tipo, const QString& iniArqRem, const QString& numeroBanco,
                         const QDate& data, const QString& filialTexto)
{
    const QString prefixo = iniArqRem.trimmed();
    const QString dia = QStringLiteral("%1").arg(data.day(), 2, 10, QLatin1Char('0'));
    const QString mes = QStringLiteral("%1").arg(data.month(), 2, 10, QLatin1Char('0'));
    const QString numero = numeroBanco.trimmed();
    switch (tipo) {
    case ArquivoBanco::Remessa:
        if (numero == QLatin1String("748"))
            return prefixo + CodigoMesSicredi(data.month()) + dia + QStringLiteral(".CRM");
        return prefixo + dia + mes + (numero == QLatin1String("237") ? QStringLiteral("01") : filialTexto)
               + QStringLiteral(".REM");
    case ArquivoBanco::Listagem:
        return prefixo + dia + mes + filialTexto + QStringLiteral(".REM");
    case ArquivoBanco::Retorno:
        return prefixo + dia + mes + filialTexto + QStringLiteral(".RET");
    case ArquivoBanco::Pagar:
        return prefixo + dia + mes + filialTexto + QStringLiteral(".PGE");
    }
    return QString();
}

QString UsoDaEmpresa(int filial, qint64 cliente, const QString& duplicata, const QDate& entrada,
                     bool maiusculas)
{
    LinhaFixa l;
    l.constante(QStringLiteral("*")).numero(filial, 2).numero(cliente, 6)
        .textoMinimo(maiusculas ? MaiusculasAZ(duplicata) : duplicata, 10)
        .constante(DataDDMMAA(entrada));
    return l.linha();
}

LinhaFixa& LinhaFixa::numero(qint64 valor, int largura)
{
    const QString n = QString::number(valor < 0 ? -valor : valor);
    if (valor < 0)
        m_linha += QLatin1Char('-');
    const int largo = valor < 0 ? largura - 1 : largura;
    if (n.size() < largo)
        m_linha.append(QString(largo - n.size(), QLatin1Char('0')));
    m_linha += n;
    return *this;
}

LinhaFixa& LinhaFixa::texto(const QString& t, int largura)
{
    m_linha += t.left(largura).leftJustified(largura, QLatin1Char(' '));
    return *this;
}

LinhaFixa& LinhaFixa::textoMinimo(const QString& t, int largura)
{
    m_linha += t.leftJustified(largura, QLatin1Char(' '));
    return *this;
}

LinhaFixa& LinhaFixa::direita(const QString& t, int largura)
{
    m_linha += t.rightJustified(largura, QLatin1Char(' '));
    return *this;
}

LinhaFixa& LinhaFixa::zerosEsquerda(const QString& t, int largura)
{
    m_linha += t.rightJustified(largura, QLatin1Char('0'));
    return *this;
}

LinhaFixa& LinhaFixa::constante(const QString& t)
{
    m_linha += t;
    return *this;
}

QByteArray BytesRegistro(const QString& linha)
{
    return BytesRegistros(QStringList{linha});
}

QByteArray BytesRegistros(const QStringList& linhas)
{
    qsizetype total = 0;
    for (const QString& l : linhas)
        total += l.size() + 2;
    // Line by line into one buffer: a remittance of many thousand records comes through here.
    // A stored CR or LF would split the record: control characters, one byte each, become blanks.
    QByteArray r(total, Qt::Uninitialized);
    char* d = r.data();
    for (const QString& l : linhas) {
        const QByteArray b = ParaWindows1252(l);
        for (const char c : b)
            *d++ = static_cast<unsigned char>(c) < 32 || c == 127 ? ' ' : c;
        *d++ = '\r';
        *d++ = '\n';
    }
    r.truncate(d - r.data());
    return r;
}
