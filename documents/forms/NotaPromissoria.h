#pragma once
// The promissory note (TfoEmiteNotaPromissoria): a pre-printed form of 33 lines by 80 columns
// filled from typed data, on the text engine without the print-mode dialog.

#include "core/Dinheiro.h"

#include <QString>

struct DadosPromissoria {
    QString numero;
    Dinheiro valor;  // Valor1
    QString vencimento;  // dd/MM/yyyy
    QString para, cicPara, cidadePagamento;
    QString localEmissao, dataEmissao;
    QString emitenteNome, emitenteEndereco, emitenteCic, emitenteCidade;
    QString avalistaNome, avalistaEndereco, avalistaCic, avalistaCidade;
    Dinheiro juros;  // Valor2: yearly percent
};

// "Imprimir": one page to the destination last chosen. False (after its message) when a date
// is not valid or the output failed.
bool ImprimeNotaPromissoria(const DadosPromissoria& d);
