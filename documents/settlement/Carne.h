#pragma once
// The payment booklet of a sales invoice: one coupon per instalment, each in two halves, four
// coupons to a sheet of 33 lines by 80 columns on the text printer, the last instalment first.
// It is what titles/AutenticacaoBaixa.h's `ImpressoraCarne()` prints.

#include "core/Dinheiro.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

class Tabela;

class CarneNota {
public:
    // `nota` on a Notas.DB row, `cliente` on its customer's Clifor.DB row.
    CarneNota(const Tabela& nota, const Tabela& cliente);

    // The whole booklet: print-mode dialog, every sheet, the output closed.
    void imprime();
    // One sheet from the line accumulators, which it then clears.
    void ImprimeFaixaCarne();

private:
    struct Parcela {
        QString titulo;  // empty: a free slot
        QString valor;
        QString vencimento;
    };
    enum Acumulador { Regua, Vazio, Cliente, Nome, Documento, RotuloVencto, Vencto, RotuloValor, Valor, Pontos, Total, NAcumuladores };

    bool leParcelas();
    void juntaCupom(const Parcela& p);

    const Tabela& m_nota;
    const Tabela& m_cliente;
    std::array<Parcela, 10> m_parcelas{};  // ParcelasCarne
    Dinheiro m_totalCompra;                // TotalCompra
    int m_quantidade = 0;                  // titles of the invoice ("|Parcelas : ")
    std::array<QString, NAcumuladores> m_linhas;
};
