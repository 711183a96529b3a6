#pragma once
// What every bank and bureau file shares: the title key UsoDaEmpresa, the proposed file names,
// and the fixed-width field rules of the records (one byte per character, CR LF).

#include "core/Dinheiro.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

// "*" + branch (2) + customer (6) + title number (10, left-aligned) + entry date DDMMYY.
QString UsoDaEmpresa(int filial, qint64 cliente, const QString& duplicata, const QDate& entrada,
                     bool maiusculas);

// Only a-z change; accented letters keep their case.
QString MaiusculasAZ(QString texto);
// Digits of a text ("12.345.678/0001-90" -> "12345678000190").
QString SoDigitosArquivo(const QString& texto);
bool SoDigitosOuVazio(const QString& texto);

QString DataDDMMAA(const QDate& d);    // "050309"; "000000" when empty
QString DataDDMMAAAA(const QDate& d);  // "05032009"; "00000000" when empty

// Amounts of the files: cents with the fraction cut off (10.9990 -> 1099), never rounded. Of an
// amount in range (LinhaFixa::valor refuses the others).
qint64 CentavosArquivo(Dinheiro valor);

// Sicredi's month code: "1".."9", "O", "N", "D".
QString CodigoMesSicredi(int mes);

enum class ArquivoBanco {
    Remessa,   // collection remittance (237 and 748 have their own forms)
    Listagem,  // the remittance listing's proposal: one form for every bank
    Retorno,   // ".RET"
    Pagar,     // ".PGE"
};
QString NomeArquivoBanco(ArquivoBanco tipo, const QString& iniArqRem, const QString& numeroBanco,
                         const QDate& data, const QString& filialTexto);

// While it lives, the fields that the records built on this thread refused (LinhaFixa) are noted
// here, so that the run building them leaves out the title, or refuses the whole file, naming the
// field. The innermost one in use takes them.
class CamposRecusados {
public:
    CamposRecusados();
    ~CamposRecusados();
    CamposRecusados(const CamposRecusados&) = delete;
    CamposRecusados& operator=(const CamposRecusados&) = delete;
    // The first field refused since the last call ("colunas 127 a 139: o valor ... não cabe em 13
    // algarismos"), forgotten once taken; empty when every field fitted.
    QString toma();

private:
    friend class LinhaFixa;
    CamposRecusados* m_anterior;
    QString m_primeiro;
};

// A record being built, field after field, as the layouts write them.
class LinhaFixa {
public:
    // The capacity is the record's width: every line of a file is kept until it is written.
    explicit LinhaFixa(qsizetype capacidade = 400) { m_linha.reserve(capacidade); }
    // Digits zero-filled to the width. A number that does not fit (more digits than the width, a
    // negative) is never written: the line is refused (CamposRecusados hears which columns).
    LinhaFixa& numero(qint64 valor, int largura);
    // Cents of the amount, zero-filled; refused as a number is, and out of the money range too.
    LinhaFixa& valor(Dinheiro v, int largura);
    // Left-aligned, blank-filled and cut to the width.
    LinhaFixa& texto(const QString& t, int largura);
    // Left-aligned and blank-filled to at least the width, never cut.
    LinhaFixa& textoMinimo(const QString& t, int largura);
    // Blank-filled on the left ("%2" form).
    LinhaFixa& direita(const QString& t, int largura);
    // Zero-filled on the left to the width, never cut (a text of digits).
    LinhaFixa& zerosEsquerda(const QString& t, int largura);
    LinhaFixa& constante(const QString& t);
    LinhaFixa& brancos(int n) { return preenche(n, u' '); }
    LinhaFixa& zeros(int n) { return preenche(n, u'0'); }
    // CGC or CPF as 14 digits (punctuation dropped).
    LinhaFixa& cgc(const QString& t) { return zerosEsquerda(SoDigitosArquivo(t), 14); }

    int tamanho() const { return int(m_linha.size()); }
    // Empty once a field was refused: such a record never reaches a file.
    const QString& linha() const;
    void maiusculas() { m_linha = MaiusculasAZ(std::move(m_linha)); }  // in place: the line is not copied

private:
    // Fields are appended in place: no text is built per field.
    LinhaFixa& preenche(qsizetype n, char16_t c)
    {
        if (n > 0)
            m_linha.resize(m_linha.size() + n, QChar(c));
        return *this;
    }
    LinhaFixa& poe(QStringView t, qsizetype largura, char16_t c, bool aDireita);
    // `n` zero-filled digits; `v` is the amount they stand for, which a refusal names.
    LinhaFixa& algarismos(qint64 n, int largura, const Dinheiro* v);
    // The field of `largura` columns from here refused for `motivo`: told, the columns kept.
    LinhaFixa& recusa(int largura, const QString& motivo);

    QString m_linha;
    bool m_recusada = false;
};

// A record as it goes into the file: Windows-1252, control characters as blanks, CR LF.
QByteArray BytesRegistro(const QString& linha);
// Every record of a file at once.
QByteArray BytesRegistros(const QStringList& linhas);
