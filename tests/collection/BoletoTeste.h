#pragma once
// One boleto of one title, as the layouts' and the page's tests start from it.

#include "collection/boleto/DadosBoleto.h"

inline DadosBoleto BoletoDeTeste()
{
    DadosBoleto d;
    d.LocalPagamento = QStringLiteral("PAGAVEL EM QUALQUER AGENCIA ATE O VENCIMENTO");
    d.DataVencimento = QDate(2026, 3, 15);
    d.DataEmissao = QDate(2026, 2, 13);
    d.NumeroDocumento = QStringLiteral("4711");
    d.TitulosNoBoleto = 1;
    d.ValorBoleto = Dinheiro::deCentavos(15000);
    d.CodigoSacado = 10;
    d.NomeSacado = QStringLiteral("Ana Souza");
    d.EnderecoSacado = QStringLiteral("Rua A,10 ");
    d.CepSacado = QStringLiteral("92000000");
    d.CidadeSacado = QStringLiteral("Canoas");
    d.EstadoSacado = QStringLiteral("RS");
    d.CgcSacado = QStringLiteral("12345678901");
    d.InscricaoSacado = QStringLiteral("ISENTO");
    return d;
}
