#pragma once
// Cheap formatting of printed fields (listings, documents, bank files): each call appends one
// field, as Windows-1252 bytes, to a buffer that is reused from field to field and from line to
// line (limpa() keeps its memory, so a listing allocates once).
//
//     Formata f;                                  // one per listing
//     f.limpa().numero(valor, 14, 2);             // "%14.2n"  ->  "      1.234,56"
//     ImprimeBytes(linha, 95, f.bytes());         // straight into the page's cells
//     f.limpa().inteiro(titulo, 9, 9).texto("-A");// "%9.9d" + text  ->  "000012345-A"
//
// Widths follow Format's "%Wd": a positive width right-aligns in that many columns, a negative
// one left-aligns, 0 takes what the value needs. A number wider than its width is written whole;
// a text is cut to the width. Money is rounded by the rule of Arredonda (core/Dinheiro.h), so a
// printed amount always equals Dinheiro::arredondado() of it. Any later value formatter (document
// fields, report columns, fixed-width records) appends through these calls.

#include "core/Dinheiro.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <string_view>

class Formata {
public:
    Formata() { m_b.reserve(256); }

    Formata& limpa()
    {
        m_b.truncate(0);
        return *this;
    }

    // "%W.Pd": the integer with at least `digitos` digits (leading zeros after the sign).
    Formata& inteiro(int64_t v, int largura = 0, int digitos = 0);
    // "%W.Pn": thousands grouped with ".", `decimais` (0 to 4) after ",", rounded to them.
    Formata& numero(Dinheiro v, int largura = 0, int decimais = 2);
    // "%W.0n": an integer grouped with ".".
    Formata& numero(int64_t v, int largura = 0);
    // "%W.Pf": as numero, without grouping.
    Formata& decimal(Dinheiro v, int largura = 0, int decimais = 2);
    // dd/MM/yyyy; an invalid (empty) date is blanks of the width.
    Formata& data(const QDate& d, int largura = 0);
    // Text cut to |largura| and padded with blanks; characters outside Windows-1252 become "?".
    Formata& texto(QStringView t, int largura = 0);
    Formata& texto(std::string_view ascii, int largura = 0);
    Formata& texto(const char* ascii, int largura = 0) { return texto(std::string_view(ascii), largura); }
    // `n` copies of one byte (rules, fillers).
    Formata& repete(char c, int n);

    // Format's patterns of printed documents: "%W.Dn", "%W.Df" ("%0W.Df" fills with blanks too),
    // "%W.Pd", "%Wd", "%Ws" and "%-W.Ps". A value wider than its width is written whole; only a
    // precision cuts a text. A pattern of another kind writes the value as it is.
    Formata& conforme(QStringView padrao, Dinheiro v);
    Formata& conforme(QStringView padrao, int64_t v);
    Formata& conforme(QStringView padrao, QStringView t);

    QByteArrayView bytes() const { return QByteArrayView(m_b.constData(), m_b.size()); }
    QString emTexto() const;  // decoded from Windows-1252
    qsizetype tamanho() const { return m_b.size(); }

private:
    // Aligns the bytes appended since `inicio` in `largura` columns.
    void alinha(qsizetype inicio, int largura);
    void digitos(uint64_t v, int minimo, bool agrupa);
    void dinheiro(Dinheiro v, int largura, int decimais, bool agrupa);

    QByteArray m_b;
};

// "%W.2n" as text (window edits, messages): the same digits as Formata::numero.
QString FormataValorN(Dinheiro valor, int largura);
// One pattern of Formata::conforme as text.
QString FormataPadrao(QStringView padrao, Dinheiro v);
QString FormataPadrao(QStringView padrao, int64_t v);
QString FormataPadrao(QStringView padrao, QStringView t);

// Windows-1252 (one byte per character; unmappable characters become "?").
char ByteWindows1252(char32_t u);
QByteArray ParaWindows1252(QStringView texto);
QString DeWindows1252(QByteArrayView bytes);
