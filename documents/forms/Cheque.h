#pragma once
// Cheque printing (TfoEmiteCheque): a bank cheque in a dot-matrix printer, its lines written one
// after the other straight to the text engine's output, in the layout of the chosen bank.

#include "core/Dinheiro.h"
#include "documents/EdicoesDocumentos.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

// A cheque layout: where the amount, the two slices of the words, the payee and the date line go.
struct ModeloCheque {
    const char* nome;
    int brancosValor;      // line 1: blanks before the amount
    int brancosFatia1;     // line 3: blanks before the first slice
    int larguraFatia1;     // W1
    int brancosFatia2;     // lines 5 and 7: blanks before the second slice and the payee
    int caracteresFatia2;  // C2: characters of the words it takes
    int larguraFatia2;     // its width, filled with "#"
    // Date line: the city right-aligned to end at `fimCidade`, or after `brancosCidade` blanks
    // filled to `larguraCidade`; then `antesDia`, the day, blanks, the month name, blanks, the year.
    int fimCidade;
    int brancosCidade;
    int larguraCidade;
    const char* antesDia;
    int brancosAposDia;
    int brancosAposMes;
};

// The layouts of " Banco ", in the order of its options: "Banespa", "Brasil", "Outro".
const QList<ModeloCheque>& ModelosCheque();


struct DadosCheque {
    int modelo = -1;  // index in ModelosCheque(); -1 none chosen
    Dinheiro valor;   // Valor1 of the window's TmpValores
    QString para;
    QString data;     // dd/MM/yyyy
    QString observacao;
};

// The bytes of one cheque: ESC "0" SI, the nine lines of the layout, fifteen closing lines (the
// observation on the 8th in edition 58), ESC "2". `palavras` is the amount in words.
QByteArray TextoCheque(const ModeloCheque& m, const DadosCheque& d, const QDate& data, const QString& palavras,
                       const QString& cidade, int edicao);

// "OK" of the window: the print-mode dialog the first time since the window was shown, text
// mode, the cheque straight to the output. False (after its message) when nothing was printed.
class EmissaoCheque {
public:
    // The window was shown: the next cheque asks for the printer again.
    void reinicia() { m_dialogoMostrado = false; }
    bool imprime(const DadosCheque& d);

private:
    bool m_dialogoMostrado = false;
};
