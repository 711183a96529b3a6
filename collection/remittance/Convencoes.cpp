#include "collection/remittance/Convencoes.h"

#include "core/Impressao.h"

#include <utility>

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
    r.reserve(texto.size());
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
    LinhaFixa l(25);
    l.constante(QStringLiteral("*")).numero(filial, 2).numero(cliente, 6)
        .textoMinimo(maiusculas ? MaiusculasAZ(duplicata) : duplicata, 10)
        .constante(DataDDMMAA(entrada));
    return l.linha();
}

namespace {
thread_local CamposRecusados* emUso = nullptr;
}  // namespace

CamposRecusados::CamposRecusados() : m_anterior(emUso) { emUso = this; }

CamposRecusados::~CamposRecusados() { emUso = m_anterior; }

QString CamposRecusados::toma() { return std::exchange(m_primeiro, QString()); }

const QString& LinhaFixa::linha() const
{
    static const QString recusada;
    return m_recusada ? recusada : m_linha;
}

LinhaFixa& LinhaFixa::numero(qint64 valor, int largura) { return algarismos(valor, largura, nullptr); }

LinhaFixa& LinhaFixa::valor(Dinheiro v, int largura)
{
    if (v.foraDoLimite())
        return recusa(largura, MensagemValorForaDoLimite);
    return algarismos(CentavosArquivo(v), largura, &v);
}

LinhaFixa& LinhaFixa::algarismos(qint64 n, int largura, const Dinheiro* v)
{
    const auto qual = [&]() -> QString {
        if (v)
            return QStringLiteral("o valor ") + v->formata();
        return QStringLiteral("o número ") + QString::number(n);
    };
    if (n < 0)
        return recusa(largura, qual() + QStringLiteral(" é negativo"));
    char16_t digitos[20];
    char16_t* const fim = digitos + 20;
    char16_t* p = fim;
    quint64 u = quint64(n);
    do {
        *--p = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u);
    if (fim - p > largura)
        return recusa(largura, qual() + QStringLiteral(" não cabe em %1 algarismos").arg(largura));
    preenche(largura - (fim - p), u'0');
    m_linha.append(reinterpret_cast<const QChar*>(p), fim - p);
    return *this;
}

LinhaFixa& LinhaFixa::recusa(int largura, const QString& motivo)
{
    if (emUso && emUso->m_primeiro.isEmpty()) {
        const qsizetype inicio = m_linha.size() + 1;
        emUso->m_primeiro = QStringLiteral("colunas %1 a %2: ").arg(inicio).arg(inicio + largura - 1) + motivo;
    }
    m_recusada = true;
    return preenche(largura, u'*');
}

// Blank- or zero-filled to the width on the left (aDireita) or on the right; never cut.
LinhaFixa& LinhaFixa::poe(QStringView t, qsizetype largura, char16_t c, bool aDireita)
{
    if (aDireita)
        preenche(largura - t.size(), c);
    m_linha.append(t);
    if (!aDireita)
        preenche(largura - t.size(), c);
    return *this;
}

LinhaFixa& LinhaFixa::texto(const QString& t, int largura)
{
    return poe(QStringView(t).left(largura), largura, u' ', false);
}

LinhaFixa& LinhaFixa::textoMinimo(const QString& t, int largura)
{
    return poe(t, largura, u' ', false);
}

LinhaFixa& LinhaFixa::direita(const QString& t, int largura)
{
    return poe(t, largura, u' ', true);
}

LinhaFixa& LinhaFixa::zerosEsquerda(const QString& t, int largura)
{
    return poe(t, largura, u'0', true);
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
    const auto comoRegistro = [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127 ? ' ' : c; };
    for (const QString& l : linhas) {
        const char16_t* const p = reinterpret_cast<const char16_t*>(l.utf16());
        const qsizetype n = l.size();
        qsizetype i = 0;
        // Plain ASCII is its own code page byte; a line with anything else is converted whole.
        while (i < n && p[i] < 0x80)
            ++i;
        if (i == n) {
            for (i = 0; i < n; ++i)
                *d++ = comoRegistro(static_cast<char>(p[i]));
        } else {
            for (const char c : ParaWindows1252(l))
                *d++ = comoRegistro(c);
        }
        *d++ = '\r';
        *d++ = '\n';
    }
    r.truncate(d - r.data());
    return r;
}
