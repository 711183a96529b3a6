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

// Amounts of the files: cents with the fraction cut off (10.9990 -> 1099), never rounded.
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

// A record being built, field after field, as the layouts write them.
class LinhaFixa {
public:
    // The capacity is the record's width: every line of a file is kept until it is written.
    explicit LinhaFixa(qsizetype capacidade = 400) { m_linha.reserve(capacidade); }
    // Zero-filled to the width; a longer value is written whole.
    LinhaFixa& numero(qint64 valor, int largura);
    // Cents of the amount, zero-filled.
    LinhaFixa& valor(Dinheiro v, int largura) { return numero(CentavosArquivo(v), largura); }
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
    const QString& linha() const { return m_linha; }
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

    QString m_linha;
};

// A record as it goes into the file: Windows-1252, control characters as blanks, CR LF.
QByteArray BytesRegistro(const QString& linha);
// Every record of a file at once.
QByteArray BytesRegistros(const QStringList& linhas);
