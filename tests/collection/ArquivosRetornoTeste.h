#pragma once
// Synthetic return files for the collection tests: records filled by 1-based columns.
#include "InteracaoRoteiro.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace retorno_teste {

// A fixed-width record filled by 1-based columns.
struct Linha {
    QString t;
    explicit Linha(int largura, QChar enche = QLatin1Char(' ')) : t(largura, enche) {}
    Linha& em(int coluna, const QString& v)
    {
        t.replace(coluna - 1, v.size(), v);
        return *this;
    }
    Linha& em(int coluna, const char* v) { return em(coluna, QString::fromLatin1(v)); }
};

inline QString zeros(qint64 v, int largura)
{
    return QStringLiteral("%1").arg(v, largura, 10, QLatin1Char('0'));
}

inline QString cabecalho400(const char* banco)
{
    return Linha(400).em(1, "0").em(77, banco).em(111, "0001234").em(395, "000001").t;
}
inline QString trailer400(int linha)
{
    return Linha(400).em(1, "9").em(395, zeros(linha, 6)).t;
}
// A keyed type 1 detail: branch 1, customer 123, title "A-10", entry 15/03/09.
inline Linha detalhe400(const char* ocorrencia = "06")
{
    Linha l(400, QLatin1Char('0'));
    l.em(1, "1").em(38, "*01000123A-10      150309").em(109, ocorrencia).em(111, "200309");
    l.em(117, "A-10      ").em(147, "300309");
    l.em(254, zeros(10500, 13)).em(267, zeros(500, 13));
    return l;
}
inline QByteArray arquivo(const QStringList& linhas)
{
    QByteArray b;
    for (const QString& l : linhas)
        b += l.toLatin1() + "\r\n";
    return b;
}
inline QByteArray arquivo400(const char* banco, const QStringList& detalhes)
{
    QStringList l{cabecalho400(banco)};
    l += detalhes;
    l << trailer400(int(l.size()) + 1);
    return arquivo(l);
}

inline QString cabecalho240(const char* banco)
{
    return Linha(240).em(1, banco).em(8, "0").t;
}
inline QString trailer240(int total)
{
    return Linha(240).em(8, "9").em(24, zeros(total, 6)).t;
}
inline QString segmentoT(const char* ocorrencia = "06")
{
    return Linha(240)
        .em(8, "3")
        .em(14, "T")
        .em(16, ocorrencia)
        .em(38, "12345678901234567890")
        .em(74, "30032009")
        .em(106, "*01000123A-10      150309")
        .t;
}
// A Santander (033) segment T laid out as the bank writes it: nosso número 41-53, due date 70-77,
// the company's field (the remittance's key) 101-125, the fee 194-208.
inline QString segmentoTSantander(qint64 tarifa = 103)
{
    return Linha(240)
        .em(1, "0330001300002T 06")
        .em(18, "1234").em(22, "5").em(23, "001234567").em(32, "8").em(33, "        ")
        .em(41, "1234567890123").em(54, "5").em(55, "A-10           ")
        .em(70, "30032009").em(78, zeros(10000, 15)).em(93, "033").em(96, "1234").em(100, "0")
        .em(101, "*01000123A-10      150309").em(126, "09").em(128, "1").em(129, zeros(12345678909, 15))
        .em(144, "CLIENTE UM").em(184, "0001234567").em(194, zeros(tarifa, 15)).em(209, "0000000000")
        .t;
}
// A Caixa (104) segment T laid out as the bank writes it: 39 the SINCO mark (blank here, as in
// the bank's files), 40-41 the modality, 42-56 the number, 57 its check digit; the due date, the
// company's field and the fee where FEBRABAN puts them.
inline QString segmentoTCaixa(const char* ocorrencia = "06", qint64 tarifa = 103)
{
    return Linha(240)
        .em(1, "1040001300001T ").em(16, ocorrencia)
        .em(18, "01234").em(23, "5").em(24, "000000098765").em(36, "67")
        .em(40, "24").em(42, "000000011136997").em(57, "3").em(58, "1").em(59, "A-10           ")
        .em(74, "30032009").em(82, zeros(10000, 15)).em(97, "104").em(100, "01234").em(105, "5")
        .em(106, "*01000123A-10      150309").em(131, "09").em(133, "1").em(134, zeros(12345678909, 15))
        .em(149, "CLIENTE UM").em(189, "0000000000").em(199, zeros(tarifa, 15))
        .t;
}
inline QString segmentoU()
{
    Linha l(240, QLatin1Char('0'));
    l.em(8, "3").em(14, "U").em(48, zeros(1500, 15)).em(78, zeros(10000, 15)).em(18, zeros(250, 15));
    l.em(138, "20032009").em(146, "21032009");
    return l.t;
}
inline QByteArray arquivo240(const char* banco, const QStringList& detalhes)
{
    QStringList l{cabecalho240(banco)};
    l += detalhes;
    l << trailer240(int(l.size()) + 1);
    return arquivo(l);
}

inline Linha de(const QString& t)
{
    Linha l(0);
    l.t = t;
    return l;
}

// What the clerk reads of a run: its messages and the lines of its report, each without the
// record it names ("Linha 3 - nosso número 12: ").
inline QStringList LidoNaExecucao(const InteracaoRoteiro& d)
{
    QStringList r;
    for (const QString& l : d.registro)
        if (l.startsWith(QStringLiteral("mensagem: ")))
            r << l.mid(10);
        else if (l.startsWith(QStringLiteral("relatorio: Linha ")))
            r << l.mid(l.indexOf(QStringLiteral(": "), 11) + 2);
        else if (l.startsWith(QStringLiteral("relatorio: ")))
            r << l.mid(11);
    return r;
}

// A segment T without the key, for a bank that reads it at FEBRABAN's column and for Santander,
// and the line the run reports for it (the file's third line).
struct SegmentoTSemChave {
    const char* banco;
    QString t;
    QString aviso;
};
inline QList<SegmentoTSemChave> segmentosTSemChave()
{
    auto aviso = [](const char* nossoNumero, int coluna) {
        return QStringLiteral("Linha 3 - nosso número %1: segmento T sem a chave da duplicata (coluna %2 sem \"*\")")
            .arg(QString::fromLatin1(nossoNumero))
            .arg(coluna);
    };
    return {{"341", de(segmentoT()).em(106, " ").t, aviso("123456789012345678", 106)},
            {"033", de(segmentoTSantander()).em(101, " ").t, aviso("1234567890123", 101)}};
}

}  // namespace retorno_teste
